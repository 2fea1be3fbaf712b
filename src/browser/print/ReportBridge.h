#pragma once
// The bridge between the browse views and the report engine: it starts the
// designer for a new or an existing report, runs a report over the rows of
// a view, answers the engine's requests for fields (a field picked in a
// dialog, a stored field bound by its name) and hands it each record's
// values. A session ties the engine to one view, the current report view,
// until the engine says it has ended; only one session exists at a time.
//
// Report field names: the view title's letters and digits (at most 39),
// "->", and the field's display name with every other character made "_".
#include "browser/view/BrowseView.h"
#include "browser/print/ReportEngine.h"
#include "util/Seam.h"

#include <QPointer>
#include <QString>

class FieldDesc;
class Volume;
class ReportBridge;

template <> ReportBridge& Seam<ReportBridge>::Default();

class ReportBridge final : public ReportEngine::Host {
public:
    // The program's services' bridge (Seam<ReportBridge>), else one made on first use.
    static ReportBridge& Get();

    ReportBridge() = default;
    // A session still open ends with its bridge.
    ~ReportBridge() override;
    ReportBridge(const ReportBridge&) = delete;
    ReportBridge& operator=(const ReportBridge&) = delete;

    // Once per run of the program; true when the bridge is ready.
    [[nodiscard]] bool InitReportParams();
    void StartReportDesigner(BrowseView& view, bool bNew);
    // path empty: the Print Report dialog chooses it, the scope and the
    // destination; bPreview is the destination otherwise.
    void RunReport(BrowseView& view, bool bPreview, const QString& path, int scope);
    // No session and no current report view.
    bool CanStartReport() const;
    void EndReportSession();
    // False when the engine's open session refuses to end.
    bool CanEndReportSession();
    BrowseView* CurrentReportView() const { return m_curView; }

    // The .fp file's description, else "None".
    static QString GetReportDescription(const QString& path);
    static QString ReportTablePart(const QString& viewTitle);
    static QString ReportFieldPart(const QString& displayName);
    // Describes the entry with the table's field; false (after the BLOB
    // message) for binary, OLE and graphic fields.
    [[nodiscard]] static bool DescribeEntry(ReportEngine::FieldEntry& entry, Volume& table, std::uint16_t field,
                              std::uint16_t recordType);
    [[nodiscard]] static bool FindReportFieldByName(ReportEngine::FieldEntry& entry, Volume& table, std::uint16_t recordType);
    // The value of the table's current record; false stops the run.
    [[nodiscard]] static bool PutReportField(ReportEngine::FieldEntry& entry, Volume& table, std::uint16_t recordType);

    // The engine's callbacks.
    bool PickField(ReportEngine::FieldEntry& entry, int flag) override;
    bool BindField(ReportEngine::FieldEntry& entry, int id) override;
    void SessionEnded() override { EndReportSession(); }

private:
    [[nodiscard]] bool CheckReady();
    void SendReportRows(int scope);
    [[nodiscard]] bool PutReportRow();

    int m_state = -1;  // -1 not tried, 1 ready, 0 failed
    bool m_session = false;
    QPointer<BrowseView> m_curView;
    // A designer outlives no view: the view's end ends the session.
    QMetaObject::Connection m_viewGone;
    QString m_designPath;
    QString m_printPath;
};
