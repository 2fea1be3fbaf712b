/*
 * Reads and writes the word processor's settings through the INI helpers, one key per setting.
 * Nothing is cached here, so each getter asks the helpers again, and the defaults for missing keys
 * are given in the getters. Flags are written as 1 or 0, and any value other than 0 reads as on.
 */
#include "modules/wordproc/WordProcessorSettings.h"

#include "util/Profile.h"

namespace {

const QString kSection = QStringLiteral("Word Processor");
const QString kEditor = QStringLiteral("Editor");
constexpr int kDefaultUndoLevels = 20;
// Find and replace texts are cut to 127 characters, one less than this, on reading as well as on
// writing, so a longer text already in the file is shortened too.
constexpr int kFindTextLength = 128;

struct BarKey {
    EditorBar bar;
    const char* key;
};
constexpr BarKey kBarKeys[] = {
    {EditorBar::Ribbon, "RibbonVisible"},
    {EditorBar::Ruler, "RulerVisible"},
    {EditorBar::Tabulator, "TabVisible"},
};

// A bar without a row in kBarKeys gets an empty key, so a new EditorBar value needs its row there.
QString BarKeyOf(EditorBar bar)
{
    for (const BarKey& key : kBarKeys) {
        if (key.bar == bar)
            return QString::fromLatin1(key.key);
    }
    return {};
}

bool GetFlag(const char* key, int defaultValue) { return GetIniInt(kSection, QString::fromLatin1(key), defaultValue) != 0; }
bool SetFlag(const char* key, bool bOn) { return WriteIniInt(kSection, QString::fromLatin1(key), bOn ? 1 : 0); }

} // namespace

bool GetAddDocumentInfo() { return GetFlag("AddDocumentInfo", 1); }
bool GetAddTitleOnly() { return GetFlag("AddTitleOnly", 0); }
bool GetRestoreLastFile() { return GetFlag("RestoreLastFile", 0); }

int GetUndoLevels()
{
    const int levels = GetIniInt(kSection, QStringLiteral("UndoLevels"), kDefaultUndoLevels);
    // The range is applied on reading, while SetUndoLevels stores what it is given: a stored 150
    // comes back as 20.
    return levels >= 1 && levels <= 99 ? levels : kDefaultUndoLevels;
}

bool SetAddDocumentInfo(bool bOn) { return SetFlag("AddDocumentInfo", bOn); }
bool SetAddTitleOnly(bool bOn) { return SetFlag("AddTitleOnly", bOn); }
bool SetRestoreLastFile(bool bOn) { return SetFlag("RestoreLastFile", bOn); }
bool SetUndoLevels(int levels) { return WriteIniInt(kSection, QStringLiteral("UndoLevels"), levels); }

QString GetEditorFindText() { return GetIniString(kEditor, QStringLiteral("FindText")).left(kFindTextLength - 1); }
QString GetEditorReplaceText() { return GetIniString(kEditor, QStringLiteral("ReplaceText")).left(kFindTextLength - 1); }

void SetEditorFindTexts(const QString& find, const QString& replace)
{
    (void)WriteIniString(kEditor, QStringLiteral("FindText"), find.left(kFindTextLength - 1));
    (void)WriteIniString(kEditor, QStringLiteral("ReplaceText"), replace.left(kFindTextLength - 1));
}

QString GetEditorLastFileName() { return GetIniString(kEditor, QStringLiteral("LastFileName")); }
void SetEditorLastFileName(const QString& path) { (void)WriteIniString(kEditor, QStringLiteral("LastFileName"), path); }

// The default of 1 shows each bar until a 0 has been stored for it.
bool GetEditorBarVisible(EditorBar bar) { return GetIniInt(kEditor, BarKeyOf(bar), 1) != 0; }
void SetEditorBarVisible(EditorBar bar, bool bVisible) { (void)WriteIniInt(kEditor, BarKeyOf(bar), bVisible ? 1 : 0); }
