#pragma once
// The record browser's settings: the [Browser] section of the private INI
// file and a few keys in each module's section. Every read goes to the file,
// except the tag colour and the scroll-bar choice, which the grids hold and
// which change only through SetTagColor and SetCustScrollBar.
// Colours are COLORREF values (0x00BBGGRR), as stored.
#include <QString>

#include <cstdint>

QString BrowserSection();   // "Browser"

int GetPrintBorder();
void SetPrintBorder(int value);
int GetPrintShadows();
void SetPrintShadows(int value);
int GetPrintGridlines();
void SetPrintGridlines(int value);
int GetPrintColumnHeaders();
void SetPrintColumnHeaders(int value);
int GetLeftMargin();
void SetLeftMargin(int value);
int GetRightMargin();
void SetRightMargin(int value);
int GetTopMargin();
void SetTopMargin(int value);
int GetBottomMargin();
void SetBottomMargin(int value);
int GetFindContaining();
void SetFindContaining(int value);
std::uint32_t GetSearchTimeout();
void SetSearchTimeout(std::uint32_t ms);
int GetDelimiterType();
void SetDelimiterType(int value);
QString GetDelimiterChar();
void SetDelimiterChar(QChar c);
int GetEncloseFields();
void SetEncloseFields(int value);
QString GetEncloseChar();
void SetEncloseChar(QChar c);
int GetIncludeAllFields();
void SetIncludeAllFields(int value);
int GetIncludeFieldDesc();
void SetIncludeFieldDesc(int value);
int GetNotesAfterRecord();
void SetNotesAfterRecord(int value);
// A signed 8-bit character code, stored as a number.
char GetNotesDelimiter();
void SetNotesDelimiter(char c);
int ReadConfirmDlgCancel();
void WriteConfirmDlgCancel(int value);
int GetDisplayColHeaders();
void SetDisplayColHeaders(int value);
constexpr int GetMinRefreshTime() { return 5; }
constexpr int GetMaxRefreshTime() { return 3600; }
// Kept within 5 to 3600 (compared without sign: a negative value gives 3600).
int GetRefreshTime();
void SetRefreshTime(int seconds);
std::uint32_t GetRefreshInterval();
int GetUpdateLinks();
int GetCreateLinks();
void SetCreateLinks(int value);
int GetLinkNotesLines();

// Per module (the module's INI section).
int GetFindFieldId(const QString& section);
void SetFindFieldId(const QString& section, int field);
QString GetFindSearchValue(const QString& section);
void SetFindSearchValue(const QString& section, const QString& text);

// The stored values; the grids hold their own copies (GridSettings).
std::uint32_t GetTagColor();
int GetCustScrollBar();
// When the value differs from the grids' copy: the grids take it, the key is
// written and every MDI child gets command 12818 (12817 for the scroll bars).
void SetTagColor(std::uint32_t colour);
void SetCustScrollBar(int value);

// The grids' shared copies, read from the file on first use.
std::uint32_t GridTagColor();
int GridCustScrollBar();
// Forget the copies (tests, and a reload of the settings).
void ResetGridSettings();

inline constexpr unsigned kCmdScrollBarChanged = 12817;
inline constexpr unsigned kCmdTagColorChanged = 12818;
