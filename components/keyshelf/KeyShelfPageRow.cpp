// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The page number row: its room, its number boxes and their painting.
//
// Sections: placing - number boxes - painting
#include "components/keyshelf/KeyShelfPageRow.h"
#include <algorithm>

// ---------------------------------------------------------------- placing

void TKSPageRow::MeasureDigits(const TFont &ControlFont)
{
    digitSize_ = KSGuideExtent(ControlFont, QStringLiteral("gM"));
}

void TKSPageRow::Reserve(const TRect &PageRect, bool Shown, Integer Margin)
{
    if (Shown)
        rect_ = KSSatRect(PageRect.Left, Int64(PageRect.Bottom) - digitSize_.cy - 2 * Int64(Margin) - 4,
                          PageRect.Right, PageRect.Bottom);
    else
        rect_ = {PageRect.Left, PageRect.Bottom, PageRect.Right, PageRect.Bottom};
}

void TKSPageRow::GiveWayTo(const TRect &Band, TKSLabelsPosition Position, bool Shown, const TRect &Gaps,
                           const TRect &PageRect)
{
    if (Shown) {
        if (Position == tlpLeft)
            rect_.Left = KSSat(Int64(Band.Right) - Gaps.Left);
        else if (Position == tlpRight)
            rect_.Right = KSSat(Int64(Band.Left) + Gaps.Right + 1);
    }
    if (rect_.Top < Band.Bottom)
        rect_ = {PageRect.Left, PageRect.Bottom, PageRect.Right, PageRect.Bottom};
}

// ---------------------------------------------------------------- number boxes

Integer TKSPageRow::BoxWidth(Integer Page, Integer Margin) const
{
    Integer digits = 1;
    for (Int64 p = Page; p >= 10; p /= 10)
        ++digits;
    const Int64 q = digitSize_.cx / 4;
    return KSSat((digits - 1) * q + digitSize_.cx + 2 * Int64(Margin));
}

std::vector<TKSPageBox> TKSPageRow::Boxes(const TKSPageRowView &View) const
{
    std::vector<TKSPageBox> boxes;
    const Integer pages = View.Pages;
    // A row the label band has taken over shows nothing and has nothing to
    // press, neither for the mouse nor for assistive technology.
    if (!View.Shown || pages < 2 || IsRectEmpty(rect_))
        return boxes;
    const bool tabs = View.Style == pnsTabs;
    const Int64 m = View.Margin;
    const Int64 top = tabs ? Int64(rect_.Top) : Int64(rect_.Top) + View.Gaps.Bottom;
    const Int64 height = tabs ? digitSize_.cy + m + 1 : digitSize_.cy + 2 * m;
    const Int64 gap = tabs ? 0 : View.ColSpacing;
    const Int64 start = Int64(rect_.Left) + View.Gaps.Left;
    const Int64 limit = Int64(rect_.Right) - View.Gaps.Right;
    auto width = [this, &View](Integer Page) { return Int64(BoxWidth(Page, View.Margin)); };
    auto place = [&](const std::vector<Integer> &run) {
        Int64 x = start;
        for (Integer p : run) {
            const Int64 w = width(p);
            boxes.push_back({p - 1, KSSatRect(x, top, x + w, top + height)});
            x += w + gap;
        }
    };

    // Every number while the row is wide enough; a box that would reach the
    // limit is not shown.
    std::vector<Integer> run;
    Int64 x = start;
    for (Integer p = 1; p <= pages; ++p) {
        const Int64 w = width(p);
        if (x + w >= limit)
            break;
        run.push_back(p);
        x += w + gap;
    }
    if (Integer(run.size()) == pages) {
        place(run);
        return boxes;
    }

    // Too narrow for every number: a run around the current page, grown a
    // number at a time after it and before it while it fits, so that the
    // numbers next to the current one are always there to step on.
    const Integer current = std::clamp(View.Current + 1, 1, pages);
    Integer first = current, last = current;
    Int64 span = width(current);
    if (start + span < limit) {
        for (bool grew = true; grew;) {
            grew = false;
            if (last < pages && start + span + gap + width(last + 1) < limit) {
                span += gap + width(++last);
                grew = true;
            }
            if (first > 1 && start + span + gap + width(first - 1) < limit) {
                span += gap + width(--first);
                grew = true;
            }
        }
    }
    run.clear();
    if (last - first + 1 >= 3) {
        for (Integer p = first; p <= last; ++p)
            run.push_back(p);
    } else {
        // Room for fewer than three numbers: the current one and the next,
        // or the next alone, so that stepping on goes round every page whose
        // number fits. After the last page, and where the next page's number
        // is too wide for the row (so are all after it), the next is the
        // first page: from any page, even one whose own number does not fit,
        // the first is a click away and the round starts again.
        const bool nextFits = current < pages && start + width(current + 1) < limit;
        const Integer next = nextFits ? current + 1 : 1;
        const Int64 wc = width(current), wn = width(next);
        if (start + wc + gap + wn < limit)
            run = {current, next};
        else if (start + wn < limit)
            run = {next};
    }
    place(run);
    return boxes;
}

Integer TKSPageRow::PageAt(const TPoint &P, const TKSPageRowView &View) const
{
    if (View.Pages <= 1 || !View.Shown || !PtInRect(rect_, P))
        return -1;
    for (const TKSPageBox &box : Boxes(View))
        if (PtInRect(box.Box, P))
            return box.Page;
    return -1;
}

// ---------------------------------------------------------------- painting

void TKSPageRow::Paint(const TKSGuideCanvas &Target, const TKSGuideLook &Look, const TKSPageRowView &View,
                       TColor Background) const
{
    TCanvas *canvas = Target.Canvas;
    const TRect &row = rect_;
    canvas->SetFont(&Look.ControlFont);
    const TColor lineColor = Look.LineColor();
    KSSetLinePen(canvas, lineColor, Look.SelLabelFrame);
    // Dividers between tabs in the colour half way between the line and the
    // background.
    const uint32_t background = uint32_t(ColorToRGB(Background));
    const TColor halfTone =
        TColor(((uint32_t(ColorToRGB(lineColor)) >> 1) & 0x7F7F7F7Fu) + ((background >> 1) & 0x7F7F7F7Fu));
    auto topEdge = [&](Integer from, Integer to) {
        canvas->Polyline({Point(from, row.Top), Point(to, row.Top)});
    };

    if (View.Pages < 2) {
        topEdge(row.Left, row.Right);
        return;
    }
    if (Target.Disabled)
        canvas->Font()->SetColor(clGrayText);
    const std::vector<TKSPageBox> boxes = Boxes(View);
    TRect common;

    if (View.Style == pnsButtons) {
        topEdge(row.Left, row.Right);
        for (const TKSPageBox &b : boxes) {
            if (!IntersectRect(common, b.Box, Target.Clip))
                continue;
            TKSBoxLook box = KSNormalBoxLook(Look, Target.Disabled, false);
            if (b.Page == View.Current && !Target.Disabled) {
                KSApplyChosenLook(box, Look);
                // The current button is rounded like the chosen label,
                // framed or not.
                box.RoundedSize = Look.SelLabelFrame.RoundedSize();
            }
            KSDrawBox(canvas, b.Box, box);
            TRect textRect = b.Box;
            const String number = String::number(b.Page + 1);
            Target.DrawText(number, textRect);
        }
        return;
    }

    // Tabs: the current one is an outline open towards the items, the others
    // only a short divider at their right edge.
    TFont *font = canvas->Font();
    font->SetStyle(font->Style() - TFontStyles{fsUnderline, fsStrikeOut});
    canvas->Brush()->SetStyle(bsClear);
    TPen *pen = canvas->Pen();
    bool currentDrawn = false;
    Integer currentLeft = 0, currentRight = 0;
    for (const TKSPageBox &b : boxes) {
        if (!IntersectRect(common, b.Box, Target.Clip))
            continue;
        const bool current = b.Page == View.Current;
        pen->SetColor(Target.Disabled ? clGrayText : current ? lineColor : halfTone);
        const Integer L = b.Box.Left, T = b.Box.Top, R = b.Box.Right, B = b.Box.Bottom;
        if (current) {
            currentDrawn = true;
            currentLeft = L;
            currentRight = R;
            if (Look.SelLabelFrame.RoundedSize() > 0)
                canvas->Polyline({Point(L, T), Point(L, B - 1), Point(L, B - 1), Point(L + 1, B),
                                  Point(L + 1, B), Point(R - 1, B), Point(R - 1, B), Point(R, B - 1),
                                  Point(R, B - 1), Point(R, T)});
            else
                canvas->Polyline({Point(L, T), Point(L, B), Point(R, B), Point(R, T)});
        } else
            canvas->Polyline({Point(R, T + 3), Point(R, B - 1)});
        TRect textRect = b.Box;
        OffsetRect(textRect, 0, 1);
        const String number = String::number(b.Page + 1);
        Target.DrawText(number, textRect);
    }
    pen->SetColor(lineColor);
    if (!currentDrawn)
        topEdge(row.Left, row.Right);
    else {
        topEdge(row.Left, currentLeft);
        topEdge(currentRight, row.Right);
    }
}
