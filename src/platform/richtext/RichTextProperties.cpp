/*
 * Stores what RTF carries beyond Qt's formats as dynamic properties of the QTextDocument itself,
 * so the values travel with the document and need no table beside it. A getter on a document that
 * lacks the property gives the default, such as an A4 page or an empty list. The setters replace
 * the whole value, except SetEditedHeaderFooter, which changes one entry of a map that
 * ClearEditedHeadersFooters empties.
 */
#include "platform/richtext/RichTextProperties.h"

#include <QTextDocument>
#include <QVariant>

namespace RichText {

namespace {
// None of these names is a declared Qt property, so setProperty returns false for them although it
// stores the value.
constexpr const char* kPageProperty = "tessaryPageLayout";
constexpr const char* kSummaryProperty = "tessarySummary";
constexpr const char* kHeaderFooterProperty = "tessaryHeadersFooters";
constexpr const char* kFileTablesProperty = "tessaryFileTables";
constexpr const char* kEditedHeaderFooterProperty = "tessaryEditedHeadersFooters";
} // namespace

PageLayout GetPageLayout(const QTextDocument& doc)
{
    const QVariant value = doc.property(kPageProperty);
    return value.canConvert<PageLayout>() ? value.value<PageLayout>() : PageLayout{};
}

void SetPageLayout(QTextDocument& doc, const PageLayout& page) { doc.setProperty(kPageProperty, QVariant::fromValue(page)); }

Summary GetSummary(const QTextDocument& doc)
{
    const QVariant value = doc.property(kSummaryProperty);
    return value.canConvert<Summary>() ? value.value<Summary>() : Summary{};
}

void SetSummary(QTextDocument& doc, const Summary& summary)
{
    doc.setProperty(kSummaryProperty, QVariant::fromValue(summary));
}

QByteArrayList GetHeaderFooterGroups(const QTextDocument& doc)
{
    return doc.property(kHeaderFooterProperty).value<QByteArrayList>();
}

void SetHeaderFooterGroups(QTextDocument& doc, const QByteArrayList& groups)
{
    doc.setProperty(kHeaderFooterProperty, QVariant::fromValue(groups));
}

FileTables GetFileTables(const QTextDocument& doc)
{
    const QVariant value = doc.property(kFileTablesProperty);
    return value.canConvert<FileTables>() ? value.value<FileTables>() : FileTables{};
}

void SetFileTables(QTextDocument& doc, const FileTables& tables)
{
    doc.setProperty(kFileTablesProperty, QVariant::fromValue(tables));
}

QHash<QByteArray, QByteArray> GetEditedHeadersFooters(const QTextDocument& doc)
{
    QHash<QByteArray, QByteArray> edited;
    const QVariantMap map = doc.property(kEditedHeaderFooterProperty).toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        edited.insert(it.key().toLatin1(), it.value().toByteArray());
    return edited;
}

void SetEditedHeaderFooter(QTextDocument& doc, const QByteArray& word, const QByteArray& rtf)
{
    // toMap gives a copy, so the change counts only once the map is set again. An empty rtf is
    // stored as an entry too, which keeps a removed header apart from one never edited.
    QVariantMap map = doc.property(kEditedHeaderFooterProperty).toMap();
    map.insert(QString::fromLatin1(word), rtf);
    doc.setProperty(kEditedHeaderFooterProperty, map);
}

void ClearEditedHeadersFooters(QTextDocument& doc) { doc.setProperty(kEditedHeaderFooterProperty, QVariant()); }

} // namespace RichText
