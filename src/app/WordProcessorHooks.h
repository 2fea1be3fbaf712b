#pragma once
// The word processor and the Document Manager joined, for as long as the
// object lives (the program keeps one for its whole run): the word
// processor's document information goes to the FILEMGT table, and rich-text
// documents opened or printed from the Document Manager go to a new Word
// Processor window.
#include "modules/documents/DocumentFiles.h"
#include "modules/wordproc/DocumentLog.h"

class WordProcessorHooks final : public DocumentLog, public RichTextDocuments {
public:
    WordProcessorHooks();
    WordProcessorHooks(const WordProcessorHooks&) = delete;
    WordProcessorHooks& operator=(const WordProcessorHooks&) = delete;

    bool AddOrUpdate(const DocumentLogEntry& entry) override;
    std::optional<QString> DescriptionOf(const QString& path) override;
    // A new window of view type 6 carries out the request when it first shows.
    std::optional<bool> OpenRichText(const QString& path, bool bPrint) override;

private:
    SeamScope<DocumentLog> m_logScope;
    SeamScope<RichTextDocuments> m_openScope;
};
