#include "modules/wordproc/DocumentLog.h"

namespace {

// Without the Document Manager nothing is entered and no document is known.
class NoDocumentLog final : public DocumentLog {
public:
    bool AddOrUpdate(const DocumentLogEntry&) override { return true; }
    std::optional<QString> DescriptionOf(const QString&) override { return std::nullopt; }
};

} // namespace

template <> DocumentLog& Seam<DocumentLog>::Default()
{
    static NoDocumentLog log;
    return log;
}
