// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TPanel, TSplitter, TBevel, TScrollBox and the word-wrapped label: layout
// rules checked through bounds, looks through rendered pixels, dragging
// through real mouse events.
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Form.h"
#include "framework/controls/Label.h"
#include "framework/controls/ScrollBox.h"
#include "framework/graphics/QtConvert.h"
#include "support/TestSupport.h"
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a shown 400 × 300 form. grab renders a control's widget to an image, and pixel
// turns an image pixel into a TColor so it can be compared with ColorToRGB of system colours.
class StdControlsContainers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
    }
    // The form owns each new control while its parent may be another control, so the form's
    // destruction frees everything made here.
    template <class T> T *make(TWinControl *parent)
    {
        auto *c = new T(form.get());
        c->SetParent(parent);
        return c;
    }
    static QImage grab(TControl *c) { return c->Widget()->grab().toImage(); }
    static TColor pixel(const QImage &img, int x, int y) { return QColorToColor(img.pixelColor(x, y)); }
    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------- TPanel

TEST_F(StdControlsContainers, PanelKeepsChildrenInsideBevelsBorderAndPadding)
{
    // inset is the sum of bevelWidth for each bevel that is not bvNone (bvSpace counts), plus
    // borderWidth, plus padding. For example, raised and lowered bevels of 2 with border 3 and
    // padding 1 give 2 + 2 + 3 + 1 = 8, and bvSpace of 1 with border 4 gives 5.
    struct Case
    {
        TBevelCut outer, inner;
        Integer bevelWidth, borderWidth, padding, inset;
    } cases[] = {
        {bvNone, bvNone, 1, 0, 0, 0},      {bvRaised, bvNone, 1, 0, 0, 1}, {bvRaised, bvLowered, 2, 0, 0, 4},
        {bvRaised, bvLowered, 2, 3, 1, 8}, {bvNone, bvSpace, 1, 4, 0, 5},
    };
    for (const Case &c : cases) {
        TPanel *panel = make<TPanel>(form.get());
        panel->SetBounds(0, 0, 200, 100);
        panel->SetBevelOuter(c.outer);
        panel->SetBevelInner(c.inner);
        panel->SetBevelWidth(c.bevelWidth);
        panel->SetBorderWidth(c.borderWidth);
        panel->Padding()->SetBounds(c.padding, c.padding, c.padding, c.padding);
        TPanel *child = make<TPanel>(panel);
        child->SetAlign(alClient);
        EXPECT_EQ(child->BoundsRect(), Rect(c.inset, c.inset, 200 - c.inset, 100 - c.inset)) << c.inset;
        // Removes this case's panel so the next case starts with a fresh one at the same place.
        delete panel;
    }
}

TEST_F(StdControlsContainers, PanelDrawsRaisedBevelAndFillsItsColourUnlessParentBackground)
{
    form->SetColor(clRed);
    TPanel *panel = make<TPanel>(form.get());
    panel->SetBounds(10, 10, 60, 40);
    panel->SetCaption(QString());
    panel->SetColor(clWindow);
    panel->SetParentBackground(false);
    QImage img = grab(form.get());
    // The panel spans x 10..69 and y 10..49, so (10, 10) is its top-left corner pixel and (69, 49)
    // its bottom-right one.
    EXPECT_EQ(pixel(img, 10, 10), ColorToRGB(clBtnHighlight)) << "lit top-left edge";
    EXPECT_EQ(pixel(img, 69, 49), ColorToRGB(clBtnShadow)) << "shaded bottom-right edge";
    EXPECT_EQ(pixel(img, 40, 30), ColorToRGB(clWindow));

    panel->SetParentBackground(true);
    img = grab(form.get());
    EXPECT_EQ(pixel(img, 40, 30), clRed) << "the parent shows through";
}

TEST_F(StdControlsContainers, PanelCaptionIsCentred)
{
    TPanel *panel = make<TPanel>(form.get());
    panel->SetBounds(0, 0, 200, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetParentBackground(false);
    panel->SetColor(clWhite);
    panel->Font()->SetColor(clBlack);
    panel->SetCaption(QStringLiteral("IIIIIIII"));
    const QImage img = grab(panel);
    // minX and maxX collect the horizontal extent of the dark (gray < 128) caption pixels. Their
    // midpoint must lie within 3 pixels of the panel's centre, 100.
    int minX = 200, maxX = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0) << "caption drawn";
    EXPECT_NEAR((minX + maxX) / 2.0, 100, 3);
}

// ---------------------------------------------------------------- TSplitter

class SplitterLayout : public StdControlsContainers
{
protected:
    // The left panel is 100 wide with 4-pixel margins, the splitter is 8 wide and starts out at
    // Left 200, and the rest of the form is client-aligned.
    void SetUp() override
    {
        StdControlsContainers::SetUp();
        left = make<TPanel>(form.get());
        left->SetBounds(0, 0, 100, 100);
        left->SetAlign(alLeft);
        left->SetAlignWithMargins(true);
        left->Margins()->SetBounds(4, 4, 4, 4);
        splitter = make<TSplitter>(form.get());
        splitter->SetLeft(200);
        splitter->SetWidth(8);
        splitter->SetBeveled(true);
        splitter->SetAutoSnap(false);
        rest = make<TPanel>(form.get());
        rest->SetAlign(alClient);
    }
    // Drags the splitter from its middle by dx pixels.
    void drag(int dx)
    {
        QWidget *w = splitter->Widget();
        const QPoint start(4, 50);
        QTest::mousePress(w, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)),
                         w->mapToGlobal(QPointF(start + QPoint(dx, 0))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, {}, start);
    }
    TPanel *left = nullptr;
    TSplitter *splitter = nullptr;
    TPanel *rest = nullptr;
};

TEST_F(SplitterLayout, SitsRightOfTheMarginAndResizesTheControlBeforeIt)
{
    // 108 = left margin 4 + panel width 100 + right margin 4.
    EXPECT_EQ(splitter->Left(), 108) << "after the control and its right margin";
    EXPECT_EQ(splitter->ResizeControl(), left);
    int moved = 0;
    splitter->SetOnMoved([&](TObject *) { ++moved; });
    // A drag of 50 widens the panel to 150. The splitter moves to 4 + 150 + 4 = 158, the rest
    // follows at 158 + 8 = 166, and OnMoved fires once.
    drag(50);
    EXPECT_EQ(left->Width(), 150);
    EXPECT_EQ(splitter->Left(), 158);
    EXPECT_EQ(rest->Left(), 166);
    EXPECT_EQ(moved, 1);
}

TEST_F(SplitterLayout, SizeStaysBetweenMinSizeAndWhatLeavesTheRestMinSize)
{
    // A drag of -95 asks for a width of 5. Without AutoSnap the width stops at MinSize, 30.
    drag(-95);
    EXPECT_EQ(left->Width(), 30) << "MinSize without AutoSnap";
    drag(1000);
    // 400 wide: margins 8, splitter 8, the rest keeps 30.
    EXPECT_EQ(left->Width(), 400 - 8 - 8 - 30);
    EXPECT_EQ(rest->Width(), 30);
}

TEST_F(SplitterLayout, AutoSnapCollapsesBelowHalfMinSize)
{
    // With AutoSnap, the width of 5 asked for is below half of MinSize (15), so the panel
    // collapses to 0.
    splitter->SetAutoSnap(true);
    drag(-95);
    EXPECT_EQ(left->Width(), 0);
}

TEST_F(SplitterLayout, BeveledSplitterDrawsARidge)
{
    form->SetColor(clBtnFace);
    // The splitter is 8 wide, so x = 0 and x = 7 are its outer columns and x = 3 lies in the
    // middle.
    const QImage img = grab(splitter);
    // Light frame offset down-right, dark frame offset up-left.
    EXPECT_EQ(pixel(img, 0, 50), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(img, 7, 50), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(img, 3, 50), ColorToRGB(clBtnFace));
}

// ---------------------------------------------------------------- TBevel

TEST_F(StdControlsContainers, BevelTopLineIsShadowOverHighlight)
{
    form->SetColor(clWhite);
    TBevel *bevel = make<TBevel>(form.get());
    bevel->SetBounds(0, 50, 100, 10);
    bevel->SetShape(bsTopLine);
    QImage img = grab(form.get());
    // The line sits at the bevel's top: row 50 takes the shadow colour and row 51 the highlight.
    // bsRaised swaps the two.
    EXPECT_EQ(pixel(img, 50, 50), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(img, 50, 51), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(img, 50, 52), clWhite) << "the rest is transparent";
    bevel->SetStyle(bsRaised);
    img = grab(form.get());
    EXPECT_EQ(pixel(img, 50, 50), ColorToRGB(clBtnHighlight));
}

// ---------------------------------------------------------------- TScrollBox

class ScrollBoxLayout : public StdControlsContainers
{
protected:
    // The box has no border and is 200 × 100, with the horizontal bar hidden. The content panel
    // starts 50 high and fits, so no bar shows at first.
    void SetUp() override
    {
        StdControlsContainers::SetUp();
        box = make<TScrollBox>(form.get());
        box->SetBorderStyle(bsNone);
        box->SetBounds(0, 0, 200, 100);
        box->HorzScrollBar()->SetVisible(false);
        box->VertScrollBar()->SetTracking(true);
        content = make<TPanel>(box);
        content->SetAlign(alTop);
        content->SetHeight(50);
    }
    TScrollBox *box = nullptr;
    TPanel *content = nullptr;
};

TEST_F(ScrollBoxLayout, BarShowsOnlyWhileTheContentIsTaller)
{
    TControlScrollBar *v = box->VertScrollBar();
    EXPECT_FALSE(v->IsScrollBarVisible());
    EXPECT_EQ(content->Width(), 200);

    // At 500 high the content needs a bar. The range becomes the content height, and the client
    // width and aligned children lose the bar's width, which the bar occupies at the right edge.
    content->SetHeight(500);
    ASSERT_TRUE(v->IsScrollBarVisible());
    EXPECT_EQ(v->Range(), 500);
    EXPECT_EQ(box->ClientWidth(), 200 - v->Size());
    EXPECT_EQ(content->Width(), 200 - v->Size()) << "aligned children leave the bar free";
    EXPECT_TRUE(v->Bar()->isVisible());
    EXPECT_EQ(v->Bar()->geometry().left(), 200 - v->Size());

    // At 80 the content fits within the 100-pixel height again, so the bar goes and the content
    // takes the full 200 width.
    content->SetHeight(80);
    EXPECT_FALSE(v->IsScrollBarVisible());
    EXPECT_EQ(content->Width(), 200);
}

TEST_F(ScrollBoxLayout, PositionMovesTheChildrenAndStaysInRange)
{
    content->SetHeight(500);
    TControlScrollBar *v = box->VertScrollBar();
    // One wheel notch is a delta of -120. Divided by 5 and subtracted, it gives 0 + 24 = 24, and
    // the content moves up by the same amount.
    v->SetPosition(v->Position() - (-120) / 5); // one notch towards the user
    EXPECT_EQ(v->Position(), 24);
    EXPECT_EQ(content->Top(), -24);
    // The largest position is the range less the visible height: 500 - 100 = 400. Values above it
    // are clamped to it and values below 0 to 0.
    v->SetPosition(10000);
    EXPECT_EQ(v->Position(), 400) << "range less the visible height";
    EXPECT_EQ(content->Top(), -400);
    EXPECT_EQ(v->Bar()->value(), 400);
    v->SetPosition(-5);
    EXPECT_EQ(v->Position(), 0);

    // Shrinking the content brings the scrolled-out part back.
    v->SetPosition(300);
    // At position 300, shrinking the content to 150 lowers the largest position to 150 - 100 = 50,
    // so position and content top follow. At 60 the content fits and both return to 0.
    content->SetHeight(150);
    EXPECT_EQ(v->Position(), 50);
    EXPECT_EQ(content->Top(), -50);
    content->SetHeight(60);
    EXPECT_EQ(v->Position(), 0);
    EXPECT_EQ(content->Top(), 0);
}

TEST_F(ScrollBoxLayout, DraggingTheBarScrolls)
{
    content->SetHeight(500);
    TControlScrollBar *v = box->VertScrollBar();
    // A value change on the Qt bar itself, as a drag gives it, reaches Position and moves the
    // children.
    v->Bar()->setValue(120);
    EXPECT_EQ(v->Position(), 120);
    EXPECT_EQ(content->Top(), -120);
}

// A 900-wide child does not bring back a horizontal bar whose Visible is false. A client-aligned
// child is sized to the box, adds no range and gets the full 100 height.
TEST_F(ScrollBoxLayout, HiddenHorizontalBarNeverShowsAndClientChildGetsNoRange)
{
    TPanel *wide = make<TPanel>(box);
    wide->SetBounds(0, 60, 900, 20);
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    delete wide;
    content->SetAlign(alClient);
    EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(content->Height(), 100);
}

// ---------------------------------------------------------------- the word-wrapped label

TEST_F(StdControlsContainers, TopAlignedWordWrappedLabelWrapsToItsParentsWidth)
{
    TPanel *panel = make<TPanel>(form.get());
    panel->SetBounds(0, 0, 120, 200);
    panel->SetBevelOuter(bvNone);
    TLabel *label = make<TLabel>(panel);
    // The word-wrapped, top-aligned label takes its parent's width. At 120 pixels the caption
    // needs at least three lines, and widening the parent to 1000 widens the label with it.
    label->SetWordWrap(true);
    label->SetAlign(alTop);
    label->SetCaption(QStringLiteral("You can use the following demonstration data to see in the cloud:"));
    EXPECT_EQ(label->Width(), 120);
    const Integer lineHeight = label->Font()->Metrics().height();
    EXPECT_GE(label->Height(), 3 * lineHeight) << "several lines at 120 pixels";
    panel->SetWidth(1000);
    EXPECT_EQ(label->Width(), 1000);
}

} // namespace
