// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The control's side of the layout pass (WordSwarmLayoutPass.h): the page
// rectangle, the snapshot of the settings a pass works from, the host that
// does for the pass what only the control may do, the chain of passes of
// UpdateLayout with the events that end a pass, copies of an item's layout,
// and the filter.
//
// Sections: page rectangle and item layout - the pass's host - entry point -
// filter
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmLayoutPass.h"
#include "components/wordswarm/WordSwarmPackedPass.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "framework/core/Arithmetic.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include <algorithm>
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
    const TWordSwarmItemLayout &l = Item->LayoutRecord(InternalKey);
    static_cast<TWordSwarmItemBoxes &>(Layout) = l.Placed();
    Layout.FontSize = Item->FontSize;
    Layout.Page = l.Page;
}

// ---------------------------------------------------------------- the pass's host

namespace {

// Controls whose AutoSize resize is running (GUI thread only).
std::vector<const TCustomWordSwarm *> autoSizing;

} // namespace

class TCustomWordSwarm::TLayoutHost final : public TWordSwarmLayoutHost
{
public:
    explicit TLayoutHost(TCustomWordSwarm &Control) : c(Control) {}

    TWordSwarmLayoutSettings Settings(Int64 Lo, Int64 Hi) override;

    void FixedColWidthChanged(Integer Width) override { c.fixedColWidth_ = Width; }

    bool ScaleItem(TWordSwarmItem &Item, Integer MinFont, Integer FontRange) override
    {
        c.ApplyItemScale(&Item, MinFont, FontRange);
        return bool(c.onTagColor_);
    }

    void ClearHoverItem() override { c.SetHoverItem(nullptr); }

    bool ResizingToContent() override
    {
        return std::find(autoSizing.begin(), autoSizing.end(), &c) != autoSizing.end();
    }

    TSize ControlSize() override { return {c.Width(), c.Height()}; }

    TRect PaddingWidths() override
    {
        return {c.padding_.Left(), c.padding_.Top(), c.padding_.Right(), c.padding_.Bottom()};
    }

    // SetBounds runs Resize, whose nested pass lays out at the new size; the
    // control is in this list meanwhile, so that pass does not resize again.
    void ResizeToContent(Integer Width, Integer Height) override
    {
        {
            autoSizing.push_back(&c);
            TFinally pop([]() noexcept { autoSizing.pop_back(); });
            c.SetBounds(c.Left(), c.Top(), Width, Height);
        }
        // The nested pass ended its own bracket; the outer one is still running.
        c.state_.Include(wssLayingOut);
    }

    void ShowPage(Integer Index) override { c.SetPageIndex(Index); }

    void PassEnded(bool RecountPage, bool Repaint) override
    {
        c.state_.Exclude(wssRemeasureAll);
        if (RecountPage)
            c.RecountPage();
        c.state_.Exclude(wssLayingOut);
        if (Repaint)
            c.RepaintAll();
    }

private:
    TCustomWordSwarm &c;
};

// The settings are read in the order the pass has always read them: the
// value range first, then the fonts (whose metrics the spacing of the rows
// needs), then the page rectangle (a subclass's may depend on that
// spacing), then the columns.
TWordSwarmLayoutSettings TCustomWordSwarm::TLayoutHost::Settings(Int64 Lo, Int64 Hi)
{
    TWordSwarmLayoutSettings s;
    s.Sender = &c;
    s.RemeasureAll = c.TakeValueRange(Lo, Hi);

    c.GetFontRange(s.MinFont, s.MaxFont);
    s.UnscaledMaxFont = s.MaxFont;
    if (c.autoScaleFont_ && !c.AutoSize() && Int64(c.fixedColCount_) + c.fixedColWidth_ == 0) {
        const long double f = c.AutoScaleFactor < 0 ? -c.AutoScaleFactor : c.AutoScaleFactor;
        if (f != 1.0L) {
            s.MinFont = Integer(Round(f * s.MinFont));
            s.MaxFont = Integer(Round(f * s.MaxFont));
        }
    }
    s.HoverEnlarge = c.hoverEnlarge_;
    // The metrics serve every size of the pass, up to the hover size of the largest.
    const Integer bigFont = s.HoverEnlarge ? Enlarge(s.MaxFont) : s.MaxFont;
    if (c.state_.Contains(wssMetricsStale) || !c.FontMetrics.Covers(s.MinFont, bigFont)) {
        c.FontMetrics.Rebuild(*c.Font(), s.MinFont, bigFont);
        c.state_.Exclude(wssMetricsStale);
    }
    // Rows must not overlap completely; the property keeps the raised value
    // (stored as it is: the pass under way is the layout the change needs).
    const Integer maxHeight = c.FontMetrics.Get(s.MaxFont).tmHeight;
    if (Int64(maxHeight) + c.rowSpacing_ < 0)
        c.rowSpacing_ = 1 - maxHeight;
    s.RowSpacing = c.rowSpacing_;
    s.ColSpacing = c.colSpacing_;
    s.ShrinkDiacritic = c.shrinkDiacritic_;
    s.FramesShown = c.FramesInUse();
    s.ItemFrameMargin = c.ItemFrame()->FrameMargin();
    s.HoverFrameMargin = c.HoverFrame()->FrameMargin();
    s.Alignment = c.alignment_;
    c.GetPageRect(s.PageRect);

    s.FixedColCount = c.fixedColCount_;
    s.FixedColWidth = c.fixedColWidth_;
    s.Direction = c.direction_;
    s.FixedColFullFrame = c.fixedColFullFrame_;
    const TBiDiMode bidi = c.BiDiMode();
    s.RightToLeft = bidi == bdRightToLeft || bidi == bdRightToLeftNoAlign;
    s.HoverStyle = c.hoverStyle_;
    s.FontStyle = c.Font()->Style();
    s.AutoShrinkRows = c.autoShrinkRows_;
    s.OnTagPositioning = c.OnTagPositioning();
    s.VerticalAlignment = c.verticalAlignment_;
    s.AutoScaleFont = c.autoScaleFont_;
    s.Arrangement = c.arrangement_;
    s.PackedRotation = c.packedRotation_;
    if (c.packedMask_->Graphic() && c.packedMask_->Width() > 0 && c.packedMask_->Height() > 0)
        s.PackedMask = c.packedMask_->Bitmap()->Image();
    s.Glyphs = c.glyphCache_.get();
    return s;
}

// ---------------------------------------------------------------- entry point

// One pass, the gate included: -1 when it did not run. Restart tells the
// caller to run the pass again (AutoScaleFont changed its factor); only a
// pass that is not restarted ends in the events.
Integer TCustomWordSwarm::layOut(bool Repaint, bool MayRestart, bool &Restart)
{
    Restart = false;
    if (!Parent() || items_->UpdateCount() > 0 || ComponentState().Contains(csLoading))
        return -1;
    state_.Include(wssLayingOut);

    TLayoutHost host(*this);
    const TWordSwarmLayoutState state{pageCount_,    firstIndex_, lastIndex_,    displayedCount_,
                                      visibleCount_, rowCount_,   pageRowCount_, AutoScaleFactor,
                                      pageIndex_,    hover_.Hot()};
    TWordSwarmLayoutPass::TOutcome outcome;
    if (arrangement_ == waPacked) {
        TWordSwarmPackedPass pass(items_->ItemList().List(), items_->LayoutTable(InternalKey), FontMetrics,
                                  state, host);
        outcome = pass.Run(AutoSize(), Repaint, MayRestart);
    } else {
        TWordSwarmLayoutPass pass(items_->ItemList().List(), items_->LayoutTable(InternalKey), FontMetrics,
                                  state, host);
        outcome = pass.Run(AutoSize(), Repaint, MayRestart);
    }
    if (outcome.Abandoned) {
        state_.Exclude(wssLayingOut);
        return outcome.Result;
    }
    if (outcome.Restart) {
        Restart = true;
        state_.Include(wssRemeasureAll);
        state_.Include(wssMetricsStale);
        return outcome.Result;
    }
    AccessibleLayoutChanged();
    if (outcome.PageCountChanged && onPageCountChanged_)
        onPageCountChanged_(this);
    if (outcome.PageCountChanged && HostListeners.PageCountChanged)
        HostListeners.PageCountChanged(this);
    if (onShow_)
        onShow_(this);
    return outcome.Result;
}

Integer TCustomWordSwarm::UpdateLayout(bool Repaint)
{
    bool restart = false;
    const Integer result = layOut(Repaint, true, restart);
    // AutoScaleFont runs the pass again until the content fills one page;
    // only the last pass of the chain raises events. The chain is bounded:
    // tiny fonts on a huge page would grow by half a point a pass for
    // thousands of passes. Cut short, the factor stays where it is and the
    // next pass goes on from there.
    constexpr int MaxAutoScaleRuns = 100;
    for (int runs = 0; restart; ++runs)
        layOut(true, runs + 1 < MaxAutoScaleRuns, restart);
    return result;
}

// ---------------------------------------------------------------- filter

void TCustomWordSwarm::ApplyFilter()
{
    state_.Include(wssFiltering);
    // Cleared after the closing layout pass, also when something raised.
    TFinally done([this]() noexcept { state_.Exclude(wssFiltering); });
    TFinally layOut([this] { UpdateLayout(true); });
    FilterItems();
    layOut.Close();
}

void TCustomWordSwarm::FilterItems()
{
    // Visible is written directly: the caller's layout pass does the
    // follow-up once, reading the items again.
    items_->LayoutTable(InternalKey).Stale = true;
    const std::vector<void *> &list = items_->ItemList().List();
    if (filter_.isEmpty()) {
        for (void *p : list)
            static_cast<TWordSwarmItem *>(p)->StoreVisible(true, InternalKey);
    } else if (onFilter_) {
        for (Integer i = 0; i < items_->Count(); ++i) {
            TWordSwarmItem *item = items_->GetItem(i);
            bool allowed = true;
            onFilter_(this, item, allowed);
            item->StoreVisible(allowed, InternalKey);
        }
    } else {
        const String needle = AnsiLowerCase(filter_);
        for (void *p : list) {
            TWordSwarmItem *item = static_cast<TWordSwarmItem *>(p);
            item->StoreVisible(AnsiLowerCase(item->Caption()).contains(needle), InternalKey);
        }
    }
}
