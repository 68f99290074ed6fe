// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/Label.h"
#include "framework/controls/SystemInfo.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/GlowText.h"

TCustomLabel::TCustomLabel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    // Labels start opaque and replicatable; on a themed desktop csOpaque is then taken out.
    TControlStyle style = ControlStyle() + TControlStyle{csOpaque, csReplicatable};
    // On a themed desktop labels start transparent.
    if (ThemesEnabled())
        style.Exclude(csOpaque);
    SetControlStyle(style);
    SetBounds(0, 0, 65, 17);
    // The base class setter is called directly, so the label's override and its AdjustBounds are
    // not run during construction.
    TControl::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    if (value == layout_)
        return;
    layout_ = value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value)
{
    if (value == AutoSize())
        return;
    TControl::SetAutoSize(value);
    // The bounds are recomputed as soon as AutoSize changes, so turning it on fits the label to
    // its text at once.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value)
{
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

bool TCustomLabel::Transparent() const
{
    return !ControlStyle().Contains(csOpaque);
}

void TCustomLabel::SetTransparent(bool value)
{
    // The flag is set even when the value is unchanged, so any explicit assignment marks
    // Transparent as set.
    transparentSet_ = true;
    if (value == Transparent())
        return;
    TControlStyle style = ControlStyle();
    if (value)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    if (value == showAccelChar_)
        return;
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetGlowSize(Integer value)
{
    // Negative sizes are clamped to 0, which turns the glow off.
    value = std::max(0, value);
    if (value == glowSize_)
        return;
    glowSize_ = value;
    Invalidate();
}

Cardinal TCustomLabel::TextFlags() const
{
    static constexpr Cardinal alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // alignment_ indexes the table directly, so the table's order has to follow TAlignment's
    // numbering: left, right, centre.
    return DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | alignments[alignment_];
}

void TCustomLabel::DoDrawText(TRect &Rect, Cardinal Flags)
{
    String text = GetLabelText();
    // An empty caption (or a lone prefix) still measures one line high.
    if ((Flags & DT_CALCRECT) && (text.isEmpty() || (showAccelChar_ && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    if (!showAccelChar_)
        Flags |= DT_NOPREFIX;
    Flags = DrawTextBiDiModeFlags(Flags);
    TCanvas *c = Canvas();
    c->SetFont(Font());
    // With DT_CALCRECT the call only measures, widening or shrinking Rect to the text's extent,
    // and nothing is painted.
    if (Flags & DT_CALCRECT) {
        DrawText(c, text, Rect, Flags);
        return;
    }
    if (!Enabled()) {
        // Disabled text is drawn twice: highlight offset by one pixel down and right, then shadow
        // at the original place. Rect is shifted back before the second draw, so the caller's Rect
        // ends unchanged.
        OffsetRect(Rect, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        DrawText(c, text, Rect, Flags);
        OffsetRect(Rect, -1, -1);
        c->Font()->SetColor(clBtnShadow);
        DrawText(c, text, Rect, Flags);
    } else if (glowSize_ > 0) {
        TGlowTextOptions options;
        options.GlowSize = glowSize_;
        DrawGlowText(c, text, Rect, Flags, options);
    } else {
        DrawText(c, text, Rect, Flags);
    }
}

void TCustomLabel::Paint()
{
    TCanvas *c = Canvas();
    if (!Transparent()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    }
    // A clear brush lets the text draw without its own background, over the fill above or over the
    // parent.
    c->Brush()->SetStyle(bsClear);
    TRect rect = ClientRect();
    const Cardinal flags = TextFlags();
    if (layout_ != tlTop) {
        TRect calc = rect;
        DoDrawText(calc, flags | DT_CALCRECT);
        // The offset comes from the measured height; e.g. Height 30 and text bottom 14 give 16 for
        // tlBottom and 8 for tlCenter.
        const Integer dy = layout_ == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
        OffsetRect(rect, 0, dy);
    }
    DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds()
{
    // No resizing while reading or loading; Loaded calls AdjustBounds once the properties are all
    // in.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !AutoSize())
        return;
    TRect rect = ClientRect();
    // The measuring flags carry no alignment, so alignment affects only where the resized label is
    // placed.
    DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
    Integer x = Left();
    TAlignment a = alignment_;
    // Under right-to-left alignment left and right swap, so the anchored edge follows the mirrored
    // layout.
    if (UseRightToLeftAlignment()) {
        if (a == taLeftJustify)
            a = taRightJustify;
        else if (a == taRightJustify)
            a = taLeftJustify;
    }
    if (a == taRightJustify)
        x += Width() - rect.Right;
    SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::CMTextChanged()
{
    Invalidate();
    // A new caption both repaints and, with AutoSize, refits the bounds.
    AdjustBounds();
}

void TCustomLabel::CMFontChanged()
{
    TGraphicControl::CMFontChanged();
    // Font and BiDi changes run the base handling first, then refit, because both change the
    // measured size.
    AdjustBounds();
}

void TCustomLabel::CMBiDiModeChanged(Integer WParam)
{
    TGraphicControl::CMBiDiModeChanged(WParam);
    AdjustBounds();
}
