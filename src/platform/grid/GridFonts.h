#pragma once
// The fonts every grid measures, kept for the whole program: a font equal to
// one measured before is given back as that one. Qt finds a font's engine
// once for each font it holds, and a font made afresh (a layout's cell font,
// the bold of a header's font) is a new one to it, so measuring such a font
// at every grid's open would look its engine up again each time.
#include <QFont>

class GridFonts {
public:
    // The kept font equal to this one (kept now when there is none).
    static const QFont& Shared(const QFont& font);
};
