// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Appearance settings: frames, colour levels, custom scale, loading options.
#include "WordSwarmTestSupport.h"
#include "framework/core/Colors.h"

TEST(ItemFrame, DefaultsAndReasonOfEachChange)
{
    TTagItemFrame f;
    EXPECT_EQ(f.BackColor(), clNone);
    EXPECT_EQ(f.FrameColor(), clDefault);
    EXPECT_EQ(f.FrameSize(), 0);
    EXPECT_EQ(f.FrameMargin(), 0);
    EXPECT_EQ(f.FrameStyle(), psSolid);
    EXPECT_EQ(f.RoundedSize(), 0);

    std::vector<Integer> reasons;
    // The handler checks that the frame itself is the sender and records each reason code.
    f.SetOnChange([&](TObject *sender, Integer reason) {
        EXPECT_EQ(sender, &f);
        reasons.push_back(reason);
    });
    f.SetBackColor(clRed);
    f.SetFrameSize(2);
    f.SetFrameColor(clBlue);
    f.SetFrameStyle(psDash);
    f.SetRoundedSize(5);
    f.SetFrameMargin(3);
    // Back colour and frame size share reason 0 and frame colour has 1. Style and rounding share
    // 2, and margin has 3.
    EXPECT_EQ(reasons, (std::vector<Integer>{0, 0, 1, 2, 2, 3}));
    reasons.clear();
    f.SetFrameMargin(3);
    f.SetBackColor(clRed);
    EXPECT_TRUE(reasons.empty()) << "unchanged values send nothing";
}

TEST(ItemFrame, NegativeSizesClampAfterTheComparison)
{
    TTagItemFrame f;
    int notices = 0;
    f.SetOnChange([&](TObject *, Integer) { ++notices; });
    // The setter compares -5 with the stored 0 before clamping, so it reports a change while the
    // stored value stays 0.
    f.SetFrameSize(-5);
    EXPECT_EQ(f.FrameSize(), 0);
    EXPECT_EQ(notices, 1) << "-5 differs from 0: stored as 0 and still reported";
    f.SetFrameMargin(-1);
    f.SetRoundedSize(-9);
    EXPECT_EQ(f.FrameMargin(), 0);
    EXPECT_EQ(f.RoundedSize(), 0);
}

TEST(ItemFrame, AssignCopiesWithoutNotice)
{
    TTagItemFrame a, b;
    b.SetBackColor(clAqua);
    b.SetFrameSize(3);
    b.SetFrameColor(clRed);
    b.SetFrameMargin(4);
    b.SetFrameStyle(psDot);
    b.SetRoundedSize(6);
    int notices = 0;
    a.SetOnChange([&](TObject *, Integer) { ++notices; });
    // Assign copies all six settings without raising the target's OnChange.
    a.Assign(&b);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(a.BackColor(), clAqua);
    EXPECT_EQ(a.FrameSize(), 3);
    EXPECT_EQ(a.FrameColor(), clRed);
    EXPECT_EQ(a.FrameMargin(), 4);
    EXPECT_EQ(a.FrameStyle(), psDot);
    EXPECT_EQ(a.RoundedSize(), 6);
    TWordSwarmLoadingOptions o;
    // Assigning from an object of another class throws EConvertError.
    EXPECT_THROW(a.Assign(&o), EConvertError);
}

using SettingsTest = SwarmFixture;

TEST_F(SettingsTest, ColorLevelDefaultsDisplayNameAndAddColor)
{
    ws->Font()->SetColor(clTeal);
    // A new level starts with the font's colour, and with clDefault back and frame colours.
    TTagColorItem *level = ws->Colors()->Add();
    EXPECT_EQ(level->Color(), clTeal);
    EXPECT_EQ(level->BackColor(), clDefault);
    EXPECT_EQ(level->FrameColor(), clDefault);
    // A named colour shows its name, and an unnamed one a $-prefixed eight-digit hex value. clNone
    // falls back to the class name.
    EXPECT_EQ(level->GetDisplayName(), QStringLiteral("clTeal"));
    level->SetColor(0x123456);
    EXPECT_EQ(level->GetDisplayName(), QStringLiteral("$00123456"));
    level->SetColor(clNone);
    EXPECT_EQ(level->GetDisplayName(), QStringLiteral("TTagColorItem"));

    TTagColorItem *added = ws->Colors()->AddColor(clRed, clYellow, clBlue);
    EXPECT_EQ(added->Color(), clRed);
    EXPECT_EQ(added->BackColor(), clYellow);
    EXPECT_EQ(added->FrameColor(), clBlue);
}

TEST_F(SettingsTest, ColorLevelChangesNeverLayOut)
{
    // With items present, adding a level, changing its back colour and deleting a level each
    // recolour the items but never lay them out.
    AddItems({"a", "b"});
    ResetCounters();
    TTagColorItem *level = ws->Colors()->AddColor(clRed);
    level->SetBackColor(clYellow);
    ws->Colors()->Delete(0);
    EXPECT_EQ(shows, 0);
    EXPECT_GT(colored, 0);
}

TEST_F(SettingsTest, RangeBoundsKeepTheirOrder)
{
    // A new range takes the font's size and colour as its own.
    TTagCustomScaleItem *r = ws->CustomScale()->Add();
    EXPECT_EQ(r->FontSize(), ws->Font()->Size());
    EXPECT_EQ(r->Color(), ws->Font()->Color());
    EXPECT_EQ(r->BackColor(), clDefault);
    EXPECT_EQ(r->FrameColor(), clDefault);
    r->SetValueTo(200);
    r->SetValueFrom(100);
    // Lowering ValueTo below ValueFrom pulls ValueFrom down with it, so 100 .. 200 becomes 50 ..
    // 50 and the bounds never cross.
    r->SetValueTo(50);
    EXPECT_EQ(r->ValueFrom(), 50);
    EXPECT_EQ(r->ValueTo(), 50);
    EXPECT_FALSE(r->Contains(50)) << "an empty range holds nothing";
    // Raising ValueFrom above ValueTo pushes ValueTo up too, giving 70 .. 70. A negative font size
    // is then stored as 0.
    r->SetValueFrom(70);
    EXPECT_EQ(r->ValueTo(), 70);
    r->SetFontSize(-3);
    EXPECT_EQ(r->FontSize(), 0);
}

TEST_F(SettingsTest, RangeDisplayNames)
{
    TTagCustomScaleItem *r = ws->CustomScale()->Add();
    r->SetValueTo(500);
    r->SetValueFrom(100);
    r->SetFontSize(14);
    r->SetColor(clRed);
    // Parts are joined by a comma and two spaces, with values in full decimal, the font in points
    // and the colour by name.
    EXPECT_EQ(r->GetDisplayName(), QStringLiteral("Range: 100 to 500,  Font: 14 pt,  Color: clRed"));

    TTagCustomScaleItem *bare = ws->CustomScale()->Add();
    // A font size of 0 drops the font part, and clDefault drops the colour part. clNone does the
    // same below, while a 64-bit bound prints in full.
    bare->SetFontSize(0);
    bare->SetColor(clDefault);
    EXPECT_EQ(bare->GetDisplayName(), QStringLiteral("Range: 0 to 0"));

    TTagCustomScaleItem *wide = ws->CustomScale()->Add();
    wide->SetValueFrom(-9000000000LL);
    wide->SetFontSize(0);
    wide->SetColor(clNone);
    EXPECT_EQ(wide->GetDisplayName(), QStringLiteral("Range: -9000000000 to 0"));
}

TEST_F(SettingsTest, OverlappingRangesAreSortedAndTrimmedByTheNextPass)
{
    AddItems({"a"});
    TWordSwarmCustomScale *scale = ws->CustomScale();
    // Inside the bracket, 0 .. 100 and 50 .. 200 overlap. A bound change only sets SortState to 1
    // and leaves the bounds as given.
    scale->BeginUpdate();
    TTagCustomScaleItem *first = scale->Add();
    first->SetValueTo(100);
    TTagCustomScaleItem *second = scale->Add();
    second->SetValueTo(200);
    second->SetValueFrom(50);
    EXPECT_EQ(scale->SortState, 1);
    ResetCounters();
    // EndUpdate sorts and trims: the first range's ValueTo is cut back to 50, where the second
    // begins, and SortState returns to 0.
    scale->EndUpdate();
    EXPECT_EQ(scale->SortState, 0);
    EXPECT_EQ(colored, 1) << "a range change re-measures every item";
    EXPECT_EQ(first->ValueTo(), 50);
    TTagCustomScaleItem *found = nullptr;
    EXPECT_TRUE(scale->FindRange(50, found));
    EXPECT_EQ(found, second);
    EXPECT_TRUE(scale->FindRange(0, found));
    EXPECT_EQ(found, first);
    found = nullptr;
    // 200 is the second range's excluded end and no range follows, so nothing is found and found
    // stays null. -1 lies below every range.
    EXPECT_FALSE(scale->FindRange(200, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(scale->FindRange(-1, found));
}

TEST_F(SettingsTest, RangesSortByValueFrom)
{
    TWordSwarmCustomScale *scale = ws->CustomScale();
    scale->BeginUpdate();
    for (Int64 from : {300, -20, 100, 0, 50})
        scale->AddRange(from, from + 10, 10, clRed);
    scale->EndUpdate();
    std::vector<Int64> order;
    for (Integer i = 0; i < scale->Count(); ++i)
        order.push_back(scale->GetItem(i)->ValueFrom());
    EXPECT_EQ(order, (std::vector<Int64>{-20, 0, 50, 100, 300}));
    TTagCustomScaleItem *found = nullptr;
    // -20 is a lower bound, and 5, 59 and 305 fall inside [0, 10), [50, 60) and [300, 310). 60
    // below is the excluded end of 50 .. 60, with the next range starting at 100.
    for (Int64 v : {-20, 5, 59, 305}) {
        EXPECT_TRUE(scale->FindRange(v, found)) << v;
        EXPECT_TRUE(found->Contains(v)) << v;
    }
    EXPECT_FALSE(scale->FindRange(60, found));
}

TEST_F(SettingsTest, UnsortedRangesAreSearchedLinearly)
{
    TWordSwarmCustomScale *scale = ws->CustomScale();
    scale->BeginUpdate();
    scale->AddRange(100, 200, 10, clRed);
    scale->AddRange(0, 10, 10, clRed);
    EXPECT_EQ(scale->SortState, 1);
    TTagCustomScaleItem *found = nullptr;
    // The lookup still finds 0 .. 10 although it stands second in the unsorted list.
    EXPECT_TRUE(scale->FindRange(5, found));
    EXPECT_EQ(found->ValueFrom(), 0);
    scale->EndUpdate();
}

TEST_F(SettingsTest, AddRangeFromZeroSendsNoNotice)
{
    ResetCounters();
    // A new range already starts at 0, so setting ValueFrom to 0 changes nothing and adds no
    // notice.
    TTagCustomScaleItem *r = ws->CustomScale()->AddRange(0, 10, 20, clRed);
    // Outside a bracket, the sort is done by the time AddRange returns.
    EXPECT_EQ(ws->CustomScale()->SortState, 0);
    EXPECT_EQ(shows, 1) << "only the framework's notice of the added range";
    EXPECT_EQ(r->ValueTo(), 10);
    EXPECT_EQ(r->FontSize(), 20);
    ws->CustomScale()->AddRange(5, 3, 20, clRed);
    EXPECT_EQ(shows, 3) << "the add, then the ValueFrom change";
    EXPECT_EQ(ws->CustomScale()->SortState, 0);
    EXPECT_EQ(ws->CustomScale()->GetItem(1)->ValueTo(), 5) << "ValueTo is raised to ValueFrom";
}

TEST_F(SettingsTest, AssignedScaleKeepsTheSourceOrderUntilABoundChanges)
{
    // This scale has no owner and stays open in its own bracket while holding 800 .. 900 followed
    // by 0 .. 10.
    TWordSwarmCustomScale unordered(nullptr);
    unordered.BeginUpdate();
    unordered.Add()->SetValueTo(900);
    unordered.GetItem(0)->SetValueFrom(800);
    unordered.Add()->SetValueTo(10);
    // The ranges are copied in their current order without sorting.
    ws->SetCustomScale(&unordered);
    unordered.EndUpdate();
    ASSERT_EQ(ws->CustomScale()->Count(), 2);
    EXPECT_EQ(ws->CustomScale()->GetItem(0)->ValueFrom(), 800) << "copied as they stand";
    EXPECT_EQ(ws->CustomScale()->GetItem(1)->ValueFrom(), 0);
    // Changing a bound on the copy sorts it, moving 0 .. 20 to the front.
    ws->CustomScale()->GetItem(1)->SetValueTo(20);
    EXPECT_EQ(ws->CustomScale()->GetItem(0)->ValueFrom(), 0) << "a bound change sorts";
    EXPECT_EQ(ws->CustomScale()->GetItem(0)->ValueTo(), 20);
}

TEST(LoadingOptions, DefaultsAndAssign)
{
    TWordSwarmLoadingOptions o;
    EXPECT_EQ(o.ValuesGreaterThan(), 0);
    EXPECT_TRUE(o.AlphaSort());
    EXPECT_FALSE(o.LowerCase());
    EXPECT_EQ(o.MaxItemsCount(), 64);
    EXPECT_EQ(o.Separator(), QChar(u';'));
    EXPECT_FALSE(o.SkipFirstRow());
    EXPECT_EQ(o.ColCaption(), 0);
    EXPECT_EQ(o.ColValue(), 1);
    EXPECT_EQ(o.ColHint(), -1);
    EXPECT_EQ(o.ColTag(), -1);
    EXPECT_EQ(o.ColData(), -1);

    TWordSwarmLoadingOptions p;
    // Values such as -1 and a count of 0 are stored as given, and Assign carries each of them
    // across.
    p.SetValuesGreaterThan(-1);
    p.SetAlphaSort(false);
    p.SetLowerCase(true);
    p.SetMaxItemsCount(0);
    p.SetSeparator(u',');
    p.SetSkipFirstRow(true);
    p.SetColCaption(2);
    p.SetColValue(3);
    p.SetColHint(4);
    p.SetColTag(5);
    p.SetColData(6);
    o.Assign(&p);
    EXPECT_EQ(o.ValuesGreaterThan(), -1);
    EXPECT_FALSE(o.AlphaSort());
    EXPECT_TRUE(o.LowerCase());
    EXPECT_EQ(o.MaxItemsCount(), 0);
    EXPECT_EQ(o.Separator(), QChar(u','));
    EXPECT_TRUE(o.SkipFirstRow());
    EXPECT_EQ(o.ColCaption(), 2);
    EXPECT_EQ(o.ColValue(), 3);
    EXPECT_EQ(o.ColHint(), 4);
    EXPECT_EQ(o.ColTag(), 5);
    EXPECT_EQ(o.ColData(), 6);
}
