// Painting of graphic controls: Paint gets the repainted area as ClipRect,
// and the parent shows through wherever the control paints nothing.
#include "ControlsTestSupport.h"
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
