// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The tags of a cloud: TWordSwarmItem (one weighted caption with its computed
// look and layout) and TWordSwarmItems (the control's sorted collection with
// caption lookup and the add-or-update operations).
//
// Every item change that affects the picture ends in a change notice of the
// collection; the collection turns it into the control's change cycle
// (re-sort when the order became invalid, the OnItemsChange listener, a
// layout pass with repaint).
#include "components/wordswarm/WordSwarmCaptionIndex.h"
#include "components/wordswarm/WordSwarmDefaults.h"
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/Classes.h"
#include <array>
#include <cstdint>
#include <vector>

class TCustomWordSwarm;
class TWordSwarmItems;

// One item's layout results, and the copies of its inputs the layout pass
// works from. The collection keeps one record per item in a table that a
// pass writes in list order (TWordSwarmLayoutTable), so that the pass
// streams through memory instead of visiting each item's own heap block.
//
// The rectangles are kept relative to the item's place (X, Y), which is
// where the flow's pen stood when it placed the item, moved by whatever
// moved the item as a whole afterwards (row alignment, common baselines,
// vertical alignment). Their shape relative to the pen depends only on the
// item's extents, its font sizes and the control's settings, so a pass in
// which none of these changed (a resize) reuses the shape and writes only
// the place. Shape names the pass settings the boxes were made under (see
// the layout pass; 0: not to be reused). Sums wrap like the unsigned
// numbers of the same width, so any rectangle read back is exactly the one
// written.
struct TWordSwarmItemLayout
{
    Integer X = 0;
    Integer Y = 0;
    TWordSwarmItemBoxes Boxes;
    Integer TextWidth = 0;
    Integer TextHeight = 0;
    Integer HoverTextWidth = 0;
    Integer HoverTextHeight = 0;
    Integer Page = -1;
    Integer Row = -1;
    // The item's FontSize, Visible and NeedsMeasure as the pass's first walk
    // found them.
    Integer FontSize = 0;
    uint32_t Shape = 0;
    bool Visible = true;
    bool NeedsMeasure = true;
    // The packed arrangement drew the item turned on its side (reading
    // bottom to top); its boxes are the turned ones.
    bool Turned = false;

    static constexpr Integer Add(Integer a, Integer b) { return Integer(uint32_t(a) + uint32_t(b)); }
    static constexpr Integer Sub(Integer a, Integer b) { return Integer(uint32_t(a) - uint32_t(b)); }
    // One of the Boxes where it is on the control.
    constexpr TRect At(const TRect &r) const
    {
        return {Add(r.Left, X), Add(r.Top, Y), Add(r.Right, X), Add(r.Bottom, Y)};
    }
    // All six where they are on the control.
    constexpr TWordSwarmItemBoxes Placed() const
    {
        return {At(Boxes.ItemRect),      At(Boxes.HoverItemRect), At(Boxes.TextRect),
                At(Boxes.HoverTextRect), At(Boxes.FrameRect),     At(Boxes.HoverFrameRect)};
    }
    // Stores a rectangle given where it is on the control; the boxes are no
    // longer a shape a pass may reuse.
    void Put(TRect &box, const TRect &r)
    {
        box = {Sub(r.Left, X), Sub(r.Top, Y), Sub(r.Right, X), Sub(r.Bottom, Y)};
        Shape = 0;
    }
    // Moves the item as a whole.
    void Move(Integer dx, Integer dy)
    {
        X = Add(X, dx);
        Y = Add(Y, dy);
    }
};

// The collection's layout table: the items' layout records, in the order
// of the item list as the last pass's first walk found it, and what that
// walk found. The layout pass writes it; an item reads its record through
// its slot (TWordSwarmItem::LayoutSlot).
struct TWordSwarmLayoutTable
{
    // The items' layout records, indexed by their slots. A pass gives the
    // item at list index k slot k; items added since have no slot, and the
    // records of items freed since are read by no one.
    std::vector<TWordSwarmItemLayout> Records;
    // The item list as the last walk of a pass found it: record k was
    // written for item k of it (the pass compares it with the list to see
    // whether the items moved).
    std::vector<void *> List;
    // Some item's value, visibility or NeedsMeasure changed, or items came or
    // went, since the last pass read them; else the records' copies and the
    // value range below still hold.
    bool Stale = true;
    Int64 Lo = 0;
    Int64 Hi = 0;
    // The settings that shape an item's boxes in the row flow as the last
    // pass found them, and the stamp records made under them carry (Shape).
    std::array<Int64, 14> ShapeKey{};
    uint32_t Shape = 0;
};

class TWordSwarmItem : public TCollectionItem
{
public:
    explicit TWordSwarmItem(TCollection *Collection);
    // Tells the control that the item goes, so that it never keeps a hover or
    // selected reference to a freed item (whatever path frees it).
    ~TWordSwarmItem() override;

    void Assign(TPersistent *Source) override;
    String GetDisplayName() override;
    // Copies a loaded row. Without Notify nothing is reported to the
    // collection and the order is not checked (the loader orders the rows).
    void AssignRecord(const TWordSwarmRecord &Record, bool Notify);

    // Moves the item within its collection (with the framework's change notice).
    void SetIndex(Integer Value) override;

    // ---- published properties
    const String &Caption() const { return caption_; }
    virtual void SetCaption(const String &Value);
    const String &Hint() const { return hint_; }
    virtual void SetHint(const String &Value);
    Integer Tag() const { return tag_; }
    void SetTag(Integer Value) { tag_ = Value; }
    Int64 Value() const { return value_; }
    virtual void SetValue(Int64 Value);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool Value);
    bool Selected() const { return selected_; }
    virtual void SetSelected(bool Value);

    // The owning collection and its control (null for a free-standing collection).
    TWordSwarmItems *Items() const;
    TCustomWordSwarm *Control() const;

    // ---- public fields
    Integer Data = 0;
    // Colours computed from Value (value scaling).
    TColor Color = 0;
    TColor BackColor = clNone;
    TColor FrameColor = clDefault;

    // The item's font size, colours and text extents are computed again at
    // the next layout pass.
    bool NeedsMeasure() const { return needsMeasure_; }
    void SetNeedsMeasure(bool Value);

    // ---- layout results, written by the layout pass
    // They live in the collection's layout table (TWordSwarmItemLayout),
    // which a pass fills in list order, and are read through the item's slot
    // there. An item that no pass has placed yet reads the defaults: empty
    // rectangles, zero extents, Page and Row -1.
    TRect ItemRect() const { return box(&TWordSwarmItemBoxes::ItemRect); }
    TRect HoverItemRect() const { return box(&TWordSwarmItemBoxes::HoverItemRect); }
    TRect TextRect() const { return box(&TWordSwarmItemBoxes::TextRect); }
    TRect HoverTextRect() const { return box(&TWordSwarmItemBoxes::HoverTextRect); }
    TRect FrameRect() const { return box(&TWordSwarmItemBoxes::FrameRect); }
    TRect HoverFrameRect() const { return box(&TWordSwarmItemBoxes::HoverFrameRect); }
    Integer TextWidth() const { return layout().TextWidth; }
    Integer TextHeight() const { return layout().TextHeight; }
    Integer HoverTextWidth() const { return layout().HoverTextWidth; }
    Integer HoverTextHeight() const { return layout().HoverTextHeight; }
    Integer Page() const { return layout().Page; }
    Integer Row() const { return layout().Row; }
    // The caption is drawn turned 90 degrees, reading bottom to top (the
    // packed arrangement's PackedRotation); the rectangles are the turned ones.
    bool Turned() const { return layout().Turned; }
    // Writing a result gives an item without a slot one of its own. An item
    // outside a tag collection has no table and keeps the defaults.
    void SetItemRect(const TRect &Value);
    void SetHoverItemRect(const TRect &Value);
    void SetTextRect(const TRect &Value);
    void SetHoverTextRect(const TRect &Value);
    void SetFrameRect(const TRect &Value);
    void SetHoverFrameRect(const TRect &Value);
    void SetTextWidth(Integer Value);
    void SetTextHeight(Integer Value);
    void SetHoverTextWidth(Integer Value);
    void SetHoverTextHeight(Integer Value);
    void SetPage(Integer Value);
    void SetRow(Integer Value);

    // ---- bookkeeping of the collection's parts
    // The caption index, the layout pass, the tally and the loader keep what
    // they know of an item in it. Each member asks for the component's
    // internal key (WordSwarmInternal.h): programs do not call them.
    // The item's slot in the layout table (-1: none yet).
    Integer &LayoutSlot(const TWordSwarmInternalKey &) { return slot_; }
    // Where the fields lie that a layout pass's first walk reads (Value,
    // Visible, NeedsMeasure, FontSize, the slot), for prefetching.
    const void *LayoutInputs(const TWordSwarmInternalKey &) const { return &value_; }
    // The item's record in the layout table (the defaults without one).
    const TWordSwarmItemLayout &LayoutRecord(const TWordSwarmInternalKey &) const { return layout(); }
    // The caption index's entry of the item.
    TWordSwarmCaptionIndex::TItemEntry &CaptionIndexEntry(const TWordSwarmInternalKey &)
    {
        return indexEntry_;
    }
    const TWordSwarmCaptionIndex::TItemEntry &CaptionIndexEntry(const TWordSwarmInternalKey &) const
    {
        return indexEntry_;
    }
    // Stores a caption and tells the collection's caption index; no change
    // notice, no check of the order.
    void StoreCaption(const String &Value, const TWordSwarmInternalKey &);
    // Takes a caption without telling the caption index: the caller re-keys
    // the item or starts the index over.
    void TakeCaption(String Value, const TWordSwarmInternalKey &) { caption_ = std::move(Value); }
    // Stores the hint and the tag without a change notice.
    void StoreHintAndTag(const String &Hint, Integer Tag, const TWordSwarmInternalKey &)
    {
        hint_ = Hint;
        tag_ = Tag;
    }
    // Stores Visible without a change notice: the filter, which marks the
    // layout table stale first and lays out once afterwards.
    void StoreVisible(bool Value, const TWordSwarmInternalKey &) { visible_ = Value; }

private:
    Integer tag_ = TWordSwarmItemDefaults::Tag;
    bool selected_ = TWordSwarmItemDefaults::Selected;
    bool visible_ = TWordSwarmItemDefaults::Visible;
    bool needsMeasure_ = true;

    // What the layout pass's first walk reads and writes of an item lies
    // together: its value, visibility, NeedsMeasure, font size and its slot
    // in the layout table. The rest of the pass works on the table alone.
    Int64 value_ = TWordSwarmItemDefaults::Value;
    Integer slot_ = -1;

public:
    // Font size computed from Value (value scaling).
    Integer FontSize = 0;

private:
    const TWordSwarmItemLayout &layout() const;
    // One of the six rectangles where it is on the control.
    TRect box(TRect TWordSwarmItemBoxes::*Box) const
    {
        const TWordSwarmItemLayout &l = layout();
        return l.At(l.Boxes.*Box);
    }
    // Value, visibility or NeedsMeasure changed (OldValue: the value before):
    // the item's copies in the layout table follow, or, where the value
    // range of the last pass may have changed, the next pass reads all items
    // again.
    void InputsChanged(Int64 OldValue);
    // The item's record, made when it has none; null outside a tag collection.
    TWordSwarmItemLayout *layoutForWrite();
    // Whole-collection change notice.
    void NotifyAll() { Changed(true); }
    // Marks the control's order dirty when this change of Value or Caption
    // breaks the sort rule.
    void CheckOrder(Int64 NewValue, const String &NewCaption);

    TWordSwarmCaptionIndex::TItemEntry indexEntry_;
    String caption_;
    String hint_;
};

class TWordSwarmItems : public TCollection
{
public:
    explicit TWordSwarmItems(TCustomWordSwarm *Owner);

    TPersistent *GetOwner() override;
    TCustomWordSwarm *Control() const { return control_; }

    // Typed access; an index outside 0 .. Count-1 raises EListError.
    virtual TWordSwarmItem *GetItem(Integer Index) const;
    // Assigns Item into the existing item at Index.
    virtual void SetItem(Integer Index, TWordSwarmItem *Item);
    TWordSwarmItem *Items(Integer Index) const { return GetItem(Index); }
    void SetItems(Integer Index, TWordSwarmItem *Item) { SetItem(Index, Item); }
    TWordSwarmItem *operator[](Integer Index) const { return GetItem(Index); }

    TWordSwarmItem *Add();
    TWordSwarmItem *Insert(Integer Index);
    // The framework's Clear, after dropping the caption index at once
    // instead of item by item.
    void Clear();

    // Caption lookup (AnsiCompareText). Binary while the collection is known to
    // be in caption order, else linear. Index is the found position; when not
    // found, the insertion position (binary) or Count (linear). A hashed
    // index of the captions answers wherever it gives exactly what the
    // search would give (WordSwarmCaptionIndex.h).
    bool Find(const String &Caption, Integer &Index) const;
    TWordSwarmItem *FindItem(const String &Caption) const;
    TWordSwarmItem *AddOrUpdate(const String &Caption, const String &Hint, Int64 Value, Integer Tag,
                                Integer Data);
    // Null when the caption is missing and AddIfMissing is false.
    TWordSwarmItem *AddOrIncrement(const String &Caption, bool AddIfMissing, Int64 Delta);

    void Sort();

    // The collection's own list while the control's UseSpeedSort is on. The
    // sort swaps entries of the list in place either way: the two moves an
    // exchange is made of without UseSpeedSort leave the same list (Sort).
    TList *SpeedSortList = nullptr;

    // ---- bookkeeping of the collection's parts (the internal key:
    // WordSwarmInternal.h)
    // The layout table, which the layout pass writes.
    TWordSwarmLayoutTable &LayoutTable(const TWordSwarmInternalKey &) { return layout_; }
    const TWordSwarmLayoutTable &LayoutTable() const { return layout_; }
    TWordSwarmCaptionIndex &CaptionIndex(const TWordSwarmInternalKey &) const { return index_; }
    // The collection is in caption order and lookups may bisect.
    bool CanBisect(const TWordSwarmInternalKey &) const { return CanBisect(); }
    // An item's caption was written: re-key it; its place in the order is
    // not known.
    void CaptionStored(TWordSwarmItem *Item, const TWordSwarmInternalKey &);
    // Every caption was replaced at once (the loader).
    void CaptionsReplaced(const TWordSwarmInternalKey &);
    // An item freed directly leaves the caption index in its destructor,
    // while its caption can still be read, before the list lets it go.
    void ItemLeaving(TWordSwarmItem *Item, const TWordSwarmInternalKey &);

protected:
    void Update(TCollectionItem *Item) override;
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;

private:
    bool CanBisect() const;
    // The search Find describes, with locale comparisons.
    bool Search(const String &Caption, Integer &Index) const;
    // Find's result through the caption index where it can answer, else by
    // the search. Item is the found item. Without NeedIndex, Index is set
    // only when the caption is missing.
    bool Locate(const String &Caption, Integer &Index, TWordSwarmItem *&Item, bool NeedIndex) const;
    // Insert with the caption stored at once (the add operations).
    TWordSwarmItem *InsertCaption(Integer Index, const String &Caption);
    // Insert's add and move; At is the item's final index, or -1 when a
    // change notice moved it elsewhere.
    TWordSwarmItem *Place(Integer Index, Integer &At);

    TCustomWordSwarm *control_;
    mutable TWordSwarmCaptionIndex index_;
    // The item whose destructor has already taken it out of the index.
    TWordSwarmItem *leaving_ = nullptr;
    // Place's add is under way: its notice is no append at the end.
    bool placing_ = false;
    TWordSwarmLayoutTable layout_;
};

// What an item without a layout record reads.
inline constexpr TWordSwarmItemLayout NoItemLayout{};

inline const TWordSwarmItemLayout &TWordSwarmItem::layout() const
{
    // Only a tag collection gives its items slots.
    if (slot_ >= 0)
        if (TCollection *c = Collection()) {
            const std::vector<TWordSwarmItemLayout> &table =
                static_cast<TWordSwarmItems *>(c)->LayoutTable().Records;
            if (size_t(slot_) < table.size())
                return table[size_t(slot_)];
        }
    return NoItemLayout;
}
