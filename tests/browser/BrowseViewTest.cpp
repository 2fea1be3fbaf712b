// Browse views offscreen over real tables in a temporary data directory:
// change notices between documents (never back to the sender), another
// process's change re-read once on the refresh tick, rows copied and moved
// between tables with a refused duplicate, and the state file kept between
// runs and refused when damaged.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseState.h"
#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/CopyRowsDlg.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/DuplicateQuestion.h"
#include "db/RowMove.h"
#include "platform/dbengine/DbSession.h"
#include "util/ChildProcess.h"
#include "util/Date.h"

#include "framework/base/ControlId.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidgetItem>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtEndian>

#include <functional>

#include <iostream>

namespace {

class SampleDoc final : public TableDoc {
public:
    explicit SampleDoc(const QString& name = QString())
    {
        EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>(name)));
    }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// Answers the copy question: go on, with the links or without.
class AnswerCopy final : public CopyRowsQuestion {
public:
    bool Ask(QWidget*, const QString& question, bool& bCopyLinks) override
    {
        questions << question;
        bCopyLinks = copyLinks;
        return true;
    }
    QStringList questions;
    bool copyLinks = true;
};

// Refuses the copy of every record that has a duplicate.
class RefuseDuplicates final : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume&, Record&) override { ++asked; return 0; }
    int asked = 0;
};

void Fill(Volume& table, std::initializer_list<const char*> names)
{
    Record& rec = table.GetRecord();
    ASSERT_EQ(table.First(), kDbOk);
    bool bFirst = true;
    for (const char* name : names) {
        if (bFirst)
            ASSERT_EQ(rec.Read(), kDbOk);
        else
            rec.Clear();
        EXPECT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        EXPECT_EQ(rec.SetString(SampleTable::kCity, "Town"), kDbOk);
        // A blank date reads as today: a set one makes the duplicate test sure.
        EXPECT_EQ(rec.SetDate(SampleTable::kBorn, Date(1, 2, 1990)), kDbOk);
        ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
        bFirst = false;
    }
}

QStringList Names(Volume& table)
{
    QStringList names;
    EXPECT_EQ(table.Refresh(), kDbOk);
    for (DbResult r = table.First(); r == kDbOk; r = table.Next())
        if (table.GetRecord().Read() == kDbOk)
            names << table.GetRecord().GetString(SampleTable::kName);
        else
            break;
    return names;
}

class BrowseViewTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        m_doc = std::make_unique<SampleDoc>();
        Fill(*m_doc->GetVolume(), {"Adams", "Baker", "Clark"});
    }
    void TearDown() override
    {
        m_views.clear();
        m_docs.clear();
        m_doc.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    // Runs a child test on this fixture's directory to its end.
    void RunChild(const char* test)
    {
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        auto child = StartChildTest(test, orders);
        ASSERT_TRUE(child->waitForFinished(60000));
        ASSERT_EQ(ChildLines(*child, "DONE").size(), 1);
    }
    BrowseView& MakeView(TableDoc& doc)
    {
        m_views.push_back(std::make_unique<BrowseView>(doc, BrowserTools::Instance()));
        BrowseView& view = *m_views.back();
        EXPECT_TRUE(view.Create());
        view.resize(500, 300);
        return view;
    }
    SampleDoc& MakeDoc(const QString& name = QString())
    {
        m_docs.push_back(std::make_unique<SampleDoc>(name));
        return *m_docs.back();
    }

    std::unique_ptr<SampleDoc> m_doc;
    std::vector<std::unique_ptr<SampleDoc>> m_docs;
    std::vector<std::unique_ptr<BrowseView>> m_views;
};

TEST_F(BrowseViewTest, DocumentsOfOneTemplateSeeEachOthersChangesButNotTheirOwn)
{
    BrowseView& sender = MakeView(*m_doc);
    BrowseView& sibling = MakeView(MakeDoc());
    SampleDoc& otherTable = MakeDoc(QStringLiteral("OTHER"));
    BrowseView& stranger = MakeView(otherTable);
    ASSERT_EQ(sibling.Grid().NumRows(), 3);

    Record& rec = m_doc->GetVolume()->GetRecord();
    rec.Clear();
    EXPECT_EQ(rec.SetString(SampleTable::kName, "Davis"), kDbOk);
    ASSERT_EQ(rec.Insert(), kDbOk);
    sender.RefreshAfterChange(true);

    EXPECT_EQ(sender.RereadCount(), 1);     // its own re-read, none through its notice
    EXPECT_EQ(sibling.RereadCount(), 1);
    EXPECT_EQ(sibling.Grid().NumRows(), 4);
    EXPECT_EQ(stranger.RereadCount(), 0);
    EXPECT_EQ(sibling.RowsText(), QStringLiteral("4 records"));

    // An empty hint names every table.
    const QString every;
    stranger.OnUpdate(nullptr, &every);
    EXPECT_EQ(stranger.RereadCount(), 1);
}

TEST(BrowseViewChild, DISABLED_InsertOne)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        rec.Init();
        EXPECT_EQ(rec.SetString(SampleTable::kName, "From the child"), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    CloseDatabase();
    std::cout << "DONE" << std::endl;
}

TEST_F(BrowseViewTest, AnotherProcesssChangeIsReadOnceOnTheRefreshTick)
{
    BrowseView& view = MakeView(*m_doc);
    view.OnNetworkRefresh();
    EXPECT_EQ(view.RereadCount(), 0);   // nobody changed anything

    ASSERT_NO_FATAL_FAILURE(RunChild("BrowseViewChild.DISABLED_InsertOne"));

    view.OnNetworkRefresh();
    EXPECT_EQ(view.RereadCount(), 1);
    EXPECT_EQ(view.Grid().NumRows(), 4);
    view.OnNetworkRefresh();
    EXPECT_EQ(view.RereadCount(), 1);
}

TEST(BrowseViewChild, DISABLED_RenameBaker)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        bool renamed = false;
        for (DbResult r = table.First(); r == kDbOk && !renamed; r = table.Next()) {
            ASSERT_EQ(rec.Read(), kDbOk);
            if (rec.GetString(SampleTable::kName) == QStringLiteral("Baker")) {
                EXPECT_EQ(rec.SetString(SampleTable::kName, "Baxter"), kDbOk);
                EXPECT_EQ(rec.SetString(SampleTable::kCity, "Harbour"), kDbOk);
                ASSERT_EQ(rec.Modify(), kDbOk);
                renamed = true;
            }
        }
        ASSERT_TRUE(renamed);
    }
    CloseDatabase();
    std::cout << "DONE" << std::endl;
}

TEST_F(BrowseViewTest, AnotherProcesssChangeShowsInTheRowAndInTheWholeRecordAfterTheRefreshTick)
{
    BrowseView& view = MakeView(*m_doc);
    TableGrid& grid = view.Grid();
    int nameCol = -1;
    for (int c = 0; c < grid.GetColumnCount() && nameCol < 0; ++c)
        if (grid.GetLayout().ColumnAt(c).field == SampleTable::kName)
            nameCol = c;
    ASSERT_GE(nameCol, 0);
    view.show();   // rows are read as they come into view
    grid.FillRows(0);
    int bakerRow = -1;
    for (int row = 0; row < grid.NumRows(); ++row)
        if (grid.GetCellTextAt(nameCol, row) == QStringLiteral("Baker"))
            bakerRow = row;
    ASSERT_GE(bakerRow, 0);

    ASSERT_NO_FATAL_FAILURE(RunChild("BrowseViewChild.DISABLED_RenameBaker"));

    view.OnNetworkRefresh();
    EXPECT_EQ(view.RereadCount(), 1);
    grid.FillRows(0);
    EXPECT_EQ(grid.GetCellTextAt(nameCol, bakerRow), QStringLiteral("Baxter"));
    // What the whole record reads there (an edit, a copy, an export) is the
    // child's record too, the field the row shows and one it may not.
    ASSERT_TRUE(grid.GoToRow(bakerRow));
    grid.FetchRecord();
    EXPECT_EQ(grid.GetCellText(nameCol), QStringLiteral("Baxter"));
    EXPECT_EQ(m_doc->GetVolume()->GetRecord().GetString(SampleTable::kCity), QStringLiteral("Harbour"));
}

TEST_F(BrowseViewTest, AMoveWithARefusedDuplicateKeepsTheRowThatWasNotCopied)
{
    struct Case {
        bool bMove;
        QStringList source, target;
    };
    const Case cases[] = {
        {true, {"Baker"}, {"Adams", "Baker", "Clark"}},
        {false, {"Adams", "Baker", "Clark"}, {"Adams", "Baker", "Clark"}},
    };
    SetCheckDuplicates(1);
    AnswerCopy answer;
    SeamScope<CopyRowsQuestion> answerScope(answer);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bMove);
        SampleDoc& source = MakeDoc(QStringLiteral("SOURCE%1").arg(n));
        Fill(*source.GetVolume(), {"Adams", "Baker", "Clark"});
        SampleDoc& target = MakeDoc(QStringLiteral("TARGET%1").arg(n++));
        Fill(*target.GetVolume(), {"Baker"});
        BrowseView& from = MakeView(source);
        BrowseView& to = MakeView(target);
        ASSERT_TRUE(to.CanAcceptRows(from));
        EXPECT_FALSE(from.CanAcceptRows(from));
        from.Grid().SelectAll();
        RefuseDuplicates refuse;
        SeamScope<DuplicateQuestion> scope(refuse);
        EXPECT_TRUE(to.AcceptRows(from, c.bMove));
        EXPECT_EQ(refuse.asked, 1);
        EXPECT_EQ(Names(*source.GetVolume()), c.source);
        EXPECT_EQ(Names(*target.GetVolume()), c.target);
        EXPECT_EQ(to.Grid().NumRows(), 3);
        EXPECT_EQ(from.Grid().NumRows(), c.source.size());
    }
    ASSERT_EQ(answer.questions.size(), 2);
    EXPECT_TRUE(answer.questions[0].startsWith(QStringLiteral("Move selected records from \"SOURCE0.DB\" to \"TARGET0.DB\"")))
        << answer.questions[0].toStdString();
    EXPECT_TRUE(answer.questions[1].startsWith(QStringLiteral("Copy selected records from")));
    // Without links the question is a plain box.
    SetCreateLinks(0);
    SampleDoc& source = MakeDoc(QStringLiteral("SOURCE9"));
    Fill(*source.GetVolume(), {"Young"});
    BrowseView& from = MakeView(source);
    from.Grid().SelectAll();
    EXPECT_TRUE(MakeView(*m_doc).AcceptRows(from, false));
    EXPECT_EQ(CountBoxes(QStringLiteral("Copy selected record from")), 1);
    EXPECT_EQ(answer.questions.size(), 2);
}

// Records the steps of a move, and what the two tables hold at the first of them
// after the copies committed.
class RecordingMoveSteps final : public RowMoveSteps {
public:
    RecordingMoveSteps(Volume& source, Volume& target) : m_source(source), m_target(target) {}
    void Reached(RowMove::Step step) override
    {
        steps.push_back(step);
        if (step == RowMove::Step::kCopiesCommitted) {
            sourceCount = m_source.GetRecordCount();
            (void)m_target.Refresh();
            targetCount = m_target.GetRecordCount();
        }
    }
    std::vector<RowMove::Step> steps;
    std::int32_t sourceCount = -1;
    std::int32_t targetCount = -1;

private:
    Volume& m_source;
    Volume& m_target;
};

TEST_F(BrowseViewTest, AMoveCopiesInOneTransactionThenDeletesTheSourcesInAnother)
{
    AnswerCopy answer;
    SeamScope<CopyRowsQuestion> answerScope(answer);
    SampleDoc& source = MakeDoc(QStringLiteral("MOVESOURCE"));
    Fill(*source.GetVolume(), {"Adams", "Baker", "Clark"});
    SampleDoc& target = MakeDoc(QStringLiteral("MOVETARGET"));
    Fill(*target.GetVolume(), {"Dunn"});
    BrowseView& from = MakeView(source);
    BrowseView& to = MakeView(target);
    from.Grid().SelectAll();
    RecordingMoveSteps steps(*source.GetVolume(), *target.GetVolume());
    SeamScope<RowMoveSteps> stepsScope(steps);
    EXPECT_TRUE(to.AcceptRows(from, true));
    using Step = RowMove::Step;
    const std::vector<Step> all{Step::kCopiesWritten, Step::kJournalled, Step::kCopiesCommitted,
                                Step::kDeleting, Step::kDeletesWritten, Step::kDeletesCommitted};
    EXPECT_EQ(steps.steps, all);
    EXPECT_EQ(steps.sourceCount, 3);   // every copy stands before any source goes
    EXPECT_EQ(steps.targetCount, 4);
    EXPECT_EQ(Names(*target.GetVolume()), (QStringList{"Adams", "Baker", "Clark", "Dunn"}));
    EXPECT_EQ(Names(*source.GetVolume()).join(QString()), QString());   // the blank record alone
}

TEST_F(BrowseViewTest, TheStateIsKeptBetweenRuns)
{
    const QString path = m_doc->GetVolume()->GetBrowseStatePath();
    {
        BrowseView& view = MakeView(*m_doc);
        ASSERT_TRUE(view.Grid().ToggleTag(0));
        ASSERT_TRUE(view.Grid().ToggleTag(2));
        view.SetBarVisible(false);
        ASSERT_NE(view.Layouts().GetCurrentUid(), -1);
        EXPECT_TRUE(view.OnSaveViewState());
        m_views.clear();
    }
    ASSERT_TRUE(QFile::exists(path));
    BrowseView& again = MakeView(*m_doc);
    EXPECT_EQ(again.Grid().NumTags(), 2);
    EXPECT_FALSE(again.IsBarVisible());
    EXPECT_EQ(again.RowsText(), QStringLiteral("2 records tagged out of 3"));
}

TEST_F(BrowseViewTest, ADamagedStateFileIsNotRead)
{
    BrowseState good;
    good.layoutUid = 7;
    good.defaultLayoutUid = 8;
    QByteArray tags(12, '\0');
    qToLittleEndian<qint32>(1, tags.data());
    qToLittleEndian<qint32>(42, tags.data() + 4);
    good.tags = tags;
    const QString path = Path("T.BRW");
    ASSERT_TRUE(good.Write(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const std::optional<BrowseState> read = BrowseState::Read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->layoutUid, 7);
    EXPECT_EQ(read->tags, tags);

    auto withCount = [&](qint32 count) {
        QByteArray b = bytes;
        qToLittleEndian<qint32>(count, b.data() + 20);
        return b;
    };
    QByteArray otherVersion = bytes;
    otherVersion[4] = 2;
    const QByteArray damaged[] = {
        QByteArray(), bytes.left(19), bytes.left(bytes.size() - 4), bytes.left(bytes.size() - 1),
        withCount(2), withCount(-1), withCount(0x7FFFFFFF), otherVersion, QByteArray("TBRX") + bytes.mid(4),
    };
    for (const QByteArray& b : damaged) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(b);
        out.close();
        EXPECT_FALSE(BrowseState::Read(path)) << b.toHex().constData();
    }

    // A view over a damaged file starts as without one.
    QFile out(m_doc->GetVolume()->GetBrowseStatePath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(withCount(1000));
    out.close();
    BrowseView& view = MakeView(*m_doc);
    EXPECT_EQ(view.Grid().NumTags(), 0);
    EXPECT_TRUE(view.IsBarVisible());
}

// What stands at the state file's name without being one: nothing, a folder,
// a file past the size a state can have (a good header, then padding).
TEST_F(BrowseViewTest, OnlyAStateFileIsReadAsOne)
{
    BrowseState good;
    good.layoutUid = 5;
    const QString path = Path("S.BRW");
    ASSERT_TRUE(good.Write(path));
    const std::optional<BrowseState> read = BrowseState::Read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->layoutUid, 5);

    EXPECT_FALSE(BrowseState::Read(Path("MISSING.BRW")));
    ASSERT_TRUE(QDir().mkpath(Path("FOLDER.BRW")));
    EXPECT_FALSE(BrowseState::Read(Path("FOLDER.BRW")));
    QFile big(Path("BIG.BRW"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    QFile small(path);
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    big.write(small.readAll());
    big.write(QByteArray((1 << 20) + 4, '\0'));
    big.close();
    EXPECT_FALSE(BrowseState::Read(Path("BIG.BRW")));
}

TEST_F(BrowseViewTest, TheSelectedRecordsLinkToTheHookButNeverTheHookToItself)
{
    BrowseView& view = MakeView(*m_doc);
    ASSERT_TRUE(view.Grid().SetActiveRow(0));
    view.OnSetHook();
    ASSERT_TRUE(AnyCurrentHook());
    const LinkInfo hook = GetCurrentHook();
    view.Grid().SelectAll();
    view.OnLinkToHook();
    view.OnLinkToHook();   // once per pair
    EXPECT_EQ(CountBoxes(QStringLiteral("Cannot set a link to itself")), 2);
    const std::vector<LinkRow> links = LinksOfRecord(hook);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_TRUE(IsSameTableFile(links[0].other.tableFile, m_doc->GetVolume()->GetName()));
    view.OnSetHook();
    EXPECT_FALSE(AnyCurrentHook());
}

TEST_F(BrowseViewTest, TheRowsTextCountsWithTheRightNoun)
{
    SampleDoc& empty = MakeDoc(QStringLiteral("EMPTY"));
    BrowseView& none = MakeView(empty);
    // The blank record every table keeps is one row.
    EXPECT_EQ(none.RowsText(), QStringLiteral("1 record"));
    BrowseView& three = MakeView(*m_doc);
    EXPECT_EQ(three.RowsText(), QStringLiteral("3 records"));
    ASSERT_TRUE(three.Grid().ToggleTag(1));
    EXPECT_EQ(three.RowsText(), QStringLiteral("1 record tagged out of 3"));
}

TEST_F(BrowseViewTest, ADocumentWithoutATemplateKeepsItsTitle)
{
    m_doc->SetDocTitle(QStringLiteral("Mine"));
    EXPECT_EQ(m_doc->GetTitle(), QStringLiteral("Mine"));
    EXPECT_EQ(TableDoc().CreateVolume(), nullptr);
}

TEST_F(BrowseViewTest, TheCopyQuestionOffersTheLinksAsWell)
{
    for (const bool bDont : {false, true}) {
        CopyRowsDlg dlg(nullptr, QStringLiteral("Copy selected records?"));
        dlg.Create();
        auto* copy = FindControlAs<QRadioButton>(&dlg, CopyRowsDlg::kIdCopyLinks);
        auto* dont = FindControlAs<QRadioButton>(&dlg, CopyRowsDlg::kIdDontCopyLinks);
        ASSERT_TRUE(copy && dont);
        EXPECT_TRUE(copy->isChecked());
        EXPECT_EQ(FindControlAs<QLabel>(&dlg, CopyRowsDlg::kIdQuestion)->text(), QStringLiteral("Copy selected records?"));
        if (bDont)
            dont->setChecked(true);
        dlg.OnOK();
        EXPECT_EQ(dlg.CopyLinks(), !bDont);
    }
}

// A vertical box without margins or spacing over the bar and the grid, the
// grid taking the height left: where the view must put them.
void FillColumn(QVBoxLayout& box, QWidget& bar, QWidget& grid)
{
    box.setContentsMargins(0, 0, 0, 0);
    box.setSpacing(0);
    box.addItem(new QWidgetItem(&bar));
    box.addItem(new QWidgetItem(&grid));
    box.setStretch(1, 1);
}

}  // namespace

// A closing view hands its bar to the next view: that view finds it as a new
// one, and the bar's buttons work on the view that holds it now.
TEST_F(BrowseViewTest, TheNextViewTakesTheClosedViewsBarAsNew)
{
    const auto button = [](BrowseView& view, unsigned id) {
        return view.findChild<QAbstractButton*>(QString::number(id));
    };
    {
        BrowseView& first = MakeView(*m_doc);
        first.show();
        QAbstractButton* untagAll = button(first, BrowseView::kCmdUntagAll);
        ASSERT_NE(untagAll, nullptr);
        untagAll->setEnabled(false);
        untagAll->setDown(true);
        // Another room's widget in the bar (the folder browser's folder button).
        auto* bar = first.findChild<QWidget*>(QString::number(BrowseView::kBarId));
        ASSERT_NE(bar, nullptr);
        auto* foreign = new QPushButton(bar);
        foreign->setObjectName(QStringLiteral("foreign"));
        bar->layout()->addWidget(foreign);
        m_views.clear();
    }
    SampleDoc& other = MakeDoc(QStringLiteral("OTHER"));
    Fill(*other.GetVolume(), {"Evans", "Foster"});
    BrowseView& next = MakeView(other);
    next.show();
    EXPECT_EQ(next.findChild<QPushButton*>(QStringLiteral("foreign")), nullptr);
    QAbstractButton* untagAll = button(next, BrowseView::kCmdUntagAll);
    ASSERT_NE(untagAll, nullptr);
    EXPECT_TRUE(untagAll->isEnabled());
    EXPECT_FALSE(untagAll->isDown());
    EXPECT_TRUE(next.IsBarVisible());
    auto* rowsText = next.findChild<QLabel*>(QString::number(BrowseView::kRowsTextId));
    ASSERT_NE(rowsText, nullptr);
    EXPECT_EQ(rowsText->text(), QStringLiteral("2 records"));
    auto* layoutButton = next.findChild<QPushButton*>(QString::number(BrowseView::kCmdLayoutSelect));
    ASSERT_NE(layoutButton, nullptr);
    EXPECT_TRUE(layoutButton->text().startsWith(QStringLiteral("Layout: "))) << layoutButton->text().toStdString();

    // The tag button tags the new view's active row.
    QAbstractButton* tag = button(next, BrowseView::kCmdTagUntag);
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(next.Grid().SetActiveRow(0));
    tag->click();
    QApplication::processEvents();   // the command is posted
    EXPECT_EQ(next.Grid().NumTags(), 1);
    EXPECT_EQ(rowsText->text(), QStringLiteral("1 record tagged out of 2"));

    // A bar the user hid goes with its view: the next view's bar shows.
    next.SetBarVisible(false);
    m_views.clear();
    BrowseView& after = MakeView(*m_doc);
    after.show();
    EXPECT_TRUE(after.IsBarVisible());
}

// A kept bar comes back shown with the next view, every widget in it, whether
// the closed view's bar was shown by its window alone or by the state's bar
// flag; and it goes out of sight with the window that holds it.
TEST_F(BrowseViewTest, AKeptBarShowsWithTheNextViewAndHidesWithIt)
{
    const auto barWidgets = [](BrowseView& view) {
        auto* bar = view.findChild<QWidget*>(QString::number(BrowseView::kBarId));
        return bar ? bar->findChildren<QWidget*>() : QList<QWidget*>();
    };
    for (const bool bShownByState : {false, true}) {
        {
            BrowseView& first = MakeView(*m_doc);
            if (bShownByState)
                first.SetBarVisible(true);
            first.show();
            ASSERT_FALSE(barWidgets(first).isEmpty());
            m_views.clear();
        }
        BrowseView& next = MakeView(*m_doc);
        EXPECT_TRUE(next.IsBarVisible()) << bShownByState;
        next.show();
        const QList<QWidget*> widgets = barWidgets(next);
        ASSERT_FALSE(widgets.isEmpty());
        for (QWidget* widget : widgets)
            EXPECT_TRUE(widget->isVisible()) << bShownByState << " " << widget->objectName().toStdString();
        next.hide();
        for (QWidget* widget : widgets)
            EXPECT_FALSE(widget->isVisible()) << bShownByState << " " << widget->objectName().toStdString();
        next.show();
        for (QWidget* widget : widgets)
            EXPECT_TRUE(widget->isVisible()) << bShownByState << " " << widget->objectName().toStdString();
        m_views.clear();
    }
}

// The view places its bar over its grid where a vertical box without margins
// or spacing would, the grid stretching: at every height from a sliver, where
// the box shrinks both, to a tall window, with the bar shown and hidden, as
// the shown view is resized and as its bar comes and goes.
TEST_F(BrowseViewTest, TheBarAndTheGridStandWhereAVerticalBoxPutsThem)
{
    struct Place {
        int width;
        int height;
        bool bBar;
    };
    constexpr Place kPlaces[] = {
        {500, 6, true},    {500, 30, true},  {500, 90, true},   {500, 150, true}, {500, 215, true},
        {500, 240, true},  {300, 400, true}, {900, 1000, true}, {500, 6, false},  {500, 150, false},
        {500, 400, false}, {900, 1000, true}, {500, 100, true},
    };
    BrowseView& view = MakeView(*m_doc);
    view.show();
    auto* bar = view.findChild<QWidget*>(QString::number(BrowseView::kBarId));
    ASSERT_NE(bar, nullptr);
    TableGrid& grid = view.Grid();
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(QStringLiteral("%1x%2 bar %3").arg(place.width).arg(place.height).arg(place.bBar).toStdString());
        view.SetBarVisible(place.bBar);
        view.resize(place.width, place.height);
        QApplication::processEvents();
        ASSERT_EQ(view.size(), QSize(place.width, place.height));
        const QRect barPlace = bar->geometry();
        const QRect gridPlace = grid.geometry();
        EXPECT_EQ(bar->isHidden(), !place.bBar);

        // The box over the same two widgets, in the same rectangle.
        QVBoxLayout box;
        FillColumn(box, *bar, grid);
        EXPECT_EQ(view.sizeHint(), box.sizeHint());
        EXPECT_EQ(view.minimumSizeHint(), box.minimumSize());
        box.setGeometry(view.rect());
        EXPECT_EQ(gridPlace, grid.geometry());
        if (place.bBar) {
            EXPECT_EQ(barPlace, bar->geometry());
        }
    }
}

// The view's sizes are the box's over its bar and grid as they are now: each
// change of either, asked about before and after, the last one made while
// the view was out of sight.
TEST_F(BrowseViewTest, TheSizesFollowTheBarAndTheGridAsTheyChange)
{
    BrowseView& view = MakeView(*m_doc);
    view.resize(500, 300);
    view.show();
    auto* bar = view.findChild<QWidget*>(QString::number(BrowseView::kBarId));
    ASSERT_NE(bar, nullptr);
    auto* row = qobject_cast<QBoxLayout*>(bar->layout());
    ASSERT_NE(row, nullptr);
    TableGrid& grid = view.Grid();
    QPushButton* added = nullptr;
    const struct {
        const char* what;
        std::function<void()> change;
    } kChanges[] = {
        {"nothing yet", [] {}},
        {"a button put first in the bar", [&] {
             added = new QPushButton(QStringLiteral("A folder"), bar);
             row->insertWidget(0, added);
         }},
        {"its text made longer", [&] { added->setText(QStringLiteral("A folder with a much longer name than before")); }},
        {"a larger font on the bar's button", [&] {
             QFont font = added->font();
             font.setPointSize(font.pointSize() * 3);
             added->setFont(font);
         }},
        {"a larger font on the grid", [&] {
             QFont font = grid.font();
             font.setPointSize(font.pointSize() * 2);
             grid.setFont(font);
         }},
        {"the grid's least size raised", [&] { grid.setMinimumSize(700, 260); }},
        {"the bar hidden", [&] { view.SetBarVisible(false); }},
        {"the bar shown", [&] { view.SetBarVisible(true); }},
        {"the button's text shortened out of sight", [&] {
             view.hide();
             added->setText(QStringLiteral("F"));
             view.show();
         }},
    };
    for (const auto& step : kChanges) {
        SCOPED_TRACE(step.what);
        (void)view.sizeHint();   // asked before the change
        (void)view.minimumSizeHint();
        step.change();
        QApplication::processEvents();
        QVBoxLayout box;
        FillColumn(box, *bar, grid);
        EXPECT_EQ(view.sizeHint(), box.sizeHint());
        EXPECT_EQ(view.minimumSizeHint(), box.minimumSize());
    }
}

// A widget inside one of the bar's own widgets goes out of sight with the
// bar when its view closes, as Qt's hide would leave it, and comes back with
// the next view.
TEST_F(BrowseViewTest, AWidgetInsideAKeptBarsButtonHidesAndShowsWithIt)
{
    QPointer<QWidget> inner;
    {
        BrowseView& first = MakeView(*m_doc);
        auto* layoutButton = first.findChild<QPushButton*>(QString::number(BrowseView::kCmdLayoutSelect));
        ASSERT_NE(layoutButton, nullptr);
        inner = new QWidget(layoutButton);
        first.show();
        ASSERT_TRUE(inner->isVisible());
        m_views.clear();
    }
    ASSERT_FALSE(inner.isNull());
    EXPECT_FALSE(inner->isVisible());
    BrowseView& next = MakeView(*m_doc);
    next.show();
    EXPECT_TRUE(inner->isVisible());
    next.hide();
    EXPECT_FALSE(inner->isVisible());
    m_views.clear();
}

// A view taken down inside a window that stays (another view takes its
// place) while a widget of its bar holds the focus: the focus leaves with the
// bar and never stays on a kept bar's widget, out of sight.
TEST_F(BrowseViewTest, TheFocusDoesNotStayInAKeptBar)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    {
        BrowseView& first = MakeView(*m_doc);
        first.setParent(&window);
        first.show();
        auto* layoutButton = first.findChild<QPushButton*>(QString::number(BrowseView::kCmdLayoutSelect));
        ASSERT_NE(layoutButton, nullptr);
        layoutButton->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), layoutButton);
        m_views.clear();
    }
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus->window() == &window);
    BrowseView& next = MakeView(*m_doc);
    next.setParent(&window);
    next.show();
    auto* layoutButton = next.findChild<QPushButton*>(QString::number(BrowseView::kCmdLayoutSelect));
    ASSERT_NE(layoutButton, nullptr);
    EXPECT_TRUE(layoutButton->isVisible());
    m_views.clear();
}
