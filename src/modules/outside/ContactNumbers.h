#pragma once
// A contact's fax number and pager: the first labelled phone whose caption
// names a fax (or a pager) and holds a number; when none does, the user may
// be asked in the number dialogs.
#include <QString>

#include <cstdint>

class ContactRec;
class QWidget;

// The fax number (with its extension) of labelled phones 0-3 whose caption,
// without '&' and ':', contains "FAX" in any case; empty when none.
QString FindContactFaxNumber(const ContactRec& contact, std::uint16_t* dialFormat = nullptr);

// The FAX Number dialog for a contact without a fax number (its name at its
// company); false when the user chose to cancel the rest of the merge,
// true with the number typed (empty when the user gave none).
bool AskFaxNumber(QWidget* parent, const QString& nameAtCompany, QString& number, std::uint16_t& dialFormat);
// The Pager Number dialog likewise.
struct PagerNumber;
bool AskPagerNumber(QWidget* parent, const QString& nameAtCompany, PagerNumber& pager);

// The fax number, asked for in the FAX Number dialog when none is found and
// bAsk is set; false only when the user chose to cancel the rest of the
// merge (an empty number otherwise means none). Without dialFormat the
// number is the dial string; with it, as stored with its format.
bool GetContactFaxNumber(QWidget* parent, const ContactRec& contact, QString& number, bool bAsk,
                         std::uint16_t* dialFormat = nullptr);

struct PagerNumber {
    QString service;
    QString pin;
};
// The pager of labelled phones 0-3 whose caption contains "PAGER" (the
// caption in capitals is the service); else the caption of labelled phone 3
// as typed and Phone 6.
PagerNumber FindContactPager(const ContactRec& contact);
// The pager, asked for in the Pager Number dialog when the PIN is empty and
// bAsk is set; false only when the user chose to cancel the rest.
bool GetContactPagerNumber(QWidget* parent, const ContactRec& contact, PagerNumber& pager, bool bAsk);
