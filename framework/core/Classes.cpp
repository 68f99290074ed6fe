// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Classes.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

// ---------------------------------------------------------------- TObject

String TObject::ClassName() const
{
    // typeid on *this yields the dynamic type, so a derived object reports its own class.
    const char *mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, which std::free releases. If demangling fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    String s = QString::fromUtf8(status == 0 && name ? name.get() : mangled);
    // Drop any namespace qualification: the component model knows bare names.
    qsizetype colon = s.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? s.mid(colon + 2) : s;
}

// ---------------------------------------------------------------- TList

void TList::IndexError(Integer index)
{
    // This always throws, so callers that test an index and call it never fall through to the
    // access.
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TList::SetCapacity(Integer n)
{
    // reserve never shrinks, so asking for less than the current capacity but at least Count
    // changes nothing.
    if (n < Count())
        throw EListError(QStringLiteral("List capacity out of bounds (%1)").arg(n));
    items_.reserve(static_cast<size_t>(n));
}

void *TList::Get(Integer index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return items_[static_cast<size_t>(index)];
}

void TList::Put(Integer index, void *item)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    items_[static_cast<size_t>(index)] = item;
}

Integer TList::Add(void *item)
{
    items_.push_back(item);
    return Count() - 1;
}

void TList::Insert(Integer index, void *item)
{
    // Insert accepts index == Count, which appends.
    if (index < 0 || index > Count())
        IndexError(index);
    items_.insert(items_.begin() + index, item);
}

void TList::Delete(Integer index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    items_.erase(items_.begin() + index);
}

Integer TList::Remove(void *item)
{
    Integer i = IndexOf(item);
    if (i >= 0)
        Delete(i);
    return i;
}

Integer TList::IndexOf(void *item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<Integer>(it - items_.begin());
}

void TList::Move(Integer curIndex, Integer newIndex)
{
    // Equal indices return before any check. A bad curIndex throws in Get below.
    if (curIndex == newIndex)
        return;
    if (newIndex < 0 || newIndex >= Count())
        IndexError(newIndex);
    void *item = Get(curIndex);
    // The item ends up at newIndex. For example, [a, b, c, d] with Move(0, 2) gives [b, c, a, d].
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, item);
}

void TList::Exchange(Integer a, Integer b)
{
    if (a < 0 || a >= Count())
        IndexError(a);
    if (b < 0 || b >= Count())
        IndexError(b);
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

void *TList::Last() const
{
    // An empty list reports index -1.
    if (items_.empty())
        IndexError(-1);
    return items_.back();
}

// ---------------------------------------------------------------- TPersistent

void TPersistent::Assign(TPersistent *Source)
{
    // The source's AssignTo decides whether it can copy itself into this. The base AssignTo, and a
    // null source, end in AssignError.
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent *Dest)
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent *Source)
{
    // A null source is named "nil" in the message.
    String sourceName = Source ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

String TPersistent::GetNamePath()
{
    return ClassName();
}

// ---------------------------------------------------------------- TComponent

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // This and every component it owns are marked csDestroying before anything is freed.
    Destroying();
    // Everyone who asked is told before this component goes, exactly once:
    // the owner and the owner's other components hear it from the owner's
    // RemoveComponent below, so the list does not tell them a second time.
    while (!freeNotifies_.empty()) {
        // Each link is dropped on both sides first, so neither will later touch the other. For
        // example, if X is owned by F, and A (also owned by F) and B (owned elsewhere) asked for
        // notice, B hears it here, while F and A hear it from F's RemoveComponent.
        TComponent *c = freeNotifies_.back();
        freeNotifies_.pop_back();
        c->removeNotification(this);
        if (owner_ && (c == owner_ || c->owner_ == owner_))
            continue;
        c->Notification(this, opRemove);
    }
    // Owned components go before this one leaves its owner.
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent *TComponent::Components(Integer index) const
{
    if (index < 0 || index >= ComponentCount())
        TList::IndexError(index);
    return components_[static_cast<size_t>(index)];
}

Integer TComponent::ComponentIndex() const
{
    // An unowned component has no index and reports -1.
    if (!owner_)
        return -1;
    auto &list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

TComponent *TComponent::FindComponent(const String &name) const
{
    // An empty name never matches, so unnamed components never clash.
    if (name.isEmpty())
        return nullptr;
    for (TComponent *c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

bool IsValidComponentName(const String &name)
{
    // The name must be a valid identifier and must not be one of these words, compared
    // case-insensitively.
    static const char *const reserved[] = {"object", "inherited", "inline", "item", "end", "nil"};
    if (!IsValidIdent(name))
        return false;
    for (const char *word : reserved)
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

namespace {

[[noreturn]] void duplicateName(const String &name)
{
    throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
}

} // namespace

void TComponent::SetName(const String &value)
{
    // An unchanged name returns before validation. Clearing the name is always allowed and skips
    // the duplicate check.
    if (value == name_)
        return;
    if (!value.isEmpty() && !IsValidComponentName(value))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(value));
    // Names need to be unique only among the owner's components, case-insensitively.
    if (owner_ && !value.isEmpty()) {
        TComponent *other = owner_->FindComponent(value);
        if (other && other != this)
            duplicateName(value);
    }
    name_ = value;
}

void TComponent::SetDesigning(bool value, bool setChildren)
{
    if (value)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    if (setChildren)
        for (TComponent *c : components_)
            c->SetDesigning(value, true);
}

// The whole owned tree is marked, but Loaded clears only its own component, so each component's
// Loaded has to run.
void TComponent::BeginLoading()
{
    state_.Include(csLoading);
    state_.Include(csReading);
    for (TComponent *c : components_)
        c->BeginLoading();
}

void TComponent::Loaded()
{
    state_.Exclude(csLoading);
    state_.Exclude(csReading);
}

void TComponent::FreeNotification(TComponent *AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Registration is mutual: A adds B and calls B, B adds A and calls A, and A finds B already
    // present, which ends the recursion.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end()) {
        freeNotifies_.push_back(AComponent);
        AComponent->FreeNotification(this);
    }
    state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent *AComponent)
{
    removeNotification(AComponent);
    if (AComponent)
        AComponent->removeNotification(this);
}

void TComponent::removeNotification(TComponent *AComponent)
{
    auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent);
    if (it != freeNotifies_.end())
        freeNotifies_.erase(it);
}

void TComponent::Notification(TComponent *AComponent, TOperation Operation)
{
    // A removed component is dropped from the free-notification links both ways before the notice
    // goes on.
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // Owned components hear of every insertion and removal too; the index is
    // re-checked because a handler may free components.
    Integer i = ComponentCount() - 1;
    // The walk goes last first. If a handler frees components, i is clamped: with 5 components, if
    // the handler at i = 4 frees two, i becomes 3 and is then clamped to 2.
    while (i >= 0) {
        components_[static_cast<size_t>(i)]->Notification(AComponent, Operation);
        --i;
        if (i >= ComponentCount())
            i = ComponentCount() - 1;
    }
}

void TComponent::InsertComponent(TComponent *AComponent)
{
    // The duplicate check runs only on a change of owner. A component inserted again into its own
    // owner is removed and appended, so it moves to the end.
    if (AComponent->owner_ != this) {
        TComponent *other = FindComponent(AComponent->name_);
        if (other && other != AComponent)
            duplicateName(AComponent->name_);
    }
    if (AComponent->owner_)
        AComponent->owner_->RemoveComponent(AComponent);
    components_.push_back(AComponent);
    AComponent->owner_ = this;
    if (state_.Contains(csDesigning))
        AComponent->SetDesigning(true);
    // Every owned component hears of the insertion, including the new one.
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent *AComponent)
{
    // The notice goes out while the component is still in the list, so it hears of its own removal
    // too.
    Notification(AComponent, opRemove);
    auto it = std::find(components_.begin(), components_.end(), AComponent);
    if (it != components_.end())
        components_.erase(it);
    AComponent->owner_ = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        // The component leaves the list and has owner_ cleared before it is deleted, so its
        // destructor does not call RemoveComponent on this.
        TComponent *c = components_.back();
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::Destroying()
{
    // Repeated calls do nothing, so a component reached more than once in the cascade is marked
    // only once.
    if (state_.Contains(csDestroying))
        return;
    state_.Include(csDestroying);
    for (TComponent *c : components_)
        c->Destroying();
}

// ---------------------------------------------------------------- TCollectionItem

TCollectionItem::TCollectionItem(TCollection *Collection) : collection_(Collection) {}

TCollectionItem::~TCollectionItem()
{
    // The change notice of the removal runs the owner's follow-up, whose event
    // handlers may raise; a destructor must not pass that on, so an item freed
    // directly swallows it (Delete removes the item first and reports it).
    if (collection_ && inserted_) {
        try {
            collection_->RemoveItem(this);
        } catch (...) {
        }
    }
}

Integer TCollectionItem::Index() const
{
    // A detached item reports -1.
    return collection_ && inserted_ ? collection_->items_.IndexOf(const_cast<TCollectionItem *>(this)) : -1;
}

void TCollectionItem::SetIndex(Integer value)
{
    Integer cur = Index();
    if (cur >= 0 && cur != value) {
        // Move throws for an out-of-range value. Changed(true) asks the collection to update as a
        // whole.
        collection_->items_.Move(cur, value);
        Changed(true);
    }
}

String TCollectionItem::GetDisplayName()
{
    return ClassName();
}

TPersistent *TCollectionItem::GetOwner()
{
    return collection_;
}

String TCollectionItem::GetNamePath()
{
    if (!collection_)
        return ClassName();
    // The result is the collection's name path followed by the index, for example "TFoo[2]".
    return QStringLiteral("%1[%2]").arg(collection_->GetNamePath()).arg(Index());
}

void TCollectionItem::Changed(bool AllItems)
{
    // Updates are held back while the collection is inside BeginUpdate. AllItems passes null to
    // mean every item.
    if (collection_ && inserted_ && collection_->updateCount_ == 0)
        collection_->Update(AllItems ? nullptr : this);
}

// ---------------------------------------------------------------- TCollection

TCollection::TCollection(ItemFactory factory, const String &itemClassName)
    : factory_(std::move(factory)), itemClassName_(itemClassName)
{}

TCollection::~TCollection()
{
    // Items go without notices: the collection itself is going.
    updateCount_ = 1;
    while (items_.Count() > 0) {
        auto *item = static_cast<TCollectionItem *>(items_.Last());
        items_.Delete(items_.Count() - 1);
        // Detaching the item first keeps its destructor from calling RemoveItem.
        item->inserted_ = false;
        item->collection_ = nullptr;
        delete item;
    }
}

TCollectionItem *TCollection::GetItem(Integer index) const
{
    return static_cast<TCollectionItem *>(items_.Get(index));
}

void TCollection::SetItem(Integer index, TCollectionItem *Value)
{
    GetItem(index)->Assign(Value);
}

TCollectionItem *TCollection::FindItemID(Integer id) const
{
    for (void *p : items_.List())
        if (static_cast<TCollectionItem *>(p)->id_ == id)
            return static_cast<TCollectionItem *>(p);
    return nullptr;
}

TCollectionItem *TCollection::Add()
{
    // The factory builds the item, and InsertItem gives it its id and sends the notices.
    TCollectionItem *item = factory_(this);
    InsertItem(item);
    return item;
}

TCollectionItem *TCollection::Insert(Integer index)
{
    // Checked first, so that a bad index adds no item.
    if (index < 0 || index > Count())
        TList::IndexError(index);
    TCollectionItem *item = Add();
    // A new item starts last. At index == Count, SetIndex finds the item already in place and does
    // nothing.
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(Integer index)
{
    TCollectionItem *item = GetItem(index);
    // cnDeleting is sent while the item is still listed. RemoveItem then clears inserted_, so the
    // destructor run by owned does not remove the item a second time.
    Notify(item, cnDeleting);
    // Taken out before it is freed, so that an error raised by the change
    // notice reaches the caller instead of leaving a destructor; the item is
    // freed in every case.
    std::unique_ptr<TCollectionItem> owned(item);
    RemoveItem(item);
}

void TCollection::Clear()
{
    if (items_.Count() == 0)
        return;
    TUpdateBracket<TCollection> bracket(this);
    // Each delete runs the item's destructor, whose RemoveItem takes the last entry off, so the
    // list shrinks by one on every pass.
    while (items_.Count() > 0)
        delete static_cast<TCollectionItem *>(items_.Last());
    bracket.End();
}

void TCollection::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TCollection *>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    if (src == this)
        return; // clearing first would lose the items
    TUpdateBracket<TCollection> bracket(this);
    Clear();
    // Each copy is created through the factory, then assigned from the source item at the same
    // index.
    for (Integer i = 0; i < src->Count(); ++i)
        Add()->Assign(src->GetItem(i));
    bracket.End();
}

void TCollection::BeginUpdate()
{
    ++updateCount_;
}

void TCollection::EndUpdate()
{
    // An EndUpdate without its BeginUpdate changes nothing.
    if (updateCount_ == 0)
        return;
    // Changed reaches Update only when the count is back to 0, so nested brackets update once.
    --updateCount_;
    Changed();
}

void TCollection::Update(TCollectionItem *) {}

void TCollection::Notify(TCollectionItem *, TCollectionNotification) {}

void TCollection::Changed()
{
    if (updateCount_ == 0)
        Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem *Item)
{
    items_.Add(Item);
    Item->collection_ = this;
    Item->inserted_ = true;
    // Ids come from a counter that only grows, so FindItemID stays stable across moves and
    // deletions.
    Item->id_ = nextId_++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *Item)
{
    Notify(Item, cnExtracting);
    // Removing the last item takes the cheap path. An item that is not listed is left alone by
    // Remove.
    if (items_.Count() > 0 && items_.Last() == Item)
        items_.Delete(items_.Count() - 1);
    else
        items_.Remove(Item);
    // With its links cleared, the item's destructor will not remove it again.
    Item->inserted_ = false;
    Item->collection_ = nullptr;
    Changed();
}
