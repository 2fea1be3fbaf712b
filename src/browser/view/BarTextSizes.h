#pragma once
// The sizes the browse bar's text widgets measured. Every browse window makes
// its bar anew, and Qt measures a widget's text by laying it out again
// whenever a new widget is asked: the same "Layout: ..." text in the same
// font would be laid out once more in every window that opens. The sizes are
// kept on the style that measured them (they go with it) by kind of widget,
// font and text, so a changed font or a new style measures afresh; anything
// else a size depends on is fixed by the kind.
#include <QSize>

#include <functional>

class QString;
class QWidget;

struct BarTextSize {
    QSize hint;
    QSize minimum;
};

namespace BarTextSizes {

// The sizes kept for a widget of that kind showing text in the widget's
// style and font; otherwise measure()'s, kept from now on. The widget must
// be polished (its style may set its font).
BarTextSize Find(const QWidget& widget, int kind, const QString& text, const std::function<BarTextSize()>& measure);

}  // namespace BarTextSizes
