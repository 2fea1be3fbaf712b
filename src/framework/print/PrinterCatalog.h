#pragma once
// The printers of the system, as Print Setup offers them: a seam, so that
// tests choose among printers of their own.
#include "util/Seam.h"

#include <QList>
#include <QPageSize>
#include <QString>

#include <vector>

struct PrinterEntry {
    QString name;
    QString where;            // where it stands (Qt tells no device URI); may be empty
    bool bDefault = false;
    QList<QPageSize> sizes;   // the papers it takes; empty: the common ones
    QPageSize defaultSize;
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual std::vector<PrinterEntry> Printers() = 0;
};

// The default asks Qt's print support (QPrinterInfo).
template <> PrinterCatalog& Seam<PrinterCatalog>::Default();
