// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Removal notices, component state and the collection rules beyond the basics
// in ClassesTest.cpp: each regression test names the fault it pins down.
#include "framework/core/Classes.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string_view>

namespace {

// ---------------------------------------------------------------- components

class TCountingWatcher : public TComponent
{
public:
    using TComponent::TComponent;
    std::vector<TComponent *> removed;

protected:
    void Notification(TComponent *c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == opRemove)
            removed.push_back(c);
    }
};

// A component that asked about a sibling, its owner or a stranger hears of
// its removal exactly once (the owner's broadcast and the asker list must
// not both tell it).
TEST(Component, RemovalNoticeExactlyOnce)
{
    TCountingWatcher form(nullptr);
    auto *sibling = new TCountingWatcher(&form);
    TCountingWatcher stranger(nullptr);
    auto *target = new TComponent(&form);
    target->FreeNotification(sibling);
    target->FreeNotification(&form);
    target->FreeNotification(&stranger);
    delete target;
    auto count = [&](const TCountingWatcher &w) {
        return std::count(w.removed.begin(), w.removed.end(), target);
    };
    EXPECT_EQ(count(*sibling), 1);
    EXPECT_EQ(count(form), 1);
    EXPECT_EQ(count(stranger), 1);
    EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(Component, RemoveFreeNotificationStopsNotices)
{
    TCountingWatcher a(nullptr);
    auto *b = new TComponent(nullptr);
    b->FreeNotification(&a);
    b->RemoveFreeNotification(&a);
    delete b;
    EXPECT_TRUE(a.removed.empty());
}

TEST(Component, WatcherFreedFirstIsNotCalledLater)
{
    auto *watcher = new TCountingWatcher(nullptr);
    TCountingWatcher target(nullptr);
    target.FreeNotification(watcher);
    delete watcher; // must leave target's list, or target's destructor calls a freed object
    SUCCEED();
}

class TStateProbe : public TComponent
{
public:
    TStateProbe(TComponent *owner, TComponentState &seen) : TComponent(owner), seen_(seen) {}
    ~TStateProbe() override { seen_ = Owner() ? Owner()->ComponentState() : ComponentState(); }

private:
    TComponentState &seen_;
};

TEST(Component, OwnedComponentsGoWithTheirOwnerInDestroyingState)
{
    TComponentState seen;
    auto *owner = new TComponent(nullptr);
    int alive = 0;
    struct TCounted : TComponent
    {
        TCounted(TComponent *o, int &n) : TComponent(o), n_(n) { ++n_; }
        ~TCounted() override
        {
            EXPECT_TRUE(ComponentState().Contains(csDestroying));
            --n_;
        }
        int &n_;
    };
    new TCounted(owner, alive);
    new TCounted(new TCounted(owner, alive), alive);
    new TStateProbe(owner, seen);
    EXPECT_EQ(alive, 3);
    delete owner;
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(seen.Contains(csDestroying));
}

TEST(Component, LoadingMarksOwnedComponentsAndLoadedClearsIt)
{
    TComponent form(nullptr);
    auto *child = new TComponent(&form);
    form.BeginLoading();
    EXPECT_TRUE(form.ComponentState().Contains(csLoading));
    EXPECT_TRUE(child->ComponentState().Contains(csLoading));
    child->Loaded();
    form.Loaded();
    EXPECT_FALSE(child->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    form.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    auto *late = new TComponent(&form);
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning)) << "inserted into a designing owner";
}

TEST(Component, NamesAndTags)
{
    TComponent form(nullptr);
    auto *a = new TComponent(&form);
    auto *b = new TComponent(&form);
    a->SetName(QStringLiteral("Cloud"));
    a->SetTag(-7);
    EXPECT_EQ(a->Tag(), -7);
    EXPECT_THROW(b->SetName(QStringLiteral("CLOUD")), EComponentError);
    EXPECT_EQ(b->Name(), QString());
    EXPECT_EQ(form.FindComponent(QStringLiteral("cloud")), a);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(form.Components(0), a);
    EXPECT_THROW(form.Components(2), EListError);
}

// A name must read back from a form description: an identifier (letters of
// any script, digits, '_'; no digit first) that is not a word of the form
// syntax. Anything else is refused and the old name stays.
TEST(Component, OnlyValidIdentifiersAreComponentNames)
{
    using namespace std::string_view_literals;
    const std::u16string_view valid[] = {u"A"sv,      u"_"sv,          u"_1"sv,
                                         u"Cloud2"sv, u"\u00C4rger"sv, u"\u540D\u524D"sv,
                                         u"Ends"sv,   u"nil_"sv,       u"Items"sv};
    // Blanks, dots, control characters (NUL and DEL, as in a fuzzed form),
    // a number that is not a digit (Roman twelve), a combining mark, a
    // letter outside the 16-bit range, and the words of the form syntax.
    const std::u16string_view invalid[] = {u"1A"sv,         u"A B"sv,    u"A.B"sv, u"A-B"sv,    u" A"sv,
                                           u"A\x7F"sv,      u"Tah\0m"sv, u"m`"sv,  u"\u216B"sv, u"A\u0301"sv,
                                           u"\U0001D400"sv, u"end"sv,    u"NIL"sv, u"Object"sv, u"item"sv,
                                           u"inherited"sv,  u"inline"sv};
    TComponent form(nullptr);
    auto *c = new TComponent(&form);
    for (std::u16string_view n : valid) {
        const String name = String::fromUtf16(n.data(), qsizetype(n.size()));
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(IsValidComponentName(name));
        EXPECT_NO_THROW(c->SetName(name));
        EXPECT_EQ(c->Name(), name);
    }
    c->SetName(QStringLiteral("Kept"));
    for (std::u16string_view n : invalid) {
        const String name = String::fromUtf16(n.data(), qsizetype(n.size()));
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(IsValidComponentName(name));
        try {
            c->SetName(name);
            ADD_FAILURE() << "no error";
        } catch (const EComponentError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid component name").arg(name));
        }
        EXPECT_EQ(c->Name(), QStringLiteral("Kept"));
    }
    // The empty name stays allowed: an unnamed component.
    EXPECT_FALSE(IsValidComponentName(String()));
    EXPECT_NO_THROW(c->SetName(String()));
    EXPECT_EQ(c->Name(), String());
}

// A named component moved to another owner must not take a name that owner
// has already: FindComponent would see only one of the two.
TEST(Component, InsertingRefusesADuplicateName)
{
    TComponent first(nullptr), second(nullptr);
    auto *a = new TComponent(&first);
    a->SetName(QStringLiteral("Cloud"));
    auto *b = new TComponent(&second);
    b->SetName(QStringLiteral("CLOUD"));
    EXPECT_THROW(second.InsertComponent(a), EComponentError);
    EXPECT_EQ(a->Owner(), &first);
    EXPECT_EQ(second.ComponentCount(), 1);
    a->SetName(QStringLiteral("Other"));
    second.InsertComponent(a);
    EXPECT_EQ(a->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    // Moving within the same owner is no clash with itself.
    second.InsertComponent(a);
    EXPECT_EQ(second.ComponentCount(), 2);
}

// ---------------------------------------------------------------- collections

class TValueItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
    int value = 0;
    void Assign(TPersistent *Source) override
    {
        if (auto *src = dynamic_cast<TValueItem *>(Source)) {
            value = src->value;
            return;
        }
        TCollectionItem::Assign(Source);
    }
};

class TLogCollection : public TCollection
{
public:
    TLogCollection() : TCollection(FactoryOf<TValueItem>(), QStringLiteral("TValueItem")) {}
    std::vector<String> log;
    TValueItem *At(Integer i) const { return static_cast<TValueItem *>(Items(i)); }
    TValueItem *AddValue(int v)
    {
        auto *item = static_cast<TValueItem *>(Add());
        item->value = v;
        return item;
    }

protected:
    void Update(TCollectionItem *item) override
    {
        log.push_back(item ? QStringLiteral("update %1").arg(item->ID()) : QStringLiteral("update all"));
    }
    void Notify(TCollectionItem *item, TCollectionNotification action) override
    {
        static const char *names[] = {"added", "extracting", "deleting"};
        log.push_back(QStringLiteral("%1 %2").arg(QString::fromLatin1(names[action])).arg(item->ID()));
    }
};

std::vector<int> values(const TLogCollection &c)
{
    std::vector<int> v;
    for (Integer i = 0; i < c.Count(); ++i)
        v.push_back(c.At(i)->value);
    return v;
}

TEST(Collection, InsertPlacesTheItemAndRaisesANotice)
{
    TLogCollection c;
    c.AddValue(1);
    c.AddValue(2);
    c.log.clear();
    auto *item = static_cast<TValueItem *>(c.Insert(0));
    item->value = 9;
    EXPECT_EQ(values(c), (std::vector<int>{9, 1, 2}));
    EXPECT_EQ(item->Index(), 0);
    EXPECT_EQ(item->ID(), 2);
    EXPECT_EQ(c.log, (std::vector<String>{"added 2", "update all", "update all"}));
}

// Regression: Insert with a bad index used to append a stray item before failing.
TEST(Collection, InsertWithBadIndexAddsNothing)
{
    TLogCollection c;
    c.AddValue(1);
    c.log.clear();
    try {
        c.Insert(5);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (5)"));
    }
    EXPECT_THROW(c.Insert(-1), EListError);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_TRUE(c.log.empty());
}

TEST(Collection, FreeingAnItemDirectlySendsNoDeletingNotice)
{
    TLogCollection c;
    c.AddValue(1);
    auto *b = c.AddValue(2);
    c.log.clear();
    delete b;
    EXPECT_EQ(c.log, (std::vector<String>{"extracting 1", "update all"}));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_THROW(c.Delete(1), EListError);
}

TEST(Collection, AssignCopiesInsideOneBracket)
{
    TLogCollection src, dst;
    src.AddValue(5);
    src.AddValue(6);
    dst.AddValue(1);
    dst.log.clear();
    dst.Assign(&src);
    EXPECT_EQ(values(dst), (std::vector<int>{5, 6}));
    EXPECT_EQ(std::count(dst.log.begin(), dst.log.end(), String("update all")), 1);
    EXPECT_EQ(dst.log.back(), QStringLiteral("update all"));
    EXPECT_EQ(dst.UpdateCount(), 0);
}

// Assign fails on an item that cannot take its source, and the owner's
// change handler raises at the end of the bracket too: the error of the
// assignment is the one that arrives, and the bracket is closed.
class TPlainItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
};

class TRaisingCollection : public TLogCollection
{
public:
    bool raise = false;

protected:
    void Update(TCollectionItem *item) override
    {
        TLogCollection::Update(item);
        if (raise)
            throw std::runtime_error("handler");
    }
};

TEST(Collection, AFailedAssignArrivesWithItsOwnErrorAndClosesTheBracket)
{
    TRaisingCollection dst;
    dst.AddValue(1);
    TCollection foreign(TCollection::FactoryOf<TPlainItem>(), QStringLiteral("TPlainItem"));
    foreign.Add();
    dst.raise = true;
    dst.log.clear();
    EXPECT_THROW(dst.Assign(&foreign), EConvertError);
    EXPECT_EQ(dst.log.back(), QStringLiteral("update all")) << "the end of the bracket ran";
    EXPECT_EQ(dst.UpdateCount(), 0);
    dst.raise = false;
    dst.log.clear();
    dst.AddValue(2);
    EXPECT_EQ(dst.log.back(), QStringLiteral("update all"));
}

// Regression: assigning a collection to itself cleared it first and lost the items.
TEST(Collection, AssignToItselfKeepsTheItems)
{
    TLogCollection c;
    c.AddValue(3);
    c.AddValue(4);
    c.Assign(&c);
    EXPECT_EQ(values(c), (std::vector<int>{3, 4}));
}

// Regression: an EndUpdate without its BeginUpdate raised a change notice.
TEST(Collection, StrayEndUpdateIsSilent)
{
    TLogCollection c;
    c.AddValue(1);
    c.log.clear();
    c.EndUpdate();
    EXPECT_TRUE(c.log.empty());
    EXPECT_EQ(c.UpdateCount(), 0);
    c.BeginUpdate();
    c.Clear();
    EXPECT_EQ(c.log, (std::vector<String>{"extracting 0"})) << "swallowed inside the bracket";
    c.EndUpdate();
    EXPECT_EQ(c.log.back(), QStringLiteral("update all"));
}

TEST(Collection, IdsAreNeverReused)
{
    TLogCollection c;
    c.AddValue(1);
    c.AddValue(2);
    c.Delete(1);
    auto *third = c.AddValue(3);
    EXPECT_EQ(third->ID(), 2);
    EXPECT_EQ(c.FindItemID(2), third);
    EXPECT_EQ(c.FindItemID(1), nullptr);
}

} // namespace
