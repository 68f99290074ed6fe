// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TTrackBar: the range rules, OnChange from the user and from code, the
// vertical track, the thumb's size, the position tip and the selection
// range.
#include "framework/controls/TrackBar.h"
#include "ControlsTestSupport.h"
#include "framework/graphics/QtConvert.h"
#include <QSlider>
#include <QToolTip>
#include <vector>

namespace {

class TrackBarTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        bar = new TTrackBar(form);
        bar->SetParent(form);
        bar->SetBounds(10, 10, 185, 33);
        // The handler reads Position() inside the event, so each entry in changes is the position
        // after that change; it also checks that the sender is the bar itself.
        bar->SetOnChange([this](TObject *s) {
            EXPECT_EQ(s, bar);
            changes.push_back(bar->Position());
        });
        ShowForm();
    }
    // Centre of ThumbRect in the bar's own coordinates, with integer halves; the drag tests press
    // here and the vertical test compares thumb heights with it.
    QPoint thumbCentre() const
    {
        const TRect r = bar->ThumbRect();
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    TTrackBar *bar = nullptr;
    std::vector<Integer> changes;
};

TEST_F(TrackBarTest, PositionStaysInRangeAndEveryChangeIsReported)
{
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 10);
    // Each row applies one setter with value, then expects Min, Max, Position and exactly the
    // OnChange positions it raised. Rows run in order on the same bar, so each starts from the
    // last: Position 200 is clamped to 80, then Max 40 pulls the position down to 40 and reports
    // 40. Min -10 only widens the range, so position 5 stays and nothing is reported.
    struct Step
    {
        const char *what;
        Integer value;
        Integer min, max, position;
        std::vector<Integer> changes;
    } steps[] = {
        {"Max", 80, 0, 80, 0, {}},       {"Position", 17, 0, 80, 17, {17}},
        {"Position", 17, 0, 80, 17, {}}, {"Position", 200, 0, 80, 80, {80}},
        {"Max", 40, 0, 40, 40, {40}},  // the position follows the range
        {"Min", 50, 50, 50, 50, {50}}, // Min pushes Max along
        {"Max", 5, 5, 5, 5, {5}},      // and Max pushes Min
        {"Min", -10, -10, 5, 5, {}},     {"Position", -99, -10, 5, -10, {-10}},
    };
    for (const Step &s : steps) {
        changes.clear();
        const String what = QString::fromLatin1(s.what);
        if (what == QLatin1String("Max"))
            bar->SetMax(s.value);
        else if (what == QLatin1String("Min"))
            bar->SetMin(s.value);
        else
            bar->SetPosition(s.value);
        EXPECT_EQ(bar->Min(), s.min) << s.what << " " << s.value;
        EXPECT_EQ(bar->Max(), s.max) << s.what << " " << s.value;
        EXPECT_EQ(bar->Position(), s.position) << s.what << " " << s.value;
        // The underlying QSlider must hold the same value as the control after every step.
        EXPECT_EQ(bar->Slider()->value(), s.position);
        // The second Position 17 row expects an empty list, so setting the current value raises no
        // OnChange.
        EXPECT_EQ(changes, s.changes) << s.what << " " << s.value;
    }
    // Steps below 1 become 1.
    bar->SetPageSize(0);
    // A negative value is lifted to 1 just as zero is.
    bar->SetLineSize(-3);
    bar->SetFrequency(0);
    EXPECT_EQ(bar->PageSize(), 1);
    EXPECT_EQ(bar->LineSize(), 1);
    EXPECT_EQ(bar->Frequency(), 1);
}

TEST_F(TrackBarTest, KeysClicksAndDragsMoveThePosition)
{
    bar->SetMax(80);
    bar->SetPageSize(10);
    bar->SetPosition(8);
    changes.clear();

    QSlider *s = bar->Slider();
    // From 8 with the default line size, Right gives 9, PageUp adds the page size of 10 for 19,
    // and Home jumps to Min 0; each key raises exactly one event.
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(bar->Position(), 9);
    QTest::keyClick(s, Qt::Key_PageUp);
    EXPECT_EQ(bar->Position(), 19);
    QTest::keyClick(s, Qt::Key_Home);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(changes, std::vector<Integer>({9, 19, 0}));

    // A click on the track beside the thumb pages towards the click.
    changes.clear();
    // The click lands 4 px from the bar's right end at the thumb's height; from position 0 it
    // moves one page of 10, not to the click point.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(bar->Width() - 4, thumbCentre().y()));
    EXPECT_EQ(bar->Position(), 10);

    // Dragging the thumb to the far end, with the position tip beside it.
    bar->SetPositionToolTip(ptRight);
    changes.clear();
    const QPoint from = thumbCentre();
    QTest::mousePress(s, Qt::LeftButton, {}, from);
    // The mouse goes 40 px past the right edge; the position clamps to Max 80, and the tip shows
    // that value during the drag.
    QTest::mouseMove(s, QPoint(bar->Width() + 40, from.y()));
    EXPECT_EQ(bar->Position(), 80);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("80"));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(bar->Width() + 40, from.y()));
    // Only the last entry is checked because the move may report intermediate positions; after
    // release the tip is hidden.
    EXPECT_EQ(changes.back(), 80);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(TrackBarTest, VerticalTrackHasMinAtTheTopAndSwapsItsSize)
{
    bar->SetMax(20);
    // Switching orientation swaps width and height, 185x33 becoming 33x185.
    bar->SetOrientation(trVertical);
    EXPECT_EQ(bar->Width(), 33);
    EXPECT_EQ(bar->Height(), 185);
    bar->SetPosition(0);
    const int top = thumbCentre().y();
    bar->SetPosition(20);
    // At Max the thumb sits more than 100 px below where it sat at 0, so Min is at the top.
    EXPECT_GT(thumbCentre().y(), top + 100);
    changes.clear();
    QTest::keyClick(bar->Slider(), Qt::Key_Up);
    EXPECT_EQ(bar->Position(), 19) << "up moves towards Min";
    EXPECT_EQ(changes, std::vector<Integer>({19}));
}

TEST_F(TrackBarTest, ThumbLengthSetsTheThumbAcrossTheTrack)
{
    for (Integer length : {12, 20, 30}) {
        bar->SetThumbLength(length);
        // In a horizontal bar the thumb length is the thumb's height.
        EXPECT_EQ(bar->ThumbRect().Height(), length);
    }
    bar->SetThumbLength(1);
    // A length of 1 is raised to 4.
    EXPECT_EQ(bar->ThumbLength(), 4);
}

TEST_F(TrackBarTest, SelectionRangeIsMarkedOnTheTrackOnlyWhenShown)
{
    bar->SetMax(10);
    bar->SetSelStart(2);
    bar->SetSelEnd(8);
    const QColor highlight = bar->Slider()->palette().color(QPalette::Highlight);
    // Counts pixels in a grab that exactly match the slider palette's Highlight colour; this count
    // stands for the painted selection range.
    auto marked = [&] {
        const QImage img = bar->Widget()->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == highlight ? 1 : 0;
        return n;
    };
    const int shown = marked();
    EXPECT_GT(shown, 100);
    bar->SetShowSelRange(false);
    // The quarter threshold tolerates some highlight-coloured pixels that remain once the range is
    // hidden.
    EXPECT_LT(marked(), shown / 4);
    bar->SetShowSelRange(true);
    // SelEnd equal to SelStart leaves an empty range, which must paint like a hidden one.
    bar->SetSelEnd(2);
    EXPECT_LT(marked(), shown / 4) << "an empty range shows nothing";
}

} // namespace
