#pragma once
// The Document Manager's document: one FILEMGT table (a FileMgtVol on
// "FILEMGT", owned), opened on the saved sort of the module, with the record
// nouns of documents and a document's summary as its description.
#include "browser/view/TableDoc.h"

class FileMgtDoc : public TableDoc {
public:
    FileMgtDoc();

    std::uint16_t GetRecordType() override;
    QString GetNounSingular() override;      // "document"
    QString GetNounSingularCap() override;   // "Document"
    QString GetNounPlural() override;        // "documents"
    QString GetNounPluralCap() override;     // "Documents"
    QString GetRecordDescription(Record& record) override;
    std::unique_ptr<Volume> CreateVolume() override;

    // A saved sort of 2 (the _Uid index) or of 8 to 255 is not offered: the
    // document opens in the primary order instead.
    static bool IsSortAllowed(std::uint16_t n);
    // [Document Manager] LastSort, 0 when it is not allowed.
    static std::uint16_t GetSavedSort();
};
