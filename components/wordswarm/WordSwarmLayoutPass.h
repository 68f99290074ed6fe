// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The layout pass of the tag cloud, as a unit of its own: it takes a
// snapshot of the control's settings (TWordSwarmLayoutSettings), the
// collection's item list and layout table, and the control's font metrics,
// and writes only the places of the items (the layout table) and the
// control's layout counters (TWordSwarmLayoutState). Whatever else a pass
// finds or needs of its control (a column width to keep, a hover item to
// drop, a new size for AutoSize, the page to show, the end of the pass) it
// asks for through TWordSwarmLayoutHost, which the control implements with
// its own code paths.
//
// TWordSwarmLayoutPass is the flow arrangement: rows, or with fixed columns
// and wsdVertical columns, over pages. Another arrangement takes the same
// snapshot, items and host and writes the same records.
//
// The control's side (filling the snapshot, the host, the events at the end
// of a pass) is in WordSwarmControlLayout.cpp.
#include "components/wordswarm/WordSwarmFontMetrics.h"
#include "components/wordswarm/WordSwarmItems.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/UITypes.h"
#include <QImage>
#include <array>
#include <vector>

class TWordSwarmGlyphCache;

// What a pass reads of the control's settings, copied once per pass, after
// the pass's first walk over the items (the value range it finds decides
// RemeasureAll).
struct TWordSwarmLayoutSettings
{
    // The control, as the Sender of OnTagPositioning.
    TObject *Sender = nullptr;
    // Every visible item is measured again (the value range changed, or the
    // control asked for it).
    bool RemeasureAll = false;
    // The font sizes of the pass (AutoScaleFont's factor applied), and the
    // largest before the factor. The font metrics cover MinFont up to the
    // hover size of MaxFont.
    Integer MinFont = 0;
    Integer MaxFont = 0;
    Integer UnscaledMaxFont = 0;
    // The fitting step of AutoScaleFont runs after the flow when neither a
    // column count nor a column width is set.
    bool AutoScaleFont = false;
    bool HoverEnlarge = false;
    TFontStyles FontStyle;
    TFontStyles HoverStyle;
    // RowSpacing is as the control keeps it, which never lets rows overlap
    // completely.
    Integer RowSpacing = 0;
    Integer ColSpacing = 0;
    bool ShrinkDiacritic = false;
    // Some frame of the three looks draws a line or a fill.
    bool FramesShown = false;
    Integer ItemFrameMargin = 0;
    Integer HoverFrameMargin = 0;
    TAlignment Alignment = taCenter;
    TVerticalAlignment VerticalAlignment = taAlignTop;
    // The rectangle available for items (GetPageRect).
    TRect PageRect;
    // With a column count the pass works out the width of a column and
    // hands it to the host (FixedColWidthChanged) when it differs.
    Integer FixedColCount = 0;
    Integer FixedColWidth = 0;
    bool FixedColFullFrame = false;
    TWordSwarmDirection Direction = wsdHorizontal;
    bool AutoShrinkRows = false;
    // BiDiMode reads right to left.
    bool RightToLeft = false;
    TTagPositioningEvent OnTagPositioning;
    // The packed arrangement (WordSwarmPackedPass.h): the share of turned
    // items, the shape (a null image: the whole page) and the control's
    // cache of glyph masks.
    TWordSwarmArrangement Arrangement = waFlow;
    Integer PackedRotation = 0;
    QImage PackedMask;
    TWordSwarmGlyphCache *Glyphs = nullptr;
};

// The control's state that a pass keeps up to date as it goes (the layout
// counters, and the AutoScaleFont factor of the fitting step), and the two
// things of the control that event handlers the pass calls may change while
// it runs (the page shown and the hover item). They are references to the
// control's own fields: a handler reads the counters as far as the pass has
// come, and the nested pass that an AutoSize resize runs writes the same
// ones.
struct TWordSwarmLayoutState
{
    Integer &PageCount;
    Integer &FirstIndex;
    Integer &LastIndex;
    Integer &DisplayedCount;
    Integer &VisibleCount;
    Integer &RowCount;
    Integer &PageRowCount;
    long double &AutoScaleFactor;
    const Integer &PageIndex;
    TWordSwarmItem *const &HoverItem;
};

// What a pass needs its control to do. No call is made per item placed;
// ScaleItem is made once per item measured.
class TWordSwarmLayoutHost
{
public:
    // The snapshot of this pass, given the smallest and largest value of
    // all items (the control takes the value range for scaling).
    virtual TWordSwarmLayoutSettings Settings(Int64 Lo, Int64 Hi) = 0;
    // A column count gave another column width: the control keeps it (as it
    // was before, without a change notice of its own).
    virtual void FixedColWidthChanged(Integer Width) = 0;
    // The font size and colours of an item from its value. True when an
    // event handler ran, which may have changed anything.
    virtual bool ScaleItem(TWordSwarmItem &Item, Integer MinFont, Integer FontRange) = 0;
    // The hover item is hidden, or nothing could be placed: no hover item.
    virtual void ClearHoverItem() = 0;
    // AutoSize. True while the control is being resized to its content:
    // the pass that resize runs places the items at the new size and does
    // not resize again.
    virtual bool ResizingToContent() = 0;
    // Width and height of the control.
    virtual TSize ControlSize() = 0;
    // The widths of the control's padding (Left, Top, Right, Bottom).
    virtual TRect PaddingWidths() = 0;
    // Resizes the control (which lays out again at once) to the size of its
    // content; the pass goes on afterwards.
    virtual void ResizeToContent(Integer Width, Integer Height) = 0;
    // The page count changed and the page shown is outside it.
    virtual void ShowPage(Integer Index) = 0;
    // The pass ends (also when a handler raised): whether the control
    // recounts the current page, and whether it repaints.
    virtual void PassEnded(bool RecountPage, bool Repaint) = 0;

protected:
    ~TWordSwarmLayoutHost() = default;
};

// What every arrangement's pass works on: the item list, the layout table,
// the font metrics, the control's counters and host, and the snapshot of the
// pass; and the ways to reach an item and its record.
class TWordSwarmPassBase
{
protected:
    using TRec = TWordSwarmItemLayout;
    using TBoxes = TWordSwarmItemBoxes;

    TWordSwarmPassBase(const std::vector<void *> &List, TWordSwarmLayoutTable &Table,
                       TWordSwarmFontMetrics &Metrics, const TWordSwarmLayoutState &State,
                       TWordSwarmLayoutHost &Host)
        : list(List), table(Table), fm(Metrics), state(State), host(Host)
    {}
    ~TWordSwarmPassBase() = default;

    TWordSwarmItem &item(Integer k) const { return *static_cast<TWordSwarmItem *>(list[size_t(k)]); }
    // The layout record of the item at k (its slot from the first walk).
    TRec &rec(Integer k) const { return table.Records[size_t(k)]; }
    Integer count() const { return Integer(list.size()); }
    // The item's Visible as the first walk copied it; once an event handler
    // has run (and may have changed items), read from the item again.
    bool visible(Integer k) const
    {
        TRec &r = rec(k);
        if (live)
            r.Visible = item(k).Visible();
        return r.Visible;
    }
    // An event handler changed the item list under the pass.
    struct TItemsChanged
    {
    };
    void checkItems(Integer i, const TWordSwarmItem *it) const
    {
        if (i >= count() || list[size_t(i)] != it)
            throw TItemsChanged{};
    }

    const std::vector<void *> &list;
    TWordSwarmLayoutTable &table;
    TWordSwarmFontMetrics &fm;
    TWordSwarmLayoutState state;
    TWordSwarmLayoutHost &host;
    TWordSwarmLayoutSettings settings;
    bool live = false; // an event handler may have changed items: read their inputs from them
};

class TWordSwarmLayoutPass : private TWordSwarmPassBase
{
public:
    // What a pass came to.
    struct TOutcome
    {
        // 1 when the page rectangle was too low to place anything, else 0.
        Integer Result = 0;
        // An event handler changed the item list: the pass stopped where it
        // was and ended nothing (the pass that change causes lays out).
        bool Abandoned = false;
        // AutoScaleFont changed its factor: the control runs the pass again.
        bool Restart = false;
        bool PageCountChanged = false;
    };

    // List: the collection's item list; Table: its layout table.
    TWordSwarmLayoutPass(const std::vector<void *> &List, TWordSwarmLayoutTable &Table,
                         TWordSwarmFontMetrics &Metrics, const TWordSwarmLayoutState &State,
                         TWordSwarmLayoutHost &Host);

    // One pass. AutoSize: the control takes the size of its content (then
    // everything is on page 0, also items the pass does not reach). Repaint:
    // the control repaints at the end. MayRestart: the fitting step of
    // AutoScaleFont may ask for another pass (false for the last pass of a
    // chain). Raises what an event handler raised, after ending the pass.
    TOutcome Run(bool AutoSize, bool Repaint, bool MayRestart);

    // The first walk of a pass, shared by the arrangements: gives every item
    // its slot in Table (the item at list index k slot k), copies the
    // inputs a pass reads into the records, and finds the value range (Lo,
    // Hi). Returns the number of records made ready.
    static size_t Walk(const std::vector<void *> &List, TWordSwarmLayoutTable &Table, Int64 &Lo, Int64 &Hi);

private:
    std::vector<TRec> &records() const { return table.Records; }
    // The item's other inputs as the first walk copied them (see visible).
    bool needsMeasure(Integer k) const
    {
        TRec &r = rec(k);
        if (live)
            r.NeedsMeasure = item(k).NeedsMeasure();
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
    void walk(Int64 &lo, Int64 &hi) { walked = Walk(list, table, lo, hi); }
    static void walkItems(const std::vector<void *> &list, std::vector<TRec> &table, Int64 &lo, Int64 &hi);
    // A pass that ends early leaves the items the loop did not reach
    // without a page.
    void unreached();
    Integer hoverSize(Integer fs) const
    {
        if (!hoverEnlarge)
            return fs;
        const Integer k = fs - minFont;
        return k >= 0 && k < enlargedCount ? enlarged[size_t(k)] : Enlarge(fs);
    }

    void prepare();
    void tooLowForAnything();
    void loop();
    void measure(Integer i);
    // The positioning event, when there is a handler: a break and the pen's move.
    TTagItemBreakKind positioning(Integer i, Integer &dx, Integer &dy)
    {
        dx = 0;
        dy = 0;
        return settings.OnTagPositioning ? positioningEvent(i, dx, dy) : tibNone;
    }
    TTagItemBreakKind positioningEvent(Integer i, Integer &dx, Integer &dy);
    bool pageBreakHonoured() const { return x != page.Left && y != page.Top && !autoSize; }
    void newPage(Integer cause);
    void noteFirst(Integer i, const TRec &it)
    {
        if (state.FirstIndex == -1 && it.Page == state.PageIndex)
            state.FirstIndex = i;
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
        rowFirst = i;
        lastInRow = -1;
    }
    void afterLoop();
    void autoSizeControl();
    bool autoScaleFont(bool MayRestart);
    void alignVertically();
    void finish(bool Repaint, bool restart);

    // Settings of the pass, each length within the far extent.
    TRect page;               // the page rectangle
    Integer colSpacing = 0;   // ColSpacing
    Integer rowSpacing = 0;   // RowSpacing
    Integer keptColWidth = 0; // FixedColWidth as the control keeps it
    Integer colWidth = 0;     // the width of a fixed column (0: none)
    Integer itemMargin = 0;   // the frame margin of the normal look
    Integer hoverMargin = 0;  // the frame margin of the hover look
    Integer frameLine = 0;    // 1 when frames are drawn: the frame's line
    Integer rowHeight = 0;    // the height of a row in the row flow
    Integer minFont = 0, maxFont = 0, fontRange = 0;
    Integer fitExtra = 0;    // what the frames add below an item's slot
    Integer maxDescent = 0;  // the descent of maxFont
    Integer fixedCentre = 0; // the offset that centres the fixed columns
    // Enlarge(minFont + k), read once per size instead of once per item.
    std::array<Integer, 256> enlarged{};
    Integer enlargedCount = 0;
    bool remeasureAll = false, fixedMode = false, columns = false, rtl = false, hoverMeasure = false;
    bool hoverEnlarge = false, autoSize = false, autoShrink = false, shrinkDiacritic = false;
    bool framesShown = false, fullFrame = false, measuredExtent = false;
    bool tooLow = false;    // the height gate stopped the pass before the loop
    uint32_t stamp = 0;     // the shaping settings' stamp (TWordSwarmItemLayout::Shape)
    Integer startPage = -1; // an item's Page until the flow places it
    Integer reached = -1;   // the last item the loop has started
    size_t walked = 0;      // the records the first walk made ready

    // Flow state.
    Integer x = 0, y = 0, pageCounter = 1;
    Integer rowFirst = 0;       // first item of the open row
    Integer lastInRow = -1;     // last visible item placed in the open row (-1: the row is empty)
    Integer counted = -1;       // last item counted in VisibleCount (retries count once)
    Integer firstVisitPage = 0; // page counter at the item's first visit
    Integer visits = 0;         // retries of the item being placed
    Integer maxVisits = 8;      // more retries only a positioning handler can cause
    bool overflowRetried = false;
    bool pageAfterForced = false; // an item taller than the page took a page of its own
};
