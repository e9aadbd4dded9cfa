#pragma once

#include <QColor>
#include <array>

// The colours of the drawn pictures, by role.
namespace DrawnPalette {

// The colour that stands for "transparent" in opaque pictures whose users draw them with the
// colour of the top-left pixel transparent (the nice button face).
inline const QColor TransparentKey(255, 0, 255);
// The lookup face's key colour, also pixel (2,2) of "EscapeImg"; replaced at start-up.
inline const QColor LookupKey(0, 255, 255);

// The tab strip face template. The tab control replaces the seven edge keys by shades of its
// middle colour and flood-fills the outer and middle regions; the template's own values only have
// to be distinct from each other.
inline const QColor TabOuter(96, 96, 96);
inline const QColor TabMiddle(212, 212, 212);
inline const QColor TabKeyLight1(250, 250, 251); // column 1 of a left slice, and the top edge
inline const QColor TabKeyLight2(235, 235, 237); // column 2; the body of a hot tab
inline const QColor TabKeyLight3(220, 220, 223); // column 3; the body of a normal tab
inline const QColor TabKeyDark67(160, 160, 161); // the right edge's first column
inline const QColor TabKeyDark68(130, 130, 131);
inline const QColor TabKeyDark69(100, 100, 101);
inline const QColor TabKeyDark71(150, 150, 152); // the shadow beyond the right edge

// The glass faces "BtnFace1" … "BtnFace23", one base colour each: 1 is the main form's blue.
inline const std::array<QColor, 23> GlassSchemes = {
    QColor(46, 110, 190),  QColor(36, 150, 90),   QColor(120, 130, 150), QColor(200, 120, 30),
    QColor(170, 40, 50),   QColor(110, 60, 160),  QColor(20, 140, 150),  QColor(90, 90, 96),
    QColor(210, 170, 30),  QColor(200, 70, 130),  QColor(70, 160, 210),  QColor(120, 160, 40),
    QColor(140, 90, 50),   QColor(30, 60, 120),   QColor(230, 100, 80),  QColor(80, 120, 100),
    QColor(160, 160, 170), QColor(60, 40, 90),    QColor(0, 110, 60),    QColor(180, 200, 220),
    QColor(100, 20, 30),   QColor(240, 200, 120), QColor(20, 20, 24),
};

// The nice button face: outline and body in its three states.
inline const QColor NiceOutline(92, 104, 124);
inline const QColor NiceNormalTop(246, 248, 252);
inline const QColor NiceNormalBottom(204, 212, 226);
inline const QColor NiceLightedTop(255, 252, 236);
inline const QColor NiceLightedBottom(246, 214, 140);
inline const QColor NicePressedTop(180, 190, 208);
inline const QColor NicePressedBottom(222, 228, 238);

// Glyphs.
inline const QColor GlyphInk(48, 56, 72);
inline const QColor GlyphBoxFill(255, 255, 255);
inline const QColor GlyphBoxEdge(112, 124, 146);
inline const QColor GlyphGrayed(160, 164, 172);
inline const QColor GlyphMark(28, 92, 180);
inline const QColor GlyphGreen(40, 150, 60);
inline const QColor GlyphRed(200, 40, 40);
inline const QColor GlyphGold(214, 168, 40);
inline const QColor GlyphPaper(250, 250, 244);

// Touch dots.
inline const QColor DotGreen(60, 180, 80);
inline const QColor DotOrange(240, 140, 30);
inline const QColor DotBlue(40, 100, 220);
inline const QColor DotPink(236, 110, 170);
inline const QColor DotRed(220, 40, 40);
inline const QColor DotPearl(236, 236, 228);
inline const QColor DotDisabled(168, 168, 168);

// Backgrounds and title bars.
inline const QColor PaperLight(252, 250, 240);
inline const QColor PaperLine(214, 222, 236);
inline const QColor PaperMargin(236, 180, 180);
inline const QColor HatchLine(176, 184, 198);
inline const QColor HatchGround(236, 238, 242);
inline const QColor TitleTop(70, 110, 170);
inline const QColor TitleBottom(28, 56, 104);
inline const QColor TitleLightTop(236, 240, 246);
inline const QColor TitleLightBottom(196, 206, 222);
inline const QColor BackgroundDateTop(222, 232, 246);
inline const QColor BackgroundDateBottom(160, 186, 222);
inline const QColor BackgroundListeTop(232, 240, 226);
inline const QColor BackgroundListeBottom(170, 200, 160);
inline const QColor BackgroundServiceTop(242, 234, 222);
inline const QColor BackgroundServiceBottom(206, 180, 150);
inline const QColor LogoBlue(36, 84, 160);
inline const QColor LogoOrange(236, 128, 32);
inline const QColor FaceGround(238, 240, 244);
inline const QColor FaceEdge(150, 160, 178);

} // namespace DrawnPalette
