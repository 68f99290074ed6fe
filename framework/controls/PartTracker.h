// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Controls that draw parts of their own and let the pointer and the keyboard
// reach them one at a time (the tags of a tag cloud, the labels and page
// numbers of an index, the segments of a path) share what follows from
// that:
//
//   the hot part   the part under the pointer, which is also the keyboard's
//                  current part; the control is told when it changes
//   the cursor     the control's hover cursor while a part is hot, and the
//                  cursor it replaced once none is
//   stepping       which move a key asks for, and where a move along a line
//                  of parts leads
//   announcements  the focused part and the selection, as assistive
//                  technology hears of them (Accessibility.h)
//
// A control owns one TPartTracker for each kind of part it has, and drives
// it from its own handlers; hit testing, what a hot part looks like and what
// a key does beyond moving stay with the control:
//
//   MouseMove      Tracker.SetHot(PartAt(X, Y), HoverCursor())
//   CMMouseLeave   Tracker.ClearHot()
//   KeyDown        PartMoveForKey, then StepAlong (or the control's own
//                  geometry for moves across lines), then Tracker.Focus
//   DoEnter        Tracker.FocusEntered(first part, HoverCursor())
//   DoExit         Tracker.FocusLeft()
//   a part goes    Tracker.Removing(Part), before the part is freed
//
// Nothing here allocates while the pointer moves: a move over the hot part,
// or over no part while none is hot, changes nothing and calls nothing.
//
// Sections: the cursor over hot parts - keys and steps - the hot part
#include "framework/controls/Accessibility.h"
#include "framework/controls/GraphicControl.h"
#include <functional>
#include <utility>

// ---------------------------------------------------------------- the cursor over hot parts

// Shows a hover cursor on a control while one of its parts is hot and gives
// back the cursor it replaced afterwards. Two kinds of part of one control
// that hand the hover cursor over to each other share one THoverCursor, so
// that the cursor given back is the control's own, not the hover cursor.
class THoverCursor
{
public:
    // Remembers Control's present cursor as the one to give back.
    explicit THoverCursor(TControl &Control);
    THoverCursor(const THoverCursor &) = delete;
    THoverCursor &operator=(const THoverCursor &) = delete;

    // Shows Cursor. The control's own cursor is remembered first, unless the
    // control shows Cursor already (another hot part did it): the cursor
    // from before that part stays the one to give back.
    void Show(TCursor Cursor);
    // Gives back the cursor Show remembered last.
    void Restore();
    // The cursor Restore gives back.
    TCursor Saved() const { return saved_; }

private:
    TControl &control_;
    TCursor saved_;
};

// ---------------------------------------------------------------- keys and steps

// What a key asks of the keyboard's current part.
enum TPartMove {
    pmNone,
    pmFirst,        // Home
    pmLast,         // End
    pmNext,         // the next part along the flow
    pmPrevious,     // the previous part along the flow
    pmNextLine,     // the next row (column) across the flow
    pmPreviousLine, // the previous row (column)
    pmNextPage,     // Page Down
    pmPreviousPage, // Page Up
    pmPress,        // Enter or Space: a click on the current part
};

// How a control's parts follow each other on the screen.
enum TPartFlow {
    pfLeftToRight, // rows read from the left: Right is next, Down the next row
    pfRightToLeft, // rows read from the right: Left is next, Down the next row
    pfTopToBottom, // columns read from the top: Down is next, Right the next column
};

// The move Key asks for in a control whose parts run as Flow says; pmNone
// for other keys, and for every key while Ctrl or Alt is held (those
// combinations are left to the control and the form).
TPartMove PartMoveForKey(Word Key, TShiftState Shift, TPartFlow Flow);

// Where a move along a line of Count parts, numbered 0 .. Count - 1, leads
// from part Current (a number outside the line: no current part). Parts for
// which Reachable(Index) is false are passed over; the current part itself
// need not be reachable.
//   pmFirst, pmLast        the first / last reachable part
//   pmNext, pmPrevious     the nearest reachable part after / before
//                          Current; without a current part the first / last
// -1 for a move past the end of the line, a line without reachable parts
// and every other move: the keyboard's part then stays where it is.
template <class Reachable>
Integer StepAlong(Integer Count, Integer Current, TPartMove Move, Reachable &&reachable)
{
    const bool current = Current >= 0 && Current < Count;
    Integer from = 0;
    Integer step = 1;
    switch (Move) {
    case pmFirst:
        from = -1;
        break;
    case pmLast:
        from = Count;
        step = -1;
        break;
    case pmNext:
        from = current ? Current : -1;
        break;
    case pmPrevious:
        from = current ? Current : Count;
        step = -1;
        break;
    default:
        return -1;
    }
    for (Integer i = from + step; i >= 0 && i < Count; i += step)
        if (reachable(i))
            return i;
    return -1;
}

// StepAlong over a line whose parts are all reachable.
inline Integer StepAlong(Integer Count, Integer Current, TPartMove Move)
{
    return StepAlong(Count, Current, Move, [](Integer) { return true; });
}

// ---------------------------------------------------------------- the hot part

// The part of TPartTracker that does not depend on how parts are named.
class TPartTrackerBase
{
public:
    TPartTrackerBase(const TPartTrackerBase &) = delete;
    TPartTrackerBase &operator=(const TPartTrackerBase &) = delete;

    TGraphicControl &Control() const { return control_; }
    // The cursor over this tracker's parts (shared, or the tracker's own).
    THoverCursor &Cursor() const { return *cursor_; }

protected:
    TPartTrackerBase(TGraphicControl &Control, THoverCursor *SharedCursor);
    ~TPartTrackerBase();

    // Tells assistive technology of Event on the control's accessible part
    // AccessibleIndex (-1: the control itself).
    void announce(TAccessibleEvent Event, Integer AccessibleIndex) const;
    // Announces the accessible part AccessibleIndex as focused once the
    // event being handled is done (NotifyAccessibleFocusLater).
    void announceFocusLater(Integer AccessibleIndex) const;
    // Whether the hot part goes with the keyboard focus: the control lost it
    // while the pointer is elsewhere, and is not being destroyed.
    bool dropsHotOnExit() const;

private:
    TGraphicControl &control_;
    THoverCursor ownCursor_;
    THoverCursor *cursor_;
};

// The hot part of one kind of part of a control, named by Part: an index, a
// pointer, anything cheap to copy and compare. None names no part.
//
// The control is told of every change of the hot part through the change
// handler (SetOnChange), after the new part is stored and the cursor
// switched: the handler repaints the old and the new part and raises the
// control's own events. An error it raises reaches whoever changed the hot
// part; the change itself is done by then.
//
// Announcements number the parts as the control's accessible parts do,
// through the index function (SetAccessibleIndex); without one nothing is
// announced.
template <class Part> class TPartTracker : public TPartTrackerBase
{
public:
    // Told after the hot part changed; Old is the part that was hot before.
    using TChangeHandler = std::function<void(Part Old)>;
    // The number of a part among the control's accessible parts, -1 for a
    // part that is none of them.
    using TAccessibleIndex = std::function<Integer(Part)>;

    // Tracks parts of Control; None names no part. SharedCursor: a
    // THoverCursor shared with the control's other trackers; null: the
    // tracker's own, which remembers Control's cursor from now.
    TPartTracker(TGraphicControl &Control, Part None, THoverCursor *SharedCursor = nullptr)
        : TPartTrackerBase(Control, SharedCursor), none_(None), hot_(None)
    {}

    void SetOnChange(TChangeHandler Handler) { onChange_ = std::move(Handler); }
    void SetAccessibleIndex(TAccessibleIndex Index) { accessibleIndex_ = std::move(Index); }

    // ---- the hot part
    // The hot part, or None. A reference to the tracker's own record, so that
    // a reader holding it sees later changes (the layout pass does).
    const Part &Hot() const { return hot_; }
    bool HasHot() const { return !(hot_ == none_); }
    Part None() const { return none_; }

    // Makes P the hot part (None: no part): shows HoverCursor while a part
    // is hot, gives the replaced cursor back when none is, then tells the
    // control. Returns whether the hot part changed; setting the hot part
    // again does nothing.
    bool SetHot(Part P, TCursor HoverCursor)
    {
        if (P == hot_)
            return false;
        const Part old = hot_;
        hot_ = P;
        if (HasHot())
            Cursor().Show(HoverCursor);
        else
            Cursor().Restore();
        if (onChange_)
            onChange_(old);
        return true;
    }
    // No part is hot any more; the control is told as by SetHot.
    bool ClearHot() { return SetHot(none_, crDefault); }

    // P is going away: when it is hot, the hot state ends as by ClearHot,
    // while P can still be looked at by the change handler. No reference to
    // P is kept afterwards, even when the handler raises an error.
    void Removing(Part P)
    {
        if (!(P == none_) && P == hot_)
            ClearHot();
    }
    // Ends the hot state without telling the control, giving the cursor
    // back: for a control that drops all its parts at once and repaints
    // anyway, or one whose change handler failed while a part went away.
    void Drop()
    {
        if (!HasHot())
            return;
        hot_ = none_;
        Cursor().Restore();
    }
    // Forgets the hot part without touching the control at all (for a
    // control being destroyed, or parts that are rebuilt with their cursor
    // left to the control).
    void Forget() { hot_ = none_; }

    // ---- the keyboard
    // Makes P the keyboard's current part, which is the hot part, and
    // announces it as focused while the control has the focus (unless the
    // change handler moved the hot part elsewhere). None does nothing.
    void Focus(Part P, TCursor HoverCursor)
    {
        if (P == none_)
            return;
        SetHot(P, HoverCursor);
        if (Control().Focused() && P == hot_)
            announcePart(aeFocus, P);
    }
    // The control got the keyboard focus. A hot part that is one of the
    // accessible parts stays; otherwise, unless the pointer is over the
    // control (a click brought the focus, and what lies under the pointer
    // decides), the part First() returns becomes the current one. First is
    // called only then. The current part is announced as focused after the
    // toolkit has announced the control's own focus, so that a reader
    // speaks it last.
    template <class FirstPart> void FocusEntered(FirstPart &&First, TCursor HoverCursor)
    {
        const Integer at = HasHot() ? accessibleIndex(hot_) : -1;
        if (at < 0 && !Control().MouseInClient()) {
            const Part first = First();
            if (!(first == none_))
                SetHot(first, HoverCursor);
        }
        if (HasHot() && AccessibilityActive())
            announceFocusLater(accessibleIndex(hot_));
    }
    // The control lost the keyboard focus: the keyboard's part goes with it,
    // the pointer's stays.
    void FocusLeft()
    {
        if (HasHot() && dropsHotOnExit())
            ClearHot();
    }

    // ---- announcements
    // The number of P among the accessible parts, -1 when it is none of them.
    Integer AccessibleIndex(Part P) const { return accessibleIndex(P); }
    // Selected is now the one selected part; a part that is not accessible
    // (None included) announces a change of the selection as a whole.
    void AnnounceSelection(Part Selected) const
    {
        if (!AccessibilityActive())
            return;
        const Integer at = accessibleIndex(Selected);
        if (at >= 0)
            announce(aeSelection, at);
        else
            announce(aeSelectionWithin, -1);
    }
    // P joined (Joined) or left the selected parts.
    void AnnounceSelectionChange(Part P, bool Joined) const
    {
        if (!AccessibilityActive())
            return;
        const Integer at = accessibleIndex(P);
        if (at < 0)
            announce(aeSelectionWithin, -1);
        else
            announce(Joined ? aeSelectionAdd : aeSelectionRemove, at);
    }

private:
    Integer accessibleIndex(Part P) const { return accessibleIndex_ ? accessibleIndex_(P) : -1; }
    void announcePart(TAccessibleEvent Event, Part P) const
    {
        if (AccessibilityActive())
            announce(Event, accessibleIndex(P));
    }

    Part none_;
    Part hot_;
    TChangeHandler onChange_;
    TAccessibleIndex accessibleIndex_;
};
