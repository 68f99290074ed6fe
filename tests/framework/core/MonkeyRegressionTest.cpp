// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Regression tests for faults of the core classes that the tag cloud's monkey
// test found, named after the fault they pin down.
#include "framework/core/Classes.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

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

} // namespace
