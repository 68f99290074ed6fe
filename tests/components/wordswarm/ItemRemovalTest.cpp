// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Items freed while the control refers to them: a hover handler that raises
// must not take the program down from the item's destructor.
#include "PaintTestSupport.h"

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

} // namespace
