// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Layout of the index: the page number row at the bottom and the label band
// on top, left or right are carved out of the base control's page
// rectangle, and what is left is the rectangle for the items.
//
// Sections: page rectangle - hot label after a rebuild
#include "components/keyshelf/KeyShelf.h"
#include "components/keyshelf/KeyShelfLabelBand.h"
#include "components/keyshelf/KeyShelfPageRow.h"

// ---------------------------------------------------------------- page rectangle

void TKeyShelf::GetPageRect(TRect &Rect)
{
    TCustomWordSwarm::GetPageRect(Rect);
    if (!Parent() || ComponentState().Contains(csLoading))
        return;
    const TRect client = ClientRect();
    gaps_ = KSSatRect(Int64(Rect.Left) - client.Left, Int64(Rect.Top) - client.Top,
                      Int64(client.Right) - Rect.Right, Int64(client.Bottom) - Rect.Bottom);
    const Integer m = GuideMargin();

    if (SwarmState().Contains(wssLayingOut)) {
        pageRow_->Reserve(Rect, showPageNumbers_, m);
        if (band_->Count() == 0)
            UpdateLabels(true);
        TKSLabelPlacing placing;
        placing.Position = labelsPosition_;
        placing.Area = Rect;
        placing.Area.Bottom = pageRow_->Rect().Top;
        placing.Margin = m;
        placing.RowSpacing = RowSpacing();
        placing.ColSpacing = ColSpacing();
        placing.Gaps = gaps_;
        band_->Place(placing);
        pageRow_->GiveWayTo(band_->Rect(), labelsPosition_, showPageNumbers_, gaps_, Rect);
        RecheckHotLabel();
    }

    // What is left for the items.
    const TRect &band = band_->Rect();
    if (showPageNumbers_)
        Rect.Bottom = KSSat(Int64(pageRow_->Rect().Top) - gaps_.Bottom - 1);
    switch (labelsPosition_) {
    case tlpLeft:
        Rect.Left = KSSat(Int64(band.Right) + gaps_.Left + 1);
        break;
    case tlpRight:
        Rect.Right = KSSat(Int64(band.Left) - 1);
        break;
    case tlpTop:
        Rect.Top = KSSat(Int64(band.Bottom) + gaps_.Top + 1);
        Rect.Left = KSSat(Rect.Left + Int64(m) + gaps_.Left);
        Rect.Right = KSSat(Rect.Right - Int64(m) - gaps_.Right);
        break;
    }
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
    if (index >= 0 && band_->Caption(index) == was.Caption && LabelMetrics(index)->Prefix == was.Prefix)
        SetHotLabel(index);
}
