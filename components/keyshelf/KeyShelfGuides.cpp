// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Boxes, lines and measures shared by the label band and the page number row.
#include "components/keyshelf/KeyShelfGuides.h"
#include "framework/graphics/TextMetrics.h"

namespace {

// Upper bound (2^24) for a measured text extent, so that one huge or broken measure stays within a
// fixed range.
constexpr Integer FarExtent = 1 << 24;

} // namespace

// Disabled wins over Greyed: grey text and grey frame with no fill. Greyed only greys the text and
// keeps the label frame's fill and frame colours.
TKSBoxLook KSNormalBoxLook(const TKSGuideLook &Look, bool Disabled, bool Greyed)
{
    TKSBoxLook box;
    box.FrameSize = Look.LabelFrame.FrameSize();
    box.RoundedSize = Look.LabelFrame.RoundedSize();
    box.FrameStyle = Look.LabelFrame.FrameStyle();
    box.Style = Look.LabelFont.Style();
    if (Disabled) {
        box.TextColor = clGrayText;
        box.BackColor = clNone;
        box.FrameColor = clGrayText;
    } else {
        box.TextColor = Greyed ? clGrayText : Look.LabelFont.Color();
        box.BackColor = Look.LabelFrame.BackColor();
        box.FrameColor = Look.LabelFrame.FrameColor();
    }
    return box;
}

// Overlays the chosen label's look on a box built by KSNormalBoxLook. Colours that are not real
// keep the normal ones. FrameSize is always taken, so a chosen frame of size 0 removes the frame,
// while its colour and style are taken only when its size is above 0.
void KSApplyChosenLook(TKSBoxLook &Box, const TKSGuideLook &Look)
{
    const TTagItemFrame &frame = Look.SelLabelFrame;
    Box.Style = Look.SelLabelStyle;
    if (IsRealColor(Look.SelLabelColor))
        Box.TextColor = Look.SelLabelColor;
    if (IsRealColor(frame.BackColor()))
        Box.BackColor = frame.BackColor();
    Box.FrameSize = frame.FrameSize();
    if (Box.FrameSize > 0) {
        if (IsRealColor(frame.FrameColor()))
            Box.FrameColor = frame.FrameColor();
        Box.FrameStyle = frame.FrameStyle();
    }
}

// Leaves the font set for the caption that the caller draws next.
void KSDrawBox(TCanvas *Canvas, const TRect &Box, const TKSBoxLook &Look)
{
    TFont *font = Canvas->Font();
    font->SetStyle(Look.Style);
    font->SetColor(Look.TextColor);
    TBrush *brush = Canvas->Brush();
    if (IsRealColor(Look.BackColor)) {
        brush->SetColor(Look.BackColor);
        brush->SetStyle(bsSolid);
    } else
        brush->SetStyle(bsClear);
    TPen *pen = Canvas->Pen();
    if (Look.FrameSize < 1)
        pen->SetStyle(psClear);
    else {
        pen->SetWidth(Look.FrameSize);
        pen->SetColor(IsRealColor(Look.FrameColor) ? Look.FrameColor : font->Color());
        pen->SetStyle(Look.FrameStyle);
    }
    if (IsRealColor(Look.BackColor) || Look.FrameSize > 0) {
        // Rounded corners take precedence. With no frame, FillRect fills without an outline;
        // otherwise Rectangle draws both fill and frame.
        if (Look.RoundedSize >= 1)
            Canvas->RoundRect(Box, Look.RoundedSize, Look.RoundedSize);
        else if (Look.FrameSize < 1)
            Canvas->FillRect(Box);
        else
            Canvas->Rectangle(Box);
    }
    // A clear brush keeps text drawn next on this canvas from being painted over a filled
    // background.
    brush->SetStyle(bsClear);
}

void KSSetLinePen(TCanvas *Canvas, TColor Color, const TTagItemFrame &Frame)
{
    TPen *pen = Canvas->Pen();
    pen->SetStyle(psSolid);
    pen->SetColor(Color);
    // A frame size of 0 or less still gives a 1-pixel line.
    pen->SetWidth(Frame.FrameSize() > 0 ? Frame.FrameSize() : 1);
}

TSize KSGuideExtent(const TFont &Font, const String &Text)
{
    const TSize s = GetTextExtent(Font, Text);
    // Negative sizes become 0; for example, a cx of 20000000 becomes 16777216.
    return {std::clamp(s.cx, 0, FarExtent), std::clamp(s.cy, 0, FarExtent)};
}
