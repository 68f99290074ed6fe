// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The colour identifier table and the conversions between colours, names
// and RGB values.
#include "framework/core/Colors.h"
#include "framework/core/SysUtils.h"
#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace {

// An entry pairing a colour value with its identifier; kColors, kAliases and the name index are
// all built from these.
struct ColorIdent
{
    // The colour as stored in a TColor; several entries may share one value, and then table order
    // picks the name written.
    TColor color;
    // The identifier as an ASCII literal in its display case; the name index stores it
    // lower-cased.
    const char *name;
};

// Table order decides which name ColorToString gives a value with several
// names: standard colours first, then system colours, the two specials and
// the web colours.
constexpr ColorIdent kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clWebAliceBlue, "clWebAliceBlue"},
    {clWebAntiqueWhite, "clWebAntiqueWhite"},
    {clWebAqua, "clWebAqua"},
    {clWebAquamarine, "clWebAquamarine"},
    {clWebAzure, "clWebAzure"},
    {clWebBeige, "clWebBeige"},
    {clWebBisque, "clWebBisque"},
    {clWebBlack, "clWebBlack"},
    {clWebBlanchedAlmond, "clWebBlanchedAlmond"},
    {clWebBlue, "clWebBlue"},
    {clWebBlueViolet, "clWebBlueViolet"},
    {clWebBrown, "clWebBrown"},
    {clWebBurlyWood, "clWebBurlyWood"},
    {clWebCadetBlue, "clWebCadetBlue"},
    {clWebChartreuse, "clWebChartreuse"},
    {clWebChocolate, "clWebChocolate"},
    {clWebCoral, "clWebCoral"},
    {clWebCornflowerBlue, "clWebCornflowerBlue"},
    {clWebCornsilk, "clWebCornsilk"},
    {clWebCrimson, "clWebCrimson"},
    {clWebCyan, "clWebCyan"},
    {clWebDarkBlue, "clWebDarkBlue"},
    {clWebDarkCyan, "clWebDarkCyan"},
    {clWebDarkGoldenrod, "clWebDarkGoldenrod"},
    {clWebDarkGray, "clWebDarkGray"},
    {clWebDarkGreen, "clWebDarkGreen"},
    {clWebDarkGrey, "clWebDarkGrey"},
    {clWebDarkKhaki, "clWebDarkKhaki"},
    {clWebDarkMagenta, "clWebDarkMagenta"},
    {clWebDarkOliveGreen, "clWebDarkOliveGreen"},
    {clWebDarkOrange, "clWebDarkOrange"},
    {clWebDarkOrchid, "clWebDarkOrchid"},
    {clWebDarkRed, "clWebDarkRed"},
    {clWebDarkSalmon, "clWebDarkSalmon"},
    {clWebDarkSeaGreen, "clWebDarkSeaGreen"},
    {clWebDarkSlateBlue, "clWebDarkSlateBlue"},
    {clWebDarkSlateGray, "clWebDarkSlateGray"},
    {clWebDarkSlateGrey, "clWebDarkSlateGrey"},
    {clWebDarkTurquoise, "clWebDarkTurquoise"},
    {clWebDarkViolet, "clWebDarkViolet"},
    {clWebDeepPink, "clWebDeepPink"},
    {clWebDeepSkyBlue, "clWebDeepSkyBlue"},
    {clWebDimGray, "clWebDimGray"},
    {clWebDimGrey, "clWebDimGrey"},
    {clWebDodgerBlue, "clWebDodgerBlue"},
    {clWebFirebrick, "clWebFirebrick"},
    {clWebFloralWhite, "clWebFloralWhite"},
    {clWebForestGreen, "clWebForestGreen"},
    {clWebFuchsia, "clWebFuchsia"},
    {clWebGainsboro, "clWebGainsboro"},
    {clWebGhostWhite, "clWebGhostWhite"},
    {clWebGold, "clWebGold"},
    {clWebGoldenrod, "clWebGoldenrod"},
    {clWebGray, "clWebGray"},
    {clWebGreen, "clWebGreen"},
    {clWebGreenYellow, "clWebGreenYellow"},
    {clWebGrey, "clWebGrey"},
    {clWebHoneydew, "clWebHoneydew"},
    {clWebHotPink, "clWebHotPink"},
    {clWebIndianRed, "clWebIndianRed"},
    {clWebIndigo, "clWebIndigo"},
    {clWebIvory, "clWebIvory"},
    {clWebKhaki, "clWebKhaki"},
    {clWebLavender, "clWebLavender"},
    {clWebLavenderBlush, "clWebLavenderBlush"},
    {clWebLawnGreen, "clWebLawnGreen"},
    {clWebLemonChiffon, "clWebLemonChiffon"},
    {clWebLightBlue, "clWebLightBlue"},
    {clWebLightCoral, "clWebLightCoral"},
    {clWebLightCyan, "clWebLightCyan"},
    {clWebLightGoldenrodYellow, "clWebLightGoldenrodYellow"},
    {clWebLightGray, "clWebLightGray"},
    {clWebLightGreen, "clWebLightGreen"},
    {clWebLightGrey, "clWebLightGrey"},
    {clWebLightPink, "clWebLightPink"},
    {clWebLightSalmon, "clWebLightSalmon"},
    {clWebLightSeaGreen, "clWebLightSeaGreen"},
    {clWebLightSkyBlue, "clWebLightSkyBlue"},
    {clWebLightSlateGray, "clWebLightSlateGray"},
    {clWebLightSlateGrey, "clWebLightSlateGrey"},
    {clWebLightSteelBlue, "clWebLightSteelBlue"},
    {clWebLightYellow, "clWebLightYellow"},
    {clWebLime, "clWebLime"},
    {clWebLimeGreen, "clWebLimeGreen"},
    {clWebLinen, "clWebLinen"},
    {clWebMagenta, "clWebMagenta"},
    {clWebMaroon, "clWebMaroon"},
    {clWebMediumAquamarine, "clWebMediumAquamarine"},
    {clWebMediumBlue, "clWebMediumBlue"},
    {clWebMediumOrchid, "clWebMediumOrchid"},
    {clWebMediumPurple, "clWebMediumPurple"},
    {clWebMediumSeaGreen, "clWebMediumSeaGreen"},
    {clWebMediumSlateBlue, "clWebMediumSlateBlue"},
    {clWebMediumSpringGreen, "clWebMediumSpringGreen"},
    {clWebMediumTurquoise, "clWebMediumTurquoise"},
    {clWebMediumVioletRed, "clWebMediumVioletRed"},
    {clWebMidnightBlue, "clWebMidnightBlue"},
    {clWebMintCream, "clWebMintCream"},
    {clWebMistyRose, "clWebMistyRose"},
    {clWebMoccasin, "clWebMoccasin"},
    {clWebNavajoWhite, "clWebNavajoWhite"},
    {clWebNavy, "clWebNavy"},
    {clWebOldLace, "clWebOldLace"},
    {clWebOlive, "clWebOlive"},
    {clWebOliveDrab, "clWebOliveDrab"},
    {clWebOrange, "clWebOrange"},
    {clWebOrangeRed, "clWebOrangeRed"},
    {clWebOrchid, "clWebOrchid"},
    {clWebPaleGoldenrod, "clWebPaleGoldenrod"},
    {clWebPaleGreen, "clWebPaleGreen"},
    {clWebPaleTurquoise, "clWebPaleTurquoise"},
    {clWebPaleVioletRed, "clWebPaleVioletRed"},
    {clWebPapayaWhip, "clWebPapayaWhip"},
    {clWebPeachPuff, "clWebPeachPuff"},
    {clWebPeru, "clWebPeru"},
    {clWebPink, "clWebPink"},
    {clWebPlum, "clWebPlum"},
    {clWebPowderBlue, "clWebPowderBlue"},
    {clWebPurple, "clWebPurple"},
    {clWebRebeccaPurple, "clWebRebeccaPurple"},
    {clWebRed, "clWebRed"},
    {clWebRosyBrown, "clWebRosyBrown"},
    {clWebRoyalBlue, "clWebRoyalBlue"},
    {clWebSaddleBrown, "clWebSaddleBrown"},
    {clWebSalmon, "clWebSalmon"},
    {clWebSandyBrown, "clWebSandyBrown"},
    {clWebSeaGreen, "clWebSeaGreen"},
    {clWebSeashell, "clWebSeashell"},
    {clWebSienna, "clWebSienna"},
    {clWebSilver, "clWebSilver"},
    {clWebSkyBlue, "clWebSkyBlue"},
    {clWebSlateBlue, "clWebSlateBlue"},
    {clWebSlateGray, "clWebSlateGray"},
    {clWebSlateGrey, "clWebSlateGrey"},
    {clWebSnow, "clWebSnow"},
    {clWebSpringGreen, "clWebSpringGreen"},
    {clWebSteelBlue, "clWebSteelBlue"},
    {clWebTan, "clWebTan"},
    {clWebTeal, "clWebTeal"},
    {clWebThistle, "clWebThistle"},
    {clWebTomato, "clWebTomato"},
    {clWebTurquoise, "clWebTurquoise"},
    {clWebViolet, "clWebViolet"},
    {clWebWheat, "clWebWheat"},
    {clWebWhite, "clWebWhite"},
    {clWebWhiteSmoke, "clWebWhiteSmoke"},
    {clWebYellow, "clWebYellow"},
    {clWebYellowGreen, "clWebYellowGreen"},
};

// Names accepted when reading but never produced (their values have a
// preferred name above).
constexpr ColorIdent kAliases[] = {
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

// Light-theme values of the system colours, by index (0x80000000 | index).
constexpr TColor kSystemColors[] = {
    RGB(200, 200, 200), // 0 scroll bar
    RGB(0, 0, 0),       // 1 desktop background
    RGB(153, 180, 209), // 2 active caption
    RGB(191, 205, 219), // 3 inactive caption
    RGB(240, 240, 240), // 4 menu
    RGB(255, 255, 255), // 5 window
    RGB(100, 100, 100), // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(0, 0, 0),       // 9 caption text
    RGB(180, 180, 180), // 10 active border
    RGB(244, 247, 252), // 11 inactive border
    RGB(171, 171, 171), // 12 application workspace
    RGB(0, 120, 215),   // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(240, 240, 240), // 15 button face
    RGB(160, 160, 160), // 16 button shadow
    RGB(109, 109, 109), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(0, 0, 0),       // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(105, 105, 105), // 21 3D dark shadow
    RGB(227, 227, 227), // 22 3D light
    RGB(0, 0, 0),       // 23 info text
    RGB(255, 255, 225), // 24 info background
    RGB(0, 0, 0),       // 25 (unused)
    RGB(0, 102, 204),   // 26 hot light
    RGB(185, 209, 234), // 27 gradient active caption
    RGB(215, 228, 242), // 28 gradient inactive caption
    RGB(0, 120, 215),   // 29 menu highlight
    RGB(240, 240, 240), // 30 menu bar
};

// Evaluated at compile time for IdentToColor, which rejects longer input before building a key.
// Aliases are counted as well, so an alias is never cut off by this limit. For the names in these
// tables the maximum is 25, reached by clGradientInactiveCaption and clWebLightGoldenrodYellow.
constexpr qsizetype longestIdent()
{
    // Length of the longest name seen so far; it stays 0 only if both tables are empty.
    qsizetype n = 0;
    // std::char_traits<char>::length is usable in a constant expression, unlike strlen, which lets
    // this function stay constexpr.
    for (const ColorIdent &e : kColors)
        n = std::max(n, qsizetype(std::char_traits<char>::length(e.name)));
    for (const ColorIdent &e : kAliases)
        n = std::max(n, qsizetype(std::char_traits<char>::length(e.name)));
    return n;
}

// The names in ASCII lower case, each with its colour: the first entry of a
// name wins, aliases after the table. Style files and forms give colours by
// name, so a name is looked up here rather than compared with every entry.
const QHash<QByteArray, TColor> &identIndex()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe; every later call returns the same hash.
    static const QHash<QByteArray, TColor> index = [] {
        QHash<QByteArray, TColor> h;
        // Reserving room for every entry up front avoids rehashing while the table is filled.
        h.reserve(qsizetype(std::size(kColors) + std::size(kAliases)));
        auto add = [&](const ColorIdent &e) {
            // Keys are lower-cased so that IdentToColor, which lowers its input the same way,
            // finds a name whatever its case.
            const QByteArray key = QByteArray(e.name).toLower();
            // Only the first entry for a key is kept, so a later entry with the same name cannot
            // replace an earlier colour, and the aliases, added last, never override a table name.
            if (!h.contains(key))
                h.insert(key, e.color);
        };
        for (const ColorIdent &e : kColors)
            add(e);
        // Aliases go in after kColors, which makes them readable names even though ColorToIdent
        // never returns them.
        for (const ColorIdent &e : kAliases)
            add(e);
        return h;
    }();
    return index;
}

} // namespace

TColor ColorToRGB(TColor c)
{
    // Plain colours pass through unchanged; system colours have the top bit set, which this test
    // treats as negative.
    if (c >= 0)
        return c;
    // The low 24 bits are the system index: for clBtnFace (0x8000000F) it is 15, which gives
    // RGB(240, 240, 240).
    const uint32_t index = static_cast<uint32_t>(c) & 0x00FFFFFFu;
    // An index past the table's 31 entries yields clBlack instead of reading outside the array.
    return index < std::size(kSystemColors) ? kSystemColors[index] : clBlack;
}

// A linear search of kColors only, so the first entry with the value wins: 0x808080 gives
// "clGray", never "clDkGray" or "clWebGray". The out-parameter is written only on a match.
bool ColorToIdent(TColor color, String &ident)
{
    for (const ColorIdent &e : kColors)
        if (e.color == color) {
            // The names are ASCII, so the Latin-1 conversion reproduces them exactly.
            ident = QString::fromLatin1(e.name);
            return true;
        }
    return false;
}

String ColorToString(TColor c)
{
    String ident;
    // A named value is written as its identifier, so it reads back through IdentToColor.
    if (ColorToIdent(c, ident))
        return ident;
    // Values without a name fall back to the whole 32-bit value in hexadecimal: RGB(1, 2, 3),
    // which is 0x030201, becomes "$00030201".
    return QStringLiteral("$") + IntToHex(static_cast<Integer>(c), 8);
}

bool IdentToColor(const String &ident, TColor &color)
{
    // Names are ASCII and compared without regard to ASCII case; any other
    // character matches no name.
    static constexpr qsizetype longest = longestIdent();
    // Text longer than the longest name cannot match, so the function returns before allocating a
    // key.
    if (ident.size() > longest)
        return false;
    const QChar *text = ident.constData();
    // The key has one byte per input character and is filled by the loop below.
    QByteArray key(ident.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < ident.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A NUL or a non-ASCII character matches no name. An empty ident passes the loop and then
        // fails the lookup, since no name is empty.
        if (c == 0 || c >= 0x80)
            return false;
        // Only A to Z are lowered, by adding 32; this matches the lower-casing of the ASCII names
        // used to build the index.
        key[i] = char(c >= u'A' && c <= u'Z' ? c + 32 : c);
    }
    const QHash<QByteArray, TColor> &index = identIndex();
    // constFind does a single hash lookup and never inserts into the shared index.
    const auto it = index.constFind(key);
    if (it == index.constEnd())
        return false;
    // color is written only on a hit, so a false return leaves the caller's value as it was.
    color = it.value();
    return true;
}

TColor StringToColor(const String &s)
{
    // Left uninitialised on purpose: it is read only after IdentToColor has returned true and set
    // it.
    TColor c;
    if (IdentToColor(s, c))
        return c;
    // Text that is not a name is parsed as an integer, so "$FF" gives 0x0000FF, which is red; any
    // conversion error comes from StrToInt.
    return StrToInt(s);
}

void GetColorValues(const std::function<void(const String &)> &proc)
{
    // Walks kColors only, in table order, so aliases are never passed to proc; each name becomes a
    // new QString for the call.
    for (const ColorIdent &e : kColors)
        proc(QString::fromLatin1(e.name));
}
