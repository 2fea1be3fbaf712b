#pragma once
// The printers of the system, as Print Setup and the print job see them: a
// seam, so that tests choose among printers of their own.
#include "util/Seam.h"

#include <QList>
#include <QPageSize>
#include <QString>

#include <vector>

struct PrinterEntry {
    QString name;
    // Where it prints: its location when it tells one, else the queue's
    // device URI (without any user name or password in it); may be empty.
    QString where;
    bool bDefault = false;
    QList<QPageSize> sizes;   // the papers it takes; empty: the common ones
    QPageSize defaultSize;
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual std::vector<PrinterEntry> Printers() = 0;
};

// The default asks Qt's print support (QPrinterInfo), and CUPS for the
// device URIs when the program was built with libcups.
template <> PrinterCatalog& Seam<PrinterCatalog>::Default();

// "where" of a queue: the location when set, else the device URI without its
// user information (a URI may carry a password).
QString PrinterWhere(const QString& location, const QString& deviceUri);
