// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TKSPageRow: the keyword index's row of page numbers at the bottom of the
// page. It takes its room, gives way to the label band, lays out the number
// boxes that painting, hit testing and accessibility share, and paints them
// as tabs or buttons.
//
// The row knows nothing of the control: what it shows (pages, the current
// page, its style) comes in a TKSPageRowView the control fills.
//
// Sections: view - TKSPageRow
#include "components/keyshelf/KeyShelfGuides.h"
#include <vector>

// ---------------------------------------------------------------- view

// What the row shows now, filled by the control.
struct TKSPageRowView
{
    bool Shown = true; // ShowPageNumbers
    TKSPageNumberStyle Style = pnsTabs;
    Integer Pages = 1;
    Integer Current = 0; // zero-based
    // Room around a number's text (the label frames' margin).
    Integer Margin = 0;
    // Space between page buttons.
    Integer ColSpacing = 0;
    // Distances per side between the client rectangle and the page rectangle.
    TRect Gaps;
};

// ---------------------------------------------------------------- TKSPageRow

class TKSPageRow
{
public:
    const TRect &Rect() const { return rect_; }
    // Size of "gM" in the control's font: the unit of number boxes.
    TSize DigitSize() const { return digitSize_; }
    void MeasureDigits(const TFont &ControlFont);

    // ---- placing
    // Takes a row at the bottom of PageRect high enough for a number in its
    // box, or, when Shown is false, an empty row along the bottom edge.
    void Reserve(const TRect &PageRect, bool Shown, Integer Margin);
    // Gives way to the placed label band: beside a band on the left or right
    // the shown row starts or ends at the band's line; a band that reaches
    // below the row's top leaves no room for it (an empty row along the
    // bottom edge of PageRect).
    void GiveWayTo(const TRect &Band, TKSLabelsPosition Position, bool Shown, const TRect &Gaps,
                   const TRect &PageRect);

    // ---- number boxes
    // Width of the box of page number Page (counted from 1).
    Integer BoxWidth(Integer Page, Integer Margin) const;
    // The number boxes the row shows, left to right. When the row is wide
    // enough for every number they are pages 1, 2, ... in order; when it is
    // not, a run of numbers around the current page (or the next or the
    // first page's number where that is all there is room for), so that
    // every page whose number fits the row can be reached by stepping from
    // number to number. None while the label band has taken the row.
    std::vector<TKSPageBox> Boxes(const TKSPageRowView &View) const;
    // The zero-based page whose number box holds a client point, or -1.
    Integer PageAt(const TPoint &P, const TKSPageRowView &View) const;

    // ---- painting
    // The line along the row's top (open below the current tab) and the
    // numbers as tabs or buttons. Background is the colour behind the row,
    // which tab dividers are blended with.
    void Paint(const TKSGuideCanvas &Target, const TKSGuideLook &Look, const TKSPageRowView &View,
               TColor Background) const;

private:
    TRect rect_;
    TSize digitSize_;
};
