#pragma once
// A list of a table's fields for the column, layout, sort and search dialogs:
// each item is a field's display name with the field number as data; the
// fields a given layout shows come first, each once, marked with a "*".
#include "framework/controls/ListBox.h"

#include <cstdint>

class Layout;
class Volume;

class FieldListBox : public ListBox {
public:
    // Binds the dialog's list and fills it; false when the dialog has no such list.
    [[nodiscard]] bool Attach(QWidget* dialog, unsigned id, Volume& table, bool bVisibleOnly, bool bIncludeBlobs,
                Layout* layout, bool bIncludeExcluded);
    void Fill(Layout* layout, bool bIncludeExcluded, bool bVisibleOnly, bool bIncludeBlobs);
    Volume* GetVolume() const { return m_volume; }

    // The column dialogs' choice: every field but the hidden ones (outside the internal mode).
    [[nodiscard]] static bool VisibleOnly();

private:
    Volume* m_volume = nullptr;
};
