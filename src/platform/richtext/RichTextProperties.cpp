#include "platform/richtext/RichTextProperties.h"

#include <QTextDocument>
#include <QVariant>

namespace RichText {

namespace {
constexpr const char* kPageProperty = "tessaryPageLayout";
constexpr const char* kSummaryProperty = "tessarySummary";
constexpr const char* kHeaderFooterProperty = "tessaryHeadersFooters";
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

} // namespace RichText
