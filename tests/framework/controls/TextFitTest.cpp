// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Text that does not fit: a button's caption stays inside the button's face
// (centred, cut off at the face's margins, never over the frame), and the
// last status panel ends where the size grip begins.
#include "ControlsTestSupport.h"
#include "framework/controls/StdControls.h"
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>

namespace {

using TextFit = FormFixture;

QImage Render(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(TextFit, ButtonCaptionIsCutOffInsideTheFace)
{
    auto *button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 75, 25);
    ShowForm();
    const TRect face = button->CaptionRect();
    // Inside the frame, with a margin on either side.
    EXPECT_GE(face.Left, 3);
    EXPECT_LE(face.Right, button->Width() - 3);
    EXPECT_GT(face.Width(), 40);

    const QImage empty = Render(button->Widget());
    button->SetCaption(QStringLiteral("20 000 items and many more"));
    ASSERT_GT(QFontMetrics(button->PushButton()->font()).horizontalAdvance(button->Caption()), face.Width());
    const QImage long_ = Render(button->Widget());
    int outside = 0, inside = 0;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x) {
            const bool differs = empty.pixel(x, y) != long_.pixel(x, y);
            if (x < face.Left || x >= face.Right || y < face.Top || y >= face.Bottom)
                outside += differs;
            else
                inside += differs;
        }
    EXPECT_EQ(outside, 0) << "the caption reaches the frame or the margins";
    EXPECT_GT(inside, 20) << "the caption is drawn";

    // A caption that fits is drawn whole, centred in the face.
    button->SetCaption(QStringLiteral("Go"));
    const QImage shortCaption = Render(button->Widget());
    int left = empty.width(), right = -1;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (empty.pixel(x, y) != shortCaption.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LE(std::abs((left - face.Left) - (face.Right - 1 - right)), 2);
}

TEST_F(TextFit, LastStatusPanelEndsWhereTheSizeGripBegins)
{
    auto *bar = new TStatusBar(form);
    bar->SetParent(form);
    for (int w : {80, 60, 50})
        bar->Panels()->Add()->SetWidth(w);
    bar->Panels()->Items(2)->SetText(
        QStringLiteral("A status text far too long for the last panel of the bar"));
    ShowForm();
    const QSizeGrip *grip = bar->StatusBarWidget()->findChild<QSizeGrip *>();
    ASSERT_NE(grip, nullptr);
    ASSERT_TRUE(grip->isVisible());
    const QRect last = bar->PanelLabel(2)->geometry();
    EXPECT_LE(last.right() + 1, grip->x());
    EXPECT_EQ(last.left(), 140);

    // Without a grip the last panel reaches the bar's right edge.
    bar->SetSizeGrip(false);
    EXPECT_EQ(bar->PanelLabel(2)->geometry().right() + 1, bar->Width());
}
