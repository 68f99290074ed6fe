// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Classes.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Exposes the protected Changed, so tests can send a notice for one item (false) or for the whole
// collection (true).
class TCounterItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
    void Touch(bool all) { Changed(all); }
};

// Records every Update and Notify as a line of text, so tests compare exact sequences; a null item
// in Update means the whole collection.
class TLoggingCollection : public TCollection
{
public:
    TLoggingCollection() : TCollection(FactoryOf<TCounterItem>(), QStringLiteral("TCounterItem")) {}
    std::vector<String> log;

protected:
    void Update(TCollectionItem *item) override
    {
        log.push_back(item ? QStringLiteral("update item %1").arg(item->Index()) : QStringLiteral("update all"));
    }
    void Notify(TCollectionItem *item, TCollectionNotification action) override
    {
        // Indexed by the notification value, so the strings follow that enum's order. ID is logged
        // rather than Index, so deleted items keep their numbers in the log.
        static const char *names[] = {"added", "extracting", "deleting"};
        log.push_back(QStringLiteral("%1 %2").arg(QString::fromLatin1(names[action])).arg(item->ID()));
    }
};

TEST(Collection, ChangeNoticesOutsideAndInsideBracket)
{
    TLoggingCollection c;
    auto *a = static_cast<TCounterItem *>(c.Add());
    c.Add();
    // Each Add sends its added notice first, then a whole-collection update.
    EXPECT_EQ(c.log, (std::vector<String>{"added 0", "update all", "added 1", "update all"}));
    c.log.clear();
    a->Touch(false);
    a->Touch(true);
    EXPECT_EQ(c.log, (std::vector<String>{"update item 0", "update all"}));
    c.log.clear();
    // With two nested brackets, Notify still goes out at once (added 2), but updates wait until
    // the outer EndUpdate, which sends one update all that also covers Touch(true).
    c.BeginUpdate();
    c.BeginUpdate();
    a->Touch(true);
    c.Add();
    c.EndUpdate();
    EXPECT_EQ(c.log, (std::vector<String>{"added 2"})) << "the inner EndUpdate stays silent";
    c.EndUpdate();
    EXPECT_EQ(c.log, (std::vector<String>{"added 2", "update all"}));
    EXPECT_EQ(c.UpdateCount(), 0);
}

TEST(Collection, DeleteSendsDeletingClearDoesNot)
{
    TLoggingCollection c;
    c.Add();
    c.Add();
    c.Add();
    c.log.clear();
    c.Delete(1);
    // Delete sends deleting, then extracting, then a single update.
    EXPECT_EQ(c.log, (std::vector<String>{"deleting 1", "extracting 1", "update all"}));
    c.log.clear();
    c.Clear();
    // Clear sends only extracting, last item first (IDs 2 then 0, since 1 is gone), then one
    // update.
    EXPECT_EQ(c.log, (std::vector<String>{"extracting 2", "extracting 0", "update all"}));
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, IndexMoveAndListError)
{
    TLoggingCollection c;
    auto *a = c.Add();
    auto *b = c.Add();
    c.log.clear();
    // Moving a to index 1 pushes b to 0 and sends one whole-collection update.
    a->SetIndex(1);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(c.log, (std::vector<String>{"update all"}));
    try {
        c.Items(5);
        FAIL();
    } catch (const EListError &e) {
        // The message carries the rejected index.
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (5)"));
    }
}

TEST(Persistent, AssignErrorNamesBothClasses)
{
    TLoggingCollection c;
    TComponent comp(nullptr);
    try {
        c.Assign(&comp);
        FAIL();
    } catch (const EConvertError &e) {
        // The message names the source's class first, then the target's.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TComponent to a TLoggingCollection"));
    }
}

// Registers itself with FreeNotification and forgets the pointer when the component it watches
// reports opRemove; the base Notification runs first.
class TWatcher : public TComponent
{
public:
    using TComponent::TComponent;
    TComponent *watched = nullptr;
    void Watch(TComponent *c)
    {
        watched = c;
        c->FreeNotification(this);
    }

protected:
    void Notification(TComponent *c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == opRemove && c == watched)
            watched = nullptr;
    }
};

TEST(Component, OwnerFreesOwnedAndWatchersHear)
{
    TWatcher watcher(nullptr);
    auto *owner = new TComponent(nullptr);
    auto *child = new TComponent(owner);
    child->SetName(QStringLiteral("Child"));
    EXPECT_EQ(owner->ComponentCount(), 1);
    // FindComponent finds "Child" when asked for "child", so the lookup ignores case.
    EXPECT_EQ(owner->FindComponent(QStringLiteral("child")), child);
    watcher.Watch(child);
    // Freeing the owner frees child, which notifies the watcher; the watcher lives on the stack
    // with no owner, so it survives to be checked.
    delete owner;
    EXPECT_EQ(watcher.watched, nullptr);
}

} // namespace
