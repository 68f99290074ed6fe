// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyboard, while TabStop lets the control take the focus. The current
// tag of the keyboard is the hover item, so that it has the hover look and
// a click (Enter, Space) goes to it exactly as under the pointer; the
// platform's focus mark is drawn around it while the control has the focus.
//
//   Left / Right        along the row, in reading order (mirrored for a
//                       right-to-left BiDiMode); past the end of a row on
//                       to the next or previous one
//   Up / Down           the nearest tag of the row above / below
//                       (vertical direction: along the column, and Left /
//                       Right to the nearest tag of the next column)
//   Home / End          the first / last tag of the page
//   Page Up / Down      the previous / next page, with its first tag
//   Enter, Space        a click on the current tag
//
// Rows (columns) are read from the placed rectangles: consecutive tags of
// the page that overlap across the flow share a line. Packed tags are read
// in rows the same way, from the page's reading order (PageItems). Which move a key asks
// for, the steps along the reading order, and the focus with its
// announcements are the part tracker's (PartTracker.h).
//
// Sections: lines - moving - keys and focus
#include "components/wordswarm/WordSwarmControl.h"
#include <algorithm>
#include <cstdlib>

namespace {

// ---------------------------------------------------------------- lines

struct TPlaced
{
    TWordSwarmItem *Item = nullptr;
    TRect R;
};

struct TLine
{
    std::vector<TPlaced> Items; // in reading order
    Integer Low = 0, High = 0;  // extent across the flow
};

// Along the flow (Lo, Hi) and across it.
Integer AlongLo(const TRect &r, bool vertical)
{
    return vertical ? r.Top : r.Left;
}
Integer AlongHi(const TRect &r, bool vertical)
{
    return vertical ? r.Bottom : r.Right;
}
Integer AcrossLo(const TRect &r, bool vertical)
{
    return vertical ? r.Left : r.Top;
}
Integer AcrossHi(const TRect &r, bool vertical)
{
    return vertical ? r.Right : r.Bottom;
}

// Anchored (packed pages): a line keeps the extent of its first item and
// takes the items whose middles lie within it (TCustomWordSwarm::ReadingOrder).
std::vector<TLine> ReadLines(std::vector<TPlaced> placed, bool vertical, bool rightToLeft, bool anchored)
{
    // Anchored lines start at the highest item left, as the reading order's do.
    if (anchored)
        std::stable_sort(placed.begin(), placed.end(), [](const TPlaced &a, const TPlaced &b) {
            return a.R.Top != b.R.Top ? a.R.Top < b.R.Top : a.R.Left < b.R.Left;
        });
    std::vector<TLine> lines;
    for (const TPlaced &p : placed) {
        const Integer lo = AcrossLo(p.R, vertical), hi = AcrossHi(p.R, vertical);
        const bool apart =
            anchored ? lines.empty() || (lo + hi) / 2 < lines.back().Low || (lo + hi) / 2 >= lines.back().High
                     : lines.empty() || !(lo < lines.back().High && hi > lines.back().Low);
        if (apart) {
            lines.push_back(TLine{{}, lo, hi});
        } else if (!anchored) {
            lines.back().Low = std::min(lines.back().Low, lo);
            lines.back().High = std::max(lines.back().High, hi);
        }
        lines.back().Items.push_back(p);
    }
    // A row is read from its left end, or from its right end right to left;
    // a column from the top.
    const bool descending = rightToLeft && !vertical;
    for (TLine &line : lines)
        std::stable_sort(line.Items.begin(), line.Items.end(), [&](const TPlaced &a, const TPlaced &b) {
            return descending ? AlongHi(a.R, vertical) > AlongHi(b.R, vertical)
                              : AlongLo(a.R, vertical) < AlongLo(b.R, vertical);
        });
    return lines;
}

Integer Centre2(Integer lo, Integer hi)
{
    return lo + hi;
}

} // namespace

// ---------------------------------------------------------------- moving

TWordSwarmItem *TCustomWordSwarm::KeyTarget(TPartMove Move)
{
    std::vector<TPlaced> placed;
    TTagItemLayout layout;
    for (TWordSwarmItem *item : PageItems()) {
        GetItemLayout(item, layout);
        placed.push_back(TPlaced{item, layout.ItemRect});
    }
    if (placed.empty())
        return nullptr;
    const bool vertical = direction_ == wsdVertical && arrangement_ == waFlow;
    const bool rtl = BiDiMode() == bdRightToLeft || BiDiMode() == bdRightToLeftNoAlign;
    const std::vector<TLine> lines = ReadLines(placed, vertical, rtl, arrangement_ == waPacked);

    std::vector<TWordSwarmItem *> sequence;
    for (const TLine &line : lines)
        for (const TPlaced &p : line.Items)
            sequence.push_back(p.Item);
    const auto count = static_cast<Integer>(sequence.size());
    if (Move == pmFirst || Move == pmLast)
        return sequence[static_cast<size_t>(StepAlong(count, -1, Move))];

    size_t lineIndex = 0, at = 0;
    bool found = false;
    for (size_t l = 0; l < lines.size() && !found; ++l)
        for (size_t i = 0; i < lines[l].Items.size(); ++i)
            if (lines[l].Items[i].Item == HoverItem()) {
                lineIndex = l;
                at = i;
                found = true;
                break;
            }
    // Without a current tag every move starts at the first one.
    if (!found)
        return sequence.front();

    if (Move == pmNext || Move == pmPrevious) {
        const auto pos =
            static_cast<Integer>(std::find(sequence.begin(), sequence.end(), HoverItem()) - sequence.begin());
        const Integer to = StepAlong(count, pos, Move);
        return to < 0 ? nullptr : sequence[static_cast<size_t>(to)];
    }

    // Across the lines: the neighbouring line on the side the move points
    // to, and on it the tag nearest along the flow.
    const Integer sign = Move == pmNextLine ? 1 : Move == pmPreviousLine ? -1 : 0;
    if (sign == 0)
        return nullptr;
    const TLine &current = lines[lineIndex];
    const Integer here = Centre2(current.Low, current.High);
    const TLine *target = nullptr;
    for (const size_t l : {lineIndex - 1, lineIndex + 1}) {
        if (l >= lines.size())
            continue;
        const Integer there = Centre2(lines[l].Low, lines[l].High);
        if ((there - here) * sign > 0 &&
            (!target || std::abs(there - here) < std::abs(Centre2(target->Low, target->High) - here)))
            target = &lines[l];
    }
    if (!target)
        return nullptr;
    const TRect &from = current.Items[at].R;
    const Integer mid = Centre2(AlongLo(from, vertical), AlongHi(from, vertical));
    const TPlaced *best = nullptr;
    Integer bestDistance = 0;
    for (const TPlaced &p : target->Items) {
        const Integer d = std::abs(Centre2(AlongLo(p.R, vertical), AlongHi(p.R, vertical)) - mid);
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best ? best->Item : nullptr;
}

void TCustomWordSwarm::FocusItem(TWordSwarmItem *Item)
{
    hover_.Focus(Item, hoverCursor_);
}

// ---------------------------------------------------------------- keys and focus

void TCustomWordSwarm::KeyDown(Word &Key, TShiftState Shift)
{
    TGraphicControl::KeyDown(Key, Shift);
    const bool rtl = BiDiMode() == bdRightToLeft || BiDiMode() == bdRightToLeftNoAlign;
    const TPartMove move = PartMoveForKey(Key, Shift,
                                          direction_ == wsdVertical && arrangement_ == waFlow ? pfTopToBottom
                                          : rtl                                               ? pfRightToLeft
                                                : pfLeftToRight);
    switch (move) {
    case pmNone:
        break;
    case pmPress:
        if (HoverItem() && AccessiblePartOf(HoverItem()) >= 0)
            ClickItem(HoverItem());
        Key = 0;
        break;
    case pmPreviousPage:
    case pmNextPage: {
        const Integer page = pageIndex_ + (move == pmNextPage ? 1 : -1);
        Key = 0;
        if (page < 0 || page >= pageCount_)
            break;
        SetPageIndex(page);
        FocusItem(KeyTarget(pmFirst));
        break;
    }
    default:
        FocusItem(KeyTarget(move));
        Key = 0;
        break;
    }
}

void TCustomWordSwarm::DoEnter()
{
    TGraphicControl::DoEnter();
    // Reached by the keyboard, the control shows where it stands; a click
    // that brings the focus leaves the tag under the pointer alone.
    hover_.FocusEntered([this] { return KeyTarget(pmFirst); }, hoverCursor_);
}

void TCustomWordSwarm::DoExit()
{
    TGraphicControl::DoExit();
    // The keyboard's tag goes with the focus; the pointer's stays.
    hover_.FocusLeft();
}

bool TCustomWordSwarm::GetFocusRect(TRect &Rect)
{
    TWordSwarmItem *hover = HoverItem();
    if (!hover || !hover->Visible())
        return false;
    TTagItemLayout layout;
    GetItemLayout(hover, layout);
    if (layout.Page != pageIndex_)
        return false;
    Rect = layout.HoverFrameRect;
    return true;
}
