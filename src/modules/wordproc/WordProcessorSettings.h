#pragma once
// The word processor's settings in the private INI file: [Word Processor]
// (what saving enters in the Document Manager, restoring the last file, the
// undo depth) and [Editor] (the last find and replace texts, the last file,
// the shown tool windows).
#include <QString>

bool GetAddDocumentInfo();
bool GetAddTitleOnly();
bool GetRestoreLastFile();
// 1 to 99 as stored; any other value (missing, 0, negative, 100 or more) is 20.
int GetUndoLevels();
bool SetAddDocumentInfo(bool bOn);
bool SetAddTitleOnly(bool bOn);
bool SetRestoreLastFile(bool bOn);
bool SetUndoLevels(int levels);

// [Editor]
QString GetEditorFindText();
QString GetEditorReplaceText();
void SetEditorFindTexts(const QString& find, const QString& replace);
QString GetEditorLastFileName();
void SetEditorLastFileName(const QString& path);
enum class EditorBar { Ribbon, Ruler, Tabulator };
bool GetEditorBarVisible(EditorBar bar);
void SetEditorBarVisible(EditorBar bar, bool bVisible);
