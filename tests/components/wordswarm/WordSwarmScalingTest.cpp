// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Value scaling: font sizes, colour levels, the colour fallbacks and the
// colour refresh without layout.
#include "WordSwarmTestSupport.h"
#include "framework/core/Colors.h"
#include <limits>

namespace {

// Font.Size 8, MaxFontSize 17 (the defaults), values spread over 0 .. 100.
Integer SizeOf(Int64 v, bool log)
{
    // The range comes out as 100 here. A linear value v therefore lands at 8 + 9v/100, so 50 gives
    // 12.5 and 75 gives 14.75.
    Int64 range = TagValueRange(0, 100);
    // The fourth argument, a tenth of the range, is the divisor k of the log curve checked below.
    // 8 is the smallest size and 9 the span above it, so sizes run 8 .. 17.
    return TagFontSize(v, 0, range, range / 10.0L, log, 8, 17 - 8);
}

} // namespace

TEST(Scaling, LinearFontSizesRoundHalfToEven)
{
    // Between the ends the size is rounded half to even, so 12.5 drops to 12 while 13.5 below
    // rises to 14.
    EXPECT_EQ(SizeOf(0, false), 8);
    EXPECT_EQ(SizeOf(50, false), 12); // 12.5
    EXPECT_EQ(SizeOf(75, false), 15); // 14.75
    EXPECT_EQ(SizeOf(100, false), 17);
    // 13.5 goes to 14: (5.5 of 9) over 100 -> value with 9v/100 = 5.5 -> v = 61.11..;
    // a range of 18 makes it exact: 9 * 11 / 18 = 5.5.
    EXPECT_EQ(TagFontSize(11, 0, 18, 1.8L, false, 8, 9), 14);
}

TEST(Scaling, LogarithmicFontSizes)
{
    // Sizes are 8 + 9p with p from the log curve. For 10, p = 0.289 gives 10.6, so 11. For 75, p =
    // 0.8925 gives 16.03, so 16.
    EXPECT_EQ(SizeOf(10, true), 11);
    EXPECT_EQ(SizeOf(25, true), 13);
    EXPECT_EQ(SizeOf(50, true), 15);
    EXPECT_EQ(SizeOf(75, true), 16);
    EXPECT_EQ(SizeOf(100, true), 17);
    // Both figures equal ln(1 + v/10) / ln(1 + 100/10): ln 2 / ln 11 = 0.289 and ln 6 / ln 11 =
    // 0.747.
    EXPECT_NEAR(static_cast<double>(TagLogPosition(10, 0, 100, 10)), 0.289, 0.001);
    EXPECT_NEAR(static_cast<double>(TagLogPosition(50, 0, 100, 10)), 0.747, 0.001);
}

TEST(Scaling, ColorLevelsSpreadByRounding)
{
    // Four levels over 0 .. 8.
    EXPECT_EQ(TagColorLevel(1, 0, 8, 0.8L, false, 4), 0); // Round(0.5) = 0
    EXPECT_EQ(TagColorLevel(3, 0, 8, 0.8L, false, 4), 2); // Round(1.5) = 2
    EXPECT_EQ(TagColorLevel(5, 0, 8, 0.8L, false, 4), 2); // Round(2.5) = 2
    EXPECT_EQ(TagColorLevel(7, 0, 8, 0.8L, false, 4), 3); // Round(3.5) = 4, clamped
    // Four levels over 0 .. 100: band edges.
    struct Band
    {
        Int64 from, to;
        Integer level;
    } bands[] = {{0, 12, 0}, {13, 37, 1}, {38, 62, 2}, {63, 100, 3}};
    // Each edge follows v × 4 / 100. 12 → 0.48 and 13 → 0.52; 37 → 1.48 and 38 → 1.52; 62 → 2.48
    // and 63 → 2.52. 100 → 4 is clamped to 3.
    for (const Band &b : bands)
        for (Int64 v = b.from; v <= b.to; ++v)
            EXPECT_EQ(TagColorLevel(v, 0, 100, 10, false, 4), b.level) << v;
    EXPECT_EQ(TagColorLevel(-50, 0, 100, 10, false, 4), 0) << "below the range: first level";
}

TEST(Scaling, EqualValuesAndExtremesStayInRange)
{
    // Equal minimum and maximum give a range of 1, not 0. The share (5 − 5) / 1 = 0 then picks the
    // smallest size and the first level.
    EXPECT_EQ(TagValueRange(5, 5), 1);
    EXPECT_EQ(TagFontSize(5, 5, 1, 0.1L, false, 8, 9), 8);
    EXPECT_EQ(TagColorLevel(5, 5, 1, 0.1L, false, 3), 0);

    const Int64 lo = std::numeric_limits<Int64>::min();
    const Int64 hi = std::numeric_limits<Int64>::max();
    // The true span 2^64 − 1 does not fit in Int64, so the range is capped at the Int64 maximum.
    Int64 range = TagValueRange(lo, hi);
    EXPECT_EQ(range, hi);
    for (bool log : {false, true}) {
        Integer small = TagFontSize(lo, lo, range, range / 10.0L, log, 8, 9);
        Integer big = TagFontSize(hi, lo, range, range / 10.0L, log, 8, 9);
        EXPECT_EQ(small, 8);
        // Against that capped range, hi lies about twice the range above lo. The linear share is
        // then near 2, giving 8 + 2 × 9 = 26. The log curve gives about ln 21 / ln 11 = 1.27, so
        // 19.
        EXPECT_GE(big, 17);
        EXPECT_LE(big, 26);
        EXPECT_EQ(TagColorLevel(hi, lo, range, range / 10.0L, log, 4), 3);
    }
}

TEST(Scaling, EnlargeAddsHalfTheRoot)
{
    // 9 + Round(3 / 2) = 11. 25 + Round(2.5) = 27 shows the half-to-even rule rounding down.
    EXPECT_EQ(Enlarge(9), 11);
    EXPECT_EQ(Enlarge(16), 18);
    EXPECT_EQ(Enlarge(25), 27);
    EXPECT_EQ(Enlarge(8), 9); // 8 + Round(1.414) = 9
    EXPECT_EQ(Enlarge(0), 0);
}

using ScalingTest = SwarmFixture;

TEST_F(ScalingTest, LayoutPassGivesEachItemItsSize)
{
    // All values arrive in one bracket, so the layout at EndUpdate sees the final 0 .. 100 spread
    // and sizes equal SizeOf above.
    ws->Items()->BeginUpdate();
    for (Int64 v : {0, 50, 75, 100})
        ws->Items()->Add()->SetValue(v);
    ws->Items()->EndUpdate();
    std::vector<Integer> sizes;
    for (Integer i = 0; i < 4; ++i)
        sizes.push_back(ws->Items()->GetItem(i)->FontSize);
    EXPECT_EQ(sizes, (std::vector<Integer>{8, 12, 15, 17}));
    ws->SetLogScale(true);
    sizes.clear();
    for (Integer i = 0; i < 4; ++i)
        sizes.push_back(ws->Items()->GetItem(i)->FontSize);
    EXPECT_EQ(sizes, (std::vector<Integer>{8, 15, 16, 17}));
}

TEST_F(ScalingTest, CustomRangeSizeStandsOutsideTheFontRange)
{
    ws->Items()->BeginUpdate();
    for (Int64 v : {0, 50, 100})
        ws->Items()->Add()->SetValue(v);
    // Values inside a range take its font size and colour. Sizes 40 and 4 lie outside the default
    // 8 .. 17, and GetFontRange widens to cover them.
    ws->CustomScale()->AddRange(40, 60, 40, clRed);
    ws->CustomScale()->AddRange(90, 101, 4, clGreen);
    ws->Items()->EndUpdate();
    Integer minFont = 0, maxFont = 0;
    ws->GetFontRange(minFont, maxFont);
    EXPECT_EQ(minFont, 4);
    EXPECT_EQ(maxFont, 40);
    EXPECT_EQ(ws->Items()->GetItem(1)->FontSize, 40);
    EXPECT_EQ(ws->Items()->GetItem(1)->Color, clRed);
    EXPECT_EQ(ws->Items()->GetItem(2)->FontSize, 4);
    EXPECT_EQ(ws->Items()->GetItem(0)->FontSize, 4) << "the lowest value gets the widened minimum";
}

TEST_F(ScalingTest, LevelColorsWithFallbacks)
{
    TTagItemFrame frame;
    frame.SetBackColor(clSilver);
    frame.SetFrameColor(clGray);
    ws->SetItemFrame(&frame);
    ws->Font()->SetColor(clNavy);
    ws->Items()->BeginUpdate();
    for (Int64 v : {0, 100})
        ws->Items()->Add()->SetValue(v);
    // With two levels over 0 .. 100, 0 maps to level 0. 100 maps to Round(2) = 2, which is clamped
    // to level 1.
    ws->Colors()->AddColor(clDefault, clDefault, clNone);
    ws->Colors()->AddColor(clRed, clYellow, clBlue);
    ws->Items()->EndUpdate();
    TWordSwarmItem *low = ws->Items()->GetItem(0);
    TWordSwarmItem *high = ws->Items()->GetItem(1);
    EXPECT_EQ(low->Color, clNavy) << "a level colour that is not real falls back to the font colour";
    // Level 0's clDefault back colour takes the item frame's silver. Even its clNone frame colour
    // falls back, to the frame's gray.
    EXPECT_EQ(low->BackColor, clSilver);
    EXPECT_EQ(low->FrameColor, clGray);
    EXPECT_EQ(high->Color, clRed);
    EXPECT_EQ(high->BackColor, clYellow);
    EXPECT_EQ(high->FrameColor, clBlue);
}

TEST_F(ScalingTest, NoLevelsTakeFontAndItemFrameColours)
{
    ws->Font()->SetColor(clMaroon);
    AddItems({"a"});
    TWordSwarmItem *a = ws->Items()->GetItem(0);
    EXPECT_EQ(a->Color, clMaroon);
    EXPECT_EQ(a->BackColor, clNone);
    EXPECT_EQ(a->FrameColor, clDefault) << "the frame's own value, for painting to interpret";
}

TEST_F(ScalingTest, TagColorEventRunsAfterEveryColourRefresh)
{
    ws->SetOnTagColor([](TObject *, TWordSwarmItem *, TColor &c) { c = clRed; });
    AddItems({"a", "b", "c"});
    for (Integer i = 0; i < 3; ++i)
        EXPECT_EQ(ws->Items()->GetItem(i)->Color, clRed);
    int calls = 0;
    ws->SetOnTagColor([&](TObject *, TWordSwarmItem *, TColor &c) {
        ++calls;
        c = clLime;
    });
    // A null item refreshes every item, so the new handler runs once for each of the three.
    ws->RefreshItemColors(nullptr);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ws->Items()->GetItem(2)->Color, clLime);
}

TEST_F(ScalingTest, LevelColourChangeRecoloursWithoutLayout)
{
    AddItems({"a", "b", "c", "d"});
    TTagColorItem *level = ws->Colors()->AddColor(clBlack);
    ws->Colors()->AddColor(clBlue);
    std::vector<Integer> sizes;
    for (Integer i = 0; i < 4; ++i)
        sizes.push_back(ws->Items()->GetItem(i)->FontSize);
    ResetCounters();
    // The level change recolours each item and repaints the control once, with no layout pass.
    // Item 0 (value 1, the lowest) takes level 0.
    level->SetColor(clPurple);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(colored, 4);
    EXPECT_EQ(ws->Invalidates, 1);
    EXPECT_EQ(ws->Items()->GetItem(0)->Color, clPurple);
    for (Integer i = 0; i < 4; ++i)
        EXPECT_EQ(ws->Items()->GetItem(i)->FontSize, sizes[static_cast<size_t>(i)]);
}

TEST_F(ScalingTest, RefreshIsSkippedInsideTheBracketAndWhileLoading)
{
    AddItems({"a"});
    ResetCounters();
    ws->Items()->BeginUpdate();
    // The refresh is skipped inside the bracket. Counters are reset after EndUpdate so that
    // EndUpdate's own work is not counted.
    ws->RefreshItemColors(nullptr);
    EXPECT_EQ(colored, 0);
    ws->Items()->EndUpdate();
    ResetCounters();
    ws->BeginLoading();
    ws->RefreshItemColors(ws->Items()->GetItem(0));
    EXPECT_EQ(colored, 0);
}

TEST_F(ScalingTest, RefreshOfOneItemRepaintsOnlyIt)
{
    AddItems({"a", "b"});
    ResetCounters();
    // A one-item refresh computes that item's colour once and repaints only its rectangle.
    ws->RefreshItemColors(ws->Items()->GetItem(1));
    EXPECT_EQ(colored, 1);
    EXPECT_EQ(ws->ItemInvalidates, 1);
    EXPECT_EQ(ws->Invalidates, 0);
}
