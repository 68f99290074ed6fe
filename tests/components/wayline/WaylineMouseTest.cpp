// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label under real mouse events: hovering, the cursor, clicks on
// segments and what ends the hover state.
#include "WaylineTestSupport.h"
#include <vector>

namespace {

class WaylineMouse : public WaylineFixture
{
protected:
    void SetUp() override
    {
        WaylineFixture::SetUp();
        FixSize(300, 20);
        label->SetCaption(Path({"C:", "Tools", "Bin"}));
        label->SetOnPathClick([this](TObject *sender, const String &path, const TRect &rect) {
            EXPECT_EQ(sender, label);
            clicks.push_back({path, rect});
        });
        ShowForm();
        // The pointer starts outside the label.
        QTest::mouseMove(form->Widget(), QPoint(390, 55));
    }
    void Move(QPoint p) { QTest::mouseMove(LabelWidget(), p); }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(LabelWidget(), b, {}, p); }
    Qt::CursorShape Shape() const { return LabelWidget()->cursor().shape(); }

    struct ClickSeen
    {
        String path;
        TRect rect;
    };
    std::vector<ClickSeen> clicks;
};

TEST_F(WaylineMouse, ClickOnASegmentReportsThePathUpToIt)
{
    Move(SegmentCentre(1));
    EXPECT_EQ(label->HoverIndex(), 1);
    EXPECT_EQ(label->Cursor(), crHandPoint);
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
    Click(SegmentCentre(1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].path, QStringLiteral("C:\\Tools\\"));
    EXPECT_EQ(clicks[0].rect, label->SegmentRect(1));

    Move(SegmentCentre(0));
    EXPECT_EQ(label->HoverIndex(), 0);
    Click(SegmentCentre(0));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].path, QStringLiteral("C:\\"));
}

TEST_F(WaylineMouse, OnlyALeftClickAfterHoveringCounts)
{
    // A press without a move over the segment first hovers nothing.
    Click(SegmentCentre(2));
    EXPECT_TRUE(clicks.empty());
    Move(SegmentCentre(2));
    Click(SegmentCentre(2), Qt::RightButton);
    Click(SegmentCentre(2), Qt::MiddleButton);
    EXPECT_TRUE(clicks.empty());
    // OnMouseDown still comes first, for every button.
    std::vector<TMouseButton> downs;
    label->SetOnMouseDown([&](TObject *, TMouseButton b, TShiftState, Integer, Integer) {
        downs.push_back(b);
        EXPECT_TRUE(clicks.empty() || b != mbLeft);
    });
    Click(SegmentCentre(2));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].path, QStringLiteral("C:\\Tools\\Bin\\"));
    EXPECT_EQ(downs, std::vector<TMouseButton>{mbLeft});
}

TEST_F(WaylineMouse, TheCursorComesBackInTheGapsAndOutside)
{
    label->SetCursor(crCross);
    const TRect r0 = label->SegmentRect(0);
    struct Step
    {
        QPoint at;
        Integer hover;
        TCursor cursor;
    } steps[] = {
        {SegmentCentre(0), 0, crHandPoint},
        {QPoint(r0.Right + Gap() / 2, 10), -1, crCross}, // the delimiter's gap
        {SegmentCentre(1), 1, crHandPoint},
        {SegmentCentre(2), 2, crHandPoint},         // segment to segment keeps the saved cursor
        {QPoint(299, 10), -1, crCross},             // right of the last segment
        {QPoint(r0.Right - 1, 19), 0, crHandPoint}, // the bottom-right pixel is inside
    };
    for (const Step &s : steps) {
        Move(s.at);
        EXPECT_EQ(label->HoverIndex(), s.hover) << s.at.x();
        EXPECT_EQ(label->Cursor(), s.cursor) << s.at.x();
    }
    // Leaving the label ends the hover state.
    QTest::mouseMove(form->Widget(), QPoint(390, 55));
    EXPECT_EQ(label->HoverIndex(), -1);
    EXPECT_EQ(label->Cursor(), crCross);
    EXPECT_EQ(Shape(), Qt::CrossCursor);
}

TEST_F(WaylineMouse, ACaptionChangeUnderTheMouseEndsTheHover)
{
    // The handler replaces the path, as a tree that follows the click does.
    label->SetOnPathClick([this](TObject *, const String &path, const TRect &) {
        label->SetCaption(path.left(path.size() - 1));
    });
    Move(SegmentCentre(1));
    ASSERT_EQ(label->HoverIndex(), 1);
    Click(SegmentCentre(1));
    EXPECT_EQ(label->Caption(), QStringLiteral("C:\\Tools"));
    EXPECT_EQ(label->SegmentCount(), 2);
    EXPECT_EQ(label->HoverIndex(), -1);
    EXPECT_EQ(label->Cursor(), crDefault);
    // The next move hovers again.
    Move(SegmentCentre(1) + QPoint(1, 0));
    EXPECT_EQ(label->HoverIndex(), 1);
}

TEST_F(WaylineMouse, EmptySegmentsAndPlainLabelsHoverNothing)
{
    label->SetCaption(QStringLiteral("\\Tools"));
    for (int x = 0; x < Gap(); x += 3) {
        Move(QPoint(x, 10));
        EXPECT_EQ(label->HoverIndex(), -1) << x;
    }
    label->SetPathDelimiter(String());
    for (int x = 0; x < 100; x += 7) {
        Move(QPoint(x, 10));
        Click(QPoint(x, 10));
    }
    EXPECT_EQ(label->HoverIndex(), -1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WaylineMouse, HoverIndexSetFromCode)
{
    label->SetHoverCursor(crHelp);
    label->SetHoverIndex(1);
    EXPECT_EQ(label->Cursor(), crHelp);
    // A rebuild drops the hover state.
    label->SetHoverStyle(TFontStyles{fsBold});
    EXPECT_EQ(label->HoverIndex(), -1);
    EXPECT_EQ(label->Cursor(), crDefault);
    // An index beyond the list hovers nothing that a click could report.
    label->SetHoverIndex(10);
    Click(QPoint(5, 5));
    EXPECT_TRUE(clicks.empty());
}

} // namespace
