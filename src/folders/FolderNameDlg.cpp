/*
 * Runs the dialog that makes a folder or changes the name and table file of an existing one.
 * Execute first calls Prepare, which opens the pool for the life of the dialog and reads the
 * stored values that InitControls shows. On OK, CheckOK reads the record again, lets CheckFile
 * test a typed file name, and writes the record last. A uid of 0 means a new folder throughout;
 * after the insert m_uid holds the uid the record was given.
 */
#include "folders/FolderNameDlg.h"

#include "folders/FolderDocument.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderStrings.h"
#include "folders/FolderVol.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WaitCursor.h"
#include "framework/stddialogs/FileDlg.h"
#include "platform/dbengine/DbSession.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

constexpr unsigned kRenameQuestionId = 10462;

// Both templates share these controls. InitControls puts the document's noun in place of %s and
// shows just one of the two file controls, the label or the edit.
constexpr CtrlSpec kControls[] = {
    {.id = 1450, .kind = CtrlKind::Label, .caption = "%s &Name:", .row = 0, .col = 0},
    {.id = FolderNameDlg::kNameId, .kind = CtrlKind::Edit, .limit = FolderPoolVol::kNameLength, .row = 1, .col = 0},
    {.id = 1451, .kind = CtrlKind::Label, .caption = "&File Associated with %s:", .row = 2, .col = 0},
    {.id = FolderNameDlg::kExistingFileId, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 3, .col = 0},
    {.id = FolderNameDlg::kFileId, .kind = CtrlKind::Edit, .limit = 260, .row = 4, .col = 0},
    {.id = FolderNameDlg::kBrowseId, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 4, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kNewTemplate{.id = 10254, .caption = "New %s", .controls = kControls};
constexpr DialogTemplate kRenameTemplate{.id = 10253, .caption = "Rename %s", .controls = kControls};

QString EditText(const QWidget* dialog, unsigned id)
{
    auto* edit = FindControlAs<QLineEdit>(dialog, id);
    return edit ? edit->text() : QString();
}

}  // namespace

FolderNameDlg::FolderNameDlg(QWidget* parent, FolderDocument& document, std::int32_t uid)
    : Dialog(parent, uid == 0 ? kNewTemplate : kRenameTemplate), m_document(document), m_uid(uid)
{
}

FolderNameDlg::~FolderNameDlg() = default;

// Opens the pool and, for an existing folder, reads its name and file. The pool stays open in
// m_pool, as CheckOK works on it later.
bool FolderNameDlg::Prepare()
{
    m_pool = std::make_unique<FolderPoolVol>();
    if (!m_pool->Open())
        return false;
    if (m_uid != 0) {
        FolderPoolRec rec(*m_pool);
        if (m_pool->FindUid(m_uid) != 0 || rec.Read() != kDbOk) {
            WarningBox(kUnableToLocateId, qUtf8Printable(m_document.GetFolderNoun()));
            return false;
        }
        m_initialName = rec.GetString(FolderPoolVol::kName);
        m_storedFile = rec.GetString(FolderPoolVol::kFileName).toUpper();
    }
    return true;
}

// The record is read before the dialog appears, so a folder that is gone ends here with a message
// and no window.
bool FolderNameDlg::Execute()
{
    m_bReady = Prepare();
    if (!m_bReady)
        return false;
    return Dialog::Execute();
}

unsigned FolderNameDlg::InitControls()
{
    const QString noun = m_document.GetFolderNoun();
    setWindowTitle(QString(windowTitle()).replace(QStringLiteral("%s"), noun));
    for (const unsigned id : {1450u, 1451u})
        if (QWidget* label = Item(id))
            SetItemText(id, label->property("text").toString().replace(QStringLiteral("%s"), noun));
    if (auto* name = FindControlAs<QLineEdit>(this, kNameId))
        name->setText(m_initialName);
    const std::optional<QString> path = ResolveFolderFile(m_storedFile);
    // A folder whose table exists shows its file as a plain label and cannot change it here. A new
    // folder has no stored file, ResolveFolderFile answers nullopt for it, and the edit is shown.
    const bool bExisting = path && FolderVol::ExamineTableFile(*path) == FolderVol::FileKind::Table;
    if (bExisting) {
        SetItemText(kExistingFileId, m_storedFile);
        EnableItem(kBrowseId, false);
    } else if (auto* file = FindControlAs<QLineEdit>(this, kFileId)) {
        file->setText(m_storedFile);
    }
    // CheckOK goes by this flag: while the file is only a label, the record's file name is left
    // alone.
    m_bFileShown = !bExisting;
    ShowItem(kExistingFileId, bExisting);
    ShowItem(kFileId, !bExisting);
    // OK needs a name that is more than blanks, since the folder lists pass over records without a
    // name. A new folder therefore starts with OK disabled.
    EnableItem(1, !m_initialName.trimmed().isEmpty());
    return kNameId;
}

void FolderNameDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kNameId && IsEditChangeNotify(command.code))
        EnableItem(1, !EditText(this, kNameId).trimmed().isEmpty());
    if (command.id != kBrowseId)
        return;
    SaveFileDlg browse(this, GetDatabaseDir(), LoadResString(12870), LoadResString(12872), LoadResString(10264),
                       LoadResString(12871), 10405, m_document.GetMaxFileNameLength());
    if (!browse.Execute())
        return;
    const QFileInfo chosen(browse.GetPathName());
    // Canonical paths make two spellings of one directory equal, links included. A file in the
    // data directory is shown by its bare name; one from elsewhere keeps its full path, which
    // CheckFile then refuses through ResolveFolderFile.
    const bool bInDataDir = QFileInfo(chosen.absolutePath()).canonicalFilePath()
                            == QFileInfo(GetDatabaseDir()).canonicalFilePath();
    if (auto* file = FindControlAs<QLineEdit>(this, kFileId))
        file->setText(bInDataDir ? chosen.fileName() : chosen.absoluteFilePath());
}

// Turns the typed text into a name that can be stored, and sets stored only when it answers true.
bool FolderNameDlg::CheckFile(const QString& text, QString& stored)
{
    QFileInfo typed(text);
    // Takes off the typed suffix and its dot before adding the table extension: "Work.txt" has 8
    // characters and a suffix of 3, so 8 - 3 - 1 = 4 leaves "Work". A name without a suffix is
    // kept whole.
    QString path = text.left(text.size() - typed.suffix().size() - (typed.suffix().isEmpty() ? 0 : 1));
    path += GetTableExtension();
    const QString baseName = QFileInfo(path).completeBaseName();
    // The limit counts the name without its extension.
    if (baseName.size() > m_document.GetMaxFileNameLength()) {
        ErrorBox("The file name cannot have more than %d character(s).", m_document.GetMaxFileNameLength());
        return false;
    }
    const std::optional<QString> full = ResolveFolderFile(path);
    if (!full) {
        WarningBox(kInvalidFolderFileId, qUtf8Printable(path));
        return false;
    }
    std::vector<DbFieldDesc> fields;
    switch (FolderVol::ExamineTableFile(*full, &fields)) {
    case FolderVol::FileKind::Missing: {
        {
            // Proves that the name can be used; the folder makes its table when first opened.
            WaitCursor wait;
            // The probe lives in a block of its own, so it is gone before a table may be renamed
            // to the same path below.
            FolderVol probe(*full);
            if (!probe.Open())
                return false;
            (void)probe.Close();         // reported inside; the name has proved usable
            (void)probe.DeleteTable();   // reported inside; a left empty table is the one the folder makes
        }
        const std::optional<QString> old = ResolveFolderFile(m_storedFile);
        // Nothing is renamed for a new folder, as it has no old file. Otherwise the old table
        // takes the new name, but only after the user agrees and the document allows it.
        if (old && *old != *full && FolderVol::ExamineTableFile(*old) == FolderVol::FileKind::Table) {
            if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, LoadResString(57344),
                               FormatResString(kRenameQuestionId, qUtf8Printable(*old))) != IDYES)
                return false;
            if (!m_document.CanRenameFolderFile(*old, *full))
                return false;
            FolderVol oldTable(*old);
            if (oldTable.RenameTable(*full) != kDbOk)
                return false;
        }
        break;
    }
    // A table with the wrong fields falls through to the same message as a file that is no table
    // at all.
    case FolderVol::FileKind::Table:
        if (m_document.IsValidFolderTable(fields))
            break;
        [[fallthrough]];
    case FolderVol::FileKind::NotATable:
        ErrorBox("\"%s\" is not a valid %s file.", qUtf8Printable(*full), qUtf8Printable(m_document.GetFolderNoun()));
        return false;
    }
    // Only the bare name is kept. ResolveFolderFile has shown that the file belongs in the tables'
    // directory and builds the path again from the name.
    stored = QFileInfo(*full).fileName();
    return true;
}

// The changes are gathered in rec and written at the end, so a refused file name or a failed field
// leaves the stored record as it was and the dialog open.
bool FolderNameDlg::CheckOK()
{
    FolderPoolRec rec(*m_pool);
    if (m_uid != 0) {
        if (m_pool->FindUid(m_uid) != 0 || rec.Read() != kDbOk) {
            WarningBox(kUnableToLocateId, qUtf8Printable(m_document.GetFolderNoun()));
            return false;
        }
    } else {
        rec.Clear();
    }
    const QString name = EditText(this, kNameId);
    // A new folder gets its name set in any case, an old one only when the text differs.
    // m_bChanged follows the name alone.
    if (m_uid == 0 || name != rec.GetString(FolderPoolVol::kName)) {
        if (rec.SetString(FolderPoolVol::kName, name.left(FolderPoolVol::kNameLength)) != kDbOk)
            return false;
        m_bChanged = true;
    }
    if (m_bFileShown) {
        const QString text = EditText(this, kFileId).trimmed();
        if (!text.isEmpty()) {
            QString stored;
            if (!CheckFile(text, stored))
                return false;
            if (rec.SetString(FolderPoolVol::kFileName, stored) != kDbOk)
                return false;
            if (m_uid == 0 && rec.SetShort(FolderPoolVol::kUseDefaultLabels, 1) != kDbOk)
                return false;
            // m_fileName is set only for a name typed here. An emptied edit blanks the field of an
            // existing folder, and GetFolderFile then makes up a file name when the folder is next
            // opened.
            m_fileName = stored;
        } else if (m_uid != 0) {
            if (rec.SetBlank(FolderPoolVol::kFileName) != kDbOk)
                return false;
        }
    }
    m_name = name;
    if (m_uid != 0)
        return rec.Modify() == kDbOk;
    // The record type is the leading key field by which the lists find their folders, so it has to
    // be set before the insert.
    if (rec.SetShort(FolderPoolVol::kViewType, static_cast<std::int16_t>(m_document.GetRecordType())) != kDbOk || rec.Insert(false) != 0)
        return false;
    m_uid = rec.GetUid();
    return true;
}
