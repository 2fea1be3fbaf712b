/*
 * Ties the generic volume to the PHONELOG schema and gives the fields their formatters and labels.
 * Creating, checking and indexing the table all work from kPhoneLogSchema, so one change there
 * reaches the three of them. The outcome and type formatters are shared by the volumes and
 * counted: the first volume makes them and the last one frees them.
 */
#include "modules/phonelog/PhoneLogVol.h"

#include "db/FieldDesc.h"
#include "db/SharedFormatters.h"
#include "db/formatters/DurationFldFmtr.h"
#include "db/formatters/EnumFldFmtr.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogTexts.h"

#include <memory>

namespace {

struct SharedPhoneLogFormatters {
    int users = 0;
    std::unique_ptr<EnumFldFmtr> outcome;
    std::unique_ptr<EnumFldFmtr> type;
};

SharedPhoneLogFormatters& Shared()
{
    static SharedPhoneLogFormatters shared;
    return shared;
}

} // namespace

QString GetPhoneLogTableName() { return QStringLiteral("PHONELOG"); }

PhoneLogVol::PhoneLogVol(const QString& name)
    : Volume(name.isEmpty() ? GetPhoneLogTableName() : name, FID_PHONELOG_UID, FID_PHONELOG_NOTES)
{
    SharedPhoneLogFormatters& shared = Shared();
    // With two volumes the count goes 1, 2, 1, 0: the formatters are made at the first step and
    // freed at the last.
    if (shared.users++ == 0) {
        shared.outcome = std::make_unique<EnumFldFmtr>(kOutcomeFirstId, OUTCOME_COUNT, 12, false);
        shared.type = std::make_unique<EnumFldFmtr>(kCallTypeFirstId, 2, 8, false);
    }
}

PhoneLogVol::~PhoneLogVol()
{
    SharedPhoneLogFormatters& shared = Shared();
    if (--shared.users == 0) {
        shared.outcome.reset();
        shared.type.reset();
    }
}

// Null while no PhoneLogVol exists, which is why GetSummary tests it; the pointer must not be kept
// beyond the last volume.
const EnumFldFmtr* PhoneLogVol::OutcomeFormatter() { return Shared().outcome.get(); }
const EnumFldFmtr* PhoneLogVol::TypeFormatter() { return Shared().type.get(); }

int PhoneLogVol::GetDuplicateFields(std::uint16_t* list, int nMax)
{
    // The schema has one duplicate field, so an nMax of 5 is cut to 1, while 0 stays 0.
    return GetSchemaDuplicateFields(kPhoneLogSchema, list, nMax < 1 ? nMax : 1);
}

void PhoneLogVol::SetupFields(bool bOpened)
{
    if (bOpened) {
        GetField(FID_PHONELOG_DURATION)->SetFmtr(GetDurationFmtr());
        GetField(FID_PHONELOG_TYPE)->SetFmtr(TypeFormatter());
        GetField(FID_PHONELOG_OUTCOME)->SetFmtr(OutcomeFormatter());
    }
    Volume::SetupFields(bOpened);
    // The labels follow the base's setup and need an open table; n = 0 and 1 reach fields 13 and
    // 14.
    if (IsOpen()) {
        for (int n = 0; n < PhoneLogRec::USER_LABELS_COUNT; ++n)
            GetField(static_cast<std::uint16_t>(FID_PHONELOG_USER1 + n))
                ->SetLabel(StripUserCaption(PhoneLogRec::GetUserLabel(n)));
    }
}

bool PhoneLogVol::IsValidTable() { return IsValidSchemaTable(kPhoneLogSchema); }

QString PhoneLogVol::GetDefaultName() { return GetPhoneLogTableName(); }

bool PhoneLogVol::Create() { return CreateFromSchema(kPhoneLogSchema); }

bool PhoneLogVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kPhoneLogSchema, bOnlyMissing); }
