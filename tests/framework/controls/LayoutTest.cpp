// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Align in the original order with Padding and Margins, Anchors and
// Constraints.
#include "ControlsTestSupport.h"

using Layout = FormFixture;

namespace {
TWinControl *Child(TForm *form, TAlign align, TRect bounds)
{
    // The bounds are set before parent and align, so alignment starts from these widths and
    // heights.
    auto *c = new TWinControl(form);
    c->SetBoundsRect(bounds);
    c->SetParent(form);
    c->SetAlign(align);
    return c;
}
} // namespace

TEST_F(Layout, AlignOrderTopBottomLeftRightClient)
{
    // On the 300 x 200 form, padding 5, 6, 7, 8 leaves x 5 to 293 and y 6 to 192. Top takes 20 px
    // (6 to 26), bottom takes 30 (162 to 192), left 40 from x 5, and right 50 ending at 293.
    // Client gets what remains.
    form->Padding()->SetBounds(5, 6, 7, 8);
    // Created in an order different from the alignment order.
    TWinControl *client = Child(form, alClient, Rect(0, 0, 10, 10));
    TWinControl *right = Child(form, alRight, Rect(0, 0, 50, 10));
    TWinControl *left = Child(form, alLeft, Rect(0, 0, 40, 10));
    TWinControl *bottom = Child(form, alBottom, Rect(0, 0, 10, 30));
    TWinControl *top = Child(form, alTop, Rect(0, 0, 10, 20));
    EXPECT_EQ(top->BoundsRect(), Rect(5, 6, 293, 26));
    EXPECT_EQ(bottom->BoundsRect(), Rect(5, 162, 293, 192));
    EXPECT_EQ(left->BoundsRect(), Rect(5, 26, 45, 162));
    EXPECT_EQ(right->BoundsRect(), Rect(243, 26, 293, 162));
    EXPECT_EQ(client->BoundsRect(), Rect(45, 26, 243, 162));
    // At 400 x 300, right moves to 393 - 50 = 343 and client's bottom to 300 - 8 - 30 = 262.
    form->SetBounds(0, 0, 400, 300);
    EXPECT_EQ(client->BoundsRect(), Rect(45, 26, 343, 262));
    EXPECT_EQ(right->BoundsRect(), Rect(343, 26, 393, 262));
}

TEST_F(Layout, TwoTopControlsStackByPosition)
{
    // The control created first lies lower, so stacking follows the earlier Top and not the
    // creation order.
    TWinControl *second = Child(form, alTop, Rect(0, 50, 10, 70));
    TWinControl *first = Child(form, alTop, Rect(0, 0, 10, 10));
    EXPECT_EQ(first->Top(), 0);
    EXPECT_EQ(second->Top(), 10);
}

TEST_F(Layout, AlignWithMarginsKeepsTheMargins)
{
    TWinControl *top = Child(form, alTop, Rect(0, 0, 10, 20));
    top->Margins()->SetBounds(3, 4, 5, 6);
    top->SetAlignWithMargins(true);
    TWinControl *client = Child(form, alClient, Rect(0, 0, 10, 10));
    // With margins 3, 4, 5, 6 the top control spans x 3 to 295 and y 4 to 24, and the client
    // control starts below the bottom margin at 24 + 6 = 30.
    EXPECT_EQ(top->BoundsRect(), Rect(3, 4, 295, 24));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 30, 300, 200));
}

TEST_F(Layout, HiddenAlignedControlsTakeNoRoom)
{
    TWinControl *top = Child(form, alTop, Rect(0, 0, 10, 20));
    TWinControl *client = Child(form, alClient, Rect(0, 0, 10, 10));
    top->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, 300, 200));
    top->SetVisible(true);
    EXPECT_EQ(client->BoundsRect(), Rect(0, 20, 300, 200));
}

TEST_F(Layout, AnchorsFollowTheParentsSize)
{
    struct Case
    {
        TAnchors anchors;
        TRect after;
    };
    // The control sits at (200, 100), 50 x 30, and the form grows by 50 x 20. Right and bottom
    // anchors move it by that amount, all four anchors stretch it to 100 x 50, and no anchors move
    // it by half the growth, 25 and 10.
    for (Case k : {Case{{akLeft, akTop}, Rect(200, 100, 250, 130)},
                   Case{{akRight, akBottom}, Rect(250, 120, 300, 150)},
                   Case{{akLeft, akTop, akRight, akBottom}, Rect(200, 100, 300, 150)},
                   Case{{}, Rect(225, 110, 275, 140)}}) {
        // The form is reset and the control is freed in each case, so every case starts from 300 x
        // 200.
        form->SetBounds(0, 0, 300, 200);
        auto *c = new TGraphicControl(form);
        c->SetParent(form);
        c->SetBounds(200, 100, 50, 30);
        c->SetAnchors(k.anchors);
        form->SetBounds(0, 0, 350, 220);
        EXPECT_EQ(c->BoundsRect(), k.after);
        delete c;
    }
}

TEST_F(Layout, ConstraintsLimitTheSize)
{
    auto *c = new TGraphicControl(form);
    // The constraints are set before the bounds, so width 300 clamps down to 100 and height 5
    // rises to 20. Negative sizes clamp to 0, and the minimum height still applies.
    c->Constraints()->SetMaxWidth(100);
    c->Constraints()->SetMinHeight(20);
    c->SetBounds(0, 0, 300, 5);
    EXPECT_EQ(c->Width(), 100);
    EXPECT_EQ(c->Height(), 20);
    c->SetBounds(0, 0, -50, -50); // absurd sizes clamp, never fail
    EXPECT_EQ(c->Width(), 0);
    EXPECT_EQ(c->Height(), 20);
}

TEST_F(Layout, ResizeRaisedOnlyForSizeChanges)
{
    auto *c = new TGraphicControl(form);
    int resized = 0;
    c->SetOnResize([&](TObject *) { ++resized; });
    // Only the first call and SetWidth change the size. A pure move, or the same bounds again,
    // raise no OnResize.
    c->SetBounds(0, 0, 10, 10);
    c->SetBounds(5, 5, 10, 10);
    c->SetBounds(5, 5, 10, 10);
    EXPECT_EQ(resized, 1);
    c->SetWidth(20);
    EXPECT_EQ(resized, 2);
}

TEST_F(Layout, ScreenAndClientCoordinates)
{
    auto *c = new TGraphicControl(form);
    c->SetParent(form);
    c->SetBounds(30, 40, 10, 10);
    ShowForm();
    const TPoint s = c->ClientToScreen(Point(1, 2));
    // Control point (1, 2) plus the control's offset (30, 40) gives form point (31, 42).
    EXPECT_EQ(form->ScreenToClient(s), Point(31, 42));
    EXPECT_EQ(c->ScreenToClient(s), Point(1, 2));
}

TEST_F(Layout, AControlCannotBeItsOwnParent)
{
    auto *a = new TWinControl(form);
    auto *b = new TWinControl(form);
    b->SetParent(a);
    // b is already a child of a, so making a the child of b would create a cycle. Making a its own
    // parent is refused the same way.
    EXPECT_THROW(a->SetParent(b), EInvalidOperation);
    EXPECT_THROW(a->SetParent(a), EInvalidOperation);
}
