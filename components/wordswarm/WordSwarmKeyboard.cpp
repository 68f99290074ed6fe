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
// the page that overlap across the flow share a line.
//
// Sections: lines - moving - keys and focus
#include "components/wordswarm/WordSwarmControl.h"
#include "framework/controls/KeyCodes.h"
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

std::vector<TLine> ReadLines(const std::vector<TPlaced> &placed, bool vertical, bool rightToLeft)
{
    std::vector<TLine> lines;
    for (const TPlaced &p : placed) {
        const Integer lo = AcrossLo(p.R, vertical), hi = AcrossHi(p.R, vertical);
        if (lines.empty() || !(lo < lines.back().High && hi > lines.back().Low)) {
            lines.push_back(TLine{{}, lo, hi});
        } else {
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

TWordSwarmItem *TCustomWordSwarm::KeyTarget(Word Key)
{
    std::vector<TPlaced> placed;
    TTagItemLayout layout;
    for (TWordSwarmItem *item : PageItems()) {
        GetItemLayout(item, layout);
        placed.push_back(TPlaced{item, layout.ItemRect});
    }
    if (placed.empty())
        return nullptr;
    const bool vertical = direction_ == wsdVertical;
    const bool rtl = BiDiMode() == bdRightToLeft || BiDiMode() == bdRightToLeftNoAlign;
    const std::vector<TLine> lines = ReadLines(placed, vertical, rtl);

    std::vector<TWordSwarmItem *> sequence;
    for (const TLine &line : lines)
        for (const TPlaced &p : line.Items)
            sequence.push_back(p.Item);
    if (Key == VK_HOME)
        return sequence.front();
    if (Key == VK_END)
        return sequence.back();

    size_t lineIndex = 0, at = 0;
    bool found = false;
    for (size_t l = 0; l < lines.size() && !found; ++l)
        for (size_t i = 0; i < lines[l].Items.size(); ++i)
            if (lines[l].Items[i].Item == hoverItem_) {
                lineIndex = l;
                at = i;
                found = true;
                break;
            }
    // Without a current tag every move starts at the first one.
    if (!found)
        return sequence.front();

    const Word forward = vertical ? VK_DOWN : rtl ? VK_LEFT : VK_RIGHT;
    const Word backward = vertical ? VK_UP : rtl ? VK_RIGHT : VK_LEFT;
    const auto pos =
        static_cast<size_t>(std::find(sequence.begin(), sequence.end(), hoverItem_) - sequence.begin());
    if (Key == forward)
        return pos + 1 < sequence.size() ? sequence[pos + 1] : nullptr;
    if (Key == backward)
        return pos > 0 ? sequence[pos - 1] : nullptr;

    // Across the lines: the neighbouring line on the side the key points
    // to, and on it the tag nearest along the flow.
    Integer sign = 0;
    if (vertical)
        sign = Key == VK_RIGHT ? 1 : Key == VK_LEFT ? -1 : 0;
    else
        sign = Key == VK_DOWN ? 1 : Key == VK_UP ? -1 : 0;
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
    if (!Item)
        return;
    SetHoverItem(Item);
    if (AccessibilityActive() && Focused() && Item == hoverItem_)
        NotifyAccessible(this, aeFocus, AccessiblePartOf(Item));
}

// ---------------------------------------------------------------- keys and focus

void TCustomWordSwarm::KeyDown(Word &Key, TShiftState Shift)
{
    TGraphicControl::KeyDown(Key, Shift);
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
        return;
    switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
        if (hoverItem_ && AccessiblePartOf(hoverItem_) >= 0)
            ClickItem(hoverItem_);
        Key = 0;
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        const Integer page = pageIndex_ + (Key == VK_NEXT ? 1 : -1);
        Key = 0;
        if (page < 0 || page >= pageCount_)
            break;
        SetPageIndex(page);
        FocusItem(KeyTarget(VK_HOME));
        break;
    }
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        FocusItem(KeyTarget(Key));
        Key = 0;
        break;
    default:
        break;
    }
}

void TCustomWordSwarm::DoEnter()
{
    TGraphicControl::DoEnter();
    // Reached by the keyboard, the control shows where it stands; a click
    // that brings the focus leaves the tag under the pointer alone.
    if (hoverItem_ && AccessiblePartOf(hoverItem_) >= 0) {
        if (AccessibilityActive())
            NotifyAccessible(this, aeFocus, AccessiblePartOf(hoverItem_));
    } else if (!MouseInClient())
        FocusItem(KeyTarget(VK_HOME));
}

void TCustomWordSwarm::DoExit()
{
    TGraphicControl::DoExit();
    if (ComponentState().Contains(csDestroying))
        return;
    // The keyboard's tag goes with the focus; the pointer's stays.
    if (hoverItem_ && !MouseInClient())
        SetHoverItem(nullptr);
}

bool TCustomWordSwarm::GetFocusRect(TRect &Rect)
{
    if (!hoverItem_ || !hoverItem_->Visible())
        return false;
    TTagItemLayout layout;
    GetItemLayout(hoverItem_, layout);
    if (layout.Page != pageIndex_)
        return false;
    Rect = layout.HoverFrameRect;
    return true;
}
