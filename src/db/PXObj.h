#pragma once
// The common base of the table layer's objects (Volume, Record, FieldDesc,
// Blob): no data.
class PXObj {
public:
    PXObj() = default;
    virtual ~PXObj() = default;
    PXObj(const PXObj&) = default;
    PXObj& operator=(const PXObj&) = default;
};
