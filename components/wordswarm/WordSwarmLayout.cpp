// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The layout pass, the filter, the page rectangle and copies of an item's
// layout.
//
// One pass measures what needs measuring, flows the visible items into rows
// (or, with fixed columns and wsdVertical, into columns) over pages, aligns
// the rows and the pages, sizes the control to its content (AutoSize) or
// scales the fonts until the content fills one page (AutoScaleFont), and ends
// with the page count, the current page's range and counters, and the events
// OnPageCountChanged and OnShow. Painting and hit testing only read what it
// stores in the items.
//
// A pass over items that need no measuring is plain arithmetic over the item
// list: the text engine is asked only for items that are (re)measured, once
// per item and look, and font metrics come from FontMetrics, which reads each
// size once.
//
// Sections: page rectangle and item layout - pass state - preparation -
// measuring and the positioning event - rectangles - column flow - row flow -
// finishing a row - after the loop (AutoSize, AutoScaleFont, vertical
// alignment, bookkeeping) - entry point - filter
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "framework/core/Arithmetic.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include <algorithm>
#include <array>
#include <limits>

// ---------------------------------------------------------------- page rectangle and item layout

void TCustomWordSwarm::GetPageRect(TRect &Rect)
{
    // Absurd paddings and spacings saturate instead of wrapping around.
    auto sat = [](Int64 v) {
        return Integer(
            std::clamp<Int64>(v, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
    };
    Rect = ClientRect();
    Rect.Left = sat(Int64(Rect.Left) + padding_.Left());
    Rect.Top = sat(Int64(Rect.Top) + padding_.Top());
    Rect.Right = sat(Int64(Rect.Right) - padding_.Right());
    Rect.Bottom = sat(Int64(Rect.Bottom) - padding_.Bottom());
    if (hoverColSpace_ && colSpacing_ >= 1) {
        const bool rtl = BiDiMode() == bdRightToLeft || BiDiMode() == bdRightToLeftNoAlign;
        if (alignment_ == taRightJustify || (alignment_ == taCenter && rtl))
            Rect.Left = sat(Int64(Rect.Left) + colSpacing_);
        else
            Rect.Right = sat(Int64(Rect.Right) - colSpacing_);
    }
}

void TCustomWordSwarm::GetItemLayout(TWordSwarmItem *Item, TTagItemLayout &Layout) const
{
    if (!Item)
        return;
    const TWordSwarmItemLayout &l = Item->layout();
    static_cast<TWordSwarmItemBoxes &>(Layout) = l.Placed();
    Layout.FontSize = Item->FontSize;
    Layout.Page = l.Page;
}

// ---------------------------------------------------------------- pass state

namespace {

// Controls whose AutoSize resize is running (GUI thread only).
std::vector<const TCustomWordSwarm *> autoSizing;

// Thrown when an event handler changed the item list under the pass; the
// pass then stops without touching the results any further.
struct TItemsChangedDuringPass
{
};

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

class TWordSwarmLayoutPass
{
public:
    explicit TWordSwarmLayoutPass(TCustomWordSwarm &control)
        : c(control), list(control.items_->ItemList().List()), table(control.items_->layout_),
          fm(control.FontMetrics)
    {}

    // One pass, the gate included. Restart tells the caller to run the pass
    // again (AutoScaleFont); the result is this pass's.
    // LastRun: the chain of AutoScaleFont re-runs ends with this pass.
    Integer Run(bool Repaint, bool &Restart, bool LastRun = false);

private:
    TWordSwarmItem &item(Integer k) const { return *static_cast<TWordSwarmItem *>(list[size_t(k)]); }
    // The layout record of the item at k (its slot from the first walk).
    TRec &rec(Integer k) const { return table[size_t(k)]; }
    Integer count() const { return Integer(list.size()); }
    // The item's inputs as the first walk copied them; once an event handler
    // has run (and may have changed items), read from the items again.
    bool visible(Integer k) const
    {
        TRec &r = rec(k);
        if (live)
            r.Visible = item(k).Visible();
        return r.Visible;
    }
    bool needsMeasure(Integer k) const
    {
        TRec &r = rec(k);
        if (live)
            r.NeedsMeasure = item(k).needsMeasure_;
        return r.NeedsMeasure;
    }
    Integer fontSize(Integer k) const
    {
        TRec &r = rec(k);
        if (live)
            r.FontSize = item(k).FontSize;
        return r.FontSize;
    }
    // The first walk: slots, record copies of the inputs, the value range.
    void walk(Int64 &lo, Int64 &hi);
    // A pass that ends early leaves the items the loop did not reach
    // without a page.
    void unreached()
    {
        for (size_t k = size_t(reached + 1); k < std::min(walked, table.size()); ++k)
            table[k].Page = startPage;
    }
    void walkItems(Int64 &lo, Int64 &hi);
    Integer hoverSize(Integer fs) const
    {
        if (!hoverEnlarge)
            return fs;
        const Integer k = fs - minFont;
        return k >= 0 && k < enlargedCount ? enlarged[size_t(k)] : Enlarge(fs);
    }

    void prepare();
    void loop();
    void measure(Integer i);
    // The positioning event, when there is a handler: a break and the pen's move.
    TTagItemBreakKind positioning(Integer i, Integer &dx, Integer &dy)
    {
        dx = 0;
        dy = 0;
        return onPositioning ? positioningEvent(i, dx, dy) : tibNone;
    }
    TTagItemBreakKind positioningEvent(Integer i, Integer &dx, Integer &dy);
    bool pageBreakHonoured() const { return x != P.Left && y != P.Top && !autoSize; }
    void newPage(Integer cause);
    void noteFirst(Integer i, const TRec &it)
    {
        if (c.firstIndex_ == -1 && it.Page == c.pageIndex_)
            c.firstIndex_ = i;
    }
    void frames(TBoxes &it, TRect fb, TRect hb, const TTextMetric &m, const TTextMetric &hm) const;
    // The boxes of an item in the row flow relative to the pen, from its
    // slot there and its extents.
    void shape(TBoxes &bx, const TRect &slot, const TRec &it, const TTextMetric &m,
               const TTextMetric &hm) const;
    // The stamp of this pass's shaping settings (prepare).
    uint32_t shapeStamp();
    void rightToLeft(TRec &it) const;
    bool columnFlow(Integer i);
    [[gnu::always_inline]] inline bool rowFlow(Integer i);
    void finishRow(Integer first, Integer last, Integer leftover);
    // Starts an empty open row at item i.
    void openRow(Integer i)
    {
        b = i;
        lastInRow = -1;
    }
    void afterLoop();
    void autoSizeControl();
    void resize(Integer left, Integer top, Integer width, Integer height);
    bool autoScaleFont(bool MayRestart);
    void alignVertically();
    void finish(bool Repaint, bool restart);
    void checkItems(Integer i, const TWordSwarmItem *it) const
    {
        if (i >= count() || list[size_t(i)] != it)
            throw TItemsChangedDuringPass{};
    }

    TCustomWordSwarm &c;
    const std::vector<void *> &list;
    std::vector<TRec> &table;
    TWordSwarmFontMetrics &fm;
    TTagPositioningEvent onPositioning;

    // Settings of the pass.
    TRect P;
    Integer CS = 0, RS = 0, FCW = 0, IFM = 0, HFM = 0, s = 0, RH = 0;
    Integer minFont = 0, maxFont = 0, bigFont = 0, fontRange = 0;
    // The largest size before AutoScaleFont scaling.
    Integer unscaledMaxFont = 0;
    Integer fitExtra = 0;   // what the frames add below an item's slot
    Integer maxDescent = 0; // m(maxFont).tmDescent
    Integer fixedCentre = 0;
    // Enlarge(minFont + k), read once per size instead of once per item.
    std::array<Integer, 256> enlarged{};
    Integer enlargedCount = 0;
    TAlignment alignment = taCenter;
    bool remeasureAll = false, fixedMode = false, columns = false, rtl = false, hoverMeasure = false;
    bool hoverEnlarge = false, autoSize = false, autoShrink = false, shrinkDiacritic = false;
    bool framesShown = false, fullFrame = false, measuredExtent = false;
    bool tooLow = false;    // the height gate stopped the pass before the loop
    bool live = false;      // an event handler may have changed items: read their inputs from them
    uint32_t stamp = 0;     // the shaping settings' stamp (TWordSwarmItemLayout::Shape)
    Integer startPage = -1; // an item's Page until the flow places it
    Integer reached = -1;   // the last item the loop has started
    size_t walked = 0;      // the records the first walk made ready

    // Flow state.
    Integer x = 0, y = 0, pageCounter = 1;
    Integer b = 0;              // first item of the open row
    Integer lastInRow = -1;     // last visible item placed in the open row (-1: the row is empty)
    Integer counted = -1;       // last item counted in VisibleCount (retries count once)
    Integer firstVisitPage = 0; // page counter at the item's first visit
    Integer visits = 0;         // retries of the item being placed
    Integer maxVisits = 8;      // more retries only a positioning handler can cause
    bool overflowRetried = false;
    bool pageAfterForced = false; // an item taller than the page took a page of its own
};

// ---------------------------------------------------------------- preparation

void TWordSwarmLayoutPass::prepare()
{
    c.visibleCount_ = 0;
    autoSize = c.AutoSize();
    startPage = autoSize ? 0 : -1;
    Int64 lo = std::numeric_limits<Int64>::max();
    Int64 hi = std::numeric_limits<Int64>::min();
    walk(lo, hi);
    remeasureAll = c.TakeValueRange(lo, hi);

    c.GetFontRange(minFont, maxFont);
    unscaledMaxFont = maxFont;
    if (c.autoScaleFont_ && !autoSize && Int64(c.fixedColCount_) + c.fixedColWidth_ == 0) {
        const long double f = c.AutoScaleFactor < 0 ? -c.AutoScaleFactor : c.AutoScaleFactor;
        if (f != 1.0L) {
            minFont = Integer(Round(f * minFont));
            maxFont = Integer(Round(f * maxFont));
        }
    }
    fontRange = maxFont - minFont;
    hoverEnlarge = c.hoverEnlarge_;
    if (hoverEnlarge) {
        enlargedCount = std::min<Integer>(fontRange + 1, Integer(enlarged.size()));
        for (Integer k = 0; k < enlargedCount; ++k)
            enlarged[size_t(k)] = Enlarge(minFont + k);
    }
    bigFont = hoverSize(maxFont);

    if (c.state_.Contains(wssMetricsStale) || !fm.Covers(minFont, bigFont)) {
        fm.Rebuild(*c.Font(), minFont, bigFont);
        c.state_.Exclude(wssMetricsStale);
    }
    const TTextMetric mMax = fm.Get(maxFont);
    const TTextMetric mBig = fm.Get(bigFont);
    maxDescent = mMax.tmDescent;

    // Rows must not overlap completely; the property keeps the raised value.
    if (Int64(mMax.tmHeight) + c.rowSpacing_ < 0)
        c.rowSpacing_ = 1 - mMax.tmHeight;
    RS = Far(c.rowSpacing_);
    CS = Far(c.colSpacing_);
    shrinkDiacritic = c.shrinkDiacritic_;
    framesShown = c.FramesInUse();
    s = framesShown ? 1 : 0;
    IFM = Far(c.ItemFrame()->FrameMargin());
    HFM = Far(c.HoverFrame()->FrameMargin());
    RH = std::max(mBig.tmHeight + RS - (shrinkDiacritic ? mBig.tmInternalLeading : 0), 0) +
         2 * std::max(IFM, HFM) + 2 * s;
    fitExtra = s + (IFM < HFM ? 2 * HFM - IFM : IFM);

    alignment = c.alignment_;
    c.GetPageRect(P);
    P = {Far(P.Left), Far(P.Top), Far(P.Right), Far(P.Bottom)};
    if (framesShown && alignment == taCenter)
        P.Right -= 2;

    x = P.Left;
    y = P.Top;
    pageCounter = 1;
    c.firstIndex_ = -1;
    c.lastIndex_ = -1;
    c.rowCount_ = 0;
    c.pageRowCount_ = 0;

    if (c.fixedColCount_ > 0) {
        const Integer n = c.fixedColCount_;
        const Integer w = Integer(std::max<Int64>((Int64(P.Right) - P.Left - Int64(CS) * (n - 1)) / n, 1));
        if (w != c.fixedColWidth_) {
            c.fixedColWidth_ = w;
            remeasureAll = true;
        }
    }
    FCW = Far(c.fixedColWidth_);
    fixedMode = FCW >= 1;
    columns = fixedMode && c.direction_ == wsdVertical;
    fullFrame = c.fixedColFullFrame_;
    measuredExtent = !fixedMode || (!fullFrame && framesShown);

    // Too low for the smallest font (1.375 x its point size, in pixels).
    if (!autoSize && Int64(P.Bottom - P.Top) * 8 < Int64(minFont) * 11) {
        tooLow = true;
        return;
    }

    const TBiDiMode bidi = c.BiDiMode();
    rtl = fixedMode && (bidi == bdRightToLeft || bidi == bdRightToLeftNoAlign);

    // Centres the columns of a fixed-column row on the page: the free width
    // left by n columns of FCW and the n - 1 spacings between them, halved.
    const Integer k = FCW + CS;
    if (k > 0) {
        const Integer n = (P.Right - P.Left + CS) / k;
        fixedCentre = std::max<Integer>((P.Right - P.Left - (n * k - CS)) / 2, 0);
    } else
        fixedCentre = 0;

    hoverMeasure = hoverEnlarge || (c.hoverStyle_.Contains(fsBold) && !c.Font()->Style().Contains(fsBold));
    if (hoverMeasure)
        fm.SetHoverStyle(c.hoverStyle_);
    autoShrink = c.autoShrinkRows_;
    stamp = shapeStamp();
    onPositioning = c.OnTagPositioning();
    if (columns)
        maxVisits = (P.Right - P.Left) / std::max(FCW + CS, 1) + 4;
}

// The settings an item's boxes in the row flow depend on, besides its own
// extents and font size. While they stay the same, records keep the stamp
// under which their boxes were made; when any of them changes, the stamp
// does, and every item is shaped anew.
uint32_t TWordSwarmLayoutPass::shapeStamp()
{
    TWordSwarmItems &items = *c.items_;
    const std::array<Int64, 14> key{Int64(fm.Generation()),
                                    maxDescent,
                                    RH,
                                    IFM,
                                    HFM,
                                    s,
                                    FCW,
                                    shrinkDiacritic,
                                    autoShrink,
                                    fixedMode,
                                    framesShown,
                                    fullFrame,
                                    hoverEnlarge,
                                    hoverMeasure};
    if (items.layoutShape_ == 0 || key != items.layoutShapeKey_) {
        items.layoutShapeKey_ = key;
        // 0 is no stamp; a wrapped count starts at 1 again, which records
        // of four billion passes ago may carry: those are shaped anew.
        if (++items.layoutShape_ == 0) {
            items.layoutShape_ = 1;
            for (TRec &r : table)
                r.Shape = 0;
        }
    }
    return items.layoutShape_;
}

// The first walk. Items are visited only when the table may be out of date.
void TWordSwarmLayoutPass::walk(Int64 &lo, Int64 &hi)
{
    const size_t n = list.size();
    TWordSwarmItems &items = *c.items_;
    if (!items.layoutStale_ && table.size() == n && items.layoutList_ == list) {
        // No item's inputs changed since the last walk and none came or went
        // (the collection marks the table stale when they do), and the items
        // are in the same order: the table's copies hold and the items need
        // not be visited at all. (The loop starts each item's Page afresh.)
        lo = items.layoutLo_;
        hi = items.layoutHi_;
        walked = n;
        return;
    }
    walkItems(lo, hi);
    items.layoutList_ = list;
    items.layoutStale_ = false;
    walked = n;
    items.layoutLo_ = lo;
    items.layoutHi_ = hi;
}

// The walk over the items themselves (each costs a trip to memory). The
// item at list index k gets slot k in the layout table. While the items are
// where the last pass left them, the table is reused as it stands; from the
// first item that moved (or when items came or went) the records are copied
// into a new table in list order, each from its item's old slot (a default
// record for an item without one), so that every item keeps its results
// until the loop writes new ones. The new table is allocated before any slot
// changes: nothing below can throw.
void TWordSwarmLayoutPass::walkItems(Int64 &lo, Int64 &hi)
{
    const size_t n = list.size();
    auto take = [&](TWordSwarmItem *it, TRec &r) {
        if (r.FontSize != it->FontSize)
            r.Shape = 0;
        r.Visible = it->visible_;
        r.NeedsMeasure = it->needsMeasure_;
        r.FontSize = it->FontSize;
        lo = std::min(lo, it->value_);
        hi = std::max(hi, it->value_);
    };
    auto prefetch = [&](size_t k) {
        if (k < n)
            __builtin_prefetch(&static_cast<const TWordSwarmItem *>(list[k])->value_, 1);
    };
    size_t k = 0;
    if (table.size() == n) {
        for (; k < n; ++k) {
            prefetch(k + PrefetchAhead);
            TWordSwarmItem *it = static_cast<TWordSwarmItem *>(list[k]);
            if (it->slot_ != Integer(k))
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
        const Integer old = it->slot_;
        if (old >= 0 && size_t(old) < table.size())
            fresh.push_back(table[size_t(old)]);
        else
            fresh.emplace_back();
        it->slot_ = Integer(k);
        take(it, fresh.back());
    }
    table.swap(fresh);
}

// ---------------------------------------------------------------- measuring and the positioning event

void TWordSwarmLayoutPass::measure(Integer i)
{
    TWordSwarmItem &item = this->item(i);
    c.ApplyItemScale(&item, minFont, fontRange);
    if (c.onTagColor_) {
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
        it.TextWidth = FCW;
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
    item.needsMeasure_ = false;
    it.NeedsMeasure = false;
    it.Shape = 0;
}

TTagItemBreakKind TWordSwarmLayoutPass::positioningEvent(Integer i, Integer &dx, Integer &dy)
{
    TTagItemBreakKind kind = tibNone;
    Integer nx = x;
    Integer ny = y;
    TWordSwarmItem *it = &item(i);
    onPositioning(&c, it, rec(i).TextWidth, rec(i).TextHeight, P, nx, ny, kind);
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
    if (c.firstIndex_ != -1 && c.lastIndex_ == -1) {
        Integer last = std::max(std::min(cause, count()) - 1, c.firstIndex_);
        while (last > c.firstIndex_ && !visible(last))
            --last;
        c.lastIndex_ = last;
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
    InflateBy(fb, 2 * IFM + s, IFM + s);
    it.FrameRect = fb;
    if (shrinkDiacritic) {
        it.HoverTextRect.Top += hm.tmInternalLeading;
        hb.Top += hm.tmInternalLeading;
    }
    InflateBy(hb, 2 * HFM + s, HFM + s);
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
        Clip(bx, FCW);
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
        if (y != P.Top)
            y += it.TextHeight;
        break;
    case tibPageBreak:
        if (pageBreakHonoured()) {
            newPage(i);
            x = P.Left;
            y = P.Top;
        }
        break;
    case tibColRowBreak:
        if (y != P.Top) {
            x += FCW + CS;
            y = P.Top;
        }
        break;
    case tibNone:
        break;
    }
    x += dx;
    y += dy;
    if (!autoSize && x + FCW > P.Right) {
        newPage(i);
        x = P.Left;
        y = P.Top;
    }

    it.Page = pageCounter - 1;
    noteFirst(i, it);
    const Integer fs = fontSize(i);
    const TTextMetric &m = fm.Get(fs);
    const TTextMetric &hm = fm.Get(hoverSize(fs));
    TBoxes bx;
    bx.ItemRect = {x, y, x + FCW, y + it.TextHeight};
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
    Clip(bx, x + FCW);
    if (bx.HoverFrameRect.Top < y)
        Shift(bx, 0, y - bx.HoverFrameRect.Top);
    else if (bx.FrameRect.Top < y)
        Shift(bx, 0, y - bx.FrameRect.Top);

    Place(it, bx, x, y);

    if (bx.HoverFrameRect.Bottom >= P.Bottom) {
        // Too low for the rest of this column: the next column, or the next
        // page, takes it. An item that does not fit even at the top of a
        // column stays there when it already was moved onto a page of its
        // own, or, with AutoSize (no further page), on its second try. Such
        // an item stays where the flow put it, at the left of its cell, also
        // with right-to-left reading: like the item too tall for a page in
        // the row flow, it is only set at the corner of its place.
        const bool stays = (x == P.Left && y == P.Top) || (y == P.Top && firstVisitPage != pageCounter) ||
                           (autoSize && visits > 0);
        y = P.Top;
        x += FCW + CS;
        return !stays;
    }
    if (rtl)
        rightToLeft(it);
    y = it.At(it.Boxes.HoverFrameRect).Bottom + RS;
    if (y >= P.Bottom) {
        y = P.Top;
        x += FCW + CS;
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
                finishRow(b, i - 1, P.Right - x + CS);
            newPage(i);
            openRow(i);
            x = P.Left;
            y = P.Top;
        }
        break;
    case tibColRowBreak:
        if (lastInRow >= 0) {
            finishRow(b, i - 1, P.Right - x + CS);
            y += RH;
            x = P.Left;
            openRow(i);
        }
        break;
    case tibNone:
        break;
    }
    x += dx;
    y += dy;

    // Wrap before an item that does not fit the rest of the row.
    if (lastInRow >= 0 && (fixedMode ? x + FCW : x + it.HoverTextWidth) > P.Right) {
        finishRow(b, i - 1, P.Right - x + CS);
        y += RH;
        x = P.Left;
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
        const Integer w = fixedMode ? FCW : it.TextWidth;
        slot = autoShrink ? TRect{0, d, w, d + it.TextHeight} : TRect{0, 0, w, RH - d};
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
    const bool fits = autoSize || need <= P.Bottom;
    if (pageAfterForced) {
        // The item before stands alone on the page at the pen: its row ends,
        // and an item that fits goes to the next page instead of over it
        // (one that does not fit gets a page of its own below anyway).
        pageAfterForced = false;
        ++c.rowCount_;
        if (fits) {
            for (Integer k = b; k < i; ++k)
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
            finishRow(b, i - 1, P.Right - x + CS);
        newPage(i);
        if (opensRow && (y == P.Top || firstVisitPage != pageCounter - 1)) {
            // Not even at the top of a page: it stands alone on the new page,
            // and whatever follows starts on the page after it.
            it.Page = pageCounter - 1;
            noteFirst(i, it);
            const TRect r = Bounds(P.Left, P.Top, slot.Width(), slot.Height());
            Place(it, {r, r, r, r, r, r}, P.Left, P.Top);
            it.Row = c.rowCount_;
            for (Integer k = b; k < i; ++k)
                rec(k).Row = -1;
            openRow(i + 1);
            pageAfterForced = true;
            x = P.Left;
            y = P.Top;
            return false;
        }
        openRow(i);
        x = P.Left;
        y = P.Top;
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
            Integer g = x + bx.HoverFrameRect.Left - (r.At(r.Boxes.FrameRect).Right + CS);
            if (bx.FrameRect.Left - g < 0)
                g = bx.FrameRect.Left;
            it.X -= g;
        }
        x = it.X + bx.HoverFrameRect.Right + CS;
    } else if (fixedMode)
        x += FCW + CS;
    else
        x += bx.HoverTextRect.Right + CS;

    if (x - CS > P.Right) {
        // Overflows the row. Alone at the row's start it keeps a row of its
        // own (it is never moved to another page for its width); otherwise
        // the row ends before it and it opens the next one.
        bool retry = false;
        if (lastInRow < 0 && (rowStart == P.Left || overflowRetried)) {
            finishRow(b, i, 0);
            openRow(i + 1);
        } else {
            finishRow(b, i - 1, P.Right + CS - rowStart);
            openRow(i);
            overflowRetried = true;
            retry = true;
        }
        y += RH;
        x = P.Left;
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
    if (alignment == taRightJustify)
        offset = leftover;
    else if (alignment == taCenter) {
        offset = fixedMode ? fixedCentre : leftover / 2;
        if (framesShown) {
            for (Integer k = first; k <= last; ++k) {
                if (!visible(k))
                    continue;
                if (rec(k).At(rec(k).Boxes.HoverFrameRect).Left + offset <= P.Left)
                    offset += 2;
                break;
            }
        }
    }

    // The pass's flags in locals: the stores below could otherwise be
    // taken to change them.
    const Integer row = c.rowCount_;
    const bool fromItems = live, toRight = rtl;
    TRec *const recs = table.data();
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
        // The caller's y += RH then puts the next row RowSpacing below the
        // lowest frame of this one.
        if (any)
            y = frameBottom + RS - RH;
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
    ++c.rowCount_;
}

// ---------------------------------------------------------------- the item loop

void TWordSwarmLayoutPass::loop()
{
    for (Integer i = 0; i < count();) {
        // Items are visited where they are measured, and everywhere once an
        // event handler has run.
        if ((live || remeasureAll) && size_t(i) + PrefetchAhead < list.size()) {
            const char *p = reinterpret_cast<const char *>(
                &static_cast<const TWordSwarmItem *>(list[size_t(i) + PrefetchAhead])->value_);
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
            if (it == c.HoverItem()) {
                c.SetHoverItem(nullptr);
                live = true;
                checkItems(i, it);
            }
            if (remeasureAll) {
                it->needsMeasure_ = true;
                rec(i).NeedsMeasure = true;
            }
            ++i;
            continue;
        }
        if (counted != i) {
            // First visit (a retried item is counted and measured once).
            counted = i;
            ++c.visibleCount_;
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
        else if (c.firstIndex_ == i)
            // The item gives up the place it was given, and with it the start
            // of the current page: the retry may put it on the next page.
            c.firstIndex_ = -1;
    }
}

// ---------------------------------------------------------------- after the loop

void TWordSwarmLayoutPass::afterLoop()
{
    if (!columns && !tooLow)
        finishRow(b, count() - 1, P.Right - x + CS);
    if (c.firstIndex_ == -1)
        c.firstIndex_ = 0;
    else if (c.lastIndex_ == -1) {
        Integer last = count() - 1;
        while (last > c.firstIndex_ && !visible(last))
            --last;
        c.lastIndex_ = last;
    }
    if (c.lastIndex_ < c.firstIndex_ && count() > 0)
        c.lastIndex_ = c.firstIndex_;
}

// The control takes the height (or, with vertical fixed columns, the width)
// of its content. SetBounds runs Resize, whose nested pass lays out at the new
// size and does not resize again: with a column count the columns widen with
// the control, so each new width would ask for a wider one without end.
void TWordSwarmLayoutPass::resize(Integer left, Integer top, Integer width, Integer height)
{
    autoSizing.push_back(&c);
    struct Pop
    {
        ~Pop() { autoSizing.pop_back(); }
    } pop;
    c.SetBounds(left, top, width, height);
}

void TWordSwarmLayoutPass::autoSizeControl()
{
    if (std::find(autoSizing.begin(), autoSizing.end(), &c) != autoSizing.end())
        return;
    TPadding *pad = c.Padding();
    // The parent may answer the new size with another size across the flow:
    // a scroll box shows or hides a scroll bar for the new extent and
    // re-aligns the control. The nested pass has then placed the items for
    // that size without resizing, and the extent is taken again from where
    // they stand now. A round or two settle it; the bound keeps a parent
    // that never settles from looping.
    constexpr int MaxRounds = 3;
    for (int round = 0; round < MaxRounds; ++round) {
        const Integer across = columns ? c.Height() : c.Width();
        if (columns) {
            Integer right = 0;
            for (Integer k = count() - 1; k >= 0; --k) {
                if (!visible(k))
                    continue;
                const TRect hf = rec(k).At(rec(k).Boxes.HoverFrameRect);
                if (hf.Right < right - FCW)
                    break;
                right = std::max(right, hf.Right);
            }
            const Integer width = Far(
                right == 0 ? Int64(pad->Left()) + pad->Right() + 128 : Int64(right) + pad->Right(), FarCoord);
            if (width == c.Width())
                break;
            resize(c.Left(), c.Top(), width, c.Height());
        } else {
            Integer bottom = 0;
            for (Integer k = count() - 1; k >= 0; --k) {
                if (!visible(k))
                    continue;
                const TRect hf = rec(k).At(rec(k).Boxes.HoverFrameRect);
                if (hf.Bottom < bottom - RH)
                    break;
                bottom = std::max(bottom, hf.Bottom);
            }
            const Integer height =
                Far(bottom == 0 ? Int64(pad->Top()) + pad->Bottom() + 64 : Int64(bottom) + pad->Bottom(),
                    FarCoord);
            if (height == c.Height() || height <= Int64(pad->Top()) + pad->Bottom())
                break;
            resize(c.Left(), c.Top(), c.Width(), height);
        }
        // The nested pass ended its own bracket; this one is still running,
        // and reads the items as the nested pass left them.
        c.state_.Include(wssLayingOut);
        live = true;
        if ((columns ? c.Height() : c.Width()) == across)
            break;
    }
}

// The fitting step of AutoScaleFont; true when the pass must run again.
// Without MayRestart the factor is left as it is when it would change.
bool TWordSwarmLayoutPass::autoScaleFont(bool MayRestart)
{
    long double &f = c.AutoScaleFactor;
    const Integer last = c.lastIndex_;
    if (pageCounter == 1 && last >= 0 && last < count() && rec(last).Page == 0 &&
        0.75L * (P.Bottom - P.Top) > rec(last).At(rec(last).Boxes.HoverFrameRect).Bottom) {
        // The content ends above three quarters of the page: grow, unless
        // the last step was a shrink (then only allow growing again).
        if (f >= 0) {
            // Growing stops where the largest size would pass the size cap of
            // MaxFontSize: a page many thousands of pixels high with a few
            // items would otherwise grow the fonts step by step into sizes
            // whose metrics alone take minutes to read.
            // Sizes of 0 never grow at all.
            const long double grown = f + 0.5L;
            if (!MayRestart || unscaledMaxFont < 1 || Round(grown * unscaledMaxFont) > MaxTagFontSize)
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
    const bool bottomAligned = c.verticalAlignment_ == taAlignBottom;
    const Integer n = count();
    Integer k = 0;
    while (k < n) {
        while (k < n && (!visible(k) || rec(k).Page < 0))
            ++k;
        if (k >= n)
            break;
        const Integer page = rec(k).Page;
        const Integer start = k;
        Integer last = k;
        const TRect first = rec(k).At(rec(k).Boxes.HoverFrameRect);
        Integer top = first.Top;
        Integer bottom = first.Bottom;
        for (++k; k < n; ++k) {
            if (!visible(k))
                continue;
            const TRec &it = rec(k);
            if (it.Page != page)
                break;
            const TRect hf = it.At(it.Boxes.HoverFrameRect);
            top = std::min(top, hf.Top);
            bottom = std::max(bottom, hf.Bottom);
            last = k;
        }
        const Integer shift = bottomAligned ? P.Bottom - bottom : ((P.Bottom - P.Top) - (bottom - top)) / 2;
        if (shift == 0)
            continue;
        for (Integer j = last; j >= start; --j) {
            TRec &it = rec(j);
            if (it.Page == page)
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
    c.state_.Exclude(wssRemeasureAll);
    if (c.visibleCount_ == 0)
        c.rowCount_ = 0;
    if (autoSize) {
        c.displayedCount_ = c.visibleCount_;
        c.pageRowCount_ = c.rowCount_;
    } else if (!restart)
        c.RecountPage();
    c.state_.Exclude(wssLayingOut);
    if (Repaint && !restart)
        c.RepaintAll();
}

Integer TWordSwarmLayoutPass::Run(bool Repaint, bool &Restart, bool LastRun)
{
    Restart = false;
    if (!c.Parent() || c.items_->UpdateCount() > 0 || c.ComponentState().Contains(csLoading))
        return -1;
    c.state_.Include(wssLayingOut);

    Integer result = 0;
    bool pageCountChanged = false;
    try {
        prepare();
        if (tooLow) {
            result = 1;
            c.SetHoverItem(nullptr);
            Integer visible = 0;
            for (void *p : list)
                visible += static_cast<TWordSwarmItem *>(p)->Visible() ? 1 : 0;
            c.visibleCount_ = visible;
            for (Integer k = 0; k < count(); ++k) {
                rec(k).Page = startPage;
                rec(k).Row = -1;
                // What this pass would have re-measured waits for the next one.
                if (remeasureAll) {
                    item(k).needsMeasure_ = true;
                    rec(k).NeedsMeasure = true;
                }
            }
        } else
            loop();
        afterLoop();

        if (autoSize)
            autoSizeControl();
        else if (c.autoScaleFont_ && Int64(c.fixedColCount_) + c.fixedColWidth_ == 0)
            Restart = autoScaleFont(!LastRun);
        if (!autoSize && !Restart && c.verticalAlignment_ != taAlignTop)
            alignVertically();

        if (pageCounter != c.pageCount_) {
            c.pageCount_ = pageCounter;
            pageCountChanged = true;
        }
        if (pageCountChanged && !Restart) {
            if (c.pageIndex_ < 0)
                c.SetPageIndex(0);
            else if (c.pageIndex_ >= c.pageCount_)
                c.SetPageIndex(c.pageCount_ - 1);
        }
    } catch (const TItemsChangedDuringPass &) {
        // A handler changed the item list; the pass that change caused (or
        // the end of the handler's update bracket) lays out the new list.
        unreached();
        c.state_.Exclude(wssLayingOut);
        Restart = false;
        return result;
    } catch (...) {
        unreached();
        // Items the pass did not reach keep their need to be re-measured.
        if (remeasureAll) {
            for (void *p : list)
                static_cast<TWordSwarmItem *>(p)->needsMeasure_ = true;
            c.items_->layoutStale_ = true;
        }
        Restart = false;
        finish(Repaint, false);
        throw;
    }
    finish(Repaint, Restart);
    if (Restart) {
        c.state_.Include(wssRemeasureAll);
        c.state_.Include(wssMetricsStale);
        return result;
    }
    c.AccessibleLayoutChanged();
    if (pageCountChanged && c.onPageCountChanged_)
        c.onPageCountChanged_(&c);
    if (pageCountChanged && c.HostListeners.PageCountChanged)
        c.HostListeners.PageCountChanged(&c);
    if (c.onShow_)
        c.onShow_(&c);
    return result;
}

// ---------------------------------------------------------------- entry point

Integer TCustomWordSwarm::UpdateLayout(bool Repaint)
{
    bool restart = false;
    const Integer result = TWordSwarmLayoutPass(*this).Run(Repaint, restart);
    // AutoScaleFont runs the pass again until the content fills one page;
    // only the last pass of the chain raises events. The chain is bounded:
    // tiny fonts on a huge page would grow by half a point a pass for
    // thousands of passes. Cut short, the factor stays where it is and the
    // next pass goes on from there.
    constexpr int MaxAutoScaleRuns = 100;
    for (int runs = 0; restart; ++runs)
        TWordSwarmLayoutPass(*this).Run(true, restart, runs + 1 >= MaxAutoScaleRuns);
    return result;
}

// ---------------------------------------------------------------- filter

void TCustomWordSwarm::ApplyFilter()
{
    state_.Include(wssFiltering);
    // Cleared after the closing layout pass, also when something raised.
    struct Done
    {
        TWordSwarmState &state;
        ~Done() { state.Exclude(wssFiltering); }
    } done{state_};
    TFinally layOut([this] { UpdateLayout(true); });
    FilterItems();
    layOut.Close();
}

void TCustomWordSwarm::FilterItems()
{
    // Visible is written directly: the caller's layout pass does the
    // follow-up once, reading the items again.
    items_->layoutStale_ = true;
    const std::vector<void *> &list = items_->ItemList().List();
    if (filter_.isEmpty()) {
        for (void *p : list)
            static_cast<TWordSwarmItem *>(p)->visible_ = true;
    } else if (onFilter_) {
        for (Integer i = 0; i < items_->Count(); ++i) {
            TWordSwarmItem *item = items_->GetItem(i);
            bool allowed = true;
            onFilter_(this, item, allowed);
            item->visible_ = allowed;
        }
    } else {
        const String needle = AnsiLowerCase(filter_);
        for (void *p : list) {
            TWordSwarmItem *item = static_cast<TWordSwarmItem *>(p);
            item->visible_ = AnsiLowerCase(item->Caption()).contains(needle);
        }
    }
}
