#include "framework/print/PrinterCatalog.h"

#include <QHash>
#include <QPrinterInfo>
#include <QUrl>

#ifdef TESSARY_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

#ifdef TESSARY_HAVE_CUPS
// The device URI of every CUPS queue by its name (Qt tells none).
QHash<QString, QString> CupsDeviceUris()
{
    QHash<QString, QString> uris;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    for (int i = 0; i < count; ++i) {
        if (const char* uri = cupsGetOption("device-uri", dests[i].num_options, dests[i].options))
            uris.insert(QString::fromUtf8(dests[i].name), QString::fromUtf8(uri));
    }
    cupsFreeDests(count, dests);
    return uris;
}
#else
QHash<QString, QString> CupsDeviceUris() { return {}; }
#endif

class QtPrinterCatalog : public PrinterCatalog {
public:
    std::vector<PrinterEntry> Printers() override
    {
        std::vector<PrinterEntry> printers;
        const QString defaultName = QPrinterInfo::defaultPrinterName();
        const QHash<QString, QString> uris = CupsDeviceUris();
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            // An instance ("queue/instance") prints on its queue's device.
            const QString queue = info.printerName().section(QLatin1Char('/'), 0, 0);
            printers.push_back(PrinterEntry{info.printerName(), PrinterWhere(info.location(), uris.value(queue)),
                                            info.printerName() == defaultName, info.supportedPageSizes(),
                                            info.defaultPageSize()});
        }
        return printers;
    }
};

} // namespace

QString PrinterWhere(const QString& location, const QString& deviceUri)
{
    if (!location.trimmed().isEmpty())
        return location.trimmed();
    const QUrl url(deviceUri);
    return url.isValid() ? url.adjusted(QUrl::RemoveUserInfo).toString() : QString();
}

template <> PrinterCatalog& Seam<PrinterCatalog>::Default()
{
    static QtPrinterCatalog catalog;
    return catalog;
}
