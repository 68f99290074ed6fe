// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Layout of the index: the page number row at the bottom, the label band on
// top, left or right with every label placed in it, the rectangle left for
// the items, and the page number boxes that painting and hit testing share.
//
// Sections: helpers - page rectangle - labels in a row - labels in columns -
// hot label after a rebuild - page number boxes
#include "components/keyshelf/KeyShelf.h"
#include <algorithm>
#include <limits>

// ---------------------------------------------------------------- helpers

namespace {

// Sums are made in 64 bits and stored saturated, so that absurd paddings,
// spacings or label counts give far-away rectangles instead of wrapping
// around.
Integer Sat(Int64 v)
{
    return Integer(
        std::clamp<Int64>(v, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

TRect SatRect(Int64 l, Int64 t, Int64 r, Int64 b)
{
    return {Sat(l), Sat(t), Sat(r), Sat(b)};
}

// Extra room beside captions of two or more characters.
Integer ExtraRoom(const String &Caption)
{
    return Caption.size() >= 2 ? 2 : 0;
}

// A separator made of blanks only (an empty caption counts) lends back half
// its height.
bool Blank(const String &Caption)
{
    return std::all_of(Caption.begin(), Caption.end(), [](QChar c) { return c.unicode() <= u' '; });
}

} // namespace

Integer TKeyShelf::GuideMargin() const
{
    return std::max(labelFrame_->FrameMargin(), selLabelFrame_->FrameMargin());
}

Integer TKeyShelf::PageBoxWidth(Integer Page) const
{
    Integer digits = 1;
    for (Int64 p = Page; p >= 10; p /= 10)
        ++digits;
    const Int64 q = digitSize_.cx / 4;
    return Sat((digits - 1) * q + digitSize_.cx + 2 * Int64(GuideMargin()));
}

// ---------------------------------------------------------------- page rectangle

void TKeyShelf::GetPageRect(TRect &Rect)
{
    TCustomWordSwarm::GetPageRect(Rect);
    if (!Parent() || ComponentState().Contains(csLoading))
        return;
    const TRect client = ClientRect();
    gaps_ = SatRect(Int64(Rect.Left) - client.Left, Int64(Rect.Top) - client.Top,
                    Int64(client.Right) - Rect.Right, Int64(client.Bottom) - Rect.Bottom);
    const Int64 m = GuideMargin();

    if (SwarmState().Contains(wssLayingOut)) {
        const TRect emptyRow{Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom};
        if (showPageNumbers_)
            pageNumbersRect_ =
                SatRect(Rect.Left, Int64(Rect.Bottom) - digitSize_.cy - 2 * m - 4, Rect.Right, Rect.Bottom);
        else
            pageNumbersRect_ = emptyRow;
        if (labels_->Count() == 0)
            UpdateLabels(true);
        labelsRect_ = Rect;
        labelsRect_.Bottom = pageNumbersRect_.Top;
        if (labelsPosition_ == tlpTop)
            PlaceLabelsInRow(Rect, Integer(m));
        else
            PlaceLabelsInColumns(Integer(m));
        // No room left for the page numbers.
        if (pageNumbersRect_.Top < labelsRect_.Bottom)
            pageNumbersRect_ = emptyRow;
        RecheckHotLabel();
    }

    // What is left for the items.
    if (showPageNumbers_)
        Rect.Bottom = Sat(Int64(pageNumbersRect_.Top) - gaps_.Bottom - 1);
    switch (labelsPosition_) {
    case tlpLeft:
        Rect.Left = Sat(Int64(labelsRect_.Right) + gaps_.Left + 1);
        break;
    case tlpRight:
        Rect.Right = Sat(Int64(labelsRect_.Left) - 1);
        break;
    case tlpTop:
        Rect.Top = Sat(Int64(labelsRect_.Bottom) + gaps_.Top + 1);
        Rect.Left = Sat(Rect.Left + m + gaps_.Left);
        Rect.Right = Sat(Rect.Right - m - gaps_.Right);
        break;
    }
}

// ---------------------------------------------------------------- labels in a row

void TKeyShelf::PlaceLabelsInRow(const TRect &PageRect, Integer m)
{
    const Integer count = labels_->Count();
    Int64 x = labelsRect_.Left;
    Int64 y = Int64(labelsRect_.Top) + m;
    Int64 previousHeight = 0;
    const TKSGuideMetrics *last = nullptr;
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *metrics = LabelMetrics(i);
        const Int64 w = metrics->TextSize.cx, h = metrics->TextSize.cy;
        const Int64 side = m + ExtraRoom(labels_->Strings(i));
        if (x > PageRect.Left && last && x + w + 2 * side >= PageRect.Right) {
            y += previousHeight + rowSpacing_;
            x = PageRect.Left;
        }
        metrics->TextRect = SatRect(x + side, y, x + side + w, y + h);
        metrics->FrameRect = SatRect(x, y - m, x + 2 * side + w, y + h + m);
        x += 2 * side + w + colSpacing_;
        previousHeight = h + 2 * m;
        last = metrics;
    }
    const Int64 bottom = last ? Int64(last->FrameRect.Bottom) : Int64(labelsRect_.Top);
    labelsRect_.Bottom = Sat(bottom + 2 * Int64(gaps_.Top));
}

// ---------------------------------------------------------------- labels in columns

void TKeyShelf::PlaceLabelsInColumns(Integer m)
{
    const Integer count = labels_->Count();
    Int64 x = Int64(labelsRect_.Left) + m;
    Int64 top = labelsRect_.Top;
    Int64 y = top;
    Int64 columnWidth = 0;
    Int64 rightMost = 0;
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *metrics = LabelMetrics(i);
        const String caption = labels_->Strings(i);
        const Int64 w = metrics->TextSize.cx, h = metrics->TextSize.cy;
        const Int64 side = m + ExtraRoom(caption);
        if (y > top && i > 0 && y + h + 2 * m >= labelsRect_.Bottom) {
            x += columnWidth + colSpacing_;
            y = top;
            columnWidth = 0;
        }
        const Int64 textRight = x + w + side;
        metrics->TextRect = SatRect(x, y + m, textRight, y + h + m);
        metrics->FrameRect = SatRect(x - side, y, textRight + side, y + h + 2 * m);
        const Int64 frameWidth = textRight - x + 2 * side, frameHeight = h + 2 * m;
        columnWidth = std::max(columnWidth, frameWidth);
        rightMost = std::max(rightMost, textRight + side);
        y += frameHeight + rowSpacing_;
        // Labels after a separator form a block of their own: when they
        // wrap, the new column starts below the separator.
        if (metrics->Separator) {
            columnWidth = 0;
            if (Blank(caption))
                y -= frameHeight / 2;
            top = y;
        }
    }

    if (labelsPosition_ == tlpLeft) {
        labelsRect_.Right = Sat(2 * Int64(gaps_.Left) + (count > 0 ? rightMost : Int64(labelsRect_.Left)));
        if (showPageNumbers_)
            pageNumbersRect_.Left = Sat(Int64(labelsRect_.Right) - gaps_.Left);
        return;
    }
    if (count == 0)
        labelsRect_.Left = Sat(Int64(labelsRect_.Right) - 2 * Int64(gaps_.Right));
    else {
        const Int64 shift = Int64(labelsRect_.Right) - rightMost;
        for (Integer i = 0; i < count; ++i) {
            TKSGuideMetrics *metrics = LabelMetrics(i);
            metrics->TextRect = SatRect(metrics->TextRect.Left + shift, metrics->TextRect.Top,
                                        metrics->TextRect.Right + shift, metrics->TextRect.Bottom);
            metrics->FrameRect = SatRect(metrics->FrameRect.Left + shift, metrics->FrameRect.Top,
                                         metrics->FrameRect.Right + shift, metrics->FrameRect.Bottom);
        }
        labelsRect_.Left = Sat(Int64(labelsRect_.Right) - rightMost - gaps_.Right);
    }
    if (showPageNumbers_)
        pageNumbersRect_.Right = Sat(Int64(labelsRect_.Left) + gaps_.Right + 1);
}

// ---------------------------------------------------------------- hot label after a rebuild

void TKeyShelf::RecheckHotLabel()
{
    if (!rebuiltHot_)
        return;
    const THotIdentity was = *rebuiltHot_;
    rebuiltHot_.reset();
    if (!pointerInside_)
        return;
    const Integer index = LabelAtPos(pointer_.X, pointer_.Y);
    if (index >= 0 && labels_->Strings(index) == was.Caption && LabelMetrics(index)->Prefix == was.Prefix)
        SetHotLabel(index);
}

// ---------------------------------------------------------------- page number boxes

std::vector<TKeyShelf::TPageBox> TKeyShelf::PageBoxes() const
{
    std::vector<TPageBox> boxes;
    const Integer pages = PageCount();
    // A row the label band has taken over shows nothing and has nothing to
    // press, neither for the mouse nor for assistive technology.
    if (!showPageNumbers_ || pages < 2 || IsRectEmpty(pageNumbersRect_))
        return boxes;
    const bool tabs = pageNumberStyle_ == pnsTabs;
    const Int64 m = GuideMargin();
    const Int64 top = tabs ? Int64(pageNumbersRect_.Top) : Int64(pageNumbersRect_.Top) + gaps_.Bottom;
    const Int64 height = tabs ? digitSize_.cy + m + 1 : digitSize_.cy + 2 * m;
    const Int64 gap = tabs ? 0 : colSpacing_;
    const Int64 start = Int64(pageNumbersRect_.Left) + gaps_.Left;
    const Int64 limit = Int64(pageNumbersRect_.Right) - gaps_.Right;
    auto place = [&](const std::vector<Integer> &run) {
        Int64 x = start;
        for (Integer p : run) {
            const Int64 w = PageBoxWidth(p);
            boxes.push_back({p - 1, SatRect(x, top, x + w, top + height)});
            x += w + gap;
        }
    };

    // Every number while the row is wide enough; a box that would reach the
    // limit is not shown.
    std::vector<Integer> run;
    Int64 x = start;
    for (Integer p = 1; p <= pages; ++p) {
        const Int64 w = PageBoxWidth(p);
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
    const Integer current = std::clamp(PageIndex() + 1, 1, pages);
    Integer first = current, last = current;
    Int64 span = PageBoxWidth(current);
    if (start + span < limit) {
        for (bool grew = true; grew;) {
            grew = false;
            if (last < pages && start + span + gap + PageBoxWidth(last + 1) < limit) {
                span += gap + PageBoxWidth(++last);
                grew = true;
            }
            if (first > 1 && start + span + gap + PageBoxWidth(first - 1) < limit) {
                span += gap + PageBoxWidth(--first);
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
        const bool nextFits = current < pages && start + PageBoxWidth(current + 1) < limit;
        const Integer next = nextFits ? current + 1 : 1;
        const Int64 wc = PageBoxWidth(current), wn = PageBoxWidth(next);
        if (start + wc + gap + wn < limit)
            run = {current, next};
        else if (start + wn < limit)
            run = {next};
    }
    place(run);
    return boxes;
}
