#pragma once
// The application's style as the program sets it up: the style in force
// wrapped so that tall scroll bars are painted in bands (BandedPaintStyle)
// and the title bars' pictures are kept (TitleBarIconStyle). main calls
// Install before any window; every document window and every benchmark's
// host window calls it too, so a style set on the application later is
// wrapped by the next window. Nothing is wrapped twice, and nothing while the
// application has a style sheet (whose style must stay in front).
class ApplicationStyle {
public:
    static void Install();
};
