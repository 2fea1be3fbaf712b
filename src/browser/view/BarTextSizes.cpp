#include "browser/view/BarTextSizes.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {

// A style sees few fonts and few bar texts; a store grown past this is
// emptied rather than kept growing (row counts change the rows text).
constexpr qsizetype kMaxSizes = 256;

struct SizeKey {
    int kind;
    QFont font;
    QString text;
    bool operator==(const SizeKey&) const = default;
};

// Hashing a whole font walks its families and every attribute; the few that
// tell a bar's fonts apart do, and equality settles the rest.
size_t qHash(const SizeKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.kind, key.text, key.font.pointSizeF(), key.font.pixelSize(), key.font.weight());
}

// Lives as a child of its style.
class SizeStore : public QObject {
public:
    explicit SizeStore(QObject* style) : QObject(style) {}
    QHash<SizeKey, BarTextSize> sizes;
};

SizeStore& StoreOf(QStyle& style)
{
    // A bar's widgets ask one style over and over: the last style's store is
    // kept at hand (the pointer clears when that style goes, and its store
    // with it).
    static QPointer<QStyle> lastStyle;
    static SizeStore* lastStore = nullptr;
    if (lastStyle == &style)
        return *lastStore;
    static constexpr char kKey[] = "_tessary_bar_text_sizes";
    auto* store = static_cast<SizeStore*>(style.property(kKey).value<QObject*>());
    if (!store) {
        store = new SizeStore(&style);
        style.setProperty(kKey, QVariant::fromValue<QObject*>(store));
    }
    lastStyle = &style;
    lastStore = store;
    return *store;
}

}  // namespace

BarTextSize BarTextSizes::Find(const QWidget& widget, int kind, const QString& text,
                               const std::function<BarTextSize()>& measure)
{
    SizeStore& store = StoreOf(*widget.style());
    SizeKey key{kind, widget.font(), text};
    if (auto kept = store.sizes.constFind(key); kept != store.sizes.cend())
        return *kept;
    const BarTextSize measured = measure();
    if (store.sizes.size() >= kMaxSizes)
        store.sizes.clear();
    store.sizes.insert(std::move(key), measured);
    return measured;
}
