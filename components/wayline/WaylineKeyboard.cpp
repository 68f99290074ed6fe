// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label's keys and accessible parts. The keyboard's current
// segment is the hovered one, so it has the hover look, and a click goes
// to it exactly as a press of the mouse would (OnPathClick with the path up
// to it). Assistive technology sees the segments that have text as links,
// named by their text and described by the path a press reports.
//
// The hover state, its cursor, the stepping and the announcements of the
// focused segment are the part tracker's (PartTracker.h).
//
// Sections: segments - keys and focus - parts
#include "components/wayline/WaylineLabel.h"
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

Integer TWaylineLabel::accessiblePartOf(Integer Index) const
{
    const std::vector<Integer> shown = shownSegments();
    const auto at = std::find(shown.begin(), shown.end(), Index);
    return at == shown.end() ? -1 : static_cast<Integer>(at - shown.begin());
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
    // Segments run from the right edge right to left.
    const TPartMove move =
        PartMoveForKey(Key, Shift, UseRightToLeftAlignment() ? pfRightToLeft : pfLeftToRight);
    if (move != pmFirst && move != pmLast && move != pmNext && move != pmPrevious && move != pmPress)
        return;
    const std::vector<Integer> shown = shownSegments();
    if (shown.empty())
        return;
    Key = 0;
    const Integer pos = accessiblePartOf(HoverIndex());
    if (move != pmPress) {
        if (const Integer to = StepAlong(static_cast<Integer>(shown.size()), pos, move); to >= 0)
            hover_.Focus(shown[static_cast<size_t>(to)], hoverCursor_);
        return;
    }
    if (pos < 0)
        return;
    ClickSegment(HoverIndex());
    // A handler that shortens the path rebuilds the segments, which ends the
    // hover state: the keyboard stays at the same place, or at the end of a
    // path that became shorter.
    if (Focused() && HoverIndex() < 0) {
        const std::vector<Integer> now = shownSegments();
        if (!now.empty())
            hover_.Focus(*std::min(std::lower_bound(now.begin(), now.end(), shown[static_cast<size_t>(pos)]),
                                   now.end() - 1),
                         hoverCursor_);
    }
}

void TWaylineLabel::DoEnter()
{
    TCustomLabel::DoEnter();
    hover_.FocusEntered(
        [this] {
            const std::vector<Integer> shown = shownSegments();
            return shown.empty() ? -1 : shown.front();
        },
        hoverCursor_);
}

void TWaylineLabel::DoExit()
{
    TCustomLabel::DoExit();
    hover_.FocusLeft();
}

bool TWaylineLabel::GetFocusRect(TRect &Rect)
{
    const Integer hover = HoverIndex();
    if (hover < 0 || hover >= SegmentCount())
        return false;
    Rect = segments_[static_cast<size_t>(hover)].Rect;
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
    if (segment == HoverIndex()) {
        Part.States.Include(asHotTracked);
        Part.States.Include(asFocused);
    }
    if (!Enabled())
        Part.States.Include(asUnavailable);
    return true;
}

Integer TWaylineLabel::AccessibleFocusPart() const
{
    return accessiblePartOf(HoverIndex());
}

bool TWaylineLabel::AccessiblePress(Integer Index)
{
    const std::vector<Integer> shown = shownSegments();
    if (!Enabled() || Index < 0 || Index >= static_cast<Integer>(shown.size()))
        return false;
    ClickSegment(shown[static_cast<size_t>(Index)]);
    return true;
}
