#pragma once
// The Word Processor's document: it keeps no data (the editor reads and
// writes its files itself); its title is always the template's window title.
#include "framework/mdi/Document.h"

class OutlinerDoc : public Document {
public:
    // The template's window title whatever is given, when there is a template.
    void SetDocumentTitle(const QString& title);
};
