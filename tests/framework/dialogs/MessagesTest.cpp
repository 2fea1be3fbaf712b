// Message boxes from string ids, the Qt box and its buttons, the abandon
// guard of the event dispatch, commands routed by id and the wait status.
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include "framework/base/CommandAction.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "framework/base/DispatchGuard.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/dialogs/QtMessageBoxSink.h"
#include "framework/base/WaitStatus.h"
#include "util/AppIdentity.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(MsgBoxTest, TextsComeFromTheStringTableAndArgumentsStayText)
{
    RecordingMessageBoxes boxes;
    // The first argument contains a %s of its own. It must come through as text: if the result
    // were formatted again, the "x" would land inside it. The caption id 0 stands for the
    // application's title.
    MsgBox(MB_YESNO | MB_ICONQUESTION, 0, 13825, "a %s file", "x");   // "Unable to load %s.  %s"
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].caption, AppIdentity::Title());
    EXPECT_EQ(boxes.boxes[0].text, "Unable to load a %s file.  x");
    EXPECT_EQ(boxes.boxes[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));

    // A caption id other than 0 is looked up in the string table like the text.
    MsgBox(MB_OK, 14074, 13827);
    EXPECT_EQ(boxes.boxes[1].caption, LoadResString(14074));
    WndWarningBox(nullptr, 13827);
    EXPECT_EQ(boxes.boxes[2].style, unsigned(MB_OK | MB_ICONEXCLAMATION));
}

TEST(QtMessageBoxSinkTest, TheButtonsOfEachStyle)
{
    struct Case { unsigned style; QList<int> answers; int defaultAnswer; };
    // The default is the first button of the style unless MB_DEFBUTTON2 picks the second: Cancel
    // for OK/Cancel, No for Yes/No.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
    };
    for (const Case& c : cases) {
        // The caller owns the box that MakeBox returns. It is only examined here and not shown, so
        // no event loop is needed.
        std::unique_ptr<QMessageBox> box(QtMessageBoxSink::MakeBox(c.style, "Caption", "<b>Text</b>", nullptr));
        QList<int> answers;
        for (QAbstractButton* button : box->buttons())
            answers << button->property("answer").toInt();
        // QMessageBox orders its buttons by the platform's habits, so both lists are sorted and
        // only their contents are compared.
        std::sort(answers.begin(), answers.end());
        QList<int> expected = c.answers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(answers, expected) << c.style;
        EXPECT_EQ(box->defaultButton()->property("answer").toInt(), c.defaultAnswer) << c.style;
        // With Qt's automatic format the tags in "<b>Text</b>" would turn into bold type. As plain
        // text they are shown as written.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << c.style;
        EXPECT_TRUE(box->windowFlags() & Qt::CustomizeWindowHint) << c.style;
    }
}

TEST(QtMessageBoxSinkTest, AnswersTheButtonChosen)
{
    QtMessageBoxSink sink;
    // ShowMessageBox blocks in its own event loop, so the click has to be queued first. It runs
    // once the box is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            if (button->property("answer").toInt() == IDNO)
                button->click();
    });
    EXPECT_EQ(ShowMessageBox(MB_YESNO, "Caption", "Sure?"), IDNO);
}

TEST(DispatchGuardTest, AnAbandonedOperationEndsOnlyItsEvent)
{
    RecordingMessageBoxes boxes;
    EXPECT_TRUE(DispatchCatchingAbandon([] { return true; }));
    // The lambda needs its written return type because it has no return statement: ReportError
    // leaves by an exception, which the guard turns into false.
    EXPECT_FALSE(DispatchCatchingAbandon([]() -> bool { ReportError(MakeErrorCode(kLibFramework, 1, 2), "IsValid()"); }));
    EXPECT_EQ(boxes.boxes.size(), 1);   // the report's own box, nothing more
}

// A guarded slot takes the signal's arguments or none, ends an abandoned
// operation inside itself, and lets every other exception through.
TEST(DispatchGuardTest, AGuardedSlotEndsOnlyAnAbandonedOperation)
{
    QObject sender;
    QList<int> seen;
    int calls = 0;
    QObject::connect(&sender, &QObject::objectNameChanged, GuardedSlot([&](const QString& name) {
        seen << name.toInt();
        throw AbandonOperation();
    }));
    // Qt calls slots in the order they were connected, so this one runs after the slot that
    // throws.
    QObject::connect(&sender, &QObject::objectNameChanged, GuardedSlot([&] { ++calls; }));
    // The slots run inside setObjectName, so an escaping exception would arrive here. The signal
    // is sent only when the name changes, hence two different names for two calls.
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("7")));
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("8")));
    EXPECT_EQ(seen, (QList<int>{7, 8}));
    EXPECT_EQ(calls, 2);   // the slots behind still run
    // This slot is called directly and not through a signal, because Qt does not support
    // exceptions passing through its signal code.
    auto other = GuardedSlot([] { throw std::runtime_error("not ours"); });
    EXPECT_THROW(other(), std::runtime_error);
}

namespace {

constexpr CtrlSpec kControls[] = {{.id = 70, .kind = CtrlKind::Edit}};
constexpr DialogTemplate kTemplate{.id = 4700, .controls = kControls};

class CommandDialog : public Dialog {
public:
    // Creating the controls here means that edit 70 can take the focus as soon as the object
    // exists.
    CommandDialog() : Dialog(nullptr, kTemplate, true) { Create(); }
    QList<unsigned> taken;
    // Returning false sends the command on to the next target, and true ends its way here.
    bool OnDialogCommand(const CommandRecord& c) override
    {
        if (c.id != 20001)
            return false;
        taken << c.id;
        return true;
    }
    bool OnUpdateCommand(CommandUI& ui) override
    {
        if (ui.id == 20001) {
            ui.Enable(true);
            ui.SetCheck(true);
            return true;
        }
        return Dialog::OnUpdateCommand(ui);
    }
};

// Takes every command that reaches it. As the last stop on the way, it records just those that the
// dialog let pass.
struct AppTarget : AppCommandTarget {
    QList<unsigned> taken;
    bool OnCommand(const CommandRecord& c) override { taken << c.id; return true; }
};

} // namespace

TEST(CommandRoutingTest, CommandsGoFromTheFocusUpToTheApplication)
{
    AppTarget app;
    // The application target is in place only while this scope lives. It is declared after app and
    // so ends before it.
    const SeamScope<AppCommandTarget> scope(app);
    CommandDialog dialog;
    ShowActive(&dialog);
    // Commands start at the focused control, so the focus must be inside the dialog for the dialog
    // to be asked at all.
    FindControl(&dialog, 70)->setFocus();

    CommandAction own(20001, "Own", nullptr);
    CommandAction other(20002, "Other", nullptr);
    own.trigger();
    other.trigger();
    EXPECT_EQ(dialog.taken, QList<unsigned>{20001});
    EXPECT_EQ(app.taken, QList<unsigned>{20002});   // nobody on the way took it

    QMenu menu;
    // An action that is not checkable never reports itself as checked, so this has to come before
    // the update that sets the check mark.
    own.setCheckable(true);
    menu.addAction(&own);
    menu.addAction(&other);
    UpdateCommandsOnShow(&menu);
    // Sending the signal by hand runs the update without opening the menu. AppTarget takes command
    // 20002 but has no answer of its own to the update, so that item ends up disabled.
    emit menu.aboutToShow();
    EXPECT_TRUE(own.isEnabled());
    EXPECT_TRUE(own.isChecked());
    EXPECT_FALSE(other.isEnabled());   // nobody answers for it
    EXPECT_EQ(CommandIdOf(&other), 20002u);
}

namespace {
struct StatusRecorder : StatusTextSink {
    QStringList texts;
    void SetStatusText(const QString& text, bool) override { texts << text; }
};
} // namespace

TEST(WaitStatusTest, TheStatusLineShowsTheWorkThenReadyAgain)
{
    StatusRecorder status;
    {
        const SeamScope<StatusTextSink> scope(status);
        // The wait status is declared after the scope and so ends first, while the recorder still
        // receives the texts. In the other order "Ready" would be missed.
        WaitStatus wait;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(status.texts, (QStringList{"Working.  Please wait...", "Ready"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
