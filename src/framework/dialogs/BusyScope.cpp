/*
 * Keeps up the wait state around a long operation, with one static BusyState shared by all scopes.
 * The first scope disables the window underneath, creates the dialog and installs a quit filter;
 * nested scopes only raise the depth, and the last destructor undoes the setup. Each scope has its
 * own step count and text but writes them to the shared dialog. IsCancelled processes waiting
 * events, which gives a Cancel click or quit request the chance to set its flag.
 */
#include "framework/dialogs/BusyScope.h"

#include "framework/dialogs/BusyDlg.h"
#include "framework/base/WinApp.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kFileBusy = 4;

// Sees the program's quit request while a busy scope runs, and lets it pass.
class QuitWatcher final : public QObject {
public:
    bool quitSeen = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            quitSeen = true;
        return false;
    }
};

struct BusyState {
    int depth = 0;
    QPointer<QWidget> disabled;
    std::unique_ptr<BusyDlg> dialog;
    bool cancelled = false;
    std::unique_ptr<QuitWatcher> quit;
};

BusyState& State()
{
    static BusyState state;
    return state;
}

} // namespace

BusyScope::BusyScope(unsigned stringId) : m_text(LoadResString(stringId)) { Enter(); }

BusyScope::BusyScope(const QString& text) : m_text(text) { Enter(); }

void BusyScope::Enter()
{
    BusyState& state = State();
    if (++state.depth == 1) {
        // The dialog up at the moment, else the main window.
        QWidget* underneath = QApplication::activeModalWidget();
        if (!underneath && WinApp::TheApp())
            underneath = WinApp::TheApp()->GetMainWnd();
        if (!underneath)
            underneath = QApplication::activeWindow();
        if (underneath) {
            underneath->setEnabled(false);
            state.disabled = underneath;
        }
        state.cancelled = false;
        state.dialog = std::make_unique<BusyDlg>([] { State().cancelled = true; });
        // Builds the controls while the dialog is still hidden, so that the Step below finds the
        // label it writes to.
        state.dialog->Create();
        state.quit = std::make_unique<QuitWatcher>();
        QCoreApplication::instance()->installEventFilter(state.quit.get());
    }
    Step();
}

BusyScope::~BusyScope()
{
    BusyState& state = State();
    if (--state.depth == 0) {
        // The QPointer turns null if the window was destroyed while events were processed.
        // Enabling comes before the dialog goes, so that activation can return to this window.
        if (state.disabled)
            state.disabled->setEnabled(true);
        state.disabled = nullptr;
        state.dialog.reset();
        state.quit.reset();
    }
}

// With step 3, "Page %d, %d%%" becomes "Page 3, %d%": the first conversion takes the number, a
// second stays as typed and %% becomes one percent sign.
QString BusyScope::FormatStepText(const QString& text, long step)
{
    static const QRegularExpression conversion(QStringLiteral("%%|%[-+ 0#]*\\d*l?[diu]"));
    QString result;
    qsizetype from = 0;
    bool numberDone = false;
    for (auto it = conversion.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        if (match.captured() == QLatin1String("%%"))
            result += u'%';
        else if (!numberDone) {
            result += QString::number(step);
            numberDone = true;
        } else
            result += match.captured();
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

void BusyScope::Step()
{
    BusyState& state = State();
    if (!state.dialog)
        ReportError(MakeErrorCode(kLibFramework, kFileBusy, 177), "IsActive()");
    state.dialog->ShowStep(m_step, FormatStepText(m_text, m_step));
    ++m_step;
}

void BusyScope::SetPosition(qint64 done, qint64 total)
{
    BusyState& state = State();
    // 3 of 8 shows 37, since the division drops the fraction. More done than the total is held at
    // 100, and a total of 0 is skipped before it could divide.
    if (state.dialog && total > 0)
        state.dialog->ShowPosition(static_cast<int>(std::clamp<qint64>(done * 100 / total, 0, 100)));
}

// Event handlers run inside this call, so data they can reach may have changed when it returns.
bool BusyScope::IsCancelled()
{
    // Never waits: a poll per record must not cost the program's tick.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const BusyState& state = State();
    return state.cancelled || QuitRequested();
}

bool BusyScope::IsActive() { return State().dialog != nullptr; }

bool BusyScope::QuitRequested()
{
    const BusyState& state = State();
    return state.quit && state.quit->quitSeen;
}
