// The report commands of a browse view on a real table: a report made in
// the designer (fields picked in the Select Report Field dialog) and printed
// to PDF with its fields, the commands' enable rules around a session, the
// engine refusing the designer, the row scope of a run, report field names
// and their binding by name.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/print/LocalReportEngine.h"
#include "browser/print/PrintReportDlg.h"
#include "browser/print/ReportBridge.h"
#include "browser/print/ReportFileDlg.h"
#include "browser/view/RowCursor.h"
#include "browser/print/SelectReportFieldDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"
#include "framework/base/ControlId.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportDesigner.h"
#include "util/Date.h"
#include "util/Directories.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The table is attached in the constructor because the fixture fills it and builds a view on the
// document straight afterwards.
class SampleDoc final : public TableDoc {
public:
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// Queues fn to run on the modal dialog that is up when the event loop next turns. Call it before
// the action that opens the dialog: that action blocks in the dialog's own loop, and the zero
// timer fires inside it. A dialog of another type fails the test and fn is not run. The function
// is copied into the timer because this call has returned by then.
template <class D>
void WhenShown(std::function<void(D&)> fn)
{
    QTimer::singleShot(0, [fn] {
        auto* dlg = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        fn(*dlg);
    });
}

void Click(QWidget& w, unsigned id) { FindControlAs<QAbstractButton>(&w, id)->click(); }
void SetText(QWidget& w, unsigned id, const QString& text) { FindControlAs<QLineEdit>(&w, id)->setText(text); }

// Chooses the field of that display name in the Select Report Field dialog once it is up.
void PickWhenShown(const QString& name)
{
    // The name must match exactly one entry, so a field listed twice fails here instead of being
    // picked by chance.
    WhenShown<SelectReportFieldDlg>([name](SelectReportFieldDlg& dlg) {
        auto* list = FindControlAs<QListWidget>(&dlg, SelectReportFieldDlg::kIdFields);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.front());
        dlg.OnOK();
    });
}

// An engine that records what the bridge asks of it.
class RecordingEngine final : public ReportEngine {
public:
    // The path is recorded even when the start is refused, so a test can count the attempts. Only
    // code 0 marks the session active, and nothing in this class clears that again: a test ends
    // the session through the bridge.
    int StartDesigner(const QString& path, Host&) override
    {
        designPaths.push_back(path);
        if (designerCode == 0)
            active = true;
        return designerCode;
    }
    // Binds the names in bind through the host, in order, as a real report would do with its own
    // fields. The first name the host rejects ends the start with code 2, and the entries bound
    // before it stay in fields.
    int BeginRun(const QString& path, Destination destination, Host& host) override
    {
        runPath = path;
        runDestination = destination;
        fields.clear();
        for (const QString& name : bind) {
            FieldEntry entry;
            entry.name = name;
            if (!host.BindField(entry, 0))
                return 2;
            fields.push_back(entry);
        }
        return 0;
    }
    // Handed out by reference so that the caller can write each row's values into the entries that
    // BeginRun bound.
    std::vector<FieldEntry>& Fields() override { return fields; }
    int TakeRecord() override
    {
        // Stores a copy, because the same entries are filled again for the next row.
        records.push_back(fields);
        return 0;
    }
    void EndRun() override { ++runsEnded; }
    bool IsSessionActive() const override { return active; }
    bool QueryEndSession() override { return true; }

    int designerCode = 0;
    bool active = false;
    std::vector<QString> designPaths;
    std::vector<QString> bind;  // the report's field names
    QString runPath;
    char runDestination = 0;
    std::vector<FieldEntry> fields;
    std::vector<std::vector<FieldEntry>> records;
    int runsEnded = 0;
};

// With bBorn false, Fill sets no birth date, which gives the tests a row with a blank date.
struct Person {
    const char* name;
    const char* city;
    bool bBorn;
};

// Each test gets a table of three people, a view on it and a report bridge with no session. The
// engine is not set here: a test puts its own in place with a SeamScope before it runs a command.
class ReportCommandsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Tests write report files straight into this directory, so it has to exist first.
        ASSERT_TRUE(QDir().mkpath(GetReportsDir()));
        // The layout volume is shared, not owned by the fixture. It is named and opened before the
        // view is created, and TearDown closes it.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        m_doc = std::make_unique<SampleDoc>();
        Fill({{"Adams", "Boston", true}, {"Baker", "Lima", false}, {"Clark", "Troy", true}});
        m_view = std::make_unique<BrowseView>(*m_doc, BrowserTools::Instance());
        ASSERT_TRUE(m_view->Create());
        m_view->resize(500, 300);
        // The bridge is one shared object that outlives a test, so a session left over would
        // disable the report commands in the next one.
        ReportBridge::Get().EndReportSession();
    }
    // Takes things down in reverse: the session first, then the view, which refers to the
    // document, then the document with its table, and the shared volumes last. Resetting the view
    // is harmless where a test has already destroyed it.
    void TearDown() override
    {
        ReportBridge::Get().EndReportSession();
        m_view.reset();
        m_doc.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    // The new table already holds one record, so the first person overwrites it with Read and
    // Modify and the others are inserted. Three people therefore give three rows, not four. The
    // record is the table's own working buffer, which is why it is emptied before each insert.
    void Fill(std::initializer_list<Person> people)
    {
        Volume& table = *m_doc->GetVolume();
        Record& rec = table.GetRecord();
        ASSERT_EQ(table.First(), kDbOk);
        bool bFirst = true;
        for (const Person& p : people) {
            if (bFirst) {
                ASSERT_EQ(rec.Read(), kDbOk);
            } else {
                rec.Init();  // blank, not the defaults of empty texts
            }
            EXPECT_EQ(rec.SetString(SampleTable::kName, p.name), kDbOk);
            EXPECT_EQ(rec.SetString(SampleTable::kCity, p.city), kDbOk);
            if (p.bBorn) {
                EXPECT_EQ(rec.SetDate(SampleTable::kBorn, Date(3, 4, 1990)), kDbOk);  // 4 March
            }
            // Modify writes back the record just read, while Insert adds the buffer as a new one.
            // Using Insert for the first person too would leave the initial record as an extra
            // row.
            ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            bFirst = false;
        }
    }
    // Asks for the command's state along the route that starts at the grid, as a menu would. The
    // expectation catches a command that nothing on the route answers.
    bool Enabled(unsigned id)
    {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(RouteUpdateCommand(ui, &m_view->Grid()));
        return ui.enabled;
    }
    // The states come in the order new, modify, print, preview, and are compared as a whole with
    // the two constants below the fixture.
    std::vector<bool> ReportCommandStates()
    {
        std::vector<bool> states;
        for (unsigned id : {BrowseView::kCmdNewReport, BrowseView::kCmdModifyReport, BrowseView::kCmdPrintReport,
                            BrowseView::kCmdPreviewReport})
            states.push_back(Enabled(id));
        return states;
    }
    // True means that a handler took the command, not that it succeeded: a designer start that the
    // engine refuses still gives true.
    bool Run(unsigned id) { return RouteCommand({id, 0, nullptr}, &m_view->Grid()); }
    // Returns the text of a PDF as pdftotext prints it. The final "-" sends the text to standard
    // output, and -layout keeps the columns of a row on one line.
    static QString PdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<SampleDoc> m_doc;
    std::unique_ptr<BrowseView> m_view;
};

// Four entries, one for each command that ReportCommandStates asks about.
const std::vector<bool> kAllEnabled(4, true);
const std::vector<bool> kAllDisabled(4, false);

TEST_F(ReportCommandsTest, AReportMadeInTheDesignerPrintsItsFieldsToPdf)
{
    LocalReportEngine engine;
    const QString pdf = Path("club.pdf");
    engine.SetPdfPath(pdf);
    // Declared after the engine, so the scope ends before the engine it refers to is destroyed.
    SeamScope<ReportEngine> scope(engine);

    EXPECT_EQ(ReportCommandStates(), kAllEnabled);
    // The designer is not modal: the command returns while it is still open, and the test goes on
    // to work its controls directly.
    ASSERT_TRUE(Run(BrowseView::kCmdNewReport));
    ReportDesigner* designer = engine.Designer();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(ReportCommandStates(), kAllDisabled);  // one session at a time

    SetText(*designer, ReportDesigner::kIdFileName, "club");
    SetText(*designer, ReportDesigner::kIdDescription, "The club's members");
    SetText(*designer, ReportDesigner::kIdTitle, "Club Members");
    // Each pick is queued before its click, because the click does not return until the field
    // dialog has been closed.
    PickWhenShown("Name");
    Click(*designer, ReportDesigner::kIdAddField);
    PickWhenShown("City");
    Click(*designer, ReportDesigner::kIdAddField);
    ASSERT_EQ(designer->Definition().columns.size(), 2u);
    // The stored name has an empty title part before the arrow, while the caption is the plain
    // field label.
    EXPECT_EQ(designer->Definition().columns[0].field, "->Name");
    EXPECT_EQ(designer->Definition().columns[1].caption, "City");
    Click(*designer, ReportDesigner::kIdSave);
    // The name was typed without an extension, and the designer saves it as club.fp in the reports
    // directory.
    const QString report = QDir(GetReportsDir()).absoluteFilePath("club.fp");
    ASSERT_TRUE(QFile::exists(report));
    EXPECT_EQ(ReportBridge::GetReportDescription(report), "The club's members");
    // Closing the designer ends the session, and that enables the commands again.
    Click(*designer, ReportDesigner::kIdClose);
    EXPECT_EQ(ReportCommandStates(), kAllEnabled);

    WhenShown<PrintReportDlg>([](PrintReportDlg& dlg) {
        auto* files = FindControlAs<QListWidget>(&dlg, ReportFileDlg::kIdFiles);
        // Only the report saved above may be listed, which makes row 0 the right choice.
        ASSERT_EQ(files->count(), 1);
        files->setCurrentRow(0);
        EXPECT_EQ(FindControl(&dlg, ReportFileDlg::kIdDescription)->property("text").toString(), "The club's members");
        EXPECT_TRUE(FindControlAs<QAbstractButton>(&dlg, PrintReportDlg::kIdSelectedRows)->isChecked());
        // The dialog starts on the selected rows. All rows must be chosen here, as the text check
        // below expects all three people.
        FindControlAs<QAbstractButton>(&dlg, PrintReportDlg::kIdAllRows)->setChecked(true);
        Click(dlg, PrintReportDlg::kIdPrint);
    });
    ASSERT_TRUE(Run(BrowseView::kCmdPrintReport));
    // The file is complete once the command returns, so it can be read without waiting.
    const QString text = PdfText(pdf);
    for (const char* expected : {"Club Members", "Name", "City", "Adams", "Boston", "Baker", "Lima", "Clark", "Troy"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(ReportCommandStates(), kAllEnabled);
}

TEST_F(ReportCommandsTest, ModifyOpensTheChosenReportAndMarksFieldsTheTableLacks)
{
    ReportDefinition definition;
    definition.description = "Old";
    ReportDefinition::Column name;
    name.field = "->Name";
    name.caption = "Name";
    // Copied from the good column, so the field name is the only thing that differs. It names a
    // field the table does not have.
    ReportDefinition::Column shoe = name;
    shoe.field = "->Shoe_Size";
    definition.columns = {name, shoe};
    ASSERT_TRUE(definition.Write(QDir(GetReportsDir()).absoluteFilePath("old.fp")));
    LocalReportEngine engine;
    SeamScope<ReportEngine> scope(engine);
    // The name is given without its extension and must still lead to old.fp in the reports
    // directory.
    WhenShown<ReportFileDlg>([](ReportFileDlg& dlg) {
        SetText(dlg, ReportFileDlg::kIdFileName, "old");
        dlg.OnOK();
    });
    ASSERT_TRUE(Run(BrowseView::kCmdModifyReport));
    ASSERT_NE(engine.Designer(), nullptr);
    // The report opens in spite of the missing field. Only that column is listed as unbound, and
    // the one for Name is not.
    EXPECT_EQ(engine.Designer()->UnboundFields(), std::vector<QString>{"->Shoe_Size"});
    engine.Designer()->close();
    EXPECT_TRUE(ReportBridge::Get().CanStartReport());
}

TEST_F(ReportCommandsTest, TheDesignerClosesWithItsView)
{
    LocalReportEngine engine;
    SeamScope<ReportEngine> scope(engine);
    ASSERT_TRUE(Run(BrowseView::kCmdNewReport));
    ASSERT_NE(engine.Designer(), nullptr);
    EXPECT_FALSE(ReportBridge::Get().CanStartReport());
    // The view is destroyed while the designer is still open. The designer has to go with it and
    // the session has to end, or no report could be started from another view.
    m_view.reset();  // a pick would now find no table
    EXPECT_EQ(engine.Designer(), nullptr);
    EXPECT_TRUE(ReportBridge::Get().CanStartReport());
}

TEST_F(ReportCommandsTest, AnEngineThatRefusesTheDesignerLeavesTheCommandsEnabled)
{
    RecordingEngine engine;
    // Any code other than 0 is a refusal. This one is an arbitrary number that must turn up in the
    // message.
    engine.designerCode = 7;
    SeamScope<ReportEngine> scope(engine);
    ASSERT_TRUE(Run(BrowseView::kCmdNewReport));
    // The engine was asked once, and with an empty path, which is how a new report is told from an
    // existing one.
    EXPECT_EQ(engine.designPaths, std::vector<QString>{QString()});
    EXPECT_EQ(m_boxes.LastText(), "Error calling the report editor, code: 7");
    EXPECT_EQ(ReportCommandStates(), kAllEnabled);

    // A second start while a session runs is refused.
    engine.designerCode = 0;
    ASSERT_TRUE(Run(BrowseView::kCmdNewReport));
    EXPECT_EQ(ReportCommandStates(), kAllDisabled);
    // Calls the bridge directly, since the command itself is disabled by now. The engine's list
    // stays at two paths, which shows that the bridge refuses before it asks the engine.
    ReportBridge::Get().StartReportDesigner(*m_view, true);
    EXPECT_EQ(m_boxes.LastText(), "Report is already active.");
    EXPECT_EQ(engine.designPaths.size(), 2u);
    // Does by hand what would follow the closing of a real designer, as the recording engine has
    // none to close.
    ReportBridge::Get().SessionEnded();
    EXPECT_EQ(ReportCommandStates(), kAllEnabled);
}

TEST_F(ReportCommandsTest, ARunSendsOneRecordPerRowOfTheScopeWithItsValues)
{
    RecordingEngine engine;
    // The second name carries a title that is not the table's and a lower-case field. It still
    // binds to the birth date, because only the part after the arrow counts.
    engine.bind = {"->Name", "SomeTitle->born"};  // by the field part, ignoring case
    SeamScope<ReportEngine> scope(engine);
    const QString report = QDir(GetReportsDir()).absoluteFilePath("any.fp");
    struct Case {
        const char* what;
        int scope;
        std::vector<QString> names;
    };
    // Rows count from 0, so this is Baker. With no rows marked, the active row is what the
    // selected-rows scope covers.
    ASSERT_TRUE(m_view->Grid().SetActiveRow(1));
    const Case cases[] = {
        {"all rows", RowCursor::kAllRows, {"Adams", "Baker", "Clark"}},
        {"the selected row", RowCursor::kSelectedRows, {"Baker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine adds to its records over several runs, so they are emptied before each one.
        engine.records.clear();
        ReportBridge::Get().RunReport(*m_view, false, report, c.scope);
        // Checked with an assertion, because the loop below indexes the records by the expected
        // names.
        ASSERT_EQ(engine.records.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(engine.records[i][0].text, c.names[i]);
        EXPECT_EQ(engine.runDestination, ReportEngine::kPrinter);
    }
    // Dates as year, month and day in one number; a blank date stays blank.
    engine.records.clear();
    ReportBridge::Get().RunReport(*m_view, false, report, RowCursor::kAllRows);
    ASSERT_EQ(engine.records.size(), 3u);
    EXPECT_EQ(engine.records[0][1].valueType, ReportEngine::kDate);
    // 1990 * 10000 + 3 * 100 + 4 gives 19900304 for 4 March 1990.
    EXPECT_EQ(engine.records[0][1].integer, 19900304);
    // Baker was filled without a birth date. The entry is marked blank and its text is empty, so
    // the date of Adams, sent just before in the same entry, does not carry over.
    EXPECT_TRUE(engine.records[1][1].blank);
    EXPECT_EQ(engine.records[1][1].text, "");
    EXPECT_TRUE(ReportBridge::Get().CanStartReport());
}

TEST_F(ReportCommandsTest, PreviewClosedWithPrintPrints)
{
    RecordingEngine engine;
    engine.bind = {"->Name"};
    SeamScope<ReportEngine> scope(engine);
    // An empty definition is enough, since the recording engine never reads the file.
    ReportDefinition definition;
    ASSERT_TRUE(definition.Write(QDir(GetReportsDir()).absoluteFilePath("any.fp")));
    struct Case {
        unsigned command;
        unsigned button;
        char destination;
    };
    // The command and the button are crossed on purpose: the preview command is finished with
    // Print and the print command with Preview. The destination must follow the button.
    const Case cases[] = {
        {BrowseView::kCmdPreviewReport, PrintReportDlg::kIdPrint, ReportEngine::kPrinter},
        {BrowseView::kCmdPrintReport, PrintReportDlg::kIdPreview, ReportEngine::kScreen},
    };
    for (const Case& c : cases) {
        // Reset so that a run which never started cannot pass on the value of the case before.
        engine.runDestination = 0;
        WhenShown<PrintReportDlg>([c](PrintReportDlg& dlg) {
            SetText(dlg, ReportFileDlg::kIdFileName, "any.fp");
            Click(dlg, c.button);
        });
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(engine.runDestination, c.destination) << c.command;
    }
}

TEST_F(ReportCommandsTest, AFieldThatIsNotTheTablesStopsTheRun)
{
    RecordingEngine engine;
    engine.bind = {"->Name"};
    SeamScope<ReportEngine> scope(engine);
    const QString report = QDir(GetReportsDir()).absoluteFilePath("any.fp");
    // Bound, then the entry is changed to another view's field and to a field beyond the table.
    struct Case {
        std::uint16_t recordType;
        std::uint16_t field;
        const char* message;
    };
    const Case cases[] = {
        {SampleTable::kViewType + 1, SampleTable::kName, "To print or preview this report you must have the view"},
        {SampleTable::kViewType, 99, "Field \"->Name\" is not a valid field for this table."},
    };
    for (const Case& c : cases) {
        // Binding by name fills in the record type and field number and must succeed first.
        // Overwriting them then gives an entry that no longer fits the table, and PutReportField
        // has to notice this when it fetches the value.
        ReportEngine::FieldEntry entry;
        entry.name = "->Name";
        ASSERT_TRUE(ReportBridge::FindReportFieldByName(entry, m_view->GetVolume(), SampleTable::kViewType));
        entry.recordType = c.recordType;
        entry.field = c.field;
        EXPECT_FALSE(ReportBridge::PutReportField(entry, m_view->GetVolume(), SampleTable::kViewType));
        // Only the start of the message is compared, so text that follows it does not matter.
        EXPECT_TRUE(m_boxes.LastText().startsWith(QLatin1String(c.message))) << m_boxes.LastText().toStdString();
    }
    // Here the binding itself fails: BeginRun returns 2, so no record is sent and EndRun is not
    // called for a run that never began. The bridge must still be free for the next report.
    engine.bind = {"->No_Such_Field"};
    engine.records.clear();
    ReportBridge::Get().RunReport(*m_view, false, report, RowCursor::kAllRows);
    EXPECT_TRUE(engine.records.empty());
    EXPECT_EQ(engine.runsEnded, 0);
    EXPECT_TRUE(ReportBridge::Get().CanStartReport());
}

TEST(ReportFieldNames, TitleKeepsLettersAndDigitsLabelTurnsOthersToUnderscores)
{
    struct Case {
        const char* title;
        const char* label;
        const char* name;
    };
    // In the first case the title loses its hyphen and space and becomes PhoneLogEntries, while
    // the slash and space of the label each become an underscore: Date_Time_Called. An empty title
    // leaves just the arrow and the field.
    const Case cases[] = {
        {"Phone-Log Entries", "Date/Time Called", "PhoneLogEntries->Date_Time_Called"},
        {"To Do 2", "Due", "ToDo2->Due"},
        {"", "Last Name", "->Last_Name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportBridge::ReportTablePart(c.title) + "->" + ReportBridge::ReportFieldPart(c.label), c.name);
    // A long title is cut: 50 letters come back as 39.
    EXPECT_EQ(ReportBridge::ReportTablePart(QString(50, QLatin1Char('a'))).size(), 39);
}

}  // namespace

TEST_F(ReportCommandsTest, BothReportDialogsChooseAReportFileInTheDesktopsDialog)
{
    // A report kept outside the Reports directory, reached only by browsing.
    const QString elsewhere = QDir(GetDataDir()).absoluteFilePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ReportDefinition definition;
    definition.description = "Kept elsewhere";
    const QString path = QDir(elsewhere).absoluteFilePath("club.fp");
    ASSERT_TRUE(definition.Write(path));
    // Works for both dialogs, since the browse button, name box and description belong to their
    // common base. The file is chosen in the nested dialog, then the outer one is accepted and
    // must return the same path.
    const auto browse = [&](ReportFileDlg& dlg) {
        // Queued before the click below, which blocks until the file dialog closes. That is also
        // why capturing by reference is sound here: the timer fires while this call is still
        // running.
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            // Browsing has to start in the reports directory, although the file chosen lies
            // outside it.
            EXPECT_EQ(QDir(files->directory()).absolutePath(), QDir(GetReportsDir()).absolutePath());
            files->selectFile(path);
            // QFileDialog makes accept protected, while in QDialog it is public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(files)->accept();
        });
        ASSERT_NE(FindControl(&dlg, ReportFileDlg::kIdBrowse), nullptr);
        Click(dlg, ReportFileDlg::kIdBrowse);
        // The box takes the full path, because the bare name would not lead to a file outside the
        // reports directory.
        EXPECT_EQ(FindControlAs<QLineEdit>(&dlg, ReportFileDlg::kIdFileName)->text(), path);
        EXPECT_EQ(FindControl(&dlg, ReportFileDlg::kIdDescription)->property("text").toString(), "Kept elsewhere");
        dlg.OnOK();
        EXPECT_EQ(dlg.GetPath(), path);
    };
    ReportFileDlg modify(nullptr);
    modify.Create();
    browse(modify);
    PrintReportDlg print(nullptr, m_view->Grid());
    print.Create();
    browse(print);
}
