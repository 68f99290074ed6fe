// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Painting of the index after the items: the labels in their normal, chosen
// or hovered and disabled looks, the line that separates the band from the
// items, and the page numbers as tabs or buttons. Texts go through the base
// control's caption routine, so they glow like the items. Painting reads
// what the layout stored; it measures nothing.
//
// Sections: boxes - labels - separating line - page numbers
#include "components/keyshelf/KeyShelf.h"
#include "framework/graphics/DrawText.h"

namespace {

// The flags of label and page number texts (2085 before the BiDi adjustment).
constexpr Cardinal GuideTextFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// One look of a label or page button.
struct TBoxLook
{
    TColor TextColor = clDefault;
    TColor BackColor = clNone;
    TColor FrameColor = clDefault;
    Integer FrameSize = 0;
    TPenStyle FrameStyle = psSolid;
    Integer RoundedSize = 0;
    TFontStyles Style;
};

// The chosen label's look over a normal one: its font style, its colours
// where they are real, and its frame when it has one. Rounding is left to
// the caller: a label rounds only a framed choice, a page button always.
void ApplySelectedLook(TBoxLook &Look, const TFontStyles &Style, TColor Color, const TTagItemFrame &Frame)
{
    Look.Style = Style;
    if (IsRealColor(Color))
        Look.TextColor = Color;
    if (IsRealColor(Frame.BackColor()))
        Look.BackColor = Frame.BackColor();
    Look.FrameSize = Frame.FrameSize();
    if (Look.FrameSize > 0) {
        if (IsRealColor(Frame.FrameColor()))
            Look.FrameColor = Frame.FrameColor();
        Look.FrameStyle = Frame.FrameStyle();
    }
}

// The box behind a label or button, drawn the way item frames are drawn:
// solid brush for a real background, pen for a frame of at least one pixel
// (in the text colour when the frame colour is not real), a rounded box, a
// filled one or a framed one.
void DrawBox(TCanvas *Canvas, const TRect &Box, const TBoxLook &Look)
{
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
        pen->SetColor(IsRealColor(Look.FrameColor) ? Look.FrameColor : Canvas->Font()->Color());
        pen->SetStyle(Look.FrameStyle);
    }
    if (IsRealColor(Look.BackColor) || Look.FrameSize > 0) {
        if (Look.RoundedSize >= 1)
            Canvas->RoundRect(Box, Look.RoundedSize, Look.RoundedSize);
        else if (Look.FrameSize < 1)
            Canvas->FillRect(Box);
        else
            Canvas->Rectangle(Box);
    }
    brush->SetStyle(bsClear);
}

} // namespace

// Texts go through the control's caption routine (plain or glowing).
void TKeyShelf::DrawGuideText(TCanvas *Canvas, const String &Text, Cardinal Flags, TRect &Rect)
{
    TCustomWordSwarm &control = *this;
    const TTagTextOutProc routine = TextOut;
    (control.*routine)(Canvas, Text, Flags, Rect);
}

// ---------------------------------------------------------------- labels

void TKeyShelf::DrawItems(TCanvas *Canvas, const TRect &Rect)
{
    TCustomWordSwarm::DrawItems(Canvas, Rect);

    const Cardinal flags = DrawTextBiDiModeFlags(GuideTextFlags);
    const bool disabled = !Enabled();
    TRect common;
    if (IntersectRect(common, Rect, labelsRect_)) {
        Canvas->SetFont(labelFont_.get());
        const Integer selected = SelectedIndex(), hot = HotLabel();
        for (Integer i = 0; i < labels_->Count(); ++i)
            if (IntersectRect(common, LabelMetrics(i)->FrameRect, Rect))
                DrawLabel(Canvas, i, i == selected || i == hot, disabled, flags);
        DrawSeparatingLine(Canvas);
    }
    if (showPageNumbers_ && IntersectRect(common, Rect, pageNumbersRect_))
        DrawPageNumbers(Canvas, Rect, disabled, flags);
}

void TKeyShelf::DrawLabel(TCanvas *Canvas, Integer Index, bool Highlighted, bool Disabled, Cardinal Flags)
{
    const TKSGuideMetrics *metrics = LabelMetrics(Index);
    TBoxLook look;
    look.FrameSize = labelFrame_->FrameSize();
    look.RoundedSize = labelFrame_->RoundedSize();
    look.FrameStyle = labelFrame_->FrameStyle();
    look.Style = labelFont_->Style();
    if (Disabled) {
        look.TextColor = clGrayText;
        look.BackColor = clNone;
        look.FrameColor = clGrayText;
    } else {
        look.TextColor = metrics->Enabled ? labelFont_->Color() : clGrayText;
        look.BackColor = labelFrame_->BackColor();
        look.FrameColor = labelFrame_->FrameColor();
        if (Highlighted) {
            ApplySelectedLook(look, selLabelStyle_, selLabelColor_, *selLabelFrame_);
            if (look.FrameSize > 0)
                look.RoundedSize = selLabelFrame_->RoundedSize();
        }
    }
    TFont *font = Canvas->Font();
    font->SetStyle(look.Style);
    font->SetColor(look.TextColor);
    DrawBox(Canvas, metrics->FrameRect, look);
    TRect textRect = metrics->TextRect;
    const String caption = labels_->Strings(Index);
    DrawGuideText(Canvas, caption, Flags, textRect);
}

// ---------------------------------------------------------------- separating line

namespace {

// Colour and width of the separating line and the page tabs.
TColor LineColor(const TTagItemFrame *Frame, const TFont *Font)
{
    return IsRealColor(Frame->FrameColor()) ? Frame->FrameColor() : Font->Color();
}

void SetLinePen(TCanvas *Canvas, TColor Color, const TTagItemFrame *Frame)
{
    TPen *pen = Canvas->Pen();
    pen->SetStyle(psSolid);
    pen->SetColor(Color);
    pen->SetWidth(Frame->FrameSize() > 0 ? Frame->FrameSize() : 1);
}

} // namespace

void TKeyShelf::DrawSeparatingLine(TCanvas *Canvas)
{
    SetLinePen(Canvas, LineColor(selLabelFrame_.get(), Font()), selLabelFrame_.get());
    const TRect &r = labelsRect_;
    switch (labelsPosition_) {
    case tlpLeft: {
        const Integer x = r.Right - gaps_.Left;
        Canvas->Polyline({Point(x, r.Top), Point(x, r.Bottom)});
        break;
    }
    case tlpRight: {
        const Integer x = r.Left + gaps_.Right;
        Canvas->Polyline({Point(x, r.Top), Point(x, r.Bottom)});
        break;
    }
    case tlpTop: {
        const Integer y = r.Bottom - gaps_.Top;
        Canvas->Polyline({Point(r.Left, y), Point(r.Right, y)});
        break;
    }
    }
}

// ---------------------------------------------------------------- page numbers

void TKeyShelf::DrawPageNumbers(TCanvas *Canvas, const TRect &Rect, bool Disabled, Cardinal Flags)
{
    const TRect &row = pageNumbersRect_;
    Canvas->SetFont(Font());
    const TColor lineColor = LineColor(selLabelFrame_.get(), Font());
    SetLinePen(Canvas, lineColor, selLabelFrame_.get());
    // Dividers between tabs in the colour half way between the line and the
    // background.
    const uint32_t background = uint32_t(ColorToRGB(Transparent() ? clBtnFace : Color()));
    const TColor halfTone =
        TColor(((uint32_t(ColorToRGB(lineColor)) >> 1) & 0x7F7F7F7Fu) + ((background >> 1) & 0x7F7F7F7Fu));
    auto topEdge = [&](Integer from, Integer to) {
        Canvas->Polyline({Point(from, row.Top), Point(to, row.Top)});
    };

    if (PageCount() < 2) {
        topEdge(row.Left, row.Right);
        return;
    }
    if (Disabled)
        Canvas->Font()->SetColor(clGrayText);
    const std::vector<TPageBox> boxes = PageBoxes();
    TRect common;

    if (pageNumberStyle_ == pnsButtons) {
        topEdge(row.Left, row.Right);
        const TFontStyles normalStyle = labelFont_->Style();
        for (const TPageBox &b : boxes) {
            if (!IntersectRect(common, b.Box, Rect))
                continue;
            const bool current = b.Page == PageIndex();
            TBoxLook look;
            look.FrameSize = labelFrame_->FrameSize();
            look.RoundedSize = labelFrame_->RoundedSize();
            look.FrameStyle = labelFrame_->FrameStyle();
            look.Style = normalStyle;
            if (Disabled) {
                look.TextColor = clGrayText;
                look.BackColor = clNone;
                look.FrameColor = clGrayText;
            } else {
                look.TextColor = labelFont_->Color();
                look.BackColor = labelFrame_->BackColor();
                look.FrameColor = labelFrame_->FrameColor();
                if (current) {
                    ApplySelectedLook(look, selLabelStyle_, selLabelColor_, *selLabelFrame_);
                    // The current button is rounded like the chosen label,
                    // framed or not.
                    look.RoundedSize = selLabelFrame_->RoundedSize();
                }
            }
            TFont *font = Canvas->Font();
            font->SetStyle(look.Style);
            font->SetColor(look.TextColor);
            DrawBox(Canvas, b.Box, look);
            TRect textRect = b.Box;
            const String number = String::number(b.Page + 1);
            DrawGuideText(Canvas, number, Flags, textRect);
        }
        return;
    }

    // Tabs: the current one is an outline open towards the items, the others
    // only a short divider at their right edge.
    TFont *font = Canvas->Font();
    font->SetStyle(font->Style() - TFontStyles{fsUnderline, fsStrikeOut});
    Canvas->Brush()->SetStyle(bsClear);
    TPen *pen = Canvas->Pen();
    bool currentDrawn = false;
    Integer currentLeft = 0, currentRight = 0;
    for (const TPageBox &b : boxes) {
        if (!IntersectRect(common, b.Box, Rect))
            continue;
        const bool current = b.Page == PageIndex();
        pen->SetColor(Disabled ? clGrayText : current ? lineColor : halfTone);
        const Integer L = b.Box.Left, T = b.Box.Top, R = b.Box.Right, B = b.Box.Bottom;
        if (current) {
            currentDrawn = true;
            currentLeft = L;
            currentRight = R;
            if (selLabelFrame_->RoundedSize() > 0)
                Canvas->Polyline({Point(L, T), Point(L, B - 1), Point(L, B - 1), Point(L + 1, B),
                                  Point(L + 1, B), Point(R - 1, B), Point(R - 1, B), Point(R, B - 1),
                                  Point(R, B - 1), Point(R, T)});
            else
                Canvas->Polyline({Point(L, T), Point(L, B), Point(R, B), Point(R, T)});
        } else
            Canvas->Polyline({Point(R, T + 3), Point(R, B - 1)});
        TRect textRect = b.Box;
        OffsetRect(textRect, 0, 1);
        const String number = String::number(b.Page + 1);
        DrawGuideText(Canvas, number, Flags, textRect);
    }
    pen->SetColor(lineColor);
    if (!currentDrawn)
        topEdge(row.Left, row.Right);
    else {
        topEdge(row.Left, currentLeft);
        topEdge(currentRight, row.Right);
    }
}
