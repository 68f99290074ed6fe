// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Painting of the tag cloud: the background, the items of the current page
// in their normal, selected, hover or disabled looks, and the paint events
// and styler hooks that let applications draw around or instead of them.
// Painting only reads what the last layout pass stored; it never measures.
//
// Sections: paint - items - one item - caption routines
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "components/wordswarm/WordSwarmStyler.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/GlowText.h"
#include "framework/graphics/UnwatchedPaint.h"
#include <QPainter>
#include <algorithm>

// ---------------------------------------------------------------- paint

void TCustomWordSwarm::Paint()
{
    TCanvas *target = Canvas();
    const TRect rect = target->ClipRect();
    const bool fullRepaint = EqualRect(rect, ClientRect());

    // A double-buffered parent already keeps the picture from flickering, and
    // a transparent control must draw over what its parent painted. A control
    // sized beyond any screen (AutoSize over a huge text, absurd bounds)
    // paints straight away too: a bitmap of its whole client area could not
    // be allocated, and the widget's backing store buffers the picture anyway.
    // So does a dense screen or picture, and a vector document: a bitmap
    // copied in would blur the one and turn the other into pixels; and a
    // picture nobody watches while it is painted (an export, band by band).
    constexpr Int64 MaxBufferPixels = Int64(4096) * 4096;
    if (ParentDoubleBuffered() || Transparent() || Int64(ClientWidth()) * ClientHeight() > MaxBufferPixels ||
        PaintIsUnwatched() || !target->PixelExact()) {
        PaintTo(target, rect, fullRepaint);
        return;
    }
    // The bitmap is released also when a handler raises.
    TBitmap buffer;
    buffer.SetSize(ClientWidth(), ClientHeight());
    PaintTo(buffer.Canvas(), rect, fullRepaint);
    target->CopyRect(rect, buffer.Canvas(), rect);
}

void TCustomWordSwarm::PaintTo(TCanvas *Target, const TRect &Rect, bool FullRepaint)
{
    if (onBeforePaint_)
        onBeforePaint_(this, Target, Rect, FullRepaint);
    else if (styler_ && styler_->HasBeforePaint())
        styler_->BeforePaint(this, Target, Rect, FullRepaint);
    else if (!Transparent()) {
        // Painting on glass has no counterpart here: the ordinary fill gives
        // the same colours.
        Target->Brush()->SetColor(Color());
        Target->Brush()->SetStyle(bsSolid);
        Target->FillRect(Rect);
    }
    Target->Brush()->SetStyle(bsClear);

    DrawItems(Target, Rect);

    if (styler_ && styler_->HasAfterPaint())
        styler_->AfterPaint(this, Target, Rect, FullRepaint);
    if (onAfterPaint_)
        onAfterPaint_(this, Target, Rect, FullRepaint);
}

// ---------------------------------------------------------------- items

void TCustomWordSwarm::DrawItems(TCanvas *Canvas, const TRect &Rect)
{
    TWordSwarmItems *items = Items();
    if (items->UpdateCount() > 0)
        return;

    TDrawItemsState state;
    state.Canvas = Canvas;
    state.TextFlags = DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
    state.TextFlags |= fixedColWidth_ < 1 ? DT_CENTER : DT_END_ELLIPSIS;
    state.TextFlags = DrawTextBiDiModeFlags(state.TextFlags);
    Canvas->SetFont(Font());

    const Integer count = items->Count();
    if (count == 0) {
        if (ComponentState().Contains(csDesigning)) {
            TRect r;
            GetPageRect(r);
            InflateRect(r, -10, -10);
            String text = EmptyDesignText;
            Canvas->TextRect(r, text, TTextFormat{tfLeft, tfTop, tfWordBreak});
        }
        return;
    }

    state.Disabled = !Enabled();
    state.CustomDraw = static_cast<bool>(onCustomDrawItem_);
    state.AdvancedCustomDraw = static_cast<bool>(onAdvancedCustomDrawItem_);
    state.StylerDraw = styler_ && styler_->HasCustomDrawItem();

    // The hover and the selected item are drawn last, so that their looks
    // (often larger or framed) lie on top of their neighbours.
    TWordSwarmItem *keptHover = nullptr;
    TWordSwarmItem *keptSelected = nullptr;
    TRect common;
    // An item's glow halo reaches past its frame (GlowSize and one pixel
    // around the text): an item just outside the area still glows into it.
    TRect reach = Rect;
    if (glowSize_ > 0) {
        const Integer m = std::min(glowSize_, MaxGlowSize) + 1;
        InflateRect(reach, m, m);
    }
    for (Integer i = std::max(firstIndex_, 0); i < count; ++i) {
        TWordSwarmItem *item = items->Items(i);
        if (item->Visible() && item->Page() == pageIndex_) {
            if (!IntersectRect(common, item->HoverFrameRect(), reach))
                continue;
            if (item == HoverItem())
                keptHover = item;
            else if (item == selectedItem_)
                keptSelected = item;
            else
                DrawItem(state, item);
        } else if (item->Page() > pageIndex_ && arrangement_ == waFlow)
            break;
    }
    if (keptSelected)
        DrawItem(state, keptSelected);
    if (keptHover)
        DrawItem(state, keptHover);
}

// ---------------------------------------------------------------- one item

void TCustomWordSwarm::DrawItem(const TDrawItemsState &State, TWordSwarmItem *Item)
{
    TCanvas *canvas = State.Canvas;
    TFont *font = canvas->Font();
    font->SetSize(Item->FontSize);
    font->SetStyle(Font()->Style());
    TRect itemRect = Item->ItemRect();
    TRect textRect = Item->TextRect();
    TRect frameRect = Item->FrameRect();

    // The look: normal, then selected or hover over it; disabled replaces all.
    TColor fontColor = Item->Color;
    TColor backColor = Item->BackColor;
    Integer frameSize = ItemFrame()->FrameSize();
    TColor frameColor = Item->FrameColor;
    TPenStyle penStyle = ItemFrame()->FrameStyle();
    Integer roundedSize = ItemFrame()->RoundedSize();

    if (State.Disabled) {
        fontColor = clGrayText;
        backColor = clNone;
        frameSize = 0;
        penStyle = psClear;
        roundedSize = 0;
    } else {
        const bool hover = Item == HoverItem();
        const bool selected = Item == selectedItem_ || Item->Selected();
        if (hover || selected) {
            const TTagItemFrame *look = hover ? HoverFrame() : SelectedFrame();
            const TColor lookColor = hover ? hoverColor_ : selectedColor_;
            if (IsRealColor(lookColor))
                fontColor = lookColor;
            if (IsRealColor(look->BackColor()))
                backColor = look->BackColor();
            frameSize = look->FrameSize();
            if (frameSize > 0) {
                if (IsRealColor(look->FrameColor()))
                    frameColor = look->FrameColor();
                penStyle = look->FrameStyle();
            }
            roundedSize = look->RoundedSize();
        }
        if (hover) {
            font->SetStyle(hoverStyle_);
            if (hoverEnlarge_)
                font->SetSize(Enlarge(Item->FontSize));
            if (hoverEnlarge_ || hoverStyle_.Contains(fsBold) ||
                HoverFrame()->FrameMargin() > ItemFrame()->FrameMargin()) {
                itemRect = Item->HoverItemRect();
                textRect = Item->HoverTextRect();
                frameRect = Item->HoverFrameRect();
            }
        }
    }
    font->SetColor(fontColor);

    TBrush *brush = canvas->Brush();
    if (IsRealColor(backColor)) {
        brush->SetColor(backColor);
        brush->SetStyle(bsSolid);
    } else
        brush->SetStyle(bsClear);
    TPen *pen = canvas->Pen();
    if (frameSize < 1)
        pen->SetStyle(psClear);
    else {
        pen->SetWidth(frameSize);
        pen->SetColor(IsRealColor(frameColor) ? frameColor : font->Color());
        pen->SetStyle(penStyle);
    }

    // With OnCustomDrawItem assigned, the handler must ask for the default
    // drawing; OnAdvancedCustomDrawItem gets it unless it declines.
    bool defaultDraw = !State.CustomDraw;
    Cardinal textFlags = State.TextFlags;
    if (State.AdvancedCustomDraw)
        onAdvancedCustomDrawItem_(this, canvas, Item, textRect, frameRect, itemRect, textFlags, defaultDraw);
    else if (State.CustomDraw)
        onCustomDrawItem_(this, canvas, Item, textRect, itemRect, textFlags, defaultDraw);
    if (defaultDraw && State.StylerDraw) {
        defaultDraw = false;
        styler_->CustomDrawItem(this, canvas, Item, textRect, frameRect, itemRect, textFlags, defaultDraw);
    }
    if (!defaultDraw)
        return;

    if (IsRealColor(backColor) || frameSize > 0) {
        if (roundedSize > 0)
            canvas->RoundRect(frameRect, roundedSize, roundedSize);
        else if (frameSize > 0)
            canvas->Rectangle(frameRect);
        else
            canvas->FillRect(frameRect);
    }
    // The caption sits bottom-aligned in its slot, on the row's baseline.
    brush->SetStyle(bsClear);
    QPainter *painter = Item->Turned() ? canvas->Painter() : nullptr;
    if (!painter) {
        (this->*TextOut)(canvas, Item->Caption(), textFlags, itemRect);
        return;
    }
    // A turned item (the packed arrangement) reads bottom to top: the
    // caption is laid out in the unturned rectangle (the item rectangle with
    // its sides swapped) and drawn through the painter's transform, which
    // maps that rectangle onto the item rectangle exactly, so every target
    // (screen, pictures at any scale, vector documents) gets it as text.
    painter->save();
    painter->translate(itemRect.Left, itemRect.Bottom);
    painter->rotate(-90);
    TRect unturned{0, 0, itemRect.Height(), itemRect.Width()};
    (this->*TextOut)(canvas, Item->Caption(), textFlags, unturned);
    painter->restore();
}

// ---------------------------------------------------------------- caption routines

void TCustomWordSwarm::PlainTextOut(TCanvas *Canvas, const String &Text, Cardinal TextFlags, TRect &Rect)
{
    DrawText(Canvas, Text, Rect, TextFlags);
}

void TCustomWordSwarm::ThemedTextOut(TCanvas *Canvas, const String &Text, Cardinal TextFlags, TRect &Rect)
{
    TGlowTextOptions options;
    options.TextColor = ColorToRGB(Canvas->Font()->Color());
    options.GlowSize = glowSize_;
    DrawGlowText(Canvas, Text, Rect, TextFlags, options);
}
