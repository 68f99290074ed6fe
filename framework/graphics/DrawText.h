// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// DrawText: formatted text in a rectangle, with the DT_ flags of the
// original text routine, and the canvas's text format set (TTextFormat) that
// maps onto those flags.
//
// Meaning of the flags (all combinable unless noted):
//   DT_LEFT / DT_CENTER / DT_RIGHT      horizontal alignment in the rectangle
//   DT_TOP / DT_VCENTER / DT_BOTTOM     vertical alignment (DT_VCENTER and
//                                       DT_BOTTOM need DT_SINGLELINE)
//   DT_SINGLELINE   one line; line breaks are drawn as they are, not broken
//   DT_WORDBREAK    breaks lines between words that do not fit the width
//   DT_NOCLIP       draws without clipping to the rectangle
//   DT_NOPREFIX     '&' is a plain character (otherwise "&x" underlines x
//                   and "&&" gives one '&')
//   DT_END_ELLIPSIS a line that is too wide ends with "..." (single line)
//   DT_CALCRECT     draws nothing; sets rect's Right and Bottom to the extent
//                   of the text (for DT_WORDBREAK: within rect's width)
//   DT_RTLREADING   right-to-left reading order
// The result is the height of the text drawn (or measured) in pixels.
#include "framework/core/Geometry.h"
#include "framework/core/Sets.h"
#include "framework/core/Types.h"

class TCanvas;

inline constexpr Cardinal DT_TOP = 0x0;
inline constexpr Cardinal DT_LEFT = 0x0;
inline constexpr Cardinal DT_CENTER = 0x1;
inline constexpr Cardinal DT_RIGHT = 0x2;
inline constexpr Cardinal DT_VCENTER = 0x4;
inline constexpr Cardinal DT_BOTTOM = 0x8;
inline constexpr Cardinal DT_WORDBREAK = 0x10;
inline constexpr Cardinal DT_SINGLELINE = 0x20;
inline constexpr Cardinal DT_EXPANDTABS = 0x40;
inline constexpr Cardinal DT_NOCLIP = 0x100;
inline constexpr Cardinal DT_EXTERNALLEADING = 0x200;
inline constexpr Cardinal DT_CALCRECT = 0x400;
inline constexpr Cardinal DT_NOPREFIX = 0x800;
inline constexpr Cardinal DT_EDITCONTROL = 0x2000;
inline constexpr Cardinal DT_PATH_ELLIPSIS = 0x4000;
inline constexpr Cardinal DT_END_ELLIPSIS = 0x8000;
inline constexpr Cardinal DT_RTLREADING = 0x20000;
inline constexpr Cardinal DT_WORD_ELLIPSIS = 0x40000;
inline constexpr Cardinal DT_HIDEPREFIX = 0x100000;

// Draws text into rect on canvas in the canvas's font, font colour and
// brush (an opaque brush fills behind the text's lines; bsClear draws the
// text only). rect is changed only with DT_CALCRECT.
Integer DrawText(TCanvas *canvas, const String &text, TRect &rect, Cardinal flags);

// Text format of TCanvas::TextRect, in the order of the original set type.
enum TTextFormats {
    tfBottom,
    tfCalcRect,
    tfCenter,
    tfEditControl,
    tfEndEllipsis,
    tfPathEllipsis,
    tfExpandTabs,
    tfExternalLeading,
    tfLeft,
    tfModifyString,
    tfNoClip,
    tfNoPrefix,
    tfRight,
    tfRtlReading,
    tfSingleLine,
    tfTop,
    tfVerticalCenter,
    tfWordBreak,
    tfHidePrefix,
    tfNoFullWidthCharBreak,
    tfPrefixOnly,
    tfTabStop,
    tfWordEllipsis,
    tfComposited
};
using TTextFormat = TSet<TTextFormats>;

Cardinal TextFormatToFlags(TTextFormat format);
