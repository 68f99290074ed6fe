// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The look each item is drawn in (normal, selected, hover, disabled), the
// rectangles and text flags it is drawn with, and the drawing order, read
// from the canvas state an OnAdvancedCustomDrawItem handler sees: the handler
// is raised after the look is set up and leaves the default drawing on.
#include "PaintTestSupport.h"
#include "framework/graphics/DrawText.h"
#include <map>

namespace {

// Snapshot of one item's drawing state: the canvas font, brush and pen as the advanced handler
// finds them, plus the text, frame and item rectangles and the text flags it receives. FontStyle
// is left as an empty set until filled in.
struct SeenLook
{
    TColor FontColor = 0;
    Integer FontSize = 0;
    TFontStyles FontStyle;
    TBrushStyle BrushStyle = bsSolid;
    TColor BrushColor = 0;
    TPenStyle PenStyle = psSolid;
    Integer PenWidth = 0;
    TColor PenColor = 0;
    TRect TextRect, FrameRect, ItemRect;
    Cardinal TextFlags = 0;
};

class PaintLookTest : public PaintTestBase
{
protected:
    void SetUp() override
    {
        PaintTestBase::SetUp();
        AddItems({"alpha", "beta", "gamma", "delta"});
        // The handler only reads. Because it never writes the rectangles, flags or DefaultDraw,
        // the control's own drawing is unchanged and the recorded state is exactly what the
        // default drawing uses.
        ws->SetOnAdvancedCustomDrawItem([this](TObject *, TCanvas *c, TWordSwarmItem *item, TRect textRect,
                                               TRect &frameRect, TRect &itemRect, Cardinal &flags, bool &) {
            SeenLook s;
            s.FontColor = c->Font()->Color();
            s.FontSize = c->Font()->Size();
            s.FontStyle = c->Font()->Style();
            s.BrushStyle = c->Brush()->Style();
            s.BrushColor = c->Brush()->Color();
            s.PenStyle = c->Pen()->Style();
            s.PenWidth = c->Pen()->Width();
            s.PenColor = c->Pen()->Color();
            s.TextRect = textRect;
            s.FrameRect = frameRect;
            s.ItemRect = itemRect;
            s.TextFlags = flags;
            // The map is keyed by item, so a second raise for the same item overwrites the first.
            // The order vector would still show the duplicate.
            seen[item] = s;
            // The position of each raise, which the first test compares against the expected
            // drawing order.
            order.push_back(item);
        });
    }

    // Paints the whole control once and returns what each item was drawn with.
    void PaintAll()
    {
        // Both records are emptied first so they hold only the raises of this one grab of the
        // form.
        seen.clear();
        order.clear();
        Render();
    }
    // Hovering means a real pointer move to the centre of the item's normal text rectangle, so the
    // control picks up the hover item through its own mouse handling.
    void Hover(TWordSwarmItem *item) { MoveTo(Centre(item->TextRect())); }

    std::map<TWordSwarmItem *, SeenLook> seen;
    std::vector<TWordSwarmItem *> order;
};

TEST_F(PaintLookTest, EachItemIsDrawnInItsLookWithHoverOverSelected)
{
    ws->ItemFrame()->SetBackColor(clSilver);
    ws->ItemFrame()->SetFrameSize(1);
    ws->ItemFrame()->SetFrameColor(clGreen);
    ws->ItemFrame()->SetFrameStyle(psDot);
    ws->SelectedFrame()->SetBackColor(clYellow);
    ws->SelectedFrame()->SetFrameSize(2);
    ws->SelectedFrame()->SetFrameColor(clRed);
    ws->SelectedFrame()->SetFrameStyle(psDash);
    ws->HoverFrame()->SetBackColor(clAqua);
    ws->HoverFrame()->SetFrameSize(3);
    ws->HoverFrame()->SetFrameColor(clBlue);
    ws->HoverFrame()->SetFrameStyle(psSolid);
    ws->SetSelectedColor(clPurple);
    ws->SetHoverColor(clMaroon);

    // Each kind of look is covered. Alpha is selected only by its flag, beta only as SelectedItem,
    // and gamma is flag-selected and hovered. Delta has neither state, so it shows the normal
    // look.
    TWordSwarmItem *alpha = Item(0), *beta = Item(1), *gamma = Item(2), *delta = Item(3);
    alpha->SetSelected(true);
    ws->SetSelectedItem(beta);
    gamma->SetSelected(true);
    Hover(gamma);
    ASSERT_EQ(ws->HoverItem(), gamma);
    PaintAll();
    // Four entries means the handler was raised for every item.
    ASSERT_EQ(seen.size(), 4u);

    // Selected by its flag or as SelectedItem: the same look.
    for (TWordSwarmItem *item : {alpha, beta}) {
        SCOPED_TRACE(item->Caption().toStdString());
        const SeenLook &s = seen[item];
        EXPECT_EQ(s.FontColor, clPurple);
        // The selected look keeps the fixture's single font size of 16.
        EXPECT_EQ(s.FontSize, 16);
        EXPECT_EQ(s.FontStyle, TFontStyles{});
        EXPECT_EQ(s.BrushStyle, bsSolid);
        EXPECT_EQ(s.BrushColor, clYellow);
        EXPECT_EQ(s.PenStyle, psDash);
        EXPECT_EQ(s.PenWidth, 2);
        EXPECT_EQ(s.PenColor, clRed);
        EXPECT_EQ(s.ItemRect, item->ItemRect());
    }
    // Hover wins over selected.
    const SeenLook &h = seen[gamma];
    EXPECT_EQ(h.FontColor, clMaroon);
    // HoverStyle is never set here. The next line therefore checks that its default includes
    // underline.
    EXPECT_EQ(h.FontStyle, ws->HoverStyle());
    EXPECT_TRUE(h.FontStyle.Contains(fsUnderline));
    EXPECT_EQ(h.BrushColor, clAqua);
    EXPECT_EQ(h.PenStyle, psSolid);
    EXPECT_EQ(h.PenWidth, 3);
    EXPECT_EQ(h.PenColor, clBlue);
    // Normal look: the item's own colours and the item frame.
    const SeenLook &n = seen[delta];
    // Delta's font colour comes from delta->Color, not from SetSelectedColor or SetHoverColor.
    EXPECT_EQ(n.FontColor, delta->Color);
    EXPECT_EQ(n.BrushStyle, bsSolid);
    EXPECT_EQ(n.BrushColor, clSilver);
    EXPECT_EQ(n.PenStyle, psDot);
    EXPECT_EQ(n.PenWidth, 1);
    EXPECT_EQ(n.PenColor, clGreen);
    EXPECT_EQ(n.FontStyle, TFontStyles{});

    // Flag-selected items keep their place; SelectedItem, then the hover item last.
    EXPECT_EQ(order, (std::vector<TWordSwarmItem *>{alpha, delta, beta, gamma}));
}

TEST_F(PaintLookTest, DisabledLookReplacesHoverAndSelected)
{
    ws->ItemFrame()->SetBackColor(clSilver);
    ws->ItemFrame()->SetFrameSize(2);
    ws->HoverFrame()->SetBackColor(clAqua);
    ws->HoverFrame()->SetFrameSize(3);
    ws->HoverFrame()->SetRoundedSize(5);
    ws->HoverFrame()->SetFrameMargin(4);
    ws->SetHoverEnlarge(true);
    ws->SetSelectedColor(clPurple);
    ws->SetHoverColor(clMaroon);
    ws->SetSelectedItem(Item(1));
    Item(3)->SetSelected(true);
    Hover(Item(2));
    ASSERT_EQ(ws->HoverItem(), Item(2));
    // The control is disabled only after the hover and selection are in place, so the disabled
    // look has to override both.
    ws->SetEnabled(false);
    PaintAll();

    ASSERT_EQ(seen.size(), 4u);
    for (auto &[item, s] : seen) {
        SCOPED_TRACE(item->Caption().toStdString());
        EXPECT_EQ(s.FontColor, clGrayText);
        EXPECT_EQ(s.FontSize, 16);
        EXPECT_EQ(s.FontStyle, TFontStyles{});
        EXPECT_EQ(s.BrushStyle, bsClear);
        EXPECT_EQ(s.PenStyle, psClear);
        // HoverEnlarge and a wider hover margin are set above. Equal normal rectangles show that
        // the hover geometry is not used while disabled.
        EXPECT_EQ(s.ItemRect, item->ItemRect());
        EXPECT_EQ(s.FrameRect, item->FrameRect());
    }
}

TEST_F(PaintLookTest, LookColoursThatAreNotRealFallBackToTheItemsColours)
{
    ws->ItemFrame()->SetBackColor(clSilver);
    ws->SelectedFrame()->SetFrameSize(2);
    ws->SelectedFrame()->SetBackColor(clNone);
    // clNone and clDefault are both treated as colours that are not real. The selected background
    // falls back to ItemFrame's clSilver, and the font falls back to the item's own colour.
    ws->SelectedFrame()->SetFrameColor(clDefault);
    // Both frame sizes are non-zero, so an outline is still drawn, in the fallback colour.
    ws->HoverFrame()->SetFrameSize(1);
    ws->HoverFrame()->SetBackColor(clDefault);
    ws->HoverFrame()->SetFrameColor(clDefault);
    ws->SetSelectedColor(clDefault);
    ws->SetHoverColor(clNone);
    ws->SetSelectedItem(Item(0));
    Hover(Item(2));
    PaintAll();

    for (TWordSwarmItem *item : {Item(0), Item(2)}) {
        SCOPED_TRACE(item->Caption().toStdString());
        const SeenLook &s = seen[item];
        EXPECT_EQ(s.FontColor, item->Color);
        EXPECT_EQ(s.BrushColor, clSilver);
        EXPECT_EQ(s.BrushStyle, bsSolid);
        // Neither the look nor the item has a real frame colour: the pen
        // takes the font colour.
        ASSERT_FALSE(IsRealColor(item->FrameColor));
        EXPECT_EQ(s.PenColor, item->Color);
        EXPECT_NE(s.PenStyle, psClear);
    }
    // A look without a frame draws no outline at all.
    ws->SelectedFrame()->SetFrameSize(0);
    PaintAll();
    EXPECT_EQ(seen[Item(0)].PenStyle, psClear);
}

TEST_F(PaintLookTest, HoverRectanglesOnlyWhenTheHoverLookIsLarger)
{
    struct Case
    {
        const char *name;
        std::function<void(TWordSwarm *)> setup;
        bool hoverRects;
        Integer fontSize;
    };
    // In the cases that expect hover rectangles, the hover look outgrows the normal one: a larger
    // font, bold text, or a hover margin wider than the item margin. Underline alone and equal
    // margins keep the normal rectangles.
    const Case cases[] = {
        {"plain underline", [](TWordSwarm *) {}, false, 16},
        {"enlarge", [](TWordSwarm *w) { w->SetHoverEnlarge(true); }, true, Enlarge(16)},
        {"bold", [](TWordSwarm *w) { w->SetHoverStyle(TFontStyles{fsBold}); }, true, 16},
        {"wider hover margin", [](TWordSwarm *w) { w->HoverFrame()->SetFrameMargin(3); }, true, 16},
        {"equal margins",
         [](TWordSwarm *w) {
             w->ItemFrame()->SetFrameMargin(3);
             w->HoverFrame()->SetFrameMargin(3);
         },
         false, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture carries over from one case to the next. Every setting a case may change is
        // reset first, so cases cannot leak into each other.
        ws->SetHoverEnlarge(false);
        ws->SetHoverStyle(TFontStyles{fsUnderline});
        ws->ItemFrame()->SetFrameMargin(0);
        ws->HoverFrame()->SetFrameMargin(0);
        c.setup(ws);
        TWordSwarmItem *item = Item(1);
        // The pointer leaves the control and comes back. The hover therefore starts anew under
        // this case's settings instead of staying on from the last case.
        LeaveControl();
        Hover(item);
        ASSERT_EQ(ws->HoverItem(), item);
        PaintAll();
        const SeenLook &s = seen[item];
        EXPECT_EQ(s.FontSize, c.fontSize);
        EXPECT_EQ(s.ItemRect, c.hoverRects ? item->HoverItemRect() : item->ItemRect());
        EXPECT_EQ(s.TextRect, c.hoverRects ? item->HoverTextRect() : item->TextRect());
        EXPECT_EQ(s.FrameRect, c.hoverRects ? item->HoverFrameRect() : item->FrameRect());
        // Items that are not hovered always use their normal rectangles.
        EXPECT_EQ(seen[Item(0)].ItemRect, Item(0)->ItemRect());
    }
}

TEST_F(PaintLookTest, TextFlagsFollowFixedColumnsAndBiDiMode)
{
    // These flags appear in every case. The column width and BiDi mode add only alignment,
    // ellipsis and RTL reading.
    const Cardinal base = DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
    struct Case
    {
        Integer fixedColWidth;
        TBiDiMode mode;
        Cardinal flags;
    };
    // A width of 0 centres the caption for every mode. A fixed column instead truncates with an
    // ellipsis, and only bdRightToLeft aligns it right. The other RTL modes add only
    // DT_RTLREADING.
    const Case cases[] = {
        {0, bdLeftToRight, base | DT_CENTER},
        {0, bdRightToLeft, base | DT_CENTER | DT_RTLREADING},
        {0, bdRightToLeftNoAlign, base | DT_CENTER | DT_RTLREADING},
        {90, bdLeftToRight, base | DT_END_ELLIPSIS},
        {90, bdRightToLeft, base | DT_END_ELLIPSIS | DT_RIGHT | DT_RTLREADING},
        {90, bdRightToLeftNoAlign, base | DT_END_ELLIPSIS | DT_RTLREADING},
        {90, bdRightToLeftReadingOnly, base | DT_END_ELLIPSIS | DT_RTLREADING},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.fixedColWidth << " mode " << c.mode);
        ws->SetFixedColWidth(c.fixedColWidth);
        ws->SetBiDiMode(c.mode);
        PaintAll();
        ASSERT_FALSE(seen.empty());
        // Every drawn item receives the same flags.
        for (auto &[item, s] : seen)
            EXPECT_EQ(s.TextFlags, c.flags);
    }
}

TEST_F(PaintLookTest, OnlyItemsMeetingTheRepaintAreaAreDrawn)
{
    TWordSwarmItem *last = Item(3);
    PaintAll();
    ASSERT_EQ(seen.size(), 4u);
    seen.clear();
    order.clear();
    // A synchronous paint of the last item's area only.
    const TRect r = last->HoverFrameRect();
    // Pending repaints are painted first, and the records are cleared again afterwards. This way
    // the next synchronous QWidget::repaint records only raises that come from r.
    FlushRepaints();
    seen.clear();
    order.clear();
    ws->Widget()->repaint(r.Left, r.Top, r.Width(), r.Height());
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(seen.count(last));
    TRect common;
    // Every item drawn in the partial paint has a hover frame that meets r.
    for (TWordSwarmItem *item : order)
        EXPECT_TRUE(IntersectRect(common, item->HoverFrameRect(), r)) << item->Caption().toStdString();
    // Fewer than four raises proves that at least one item outside r was skipped.
    EXPECT_LT(order.size(), 4u);
}

} // namespace
