// The dialog base: controls by id, the fixed button ids, the steps a dialog
// class overrides, and the relay of Edit commands and [Intl] changes.
#include "support/GuiDriver.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include "framework/base/WinMessageEvent.h"
#include "framework/edits/ControlEdit.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "framework/base/Help.h"
#include "util/AbandonOperation.h"
#include "platform/shell/FakeShell.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Buttons 1, 2, 6, 7, 112 and 998 have ids that the base class handles itself. Button 120 has no
// fixed meaning and so ends in OnUnhandledCommand.
constexpr CtrlSpec kControls[] = {
    {.id = 101, .kind = CtrlKind::Label, .caption = "&Name:", .row = 0, .col = 0},
    {.id = 102, .kind = CtrlKind::Edit, .limit = 20, .row = 0, .col = 1},
    {.id = 103, .kind = CtrlKind::List, .row = 1, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 2, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 1},
    {.id = 6, .kind = CtrlKind::Button, .caption = "&Yes", .row = 3, .col = 0},
    {.id = 7, .kind = CtrlKind::Button, .caption = "&No", .row = 3, .col = 1},
    {.id = 112, .kind = CtrlKind::Button, .caption = "C&lose", .row = 4, .col = 0},
    {.id = 998, .kind = CtrlKind::Button, .caption = "Help", .row = 4, .col = 1},
    {.id = 120, .kind = CtrlKind::Button, .caption = "&Other", .row = 5, .col = 0},
};
constexpr DialogTemplate kTemplate{.id = 4000, .caption = "Test", .controls = kControls};

// Lets a test steer the base class's overridable steps and see when they were called. The allow
// flags are the answers the checks give, and the counters and the list record what was asked or
// passed on.
class TestDialog : public Dialog {
public:
    using Dialog::Dialog;
    // InitControls returns this, so it has to be set before Create or Execute runs that step.
    unsigned focusId = 0;
    bool allowOK = true, allowCancel = true;
    int okAsked = 0, cancelAsked = 0;
    QList<unsigned> unhandled;
    ControlEdit edit;
    int reformats = 0;

protected:
    unsigned InitControls() override
    {
        // A command sent while the controls are being set up reaches nobody.
        OnCommand(CommandRecord{120, 0, nullptr});
        // Attach looks the control up by its id, so it can run only once the template's controls
        // exist, as they do in this step.
        edit.Attach(this, 102, 20);
        return focusId;
    }
    void OnUnhandledCommand(const CommandRecord& command) override { unhandled.append(command.id); }
    // The request is counted before it is answered, so a refused one counts as well.
    bool CheckOK() override { ++okAsked; return allowOK; }
    bool CheckCancel() override { ++cancelAsked; return allowCancel; }
};

QPushButton* ButtonOf(Dialog& dialog, unsigned id) { return FindControlAs<QPushButton>(&dialog, id); }

} // namespace

TEST(DialogTemplateTest, ControlsCarryTheirIds)
{
    TestDialog dialog(nullptr, kTemplate);
    dialog.Create();
    QWidget* edit = FindControl(&dialog, 102);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ControlId(edit), 102u);
    EXPECT_EQ(edit->objectName(), "ctrl_102");
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->maxLength(), 20);
    EXPECT_EQ(FindControl(&dialog, 555), nullptr);
    EXPECT_EQ(dialog.GetHelpId(), 4000u);   // the template id when none is given
}

// A label whose caption is set after the template was built, as a stored
// caption like "Fa&x:" is, shows its mnemonic as one: the key moves the focus
// to the control after it.
TEST(DialogTemplateTest, ACaptionSetLaterShowsItsMnemonicAndMovesTheFocus)
{
    static constexpr CtrlSpec controls[] = {
        {.id = 201, .kind = CtrlKind::Label, .row = 0, .col = 0},
        {.id = 202, .kind = CtrlKind::Edit, .row = 0, .col = 1},
        {.id = 203, .kind = CtrlKind::Edit, .row = 1, .col = 1},
    };
    static constexpr DialogTemplate tmpl{.id = 4001, .caption = "Captions", .controls = controls};
    Dialog dialog(nullptr, tmpl);
    dialog.Create();
    ShowActive(&dialog);
    auto* label = FindControlAs<QLabel>(&dialog, 201);
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("Fa&x:"));
    // The focus starts on the second edit, so finding it on 202 afterwards proves that the key
    // moved it. Had it started on 202, the check would hold without any mnemonic.
    FindControl(&dialog, 203)->setFocus();
    SendKey(FindControl(&dialog, 203), Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    EXPECT_EQ(QApplication::focusWidget(), FindControl(&dialog, 202));
}

TEST(DialogTemplateTest, AMissingControlIsReportedWithItsId)
{
    RecordingMessageBoxes boxes;
    TestDialog dialog(nullptr, kTemplate);
    dialog.Create();
    ControlEdit missing;
    // The dialog has its controls by now, but none with id 42. Attach first shows its message and
    // then throws, so both can be checked.
    EXPECT_THROW(missing.Attach(&dialog, 42), AbandonOperation);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().startsWith("ControlEdit 42 is not in dialog.\n")) << qPrintable(boxes.LastText());
}

TEST(DialogTest, FixedIdsEndTheDialogThroughTheChecks)
{
    struct Case { unsigned id; bool result; int ok; int cancel; };
    // Ids 6, 112 and 1 ask CheckOK and end with true; 7, 3 and 2 ask CheckCancel and end with
    // false. In each case one check is asked once and the other not at all.
    const Case cases[] = {
        {7, false, 0, 1}, {3 /* not in the template: sent directly below */, false, 0, 1},
        {6, true, 1, 0}, {112, true, 1, 0}, {1, true, 1, 0}, {2, false, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so its counters start from 0.
        TestDialog dialog(nullptr, kTemplate);
        Watchdog(&dialog);
        // Execute blocks until the dialog ends, so the command has to be queued beforehand and
        // runs inside the dialog's event loop. Id 3 has no button to click and goes straight to
        // OnCommand.
        if (c.id == 3)
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.OnCommand(CommandRecord{3, 0, nullptr}); });
        else
            QTimer::singleShot(0, &dialog, [&dialog, &c] { ButtonOf(dialog, c.id)->click(); });
        EXPECT_EQ(dialog.Execute(), c.result) << c.id;
        EXPECT_EQ(dialog.okAsked, c.ok) << c.id;
        EXPECT_EQ(dialog.cancelAsked, c.cancel) << c.id;
        // The dialog's result is IDOK or IDCANCEL, whichever button ended it: Yes gives IDOK and
        // not its own id 6.
        EXPECT_EQ(dialog.result(), c.result ? IDOK : IDCANCEL) << c.id;
    }
}

TEST(DialogTest, ARefusedCancelKeepsTheDialogOpen)
{
    TestDialog dialog(nullptr, kTemplate);
    dialog.allowCancel = false;
    QTimer::singleShot(0, &dialog, [&dialog] {
        // The No button takes the same way through CheckCancel as Cancel does.
        ButtonOf(dialog, 7)->click();
        // The checks wait for another turn of the event loop, so that everything the refused click
        // set off is over before visibility is tested.
        QTimer::singleShot(0, &dialog, [&dialog] {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.cancelAsked, 1);
            // OK is still allowed and ends the dialog. Without this click Execute would not return
            // by the test's own doing.
            ButtonOf(dialog, 1)->click();
        });
    });
    Watchdog(&dialog);
    EXPECT_TRUE(dialog.Execute());
}

TEST(DialogTest, DialogsHaveATitleAndACloseButtonButNoMinimiseOrMaximise)
{
    TestDialog modal(nullptr, kTemplate);
    TestDialog modeless(nullptr, kTemplate, true);
    for (TestDialog* dialog : {&modal, &modeless}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        // Qt's window types share bits: Qt::Dialog includes the bit of Qt::Window. The type
        // therefore has to be masked out and compared as a whole.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);   // the hints are taken as given
    }
}

TEST(DialogTest, AModelessDialogStaysOpenAfterOK)
{
    TestDialog dialog(nullptr, kTemplate, true);
    // A modeless dialog's Execute returns true at once and leaves the dialog open, so the test can
    // click directly and needs no timer.
    EXPECT_TRUE(dialog.Execute());
    ButtonOf(dialog, 1)->click();
    EXPECT_EQ(dialog.okAsked, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DialogTest, OtherCommandsReachOnUnhandledCommandOnlyWhenReady)
{
    TestDialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    EXPECT_TRUE(dialog.unhandled.isEmpty());   // the one sent from InitControls
    ButtonOf(dialog, 120)->click();
    // InitControls sent the same id 120. A single entry therefore shows that the early command was
    // dropped, not kept back and delivered later.
    EXPECT_EQ(dialog.unhandled, QList<unsigned>{120});
}

// A command abandoned inside a button's click ends at the click: it never
// unwinds through Qt's button and signal code, and the dialog works on.
TEST(DialogTest, AnAbandonedClickLeavesTheDialogAndItsButtonsWorking)
{
    class AbandoningDialog : public TestDialog {
    public:
        using TestDialog::TestDialog;
    protected:
        void OnUnhandledCommand(const CommandRecord& command) override
        {
            // The command is recorded before the throw, so the list's size shows that the handler
            // was really reached on each click.
            TestDialog::OnUnhandledCommand(command);
            throw AbandonOperation();
        }
    };
    AbandoningDialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    ShowActive(&dialog);
    QPushButton* other = ButtonOf(dialog, 120);
    const QPoint centre = other->rect().center();
    // The second click matters: a button left in a half-finished state by the first exception
    // would show it only when used again. Separate press and release events take the way of a real
    // mouse click.
    for (int click = 1; click <= 2; ++click) {
        EXPECT_NO_THROW({
            SendMouse(other, QEvent::MouseButtonPress, centre);
            SendMouse(other, QEvent::MouseButtonRelease, centre);
        });
        EXPECT_EQ(dialog.unhandled.size(), click);
        // The button has come up again, so Qt finished its own handling of the release in spite of
        // the exception.
        EXPECT_FALSE(other->isDown());
    }
    EXPECT_NO_THROW(ButtonOf(dialog, 1)->click());
    EXPECT_EQ(dialog.okAsked, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(other->isEnabled());
}

TEST(DialogTest, TheBaseUnitsFollowTheApplicationsFont)
{
    // The font belongs to the whole application, so it is kept here and put back at the end.
    // Otherwise later tests would measure with the 40 pixel font.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPixelSize(40);
    const int height = Dialog::GetDlgBaseUnitY();
    QApplication::setFont(large);
    // The units are worked out anew from the current font; a value remembered from the call before
    // the change would fail here.
    EXPECT_EQ(Dialog::GetDlgBaseUnitY(), QFontMetrics(large).height());
    EXPECT_GT(Dialog::GetDlgBaseUnitY(), height);
    EXPECT_EQ(Dialog::GetDlgBaseUnitX(), QFontMetrics(large).averageCharWidth());
    QApplication::setFont(before);
}

TEST(DialogTest, InitControlsChoosesTheFocus)
{
    TestDialog dialog(nullptr, kTemplate, true);
    dialog.focusId = 103;
    dialog.Execute();
    // QApplication::focusWidget answers only for the active window, so the dialog has to be active
    // before the focus is checked.
    ShowActive(&dialog);
    EXPECT_EQ(QApplication::focusWidget(), FindControl(&dialog, 103));
}

TEST(DialogTest, HelpOpensTheTopicOfTheHelpId)
{
    FakeShell shell;
    // This is a reference to the fake's own list, so it grows with each page opened below.
    const QList<QUrl>& opened = shell.opened;
    TestDialog withHelp(nullptr, kTemplate, true);
    withHelp.Create();
    ButtonOf(withHelp, 998)->click();
    ASSERT_EQ(opened.size(), 1);
    // The help context is 0x20000 plus the help id, here 131072 + 4000 = 135072.
    EXPECT_EQ(opened[0], HelpUrlForContext(0x20000 + 4000));

    // A help id given with the template wins over the template id.
    TestDialog givenHelp(nullptr, kTemplate, true, 14144);
    givenHelp.Create();
    ButtonOf(givenHelp, 998)->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], HelpUrlForContext(0x20000 + 14144));
    EXPECT_EQ(opened[1].fragment(), "run");

    TestDialog noHelp;   // no template: help id 0
    noHelp.OnCommand(CommandRecord{998, 0, nullptr});
    // The count is still 2, so a help id of 0 opens nothing.
    EXPECT_EQ(opened.size(), 2);
}

TEST(DialogTest, EditCommandsGoToTheFocusedEditOnly)
{
    TestDialog dialog(nullptr, kTemplate, true);
    dialog.Execute();
    ShowActive(&dialog);
    auto* line = FindControlAs<QLineEdit>(&dialog, 102);
    line->setText("abc");
    line->setFocus();
    // The dialog hands the command to the edit that has the focus, and true says that it was
    // taken.
    EXPECT_TRUE(dialog.OnCommand(CommandRecord{kCmdEditSelectAll, 0, nullptr}));
    EXPECT_EQ(line->selectedText(), "abc");

    FindControl(&dialog, 103)->setFocus();
    // The list has the focus now and is no edit, so the dialog reports the command as not taken.
    EXPECT_FALSE(dialog.OnCommand(CommandRecord{kCmdEditSelectAll, 0, nullptr}));
}

namespace {
class CountingEdit : public ControlEdit {
public:
    int reformats = 0;
    void Reformat() override { ++reformats; }
};
} // namespace

TEST(DialogTest, IntlChangesReachTheEditsOtherSectionsDoNot)
{
    TestDialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    CountingEdit edit;
    // InitControls has already attached the dialog's own edit to control 102. This is a second one
    // on the same control, attached from outside, and the change reaches it as well.
    edit.Attach(&dialog, 102);
    SendWinIniChange(&dialog, "windows");
    EXPECT_EQ(edit.reformats, 0);
    SendWinIniChange(&dialog, "intl");
    EXPECT_EQ(edit.reformats, 1);
}

TEST(DialogTest, ADialogIsCentredOverItsParentDialogElseOverTheScreen)
{
    TestDialog parent(nullptr, kTemplate, true);
    parent.Execute();
    // The parent gets its place before the child is executed, because the child is centred as it
    // opens and the test does not move it afterwards.
    parent.setGeometry(10, 10, 500, 400);
    TestDialog child(&parent, kTemplate, true);
    child.Execute();
    // The centres are whole pixels, so odd and even sizes can differ by rounding. A distance of 2
    // leaves room for one pixel in each direction.
    EXPECT_LE((child.frameGeometry().center() - parent.frameGeometry().center()).manhattanLength(), 2);

    QWidget frame;   // a frame window, not a dialog
    // The frame sits in the corner with its centre near (100, 100). On a screen of usual size a
    // dialog centred over it would be far from the screen's centre and fail the check.
    frame.setGeometry(0, 0, 200, 200);
    frame.show();
    TestDialog overScreen(&frame, kTemplate, true);
    overScreen.Execute();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((overScreen.frameGeometry().center() - screen.center()).manhattanLength(), 2);
}
