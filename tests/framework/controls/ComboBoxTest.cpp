// Combo boxes and user lists: the reselect notice, completion of typed
// text, keeping the selection, learning typed text into a user list within
// its budget, and the sound combo.
#include "support/GuiDriver.h"
#include "support/FakeProfile.h"

#include "framework/controls/ComboBox.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "framework/base/NotifyCodes.h"
#include "framework/sound/SoundCombo.h"
#include "framework/userlists/UserListStore.h"

#include <QLineEdit>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Runs combo boxes and user lists against a dialog built from a small template, with the stored
// lists kept in a map in memory. A test attaches wrappers to the template's controls by id, acts
// on the wrappers or on the Qt widgets behind them, and compares item texts, selections, the
// notices the dialog collected and the text that reached the store. The store has to be built
// before a combo or list that names a user list and has to outlive it: the text is read at the
// start, and a changed list may be written back as late as its destruction.
class FakeListStore final : public UserListStore {
public:
    FakeListStore() : m_scope(*this) {}
    std::optional<QString> GetUserListText(const QString& name) override
    {
        // An unknown name answers nullopt, while a list stored as empty text answers an empty
        // string, so the two cases stay apart.
        if (!lists.contains(name))
            return std::nullopt;
        return lists.value(name);
    }
    bool SetUserListText(const QString& name, const QString& text) override
    {
        lists[name] = text;
        // Counts a save even when it stores the same text again, so a test can tell a needless
        // save from none.
        ++writes;
        return true;
    }
    QMap<QString, QString> lists;
    int writes = 0;

private:
    // Declared last, so it starts after the map and the counter exist and ends before they are
    // destroyed.
    SeamScope<UserListStore> m_scope;
};

// The variants the tests rely on: 20 is plain, 21 sorted, 22 has no edit line, and 23 brings its
// own text limit.
constexpr CtrlSpec kControls[] = {
    {.id = 20, .kind = CtrlKind::Combo, .row = 0},
    {.id = 21, .kind = CtrlKind::Combo, .style = kCtlSort, .row = 1},
    {.id = 22, .kind = CtrlKind::DropList, .row = 2},
    {.id = 23, .kind = CtrlKind::Combo, .limit = 260, .row = 3},
};
constexpr DialogTemplate kTemplate{.id = 4300, .controls = kControls};

class ComboDialog : public Dialog {
public:
    // Creates the controls at once, so that wrappers can be attached as soon as the dialog exists.
    ComboDialog() : Dialog(nullptr, kTemplate, true) { Create(); }
    QList<QPair<unsigned, unsigned>> notices;
    QComboBox* Combo(unsigned id) { return FindControlAs<QComboBox>(this, id); }

protected:
    // Keeps id and code in order of arrival; tests compare the sequence as well as the content.
    void OnUnhandledCommand(const CommandRecord& c) override { notices.append({c.id, c.code}); }
};

QString ItemsOf(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items.join(u',');
}

QString Fill(int chars)   // an item of that many characters
{
    return QString(chars, u'x');
}

} // namespace

TEST(ComboBoxTest, PickingTheSelectedItemAgainSendsTheReselectNotice)
{
    ComboDialog d;
    ComboBox combo;
    combo.Attach(&d, 22);
    combo.AddItem("one");
    combo.AddItem("two");
    combo.SetCurSel(0);
    d.Combo(22)->setCurrentIndex(0);
    // Setting the index in code does not emit activated, so the user's pick is emitted by hand.
    // Item 0 was already selected and gives the reselect notice; item 1 then differs from 0 and
    // gives the ordinary change.
    emit d.Combo(22)->activated(0);
    d.Combo(22)->setCurrentIndex(1);
    emit d.Combo(22)->activated(1);
    const QList<QPair<unsigned, unsigned>> expected{{22, kNotifyComboReselect}, {22, kNotifySelChange}};
    EXPECT_EQ(d.notices, expected);
    EXPECT_EQ(combo.GetPrevSel(), 0);
    EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST(ComboBoxTest, ATemplatesLimitOutlivesTheAttachWhichLimitsTheOthers)
{
    ComboDialog dlg;
    ComboBox plain, long_;
    plain.Attach(&dlg, 20);
    long_.Attach(&dlg, 23);
    // Control 20 names no limit and gets the wrapper's own; the 260 of control 23 must survive the
    // attach.
    EXPECT_EQ(dlg.Combo(20)->lineEdit()->maxLength(), ComboBox::kTextLimit);
    EXPECT_EQ(dlg.Combo(23)->lineEdit()->maxLength(), 260);
}

TEST(ComboBoxTest, TypedTextIsCompletedFromTheItems)
{
    ComboDialog d;
    ComboBox unsorted, sorted;
    unsorted.Attach(&d, 20);
    sorted.Attach(&d, 21);
    unsorted.AddItem("Smith");
    sorted.AddItem("Smith");
    for (unsigned id : {20u, 21u}) {
        QLineEdit* edit = d.Combo(id)->lineEdit();
        edit->clear();
        TypeText(edit, "sm");
        // The unsorted combo keeps the letters as typed and only appends "ith"; the sorted one
        // takes over the item's spelling. The added part is selected, so that further typing
        // replaces it.
        EXPECT_EQ(edit->text(), id == 20 ? "smith" : "Smith") << id;
        EXPECT_EQ(edit->selectedText(), "ith") << id;
        // Deleting never completes.
        SendKey(edit, Qt::Key_Backspace, Qt::NoModifier, "\b");
        // The first Backspace removed the selected "ith"; this one removes the "m". A completion
        // in between would bring the letters back.
        SendKey(edit, Qt::Key_Backspace, Qt::NoModifier, "\b");
        EXPECT_EQ(edit->text(), id == 20 ? "s" : "S") << id;
    }
}

TEST(ComboBoxTest, AddingAndDeletingKeepTheSelectedItem)
{
    ComboDialog d;
    ComboBox combo;
    combo.Attach(&d, 22);
    combo.AddItem("b");
    EXPECT_EQ(combo.GetCurSel(), -1);   // nothing was selected, nothing is
    combo.AddItem("c", 0, true);
    // Pushes "c" from row 1 to row 2; the selection has to follow the item, not the row number.
    combo.InsertItem(0, "a");
    EXPECT_EQ(combo.GetItemText(), "c");
    combo.DeleteItem(2);                  // the selected last item
    EXPECT_EQ(combo.GetItemText(), "b");
    combo.ResetContent();
    combo.DeleteItem(0);                  // nothing in an empty combo
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(ComboBoxTest, LearningMovesTheTypedTextToTheTopOfTheUserList)
{
    FakeListStore store;
    store.lists["Cities"] = "Paris\tRome\tOslo\tBern\t";
    ComboDialog d;
    {
        ComboBox combo;
        combo.Attach(&d, 20, "Cities");
        EXPECT_EQ(ItemsOf(d.Combo(20)), "Paris,Rome,Oslo,Bern");
        // Differs from the stored "Bern" only in case, so learning replaces that entry and moves
        // it to the top instead of adding a fifth.
        d.Combo(20)->setEditText("bern");
        combo.LearnTypedText();
        EXPECT_EQ(ItemsOf(d.Combo(20)), "bern,Paris,Rome,Oslo");
        EXPECT_EQ(combo.GetCurSel(), 0);
    }
    EXPECT_EQ(store.lists["Cities"], "bern\tParis\tRome\tOslo\t");   // saved when the combo went
}

TEST(ComboBoxTest, AFullSortedListKeepsItsItemWhenItCannotTakeTheNewSpelling)
{
    FakeListStore store;
    // "Bern" and 50 items of 24 characters: 5 + 50 x 25 = 1255, full even without "Bern".
    QString stored = "Bern\t";
    for (int i = 0; i < 50; ++i)
        stored += Fill(24) + u'\t';
    store.lists["Full"] = stored;
    ComboDialog d;
    ComboBox combo;
    combo.Attach(&d, 21, "Full");
    NamedUserList* list = combo.GetUserList();
    // The total counts a terminator per item and may exceed the budget after loading. Without
    // "Bern" it is still 1250, which leaves no room for "BERN", so learning must not remove the
    // old item first and then fail.
    ASSERT_EQ(list->Items().Total(), 1255);
    d.Combo(21)->setEditText("BERN");
    combo.LearnTypedText();
    EXPECT_GE(list->Items().FindNoCase("Bern"), 0);
    // This count compares with case, unlike the search above, which "BERN" would satisfy too.
    EXPECT_EQ(list->Items().Items().count("Bern"), 1);   // the old spelling stays
    EXPECT_GE(combo.FindString("Bern", true), 0);
}

TEST(UserListTest, LoadAndSaveTheStoredText)
{
    FakeListStore store;
    // The two TABs in a row enclose an empty item, which loading skips.
    store.lists["L"] = "A\t\tB\t";
    {
        NamedUserList list("L");
        EXPECT_EQ(list.Items().Items(), (QStringList{"A", "B"}));
        EXPECT_FALSE(list.IsModified());
    }
    EXPECT_EQ(store.writes, 0);   // only read: nothing written
    {
        NamedUserList list("L");
        // The answer is one plus the number of items dropped for space; the "B" replaced by the
        // new spelling does not count as dropped.
        EXPECT_EQ(list.AddItem("b", true), 1);
        EXPECT_EQ(list.Items().Items(), (QStringList{"b", "A"}));
        list.AddItem("with\ttab", false);
    }
    EXPECT_EQ(store.lists["L"], "with tab\tb\tA\t");   // a TAB inside an item would split it
}

TEST(UserListTest, TheBudgetRefusesOrDropsTheOldest)
{
    FakeListStore store;
    QString stored;
    for (int i = 0; i < 50; ++i)
        stored += Fill(24) + u'\t';   // exactly 1250
    store.lists["B"] = stored;
    NamedUserList list("B");
    ASSERT_EQ(list.Items().Total(), 1250);
    // The budget is used up to the last character, and without leave to drop items the add is
    // refused with -1 and changes nothing.
    EXPECT_EQ(list.AddItem("new", false), -1);
    EXPECT_EQ(list.Items().Count(), 50);
    // "new" needs 4 with its terminator. Dropping one tail item gives 1250 - 25 + 4 = 1229, so one
    // is enough.
    const int answer = list.AddItem("new", true);
    EXPECT_EQ(answer, 1 + 1);   // one tail item dropped
    EXPECT_LT(list.Items().Total(), 1250);
    EXPECT_EQ(list.Items().Items().first(), "new");
}

TEST(UserListTest, RenameAndSwitchSaveUnderTheNewName)
{
    FakeListStore store;
    store.lists["Old"] = "x\t";
    store.lists["Other"] = "y\t";
    NamedUserList list("Old");
    // Renaming to the present name is no change and must not cause a save.
    list.Rename("Old");
    EXPECT_FALSE(list.IsModified());
    list.Rename("New");
    // Switching first saves the renamed items under "New" and then loads the other list; without
    // that save "x" would be lost.
    list.SwitchTo("Other");
    EXPECT_EQ(store.lists["New"], "x\t");
    EXPECT_EQ(list.Items().Items(), QStringList{"y"});
}

TEST(SoundComboTest, AnEmptySectionGivesTheBell)
{
    FakeProfile profile;
    ComboDialog d;
    SoundCombo sounds;
    sounds.Attach(&d, 22);
    EXPECT_EQ(ItemsOf(d.Combo(22)), "Bell");
    EXPECT_EQ(sounds.GetSoundFile(), "bell.wav");

    profile.Write(ProfileFile::Private, "Sounds", "Chime", "chime.wav");
    // A key without a value still gives an item, but its sound falls back to the bell.
    profile.Write(ProfileFile::Private, "Sounds", "Ding", "");
    // A second combo on another control reads the section afresh; now that it holds keys, no
    // "Bell" item is added.
    SoundCombo more;
    more.Attach(&d, 20);
    EXPECT_EQ(ItemsOf(d.Combo(20)), "Chime,Ding");
    EXPECT_EQ(more.GetSoundFile(0), "chime.wav");
    EXPECT_EQ(more.GetSoundFile(1), "bell.wav");
}
