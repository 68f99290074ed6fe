// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Items and their collection.
//
// Sections: TWordSwarmItem - TWordSwarmItems (change cycle, lookup,
// add-or-update, sort)
#include "components/wordswarm/WordSwarmItems.h"
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmSort.h"
#include "framework/core/CollationKey.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include <algorithm>
#include <typeinfo>

// ---------------------------------------------------------------- TWordSwarmItem

TWordSwarmItem::TWordSwarmItem(TCollection *Collection) : TCollectionItem(Collection)
{
    TCustomWordSwarm *control = Control();
    if (!control)
        return;
    // A design surface shows new items by name; the form reader and run-time
    // code fill in their own captions.
    TComponentState cs = control->ComponentState();
    if (cs.Contains(csDesigning) && !cs.Contains(csLoading))
        caption_ = QStringLiteral("Item%1").arg(Collection->Count() + 1);
    FontSize = control->Font()->Size();
    Color = control->Font()->Color();
    BackColor = control->ItemFrame()->BackColor();
    FrameColor = control->ItemFrame()->FrameColor();
}

TWordSwarmItem::~TWordSwarmItem()
{
    // The collection nulls Collection() when it frees its items itself (the
    // control is going), so the control is only told while it lives.
    if (TCustomWordSwarm *control = Control())
        control->ItemRemoving(this);
    // Freed directly, the item leaves the list only in the framework's base
    // destructor, when this part of it is gone: it leaves the caption index
    // now, while its caption can still be read.
    if (TWordSwarmItems *items = Items())
        items->ItemLeaving(this, InternalKey);
}

void TWordSwarmItem::SetIndex(Integer Value)
{
    // Told first: the move's change notice may already run a look-up.
    if (TWordSwarmItems *items = Items(); items && Value != Index())
        items->CaptionIndex(InternalKey).OrderLost();
    TCollectionItem::SetIndex(Value);
}

void TWordSwarmItem::StoreCaption(const String &Value, const TWordSwarmInternalKey &)
{
    caption_ = Value;
    if (TWordSwarmItems *items = Items())
        items->CaptionStored(this, InternalKey);
}

void TWordSwarmItem::InputsChanged(Int64 OldValue)
{
    // Only items of a tag collection have slots; an item without one is new
    // and its arrival has marked the table already.
    if (slot_ < 0)
        return;
    TCollection *c = Collection();
    if (!c)
        return;
    TWordSwarmLayoutTable &table = static_cast<TWordSwarmItems *>(c)->LayoutTable(InternalKey);
    if (table.Stale)
        return;
    if (size_t(slot_) >= table.Records.size()) {
        table.Stale = true;
        return;
    }
    TWordSwarmItemLayout &r = table.Records[size_t(slot_)];
    r.Visible = visible_;
    r.NeedsMeasure = needsMeasure_;
    // The range stays the same when the old value was no end of it and the
    // new one lies within it.
    if (value_ != OldValue &&
        !(OldValue > table.Lo && OldValue < table.Hi && value_ >= table.Lo && value_ <= table.Hi))
        table.Stale = true;
}

// A checked cast: an item may also live in a plain collection without a control.
// The control's own collection class is checked by one type comparison first:
// every SetValue of a word count asks for it.
TWordSwarmItems *TWordSwarmItem::Items() const
{
    TCollection *collection = Collection();
    if (!collection)
        return nullptr;
    if (typeid(*collection) == typeid(TWordSwarmItems))
        return static_cast<TWordSwarmItems *>(collection);
    return dynamic_cast<TWordSwarmItems *>(collection);
}

TCustomWordSwarm *TWordSwarmItem::Control() const
{
    TWordSwarmItems *items = Items();
    return items ? items->Control() : nullptr;
}

void TWordSwarmItem::CheckOrder(Int64 NewValue, const String &NewCaption)
{
    TCustomWordSwarm *control = Control();
    if (!control || !control->Sorted() || control->SwarmState().Contains(wssOrderDirty))
        return;
    bool dirty = control->OnCompareItems() ? NewValue != value_ : NewCaption != caption_;
    if (dirty)
        control->SwarmState().Include(wssOrderDirty);
}

void TWordSwarmItem::SetCaption(const String &Value)
{
    if (Value == caption_) // case-sensitive: a change of case counts
        return;
    if (TCustomWordSwarm *control = Control(); control && control->Sorted())
        control->SwarmState().Include(wssOrderDirty);
    StoreCaption(Value, InternalKey);
    needsMeasure_ = true;
    InputsChanged(value_);
    NotifyAll();
}

void TWordSwarmItem::SetHint(const String &Value)
{
    if (Value == hint_)
        return;
    hint_ = Value;
    // A single-item notice: the collection ignores it, nothing is laid out.
    Changed(false);
}

void TWordSwarmItem::SetValue(Int64 Value)
{
    if (Value == value_)
        return;
    if (TCustomWordSwarm *control = Control(); control && control->Sorted() && control->OnCompareItems())
        control->SwarmState().Include(wssOrderDirty);
    const Int64 old = value_;
    value_ = Value;
    needsMeasure_ = true;
    InputsChanged(old);
    NotifyAll();
}

void TWordSwarmItem::SetVisible(bool Value)
{
    if (Value == visible_)
        return;
    visible_ = Value;
    InputsChanged(value_);
    NotifyAll();
}

void TWordSwarmItem::SetSelected(bool Value)
{
    if (Value == selected_)
        return;
    selected_ = Value;
    TCustomWordSwarm *control = Control();
    if (control && Collection()->UpdateCount() == 0)
        control->LookChanged(this, fcrLook);
    if (control && control->HostListeners.ItemSelectedChange)
        control->HostListeners.ItemSelectedChange(control, this);
}

void TWordSwarmItem::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TWordSwarmItem *>(Source);
    if (!src) {
        TCollectionItem::Assign(Source);
        return;
    }
    CheckOrder(src->value_, src->caption_);
    if (caption_ != src->caption_)
        StoreCaption(src->caption_, InternalKey);
    hint_ = src->hint_;
    Data = src->Data;
    tag_ = src->tag_;
    const Int64 old = value_;
    value_ = src->value_;
    visible_ = src->visible_;
    needsMeasure_ = true;
    InputsChanged(old);
    NotifyAll();
}

void TWordSwarmItem::AssignRecord(const TWordSwarmRecord &Record, bool Notify)
{
    if (Notify)
        CheckOrder(Record.Value, Record.Caption);
    if (caption_ != Record.Caption)
        StoreCaption(Record.Caption, InternalKey);
    hint_ = Record.Hint;
    Data = Record.Data;
    tag_ = Record.Tag;
    const Int64 old = value_;
    value_ = Record.Value;
    needsMeasure_ = true;
    InputsChanged(old);
    if (Notify)
        NotifyAll();
}

void TWordSwarmItem::SetNeedsMeasure(bool Value)
{
    needsMeasure_ = Value;
    InputsChanged(value_);
}

TWordSwarmItemLayout *TWordSwarmItem::layoutForWrite()
{
    TWordSwarmItems *items = Items();
    if (!items)
        return nullptr;
    std::vector<TWordSwarmItemLayout> &table = items->LayoutTable(InternalKey).Records;
    if (slot_ < 0 || size_t(slot_) >= table.size()) {
        // A new record at the end: no other item's slot points there.
        table.emplace_back();
        slot_ = Integer(table.size() - 1);
    }
    return &table[size_t(slot_)];
}

#define WS_LAYOUT_RECT_SETTER(Name)                                                                          \
    void TWordSwarmItem::Set##Name(const TRect &Value)                                                       \
    {                                                                                                        \
        if (TWordSwarmItemLayout *l = layoutForWrite())                                                      \
            l->Put(l->Boxes.Name, Value);                                                                    \
    }
WS_LAYOUT_RECT_SETTER(ItemRect)
WS_LAYOUT_RECT_SETTER(HoverItemRect)
WS_LAYOUT_RECT_SETTER(TextRect)
WS_LAYOUT_RECT_SETTER(HoverTextRect)
WS_LAYOUT_RECT_SETTER(FrameRect)
WS_LAYOUT_RECT_SETTER(HoverFrameRect)
#undef WS_LAYOUT_RECT_SETTER

// A result or an extent set by hand: the next pass makes the boxes anew.
#define WS_LAYOUT_SETTER(Name, Type)                                                                         \
    void TWordSwarmItem::Set##Name(Type Value)                                                               \
    {                                                                                                        \
        if (TWordSwarmItemLayout *l = layoutForWrite()) {                                                    \
            l->Name = Value;                                                                                 \
            l->Shape = 0;                                                                                    \
        }                                                                                                    \
    }
WS_LAYOUT_SETTER(TextWidth, Integer)
WS_LAYOUT_SETTER(TextHeight, Integer)
WS_LAYOUT_SETTER(HoverTextWidth, Integer)
WS_LAYOUT_SETTER(HoverTextHeight, Integer)
WS_LAYOUT_SETTER(Page, Integer)
WS_LAYOUT_SETTER(Row, Integer)
#undef WS_LAYOUT_SETTER

String TWordSwarmItem::GetDisplayName()
{
    return caption_.isEmpty() ? TCollectionItem::GetDisplayName() : caption_;
}

// ---------------------------------------------------------------- TWordSwarmItems

TWordSwarmItems::TWordSwarmItems(TCustomWordSwarm *Owner)
    : TCollection(TCollection::FactoryOf<TWordSwarmItem>(), QStringLiteral("TWordSwarmItem")),
      control_(Owner), index_(ItemList())
{}

TPersistent *TWordSwarmItems::GetOwner()
{
    return control_;
}

TWordSwarmItem *TWordSwarmItems::GetItem(Integer Index) const
{
    return static_cast<TWordSwarmItem *>(TCollection::GetItem(Index));
}

void TWordSwarmItems::SetItem(Integer Index, TWordSwarmItem *Item)
{
    GetItem(Index)->Assign(Item);
}

TWordSwarmItem *TWordSwarmItems::Add()
{
    return static_cast<TWordSwarmItem *>(TCollection::Add());
}

// The framework's insert (an add, then a move with its own notice), with the
// new item taken from the end of the list directly: finding it again by a
// search from the front would make building a sorted collection of many
// items quadratic twice over.
TWordSwarmItem *TWordSwarmItems::Insert(Integer Index)
{
    const TWordSwarmCaptionIndex::TPlacement before = index_.BeginPlacement();
    Integer at = -1;
    TWordSwarmItem *item = Place(Index, at);
    index_.EndPlacement(before, at);
    return item;
}

TWordSwarmItem *TWordSwarmItems::InsertCaption(Integer Index, const String &Caption)
{
    const TWordSwarmCaptionIndex::TPlacement before = index_.BeginPlacement();
    Integer at = -1;
    TWordSwarmItem *item = Place(Index, at);
    item->TakeCaption(Caption, InternalKey);
    index_.Rekey(item);
    index_.EndPlacement(before, at);
    return item;
}

TWordSwarmItem *TWordSwarmItems::Place(Integer Index, Integer &At)
{
    if (Index < 0 || Index > Count())
        TList::IndexError(Index);
    // The add's own notice is the placement's, not an append at the end.
    placing_ = true;
    TFinally placed([this]() noexcept { placing_ = false; });
    auto *item = static_cast<TWordSwarmItem *>(TCollection::Add());
    placed.Close();
    std::vector<void *> &list = ItemList().List();
    // The add's notice may have changed the collection; the item is found
    // from the end, where it normally still is.
    auto found = std::find(list.rbegin(), list.rend(), static_cast<void *>(item));
    if (found == list.rend())
        return item;
    auto from = found.base() - 1;
    if (Index >= static_cast<Integer>(list.size()))
        Index = static_cast<Integer>(list.size()) - 1;
    auto to = list.begin() + Index;
    At = Index;
    if (from == to)
        return item;
    if (to < from)
        std::rotate(to, from, from + 1);
    else
        std::rotate(from, from + 1, to + 1);
    Changed();
    return item;
}

void TWordSwarmItems::Clear()
{
    index_.Reset();
    TCollection::Clear();
}

void TWordSwarmItems::CaptionStored(TWordSwarmItem *Item, const TWordSwarmInternalKey &)
{
    index_.Rekey(Item);
    index_.OrderLost();
}

void TWordSwarmItems::CaptionsReplaced(const TWordSwarmInternalKey &)
{
    index_.Reset();
    index_.OrderLost();
}

void TWordSwarmItems::ItemLeaving(TWordSwarmItem *Item, const TWordSwarmInternalKey &)
{
    index_.Removed(Item);
    leaving_ = Item;
}

void TWordSwarmItems::Update(TCollectionItem *Item)
{
    if (control_)
        control_->InvalidateAccessiblePage();
    if (Item || !control_)
        return;
    // Moves made by the sort itself arrive here too.
    if (control_->SwarmState().Contains(wssSorting))
        return;
    if (control_->Sorted() && control_->SwarmState().Contains(wssOrderDirty))
        Sort();
    if (control_->OnItemsChange)
        control_->OnItemsChange(control_);
    control_->UpdateLayout(true);
}

void TWordSwarmItems::Notify(TCollectionItem *Item, TCollectionNotification Action)
{
    layout_.Stale = true;
    if (control_)
        control_->InvalidateAccessiblePage();
    if (Action == cnAdded) {
        // An item that went without ever being listed leaves no notice to
        // clear its mark; a new item may have its address.
        leaving_ = nullptr;
        index_.Added(static_cast<TWordSwarmItem *>(Item));
        if (placing_)
            placing_ = false;
        else
            index_.OrderAppended();
    } else if (Action == cnExtracting) {
        // An item freed directly has left the index in its destructor and
        // may not be read any more.
        if (Item == leaving_)
            leaving_ = nullptr;
        else
            index_.Removed(static_cast<TWordSwarmItem *>(Item));
        index_.OrderRemoved();
    }
    if (Action == cnDeleting && control_) {
        auto *item = static_cast<TWordSwarmItem *>(Item);
        if (item == control_->SelectedItem())
            control_->SetSelectedItem(nullptr);
        // The hover item goes the same way while the item is still whole, so
        // that OnHoverChange and the repaint see a valid item.
        if (item == control_->HoverItem())
            control_->SetHoverItem(nullptr);
    }
    TCollection::Notify(Item, Action);
}

bool TWordSwarmItems::CanBisect() const
{
    return control_ && control_->Sorted() && !control_->SwarmState().Contains(wssOrderDirty) &&
           !control_->OnCompareItems();
}

bool TWordSwarmItems::Search(const String &Caption, Integer &Index) const
{
    const std::vector<void *> &list = const_cast<TWordSwarmItems *>(this)->ItemList().List();
    auto at = [&list](Integer i) -> const TWordSwarmItem * {
        return static_cast<const TWordSwarmItem *>(list[static_cast<size_t>(i)]);
    };
    if (!CanBisect()) {
        Integer n = Count();
        for (Integer i = 0; i < n; ++i)
            if (AnsiCompareText(at(i)->Caption(), Caption) == 0) {
                Index = i;
                return true;
            }
        Index = n;
        return false;
    }
    bool found = false;
    Integer lo = 0;
    Integer hi = Count() - 1;
    while (lo <= hi) {
        Integer mid = static_cast<Integer>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
        Integer c = AnsiCompareText(at(mid)->Caption(), Caption);
        if (c < 0)
            lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

// The index's answer is the search's answer when exactly one item has the
// caption: the linear search stops at it, and the binary search in a list in
// caption order ends on the first item equal to the caption, which is then
// that one. When no item has it, the linear search ends at Count; the binary
// search's insertion position is still searched for.
bool TWordSwarmItems::Locate(const String &Caption, Integer &Index, TWordSwarmItem *&Item,
                             bool NeedIndex) const
{
    const bool bisect = CanBisect();
    // Captions without a rank key are compared one by one; beyond a binary
    // search's worth of comparisons the search is cheaper.
    const TWordSwarmCaptionIndex::TResult r = index_.Lookup(Caption, bisect ? 16 : SIZE_MAX);
    if (r.Answer == TWordSwarmCaptionIndex::caFound && (!bisect || index_.IsSorted())) {
        Integer i = NeedIndex ? index_.HintedIndex(r.Item) : 0;
        if (i < 0) {
            if (!bisect)
                i = index_.IndexOf(r.Item);
            else if (index_.StaleHint())
                i = index_.HintedIndex(r.Item);
        }
        if (i >= 0) {
            Item = r.Item;
            if (NeedIndex)
                Index = i;
            return true;
        }
    } else if (r.Answer == TWordSwarmCaptionIndex::caMissing && !bisect) {
        Item = nullptr;
        Index = Count();
        return false;
    }
    const bool found = Search(Caption, Index);
    Item = found ? GetItem(Index) : nullptr;
    return found;
}

bool TWordSwarmItems::Find(const String &Caption, Integer &Index) const
{
    TWordSwarmItem *item = nullptr;
    return Locate(Caption, Index, item, true);
}

TWordSwarmItem *TWordSwarmItems::FindItem(const String &Caption) const
{
    Integer index = 0;
    TWordSwarmItem *item = nullptr;
    return Locate(Caption, index, item, false) ? item : nullptr;
}

TWordSwarmItem *TWordSwarmItems::AddOrUpdate(const String &Caption, const String &Hint, Int64 Value,
                                             Integer Tag, Integer Data)
{
    TWordSwarmItem *item = nullptr;
    if (Count() == 0)
        item = Add();
    else {
        Integer index = 0;
        if (Locate(Caption, index, item, false))
            item->SetNeedsMeasure(true);
        else
            item = InsertCaption(index, Caption);
    }
    // The caption's case follows the last call.
    if (item->Caption() != Caption)
        item->StoreCaption(Caption, InternalKey);
    item->StoreHintAndTag(Hint, Tag, InternalKey);
    item->Data = Data;
    item->SetValue(Value);
    return item;
}

TWordSwarmItem *TWordSwarmItems::AddOrIncrement(const String &Caption, bool AddIfMissing, Int64 Delta)
{
    TWordSwarmItem *item = nullptr;
    if (Count() == 0) {
        if (!AddIfMissing)
            return nullptr;
        item = Add();
        if (item->Caption() != Caption)
            item->StoreCaption(Caption, InternalKey);
    } else {
        Integer index = 0;
        if (Locate(Caption, index, item, false)) {
            // Counters wrap rather than overflow into undefined behaviour.
            item->SetValue(
                static_cast<Int64>(static_cast<uint64_t>(item->Value()) + static_cast<uint64_t>(Delta)));
            return item;
        }
        if (!AddIfMissing)
            return nullptr;
        item = InsertCaption(index, Caption);
    }
    item->SetValue(Delta);
    return item;
}

void TWordSwarmItems::Sort()
{
    if (!control_)
        return;
    TWordSwarmState &state = control_->SwarmState();
    state.Include(wssSorting);
    state.Exclude(wssOrderDirty);
    TFinally reset([&state]() noexcept { state.Exclude(wssSorting); });

    // The comparison event may look at the items meanwhile.
    index_.OrderLost();
    Integer n = Count();
    if (n < 1)
        return;
    std::vector<void *> &list = ItemList().List();
    // A user comparison may be inconsistent and walk the scan off the range;
    // that ends in the list's index error rather than in a stray read.
    auto at = [&list](Integer i) -> TWordSwarmItem * {
        if (i < 0 || static_cast<size_t>(i) >= list.size())
            TList::IndexError(i);
        return static_cast<TWordSwarmItem *>(list[static_cast<size_t>(i)]);
    };
    TTagCompareEvent userCompare = control_->OnCompareItems();
    TCustomWordSwarm *control = control_;
    // By caption, each caption's ranks are taken once and move with its
    // item, so that most comparisons read no caption.
    TTextRankStrings ranks;
    std::vector<TTextRankStrings::TRef> keys;
    if (!userCompare) {
        keys.resize(list.size());
        for (size_t k = 0; k < list.size(); ++k)
            keys[k] = ranks.Add(static_cast<TWordSwarmItem *>(list[k])->Caption());
    }
    auto compare = [&](Integer a, Integer b) -> Integer {
        if (userCompare)
            return userCompare(control, at(a), at(b));
        const TWordSwarmItem *x = at(a), *y = at(b);
        return ranks.Compare(keys[static_cast<size_t>(a)], x->Caption(), keys[static_cast<size_t>(b)],
                             y->Caption());
    };
    // An exchange swaps the two entries of the list in place. Without
    // UseSpeedSort it is described as two moves (the item at J to I, then the
    // former item at I from I + 1 to J), which leave exactly this order: the
    // items between shift right by one and back again. Each move's change
    // notice is ignored while sorting, so the swap leaves the same list, item
    // indexes and notices at every step, without shifting the list twice.
    auto exchange = [&](Integer i, Integer j) {
        if (!keys.empty())
            std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    };
    QuickSortScheme(0, n - 1, compare, exchange);
    if (!userCompare)
        index_.OrderSorted();
}
