// The Calendar window's operations without its window: an activity copied or
// moved to another calendar's tab, the calendar tabs read from the folder
// pool, Find Activity's search, and the item commands' reminder contact.
#include "CalendarFixture.h"

#include "modules/calendar/ActivityFinder.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivityTransfer.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/CalendarItemOps.h"
#include "modules/calendar/CalendarTabs.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactRec.h"
#include "folders/FolderView.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbSession.h"
#include "support/RecordingMessageBoxes.h"
#include "util/ChildProcess.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <map>

namespace {

// Runs the window's operations directly on table files in the fixture's data directory, then reads
// the tables and links back to see what they did. The helpers prepare calendars, links and
// reminders, and hand back uids or descriptors by which the tests find the records again.
// Operations on an activity take the table and act on the row it stands on, so a test positions
// the table with FindUid first. Helpers that walk or read a table move that position.
class CalendarWindowOpsTest : public CalendarFixture {
protected:
    // A calendar folder in LISTMAN with its table file; its uid.
    std::int32_t AddCalendar(const QString& name, const QString& file)
    {
        // The folder row ties a name to a table file, and its view type is what makes it a
        // calendar. This writes the row alone; a test that needs the table opens it by its file
        // name.
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, AgendaVol::kViewType), kDbOk);
        EXPECT_EQ(rec.SetString(FolderPoolVol::kFileName, file), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // A contact linked (as hook) to the activity; the contact's descriptor.
    LinkInfo LinkContactTo(std::int32_t activity)
    {
        // The descriptor is made up, and no contact with this uid is inserted here. A link names
        // its ends by descriptor, so the same LinkInfo serves later to look the link up from the
        // contact's side.
        LinkInfo contact;
        contact.tableFile = Path(QStringLiteral("CONTACT.DB"));
        contact.viewType = 0;
        contact.uid = 4711;
        contact.description = QStringLiteral("Ada Lovelace");
        AgendaRec rec(Agenda());
        EXPECT_TRUE(Read(activity, rec));
        EXPECT_EQ(CreateLink(contact, rec.GetLinkInfo(), true), 0);
        return contact;
    }
    // Works like Activities() for a table of the caller's choice, but refreshes first, so that
    // rows written through another table object on the same file are seen. It leaves the table at
    // its end, so position it again before using the current row.
    std::vector<std::int32_t> ActivitiesOf(AgendaVol& table)
    {
        std::vector<std::int32_t> uids;
        AgendaRec rec(table);
        (void)table.Refresh();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (rec.Read() == kDbOk && !rec.GetString(FID_AGENDA_DESCRIPTION).isEmpty())
                uids.push_back(rec.GetUid());
        return uids;
    }
    std::int32_t AddWithReminder(const Activity& a)
    {
        const std::int32_t uid = Add(a);
        AgendaRec rec(Agenda());
        EXPECT_TRUE(Read(uid, rec));
        // The default activity starts on March 18 at 9:00, so a lead of 15 minutes falls at 8:45
        // that day, well after the fake clock's March 15.
        EXPECT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0,
                                        QString()));
        return uid;
    }
};

TEST_F(CalendarWindowOpsTest, CopyAndMoveToAnotherCalendarKeepTheLinks)
{
    // Both rounds run in one data directory, so each has its own target file; a shared one would
    // hold two activities in the second round and fail the count below.
    for (const bool bMove : {false, true}) {
        SCOPED_TRACE(bMove ? "move" : "copy");
        const QString file = bMove ? QStringLiteral("MOVED.DB") : QStringLiteral("COPIED.DB");
        const std::int32_t uid = AddWithReminder({.text = QStringLiteral("Review")});
        const LinkInfo contact = LinkContactTo(uid);
        // The transfer takes no uid: it acts on the row the table stands on.
        ASSERT_EQ(Agenda().FindUid(uid), 0);

        ASSERT_EQ(TransferActivity(Agenda(), file, bMove), TransferResult::kDone);

        AgendaVol target(Path(file));
        ASSERT_TRUE(target.Open());
        const std::vector<std::int32_t> copies = ActivitiesOf(target);
        ASSERT_EQ(copies.size(), 1u);
        AgendaRec copy(target);
        ASSERT_EQ(target.FindUid(copies[0]), 0);
        ASSERT_EQ(copy.Read(), kDbOk);
        AgendaRec source(Agenda());
        // After a copy both records exist and must be told apart by their descriptors. After a
        // move there is no source left to read.
        if (!bMove) {
            ASSERT_TRUE(Read(uid, source));
            EXPECT_FALSE(copy.GetLinkInfo().IsSame(source.GetLinkInfo()));
        }
        // The contact's link now names the copy, both ways; the copy has a
        // reminder row of its own and its link, not the source's.
        bool bContactLinked = false;
        // A link of the copy leads either to the contact, which must still be the hook, or to the
        // reminder row whose uid the copy itself stores. A link to the source's reminder would
        // fail the uid comparison.
        for (const LinkRow& row : LinksOfRecord(copy.GetLinkInfo())) {
            if (row.other.IsSame(contact))
                bContactLinked = row.bOtherIsHook;
            else
                EXPECT_EQ(row.other.uid, copy.GetLong(FID_AGENDA_REMINDER));
        }
        EXPECT_TRUE(bContactLinked);
        bool bBack = false;
        // Looks for one match among several links: in the second round the contact is still linked
        // to the records of the first.
        for (const LinkRow& row : LinksOfRecord(contact))
            bBack = bBack || row.other.IsSame(copy.GetLinkInfo());
        EXPECT_TRUE(bBack);
        // Exactly the contact and the copy's own reminder; a third link would be one carried over
        // by mistake or made twice.
        EXPECT_EQ(LinksOfRecord(copy.GetLinkInfo()).size(), 2u);
        (void)Agenda().Refresh();
        // FindUid returns 0 when it finds the record, so the source must be there after a copy and
        // gone after a move.
        EXPECT_EQ(Agenda().FindUid(uid) == 0, !bMove);
        ASSERT_EQ(target.Close(), kDbOk);
    }
}

TEST_F(CalendarWindowOpsTest, ATargetOutsideTheDataDirectoryIsRefusedBeforeATableOpens)
{
    const std::int32_t uid = Add({});
    ASSERT_EQ(Agenda().FindUid(uid), 0);
    QTemporaryDir elsewhere;
    // An absolute path into another directory, a relative path that climbs out, and a name that is
    // no table file. Each is tried as a move, since a move wrongly carried out would also cost the
    // source activity, which the last line looks for.
    for (const QString& file : {elsewhere.filePath(QStringLiteral("EVIL.DB")), QStringLiteral("../EVIL.DB"),
                                QStringLiteral("NOTES.TXT")}) {
        EXPECT_EQ(TransferActivity(Agenda(), file, true), TransferResult::kTargetRefused) << file.toStdString();
        EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("EVIL.DB"))));
    }
    (void)Agenda().Refresh();
    EXPECT_EQ(Agenda().FindUid(uid), 0);
}

TEST_F(CalendarWindowOpsTest, TheTabsAreTheCalendarsByNameAndTheDropAsksFirst)
{
    // The folders are added in an order that is not alphabetical, so tabs in the order Admin,
    // Home, Work show that they were sorted by name.
    const std::int32_t home = AddCalendar(QStringLiteral("Home"), QStringLiteral("HOME.DB"));
    const std::int32_t work = AddCalendar(QStringLiteral("Work"), QStringLiteral("WORK.DB"));
    const std::int32_t admin = AddCalendar(QStringLiteral("Admin"), QStringLiteral("ADMIN.DB"));
    (void)AddFolder(QStringLiteral("Friends"));   // a phone book: no tab
    QWidget parent;
    parent.resize(600, 200);
    AgendaDoc doc;
    // The last folder is stored before Create, which reads it to choose the first current tab. An
    // index of -1 in the calls below means that current tab.
    SetLastFolder(doc.GetIniSection(), work);
    CalendarTabs tabs;
    ASSERT_TRUE(tabs.Create(&doc, &parent));
    // The tabs need a real size, as the drop checks below work with pixel positions.
    tabs.setGeometry(0, 0, 600, tabs.GetBarHeight());
    ASSERT_EQ(tabs.GetTabCount(), 3);
    EXPECT_EQ(tabs.GetTabText(0), QStringLiteral("Admin"));
    EXPECT_EQ(tabs.GetTabText(1), QStringLiteral("Home"));
    EXPECT_EQ(tabs.GetTabFolderId(-1), work);
    EXPECT_EQ(tabs.GetTabFolderName(-1), QStringLiteral("WORK.DB"));
    tabs.SelectFolder(999999);   // deleted elsewhere: the first tab
    EXPECT_EQ(tabs.GetCurTab(), 0);
    EXPECT_EQ(tabs.GetCurrentFolderUid(), admin);
    EXPECT_EQ(tabs.FindFolderTab(home, false), 1);

    // An activity of HOME dragged over the tabs: its own tab refuses it, Work's takes it.
    AgendaVol homeTable(Path(QStringLiteral("HOME.DB")));
    ASSERT_TRUE(homeTable.Open());
    AgendaRec rec(homeTable);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Dentist")), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, Date(3, 18, 2024)), kDbOk);
    ASSERT_EQ(rec.Insert(false), 0);
    const std::vector<int> widths = tabs.TabWidths();
    // A position inside tab i, worked out from the tabs' own layout and widths, so the test holds
    // whatever font is in use.
    const auto middle = [&](int i) { return tabs.Layout().TabLeft(widths, i) + 7 + widths[static_cast<size_t>(i)] / 2; };
    EXPECT_FALSE(tabs.CanDropAt(middle(1), homeTable, false));
    EXPECT_TRUE(tabs.CanDropAt(middle(2), homeTable, false));
    EXPECT_FALSE(tabs.CanDropAt(middle(2), homeTable, true));   // a call back or birthday
    EXPECT_FALSE(tabs.CanDropAt(590, homeTable, false));        // past the last tab

    RecordingMessageBoxes boxes;
    // The answers are used in order: the first drop is cancelled and must leave the activity in
    // HOME.DB, the second is confirmed and moves it.
    boxes.answers = {IDCANCEL, IDOK};
    EXPECT_FALSE(tabs.DropAt(middle(2), homeTable, false, true));
    EXPECT_EQ(ActivitiesOf(homeTable).size(), 1u);
    // Counting the activities walked the table to its end, so it has to stand on the activity
    // again before the second drop.
    ASSERT_EQ(homeTable.FindUid(rec.GetUid()), 0);
    EXPECT_TRUE(tabs.DropAt(middle(2), homeTable, false, true));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // The source is named by its table's title, the target by the name on its tab.
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Move selected activity from \"%1\" to \"Work\"?").arg(homeTable.GetTitle()));
    EXPECT_TRUE(ActivitiesOf(homeTable).empty());
    AgendaVol workTable(Path(QStringLiteral("WORK.DB")));
    ASSERT_TRUE(workTable.Open());
    EXPECT_EQ(ActivitiesOf(workTable).size(), 1u);
    ASSERT_EQ(workTable.Close(), kDbOk);
    ASSERT_EQ(homeTable.Close(), kDbOk);
}

TEST_F(CalendarWindowOpsTest, FindWalksTheHitsInTableOrderByPrefixOrSubstring)
{
    const std::int32_t a = Add({.text = QStringLiteral("Budget review"), .date = Date(3, 18, 2024)});
    const std::int32_t b = Add({.text = QStringLiteral("Team budget"), .date = Date(3, 19, 2024)});
    const std::int32_t c = Add({.text = QStringLiteral("BUDGET close"), .date = Date(3, 20, 2024)});
    (void)Add({.text = QStringLiteral("Lunch"), .date = Date(3, 21, 2024)});
    const std::map<std::int32_t, Date> dates = {{a, Date(3, 18, 2024)}, {b, Date(3, 19, 2024)}, {c, Date(3, 20, 2024)}};
    struct Case { const char* text; bool bSubstring; std::vector<std::int32_t> hits; };
    // Case is ignored. As a prefix "budget" misses "Team budget", which the substring search
    // finds; "review" is no prefix of "Budget review", so that search finds nothing.
    const Case cases[] = {
        {"budget", false, {a, c}},
        {"budget", true, {a, b, c}},
        {"review", false, {}},
        {"REVIEW", true, {a}},
    };
    for (const Case& k : cases) {
        ActivityFinder finder;
        std::vector<std::int32_t> found;
        // A search starts at sequence number 0 and goes on from that of the last hit, until
        // FindNext returns an empty optional. Passing the same number again would return the same
        // hit again.
        for (auto hit = finder.FindNext(Agenda(), k.text, k.bSubstring, 0); hit;
             hit = finder.FindNext(Agenda(), k.text, k.bSubstring, hit->seqNo)) {
            found.push_back(hit->uid);
            EXPECT_EQ(hit->start, dates.at(hit->uid)) << k.text;
            EXPECT_EQ(Agenda().GetSeqNo(), hit->seqNo) << k.text;   // the table stands on the hit
        }
        EXPECT_EQ(found, k.hits) << k.text << " " << k.bSubstring;
    }
}

TEST_F(CalendarWindowOpsTest, FindSeesAnActivityAddedAfterItsLastHit)
{
    (void)Add({.text = QStringLiteral("Budget"), .date = Date(3, 18, 2024)});
    ActivityFinder finder;
    const auto first = finder.FindNext(Agenda(), QStringLiteral("budget"), false, 0);
    ASSERT_TRUE(first);
    // This search runs off the end. The next one starts from the same hit and must look at the
    // table again instead of remembering that nothing followed.
    EXPECT_FALSE(finder.FindNext(Agenda(), QStringLiteral("budget"), false, first->seqNo));
    // March 25 puts the new activity after the first hit in table order, where a search going
    // forward can meet it.
    const std::int32_t later = Add({.text = QStringLiteral("Budget again"), .date = Date(3, 25, 2024)});
    const auto next = finder.FindNext(Agenda(), QStringLiteral("budget"), false, first->seqNo);
    ASSERT_TRUE(next);
    EXPECT_GT(next->seqNo, first->seqNo);
    EXPECT_EQ(next->uid, later);
}

// The parent passes its orders to the child test in these environment variables; the change
// travels as the number of its HitChange value.
constexpr const char* kFindTableVar = "TESSARY_FIND_TABLE";
constexpr const char* kFindChangeVar = "TESSARY_FIND_CHANGE";
constexpr const char* kFindUidVar = "TESSARY_FIND_UID";

// How a hit is changed between two Find Nexts.
enum class HitChange { Describe, Delete, Redate };

// Redate moves the activity to this day, still between its neighbours.
const Date kRedated(3, 21, 2024);

// The asserts leave just this function, not its caller, so callers have to check HasFatalFailure
// before they go on.
void ChangeActivity(AgendaVol& table, std::int32_t uid, HitChange change)
{
    ASSERT_EQ(table.FindUid(uid), 0);
    AgendaRec rec(table);
    ASSERT_EQ(rec.Read(), kDbOk);
    switch (change) {
    case HitChange::Describe:
        // The new text no longer starts with the searched one, so the activity stops being a hit
        // while its row stays.
        ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Lunch")), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        break;
    case HitChange::Delete: ASSERT_EQ(table.DeleteRecord(), kDbOk); break;
    case HitChange::Redate:
        // Both dates move together, so the activity still starts and ends on one day.
        ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, kRedated), kDbOk);
        ASSERT_EQ(rec.SetDate(FID_AGENDA_END_DATE, kRedated), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        break;
    }
}

// The DISABLED_ prefix keeps this out of a normal run, where the variables would not be set. The
// test below starts it by name in a process of its own.
TEST(CalendarFindChild, DISABLED_ChangeOneActivity)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The inner block destroys the table before CloseDatabase ends the session it belongs to.
        AgendaVol table(qEnvironmentVariable(kFindTableVar));
        ASSERT_TRUE(table.Open());
        ChangeActivity(table, qEnvironmentVariableIntValue(kFindUidVar),
                       static_cast<HitChange>(qEnvironmentVariableIntValue(kFindChangeVar)));
        // DONE is printed just when the change went through; the parent waits for this line as
        // proof.
        if (!::testing::Test::HasFatalFailure())
            std::cout << "DONE" << std::endl;
    }
    CloseDatabase();
}

TEST_F(CalendarWindowOpsTest, FindNextSeesAHitChangedByTheWindowOrAnotherProcessSinceTheSearch)
{
    // The window's own edit goes through its table; another user's through a
    // table of another process.
    enum class Who { ThisTable, AnotherProcess };
    struct Case { Who who; HitChange change; bool bSecondFound; Date secondDate; };
    // A hit that was described anew or deleted must drop out of the search; one that was redated
    // must come up with its new date, not the one seen before.
    const Case cases[] = {
        {Who::ThisTable, HitChange::Describe, false, Date()},
        {Who::ThisTable, HitChange::Delete, false, Date()},
        {Who::ThisTable, HitChange::Redate, true, kRedated},
        {Who::AnotherProcess, HitChange::Describe, false, Date()},
        {Who::AnotherProcess, HitChange::Delete, false, Date()},
        {Who::AnotherProcess, HitChange::Redate, true, kRedated},
    };
    for (const Case& k : cases) {
        // The index comes from the element's address, so the loop variable has to stay a reference
        // into the array.
        const int n = static_cast<int>(&k - cases);
        // Each case's activities of their own text.
        const QString text = QStringLiteral("Budget%1").arg(n);
        // The hits fall on the 18th, 20th and 22nd, and the middle one gets changed. Redated to
        // the 21st it still comes before the third, so the order of the expected hits stays the
        // same.
        const std::int32_t first = Add({.text = text + QStringLiteral(" one"), .date = Date(3, 18, 2024)});
        const std::int32_t second = Add({.text = text + QStringLiteral(" two"), .date = Date(3, 20, 2024)});
        const std::int32_t third = Add({.text = text + QStringLiteral(" three"), .date = Date(3, 22, 2024)});
        (void)Add({.text = QStringLiteral("Lunch"), .date = Date(3, 19, 2024)});
        ActivityFinder finder;
        // This first search comes before the change, so whatever the finder keeps from it is out
        // of date by the next call.
        const auto hit = finder.FindNext(Agenda(), text, false, 0);
        ASSERT_TRUE(hit) << n;
        ASSERT_EQ(hit->uid, first) << n;

        if (k.who == Who::ThisTable) {
            ChangeActivity(Agenda(), second, k.change);
            ASSERT_FALSE(HasFatalFailure()) << n;
        } else {
            // The child writes through its own table object, and nothing here refreshes Agenda()
            // afterwards: the finder has to notice the change by itself.
            QProcessEnvironment orders;
            orders.insert(kChildDirVar, m_dir.path());
            orders.insert(kFindTableVar, Agenda().GetName());
            orders.insert(kFindUidVar, QString::number(second));
            orders.insert(kFindChangeVar, QString::number(static_cast<int>(k.change)));
            auto child = StartChildTest("CalendarFindChild.DISABLED_ChangeOneActivity", orders);
            ASSERT_TRUE(child->waitForFinished(60000)) << n;
            // A child that ended may still have failed, so its DONE line is required; its error
            // output goes into the message.
            ASSERT_EQ(ChildLines(*child, "DONE").size(), 1u) << n << child->readAllStandardError().toStdString();
        }

        std::vector<std::pair<std::int32_t, Date>> rest;
        for (auto next = finder.FindNext(Agenda(), text, false, hit->seqNo); next;
             next = finder.FindNext(Agenda(), text, false, next->seqNo))
            rest.emplace_back(next->uid, next->start);
        // The third activity is expected in each case, the second just where it remains a hit.
        // Comparing pairs checks order, uid and date at once.
        std::vector<std::pair<std::int32_t, Date>> expected;
        if (k.bSecondFound)
            expected.emplace_back(second, k.secondDate);
        expected.emplace_back(third, Date(3, 22, 2024));
        EXPECT_EQ(rest, expected) << n;
    }
}

TEST_F(CalendarWindowOpsTest, AReminderContactIsLookedForOnlyInsideTheProgramsDirectories)
{
    ContactVol people(Path(QStringLiteral("PEOPLE.DB")));
    ASSERT_TRUE(people.Open());
    ContactRec person(people);
    person.Clear();
    ASSERT_EQ(person.Insert(false), 0);
    const std::int32_t personUid = person.GetUid();
    // The table is closed before its file is copied, so the copy is made from a file this object
    // no longer holds open.
    ASSERT_EQ(people.Close(), kDbOk);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("PEOPLE.DB"));
    // The copy holds the same contact under the same uid, so a find alone would not tell which
    // file was used; the check of link.tableFile below does.
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("PEOPLE.DB")), outside));

    struct Case { QString file; bool bFound; };
    const Case cases[] = {
        {QStringLiteral("PEOPLE.DB"), true},
        {Path(QStringLiteral("PEOPLE.DB")), true},
        {outside, true},                     // the name is looked for inside: the data directory's table
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("MISSING.DB"), false},
        {QString(), false},
    };
    for (const Case& k : cases) {
        AlertsRec row(Alerts());
        row.Clear();
        ASSERT_EQ(row.SetString(AlertsVol::kFileName, k.file), kDbOk);
        ASSERT_EQ(row.SetLong(AlertsVol::kObjectUid, personUid), kDbOk);
        ASSERT_EQ(row.Insert(false), 0);
        // Both start empty in each case, so a contact or link left from an earlier case can't pass
        // for a find. The link is checked just where one is expected.
        std::optional<ContactVol> contact;
        LinkInfo link;
        EXPECT_EQ(FindReminderContact(row.GetUid(), contact, &link), k.bFound) << k.file.toStdString();
        if (k.bFound) {
            EXPECT_EQ(link.uid, personUid);
            EXPECT_TRUE(IsSameTableFile(link.tableFile, Path(QStringLiteral("PEOPLE.DB"))));
        }
    }
    // Looking for a contact must not create the missing table on the way.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("MISSING.DB"))));
}

// The contact dialog as the item commands open it: the page asked for.
class PageRecordingDialog final : public ContactDialogRunner {
public:
    // Records nothing: a command that came through here would leave pages empty and fail the
    // comparison.
    bool RunContactDialog(ContactView&, RecordEditMode, const LinkInfo*) override { return false; }
    bool RunContactTableDialog(ContactVol&, bool, const LinkInfo*, int startPage, QWidget*) override
    {
        pages.push_back(startPage);
        return false;
    }
    // Holds one entry for each call, so comparing it with a single page also shows that the dialog
    // was opened exactly once.
    std::vector<int> pages;
};

TEST_F(CalendarWindowOpsTest, ABirthdayOpensOnTheBirthdaysPageAndEachItemAsksItsOwnQuestion)
{
    ContactVol people(Path(QStringLiteral("PEOPLE.DB")));
    ASSERT_TRUE(people.Open());
    ContactRec person(people);
    person.Clear();
    ASSERT_EQ(person.Insert(false), 0);
    const std::int32_t personUid = person.GetUid();
    ASSERT_EQ(people.Close(), kDbOk);

    struct Case { int kind; std::int16_t type; int page; const char* question; };
    // The kind passed by the caller selects both the page and the wording: 1 gives page 1 and the
    // birthday question, 2 gives page 5 and the call back question.
    const Case cases[] = {
        {1, kReminderBirthday, 1, "Delete this birthday?"},    // the Personal page holds the birthday
        {2, kReminderPhoneCall, 5, "Delete this call back?"},  // no preset page
    };
    for (const Case& k : cases) {
        AlertsRec row(Alerts());
        row.Clear();
        ASSERT_EQ(row.SetShort(AlertsVol::kType, k.type), kDbOk);
        ASSERT_EQ(row.SetString(AlertsVol::kFileName, QStringLiteral("PEOPLE.DB")), kDbOk);
        ASSERT_EQ(row.SetLong(AlertsVol::kObjectUid, personUid), kDbOk);
        ASSERT_EQ(row.Insert(false), 0);
        PageRecordingDialog dialog;
        // For as long as this scope lives, the commands get the recording dialog in place of a
        // real one.
        SeamScope<ContactDialogRunner> scope(dialog);
        EditReminderContact(row.GetUid(), k.kind, nullptr);
        EXPECT_EQ(dialog.pages, std::vector<int>{k.page}) << k.kind;

        RecordingMessageBoxes boxes;
        // Answering No makes the delete return false and shows the question without taking the row
        // away.
        boxes.answers.push_back(IDNO);
        EXPECT_FALSE(DeleteReminderItem(row.GetUid(), k.kind, nullptr));
        EXPECT_EQ(boxes.LastText(), QString::fromLatin1(k.question));
    }
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(DeleteReminderItem(999999, 1, nullptr));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Unable to locate reminder 999999."));

    // A birthday of a yearly series asks which of its rows go, as the reminders list does.
    AlertsRec yearly(Alerts());
    yearly.Clear();
    ASSERT_EQ(yearly.SetShort(AlertsVol::kType, kReminderBirthday), kDbOk);
    ASSERT_EQ(yearly.SetShort(AlertsVol::kRecurring, 1), kDbOk);
    ASSERT_EQ(yearly.Insert(false), 0);
    // The series is known by the uid of this row itself, which exists only after the insert, hence
    // the second write with Modify.
    ASSERT_EQ(yearly.SetString(AlertsVol::kRecurringUid, QString::number(yearly.GetUid())), kDbOk);
    ASSERT_EQ(yearly.Modify(), kDbOk);
    unsigned shown = 0;
    // The choice dialog is modal and would hold DeleteReminderItem forever. The timer fires inside
    // the dialog's own event loop, notes which template is shown and rejects it, so the call can
    // return.
    QTimer::singleShot(0, [&shown] {
        auto* choice = dynamic_cast<DeleteSeriesChoiceDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        shown = choice->GetTemplateId();
        static_cast<QDialog*>(choice)->reject();
    });
    // The box about the missing reminder is still recorded. Once it is cleared, an empty list
    // afterwards proves that the series dialog was the only question.
    boxes.boxes.clear();
    EXPECT_FALSE(DeleteReminderItem(yearly.GetUid(), 1, nullptr));
    EXPECT_EQ(shown, DeleteSeriesChoiceDlg::kBirthdaysTemplateId);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(Alerts().FindUid(yearly.GetUid()), 0);   // cancelled: still there
}

TEST_F(CalendarWindowOpsTest, LinkToTheHooksOwnRecordIsRefused)
{
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    RecordingMessageBoxes boxes;
    // The record is made the current hook and then offered as the other end of the link, so both
    // ends are the same record.
    ToggleHook(rec.GetLinkInfo());
    ASSERT_TRUE(AnyCurrentHook());
    LinkToCurrentHook(rec.GetLinkInfo());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Cannot set a link to itself."));
    EXPECT_TRUE(LinksOfRecord(rec.GetLinkInfo()).empty());
    // Toggling the same record again releases the hook, so the test leaves none behind.
    ToggleHook(rec.GetLinkInfo());
    EXPECT_FALSE(AnyCurrentHook());
}

}   // namespace
