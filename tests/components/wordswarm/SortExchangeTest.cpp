// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Sorting without UseSpeedSort: every exchange is described as two moves of
// the collection. The sort swaps the list entries instead; these tests run
// the same quick-sort scheme on a copy of the list with the two moves made
// literally and require the same comparisons, in the same order, and the
// same order of items at the end, also when a comparison raises midway.
#include "WordSwarmTestSupport.h"
#include "components/wordswarm/WordSwarmSort.h"
#include <random>
#include <stdexcept>

namespace {

using Pairs = std::vector<std::pair<Integer, Integer>>; // item IDs compared

struct Limit : std::runtime_error
{
    Limit() : std::runtime_error("comparison limit") {}
};

class SortExchangeTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        ws = new TWordSwarm(form.get());
        ws->SetParent(form.get());
        std::mt19937 rng(static_cast<uint32_t>(GetParam()));
        const char *words[] = {"kiwi", "Apple", "fig", "apple", "KIWI", "date", "b", "Date", "a b", "A"};
        ws->Items()->BeginUpdate();
        for (int i = 0, n = 1 + int(rng() % 120); i < n; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromLatin1(words[rng() % std::size(words)]));
            item->SetValue(Int64(rng() % 6)); // many ties
        }
        ws->Items()->EndUpdate();
        byValue = GetParam() % 2 == 0;
        // The last seeds stop the sort with an exception part of the way.
        limit = GetParam() > 16 ? static_cast<int>(rng() % 200) : -1;
    }
    void TearDown() override { form.reset(); }

    Integer Compare(TWordSwarmItem *a, TWordSwarmItem *b, Pairs &seen)
    {
        if (limit >= 0 && static_cast<int>(seen.size()) == limit)
            throw Limit();
        seen.emplace_back(a->ID(), b->ID());
        if (byValue)
            return a->Value() < b->Value() ? -1 : a->Value() > b->Value() ? 1 : 0;
        return AnsiCompareText(a->Caption(), b->Caption());
    }

    // The scheme on a copy of the list, each exchange made as the two moves.
    std::vector<TWordSwarmItem *> Reference(Pairs &seen)
    {
        std::vector<TWordSwarmItem *> v;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            v.push_back(ws->Items()->GetItem(i));
        auto move = [&v](Integer from, Integer to) {
            TWordSwarmItem *item = v[size_t(from)];
            v.erase(v.begin() + from);
            v.insert(v.begin() + to, item);
        };
        try {
            QuickSortScheme(
                0, static_cast<Integer>(v.size()) - 1,
                [&](Integer a, Integer b) { return Compare(v[size_t(a)], v[size_t(b)], seen); },
                [&](Integer i, Integer j) {
                    move(j, i);
                    move(i + 1, j);
                });
        } catch (const Limit &) {
        }
        return v;
    }

    std::unique_ptr<TForm> form;
    TWordSwarm *ws = nullptr;
    bool byValue = false;
    int limit = -1;
};

TEST_P(SortExchangeTest, SameComparisonsAndOrderAsTheMoves)
{
    Pairs expectedPairs;
    const std::vector<TWordSwarmItem *> expected = Reference(expectedPairs);

    ws->SetUseSpeedSort(false);
    Pairs pairs;
    int shows = 0;
    ws->SetOnShow([&](TObject *) { ++shows; });
    ws->SetSorted(false);
    ws->SetOnCompareItems(
        [&](TObject *, TWordSwarmItem *a, TWordSwarmItem *b) -> Integer { return Compare(a, b, pairs); });
    try {
        ws->SetSorted(true);
    } catch (const Limit &) {
    }
    EXPECT_EQ(pairs, expectedPairs);
    ASSERT_EQ(ws->Items()->Count(), static_cast<Integer>(expected.size()));
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        ASSERT_EQ(ws->Items()->GetItem(i), expected[size_t(i)]) << "index " << i;
    EXPECT_EQ(shows, 1) << "one layout pass at the end of the sort's bracket";
    EXPECT_FALSE(ws->SwarmState().Contains(wssSorting));
}

TEST_P(SortExchangeTest, CaptionOrderAsTheMoves)
{
    if (limit >= 0)
        GTEST_SKIP() << "the caption comparison does not raise";
    byValue = false;
    Pairs ignored;
    const std::vector<TWordSwarmItem *> expected = Reference(ignored);
    ws->SetUseSpeedSort(false);
    ws->SetSorted(true);
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        ASSERT_EQ(ws->Items()->GetItem(i), expected[size_t(i)]) << "index " << i;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SortExchangeTest, ::testing::Range(1, 25));

} // namespace
