// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The flow arrangement of the layout pass (WordSwarmLayoutPass.h).
//
// One pass measures what needs measuring, flows the visible items into rows
// (or, with fixed columns and wsdVertical, into columns) over pages, aligns
// the rows and the pages, sizes the control to its content (AutoSize) or
// scales the fonts until the content fills one page (AutoScaleFont), and ends
// with the page count and the current page's range and counters. Painting
// and hit testing only read what it stores in the layout table.
//
// A pass over items that need no measuring is plain arithmetic over the item
// list: the text engine is asked only for items that are (re)measured, once
// per item and look, and font metrics come from the control's font metrics,
// which read each size once.
//
// Sections: pass state - preparation - measuring and the positioning event -
// rectangles - column flow - row flow - finishing a row - the item loop -
// after the loop (AutoSize, AutoScaleFont, vertical alignment, bookkeeping) -
// a whole pass
#include "components/wordswarm/WordSwarmLayoutPass.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmSettings.h"
#include "framework/core/Arithmetic.h"
#include <algorithm>
#include <limits>

// ---------------------------------------------------------------- pass state

namespace {

// The framework's rectangle helpers, inlined: the pass calls them several
// times per item.
inline void OffsetBy(TRect &r, Integer dx, Integer dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

inline void InflateBy(TRect &r, Integer dx, Integer dy)
{
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
}

// Coordinates stay within 32 bits whatever the settings. Every length the
// flow adds (spacings, frame margins, column width, text extents, a
// positioning handler's offsets, the page rectangle) is taken at most
// FarExtent, which is Qt's own limit for the size of a widget, and the pen
// position is kept within FarCoord before each item, so that the few sums
// one item needs cannot overflow. Nothing on a screen comes near either.
constexpr Integer FarExtent = MaxTagExtent;
constexpr Integer FarCoord = 1 << 26;

inline Integer Far(Int64 v, Integer limit = FarExtent)
{
    return Integer(std::clamp<Int64>(v, -limit, limit));
}

// Items are separate heap blocks in no particular address order (sorting
// moves only their references), so a walk over many items waits on memory
// for each one; asking for the item a few places ahead keeps several loads
// in flight. Only the pass's first walk visits every item (the few fields it
// reads and writes lie together, WordSwarmItems.h); the rest of the pass
// works on the layout table, which it walks in order.
constexpr size_t PrefetchAhead = 16;

using TRec = TWordSwarmItemLayout;

using TBoxes = TWordSwarmItemBoxes;

// Stores boxes worked out where they are on the control, relative to (x, y),
// as boxes no pass may reuse.
inline void Place(TRec &r, const TBoxes &b, Integer x, Integer y)
{
    r.X = x;
    r.Y = y;
    r.Put(r.Boxes.ItemRect, b.ItemRect);
    r.Put(r.Boxes.HoverItemRect, b.HoverItemRect);
    r.Put(r.Boxes.TextRect, b.TextRect);
    r.Put(r.Boxes.HoverTextRect, b.HoverTextRect);
    r.Put(r.Boxes.FrameRect, b.FrameRect);
    r.Put(r.Boxes.HoverFrameRect, b.HoverFrameRect);
}

// Boxes being worked out are moved as a whole; a record moves its place.
inline void Shift(TBoxes &it, Integer dx, Integer dy)
{
    OffsetBy(it.ItemRect, dx, dy);
    OffsetBy(it.HoverItemRect, dx, dy);
    OffsetBy(it.TextRect, dx, dy);
    OffsetBy(it.HoverTextRect, dx, dy);
    OffsetBy(it.FrameRect, dx, dy);
    OffsetBy(it.HoverFrameRect, dx, dy);
}

// Limits the item to a right edge; text boxes shrink with their frames.
inline void Clip(TBoxes &it, Integer r)
{
    if (it.HoverFrameRect.Right > r) {
        it.HoverTextRect.Right -= it.HoverFrameRect.Right - r;
        it.HoverFrameRect.Right = r;
    }
    if (it.FrameRect.Right > r) {
        it.TextRect.Right -= it.FrameRect.Right - r;
        it.FrameRect.Right = r;
    }
    it.HoverItemRect.Right = std::min(it.HoverItemRect.Right, r);
    it.ItemRect.Right = std::min(it.ItemRect.Right, r);
}

// The box around both rectangles. Unlike UnionRect it keeps the position of
// a box that has no width (an empty caption without frame margins), so that
// such an item stays where the flow put it.
inline TRect Bounding(const TRect &a, const TRect &b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

TWordSwarmLayoutPass::TWordSwarmLayoutPass(const std::vector<void *> &List, TWordSwarmLayoutTable &Table,
                                           TWordSwarmFontMetrics &Metrics, const TWordSwarmLayoutState &State,
                                           TWordSwarmLayoutHost &Host)
    : TWordSwarmPassBase(List, Table, Metrics, State, Host)
{}

// ---------------------------------------------------------------- preparation

void TWordSwarmLayoutPass::prepare()
{
    remeasureAll = settings.RemeasureAll;
    minFont = settings.MinFont;
    maxFont = settings.MaxFont;
    fontRange = maxFont - minFont;
    hoverEnlarge = settings.HoverEnlarge;
    if (hoverEnlarge) {
        enlargedCount = std::min<Integer>(fontRange + 1, Integer(enlarged.size()));
        for (Integer k = 0; k < enlargedCount; ++k)
            enlarged[size_t(k)] = Enlarge(minFont + k);
    }
    const TTextMetric mMax = fm.Get(maxFont);
    const TTextMetric mBig = fm.Get(hoverSize(maxFont));
    maxDescent = mMax.tmDescent;

    rowSpacing = Far(settings.RowSpacing);
    colSpacing = Far(settings.ColSpacing);
    shrinkDiacritic = settings.ShrinkDiacritic;
    framesShown = settings.FramesShown;
    frameLine = framesShown ? 1 : 0;
    itemMargin = Far(settings.ItemFrameMargin);
    hoverMargin = Far(settings.HoverFrameMargin);
    rowHeight = std::max(mBig.tmHeight + rowSpacing - (shrinkDiacritic ? mBig.tmInternalLeading : 0), 0) +
                2 * std::max(itemMargin, hoverMargin) + 2 * frameLine;
    fitExtra = frameLine + (itemMargin < hoverMargin ? 2 * hoverMargin - itemMargin : itemMargin);

    const TRect &p = settings.PageRect;
    page = {Far(p.Left), Far(p.Top), Far(p.Right), Far(p.Bottom)};
    if (framesShown && settings.Alignment == taCenter)
        page.Right -= 2;

    x = page.Left;
    y = page.Top;
    pageCounter = 1;
    state.FirstIndex = -1;
    state.LastIndex = -1;
    state.RowCount = 0;
    state.PageRowCount = 0;

    // A column count divides the page into columns of equal width; the
    // control keeps the width (FixedColWidth).
    keptColWidth = settings.FixedColWidth;
    if (settings.FixedColCount > 0) {
        const Integer n = settings.FixedColCount;
        const Integer w =
            Integer(std::max<Int64>((Int64(page.Right) - page.Left - Int64(colSpacing) * (n - 1)) / n, 1));
        if (w != keptColWidth) {
            keptColWidth = w;
            host.FixedColWidthChanged(w);
            remeasureAll = true;
        }
    }
    colWidth = Far(keptColWidth);
    fixedMode = colWidth >= 1;
    columns = fixedMode && settings.Direction == wsdVertical;
    fullFrame = settings.FixedColFullFrame;
    measuredExtent = !fixedMode || (!fullFrame && framesShown);

    // Too low for the smallest font (1.375 x its point size, in pixels).
    if (!autoSize && Int64(page.Bottom - page.Top) * 8 < Int64(minFont) * 11) {
        tooLow = true;
        return;
    }

    rtl = fixedMode && settings.RightToLeft;

    // Centres the columns of a fixed-column row on the page: the free width
    // left by n columns of colWidth and the n - 1 spacings between them, halved.
    const Integer k = colWidth + colSpacing;
    if (k > 0) {
        const Integer n = (page.Right - page.Left + colSpacing) / k;
        fixedCentre = std::max<Integer>((page.Right - page.Left - (n * k - colSpacing)) / 2, 0);
    } else
        fixedCentre = 0;

    hoverMeasure =
        hoverEnlarge || (settings.HoverStyle.Contains(fsBold) && !settings.FontStyle.Contains(fsBold));
    if (hoverMeasure)
        fm.SetHoverStyle(settings.HoverStyle);
    autoShrink = settings.AutoShrinkRows;
    stamp = shapeStamp();
    if (columns)
        maxVisits = (page.Right - page.Left) / std::max(colWidth + colSpacing, 1) + 4;
}

// The settings an item's boxes in the row flow depend on, besides its own
// extents and font size. While they stay the same, records keep the stamp
// under which their boxes were made; when any of them changes, the stamp
// does, and every item is shaped anew.
uint32_t TWordSwarmLayoutPass::shapeStamp()
{
    const std::array<Int64, 14> key{
        Int64(fm.Generation()), maxDescent, rowHeight, itemMargin,  hoverMargin, frameLine,    colWidth,
        shrinkDiacritic,        autoShrink, fixedMode, framesShown, fullFrame,   hoverEnlarge, hoverMeasure};
    if (table.Shape == 0 || key != table.ShapeKey) {
        table.ShapeKey = key;
        // 0 is no stamp; a wrapped count starts at 1 again, which records
        // of four billion passes ago may carry: those are shaped anew.
        if (++table.Shape == 0) {
            table.Shape = 1;
            for (TRec &r : records())
                r.Shape = 0;
        }
    }
    return table.Shape;
}

// The first walk. Items are visited only when the table may be out of date.
size_t TWordSwarmLayoutPass::Walk(const std::vector<void *> &list, TWordSwarmLayoutTable &table, Int64 &lo,
                                  Int64 &hi)
{
    const size_t n = list.size();
    if (!table.Stale && table.Records.size() == n && table.List == list) {
        // No item's inputs changed since the last walk and none came or went
        // (the collection marks the table stale when they do), and the items
        // are in the same order: the table's copies hold and the items need
        // not be visited at all. (The loop starts each item's Page afresh.)
        lo = table.Lo;
        hi = table.Hi;
        return n;
    }
    walkItems(list, table.Records, lo, hi);
    table.List = list;
    table.Stale = false;
    table.Lo = lo;
    table.Hi = hi;
    return n;
}

// The walk over the items themselves (each costs a trip to memory). The
// item at list index k gets slot k in the layout table. While the items are
// where the last pass left them, the table is reused as it stands; from the
// first item that moved (or when items came or went) the records are copied
// into a new table in list order, each from its item's old slot (a default
// record for an item without one), so that every item keeps its results
// until the loop writes new ones. The new table is allocated before any slot
// changes: nothing below can throw.
void TWordSwarmLayoutPass::walkItems(const std::vector<void *> &list, std::vector<TRec> &table, Int64 &lo,
                                     Int64 &hi)
{
    const size_t n = list.size();
    auto take = [&](TWordSwarmItem *it, TRec &r) {
        if (r.FontSize != it->FontSize)
            r.Shape = 0;
        r.Visible = it->Visible();
        r.NeedsMeasure = it->NeedsMeasure();
        r.FontSize = it->FontSize;
        lo = std::min(lo, it->Value());
        hi = std::max(hi, it->Value());
    };
    auto prefetch = [&](size_t k) {
        if (k < n)
            __builtin_prefetch(static_cast<const TWordSwarmItem *>(list[k])->LayoutInputs(InternalKey), 1);
    };
    size_t k = 0;
    if (table.size() == n) {
        for (; k < n; ++k) {
            prefetch(k + PrefetchAhead);
            TWordSwarmItem *it = static_cast<TWordSwarmItem *>(list[k]);
            if (it->LayoutSlot(InternalKey) != Integer(k))
                break;
            take(it, table[k]);
        }
        if (k == n)
            return;
    }
    std::vector<TRec> fresh;
    fresh.reserve(n);
    fresh.insert(fresh.end(), table.begin(), table.begin() + std::ptrdiff_t(k));
    for (; k < n; ++k) {
        prefetch(k + PrefetchAhead);
        TWordSwarmItem *it = static_cast<TWordSwarmItem *>(list[k]);
        Integer &slot = it->LayoutSlot(InternalKey);
        const Integer old = slot;
        if (old >= 0 && size_t(old) < table.size())
            fresh.push_back(table[size_t(old)]);
        else
            fresh.emplace_back();
        slot = Integer(k);
        take(it, fresh.back());
    }
    table.swap(fresh);
}

// ---------------------------------------------------------------- measuring and the positioning event

void TWordSwarmLayoutPass::measure(Integer i)
{
    TWordSwarmItem &item = this->item(i);
    if (host.ScaleItem(item, minFont, fontRange)) {
        // The colour event may have changed anything, the item list included.
        live = true;
        checkItems(i, &item);
    }
    TRec &it = rec(i);
    const Integer fs = item.FontSize;
    it.FontSize = fs;
    if (measuredExtent) {
        const TSize e = fm.TextExtent(item.Caption(), fs);
        it.TextWidth = Far(e.cx);
        it.TextHeight = Far(e.cy);
    } else {
        it.TextWidth = colWidth;
        it.TextHeight = fm.Get(fs).tmHeight;
    }
    if (hoverMeasure) {
        const Integer hfs = hoverSize(fs);
        if (measuredExtent) {
            const TSize e = fm.HoverTextExtent(item.Caption(), hfs);
            it.HoverTextWidth = Far(e.cx);
            it.HoverTextHeight = Far(e.cy);
        } else {
            it.HoverTextWidth = it.TextWidth;
            it.HoverTextHeight = fm.Get(hfs).tmHeight;
        }
    } else {
        it.HoverTextWidth = it.TextWidth;
        it.HoverTextHeight = it.TextHeight;
    }
    item.SetNeedsMeasure(false);
    it.NeedsMeasure = false;
    it.Shape = 0;
}

TTagItemBreakKind TWordSwarmLayoutPass::positioningEvent(Integer i, Integer &dx, Integer &dy)
{
    TTagItemBreakKind kind = tibNone;
    Integer nx = x;
    Integer ny = y;
    TWordSwarmItem *it = &item(i);
    settings.OnTagPositioning(settings.Sender, it, rec(i).TextWidth, rec(i).TextHeight, page, nx, ny, kind);
    live = true;
    checkItems(i, it);
    dx = Far(Int64(nx) - x);
    dy = Far(Int64(ny) - y);
    return kind;
}

void TWordSwarmLayoutPass::newPage(Integer cause)
{
    ++pageCounter;
    // Leaving the current page: it ends at the last visible item before the cause.
    if (state.FirstIndex != -1 && state.LastIndex == -1) {
        Integer last = std::max(std::min(cause, count()) - 1, state.FirstIndex);
        while (last > state.FirstIndex && !visible(last))
            --last;
        state.LastIndex = last;
    }
}

// ---------------------------------------------------------------- rectangles

// FrameRect and HoverFrameRect from the frame boxes fb and hb of the two
// looks (m, hm: metrics of the item's and the hover font size).
inline void TWordSwarmLayoutPass::frames(TBoxes &it, TRect fb, TRect hb, const TTextMetric &m,
                                         const TTextMetric &hm) const
{
    if (shrinkDiacritic) {
        it.TextRect.Top += m.tmInternalLeading;
        fb.Top += m.tmInternalLeading;
    }
    InflateBy(fb, 2 * itemMargin + frameLine, itemMargin + frameLine);
    it.FrameRect = fb;
    if (shrinkDiacritic) {
        it.HoverTextRect.Top += hm.tmInternalLeading;
        hb.Top += hm.tmInternalLeading;
    }
    InflateBy(hb, 2 * hoverMargin + frameLine, hoverMargin + frameLine);
    it.HoverFrameRect = Bounding(fb, hb);
}

void TWordSwarmLayoutPass::shape(TBoxes &bx, const TRect &slot, const TRec &it, const TTextMetric &m,
                                 const TTextMetric &hm) const
{
    const Integer tw = it.TextWidth, th = it.TextHeight;
    const Integer htw = it.HoverTextWidth, hth = it.HoverTextHeight;
    bx.ItemRect = slot;
    bx.HoverItemRect = slot;
    if (!fixedMode) {
        // The wider look defines the slot; the narrower one is centred in it.
        if (tw < htw) {
            bx.HoverItemRect.Right += htw - tw;
            OffsetBy(bx.ItemRect, (htw - tw) / 2, 0);
        } else if (tw > htw)
            OffsetBy(bx.HoverItemRect, (tw - htw) / 2, 0);
    }
    Integer tr = bx.ItemRect.Right;
    Integer htr = bx.HoverItemRect.Right;
    if (fixedMode && (framesShown || !fullFrame)) {
        tr = bx.ItemRect.Left + tw;
        htr = bx.HoverItemRect.Left + htw;
    }
    // The bottom of each text box is the baseline.
    if (autoShrink) {
        bx.TextRect = {bx.ItemRect.Left, bx.ItemRect.Top, tr, bx.ItemRect.Top + th - m.tmDescent};
        bx.HoverTextRect = {bx.HoverItemRect.Left, bx.HoverItemRect.Top + th - hth, htr,
                            bx.HoverItemRect.Top + th - hm.tmDescent};
    } else {
        bx.TextRect = {bx.ItemRect.Left, bx.ItemRect.Bottom - th, tr, bx.ItemRect.Bottom - m.tmDescent};
        bx.HoverTextRect = {bx.HoverItemRect.Left, bx.HoverItemRect.Bottom - hth, htr,
                            bx.HoverItemRect.Bottom - hm.tmDescent};
    }
    frames(bx,
           {bx.TextRect.Left, bx.TextRect.Bottom - m.tmAscent, bx.TextRect.Right,
            bx.TextRect.Bottom + m.tmDescent},
           {bx.HoverTextRect.Left, bx.HoverTextRect.Bottom - hm.tmAscent, bx.HoverTextRect.Right,
            bx.HoverTextRect.Bottom + hm.tmDescent},
           m, hm);
    // Frames start at the pen; fixed columns end at the cell's right edge.
    if (framesShown && bx.HoverFrameRect.Left < 0)
        Shift(bx, -bx.HoverFrameRect.Left, 0);
    if (fixedMode)
        Clip(bx, colWidth);
}

// Text and frames to the right edge of the item's cell, for right-to-left
// reading in fixed columns. Every difference is taken before anything moves.
void TWordSwarmLayoutPass::rightToLeft(TRec &rec) const
{
    // Only differences of the boxes count, so the boxes are moved where they
    // are kept, relative to the item's place.
    TBoxes &it = rec.Boxes;
    rec.Shape = 0;
    const Integer r = it.HoverItemRect.Right;
    const Integer itemShift = it.FrameRect.Left - it.ItemRect.Left;
    const Integer hoverItemShift = it.HoverFrameRect.Left - it.ItemRect.Left;
    const Integer hoverShift = r - it.HoverFrameRect.Right;
    const Integer shift = r - it.FrameRect.Right;
    const Integer less = (rec.TextHeight - rec.FontSize) / 2 <= 1 ? 1 : 0;
    OffsetBy(it.ItemRect, itemShift, 0);
    OffsetBy(it.HoverItemRect, hoverItemShift, 0);
    if (hoverShift != 0) {
        OffsetBy(it.HoverTextRect, hoverShift, 0);
        OffsetBy(it.HoverFrameRect, hoverShift - less, 0);
    }
    if (shift != 0) {
        OffsetBy(it.TextRect, shift, 0);
        OffsetBy(it.FrameRect, shift - less, 0);
    }
}

// ---------------------------------------------------------------- column flow

// Places one item in the column flow; true when the item must be visited again.
bool TWordSwarmLayoutPass::columnFlow(Integer i)
{
    Integer dx, dy;
    const TTagItemBreakKind kind = positioning(i, dx, dy);
    TRec &it = rec(i);
    switch (kind) {
    case tibSpacer:
        if (y != page.Top)
            y += it.TextHeight;
        break;
    case tibPageBreak:
        if (pageBreakHonoured()) {
            newPage(i);
            x = page.Left;
            y = page.Top;
        }
        break;
    case tibColRowBreak:
        if (y != page.Top) {
            x += colWidth + colSpacing;
            y = page.Top;
        }
        break;
    case tibNone:
        break;
    }
    x += dx;
    y += dy;
    if (!autoSize && x + colWidth > page.Right) {
        newPage(i);
        x = page.Left;
        y = page.Top;
    }

    it.Page = pageCounter - 1;
    noteFirst(i, it);
    const Integer fs = fontSize(i);
    const TTextMetric &m = fm.Get(fs);
    const TTextMetric &hm = fm.Get(hoverSize(fs));
    TBoxes bx;
    bx.ItemRect = {x, y, x + colWidth, y + it.TextHeight};
    bx.HoverItemRect = bx.ItemRect;
    Integer tr = bx.ItemRect.Right;
    Integer htr = bx.HoverItemRect.Right;
    if (framesShown || !fullFrame) {
        tr = bx.ItemRect.Left + it.TextWidth;
        htr = bx.HoverItemRect.Left + it.HoverTextWidth;
    }
    bx.TextRect = {bx.ItemRect.Left, bx.ItemRect.Top, tr, bx.ItemRect.Top + it.TextHeight};
    bx.HoverTextRect = {bx.HoverItemRect.Left, bx.HoverItemRect.Top + it.TextHeight - it.HoverTextHeight, htr,
                        bx.HoverItemRect.Top + it.TextHeight};
    frames(bx, bx.TextRect, bx.HoverTextRect, m, hm);
    if (framesShown && bx.HoverFrameRect.Left < x)
        Shift(bx, x - bx.HoverFrameRect.Left, 0);
    Clip(bx, x + colWidth);
    if (bx.HoverFrameRect.Top < y)
        Shift(bx, 0, y - bx.HoverFrameRect.Top);
    else if (bx.FrameRect.Top < y)
        Shift(bx, 0, y - bx.FrameRect.Top);

    Place(it, bx, x, y);

    if (bx.HoverFrameRect.Bottom >= page.Bottom) {
        // Too low for the rest of this column: the next column, or the next
        // page, takes it. An item that does not fit even at the top of a
        // column stays there when it already was moved onto a page of its
        // own, or, with AutoSize (no further page), on its second try. Such
        // an item stays where the flow put it, at the left of its cell, also
        // with right-to-left reading: like the item too tall for a page in
        // the row flow, it is only set at the corner of its place.
        const bool stays = (x == page.Left && y == page.Top) ||
                           (y == page.Top && firstVisitPage != pageCounter) || (autoSize && visits > 0);
        y = page.Top;
        x += colWidth + colSpacing;
        return !stays;
    }
    if (rtl)
        rightToLeft(it);
    y = it.At(it.Boxes.HoverFrameRect).Bottom + rowSpacing;
    if (y >= page.Bottom) {
        y = page.Top;
        x += colWidth + colSpacing;
    }
    return false;
}

// ---------------------------------------------------------------- row flow

// Places one item in the row flow; true when the item must be visited again.
inline bool TWordSwarmLayoutPass::rowFlow(Integer i)
{
    Integer dx, dy;
    const TTagItemBreakKind kind = positioning(i, dx, dy);
    TRec &it = rec(i);
    switch (kind) {
    case tibSpacer:
        if (lastInRow >= 0)
            x += 2 * it.TextHeight;
        break;
    case tibPageBreak:
        if (pageBreakHonoured()) {
            if (lastInRow >= 0)
                finishRow(rowFirst, i - 1, page.Right - x + colSpacing);
            newPage(i);
            openRow(i);
            x = page.Left;
            y = page.Top;
        }
        break;
    case tibColRowBreak:
        if (lastInRow >= 0) {
            finishRow(rowFirst, i - 1, page.Right - x + colSpacing);
            y += rowHeight;
            x = page.Left;
            openRow(i);
        }
        break;
    case tibNone:
        break;
    }
    x += dx;
    y += dy;

    // Wrap before an item that does not fit the rest of the row.
    if (lastInRow >= 0 && (fixedMode ? x + colWidth : x + it.HoverTextWidth) > page.Right) {
        finishRow(rowFirst, i - 1, page.Right - x + colSpacing);
        y += rowHeight;
        x = page.Left;
        openRow(i);
    }

    const Integer fs = fontSize(i);
    const Integer rowStart = x;
    // Boxes of the same shape are kept from the last pass. Once a handler
    // has run, the item's inputs are read from the item, and its boxes are
    // made anew every time.
    const bool kept = !live && it.Shape == stamp;
    // The item's slot relative to the pen, and the metrics of its two looks;
    // kept boxes need them only for an item that does not fit.
    TRect slot;
    const TTextMetric *m = nullptr, *hm = nullptr;
    auto measures = [&] {
        m = &fm.Get(fs);
        hm = &fm.Get(hoverSize(fs));
        const Integer d = maxDescent - m->tmDescent;
        const Integer w = fixedMode ? colWidth : it.TextWidth;
        slot = autoShrink ? TRect{0, d, w, d + it.TextHeight} : TRect{0, 0, w, rowHeight - d};
    };
    Integer need;
    if (kept) {
        // The slot's bottom is the item box's, and with AutoShrinkRows the
        // hover text box ends the hover look's descent above it.
        const TBoxes &k = it.Boxes;
        need =
            y + k.ItemRect.Bottom + (autoShrink ? k.ItemRect.Bottom - k.HoverTextRect.Bottom : 0) + fitExtra;
    } else {
        measures();
        need = y + slot.Bottom + (autoShrink ? hm->tmDescent : 0) + fitExtra;
    }
    const bool fits = autoSize || need <= page.Bottom;
    if (pageAfterForced) {
        // The item before stands alone on the page at the pen: its row ends,
        // and an item that fits goes to the next page instead of over it
        // (one that does not fit gets a page of its own below anyway).
        pageAfterForced = false;
        ++state.RowCount;
        if (fits) {
            for (Integer k = rowFirst; k < i; ++k)
                rec(k).Row = -1;
            newPage(i);
            openRow(i);
        }
    }
    if (!fits) {
        // Does not fit the rest of the page.
        if (kept)
            measures();
        it.Put(it.Boxes.ItemRect, {x + slot.Left, y + slot.Top, x + slot.Right, y + slot.Bottom});
        const bool opensRow = lastInRow < 0;
        if (!opensRow)
            finishRow(rowFirst, i - 1, page.Right - x + colSpacing);
        newPage(i);
        if (opensRow && (y == page.Top || firstVisitPage != pageCounter - 1)) {
            // Not even at the top of a page: it stands alone on the new page,
            // and whatever follows starts on the page after it.
            it.Page = pageCounter - 1;
            noteFirst(i, it);
            const TRect r = Bounds(page.Left, page.Top, slot.Width(), slot.Height());
            Place(it, {r, r, r, r, r, r}, page.Left, page.Top);
            it.Row = state.RowCount;
            for (Integer k = rowFirst; k < i; ++k)
                rec(k).Row = -1;
            openRow(i + 1);
            pageAfterForced = true;
            x = page.Left;
            y = page.Top;
            return false;
        }
        openRow(i);
        x = page.Left;
        y = page.Top;
        return true;
    }

    it.Page = pageCounter - 1;
    noteFirst(i, it);
    // The boxes relative to the pen.
    if (!kept) {
        shape(it.Boxes, slot, it, *m, *hm);
        it.Shape = live ? 0 : stamp;
    }
    it.X = x;
    it.Y = y;
    const TBoxes &bx = it.Boxes;

    // Advance.
    if (framesShown && !fixedMode) {
        if (hoverMeasure && lastInRow >= 0) {
            // Normal frames keep ColSpacing apart; enlarged hover frames
            // may reach into the gap.
            const TRec &r = rec(lastInRow);
            Integer g = x + bx.HoverFrameRect.Left - (r.At(r.Boxes.FrameRect).Right + colSpacing);
            if (bx.FrameRect.Left - g < 0)
                g = bx.FrameRect.Left;
            it.X -= g;
        }
        x = it.X + bx.HoverFrameRect.Right + colSpacing;
    } else if (fixedMode)
        x += colWidth + colSpacing;
    else
        x += bx.HoverTextRect.Right + colSpacing;

    if (x - colSpacing > page.Right) {
        // Overflows the row. Alone at the row's start it keeps a row of its
        // own (it is never moved to another page for its width); otherwise
        // the row ends before it and it opens the next one.
        bool retry = false;
        if (lastInRow < 0 && (rowStart == page.Left || overflowRetried)) {
            finishRow(rowFirst, i, 0);
            openRow(i + 1);
        } else {
            finishRow(rowFirst, i - 1, page.Right + colSpacing - rowStart);
            openRow(i);
            overflowRetried = true;
            retry = true;
        }
        y += rowHeight;
        x = page.Left;
        return retry;
    }
    lastInRow = i;
    return false;
}

// ---------------------------------------------------------------- finishing a row

// Ends the row of items first..last: horizontal alignment, common baselines
// with AutoShrinkRows, row numbers. Leftover is the free width at the row's
// end, one ColSpacing included.
void TWordSwarmLayoutPass::finishRow(Integer first, Integer last, Integer leftover)
{
    last = std::min(last, count() - 1);
    Integer offset = 0;
    if (settings.Alignment == taRightJustify)
        offset = leftover;
    else if (settings.Alignment == taCenter) {
        offset = fixedMode ? fixedCentre : leftover / 2;
        if (framesShown) {
            for (Integer k = first; k <= last; ++k) {
                if (!visible(k))
                    continue;
                if (rec(k).At(rec(k).Boxes.HoverFrameRect).Left + offset <= page.Left)
                    offset += 2;
                break;
            }
        }
    }

    // The pass's flags in locals: the stores below could otherwise be
    // taken to change them.
    const Integer row = state.RowCount;
    const bool fromItems = live, toRight = rtl;
    TRec *const recs = records().data();
    auto shown = [&](Integer k) { return fromItems ? visible(k) : recs[k].Visible; };
    if (autoShrink) {
        const bool diacritic = shrinkDiacritic;
        Integer bottomMax = 0, above = 0, lead = 0;
        bool any = false;
        for (Integer k = first; k <= last; ++k) {
            if (!shown(k))
                continue;
            const TRec &it = recs[k];
            const TBoxes &bx = it.Boxes;
            any = true;
            bottomMax = std::max(bottomMax, TRec::Add(it.Y, bx.ItemRect.Bottom));
            above = std::max(above, bx.TextRect.Top - bx.HoverFrameRect.Top);
            if (diacritic)
                lead = std::max(lead, bx.TextRect.Top - bx.HoverItemRect.Top);
        }
        const Integer base = bottomMax + above - lead + y;
        Integer frameBottom = 0;
        for (Integer k = first; k <= last; ++k) {
            TRec &it = recs[k];
            if (!shown(k)) {
                it.Row = -1;
                continue;
            }
            it.Row = row;
            const TRect ir = it.At(it.Boxes.ItemRect);
            it.Move(offset, base - ir.Bottom - ir.Top);
            if (toRight)
                rightToLeft(it);
            frameBottom = std::max(frameBottom, it.At(it.Boxes.FrameRect).Bottom);
        }
        // The caller's y += rowHeight then puts the next row RowSpacing below the
        // lowest frame of this one.
        if (any)
            y = frameBottom + rowSpacing - rowHeight;
    } else {
        for (Integer k = first; k <= last; ++k) {
            TRec &it = recs[k];
            if (!shown(k)) {
                it.Row = -1;
                continue;
            }
            it.Row = row;
            it.Move(offset, 0);
            if (toRight)
                rightToLeft(it);
        }
    }
    ++state.RowCount;
}

// ---------------------------------------------------------------- the item loop

void TWordSwarmLayoutPass::loop()
{
    for (Integer i = 0; i < count();) {
        // Items are visited where they are measured, and everywhere once an
        // event handler has run.
        if ((live || remeasureAll) && size_t(i) + PrefetchAhead < list.size()) {
            const char *p =
                static_cast<const char *>(static_cast<const TWordSwarmItem *>(list[size_t(i) + PrefetchAhead])
                                              ->LayoutInputs(InternalKey));
            __builtin_prefetch(p);
            __builtin_prefetch(p + 64);
        }
        x = Far(x, FarCoord);
        y = Far(y, FarCoord);
        TWordSwarmItem *it = &item(i);
        if (reached < i) {
            reached = i;
            rec(i).Page = startPage;
        }
        if (!visible(i)) {
            if (it == state.HoverItem) {
                host.ClearHoverItem();
                live = true;
                checkItems(i, it);
            }
            if (remeasureAll) {
                it->SetNeedsMeasure(true);
                rec(i).NeedsMeasure = true;
            }
            ++i;
            continue;
        }
        if (counted != i) {
            // First visit (a retried item is counted and measured once).
            counted = i;
            ++state.VisibleCount;
            if (remeasureAll || needsMeasure(i)) {
                measure(i);
                checkItems(i, it);
            }
            firstVisitPage = pageCounter;
            overflowRetried = false;
            visits = 0;
        }
        bool retry = columns ? columnFlow(i) : rowFlow(i);
        // A positioning handler that keeps moving an item could retry it for
        // ever; after a generous number of tries it stays where it is.
        if (retry && ++visits > maxVisits)
            retry = false;
        if (!retry)
            ++i;
        else if (state.FirstIndex == i)
            // The item gives up the place it was given, and with it the start
            // of the current page: the retry may put it on the next page.
            state.FirstIndex = -1;
    }
}

// ---------------------------------------------------------------- after the loop

void TWordSwarmLayoutPass::afterLoop()
{
    if (!columns && !tooLow)
        finishRow(rowFirst, count() - 1, page.Right - x + colSpacing);
    if (state.FirstIndex == -1)
        state.FirstIndex = 0;
    else if (state.LastIndex == -1) {
        Integer last = count() - 1;
        while (last > state.FirstIndex && !visible(last))
            --last;
        state.LastIndex = last;
    }
    if (state.LastIndex < state.FirstIndex && count() > 0)
        state.LastIndex = state.FirstIndex;
}

// The control takes the height (or, with vertical fixed columns, the width)
// of its content. The resize lays out at the new size at once, in a nested
// pass that does not resize again: with a column count the columns widen
// with the control, so each new width would ask for a wider one without end.
void TWordSwarmLayoutPass::autoSizeControl()
{
    if (host.ResizingToContent())
        return;
    // The parent may answer the new size with another size across the flow:
    // a scroll box shows or hides a scroll bar for the new extent and
    // re-aligns the control. The nested pass has then placed the items for
    // that size without resizing, and the extent is taken again from where
    // they stand now. A round or two settle it; the bound keeps a parent
    // that never settles from looping.
    constexpr int MaxRounds = 3;
    for (int round = 0; round < MaxRounds; ++round) {
        const TSize size = host.ControlSize();
        const TRect pad = host.PaddingWidths();
        const Integer across = columns ? size.cy : size.cx;
        if (columns) {
            Integer right = 0;
            for (Integer k = count() - 1; k >= 0; --k) {
                if (!visible(k))
                    continue;
                const TRect hf = rec(k).At(rec(k).Boxes.HoverFrameRect);
                if (hf.Right < right - colWidth)
                    break;
                right = std::max(right, hf.Right);
            }
            const Integer width =
                Far(right == 0 ? Int64(pad.Left) + pad.Right + 128 : Int64(right) + pad.Right, FarCoord);
            if (width == size.cx)
                break;
            host.ResizeToContent(width, size.cy);
        } else {
            Integer bottom = 0;
            for (Integer k = count() - 1; k >= 0; --k) {
                if (!visible(k))
                    continue;
                const TRect hf = rec(k).At(rec(k).Boxes.HoverFrameRect);
                if (hf.Bottom < bottom - rowHeight)
                    break;
                bottom = std::max(bottom, hf.Bottom);
            }
            const Integer height =
                Far(bottom == 0 ? Int64(pad.Top) + pad.Bottom + 64 : Int64(bottom) + pad.Bottom, FarCoord);
            if (height == size.cy || height <= Int64(pad.Top) + pad.Bottom)
                break;
            host.ResizeToContent(size.cx, height);
        }
        // The nested pass has run: the items are read as it left them.
        live = true;
        const TSize now = host.ControlSize();
        if ((columns ? now.cy : now.cx) == across)
            break;
    }
}

// The fitting step of AutoScaleFont; true when the pass must run again.
// Without MayRestart the factor is left as it is when it would change.
bool TWordSwarmLayoutPass::autoScaleFont(bool MayRestart)
{
    long double &f = state.AutoScaleFactor;
    const Integer last = state.LastIndex;
    if (pageCounter == 1 && last >= 0 && last < count() && rec(last).Page == 0 &&
        0.75L * (page.Bottom - page.Top) > rec(last).At(rec(last).Boxes.HoverFrameRect).Bottom) {
        // The content ends above three quarters of the page: grow, unless
        // the last step was a shrink (then only allow growing again).
        if (f >= 0) {
            // Growing stops where the largest size would pass the size cap of
            // MaxFontSize: a page many thousands of pixels high with a few
            // items would otherwise grow the fonts step by step into sizes
            // whose metrics alone take minutes to read.
            // Sizes of 0 never grow at all.
            const long double grown = f + 0.5L;
            if (!MayRestart || settings.UnscaledMaxFont < 1 ||
                Round(grown * settings.UnscaledMaxFont) > MaxTagFontSize)
                return false;
            f = grown;
            return true;
        }
        f = -f;
        return false;
    }
    if (pageCounter > 1) {
        const long double g = (f < 0 ? -f : f) - 0.25L;
        if (g >= 1) {
            if (!MayRestart)
                return false;
            f = -g;
            return true;
        }
        f = -1.0L;
    }
    return false;
}

// Moves each page's content down to the bottom or the middle of the page.
void TWordSwarmLayoutPass::alignVertically()
{
    const bool bottomAligned = settings.VerticalAlignment == taAlignBottom;
    const Integer n = count();
    Integer k = 0;
    while (k < n) {
        while (k < n && (!visible(k) || rec(k).Page < 0))
            ++k;
        if (k >= n)
            break;
        const Integer pageNo = rec(k).Page;
        const Integer start = k;
        Integer last = k;
        const TRect first = rec(k).At(rec(k).Boxes.HoverFrameRect);
        Integer top = first.Top;
        Integer bottom = first.Bottom;
        for (++k; k < n; ++k) {
            if (!visible(k))
                continue;
            const TRec &it = rec(k);
            if (it.Page != pageNo)
                break;
            const TRect hf = it.At(it.Boxes.HoverFrameRect);
            top = std::min(top, hf.Top);
            bottom = std::max(bottom, hf.Bottom);
            last = k;
        }
        const Integer shift =
            bottomAligned ? page.Bottom - bottom : ((page.Bottom - page.Top) - (bottom - top)) / 2;
        if (shift == 0)
            continue;
        for (Integer j = last; j >= start; --j) {
            TRec &it = rec(j);
            if (it.Page == pageNo)
                it.Move(0, shift);
            else if (it.Page >= 0)
                break;
        }
    }
}

// Final bookkeeping. Runs also when a handler raised during the pass (then
// without a page count change or restart).
void TWordSwarmLayoutPass::finish(bool Repaint, bool restart)
{
    if (state.VisibleCount == 0)
        state.RowCount = 0;
    if (autoSize) {
        state.DisplayedCount = state.VisibleCount;
        state.PageRowCount = state.RowCount;
    }
    host.PassEnded(!autoSize && !restart, Repaint && !restart);
}

// ---------------------------------------------------------------- a whole pass

void TWordSwarmLayoutPass::unreached()
{
    for (size_t k = size_t(reached + 1); k < std::min(walked, records().size()); ++k)
        records()[k].Page = startPage;
}

// Nothing can be placed: every item is left without a page and a row.
void TWordSwarmLayoutPass::tooLowForAnything()
{
    host.ClearHoverItem();
    Integer shown = 0;
    for (void *p : list)
        shown += static_cast<TWordSwarmItem *>(p)->Visible() ? 1 : 0;
    state.VisibleCount = shown;
    for (Integer k = 0; k < count(); ++k) {
        rec(k).Page = startPage;
        rec(k).Row = -1;
        // What this pass would have re-measured waits for the next one.
        if (remeasureAll) {
            item(k).SetNeedsMeasure(true);
            rec(k).NeedsMeasure = true;
        }
    }
}

TWordSwarmLayoutPass::TOutcome TWordSwarmLayoutPass::Run(bool AutoSize, bool Repaint, bool MayRestart)
{
    TOutcome outcome;
    autoSize = AutoSize;
    startPage = autoSize ? 0 : -1;
    try {
        state.VisibleCount = 0;
        Int64 lo = std::numeric_limits<Int64>::max();
        Int64 hi = std::numeric_limits<Int64>::min();
        walk(lo, hi);
        settings = host.Settings(lo, hi);
        prepare();
        if (tooLow) {
            outcome.Result = 1;
            tooLowForAnything();
        } else
            loop();
        afterLoop();

        if (autoSize)
            autoSizeControl();
        else if (settings.AutoScaleFont && Int64(settings.FixedColCount) + keptColWidth == 0)
            outcome.Restart = autoScaleFont(MayRestart);
        if (!autoSize && !outcome.Restart && settings.VerticalAlignment != taAlignTop)
            alignVertically();

        if (pageCounter != state.PageCount) {
            state.PageCount = pageCounter;
            outcome.PageCountChanged = true;
        }
        if (outcome.PageCountChanged && !outcome.Restart) {
            if (state.PageIndex < 0)
                host.ShowPage(0);
            else if (state.PageIndex >= state.PageCount)
                host.ShowPage(state.PageCount - 1);
        }
    } catch (const TItemsChanged &) {
        // A handler changed the item list; the pass that change caused (or
        // the end of the handler's update bracket) lays out the new list.
        unreached();
        return {outcome.Result, true, false, false};
    } catch (...) {
        unreached();
        // Items the pass did not reach keep their need to be re-measured.
        if (remeasureAll) {
            for (void *p : list)
                static_cast<TWordSwarmItem *>(p)->SetNeedsMeasure(true);
            table.Stale = true;
        }
        finish(Repaint, false);
        throw;
    }
    finish(Repaint, outcome.Restart);
    return outcome;
}
