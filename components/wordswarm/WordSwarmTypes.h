// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Enumerations, the state set, event types and small records shared by the
// tag cloud control and its parts.
#include "framework/core/Classes.h"
#include "framework/core/Geometry.h"
#include "framework/core/Types.h"
#include <functional>

class TCanvas;
class TWordSwarmItem;
// Shown by the component's own parts to reach the bookkeeping its classes
// share (defined in WordSwarmInternal.h, which is not installed).
class TWordSwarmInternalKey;

// Flow of fixed columns: rows of columns, or columns filled top to bottom.
enum TWordSwarmDirection { wsdHorizontal, wsdVertical };

// How the items are set out: in rows or columns over pages (waFlow), or
// packed tightly around the page's centre by their drawn shapes (waPacked).
enum TWordSwarmArrangement { waFlow, waPacked };

// What OnTagPositioning asks the layout to do before the item it places.
enum TTagItemBreakKind { tibNone, tibSpacer, tibPageBreak, tibColRowBreak };

// Internal state of the control (see TCustomWordSwarm::SwarmState).
enum TWordSwarmStateFlag {
    wssLayingOut,    // a layout pass is running
    wssFiltering,    // the filter is being applied
    wssSorting,      // the items are being sorted; change notices are ignored
    wssRemeasureAll, // the next pass measures every visible item
    wssOrderDirty,   // the item order no longer follows the sort rule
    wssLoading,      // items are being loaded from rows
    wssMetricsStale  // the font metrics cache is rebuilt at the next pass
};
using TWordSwarmState = TSet<TWordSwarmStateFlag>;

// Events. Sender is the control; an empty function is an unassigned event.
using TWordSwarmEvent = std::function<void(TObject *Sender, TWordSwarmItem *Item)>;
using TTagColorEvent = std::function<void(TObject *Sender, TWordSwarmItem *Item, TColor &Color)>;
using TTagFilterEvent = std::function<void(TObject *Sender, TWordSwarmItem *Item, bool &Allowed)>;
using TTagHintEvent = std::function<void(TObject *Sender, TWordSwarmItem *Item, String &HintText)>;
// Negative, 0 or positive, as Item1 sorts before, with or after Item2.
using TTagCompareEvent =
    std::function<Integer(TObject *Sender, TWordSwarmItem *Item1, TWordSwarmItem *Item2)>;
using TTagPositioningEvent =
    std::function<void(TObject *Sender, TWordSwarmItem *Item, Integer CWidth, Integer CHeight,
                       const TRect &PageRect, Integer &x, Integer &y, TTagItemBreakKind &breakKind)>;
using TTagCustomDraw =
    std::function<void(TObject *Sender, TCanvas *TargetCanvas, TWordSwarmItem *Item, TRect TextRect,
                       TRect &ItemRect, Cardinal &TextFlags, bool &DefaultDraw)>;
using TTagAdvancedCustomDraw =
    std::function<void(TObject *Sender, TCanvas *TargetCanvas, TWordSwarmItem *Item, TRect TextRect,
                       TRect &FrameRect, TRect &ItemRect, Cardinal &TextFlags, bool &DefaultDraw)>;
using TWordSwarmCustomPaint =
    std::function<void(TObject *Sender, TCanvas *TargetCanvas, TRect Rect, bool FullRepaint)>;

// Change notice of an item frame: Sender is the frame, Reason tells the owner
// how much work the change needs (see TTagItemFrame).
using TTagFrameChangeEvent = std::function<void(TObject *Sender, Integer Reason)>;

// The six rectangles of an item.
struct TWordSwarmItemBoxes
{
    TRect ItemRect;
    TRect HoverItemRect;
    TRect TextRect;
    TRect HoverTextRect;
    TRect FrameRect;
    TRect HoverFrameRect;
};

// A copy of one item's layout, filled by TCustomWordSwarm::GetItemLayout:
// its six rectangles, its font size and its page.
struct TTagItemLayout : TWordSwarmItemBoxes
{
    Integer FontSize = 0;
    Integer Page = -1;
};

// One loaded row, and the references the loader sorts.
struct TWordSwarmRecord
{
    String Caption;
    String Hint;
    Int64 Value = 0;
    Integer Tag = 0;
    Integer Data = 0;
};
using TWordSwarmRecords = std::vector<TWordSwarmRecord *>;
