// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The run of page numbers a row shows: every number while they all fit, and
// in a narrower row a run that always shows some number and lets the mouse
// reach every page whose number fits the row at all. The cases are set up
// with an exact page count (the items break pages themselves) and an exact
// room between the row's first box and its limit.
#include "KeyShelfTestSupport.h"
#include <deque>
#include <numeric>
#include <ostream>
#include <set>

namespace {

class PageRunFixture : public ShelfTest
{
protected:
    void SetUp() override
    {
        ShelfTest::SetUp();
        ks->Padding()->SetBounds(0, 0, 0, 0);
        ks->SetDirection(wsdHorizontal);
        ks->SetFixedColWidth(0);
        SetLabels({"A"});
        // Items without captions fit any width, so the room never changes
        // the page count; kept in the order the breaks count on. (A break
        // needs the pen moved, which the column spacing does.)
        ks->SetSorted(false);
        // Two items a page: the second starts a row, the next a page.
        ks->SetOnTagPositioning([](TObject *, TWordSwarmItem *Item, Integer, Integer, const TRect &,
                                   Integer &, Integer &, TTagItemBreakKind &Break) {
            const Int64 k = Item->Tag();
            if (k % 2 == 1)
                Break = tibColRowBreak;
            else if (k > 0)
                Break = tibPageBreak;
        });
    }

    // Exactly Count pages.
    void SetPages(Integer Count)
    {
        ks->Items()->BeginUpdate();
        ks->Items()->Clear();
        for (Integer k = 0; k < 2 * Count; ++k) {
            TWordSwarmItem *item = ks->Items()->Add();
            item->SetValue(1);
            item->SetTag(k);
        }
        ks->Items()->EndUpdate();
        ASSERT_EQ(ks->PageCount(), Count);
    }
    // From the first box's left edge to the limit no box may reach.
    Integer Room() const
    {
        const TRect &row = ks->PageNumbersRect();
        return (row.Right - ks->Gaps().Right) - (row.Left + ks->Gaps().Left);
    }
    void SetRoom(Integer Value)
    {
        const Integer pages = ks->PageCount();
        ks->SetWidth(ks->Width() + Value - Room());
        ASSERT_EQ(Room(), Value);
        ASSERT_EQ(ks->PageCount(), pages);
    }
    // The pages shown, one-based, left to right.
    std::vector<Integer> Shown() const
    {
        std::vector<Integer> pages;
        for (const auto &b : ks->PageBoxes())
            pages.push_back(b.Page + 1);
        return pages;
    }
    // The boxes are where painting and hit testing find them: in order
    // inside the row, each with its page's width, and found at its centre.
    void ExpectBoxesInTheRow()
    {
        const auto boxes = ks->PageBoxes();
        const TRect &row = ks->PageNumbersRect();
        const Integer gap = ks->PageNumberStyle() == pnsTabs ? 0 : ks->ColSpacing();
        Integer x = row.Left + ks->Gaps().Left;
        for (const auto &b : boxes) {
            EXPECT_EQ(b.Box.Left, x);
            EXPECT_EQ(b.Box.Width(), ks->PageBoxWidth(b.Page + 1));
            EXPECT_LT(b.Box.Right, row.Right - ks->Gaps().Right);
            EXPECT_EQ(ks->PageAtPos(Centre(b.Box).X, Centre(b.Box).Y), b.Page);
            x = b.Box.Right + gap;
        }
    }
};

// The room of a case in box widths: Ones one-digit boxes, Twos two-digit
// boxes, Gaps button gaps and Extra pixels.
struct TRunCase
{
    const char *Name;
    TKSPageNumberStyle Style;
    Integer Ones, Twos, Gaps, Extra;
    Integer Pages, Current; // one-based
    std::vector<Integer> Expected;
};

std::ostream &operator<<(std::ostream &os, const TRunCase &c)
{
    return os << c.Name;
}

class PageRunTest : public PageRunFixture, public ::testing::WithParamInterface<TRunCase>
{
};

} // namespace

TEST_P(PageRunTest, ShowsTheExpectedNumbersAndEachTurnsToItsPage)
{
    const TRunCase &c = GetParam();
    ks->SetPageNumberStyle(c.Style);
    ks->SetColSpacing(5);
    SetPages(c.Pages);
    const Integer one = ks->PageBoxWidth(1), two = ks->PageBoxWidth(10);
    SetRoom(c.Ones * one + c.Twos * two + c.Gaps * 5 + c.Extra);
    ks->SetPageIndex(c.Current - 1);
    EXPECT_EQ(Shown(), c.Expected);
    ExpectBoxesInTheRow();
    // A real click on each number shown turns to its page.
    for (Integer page : c.Expected) {
        ks->SetPageIndex(c.Current - 1);
        LeaveControl();
        for (const auto &b : ks->PageBoxes())
            if (b.Page + 1 == page)
                Click(Centre(b.Box));
        EXPECT_EQ(ks->PageIndex() + 1, page);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PageRunTest,
                         ::testing::Values(
                             // Room for every number: all of them, from page 1 on.
                             TRunCase{"AllFit", pnsTabs, 5, 0, 0, 1, 5, 3, {1, 2, 3, 4, 5}},
                             TRunCase{"AllFitAsButtons", pnsButtons, 5, 0, 4, 1, 5, 5, {1, 2, 3, 4, 5}},
                             // The last box would end at the limit: a run around the current page.
                             TRunCase{"LastEndsAtTheLimit", pnsTabs, 5, 0, 0, 0, 5, 1, {1, 2, 3, 4}},
                             TRunCase{"RunAroundTheMiddle", pnsTabs, 3, 0, 0, 1, 9, 5, {4, 5, 6}},
                             TRunCase{"RunAtTheEnd", pnsTabs, 3, 0, 0, 1, 9, 9, {7, 8, 9}},
                             TRunCase{"CurrentAndNext", pnsButtons, 2, 0, 1, 1, 12, 5, {5, 6}},
                             TRunCase{"NextAlone", pnsTabs, 1, 0, 0, 1, 31, 3, {4}},
                             TRunCase{"AfterTheLastTheFirst", pnsTabs, 1, 0, 0, 1, 31, 31, {1}},
                             TRunCase{"TwoDigitNextAlone", pnsTabs, 0, 1, 0, 1, 31, 15, {16}},
                             // The next page's number does not fit: the first page's instead.
                             TRunCase{"OneDigitRoomOnPage9", pnsTabs, 1, 0, 0, 1, 31, 9, {1}},
                             TRunCase{"OneDigitRoomOnPage15", pnsTabs, 1, 0, 0, 1, 31, 15, {1}},
                             TRunCase{"OneDigitRoomOnPage30", pnsTabs, 1, 0, 0, 1, 31, 30, {1}},
                             TRunCase{"OneDigitRoomAsButtons", pnsButtons, 1, 0, 0, 1, 12, 10, {1}},
                             TRunCase{"TwoDigitRoomOnPage99", pnsTabs, 0, 1, 0, 1, 120, 99, {1}},
                             TRunCase{"TwoDigitRoomOnPage100", pnsTabs, 0, 1, 0, 1, 120, 100, {1}},
                             // Not even the first page's number fits: nothing to show.
                             TRunCase{"NoRoom", pnsTabs, 1, 0, 0, 0, 31, 9, {}},
                             TRunCase{"NoRoomAtAll", pnsTabs, 0, 0, 0, 0, 5, 2, {}}),
                         [](const ::testing::TestParamInfo<TRunCase> &info) {
                             return std::string(info.param.Name);
                         });

// From every page, clicking the numbers shown reaches every page whose own
// number fits the row; some number is shown wherever one fits at all; a row
// wide enough for every number shows them all in order. Over every room
// from none to a few of the widest boxes (or to the room for every number),
// for page counts around the digit boundaries, as tabs and as buttons.
TEST_F(PageRunFixture, EveryPageWhoseNumberFitsIsReachableFromEveryPage)
{
    for (TKSPageNumberStyle style : {pnsTabs, pnsButtons}) {
        ks->SetPageNumberStyle(style);
        // Tabs touch whatever the spacing; buttons stand apart by it.
        ks->SetColSpacing(style == pnsTabs ? 1 : 3);
        const Integer gap = style == pnsTabs ? 0 : ks->ColSpacing();
        for (Integer pages : {2, 3, 5, 9, 10, 11, 12, 31, 100}) {
            SetPages(pages);
            Integer all = -gap; // the room every number takes
            for (Integer p = 1; p <= pages; ++p)
                all += ks->PageBoxWidth(p) + gap;
            const Integer most = std::min(all + 1, 3 * ks->PageBoxWidth(pages) + 8);
            for (Integer room = 0; room <= most; ++room) {
                SCOPED_TRACE(testing::Message()
                             << "style " << style << ", " << pages << " pages, room " << room);
                SetRoom(room);
                std::vector<std::vector<Integer>> shown(static_cast<size_t>(pages));
                for (Integer page = 0; page < pages; ++page) {
                    ks->SetPageIndex(page);
                    for (const auto &b : ks->PageBoxes())
                        shown[size_t(page)].push_back(b.Page);
                }
                if (all < room) {
                    std::vector<Integer> every(static_cast<size_t>(pages));
                    std::iota(every.begin(), every.end(), 0);
                    for (const auto &here : shown)
                        ASSERT_EQ(here, every);
                    continue;
                }
                Integer fitting = 0; // pages whose number fits the row alone
                while (fitting < pages && ks->PageBoxWidth(fitting + 1) < room)
                    ++fitting;
                for (Integer start = 0; start < pages; ++start) {
                    ASSERT_EQ(shown[size_t(start)].empty(), fitting == 0) << "from page " << start + 1;
                    std::set<Integer> seen{start};
                    std::deque<Integer> queue{start};
                    while (!queue.empty()) {
                        const Integer page = queue.front();
                        queue.pop_front();
                        for (Integer next : shown[size_t(page)])
                            if (seen.insert(next).second)
                                queue.push_back(next);
                    }
                    for (Integer page = 0; page < fitting; ++page)
                        ASSERT_TRUE(seen.count(page)) << "page " << page + 1 << " from page " << start + 1;
                }
            }
        }
    }
}
