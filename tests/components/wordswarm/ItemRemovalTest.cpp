// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Items freed while the control refers to them: a hover handler that raises
// must not take the program down from the item's destructor, and the hover
// item's cursor goes with the item whatever raises.
#include "PaintTestSupport.h"
#include <vector>

namespace {

class ItemRemovalTest : public PaintTestBase
{
};

TEST_F(ItemRemovalTest, RaisingHoverHandlerDuringClearOrDeleteLeavesNoDanglingHover)
{
    for (int way = 0; way < 2; ++way) {
        ws->SetOnHoverChange(nullptr);
        ws->Items()->Clear();
        AddItems({"alpha", "beta", "gamma"});
        LeaveControl(); // a move to the same point as before would send no event
        MoveTo(Centre(Item(1)->TextRect()));
        ASSERT_EQ(ws->HoverItem(), Item(1));
        ws->SetOnHoverChange(
            [](TObject *, TWordSwarmItem *) { throw Exception(QStringLiteral("handler failed")); });
        if (way == 0)
            ws->Items()->Clear();
        else
            delete Item(1);
        EXPECT_EQ(ws->HoverItem(), nullptr) << "way " << way;
    }
    ws->SetOnHoverChange(nullptr);
    Render();
}

struct RaisingHandlers
{
    const char *name;
    bool hover;     // OnHoverChange raises
    bool selection; // the host's selection listener raises
};

class ItemRemovalCursorTest : public ItemRemovalTest, public ::testing::WithParamInterface<RaisingHandlers>
{
};

TEST_P(ItemRemovalCursorTest, FreeingTheHoveredSelectedItemGivesTheCursorBack)
{
    const RaisingHandlers &c = GetParam();
    ws->SetCursor(crCross);
    AddItems({"alpha", "beta", "gamma"});
    LeaveControl();
    MoveTo(Centre(Item(1)->TextRect()));
    ASSERT_EQ(ws->HoverItem(), Item(1));
    ASSERT_EQ(ws->Cursor(), crHandPoint);
    ws->SetSelectedItem(Item(1));
    if (c.hover)
        ws->SetOnHoverChange(
            [](TObject *, TWordSwarmItem *) { throw Exception(QStringLiteral("hover handler failed")); });
    if (c.selection)
        ws->HostListeners.SelectedItemChange = [](TObject *, TWordSwarmItem *) {
            throw Exception(QStringLiteral("selection listener failed"));
        };
    delete Item(1);
    ws->SetOnHoverChange(nullptr);
    ws->HostListeners.SelectedItemChange = nullptr;
    EXPECT_EQ(ws->HoverItem(), nullptr) << c.name;
    EXPECT_EQ(ws->SelectedItem(), nullptr) << c.name;
    EXPECT_EQ(ws->Cursor(), crCross) << c.name;
    // Hovering goes on as before, and gives the control's own cursor back.
    MoveTo(Centre(Item(0)->TextRect()));
    EXPECT_EQ(ws->HoverItem(), Item(0)) << c.name;
    LeaveControl();
    EXPECT_EQ(ws->Cursor(), crCross) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Handlers, ItemRemovalCursorTest,
                         ::testing::Values(RaisingHandlers{"none raises", false, false},
                                           RaisingHandlers{"the hover handler raises", true, false},
                                           RaisingHandlers{"the selection listener raises", false, true},
                                           RaisingHandlers{"both raise", true, true}),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
