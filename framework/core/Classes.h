// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The object model: TObject (class name), TList (plain list of references),
// TPersistent (assignment), TComponent (ownership, names, state, removal
// notices, end of loading), TCollectionItem / TCollection (owned item lists
// with change notices and update brackets).
//
// Sections: TObject - TList - TPersistent - TComponent - TCollection
#include "framework/core/Exceptions.h"
#include "framework/core/Sets.h"
#include "framework/core/Types.h"
#include <functional>
#include <vector>

// ---------------------------------------------------------------- TObject

class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;

    // The class name as declared ("TWordSwarmItem"); used by error messages
    // and display names.
    String ClassName() const;
};

// Event types shared by the whole framework.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// ---------------------------------------------------------------- TList

// A plain list of untyped references, the container of collections.
class TList : public TObject
{
public:
    Integer Count() const { return static_cast<Integer>(items_.size()); }
    Integer Capacity() const { return static_cast<Integer>(items_.capacity()); }
    void SetCapacity(Integer n);
    void *Get(Integer index) const;
    void Put(Integer index, void *item);
    void *operator[](Integer index) const { return Get(index); }
    Integer Add(void *item);
    void Insert(Integer index, void *item);
    void Delete(Integer index);
    Integer Remove(void *item);
    Integer IndexOf(void *item) const;
    void Move(Integer curIndex, Integer newIndex);
    void Exchange(Integer a, Integer b);
    void *Last() const;
    void Clear() { items_.clear(); }
    // Direct access for in-place algorithms (sorting by swaps).
    std::vector<void *> &List() { return items_; }
    const std::vector<void *> &List() const { return items_; }

    // Raises EListError with the message "List index out of bounds (%d)".
    [[noreturn]] static void IndexError(Integer index);

private:
    std::vector<void *> items_;
};

// ---------------------------------------------------------------- TPersistent

class TPersistent : public TObject
{
public:
    // Copies Source into this object. The default asks Source to AssignTo
    // this object; when neither side knows the other, raises EConvertError
    // "Cannot assign a TX to a TY".
    virtual void Assign(TPersistent *Source);
    virtual TPersistent *GetOwner() { return nullptr; }
    virtual String GetNamePath();

protected:
    virtual void AssignTo(TPersistent *Dest);
    [[noreturn]] void AssignError(TPersistent *Source);
};

// ---------------------------------------------------------------- TComponent

enum TComponentStateFlag {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;

// A component name is an identifier (IsValidIdent) that is none of the words
// form descriptions keep for themselves (object, inherited, inline, item,
// end, nil, in any case): a form names its components in object headers and
// references, and a name that does not read back there would lose the form.
bool IsValidComponentName(const String &name);

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent
{
public:
    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;

    TComponent *Owner() const { return owner_; }
    TPersistent *GetOwner() override { return owner_; }
    Integer ComponentCount() const { return static_cast<Integer>(components_.size()); }
    TComponent *Components(Integer index) const;
    Integer ComponentIndex() const;
    TComponent *FindComponent(const String &name) const;

    const String &Name() const { return name_; }
    // Renames the component: the name is empty or a valid component name
    // (IsValidComponentName) that no other component of the owner has (in
    // any case); otherwise EComponentError, and the name stays.
    virtual void SetName(const String &value);
    Int64 Tag() const { return tag_; }
    void SetTag(Int64 value) { tag_ = value; }

    TComponentState ComponentState() const { return state_; }
    void SetDesigning(bool value, bool setChildren = true);
    // Marks this component and its owned components as being loaded
    // (csLoading); the form reader calls Loaded on each at the end.
    void BeginLoading();
    // End-of-loading notice: clears csLoading. Overrides call this first.
    virtual void Loaded();

    // Asks to be told (Notification with opRemove) when AComponent is freed;
    // the link works both ways. Each asker hears of a freed component once.
    void FreeNotification(TComponent *AComponent);
    void RemoveFreeNotification(TComponent *AComponent);

    // Takes AComponent over from its owner; EComponentError when its name
    // is taken here already.
    void InsertComponent(TComponent *AComponent);
    void RemoveComponent(TComponent *AComponent);
    // Frees every owned component, last first. Derived destructors that need
    // their owned components gone while their own members still live call
    // this (after Destroying) before returning.
    void DestroyComponents();
    // Sets csDestroying on this component and its owned components.
    void Destroying();

    String GetNamePath() override { return name_; }

protected:
    // Told when a component is inserted into or removed from this one, or
    // when a component this one asked about is freed. Overrides call this.
    virtual void Notification(TComponent *AComponent, TOperation Operation);
    void SetComponentState(TComponentState s) { state_ = s; }
    void IncludeState(TComponentStateFlag f) { state_.Include(f); }
    void ExcludeState(TComponentStateFlag f) { state_.Exclude(f); }

private:
    void removeNotification(TComponent *AComponent);

    TComponent *owner_ = nullptr;
    std::vector<TComponent *> components_;
    std::vector<TComponent *> freeNotifies_;
    String name_;
    Int64 tag_ = 0;
    TComponentState state_;
};

// ---------------------------------------------------------------- TCollection

class TCollection;

class TCollectionItem : public TPersistent
{
public:
    // Items are created through their collection's Add / Insert, which insert
    // the fully constructed item; the constructor only records the collection
    // so that item defaults can read its owner.
    explicit TCollectionItem(TCollection *Collection);
    // Freeing an item removes it from its collection (with the extracting
    // notice and a change notice, but no deleting notice). These come from
    // this base destructor, when a derived item's own part is already gone:
    // a Notify handler may compare the pointer but not read the item (the
    // deleting notice of Delete comes while the item is whole).
    ~TCollectionItem() override;

    TCollection *Collection() const { return collection_; }
    Integer ID() const { return id_; }
    Integer Index() const;
    // Moves the item within its collection and raises a change notice.
    virtual void SetIndex(Integer value);
    virtual String GetDisplayName();
    String DisplayName() { return GetDisplayName(); }
    TPersistent *GetOwner() override;
    String GetNamePath() override;

protected:
    // Change notice: outside an update bracket calls the collection's
    // Update with this item (AllItems false) or with none (AllItems true).
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection *collection_ = nullptr;
    bool inserted_ = false;
    Integer id_ = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent
{
public:
    using ItemFactory = std::function<TCollectionItem *(TCollection *)>;
    // itemClassName names the item class for form files ("TWordSwarmItem").
    TCollection(ItemFactory factory, const String &itemClassName);
    template <typename T> static ItemFactory FactoryOf()
    {
        return [](TCollection *c) -> TCollectionItem * { return new T(c); };
    }
    ~TCollection() override;

    Integer Count() const { return items_.Count(); }
    Integer Capacity() const { return items_.Capacity(); }
    void SetCapacity(Integer n) { items_.SetCapacity(n); }
    TCollectionItem *GetItem(Integer index) const;
    // Assigns Value into the existing item at index.
    void SetItem(Integer index, TCollectionItem *Value);
    TCollectionItem *Items(Integer index) const { return GetItem(index); }
    const String &ItemClassName() const { return itemClassName_; }
    TCollectionItem *FindItemID(Integer id) const;

    TCollectionItem *Add();
    // Adds an item and moves it to index (0 .. Count); a bad index raises
    // EListError before anything is added.
    TCollectionItem *Insert(Integer index);
    // Sends the deleting notice, then frees the item.
    void Delete(Integer index);
    // Frees every item inside an update bracket (no deleting notices).
    void Clear();

    void Assign(TPersistent *Source) override;

    virtual void BeginUpdate();
    // The final EndUpdate of a bracket calls Update(nullptr) once; an
    // EndUpdate without a bracket does nothing.
    virtual void EndUpdate();
    Integer UpdateCount() const { return updateCount_; }

    // The collection's own list of item references.
    TList &ItemList() { return items_; }

protected:
    // Change hook: Item is the changed item, or null for a change of the
    // whole collection.
    virtual void Update(TCollectionItem *Item);
    virtual void Notify(TCollectionItem *Item, TCollectionNotification Action);
    // Whole-collection change: Update(nullptr) unless inside a bracket.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem *Item);
    void RemoveItem(TCollectionItem *Item);

    ItemFactory factory_;
    String itemClassName_;
    TList items_;
    Integer updateCount_ = 0;
    Integer nextId_ = 0;
};

template <typename T> T *As(TObject *o)
{
    return dynamic_cast<T *>(o);
}
