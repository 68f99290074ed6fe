// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The mouse over the label band and the page number row: the hot label with
// its highlight and the hot page (kept, with the cursor they share, by two
// part trackers), a left click that
// chooses a label or turns to a page, and leaving the control. Over the items
// the base control's handling comes first.
//
// Sections: hit testing - hot label and page - mouse
#include "components/keyshelf/KeyShelf.h"
#include "components/keyshelf/KeyShelfLabelBand.h"
#include "components/keyshelf/KeyShelfPageRow.h"

// ---------------------------------------------------------------- hit testing

Integer TKeyShelf::LabelAtPos(Integer X, Integer Y) const
{
    return band_->LabelAt(Point(X, Y));
}

Integer TKeyShelf::PageAtPos(Integer X, Integer Y) const
{
    return pageRow_->PageAt(Point(X, Y), PageRowView());
}

// ---------------------------------------------------------------- hot label and page

void TKeyShelf::SetHotLabel(Integer Index)
{
    // Separators and indexes outside the list are never hot.
    if (const TKSGuideMetrics *metrics = LabelMetrics(Index); !metrics || metrics->Separator)
        Index = -1;
    if (Index == HotLabel())
        return;
    // Repainted by the tracker's change handler (set up in the constructor).
    labelHover_.SetHot(Index, HoverCursor());
}

void TKeyShelf::SetHotPage(Integer Page)
{
    // Page numbers have no hover look: only the cursor changes.
    pageHover_.SetHot(Page < 0 ? -1 : Page, HoverCursor());
}

// ---------------------------------------------------------------- mouse

void TKeyShelf::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomWordSwarm::MouseMove(Shift, X, Y);
    pointerInside_ = true;
    pointer_ = Point(X, Y);
    // Over an item the item's hover wins; label and page stay as they are.
    if (HoverItem())
        return;
    const TKSGuideMetrics *hot = LabelMetrics(HotLabel());
    if (!hot || !PtInRect(hot->FrameRect, pointer_))
        SetHotLabel(LabelAtPos(X, Y));
    if (HotLabel() >= 0)
        return;
    SetHotPage(PtInRect(PageNumbersRect(), pointer_) ? PageAtPos(X, Y) : -1);
}

void TKeyShelf::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomWordSwarm::MouseDown(Button, Shift, X, Y);
    // The press acts on what the last move made hot.
    if (Button != mbLeft || HoverItem())
        return;
    if (HotLabel() >= 0) {
        // The clicked label itself, not the first with its caption.
        SelectLabelIndex(HotLabel());
        return;
    }
    if (HotPage() >= 0 && HotPage() < PageCount()) {
        SetPageIndex(HotPage());
        // The row may show other numbers now: what lies under the pointer
        // is what the next press turns to.
        if (pointerInside_)
            SetHotPage(PageAtPos(pointer_.X, pointer_.Y));
    }
}

void TKeyShelf::CMMouseLeave()
{
    if (HotLabel() >= 0)
        SetHotLabel(-1);
    else if (HotPage() >= 0)
        SetHotPage(-1);
    pointerInside_ = false;
    TCustomWordSwarm::CMMouseLeave();
}
