#pragma once
// The word processor's questions to the user that tests answer themselves
// (Seam<EditorQuestions>): the file dialogs of Open, Save As, Insert File and
// Append File, the Print dialog's range, the Document Info, Find and Replace
// dialogs, and the PDF file a print goes to.
// The default shows the program's file dialogs and prints to the
// application's printer.
#include "platform/richtext/RichTextProperties.h"
#include "util/Seam.h"

#include <QString>

#include <optional>

class QWidget;

class EditorQuestions {
public:
    enum class FileUse { Open, SaveAs, InsertFile, AppendFile, Picture };
    struct PrintRange {
        int firstPage = 1;
        int lastPage = 0;   // 0: to the end
        int copies = 1;
    };

    virtual ~EditorQuestions() = default;
    // The chosen path; none when the user cancelled.
    virtual std::optional<QString> AskFile(FileUse use, QWidget* parent) = 0;
    virtual std::optional<PrintRange> AskPrintRange(QWidget* parent) = 0;
    // The document's summary information edited; none on Cancel.
    virtual std::optional<RichText::Summary> AskDocumentInfo(const RichText::Summary& summary, QWidget* parent) = 0;

    struct Search {
        QString find;
        QString replace;
        bool bMatchCase = false;
        bool bBackward = false;
        enum class Action { Find, Replace, ReplaceAll } action = Action::Find;
    };
    // The Find dialog (bReplace false) or the Replace dialog; none on Cancel.
    virtual std::optional<Search> AskSearch(bool bReplace, const Search& initial, QWidget* parent) = 0;
    // A PDF file every print goes to instead of the printer; empty: the printer.
    virtual QString PrintToPdfPath() { return {}; }
};

template <> EditorQuestions& Seam<EditorQuestions>::Default();
