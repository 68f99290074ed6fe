// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Accessibility of controls that draw parts of their own (tags, labels,
// page numbers, path segments): the control describes its parts through
// TAccessibleParts, without knowing the toolkit, and the framework presents
// them to assistive technology as the children of the control's accessible
// object, with their role, texts, states, screen position and a press
// action.
//
// A control opts in by deriving from TAccessibleParts as well as from its
// control class. Parts are numbered from 0 in the order a reader should
// meet them; they are asked for afresh whenever assistive technology looks,
// so a control only has to announce changes (NotifyAccessible).
//
// Each part also has a key that names what it shows (a tag, a label, a
// page number) for as long as it shows it. Assistive technology meets one
// accessible object per key: a part showing something new is a new object,
// so a reader that caches what it has read hears of it, and an object whose
// key no part has any more is invalid instead of showing another part's
// texts.
//
// Sections: roles and states - one part - the parts of a control -
// announcements
#include "framework/controls/Control.h"
#include "framework/core/Sets.h"
#include <cstdint>

// ---------------------------------------------------------------- roles and states

enum TAccessibleRole {
    arClient,
    arList,
    arListItem,
    arPageTabList,
    arPageTab,
    arLink,
    arSeparator,
    arPushButton,
    arStaticText,
};

enum TAccessibleStateFlag {
    asSelected,   // chosen (a selected tag, the chosen label, the current page)
    asHotTracked, // under the pointer or the keyboard's current part
    asUnavailable,
    asFocused, // the keyboard's current part while the control has the focus
    asFocusable,
    asSelectable,
    asLinked,
};
using TAccessibleStates = TSet<TAccessibleStateFlag>;

// ---------------------------------------------------------------- one part

struct TAccessiblePart
{
    TAccessibleRole Role = arListItem;
    String Name;
    String Description;
    String Value;
    TAccessibleStates States;
    // Client coordinates of the control.
    TRect Bounds;
    // Whether the part has a press action.
    bool Pressable = true;
};

// ---------------------------------------------------------------- the parts of a control

// What a part shows, as a number the control chooses (an item's own
// number, a kind of part in the high bits and its own number below, ...).
using TAccessibleKey = uint64_t;

class TAccessibleParts
{
public:
    TAccessibleParts();
    virtual ~TAccessibleParts();
    TAccessibleParts(const TAccessibleParts &) = delete;
    TAccessibleParts &operator=(const TAccessibleParts &) = delete;

    // The role of the control itself.
    virtual TAccessibleRole AccessibleRole() const { return arClient; }
    // Texts of the control itself; empty texts leave the framework's own.
    virtual String AccessibleName() const { return String(); }
    virtual String AccessibleDescription() const { return String(); }
    virtual Integer AccessiblePartCount() const = 0;
    // Fills Part for Index (0 .. AccessiblePartCount() - 1); false for an
    // index that names no part.
    virtual bool GetAccessiblePart(Integer Index, TAccessiblePart &Part) const = 0;
    // The part that has the keyboard focus while the control has it, or -1.
    virtual Integer AccessibleFocusPart() const { return -1; }
    // Does what a click on part Index does; false when it has no press.
    virtual bool AccessiblePress(Integer Index) = 0;

    // The key of part Index (0 .. AccessiblePartCount() - 1). Without an
    // override a part is its position: the key is the index.
    virtual TAccessibleKey AccessiblePartKey(Integer Index) const
    {
        return static_cast<TAccessibleKey>(Index);
    }
    // The part that has Key now, or -1 when none has. Assistive technology
    // asks this for every object it reads, so it should not take longer
    // than looking up a table.
    virtual Integer AccessiblePartIndex(TAccessibleKey Key) const;
};

// ---------------------------------------------------------------- announcements

enum TAccessibleEvent {
    aeFocus,           // Part became the focused part
    aeSelection,       // Part became the one selected part
    aeSelectionAdd,    // Part joined the selected parts
    aeSelectionRemove, // Part left the selected parts
    aeSelectionWithin, // the selection changed somewhere (Part -1)
    aeStateChanged,    // Part's states changed
    aeNameChanged,     // the control's (Part -1) or a part's name changed
    aeDescriptionChanged,
    aeReorder, // the parts were replaced (a new page, a new layout)
};

// Whether assistive technology listens (the platform's screen reader
// support, or an update handler installed to watch the announcements);
// announcements that take work to prepare ask first.
bool AccessibilityActive();

// Tells assistive technology about a change of Control's parts (Part -1:
// the control itself). Costs nothing while no assistive technology listens.
// A reorder also lets go of the objects of parts that are gone.
void NotifyAccessible(TControl *Control, TAccessibleEvent Event, Integer Part = -1);

// Announces Part as focused once the event being handled is done: for a
// control that just took the focus, whose own focus the toolkit announces
// only after the control's enter handler ran, so that the reader hears the
// control first and its current part last. Nothing is announced when by
// then the control has lost the focus, or the part (known by its key) is
// gone or no longer the control's focused part.
void NotifyAccessibleFocusLater(TControl *Control, Integer Part);
