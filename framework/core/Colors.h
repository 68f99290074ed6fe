// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Colour names and conversions. TColor holds blue, green and red in its low
// three bytes; system colours are 0x80000000 | index and resolve through
// ColorToRGB to their light-theme values.
#include "framework/core/Exceptions.h"
#include "framework/core/Types.h"
#include <functional>

// Standard colours
inline constexpr TColor clBlack = 0x000000;
// Red sits in the low byte, so 0x000080 is half-intensity red, not blue.
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
// Blue is the third byte: 0x800000 is half-intensity blue.
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
// Full red is the low byte alone.
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
// Full blue is the third byte alone.
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
// Same value as clSilver. kColors lists clSilver, so ColorToString never returns "clLtGray",
// though IdentToColor accepts it.
inline constexpr TColor clLtGray = 0xC0C0C0;
// Same value as clGray, which is the name ColorToString writes for it.
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
// Red and blue are 0xC0 and green is 0xDC, the largest component.
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
// Packs red 0xA6, green 0xCA and blue 0xF0; this differs from clWebSkyBlue (0xEBCE87), so each
// keeps its own name on output.
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
// Not an even grey: red and green are 0xA0 and blue is 0xA4.
inline constexpr TColor clMedGray = 0xA4A0A0;

// System colours (index into the light-theme table of ColorToRGB)
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
// Index 0. System colours are clSystemColor with the index in the low bits, and ColorToRGB keeps
// those bits by masking off the top byte.
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
// Index 25 is skipped; no constant reaches that entry of ColorToRGB's table.
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
// Index 30 is the last entry; ColorToRGB's table has 31 entries, 0 to 30, and any higher index
// resolves to clBlack.
inline constexpr TColor clMenuBar = clSystemColor | 30;

// A colour is real when it is neither clNone nor clDefault.
constexpr bool IsRealColor(TColor c)
{
    // Both specials are listed in kColors, so ColorToString writes them by name and IdentToColor
    // reads them back.
    return c != clNone && c != clDefault;
}

// RGB(r, g, b) packed the component model's way (red in the low byte).
constexpr TColor RGB(int r, int g, int b)
{
    // Each component is masked to 0 to 255 before shifting, so out-of-range arguments wrap:
    // RGB(256, 0, 0) is 0 and RGB(-1, 0, 0) is 0x0000FF.
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c)
{
    // The low byte. For a system colour this is the index, for example 15 for clBtnFace, so
    // resolve the colour with ColorToRGB first.
    return c & 0xFF;
}
constexpr int GetGValue(TColor c)
{
    // Bits 8 to 15 of the value.
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c)
{
    // Bits 16 to 23; the mask drops the top byte, so the sign bit of a system colour does not
    // reach the result.
    return (c >> 16) & 0xFF;
}

// Web colours: the named colours of CSS
inline constexpr TColor clWebAliceBlue = RGB(0xF0, 0xF8, 0xFF);
// Components are given in CSS order (red, green, blue) and RGB packs them with their bytes
// reversed: F0 F8 FF is stored as 0xFFF8F0.
inline constexpr TColor clWebAntiqueWhite = RGB(0xFA, 0xEB, 0xD7);
// Equal to clAqua (0xFFFF00); ColorToString searches the standard colours first, so it writes
// "clAqua" for this value.
inline constexpr TColor clWebAqua = RGB(0x00, 0xFF, 0xFF);
inline constexpr TColor clWebAquamarine = RGB(0x7F, 0xFF, 0xD4);
inline constexpr TColor clWebAzure = RGB(0xF0, 0xFF, 0xFF);
inline constexpr TColor clWebBeige = RGB(0xF5, 0xF5, 0xDC);
inline constexpr TColor clWebBisque = RGB(0xFF, 0xE4, 0xC4);
// Equal to clBlack, which is the name written for it.
inline constexpr TColor clWebBlack = RGB(0x00, 0x00, 0x00);
inline constexpr TColor clWebBlanchedAlmond = RGB(0xFF, 0xEB, 0xCD);
// Packs to 0xFF0000, the value of clBlue.
inline constexpr TColor clWebBlue = RGB(0x00, 0x00, 0xFF);
inline constexpr TColor clWebBlueViolet = RGB(0x8A, 0x2B, 0xE2);
inline constexpr TColor clWebBrown = RGB(0xA5, 0x2A, 0x2A);
inline constexpr TColor clWebBurlyWood = RGB(0xDE, 0xB8, 0x87);
inline constexpr TColor clWebCadetBlue = RGB(0x5F, 0x9E, 0xA0);
inline constexpr TColor clWebChartreuse = RGB(0x7F, 0xFF, 0x00);
inline constexpr TColor clWebChocolate = RGB(0xD2, 0x69, 0x1E);
inline constexpr TColor clWebCoral = RGB(0xFF, 0x7F, 0x50);
inline constexpr TColor clWebCornflowerBlue = RGB(0x64, 0x95, 0xED);
inline constexpr TColor clWebCornsilk = RGB(0xFF, 0xF8, 0xDC);
inline constexpr TColor clWebCrimson = RGB(0xDC, 0x14, 0x3C);
// Same value as clWebAqua and clAqua, so it is written as "clAqua".
inline constexpr TColor clWebCyan = RGB(0x00, 0xFF, 0xFF);
inline constexpr TColor clWebDarkBlue = RGB(0x00, 0x00, 0x8B);
inline constexpr TColor clWebDarkCyan = RGB(0x00, 0x8B, 0x8B);
inline constexpr TColor clWebDarkGoldenrod = RGB(0xB8, 0x86, 0x0B);
// 0xA9A9A9 is lighter than clWebGray's 0x808080. clWebDarkGrey shares this value, and output uses
// this earlier name.
inline constexpr TColor clWebDarkGray = RGB(0xA9, 0xA9, 0xA9);
inline constexpr TColor clWebDarkGreen = RGB(0x00, 0x64, 0x00);
// Written as "clWebDarkGray", which comes first in kColors.
inline constexpr TColor clWebDarkGrey = RGB(0xA9, 0xA9, 0xA9);
inline constexpr TColor clWebDarkKhaki = RGB(0xBD, 0xB7, 0x6B);
inline constexpr TColor clWebDarkMagenta = RGB(0x8B, 0x00, 0x8B);
inline constexpr TColor clWebDarkOliveGreen = RGB(0x55, 0x6B, 0x2F);
inline constexpr TColor clWebDarkOrange = RGB(0xFF, 0x8C, 0x00);
inline constexpr TColor clWebDarkOrchid = RGB(0x99, 0x32, 0xCC);
inline constexpr TColor clWebDarkRed = RGB(0x8B, 0x00, 0x00);
inline constexpr TColor clWebDarkSalmon = RGB(0xE9, 0x96, 0x7A);
inline constexpr TColor clWebDarkSeaGreen = RGB(0x8F, 0xBC, 0x8F);
inline constexpr TColor clWebDarkSlateBlue = RGB(0x48, 0x3D, 0x8B);
inline constexpr TColor clWebDarkSlateGray = RGB(0x2F, 0x4F, 0x4F);
// Written as "clWebDarkSlateGray", which shares the value and comes first.
inline constexpr TColor clWebDarkSlateGrey = RGB(0x2F, 0x4F, 0x4F);
inline constexpr TColor clWebDarkTurquoise = RGB(0x00, 0xCE, 0xD1);
inline constexpr TColor clWebDarkViolet = RGB(0x94, 0x00, 0xD3);
inline constexpr TColor clWebDeepPink = RGB(0xFF, 0x14, 0x93);
inline constexpr TColor clWebDeepSkyBlue = RGB(0x00, 0xBF, 0xFF);
inline constexpr TColor clWebDimGray = RGB(0x69, 0x69, 0x69);
// Written as "clWebDimGray", which shares the value and comes first.
inline constexpr TColor clWebDimGrey = RGB(0x69, 0x69, 0x69);
inline constexpr TColor clWebDodgerBlue = RGB(0x1E, 0x90, 0xFF);
inline constexpr TColor clWebFirebrick = RGB(0xB2, 0x22, 0x22);
inline constexpr TColor clWebFloralWhite = RGB(0xFF, 0xFA, 0xF0);
inline constexpr TColor clWebForestGreen = RGB(0x22, 0x8B, 0x22);
// Equal to clFuchsia (0xFF00FF), the name written for it.
inline constexpr TColor clWebFuchsia = RGB(0xFF, 0x00, 0xFF);
inline constexpr TColor clWebGainsboro = RGB(0xDC, 0xDC, 0xDC);
inline constexpr TColor clWebGhostWhite = RGB(0xF8, 0xF8, 0xFF);
inline constexpr TColor clWebGold = RGB(0xFF, 0xD7, 0x00);
inline constexpr TColor clWebGoldenrod = RGB(0xDA, 0xA5, 0x20);
// Equal to clGray, so it is written as "clGray".
inline constexpr TColor clWebGray = RGB(0x80, 0x80, 0x80);
// Packs to 0x008000, the value of clGreen.
inline constexpr TColor clWebGreen = RGB(0x00, 0x80, 0x00);
inline constexpr TColor clWebGreenYellow = RGB(0xAD, 0xFF, 0x2F);
// Same value as clWebGray and clGray; output gives "clGray".
inline constexpr TColor clWebGrey = RGB(0x80, 0x80, 0x80);
inline constexpr TColor clWebHoneydew = RGB(0xF0, 0xFF, 0xF0);
inline constexpr TColor clWebHotPink = RGB(0xFF, 0x69, 0xB4);
inline constexpr TColor clWebIndianRed = RGB(0xCD, 0x5C, 0x5C);
inline constexpr TColor clWebIndigo = RGB(0x4B, 0x00, 0x82);
inline constexpr TColor clWebIvory = RGB(0xFF, 0xFF, 0xF0);
inline constexpr TColor clWebKhaki = RGB(0xF0, 0xE6, 0x8C);
inline constexpr TColor clWebLavender = RGB(0xE6, 0xE6, 0xFA);
inline constexpr TColor clWebLavenderBlush = RGB(0xFF, 0xF0, 0xF5);
inline constexpr TColor clWebLawnGreen = RGB(0x7C, 0xFC, 0x00);
inline constexpr TColor clWebLemonChiffon = RGB(0xFF, 0xFA, 0xCD);
inline constexpr TColor clWebLightBlue = RGB(0xAD, 0xD8, 0xE6);
inline constexpr TColor clWebLightCoral = RGB(0xF0, 0x80, 0x80);
inline constexpr TColor clWebLightCyan = RGB(0xE0, 0xFF, 0xFF);
inline constexpr TColor clWebLightGoldenrodYellow = RGB(0xFA, 0xFA, 0xD2);
inline constexpr TColor clWebLightGray = RGB(0xD3, 0xD3, 0xD3);
inline constexpr TColor clWebLightGreen = RGB(0x90, 0xEE, 0x90);
// Written as "clWebLightGray", which shares the value and comes first.
inline constexpr TColor clWebLightGrey = RGB(0xD3, 0xD3, 0xD3);
inline constexpr TColor clWebLightPink = RGB(0xFF, 0xB6, 0xC1);
inline constexpr TColor clWebLightSalmon = RGB(0xFF, 0xA0, 0x7A);
inline constexpr TColor clWebLightSeaGreen = RGB(0x20, 0xB2, 0xAA);
inline constexpr TColor clWebLightSkyBlue = RGB(0x87, 0xCE, 0xFA);
inline constexpr TColor clWebLightSlateGray = RGB(0x77, 0x88, 0x99);
// Written as "clWebLightSlateGray", which shares the value and comes first.
inline constexpr TColor clWebLightSlateGrey = RGB(0x77, 0x88, 0x99);
inline constexpr TColor clWebLightSteelBlue = RGB(0xB0, 0xC4, 0xDE);
inline constexpr TColor clWebLightYellow = RGB(0xFF, 0xFF, 0xE0);
// Packs to 0x00FF00, equal to clLime, so ColorToString writes "clLime".
inline constexpr TColor clWebLime = RGB(0x00, 0xFF, 0x00);
inline constexpr TColor clWebLimeGreen = RGB(0x32, 0xCD, 0x32);
inline constexpr TColor clWebLinen = RGB(0xFA, 0xF0, 0xE6);
// Same as clWebFuchsia and clFuchsia; output gives "clFuchsia".
inline constexpr TColor clWebMagenta = RGB(0xFF, 0x00, 0xFF);
// RGB(0x80, 0, 0) packs to 0x000080, the value of clMaroon, which is the name written.
inline constexpr TColor clWebMaroon = RGB(0x80, 0x00, 0x00);
inline constexpr TColor clWebMediumAquamarine = RGB(0x66, 0xCD, 0xAA);
inline constexpr TColor clWebMediumBlue = RGB(0x00, 0x00, 0xCD);
inline constexpr TColor clWebMediumOrchid = RGB(0xBA, 0x55, 0xD3);
inline constexpr TColor clWebMediumPurple = RGB(0x93, 0x70, 0xDB);
inline constexpr TColor clWebMediumSeaGreen = RGB(0x3C, 0xB3, 0x71);
inline constexpr TColor clWebMediumSlateBlue = RGB(0x7B, 0x68, 0xEE);
inline constexpr TColor clWebMediumSpringGreen = RGB(0x00, 0xFA, 0x9A);
inline constexpr TColor clWebMediumTurquoise = RGB(0x48, 0xD1, 0xCC);
inline constexpr TColor clWebMediumVioletRed = RGB(0xC7, 0x15, 0x85);
inline constexpr TColor clWebMidnightBlue = RGB(0x19, 0x19, 0x70);
inline constexpr TColor clWebMintCream = RGB(0xF5, 0xFF, 0xFA);
inline constexpr TColor clWebMistyRose = RGB(0xFF, 0xE4, 0xE1);
inline constexpr TColor clWebMoccasin = RGB(0xFF, 0xE4, 0xB5);
inline constexpr TColor clWebNavajoWhite = RGB(0xFF, 0xDE, 0xAD);
// Packs to 0x800000, the value of clNavy.
inline constexpr TColor clWebNavy = RGB(0x00, 0x00, 0x80);
inline constexpr TColor clWebOldLace = RGB(0xFD, 0xF5, 0xE6);
// Packs to 0x008080, the value of clOlive.
inline constexpr TColor clWebOlive = RGB(0x80, 0x80, 0x00);
inline constexpr TColor clWebOliveDrab = RGB(0x6B, 0x8E, 0x23);
inline constexpr TColor clWebOrange = RGB(0xFF, 0xA5, 0x00);
inline constexpr TColor clWebOrangeRed = RGB(0xFF, 0x45, 0x00);
inline constexpr TColor clWebOrchid = RGB(0xDA, 0x70, 0xD6);
inline constexpr TColor clWebPaleGoldenrod = RGB(0xEE, 0xE8, 0xAA);
inline constexpr TColor clWebPaleGreen = RGB(0x98, 0xFB, 0x98);
inline constexpr TColor clWebPaleTurquoise = RGB(0xAF, 0xEE, 0xEE);
inline constexpr TColor clWebPaleVioletRed = RGB(0xDB, 0x70, 0x93);
inline constexpr TColor clWebPapayaWhip = RGB(0xFF, 0xEF, 0xD5);
inline constexpr TColor clWebPeachPuff = RGB(0xFF, 0xDA, 0xB9);
inline constexpr TColor clWebPeru = RGB(0xCD, 0x85, 0x3F);
inline constexpr TColor clWebPink = RGB(0xFF, 0xC0, 0xCB);
inline constexpr TColor clWebPlum = RGB(0xDD, 0xA0, 0xDD);
inline constexpr TColor clWebPowderBlue = RGB(0xB0, 0xE0, 0xE6);
// Packs to 0x800080, the value of clPurple.
inline constexpr TColor clWebPurple = RGB(0x80, 0x00, 0x80);
inline constexpr TColor clWebRebeccaPurple = RGB(0x66, 0x33, 0x99);
// RGB(0xFF, 0, 0) packs to 0x0000FF, which is clRed.
inline constexpr TColor clWebRed = RGB(0xFF, 0x00, 0x00);
inline constexpr TColor clWebRosyBrown = RGB(0xBC, 0x8F, 0x8F);
inline constexpr TColor clWebRoyalBlue = RGB(0x41, 0x69, 0xE1);
inline constexpr TColor clWebSaddleBrown = RGB(0x8B, 0x45, 0x13);
inline constexpr TColor clWebSalmon = RGB(0xFA, 0x80, 0x72);
inline constexpr TColor clWebSandyBrown = RGB(0xF4, 0xA4, 0x60);
inline constexpr TColor clWebSeaGreen = RGB(0x2E, 0x8B, 0x57);
inline constexpr TColor clWebSeashell = RGB(0xFF, 0xF5, 0xEE);
inline constexpr TColor clWebSienna = RGB(0xA0, 0x52, 0x2D);
// Equal to clSilver and clLtGray; output gives "clSilver".
inline constexpr TColor clWebSilver = RGB(0xC0, 0xC0, 0xC0);
// 0xEBCE87 differs from clSkyBlue's 0xF0CAA6, so this colour keeps its own name.
inline constexpr TColor clWebSkyBlue = RGB(0x87, 0xCE, 0xEB);
inline constexpr TColor clWebSlateBlue = RGB(0x6A, 0x5A, 0xCD);
inline constexpr TColor clWebSlateGray = RGB(0x70, 0x80, 0x90);
// Written as "clWebSlateGray", which shares the value and comes first.
inline constexpr TColor clWebSlateGrey = RGB(0x70, 0x80, 0x90);
inline constexpr TColor clWebSnow = RGB(0xFF, 0xFA, 0xFA);
inline constexpr TColor clWebSpringGreen = RGB(0x00, 0xFF, 0x7F);
inline constexpr TColor clWebSteelBlue = RGB(0x46, 0x82, 0xB4);
inline constexpr TColor clWebTan = RGB(0xD2, 0xB4, 0x8C);
// Packs to 0x808000, the value of clTeal.
inline constexpr TColor clWebTeal = RGB(0x00, 0x80, 0x80);
inline constexpr TColor clWebThistle = RGB(0xD8, 0xBF, 0xD8);
inline constexpr TColor clWebTomato = RGB(0xFF, 0x63, 0x47);
inline constexpr TColor clWebTurquoise = RGB(0x40, 0xE0, 0xD0);
inline constexpr TColor clWebViolet = RGB(0xEE, 0x82, 0xEE);
inline constexpr TColor clWebWheat = RGB(0xF5, 0xDE, 0xB3);
// Equal to clWhite, the name written for it.
inline constexpr TColor clWebWhite = RGB(0xFF, 0xFF, 0xFF);
inline constexpr TColor clWebWhiteSmoke = RGB(0xF5, 0xF5, 0xF5);
// RGB(0xFF, 0xFF, 0) packs to 0x00FFFF, which is clYellow.
inline constexpr TColor clWebYellow = RGB(0xFF, 0xFF, 0x00);
inline constexpr TColor clWebYellowGreen = RGB(0x9A, 0xCD, 0x32);

// System colours to their RGB values; other colours unchanged.
TColor ColorToRGB(TColor c);
// Identifier ("clRed", "clWebOrange", "clBtnFace") or "$" and eight
// hexadecimal digits.
String ColorToString(TColor c);
// Accepts any ASCII case and the aliases. It returns false and leaves color unchanged for an
// unknown name, a NUL or non-ASCII character, or text longer than the longest name.
bool IdentToColor(const String &ident, TColor &color);
// Gives the first kColors name for the value, never an alias; it returns false and leaves ident
// unchanged when no name matches.
bool ColorToIdent(TColor color, String &ident);
// Identifier or integer (decimal, $hex); raises EConvertError otherwise.
TColor StringToColor(const String &s);
// Calls proc for every colour identifier in table order.
void GetColorValues(const std::function<void(const String &)> &proc);
