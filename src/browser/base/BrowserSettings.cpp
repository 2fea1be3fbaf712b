/*
 * Turns the browser's settings into typed reads and writes of INI keys. Plain numbers pass through
 * Read and Write, which take the key and its default from one IntKey; a setting that needs more
 * than 16 bits, a character or a range has its own code. The tag colour and the scroll-bar choice
 * also have a copy in memory, filled on first use by GridTagColor and GridCustScrollBar. Their
 * setters compare with that copy, replace it, write the key and then send a command to the MDI
 * children, in that order.
 */
#include "browser/base/BrowserSettings.h"

#include "framework/base/WinApp.h"
#include "framework/mdi/MDIFrame.h"
#include "util/Profile.h"

#include <optional>

namespace {

// Ties a key's name to its default, so that the getter and the setter of a setting cannot come to
// use different names.
struct IntKey {
    const char* key;
    int defaultValue;
};

// The [Browser] keys read as 16-bit values without sign.
constexpr IntKey kPrintBorder{"PrintBorder", 1};
constexpr IntKey kPrintShadows{"PrintShadows", 0};
constexpr IntKey kPrintGridlines{"PrintGridlines", 0};
constexpr IntKey kPrintColumnHeaders{"PrintColumnHeaders", 1};
constexpr IntKey kLeftMargin{"LeftMargin", 50};
constexpr IntKey kRightMargin{"RightMargin", 50};
constexpr IntKey kTopMargin{"TopMargin", 50};
constexpr IntKey kBottomMargin{"BottomMargin", 50};
constexpr IntKey kCustScrollBar{"CustScrollBar", 1};
constexpr IntKey kFindContaining{"FindContaining", 0};
constexpr IntKey kDelimiterType{"DelimiterType", 0};
constexpr IntKey kEncloseFields{"EncloseFields", 1};
constexpr IntKey kIncludeAllFields{"IncludeAllFields", 0};
constexpr IntKey kIncludeFieldDesc{"IncludeFieldDesc", 1};
constexpr IntKey kNotesAfterRecord{"NotesAfterRecord", 0};
constexpr IntKey kNotesDelimiter{"NotesDelimiter", 126};
constexpr IntKey kConfirmDlgCancel{"ConfirmDlgCancel", 0};
constexpr IntKey kDisplayColHeaders{"DisplayColHeaders", 1};
constexpr IntKey kRefreshTime{"RefreshTime", 10};
constexpr IntKey kUpdateLinks{"UpdateLinks", 1};
constexpr IntKey kCreateLinks{"CreateLinks", 1};
constexpr IntKey kLinkNotesLines{"LinkNotesLines", 5};

constexpr const char* kTagColorKey = "TagColor";
constexpr std::uint32_t kDefaultTagColor = 0x000000FF;   // red
constexpr const char* kSearchTimeoutKey = "SearchTimeout";
constexpr std::uint32_t kDefaultSearchTimeout = 500;

int Read(const IntKey& k)
{
    // The cast keeps the low 16 bits, so the result lies in 0 to 65535: a stored -1 comes back as
    // 65535 and 65536 as 0. Write does not narrow, so only values in that range come back as they
    // were set.
    return static_cast<std::uint16_t>(GetIniInt(BrowserSection(), QString::fromLatin1(k.key), k.defaultValue));
}

void Write(const IntKey& k, int value) { WriteIniInt(BrowserSection(), QString::fromLatin1(k.key), value); }

QString ReadChar(const char* key, QChar defaultChar)
{
    // Longer text is cut to its first character. Empty text stays empty and is not replaced by the
    // default here, so callers must be ready for a string without a character.
    const QString text = GetIniString(BrowserSection(), QString::fromLatin1(key), QString(defaultChar));
    return text.isEmpty() ? QString() : text.left(1);
}

std::optional<std::uint32_t>& HeldTagColor()
{
    // Empty means "not read yet", which no colour value could say, since 0 is black. As a local
    // static it is built on the first call, whatever the order in which other files' statics are
    // set up.
    static std::optional<std::uint32_t> colour;
    return colour;
}

std::optional<int>& HeldScrollBar()
{
    static std::optional<int> value;
    return value;
}

void SendToChildren(unsigned command)
{
    WinApp* app = WinApp::TheApp();
    // Without an application, or with a main window that is no MDIFrame, nothing is sent; the
    // setters still store their value.
    if (auto* frame = app ? dynamic_cast<MDIFrame*>(app->GetMainWnd()) : nullptr)
        frame->SendCommandToChildren(command);
}

}  // namespace

QString BrowserSection() { return QStringLiteral("Browser"); }

int GetPrintBorder() { return Read(kPrintBorder); }
void SetPrintBorder(int value) { Write(kPrintBorder, value); }
int GetPrintShadows() { return Read(kPrintShadows); }
void SetPrintShadows(int value) { Write(kPrintShadows, value); }
int GetPrintGridlines() { return Read(kPrintGridlines); }
void SetPrintGridlines(int value) { Write(kPrintGridlines, value); }
int GetPrintColumnHeaders() { return Read(kPrintColumnHeaders); }
void SetPrintColumnHeaders(int value) { Write(kPrintColumnHeaders, value); }
int GetLeftMargin() { return Read(kLeftMargin); }
void SetLeftMargin(int value) { Write(kLeftMargin, value); }
int GetRightMargin() { return Read(kRightMargin); }
void SetRightMargin(int value) { Write(kRightMargin, value); }
int GetTopMargin() { return Read(kTopMargin); }
void SetTopMargin(int value) { Write(kTopMargin, value); }
int GetBottomMargin() { return Read(kBottomMargin); }
void SetBottomMargin(int value) { Write(kBottomMargin, value); }
int GetFindContaining() { return Read(kFindContaining); }
void SetFindContaining(int value) { Write(kFindContaining, value); }
int GetDelimiterType() { return Read(kDelimiterType); }
void SetDelimiterType(int value) { Write(kDelimiterType, value); }
int GetEncloseFields() { return Read(kEncloseFields); }
void SetEncloseFields(int value) { Write(kEncloseFields, value); }
int GetIncludeAllFields() { return Read(kIncludeAllFields); }
void SetIncludeAllFields(int value) { Write(kIncludeAllFields, value); }
int GetIncludeFieldDesc() { return Read(kIncludeFieldDesc); }
void SetIncludeFieldDesc(int value) { Write(kIncludeFieldDesc, value); }
int GetNotesAfterRecord() { return Read(kNotesAfterRecord); }
void SetNotesAfterRecord(int value) { Write(kNotesAfterRecord, value); }
int ReadConfirmDlgCancel() { return Read(kConfirmDlgCancel); }
void WriteConfirmDlgCancel(int value) { Write(kConfirmDlgCancel, value); }
int GetDisplayColHeaders() { return Read(kDisplayColHeaders); }
void SetDisplayColHeaders(int value) { Write(kDisplayColHeaders, value); }
int GetUpdateLinks() { return Read(kUpdateLinks); }
int GetCreateLinks() { return Read(kCreateLinks); }
// Only the key: clearing the current link hook belongs to the links layer.
void SetCreateLinks(int value) { Write(kCreateLinks, value); }
int GetLinkNotesLines() { return Read(kLinkNotesLines); }

std::uint32_t GetSearchTimeout()
{
    // Read at 32 bits and not through Read, which would turn 70000 into 4464.
    return GetIniULong(BrowserSection(), QString::fromLatin1(kSearchTimeoutKey), kDefaultSearchTimeout);
}
void SetSearchTimeout(std::uint32_t ms) { WriteIniULong(BrowserSection(), QString::fromLatin1(kSearchTimeoutKey), ms); }

QString GetDelimiterChar() { return ReadChar("DelimiterChar", QLatin1Char('\t')); }
void SetDelimiterChar(QChar c) { WriteIniString(BrowserSection(), QStringLiteral("DelimiterChar"), QString(c)); }
QString GetEncloseChar() { return ReadChar("EncloseChar", QLatin1Char('"')); }
void SetEncloseChar(QChar c) { WriteIniString(BrowserSection(), QStringLiteral("EncloseChar"), QString(c)); }

char GetNotesDelimiter()
{
    // Masks to the low byte and then takes it as signed, so both spellings of a code above 127
    // give the same character: 233 and -23 both become -23. The default 126 is '~'.
    const int stored = GetIniInt(BrowserSection(), QString::fromLatin1(kNotesDelimiter.key), kNotesDelimiter.defaultValue);
    return static_cast<char>(static_cast<std::int8_t>(stored & 0xFF));
}
// Widened through a signed byte, so a code above 127 is stored as a negative number, for example
// -23 for byte 233; GetNotesDelimiter undoes this.
void SetNotesDelimiter(char c) { Write(kNotesDelimiter, static_cast<std::int8_t>(c)); }

int GetRefreshTime()
{
    // Not through Read: its 16-bit cast would make 65546 an acceptable 10, while here it is above
    // the maximum and gives 3600. A stored 0 gives 5.
    const auto value = static_cast<unsigned>(GetIniInt(BrowserSection(), QString::fromLatin1(kRefreshTime.key),
                                                       kRefreshTime.defaultValue));
    if (value > static_cast<unsigned>(GetMaxRefreshTime()))
        return GetMaxRefreshTime();
    if (value < static_cast<unsigned>(GetMinRefreshTime()))
        return GetMinRefreshTime();
    return static_cast<int>(value);
}
// Stores the value as given; the limits are applied when GetRefreshTime reads it back.
void SetRefreshTime(int seconds) { Write(kRefreshTime, seconds); }
// Seconds to milliseconds. The clamp in GetRefreshTime keeps the product at 3,600,000 or less, so
// it cannot overflow.
std::uint32_t GetRefreshInterval() { return static_cast<std::uint32_t>(GetRefreshTime()) * 1000u; }

int GetFindFieldId(const QString& section)
{
    // Cut to 16 bits as in Read, but from the caller's section; 0 is the default when no field was
    // stored.
    return static_cast<std::uint16_t>(GetIniInt(section, QStringLiteral("FindFieldId"), 0));
}
void SetFindFieldId(const QString& section, int field) { WriteIniInt(section, QStringLiteral("FindFieldId"), field); }
QString GetFindSearchValue(const QString& section) { return GetIniString(section, QStringLiteral("FindSearchValue")); }
void SetFindSearchValue(const QString& section, const QString& text)
{
    WriteIniString(section, QStringLiteral("FindSearchValue"), text);
}

std::uint32_t GetTagColor()
{
    return GetIniULong(BrowserSection(), QString::fromLatin1(kTagColorKey), kDefaultTagColor);
}
int GetCustScrollBar() { return Read(kCustScrollBar); }

std::uint32_t GridTagColor()
{
    // Once filled, the copy hides later changes made to the file by other means, until
    // ResetGridSettings empties it.
    if (!HeldTagColor())
        HeldTagColor() = GetTagColor();
    return *HeldTagColor();
}

int GridCustScrollBar()
{
    if (!HeldScrollBar())
        HeldScrollBar() = GetCustScrollBar();
    return *HeldScrollBar();
}

void ResetGridSettings()
{
    // Only forgets: the file is untouched and no command is sent, so open windows are not told.
    // The next GridTagColor or GridCustScrollBar call reads the file again.
    HeldTagColor().reset();
    HeldScrollBar().reset();
}

void SetTagColor(std::uint32_t colour)
{
    // The call also fills an empty copy from the file, so the first change is compared with the
    // stored colour. An equal colour causes neither a write nor a repaint.
    if (colour == GridTagColor())
        return;
    // The copy must change before the command goes out: a child that asked GridTagColor while
    // handling it would otherwise still get the old colour.
    HeldTagColor() = colour;
    WriteIniULong(BrowserSection(), QString::fromLatin1(kTagColorKey), colour);
    SendToChildren(kCmdTagColorChanged);
}

void SetCustScrollBar(int value)
{
    if (value == GridCustScrollBar())
        return;
    // Set before the command for the same reason as in SetTagColor;
    // BrowseCommands::OnScrollBarChanged asks for this copy.
    HeldScrollBar() = value;
    Write(kCustScrollBar, value);
    SendToChildren(kCmdScrollBarChanged);
}
