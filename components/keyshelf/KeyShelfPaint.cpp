// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Painting of the index after the items: the label band (labels and the line
// that separates the band from the items) and the page number row, each
// where it meets the area being repainted. Texts go through the base
// control's caption routine, so they glow like the items. Painting reads
// what the layout stored; it measures nothing.
#include "components/keyshelf/KeyShelf.h"
#include "components/keyshelf/KeyShelfLabelBand.h"
#include "components/keyshelf/KeyShelfPageRow.h"

void TKeyShelf::DrawItems(TCanvas *Canvas, const TRect &Rect)
{
    TCustomWordSwarm::DrawItems(Canvas, Rect);

    const TKSGuideCanvas target{Canvas, Rect, !Enabled(), DrawTextBiDiModeFlags(KSGuideTextFlags), *this};
    const TKSGuideLook look = GuideLook();
    TRect common;
    if (IntersectRect(common, Rect, band_->Rect()))
        band_->Paint(target, look, HotLabel(), labelsPosition_, gaps_);
    if (showPageNumbers_ && IntersectRect(common, Rect, pageRow_->Rect()))
        pageRow_->Paint(target, look, PageRowView(), Transparent() ? clBtnFace : Color());
}
