// Letters, merges, faxing and paging of Phone Book rows through outside
// programs: the address blocks on the clipboard, a mail merge handed to an
// outside word processor with its merge data file read back, a fax merge
// and paging through a recording program whose every argument is checked,
// and the history each contact gets.
#include "ContactsFixture.h"

#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksList.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderView.h"
#include "folders/MDIFolderBrowser.h"
#include "modules/contacts/ContactClipboard.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "modules/outside/ContactMerges.h"
#include "modules/outside/ContactNumbers.h"
#include "modules/outside/MergeDlgs.h"
#include "modules/outside/MergeDocumentPicker.h"
#include "modules/outside/NumberDlg.h"
#include "modules/outside/OutsideLetters.h"
#include "modules/reminders/ReminderPager.h"
#include "modules/outside/PrefsDlg.h"
#include "modules/outside/OutsidePrograms.h"
#include "modules/outside/Paging.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/shell/FakeShell.h"
#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Reads RFC 4180 text: quoted cells, doubled quotes, CR LF between rows.
QList<QStringList> ReadCsv(const QString& text)
{
    // A small state machine: cell collects characters, row collects cells, and bQuoted tells
    // whether separators count. For example, "Cogs, Inc.",x with its quotes gives the two cells
    // Cogs, Inc. and x.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool bQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (bQuoted) {
            // The doubled quote has to be tested before the single one. "a""b" yields a"b: the
            // pair adds one quote, the extra step passes its second half, and the cell goes on.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                // The closing quote just ends the quoted state; the cell is stored at the next
                // comma or line end.
                bQuoted = false;
            } else {
                // Inside quotes commas and line breaks are plain text, so a cell may run over
                // several lines.
                cell += c;
            }
        } else if (c == u'"') {
            bQuoted = true;
        } else if (c == u',') {
            row << cell;
            // A CR counts as a row's end only together with the LF after it; a lone CR or LF
            // outside quotes falls through and becomes part of the cell.
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // Keeps a last row without a line end. After a final CR LF both are empty, so no extra row
    // appears, while text ending in "a," still yields the cell a and an empty one.
    if (!row.isEmpty() || !cell.isEmpty())
        rows << (row << cell);
    return rows;
}

// The fixture stores three contacts in a folder and a shell script that stands in for fax and
// paging programs. Tests open the folder in a real window, run a merge, fax or page, and compare
// what the script recorded, what the fake shell was asked to start, and each contact's history.
class LettersTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        // The layout volume is named and opened before any window is made, and TearDown() closes
        // it after the window is gone.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        const std::int32_t folder = AddFolder(QStringLiteral("Customers"));
        {
            // The scope ends with the table closed, before a window opens the folder for itself.
            ContactVol table;
            ASSERT_TRUE(table.OpenFolder(folder, 0));
            // The quotes and the comma in this company test the escaping in the data file and the
            // splitting of command lines.
            ASSERT_EQ(AddContact(table, {"Adams", "Ann", "Acme \"Rockets\", Inc.", ""}), 0);
            ASSERT_EQ(AddContact(table, {"Brown", "Bob", "", ""}), 0);
            ASSERT_EQ(AddContact(table, {"Clark", "Cy", "Cogs", ""}), 0);
            SetPhones(table, "Adams", "555-0101", "");        // a fax, no pager
            // The blank and the comma in the pager number show later whether it is wrongly cut up.
            SetPhones(table, "Clark", "", "77 12,3");         // a pager, no fax
            ASSERT_EQ(table.Close(), kDbOk);
        }
        // OpenContacts() names no folder itself; the folder just filled is remembered here for it.
        SetLastFolder(PhoneBookSection(), folder);
        m_recorder = Path(QStringLiteral("recorder.sh"));
        m_record = Path(QStringLiteral("record.bin"));
        QFile script(m_recorder);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script appends each argument followed by a NUL, then the character 036 (octal) to
        // end the run. The arguments a and "b c" become a NUL b c NUL 036, so blanks, quotes and
        // line breaks inside an argument cannot be mistaken for a boundary. One arg() call fills
        // both places of %1.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" >> '%1'\nprintf '\\036' >> '%1'\n")
                         .arg(m_record)
                         .toUtf8());
        // Closed before it is used: the text must be on disk, and Linux refuses to execute a file
        // that is open for writing.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void TearDown() override
    {
        // The window goes first, as it works on the layout and link volumes that are closed after
        // it.
        m_window.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        ContactsFixture::TearDown();
    }
    // Fax (phone 3) and pager (phone 4) of the contact with the last name.
    static void SetPhones(ContactVol& table, const char* last, const char* fax, const char* pager)
    {
        ContactRec rec(table);
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            if (rec.Read() == kDbOk && rec.GetString(FID_CONTACT_LAST_NAME) == QString::fromUtf8(last)) {
                // Phone indexes count from 0, so 2 is Phone 3 and 3 is Phone 4.
                ASSERT_EQ(rec.SetPhone(2, QString::fromUtf8(fax)), kDbOk);
                ASSERT_EQ(rec.SetPhone(3, QString::fromUtf8(pager)), kDbOk);
                // Without Modify() the new numbers would stay in the record object and never reach
                // the table. The walk ends at the first match.
                ASSERT_EQ(rec.Modify(), kDbOk);
                return;
            }
        }
        // Reached when no contact has the name, so a misspelt one fails instead of quietly leaving
        // the numbers unset.
        FAIL() << last;
    }
    ContactView* OpenContacts()
    {
        auto doc = std::make_unique<ContactDoc>();
        // The document is registered with its template while doc still owns it; LoadFrame() below
        // takes the ownership.
        m_phoneBook.AddDocument(doc.get());
        m_window = std::make_unique<MDIFolderBrowser>();
        m_window->resize(800, 500);
        if (!m_window->LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView))
            return nullptr;
        m_window->show();
        // Null if the browse view is no ContactView, so callers assert on the result, as they do
        // for a failed LoadFrame().
        return dynamic_cast<ContactView*>(m_window->GetBrowseView());
    }
    // The recording program's runs, each its argument vector.
    QList<QStringList> Runs() const
    {
        QFile file(m_record);
        // No record file means that the script has not run, which reads as no runs.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> runs;
        for (const QByteArray& run : file.readAll().split('\036')) {
            // The text after the last 036 is empty and is no run.
            if (run.isEmpty())
                continue;
            QStringList args;
            for (const QByteArray& arg : run.split('\0'))
                args << QString::fromUtf8(arg);
            args.removeLast();   // after the last NUL
            runs << args;
        }
        return runs;
    }
    QStringList History(ContactView& view, const QString& last)
    {
        // This walks the view's own volume, so the view's current record has moved afterwards.
        auto& table = static_cast<ContactVol&>(view.GetVolume());
        Record& record = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            if (record.Read() == kDbOk && record.GetString(FID_CONTACT_LAST_NAME) == last) {
                LinksList links;
                links.Load(BuildContactLinkInfo(record));
                QStringList texts;
                for (const LinksList::Row& row : links.Rows())
                    texts << row.Text();
                return texts;
            }
        }
        // An unknown name gives the same empty list as a contact without history.
        return {};
    }
    // A letter "Dear {Full Name}," saved as RTF.
    QString WriteLetter()
    {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        cursor.insertText(QStringLiteral("Dear "));
        QTextCharFormat field;
        // The field's name travels as a character property, apart from the visible text in braces.
        field.setProperty(RichText::kMergeFieldName, QStringLiteral("Full Name"));
        cursor.insertText(QStringLiteral("{Full Name}"), field);
        // The empty format is needed: without it the comma would take over the format before it
        // and become part of the field.
        cursor.insertText(QStringLiteral(","), QTextCharFormat());
        const QString path = Path(QStringLiteral("LETTER.RTF"));
        EXPECT_EQ(RichText::SaveRtfFile(path, doc), RichText::FileStatus::Ok);
        return path;
    }
    void SelectAll(ContactView& view)
    {
        view.Grid().SelectAll();
    }

    FakeClock m_clock{QDateTime(QDate(2026, 12, 19), QTime(10, 30))};
    std::unique_ptr<MDIFolderBrowser> m_window;
    QString m_recorder;
    QString m_record;
};

TEST_F(LettersTest, AddressBlocksOfThreeContactsFollowEachOther)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(SetIncludeSalutation(false));
    const QString text = ContactBlocksText(view->Grid(), view->GetVolume(), 0, true);
    // Bob Brown has no company, and Clark follows his name directly: an empty field leaves no
    // blank line.
    EXPECT_TRUE(text.contains(QStringLiteral("Adams, Ann\r\nAcme \"Rockets\", Inc.\r\nBrown, Bob\r\nClark, Cy\r\nCogs\r\n")))
        << text.toStdString();
    ASSERT_TRUE(SetIncludeSalutation(true));
    // Without the comma format the name reads Ann Adams instead of Adams, Ann, and the salutation
    // takes the first name.
    ASSERT_TRUE(SetUseCommaFormat(false));
    const QString greeted = ContactBlocksText(view->Grid(), view->GetVolume(), 0, true);
    EXPECT_TRUE(greeted.contains(QStringLiteral("Ann Adams\r\nAcme \"Rockets\", Inc.\r\n\r\n\r\nDear Ann:\r\n\r\n\r\nBob Brown\r\n")))
        << greeted.toStdString();
}

TEST_F(LettersTest, MailMergeWritesTheDataFileAndHandsTheLettersToTheWordProcessor)
{
    FakeShell shell;
    // The fake shell resolves the bare name to this path, which is why the start is expected to
    // begin with it.
    shell.installed.insert(QStringLiteral("mywriter"), QStringLiteral("/usr/bin/mywriter"));
    SetCustomWPCommand(QStringLiteral("mywriter --new %file"));
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    const QString letter = WriteLetter();
    // Word processor 3 is the one that runs the custom command, as the recorded start below
    // confirms.
    ASSERT_TRUE(RunWordProcessorMerge(view, view->Grid(), view->GetVolume(), GetWPInfo(3), false, false, letter, 0));

    QFile data(GetMergeDataFileName());
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(data.readAll()));
    // One header row and one row for each row of the grid.
    ASSERT_EQ(rows.size(), 1 + view->Grid().NumRows());
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Last Name")));
    // Checked before use, since an index of -1 would make value() return an empty string for each
    // row and hide the real cause.
    const qsizetype company = rows[0].indexOf(QStringLiteral("Company"));
    ASSERT_GE(company, 0);
    bool bFound = false;
    for (const QStringList& row : rows) {
        // A company written without quotes would be split at its comma and make its row longer
        // than the header.
        EXPECT_EQ(row.size(), rows[0].size());
        bFound = bFound || row.value(company) == QStringLiteral("Acme \"Rockets\", Inc.");
    }
    EXPECT_TRUE(bFound);

    // One start for all three contacts: the letters are merged into a single document.
    ASSERT_EQ(shell.starts.size(), 1);
    const QStringList start = shell.starts.front();
    // The three parts are the program, --new and the path that took the place of %file.
    ASSERT_EQ(start.size(), 3);
    EXPECT_EQ(start[0], QStringLiteral("/usr/bin/mywriter"));
    EXPECT_EQ(start[1], QStringLiteral("--new"));
    QTextDocument merged;
    ASSERT_EQ(RichText::LoadRtfFile(start[2], merged), RichText::FileStatus::Ok);
    const QString text = merged.toPlainText();
    for (const char* name : {"Dear Adams, Ann,", "Dear Brown, Bob,", "Dear Clark, Cy,"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << text.toStdString();
    // No brace is left, so no field went unmerged.
    EXPECT_FALSE(text.contains(u'{'));
    // The history names the merged document that was handed over, not the letter it was made from.
    const QString entry = QStringLiteral("Mailed document \"%1\"").arg(start[2]);
    for (const QString& last : {QStringLiteral("Adams"), QStringLiteral("Brown"), QStringLiteral("Clark")})
        EXPECT_EQ(History(*view, last), QStringList{entry}) << last.toStdString();
}

TEST_F(LettersTest, FaxMergeHandsEachLetterWithItsNumberAndCountsTheOthers)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    const QString letter = WriteLetter();
    // Without a fax manager nothing is sent.
    EXPECT_FALSE(RunWordProcessorMerge(view, view->Grid(), view->GetVolume(), GetWPInfo(0), true, false, letter, 0));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("A FAX software must be installed first using the Preferences dialog box."));

    // The custom fax manager is number 3, so it has to be both described and selected before a fax
    // merge can use it.
    SetCustomFaxManager({QStringLiteral("Recorder"), m_recorder, QStringLiteral("--to %number --name %name --company %company %file")});
    SetFaxManager(3);
    ASSERT_TRUE(RunWordProcessorMerge(view, view->Grid(), view->GetVolume(), GetWPInfo(0), true, false, letter, 0));
    const QList<QStringList> runs = Runs();
    // Only Adams has a fax number, so the program runs once.
    ASSERT_EQ(runs.size(), 1);
    // Three options with a value each and the file make seven. A name split at its blank or a
    // company split at its quotes would change the count.
    ASSERT_EQ(runs[0].size(), 7);
    EXPECT_EQ(runs[0][0], QStringLiteral("--to"));
    // Only the last digits are compared, which leaves open what the dialling format puts before
    // them.
    EXPECT_EQ(runs[0][1].right(4), QStringLiteral("0101"));
    EXPECT_EQ(runs[0][3], QStringLiteral("Adams, Ann"));   // the name in the phone book's order
    EXPECT_EQ(runs[0][5], QStringLiteral("Acme \"Rockets\", Inc."));
    EXPECT_TRUE(runs[0][6].endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(QFile::exists(runs[0][6]));
    // All rows but that of Adams, who got the fax.
    const int others = view->Grid().NumRows() - 1;
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("There were %1 contact(s) who did not get the fax because a fax number was not found.").arg(others));
    const QStringList adams = History(*view, QStringLiteral("Adams"));
    ASSERT_EQ(adams.size(), 1);
    EXPECT_TRUE(adams[0].startsWith(QStringLiteral("Faxed document \""))) << adams[0].toStdString();
    EXPECT_TRUE(History(*view, QStringLiteral("Brown")).isEmpty());
}

TEST_F(LettersTest, PagesKeepServicePinAndMessageApart)
{
    // The service and the pin stand unquoted in the command, yet "Sky, Tel" and "12 34" must each
    // arrive as one argument. The command therefore has to be split into arguments before the
    // values are put in.
    SetPagingCommand(QStringLiteral("\"%1\" --service %service %pin \"%message\"").arg(m_recorder));
    // The tab has to come out as a blank, while the quotes, the dash and the accent pass
    // unchanged.
    const QString message = QStringLiteral("Call me, \"now\"\tplease – café");
    ASSERT_TRUE(SendPage(nullptr, QStringLiteral("Sky, Tel"), QStringLiteral("12 34"), message));
    // Service and pin are parted at the last comma: "Sky, Tel,5678" gives the service "Sky, Tel"
    // and the pin 5678.
    ASSERT_TRUE(SendPagerMessage(nullptr, QStringLiteral("Sky, Tel,5678"), QStringLiteral("short")));
    const QList<QStringList> runs = Runs();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (QStringList{"--service", "Sky, Tel", "12 34", "Call me, \"now\" please – café"}));
    EXPECT_EQ(runs[1], (QStringList{"--service", "Sky, Tel", "5678", "short"}));

    // With the command emptied no program can be run, so the page is refused with a message.
    SetPagingCommand(QString());
    EXPECT_FALSE(SendPagerMessage(nullptr, QStringLiteral("Sky,1"), QStringLiteral("x")));
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("You must have a paging program")));
}

TEST_F(LettersTest, FaxAndPagerAreFoundByTheirCaptions)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    auto& table = static_cast<ContactVol&>(view->GetVolume());
    ContactRec rec(table);
    bool bSeen = false;
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        if (rec.Read() != kDbOk || rec.GetString(FID_CONTACT_LAST_NAME) != QStringLiteral("Clark"))
            continue;
        // Without this flag the test would pass if the loop never came to Clark.
        bSeen = true;
        EXPECT_TRUE(FindContactFaxNumber(rec).isEmpty());
        const PagerNumber pager = FindContactPager(rec);
        EXPECT_EQ(pager.service, QStringLiteral("PAGER"));
        // The pin is the number as typed, with its blank and comma.
        EXPECT_EQ(pager.pin, QStringLiteral("77 12,3"));
        // Phone 4 captioned as a fax in any case wins over an empty Phone 3.
        ASSERT_EQ(rec.SetShort(FID_CONTACT_USE_CUSTOM_LABELS, 1), kDbOk);
        // Labels and phones are counted differently: label 1 captions the phone at index 3, and
        // label 3 the one at index 5. The "&" and the colon in a caption must not hinder the
        // match.
        ASSERT_EQ(rec.SetPhoneLabel(0, QStringLiteral("Fa&x:")), kDbOk);
        ASSERT_EQ(rec.SetPhoneLabel(1, QStringLiteral("Office fAx:")), kDbOk);
        ASSERT_EQ(rec.SetPhoneLabel(3, QStringLiteral("Be&eper:")), kDbOk);
        ASSERT_EQ(rec.SetPhone(3, QStringLiteral("555-0199")), kDbOk);
        // The search reads the record as it stands in memory; these edits are never stored with
        // Modify().
        EXPECT_EQ(FindContactFaxNumber(rec), QStringLiteral("555-0199"));
        // Without a pager caption: labelled phone 3's caption as typed, and Phone 6.
        ASSERT_EQ(rec.SetPhone(5, QStringLiteral("999")), kDbOk);
        const PagerNumber fallback = FindContactPager(rec);
        EXPECT_EQ(fallback.pin, QStringLiteral("999"));
        // The caption "Be&eper:" loses its "&" and its colon when it serves as the service name.
        EXPECT_EQ(fallback.service, QStringLiteral("Beeper"));
        break;
    }
    EXPECT_TRUE(bSeen);
}

TEST_F(LettersTest, MergeDialogWithoutFaxManagerOffersThePrinterOnly)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    // The stored choices ask for a fax with a prompt, so the dialog has to override them when no
    // fax manager is set. They are written before it is constructed.
    ASSERT_TRUE(SetOutputToFax(1));
    ASSERT_TRUE(SetAskForFax(true));
    ASSERT_TRUE(SetLastMailMergeWP(0));   // LibreOffice, not marked installed
    MailFaxMergeDlg dlg(nullptr, view->Grid());
    dlg.Create();
    auto* printer = qobject_cast<QRadioButton*>(dlg.Item(MailFaxMergeDlg::kIdPrinter));
    auto* fax = qobject_cast<QRadioButton*>(dlg.Item(MailFaxMergeDlg::kIdFax));
    auto* prompt = qobject_cast<QCheckBox*>(dlg.Item(MailFaxMergeDlg::kIdPrompt));
    auto* wps = qobject_cast<QComboBox*>(dlg.Item(MailFaxMergeDlg::kIdWordProcessor));
    auto* document = qobject_cast<QComboBox*>(dlg.Item(MailFaxMergeDlg::kIdDocument));
    // A wrong id or control type leaves a null pointer, so all five are checked before one is
    // used.
    ASSERT_TRUE(printer && fax && prompt && wps && document);
    EXPECT_TRUE(printer->isChecked());
    EXPECT_FALSE(printer->isEnabled());
    EXPECT_FALSE(fax->isEnabled());
    EXPECT_FALSE(prompt->isChecked());
    EXPECT_FALSE(prompt->isEnabled());
    EXPECT_EQ(wps->count(), 1);   // the internal word processor alone, selected
    EXPECT_EQ(wps->currentData().toInt(), kBuiltInWordProcessor);
    EXPECT_FALSE(dlg.Item(MailFaxMergeDlg::kIdTaggedRows)->isEnabled());   // nothing tagged

    // A missing document keeps the dialog open; the choices are stored anyway.
    document->setEditText(QStringLiteral("nope.rtf"));
    dlg.OnOK();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Unable to locate document \"nope.rtf\"."));
    EXPECT_EQ(GetOutputToFax(), 0);
    EXPECT_EQ(GetLastMailMergeWP(), kBuiltInWordProcessor);
    // This letter exists on disk, so the same dialog can now be accepted after its refusal.
    document->setEditText(WriteLetter());
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.IsInternal());
    EXPECT_EQ(dlg.Scope(), 1);
}

TEST_F(LettersTest, PreferencesStoreTheWordProcessorAndTheFaxManager)
{
    // Word processor 0 is soffice: it is marked installed and then chosen both as the default and
    // for ad-hoc letters, so that unchecking it has something to undo.
    ASSERT_TRUE(m_profile.Write(ProfileFile::Private, "Preferences", "sofficeEnabled", "1"));
    ASSERT_TRUE(m_profile.Write(ProfileFile::Private, "Preferences", "DefaultWP", "0"));
    ASSERT_TRUE(m_profile.Write(ProfileFile::Private, "Preferences", "AddHocWP", "0"));
    PrefsDlg dlg;
    dlg.Create();
    auto* installed = qobject_cast<QCheckBox*>(dlg.Item(PrefsDlg::kIdInstalled));
    auto* faxes = qobject_cast<QComboBox*>(dlg.Item(PrefsDlg::kIdFaxList));
    auto* paging = qobject_cast<QLineEdit*>(dlg.Item(PrefsDlg::kIdPagingCommand));
    ASSERT_TRUE(installed && faxes && paging);
    EXPECT_TRUE(installed->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.Item(PrefsDlg::kIdSelectedWP))->isChecked());
    EXPECT_EQ(faxes->currentText(), QStringLiteral("<None>"));
    // With no fax manager chosen there is no directory to enter.
    EXPECT_FALSE(dlg.Item(PrefsDlg::kIdFaxDir)->isEnabled());
    // Unchecking Installed of the selected word processor makes ad-hoc letters internal.
    installed->click();
    faxes->setCurrentIndex(faxes->findData(0));
    // Qt emits activated only for a choice made by the user, not from setCurrentIndex(), so
    // without this line the dialog would not hear of the change.
    emit faxes->activated(faxes->currentIndex());   // as the user's choice
    EXPECT_TRUE(dlg.Item(PrefsDlg::kIdFaxDir)->isEnabled());
    // The blanks at both ends are there to be trimmed when the command is stored.
    paging->setText(QStringLiteral("  page %service %pin %message "));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(GetAddHocWP(), kBuiltInWordProcessor);
    EXPECT_FALSE(GetWPInfo(0).bInstalled);
    EXPECT_EQ(GetFaxManager(), 0);
    EXPECT_EQ(GetPagingCommand(), QStringLiteral("page %service %pin %message"));
}

TEST_F(LettersTest, LibreOfficeTurnsTheMergedDocumentIntoAPdfOfEveryLetter)
{
    // Both programs are needed: soffice makes the PDF and pdftotext reads it back.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is missing";
    const QString out = Path(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    // A profile of its own, so that no other LibreOffice of this user is asked.
    SetCustomWPCommand(QStringLiteral("soffice \"-env:UserInstallation=file://%1\" --headless --convert-to pdf --outdir \"%2\" %file")
                           .arg(Path(QStringLiteral("lo-profile")), out));
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunWordProcessorMerge(view, view->Grid(), view->GetVolume(), GetWPInfo(3), false, false, WriteLetter(), 0));
    // The program was started, not waited for: its PDF shows up when it is done.
    QStringList pdfs;
    // Looks every 100 ms and at most 1200 times, about two minutes, and stops at the first PDF.
    for (int wait = 0; wait < 1200 && pdfs.isEmpty(); ++wait) {
        QThread::msleep(100);
        pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    ASSERT_EQ(pdfs.size(), 1);
    QProcess text;
    // The PDF's name can show up in the directory before its content is complete. pdftotext then
    // fails on it and is tried again after a pause, up to 100 times.
    for (int wait = 0; wait < 100; ++wait) {   // until the file is written whole
        text.start(QStringLiteral("pdftotext"), {QDir(out).filePath(pdfs.front()), QStringLiteral("-")});
        text.waitForFinished(30000);
        if (text.exitCode() == 0)
            break;
        QThread::msleep(100);
    }
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* name : {"Dear Adams, Ann,", "Dear Brown, Bob,", "Dear Clark, Cy,"})
        EXPECT_TRUE(pages.contains(QString::fromUtf8(name))) << pages.toStdString();
}

TEST_F(LettersTest, NumberDialogsRefuseBlanksAndRememberTheFormat)
{
    struct Case {
        NumberDlg::Variant variant;
        const char* number;
        const char* service;
        bool bAccepted;
    };
    const Case cases[] = {
        {NumberDlg::kFaxOfContact, "   ", "", false},
        {NumberDlg::kFaxOfContact, " 555-0100 ", "", true},
        {NumberDlg::kPagerOfContact, "1234", "  ", false},
        {NumberDlg::kPagerOfContact, "", "Sky", false},
        {NumberDlg::kPagerOfContact, "1234", "Sky Tel", true},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that a message left by the one before is not taken for this
        // one's.
        m_boxes.boxes.clear();
        NumberDlg dlg(nullptr, c.variant, QStringLiteral("Ann Adams at Acme"));
        dlg.Create();
        EXPECT_EQ(dlg.Item(NumberDlg::kIdName)->property("text").toString(), QStringLiteral("Ann Adams at Acme"));
        qobject_cast<QComboBox*>(dlg.Item(NumberDlg::kIdNumber))->setEditText(QString::fromUtf8(c.number));
        if (c.variant == NumberDlg::kPagerOfContact)
            qobject_cast<QComboBox*>(dlg.Item(NumberDlg::kIdService))->setEditText(QString::fromUtf8(c.service));
        auto* formats = qobject_cast<QComboBox*>(dlg.Item(NumberDlg::kIdFormat));
        // Format 6 is picked in every case; the dialog opened after the loop must show it without
        // being told.
        formats->setCurrentIndex(formats->findData(6));
        dlg.OnOK();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.bAccepted) << c.number << "/" << c.service;
        // The message must appear exactly when the dialog refuses, so this checks both directions.
        EXPECT_EQ(m_boxes.LastText() == QStringLiteral("Cannot be empty."), !c.bAccepted) << c.number;
        if (c.bAccepted) {
            // " 555-0100 " is accepted and comes back as "555-0100".
            EXPECT_EQ(dlg.Number(), QString::fromUtf8(c.number).trimmed());
            EXPECT_EQ(dlg.DialFormat(), 6);
        }
    }
    // The format chosen is the next dialog's.
    NumberDlg next(nullptr, NumberDlg::kFaxOfContact, QString());
    next.Create();
    EXPECT_EQ(qobject_cast<QComboBox*>(next.Item(NumberDlg::kIdFormat))->currentData().toInt(), 6);
}

TEST_F(LettersTest, BroadcastFaxSendsOneDocumentToEveryNumberAndRecordsIt)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    SetCustomFaxManager({QStringLiteral("Recorder"), m_recorder, QStringLiteral("%number %file")});
    SetFaxManager(3);
    const QString letter = WriteLetter();
    // Unlike the merge, the document is sent as it is, without filling in fields for each contact.
    ASSERT_TRUE(BroadcastFaxDocument(view, view->Grid(), view->GetVolume(), 0, letter, false));
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("There were %1 contact(s)").arg(view->Grid().NumRows() - 1)));
    const QList<QStringList> runs = Runs();
    ASSERT_EQ(runs.size(), 1);
    // The command holds just %number and %file, so a run has two arguments.
    ASSERT_EQ(runs[0].size(), 2);
    EXPECT_TRUE(runs[0][0].endsWith(QStringLiteral("0101")));
    EXPECT_TRUE(runs[0][1].endsWith(QStringLiteral(".pdf")));
    // The history names the letter that was picked, although the fax program was given a PDF of
    // it.
    EXPECT_EQ(History(*view, QStringLiteral("Adams")), QStringList{QStringLiteral("Faxed document \"%1\"").arg(letter)});
    EXPECT_TRUE(History(*view, QStringLiteral("Clark")).isEmpty());
}

TEST_F(LettersTest, RemindersPageThroughThePagingProgramOnceOneIsSet)
{
    // It is not called by name here, but it is created before the pager is asked for and lives
    // until the end of the test.
    OutsideLetters letters;
    ReminderPager& pager = Seam<ReminderPager>::Get();
    EXPECT_FALSE(pager.IsConfigured());
    SetPagingCommand(QStringLiteral("\"%1\" %service %pin %message").arg(m_recorder));
    // The same pager object now answers differently, so it has to look at the command at each call
    // rather than keep it.
    EXPECT_TRUE(pager.IsConfigured());
    // The comma parts the service SkyTel from the pin 4711, and the line break in the message has
    // to become a blank.
    ASSERT_TRUE(pager.SendPage(QStringLiteral("SkyTel,4711"), QStringLiteral("Meeting\nat 5")));
    ASSERT_EQ(Runs().size(), 1);
    EXPECT_EQ(Runs()[0], (QStringList{"SkyTel", "4711", "Meeting at 5"}));
}

TEST_F(LettersTest, BroadcastPagingDialogKeepsATrimmedMessageOfPrintableCharacters)
{
    // Stored before the dialog is built, which starts with the last message sent.
    ASSERT_TRUE(SetPagerMsg(QStringLiteral("last one")));
    BroadcastPagingDlg dlg;
    dlg.Create();
    auto* edit = qobject_cast<QLineEdit*>(dlg.Item(BroadcastPagingDlg::kIdMessage));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("last one"));
    EXPECT_EQ(edit->maxLength(), BroadcastPagingDlg::kMessageLimit);
    EXPECT_TRUE(dlg.Item(IDOK)->isEnabled());
    edit->clear();
    edit->insert(QStringLiteral("   "));   // typed: the dialog hears of it
    // Blanks alone are no message, so OK has to stay greyed.
    EXPECT_FALSE(dlg.Item(IDOK)->isEnabled());
    // The tab and the control character each end up as one blank, and the blanks at both ends go.
    // The hex escape stops before the n because that is no hex digit; a word starting with a to f
    // would be drawn into it.
    edit->insert(QStringLiteral("Call\tme\x01now  "));
    EXPECT_TRUE(dlg.Item(IDOK)->isEnabled());
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Message(), QStringLiteral("Call me now"));
    EXPECT_EQ(GetPagerMsg(), QStringLiteral("Call me now"));
}

TEST_F(LettersTest, MergeDialogWithAFaxManagerPromptsOnlyForFax)
{
    // The fax manager and the stored choices come before the dialog, which is expected to open
    // with fax and prompt both checked.
    SetCustomFaxManager({QStringLiteral("Recorder"), m_recorder, QStringLiteral("%number %file")});
    SetFaxManager(3);
    ASSERT_TRUE(SetOutputToFax(1));
    ASSERT_TRUE(SetAskForFax(true));
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    MailFaxMergeDlg dlg(nullptr, view->Grid());
    dlg.Create();
    auto* printer = qobject_cast<QRadioButton*>(dlg.Item(MailFaxMergeDlg::kIdPrinter));
    auto* fax = qobject_cast<QRadioButton*>(dlg.Item(MailFaxMergeDlg::kIdFax));
    auto* prompt = qobject_cast<QCheckBox*>(dlg.Item(MailFaxMergeDlg::kIdPrompt));
    ASSERT_TRUE(printer && fax && prompt);
    EXPECT_TRUE(fax->isChecked());
    EXPECT_TRUE(fax->isEnabled());
    EXPECT_TRUE(prompt->isChecked());
    EXPECT_TRUE(prompt->isEnabled());
    // Asking for the number makes sense for a fax alone, so the prompt greys with the printer and
    // comes back with the fax.
    printer->click();
    EXPECT_FALSE(prompt->isEnabled());
    fax->click();
    EXPECT_TRUE(prompt->isEnabled());
}

// Gives the document chosen, or none (Cancel).
class ScriptedDocumentPicker final : public MergeDocumentPicker {
public:
    bool IsAvailable() const override { return true; }
    std::optional<QString> PickDocument(QWidget*) override
    {
        // Counted on Cancel too, so a caller can tell that the picker was really opened.
        ++runs;
        return chosen;
    }
    // Empty stands for Cancel.
    std::optional<QString> chosen;
    int runs = 0;
};

// Select puts the document chosen in the document picker into the
// document box of both dialogs; Cancel there changes nothing; without a
// picker Select is greyed.
TEST_F(LettersTest, SelectFillsTheDocumentBoxFromTheDocumentPicker)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    const QString letter = WriteLetter();
    // Takes the common base class, so the same steps serve the merge and the broadcast dialog.
    const auto run = [&](MergeDocumentDlg& dlg) {
        dlg.Create();
        auto* select = qobject_cast<QAbstractButton*>(dlg.Item(MergeDocumentDlg::kIdSelect));
        auto* document = qobject_cast<QComboBox*>(dlg.Item(MergeDocumentDlg::kIdDocument));
        if (!select || !document) {
            ADD_FAILURE() << "no Select or no document box";
            return;
        }
        // A picker is installed when the seam holds something other than its default object, hence
        // the comparison of addresses.
        const bool bPicker = &Seam<MergeDocumentPicker>::Get() != &Seam<MergeDocumentPicker>::Default();
        EXPECT_EQ(select->isEnabled(), bPicker);
        if (!bPicker)
            return;
        document->setEditText(QStringLiteral("typed.rtf"));
        // The cast holds because the loop below installs no other picker than the scripted one.
        auto& picker = static_cast<ScriptedDocumentPicker&>(Seam<MergeDocumentPicker>::Get());
        // First round: the picker is cancelled, and the typed name must stay.
        picker.chosen.reset();
        select->click();
        EXPECT_EQ(document->currentText(), QStringLiteral("typed.rtf"));
        picker.chosen = letter;
        select->click();
        // One run for the Cancel and one for the choice. The count goes on between dialogs unless
        // it is reset, as the loop does before the second dialog.
        EXPECT_EQ(picker.runs, 2);
        EXPECT_EQ(document->currentText(), letter);
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Document(), letter);
    };
    for (const bool bPicker : {false, true}) {
        ScriptedDocumentPicker picker;
        // The scope is declared after the picker and so ends before it, leaving no seam pointing
        // at a destroyed object. Left empty, it keeps the default in place for the first pass.
        std::optional<SeamScope<MergeDocumentPicker>> scope;
        if (bPicker)
            scope.emplace(picker);
        MailFaxMergeDlg merge(nullptr, view->Grid());
        run(merge);
        picker.runs = 0;
        BroadcastFaxDlg broadcast(nullptr, view->Grid());
        run(broadcast);
    }
}

TEST_F(LettersTest, AClipboardTextOfManyContactsIsNotCut)
{
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    auto& table = static_cast<ContactVol&>(view->GetVolume());
    for (int n = 0; n < 400; ++n) {
        ContactRec rec(table);
        rec.Clear();
        // Padded to three digits, so the names run from Name000 to Name399 and all have the same
        // length.
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Name%1").arg(n, 3, 10, QLatin1Char('0'))), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_COMPANY, QString(40, u'c')), kDbOk);
        ASSERT_EQ(rec.SetString(FID_CONTACT_WORK_STREET1, QString(40, u's')), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
    }
    const QString everyTable;
    // The rows went straight into the volume, so the view has to be told before its grid is read.
    view->OnUpdate(nullptr, &everyTable);
    const QString text = ContactBlocksText(view->Grid(), view->GetVolume(), 0, false);
    // Name, company and street with their line ends make 7 + 40 + 40 + 6 = 93 bytes, so 400
    // contacts give at least 37,200. Without the streets it would be about 20,400, below the
    // limit.
    EXPECT_GT(text.toUtf8().size(), 30000);
    // The last of the new names still has its company after it, so the end of the text is whole.
    EXPECT_TRUE(text.contains(QStringLiteral("Name399\r\n") + QString(40, u'c')));
    // Adams, Brown and Clark do not contain "Name", so the count covers just the contacts added
    // here.
    EXPECT_EQ(text.count(QStringLiteral("Name")), 400);
}

TEST_F(LettersTest, WriteLetterToAnOutsideWordProcessorOpensANewDocumentBesideTheClipboard)
{
    FakeShell shell;
    // The program has to be found by the shell and also be marked as enabled in the preferences,
    // and then be chosen for ad-hoc letters.
    shell.installed.insert(QStringLiteral("soffice"), QStringLiteral("/usr/bin/soffice"));
    ASSERT_TRUE(m_profile.Write(ProfileFile::Private, "Preferences", "sofficeEnabled", "1"));
    SetAddHocWP(0);
    ContactView* view = OpenContacts();
    ASSERT_NE(view, nullptr);
    view->Grid().SelectAll();
    OutsideLetters letters;
    letters.WriteLetter(*view);
    ASSERT_EQ(shell.starts.size(), 1);
    // No file is passed: Writer opens an empty document, and the addresses wait on the clipboard
    // to be pasted.
    EXPECT_EQ(shell.starts.front(), (QStringList{"/usr/bin/soffice", "--writer"}));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Acme \"Rockets\", Inc.\r\n")));
}

}  // namespace
