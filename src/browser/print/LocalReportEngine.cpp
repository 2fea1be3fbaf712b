/*
 * Carries out the steps of a report: the designer window for designing, and a run that collects
 * its records before anything is drawn. BeginRun reads the definition and binds each field through
 * the host; the entries from Fields() are then filled for each record and TakeRecord copies them;
 * EndRun renders the copies and empties the run. The position of a field in m_fields is also the
 * position of its cell in every row, so the list must not change between BeginRun and EndRun.
 */
#include "browser/print/LocalReportEngine.h"

#include "framework/print/PrintJob.h"
#include "platform/reports/ReportDesigner.h"
#include "platform/reports/ReportRenderer.h"
#include "platform/reports/ReportSource.h"
#include "util/Directories.h"
#include "util/MessageBox.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

enum : unsigned { kInvalidFieldId = 12936 };  // "Field "%s" is not a valid field for this table."

// The records of a run as the renderer reads them.
template <class Fields, class Rows>
class CollectedRows final : public ReportSource {
public:
    // Keeps references only, so the fields and rows must outlive this reader.
    CollectedRows(const Fields& fields, const Rows& rows) : m_fields(fields), m_rows(rows) {}
    int BindField(const QString& name) override
    {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    // Starts before the first row, so it must have answered true before Text or Number is called.
    // It cannot go back: a second pass needs a new reader.
    bool NextRow() override { return ++m_row < static_cast<int>(m_rows.size()); }
    QString Text(int field) override { return At(field).text; }
    std::optional<double> Number(int field) override { return At(field).number; }

private:
    const auto& At(int field) const { return m_rows[static_cast<std::size_t>(m_row)][static_cast<std::size_t>(field)]; }
    const Fields& m_fields;
    const Rows& m_rows;
    int m_row = -1;
};

// The field part of a report field name, as a heading.
QString CaptionOf(const QString& name)
{
    // "Orders->Ship_Date" becomes "Ship Date"; a name without an arrow is used whole.
    const qsizetype arrow = name.indexOf(QLatin1String("->"));
    QString part = arrow < 0 ? name : name.mid(arrow + 2);
    return part.replace(QLatin1Char('_'), QLatin1Char(' '));
}

}  // namespace

template <> ReportEngine& Seam<ReportEngine>::Default()
{
    static LocalReportEngine engine;
    return engine;
}

LocalReportEngine::LocalReportEngine() = default;

LocalReportEngine::~LocalReportEngine()
{
    // A window may only go while the application lives (the default engine
    // outlives it; the program closed the designer before).
    if (QCoreApplication::instance())
        delete m_designer.data();
}

int LocalReportEngine::StartDesigner(const QString& designPath, Host& host)
{
    ReportDesigner::Callbacks callbacks;
    // The callbacks hold the host by reference and are used after StartDesigner has returned, so
    // the host must live until the designer has closed.
    callbacks.pick = [&host](bool bSortField) -> std::optional<ReportDesigner::PickedField> {
        FieldEntry entry;
        if (!host.PickField(entry, bSortField ? 1 : 0))
            return std::nullopt;
        // A length of 20 gives a width of 50 mm; a length of 4 is raised from 10 to 15, and one of
        // 40 is cut from 100 to 80.
        ReportDesigner::PickedField picked;
        picked.name = entry.name;
        picked.caption = CaptionOf(entry.name);
        // About 2.5 mm a character, within a page's reach.
        picked.widthMm = std::clamp(entry.length * 5 / 2, 15, 80);
        if (entry.valueType == kInteger || entry.valueType == kDecimal)
            picked.align = ReportDefinition::Align::Right;
        return picked;
    };
    callbacks.bind = [&host](const QString& name) {
        FieldEntry entry;
        entry.name = name;
        return host.BindField(entry, 0);
    };
    // The designer may still be running its own code when it reports the close, so its deletion
    // waits for the event loop. The pointer is cleared before the host is told, so IsSessionActive
    // already answers false there.
    callbacks.closed = [this, &host] {
        if (m_designer)
            m_designer->deleteLater();
        m_designer = nullptr;
        host.SessionEnded();
    };
    // The window is owned here until its design is loaded, so a file that cannot be read frees it
    // and m_designer is not touched. An empty path opens the designer without loading.
    auto designer = std::make_unique<ReportDesigner>(designPath, GetReportsDir(), std::move(callbacks));
    if (!designPath.isEmpty() && !designer->Load())
        return kCannotRead;
    m_designer = designer.release();
    m_designer->show();
    return 0;
}

int LocalReportEngine::BeginRun(const QString& printPath, Destination destination, Host& host)
{
    // Drops what a run that never reached EndRun may have left.
    m_fields.clear();
    m_rows.clear();
    if (ReportDefinition::Read(printPath, m_definition) != ReportDefinition::ReadResult::Ok)
        return kCannotRead;
    m_destination = destination;
    std::vector<QString> names;
    for (const ReportDefinition::Column& column : m_definition.columns)
        names.push_back(column.field);
    // The grouping field need not be a column, yet the renderer has to find its value in every
    // row.
    if (!m_definition.groupField.isEmpty())
        names.push_back(m_definition.groupField);
    for (const QString& name : names) {
        // A field used twice is bound once, whatever its case: "Total" and "TOTAL" share one
        // entry.
        const bool known = std::any_of(m_fields.begin(), m_fields.end(),
                                       [&](const FieldEntry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (known)
            continue;
        FieldEntry entry;
        entry.name = name;
        if (!host.BindField(entry, static_cast<int>(m_fields.size()))) {
            WarningBox(kInvalidFieldId, name.toUtf8().constData());
            // Leaves no half-bound list behind for a run that will not take place.
            m_fields.clear();
            return kUnknownField;
        }
        // The renderer finds it again by the name the report stores.
        entry.name = name;
        m_fields.push_back(entry);
    }
    return 0;
}

int LocalReportEngine::TakeRecord()
{
    std::vector<Cell> row;
    row.reserve(m_fields.size());
    for (const FieldEntry& entry : m_fields) {
        // The text is copied because the same entries are filled again for the next record.
        Cell cell{entry.text, std::nullopt};
        // A blank field keeps its number empty, which sets it apart from a real 0.
        if (!entry.blank && entry.valueType == kInteger)
            cell.number = entry.integer;
        else if (!entry.blank && entry.valueType == kDecimal)
            cell.number = entry.decimal;
        row.push_back(std::move(cell));
    }
    m_rows.push_back(std::move(row));
    return 0;
}

void LocalReportEngine::EndRun()
{
    CollectedRows source(m_fields, m_rows);
    if (m_destination == kScreen) {
        QPrintPreviewDialog dialog;
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* printer) {
            // The preview can ask for the pages repeatedly, and a reader is used up after one
            // pass, so each request starts with a new one.
            CollectedRows again(m_fields, m_rows);
            (void)ReportRenderer::Render(m_definition, again, *printer);
        });
        dialog.exec();
    } else {
        PrintJob job;
        if (job.Start(nullptr, m_definition.title, m_pdfPath)) {
            (void)ReportRenderer::Render(m_definition, source, *job.Painter(), *job.Printer());
            (void)job.EndDoc();  // the job reports its own failures
        }
    }
    // Only now, after the preview has closed or the job has ended, may these go: the readers refer
    // to them.
    m_fields.clear();
    m_rows.clear();
}

// The QPointer becomes null by itself when the window is destroyed, so this holds even if the
// closed callback did not run.
bool LocalReportEngine::IsSessionActive() const { return m_designer != nullptr; }

bool LocalReportEngine::QueryEndSession()
{
    if (m_designer)
        m_designer->close();
    return true;
}
