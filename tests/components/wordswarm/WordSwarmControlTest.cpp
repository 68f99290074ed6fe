// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The control frame: construction, what each property change costs, frames,
// framework notifications, the styler link.
#include "WordSwarmTestSupport.h"
#include "framework/controls/SystemInfo.h"
#include "framework/core/Colors.h"

using ControlTest = SwarmFixture;

// Builds a control with no owner and no parent and checks the values it starts with. MinValue
// starts at 2147483647 and MaxValue at -2147483647, so the range is empty. ValueRange is 1, not 0.
// The state set is compared whole, so it must hold exactly wssRemeasureAll and wssMetricsStale.
TEST(ControlConstruction, DefaultsAndInitialValues)
{
    TWordSwarm ws(nullptr);
    EXPECT_EQ(ws.Alignment(), taCenter);
    EXPECT_EQ(ws.VerticalAlignment(), taAlignTop);
    EXPECT_EQ(ws.ColSpacing(), 8);
    EXPECT_EQ(ws.RowSpacing(), 4);
    EXPECT_EQ(ws.Direction(), wsdHorizontal);
    EXPECT_EQ(ws.HoverColor(), clDefault);
    EXPECT_EQ(ws.SelectedColor(), clDefault);
    EXPECT_EQ(ws.HoverCursor(), crHandPoint);
    // HoverStyle is expected to be the font's style plus underline, so it is built from the font's
    // style at construction.
    EXPECT_EQ(ws.HoverStyle(), ws.Font()->Style() + fsUnderline);
    EXPECT_EQ(ws.Font()->Size(), 8);
    EXPECT_EQ(ws.MaxFontSize(), 17);
    EXPECT_TRUE(ws.ShrinkDiacritic());
    EXPECT_FALSE(ws.Sorted());
    EXPECT_FALSE(ws.LogScale());
    EXPECT_FALSE(ws.AutoScaleFont());
    EXPECT_EQ(ws.PageCount(), 1);
    EXPECT_EQ(ws.PageIndex(), 0);
    EXPECT_EQ(ws.FirstIndex(), 0);
    // FirstIndex 0 with LastIndex -1 means the empty first page shows no item.
    EXPECT_EQ(ws.LastIndex(), -1);
    EXPECT_EQ(ws.Width(), 128);
    EXPECT_EQ(ws.Height(), 255);
    EXPECT_EQ(ws.SwarmState(), (TWordSwarmState{wssRemeasureAll, wssMetricsStale}));
    EXPECT_EQ(ws.MinValue, 2147483647);
    EXPECT_EQ(ws.MaxValue, -2147483647);
    EXPECT_EQ(ws.ValueRange, 1);
    EXPECT_EQ(ws.AutoScaleFactor, 1.0L);
    EXPECT_TRUE(ws.ControlStyle().Contains(csReplicatable));
    EXPECT_FALSE(ws.FramesInUse());
    EXPECT_EQ(ws.EmptyDesignText,
              QStringLiteral("Double-click or use the context menu \"Edit items\" option"));
    EXPECT_EQ(ws.Padding()->Left(), 0);
    ASSERT_NE(ws.TextOut, nullptr);
}

// The default transparency is taken from ThemesEnabled(), and csOpaque is always its opposite.
// TransparentSet reports whether the property was ever written.
TEST(ControlConstruction, TransparentFollowsThemesAndIsStoredOnlyOnceSet)
{
    TWordSwarm ws(nullptr);
    EXPECT_EQ(ws.Transparent(), ThemesEnabled());
    EXPECT_EQ(ws.ControlStyle().Contains(csOpaque), !ThemesEnabled());
    EXPECT_FALSE(ws.TransparentSet());
    ws.SetTransparent(ws.Transparent()); // same value: still marks it as set
    EXPECT_TRUE(ws.TransparentSet());
    // After the property has been written, turning transparency off adds csOpaque whatever the
    // theme setting is.
    ws.SetTransparent(false);
    EXPECT_TRUE(ws.ControlStyle().Contains(csOpaque));
    EXPECT_FALSE(ws.Transparent());
}

// A control without a parent still stores each property. UpdateLayout(true) answers -1, and no
// OnShow handler runs, even after an item is added and LogScale changes.
TEST(ControlConstruction, WithoutParentChangesStoreButRaiseNoShow)
{
    TWordSwarm ws(nullptr);
    int shows = 0;
    ws.SetOnShow([&](TObject *) { ++shows; });
    ws.SetAlignment(taLeftJustify);
    ws.Items()->Add()->SetValue(3);
    ws.SetLogScale(true);
    EXPECT_EQ(ws.Alignment(), taLeftJustify);
    EXPECT_TRUE(ws.LogScale());
    EXPECT_EQ(ws.UpdateLayout(true), -1);
    EXPECT_EQ(shows, 0);
}

// Each case runs its change twice. The first run must give exactly one OnShow, and colored must
// equal the item count (3) only for rules that change item sizes. The second run sets the same
// value again and must give no OnShow, so these setters compare before they act.
TEST_F(ControlTest, LayoutPropertiesLayOutAndOnlySizeRulesRemeasure)
{
    AddItems({"a", "b", "c"});
    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool remeasures;
    } cases[] = {
        {"Alignment", [&] { ws->SetAlignment(taLeftJustify); }, false},
        {"VerticalAlignment", [&] { ws->SetVerticalAlignment(taAlignBottom); }, false},
        {"AutoShrinkRows", [&] { ws->SetAutoShrinkRows(true); }, false},
        {"ColSpacing", [&] { ws->SetColSpacing(3); }, false},
        {"RowSpacing", [&] { ws->SetRowSpacing(9); }, false},
        {"Direction", [&] { ws->SetDirection(wsdVertical); }, false},
        {"ShrinkDiacritic", [&] { ws->SetShrinkDiacritic(false); }, false},
        {"LogScale", [&] { ws->SetLogScale(true); }, true},
        {"MaxFontSize", [&] { ws->SetMaxFontSize(30); }, true},
        {"HoverEnlarge", [&] { ws->SetHoverEnlarge(true); }, true},
        {"HoverColSpace", [&] { ws->SetHoverColSpace(true); }, true},
        {"HoverStyle", [&] { ws->SetHoverStyle(TFontStyles{fsBold}); }, true},
        {"FixedColCount", [&] { ws->SetFixedColCount(2); }, true},
        {"FixedColFullFrame", [&] { ws->SetFixedColFullFrame(true); }, true},
        {"AutoScaleFont", [&] { ws->SetAutoScaleFont(true); }, true},
    };
    for (const Case &c : cases) {
        // Counters are reset before each run, so counts from one case or run never carry into the
        // next.
        ResetCounters();
        c.change();
        EXPECT_EQ(shows, 1) << c.name;
        EXPECT_EQ(colored, c.remeasures ? 3 : 0) << c.name;
        ResetCounters();
        c.change(); // the same value again
        EXPECT_EQ(shows, 0) << c.name << " unchanged";
    }
}

// HoverColor, HoverCursor and LoadingOptions written with their current value cause neither a
// layout pass nor a repaint. GlowSize causes exactly one Invalidate and still no OnShow.
TEST_F(ControlTest, StoreOnlyAndRepaintOnlyProperties)
{
    AddItems({"a"});
    ResetCounters();
    ws->SetHoverColor(clRed);
    ws->SetHoverCursor(crCross);
    ws->SetLoadingOptions(ws->LoadingOptions());
    EXPECT_EQ(shows + Repaints(), 0);
    ws->SetGlowSize(4);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(ws->Invalidates, 1);
}

// The setter clamps negative column spacing and a negative fixed column count to 0. Row spacing is
// stored as given.
TEST_F(ControlTest, ClampsNegativeCountsAndSpacings)
{
    ws->SetColSpacing(-4);
    EXPECT_EQ(ws->ColSpacing(), 0);
    ws->SetFixedColCount(-1);
    EXPECT_EQ(ws->FixedColCount(), 0);
    ws->SetRowSpacing(-3); // left to the layout pass
    EXPECT_EQ(ws->RowSpacing(), -3);
}

// While FixedColCount is non-zero, SetFixedColWidth(77) is ignored: the value stays as it was and
// no OnShow runs. Once the count is back to 0, the same call stores 77.
TEST_F(ControlTest, FixedColWidthIsIgnoredWhileColumnsAreCounted)
{
    ws->SetFixedColCount(2);
    Integer before = ws->FixedColWidth();
    ResetCounters();
    ws->SetFixedColWidth(77);
    EXPECT_EQ(ws->FixedColWidth(), before);
    EXPECT_EQ(shows, 0);
    ws->SetFixedColCount(0);
    ws->SetFixedColWidth(77);
    EXPECT_EQ(ws->FixedColWidth(), 77);
}

// MaxFontSize is kept at or above the font size: asking for 5 with font size 8 gives 8. Raising
// the font to 12 lifts MaxFontSize to 12 and resets AutoScaleFactor from 2.5 to 1.0. A huge
// request is cut to MaxTagFontSize.
TEST_F(ControlTest, MaxFontSizeNeverBelowFontSize)
{
    ws->SetMaxFontSize(5);
    EXPECT_EQ(ws->MaxFontSize(), 8);
    ws->AutoScaleFactor = 2.5L;
    ws->Font()->SetSize(12);
    EXPECT_EQ(ws->MaxFontSize(), 12);
    EXPECT_EQ(ws->AutoScaleFactor, 1.0L);
    ws->SetMaxFontSize(1000000);
    EXPECT_EQ(ws->MaxFontSize(), MaxTagFontSize) << "absurd sizes are capped";
}

// Each frame property is checked for three costs: the number of OnShow calls, colored (2 means
// both items), and whether anything repaints. BackColor and FrameSize lay out and recolour.
// FrameColor recolours without a layout pass. FrameStyle and RoundedSize only repaint. FrameMargin
// lays out without recolouring.
TEST_F(ControlTest, FrameNoticesCostWhatTheirReasonSays)
{
    AddItems({"a", "b"});
    struct Case
    {
        const char *name;
        std::function<void()> change;
        int shows;
        int colored;
        bool repaint;
    } cases[] = {
        {"BackColor", [&] { ws->ItemFrame()->SetBackColor(clYellow); }, 1, 2, true},
        {"FrameSize", [&] { ws->HoverFrame()->SetFrameSize(2); }, 1, 2, true},
        {"FrameColor", [&] { ws->SelectedFrame()->SetFrameColor(clRed); }, 0, 2, true},
        {"FrameStyle", [&] { ws->ItemFrame()->SetFrameStyle(psDot); }, 0, 0, true},
        {"RoundedSize", [&] { ws->ItemFrame()->SetRoundedSize(4); }, 0, 0, true},
        {"FrameMargin", [&] { ws->ItemFrame()->SetFrameMargin(3); }, 1, 0, true},
    };
    for (const Case &c : cases) {
        ResetCounters();
        c.change();
        EXPECT_EQ(shows, c.shows) << c.name;
        EXPECT_EQ(colored, c.colored) << c.name;
        EXPECT_EQ(Repaints() > 0, c.repaint) << c.name;
    }
}

// Reasons 0 to 6 index both arrays, so each array needs seven entries. For example, reason 0 gives
// one OnShow and recolours both items, reason 2 gives neither, and reasons 3 and 4 lay out without
// recolouring.
TEST_F(ControlTest, LookChangedReasons)
{
    AddItems({"a", "b"});
    const int expectedShows[] = {1, 0, 0, 1, 1, 1, 1};
    const int expectedColored[] = {2, 2, 0, 0, 0, 2, 2};
    for (Integer reason = 0; reason <= 6; ++reason) {
        ResetCounters();
        ws->LookChanged(ws, reason);
        EXPECT_EQ(shows, expectedShows[reason]) << reason;
        EXPECT_EQ(colored, expectedColored[reason]) << reason;
    }
}

TEST_F(ControlTest, FramePropertySetters)
{
    AddItems({"a"});
    TTagItemFrame f;
    f.SetFrameMargin(2);
    ws->SetItemFrame(&f);
    EXPECT_EQ(ws->ItemFrame()->FrameMargin(), 2);

    TTagItemFrame g;
    g.SetFrameMargin(6);
    g.SetRoundedSize(3);
    // g's margin of 6 is not taken, while its rounded size of 3 is.
    ws->SetSelectedFrame(&g);
    EXPECT_EQ(ws->SelectedFrame()->FrameMargin(), 2) << "the selected look shares the item margin";
    EXPECT_EQ(ws->SelectedFrame()->RoundedSize(), 3);

    // Turning frames on changes the geometry: remeasure + layout.
    TTagItemFrame boxed;
    boxed.SetFrameSize(1);
    ResetCounters();
    ws->SetHoverFrame(&boxed);
    EXPECT_TRUE(ws->FramesInUse());
    EXPECT_EQ(shows, 1);
    // colored is 1 because the fixture holds a single item here.
    EXPECT_EQ(colored, 1);
    // Frames stay in use: the item frame recolours, the others repaint.
    TTagItemFrame tinted;
    tinted.SetFrameColor(clGreen);
    ResetCounters();
    ws->SetItemFrame(&tinted);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(colored, 1);
    EXPECT_EQ(ws->Items()->GetItem(0)->FrameColor, clGreen);
    ResetCounters();
    // The same frame passed as the selected look costs one Invalidate, with no layout pass and no
    // recolouring.
    ws->SetSelectedFrame(&tinted);
    EXPECT_EQ(shows + colored, 0);
    EXPECT_EQ(ws->Invalidates, 1);
}

// Turning Sorted on orders the items by caption. Turning it off leaves the current order in place,
// so the item renamed to z stays first.
TEST_F(ControlTest, SortedSwitchAndCompareEvent)
{
    AddItems({"c", "a", "b"});
    ws->SetSorted(true);
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c"}));
    ws->SetSorted(false);
    ws->Items()->GetItem(0)->SetCaption(QStringLiteral("z"));
    EXPECT_EQ(Captions(), QStringList({"z", "b", "c"})) << "switching off keeps the order";

    int compares = 0;
    TTagCompareEvent byCaptionDesc = [&](TObject *, TWordSwarmItem *x, TWordSwarmItem *y) {
        ++compares;
        return -AnsiCompareText(x->Caption(), y->Caption());
    };
    // A compare handler set while unsorted is not called. Turning Sorted on afterwards sorts with
    // it, giving the descending order z, c, b.
    ws->SetOnCompareItems(byCaptionDesc);
    EXPECT_EQ(compares, 0) << "not sorted: only stored";
    ws->SetSorted(true);
    EXPECT_EQ(Captions(), QStringList({"z", "c", "b"}));
    compares = 0;
    ws->SetOnCompareItems(byCaptionDesc); // the same handler again
    // Unlike the value properties, setting the same compare handler again on a sorted control
    // sorts again, so the handler is called.
    EXPECT_GT(compares, 0);
}

// SetOnTagPositioning lays out on every call, even with the same null handler: two calls give two
// OnShows. Each of the four paint event setters invalidates once and does not lay out.
TEST_F(ControlTest, EventSettersThatActAlsoWhenUnchanged)
{
    ResetCounters();
    ws->SetOnTagPositioning(nullptr);
    ws->SetOnTagPositioning(nullptr);
    EXPECT_EQ(shows, 2);
    ResetCounters();
    ws->SetOnCustomDrawItem(nullptr);
    ws->SetOnAdvancedCustomDrawItem(nullptr);
    ws->SetOnBeforePaint(nullptr);
    ws->SetOnAfterPaint(nullptr);
    EXPECT_EQ(ws->Invalidates, 4);
    EXPECT_EQ(shows, 0);
}

// SetItems given the control's own collection still lays out and keeps both items. SetPadding with
// an equal padding lays out once. A field change inside the padding lays out through the padding
// itself, and the page rect then starts at left 5.
TEST_F(ControlTest, ObjectPropertiesAlwaysAct)
{
    AddItems({"a", "b"});
    ResetCounters();
    ws->SetItems(ws->Items());
    EXPECT_GE(shows, 1);
    EXPECT_EQ(ws->Items()->Count(), 2);
    ResetCounters();
    TPadding same;
    ws->SetPadding(&same);
    EXPECT_EQ(shows, 1);
    ResetCounters();
    ws->Padding()->SetLeft(5);
    EXPECT_EQ(shows, 1) << "the padding's own notice lays out";
    TRect page;
    ws->GetPageRect(page);
    EXPECT_EQ(page.Left, 5);
}

// With no selected item, SelectedColor is only stored. With item 1 selected, a colour change costs
// exactly one invalidate, counted over the item and the whole control, and no layout pass.
TEST_F(ControlTest, SelectedColorRepaintsOnlyTheSelectedItem)
{
    AddItems({"a", "b"});
    ResetCounters();
    ws->SetSelectedColor(clRed);
    EXPECT_EQ(Repaints(), 0) << "no selected item: store only";
    ws->SetSelectedItem(ws->Items()->GetItem(1));
    ResetCounters();
    ws->SetSelectedColor(clBlue);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(ws->ItemInvalidates + ws->Invalidates, 1);
}

// Between BeginLoading and Loaded, property and item changes raise no OnShow. Loaded then runs
// exactly one layout pass.
TEST_F(ControlTest, LoadingHoldsTheLayoutUntilLoaded)
{
    ws->BeginLoading();
    ws->SetAlignment(taRightJustify);
    ws->Items()->Add()->SetCaption(QStringLiteral("x"));
    EXPECT_EQ(shows, 0);
    ws->Loaded();
    EXPECT_EQ(shows, 1);
}

// Only at least one pass is required, since resizing and a BiDi change may each lay out more than
// once.
TEST_F(ControlTest, ResizeAndBiDiLayOut)
{
    ResetCounters();
    ws->SetBounds(0, 0, 200, 100);
    EXPECT_GE(shows, 1);
    ResetCounters();
    ws->SetBiDiMode(bdRightToLeft);
    EXPECT_GE(shows, 1);
}

// Linking the styler applies its style once, to this control, inside a single OnShow, and puts the
// control in LinkedControls. Linking the same styler again does nothing. Deleting the styler
// resets the control's Styler to null.
TEST_F(ControlTest, StylerLinkAppliesAndRemovalClears)
{
    auto *styler = new TCustomWordSwarmStyler(form.get());
    std::vector<TObject *> applied;
    styler->SetOnStyleApplied([&](TObject *s) { applied.push_back(s); });
    ResetCounters();
    ws->SetStyler(styler);
    EXPECT_EQ(applied, std::vector<TObject *>{ws});
    EXPECT_EQ(shows, 1) << "the style is applied inside one update bracket";
    EXPECT_EQ(styler->LinkedControls, std::vector<TCustomWordSwarm *>{ws});
    ws->SetStyler(styler);
    EXPECT_EQ(applied.size(), 1u) << "the same styler again: nothing";
    delete styler;
    EXPECT_EQ(ws->Styler(), nullptr);
}
