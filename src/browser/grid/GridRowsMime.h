#pragma once
// The drag data of rows dragged out of a grid: the grid they come from.
#include <QMimeData>
#include <QPointer>

class GridBase;

class GridRowsMime final : public QMimeData {
    Q_OBJECT
public:
    static QString MimeType() { return QStringLiteral("application/x-tessary-grid-rows"); }
    explicit GridRowsMime(GridBase* source) : m_source(source) { setData(MimeType(), QByteArray()); }
    GridBase* Source() const { return m_source; }

private:
    QPointer<GridBase> m_source;
};
