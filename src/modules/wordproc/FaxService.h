#pragma once
// What the word processor needs of the fax manager: whether one is set up,
// the recipient of a fax (asked in the FAX Number dialog, where a contact
// may be picked), a contact's fax number, and the hand-over of a PDF. The
// outside-programs module registers itself; the default has no fax manager.
#include "util/Seam.h"

#include <QString>

#include <optional>

class QWidget;
class Record;

class FaxService {
public:
    struct Recipient {
        QString number;
        QString name;
        QString company;
    };

    virtual ~FaxService() = default;
    virtual bool IsConfigured() = 0;
    // The number and the picked contact's name and company; none on Cancel.
    virtual std::optional<Recipient> AskRecipient(QWidget* parent) = 0;
    // The fax number among the contact's phones, as a dial string; empty when none.
    virtual QString ContactFaxNumber(Record& contact) = 0;
    // The fax number of a contact without one, asked for by its name at its
    // company: empty when the user gave none, none when the user chose to
    // cancel the rest of the merge.
    virtual std::optional<QString> AskContactFaxNumber(QWidget* parent, const QString& nameAtCompany) = 0;
    // The PDF handed to the fax manager; false after its failure was told.
    virtual bool Send(QWidget* parent, const QString& pdf, const Recipient& to) = 0;
};

template <> FaxService& Seam<FaxService>::Default();
