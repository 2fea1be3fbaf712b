#include "framework/print/PrinterCatalog.h"

#include <QHash>
#include <QPrinterInfo>
#include <QUrl>

#ifdef TESSARY_HAVE_CUPS
#include <cups/cups.h>

#include <QLibrary>
#endif

namespace {

#ifdef TESSARY_HAVE_CUPS
// The device URI of every CUPS queue by its name (Qt tells none). libcups is
// loaded here, when the printers are first listed, not linked: it brings
// GnuTLS, Kerberos and Avahi into every start of the program.
QHash<QString, QString> CupsDeviceUris()
{
    QHash<QString, QString> uris;
    QLibrary cups(QStringLiteral("cups"), 2);
    const auto getDests = reinterpret_cast<decltype(&cupsGetDests)>(cups.resolve("cupsGetDests"));
    const auto getOption = reinterpret_cast<decltype(&cupsGetOption)>(cups.resolve("cupsGetOption"));
    const auto freeDests = reinterpret_cast<decltype(&cupsFreeDests)>(cups.resolve("cupsFreeDests"));
    if (!getDests || !getOption || !freeDests)
        return uris;
    cups_dest_t* dests = nullptr;
    const int count = getDests(&dests);
    for (int i = 0; i < count; ++i) {
        if (const char* uri = getOption("device-uri", dests[i].num_options, dests[i].options))
            uris.insert(QString::fromUtf8(dests[i].name), QString::fromUtf8(uri));
    }
    freeDests(count, dests);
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
