#pragma once
// The tags of a cloud: TWordSwarmItem (one weighted caption with its computed
// look and layout) and TWordSwarmItems (the control's sorted collection with
// caption lookup and the add-or-update operations).
//
// Every item change that affects the picture ends in a change notice of the
// collection; the collection turns it into the control's change cycle
// (re-sort when the order became invalid, the OnItemsChange listener, a
// layout pass with repaint).
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/Classes.h"

class TCustomWordSwarm;
class TWordSwarmItems;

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
    bool NeedsMeasure = true;
    // Look computed from Value (value scaling).
    Integer FontSize = 0;
    TColor Color = 0;
    TColor BackColor = clNone;
    TColor FrameColor = clDefault;
    // Layout results, written by the layout pass.
    Integer TextWidth = 0;
    Integer TextHeight = 0;
    Integer HoverTextWidth = 0;
    Integer HoverTextHeight = 0;
    TRect ItemRect;
    TRect HoverItemRect;
    TRect TextRect;
    TRect HoverTextRect;
    TRect FrameRect;
    TRect HoverFrameRect;
    Integer Page = -1;
    Integer Row = -1;

private:
    friend class TWordSwarmItems;
    friend class TCustomWordSwarm;
    // Whole-collection change notice.
    void NotifyAll() { Changed(true); }
    // Marks the control's order dirty when this change of Value or Caption
    // breaks the sort rule.
    void CheckOrder(Int64 NewValue, const String &NewCaption);

    String caption_;
    String hint_;
    Int64 value_ = 0;
    Integer tag_ = 0;
    bool visible_ = true;
    bool selected_ = false;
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

    // Caption lookup (AnsiCompareText). Binary while the collection is known to
    // be in caption order, else linear. Index is the found position; when not
    // found, the insertion position (binary) or Count (linear).
    bool Find(const String &Caption, Integer &Index) const;
    TWordSwarmItem *FindItem(const String &Caption) const;
    TWordSwarmItem *AddOrUpdate(const String &Caption, const String &Hint, Int64 Value, Integer Tag,
                                Integer Data);
    // Null when the caption is missing and AddIfMissing is false.
    TWordSwarmItem *AddOrIncrement(const String &Caption, bool AddIfMissing, Int64 Delta);

    void Sort();

    // While set (the control's UseSpeedSort), the sort swaps entries of this
    // list in place instead of moving items.
    TList *SpeedSortList = nullptr;

protected:
    void Update(TCollectionItem *Item) override;
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;

private:
    // The collection is in caption order and lookups may bisect.
    bool CanBisect() const;

    TCustomWordSwarm *control_;
};
