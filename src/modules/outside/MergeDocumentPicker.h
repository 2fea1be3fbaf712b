#pragma once
// What the merge and broadcast-fax dialogs' "&Select" runs: the program's
// document picker over the Document Manager's records, titled "Select
// Document". The application registers the picker; without one the button
// stays disabled.
#include "util/Seam.h"

#include <QString>

#include <optional>

class QWidget;

class MergeDocumentPicker {
public:
    virtual ~MergeDocumentPicker() = default;
    virtual bool IsAvailable() const = 0;
    // The chosen document's file name as the Document Manager keeps it; none on Cancel.
    virtual std::optional<QString> PickDocument(QWidget* parent) = 0;
};

template <> MergeDocumentPicker& Seam<MergeDocumentPicker>::Default();
