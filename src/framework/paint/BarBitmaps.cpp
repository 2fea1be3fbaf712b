/*
 * Turns a bitmap id into a small button picture and keeps each finished picture for the rest of
 * the run. LoadBarBitmap splits the id into a state and a base id, DrawFace paints the base's
 * theme icon or glyph on a grey ground, and the result goes into a cache keyed by the full id. The
 * icon theme has to be settled before the first lookup, because ThemeIcon also remembers which
 * names the theme lacked.
 */
#include "framework/paint/BarBitmaps.h"

#include "framework/paint/DrawHelpers.h"

#include <QFont>
#include <QIcon>
#include <QPainter>

#include <map>
#include <optional>
#include <string_view>

namespace {

struct FaceDef {
    unsigned base;
    const char* icon;    // freedesktop icon name
    const char* glyph;   // drawn when the theme has no such icon
};

// FindFace takes the first row with a matching base, so a second row for the same base would never
// be reached. A null icon, as for 749, goes straight to the glyph. Rows may share an icon name, as
// 718 and 725 do.
constexpr FaceDef kFaces[] = {
    {700, "list-add", "+"}, {701, "document-print", "Pr"}, {702, "edit-delete", "X"},
    {703, "edit-find", "F"}, {704, "accessories-text-editor", "N"}, {707, "edit-clear", "Dl"},
    {709, "document-save", "S"}, {710, "document-save-as", "SA"}, {711, "edit-undo", "U"},
    {712, "edit-cut", "Ct"}, {713, "edit-paste", "P"}, {714, "appointment-new", "DT"},
    {715, "edit-copy", "C"}, {716, "application-exit", "Ex"}, {717, "go-next", "FN"},
    {718, "x-office-calendar", "31"}, {721, "view-app-grid", "T"}, {723, "help-contents", "?"},
    {725, "x-office-calendar", "D"}, {726, "document-open-recent", "Tm"}, {729, "alarm", "Rm"},
    {730, "mail-send", "M"}, {731, "system-run", "R"}, {732, "accessories-calculator", "="},
    {733, "alarm", "R+"}, {738, "go-previous", "<"}, {739, "go-next", ">"},
    {740, "process-stop", "Cx"}, {741, "object-select", "OK"}, {742, "document-print-preview", "PS"},
    {743, "mark-location", "H"}, {744, "insert-link", "L"}, {745, "go-jump", "GD"},
    {749, nullptr, "|"}, {761, "tools-check-spelling", "Sp"}, {762, "insert-link", "SL"},
    {800, "x-office-address-book", "PB"}, {801, "emblem-default", "TD"}, {802, "x-office-calendar", "Ca"},
    {803, "view-list", "AL"}, {804, "folder-documents", "DM"}, {805, "x-office-document", "WP"},
    {806, "call-start", "PL"}, {807, "call-start", "Di"}, {808, "phone", "Dr"},
    {809, "mail-message-new", "MM"}, {811, "view-paged", "D"}, {812, "view-list", "W"},
    {813, "x-office-calendar", "M"}, {814, "view-grid", "Y"}, {815, "alarm", "Rm"},
    {816, "go-previous", "-1"}, {817, "go-home", "T"}, {818, "go-next", "+1"},
    {820, "call-start", "An"}, {822, "mail-message-new", "WL"}, {823, "x-office-document", "Wd"},
    {824, "x-office-document", "WP"}, {825, "x-office-document", "AP"},
};

const FaceDef* FindFace(unsigned base)
{
    for (const FaceDef& face : kFaces) {
        if (face.base == base)
            return &face;
    }
    return nullptr;
}

// The theme's icon of the name, looked up once a run: a face is drawn for
// each of a button's states, and the theme's search for a name it lacks
// costs more than drawing the glyph that stands in for it.
const QIcon* ThemeIcon(const char* name)
{
    // The keys are views, not copies, so a name must live as long as the map; the string literals
    // of kFaces do. An empty optional records a name the theme lacks.
    static std::map<std::string_view, std::optional<QIcon>> found;
    auto [it, bNew] = found.try_emplace(name);
    if (bNew && QIcon::hasThemeIcon(QString::fromLatin1(name)))
        it->second = QIcon::fromTheme(QString::fromLatin1(name));
    // A map's nodes stay in place when others are added, so the pointer remains good after later
    // lookups.
    return it->second ? &*it->second : nullptr;
}

QPixmap DrawFace(unsigned base, int state)
{
    const QSize size = BarBitmapSize();
    QPixmap pixmap(size);
    pixmap.fill(kFaceGrey);
    const FaceDef* face = FindFace(base);
    QPainter painter(&pixmap);
    // Only state 5 changes the drawing; states 1 and 3 give the same picture.
    const QColor ink = state == 5 ? kShadowGrey : QColor(0, 0, 128);
    if (const QIcon* icon = face && face->icon ? ThemeIcon(face->icon) : nullptr) {
        // Centres the icon: on a face of 22 by 20 its corner falls at (3, 2).
        const QRect target(QPoint((size.width() - 16) / 2, (size.height() - 16) / 2), QSize(16, 16));
        icon->paint(&painter, target, Qt::AlignCenter, state == 5 ? QIcon::Disabled : QIcon::Normal);
    } else {
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ink);
        // A base without a row in kFaces shows its number, so id 1719 is drawn as "719".
        painter.drawText(pixmap.rect(), Qt::AlignCenter,
                         face ? QString::fromLatin1(face->glyph) : QString::number(base));
    }
    return pixmap;
}

} // namespace

QSize BarBitmapSize() { return {22, 20}; }

QPixmap LoadBarBitmap(unsigned bitmapId)
{
    static bool bThemeSet = false;
    if (!bThemeSet) {
        bThemeSet = true;
        // hicolor is only the fallback theme of the freedesktop standard, so it counts here as no
        // theme chosen.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    static std::map<unsigned, QPixmap> cache;
    if (const auto it = cache.find(bitmapId); it != cache.end())
        return it->second;
    int state = 0;
    unsigned base = 0;
    // For example, 3715 becomes state 3 and base 715. An id outside the three ranges, such as 715
    // or 2715, gets a null pixmap and no cache entry.
    if (bitmapId >= 1000 && bitmapId < 2000) { state = 1; base = bitmapId - 1000; }
    else if (bitmapId >= 3000 && bitmapId < 4000) { state = 3; base = bitmapId - 3000; }
    else if (bitmapId >= 5000 && bitmapId < 6000) { state = 5; base = bitmapId - 5000; }
    else return QPixmap();
    QPixmap pixmap = DrawFace(base, state);
    cache.emplace(bitmapId, pixmap);
    return pixmap;
}
