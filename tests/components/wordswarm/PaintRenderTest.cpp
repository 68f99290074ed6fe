// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Rendering of the tag cloud read back from pixels: the hover look on top of
// its neighbours, the disabled look, custom drawing that hides or moves
// items, the background rules of Transparent and OnBeforePaint, the
// off-screen path, the paint events and styler hooks, glowing captions and
// the design-time text.
#include "PaintTestSupport.h"
#include <string>

namespace {

using PaintRenderTest = PaintTestBase;

TEST_F(PaintRenderTest, HoverItemIsDrawnLastInHoverFrameColoursOverItsNeighbours)
{
    // One caption per row, rows pulled together so that the hover box of the
    // middle item reaches into the box of the item below it.
    ws->SetBounds(20, 20, 120, 280);
    // A negative row spacing pulls the rows over each other, which the hover box margin of 6 needs
    // in order to reach the lower row.
    ws->SetRowSpacing(-14);
    ws->ItemFrame()->SetBackColor(clBlue);
    ws->HoverFrame()->SetBackColor(clRed);
    ws->HoverFrame()->SetFrameMargin(6);
    ws->SetHoverColor(clLime);
    AddItems({"ocean", "ocean", "ocean"});
    TWordSwarmItem *middle = Item(1), *below = Item(2);
    // The overlap check only makes sense if the middle and lower items sit in different rows.
    ASSERT_LT(middle->Row(), below->Row());

    // A point in the box of the item below, above its lower-case letters,
    // and inside the middle item's hover box.
    TRect overlap;
    ASSERT_TRUE(IntersectRect(overlap, middle->HoverFrameRect(), below->FrameRect()));
    const TPoint probe =
        Point((below->TextRect().Left + below->TextRect().Right) / 2, below->TextRect().Top + 1);
    ASSERT_TRUE(PtInRect(overlap, probe));

    QImage image = Render();
    // Without a hover, the probe shows the blue item box of the lower item, drawn over anything
    // the middle item painted there.
    EXPECT_TRUE(NearColor(At(image, probe.X, probe.Y), clBlue, 10));

    // The pointer is placed 2 pixels above the bottom of the middle caption. The next assertion
    // confirms that the control resolves this point to the middle item.
    MoveTo(Centre(middle->TextRect()).X, middle->TextRect().Bottom - 2);
    ASSERT_EQ(ws->HoverItem(), middle);
    image = Render();
    // Red at the probe means the middle item's hover box was painted after the lower item's box.
    EXPECT_TRUE(NearColor(At(image, probe.X, probe.Y), clRed, 10));
    EXPECT_GT(CountNear(image, middle->HoverTextRect(), clLime), 0);
    // No black inside the hover text rectangle means the whole caption was drawn in the hover
    // colour.
    EXPECT_EQ(CountNear(image, middle->HoverTextRect(), clBlack, 60), 0);
}

TEST_F(PaintRenderTest, DisabledControlDrawsGrayCaptionsWithoutBoxes)
{
    ws->SetTransparent(false);
    ws->SetColor(clWhite);
    ws->ItemFrame()->SetBackColor(clBlue);
    ws->ItemFrame()->SetFrameSize(2);
    ws->ItemFrame()->SetFrameColor(clRed);
    ws->SelectedFrame()->SetBackColor(clYellow);
    ws->HoverFrame()->SetBackColor(clLime);
    ws->SetHoverColor(clFuchsia);
    AddItems({"alpha", "beta", "gamma", "delta"});
    ws->SetSelectedItem(Item(1));
    Item(2)->SetSelected(true);
    MoveTo(Centre(Item(3)->TextRect()));
    ASSERT_EQ(ws->HoverItem(), Item(3));

    ws->SetEnabled(false);
    const QImage image = Render();
    const TRect all = ws->ClientRect();
    // None of the look colours appears anywhere in the control. Item, selected and hover boxes,
    // the frame pen and the hover colour are all suppressed.
    for (TColor c : {clBlue, clRed, clYellow, clLime, clFuchsia})
        EXPECT_EQ(CountNear(image, all, c, 30), 0) << std::hex << c;
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(CountNear(image, Item(i)->TextRect(), clGrayText, 12), 0) << i;
        // Each caption is gray and none keeps the black font colour.
        EXPECT_EQ(CountNear(image, Item(i)->TextRect(), clBlack, 60), 0) << i;
    }
}

TEST_F(PaintRenderTest, CustomDrawHandlerThatDoesNothingHidesItemsButAdvancedOneDoesNot)
{
    ws->ItemFrame()->SetBackColor(clBlue);
    AddItems({"alpha", "beta", "gamma"});
    // The reference picture has no handlers at all. Its blue item boxes give it ink against the
    // white background.
    const QImage reference = Render();
    ASSERT_GT(Ink(reference, ws->ClientRect()), 0);

    struct Case
    {
        const char *name;
        bool custom, advanced;
        bool drawn;
    };
    const Case cases[] = {
        {"OnCustomDrawItem only", true, false, false},
        {"OnAdvancedCustomDrawItem only", false, true, true},
        // Only the advanced event is raised, and DefaultDraw enters false.
        {"both", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int customCalls = 0, advancedCalls = 0;
        std::vector<bool> entered;
        ws->SetOnCustomDrawItem(nullptr);
        ws->SetOnAdvancedCustomDrawItem(nullptr);
        if (c.custom)
            ws->SetOnCustomDrawItem([&](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &, Cardinal &,
                                        bool &) { ++customCalls; });
        if (c.advanced)
            ws->SetOnAdvancedCustomDrawItem([&](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &,
                                                TRect &, Cardinal &, bool &defaultDraw) {
                ++advancedCalls;
                entered.push_back(defaultDraw);
            });
        const QImage image = Render();
        // When drawn, the picture matches the reference pixel for pixel, so a handler that changes
        // nothing changes nothing on screen.
        if (c.drawn)
            EXPECT_EQ(image, reference);
        else
            EXPECT_EQ(Ink(image, ws->ClientRect()), 0);
        // OnCustomDrawItem is raised once per item, three times, but only when no advanced handler
        // is assigned.
        EXPECT_EQ(customCalls, c.custom && !c.advanced ? 3 : 0);
        EXPECT_EQ(advancedCalls, c.advanced ? 3 : 0);
        for (bool e : entered)
            EXPECT_EQ(e, !c.custom);
    }
}

TEST_F(PaintRenderTest, CustomDrawHandlerAskingForDefaultDrawingDrawsTheItem)
{
    AddItems({"alpha", "beta", "gamma"});
    const QImage reference = Render();
    ws->SetOnCustomDrawItem([](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &, Cardinal &,
                               bool &defaultDraw) { defaultDraw = true; });
    // Setting DefaultDraw to true gives a picture identical to painting with no handler.
    EXPECT_EQ(Render(), reference);
}

TEST_F(PaintRenderTest, HandlerChangesOfItemAndFrameRectAffectThatDrawingOnly)
{
    ws->ItemFrame()->SetBackColor(clBlue);
    AddItems({"alpha", "beta", "gamma"});
    TWordSwarmItem *first = Item(0);
    // The first item's stored layout is captured before any handler can change the rectangles.
    const TTagItemLayout stored = [&] {
        TTagItemLayout l;
        ws->GetItemLayout(first, l);
        return l;
    }();
    const int shift = 150;
    std::vector<TRect> received;
    ws->SetOnAdvancedCustomDrawItem([&](TObject *, TCanvas *, TWordSwarmItem *item, TRect, TRect &frameRect,
                                        TRect &itemRect, Cardinal &, bool &) {
        if (item != first)
            return;
        received.push_back(itemRect);
        // Only the first item is moved, 150 pixels down. Both its item rectangle and its frame
        // rectangle move.
        OffsetRect(itemRect, 0, shift);
        OffsetRect(frameRect, 0, shift);
    });
    TRect moved = stored.FrameRect;
    OffsetRect(moved, 0, shift);

    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        const QImage image = Render();
        // No blue at the stored place means the box was drawn only where the handler moved it.
        EXPECT_EQ(CountNear(image, stored.FrameRect, clBlue, 10), 0);
        EXPECT_GT(CountNear(image, moved, clBlue, 10), 0);
        // Black in the moved frame shows that the caption moved too, even though textRect is
        // passed by value.
        EXPECT_GT(CountNear(image, moved, clBlack, 60), 0);
    }
    // Each paint starts again from the item's stored rectangles.
    ASSERT_EQ(received.size(), 2u);
    // Both paints receive the unshifted item rectangle, so the handler's change did not carry over
    // into the second paint.
    EXPECT_EQ(received[0], stored.ItemRect);
    EXPECT_EQ(received[1], stored.ItemRect);
    // The item's own rectangles are also untouched by the handler's changes.
    EXPECT_EQ(first->ItemRect(), stored.ItemRect);
    EXPECT_EQ(first->FrameRect(), stored.FrameRect);

    ws->SetOnAdvancedCustomDrawItem(nullptr);
    const QImage image = Render();
    // With the handler removed, the box is drawn at its stored place again.
    EXPECT_GT(CountNear(image, stored.FrameRect, clBlue, 10), 0);
    EXPECT_EQ(CountNear(image, moved, clBlue, 10), 0);
}

TEST_F(PaintRenderTest, BackgroundFollowsTransparentAndOnBeforePaint)
{
    form->SetColor(clYellow);
    ws->SetColor(clBlue);
    AddItems({"alpha"});
    // Bottom left corner of the control, far from the one caption.
    const TPoint empty = Point(3, ws->ClientHeight() - 3);

    struct Case
    {
        const char *name;
        bool transparent;
        bool parentDoubleBuffered;
        int beforePaint; // 0 none, 1 does nothing, 2 fills green
        TColor expected;
    };
    // Transparent shows the yellow form. Opaque shows the control's blue whether or not the parent
    // is double-buffered. Any assigned OnBeforePaint takes the place of the background fill, so an
    // empty one lets the yellow form show even on an opaque control.
    const Case cases[] = {
        {"transparent", true, false, 0, clYellow},
        {"transparent, double-buffered parent", true, true, 0, clYellow},
        {"opaque through the bitmap", false, false, 0, clBlue},
        {"opaque on a double-buffered parent", false, true, 0, clBlue},
        {"OnBeforePaint doing nothing", false, true, 1, clYellow},
        {"OnBeforePaint filling, transparent", true, false, 2, clGreen},
        {"OnBeforePaint filling, through the bitmap", false, false, 2, clGreen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws->SetTransparent(c.transparent);
        // The parent's double buffering chooses between the control painting directly and painting
        // through its own off-screen bitmap, as the case names say.
        form->SetDoubleBuffered(c.parentDoubleBuffered);
        ws->SetOnBeforePaint(nullptr);
        if (c.beforePaint == 1)
            ws->SetOnBeforePaint([](TObject *, TCanvas *, TRect, bool) {});
        if (c.beforePaint == 2)
            ws->SetOnBeforePaint([](TObject *, TCanvas *canvas, TRect rect, bool) {
                canvas->Brush()->SetColor(clGreen);
                canvas->FillRect(rect);
            });
        const QImage image = Render();
        // The colour is compared exactly, not with a tolerance, because a fill gives flat pixels.
        EXPECT_EQ(At(image, empty.X, empty.Y), c.expected);
        // The caption is drawn in every case.
        EXPECT_GT(CountNear(image, Item(0)->TextRect(), clBlack, 60), 0);
    }
}

TEST_F(PaintRenderTest, OffScreenBitmapGivesTheSamePictureAsDirectPainting)
{
    ws->SetTransparent(false);
    ws->SetColor(clCream);
    ws->ItemFrame()->SetBackColor(clSkyBlue);
    ws->ItemFrame()->SetFrameSize(1);
    ws->ItemFrame()->SetRoundedSize(6);
    ws->SetGlowSize(3);
    AddItems({"alpha", "beta", "gamma", "delta", "epsilon"});
    // Following the cases above, a double-buffered form makes the control paint directly, and a
    // plain form sends it through its bitmap.
    form->SetDoubleBuffered(true);
    const QImage direct = Render();
    form->SetDoubleBuffered(false);
    const QImage buffered = Render();
    // Blending the halo on the bitmap may round a channel by one.
    EXPECT_LE(MaxDifference(direct, buffered), 1);
}

// A styler whose painting hooks write to a log.
class LogStyler : public TCustomWordSwarmStyler
{
public:
    using TCustomWordSwarmStyler::TCustomWordSwarmStyler;

    bool HasBeforePaint() override { return hasBefore; }
    bool HasAfterPaint() override { return hasAfter; }
    // Counts how often the control asks for the item hook. One paint is expected to ask once, not
    // once per item.
    bool HasCustomDrawItem() override
    {
        ++itemAsks;
        return hasItem;
    }
    void BeforePaint(TCustomWordSwarm *, TCanvas *, TRect, bool) override { log.push_back("styler before"); }
    void AfterPaint(TCustomWordSwarm *, TCanvas *, TRect, bool) override { log.push_back("styler after"); }
    void CustomDrawItem(TCustomWordSwarm *, TCanvas *, TWordSwarmItem *, TRect, TRect &, TRect &, Cardinal &,
                        bool &DefaultDraw) override
    {
        log.push_back("styler item");
        entered.push_back(DefaultDraw);
        // DefaultDraw is left as drawItems. Its default false hides the item.
        DefaultDraw = drawItems;
    }

    bool hasBefore = true, hasAfter = true, hasItem = true, drawItems = false;
    int itemAsks = 0;
    std::vector<std::string> log;
    std::vector<bool> entered;
};

class PaintStylerTest : public PaintTestBase
{
protected:
    void SetUp() override
    {
        PaintTestBase::SetUp();
        AddItems({"alpha", "beta"});
        // The reference is painted before the styler is attached, so it shows the plain default
        // drawing.
        reference = Render();
        styler = new LogStyler(form.get());
        ws->SetStyler(styler);
        // The counters are reset after SetStyler, so only each test's own Render is counted.
        styler->log.clear();
        styler->itemAsks = 0;
    }
    QImage reference;
    LogStyler *styler = nullptr;
};

TEST_F(PaintStylerTest, HooksRunInPlaceOfBackgroundAndAroundTheItems)
{
    const QImage image = Render();
    // The before and after hooks run once each, and the item hook runs once per item, for both
    // items.
    EXPECT_EQ(styler->log,
              (std::vector<std::string>{"styler before", "styler item", "styler item", "styler after"}));
    EXPECT_EQ(styler->itemAsks, 1);
    // The hook is asked with DefaultDraw false; left so, the items stay hidden.
    EXPECT_EQ(styler->entered, (std::vector<bool>{false, false}));
    EXPECT_EQ(Ink(image, ws->ClientRect()), 0);

    styler->drawItems = true;
    // A hook that keeps default drawing on gives the same picture as having no styler.
    EXPECT_EQ(Render(), reference);
}

TEST_F(PaintStylerTest, PaintEventsComeFirstAndLast)
{
    ws->SetOnBeforePaint([&](TObject *, TCanvas *, TRect, bool) { styler->log.push_back("event before"); });
    ws->SetOnAfterPaint([&](TObject *, TCanvas *, TRect, bool) { styler->log.push_back("event after"); });
    // The item hook is declined, so only the paint hooks write to the log.
    styler->hasItem = false;
    Render();
    // "styler before" is missing: an assigned OnBeforePaint replaces the styler's BeforePaint.
    // Both after-paint hooks run, the styler's first.
    EXPECT_EQ(styler->log, (std::vector<std::string>{"event before", "styler after", "event after"}));
}

TEST_F(PaintStylerTest, ItemHookOnlyWhileDefaultDrawIsStillOn)
{
    struct Case
    {
        const char *name;
        int handler; // 0 none, 1 OnCustomDrawItem doing nothing, 2 asking for default drawing,
                     // 3 OnAdvancedCustomDrawItem declining
        bool hookCalled;
    };
    const Case cases[] = {
        {"no handler", 0, true},
        {"custom handler doing nothing", 1, false},
        {"custom handler asking for default drawing", 2, true},
        {"advanced handler declining", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws->SetOnCustomDrawItem(nullptr);
        ws->SetOnAdvancedCustomDrawItem(nullptr);
        if (c.handler == 1)
            ws->SetOnCustomDrawItem(
                [](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &, Cardinal &, bool &) {});
        if (c.handler == 2)
            ws->SetOnCustomDrawItem([](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &, Cardinal &,
                                       bool &d) { d = true; });
        if (c.handler == 3)
            ws->SetOnAdvancedCustomDrawItem([](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &,
                                               TRect &, Cardinal &, bool &d) { d = false; });
        // Cleared on each case because the styler persists across cases. Two entries are expected,
        // one per item.
        styler->entered.clear();
        Render();
        EXPECT_EQ(styler->entered.size(), c.hookCalled ? 2u : 0u);
    }
}

TEST_F(PaintRenderTest, PaintEventsGetTheRepaintAreaAndWhetherItIsWhole)
{
    AddItems({"alpha", "beta"});
    std::vector<std::pair<TRect, bool>> before, after;
    ws->SetOnBeforePaint([&](TObject *, TCanvas *, TRect r, bool full) { before.push_back({r, full}); });
    ws->SetOnAfterPaint([&](TObject *, TCanvas *, TRect r, bool full) { after.push_back({r, full}); });
    Render();
    ASSERT_EQ(before.size(), 1u);
    // A full paint covers the whole client rectangle and is flagged as whole.
    EXPECT_EQ(before[0].first, ws->ClientRect());
    EXPECT_TRUE(before[0].second);

    FlushRepaints();
    before.clear();
    after.clear();
    ws->Widget()->repaint(10, 10, 30, 20);
    ASSERT_EQ(before.size(), 1u);
    // The area arrives as given to repaint: left 10, top 10, 30 wide, 20 high.
    EXPECT_EQ(before[0].first, Bounds(10, 10, 30, 20));
    EXPECT_FALSE(before[0].second);
    // OnAfterPaint gets the same area and the same flag as OnBeforePaint.
    EXPECT_EQ(after, before);
}

TEST_F(PaintRenderTest, NothingIsDrawnInsideAnUpdateBracket)
{
    AddItems({"alpha", "beta"});
    int paints = 0, items = 0;
    ws->SetOnAfterPaint([&](TObject *, TCanvas *, TRect, bool) { ++paints; });
    ws->SetOnAdvancedCustomDrawItem([&](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &, TRect &,
                                        Cardinal &, bool &) { ++items; });
    ws->Items()->BeginUpdate();
    // The picture is taken while the items' update bracket is still open.
    const QImage image = Render();
    ws->Items()->EndUpdate();
    // The paint itself still happens and raises OnAfterPaint, but no item is drawn.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(items, 0);
    EXPECT_EQ(Ink(image, ws->ClientRect()), 0);
}

TEST_F(PaintRenderTest, GlowingCaptionsKeepTheirColourWithAHaloAroundThem)
{
    // Unless text goes through the themed glow path, GlowSize would change nothing and the test
    // would prove nothing.
    ASSERT_TRUE(ws->UsesGlowText());
    ws->SetTransparent(false);
    ws->SetColor(clBlack);
    ws->Font()->SetColor(clRed);
    AddItems({"ocean"});
    TWordSwarmItem *item = Item(0);
    // The item's colour comes from the control's red font.
    ASSERT_EQ(item->Color, clRed);
    TRect around = item->ItemRect();
    InflateRect(around, 12, 12);
    // The area is clipped to the client rectangle so that Count reads only pixels of the control.
    IntersectRect(around, around, ws->ClientRect());
    // Lit pixels are those that are neither near the black background nor near the red caption,
    // that is, halo pixels.
    auto lit = [](TColor c) { return !NearColor(c, clBlack, 24) && !NearColor(c, clRed, 60); };

    const QImage plain = Render();
    ws->SetGlowSize(8);
    const QImage glowing = Render();
    for (const QImage *image : {&plain, &glowing})
        EXPECT_GT(CountNear(*image, item->TextRect(), clRed, 30), 0);
    const int plainLit = Count(plain, around, lit);
    const int glowLit = Count(glowing, around, lit);
    // The halo must add clearly more than 100 lit pixels to the plain picture.
    EXPECT_GT(glowLit, plainLit + 100);
    // The halo stays within GlowSize pixels (and a little blur) of the text.
    TRect far = around;
    InflateRect(far, 40, 40);
    IntersectRect(far, far, ws->ClientRect());
    // The ring between the 12-pixel margin and the 40-pixel margin has no lit pixels for the
    // 8-pixel glow.
    EXPECT_EQ(Count(glowing, far, lit) - glowLit, 0);
}

TEST_F(PaintRenderTest, DesignTimeTextOnlyInDesignModeWithoutItems)
{
    // Narrow enough for the text to need several lines.
    ws->SetBounds(20, 20, 160, 280);
    TRect page = ws->ClientRect();
    InflateRect(page, -10, -10);
    // Outside design mode, an empty control draws nothing.
    EXPECT_EQ(Ink(Render(), ws->ClientRect()), 0);

    ws->SetDesigning(true);
    const QImage image = Render();
    const int inside = Ink(image, page);
    EXPECT_GT(inside, 0);
    // All ink lies inside the page inset by 10 pixels, so the text keeps off the control's edges.
    EXPECT_EQ(Ink(image, ws->ClientRect()), inside);
    // Word-wrapped: the text runs over several lines.
    int top = page.Bottom, bottom = page.Top;
    for (int y = page.Top; y < page.Bottom; ++y)
        if (Ink(image, Rect(page.Left, y, page.Right, y + 1)) > 0) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // The inked rows span more than three font heights.
    EXPECT_GT(bottom - top, 3 * ws->Font()->PixelSize());

    ws->SetDesigning(false);
    AddItems({"alpha"});
    ws->SetDesigning(true);
    // Once an item exists, nothing is drawn below its frame, even in design mode, so the
    // design-time text is gone.
    EXPECT_EQ(Ink(Render(), Rect(0, Item(0)->FrameRect().Bottom + 2, ws->ClientWidth(), ws->ClientHeight())),
              0);
}

} // namespace
