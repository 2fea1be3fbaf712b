/*
 * Turns RTF bytes into the contents of a QTextDocument, either a whole document or an insertion at
 * a cursor. Run takes tokens one by one and applies them to a stack of group states, whose top
 * holds the current destination and formatting. Document text passes through two buffers, raw
 * bytes and then decoded characters of one format, which must be flushed before a paragraph, cell
 * or picture goes in. Paragraph formats are applied when a paragraph ends, and steps to the next
 * cell or row wait for the next content.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/CodePage.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>
#include <vector>

namespace RichText {

namespace {

// Limits that keep hostile input from costing more than a document could
// mean: group depth, table columns (RTF's own limit), picture size.
constexpr std::size_t kMaxGroupDepth = 2048;
// Caps the \cellx edges kept for a row and the columns added when a row has more \cell marks than
// edges. What comes after the cap goes into the last cell.
constexpr int kMaxTableColumns = 63;
constexpr int kMaxPictureSide = 4000;
// 126720 twips, which is 8448 pixels or 88 inches. Indents, cell edges and page sizes are clamped
// to it as they are read, so that later sums and differences stay far inside an int.
constexpr int kMaxTwips = 31680 * 4;   // far beyond any page
// 24 half-points are 12 points, the size RTF means when no \fs is given.
constexpr int kDefaultHalfPoints = 24;

// What the words and bytes of a group are for. The order matters: code below tests the ranges
// InfoTitle to InfoComment and ListTable to OldList, so a new value must not be put inside a range
// it does not belong to. A nested group inherits its parent's value, which is how CloseGroup tells
// an inner group from the end of a destination.
enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Picture,
    FieldInstruction,
    InfoTitle,
    InfoSubject,
    InfoAuthor,
    InfoKeywords,
    InfoComment,
    InfoCreated,
    Info,
    ListTable,      // \listtable: the lists' definitions
    List,           // one \list of it
    ListLevel,      // one \listlevel of a list
    LevelText,      // a level's \leveltext: its bullet or number pattern
    ListOverrides,  // \listoverridetable: \ls numbers to lists
    ListOverride,
    OldList,        // a paragraph's \pn: the list of older writers
};

// Character formatting in the file's own numbers; fonts and colours stay indexes until
// MakeCharFormat looks them up. The comparison decides where one run of text ends and the next
// begins.
struct CharProps {
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;   // 1 superscript, -1 subscript
    int foreground = 0;
    int background = 0;
    int field = -1;      // index of the merge field the run belongs to
    bool operator==(const CharProps&) const = default;
};

// Paragraph formatting, with lengths in twips, reset as a whole by \pard. nextTabType and
// nextLeader collect the words that stand before a \tx or \tb and return to their defaults once
// that tab is added. The lists tabs and leaders grow together, so an index means the same tab in
// both.
struct ParaProps {
    int align = 0;   // 0 left, 1 right, 2 centre, 3 justified
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    int listOverride = 0;   // \ls: 0 none
    int listLevel = 0;      // \ilvl
    int oldListStyle = 0;   // \pn: a QTextListFormat::Style, 0 none
    int oldListLevel = 0;
    QList<QTextOption::Tab> tabs;
    QList<int> leaders;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    int nextLeader = 0;
};

// One entry of the group stack. Opening a group copies the entry and closing it drops the copy, so
// that changes made within braces end there. Whatever must outlive its group has to be written
// elsewhere first, as CloseGroup does for a \pn list.
struct GroupState {
    Dest dest = Dest::Text;
    CharProps chr;
    ParaProps para;
    int uc = 1;
    qsizetype start = 0;   // where the group's brace stands in the input
};

struct FontEntry {
    QString name;
    int charset = -1;
};

// An open \field group. Its instruction is gathered from \fldinst and evaluated when \fldrslt
// arrives, so the instruction has to come before the result.
struct FieldState {
    std::size_t depth = 0;   // group depth of the \field group
    QByteArray instruction;
};

// Collected while a \pict group is open and used by InsertPicture when it closes. data takes the
// \bin and \'hh bytes, hex takes the digits that come as plain text, and the goal sizes are in
// twips.
struct PictureState {
    QByteArray kind;
    QByteArray data;
    QByteArray hex;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

// A list as the list table defines it: the style of each level.
struct ListDefinition {
    std::vector<int> styles;   // QTextListFormat::Style by level, 0 none
};

// The text and number kinds of a list level (\levelnfc, \pnucrm and so
// on) as Qt's list styles; a bullet level's style follows its character.
int ListStyleOfNumbering(int nfc)
{
    // Qt's list styles are negative numbers, so 0 is free to mean no list. A level without
    // \levelnfc arrives here as -1 and gives 0 as well.
    switch (nfc) {
    case 0: return QTextListFormat::ListDecimal;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return QTextListFormat::ListDisc;
    default: return 0;   // none, or a kind Qt has not: no list
    }
}

int ListStyleOfBullet(QChar bullet)
{
    switch (bullet.unicode()) {
    case u'o':
    case u'\u25E6':
    case u'\u25CB': return QTextListFormat::ListCircle;
    case u'\u25AA':
    case u'\u25A0':
    case u'\u00A7':   // the square of the symbol fonts
    case u'\uF0A7': return QTextListFormat::ListSquare;
    default: return QTextListFormat::ListDisc;
    }
}

// A list level's paragraph stands this far in from its own indent.
constexpr int kListLevelTwips = 720;
// Levels run from 0 to 8, the nine that an RTF list can have.
constexpr int kMaxListLevel = 8;

// Control words that are paragraph marks, characters or destinations, by name.
struct SymbolWord {
    const char* word;
    char16_t ch;
};
// \line and \lbr become U+2028, which Qt lays out as a line break inside the paragraph, so they
// begin no new block. \nestcell becomes a tab because nested tables are read as plain text.
constexpr SymbolWord kSymbolWords[] = {
    {"tab", u'\t'},        {"line", u'\u2028'},   {"emdash", u'\u2014'},   {"endash", u'\u2013'},
    {"emspace", u'\u2003'}, {"enspace", u'\u2002'}, {"qmspace", u'\u2005'}, {"bullet", u'\u2022'},
    {"lquote", u'\u2018'}, {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
    {"nestcell", u'\t'},   {"lbr", u'\u2028'},
};

// Destinations whose content is not the document's text.
constexpr const char* kSkippedDestinations[] = {
    "stylesheet", "header",     "headerl",    "headerr",  "headerf",   "footer",   "footerl", "footerr",
    "footerf",    "footnote",   "annotation", "atnid",    "atnauthor", "xe",       "tc",      "txe",
    "rxe",        "nonshppict", "filetbl",    "revtbl",   "listtext",  "pntext",   "pntxta",   "pntxtb",  "sp",
    "sn",         "sv",         "falt",       "listname", "levelnumbers", "listpicture", "rsidtbl", "generator",
    "datafield",  "formfield",  "objdata",    "objclass", "template",  "bkmkstart", "bkmkend",
    "mmathPr",    "themedata",  "colorschememapping", "latentstyles", "pgdsctbl", "operator", "company",
    "manager",    "category",   "revtim",   "printim",   "buptim",   "hlinkbase", "userprops",
    "xmlnstbl",   "wgrffmtfilter", "fchars", "lchars", "pgptbl", "protusertbl", "docvar", "passwordhash",
};

// The page's headers and footers: the editor shows none, so each group is
// kept as it came and written back with the document.
constexpr const char* kHeaderFooterDestinations[] = {"header",  "headerl", "headerr", "headerf",
                                                     "footer",  "footerl", "footerr", "footerf"};

// Destinations we read although they come behind \*.
constexpr const char* kKnownStarDestinations[] = {"shppict", "fldinst", "shpinst"};

bool InList(QByteArrayView word, std::span<const char* const> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* w) { return word == QByteArrayView(w); });
}

int Clamp(int value, int lo, int hi) { return std::clamp(value, lo, hi); }

// Reads one input into the document at the caller's cursor, which it holds by reference and moves
// along. An object serves for one Run, as the stack, tables and flags are not reset afterwards.
// When bWholeDocument is false, the page, summary, headers and tables of the input are not stored
// in the document.
class Reader {
public:
    Reader(QTextCursor& cursor, bool bWholeDocument) : m_cursor(cursor), m_whole(bWholeDocument) {}
    // A group of a document read before: its fonts and colours are that file's.
    void UseTables(const FileTables& tables);

    ReadStatus Run(QByteArrayView input);

private:
    GroupState& Top() { return m_groups.back(); }
    const GroupState& Top() const { return m_groups.back(); }
    void OpenGroup();
    void CloseGroup();
    void ControlWord(QByteArrayView word, bool hasParam, int param);
    void ControlSymbol(char c);
    void TextBytes(QByteArrayView bytes);
    void HexByte(unsigned char byte);
    void Binary(QByteArrayView bytes);
    bool CharacterWord(QByteArrayView word, bool hasParam, int param);
    bool ParagraphWord(QByteArrayView word, bool hasParam, int param);
    bool TableWord(QByteArrayView word, bool hasParam, int param);
    bool DocumentWord(QByteArrayView word, bool hasParam, int param);
    bool DestinationWord(QByteArrayView word);
    void ListWord(QByteArrayView word, bool hasParam, int param);
    void ApplyList(const QTextBlockFormat& format);

    void AppendChar(QChar c);
    void AppendText(const QString& text);
    void FlushBytes();
    void FlushText();
    void EndParagraph();
    void EnterTableIfNeeded();
    void LeaveTable();
    void ApplyBlockFormat();
    void InsertPicture();
    QTextCharFormat MakeCharFormat(const CharProps& props);
    int CodePage() const;
    QString* InfoTarget();

    QTextCursor& m_cursor;
    bool m_whole;
    std::vector<GroupState> m_groups;
    // Set by \* and good for the next token only. It marks a destination that is to be skipped
    // when it is not known here.
    bool m_ignorableNext = false;
    int m_skipChars = 0;
    bool m_damaged = false;
    bool m_ended = false;
    bool m_brokenOff = false;
    QByteArrayView m_input;
    const RtfTokenizer* m_tokens = nullptr;
    // Group depth of the header or footer being kept, 0 when none is open.
    std::size_t m_headerFooterDepth = 0;
    QByteArrayList m_headersFooters;

    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    QByteArray m_fontName;
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    QByteArray m_bytes;          // undecoded text bytes, in the current code page
    int m_bytesCodePage = 1252;
    // All text waiting here has the format in m_textProps; AppendText flushes it before the two
    // could differ.
    QString m_text;              // text not yet in the document
    CharProps m_textProps;
    QString m_infoText;
    Dest m_infoDest = Dest::Text;

    std::vector<FieldState> m_fieldStack;
    std::vector<QString> m_fieldNames;   // merge field names by index

    PictureState m_picture;
    std::size_t m_pictureDepth = 0;

    // The table being filled, null outside one. m_cellEnded and m_rowEnded note a \cell or \row
    // whose step is still to be made. EnterTableIfNeeded makes it when more table content arrives,
    // so the last \row of a table leaves no empty row behind.
    QTextTable* m_table = nullptr;
    int m_tableRow = 0;
    int m_tableCol = 0;
    bool m_cellEnded = false;
    bool m_rowEnded = false;
    // Right edges of the cells in the current row definition, in twips.
    std::vector<int> m_cellx;

    // Set by \page and used up by the next ApplyBlockFormat.
    bool m_pendingPageBreak = false;
    bool m_lastWasParagraphEnd = false;
    bool m_blockHasContent = false;
    PageLayout m_page;
    Summary m_summary;
    int m_yr = 0, m_mo = 0, m_dy = 0, m_hr = 0, m_min = 0;

    // Lists: the table's definitions by \listid, the overrides' \ls
    // numbers to list ids, the lists made so far by their \ls and level,
    // and the older kind by its style while its paragraphs follow each other.
    QHash<int, ListDefinition> m_listDefinitions;
    QHash<int, int> m_listOverrides;
    // Keyed by \ls number and level, so that a list interrupted by other text is found again and
    // its numbering goes on. The document owns the lists; a pointer that has become null makes
    // ApplyList create a new one.
    QHash<qint64, QPointer<QTextList>> m_lists;
    ListDefinition m_listDefinition;
    int m_listId = 0;
    int m_levelNumbering = -1;
    QString m_levelText;
    int m_overrideListId = 0;
    int m_overrideNumber = 0;
    int m_oldStyle = 0;
    int m_oldLevel = 0;
    QPointer<QTextList> m_oldList;
    int m_oldListStyle = 0;

    CharProps m_cachedProps;
    QTextCharFormat m_cachedFormat;
    bool m_cacheValid = false;
};

// To be called before Run, for a fragment that has no tables of its own but uses the numbers of
// the file it was cut from.
void Reader::UseTables(const FileTables& tables)
{
    for (const FileFont& font : tables.fonts)
        m_fonts.insert(font.number, {font.name, font.charset});
    m_colors.assign(tables.colors.begin(), tables.colors.end());
}

// Reads until the document's own group closes, the input ends or the nesting gets too deep. NotRtf
// is returned before anything is inserted, while input that breaks off gives Damaged and what was
// read until then stays in the document. The input must stay alive during the call, since tokens
// and m_input only view it.
ReadStatus Reader::Run(QByteArrayView input)
{
    RtfTokenizer tokens(input);
    m_input = input;
    m_tokens = &tokens;
    // The first token must open the group that \rtf begins.
    RtfTokenizer::Token first = tokens.Next();
    while (first.type == RtfTokenizer::Type::Text && first.data.trimmed().isEmpty())
        first = tokens.Next();
    if (first.type != RtfTokenizer::Type::GroupOpen)
        return ReadStatus::NotRtf;
    RtfTokenizer::Token second = tokens.Next();
    if (second.type != RtfTokenizer::Type::ControlWord || second.word != "rtf")
        return ReadStatus::NotRtf;
    // The entry of the \rtf group itself. CloseGroup never pops it, so Top() stays valid for the
    // flushes after the loop.
    m_groups.push_back(GroupState{});
    m_textProps = Top().chr;
    while (!m_ended) {
        const RtfTokenizer::Token token = tokens.Next();
        switch (token.type) {
        // A complete document ends with its closing brace, which sets m_ended in CloseGroup.
        // Reaching End therefore means that the brace never came.
        case RtfTokenizer::Type::End: m_ended = true; m_damaged = true; break;
        case RtfTokenizer::Type::GroupOpen: OpenGroup(); break;
        case RtfTokenizer::Type::GroupClose: CloseGroup(); break;
        case RtfTokenizer::Type::ControlWord: ControlWord(token.word, token.hasParam, token.param); break;
        case RtfTokenizer::Type::ControlSymbol: ControlSymbol(token.word.front()); break;
        case RtfTokenizer::Type::HexByte: HexByte(token.byte); break;
        case RtfTokenizer::Type::Text: TextBytes(token.data); break;
        case RtfTokenizer::Type::Binary: Binary(token.data); break;
        }
    }
    if (tokens.Truncated())
        m_damaged = true;
    // Whatever broke off is closed as if its groups had ended.
    m_brokenOff = true;
    while (m_groups.size() > 1)
        CloseGroup();
    m_tokens = nullptr;
    // Text after the last \par has no mark to close it, so its last run and its paragraph format
    // are applied here.
    FlushText();
    ApplyBlockFormat();
    // The last paragraph mark closes the last paragraph; it opens no new one.
    if (m_lastWasParagraphEnd && !m_table && m_cursor.block().length() == 1 && m_cursor.block().previous().isValid()
        && !m_cursor.currentTable() && !QTextCursor(m_cursor.block().previous()).currentTable()
        && m_whole) {
        QTextCursor previous(m_cursor);
        previous.deletePreviousChar();
    }
    if (m_whole) {
        SetPageLayout(*m_cursor.document(), m_page);
        SetSummary(*m_cursor.document(), m_summary);
        SetHeaderFooterGroups(*m_cursor.document(), m_headersFooters);
        FileTables tables;
        // QHash has no fixed order, so the numbers are sorted to give equal files equal tables.
        // Colours need no numbers, since their position is what \cf refers to.
        QList<int> numbers = m_fonts.keys();
        std::sort(numbers.begin(), numbers.end());
        for (int number : numbers)
            tables.fonts.append({number, m_fonts.value(number).name, m_fonts.value(number).charset});
        tables.colors = QList<QColor>(m_colors.begin(), m_colors.end());
        SetFileTables(*m_cursor.document(), tables);
    }
    return m_damaged ? ReadStatus::Damaged : ReadStatus::Ok;
}

void Reader::OpenGroup()
{
    FlushBytes();
    m_skipChars = 0;
    if (m_groups.size() >= kMaxGroupDepth) {
        // Deeper than any document: the reading ends here.
        m_damaged = true;
        m_ended = true;
        return;
    }
    GroupState state = Top();
    // The tokenizer has just passed the brace, which therefore stands one byte back. CloseGroup
    // cuts a kept header or footer out of the input from here.
    state.start = m_tokens ? m_tokens->Position() - 1 : 0;
    m_groups.push_back(std::move(state));
}

// Finishes what the group was read for, then drops its entry. Summary and list destinations are
// finished only when the parent's destination differs: in {\title A {\b B}} the inner brace
// changes nothing, and the outer one stores A B.
void Reader::CloseGroup()
{
    // Waiting bytes belong to the closing group's format, so they are decoded while its entry is
    // still on top.
    FlushBytes();
    m_skipChars = 0;
    m_ignorableNext = false;
    const Dest dest = Top().dest;
    const std::size_t depth = m_groups.size();
    if (depth == 1) {
        m_ended = true;   // the document's own group: the rest is not RTF
        return;
    }
    if (depth == m_headerFooterDepth) {
        // A group cut off by the end of the input is not written back half.
        if (!m_brokenOff && m_tokens)
            m_headersFooters.push_back(m_input.sliced(Top().start, m_tokens->Position() - Top().start).toByteArray());
        m_headerFooterDepth = 0;
    }
    if (dest == Dest::Picture && depth == m_pictureDepth) {
        InsertPicture();
        m_pictureDepth = 0;
    }
    if (dest >= Dest::InfoTitle && dest <= Dest::InfoComment && m_groups[depth - 2].dest != dest) {
        if (QString* target = InfoTarget())
            *target = m_infoText.trimmed();
        m_infoText.clear();
    }
    // A month or day of 0 means not given and counts as 1, so \yr2004 alone gives 1 January 2004.
    // Without a year the date stays as it was.
    if (dest == Dest::InfoCreated && m_groups[depth - 2].dest != dest && m_yr > 0)
        m_summary.created = QDateTime(QDate(m_yr, std::max(1, m_mo), std::max(1, m_dy)), QTime(m_hr, m_min));
    if (m_groups[depth - 2].dest != dest) {
        switch (dest) {
        case Dest::LevelText: break;
        case Dest::ListLevel: {
            // The level's numbering, its bullet told by the character of its text.
            int style = ListStyleOfNumbering(m_levelNumbering);
            if (style == QTextListFormat::ListDisc) {
                const auto bullet = std::find_if(m_levelText.cbegin(), m_levelText.cend(),
                                                 [](QChar c) { return c.unicode() > 0x20 && c != u';'; });
                if (bullet != m_levelText.cend())
                    style = ListStyleOfBullet(*bullet);
            }
            // Levels are pushed in file order, so the index in styles is the number that \ilvl
            // gives.
            m_listDefinition.styles.push_back(style);
            break;
        }
        case Dest::List:
            // An override finds its list by \listid, so a definition without one could not be
            // reached and is not kept.
            if (m_listId != 0)
                m_listDefinitions.insert(m_listId, m_listDefinition);
            break;
        case Dest::ListOverride:
            if (m_overrideNumber != 0)
                m_listOverrides.insert(m_overrideNumber, m_overrideListId);
            break;
        case Dest::OldList:
            // The paragraph's list is the group's around the \pn.
            m_groups[depth - 2].para.oldListStyle = m_oldStyle;
            m_groups[depth - 2].para.oldListLevel = m_oldLevel;
            break;
        default: break;
        }
    }
    if (dest == Dest::FontTable && m_fontNumber >= 0 && !m_fontName.isEmpty()) {
        // An entry whose name lacks its semicolon.
        FontEntry& entry = m_fonts[m_fontNumber];
        DecodeCodePage(m_docCodePage, m_fontName, entry.name);
        m_fontName.clear();
    }
    m_groups.pop_back();
    // Compared after the pop: a \field opened at depth 3 ends when two groups are left.
    if (!m_fieldStack.empty() && m_groups.size() < m_fieldStack.back().depth)
        m_fieldStack.pop_back();
}

QString* Reader::InfoTarget()
{
    switch (Top().dest) {
    case Dest::InfoTitle: return &m_summary.title;
    case Dest::InfoSubject: return &m_summary.subject;
    case Dest::InfoAuthor: return &m_summary.author;
    case Dest::InfoKeywords: return &m_summary.keywords;
    case Dest::InfoComment: return &m_summary.comment;
    default: return nullptr;
    }
}

// Sets the current group's destination when the word begins one, and returns true when the word is
// used up. Some words count only inside the right parent, as \list does in \listtable. Elsewhere
// they return false and ControlWord goes on with them.
bool Reader::DestinationWord(QByteArrayView word)
{
    GroupState& group = Top();
    const auto set = [&](Dest dest) {
        group.dest = dest;
        return true;
    };
    if (word == "fonttbl")
        return set(Dest::FontTable);
    if (word == "colortbl") {
        // -1 means not given, which tells the automatic colour, a bare semicolon, from black.
        m_red = m_green = m_blue = -1;
        return set(Dest::ColorTable);
    }
    if (word == "info")
        return set(Dest::Info);
    if (word == "listtable")
        return set(Dest::ListTable);
    if (word == "listoverridetable")
        return set(Dest::ListOverrides);
    if (group.dest == Dest::ListTable && word == "list") {
        m_listDefinition = {};
        m_listId = 0;
        return set(Dest::List);
    }
    if (group.dest == Dest::List && word == "listlevel") {
        m_levelNumbering = -1;
        m_levelText.clear();
        return set(Dest::ListLevel);
    }
    if (group.dest == Dest::ListLevel && word == "leveltext")
        return set(Dest::LevelText);
    if (group.dest == Dest::ListOverrides && word == "listoverride") {
        m_overrideListId = m_overrideNumber = 0;
        return set(Dest::ListOverride);
    }
    if (word == "pn") {
        // Old numbering belongs to a paragraph of the text; anywhere else the group is skipped
        // whole.
        if (group.dest != Dest::Text)
            return set(Dest::Skip);
        m_oldStyle = 0;
        m_oldLevel = 0;
        return set(Dest::OldList);
    }
    if (group.dest == Dest::Info) {
        if (word == "title")
            return set(Dest::InfoTitle);
        if (word == "subject")
            return set(Dest::InfoSubject);
        if (word == "author")
            return set(Dest::InfoAuthor);
        if (word == "keywords")
            return set(Dest::InfoKeywords);
        if (word == "doccomm")
            return set(Dest::InfoComment);
        if (word == "creatim") {
            m_yr = m_mo = m_dy = m_hr = m_min = 0;
            return set(Dest::InfoCreated);
        }
        // Inside \info a word not listed above makes its group skipped, so that counts and other
        // times do not get into the summary.
        return set(Dest::Skip);
    }
    if (word == "pict") {
        if (group.dest != Dest::Text)
            return set(Dest::Skip);
        m_picture = PictureState{};
        m_pictureDepth = m_groups.size();
        return set(Dest::Picture);
    }
    if (word == "field") {
        // Fields can nest, so each has an entry of its own, with the depth at which CloseGroup
        // drops it.
        m_fieldStack.push_back({m_groups.size(), {}});
        return true;
    }
    if (word == "fldinst")
        return set(Dest::FieldInstruction);
    if (word == "fldrslt") {
        if (!m_fieldStack.empty()) {
            // MERGEFIELD name [switches]: the name, maybe in quotes.
            QByteArray instruction = m_fieldStack.back().instruction.trimmed();
            if (instruction.startsWith("MERGEFIELD")) {
                QByteArray rest = instruction.mid(10).trimmed();
                QByteArray name;
                // For "Last Name" \* Upper the closing quote is at index 10, and mid(1, 9) gives
                // Last Name. When the quote is never closed, all that follows is taken. A name
                // without quotes ends at the first blank.
                if (rest.startsWith('"')) {
                    const qsizetype end = rest.indexOf('"', 1);
                    name = rest.mid(1, end < 0 ? -1 : end - 1);
                } else {
                    const qsizetype end = rest.indexOf(' ');
                    name = end < 0 ? rest : rest.left(end);
                }
                QString decoded;
                DecodeCodePage(m_docCodePage, name, decoded);
                if (!decoded.isEmpty()) {
                    // Runs carry only the index. Names are not removed during the reading, so the
                    // index stays good after the field has closed.
                    m_fieldNames.push_back(decoded);
                    group.chr.field = static_cast<int>(m_fieldNames.size() - 1);
                }
            }
        }
        // The result is read as document text whatever the instruction was, so that a field of
        // another kind still leaves the text it showed.
        return set(group.dest == Dest::Skip ? Dest::Skip : Dest::Text);
    }
    if (InList(word, kHeaderFooterDestinations)) {
        // Only the depth is noted here. The group is then skipped like the others, and CloseGroup
        // copies its bytes from the input, braces included.
        if (m_whole && group.dest == Dest::Text && m_headerFooterDepth == 0)
            m_headerFooterDepth = m_groups.size();
        return set(Dest::Skip);
    }
    if (InList(word, kSkippedDestinations))
        return set(Dest::Skip);
    return false;
}

void Reader::ControlWord(QByteArrayView word, bool hasParam, int param)
{
    const bool ignorable = std::exchange(m_ignorableNext, false);
    if (Top().dest == Dest::Skip)
        return;
    // The bytes read so far belong to the formatting before this word. Decoded later, they would
    // get the code page and format that the word sets.
    FlushBytes();
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    // Behind \* a group must not end up as document text unless it is on the list. So a word that
    // DestinationWord accepts without leaving Text, such as \field, makes the group skipped too.
    if (ignorable && !InList(word, kKnownStarDestinations)) {
        // An optional destination: read only those we know.
        if (!DestinationWord(word) || Top().dest == Dest::Text)
            Top().dest = Dest::Skip;
        return;
    }
    // \shppict wraps the picture to be read, while \nonshppict, which repeats it for older
    // readers, is a skipped destination. The picture therefore comes in once.
    if (ignorable && (word == "shppict" || word == "shpinst"))
        return;   // their content is read as it comes
    if (DestinationWord(word))
        return;
    const Dest dest = Top().dest;
    if (dest == Dest::FontTable) {
        if (word == "f" && hasParam) {
            // \f begins an entry and empties an earlier one of the same number. \fcharset has to
            // follow before the name's semicolon, because the name is decoded there.
            m_fontNumber = param;
            m_fontName.clear();
            m_fonts[param] = {};
        } else if (word == "fcharset" && hasParam && m_fontNumber >= 0) {
            m_fonts[m_fontNumber].charset = param;
        }
        return;
    }
    if (dest == Dest::ColorTable) {
        const int value = Clamp(param, 0, 255);
        if (word == "red")
            m_red = value;
        else if (word == "green")
            m_green = value;
        else if (word == "blue")
            m_blue = value;
        return;
    }
    if (dest == Dest::InfoCreated) {
        if (word == "yr")
            m_yr = Clamp(param, 0, 9999);
        else if (word == "mo")
            m_mo = Clamp(param, 0, 12);
        else if (word == "dy")
            m_dy = Clamp(param, 0, 31);
        else if (word == "hr")
            m_hr = Clamp(param, 0, 23);
        else if (word == "min")
            m_min = Clamp(param, 0, 59);
        return;
    }
    if (dest == Dest::Picture) {
        PictureState& p = m_picture;
        if (word == "picw")
            p.picw = param;
        else if (word == "pich")
            p.pich = param;
        else if (word == "picwgoal")
            p.goalw = param;
        else if (word == "pichgoal")
            p.goalh = param;
        else if (word == "picscalex")
            p.scalex = Clamp(param, 1, 1000);
        else if (word == "picscaley")
            p.scaley = Clamp(param, 1, 1000);
        else if (word == "pngblip" || word == "jpegblip" || word == "emfblip" || word == "wmetafile"
                 || word == "macpict" || word == "dibitmap" || word == "wbitmap" || word == "pmmetafile") {
            // The number stays part of the kind: \wmetafile8 gives wmetafile8.
            p.kind = word.toByteArray();
            if (hasParam)
                p.kind += QByteArray::number(param);
        }
        return;
    }
    if (dest >= Dest::ListTable && dest <= Dest::OldList) {
        ListWord(word, hasParam, param);
        return;
    }
    if (dest == Dest::Info || dest == Dest::FieldInstruction || (dest >= Dest::InfoTitle && dest <= Dest::InfoComment)) {
        if (dest >= Dest::InfoTitle && word == "u" && hasParam) {
            m_infoText.append(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            m_skipChars = Top().uc;
        }
        return;
    }
    if (DocumentWord(word, hasParam, param) || CharacterWord(word, hasParam, param)
        || ParagraphWord(word, hasParam, param) || TableWord(word, hasParam, param))
        return;
    for (const SymbolWord& symbol : kSymbolWords) {
        if (word == QByteArrayView(symbol.word)) {
            AppendChar(QChar(symbol.ch));
            return;
        }
    }
    if (word == "u" && hasParam) {
        const int unit = param < 0 ? param + 65536 : param;
        if (param >= -32768 && param <= 65535 && (unit >= 0x20 || unit == '\t'))
            AppendChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
        m_skipChars = Top().uc;
        return;
    }
    // Anything else is passed over.
}

void Reader::ListWord(QByteArrayView word, bool hasParam, int param)
{
    switch (Top().dest) {
    case Dest::List:
        if (word == "listid")
            m_listId = param;
        break;
    case Dest::ListLevel:
        // Both words carry the numbering kind; when a level has both, the later one counts.
        if (word == "levelnfc" || word == "levelnfcn")
            m_levelNumbering = param;
        break;
    case Dest::LevelText:
        if (word == "u" && hasParam) {
            m_levelText.append(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            m_skipChars = Top().uc;
        }
        break;
    case Dest::ListOverride:
        if (word == "listid")
            m_overrideListId = param;
        else if (word == "ls")
            m_overrideNumber = param;
        break;
    case Dest::OldList:
        if (word == "pnlvlblt") {
            m_oldStyle = QTextListFormat::ListDisc;
            m_oldLevel = 0;
        } else if (word == "pnlvlbody" || word == "pnlvlcont") {
            // A numbering word may already have come, so decimal is only the fallback.
            m_oldStyle = m_oldStyle ? m_oldStyle : QTextListFormat::ListDecimal;
            m_oldLevel = 0;
        } else if (word == "pnlvl") {
            // \pnlvl counts from 1, the levels here from 0.
            m_oldLevel = Clamp(param - 1, 0, kMaxListLevel);
        } else if (word == "pndec" || word == "pncard" || word == "pnord") {
            m_oldStyle = QTextListFormat::ListDecimal;
        } else if (word == "pnucrm") {
            m_oldStyle = QTextListFormat::ListUpperRoman;
        } else if (word == "pnlcrm") {
            m_oldStyle = QTextListFormat::ListLowerRoman;
        } else if (word == "pnucltr") {
            m_oldStyle = QTextListFormat::ListUpperAlpha;
        } else if (word == "pnlcltr") {
            m_oldStyle = QTextListFormat::ListLowerAlpha;
        }
        break;
    default: break;
    }
}

// Puts the current block into the list that its paragraph names, \ls going before the older \pn.
// ApplyBlockFormat has set the plain format already, so a paragraph without a list needs nothing
// more.
void Reader::ApplyList(const QTextBlockFormat& format)
{
    const ParaProps& p = Top().para;
    int style = 0;
    int level = 0;
    qint64 key = 0;
    if (p.listOverride > 0) {
        const auto definition = m_listDefinitions.constFind(m_listOverrides.value(p.listOverride, -1));
        level = Clamp(p.listLevel, 0, kMaxListLevel);
        // An \ls the tables do not know is still a list: bullets.
        style = QTextListFormat::ListDisc;
        if (definition != m_listDefinitions.cend() && static_cast<std::size_t>(level) < definition->styles.size())
            style = definition->styles[level];
        // The level is at most 8 and fits the low eight bits: \ls3 with \ilvl1 gives 3 * 256 + 1 =
        // 769. As \ls is above 0 here, a key of 0 is left to mark the older kind.
        key = (static_cast<qint64>(p.listOverride) << 8) | level;
    } else if (p.oldListStyle != 0) {
        style = p.oldListStyle;
        level = p.oldListLevel;
    }
    if (style == 0) {
        // A paragraph outside any list ends the run of \pn paragraphs, so that the next one begins
        // a new list and counts from the start.
        m_oldList = nullptr;
        return;
    }
    // The list's indent stands for the level's; what the paragraph has
    // beyond it stays its own.
    QTextBlockFormat own = format;
    // Level 0 stands for 720 twips, level 1 for 1440. At level 0, \li1080\fi-360 keeps 1080 - 720
    // = 360 twips of margin, which is 24 pixels, and the first line gets -360 + 360 = 0, as Qt
    // places the marker in front of the text itself. Negative results become 0.
    const int levelTwips = kListLevelTwips * (level + 1);
    own.setLeftMargin(TwipsToPixels(std::max(0, Clamp(p.leftIndent, -kMaxTwips, kMaxTwips) - levelTwips)));
    own.setTextIndent(TwipsToPixels(std::max(0, p.firstIndent + kListLevelTwips / 2)));
    m_cursor.setBlockFormat(own);
    QTextList* list = nullptr;
    // An \ls paragraph returns to its list by key, wherever that list stands. A \pn paragraph
    // joins only the list directly before it, and only when style and level agree; the list's
    // indent is the level plus one.
    if (key != 0) {
        list = m_lists.value(key);
    } else {
        if (m_oldList && m_oldListStyle == style && m_oldList->format().indent() == level + 1)
            list = m_oldList;
    }
    if (list) {
        list->add(m_cursor.block());
    } else {
        QTextListFormat listFormat;
        listFormat.setStyle(static_cast<QTextListFormat::Style>(style));
        listFormat.setIndent(level + 1);
        list = m_cursor.createList(listFormat);
        if (key != 0)
            m_lists.insert(key, list);
    }
    if (key == 0) {
        m_oldList = list;
        m_oldListStyle = style;
    } else {
        m_oldList = nullptr;
    }
}

bool Reader::DocumentWord(QByteArrayView word, bool hasParam, int param)
{
    if (word == "ansicpg") {
        if (hasParam && param > 0)
            m_docCodePage = param;
        return true;
    }
    if (word == "mac") {
        m_docCodePage = 10000;
        return true;
    }
    if (word == "pc") {
        m_docCodePage = 437;
        return true;
    }
    if (word == "pca") {
        m_docCodePage = 850;
        return true;
    }
    if (word == "deff") {
        // Only the number can be kept, because \deff stands before the font table. The name is
        // looked up when a run is formatted.
        m_defaultFont = param;
        Top().chr.font = param;
        return true;
    }
    if (word == "uc") {
        Top().uc = Clamp(param, 0, 8);
        return true;
    }
    if (word == "titlepg" || word == "facingp") {
        (word == "titlepg" ? m_page.titlePage : m_page.facingPages) = !hasParam || param != 0;
        return true;
    }
    int* page = nullptr;
    if (word == "paperw")
        page = &m_page.paperWidth;
    else if (word == "paperh")
        page = &m_page.paperHeight;
    else if (word == "margl")
        page = &m_page.marginLeft;
    else if (word == "margr")
        page = &m_page.marginRight;
    else if (word == "margt")
        page = &m_page.marginTop;
    else if (word == "margb")
        page = &m_page.marginBottom;
    if (page) {
        // A word without a number leaves the value that was there.
        if (hasParam)
            *page = Clamp(param, 0, kMaxTwips);
        return true;
    }
    return false;
}

bool Reader::CharacterWord(QByteArrayView word, bool hasParam, int param)
{
    CharProps& c = Top().chr;
    // \b and \b1 turn a property on, \b0 turns it off.
    const bool on = !hasParam || param != 0;
    if (word == "plain") {
        const int field = c.field;
        c = CharProps{};
        c.font = m_defaultFont;
        c.field = field;   // a field's result stays the field's
    } else if (word == "b") {
        c.bold = on;
    } else if (word == "i") {
        c.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash"
               || word == "ulth" || word == "ulwave" || word == "uldashd" || word == "uldashdd") {
        c.underline = on;
    } else if (word == "ulnone") {
        c.underline = false;
    } else if (word == "strike" || word == "striked") {
        c.strike = on;
    } else if (word == "super") {
        c.vertical = on ? 1 : 0;
    } else if (word == "sub") {
        c.vertical = on ? -1 : 0;
    } else if (word == "nosupersub") {
        c.vertical = 0;
    } else if (word == "up") {
        // A raise of any height counts as superscript and, below, a lowering as subscript; the
        // distance is not kept.
        c.vertical = on ? 1 : 0;
    } else if (word == "dn") {
        c.vertical = on ? -1 : 0;
    } else if (word == "fs") {
        // The range is 1 to 1638 points, so a size of 0 or less cannot reach Qt.
        c.halfPoints = hasParam ? Clamp(param, 2, 3276) : kDefaultHalfPoints;
    } else if (word == "f") {
        if (hasParam)
            c.font = param;
    } else if (word == "cf") {
        c.foreground = std::max(0, param);
    } else if (word == "cb" || word == "chcbpat" || word == "highlight") {
        c.background = std::max(0, param);
    } else {
        return false;
    }
    return true;
}

bool Reader::ParagraphWord(QByteArrayView word, bool hasParam, int param)
{
    ParaProps& p = Top().para;
    const int twips = Clamp(param, -kMaxTwips, kMaxTwips);
    if (word == "par") {
        EndParagraph();
    } else if (word == "pard") {
        // This also takes the paragraph out of its table and list, until \intbl or \ls says so
        // again.
        p = ParaProps{};
    } else if (word == "ql") {
        p.align = 0;
    } else if (word == "qr") {
        p.align = 1;
    } else if (word == "qc") {
        p.align = 2;
    } else if (word == "qj" || word == "qd") {
        p.align = 3;
    } else if (word == "li") {
        p.leftIndent = twips;
    } else if (word == "ri") {
        p.rightIndent = twips;
    } else if (word == "fi") {
        p.firstIndent = twips;
    } else if (word == "sb") {
        p.spaceBefore = std::max(0, twips);
    } else if (word == "sa") {
        p.spaceAfter = std::max(0, twips);
    } else if (word == "sl") {
        p.lineSpacing = twips;
    } else if (word == "slmult") {
        p.lineMultiple = hasParam && param != 0;
    } else if (word == "tqr") {
        p.nextTabType = QTextOption::RightTab;
    } else if (word == "tqc") {
        p.nextTabType = QTextOption::CenterTab;
    } else if (word == "tqdec") {
        p.nextTabType = QTextOption::DelimiterTab;
    } else if (word == "tldot" || word == "tlmdot") {
        p.nextLeader = static_cast<int>(TabLeader::Dots);
    } else if (word == "tlhyph") {
        p.nextLeader = static_cast<int>(TabLeader::Hyphens);
    } else if (word == "tlul") {
        p.nextLeader = static_cast<int>(TabLeader::Underline);
    } else if (word == "tlth") {
        p.nextLeader = static_cast<int>(TabLeader::ThickLine);
    } else if (word == "tleq") {
        p.nextLeader = static_cast<int>(TabLeader::Equals);
    } else if (word == "tx" || word == "tb") {
        // \tqr\tldot\tx9000 gives a right tab at 9000 / 15 = 600 pixels with a leader of dots.
        QTextOption::Tab tab(TwipsToPixels(std::max(0, twips)), p.nextTabType,
                             p.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
        p.tabs.append(tab);
        p.leaders.append(p.nextLeader);
        p.nextTabType = QTextOption::LeftTab;
        p.nextLeader = 0;
    } else if (word == "ls") {
        p.listOverride = std::max(0, param);
    } else if (word == "ilvl") {
        p.listLevel = Clamp(param, 0, kMaxListLevel);
    } else if (word == "pagebb") {
        p.pageBreakBefore = !hasParam || param != 0;
    } else if (word == "page") {
        FlushText();
        if (m_blockHasContent)
            EndParagraph();
        // Set only after EndParagraph, whose ApplyBlockFormat would otherwise spend the break on
        // the paragraph before it.
        m_pendingPageBreak = true;
    } else if (word == "sect") {
        EndParagraph();
    } else {
        return false;
    }
    return true;
}

bool Reader::TableWord(QByteArrayView word, bool hasParam, int param)
{
    if (word == "intbl") {
        Top().para.inTable = true;
    } else if (word == "trowd") {
        m_cellx.clear();
    } else if (word == "cellx") {
        if (m_cellx.size() < static_cast<std::size_t>(kMaxTableColumns))
            m_cellx.push_back(Clamp(param, 0, kMaxTwips));
    } else if (word == "cell") {
        // A \cell belongs to a table even when \intbl was left out. The step into the cell is made
        // here as well, since an empty cell has no text to cause it: in \cell\cell the second mark
        // first goes on to the second cell.
        Top().para.inTable = true;
        EnterTableIfNeeded();
        FlushText();
        ApplyBlockFormat();
        m_cellEnded = true;
        m_lastWasParagraphEnd = false;
    } else if (word == "row") {
        if (m_table) {
            FlushText();
            // The pending step to a next cell gives way to the step to a next row; otherwise the
            // end of a full row would ask for one more column.
            m_rowEnded = true;
            m_cellEnded = false;
        }
    } else if (word == "nestrow" || word == "nonesttables") {
        // Nested tables read as the text of their cells.
    } else {
        (void)hasParam;
        return false;
    }
    return true;
}

void Reader::ControlSymbol(char c)
{
    m_ignorableNext = false;
    if (Top().dest == Dest::Skip)
        return;
    FlushBytes();
    // Tested before the fallback count, so that \* is never taken for a fallback character.
    if (c == '*') {
        m_ignorableNext = true;
        return;
    }
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    switch (c) {
    // Escaped characters are plain text and go through TextBytes, which sends them where the
    // group's destination wants them.
    case '\\':
    case '{':
    case '}': TextBytes(QByteArrayView(&c, 1)); break;
    // A no-break space, and below a soft hyphen and a no-break hyphen.
    case '~': AppendChar(QChar(u'\u00A0')); break;
    case '-': AppendChar(QChar(u'\u00AD')); break;
    case '_': AppendChar(QChar(u'\u2011')); break;
    case '\t': AppendChar(QChar(u'\t')); break;
    default: break;   // \: \| and unknown symbols
    }
}

void Reader::TextBytes(QByteArrayView bytes)
{
    m_ignorableNext = false;
    if (m_skipChars > 0) {
        const qsizetype skip = std::min<qsizetype>(m_skipChars, bytes.size());
        m_skipChars -= static_cast<int>(skip);
        bytes = bytes.sliced(skip);
        if (bytes.isEmpty())
            return;
    }
    switch (Top().dest) {
    case Dest::Skip:
    case Dest::Info:
    case Dest::InfoCreated:
    case Dest::ListTable:
    case Dest::List:
    case Dest::ListLevel:
    case Dest::ListOverrides:
    case Dest::ListOverride:
    case Dest::OldList: return;
    case Dest::LevelText: DecodeCodePage(m_docCodePage, bytes, m_levelText); return;
    case Dest::Picture: m_picture.hex.append(bytes.data(), bytes.size()); return;
    case Dest::FieldInstruction:
        if (!m_fieldStack.empty())
            m_fieldStack.back().instruction.append(bytes.data(), bytes.size());
        return;
    case Dest::InfoTitle:
    case Dest::InfoSubject:
    case Dest::InfoAuthor:
    case Dest::InfoKeywords:
    case Dest::InfoComment: DecodeCodePage(m_docCodePage, bytes, m_infoText); return;
    case Dest::FontTable:
        // A name can come in pieces with \'hh between them, so its raw bytes are gathered up to
        // the semicolon. Only then are they decoded, by the entry's charset or, when that gives no
        // code page, by the document's.
        for (char ch : bytes) {
            if (ch == ';') {
                if (m_fontNumber >= 0) {
                    FontEntry& entry = m_fonts[m_fontNumber];
                    entry.name.clear();
                    const int cp = CodePageOfCharset(entry.charset);
                    DecodeCodePage(cp ? cp : m_docCodePage, m_fontName.trimmed(), entry.name);
                }
                m_fontName.clear();
            } else {
                m_fontName.append(ch);
            }
        }
        return;
    case Dest::ColorTable:
        for (char ch : bytes) {
            if (ch != ';')
                continue;
            // \colortbl;\red255\green0\blue0; gives the automatic colour at index 0 and red at
            // index 1. Parts left out of a colour count as 0.
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors.emplace_back();   // the automatic colour
            else
                m_colors.emplace_back(std::max(0, m_red), std::max(0, m_green), std::max(0, m_blue));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Dest::Text: break;
    }
    // Bytes wait for the control word or group that follows them, so that a
    // character of two bytes (\'hh\'hh) is decoded whole.
    const int cp = CodePage();
    // The buffer holds bytes of a single code page, so a change of page empties it first.
    if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
        FlushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(bytes.data(), bytes.size());
}

void Reader::HexByte(unsigned char byte)
{
    m_ignorableNext = false;
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    const char c = static_cast<char>(byte);
    if (Top().dest == Dest::Picture) {
        m_picture.data.append(c);   // hex bytes inside a picture are its data
        return;
    }
    TextBytes(QByteArrayView(&c, 1));
}

void Reader::Binary(QByteArrayView bytes)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    if (Top().dest == Dest::Picture)
        m_picture.data.append(bytes.data(), bytes.size());
    // Binary data anywhere else is nobody's text.
}

int Reader::CodePage() const
{
    const int font = Top().chr.font;
    if (auto it = m_fonts.constFind(font); it != m_fonts.cend()) {
        // Charset 0 is ANSI, 1 the default and -1 not given. All three leave the document's code
        // page in force, and so does a font that the table does not have.
        if (it->charset > 1) {
            if (const int cp = CodePageOfCharset(it->charset))
                return cp;
        }
    }
    return m_docCodePage;
}

void Reader::FlushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QString decoded;
    DecodeCodePage(m_bytesCodePage, m_bytes, decoded);
    // Emptied before AppendText, which may flush and so come back here; the inner call then finds
    // nothing to do.
    m_bytes.clear();
    // Control characters are no text (a raw tab is a tab).
    decoded.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    AppendText(decoded);
}

void Reader::AppendChar(QChar c)
{
    // A no-break space or the like in a summary text is added to it. In the other destinations
    // outside the text the character is dropped.
    if (Top().dest != Dest::Text) {
        if (Top().dest >= Dest::InfoTitle && Top().dest <= Dest::InfoComment)
            m_infoText.append(c);
        return;
    }
    FlushBytes();
    AppendText(QString(c));
}

void Reader::AppendText(const QString& text)
{
    if (text.isEmpty())
        return;
    // Formats are compared when text arrives and not at each control word, so \b\b0 with nothing
    // between them makes no run. The flush has to come before m_textProps changes, as the waiting
    // text is formatted by it.
    if (!(Top().chr == m_textProps)) {
        FlushText();
        m_textProps = Top().chr;
    }
    // Done before the text is added, because it may move the cursor to another cell, where this
    // text belongs.
    EnterTableIfNeeded();
    m_text += text;
    m_blockHasContent = true;
    m_lastWasParagraphEnd = false;
}

QTextCharFormat Reader::MakeCharFormat(const CharProps& props)
{
    // Runs often alternate little, so the last format is kept. The key is the CharProps alone,
    // without the tables it refers to, which therefore have to be read before the text that uses
    // them, as they are in an RTF header.
    if (m_cacheValid && props == m_cachedProps)
        return m_cachedFormat;
    QTextCharFormat format;
    if (auto it = m_fonts.constFind(props.font); it != m_fonts.cend() && !it->name.isEmpty())
        format.setFontFamilies({it->name});
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    if (props.vertical != 0)
        format.setVerticalAlignment(props.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                       : QTextCharFormat::AlignSubScript);
    const auto color = [this](int index) {
        // Index 0 is the automatic colour. That and an index past the table give an invalid
        // colour, and the run then sets none.
        return index > 0 && static_cast<std::size_t>(index) < m_colors.size() ? m_colors[index] : QColor();
    };
    if (const QColor fg = color(props.foreground); fg.isValid())
        format.setForeground(fg);
    if (const QColor bg = color(props.background); bg.isValid())
        format.setBackground(bg);
    if (props.field >= 0 && static_cast<std::size_t>(props.field) < m_fieldNames.size())
        format.setProperty(kMergeFieldName, m_fieldNames[props.field]);
    m_cachedProps = props;
    m_cachedFormat = format;
    m_cacheValid = true;
    return format;
}

void Reader::FlushText()
{
    FlushBytes();
    if (m_text.isEmpty())
        return;
    m_cursor.insertText(m_text, MakeCharFormat(m_textProps));
    m_text.clear();
}

// Called when a paragraph, a cell or the input ends and not when one begins, since RTF gives a
// paragraph the properties in force at its end.
void Reader::ApplyBlockFormat()
{
    const ParaProps& p = Top().para;
    QTextBlockFormat format;
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    // AlignAbsolute keeps Qt from swapping left and right in a right-to-left paragraph.
    format.setAlignment(kAlign[p.align] | Qt::AlignAbsolute);
    format.setLeftMargin(TwipsToPixels(p.leftIndent));
    format.setRightMargin(TwipsToPixels(p.rightIndent));
    format.setTextIndent(TwipsToPixels(p.firstIndent));
    format.setTopMargin(TwipsToPixels(p.spaceBefore));
    format.setBottomMargin(TwipsToPixels(p.spaceAfter));
    if (p.lineSpacing != 0) {
        // With \slmult1 the value counts in 240ths of a line, so 360 gives 150 percent. Without it
        // a negative value is an exact height and a positive one the least height: \sl-300 fixes
        // the line at 20 pixels.
        if (p.lineMultiple && p.lineSpacing > 0)
            format.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing < 0)
            format.setLineHeight(TwipsToPixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
        else
            format.setLineHeight(TwipsToPixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
    }
    if (!p.tabs.isEmpty()) {
        format.setTabPositions(p.tabs);
        // Stored only when some tab has a leader; the list then has an entry for each tab, 0 where
        // there is none.
        if (std::any_of(p.leaders.begin(), p.leaders.end(), [](int l) { return l != 0; }))
            format.setProperty(kTabLeaders, QVariant::fromValue(p.leaders));
    }
    if (p.pageBreakBefore || m_pendingPageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Cleared here so that one \page breaks before one paragraph and not before those after it.
    m_pendingPageBreak = false;
    m_cursor.setBlockFormat(format);
    // List properties are not applied inside a table, where a paragraph keeps its plain margins.
    if (!m_cursor.currentTable())
        ApplyList(format);
}

void Reader::EndParagraph()
{
    if (Top().dest != Dest::Text)
        return;
    // Text has made this step already, but an empty paragraph has not, and its mark must fall into
    // the right cell or behind the table.
    EnterTableIfNeeded();
    FlushText();
    ApplyBlockFormat();
    // The new block starts with a copy of the format just applied, which stands until its own end
    // sets another.
    m_cursor.insertBlock();
    m_blockHasContent = false;
    m_lastWasParagraphEnd = true;
}

// Brings the cursor to where the next content belongs: out of a table, into a new one, or on to
// the pending row or cell. \cell and \row flush the text before they set their flags, so none of
// it is carried into the next cell.
void Reader::EnterTableIfNeeded()
{
    const bool inTable = Top().para.inTable;
    if (!inTable) {
        if (m_table)
            LeaveTable();
        return;
    }
    // At least one column, for a \cell that comes without any \cellx.
    const int wanted = std::max(1, static_cast<int>(m_cellx.size()));
    if (!m_table) {
        FlushText();
        QTextTableFormat format;
        format.setCellPadding(2);
        format.setBorder(1);
        QList<QTextLength> widths;
        int left = 0;
        // The edges are measured from the left, so widths are their differences: 1440 and 4320
        // give columns of 1440 and 2880 twips, 96 and 192 pixels. An edge that does not lie beyond
        // the one before it gives a width of 1 twip.
        for (int x : m_cellx) {
            widths.append(QTextLength(QTextLength::FixedLength, TwipsToPixels(std::max(1, x - left))));
            left = x;
        }
        if (!widths.isEmpty())
            format.setColumnWidthConstraints(widths);
        // The table goes behind the paragraph before it; the empty paragraph
        // the last mark opened then follows the table, so that no empty
        // paragraph is left in front of it (the document's first is).
        if (m_cursor.block().length() == 1 && m_cursor.block().previous().isValid()
            && !QTextCursor(m_cursor.block().previous()).currentTable()) {
            m_cursor.deletePreviousChar();
        }
        m_cursor.movePosition(QTextCursor::EndOfBlock);
        m_table = m_cursor.insertTable(1, wanted, format);
        m_tableRow = 0;
        m_tableCol = 0;
        m_cellEnded = m_rowEnded = false;
        m_cursor = m_table->cellAt(0, 0).firstCursorPosition();
        return;
    }
    if (m_rowEnded) {
        m_table->appendRows(1);
        ++m_tableRow;
        m_tableCol = 0;
        // A row with more cells widens the whole table; one with fewer leaves its last cells
        // empty.
        if (m_table->columns() < wanted)
            m_table->appendColumns(wanted - m_table->columns());
        m_rowEnded = m_cellEnded = false;
        m_cursor = m_table->cellAt(m_tableRow, 0).firstCursorPosition();
    } else if (m_cellEnded) {
        ++m_tableCol;
        if (m_tableCol >= m_table->columns()) {
            if (m_table->columns() >= kMaxTableColumns) {
                m_tableCol = m_table->columns() - 1;   // the rest goes into the last cell
            } else {
                m_table->appendColumns(1);
            }
        }
        m_cellEnded = false;
        m_cursor = m_table->cellAt(m_tableRow, m_tableCol).firstCursorPosition();
    }
}

void Reader::LeaveTable()
{
    // Waiting text still belongs to the last cell, so it goes in before the cursor moves. The
    // position after lastPosition() is the start of the block behind the table.
    FlushText();
    m_cursor.setPosition(m_table->lastPosition() + 1);
    m_table = nullptr;
    m_cellEnded = m_rowEnded = false;
    // That block may already hold text, as in an insertion. The length counts the separator, so
    // above 1 means there is some.
    m_blockHasContent = m_cursor.block().length() > 1;
}

void Reader::InsertPicture()
{
    if (m_groups.size() < 2 || m_groups[m_groups.size() - 2].dest != Dest::Text)
        return;
    PictureState& p = m_picture;
    // Hexadecimal text, blanks between the digits allowed.
    QByteArray bytes = p.data;
    if (!p.hex.isEmpty()) {
        QByteArray digits;
        digits.reserve(p.hex.size());
        for (char c : p.hex) {
            if (std::isxdigit(static_cast<unsigned char>(c)))
                digits.append(c);
        }
        // A digit left without its partner makes no byte.
        if (digits.size() % 2)
            digits.chop(1);
        bytes += QByteArray::fromHex(digits);
    }
    QImage image;
    if (p.kind == "pngblip" || p.kind == "jpegblip")
        image.loadFromData(bytes);
    // The size shown: the goal size when given, else the picture's own.
    double width = p.goalw > 0 ? TwipsToPixels(p.goalw) : image.isNull() ? p.picw : image.width();
    double height = p.goalh > 0 ? TwipsToPixels(p.goalh) : image.isNull() ? p.pich : image.height();
    // A goal width of 1440 twips is 96 pixels, and \picscalex50 makes that 48. The lower limit of
    // 1 keeps the frame drawn below from being an image without pixels.
    width = std::clamp(width * p.scalex / 100.0, 1.0, double(kMaxPictureSide));
    height = std::clamp(height * p.scaley / 100.0, 1.0, double(kMaxPictureSide));
    if (image.isNull()) {
        // A kind Qt cannot show: a frame of its size stands in for it.
        image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
        image.fill(QColor(232, 232, 232));
        QPainter painter(&image);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
        painter.drawLine(0, 0, image.width() - 1, image.height() - 1);
        painter.drawLine(0, image.height() - 1, image.width() - 1, 0);
    }
    // Text before the picture goes in at the old place; only then may the cursor move on to
    // another cell.
    FlushText();
    EnterTableIfNeeded();
    // Each picture gets a fresh name, so that none replaces another among the document's
    // resources.
    const QUrl name(QStringLiteral("rtfpicture:") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(width);
    format.setHeight(height);
    // Kept for PNG and JPEG as well, with the bytes as they came and not as Qt decoded them.
    if (!p.kind.isEmpty()) {
        format.setProperty(kRawPictureKind, QString::fromLatin1(p.kind));
        format.setProperty(kRawPictureData, bytes);
    }
    m_cursor.insertImage(format);
    m_blockHasContent = true;
    m_lastWasParagraphEnd = false;
}

} // namespace

// Passes over leading blanks, as Run does. The test of the sixth character accepts {\rtf1 and a
// bare {\rtf, but not a longer word that begins with the same letters.
bool LooksLikeRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t'))
        ++i;
    data = data.sliced(i);
    return data.startsWith("{\\rtf") && (data.size() == 5 || !std::isalpha(static_cast<unsigned char>(data[5])));
}

ReadStatus ReadRtf(QByteArrayView rtf, QTextDocument& doc)
{
    // Tested before the document is cleared, so that input which is not RTF leaves it as it was.
    if (!LooksLikeRtf(rtf))
        return ReadStatus::NotRtf;
    // Loading is not recorded for undo; the document's own setting is put back afterwards.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    const ReadStatus status = Reader(cursor, true).Run(rtf);
    doc.setUndoRedoEnabled(undo);
    return status;
}

// Gives the destination word of a kept group, or an empty array for any other group. All the
// letters are taken before the comparison, so that headerl is not mistaken for header.
QByteArray HeaderFooterWord(QByteArrayView group)
{
    if (!group.startsWith("{\\"))
        return {};
    qsizetype end = 2;
    while (end < group.size() && std::isalpha(static_cast<unsigned char>(group[end])))
        ++end;
    const QByteArray word = group.sliced(2, end - 2).toByteArray();
    return InList(word, kHeaderFooterDestinations) ? word : QByteArray();
}

namespace {

// The group's content as a document's, its closing brace closing it; the
// blank after the destination word is the word's own.
QByteArray ReadGroup(QByteArrayView group, QTextDocument& doc, const FileTables* tables)
{
    const QByteArray word = HeaderFooterWord(group);
    if (word.isEmpty())
        return {};
    // The 2 covers the brace and the backslash. {\header Page\par} becomes {\rtf1 Page\par}, which
    // Reader can read like a document.
    QByteArrayView content = group.sliced(2 + word.size());
    if (content.startsWith(' '))
        content = content.sliced(1);
    QByteArray rtf = "{\\rtf1 ";
    rtf += content;
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    Reader reader(cursor, true);
    // Without the tables the group's \f and \cf numbers find no entries, and its text gets no font
    // family or colour.
    if (tables)
        reader.UseTables(*tables);
    (void)reader.Run(rtf);
    return word;
}

} // namespace

QByteArray ReadHeaderFooterGroup(QByteArrayView group, QTextDocument& doc) { return ReadGroup(group, doc, nullptr); }

// An edited part goes before the kept group of its word. False is returned for an edit that is
// empty or not RTF, and when no group has the word.
bool ReadHeaderFooter(const QTextDocument& doc, QByteArrayView word, QTextDocument& part)
{
    const QHash<QByteArray, QByteArray> edited = GetEditedHeadersFooters(doc);
    if (auto it = edited.constFind(word.toByteArray()); it != edited.cend()) {
        if (it->isEmpty())
            return false;   // removed
        // An edited part is complete RTF, so it needs neither ReadGroup nor the file's tables.
        return ReadRtf(*it, part) != ReadStatus::NotRtf;
    }
    const FileTables tables = GetFileTables(doc);
    for (const QByteArray& group : GetHeaderFooterGroups(doc)) {
        if (HeaderFooterWord(group) == word) {
            (void)ReadGroup(group, part, &tables);
            return true;
        }
    }
    return false;
}

ReadStatus InsertRtf(QByteArrayView rtf, QTextCursor& cursor)
{
    if (!LooksLikeRtf(rtf))
        return ReadStatus::NotRtf;
    // One edit block makes the whole insertion a single step for undo.
    cursor.beginEditBlock();
    const ReadStatus status = Reader(cursor, false).Run(rtf);
    cursor.endEditBlock();
    return status;
}

} // namespace RichText
