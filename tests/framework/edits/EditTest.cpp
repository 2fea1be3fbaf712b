// The typed edits: bounds and text limits, refused characters, reformatting
// when the focus leaves and when [Intl] changes, the Edit menu and the search.
#include "support/FakeClock.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"
#include "util/IntlScope.h"

#include "framework/base/WinMessageEvent.h"
#include "framework/base/ControlId.h"
#include "framework/edits/CurrencyEdit.h"
#include "framework/edits/DateEdit.h"
#include "framework/edits/EditSpellChecker.h"
#include "framework/edits/EditSpellSource.h"
#include "framework/edits/FilterEdit.h"
#include "framework/edits/TimeEdit.h"
#include "framework/base/WinIniWatch.h"
#include "util/Profile.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/LongEdit.h"
#include "framework/edits/NumberEdit.h"
#include "framework/edits/NumericEditRules.h"
#include "framework/edits/ShortEdit.h"
#include "framework/edits/WordEdit.h"
#include "util/NumberFormat.h"

#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Two plain edits, so that the focus has somewhere to go when it leaves the first, and a password
// edit for the menu test.
constexpr CtrlSpec kControls[] = {
    {.id = 10, .kind = CtrlKind::Edit, .row = 0},
    {.id = 11, .kind = CtrlKind::Edit, .row = 1},
    {.id = 12, .kind = CtrlKind::Edit, .style = kCtlPassword, .row = 2},
};
constexpr DialogTemplate kTemplate{.id = 4200, .controls = kControls};

// Counts the characters an edit turns away. It works for any edit class with OnInvalidChar and
// does not call the base version.
template <class Edit>
class EditCounting : public Edit {
public:
    int refused = 0;
    void OnInvalidChar() override { ++refused; }
};

// A created dialog whose controls the edits under test attach to by id. The tests declare it
// before their edits, so the edits are destroyed first, while the controls still exist.
struct EditDialog {
    EditDialog() : dialog(nullptr, kTemplate, true) { dialog.Create(); }
    QLineEdit* Line(unsigned id) { return FindControlAs<QLineEdit>(&dialog, id); }
    Dialog dialog;
};

} // namespace

TEST(LongEditTest, DigitsBoundTheValueWhenTheClassLimitsAreGiven)
{
    struct Case { int digits; std::int32_t min, max; std::int32_t wantMin, wantMax; int wantLimit; };
    // Four digits give 9999, and the text limit has one more place for the minus when the minimum
    // is negative: 5, or 4 from 0 up. Ten nines would not fit 32 bits, so the value stops at nine
    // nines while the limit still counts ten digits and the minus, 11. With three digits, bounds
    // of 50 are tighter than 999 and stay.
    const Case cases[] = {
        {4, -2147483647, 2147483647, -9999, 9999, 5},
        {4, 0, 2147483647, 0, 9999, 4},
        {10, -2147483647, 2147483647, -999999999, 999999999, 11},
        {3, -50, 50, -50, 50, 4},
    };
    for (const Case& c : cases) {
        EditDialog d;
        LongEdit edit;
        edit.Attach(&d.dialog, 10, c.digits, c.min, c.max);
        EXPECT_EQ(edit.GetMin(), c.wantMin) << c.digits;
        EXPECT_EQ(edit.GetMax(), c.wantMax) << c.digits;
        EXPECT_EQ(edit.GetTextLimit(), c.wantLimit) << c.digits;
    }
    EditDialog d;
    ShortEdit shortEdit;
    // Five digits would allow 99999, so here the range of the type decides. The lower bound is
    // -32767 and not -32768, which keeps both sides equal.
    shortEdit.Attach(&d.dialog, 10, 5, -2147483647, 2147483647);
    EXPECT_EQ(shortEdit.GetMin(), -32767);
    EXPECT_EQ(shortEdit.GetMax(), 32767);
    WordEdit wordEdit;
    wordEdit.Attach(&d.dialog, 11, 5, 0, 2147483647);
    EXPECT_EQ(wordEdit.GetMax(), 65535);
    // Five characters fit the digit count, and SetText does not refuse them; it is IsValid that
    // finds 70000 above 65535.
    wordEdit.SetText("70000");
    EXPECT_FALSE(wordEdit.IsValid());
}

TEST(LongEditTest, TypingTakesDigitsAndTheMinusOnlyWhenNegativesAreAllowed)
{
    EditDialog d;
    EditCounting<LongEdit> signedEdit, unsignedEdit;
    signedEdit.Attach(&d.dialog, 10, 4, -2147483647, 2147483647);
    unsignedEdit.Attach(&d.dialog, 11, 4, 0, 2147483647);
    // Only the "a" is refused here. In the unsigned edit it is the minus, so each counter ends at
    // 1.
    TypeText(d.Line(10), "-1a2");
    TypeText(d.Line(11), "-12");
    EXPECT_EQ(d.Line(10)->text(), "-12");
    EXPECT_EQ(signedEdit.refused, 1);
    EXPECT_EQ(d.Line(11)->text(), "12");
    EXPECT_EQ(unsignedEdit.refused, 1);
    // The key arrives with the text "\b", a control character that the digit filter must let
    // through for the edit to delete.
    SendKey(d.Line(11), Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(d.Line(11)->text(), "1");
}

TEST(LongEditTest, LeavingReformatsOnlyAModifiedEdit)
{
    EditDialog d;
    // Leaving is detected by a change of focus, and that needs an active window.
    ShowActive(&d.dialog);
    LongEdit edit;
    edit.Attach(&d.dialog, 10, 4, -2147483647, 2147483647);
    // QLineEdit::setText clears the modified flag, so the trip through edit 11 leaves the zeros
    // alone.
    d.Line(10)->setText("007");   // set by code: not modified
    d.Line(10)->setFocus();
    d.Line(11)->setFocus();
    EXPECT_EQ(d.Line(10)->text(), "007");

    d.Line(10)->setFocus();
    // The typed 8 makes "0078" and marks the edit as modified, so leaving it now drops the zeros.
    TypeText(d.Line(10), "8");
    d.Line(11)->setFocus();
    EXPECT_EQ(d.Line(10)->text(), "78");
}

TEST(NumberEditTest, BoundsDecimalsAndTheDecimalSign)
{
    IntlScope intl({{"sDecimal", ","}});
    EditDialog d;
    EditCounting<NumberEdit> whole, money;
    whole.Attach(&d.dialog, 10, 5, 0);
    money.Attach(&d.dialog, 11, 3, 2);
    // Three digits before the decimal sign and two after give 999.99 on either side of zero.
    EXPECT_DOUBLE_EQ(money.GetMin(), -999.99);
    EXPECT_DOUBLE_EQ(money.GetMax(), 999.99);
    EXPECT_EQ(money.GetTextLimit(), NumericEditTextLimit(3, true, 2));
    // 9 is what 5 digits, a minus, a decimal sign and 2 decimals add up to.
    EXPECT_EQ(NumericEditTextLimit(5, true, 2), 9);

    // An edit without decimals takes neither the point nor the comma, hence two refusals and "12".
    TypeText(d.Line(10), "1.,2");
    EXPECT_EQ(d.Line(10)->text(), "12");
    EXPECT_EQ(whole.refused, 2);
    TypeText(d.Line(11), "1,5");
    EXPECT_DOUBLE_EQ(money.GetValue(), 1.5);

    // Starts at 1 so that the 0 below proves the call wrote to it even though it returned false. A
    // caller must not expect its variable to be left alone.
    float value = 1;
    NumberEdit untouched;
    untouched.Attach(&d.dialog, 12, 3, 2);
    EXPECT_FALSE(untouched.GetValueIfModified(&value));
    EXPECT_EQ(value, 0.0f);
}

TEST(CurrencyEditTest, ANegativeAmountIsShownAndReadBackAsLoaded)
{
    EditDialog d;
    CurrencyEdit edit;
    edit.Attach(&d.dialog, 10, 7, 2, -100000.0, 100000.0);
    // The false loads the amount without marking it as changed, whereas the call with one argument
    // below does mark it. That decides whether GetValueIfModified has something to store.
    edit.SetValue(-5.0, false);
    // Compared with FormatNumber and not with a fixed text, because the form of a negative amount
    // depends on the [Intl] settings.
    EXPECT_EQ(edit.GetText(), FormatNumber("C", -5.0));
    EXPECT_DOUBLE_EQ(edit.GetValue(), -5.0);
    float stored = 1;
    EXPECT_FALSE(edit.GetValueIfModified(&stored));   // loaded, not changed: nothing to store
    edit.SetValue(12.5);
    EXPECT_TRUE(edit.GetValueIfModified(&stored));
    EXPECT_FLOAT_EQ(stored, 12.5f);
}

TEST(CurrencyEditTest, AnIntlChangeReshowsTheAmount)
{
    IntlScope intl({{"sCurrency", "$"}, {"iCurrDigits", "2"}});
    EditDialog d;
    CurrencyEdit edit;
    edit.Attach(&d.dialog, 10, 7, 2);
    edit.SetValue(1234.5);
    const QString before = edit.GetText();
    // Changing the settings does not tell the edit anything. The message sent after it does, so
    // the two lines must stay in this order.
    intl.Set({{"sCurrency", "EUR"}, {"iCurrency", "3"}});
    SendWinIniChange(&d.dialog, "Intl");
    EXPECT_NE(edit.GetText(), before);
    EXPECT_EQ(edit.GetText(), FormatNumber("C", 1234.5));
    // The old text was written with "$" while the settings now say EUR, so this shows that the
    // amount survived the change of format.
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1234.5);
}

TEST(ControlEditTest, ThePasswordMenuGreysCutAndCopyButNotDelete)
{
    EditDialog d;
    ControlEdit edit;
    edit.Attach(&d.dialog, 12);
    edit.SetText("secret");
    // Without a selection Cut and Copy would have nothing to act on. With "sec" selected, it is
    // the password style that greys them.
    edit.SetSel(0, 3);
    const std::unique_ptr<QMenu> menu = edit.MakeContextMenu();
    // Maps each command id, which the actions carry as their data, to its enabled state.
    // Separators carry no command and are skipped.
    QMap<unsigned, bool> enabled;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            enabled[action->data().toUInt()] = action->isEnabled();
    EXPECT_FALSE(enabled[kCmdEditCut]);
    EXPECT_FALSE(enabled[kCmdEditCopy]);
    EXPECT_TRUE(enabled[kCmdEditDelete]);
    EXPECT_TRUE(enabled[kCmdEditSelectAll]);
    EXPECT_FALSE(enabled[kCmdEditSpelling]);
}

TEST(ControlEditTest, TheSpellingCommandGoesToTheRegisteredChecker)
{
    struct RecordingChecker final : EditSpellChecker {
        void CheckSpelling(ControlEdit& edit) override { texts << edit.GetText(); }
        QStringList texts;
    } checker;
    // Registers the checker for this test. It is declared after the checker, so it goes away
    // before the object it refers to.
    const SeamScope<EditSpellChecker> scope(checker);
    EditDialog d;
    ControlEdit edit;
    edit.Attach(&d.dialog, 10);
    edit.SetText("teh text");
    EXPECT_TRUE(edit.OnEditCommand(kCmdEditSpelling));
    TimeEdit time;   // a time is never spelled
    time.Attach(&d.dialog, 11);
    // The time edit reports the command as not handled, and the single entry in the list below
    // shows that the checker was not called for it.
    EXPECT_FALSE(time.OnEditCommand(kCmdEditSpelling));
    EXPECT_EQ(checker.texts, QStringList {"teh text"});
}

TEST(ControlEditTest, FindPassesOverTheCurrentMatch)
{
    EditDialog d;
    ControlEdit edit;
    edit.Attach(&d.dialog, 10);
    edit.SetText("abcab");
    // The selection is itself a match. A search that began at its start would find the same "ab"
    // again instead of the one at 3.
    edit.SetSel(0, 2);
    ASSERT_TRUE(edit.Find("ab", true, true, false));
    EXPECT_EQ(edit.GetSelStart(), 3);
    EXPECT_EQ(edit.GetSelEnd(), 5);
    // Searches backwards from the match at 3 and finds the lower-case "ab" at 0, since case does
    // not count here.
    ASSERT_TRUE(edit.Find("AB", false, false, false));
    EXPECT_EQ(edit.GetSelStart(), 0);
    EXPECT_FALSE(edit.Find("ab", false, true, false));   // backwards from position 0
    EXPECT_FALSE(edit.Find("AB", true, true, true));     // case counts
    // An empty search text counts as found.
    EXPECT_TRUE(edit.Find("", true, true, false));
}

TEST(FilterEditTest, EachModeTakesItsCharacters)
{
    struct Case { unsigned mode; const char* typed; const char* kept; };
    // The typed texts mix letters, a digit and a hyphen, so each mode shows both what it keeps and
    // what it drops. The digits mode gets a second digit to show that typing goes on after a
    // refusal.
    const Case cases[] = {
        {FilterEdit::kLetters, "ab1-c", "abc"},
        {FilterEdit::kLettersDigits, "ab1-c", "ab1c"},
        {FilterEdit::kDigits, "ab1-2", "12"},
        {FilterEdit::kAnything, "ab1-c", "ab1-c"},
    };
    for (const Case& c : cases) {
        // A new dialog for each mode, so that the field starts out empty.
        EditDialog d;
        FilterEdit edit;
        edit.Attach(&d.dialog, 10, 0, c.mode);
        TypeText(d.Line(10), QString::fromLatin1(c.typed));
        EXPECT_EQ(d.Line(10)->text(), QString::fromLatin1(c.kept)) << c.mode;
    }
}

TEST(TimeEditTest, ReformatsWhenTheIntlClockChanges)
{
    IntlScope intl({{"iTime", "0"}, {"s1159", "AM"}, {"s2359", "PM"}});
    EditDialog d;
    TimeEdit edit;
    edit.Attach(&d.dialog, 10);
    // An afternoon time, because its hour reads differently on the 12-hour and the 24-hour clock.
    edit.SetTime(Time(14, 30, 0));
    const QString twelveHour = edit.GetText();
    intl.Set({{"iTime", "1"}});
    // The section is written in small letters here and as "Intl" in the currency test; the edits
    // react to both.
    SendWinIniChange(&d.dialog, "intl");
    EXPECT_NE(edit.GetText(), twelveHour);
    EXPECT_EQ(edit.GetText(), Time(14, 30, 0).Format(false));
    EXPECT_EQ(edit.GetTime(), Time(14, 30, 0));

    TimeEdit duration;
    duration.Attach(&d.dialog, 11);
    // A length of time is not a time of day, so it is shown in the 24-hour form whatever clock
    // [Intl] asks for.
    duration.SetDuration(true);
    duration.SetTime(Time(1, 5, 0));
    EXPECT_EQ(duration.GetText(), Time(1, 5, 0).FormatEx(Time::k24Hour, true));
}

TEST(DateEditTest, AChangedDateOrderDoesNotSwapTheDayAndMonth)
{
    IntlScope intl({{"iDate", "0"}, {"sShortDate", "M/d/yyyy"}});
    EditDialog d;
    DateEdit edit;
    edit.Attach(&d.dialog, 10);
    // 3 and 4 can each be a day or a month. If the old text were read in the new order it would
    // still be a valid date, only the wrong one, and no error would show it.
    edit.SetDate(Date(3, 4, 2021));
    intl.Set({{"iDate", "1"}, {"sShortDate", "dd/MM/yyyy"}});
    SendWinIniChange(&d.dialog, "intl");
    EXPECT_EQ(edit.GetDate(), Date(3, 4, 2021));
    EXPECT_EQ(edit.GetText(), Date(3, 4, 2021).FormatShort());
}

TEST(DateEditTest, LeavingAModifiedDateShowsItInTheShortForm)
{
    EditDialog d;
    ShowActive(&d.dialog);
    DateEdit edit;
    edit.Attach(&d.dialog, 10);
    d.Line(10)->setFocus();
    TypeText(d.Line(10), "3/4/2021");
    d.Line(11)->setFocus();
    // The expected text comes from FormatShort, as the short form follows the [Intl] settings.
    EXPECT_EQ(edit.GetText(), Date(3, 4, 2021).FormatShort());
    EXPECT_EQ(edit.GetDate(), Date(3, 4, 2021));
}

TEST(EditSpellSourceTest, TheCheckerSeesOneTextAndTheSelectionComesBack)
{
    EditDialog d;
    ControlEdit edit;
    edit.Attach(&d.dialog, 10);
    edit.SetText("teh cat");
    edit.SetSel(4, 7);
    EditSpellSource source(edit);
    EXPECT_EQ(source.GetText(), "teh cat");
    // The edit is a single text, so there is no next one, which a null string reports.
    EXPECT_EQ(source.GetNextText(), QString());
    // Selects the word in the edit itself; ReplaceSel then overwrites that selection.
    source.SelectWord("teh", true, true, true);
    source.ReplaceSel("the");
    EXPECT_EQ(edit.GetText(), "the cat");
    // Returns to 4, the start of the old selection, as a caret only: both ends are 4, not 4 and 7.
    // "the" is as long as "teh", so 4 is still the start of "cat".
    source.RestoreSel();
    EXPECT_EQ(edit.GetSelStart(), 4);
    EXPECT_EQ(edit.GetSelEnd(), 4);
}

namespace {

// A currency edit showing 12 dollars.
class WinIniWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.Attach(&d.dialog, 10, 7, 2);
        edit.SetValue(12.0);
        before = edit.GetText();
    }

    // Declared first so that the "$" is in force before the edit formats its amount, and so that
    // it is undone last.
    IntlScope intl{{{"sCurrency", "$"}}};
    EditDialog d;
    CurrencyEdit edit;
    QString before;
};

}  // namespace

TEST_F(WinIniWatchTest, WritingIntlReformatsTheEditsOnce)
{
    {
        WinIniWatch watch;
        // Both writes happen before any event is processed, and the edit still shows its old text
        // after them. The announcement is left to the event loop.
        WriteWinIniString("Intl", "sCurrency", "EUR");
        WriteWinIniInt("Intl", "iCurrency", 3);
        EXPECT_EQ(edit.GetText(), before);   // not yet: after the current event
        // Must run inside the block, as the watch has to be alive to make its announcement.
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(edit.GetText().contains("EUR")) << qPrintable(edit.GetText());
    EXPECT_DOUBLE_EQ(edit.GetValue(), 12.0);
}

TEST_F(WinIniWatchTest, AWatchGoneBeforeItsAnnouncementLeavesNothingBehind)
{
    {
        WinIniWatch watch;
        // The announcement is still waiting when the block ends and the watch is destroyed, so the
        // edit is never told and keeps its text.
        WriteWinIniString("Intl", "sCurrency", "EUR");
    }
    QCoreApplication::processEvents();   // must not reach the destroyed watch
    EXPECT_EQ(edit.GetText(), before);
}

// A date or time that does not read as one is not left by the keyboard and
// does not pass OK: the warning names the text, the text stays as typed, and
// the dialog stays open. A blank field is no date and passes.
TEST(DateEditTest, ATextThatIsNoDateOrTimeIsNotLeftNorAccepted)
{
    const FakeClock clock;
    IntlScope intl;
    RecordingMessageBoxes boxes;
    // Like EditDialog but without the third constructor argument, because this test goes through
    // OK and looks at the dialog's result.
    struct ModalDialog {
        ModalDialog() : dialog(nullptr, kTemplate) { dialog.Create(); }
        QLineEdit* Line(unsigned id) { return FindControlAs<QLineEdit>(&dialog, id); }
        Dialog dialog;
    } d;
    ShowActive(&d.dialog);
    DateEdit date;
    date.Attach(&d.dialog, 10, 0);
    TimeEdit time;
    time.Attach(&d.dialog, 11, 0);
    const struct {
        unsigned id;
        const char* typed;
        const char* warning;
    } cases[] = {
        {10, "hello", "\"hello\" is not a date."},
        {10, "2/31/1980", "\"2/31/1980\" is not a date."},
        {11, "25:70", "\"25:70\" is not a time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case counts its own warnings from zero: one for Tab and a second for OK.
        boxes.boxes.clear();
        QLineEdit* line = d.Line(c.id);
        line->setFocus();
        line->clear();
        TypeText(line, QString::fromUtf8(c.typed));
        SendKey(line, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Exactly one, so putting the focus back into the field does not bring up the warning
        // again.
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_TRUE(boxes.LastText().startsWith(QString::fromUtf8(c.warning))) << boxes.LastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), line);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.typed));

        // The field still holds the bad text, so OK warns a second time and the dialog stays
        // visible.
        d.dialog.OnOK();
        EXPECT_EQ(boxes.boxes.size(), 2);
        EXPECT_TRUE(d.dialog.isVisible());
        // Blank fields pass, so clearing this one keeps it from raising a warning in the next
        // case, which may test the other field.
        line->clear();
    }
    boxes.boxes.clear();
    // Spaces alone count as blank, just like the empty text in the time field.
    d.Line(10)->setText(QStringLiteral("  "));
    d.Line(11)->setText(QString());
    d.dialog.OnOK();
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(date.GetDate().IsNull());
}
