// The busy indicator: when its dialog appears, nesting, Cancel, and polls
// that never wait and never lose the program's quit request.
#include "support/GuiDriver.h"

#include "framework/dialogs/BusyDlg.h"
#include "framework/dialogs/BusyScope.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "util/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Finds the busy dialog by its C++ type among the application's top-level widgets. Hidden widgets
// are in that list too, so a test can look at the dialog before it appears. Null means that no
// such dialog exists, which is how a test tells that a scope has removed its dialog.
BusyDlg* TheBusyDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<BusyDlg*>(widget))
            return dialog;
    }
    return nullptr;
}

// Call this only while a scope is alive, because the label is read without a check for a missing
// dialog.
QString BusyText() { return FindControlAs<QLabel>(TheBusyDialog(), BusyDlg::kTextId)->text(); }

} // namespace

TEST(BusyScopeTest, TheDialogAppearsFromTheSecondStep)
{
    EXPECT_FALSE(BusyScope::IsActive());
    {
        BusyScope busy(QStringLiteral("Record %ld"));
        ASSERT_TRUE(BusyScope::IsActive());
        // The dialog exists from the scope's construction, with the text for number 1 already in
        // it, but stays hidden until the first Step.
        EXPECT_FALSE(TheBusyDialog()->isVisible());
        EXPECT_EQ(BusyText(), "Record 1");
        busy.Step();
        EXPECT_TRUE(TheBusyDialog()->isVisible());
        EXPECT_EQ(BusyText(), "Record 2");
    }
    EXPECT_FALSE(BusyScope::IsActive());
    EXPECT_EQ(TheBusyDialog(), nullptr);
}

TEST(BusyScopeTest, InnerScopesChangeTheTextOnly)
{
    BusyScope outer(QStringLiteral("Outer %d"));
    outer.Step();
    BusyDlg* dialog = TheBusyDialog();
    {
        BusyScope inner(QStringLiteral("Inner %d"));
        EXPECT_EQ(BusyText(), "Inner 1");
        EXPECT_EQ(TheBusyDialog(), dialog);
    }
    EXPECT_TRUE(BusyScope::IsActive());
    // The outer scope keeps its own count: 1 at construction, 2 after the first Step, 3 here. The
    // inner scope used none of these numbers.
    outer.Step();
    EXPECT_EQ(BusyText(), "Outer 3");
}

TEST(BusyScopeTest, CancelIsSeenAtTheNextPollAndClearedByTheNextScope)
{
    {
        BusyScope busy(QStringLiteral("Working"));
        busy.Step();
        EXPECT_FALSE(busy.IsCancelled());
        // 2 is the id of the Cancel button.
        FindControlAs<QPushButton>(TheBusyDialog(), 2)->click();
        EXPECT_TRUE(busy.IsCancelled());
    }
    BusyScope next(QStringLiteral("Again"));
    EXPECT_FALSE(next.IsCancelled());
}

TEST(BusyScopeTest, APollSeesTheQuitRequestAndLeavesItToTheProgram)
{
    // Stands for the program's own handling of the request, behind the busy
    // scope's watcher; it takes the request so that this test run goes on.
    struct Program : QObject {
        int seen = 0;
        // For any other event the && stops at the comparison and the event passes on. For a quit
        // event ++seen is non-zero, so the filter returns true and the event ends here.
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Quit && ++seen; }
    } program;
    // Qt calls the filter installed last first, so this one has to be installed before the scope
    // is made to stand behind it.
    QCoreApplication::instance()->installEventFilter(&program);
    {
        BusyScope busy(QStringLiteral("Working"));
        // A posted event waits in the queue, which owns it from here on. It is delivered only when
        // the poll in the next line processes events.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        EXPECT_TRUE(busy.IsCancelled());
        EXPECT_TRUE(BusyScope::QuitRequested());
        EXPECT_EQ(program.seen, 1);   // the request went on to the program
    }
    QCoreApplication::instance()->removeEventFilter(&program);
}

TEST(BusyScopeTest, TheWindowUnderneathIsDisabledWhileBusy)
{
    static constexpr CtrlSpec kControls[] = {{.id = 1, .kind = CtrlKind::DefButton, .caption = "OK"}};
    static constexpr DialogTemplate kTemplate{.id = 4100, .controls = kControls};
    Dialog dialog(nullptr, kTemplate);
    dialog.Create();
    // The timer fires inside exec's event loop, when the dialog is already running modally.
    QTimer::singleShot(0, &dialog, [&dialog] {
        {
            BusyScope busy(QStringLiteral("Working"));
            EXPECT_FALSE(dialog.isEnabled());
        }
        EXPECT_TRUE(dialog.isEnabled());
        dialog.done(IDOK);
    });
    Watchdog(&dialog);
    dialog.exec();
}

TEST(BusyScopeTest, OnlyOneNumberIsFormattedIntoTheText)
{
    EXPECT_EQ(BusyScope::FormatStepText("Line %ld of the file", 7), "Line 7 of the file");
    // Only the first number format is replaced. The "%," and the "%s" before it stay as they are,
    // and so does the second %d.
    EXPECT_EQ(BusyScope::FormatStepText("100%, %s %d %d", 2), "100%, %s 2 %d");
    // The doubled percent sign becomes a single one, and the width in %5u is dropped: the result
    // has "3", not "3" padded to five places.
    EXPECT_EQ(BusyScope::FormatStepText("50%% of %5u", 3), "50% of 3");
    EXPECT_EQ(BusyScope::FormatStepText("No number", 3), "No number");
}
