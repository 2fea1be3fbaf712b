/*
 * Supplies the notes service's default, a stateless fallback that attaches a plain edit to the
 * Notes page and opens no editor.
 */
#include "browser/dialog/NotesEditorService.h"

#include "framework/edits/ControlEdit.h"

namespace {

class PlainNotes final : public NotesEditorService {
public:
    std::unique_ptr<ControlEdit> AttachNotesEdit(QWidget* dialog, unsigned id, int limit) override
    {
        auto edit = std::make_unique<ControlEdit>();
        edit->Attach(dialog, id, limit);
        return edit;
    }
    bool EditRecordNotes(QWidget*, Blob&, const QString&, int, bool) override { return false; }
    void ZoomNotes(QWidget*, ControlEdit&, const QString&, int) override {}
};

}  // namespace

template <> NotesEditorService& Seam<NotesEditorService>::Default()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static PlainNotes plain;
    return plain;
}
