#pragma once
// The report designer: a window that makes a new report definition or
// changes one read from its .fp file: the description, title, page header
// and footer, the detail columns (each a field, its caption, width,
// alignment and whether it is summed), the grouping field and the counts.
// The designer knows no table: the program picks a field for it (the pick
// callback) and tells whether a stored field name is still one of its
// fields (the bind callback). It runs on its own until it is closed.
//
// Its controls carry numeric ids (the "ctrlId" property and the object name
// "ctrl_<id>"), as the program's dialogs do.
#include "platform/reports/ReportDefinition.h"

#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;

class ReportDesigner : public QWidget {
public:
    enum : unsigned {
        kIdFileName = 100,
        kIdDescription = 101,
        kIdTitle = 102,
        kIdPageHeader = 103,
        kIdPageFooter = 104,
        kIdColumns = 105,
        kIdAddField = 106,
        kIdRemoveField = 107,
        kIdCaption = 108,
        kIdWidth = 109,
        kIdAlign = 110,
        kIdSum = 111,
        kIdGroupField = 112,
        kIdGroupBy = 113,
        kIdNoGroup = 114,
        kIdCounts = 115,
        kIdSave = 116,
        kIdClose = 117,
    };
    struct PickedField {
        QString name;     // as stored in the report and bound when it runs
        QString caption;  // the column heading offered
        int widthMm = 30;
        ReportDefinition::Align align = ReportDefinition::Align::Left;
    };
    struct Callbacks {
        // Lets the user choose a field (bSortField: for grouping, where only
        // sortable fields count); none when nothing was chosen.
        std::function<std::optional<PickedField>(bool bSortField)> pick;
        // Whether the stored name is a field of the program's table.
        std::function<bool(const QString& name)> bind;
        // The window was closed: the session is over.
        std::function<void()> closed;
    };

    // path empty: a new report, saved under the name given in the window
    // (in the reports directory unless a path is given).
    ReportDesigner(const QString& path, QString reportsDir, Callbacks callbacks);
    ~ReportDesigner() override;

    // False when the file could not be read (then the window shows a new report).
    bool Load();
    // Writes the report to its file; false (after a message) when it has no
    // name or cannot be written.
    bool Save();
    const ReportDefinition& Definition() const { return m_definition; }
    // The columns whose field the program did not know when the report was read.
    const std::vector<QString>& UnboundFields() const { return m_unbound; }
    QString Path() const { return m_path; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void ShowDefinition();
    void ShowColumn();
    void StoreColumn();
    void RefreshColumnList();
    void AddField();
    void RemoveField();
    void GroupBy(bool bNone);
    QString ColumnText(const ReportDefinition::Column& column) const;

    QString m_path;
    QString m_reportsDir;
    Callbacks m_callbacks;
    ReportDefinition m_definition;
    std::vector<QString> m_unbound;
    QListWidget* m_columns = nullptr;
    bool m_showing = false;  // controls being filled: their signals change nothing
    bool m_closedSent = false;
};
