/*
 * Turns a QTextDocument into RTF in one walk over its frames, gathering on the way the tables that
 * the text refers to. Run() first seeds the font and colour numbers, then Frame(), Table() and
 * Block() append the body to m_body. As they write, FontIndex(), ColorIndex() and ListNumber()
 * give out a number the first time a font, colour or list is met. RTF wants those tables ahead of
 * the text, so Run() puts the output together only when the body and the headers and footers are
 * done. Code that gives out numbers must therefore run before the tables are written.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace RichText {

namespace {

// Hex digits on one line of picture data; 128 digits are 64 bytes.
constexpr int kHexLineLength = 128;

// A list level stands this far in from the last; the marker hangs in the
// first half of it.
constexpr int kListLevelTwips = 720;
// RTF gives a list nine levels, so \ilvl runs from 0 to 8.
constexpr int kListLevels = 9;

// What each list style is called in RTF (\levelnfc) and, for bullets, the
// character that marks an item.
struct ListStyleWord {
    QTextListFormat::Style style;
    int numbering;
    // 0 marks a numbered style, and the writer tests this to tell the two kinds apart.
    char16_t bullet;
};
constexpr ListStyleWord kListStyles[] = {
    {QTextListFormat::ListDisc, 23, u'\u2022'},        {QTextListFormat::ListCircle, 23, u'\u25E6'},
    {QTextListFormat::ListSquare, 23, u'\u25AA'},      {QTextListFormat::ListDecimal, 0, 0},
    {QTextListFormat::ListUpperRoman, 1, 0},          {QTextListFormat::ListLowerRoman, 2, 0},
    {QTextListFormat::ListUpperAlpha, 3, 0},          {QTextListFormat::ListLowerAlpha, 4, 0},
};

// A style that is not in the table is written as the first entry, a disc.
const ListStyleWord& ListStyleOf(const QTextListFormat& format)
{
    for (const ListStyleWord& word : kListStyles) {
        if (word.style == format.style())
            return word;
    }
    return kListStyles[0];
}

// Holds the state of one conversion. Run() appends to m_body and the tables without clearing them
// first, so a Writer serves a single call. It keeps a reference to the document, which must
// outlive it.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc), m_source(&doc) {}

    QByteArray Run();

private:
    void Frame(const QTextFrame* frame);
    void Table(const QTextTable* table);
    void Block(const QTextBlock& block, bool inTable, bool bCellEnd);
    void BlockProperties(const QTextBlockFormat& format, bool inTable, const QTextList* list);
    void ListText(const QTextBlock& block, const QTextList& list);
    int ListNumber(const QTextList* list);
    QByteArray ListTable() const;
    QByteArray HeaderFooterGroup(const QByteArray& word, const QByteArray& rtf);
    void CharProperties(const QTextCharFormat& format);
    void Text(QStringView text);
    void Picture(const QTextImageFormat& format);
    void Number(const char* word, long long value);
    void Escaped(QStringView text, QByteArray& out) const;
    int FontIndex(const QString& family);
    int ColorIndex(const QColor& color);
    QString FamilyOf(const QTextCharFormat& format) const;

    const QTextDocument& m_doc;
    const QTextDocument* m_source;   // the document whose blocks are being written
    QByteArray m_body;
    // The position of a name is its \f number. m_fontCharsets runs parallel to this list, so the
    // two must grow together.
    QStringList m_fonts;
    QList<int> m_fontCharsets;
    QHash<QString, int> m_fontIndex;
    // The colour at position i has the number i + 1 in the text, because number 0 is the automatic
    // colour.
    std::vector<QColor> m_colors;
    std::vector<const QTextList*> m_lists;   // by their \ls number less one
    QString m_defaultFamily;
    double m_defaultPointSize = 12;
};

// No space is written after the number, so another control word can follow at once. Before plain
// text the caller has to add a delimiter.
void Writer::Number(const char* word, long long value)
{
    m_body += '\\';
    m_body += word;
    m_body += QByteArray::number(value);
}

int Writer::FontIndex(const QString& family)
{
    if (auto it = m_fontIndex.constFind(family); it != m_fontIndex.cend())
        return *it;
    const int index = static_cast<int>(m_fonts.size());
    m_fonts.append(family);
    m_fontCharsets.append(0);
    m_fontIndex.insert(family, index);
    return index;
}

// rgb() leaves out the alpha value, so colours that differ only in transparency share one number.
int Writer::ColorIndex(const QColor& color)
{
    const QRgb rgb = color.rgb();
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        if (m_colors[i].rgb() == rgb)
            return static_cast<int>(i) + 1;
    }
    m_colors.push_back(color);
    return static_cast<int>(m_colors.size());
}

// Only the first family of a format is used; a missing list or an empty first name gives the
// document's default family.
QString Writer::FamilyOf(const QTextCharFormat& format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() || families.front().isEmpty() ? m_defaultFamily : families.front();
}

void Writer::Escaped(QStringView text, QByteArray& out) const
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        // The space ends the control word and is swallowed by the reader; without it a letter that
        // follows would join the word. Symbols such as \~ need no delimiter.
        case u'\t': out += "\\tab "; continue;
        case u'\u2028': out += "\\line "; continue;
        case u'\u00A0': out += "\\~"; continue;
        case u'\u00AD': out += "\\-"; continue;
        case u'\u2011': out += "\\_"; continue;
        case u'\n':
        case u'\r': out += "\\line "; continue;
        default: break;
        }
        if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // Control characters have no place in a document's text.
        } else {
            out += "\\u";
            out += QByteArray::number(c > 32767 ? static_cast<int>(c) - 65536 : static_cast<int>(c));
            out += '?';
        }
    }
}

void Writer::Text(QStringView text) { Escaped(text, m_body); }

// Every run starts from \plain and states its whole format, so nothing carries over from the run
// before and a property that is off needs no word.
void Writer::CharProperties(const QTextCharFormat& format)
{
    m_body += "\\plain";
    Number("f", FontIndex(FamilyOf(format)));
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : m_defaultPointSize;
    // \fs counts half points, so 10.5 points is written as \fs21.
    Number("fs", std::lround(points * 2));
    // \b is only on or off, so any weight above Normal becomes bold.
    if (format.fontWeight() > QFont::Normal)
        m_body += "\\b";
    if (format.fontItalic())
        m_body += "\\i";
    if (format.fontUnderline())
        m_body += "\\ul";
    if (format.fontStrikeOut())
        m_body += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_body += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_body += "\\sub";
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        Number("cf", ColorIndex(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        Number("chcbpat", ColorIndex(format.background().color()));
    // Ends the last control word. Without the space a text starting with a digit would run into
    // the parameter: \fs24 before "5" would read as \fs245.
    m_body += ' ';
}

// An edited header or footer as a group of this document: its text written
// with the document's fonts, colours and lists. Empty when it has no text.
QByteArray Writer::HeaderFooterGroup(const QByteArray& word, const QByteArray& rtf)
{
    QTextDocument part;
    part.setDefaultFont(m_doc.defaultFont());
    // Clearing the text of a header removes it from the output: Run() has already left out the
    // kept groups of this word, and the empty result puts nothing in their place.
    if (rtf.isEmpty() || ReadRtf(rtf, part) == ReadStatus::NotRtf || part.isEmpty())
        return {};
    // Frame() writes to m_body, so the document's own body is set aside here and m_body starts
    // empty. The second swap brings it back and leaves the part's text in body. m_source changes
    // along with it because Picture() looks up images there. Leaving out either restoring step
    // would mix the texts or search the wrong document for pictures.
    QByteArray body;
    std::swap(body, m_body);
    m_source = &part;
    Frame(part.rootFrame());
    m_source = &m_doc;
    std::swap(body, m_body);
    return "{\\" + word + body + '}';
}

// Lists are told apart by pointer and not by look, so two lists of the same style get separate
// numbers and readers count them separately.
int Writer::ListNumber(const QTextList* list)
{
    const auto it = std::find(m_lists.begin(), m_lists.end(), list);
    if (it != m_lists.end())
        return static_cast<int>(it - m_lists.begin()) + 1;
    m_lists.push_back(list);
    return static_cast<int>(m_lists.size());
}

// Each list of the document is a list of the table, its levels all of its
// style; an item stands on the level of its list's indent.
QByteArray Writer::ListTable() const
{
    if (m_lists.empty())
        return {};
    QByteArray out = "{\\*\\listtable";
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat format = m_lists[i]->format();
        const ListStyleWord& style = ListStyleOf(format);
        const QByteArray id = QByteArray::number(static_cast<int>(i) + 1);
        out += "\n{\\list\\listtemplateid" + id;
        for (int level = 0; level < kListLevels; ++level) {
            out += "{\\listlevel\\levelnfc" + QByteArray::number(style.numbering) + "\\levelnfcn"
                   + QByteArray::number(style.numbering) + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
            if (style.bullet) {
                // \'01 is the length of the marker, one character, and the empty \levelnumbers
                // says that no number stands in it.
                out += "{\\leveltext\\'01";
                Escaped(QString(QChar(style.bullet)), out);
                out += ";}{\\levelnumbers;}";
            } else {
                QByteArray prefix;
                QByteArray suffix;
                Escaped(format.numberPrefix(), prefix);
                Escaped(format.numberSuffix(), suffix);
                // The length counts characters before escaping, with the number's placeholder as
                // one. Prefix "(" and suffix ")" give 3, so level 0 reads \'03(\'00). The number
                // is then the second character, which is the \'02 in \levelnumbers. The cap at 255
                // keeps the length to two hex digits.
                const qsizetype length = format.numberPrefix().size() + 1 + format.numberSuffix().size();
                out += "{\\leveltext\\'" + QByteArray::number(std::min<qsizetype>(length, 255), 16).rightJustified(2, '0')
                       + prefix + "\\'0" + QByteArray::number(level) + suffix + ";}{\\levelnumbers\\'"
                       + QByteArray::number(format.numberPrefix().size() + 1, 16).rightJustified(2, '0') + ";}";
            }
            // Level 0 gets \li720 and level 1 \li1440, each with \fi-360. BlockProperties() writes
            // the same figures into the paragraphs, so change both together.
            out += "\\fi" + QByteArray::number(-kListLevelTwips / 2) + "\\li"
                   + QByteArray::number(kListLevelTwips * (level + 1)) + '}';
        }
        out += "\\listid" + id + '}';
    }
    // The \ls of a paragraph names an override and not the list itself. Each list gets one
    // override that changes nothing and has the list's own number, so the value from ListNumber()
    // serves for both.
    out += "}\n{\\listoverridetable";
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const QByteArray id = QByteArray::number(static_cast<int>(i) + 1);
        out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
    }
    out += "}\n";
    return out;
}

// The marker as text, for readers that know no lists.
void Writer::ListText(const QTextBlock& block, const QTextList& list)
{
    // A bullet comes from the style table, so it matches the one in ListTable(). For numbered
    // lists Qt works out the item's number and adds prefix and suffix.
    const ListStyleWord& style = ListStyleOf(list.format());
    m_body += "{\\listtext\\pard\\plain ";
    Text(style.bullet ? QString(QChar(style.bullet)) : list.itemText(block));
    m_body += "\\tab}";
}

// \pard drops the settings of the paragraph before, which is why zero margins and indents need no
// word. ListNumber() is called from here, so writing a list paragraph is what enters its list in
// the table.
void Writer::BlockProperties(const QTextBlockFormat& format, bool inTable, const QTextList* list)
{
    m_body += "\\pard";
    if (inTable)
        m_body += "\\intbl";
    int listIndent = 0;
    int listHang = 0;
    if (list) {
        // Qt's indent counts from 1 and \ilvl from 0. An indent of 1 gives level 0, as does 0, and
        // 12 is held at level 8.
        const int level = std::clamp(list->format().indent(), 1, kListLevels) - 1;
        Number("ls", ListNumber(list));
        Number("ilvl", level);
        listIndent = kListLevelTwips * (level + 1);
        listHang = kListLevelTwips / 2;
    }
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignRight)
        m_body += "\\qr";
    else if (align & Qt::AlignHCenter)
        m_body += "\\qc";
    else if (align & Qt::AlignJustify)
        m_body += "\\qj";
    else
        m_body += "\\ql";
    // The list's indent is added to the block's own margin, since \li has to hold the sum. An item
    // on level 1 without a margin gets \li1440, and the hang below makes its first line \fi-360.
    if (const int li = PixelsToTwips(format.leftMargin()) + listIndent)
        Number("li", li);
    if (const int ri = PixelsToTwips(format.rightMargin()))
        Number("ri", ri);
    if (const int fi = PixelsToTwips(format.textIndent()) - listHang)
        Number("fi", fi);
    if (const int sb = PixelsToTwips(format.topMargin()))
        Number("sb", sb);
    if (const int sa = PixelsToTwips(format.bottomMargin()))
        Number("sa", sa);
    // With \slmult1 the value of \sl is in 240ths of a line, so 150 per cent gives 360. With
    // \slmult0 it is in twips, where a negative value means exactly this height and a positive one
    // at least this height; hence the minus for FixedHeight.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (format.lineHeight() != 100) {
            Number("sl", std::lround(format.lineHeight() * 240 / 100));
            m_body += "\\slmult1";
        }
        break;
    case QTextBlockFormat::FixedHeight: Number("sl", -PixelsToTwips(format.lineHeight())); m_body += "\\slmult0"; break;
    case QTextBlockFormat::MinimumHeight: Number("sl", PixelsToTwips(format.lineHeight())); m_body += "\\slmult0"; break;
    default: break;
    }
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // QTextOption::Tab has no field for a leader, so the leaders come from a separate list matched
    // by position. Tabs beyond the end of that list get none.
    const QList<int> leaders = format.property(kTabLeaders).value<QList<int>>();
    static constexpr const char* kLeaders[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        // The words for alignment and leader apply to the next \tx, so the position has to come
        // last. A left tab is the default and has no word.
        switch (tabs[i].type) {
        case QTextOption::RightTab: m_body += "\\tqr"; break;
        case QTextOption::CenterTab: m_body += "\\tqc"; break;
        case QTextOption::DelimiterTab: m_body += "\\tqdec"; break;
        default: break;
        }
        const int leader = i < leaders.size() ? leaders[i] : 0;
        // The value indexes kLeaders: 1 gives \tldot, 0 means no leader, and a number outside the
        // table is dropped.
        if (leader > 0 && leader < static_cast<int>(std::size(kLeaders)))
            m_body += kLeaders[leader];
        Number("tx", PixelsToTwips(tabs[i].position));
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_body += "\\pagebb";
    m_body += ' ';
}

void Writer::Picture(const QTextImageFormat& format)
{
    // Raw bytes kept with the image are written back as they are, without another round of
    // decoding and encoding. kind is the control word without its backslash, which is already part
    // of the "\pict\" below. If either property is missing, the image is written as PNG instead.
    QByteArray kind = format.property(kRawPictureKind).toString().toLatin1();
    QByteArray data = format.property(kRawPictureData).toByteArray();
    QSize size;
    if (kind.isEmpty() || data.isEmpty()) {
        // The name is first looked up among the resources of the document being written, which may
        // be a header or footer, and then tried as a file.
        const QVariant resource = m_source->resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image.load(format.name());
        if (image.isNull())
            return;   // nothing to write
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        kind = "pngblip";
        size = image.size();
    } else {
        size = QImage::fromData(data).size();
    }
    // Each side falls back to the picture's own size by itself, so a format that sets only the
    // width does not scale the height to match.
    const double width = format.width() > 0 ? format.width() : size.width();
    const double height = format.height() > 0 ? format.height() : size.height();
    m_body += "{\\pict\\";
    m_body += kind;
    Number("picw", size.isValid() ? size.width() : std::lround(width));
    Number("pich", size.isValid() ? size.height() : std::lround(height));
    Number("picwgoal", PixelsToTwips(width));
    Number("pichgoal", PixelsToTwips(height));
    m_body += '\n';
    const QByteArray hex = data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += kHexLineLength) {
        m_body += hex.mid(i, kHexLineLength);
        m_body += '\n';
    }
    m_body += '}';
}

// Writes one paragraph: its properties, the list marker, the runs and the closing word. In a table
// the list is passed over, so items there become ordinary paragraphs. \cell ends the last
// paragraph of a cell as well as the cell, so it takes the place of \par.
void Writer::Block(const QTextBlock& block, bool inTable, bool bCellEnd)
{
    const QTextList* list = inTable ? nullptr : block.textList();
    BlockProperties(block.blockFormat(), inTable, list);
    if (list)
        ListText(block, *list);
    QString openField;   // the merge field whose result is being written
    // Two braces, one for the \fldrslt group and one for the \field around it.
    const auto closeField = [&] {
        if (!openField.isEmpty())
            m_body += "}}";
        openField.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const QString field = format.property(kMergeFieldName).toString();
        // The comparison is with the field still open, so a field whose result has several formats
        // stays one field with several runs. An ordinary fragment has an empty name, which closes
        // the open field and starts none.
        if (field != openField) {
            closeField();
            if (!field.isEmpty()) {
                m_body += "{\\field{\\*\\fldinst MERGEFIELD ";
                QByteArray name;
                Escaped(field, name);
                // Without quotes a name such as First Name would end at its space.
                if (field.contains(u' ')) {
                    m_body += '"';
                    m_body += name;
                    m_body += '"';
                } else {
                    m_body += name;
                }
                m_body += "}{\\fldrslt ";
                openField = field;
            }
        }
        if (format.isImageFormat()) {
            CharProperties(format);
            // Equal images side by side share one fragment with one character for each, so the
            // length is the number of pictures to write.
            for (qsizetype i = 0; i < fragment.length(); ++i)
                Picture(format.toImageFormat());
            continue;
        }
        CharProperties(format);
        Text(fragment.text());
    }
    // A field that reaches the end of the block has no later fragment to close it.
    closeField();
    m_body += bCellEnd ? "\\cell\n" : "\\par\n";
}

void Writer::Table(const QTextTable* table)
{
    const QTextTableFormat format = table->format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    const PageLayout page = GetPageLayout(m_doc);
    // At least an inch, so that margins wider than the paper cannot give columns of zero or
    // negative width.
    const int textWidth = std::max(1440, page.paperWidth - page.marginLeft - page.marginRight);
    const int columns = table->columns();
    std::vector<int> cellx;
    // \cellx takes the right edge of a cell, not its width, so the widths are added up. With 8640
    // twips of text and three columns without a width of their own, the edges are 2880, 5760 and
    // 8640.
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        int width = textWidth / std::max(1, columns);
        if (c < widths.size()) {
            const QTextLength& length = widths[c];
            if (length.type() == QTextLength::FixedLength)
                width = PixelsToTwips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                width = static_cast<int>(textWidth * length.rawValue() / 100);
        }
        // One twip at least for each column keeps the edges rising.
        right += std::max(1, width);
        cellx.push_back(right);
    }
    for (int r = 0; r < table->rows(); ++r) {
        m_body += "\\trowd\\trgaph108";
        for (int x : cellx)
            Number("cellx", x);
        m_body += '\n';
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // For a covered position cellAt() returns the spanning cell, whose row and column are
            // those of its top left corner. The empty cell keeps the number of \cell words equal
            // to that of \cellx.
            if (cell.row() != r || cell.column() != c) {
                m_body += "\\pard\\intbl\\cell\n";   // covered by a spanning cell
                continue;
            }
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame())
                    continue;   // nested tables are not written
                const QTextBlock block = it.currentBlock();
                // Looks one step ahead, because only the last block of the cell may end with
                // \cell.
                auto next = it;
                ++next;
                Block(block, true, next.atEnd());
            }
        }
        m_body += "\\row\n";
    }
}

// Walks blocks and child frames in document order. A frame that is not a table leaves no trace of
// its own: its contents are written as ordinary paragraphs at that place.
void Writer::Frame(const QTextFrame* frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                Table(table);
            else
                Frame(child);
        } else {
            Block(it.currentBlock(), false, false);
        }
    }
}

QByteArray Writer::Run()
{
    const QFont defaultFont = m_doc.defaultFont();
    m_defaultFamily = defaultFont.family();
    // A font sized in pixels reports -1 points; 12 is used then.
    m_defaultPointSize = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12;
    if (!GetHeaderFooterGroups(m_doc).isEmpty()) {
        // The kept groups name the file's fonts and colours by its numbers.
        constexpr int kMaxFontNumber = 1024;
        const FileTables tables = GetFileTables(m_doc);
        for (const FileFont& font : tables.fonts) {
            if (font.number < 0 || font.number > kMaxFontNumber)
                continue;
            // Empty names fill the gaps so that position and font number stay equal: fonts 0 and 3
            // leave blanks at 1 and 2. The upper limit on the number bounds this padding.
            while (m_fonts.size() <= font.number) {
                m_fonts.append(QString());
                m_fontCharsets.append(0);
            }
            m_fonts[font.number] = font.name;
            m_fontCharsets[font.number] = font.charset;
            // If two numbers have the same name, the body uses the first, but both stay in the
            // table for the groups that refer to them.
            if (!font.name.isEmpty() && !m_fontIndex.contains(font.name))
                m_fontIndex.insert(font.name, font.number);
        }
        // Entry 0 is the automatic colour, which the bare ';' after \colortbl stands for, so file
        // colour 1 goes to position 0 and is number 1 again. Repeated colours are kept, as
        // dropping one would shift the numbers after it.
        for (qsizetype i = 1; i < tables.colors.size(); ++i)
            m_colors.push_back(tables.colors[i]);
    }
    // Comes after the file's fonts, whose numbers are fixed, and gives the font table an entry
    // even when the document has no text.
    FontIndex(m_defaultFamily);
    m_body.reserve(m_doc.characterCount() * 2 + 256);
    Frame(m_doc.rootFrame());
    // Edited headers and footers take the place of the groups of their
    // word; the others are written back as the file had them.
    const QHash<QByteArray, QByteArray> edited = GetEditedHeadersFooters(m_doc);
    QByteArrayList groups;
    for (const QByteArray& group : GetHeaderFooterGroups(m_doc)) {
        if (!edited.contains(HeaderFooterWord(group)))
            groups.append(group);
    }
    QByteArrayList words = edited.keys();
    // A QHash has no fixed order; sorting makes the same document give the same output.
    std::sort(words.begin(), words.end());
    for (const QByteArray& word : words) {
        if (QByteArray group = HeaderFooterGroup(word, edited.value(word)); !group.isEmpty())
            groups.append(group);
    }

    QByteArray out;
    out.reserve(m_body.size() + 1024);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + QByteArray::number(std::max(0, m_fontCharsets.value(i))) + ' ';
        Escaped(m_fonts[i], out);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QColor& color : m_colors)
        out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) + "\\blue"
               + QByteArray::number(color.blue()) + ';';
    out += "}\n";
    out += ListTable();
    const Summary summary = GetSummary(m_doc);
    if (summary != Summary{}) {
        out += "{\\info";
        const auto item = [&](const char* word, const QString& text) {
            if (text.isEmpty())
                return;
            out += "{\\";
            out += word;
            out += ' ';
            Escaped(text, out);
            out += '}';
        };
        item("title", summary.title);
        item("subject", summary.subject);
        item("author", summary.author);
        item("keywords", summary.keywords);
        item("doccomm", summary.comment);
        if (summary.created.isValid()) {
            const QDate d = summary.created.date();
            const QTime t = summary.created.time();
            out += "{\\creatim\\yr" + QByteArray::number(d.year()) + "\\mo" + QByteArray::number(d.month()) + "\\dy"
                   + QByteArray::number(d.day()) + "\\hr" + QByteArray::number(t.hour()) + "\\min"
                   + QByteArray::number(t.minute()) + '}';
        }
        out += "}\n";
    }
    const PageLayout page = GetPageLayout(m_doc);
    out += "\\paperw" + QByteArray::number(page.paperWidth) + "\\paperh" + QByteArray::number(page.paperHeight)
           + "\\margl" + QByteArray::number(page.marginLeft) + "\\margr" + QByteArray::number(page.marginRight)
           + "\\margt" + QByteArray::number(page.marginTop) + "\\margb" + QByteArray::number(page.marginBottom);
    if (page.facingPages)
        out += "\\facingp";
    if (page.titlePage)
        out += "\\titlepg";
    out += '\n';
    // Headers and footers belong to the section whose text follows, so they have to stand before
    // the body.
    for (const QByteArray& group : groups)
        out += group + '\n';
    out += m_body;
    out += "}\n";
    return out;
}

} // namespace

QByteArray WriteRtf(const QTextDocument& doc) { return Writer(doc).Run(); }

} // namespace RichText
