#pragma once
// What a rich-text document carries beyond Qt's own formats, so that RTF
// keeps it from reading to writing: merge fields as character runs with a
// name of our own, tab leaders (Qt draws none, but keeps them), pictures Qt
// cannot show (kept as the RTF data they came in, shown as a placeholder of
// their size), the page and the summary information.
#include <QByteArrayList>
#include <QColor>
#include <QList>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace RichText {

enum Property : int {
    // QString on a character format: the merge field this run shows.
    kMergeFieldName = QTextFormat::UserProperty + 0x100,
    // int on a character format: the merge field's id, when the editor knows it.
    kMergeFieldId,
    // QList<int> on a block format: the leader of each tab stop, in the tabs' order.
    kTabLeaders,
    // QString and QByteArray on an image format: the RTF picture kind word
    // and the picture's bytes, for a picture that is not PNG or JPEG.
    kRawPictureKind,
    kRawPictureData,
};

enum class TabLeader : int { None = 0, Dots = 1, Hyphens = 2, Underline = 3, ThickLine = 4, Equals = 5 };

// Lengths of the document are in pixels at 96 per inch; RTF counts twips.
constexpr double kTwipsPerPixel = 15.0;
inline double TwipsToPixels(double twips) { return twips / kTwipsPerPixel; }
inline int PixelsToTwips(double pixels) { return static_cast<int>(pixels * kTwipsPerPixel + (pixels < 0 ? -0.5 : 0.5)); }

// The page in twips (A4 portrait with one-inch margins until a file says otherwise).
struct PageLayout {
    int paperWidth = 11906;
    int paperHeight = 16838;
    int marginLeft = 1440;
    int marginRight = 1440;
    int marginTop = 1440;
    int marginBottom = 1440;
    // The first page has headers of its own (\titlepg); left and right
    // pages have headers of their own (\facingp).
    bool titlePage = false;
    bool facingPages = false;
    bool operator==(const PageLayout&) const = default;
};
PageLayout GetPageLayout(const QTextDocument& doc);
void SetPageLayout(QTextDocument& doc, const PageLayout& page);

// The document's summary information.
struct Summary {
    QString title;
    QString subject;
    QString author;
    QString keywords;
    QString comment;
    QDateTime created;   // invalid when unknown
    bool operator==(const Summary&) const = default;
};
Summary GetSummary(const QTextDocument& doc);
void SetSummary(QTextDocument& doc, const Summary& summary);

// The page's header and footer groups of the file read ({\header ...} and
// the like), each as it came: the editor does not show them, but writing
// the document puts them back, so that they are not lost.
QByteArrayList GetHeaderFooterGroups(const QTextDocument& doc);
void SetHeaderFooterGroups(QTextDocument& doc, const QByteArrayList& groups);

// The font and colour tables of the file read, numbered as the file
// numbered them: the kept header and footer groups refer to them, so the
// writer keeps their numbers while it writes such groups back.
struct FileFont {
    int number = 0;
    QString name;
    int charset = 0;
    bool operator==(const FileFont&) const = default;
};
struct FileTables {
    QList<FileFont> fonts;
    QList<QColor> colors;   // from the table's first entry (the automatic colour, invalid) on
    bool operator==(const FileTables&) const = default;
};
FileTables GetFileTables(const QTextDocument& doc);
void SetFileTables(QTextDocument& doc, const FileTables& tables);

// Headers and footers edited here, by destination word ("header",
// "footerf", ...), each as RTF of a document of its own. Writing the
// document writes each in place of the kept group of its word, with the
// document's fonts and colours; an empty one removes that header.
QHash<QByteArray, QByteArray> GetEditedHeadersFooters(const QTextDocument& doc);
void SetEditedHeaderFooter(QTextDocument& doc, const QByteArray& word, const QByteArray& rtf);
void ClearEditedHeadersFooters(QTextDocument& doc);

} // namespace RichText
