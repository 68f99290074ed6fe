// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// What the label band and the page number row (the index's "guides") share:
// the look the control's published properties give them, where and how they
// are painted now, the box behind a label or page button, the measure of a
// guide text, and sums of coordinates that saturate instead of wrapping.
//
// Sections: look - painting target - boxes - measuring - saturated sums
#include "components/keyshelf/KeyShelfTypes.h"
#include "components/wordswarm/WordSwarm.h"
#include "framework/graphics/DrawText.h"
#include <algorithm>
#include <limits>

// ---------------------------------------------------------------- look

// The look of labels and page numbers, filled by the control from its
// published properties each time the guides are built or painted.
struct TKSGuideLook
{
    TFont &LabelFont;
    const TTagItemFrame &LabelFrame;
    const TTagItemFrame &SelLabelFrame;
    TColor SelLabelColor;
    TFontStyles SelLabelStyle;
    // The control's font: page numbers are drawn in it, and the separating
    // line takes its colour when the chosen label's frame colour is not real.
    TFont &ControlFont;

    // Colour of the separating line and the page tabs.
    TColor LineColor() const
    {
        return IsRealColor(SelLabelFrame.FrameColor()) ? SelLabelFrame.FrameColor() : ControlFont.Color();
    }
};

// ---------------------------------------------------------------- painting target

// Where and how guides are painted now.
struct TKSGuideCanvas
{
    TCanvas *Canvas;
    // The area being repainted (client coordinates).
    const TRect &Clip;
    bool Disabled;
    // Text flags of guide texts, with the control's BiDi adjustment.
    Cardinal TextFlags;
    // Whose caption routine draws the texts, so that they glow like the items.
    TCustomWordSwarm &Control;

    void DrawText(const String &Text, TRect &Rect) const
    {
        (Control.*Control.TextOut)(Canvas, Text, TextFlags, Rect);
    }
};

// The flags of label and page number texts before the BiDi adjustment (2085).
constexpr Cardinal KSGuideTextFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// ---------------------------------------------------------------- boxes

// One look of a label or page button.
struct TKSBoxLook
{
    TColor TextColor = clDefault;
    TColor BackColor = clNone;
    TColor FrameColor = clDefault;
    Integer FrameSize = 0;
    TPenStyle FrameStyle = psSolid;
    Integer RoundedSize = 0;
    TFontStyles Style;
};

// The normal look of a label or page button in LabelFrame and LabelFont: grey
// text, no background and a grey frame when the control is disabled; grey
// text when Greyed (a label no item has).
TKSBoxLook KSNormalBoxLook(const TKSGuideLook &Look, bool Disabled, bool Greyed);
// The chosen look over a normal one: the chosen style, colour where it is
// real, background where real, and the chosen frame when it has one.
// Rounding is left to the caller: a label rounds only a framed choice, a page
// button always.
void KSApplyChosenLook(TKSBoxLook &Box, const TKSGuideLook &Look);
// Sets the canvas font's style and colour to the look's and draws the box
// behind the text the way item frames are drawn: solid brush for a real
// background, pen for a frame of at least one pixel (in the text colour when
// the frame colour is not real), a rounded box, a filled one or a framed one.
void KSDrawBox(TCanvas *Canvas, const TRect &Box, const TKSBoxLook &Look);
// A solid pen of the chosen frame's width (at least one pixel) in Color.
void KSSetLinePen(TCanvas *Canvas, TColor Color, const TTagItemFrame &Frame);

// ---------------------------------------------------------------- measuring

// The size of Text in Font, at most FarExtent each way, so that the sums the
// placement makes stay far from the ends of the integer range (a caption of a
// megabyte in a huge font is still wider than any screen).
TSize KSGuideExtent(const TFont &Font, const String &Text);

// ---------------------------------------------------------------- saturated sums

// Sums are made in 64 bits and stored saturated, so that absurd paddings,
// spacings or label counts give far-away rectangles instead of wrapping
// around.
inline Integer KSSat(Int64 v)
{
    return Integer(
        std::clamp<Int64>(v, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

inline TRect KSSatRect(Int64 l, Int64 t, Int64 r, Int64 b)
{
    return {KSSat(l), KSSat(t), KSSat(r), KSSat(b)};
}
