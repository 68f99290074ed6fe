// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The parts of TPartTracker that are the same for every kind of part: the
// cursor swap, the keys, and the announcements.
//
// Sections: the cursor over hot parts - keys - the hot part
#include "framework/controls/PartTracker.h"
#include "framework/controls/KeyCodes.h"

// ---------------------------------------------------------------- the cursor over hot parts

THoverCursor::THoverCursor(TControl &Control) : control_(Control), saved_(Control.Cursor()) {}

void THoverCursor::Show(TCursor Cursor)
{
    if (control_.Cursor() != Cursor)
        saved_ = control_.Cursor();
    control_.SetCursor(Cursor);
}

void THoverCursor::Restore()
{
    control_.SetCursor(saved_);
}

// ---------------------------------------------------------------- keys

TPartMove PartMoveForKey(Word Key, TShiftState Shift, TPartFlow Flow)
{
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
        return pmNone;
    const bool columns = Flow == pfTopToBottom;
    // Along the flow and across it.
    const Word next = columns ? VK_DOWN : Flow == pfRightToLeft ? VK_LEFT : VK_RIGHT;
    const Word previous = columns ? VK_UP : Flow == pfRightToLeft ? VK_RIGHT : VK_LEFT;
    const Word nextLine = columns ? VK_RIGHT : VK_DOWN;
    const Word previousLine = columns ? VK_LEFT : VK_UP;
    switch (Key) {
    case VK_HOME:
        return pmFirst;
    case VK_END:
        return pmLast;
    case VK_NEXT:
        return pmNextPage;
    case VK_PRIOR:
        return pmPreviousPage;
    case VK_RETURN:
    case VK_SPACE:
        return pmPress;
    default:
        break;
    }
    if (Key == next)
        return pmNext;
    if (Key == previous)
        return pmPrevious;
    if (Key == nextLine)
        return pmNextLine;
    if (Key == previousLine)
        return pmPreviousLine;
    return pmNone;
}

// ---------------------------------------------------------------- the hot part

TPartTrackerBase::TPartTrackerBase(TGraphicControl &Control, THoverCursor *SharedCursor)
    : control_(Control), ownCursor_(Control), cursor_(SharedCursor ? SharedCursor : &ownCursor_)
{}

TPartTrackerBase::~TPartTrackerBase() = default;

void TPartTrackerBase::announce(TAccessibleEvent Event, Integer AccessibleIndex) const
{
    NotifyAccessible(&control_, Event, AccessibleIndex);
}

void TPartTrackerBase::announceFocusLater(Integer AccessibleIndex) const
{
    NotifyAccessibleFocusLater(&control_, AccessibleIndex);
}

bool TPartTrackerBase::dropsHotOnExit() const
{
    return !control_.ComponentState().Contains(csDestroying) && !control_.MouseInClient();
}
