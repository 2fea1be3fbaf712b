#pragma once
// A combo box of the folders of one kind for record pickers: the names in
// LISTMAN key order with their uids, the module's "LastFolder" selected (else
// the first).
#include "framework/controls/ComboBox.h"

#include <cstdint>

class FolderListBox : public ComboBox {
public:
    // section: the record type's module section.
    void Attach(QWidget* dialog, unsigned id, std::int16_t recordType, const QString& section);
    std::int16_t GetRecordType() const { return m_recordType; }

private:
    std::int16_t m_recordType = 0;
};
