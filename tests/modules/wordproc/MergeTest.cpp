// Merge fields inserted, saved as RTF, reopened and merged with three
// contacts into a PDF: the letters' texts in the PDF, each letter in its
// contact's history; a print that fails records no history and answers the
// failure.
#include "ContactsFixture.h"

#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksList.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderView.h"
#include "framework/base/CommandTarget.h"
#include "folders/MDIFolderBrowser.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "modules/documents/ContactPicker.h"
#include "modules/wordproc/DocumentLog.h"
#include "modules/wordproc/EditorQuestions.h"
#include "modules/wordproc/EditorView.h"
#include "modules/wordproc/EditorWin.h"
#include "modules/wordproc/FaxService.h"
#include "modules/wordproc/InsertMergeFieldsDlg.h"
#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/MergeFields.h"
#include "modules/wordproc/OutlinerDoc.h"
#include "modules/wordproc/PendingRequests.h"
#include "platform/richtext/RichTextProperties.h"
#include "support/FakeClock.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>

#include <deque>

namespace {

// Answers the editor's dialogs without a user. File names come from a queue the test fills, the
// PDF path is one settable string, the print range is a default one, and document info and search
// answer nullopt.
class MergeQuestions final : public EditorQuestions {
public:
    MergeQuestions() : m_scope(*this) {}
    // Each call uses up one name, whatever the FileUse, so a test must queue as many names as it
    // expects questions. An empty queue answers nullopt, which stands for the user pressing
    // Cancel.
    std::optional<QString> AskFile(FileUse, QWidget*) override
    {
        if (files.empty())
            return std::nullopt;
        QString answer = files.front();
        files.pop_front();
        return answer;
    }
    std::optional<PrintRange> AskPrintRange(QWidget*) override { return PrintRange{}; }
    std::optional<RichText::Summary> AskDocumentInfo(const RichText::Summary&, QWidget*) override { return std::nullopt; }
    std::optional<Search> AskSearch(bool, const Search&, QWidget*) override { return std::nullopt; }
    // Unlike the file names, this path is not used up: it stays the same for each print until the
    // test changes it.
    QString PrintToPdfPath() override { return pdfPath; }
    std::deque<QString> files;
    QString pdfPath;

private:
    // Declared after the answers, so it is constructed once they exist and destroyed before they
    // go.
    SeamScope<EditorQuestions> m_scope;
};

// Gives each test a contact folder with known people, a contact window and an editor. The contacts
// view feeds the merge, the editor writes the letter, and the tests then read the PDF or the
// contacts' history links.
class MergeTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        // The layout volume needs its name before Open, and TearDown closes it again.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        ASSERT_TRUE(WriteIniString(QStringLiteral("Word Processor"), QStringLiteral("AddDocumentInfo"), QStringLiteral("0")));
        const std::int32_t folder = AddFolder(QStringLiteral("Customers"));
        {
            // The block ends the table's life, after an explicit Close, before a contact window
            // opens the same folder.
            ContactVol table;
            ASSERT_TRUE(table.OpenFolder(folder, 0));
            // The values are last name, first name and company, then one left empty. Brown has no
            // company, so his letter exercises an empty merge field.
            ASSERT_EQ(AddContact(table, {"Adams", "Ann", "Acme", ""}), 0);
            ASSERT_EQ(AddContact(table, {"Brown", "Bob", "", ""}), 0);
            ASSERT_EQ(AddContact(table, {"Clark", "Cy", "Cogs", ""}), 0);
            ASSERT_EQ(table.Close(), kDbOk);
        }
        // OpenContacts names no folder when it loads the frame, so the folder to show is set here
        // beforehand.
        SetLastFolder(PhoneBookSection(), folder);
    }
    void TearDown() override
    {
        // The view was built on the parent widget, so it goes first. Both windows go before the
        // layout and links volumes are closed beneath them.
        m_editorView.reset();
        m_editorParent.reset();
        m_window.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        ContactsFixture::TearDown();
    }
    // Shows a contact window on the folder from SetUp and returns its view, which m_window owns.
    // The answer is null when the frame does not load or the browse view is of another type, so
    // callers assert on it first.
    ContactView* OpenContacts()
    {
        auto doc = std::make_unique<ContactDoc>();
        // The raw pointer has to be taken here, because LoadFrame moves the document away and
        // leaves doc empty.
        m_phoneBook.AddDocument(doc.get());
        m_window = std::make_unique<MDIFolderBrowser>();
        m_window->resize(800, 500);
        if (!m_window->LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView))
            return nullptr;
        m_window->show();
        return dynamic_cast<ContactView*>(m_window->GetBrowseView());
    }
    // Builds a new editor view on the shared m_editorDoc. A second call destroys the earlier view,
    // so an EditorWin reference from the first call must not be used afterwards.
    EditorWin& OpenEditor()
    {
        // Assigning a new parent below deletes the old one, so the old view has to be gone by
        // then.
        m_editorView.reset();
        m_editorParent = std::make_unique<QWidget>();
        m_editorView = std::make_unique<EditorView>(m_editorDoc, m_editorParent.get());
        EXPECT_TRUE(m_editorView->Create());
        return m_editorView->Editor();
    }
    QString PdfText(const QString& pdf)
    {
        QProcess process;
        // The "-" makes pdftotext write to standard output, which is read below. If the program
        // does not start or finds no PDF, the result is an empty string and the text checks fail.
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The history entries of the contact with the last name.
    QStringList History(ContactView& view, const QString& last)
    {
        // Walks the view's own volume, so the table's current row moves: it stays on the match, or
        // at the end when there is none.
        auto& table = static_cast<ContactVol&>(view.GetVolume());
        Record& record = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            // The record is one object refilled by Read after each move, so the name is compared
            // only after a successful Read. The first contact with the name wins.
            if (record.Read() == kDbOk && record.GetString(FID_CONTACT_LAST_NAME) == last) {
                LinksList links;
                links.Load(BuildContactLinkInfo(record));
                QStringList texts;
                for (const LinksList::Row& row : links.Rows())
                    texts << row.Text();
                return texts;
            }
        }
        // An unknown name gives the same empty list as a contact without history, so an isEmpty
        // check means something only for a name SetUp added.
        return {};
    }
    QString CompanyFieldName(ContactView& view)
    {
        // Looks the name up by field id in the table's own merge field list, so the test does not
        // fix the wording of the company field. An empty result means there is no such field.
        for (const MergeFieldDef& field : ContactMergeFields(view.GetVolume())) {
            if (field.field == FID_CONTACT_COMPANY)
                return field.name;
        }
        return {};
    }

    // A fixed clock makes the print date predictable: the letters must say December 19, 2026.
    FakeClock m_clock{QDateTime(QDate(2026, 12, 19), QTime(10, 30))};
    MergeQuestions m_questions;
    std::unique_ptr<MDIFolderBrowser> m_window;
    // Declared before the view that refers to it, so it outlives the view.
    OutlinerDoc m_editorDoc;
    std::unique_ptr<QWidget> m_editorParent;
    std::unique_ptr<EditorView> m_editorView;
};

TEST_F(MergeTest, FieldsSurviveTheFileAndMergeThreeContactsIntoThePdf)
{
    // The PDF can only be checked with the external tool, so the test is skipped where it is not
    // installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    ContactView* contacts = OpenContacts();
    ASSERT_NE(contacts, nullptr);
    const QString company = CompanyFieldName(*contacts);
    ASSERT_FALSE(company.isEmpty());
    // A new folder holds one contact of its own beside the three.
    const int letters = contacts->Grid().NumRows();
    // Three contacts from SetUp and the folder's own one make 4 rows, hence 4 letters.
    ASSERT_EQ(letters, 4);

    EditorWin& editor = OpenEditor();
    editor.insertPlainText(QStringLiteral("Dear "));
    editor.InsertMergeField(MergeFieldId::kFullName, QStringLiteral("Full Name"));
    editor.insertPlainText(QStringLiteral("of "));
    editor.InsertMergeField(MergeFieldId::kFirstContactField, company);
    editor.insertPlainText(QStringLiteral("Printed "));
    editor.InsertMergeField(MergeFieldId::kPrintDate, QStringLiteral("Print Date"));
    const QString letter = Path(QStringLiteral("LETTER.RTF"));
    // Answers the one file question that saving the untitled document asks.
    m_questions.files = {letter};
    ASSERT_TRUE(editor.Save());

    // Reopened in a new window, the fields are fields again.
    EditorWin& reopened = OpenEditor();
    ASSERT_TRUE(reopened.LoadFile(letter, false));
    // The cursor selects the match and stands at its end, and charFormat reads the character
    // before it. The property is thus checked on the field's closing brace; plain text that merely
    // looks like a field would not have it.
    QTextCursor at = reopened.document()->find(QStringLiteral("{Full Name}"));
    ASSERT_FALSE(at.isNull());
    EXPECT_EQ(at.charFormat().property(RichText::kMergeFieldName).toString(), QStringLiteral("Full Name"));

    m_questions.pdfPath = Path(QStringLiteral("merged.pdf"));
    ASSERT_TRUE(reopened.Merge(QString(), contacts, 0, false, false));
    const QString text = PdfText(m_questions.pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("Dear Adams, Ann"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("of Acme")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dear Brown, Bob")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dear Clark, Cy")));
    EXPECT_TRUE(text.contains(QStringLiteral("of Cogs")));
    // No brace may be left over, neither in Brown's letter without a company nor in that of the
    // blank contact.
    EXPECT_FALSE(text.contains(QStringLiteral("{")));   // an empty field prints empty
    // The date appears once in each letter, the blank contact's included, so 4 times in all.
    EXPECT_EQ(text.count(QStringLiteral("Printed December 19, 2026")), letters);
    // pdftotext ends each page with a form feed, so 4 of them mean 4 pages.
    EXPECT_EQ(text.count(u'\f'), letters);   // one page per letter

    const QString entry = QStringLiteral("Mailed document \"%1\"").arg(letter);
    // Comparing with a one-element list also proves that a merge records one entry per contact and
    // not several.
    for (const QString& last : {QStringLiteral("Adams"), QStringLiteral("Brown"), QStringLiteral("Clark")})
        EXPECT_EQ(History(*contacts, last), QStringList{entry}) << last.toStdString();
}

TEST_F(MergeTest, AFailedPrintAnswersTheFailureAndRecordsNoHistory)
{
    ContactView* contacts = OpenContacts();
    ASSERT_NE(contacts, nullptr);
    EditorWin& editor = OpenEditor();
    editor.insertPlainText(QStringLiteral("Hello"));
    // The document gets a name first, so that the false from Merge comes from the print and not
    // from a cancelled file question.
    m_questions.files = {Path(QStringLiteral("L2.RTF"))};
    ASSERT_TRUE(editor.Save());
    // The directory does not exist, so the PDF cannot be created.
    m_questions.pdfPath = Path(QStringLiteral("no/such/dir/out.pdf"));
    EXPECT_FALSE(editor.Merge(QString(), contacts, 0, false, false));
    EXPECT_TRUE(History(*contacts, QStringLiteral("Adams")).isEmpty());
}

TEST_F(MergeTest, AnUntitledDocumentAsksForANameAndCancelEndsBeforePrinting)
{
    ContactView* contacts = OpenContacts();
    ASSERT_NE(contacts, nullptr);
    EditorWin& editor = OpenEditor();
    editor.insertPlainText(QStringLiteral("Hello"));
    // A path that could be written, so a missing file shows that printing was never reached.
    m_questions.pdfPath = Path(QStringLiteral("never.pdf"));
    // The queue of file names is empty, so AskFile answers as if cancelled and Merge returns
    // false.
    EXPECT_FALSE(editor.Merge(QString(), contacts, 0, false, false));   // no file name given
    EXPECT_FALSE(QFileInfo::exists(m_questions.pdfPath));
}

TEST_F(MergeTest, AFaxMergeSendsEachLetterWithItsNumberAndCountsTheOthers)
{
    // The fax manager as the word processor sees it: numbers by last name.
    class RecordingFax final : public FaxService {
    public:
        RecordingFax() : m_scope(*this) {}
        bool IsConfigured() override { return true; }
        std::optional<Recipient> AskRecipient(QWidget*) override { return Recipient{"555-0100", "Ann", "Acme"}; }
        QString ContactFaxNumber(Record& contact) override
        {
            // Adams gets "555-Adams" and Clark "555-Clark". Brown and the contact without a last
            // name get an empty string, meaning no number.
            const QString last = contact.GetString(FID_CONTACT_LAST_NAME);
            return last.isEmpty() || last == QStringLiteral("Brown") ? QString() : QStringLiteral("555-") + last;
        }
        // Answers with an empty number rather than nullopt, so the contact still has no number but
        // the question is not cancelled.
        std::optional<QString> AskContactFaxNumber(QWidget*, const QString&) override { return QString(); }
        bool Send(QWidget*, const QString& pdf, const Recipient& to) override
        {
            // Recorded before the result is worked out, so failed sends count too. The number sits
            // at index 1, which the checks below rely on.
            sent.push_back({pdf, to.number, to.name, to.company});
            // A missing file has size 0, so success requires that a PDF with content exists at the
            // moment of sending.
            return QFileInfo(pdf).size() > 0;
        }
        std::vector<QStringList> sent;

    private:
        SeamScope<FaxService> m_scope;
    } fax;
    ContactView* contacts = OpenContacts();
    ASSERT_NE(contacts, nullptr);
    EditorWin& editor = OpenEditor();
    CommandUI faxUi;   // the Fax command follows the fax manager
    faxUi.id = 10329;
    EXPECT_TRUE(m_editorView->OnUpdateCommand(faxUi));
    EXPECT_TRUE(faxUi.enabled);
    editor.insertPlainText(QStringLiteral("Hello"));
    m_questions.files = {Path(QStringLiteral("FAXME.RTF"))};
    ASSERT_TRUE(editor.Save());
    // The fourth argument is true here and false in the print tests: it sends the letters as
    // faxes.
    ASSERT_TRUE(editor.Merge(QString(), contacts, 0, true, false));
    std::vector<QString> numbers;
    for (const QStringList& one : fax.sent)
        numbers.push_back(one[1]);
    // The folder's own blank contact and Brown have no number.
    EXPECT_EQ(numbers, (std::vector<QString>{"555-Adams", "555-Clark"}));
    // 4 contacts less the 2 that were sent leaves 2 in the message.
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("There were 2 contact(s) who did not get the fax because a fax number was not found."));
    const QStringList adams = History(*contacts, QStringLiteral("Adams"));
    ASSERT_EQ(adams.size(), 1);
    EXPECT_TRUE(adams[0].startsWith(QStringLiteral("Faxed document"))) << adams[0].toStdString();
    EXPECT_TRUE(History(*contacts, QStringLiteral("Brown")).isEmpty());

    // The document alone to the number the dialog gives.
    ASSERT_TRUE(editor.FaxDocument());
    // The 2 merged letters and this one make 3. Its number is the one AskRecipient gives, not a
    // contact's.
    ASSERT_EQ(fax.sent.size(), 3u);
    EXPECT_EQ(fax.sent.back()[1], QStringLiteral("555-0100"));
}

TEST_F(MergeTest, APendingMergeWhoseViewClosedIsDropped)
{
    ContactView* contacts = OpenContacts();
    ASSERT_NE(contacts, nullptr);
    SetPendingMerge(Path(QStringLiteral("any.rtf")), contacts, 0, false, false);
    // Destroys the view between storing the request and taking it, which is the case under test.
    m_window.reset();   // the contact view goes
    const PendingRequest request = TakePendingRequest();
    // The request itself survives with its flag set; only the view pointer has become null.
    // Whoever takes a request must therefore check mergeView as well as bMerge.
    EXPECT_TRUE(request.bMerge);
    EXPECT_TRUE(request.mergeView.isNull());
    // Taken: the next window has nothing to do.
    EXPECT_FALSE(TakePendingRequest().bMerge);
}

TEST_F(MergeTest, TheDocumentLinkNamesTheDocumentManagersDescription)
{
    class Log final : public DocumentLog {
    public:
        bool AddOrUpdate(const DocumentLogEntry&) override { return true; }
        // Covers three cases: a description, a known document with an empty description, and an
        // unknown one. The last two must both fall back to the path in the link text.
        std::optional<QString> DescriptionOf(const QString& path) override
        {
            if (path == QStringLiteral("/docs/A.RTF"))
                return QStringLiteral("Offer letter");
            if (path == QStringLiteral("/docs/B.RTF"))
                return QString();
            return std::nullopt;
        }
    } log;
    // Declared after log, so the scope ends while log still exists.
    SeamScope<DocumentLog> scope(log);
    struct Case {
        const char* path;
        bool bFax;
        const char* description;
    };
    const Case cases[] = {
        {"/docs/A.RTF", false, "Mailed document \"Offer letter\""},
        {"/docs/B.RTF", false, "Mailed document \"/docs/B.RTF\""},
        {"/docs/c.rtf", true, "Faxed document \"/docs/c.rtf\""},
    };
    for (const Case& c : cases) {
        const LinkInfo link = GetMergeDocumentLinkInfo(QString::fromLatin1(c.path), c.bFax);
        EXPECT_EQ(link.description, QString::fromLatin1(c.description));
        EXPECT_EQ(link.viewType, 6);
        EXPECT_EQ(link.uid, 0);
        // The path is kept here even when the visible text shows the description, as for A.RTF.
        EXPECT_EQ(link.tableFile, QString::fromLatin1(c.path));
        // Only the fax link carries a time; for a mailed document it stays null.
        EXPECT_EQ(link.time.IsNull(), !c.bFax);
    }
}

} // namespace

namespace {

TEST_F(MergeTest, InsertMergeFieldsInsertsTheSelectedFieldsInListOrder)
{
    EditorWin& editor = OpenEditor();
    ASSERT_FALSE(InsertMergeFieldsDlg::IsOpen());
    InsertMergeFieldsDlg::Toggle(editor);
    InsertMergeFieldsDlg* dlg = InsertMergeFieldsDlg::Current();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(InsertMergeFieldsDlg::IsOpen());
    auto* list = qobject_cast<QListWidget*>(dlg->Item(InsertMergeFieldsDlg::kIdFields));
    ASSERT_NE(list, nullptr);
    // Items 0 and 2 are used below, so at least three are needed.
    ASSERT_GT(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Full Name"));
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), MergeFieldId::kFullName);
    // Field names that begin with an underscore must not be offered to the user.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().startsWith(u'_')) << i;

    // With nothing selected, InsertSelected shows a message. The exact text compared further down
    // also proves that it inserted nothing.
    list->clearSelection();
    dlg->InsertSelected();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("You must select at least one field."));

    // Selected in reverse, 2 before 0, so the result shows that list order counts and not the
    // order of selection.
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    dlg->InsertSelected();
    const QString second = list->item(2)->text();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("{Full Name}\n{%1}\n").arg(second));
    QTextCursor at = editor.document()->find(QStringLiteral("{") + second + u'}');
    ASSERT_FALSE(at.isNull());
    EXPECT_EQ(at.charFormat().property(RichText::kMergeFieldName).toString(), second);
    // The id stored in the text must equal the one the list item carries, not just the name.
    EXPECT_EQ(at.charFormat().property(RichText::kMergeFieldId).toInt(), list->item(2)->data(Qt::UserRole).toInt());

    InsertMergeFieldsDlg::Toggle(editor);   // closes it
    // No event loop runs in the test, so the deferred deletion of the closed dialog has to be
    // delivered by hand before IsOpen can turn false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(InsertMergeFieldsDlg::IsOpen());
}

} // namespace

namespace {

TEST_F(MergeTest, InsertContactInfoPutsTheAddressAtTheCaretAndLeavesTheClipboard)
{
    ContactView* contacts = OpenContacts();
    ASSERT_NE(contacts, nullptr);
    // Stays empty if the loop below finds no Adams, which the assertion after it catches.
    std::optional<LinkInfo> adams;
    auto& table = static_cast<ContactVol&>(contacts->GetVolume());
    Record& record = table.GetRecord();
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        if (record.Read() == kDbOk && record.GetString(FID_CONTACT_LAST_NAME) == QStringLiteral("Adams"))
            adams = BuildContactLinkInfo(record);
    }
    ASSERT_TRUE(adams.has_value());
    class Picker final : public ContactPicker {
    public:
        // Answers with the link the test has set, and an empty link stands for Cancel.
        std::optional<LinkInfo> PickContact(QWidget*) override { return link; }
        std::optional<LinkInfo> link;
    } picker;
    picker.link = adams;
    SeamScope<ContactPicker> scope(picker);
    // A marker text: if the insertion went through the clipboard without restoring it, the
    // comparison below would fail.
    QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
    EditorWin& editor = OpenEditor();
    ASSERT_TRUE(editor.InsertContactInfo());
    EXPECT_TRUE(editor.toPlainText().contains(QStringLiteral("Acme"))) << editor.toPlainText().toStdString();
    EXPECT_TRUE(editor.toPlainText().contains(QStringLiteral("Ann"))) << editor.toPlainText().toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
    // The same picker now answers nullopt, and InsertContactInfo must report that nothing was
    // inserted.
    picker.link.reset();   // Cancel
    EXPECT_FALSE(editor.InsertContactInfo());
}

} // namespace
