#include "framework/print/PrinterCatalog.h"

#include <QPrinterInfo>

namespace {

class QtPrinterCatalog : public PrinterCatalog {
public:
    std::vector<PrinterEntry> Printers() override
    {
        std::vector<PrinterEntry> printers;
        const QString defaultName = QPrinterInfo::defaultPrinterName();
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            printers.push_back(PrinterEntry{info.printerName(), info.location(), info.printerName() == defaultName,
                                            info.supportedPageSizes(), info.defaultPageSize()});
        }
        return printers;
    }
};

} // namespace

template <> PrinterCatalog& Seam<PrinterCatalog>::Default()
{
    static QtPrinterCatalog catalog;
    return catalog;
}
