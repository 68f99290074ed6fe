// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Painting of graphic controls: Paint gets the repainted area as ClipRect,
// and the parent shows through wherever the control paints nothing.
#include "ControlsTestSupport.h"
#include <algorithm>
#include <tuple>
#include <vector>

namespace {
class Recorder : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    std::vector<TRect> clips;
    TRect fill{}; // painted red; the rest is left to the parent

protected:
    void Paint() override
    {
        clips.push_back(Canvas()->ClipRect());
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(fill);
    }
};
} // namespace

using GraphicControlPaint = FormFixture;

TEST_F(GraphicControlPaint, PartialInvalidationPaintsWithThatClipRect)
{
    auto *c = new Recorder(form);
    c->SetParent(form);
    c->SetBounds(20, 30, 100, 50);
    ShowForm();
    ASSERT_FALSE(c->clips.empty());
    EXPECT_EQ(c->clips.back(), Rect(0, 0, 100, 50));
    c->clips.clear();
    c->InvalidateRect(Rect(5, 6, 25, 16));
    Drain();
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0], Rect(5, 6, 25, 16));
    // A rectangle reaching past the control is cut to its client area.
    c->clips.clear();
    c->InvalidateRect(Rect(90, 40, 200, 200));
    Drain();
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0], Rect(90, 40, 100, 50));
    // Invalidate repaints all of it.
    c->clips.clear();
    c->Invalidate();
    Drain();
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0], c->ClientRect());
}

TEST_F(GraphicControlPaint, ParentShowsThroughUnpaintedPixels)
{
    form->SetColor(clYellow);
    auto *c = new Recorder(form);
    c->SetParent(form);
    c->SetBounds(20, 30, 100, 50);
    c->fill = Rect(0, 0, 50, 50);
    ShowForm();
    const QImage img = Grab();
    EXPECT_EQ(At(img, 20, 30), clRed);
    EXPECT_EQ(At(img, 69, 79), clRed);
    EXPECT_EQ(At(img, 70, 30), clYellow); // inside the control, not painted by it
    EXPECT_EQ(At(img, 119, 79), clYellow);
    EXPECT_EQ(At(img, 5, 5), clYellow);
}

TEST_F(GraphicControlPaint, HiddenControlsDoNotPaint)
{
    auto *c = new Recorder(form);
    c->SetParent(form);
    c->SetBounds(0, 0, 10, 10);
    c->SetVisible(false);
    ShowForm();
    EXPECT_TRUE(c->clips.empty());
    c->SetVisible(true);
    Drain();
    EXPECT_FALSE(c->clips.empty());
}

TEST_F(GraphicControlPaint, GraphicControlsStayBelowWindowedSiblings)
{
    auto *win = new TWinControl(form);
    win->SetParent(form);
    auto *graphic = new Recorder(form);
    graphic->SetParent(form);
    ASSERT_EQ(form->ControlCount(), 2);
    EXPECT_EQ(form->Controls(0), graphic);
    EXPECT_EQ(form->Controls(1), win);
    graphic->BringToFront();
    EXPECT_EQ(form->Controls(0), graphic);
}

TEST_F(GraphicControlPaint, DistantInvalidationsPaintAsSeparateRects)
{
    auto *c = new Recorder(form);
    c->SetParent(form);
    c->SetBounds(0, 0, 300, 200);
    ShowForm();
    struct Case
    {
        const char *name;
        std::vector<TRect> invalidated;
        std::vector<TRect> painted;
    };
    const std::vector<Case> cases = {
        // Two items in one row, of different heights: Qt's region cuts them
        // into bands; the paint gets the two rectangles back.
        {"one row",
         {Rect(10, 40, 50, 60), Rect(200, 30, 260, 62)},
         {Rect(10, 40, 50, 60), Rect(200, 30, 260, 62)}},
        {"far apart",
         {Rect(5, 5, 25, 15), Rect(250, 170, 290, 190)},
         {Rect(5, 5, 25, 15), Rect(250, 170, 290, 190)}},
        // Pieces that fill most of their bounding rectangle: one paint of it.
        {"mostly covering", {Rect(0, 0, 100, 100), Rect(100, 10, 190, 100)}, {Rect(0, 0, 190, 100)}},
    };
    for (const Case &k : cases) {
        c->clips.clear();
        for (const TRect &r : k.invalidated)
            c->InvalidateRect(r);
        Drain();
        std::vector<TRect> got = c->clips;
        auto byPos = [](const TRect &a, const TRect &b) {
            return std::tie(a.Top, a.Left) < std::tie(b.Top, b.Left);
        };
        std::sort(got.begin(), got.end(), byPos);
        std::vector<TRect> want = k.painted;
        std::sort(want.begin(), want.end(), byPos);
        EXPECT_EQ(got, want) << k.name;
    }
}
