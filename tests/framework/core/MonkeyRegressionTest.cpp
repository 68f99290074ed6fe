// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Regression tests for faults of the core classes that the monkey tests
// found, named after the fault they pin down.
#include "framework/core/Classes.h"
#include "framework/core/StringList.h"
#include "framework/core/UpdateBracket.h"
#include "support/TestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

int liveItems = 0;

class TCountedItem : public TCollectionItem
{
public:
    explicit TCountedItem(TCollection *c) : TCollectionItem(c) { ++liveItems; }
    ~TCountedItem() override { --liveItems; }
};

// A collection whose change follow-up raises while armed, as an owner's
// layout pass does when one of its event handlers raises.
class TRaisingCollection : public TCollection
{
public:
    TRaisingCollection() : TCollection(FactoryOf<TCountedItem>(), QStringLiteral("TCountedItem")) {}
    bool Armed = false;

protected:
    void Update(TCollectionItem *Item) override
    {
        if (Armed && !Item)
            throw EInvalidOperation(QStringLiteral("raised by the follow-up"));
    }
};

// Delete freed the item first and so ran the change notice inside the item's
// destructor: an error of the follow-up ended the program (std::terminate).
TEST(CoreMonkeyRegression, DeleteReportsAnErrorOfTheChangeNoticeWithTheItemGone)
{
    TRaisingCollection c;
    c.Add();
    c.Add();
    ASSERT_EQ(liveItems, 2);
    c.Armed = true;
    EXPECT_THROW(c.Delete(0), EInvalidOperation);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(liveItems, 1);
}

TEST(CoreMonkeyRegression, FreeingAnItemDirectlySurvivesAnErrorOfTheChangeNotice)
{
    TRaisingCollection c;
    TCollectionItem *item = c.Add();
    c.Add();
    c.Armed = true;
    delete item;
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(liveItems, 1);
    c.Armed = false;
}

// The lists' bulk changes (SetText, Assign, AddStrings, loading) close their
// update bracket in a destructor: an error of the OnChange handler that the
// closing runs ended the program (std::terminate) instead of reaching the
// caller.
TEST(CoreMonkeyRegression, AnErrorOfOnChangeInABulkChangeReachesTheCaller)
{
    struct Case
    {
        const char *what;
        std::function<void(TStringList &)> change;
    } cases[] = {
        {"SetText", [](TStringList &l) { l.SetText(QStringLiteral("a=1\nb=2\n")); }},
        {"Assign",
         [](TStringList &l) {
             TStringList other;
             other.Add(QStringLiteral("c=3"));
             l.Assign(&other);
         }},
        {"AddStrings",
         [](TStringList &l) {
             l.AddStrings(QStringList{QStringLiteral("d"), QStringLiteral("e")});
         }},
        {"SetCommaText", [](TStringList &l) { l.SetCommaText(QStringLiteral("f,g")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TStringList list;
        int changes = 0;
        list.SetOnChange([&](TObject *) {
            ++changes;
            throw std::runtime_error("raised by OnChange");
        });
        EXPECT_THROW(c.change(list), std::runtime_error);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(list.UpdateCount(), 0);
        EXPECT_GT(list.Count(), 0) << "the change was made";
    }
}

// TUpdateBracket: an error of the closing EndUpdate reaches the caller; when
// the scope is already left by an error, that one goes on.
TEST(CoreMonkeyRegression, UpdateBracketPassesOnAnErrorOfItsClosing)
{
    TStringList list;
    list.SetOnChange([](TObject *) { throw std::runtime_error("raised by OnChange"); });
    EXPECT_THROW(
        {
            TUpdateBracket bracket(&list);
            list.Add(QStringLiteral("x"));
            bracket.End();
        },
        std::runtime_error);
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_THROW(
        {
            TUpdateBracket bracket(&list);
            list.Add(QStringLiteral("y"));
            throw std::logic_error("raised inside");
        },
        std::logic_error);
    EXPECT_EQ(list.UpdateCount(), 0);
}

} // namespace
