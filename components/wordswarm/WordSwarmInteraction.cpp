// Interaction: hit testing, the hover and selected items with their repaints,
// clicks, hints and page changes.
//
// Sections: hit testing - item repaints - hover and selection - pages -
// mouse and hints
#include "components/wordswarm/WordSwarmControl.h"
#include "framework/controls/WinControl.h"
#include "framework/core/Geometry.h"

// ---------------------------------------------------------------- hit testing

namespace {

// The hover column space lies right of the item, except for right-aligned
// rows and centred right-to-left rows.
bool ColSpaceOnLeft(TAlignment alignment, TBiDiMode mode)
{
    bool rtl = mode == bdRightToLeft || mode == bdRightToLeftNoAlign;
    return alignment == taRightJustify || (alignment == taCenter && rtl);
}

} // namespace

TWordSwarmItem *TCustomWordSwarm::ItemAtPos(Integer X, Integer Y)
{
    const TPoint pt{X, Y};
    const bool widen = hoverColSpace_ && colSpacing_ > 0;
    const bool left = ColSpaceOnLeft(alignment_, BiDiMode());
    const Integer n = items_->Count();
    for (Integer i = firstIndex_ < 0 ? 0 : firstIndex_; i < n; ++i) {
        TWordSwarmItem *item = items_->GetItem(i);
        if (item->Visible() && item->Page == pageIndex_) {
            TRect r = item->HoverFrameRect;
            if (widen) {
                if (left)
                    r.Left -= colSpacing_;
                else
                    r.Right += colSpacing_;
            }
            if (PtInRect(r, pt))
                return item;
        } else if (item->Page > pageIndex_)
            break;
    }
    return nullptr;
}

bool TCustomWordSwarm::AddHoverColSpace(TWordSwarmItem *Item, TRect &R) const
{
    if (!hoverColSpace_ || colSpacing_ <= 0 || !Item || Item != hoverItem_)
        return false;
    Integer w = colSpacing_ - (colSpacing_ / 6 + 1);
    if (ColSpaceOnLeft(alignment_, BiDiMode()))
        R.Left -= w;
    else
        R.Right += w;
    return true;
}

// ---------------------------------------------------------------- item repaints

void TCustomWordSwarm::InvalidateItemRect(const TRect &R)
{
    if (!Visible() || !Parent())
        return;
    InvalidateRect(R);
}

void TCustomWordSwarm::RepaintItem(TWordSwarmItem *Item)
{
    if ((Transparent() || glowSize_ > 0) && ParentDoubleBuffered()) {
        RepaintAll();
        return;
    }
    if (!CanRepaint() || !Item)
        return;
    TRect r = Item->HoverFrameRect;
    AddHoverColSpace(Item, r);
    InvalidateItemRect(r);
}

// ---------------------------------------------------------------- hover and selection

void TCustomWordSwarm::SetHoverItem(TWordSwarmItem *Item)
{
    if (Item == hoverItem_)
        return;
    const bool wholeControl = (Transparent() || glowSize_ > 0) && ParentDoubleBuffered();
    TWordSwarmItem *old = hoverItem_;
    if (old && CanRepaint() && !wholeControl) {
        TRect r = old->HoverFrameRect;
        AddHoverColSpace(old, r);
        hoverItem_ = Item;
        InvalidateItemRect(r);
    } else
        hoverItem_ = Item;

    if (hoverItem_) {
        if (Cursor() != hoverCursor_)
            savedCursor_ = Cursor();
        SetCursor(hoverCursor_);
    } else
        SetCursor(savedCursor_);

    if (onHoverChange_)
        onHoverChange_(this, hoverItem_);

    if (wholeControl) {
        RepaintAll();
        return;
    }
    if (hoverItem_ && CanRepaint()) {
        TRect r = hoverItem_->HoverFrameRect;
        AddHoverColSpace(hoverItem_, r);
        InvalidateItemRect(r);
    }
}

void TCustomWordSwarm::SetSelectedItem(TWordSwarmItem *Item)
{
    if (Item == selectedItem_)
        return;
    if (items_->UpdateCount() > 0) {
        selectedItem_ = Item;
        return;
    }
    const bool wholeControl = (Transparent() || glowSize_ > 0) && ParentDoubleBuffered();
    TWordSwarmItem *old = selectedItem_;
    if (old && CanRepaint() && !wholeControl) {
        TRect r = old->HoverFrameRect;
        AddHoverColSpace(old, r);
        selectedItem_ = Item;
        InvalidateItemRect(r);
    } else
        selectedItem_ = Item;
    if (wholeControl) {
        RepaintAll();
        return;
    }
    if (selectedItem_ && CanRepaint()) {
        TRect r = selectedItem_->HoverFrameRect;
        AddHoverColSpace(selectedItem_, r);
        InvalidateItemRect(r);
    }
}

void TCustomWordSwarm::ClearSelection()
{
    items_->BeginUpdate();
    try {
        for (Integer i = 0; i < items_->Count(); ++i)
            items_->GetItem(i)->SetSelected(false);
        SetSelectedItem(nullptr);
    } catch (...) {
        items_->EndUpdate();
        throw;
    }
    items_->EndUpdate();
}

// ---------------------------------------------------------------- pages

void TCustomWordSwarm::RecountPage()
{
    displayedCount_ = 0;
    pageRowCount_ = 0;
    Integer row = -1;
    const Integer n = items_->Count();
    for (Integer i = firstIndex_ < 0 ? 0 : firstIndex_; i <= lastIndex_ && i < n; ++i) {
        TWordSwarmItem *item = items_->GetItem(i);
        if (!item->Visible())
            continue;
        ++displayedCount_;
        if (item->Row != row) {
            row = item->Row;
            ++pageRowCount_;
        }
    }
}

void TCustomWordSwarm::SetPageIndex(Integer Value)
{
    if (Value == pageIndex_ || Value < 0 || Value >= pageCount_)
        return;
    pageIndex_ = Value;
    const Integer n = items_->Count();
    firstIndex_ = -1;
    for (Integer i = 0; i < n; ++i) {
        TWordSwarmItem *item = items_->GetItem(i);
        if (item->Visible() && item->Page == Value) {
            firstIndex_ = i;
            break;
        }
    }
    if (firstIndex_ < 0) {
        firstIndex_ = 0;
        lastIndex_ = -1;
    } else {
        Integer end = n - 1;
        if (!AutoSize())
            for (Integer i = firstIndex_ + 1; i < n; ++i)
                if (items_->GetItem(i)->Page > Value) {
                    end = i - 1;
                    break;
                }
        lastIndex_ = -1;
        for (Integer i = end; i > firstIndex_; --i) {
            TWordSwarmItem *item = items_->GetItem(i);
            if (item->Visible() && item->Page == Value) {
                lastIndex_ = i;
                break;
            }
        }
        if (lastIndex_ < firstIndex_)
            lastIndex_ = firstIndex_;
    }
    if (state_.Contains(wssLayingOut))
        return;
    if (AutoSize()) {
        displayedCount_ = visibleCount_;
        pageRowCount_ = rowCount_;
    } else
        RecountPage();
    RepaintAll();
    if (onShow_)
        onShow_(this);
}

// ---------------------------------------------------------------- mouse and hints

void TCustomWordSwarm::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (hoverItem_ && PtInRect(hoverItem_->HoverFrameRect, TPoint{X, Y}))
        return;
    SetHoverItem(ItemAtPos(X, Y));
}

void TCustomWordSwarm::CMMouseLeave()
{
    if (hoverItem_)
        SetHoverItem(nullptr);
    TGraphicControl::CMMouseLeave();
}

void TCustomWordSwarm::Click()
{
    if (hoverItem_ && onTagClick_)
        onTagClick_(this, hoverItem_);
    TGraphicControl::Click();
}

void TCustomWordSwarm::DblClick()
{
    if (hoverItem_ && onTagDblClick_)
        onTagDblClick_(this, hoverItem_);
    TGraphicControl::DblClick();
}

Integer TCustomWordSwarm::CMHintShow(THintInfo &Info)
{
    if (!ShowHint())
        return 1;
    String text;
    if (hoverItem_) {
        text = hoverItem_->Hint();
        Info.CursorRect = hoverItem_->ItemRect;
    } else
        text = Hint();
    if (onTagHint_)
        onTagHint_(this, hoverItem_, text);
    Info.HintStr = text;
    return text.isEmpty() ? 1 : 0;
}
