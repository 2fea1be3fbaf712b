#pragma once
// Which record types take part in links: the links views and the copy of a
// record's links pass over links to the others. The application answers (it
// registers itself while it lives); the default takes every type.
#include "util/Seam.h"

class LinkRecordTypes {
public:
    virtual ~LinkRecordTypes() = default;
    virtual bool IsRecordTypeEnabled(int recordType) = 0;
};

template <> LinkRecordTypes& Seam<LinkRecordTypes>::Default();
