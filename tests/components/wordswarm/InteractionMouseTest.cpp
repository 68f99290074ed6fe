// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud under real pointer events on the offscreen platform: the
// hover item with its event, cursor and repaint areas, the hover column
// space, clicks and double clicks on items, and per-item hints.
#include "PaintTestSupport.h"
#include "framework/controls/Application.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/HintWindow.h"
#include <QHelpEvent>
#include <functional>
#include <string>
#include <utility>

namespace {

// Drives the tag cloud with pointer and tool-tip events sent to its widget, and checks hover
// tracking, cursor changes, repaint areas, the order of click events and per-item hints. The
// fixture builds on PaintTestBase: SetUp records every hover-change notice in hovers, so a test
// can compare the exact sequence of items entered, with nullptr marking where the hover ended.
// Click and DoubleClick send real press and release events at a client point, and AskHint sends
// the help event the tool-tip timer would send. TearDown cancels any shown hint before the base
// teardown runs.
class InteractionMouseTest : public PaintTestBase
{
protected:
    void SetUp() override
    {
        PaintTestBase::SetUp();
        // Each notice appends its item, so one entry per change; repeated moves within an item
        // must add nothing.
        ws->SetOnHoverChange([this](TObject *, TWordSwarmItem *item) { hovers.push_back(item); });
    }
    void TearDown() override
    {
        Application->CancelHint();
        PaintTestBase::TearDown();
    }

    // Asks the control for its hint with the pointer at p, as the tool-tip
    // timer would.
    void AskHint(const TPoint &p)
    {
        const QPoint local(p.X, p.Y);
        // A tool-tip help event needs both the local point and its global position, so the local
        // point is mapped through the widget.
        QHelpEvent event(QEvent::ToolTip, local, ws->Widget()->mapToGlobal(local));
        // sendEvent delivers synchronously, so the control has answered the hint request before
        // AskHint returns and HintShown can be checked at once.
        QCoreApplication::sendEvent(ws->Widget(), &event);
    }
    bool HintShown() { return Application->HintWindow()->Showing(); }

    // Real clicks: a double click is press, release, double-click press, release.
    void Click(const TPoint &p)
    {
        QTest::mousePress(ws->Widget(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
        QTest::mouseRelease(ws->Widget(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    }
    void DoubleClick(const TPoint &p)
    {
        Click(p);
        QTest::mouseDClick(ws->Widget(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
        QTest::mouseRelease(ws->Widget(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    }

    // Every item passed to the hover-change handler, in order; tests clear it to watch one phase
    // alone.
    std::vector<TWordSwarmItem *> hovers;
};

TEST_F(InteractionMouseTest, OneHoverChangePerItemEnteredAndNilWithTheCursorBackOnLeaving)
{
    AddItems({"alpha", "beta", "gamma"});
    // A cursor other than the default, so the test can see the control put it back once the hover
    // ends.
    ws->SetCursor(crCross);
    TWordSwarmItem *alpha = Item(0), *beta = Item(1);

    MoveTo(Centre(alpha->TextRect()));
    EXPECT_EQ(ws->Cursor(), crHandPoint);
    // Moving within the item's area changes nothing.
    MoveTo(alpha->HoverFrameRect().Left, alpha->HoverFrameRect().Top);
    // Right - 1 and Bottom - 1 are the last pixels inside the frame, so both corners still belong
    // to alpha.
    MoveTo(alpha->HoverFrameRect().Right - 1, alpha->HoverFrameRect().Bottom - 1);
    MoveTo(Centre(beta->TextRect()));
    MoveTo(Centre(beta->TextRect()).X + 1, Centre(beta->TextRect()).Y);
    // Six moves over two items give exactly two notices: staying inside an item never reports it
    // again.
    EXPECT_EQ(hovers, (std::vector<TWordSwarmItem *>{alpha, beta}));
    EXPECT_EQ(ws->Cursor(), crHandPoint);

    LeaveControl();
    // Leaving reports nullptr once and restores crCross, the cursor set before any hover.
    EXPECT_EQ(hovers, (std::vector<TWordSwarmItem *>{alpha, beta, nullptr}));
    EXPECT_EQ(ws->HoverItem(), nullptr);
    EXPECT_EQ(ws->Cursor(), crCross);

    // Empty space inside the control also ends the hover, once.
    MoveTo(Centre(alpha->TextRect()));
    MoveTo(3, ws->ClientHeight() - 3);
    MoveTo(4, ws->ClientHeight() - 4);
    LeaveControl();
    // Two moves in empty space add only one nullptr, so the hover end is reported once, not per
    // move.
    EXPECT_EQ(hovers, (std::vector<TWordSwarmItem *>{alpha, beta, nullptr, alpha, nullptr}));
    EXPECT_EQ(ws->Cursor(), crCross);
}

TEST_F(InteractionMouseTest, HoverChangeRepaintsTheOldAndTheNewItemOnly)
{
    AddItems({"alpha", "beta", "gamma"});
    TWordSwarmItem *alpha = Item(0), *gamma = Item(2);
    MoveTo(Centre(alpha->TextRect()));
    // Clears the recorded repaint areas, so only the invalidations of the next move are counted.
    ws->ForgetRepaints();
    MoveTo(Centre(gamma->TextRect()));
    // Old item first, then new; beta, lying between them, is not repainted.
    EXPECT_EQ(ws->ItemRects, (std::vector<TRect>{alpha->HoverFrameRect(), gamma->HoverFrameRect()}));
    EXPECT_EQ(ws->WholeInvalidates, 0);

    ws->ForgetRepaints();
    LeaveControl();
    // Leaving repaints only gamma, the item that was hovered.
    EXPECT_EQ(ws->ItemRects, (std::vector<TRect>{gamma->HoverFrameRect()}));
    EXPECT_EQ(ws->WholeInvalidates, 0);
}

TEST_F(InteractionMouseTest, TransparentOrGlowingControlOnDoubleBufferedParentRepaintsWhole)
{
    AddItems({"alpha", "beta"});
    struct Case
    {
        bool transparent;
        Integer glow;
        bool doubleBuffered;
        bool whole;
    };
    // A whole repaint is expected only when the parent is double-buffered and the control is
    // transparent or glows; the last row shows double buffering alone still repaints item areas.
    const Case cases[] = {
        {true, 0, true, true},    {false, 4, true, true},  {true, 0, false, false},
        {false, 4, false, false}, {false, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.transparent << " " << c.glow << " " << c.doubleBuffered);
        ws->SetTransparent(c.transparent);
        ws->SetGlowSize(c.glow);
        form->SetDoubleBuffered(c.doubleBuffered);
        MoveTo(Centre(Item(0)->TextRect()));
        ws->ForgetRepaints();
        MoveTo(Centre(Item(1)->TextRect()));
        EXPECT_EQ(ws->WholeInvalidates > 0, c.whole);
        // A whole repaint replaces the item areas rather than adding to them.
        EXPECT_EQ(ws->ItemRects.empty(), c.whole);
        // Ends the hover, so each case starts again by entering item 0.
        LeaveControl();
    }
}

TEST_F(InteractionMouseTest, HoverColumnSpaceWidensHitTestAndRepaint)
{
    struct Case
    {
        TAlignment alignment;
        TBiDiMode mode;
        Integer colSpacing;
        bool left;
        Integer widen;
    };
    // left tells which side the column space lies on: left for right-justified text and for
    // centred text under bdRightToLeft or bdRightToLeftNoAlign, right otherwise. widen is
    // ColSpacing - (ColSpacing div 6 + 1): 8 gives 8 - 2 = 6, 12 gives 12 - 3 = 9, 1 gives 1 - 1 =
    // 0.
    const Case cases[] = {
        {taLeftJustify, bdLeftToRight, 8, false, 6},   {taLeftJustify, bdLeftToRight, 12, false, 9},
        {taLeftJustify, bdLeftToRight, 1, false, 0},   {taRightJustify, bdLeftToRight, 8, true, 6},
        {taCenter, bdLeftToRight, 8, false, 6},        {taCenter, bdRightToLeft, 8, true, 6},
        {taCenter, bdRightToLeftNoAlign, 12, true, 9}, {taCenter, bdRightToLeftReadingOnly, 8, false, 6},
    };
    ws->SetHoverColSpace(true);
    AddItems({"alpha"});
    TWordSwarmItem *item = Item(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "alignment " << c.alignment << " mode " << c.mode << " spacing " << c.colSpacing);
        ws->SetAlignment(c.alignment);
        ws->SetBiDiMode(c.mode);
        ws->SetColSpacing(c.colSpacing);
        // Starts each case with no hover item, so r is read with the item un-hovered.
        LeaveControl();
        const TRect r = item->HoverFrameRect();
        const int y = (r.Top + r.Bottom) / 2;
        // The last pixel of the column space, and the first one beyond it.
        const int inside = c.left ? r.Left - c.colSpacing : r.Right + c.colSpacing - 1;
        const int beyond = c.left ? inside - 1 : inside + 1;
        EXPECT_EQ(ws->ItemAtPos(inside, y), item);
        // The hit area reaches the full ColSpacing past the frame even where the repaint widening
        // is smaller; with spacing 1, inside is r.Right itself and widen is 0.
        EXPECT_EQ(ws->ItemAtPos(beyond, y), nullptr);

        // Entering through the column space makes the item the hover item;
        // its repaint area is widened by ColSpacing - (ColSpacing div 6 + 1).
        ws->ForgetRepaints();
        MoveTo(inside, y);
        ASSERT_EQ(ws->HoverItem(), item);
        TRect expected = r;
        (c.left ? expected.Left : expected.Right) += c.left ? -c.widen : c.widen;
        EXPECT_EQ(ws->ItemRects, std::vector<TRect>{expected});
        TRect added = r;
        // AddHoverColSpace widens the rectangle and returns true only for the hovered item; after
        // leaving, it returns false and leaves the rectangle as it was.
        EXPECT_TRUE(ws->AddHoverColSpace(item, added));
        EXPECT_EQ(added, expected);
        // The old area on leaving is the widened one too.
        ws->ForgetRepaints();
        LeaveControl();
        EXPECT_EQ(ws->ItemRects, std::vector<TRect>{expected});
        added = r;
        EXPECT_FALSE(ws->AddHoverColSpace(item, added));
        EXPECT_EQ(added, r);
    }
}

TEST_F(InteractionMouseTest, DoubleClickOnItemRaisesItemAndControlEventsInOrder)
{
    AddItems({"alpha", "beta"});
    std::vector<std::string> log;
    auto name = [](TWordSwarmItem *item) {
        return item ? item->Caption().toStdString() : std::string("nil");
    };
    ws->SetOnTagClick([&](TObject *, TWordSwarmItem *item) { log.push_back("tag click " + name(item)); });
    ws->SetOnTagDblClick([&](TObject *, TWordSwarmItem *item) { log.push_back("tag double " + name(item)); });
    ws->SetOnClick([&](TObject *) { log.push_back("click"); });
    ws->SetOnDblClick([&](TObject *) { log.push_back("double"); });

    const TPoint p = Centre(Item(1)->TextRect());
    // Hovers the item first, so the press lands on an item the control already tracks.
    MoveTo(p);
    DoubleClick(p);
    // For both click and double click, the item event comes before the control event.
    EXPECT_EQ(log, (std::vector<std::string>{"tag click beta", "click", "tag double beta", "double"}));

    log.clear();
    // A point near the bottom-left corner, away from every item, as the other tests also use.
    const TPoint empty = Point(3, ws->ClientHeight() - 3);
    MoveTo(empty);
    Click(empty);
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    log.clear();
    DoubleClick(empty);
    // Over empty space only the control events fire, with the click from the first press and
    // release pair.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "double"}));
}

// A tag cloud whose Enabled is false, or whose parent is disabled, neither
// hovers nor reports clicks nor shows hints; disabling it under the pointer
// drops its hover item.
TEST_F(InteractionMouseTest, DisabledControlNeitherHoversNorClicksNorHints)
{
    AddItems({"alpha", "beta"});
    Item(0)->SetHint(QStringLiteral("first letter"));
    ws->SetShowHint(true);
    std::vector<TWordSwarmItem *> clicked;
    ws->SetOnTagClick([&](TObject *, TWordSwarmItem *item) { clicked.push_back(item); });
    ws->SetOnTagDblClick([&](TObject *, TWordSwarmItem *item) { clicked.push_back(item); });
    const TPoint onAlpha = Centre(Item(0)->TextRect()), onBeta = Centre(Item(1)->TextRect());

    MoveTo(onAlpha);
    ASSERT_EQ(ws->HoverItem(), Item(0));
    // Disabling under the pointer ends the hover with its own nullptr notice.
    ws->SetEnabled(false);
    EXPECT_EQ(ws->HoverItem(), nullptr);
    EXPECT_EQ(hovers, (std::vector<TWordSwarmItem *>{Item(0), nullptr}));

    // A panel covering the form serves as the disabled parent in the second case.
    auto *panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
    const std::pair<const char *, std::function<void(bool)>> cases[] = {
        {"Enabled false", [&](bool on) { ws->SetEnabled(on); }},
        {"parent disabled",
         [&](bool on) {
             // The control is moved onto the panel while disabled and back onto the form when
             // enabled again.
             ws->SetParent(on ? static_cast<TWinControl *>(form.get()) : panel);
             panel->SetEnabled(on);
         }},
    };
    for (const auto &[name, enable] : cases) {
        SCOPED_TRACE(name);
        enable(false);
        hovers.clear();
        // Ends any hover first, so entering alpha would be a fresh change if the control still
        // reacted.
        LeaveControl();
        MoveTo(onAlpha);
        Click(onAlpha);
        AskHint(onAlpha);
        EXPECT_FALSE(HintShown());
        MoveTo(onBeta);
        DoubleClick(onBeta);
        EXPECT_EQ(ws->HoverItem(), nullptr);
        // hovers was cleared in this case, so any entry would mean the disabled control still
        // tracked the pointer.
        EXPECT_TRUE(hovers.empty());
        EXPECT_TRUE(clicked.empty());
        enable(true);
    }
    delete panel; // it lies over the control
    LeaveControl();
    MoveTo(onBeta);
    Click(onBeta);
    EXPECT_EQ(ws->HoverItem(), Item(1));
    // Once enabled, hover and clicks work again, and clicked holds only this click, so nothing was
    // recorded while disabled.
    EXPECT_EQ(clicked, std::vector<TWordSwarmItem *>{Item(1)});
}

TEST_F(InteractionMouseTest, HintsOnlyWhenThereIsText)
{
    AddItems({"alpha", "beta"});
    Item(0)->SetHint(QStringLiteral("first letter"));
    ws->SetShowHint(true);
    const TPoint onAlpha = Centre(Item(0)->TextRect()), onBeta = Centre(Item(1)->TextRect());
    const TPoint empty = Point(3, ws->ClientHeight() - 3);

    MoveTo(onAlpha);
    AskHint(onAlpha);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), QStringLiteral("first letter"));
    // The hint is asked for again once the pointer leaves the item's rectangle.
    TRect cursorRect = Item(0)->ItemRect();
    const TPoint origin = ws->ClientOrigin();
    OffsetRect(cursorRect, origin.X, origin.Y);
    EXPECT_EQ(Application->HintWindow()->CursorRect(), cursorRect);

    // No item hint, no control hint, no handler: no hint.
    MoveTo(onBeta);
    AskHint(onBeta);
    EXPECT_FALSE(HintShown());
    MoveTo(empty);
    AskHint(empty);
    EXPECT_FALSE(HintShown());

    // A handler gives hints to items without one and to the empty space.
    std::vector<TWordSwarmItem *> asked;
    // The handler fills the text only when it comes empty, so an item's own hint would be kept.
    ws->SetOnTagHint([&](TObject *, TWordSwarmItem *item, String &text) {
        asked.push_back(item);
        if (text.isEmpty())
            text = item ? QStringLiteral("about ") + item->Caption() : QStringLiteral("nothing here");
    });
    MoveTo(onBeta);
    AskHint(onBeta);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), QStringLiteral("about beta"));
    MoveTo(empty);
    AskHint(empty);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), QStringLiteral("nothing here"));
    // The handler was asked for beta and for the empty space, with nullptr for the latter.
    EXPECT_EQ(asked, (std::vector<TWordSwarmItem *>{Item(1), nullptr}));

    // Without a handler the control's own hint serves the empty space.
    ws->SetOnTagHint(nullptr);
    // With no handler, the control's own hint covers the empty space.
    ws->SetHint(QStringLiteral("the cloud"));
    AskHint(empty);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), QStringLiteral("the cloud"));

    // ShowHint off: nothing is asked and nothing shows.
    asked.clear();
    // A handler that would always give text, to show it is not even called while ShowHint is off.
    ws->SetOnTagHint([&](TObject *, TWordSwarmItem *item, String &text) {
        asked.push_back(item);
        text = QStringLiteral("never");
    });
    ws->SetShowHint(false);
    MoveTo(onAlpha);
    AskHint(onAlpha);
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(asked.empty());
}

} // namespace
