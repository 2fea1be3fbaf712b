/*
 * Moves the notes editor's settings between the INI file and one shared object. Margins have their
 * own pair of methods, so Read and Write leave them alone, and neither touches bFromTop.
 */
#include "notes/NotesEditorSettings.h"

#include "util/Profile.h"

namespace {

const QString kSection = QStringLiteral("Notes");

}  // namespace

void NotesEditorSettings::Read()
{
    // A missing key gives the default in the last argument; any nonzero number counts as true.
    bMatchCase = GetIniInt(kSection, QStringLiteral("Case"), 0) != 0;
    bSearchDown = GetIniInt(kSection, QStringLiteral("Next"), 1) != 0;
    findText = GetIniString(kSection, QStringLiteral("FindText"));
    replaceText = GetIniString(kSection, QStringLiteral("ReplaceText"));
    bToolbar = GetIniInt(kSection, QStringLiteral("Toolbar"), 1) != 0;
    // Reset first, so a repeated Read does not start from the font of the one before.
    font = FontDesc::Default();
    font.ReadIni(kSection, QString());
}

void NotesEditorSettings::Write() const
{
    WriteIniInt(kSection, QStringLiteral("Case"), bMatchCase ? 1 : 0);
    WriteIniInt(kSection, QStringLiteral("Next"), bSearchDown ? 1 : 0);
    WriteIniString(kSection, QStringLiteral("FindText"), findText);
    WriteIniString(kSection, QStringLiteral("ReplaceText"), replaceText);
    WriteIniInt(kSection, QStringLiteral("Toolbar"), bToolbar ? 1 : 0);
    font.WriteIni(kSection, QString());
}

void NotesEditorSettings::ReadMargins()
{
    // 25 hundredths make a default margin of a quarter inch.
    leftMargin = GetIniInt(kSection, QStringLiteral("LeftMargin"), 25);
    rightMargin = GetIniInt(kSection, QStringLiteral("RightMargin"), 25);
    topMargin = GetIniInt(kSection, QStringLiteral("TopMargin"), 25);
    bottomMargin = GetIniInt(kSection, QStringLiteral("BottomMargin"), 25);
}

void NotesEditorSettings::WriteMargins() const
{
    WriteIniInt(kSection, QStringLiteral("LeftMargin"), leftMargin);
    WriteIniInt(kSection, QStringLiteral("RightMargin"), rightMargin);
    WriteIniInt(kSection, QStringLiteral("TopMargin"), topMargin);
    WriteIniInt(kSection, QStringLiteral("BottomMargin"), bottomMargin);
}

NotesEditorSettings& NotesEditorSettings::Shared()
{
    // Built on the first call with the defaults of the struct; nothing is read from the file until
    // a caller asks.
    static NotesEditorSettings settings;
    return settings;
}
