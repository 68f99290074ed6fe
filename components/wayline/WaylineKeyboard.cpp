// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label's keys and accessible parts. The keyboard's current
// segment is the hovered one, so it has the hover look, and a click goes
// to it exactly as a press of the mouse would (OnPathClick with the path up
// to it). Assistive technology sees the segments that have text as links,
// named by their text and described by the path a press reports.
//
// Sections: segments - keys and focus - parts
#include "components/wayline/WaylineLabel.h"
#include "framework/controls/KeyCodes.h"
#include <algorithm>

// ---------------------------------------------------------------- segments

std::vector<Integer> TWaylineLabel::shownSegments() const
{
    std::vector<Integer> shown;
    for (Integer i = 0; i < SegmentCount(); ++i)
        if (!segments_[static_cast<size_t>(i)].Text.isEmpty())
            shown.push_back(i);
    return shown;
}

void TWaylineLabel::focusSegment(Integer Index)
{
    if (Index < 0)
        return;
    SetHoverIndex(Index);
    if (AccessibilityActive() && Focused())
        NotifyAccessible(this, aeFocus, AccessibleFocusPart());
}

void TWaylineLabel::ClickSegment(Integer Index)
{
    if (Index < 0 || Index >= SegmentCount() || segments_[static_cast<size_t>(Index)].Text.isEmpty())
        return;
    SetHoverIndex(Index);
    PathClick();
}

// ---------------------------------------------------------------- keys and focus

void TWaylineLabel::KeyDown(Word &Key, TShiftState Shift)
{
    TCustomLabel::KeyDown(Key, Shift);
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
        return;
    const std::vector<Integer> shown = shownSegments();
    if (shown.empty())
        return;
    const auto at = std::find(shown.begin(), shown.end(), hoverIndex_);
    const bool current = at != shown.end();
    const auto pos = static_cast<size_t>(at - shown.begin());
    // Segments run from the right edge right to left.
    const bool rtl = UseRightToLeftAlignment();
    const Word forward = rtl ? VK_LEFT : VK_RIGHT;
    const Word backward = rtl ? VK_RIGHT : VK_LEFT;
    if (Key == VK_HOME || (!current && Key == forward)) {
        focusSegment(shown.front());
        Key = 0;
    } else if (Key == VK_END || (!current && Key == backward)) {
        focusSegment(shown.back());
        Key = 0;
    } else if (Key == forward) {
        if (pos + 1 < shown.size())
            focusSegment(shown[pos + 1]);
        Key = 0;
    } else if (Key == backward) {
        if (pos > 0)
            focusSegment(shown[pos - 1]);
        Key = 0;
    } else if (Key == VK_RETURN || Key == VK_SPACE) {
        Key = 0;
        if (!current)
            return;
        ClickSegment(hoverIndex_);
        // A handler that shortens the path rebuilds the segments, which ends
        // the hover state: the keyboard stays at the same place, or at the
        // end of a path that became shorter.
        if (Focused() && hoverIndex_ < 0) {
            const std::vector<Integer> now = shownSegments();
            if (!now.empty())
                focusSegment(*std::min(std::lower_bound(now.begin(), now.end(), shown[pos]), now.end() - 1));
        }
    }
}

void TWaylineLabel::DoEnter()
{
    TCustomLabel::DoEnter();
    if (hoverIndex_ >= 0) {
        if (AccessibilityActive())
            NotifyAccessible(this, aeFocus, AccessibleFocusPart());
    } else if (!MouseInClient()) {
        const std::vector<Integer> shown = shownSegments();
        if (!shown.empty())
            focusSegment(shown.front());
    }
}

void TWaylineLabel::DoExit()
{
    TCustomLabel::DoExit();
    if (ComponentState().Contains(csDestroying))
        return;
    if (hoverIndex_ >= 0 && !MouseInClient())
        SetHoverIndex(-1);
}

bool TWaylineLabel::GetFocusRect(TRect &Rect)
{
    if (hoverIndex_ < 0 || hoverIndex_ >= SegmentCount())
        return false;
    Rect = segments_[static_cast<size_t>(hoverIndex_)].Rect;
    return true;
}

// ---------------------------------------------------------------- parts

Integer TWaylineLabel::AccessiblePartCount() const
{
    return static_cast<Integer>(shownSegments().size());
}

bool TWaylineLabel::GetAccessiblePart(Integer Index, TAccessiblePart &Part) const
{
    const std::vector<Integer> shown = shownSegments();
    if (Index < 0 || Index >= static_cast<Integer>(shown.size()))
        return false;
    const Integer segment = shown[static_cast<size_t>(Index)];
    Part = TAccessiblePart{};
    Part.Role = arLink;
    Part.Name = segments_[static_cast<size_t>(segment)].Text;
    Part.Description = PathTo(segment);
    Part.Bounds = segments_[static_cast<size_t>(segment)].Rect;
    Part.States.Include(asLinked);
    if (TabStop())
        Part.States.Include(asFocusable);
    if (segment == hoverIndex_) {
        Part.States.Include(asHotTracked);
        Part.States.Include(asFocused);
    }
    if (!Enabled())
        Part.States.Include(asUnavailable);
    return true;
}

Integer TWaylineLabel::AccessibleFocusPart() const
{
    const std::vector<Integer> shown = shownSegments();
    const auto at = std::find(shown.begin(), shown.end(), hoverIndex_);
    return at == shown.end() ? -1 : static_cast<Integer>(at - shown.begin());
}

bool TWaylineLabel::AccessiblePress(Integer Index)
{
    const std::vector<Integer> shown = shownSegments();
    if (!Enabled() || Index < 0 || Index >= static_cast<Integer>(shown.size()))
        return false;
    ClickSegment(shown[static_cast<size_t>(Index)]);
    return true;
}
