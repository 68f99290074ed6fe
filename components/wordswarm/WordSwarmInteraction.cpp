// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Interaction of the tag cloud with the pointer and the application: hit
// testing, the hover item (kept with its cursor by the part tracker) with
// its event and repaint, clicks and
// double clicks on items, per-item hints, the current (selected) item,
// repainting single items in place, and switching pages.
//
// Sections: hit testing - hover - selection - repainting - mouse and hints -
// pages
#include "components/wordswarm/WordSwarmControl.h"
#include "framework/controls/WinControl.h"
#include "framework/core/Finally.h"
#include "framework/core/UpdateBracket.h"
#include <algorithm>

namespace {

// The side of the hover column space: the edge the text is aligned away from.
bool HoverColSpaceOnLeft(TAlignment Alignment, TBiDiMode BiDiMode)
{
    if (Alignment == taRightJustify)
        return true;
    return Alignment == taCenter && (BiDiMode == bdRightToLeft || BiDiMode == bdRightToLeftNoAlign);
}

// Widens R by the hover column space of ColSpacing pixels on its side.
void WidenByHoverColSpace(TRect &R, Integer ColSpacing, TAlignment Alignment, TBiDiMode BiDiMode)
{
    const Integer w = ColSpacing - (ColSpacing / 6 + 1);
    if (HoverColSpaceOnLeft(Alignment, BiDiMode))
        R.Left -= w;
    else
        R.Right += w;
}

} // namespace

// ---------------------------------------------------------------- hit testing

TWordSwarmItem *TCustomWordSwarm::ItemAtPos(Integer X, Integer Y)
{
    const bool colSpace = hoverColSpace_ && colSpacing_ > 0;
    const bool onLeft = HoverColSpaceOnLeft(alignment_, BiDiMode());
    const TPoint p = Point(X, Y);
    TWordSwarmItems *items = Items();
    const Integer count = items->Count();
    // Pages are assigned in collection order, so the current page is one
    // stretch starting at FirstIndex.
    for (Integer i = std::max(firstIndex_, 0); i < count; ++i) {
        TWordSwarmItem *item = items->Items(i);
        if (item->Visible() && item->Page() == pageIndex_) {
            TRect r = item->HoverFrameRect();
            if (colSpace) {
                if (onLeft)
                    r.Left -= colSpacing_;
                else
                    r.Right += colSpacing_;
            }
            if (PtInRect(r, p))
                return item;
        } else if (item->Page() > pageIndex_ && arrangement_ == waFlow)
            break;
    }
    return nullptr;
}

bool TCustomWordSwarm::AddHoverColSpace(TWordSwarmItem *Item, TRect &R) const
{
    if (!hoverColSpace_ || colSpacing_ <= 0 || !Item || Item != HoverItem())
        return false;
    WidenByHoverColSpace(R, colSpacing_, alignment_, BiDiMode());
    return true;
}

// ---------------------------------------------------------------- hover

bool TCustomWordSwarm::RepaintsWholeControl() const
{
    // Partial repaints of a transparent or glowing control on a
    // double-buffered parent would leave traces of the old look.
    return (Transparent() || glowSize_ > 0) && ParentDoubleBuffered();
}

void TCustomWordSwarm::SetHoverItem(TWordSwarmItem *Item)
{
    hover_.SetHot(Item, hoverCursor_);
}

void TCustomWordSwarm::HoverChanged(TWordSwarmItem *Old)
{
    const bool whole = RepaintsWholeControl();
    if (Old && CanRepaint() && !whole) {
        // The old area with the hover column space it had while hovered.
        TRect r = Old->HoverFrameRect();
        if (hoverColSpace_ && colSpacing_ > 0)
            WidenByHoverColSpace(r, colSpacing_, alignment_, BiDiMode());
        InvalidateItemRect(r);
    }

    if (onHoverChange_)
        onHoverChange_(this, HoverItem());
    if (HostListeners.HoverChange)
        HostListeners.HoverChange(this, HoverItem());

    if (whole) {
        RepaintAll();
        return;
    }
    if (HoverItem() && CanRepaint()) {
        TRect r = HoverItem()->HoverFrameRect();
        AddHoverColSpace(HoverItem(), r);
        InvalidateItemRect(r);
    }
}

// ---------------------------------------------------------------- selection

void TCustomWordSwarm::SetSelectedItem(TWordSwarmItem *Item)
{
    if (Item == selectedItem_)
        return;
    StoreSelectedItem(Item);
    if (HostListeners.SelectedItemChange)
        HostListeners.SelectedItemChange(this, selectedItem_);
}

void TCustomWordSwarm::StoreSelectedItem(TWordSwarmItem *Item)
{
    // Told once the new item is stored, whichever way this returns.
    TFinally announce([this]() noexcept { AccessibleSelectionChanged(); });
    // Inside an update bracket the end of the bracket repaints.
    if (Items() && Items()->UpdateCount() > 0) {
        selectedItem_ = Item;
        return;
    }
    const bool whole = RepaintsWholeControl();
    if (selectedItem_ && CanRepaint() && !whole) {
        TRect r = selectedItem_->HoverFrameRect();
        AddHoverColSpace(selectedItem_, r);
        selectedItem_ = Item;
        InvalidateItemRect(r);
    } else
        selectedItem_ = Item;
    if (whole) {
        RepaintAll();
        return;
    }
    if (selectedItem_ && CanRepaint()) {
        TRect r = selectedItem_->HoverFrameRect();
        AddHoverColSpace(selectedItem_, r);
        InvalidateItemRect(r);
    }
}

void TCustomWordSwarm::ClearSelection()
{
    TWordSwarmItems *items = Items();
    TUpdateBracket bracket(items);
    for (Integer i = 0; i < items->Count(); ++i)
        items->Items(i)->SetSelected(false);
    SetSelectedItem(nullptr);
    bracket.End();
}

// ---------------------------------------------------------------- repainting

void TCustomWordSwarm::RepaintItem(TWordSwarmItem *Item)
{
    if (RepaintsWholeControl()) {
        RepaintAll();
        return;
    }
    if (!Item || !CanRepaint())
        return;
    TRect r = Item->HoverFrameRect();
    AddHoverColSpace(Item, r);
    InvalidateItemRect(r);
}

void TCustomWordSwarm::InvalidateItemRect(const TRect &R)
{
    const bool shown =
        Visible() || (ComponentState().Contains(csDesigning) && !ControlState().Contains(csDesignerHide) &&
                      !ControlStyle().Contains(csNoDesignVisible));
    if (!shown || !Parent() || !Parent()->HandleAllocated())
        return;
    // The control's widget is not opaque, so whatever lies below it is
    // repainted under the rectangle as well: no erase decision is needed.
    InvalidateRect(R);
}

// ---------------------------------------------------------------- mouse and hints

void TCustomWordSwarm::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (HoverItem() && PtInRect(HoverItem()->HoverFrameRect(), Point(X, Y)))
        return;
    SetHoverItem(ItemAtPos(X, Y));
}

void TCustomWordSwarm::CMMouseLeave()
{
    hover_.ClearHot();
    TGraphicControl::CMMouseLeave();
}

void TCustomWordSwarm::Click()
{
    if (HoverItem() && onTagClick_)
        onTagClick_(this, HoverItem());
    if (HoverItem() && HostListeners.TagClick)
        HostListeners.TagClick(this, HoverItem());
    TGraphicControl::Click();
}

void TCustomWordSwarm::DblClick()
{
    if (HoverItem() && onTagDblClick_)
        onTagDblClick_(this, HoverItem());
    if (HoverItem() && HostListeners.TagDblClick)
        HostListeners.TagDblClick(this, HoverItem());
    TGraphicControl::DblClick();
}

Integer TCustomWordSwarm::CMHintShow(THintInfo &Info)
{
    if (!ShowHint())
        return 1;
    String hintText;
    if (TWordSwarmItem *hover = HoverItem()) {
        hintText = hover->Hint();
        // Asked again once the pointer leaves the item.
        Info.CursorRect = hover->ItemRect();
    } else
        hintText = Hint();
    if (onTagHint_)
        onTagHint_(this, HoverItem(), hintText);
    Info.HintStr = hintText;
    return hintText.isEmpty() ? 1 : 0;
}

// ---------------------------------------------------------------- pages

void TCustomWordSwarm::SetPageIndex(Integer Value)
{
    if (Value == pageIndex_ || Value < 0 || Value >= pageCount_)
        return;
    pageIndex_ = Value;

    TWordSwarmItems *items = Items();
    const Integer count = items->Count();
    auto onPage = [&](Integer i) {
        const TWordSwarmItem *item = items->Items(i);
        return item->Visible() && item->Page() == Value;
    };
    Integer first = 0;
    while (first < count && !onPage(first))
        ++first;
    if (first == count) {
        firstIndex_ = 0;
        lastIndex_ = -1;
    } else {
        firstIndex_ = first;
        Integer end = count - 1;
        // Packed pages are no stretches of the list: the page's last item is
        // searched from the end.
        if (!AutoSize() && arrangement_ == waFlow)
            for (Integer i = first + 1; i < count; ++i)
                if (items->Items(i)->Page() > Value) {
                    end = i - 1;
                    break;
                }
        Integer last = -1;
        for (Integer i = end; i > first; --i)
            if (onPage(i)) {
                last = i;
                break;
            }
        lastIndex_ = last < first ? first : last;
    }

    // A running layout pass finishes the counters itself.
    if (state_.Contains(wssLayingOut))
        return;
    if (AutoSize() && arrangement_ == waFlow) {
        displayedCount_ = visibleCount_;
        pageRowCount_ = rowCount_;
    } else
        RecountPage();
    Invalidate();
    AccessibleLayoutChanged();
    if (onShow_)
        onShow_(this);
}

void TCustomWordSwarm::RecountPage()
{
    TWordSwarmItems *items = Items();
    const Integer last = std::min(lastIndex_, items->Count() - 1);
    Integer displayed = 0;
    Integer rows = 0;
    Integer row = -1;
    for (Integer i = std::max(firstIndex_, 0); i <= last; ++i) {
        const TWordSwarmItem *item = items->Items(i);
        if (!item->Visible() || (arrangement_ == waPacked && item->Page() != pageIndex_))
            continue;
        ++displayed;
        if (item->Row() != row) {
            ++rows;
            row = item->Row();
        }
    }
    displayedCount_ = displayed;
    pageRowCount_ = rows;
}
