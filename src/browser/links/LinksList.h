#pragma once
// The rows of the links and history views of one record: every link and
// history entry in which the record is hook or chain, the other side shown,
// newest first (a new row goes above rows of the same date), a notes row
// below a row whose linked record has notes. Each row keeps the linked
// record's whole table path.
#include "browser/links/LinkInfo.h"

#include <QString>

#include <cstdint>
#include <vector>

class LinksList {
public:
    struct Row {
        LinkInfo link;              // the linked record (whole table path)
        std::int32_t linkUid = 0;   // "_Uid" of the LINKS record
        bool bNotesRow = false;     // the notes of the row above
        QString Text() const { return bNotesRow ? link.extraText : link.description; }
    };

    // Loads the rows of the record (links and history alike). With
    // [Browser] UpdateLinks the application fills each linked record's
    // description and notes from the record itself and leaves out the links
    // whose record it cannot find.
    void Load(const LinkInfo& record);
    void Clear() { m_rows.clear(); }

    const LinkInfo& Record() const { return m_record; }
    const std::vector<Row>& Rows() const { return m_rows; }
    int NumRows() const { return static_cast<int>(m_rows.size()); }
    // The rows that are not notes rows.
    int LinkCount() const;
    // "%d link(s) found"
    QString CountText() const;

    // A link to a record type that takes no part in links adds nothing.
    void AddRow(const LinkInfo& link, std::int32_t linkUid);
    // Removes a link's row and its notes row (a notes row's index means the
    // link above it); the index of the row removed, -1 for none.
    int RemoveRow(int index);
    // The notes of a link (the row's or the row above's): its notes row
    // shows them, made or removed as they become filled or empty.
    void SetNotes(int index, const QString& notes);
    // The index of the link's description row (a notes row's: the row above).
    int LinkRowOf(int index) const;

private:
    LinkInfo m_record;
    std::vector<Row> m_rows;
};
