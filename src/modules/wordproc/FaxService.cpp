/*
 * Supplies the FaxService that Seam hands out by default: it reports that none is configured,
 * offers no recipient or number, and fails every send.
 */
#include "modules/wordproc/FaxService.h"

namespace {

class NoFaxManager final : public FaxService {
public:
    bool IsConfigured() override { return false; }
    std::optional<Recipient> AskRecipient(QWidget*) override { return std::nullopt; }
    QString ContactFaxNumber(Record&) override { return {}; }
    // An empty string means no number was given; nullopt would cancel the rest of the merge.
    std::optional<QString> AskContactFaxNumber(QWidget*, const QString&) override { return QString(); }
    bool Send(QWidget*, const QString&, const Recipient&) override { return false; }
};

}  // namespace

template <> FaxService& Seam<FaxService>::Default()
{
    static NoFaxManager none;
    return none;
}
