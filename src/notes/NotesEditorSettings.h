#pragma once
// The settings shared by every notes editor of the run, kept in the private
// INI file's [Notes] section: the search options and texts, the tool bar, the
// font and the print margins (hundredths of an inch).
#include "framework/paint/FontDesc.h"

#include <QString>

struct NotesEditorSettings {
    bool bMatchCase = false;
    bool bSearchDown = true;
    bool bFromTop = false;       // not stored
    QString findText;
    QString replaceText;
    bool bToolbar = true;
    FontDesc font = FontDesc::Default();
    int leftMargin = 25, rightMargin = 25, topMargin = 25, bottomMargin = 25;

    // The search group, the tool bar and the font.
    void Read();
    void Write() const;
    void ReadMargins();
    void WriteMargins() const;

    static NotesEditorSettings& Shared();
};
