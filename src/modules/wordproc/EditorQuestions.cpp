/*
 * Answers the word processor's questions with real dialogs. Each method builds its dialog on the
 * stack, runs it, and returns the result, or no value when Execute reports false. The class keeps
 * no state, so the one instance handed out by the seam serves every editor.
 */
#include "modules/wordproc/EditorQuestions.h"

#include "framework/stddialogs/FileDlg.h"
#include "modules/wordproc/EditorDialogs.h"
#include "util/Directories.h"

namespace {

// Filters are pairs of caption and pattern, every part ended by a bar; kInsertFilter holds three
// such pairs.
constexpr const char* kRtfFilter = "RTF Files (*.RTF)|*.rtf|";
constexpr const char* kPictureFilter =
    "Pictures (*.PNG;*.JPG;*.BMP;*.GIF)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|All Files (*.*)|*.*|";
constexpr const char* kInsertFilter = "RTF Files (*.RTF)|*.rtf|ASCII Files (*.TXT)|*.txt|All Files (*.*)|*.*|";

class DialogQuestions final : public EditorQuestions {
public:
    // Every use starts in the documents directory; the cases differ in dialog class, filter, title
    // and default extension.
    std::optional<QString> AskFile(FileUse use, QWidget* parent) override
    {
        const QString docs = GetDocsDir();
        const QString rtf = QStringLiteral("rtf");
        const QString pattern = QStringLiteral("*.RTF");
        switch (use) {
        case FileUse::Open: {
            OpenFileDlg dlg(parent, docs, QString::fromLatin1(kRtfFilter), rtf, QString(), pattern);
            return dlg.Execute() ? std::optional(dlg.GetPathName()) : std::nullopt;
        }
        case FileUse::SaveAs: {
            SaveFileDlg dlg(parent, docs, QString::fromLatin1(kRtfFilter), rtf, QStringLiteral("Save As"), pattern);
            return dlg.Execute() ? std::optional(dlg.GetPathName()) : std::nullopt;
        }
        // Inserting and appending differ only in the title here; where the text goes is up to the
        // caller.
        case FileUse::InsertFile:
        case FileUse::AppendFile: {
            OpenFileDlg dlg(parent, docs, QString::fromLatin1(kInsertFilter), rtf,
                            use == FileUse::InsertFile ? QStringLiteral("Insert File") : QStringLiteral("Append File"),
                            pattern);
            return dlg.Execute() ? std::optional(dlg.GetPathName()) : std::nullopt;
        }
        // No RTF pattern is passed on, since the picture filter would not match it.
        case FileUse::Picture: {
            OpenFileDlg dlg(parent, docs, QString::fromLatin1(kPictureFilter), QStringLiteral("png"),
                            QStringLiteral("Insert Picture"));
            return dlg.Execute() ? std::optional(dlg.GetPathName()) : std::nullopt;
        }
        }
        // Every listed case returns by itself, so this is reached only by a value without a case.
        // A new FileUse needs its own case, or it looks like a cancel.
        return std::nullopt;
    }

    std::optional<PrintRange> AskPrintRange(QWidget* parent) override
    {
        EditorPrintDlg dlg(parent);
        return dlg.Execute() ? std::optional(dlg.m_range) : std::nullopt;
    }

    std::optional<RichText::Summary> AskDocumentInfo(const RichText::Summary& summary, QWidget* parent) override
    {
        DocumentInfoDlg dlg(parent, summary);
        return dlg.Execute() ? std::optional(dlg.m_summary) : std::nullopt;
    }

    std::optional<Search> AskSearch(bool bReplace, const Search& initial, QWidget* parent) override
    {
        EditorFindDlg dlg(parent, bReplace, initial);
        return dlg.Execute() ? std::optional(dlg.m_search) : std::nullopt;
    }
};

} // namespace

// The instance is made on the first call and lives until the program ends, so the returned
// reference stays valid.
template <> EditorQuestions& Seam<EditorQuestions>::Default()
{
    static DialogQuestions questions;
    return questions;
}
