#pragma once
// The word processor's faxes through the configured fax manager
// (FaxService), for as long as the object lives.
#include "modules/wordproc/FaxService.h"

class OutsideFax final : public FaxService {
public:
    OutsideFax();
    OutsideFax(const OutsideFax&) = delete;
    OutsideFax& operator=(const OutsideFax&) = delete;

    bool IsConfigured() override;
    std::optional<Recipient> AskRecipient(QWidget* parent) override;
    QString ContactFaxNumber(Record& contact) override;
    std::optional<QString> AskContactFaxNumber(QWidget* parent, const QString& nameAtCompany) override;
    bool Send(QWidget* parent, const QString& pdf, const Recipient& to) override;

private:
    SeamScope<FaxService> m_scope;
};
