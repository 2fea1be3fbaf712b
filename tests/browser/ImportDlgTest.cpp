// The Import command's dialogs on a real table: the choices of the Import
// dialog, the Map Import Fields dialog driven by its control ids, import
// filters saved and chosen again, a cancelled import, filters that do not
// fit the table, and the busy dialog's position in the file.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/io/BusyDbProgress.h"
#include "browser/io/DelimitedImport.h"
#include "browser/io/ImportDlg.h"
#include "browser/io/ImportFilter.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/io/MapImportDlg.h"
#include "browser/io/SaveImportFilterDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/DbProgress.h"
#include "db/Record.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/BusyDlg.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/Seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A document over the sample table, so the import runs against a real volume. Its record type is
// the one that import filters are compared with.
class SampleDoc final : public TableDoc {
public:
    // EXPECT is used because the fatal ASSERT macros contain a return statement with a value of
    // type void, which a constructor does not allow.
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// Runs fn on the modal dialog of type D once it is up.
template <class D>
void WhenShown(std::function<void(D&)> fn, bool* shown = nullptr)
{
    // Must be called before the action that opens the dialog: the timer fires in the dialog's
    // event loop, while that action is still waiting. fn and shown are captured by value because
    // WhenShown has returned by then. The bool behind shown must live until the dialog has closed.
    QTimer::singleShot(0, [fn, shown] {
        // The cast gives null when another type of dialog is on top, so a message box or a wrong
        // dialog fails here and fn does not run.
        auto* dlg = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Set before fn runs, so a failed assertion inside fn is not reported a second time as a
        // dialog that did not appear.
        if (shown)
            *shown = true;
        fn(*dlg);
    });
}

void SetText(QWidget& dlg, unsigned id, const QString& text) { FindControlAs<QLineEdit>(&dlg, id)->setText(text); }
// click() acts like a user's click and does nothing on a disabled button, whereas setChecked()
// below sets the state directly.
void Click(QWidget& dlg, unsigned id) { FindControlAs<QAbstractButton>(&dlg, id)->click(); }
void SetChecked(QWidget& dlg, unsigned id, bool on) { FindControlAs<QAbstractButton>(&dlg, id)->setChecked(on); }

// Pairs the view field with the import column as a user does: the field, then the column.
void Pair(MapImportDlg& dlg, std::uint16_t field, int column)
{
    // The rows of the field list are in the order of the map's items, so the position of the
    // field's item is also its row in the list.
    const auto& items = dlg.Map().Items();
    int row = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].field == field)
            row = static_cast<int>(i);
    // A failure returns from Pair alone; the calling test carries on.
    ASSERT_GE(row, 0) << field;
    // The field has to be current before the column is chosen, because the column is assigned to
    // the current field. Row 0 of the columns is "(No Matching Field)", so column 1 is the first
    // column of the file.
    FindControlAs<QListWidget>(&dlg, MapImportDlg::kIdFields)->setCurrentRow(row);
    FindControlAs<QListWidget>(&dlg, MapImportDlg::kIdColumns)->setCurrentRow(column);
}

// A busy dialog that records the positions it is given and presses Cancel at a step.
class RecordingProgress final : public DbProgress {
public:
    // With the default of -1 the import is not cancelled, since IsCancelled() first asks for a
    // value of at least 0.
    explicit RecordingProgress(int cancelAt = -1) : m_cancelAt(cancelAt) {}
    std::unique_ptr<Busy> BeginBusy(const QString&) override { return std::make_unique<RecordingBusy>(*this); }
    std::vector<std::pair<std::int64_t, std::int64_t>> positions;
    int steps = 0;

private:
    class RecordingBusy final : public Busy {
    public:
        explicit RecordingBusy(RecordingProgress& owner) : m_owner(owner) {}
        void Step() override { ++m_owner.steps; }
        // With cancelAt 10 this is false after nine steps and true from the tenth on. It stays
        // true, so it does not matter how often the import asks.
        bool IsCancelled() override { return m_owner.m_cancelAt >= 0 && m_owner.steps >= m_owner.m_cancelAt; }
        // Stores pairs of bytes done and total bytes, in the order in which they are reported.
        void SetPosition(std::int64_t done, std::int64_t total) override { m_owner.positions.emplace_back(done, total); }

    private:
        RecordingProgress& m_owner;
    };
    int m_cancelAt;
};

// The quoted name contains the delimiter and must arrive as one value, "Baker, Jr". One test also
// uses the length of this text as the size of the file.
constexpr char kCsv[] =
    "Name,Town,Count\r\n"
    "Adams,Boston,3\r\n"
    "\"Baker, Jr\",Lima,4\r\n"
    "Clark,Troy,5\r\n";

// Sets up a document and a view on the sample table, with the folders, layouts and settings that
// the import needs. The helpers below write files for the import and read back what it stored.
class ImportDlgTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Filters are written to this folder and listed from it, so it has to exist before a
        // dialog opens.
        ASSERT_TRUE(QDir().mkpath(GetImportDir()));
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        // The view takes a reference to the document, so the document is created first and, in
        // TearDown, released last.
        m_doc = std::make_unique<SampleDoc>();
        m_view = std::make_unique<BrowseView>(*m_doc, BrowserTools::Instance());
        ASSERT_TRUE(m_view->Create());
        // Accepting the Import dialog stores its choices as settings, so the starting values are
        // written again for each test: comma as delimiter, values enclosed in double quotes.
        SetEncloseFields(1);
        SetEncloseChar(QLatin1Char('"'));
        SetDelimiterType(ImportDlg::kComma);
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp: the view before its document, and both before
        // the layout volume is closed. The base class comes last.
        m_view.reset();
        m_doc.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    // The pointer is valid because the SampleDoc constructor has attached the volume.
    Volume& Table() { return *m_doc->GetVolume(); }
    // Writes into the data folder, where the Import dialog looks for a name without a path. An
    // older file of that name is replaced. The file is closed when the function returns, so the
    // import sees its full contents.
    QString WriteData(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(GetDataDir()).absoluteFilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // Name -> (city, count) of the table's named records.
    std::map<QString, std::pair<QString, int>> Rows()
    {
        // The map sorts by name, so comparisons do not depend on the order of the records. Of two
        // records with the same name the later one would remain, so the tests also compare the
        // record count where it matters.
        std::map<QString, std::pair<QString, int>> rows;
        // The table has one current record, which Read() fills again after each move, so the
        // reference is taken just once.
        Record& rec = Table().GetRecord();
        for (DbResult r = Table().First(); r == kDbOk; r = Table().Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            const QString name = rec.GetString(SampleTable::kName);
            // Records without a name are left out and do not appear in the comparison.
            if (!name.isEmpty())
                rows[name] = {rec.GetString(SampleTable::kCity), rec.GetShort(SampleTable::kCount)};
        }
        return rows;
    }
    // A choice as the Import dialog would deliver it, for tests that open the mapping dialog
    // directly. The first line of the file holds the column names; the options not set here keep
    // their defaults.
    ImportChoice Choice(const QString& path, const QString& filter = QString())
    {
        ImportChoice choice;
        choice.path = path;
        choice.filterPath = filter;
        choice.bFirstLineNames = true;
        return choice;
    }
    // Sends the command through the grid, as a menu would, and tells whether it was handled.
    bool Run(unsigned id) { return RouteCommand({id, 0, nullptr}, &m_view->Grid()); }

    std::unique_ptr<SampleDoc> m_doc;
    std::unique_ptr<BrowseView> m_view;
};

// Runs the whole command twice. The first time the fields are paired by hand and saved as a
// filter; the second time the filter alone must bring the same rows into the emptied table.
TEST_F(ImportDlgTest, ImportsWithAMappingSavedAsAFilterThenWithThatFilter)
{
    WriteData("people.csv", kCsv);
    const std::map<QString, std::pair<QString, int>> expected = {
        {"Adams", {"Boston", 3}}, {"Baker, Jr", {"Lima", 4}}, {"Clark", {"Troy", 5}}};

    // First import: the columns from the file's first line, the mapping saved.
    bool shownMap = false;
    WhenShown<ImportDlg>([&shownMap](ImportDlg& dlg) {
        SetText(dlg, ImportDlg::kIdFileName, "people.csv");
        SetChecked(dlg, ImportDlg::kIdFirstLineNames, true);
        // Each dialog's callback is set just before the step that leads to that dialog. So the
        // callbacks nest in the order in which a user would meet the dialogs.
        WhenShown<MapImportDlg>([](MapImportDlg& map) {
            auto* columns = FindControlAs<QListWidget>(&map, MapImportDlg::kIdColumns);
            // The three columns of the file and the entry for no match in row 0, which is why
            // "Town", the second column, is item 2.
            ASSERT_EQ(columns->count(), 4);
            EXPECT_EQ(columns->item(0)->text(), "(No Matching Field)");
            EXPECT_EQ(columns->item(2)->text(), "Town");
            // Without a loaded or saved filter there is nothing to update. The button becomes
            // available after the save below.
            EXPECT_FALSE(FindControl(&map, MapImportDlg::kIdUpdateFilter)->isEnabled());
            Pair(map, SampleTable::kName, 1);
            Pair(map, SampleTable::kCity, 2);
            Pair(map, SampleTable::kCount, 3);
            // A paired field shows its column behind a tab and an arrow, so the list itself tells
            // the user what has been mapped.
            EXPECT_EQ(FindControlAs<QListWidget>(&map, MapImportDlg::kIdFields)->item(1)->text(), "City\t <-- Town");
            WhenShown<SaveImportFilterDlg>([](SaveImportFilterDlg& save) {
                SetText(save, SaveImportFilterDlg::kIdFileName, "people");
                SetText(save, SaveImportFilterDlg::kIdDescription, "People from the club");
                save.OnOK();
            });
            Click(map, MapImportDlg::kIdSaveFilter);
            EXPECT_EQ(FindControlAs<QLabel>(&map, MapImportDlg::kIdFilterName)->text(), "People from the club");
            EXPECT_TRUE(FindControl(&map, MapImportDlg::kIdUpdateFilter)->isEnabled());
            Click(map, MapImportDlg::kIdImport);
        }, &shownMap);
        dlg.OnOK();
    });
    // The count is taken before the import, so the test does not depend on how many records the
    // table starts with.
    const std::int32_t before = Table().GetRecordCount();
    EXPECT_TRUE(Run(BrowseView::kCmdImport));
    // The checks inside the callbacks mean nothing if the mapping dialog did not open, so this is
    // settled first.
    ASSERT_TRUE(shownMap);
    // Three more, not four: the first line gave the column names and is not a record.
    EXPECT_EQ(Table().GetRecordCount(), before + 3);
    EXPECT_EQ(m_view->Grid().NumRows(), before + 3);  // the view re-read its table
    EXPECT_EQ(Rows(), expected);
    // The name was typed as "people"; the extension .imp is added when the filter is saved.
    const QString filterPath = QDir(GetImportDir()).absoluteFilePath("people.imp");
    ASSERT_TRUE(QFile::exists(filterPath));

    // Second import into an emptied table: the filter chosen in the Import dialog maps everything.
    ASSERT_EQ(Table().EmptyTable(), kDbOk);
    ASSERT_TRUE(Rows().empty());
    shownMap = false;
    WhenShown<ImportDlg>([&shownMap, filterPath](ImportDlg& dlg) {
        SetText(dlg, ImportDlg::kIdFileName, "people.csv");
        auto* combo = FindControlAs<QComboBox>(&dlg, ImportDlg::kIdFilter);
        // "<None>" and the one filter saved above. The entry shows the description first and the
        // path at its end.
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "<None>");  // selected at start
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_TRUE(combo->itemText(1).startsWith("People from the club"));
        EXPECT_TRUE(combo->itemText(1).endsWith(filterPath));
        combo->setCurrentIndex(1);
        WhenShown<MapImportDlg>([](MapImportDlg& map) {
            EXPECT_EQ(FindControlAs<QLabel>(&map, MapImportDlg::kIdFilterName)->text(), "People from the club");
            // Nothing is paired by hand this time, so the mapping must come from the filter.
            EXPECT_TRUE(map.Map().HasMappedField());
            Click(map, MapImportDlg::kIdImport);
        }, &shownMap);
        dlg.OnOK();
    });
    EXPECT_TRUE(Run(BrowseView::kCmdImport));
    ASSERT_TRUE(shownMap);
    EXPECT_EQ(Rows(), expected);
}

// Saving fails in the middle of the dialog. The mapping dialog must go on showing the state before
// the attempt, or the user would believe that the filter exists.
TEST_F(ImportDlgTest, AFilterThatCannotBeWrittenIsNotShownAsSaved)
{
    WriteData("people.csv", kCsv);
    // A directory where the filter's file would go: no one can write it.
    ASSERT_TRUE(QDir(GetImportDir()).mkpath("people.imp"));
    bool shownMap = false;
    WhenShown<ImportDlg>([this, &shownMap](ImportDlg& dlg) {
        EXPECT_EQ(dlg.parentWidget(), m_view.get());   // the dialogs belong to the view's window
        SetText(dlg, ImportDlg::kIdFileName, "people.csv");
        SetChecked(dlg, ImportDlg::kIdFirstLineNames, true);
        WhenShown<MapImportDlg>([this](MapImportDlg& map) {
            EXPECT_EQ(map.parentWidget(), m_view.get());
            Pair(map, SampleTable::kName, 1);
            WhenShown<SaveImportFilterDlg>([](SaveImportFilterDlg& save) {
                SetText(save, SaveImportFilterDlg::kIdFileName, "people");
                SetText(save, SaveImportFilterDlg::kIdDescription, "People from the club");
                save.OnOK();
            });
            Click(map, MapImportDlg::kIdSaveFilter);
            EXPECT_EQ(FindControlAs<QLabel>(&map, MapImportDlg::kIdFilterName)->text(), "None");   // as before
            EXPECT_FALSE(FindControl(&map, MapImportDlg::kIdUpdateFilter)->isEnabled());
            // Leaves without importing, since this test is about the filter alone.
            map.OnCancel();
        }, &shownMap);
        dlg.OnOK();
    });
    (void)Run(BrowseView::kCmdImport);
    ASSERT_TRUE(shownMap);
    EXPECT_TRUE(m_boxes.LastText().startsWith("Unable to open file")) << m_boxes.LastText().toStdString();
}

TEST_F(ImportDlgTest, TheImportDialogRefusesBlankOrIllegalCharacters)
{
    struct Case {
        const char* what;
        bool bNotes;
        const char* notes;
        int delimiter;
        const char* custom;
        bool bEnclose;
        const char* enclose;
        const char* message;  // nullptr: accepted
    };
    // Each refused case has one wrong entry and acceptable values elsewhere, so the message can
    // only come from that entry. A single space counts as blank. The last case fills in everything
    // and must pass.
    const Case cases[] = {
        {"notes delimiter blank", true, " ", ImportDlg::kComma, "", false, "", "Cannot be blank."},
        {"notes delimiter a quote", true, "\"", ImportDlg::kComma, "", false, "", "Illegal Notes delimiter."},
        {"custom delimiter blank", false, "~", ImportDlg::kCustom, " ", false, "", "Cannot be blank."},
        {"enclosing character blank", false, "~", ImportDlg::kTab, "", true, "", "Cannot be blank."},
        {"all given", true, "~", ImportDlg::kCustom, ";", true, "'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.boxes.clear();
        // The dialog is created but not run modally, so OnOK() can be called directly and the
        // result read without a timer.
        ImportDlg dlg(nullptr, *m_doc);
        dlg.Create();
        SetText(dlg, ImportDlg::kIdFileName, "people.csv");
        SetChecked(dlg, ImportDlg::kIdNotesAfter, c.bNotes);
        SetText(dlg, ImportDlg::kIdNotesDelimiter, c.notes);
        // The buttons for the delimiters have consecutive ids starting at the comma, so adding the
        // delimiter's value gives the id of its button.
        SetChecked(dlg, ImportDlg::kIdComma + static_cast<unsigned>(c.delimiter), true);
        SetText(dlg, ImportDlg::kIdCustomChar, c.custom);
        SetChecked(dlg, ImportDlg::kIdEnclose, c.bEnclose);
        SetText(dlg, ImportDlg::kIdEncloseChar, c.enclose);
        dlg.OnOK();
        if (c.message) {
            // 0 is QDialog::Rejected and also the value before a dialog has closed, so it shows
            // that OnOK() did not accept.
            EXPECT_EQ(dlg.result(), 0);
            EXPECT_EQ(m_boxes.LastText(), c.message);
            continue;
        }
        EXPECT_TRUE(m_boxes.boxes.isEmpty());
        const ImportChoice& choice = dlg.GetChoice();
        // A bare file name is completed with the data folder.
        EXPECT_EQ(choice.path, QDir(GetDataDir()).absoluteFilePath("people.csv"));
        EXPECT_EQ(choice.options.delimiter, ';');
        EXPECT_EQ(choice.options.quote, '\'');
        EXPECT_EQ(choice.notesDelimiter, '~');
        EXPECT_TRUE(choice.filterPath.isEmpty());
        // The accepted values are also stored as settings, for the next time the dialog opens.
        EXPECT_EQ(GetDelimiterChar(), ";");
        EXPECT_EQ(GetNotesDelimiter(), '~');
    }
}

TEST_F(ImportDlgTest, BrowseChoosesTheFileInTheDesktopsDialog)
{
    const QString path = WriteData("people.txt", kCsv);
    ImportDlg dlg(nullptr, *m_doc);
    dlg.Create();
    // The click on Browse waits until the file dialog has closed, so the callback is set before
    // it.
    WhenShown<QFileDialog>([path](QFileDialog& files) {
        EXPECT_EQ(QDir(files.directory()).absolutePath(), QDir(GetDataDir()).absolutePath());
        files.selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class.
        static_cast<QDialog&>(files).accept();
    });
    Click(dlg, ImportDlg::kIdBrowse);
    EXPECT_EQ(FindControlAs<QLineEdit>(&dlg, ImportDlg::kIdFileName)->text(), path);
    dlg.OnOK();
    // The full path from the file dialog is kept as it is, unlike a bare name, which gets the data
    // folder in front.
    EXPECT_EQ(dlg.GetChoice().path, path);
}

TEST_F(ImportDlgTest, OnlyFiltersOfThisProgramAndRecordTypeAreOffered)
{
    ImportFilter own;
    own.application = AppIdentity::StoredName();
    own.description = "Own";
    own.recordType = SampleTable::kViewType;
    own.columns = {"Name"};
    own.mapping = {{SampleTable::kName, 1}};
    // Both copies differ from the accepted filter in one property besides the description, so each
    // shows that this property alone keeps a filter off the list.
    ImportFilter otherType = own;
    otherType.description = "Other type";
    otherType.recordType = SampleTable::kViewType + 1;
    ImportFilter otherProgram = own;
    otherProgram.description = "Other program";
    otherProgram.application = "Somebody Else";
    const QDir dir(GetImportDir());
    ASSERT_TRUE(own.Write(dir.absoluteFilePath("own.imp")));
    ASSERT_TRUE(otherType.Write(dir.absoluteFilePath("type.imp")));
    ASSERT_TRUE(otherProgram.Write(dir.absoluteFilePath("program.imp")));

    // Created after the files are written, so that the dialog can find them when it fills its
    // list.
    ImportDlg dlg(nullptr, *m_doc);
    dlg.Create();
    const auto* combo = FindControlAs<QComboBox>(&dlg, ImportDlg::kIdFilter);
    // "<None>" and the one filter that matches in both program and record type.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_TRUE(combo->itemText(1).startsWith("Own"));
}

TEST_F(ImportDlgTest, AFilterThatDoesNotFitTheTableIsRefused)
{
    const QString data = WriteData("people.csv", kCsv);
    struct Case {
        const char* what;
        std::vector<ImportFilter::Mapping> mapping;
    };
    // The three ways in which a mapping can fail to fit: a field number the table does not have, a
    // field the table has but the view does not list, and far more entries than fields. The first
    // entry is valid in each case, so checking only that one would not be enough.
    const Case cases[] = {
        {"a field beyond the table", {{SampleTable::kName, 1}, {99, 2}}},
        {"a field the view does not list", {{SampleTable::kName, 1}, {SampleTable::kUid, 2}}},
        {"more entries than the view has fields", std::vector<ImportFilter::Mapping>(40, {SampleTable::kName, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFilter filter;
        filter.application = AppIdentity::StoredName();
        filter.description = "Bad";
        filter.recordType = SampleTable::kViewType;
        filter.columns = {"Name", "Town"};
        filter.mapping = c.mapping;
        const QString path = QDir(GetImportDir()).absoluteFilePath("bad.imp");
        // Our writer refuses nothing of this: the file is what another copy could leave.
        QFile::remove(path);
        ASSERT_TRUE(filter.Write(path) || QFile::exists(path));
        m_boxes.boxes.clear();
        MapImportDlg map(nullptr, *m_doc, Choice(data, path));
        // The filter is refused while preparing, before the dialog is created, and the message
        // names the file.
        EXPECT_FALSE(map.Prepare());
        EXPECT_EQ(m_boxes.LastText(), QString("\"%1\" is not a valid Filter Template.").arg(path));
    }
}

TEST_F(ImportDlgTest, ACancelledImportLeavesTheTableAsItWas)
{
    QByteArray csv = "Name,Town,Count\n";
    for (int i = 0; i < 50; ++i)
        csv += "Person" + QByteArray::number(i) + ",Here," + QByteArray::number(i) + "\n";
    const QString data = WriteData("many.csv", csv);
    const std::int32_t before = Table().GetRecordCount();
    // Cancels at the tenth of 50 records, when some have already been read and others are still to
    // come.
    RecordingProgress progress(10);
    // Declared after progress, so the seam is released before the object it points to is
    // destroyed.
    SeamScope<DbProgress> scope(progress);
    MapImportDlg map(nullptr, *m_doc, Choice(data));
    ASSERT_TRUE(map.Prepare());
    map.Create();
    Pair(map, SampleTable::kName, 1);
    map.OnOK();  // the import runs, Cancel comes at the tenth record
    // Exactly ten: the import must stop at once and not read on to the end of the file.
    EXPECT_EQ(progress.steps, 10);
    // Cancelling closes the mapping dialog like a finished import, in contrast to a fault in the
    // file, which keeps it open.
    EXPECT_EQ(map.result(), QDialog::Accepted);
    // The records handled before the cancel must be gone too, so both the count and the named rows
    // are as before.
    EXPECT_EQ(Table().GetRecordCount(), before);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ImportDlgTest, TheBusyDialogAdvancesByTheBytesRead)
{
    const QString data = WriteData("people.csv", kCsv);
    RecordingProgress progress;
    SeamScope<DbProgress> scope(progress);
    DelimitedImport import(Table(), {{SampleTable::kName, 1}}, {}, true);
    ASSERT_EQ(import.Run(data), DelimitedImport::Result::Ok);
    // Stops the test if there are too few reports, because front() and back() need a vector that
    // is not empty.
    ASSERT_GE(progress.positions.size(), 4u);
    // sizeof counts the zero at the end of the string, which WriteData does not write, hence the
    // minus one.
    const std::int64_t size = sizeof(kCsv) - 1;
    EXPECT_EQ(progress.positions.front(), std::make_pair(std::int64_t{0}, size));
    EXPECT_EQ(progress.positions.back(), std::make_pair(size, size));
    // Strictly increasing: the position may neither go back nor be reported twice. It starts at 0
    // and ends at the full size.
    for (std::size_t i = 1; i < progress.positions.size(); ++i)
        EXPECT_LT(progress.positions[i - 1].first, progress.positions[i].first);
}

TEST_F(ImportDlgTest, TheProgramsBusyDialogShowsThePosition)
{
    BusyDbProgress progress;
    // Searches the application's top-level windows, since the Busy interface does not give access
    // to its dialog. Hidden windows are found as well, so at the end of the test the dialog must
    // be destroyed and not just hidden.
    const auto busyDialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = dynamic_cast<BusyDlg*>(w))
                return dlg;
        // The cast gives the null the type BusyDlg*. Both returns of the lambda must have the same
        // type for it to be deduced.
        return static_cast<BusyDlg*>(nullptr);
    };
    {
        // This pointer owns the busy display: when it goes at the end of the block, the dialog
        // goes with it, as the last check expects.
        const std::unique_ptr<DbProgress::Busy> busy = progress.BeginBusy("Importing %ld record(s).");
        BusyDlg* dlg = busyDialog();
        ASSERT_NE(dlg, nullptr);
        // -1 means that no position has been given yet, which is different from 0 percent.
        EXPECT_EQ(dlg->Position(), -1);
        busy->SetPosition(250, 1000);
        // The position is shown in percent: 250 of 1000 is 25.
        EXPECT_EQ(dlg->Position(), 25);
        busy->SetPosition(1000, 1000);
        EXPECT_EQ(dlg->Position(), 100);
        EXPECT_FALSE(busy->IsCancelled());
    }
    EXPECT_EQ(busyDialog(), nullptr);
}

TEST_F(ImportDlgTest, TheLegacyCodePageReadsWhatTheExportWrote)
{
    // Windows-1252: 0x80 is the euro sign, 0x93 and 0x94 curly quotes, 0xE9 an e with acute.
    const QString data = WriteData("legacy.csv", "Name\r\nCaf\xE9 \x80\x93x\x94\r\n");
    ImportChoice choice = Choice(data);
    // The bytes in the file are not valid UTF-8, so the encoding has to be chosen for the name to
    // come out right.
    choice.options.encoding = DelimitedReader::Encoding::Windows1252;
    MapImportDlg map(nullptr, *m_doc, choice);
    ASSERT_TRUE(map.Prepare());
    map.Create();
    Pair(map, SampleTable::kName, 1);
    map.OnOK();
    // One record, and a condition for the next line, which reads the first entry of the map.
    ASSERT_EQ(map.Imported(), 1);
    EXPECT_EQ(Rows().begin()->first, QString::fromUtf8("Café €“x”"));
}

TEST_F(ImportDlgTest, AnUnclosedQuoteIsReportedAndNothingIsKept)
{
    const QString data = WriteData("broken.csv", "Name\nAdams\n\"Baker\nClark\n");
    MapImportDlg map(nullptr, *m_doc, Choice(data));
    ASSERT_TRUE(map.Prepare());
    map.Create();
    Pair(map, SampleTable::kName, 1);
    map.OnOK();
    EXPECT_NE(map.result(), QDialog::Accepted);  // the dialog stays for another try
    EXPECT_TRUE(m_boxes.LastText().contains("line 3")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
