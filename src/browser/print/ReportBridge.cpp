/*
 * Carries one report session at a time between a browse view and the report engine. A start first
 * passes CheckReady, then records the view, because the callbacks PickField and BindField look up
 * fields through it. A designer's session lasts until the engine reports its end, the view dies or
 * the bridge goes; a run opens and closes its session within one call and writes the rows' values
 * into the engine's own field entries. The session flag and the view pointer together decide
 * whether a new start is allowed.
 */
#include "browser/print/ReportBridge.h"

#include "browser/view/BrowseView.h"
#include "browser/print/PrintReportDlg.h"
#include "browser/print/ReportFileDlg.h"
#include "browser/view/RowCursor.h"
#include "browser/print/SelectReportFieldDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/FieldDesc.h"
#include "db/FieldKind.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/mdi/DocTemplate.h"
#include "platform/reports/ReportDefinition.h"
#include "util/Date.h"
#include "browser/base/BrowserAssert.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

namespace {

// Texts with a placeholder need a matching argument at the call: 12933 takes an int, 12935 and
// 12936 a char pointer.
enum : unsigned {
    kNoneId = 11335,             // "None"
    kNotInitializedId = 12932,   // "Report not initialized"
    kEditorErrorId = 12933,      // "Error calling the report editor, code: %d"
    kNoFirstRecordId = 12934,    // "Unable to select first record."
    kOtherViewId = 12935,        // "To print or preview this report you must have the view "%s" active."
    kInvalidFieldId = 12936,     // "Field "%s" is not a valid field for this table."
    kAlreadyActiveId = 12948,    // "Report is already active."
    kBlobId = 12949,             // "BLOB type is not supported!"
};

// This file's number among the browser's report sites.
constexpr std::uint32_t kFileReportBridge = 27;
constexpr int kMaxTablePart = 39;
constexpr int kMemoLength = 32000;

bool IsBlobValue(std::uint16_t kind) { return kind == kFieldBinary || kind == kFieldOle || kind == kFieldGraphic; }

// Gives the bytes for a %s argument. Used as a temporary inside the call, the array lives until
// the message box returns, so its constData stays valid.
QByteArray Local(const QString& text) { return text.toUtf8(); }

}  // namespace

template <>
ReportBridge& Seam<ReportBridge>::Default()
{
    static ReportBridge bridge;
    return bridge;
}

ReportBridge& ReportBridge::Get() { return Seam<ReportBridge>::Get(); }

// Only the first call changes anything: -1 becomes 1, and the path and the session flag are reset.
// Later calls just report the state and leave an open session alone.
bool ReportBridge::InitReportParams()
{
    if (m_state < 0) {
        m_designPath.clear();
        m_session = false;
        m_state = 1;
    }
    return m_state == 1;
}

bool ReportBridge::CanStartReport() const { return !m_session && !m_curView; }

ReportBridge::~ReportBridge()
{
    // The engine's session goes with its host: no designer is left asking a bridge that is gone.
    if (m_session)
        (void)Seam<ReportEngine>::Get().QueryEndSession();
    EndReportSession();
}

// Can be called in any state, since disconnecting an empty or used connection does nothing.
// Dropping the connection keeps a later death of this view from ending a session that belongs to
// another.
void ReportBridge::EndReportSession()
{
    QObject::disconnect(m_viewGone);
    m_session = false;
    m_curView = nullptr;
}

bool ReportBridge::CanEndReportSession()
{
    return !m_session || Seam<ReportEngine>::Get().QueryEndSession();
}

bool ReportBridge::CheckReady()
{
    if (!InitReportParams()) {
        WarningBox(kNotInitializedId);
        return false;
    }
    // The view is tested besides the flag because RunReport sets it before BeginRun and the flag
    // only afterwards; a start in between is refused too.
    if (m_session || m_curView) {
        WarningBox(kAlreadyActiveId);
        return false;
    }
    return true;
}

void ReportBridge::StartReportDesigner(BrowseView& view, bool bNew)
{
    if (!CheckReady())
        return;
    if (bNew) {
        m_designPath.clear();
    } else {
        ReportFileDlg dlg(&view);
        if (!dlg.Execute())
            return;
        m_designPath = dlg.GetPath();
    }
    // Both are set before the call, so that a field request made while the designer starts finds
    // its view. A nonzero code undoes them.
    m_curView = &view;
    m_session = true;
    const int code = Seam<ReportEngine>::Get().StartDesigner(m_designPath, *this);
    if (code != 0) {
        WarningBox(kEditorErrorId, code);
        EndReportSession();
        return;
    }
    // Its fields would have no table left to come from.
    m_viewGone = QObject::connect(&view, &QObject::destroyed, [this] {
        // The QPointer already reads null when destroyed is emitted, so the flag tells whether the
        // engine must be asked. Its answer cannot keep the view, and the state is cleared either
        // way.
        if (m_session)
            (void)Seam<ReportEngine>::Get().QueryEndSession();
        EndReportSession();
    });
}

void ReportBridge::RunReport(BrowseView& view, bool bPreview, const QString& path, int scope)
{
    if (!CheckReady())
        return;
    // The caller's bPreview and scope count only with a given path; otherwise the dialog's answers
    // replace them.
    if (path.isEmpty()) {
        PrintReportDlg dlg(&view, view.Grid());
        if (!dlg.Execute())
            return;
        m_printPath = dlg.GetPath();
        bPreview = dlg.IsPreview();
        scope = dlg.GetScope();
    } else {
        m_printPath = path;
    }
    ReportEngine& engine = Seam<ReportEngine>::Get();
    // The fields are bound against the view while the run begins.
    m_curView = &view;
    if (engine.BeginRun(m_printPath, bPreview ? ReportEngine::kScreen : ReportEngine::kPrinter, *this) != 0) {
        // The session flag is still false here, so only the view has to be released.
        m_curView = nullptr;
        return;
    }
    m_session = true;
    SendReportRows(scope);
    engine.EndRun();
    EndReportSession();
}

void ReportBridge::SendReportRows(int scope)
{
    if (!m_curView)
        return;
    RowCursor cursor(m_curView->Grid(), scope, true);
    if (!cursor.IsStarted() || !cursor.First()) {
        WarningBox(kNoFirstRecordId);
        return;
    }
    // First has already placed the cursor, so a row is sent before Next moves on. The view is
    // tested before each row because a callback during the previous one may have ended the session
    // and cleared it.
    do {
        if (!m_curView || !PutReportRow())
            return;
    } while (cursor.Next() != -1);
}

bool ReportBridge::PutReportRow()
{
    ReportEngine& engine = Seam<ReportEngine>::Get();
    Volume& table = m_curView->GetVolume();
    const std::uint16_t type = m_curView->GetDocument().GetRecordType();
    // The entries are filled in place in the engine's own list. One failed field ends the loop
    // before TakeRecord, so a half-filled record is not handed over.
    for (ReportEngine::FieldEntry& entry : engine.Fields())
        if (entry.kind == 0 && !PutReportField(entry, table, type))
            return false;
    return engine.TakeRecord() == 0;
}

QString ReportBridge::GetReportDescription(const QString& path)
{
    return ReportDefinition::Description(path).value_or(LoadResString(kNoneId));
}

// The limit counts the characters kept, not those of the title: "My Contacts (2)" gives
// "MyContacts2".
QString ReportBridge::ReportTablePart(const QString& viewTitle)
{
    QString part;
    for (const QChar c : viewTitle)
        if (c.isLetterOrNumber() && part.size() < kMaxTablePart)
            part += c;
    return part;
}

// The length stays the same: "E-mail Addr." gives "E_mail_Addr_". Different display names can
// become equal this way.
QString ReportBridge::ReportFieldPart(const QString& displayName)
{
    QString part = displayName;
    for (QChar& c : part)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return part;
}

// The field must be a number from 1 to NumFields, as its descriptor is used at once. The entry is
// untouched when a BLOB is refused.
bool ReportBridge::DescribeEntry(ReportEngine::FieldEntry& entry, Volume& table, std::uint16_t field,
                                 std::uint16_t recordType)
{
    const FieldDesc* desc = table.GetField(field);
    const std::uint16_t kind = desc->GetDisplayKind();
    if (IsBlobValue(kind) || IsBlobValue(desc->GetStorageKind())) {
        WarningBox(kBlobId);
        return false;
    }
    entry.kind = 0;
    entry.name = ReportTablePart(GetViewTitle(recordType)) + QLatin1String("->") + ReportFieldPart(desc->GetDisplayName());
    entry.recordType = recordType;
    entry.field = field;
    entry.length = desc->GetDisplayWidth();
    entry.decimals = 0;
    switch (kind) {
    case kFieldShort:
    case kFieldLong: entry.valueType = ReportEngine::kInteger; break;
    case kFieldDate: entry.valueType = ReportEngine::kDate; break;
    case kFieldMoney:
    case kFieldNumber:
        entry.valueType = ReportEngine::kDecimal;
        entry.decimals = 2;
        break;
    case kFieldLogical: entry.valueType = ReportEngine::kLogical; break;
    case kFieldMemo:
        entry.valueType = ReportEngine::kText;
        // Replaces the display width, so that PutReportField cuts memo text at 32000 characters
        // and not at the column's width.
        entry.length = kMemoLength;
        break;
    default: entry.valueType = ReportEngine::kText; break;
    }
    return true;
}

bool ReportBridge::FindReportFieldByName(ReportEngine::FieldEntry& entry, Volume& table, std::uint16_t recordType)
{
    const qsizetype arrow = entry.name.indexOf(QLatin1String("->"));
    // In "MyContacts->Last_Name" the arrow is at 10, so the field part starts at 12. Since this
    // part alone can match, a report stored under another view title still binds; DescribeEntry
    // then rewrites the name with the current title.
    const QString fieldPart = arrow < 0 ? entry.name : entry.name.mid(arrow + 2);
    const QString tablePart = ReportTablePart(GetViewTitle(recordType));
    for (std::uint16_t f = 1; f <= table.NumFields(); ++f) {
        const FieldDesc* desc = table.GetField(f);
        if (!desc->IsVisible())
            continue;
        const QString part = ReportFieldPart(desc->GetDisplayName());
        // The lowest-numbered visible field wins when several names reduce to the same part.
        if (part.compare(fieldPart, Qt::CaseInsensitive) == 0
            || (tablePart + QLatin1String("->") + part).compare(entry.name, Qt::CaseInsensitive) == 0)
            return DescribeEntry(entry, table, f, recordType);
    }
    return false;
}

bool ReportBridge::PutReportField(ReportEngine::FieldEntry& entry, Volume& table, std::uint16_t recordType)
{
    if (entry.recordType != recordType) {
        WarningBox(kOtherViewId, Local(GetViewTitle(entry.recordType)).constData());
        return false;
    }
    if (entry.field == 0 || entry.field > table.NumFields()) {
        WarningBox(kInvalidFieldId, Local(entry.name).constData());
        return false;
    }
    Record& record = table.GetRecord();
    const FieldDesc* desc = table.GetField(entry.field);
    const std::uint16_t kind = desc->GetDisplayKind();
    if (IsBlobValue(kind) || IsBlobValue(desc->GetStorageKind())) {
        WarningBox(kBlobId);
        return true;
    }
    // A blank field is handed over blank: a blank date is no date, not today.
    entry.blank = record.IsBlank(entry.field);
    entry.integer = 0;
    entry.decimal = 0;
    // Memo text skips Format and is cut only at the entry's length; no number goes with it.
    if (desc->GetStorageKind() == kFieldMemo) {
        entry.text = record.GetText(entry.field).left(entry.length);
        return true;
    }
    // The lower bound of 1 lets a field of width 0 still show one character.
    entry.text = entry.blank ? QString() : record.Format(entry.field).left(std::max(entry.length, 1));
    if (entry.blank)
        return true;
    switch (kind) {
    case kFieldShort:
    case kFieldLogical: entry.integer = record.GetShort(entry.field); break;
    case kFieldLong: entry.integer = record.GetLong(entry.field); break;
    case kFieldDate: {
        const Date date = record.GetDate(entry.field);
        // The parts stay readable as digits: 7 March 2024 gives 20240000 + 300 + 7 = 20240307.
        entry.integer = date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
        break;
    }
    case kFieldMoney:
    case kFieldNumber: entry.decimal = record.GetDouble(entry.field); break;
    default: break;
    }
    return true;
}

bool ReportBridge::PickField(ReportEngine::FieldEntry& entry, int flag)
{
    BrowserCheck(m_curView != nullptr, MakeErrorCode(kLibBrowser, kFileReportBridge, __LINE__),
                 "NULL != GpoCurBrowseView");
    Volume& table = m_curView->GetVolume();
    SelectReportFieldDlg dlg(m_curView, table, flag > 0);
    // Field 0 stands for no choice, so an accepted dialog can still pick nothing.
    if (!dlg.Execute() || dlg.GetField() == 0)
        return false;
    return DescribeEntry(entry, table, dlg.GetField(), m_curView->GetDocument().GetRecordType());
}

bool ReportBridge::BindField(ReportEngine::FieldEntry& entry, int)
{
    BrowserCheck(m_curView != nullptr, MakeErrorCode(kLibBrowser, kFileReportBridge, __LINE__),
                 "NULL != GpoCurBrowseView");
    return FindReportFieldByName(entry, m_curView->GetVolume(), m_curView->GetDocument().GetRecordType());
}
