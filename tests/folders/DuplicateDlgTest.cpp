// The duplicate-record dialogs: listing duplicates, adding and dropping the
// record, storing the options, View with a nested warning, and no duplicate left.
#include "FoldersFixture.h"

#include "db/Record.h"
#include "db/Volume.h"
#include "folders/DuplicateOpener.h"
#include "folders/DuplicateOptions.h"
#include "folders/DuplicatesWarningDlg.h"
#include "folders/ShowDuplicatesDlg.h"
#include "framework/base/ControlId.h"
#include "platform/dbengine/DbSession.h"
#include "support/GuiDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Name and city are compared; the key is the name (and the uid).
class PeopleVol final : public Volume {
public:
    // Field numbers count from 1 in the order of kFields, so kName is 1, kUid 2 and kCity 3. The
    // key and duplicate lists below use these numbers, so a reordered field has to move in both
    // places.
    enum : std::uint16_t { kName = 1, kUid, kCity };
    PeopleVol() { SetName(QStringLiteral("PEOPLE"), kUid, 0); }
    bool Create() override { return CreateFromSchema(kSchema); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(kSchema, bOnlyMissing); }
    std::uint16_t GetViewType() override { return 0; }
    int GetDuplicateFields(std::uint16_t* list, int nMax) override
    {
        return GetSchemaDuplicateFields(kSchema, list, nMax);
    }

private:
    static constexpr SchemaField kFields[] = {{"Name", "A20"}, {"_Uid", "I"}, {"City", "A20"}};
    static constexpr std::uint16_t kKey[] = {kName, kUid};
    static constexpr std::uint16_t kDup[] = {kCity};
    static constexpr TableSchema kSchema{kFields, kKey, kUid, kDup, kUid, "People"};
};

// Runs the action on the next modal dialog once it is shown.
void OnNextModal(std::function<void(QWidget*)> action)
{
    // The timer fires only when an event loop runs, so this must be called before the blocking
    // call that opens the dialog. If no modal widget is up yet, it arms itself again. The action
    // is held by copy, but whatever it captured by reference must live until the dialog has been
    // handled.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            OnNextModal(action);
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            Watchdog(dialog);
        action(modal);
    });
}

// A missing control is passed over silently, leaving the dialog open; the test then has to notice
// it by the result.
void Click(QWidget* dialog, unsigned id)
{
    if (auto* button = FindControlAs<QAbstractButton>(dialog, id))
        button->click();
}

class DuplicateDlgTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        m_people = std::make_unique<PeopleVol>();
        ASSERT_TRUE(m_people->Open());
        // One test changes both options, so every test starts from known values: checking on,
        // skipping off.
        SetCheckDuplicates(1);
        SetSkipDuplicates(0);
    }
    void TearDown() override
    {
        // The volume goes before the fixture beneath it, the reverse of SetUp.
        m_people.reset();
        FoldersFixture::TearDown();
    }
    std::int32_t Add(const QString& name, const QString& city)
    {
        Record rec(*m_people);
        rec.Clear();
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns the uid. A failed ASSERT in Candidate leaves only Candidate, not the test.
        EXPECT_EQ(rec.SetString(PeopleVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetString(PeopleVol::kCity, city), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // The record about to be added.
    void Candidate(Record& rec, const QString& name, const QString& city)
    {
        rec.Clear();
        ASSERT_EQ(rec.SetString(PeopleVol::kName, name), kDbOk);
        ASSERT_EQ(rec.SetString(PeopleVol::kCity, city), kDbOk);
    }
    std::unique_ptr<PeopleVol> m_people;
};

class EditingOpener final : public DuplicateOpener {
public:
    // Must be set before the opener is called; an empty function would throw.
    std::function<int(std::int32_t)> onOpen;
    int OpenDuplicate(const QString&, std::uint16_t, std::int32_t uid) override { return onOpen(uid); }
};

}  // namespace

TEST_F(DuplicateDlgTest, DuplicatesAreListedInIndexOrderButNeverTheRecordItself)
{
    const std::int32_t first = Add(QStringLiteral("Ann"), QStringLiteral("Oslo"));
    Add(QStringLiteral("Ann"), QStringLiteral("Rome"));   // another city: no duplicate
    const std::int32_t second = Add(QStringLiteral("Ann"), QStringLiteral("Oslo"));
    Record rec(*m_people);
    ASSERT_EQ(m_people->FindUid(second), 0);
    ASSERT_EQ(rec.Read(), kDbOk);   // saved again: same uid
    ShowDuplicatesDlg dialog(nullptr, *m_people, rec);
    // The dialog is created but not run modally, so its controls can be read directly, without
    // OnNextModal.
    dialog.Create();
    auto* list = FindControlAs<QListWidget>(&dialog, ShowDuplicatesDlg::kListId);
    ASSERT_NE(list, nullptr);
    // Of three rows named Ann, Rome differs by city and the second Oslo row is the record itself,
    // which leaves one.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Duplicate Record 1"));
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), first);
    auto* edit = FindControlAs<QPlainTextEdit>(&dialog, ShowDuplicatesDlg::kRecordEditId);
    ASSERT_NE(edit, nullptr);
    // The first entry's text is there without any selection, and the uid field is left out of it.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Name: Ann\nCity: Oslo\n"));
}

TEST_F(DuplicateDlgTest, AddAndDontAddAnswerAndStoreTheOptions)
{
    Add(QStringLiteral("Bo"), QStringLiteral("Lund"));
    Add(QStringLiteral("Bo"), QStringLiteral("Lund"));
    // The rows depend on their order, because the stored options carry over. The third leaves
    // check 0 and skip 0; the fourth picks kShowAll, which would store 1 and 0 as in the first
    // row, so finding 0 and 0 shows that Cancel stored nothing. It also needs the dialog to appear
    // while checking is off.
    const struct {
        unsigned radio;
        unsigned button;
        int result;
        int check;
        int skip;
    } cases[] = {
        {DuplicateOptions::kShowAll, DuplicateOptions::kAdd, 1, 1, 0},
        {DuplicateOptions::kSkipAll, DuplicateOptions::kDontAdd, 0, 1, 1},
        {DuplicateOptions::kDontCheck, DuplicateOptions::kAdd, 1, 0, 0},
        {DuplicateOptions::kShowAll, 2, 2, 0, 0},   // Cancel stores nothing
    };
    for (const auto& c : cases) {
        Record rec(*m_people);
        Candidate(rec, QStringLiteral("Bo"), QStringLiteral("Lund"));
        OnNextModal([&](QWidget* dialog) {
            auto* list = FindControlAs<QListWidget>(dialog, ShowDuplicatesDlg::kListId);
            // The candidate is never inserted, so each round still finds just the two stored rows.
            EXPECT_EQ(list ? list->count() : 0, 2);
            if (auto* radio = FindControlAs<QRadioButton>(dialog, c.radio))
                radio->setChecked(true);
            Click(dialog, c.button);
        });
        EXPECT_EQ(CheckDuplicateRecord(*m_people, rec), c.result) << c.button;
        EXPECT_EQ(GetCheckDuplicates(), c.check) << c.button;
        EXPECT_EQ(GetSkipDuplicates(), c.skip) << c.button;
    }
}

TEST_F(DuplicateDlgTest, AQuestionFromInsideViewGetsTheWarningAndEditingAwayTheDuplicateAdds)
{
    const std::int32_t only = Add(QStringLiteral("Cy"), QStringLiteral("Bern"));
    EditingOpener opener;
    SeamScope<DuplicateOpener> scope(opener);
    // No answer of the check is -1, so a nested check that never ran cannot pass for a 0.
    int nested = -1;
    bool bWarningSeen = false;
    opener.onOpen = [&](std::int32_t uid) {
        EXPECT_EQ(uid, only);
        // The duplicate's own dialog saves it, which asks again: the warning.
        Record again(*m_people);
        Candidate(again, QStringLiteral("Cy"), QStringLiteral("Bern"));
        // Armed while the outer dialog is still open. The event loop next runs inside the nested
        // check, when the warning is the topmost modal widget, so the action reaches the warning
        // and not the outer dialog.
        OnNextModal([&](QWidget* dialog) {
            // The warning is told apart by having no View button.
            bWarningSeen = FindControlAs<QAbstractButton>(dialog, ShowDuplicatesDlg::kViewId) == nullptr;
            Click(dialog, DuplicateOptions::kDontAdd);
        });
        nested = CheckDuplicateRecord(*m_people, again);
        // Then the duplicate is edited so that it no longer matches.
        Record rec(*m_people);
        EXPECT_EQ(m_people->FindUid(uid), 0);
        EXPECT_EQ(rec.Read(), kDbOk);
        // Bern becomes Basel, so the outer candidate, still Cy in Bern, has no match left when
        // control returns to the outer dialog.
        EXPECT_EQ(rec.SetString(PeopleVol::kCity, QStringLiteral("Basel")), kDbOk);
        EXPECT_EQ(rec.Modify(), kDbOk);
        return 1;
    };
    Record rec(*m_people);
    Candidate(rec, QStringLiteral("Cy"), QStringLiteral("Bern"));
    // View is the only click given to the outer dialog. It must close by itself with the answer 1
    // once no duplicate remains.
    OnNextModal([&](QWidget* dialog) { Click(dialog, ShowDuplicatesDlg::kViewId); });
    EXPECT_EQ(CheckDuplicateRecord(*m_people, rec), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(bWarningSeen);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("No duplicate found."));
}

TEST_F(DuplicateDlgTest, NoDuplicateAtOpeningAddsAfterTheMessage)
{
    // The table is empty, so no dialog action is armed; the check answers 1 after the message
    // alone.
    Record rec(*m_people);
    Candidate(rec, QStringLiteral("Di"), QStringLiteral("Kiel"));
    EXPECT_EQ(CheckDuplicateRecord(*m_people, rec), 1);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("No duplicate found."));
}
