// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Items and their collection: creation defaults, the notices of each setter,
// lookup, add-or-update, sorting, and the control's references to items that go.
#include "WordSwarmTestSupport.h"
#include "framework/core/Colors.h"
#include "framework/core/Exceptions.h"
#include "framework/core/UpdateBracket.h"
#include <functional>
#include <stdexcept>

using ItemsTest = SwarmFixture;

// An item added at run time has an empty caption, zero value, tag and data, and is visible and
// unselected. It is waiting to be measured and placed on no page or row. Its font size comes from
// the control's font, its Color from the font colour, and its back and frame colours from the item
// frame.
TEST_F(ItemsTest, NewItemTakesTheControlsLookAndEmptyCaptionAtRunTime)
{
    ws->Font()->SetColor(clNavy);
    TTagItemFrame frame;
    frame.SetBackColor(clYellow);
    frame.SetFrameColor(clRed);
    ws->SetItemFrame(&frame);
    // Inside the bracket, so that no layout pass measures the item yet.
    ws->Items()->BeginUpdate();
    TWordSwarmItem *item = ws->Items()->Add();
    EXPECT_EQ(item->Caption(), QString());
    EXPECT_EQ(item->Hint(), QString());
    EXPECT_EQ(item->Value(), 0);
    EXPECT_EQ(item->Tag(), 0);
    EXPECT_EQ(item->Data, 0);
    EXPECT_TRUE(item->Visible());
    EXPECT_FALSE(item->Selected());
    EXPECT_TRUE(item->NeedsMeasure());
    EXPECT_EQ(item->Page(), -1);
    EXPECT_EQ(item->Row(), -1);
    EXPECT_EQ(item->FontSize, ws->Font()->Size());
    EXPECT_EQ(item->Color, clNavy);
    EXPECT_EQ(item->BackColor, clYellow);
    EXPECT_EQ(item->FrameColor, clRed);
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("TWordSwarmItem"));
    ws->Items()->EndUpdate();
}

// In design mode, Add captions a new item "Item" plus its 1-based position, so the fourth item is
// Item4. During loading the caption stays empty.
TEST_F(ItemsTest, DesignTimeItemsAreNamedByPositionExceptWhileLoading)
{
    form->SetDesigning(true);
    EXPECT_EQ(ws->Items()->Add()->Caption(), QStringLiteral("Item1"));
    ws->Items()->Add();
    ws->Items()->Add();
    EXPECT_EQ(ws->Items()->Add()->Caption(), QStringLiteral("Item4"));
    ws->BeginLoading();
    EXPECT_EQ(ws->Items()->Add()->Caption(), QString());
}

// A hint is a plain store: it neither lays out nor repaints.
TEST_F(ItemsTest, HintNeitherLaysOutNorRepaints)
{
    AddItems({"a", "b"});
    ResetCounters();
    ws->Items()->GetItem(0)->SetHint(QStringLiteral("tip"));
    EXPECT_EQ(ws->Items()->GetItem(0)->Hint(), QStringLiteral("tip"));
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(Repaints(), 0);
}

// Inside the bracket, a selection change neither lays out nor repaints. Outside it, the change
// repaints without laying out. Setting the same value again does nothing.
TEST_F(ItemsTest, SelectedRepaintsOnlyOutsideTheUpdateBracket)
{
    AddItems({"a", "b"});
    TWordSwarmItem *a = ws->Items()->GetItem(0);
    ResetCounters();
    ws->Items()->BeginUpdate();
    a->SetSelected(true);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(Repaints(), 0);
    ws->Items()->EndUpdate();
    ResetCounters();

    a->SetSelected(false);
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(shows, 0) << "a selection change repaints without laying out";
    EXPECT_GE(Repaints(), 1);
    ResetCounters();
    a->SetSelected(false);
    EXPECT_EQ(Repaints(), 0) << "unchanged value: nothing";
}

// NeedsMeasure is cleared before each step so that each setter's effect on it shows. Visible lays
// out without asking for measuring. Caption and Value each lay out once and set NeedsMeasure
// again. The caption check is case-sensitive, so a to A counts as a change.
TEST_F(ItemsTest, EachPictureChangeIsOneLayoutPass)
{
    AddItems({"a"});
    TWordSwarmItem *a = ws->Items()->GetItem(0);
    a->SetNeedsMeasure(false);
    ResetCounters();
    a->SetVisible(false);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(a->NeedsMeasure()) << "Visible does not ask for measuring";
    a->SetCaption(QStringLiteral("A")); // a change of case is a change
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(a->NeedsMeasure());
    a->SetNeedsMeasure(false);
    a->SetValue(5);
    EXPECT_EQ(shows, 3);
    EXPECT_TRUE(a->NeedsMeasure());
    a->SetTag(9);
    a->Data = 4;
    EXPECT_EQ(shows, 3) << "Tag and Data are plain stores";
}

TEST_F(ItemsTest, ValueMarksOrderDirtyOnlyWithCompareEvent)
{
    AddItems({"a", "b", "c"});
    ws->SetSorted(true);
    // Under the caption order, a value change cannot move an item, so the order flag stays clear
    // and the order stays a, b, c.
    ws->Items()->GetItem(0)->SetValue(100);
    EXPECT_FALSE(ws->SwarmState().Contains(wssOrderDirty));
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c"}));

    // By value, highest first.
    ws->SetOnCompareItems([](TObject *, TWordSwarmItem *x, TWordSwarmItem *y) -> Integer {
        return x->Value() > y->Value() ? -1 : (x->Value() < y->Value() ? 1 : 0);
    });
    // Setting the handler re-sorts at once by value, highest first: a (100) leads and c ranks
    // above b.
    EXPECT_EQ(Captions(), QStringList({"a", "c", "b"}));
    ws->Items()->BeginUpdate();
    ws->Items()->GetItem(2)->SetValue(1000); // b
    // Inside the bracket, the value change only marks the order dirty and does not move anything
    // yet.
    EXPECT_TRUE(ws->SwarmState().Contains(wssOrderDirty));
    ws->Items()->EndUpdate();
    // Closing the bracket re-sorts and clears the flag, so b with 1000 moves to the front.
    EXPECT_FALSE(ws->SwarmState().Contains(wssOrderDirty));
    EXPECT_EQ(Captions(), QStringList({"b", "a", "c"}));
}

// Renaming d to a in a sorted control moves that item to the front at once.
TEST_F(ItemsTest, CaptionChangeResortsSortedControl)
{
    AddItems({"b", "c", "d"});
    ws->SetSorted(true);
    ws->Items()->GetItem(2)->SetCaption(QStringLiteral("a"));
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c"}));
}

// Find ignores case and always writes index: 0 on an empty collection, overwriting -5. Unsorted,
// it searches linearly and a miss leaves Count (3). Sorted as apple, fig, pear, a miss gives the
// insertion position: kiwi falls between fig and pear (2), and zebra falls at the end (3).
// FindItem returns the item or nullptr.
TEST_F(ItemsTest, FindOnEmptyUnsortedAndSortedCollections)
{
    Integer index = -5;
    EXPECT_FALSE(ws->Items()->Find(QStringLiteral("x"), index));
    EXPECT_EQ(index, 0);

    AddItems({"pear", "apple", "fig"});
    EXPECT_FALSE(ws->Items()->Find(QStringLiteral("kiwi"), index));
    EXPECT_EQ(index, 3) << "linear search: Count when not found";
    EXPECT_TRUE(ws->Items()->Find(QStringLiteral("APPLE"), index));
    EXPECT_EQ(index, 1);

    ws->SetSorted(true); // apple fig pear
    EXPECT_FALSE(ws->Items()->Find(QStringLiteral("kiwi"), index));
    EXPECT_EQ(index, 2) << "binary search: the insertion position";
    EXPECT_FALSE(ws->Items()->Find(QStringLiteral("zebra"), index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(ws->Items()->Find(QStringLiteral("Fig"), index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(ws->Items()->FindItem(QStringLiteral("PEAR")), ws->Items()->GetItem(2));
    EXPECT_EQ(ws->Items()->FindItem(QStringLiteral("plum")), nullptr);
}

// In the sorted list orange, plum, adding pear with value 1 inserts it at index 1, so the order
// flag stays clear. PEAR then matches the same item, raises it to 2 and keeps its caption. With
// false, a missing caption returns nullptr and adds nothing.
TEST_F(ItemsTest, AddOrIncrementInsertsInOrderThenCountsUp)
{
    AddItems({"plum", "orange"});
    ws->SetSorted(true);
    ASSERT_EQ(Captions(), QStringList({"orange", "plum"}));
    TWordSwarmItem *pear = ws->Items()->AddOrIncrement(QStringLiteral("pear"), true, 1);
    ASSERT_NE(pear, nullptr);
    EXPECT_EQ(Captions(), QStringList({"orange", "pear", "plum"}));
    EXPECT_EQ(pear->Index(), 1);
    EXPECT_EQ(pear->Value(), 1);
    EXPECT_FALSE(ws->SwarmState().Contains(wssOrderDirty)) << "inserted in place: nothing to re-sort";

    TWordSwarmItem *again = ws->Items()->AddOrIncrement(QStringLiteral("PEAR"), true, 1);
    EXPECT_EQ(again, pear);
    EXPECT_EQ(pear->Value(), 2);
    EXPECT_EQ(pear->Caption(), QStringLiteral("pear")) << "the caption is not touched";
    EXPECT_EQ(ws->Items()->Count(), 3);

    EXPECT_EQ(ws->Items()->AddOrIncrement(QStringLiteral("kiwi"), false, 1), nullptr);
    EXPECT_EQ(ws->Items()->Count(), 3);
}

// Insert(i) places the new item at index i, and i may equal Count. Notices per insert: add, move
// and caption, except the insert at the end, which has no move, so 3 + 3 + 2 = 8. Out-of-range
// positions raise EListError and leave the count at 5.
TEST_F(ItemsTest, InsertPlacesTheNewItemAndNotifies)
{
    AddItems({"b", "d"});
    ResetCounters();
    ws->Items()->Insert(0)->SetCaption(QStringLiteral("a"));
    ws->Items()->Insert(2)->SetCaption(QStringLiteral("c"));
    ws->Items()->Insert(4)->SetCaption(QStringLiteral("e"));
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(shows, 3 * 3 - 1) << "add and move notices, then the caption (no move at the end)";
    EXPECT_THROW(ws->Items()->Insert(9), EListError);
    EXPECT_THROW(ws->Items()->Insert(-1), EListError);
    EXPECT_EQ(ws->Items()->Count(), 5);
}

// Even on an empty collection, false adds nothing. True creates the item with the given caption
// and the given increment, 7, as its value.
TEST_F(ItemsTest, AddOrIncrementOnEmptyCollection)
{
    EXPECT_EQ(ws->Items()->AddOrIncrement(QStringLiteral("x"), false, 1), nullptr);
    EXPECT_EQ(ws->Items()->Count(), 0);
    TWordSwarmItem *x = ws->Items()->AddOrIncrement(QStringLiteral("x"), true, 7);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Caption(), QStringLiteral("x"));
    EXPECT_EQ(x->Value(), 7);
}

// AddOrUpdate matches an existing caption without regard to case. It updates that item in place:
// the caption takes the new case, hint, tag and data are replaced, and measuring is asked for
// again.
TEST_F(ItemsTest, AddOrUpdateReusesByCaptionAndFollowsTheLastCase)
{
    ws->SetSorted(true);
    TWordSwarmItem *a = ws->Items()->AddOrUpdate(QStringLiteral("beta"), QStringLiteral("h1"), 5, 1, 2);
    ws->Items()->AddOrUpdate(QStringLiteral("alpha"), QString(), 1, 0, 0);
    a->SetNeedsMeasure(false);
    TWordSwarmItem *b = ws->Items()->AddOrUpdate(QStringLiteral("BETA"), QStringLiteral("h2"), 5, 3, 4);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Captions(), QStringList({"alpha", "BETA"}));
    EXPECT_EQ(b->Hint(), QStringLiteral("h2"));
    EXPECT_EQ(b->Tag(), 3);
    EXPECT_EQ(b->Data, 4);
    EXPECT_TRUE(b->NeedsMeasure());
}

// The same list is sorted once with move-based exchanges and once with in-place swaps. Each item
// is printed as caption#tag, so any difference in which equal captions were exchanged shows up.
// The last loop checks that the result is in non-decreasing caption order, ignoring case.
TEST_F(ItemsTest, BothExchangePathsGiveTheSameUnstableOrder)
{
    // Equal captions tell their items apart by Tag: the order among them
    // shows the scheme's exact exchanges.
    const char *words[] = {"kiwi",  "Apple", "fig", "apple",  "KIWI",  "date", "fig", "Date",
                           "apple", "kiwi",  "fig", "banana", "APPLE", "date", "kiwi"};
    auto run = [&](bool speed) {
        // Sorted is switched off before refilling, so the adds are not sorted as they arrive and
        // SetSorted(true) below is a real change.
        ws->SetSorted(false);
        ws->Items()->Clear();
        ws->Items()->BeginUpdate();
        Integer tag = 0;
        for (const char *w : words) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromLatin1(w));
            item->SetTag(tag++);
        }
        ws->Items()->EndUpdate();
        ws->SetUseSpeedSort(speed);
        std::vector<Integer> ids;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            ids.push_back(ws->Items()->GetItem(i)->ID());
        ResetCounters();
        ws->SetSorted(true);
        EXPECT_EQ(shows, 1) << "one layout pass for the whole sort";
        QStringList order;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            order << QStringLiteral("%1#%2")
                         .arg(ws->Items()->GetItem(i)->Caption())
                         .arg(ws->Items()->GetItem(i)->Tag());
        return order;
    };
    QStringList moved = run(false);
    QStringList swapped = run(true);
    EXPECT_EQ(moved, swapped);
    for (Integer i = 1; i < ws->Items()->Count(); ++i)
        EXPECT_LE(AnsiCompareText(ws->Items()->GetItem(i - 1)->Caption(), ws->Items()->GetItem(i)->Caption()),
                  0);
}

// With speed sort on, SpeedSortList points at the collection's own item list. Sorting swaps item
// objects, so the ID of a moves with it from index 2 to index 0. Turning speed sort off resets the
// pointer to null.
TEST_F(ItemsTest, SpeedSortKeepsItemIdsAndSwapsInPlace)
{
    AddItems({"c", "b", "a"});
    ws->SetUseSpeedSort(true);
    EXPECT_EQ(ws->Items()->SpeedSortList, &ws->Items()->ItemList());
    Integer idOfA = ws->Items()->GetItem(2)->ID();
    ws->SetSorted(true);
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(ws->Items()->GetItem(0)->ID(), idOfA);
    ws->SetUseSpeedSort(false);
    EXPECT_EQ(ws->Items()->SpeedSortList, nullptr);
}

// The handler's exception reaches the caller of SetSorted. Afterwards the sorting flag is cleared
// and the collection's update count is back to 0.
TEST_F(ItemsTest, RaisingComparisonLeavesSortingStateCleared)
{
    AddItems({"c", "b", "a"});
    ws->SetOnCompareItems([](TObject *, TWordSwarmItem *, TWordSwarmItem *) -> Integer {
        throw EInvalidOperation(QStringLiteral("no"));
    });
    EXPECT_THROW(ws->SetSorted(true), EInvalidOperation);
    EXPECT_FALSE(ws->SwarmState().Contains(wssSorting));
    EXPECT_EQ(ws->Items()->UpdateCount(), 0);
}

// A comparison that always answers -1 contradicts itself, yet the sort must stay inside the list.
// It either finishes or raises EListError, and in both cases it leaves five items and no sorting
// flag.
TEST_F(ItemsTest, InconsistentComparisonNeverReadsPastTheList)
{
    AddItems({"c", "b", "a", "d", "e"});
    ws->SetOnCompareItems([](TObject *, TWordSwarmItem *, TWordSwarmItem *) -> Integer { return -1; });
    try {
        ws->SetSorted(true);
    } catch (const EListError &) {
        // A list index error is an acceptable answer to a broken comparison.
    }
    EXPECT_FALSE(ws->SwarmState().Contains(wssSorting));
    EXPECT_EQ(ws->Items()->Count(), 5);
}

// Assign copies caption, hint, value, tag, data and visibility but not selection. It asks for
// measuring again and costs one layout pass. A source that is not an item raises EConvertError,
// and index 5 of two items raises EListError.
TEST_F(ItemsTest, AssignCopiesAllButSelectedAndRejectsForeignSources)
{
    AddItems({"a", "b"});
    TWordSwarmItem *a = ws->Items()->GetItem(0);
    TWordSwarmItem *b = ws->Items()->GetItem(1);
    b->SetHint(QStringLiteral("hb"));
    b->SetTag(3);
    b->Data = 4;
    b->SetVisible(false);
    b->SetSelected(true);
    a->SetNeedsMeasure(false);
    ResetCounters();
    a->Assign(b);
    EXPECT_EQ(a->Caption(), QStringLiteral("b"));
    EXPECT_EQ(a->Hint(), QStringLiteral("hb"));
    EXPECT_EQ(a->Value(), 2);
    EXPECT_EQ(a->Tag(), 3);
    EXPECT_EQ(a->Data, 4);
    EXPECT_FALSE(a->Visible());
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(a->NeedsMeasure());
    EXPECT_EQ(shows, 1);

    TTagItemFrame frame;
    EXPECT_THROW(a->Assign(&frame), EConvertError);
    EXPECT_THROW(ws->Items()->GetItem(5), EListError);
}

// With the notice off, AssignRecord writes the fields without a layout pass and without marking
// the order dirty, even in a sorted control. With the notice on, it costs one OnShow.
TEST_F(ItemsTest, AssignRecordWithoutNoticeDoesNothingElse)
{
    AddItems({"a"});
    TWordSwarmItem *a = ws->Items()->GetItem(0);
    ws->SetSorted(true);
    ResetCounters();
    a->AssignRecord(TWordSwarmRecord{"zz", "h", 42, 7, 8}, false);
    EXPECT_EQ(a->Caption(), QStringLiteral("zz"));
    EXPECT_EQ(a->Value(), 42);
    EXPECT_EQ(a->Tag(), 7);
    EXPECT_EQ(a->Data, 8);
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(ws->SwarmState().Contains(wssOrderDirty));
    a->AssignRecord(TWordSwarmRecord{"yy", "", 1, 0, 0}, true);
    EXPECT_EQ(shows, 1);
}

// ---- references to items that go

TEST_F(ItemsTest, DeletingTheSelectedItemClearsSelectedItem)
{
    // Deleting the selected item resets SelectedItem to null.
    AddItems({"a", "b"});
    ws->SetSelectedItem(ws->Items()->GetItem(1));
    ws->Items()->Delete(1);
    EXPECT_EQ(ws->SelectedItem(), nullptr);
}

// Deleting the hovered item clears HoverItem and fires OnHoverChange exactly once with nullptr. It
// also restores the default cursor.
TEST_F(ItemsTest, DeletingTheHoverItemClearsItWithItsEvent)
{
    AddItems({"a", "b"});
    ws->SetHoverItem(ws->Items()->GetItem(0));
    std::vector<TWordSwarmItem *> hovered;
    ws->SetOnHoverChange([&](TObject *, TWordSwarmItem *item) { hovered.push_back(item); });
    ws->Items()->Delete(0);
    EXPECT_EQ(ws->HoverItem(), nullptr);
    EXPECT_EQ(hovered, std::vector<TWordSwarmItem *>{nullptr});
    EXPECT_EQ(ws->Cursor(), crDefault) << "the saved cursor comes back";
}

// Every way of freeing items: none may leave a dangling hover or selected
// reference (the sanitizer build turns a miss into a failure).
TEST_F(ItemsTest, NoPathLeavesDanglingHoverOrSelectedItem)
{
    // Each path starts from a, b and c, with b hovered and c selected.
    auto prepare = [&] {
        ws->Items()->Clear();
        AddItems({"a", "b", "c"});
        ws->SetHoverItem(ws->Items()->GetItem(1));
        ws->SetSelectedItem(ws->Items()->GetItem(2));
    };
    // After each path, both references must be null. Hit testing and a selected-colour change,
    // which repaints a selected item if there is one, are then run against the new state.
    auto check = [&](const char *path) {
        EXPECT_EQ(ws->HoverItem(), nullptr) << path;
        EXPECT_EQ(ws->SelectedItem(), nullptr) << path;
        // Painting and hit testing after the change must not touch freed items.
        ws->ItemAtPos(1, 1);
        ws->SetSelectedColor(ws->SelectedColor() == clRed ? clBlue : clRed);
    };

    prepare();
    ws->Items()->Clear();
    check("Clear");

    prepare();
    // Index 2 is freed before index 1, so that GetItem(1) still returns b; in the other order, c
    // would have moved to index 1.
    delete ws->Items()->GetItem(2);
    delete ws->Items()->GetItem(1);
    check("freed directly");

    prepare();
    // A separate collection with no owner replaces the control's items.
    TWordSwarmItems other(nullptr);
    other.Add();
    ws->SetItems(&other);
    check("assigning a whole collection");

    prepare();
    TStringList rows;
    rows.Add(QStringLiteral("x;1"));
    ws->LoadFromStrings(rows);
    check("a load");
}

// A bulk change in the collection's update bracket: a handler of the layout
// pass the end of the bracket runs raises. The error reaches the caller of
// End, also when another error already left the bracket (then that first
// error arrives); either way the bracket is closed and the next change lays
// out at once.
TEST_F(ItemsTest, HandlerErrorsAtTheEndOfAnUpdateBracketReachTheCaller)
{
    enum Raising { OnShowRaises, OnPageCountChangedRaises };
    struct Case
    {
        const char *name;
        Raising raising;
        bool bodyRaises;
    } cases[] = {
        {"OnShow", OnShowRaises, false},
        {"OnPageCountChanged", OnPageCountChangedRaises, false},
        {"OnShow after a first error", OnShowRaises, true},
    };
    const Case *k = nullptr;
    bool raise = false;
    // raiseIf throws only while raise is set and the current case names that handler. Clear runs
    // with raise off, so its own pass does not throw.
    auto raiseIf = [&](Raising which) {
        if (raise && k->raising == which)
            throw std::runtime_error(k->name);
    };
    ws->SetOnShow([&](TObject *) {
        ++shows;
        raiseIf(OnShowRaises);
    });
    ws->SetOnPageCountChanged([&](TObject *) { raiseIf(OnPageCountChangedRaises); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        raise = false;
        ws->Items()->Clear();
        k = &c;
        raise = true;
        auto fill = [&] {
            // The bracket object opens the collection's update bracket. Its End runs the closing
            // pass inside fill, so the handler's error leaves through End.
            TUpdateBracket bracket(ws->Items());
            // Enough tags for several pages.
            for (int i = 0; i < 400; ++i) {
                TWordSwarmItem *item = ws->Items()->Add();
                item->SetCaption(QStringLiteral("tag%1").arg(i));
                item->SetValue(i + 1);
            }
            // Index 400 is one past the last item, so the body raises EListError before End. The
            // bracket must still be closed while unwinding, and the expected error is this first
            // one, not OnShow's.
            if (c.bodyRaises)
                ws->Items()->Delete(400);
            bracket.End();
        };
        if (c.bodyRaises)
            EXPECT_THROW(fill(), EListError);
        else
            EXPECT_THROW(fill(), std::runtime_error);
        // The bracket is closed, and 400 tags need more than one page, which shows that the
        // closing pass ran before the handler raised.
        EXPECT_EQ(ws->Items()->UpdateCount(), 0);
        EXPECT_GT(ws->PageCount(), 1) << "the pass ran";

        raise = false;
        shows = 0;
        // With the bracket closed, a single add lays out immediately.
        ws->Items()->Add();
        EXPECT_EQ(shows, 1) << "the next change lays out at once";
    }
    ws->SetOnShow({});
    ws->SetOnPageCountChanged({});
}

// A handler raises inside a change (the comparison of a sort, the filter),
// and OnShow raises too in the layout pass that closes the change: the
// first error is the one that arrives, and the control is left closed.
TEST_F(ItemsTest, TheFirstHandlerErrorArrivesWhenTheClosingPassRaisesToo)
{
    // A type of its own, so that EXPECT_THROW can tell this error from the std::runtime_error that
    // OnShow raises.
    struct FirstError : std::runtime_error
    {
        FirstError() : std::runtime_error("first") {}
    };
    struct Case
    {
        const char *name;
        std::function<void(SpySwarm *)> change;
    } cases[] = {
        {"SortItems with a raising OnCompareItems",
         [](SpySwarm *w) {
             // The control is sorted here, so setting the handler sorts at once and the handler
             // throws inside this call.
             w->SetOnCompareItems(
                 [](TObject *, TWordSwarmItem *, TWordSwarmItem *) -> Integer { throw FirstError(); });
         }},
        {"SetFilter with a raising OnFilter",
         [](SpySwarm *w) {
             w->SetOnFilter([](TObject *, TWordSwarmItem *, bool &) { throw FirstError(); });
             w->SetFilter(QStringLiteral("a"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws->SetOnShow({});
        ws->SetOnCompareItems({});
        ws->SetOnFilter({});
        ws->SetFilter(String());
        // Handlers, filter and sorting are reset before adding items, so each case starts from a
        // sorted control that no handler touches.
        ws->SetSorted(true);
        AddItems({"b", "a", "c"});
        bool raise = true;
        // The lambda captures this iteration's local raise by reference. It must be replaced
        // before raise goes out of scope, as the last line of the loop does.
        ws->SetOnShow([&](TObject *) {
            ++shows;
            if (raise)
                throw std::runtime_error("OnShow");
        });
        // The change's own FirstError must arrive even though OnShow also raises in the closing
        // pass. The update count, the sorting flag and the filtering flag must all be cleared.
        EXPECT_THROW(c.change(ws), FirstError);
        EXPECT_EQ(ws->Items()->UpdateCount(), 0);
        EXPECT_FALSE(ws->SwarmState().Contains(wssSorting));
        EXPECT_FALSE(ws->SwarmState().Contains(wssFiltering));

        raise = false;
        ws->SetOnCompareItems({});
        ws->SetOnFilter({});
        shows = 0;
        ws->Items()->Add();
        EXPECT_EQ(shows, 1) << "the next change lays out at once";
        // Drops the handler that refers to this iteration's raise before that variable ends.
        ws->SetOnShow({});
    }
}
