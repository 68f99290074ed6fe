// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The program's random numbers: a seed replays its sequence, draws stay in
// their range and spread evenly over it.
#include "framework/core/Random.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<Integer> draws(Integer seed, Integer range, int n)
{
    SetRandSeed(seed);
    std::vector<Integer> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Random(range));
    return out;
}

TEST(Random, ASeedReplaysItsSequenceAndOtherSeedsGiveOthers)
{
    EXPECT_EQ(draws(42, 3000, 50), draws(42, 3000, 50));
    EXPECT_NE(draws(42, 3000, 50), draws(43, 3000, 50));
    // The seed is the generator's whole state: reading it mid-way and
    // setting it again replays from there.
    SetRandSeed(7);
    Random(10);
    const Integer mid = RandSeed();
    const Integer next = Random(1000);
    SetRandSeed(mid);
    EXPECT_EQ(Random(1000), next);
}

TEST(Random, DrawsStayInRangeAndSpreadEvenly)
{
    SetRandSeed(-123456);
    constexpr Integer Range = 10;
    constexpr int N = 100000;
    int counts[Range] = {};
    for (int i = 0; i < N; ++i) {
        const Integer r = Random(Range);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, Range);
        ++counts[r];
    }
    for (int c : counts)
        EXPECT_NEAR(c, N / Range, N / Range / 10);

    for (int i = 0; i < 1000; ++i) {
        const long double f = Random();
        ASSERT_GE(f, 0.0L);
        ASSERT_LT(f, 1.0L);
    }
    // The largest range reaches its upper end too.
    SetRandSeed(1);
    Integer top = 0;
    for (int i = 0; i < 1000; ++i)
        top = std::max(top, Random(2147483647));
    EXPECT_GT(top, 2147483647 / 10 * 9);
}

TEST(Random, EmptyOrNegativeRangesGiveZero)
{
    SetRandSeed(5);
    for (Integer range : {0, -1, -2147483647 - 1})
        EXPECT_EQ(Random(range), 0) << range;
    EXPECT_EQ(Random(1), 0);
}

TEST(Random, RandomizeSeedsFromTheClock)
{
    SetRandSeed(0);
    Randomize();
    const Integer first = RandSeed();
    // Two seeds from the clock nanoseconds apart differ; 0 is as unlikely.
    EXPECT_NE(first, 0);
}

} // namespace
