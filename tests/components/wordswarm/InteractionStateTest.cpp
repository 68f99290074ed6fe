// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The control's item state: the selected item and its repaints,
// ClearSelection, page changes with their counters and OnShow, and hover and
// selected references that must not outlive their items.
#include "PaintTestSupport.h"
#include "framework/core/StringList.h"
#include <string>

namespace {

class InteractionStateTest : public PaintTestBase
{
protected:
    void SetUp() override
    {
        PaintTestBase::SetUp();
        ws->SetOnShow([this](TObject *) { ++shows; });
        ws->SetOnPageCountChanged([this](TObject *) { ++pageCountChanges; });
        ws->SetOnHoverChange([this](TObject *, TWordSwarmItem *item) { hovers.push_back(item); });
    }
    // Items "w0" .. "w<n-1>" on a control low enough for several pages.
    void AddPages(int n)
    {
        ws->SetBounds(20, 20, 200, 70);
        ws->Items()->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QStringLiteral("w%1").arg(i));
            item->SetValue(1);
        }
        ws->Items()->EndUpdate();
    }
    void ResetCounters()
    {
        shows = 0;
        pageCountChanges = 0;
        hovers.clear();
        ws->ForgetRepaints();
    }

    int shows = 0;
    int pageCountChanges = 0;
    std::vector<TWordSwarmItem *> hovers;
};

TEST_F(InteractionStateTest, SelectedItemRepaintsTheOldAndNewAreasOutsideUpdateBrackets)
{
    AddItems({"alpha", "beta", "gamma"});
    ResetCounters();
    ws->SetSelectedItem(Item(0));
    EXPECT_EQ(ws->ItemRects, std::vector<TRect>{Item(0)->HoverFrameRect()});
    ws->ForgetRepaints();
    ws->SetSelectedItem(Item(0));
    EXPECT_TRUE(ws->ItemRects.empty());
    ws->SetSelectedItem(Item(2));
    EXPECT_EQ(ws->ItemRects, (std::vector<TRect>{Item(0)->HoverFrameRect(), Item(2)->HoverFrameRect()}));
    EXPECT_EQ(ws->WholeInvalidates, 0);
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(hovers.empty());

    // Inside a bracket the item is only stored; the end of the bracket repaints.
    ws->ForgetRepaints();
    ws->Items()->BeginUpdate();
    ws->SetSelectedItem(Item(1));
    EXPECT_EQ(ws->SelectedItem(), Item(1));
    EXPECT_TRUE(ws->ItemRects.empty());
    EXPECT_EQ(ws->WholeInvalidates, 0);
    ws->Items()->EndUpdate();
    EXPECT_GT(ws->WholeInvalidates, 0);
}

TEST_F(InteractionStateTest, ClearSelectionLaysOutOnce)
{
    AddItems({"alpha", "beta", "gamma", "delta"});
    Item(0)->SetSelected(true);
    Item(2)->SetSelected(true);
    Item(3)->SetSelected(true);
    ws->SetSelectedItem(Item(1));
    ResetCounters();

    ws->ClearSelection();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(ws->SelectedItem(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Item(i)->Selected()) << i;
    // One whole repaint from the layout pass, no per-item repaints.
    EXPECT_EQ(ws->WholeInvalidates, 1);
    EXPECT_TRUE(ws->ItemRects.empty());
}

TEST_F(InteractionStateTest, PageIndexOutsideThePagesChangesNothing)
{
    AddPages(40);
    ASSERT_GE(ws->PageCount(), 3);
    ws->SetPageIndex(1);
    const Integer first = ws->FirstIndex(), last = ws->LastIndex();
    ResetCounters();
    for (Integer bad : {-1, ws->PageCount(), ws->PageCount() + 5, 1}) {
        ws->SetPageIndex(bad);
        EXPECT_EQ(ws->PageIndex(), 1) << bad;
    }
    EXPECT_EQ(ws->FirstIndex(), first);
    EXPECT_EQ(ws->LastIndex(), last);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(ws->WholeInvalidates, 0);
}

TEST_F(InteractionStateTest, PageIndexSetsTheRangeAndCountersOfALayoutPass)
{
    AddPages(40);
    // Hidden items inside the pages must not count.
    ws->Items()->BeginUpdate();
    Item(1)->SetVisible(false);
    Item(17)->SetVisible(false);
    ws->Items()->EndUpdate();
    const Integer pages = ws->PageCount();
    ASSERT_GE(pages, 3);
    for (Integer page = pages - 1; page >= 0; --page) {
        SCOPED_TRACE(page);
        ResetCounters();
        ws->SetPageIndex(page);
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(pageCountChanges, 0);
        EXPECT_GT(ws->WholeInvalidates, 0);
        const Integer first = ws->FirstIndex(), last = ws->LastIndex();
        const Integer displayed = ws->DisplayedCount(), rows = ws->PageRowCount();
        EXPECT_EQ(Item(first)->Page(), page);
        EXPECT_EQ(Item(last)->Page(), page);
        EXPECT_GT(displayed, 0);
        EXPECT_GT(rows, 0);
        // A full layout pass on this page comes to the same figures.
        ws->UpdateLayout(false);
        EXPECT_EQ(ws->PageIndex(), page);
        EXPECT_EQ(ws->FirstIndex(), first);
        EXPECT_EQ(ws->LastIndex(), last);
        EXPECT_EQ(ws->DisplayedCount(), displayed);
        EXPECT_EQ(ws->PageRowCount(), rows);
    }
}

TEST_F(InteractionStateTest, PageChangeKeepsTheHoverItem)
{
    AddPages(40);
    ASSERT_GE(ws->PageCount(), 2);
    TWordSwarmItem *item = Item(ws->FirstIndex());
    MoveTo(Centre(item->TextRect()));
    ASSERT_EQ(ws->HoverItem(), item);
    ws->SetPageIndex(1);
    EXPECT_EQ(ws->HoverItem(), item);
    // A move within its rectangle keeps it; the items of page 1 lie elsewhere.
    MoveTo(Centre(item->TextRect()).X + 1, Centre(item->TextRect()).Y);
    EXPECT_EQ(ws->HoverItem(), item);
}

// Every way an item can go while it is the hover item: the reference is
// dropped through the normal hover change (event with nil, cursor back).
TEST_F(InteractionStateTest, HoverItemNeverOutlivesItsItem)
{
    struct Case
    {
        const char *name;
        std::function<void(TWordSwarm *, TWordSwarmItem *)> remove;
    };
    const Case cases[] = {
        {"Delete", [](TWordSwarm *w, TWordSwarmItem *item) { w->Items()->Delete(item->Index()); }},
        {"Clear", [](TWordSwarm *w, TWordSwarmItem *) { w->Items()->Clear(); }},
        {"freed directly", [](TWordSwarm *, TWordSwarmItem *item) { delete item; }},
        {"collection assigned",
         [](TWordSwarm *w, TWordSwarmItem *) {
             TWordSwarm other(nullptr);
             other.Items()->Add()->SetCaption(QStringLiteral("other"));
             w->SetItems(other.Items());
         }},
        {"loaded from rows",
         [](TWordSwarm *w, TWordSwarmItem *) {
             TStringList rows;
             rows.Add(QStringLiteral("loaded,5"));
             w->LoadFromStrings(rows);
         }},
        {"deleted inside an update bracket",
         [](TWordSwarm *w, TWordSwarmItem *item) {
             w->Items()->BeginUpdate();
             w->Items()->Delete(item->Index());
             w->Items()->EndUpdate();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws->Items()->Clear();
        AddItems({"alpha", "beta", "gamma"});
        ws->SetCursor(crCross);
        TWordSwarmItem *item = Item(1);
        MoveTo(Centre(item->TextRect()));
        ASSERT_EQ(ws->HoverItem(), item);
        ws->SetSelectedItem(item);
        ResetCounters();

        c.remove(ws, item);
        EXPECT_EQ(ws->HoverItem(), nullptr);
        EXPECT_EQ(ws->SelectedItem(), nullptr);
        EXPECT_EQ(hovers, std::vector<TWordSwarmItem *>{nullptr});
        EXPECT_EQ(ws->Cursor(), crCross);
        // Painting and pointer events afterwards touch no freed item.
        Render();
        MoveTo(5, 5);
        LeaveControl();
    }
}

TEST_F(InteractionStateTest, HiddenHoverItemIsDroppedByTheLayoutPass)
{
    AddItems({"alpha", "beta"});
    MoveTo(Centre(Item(0)->TextRect()));
    ASSERT_EQ(ws->HoverItem(), Item(0));
    ResetCounters();
    ws->SetFilter(QStringLiteral("bet"));
    EXPECT_EQ(ws->HoverItem(), nullptr);
    EXPECT_EQ(hovers, std::vector<TWordSwarmItem *>{nullptr});
}

} // namespace
