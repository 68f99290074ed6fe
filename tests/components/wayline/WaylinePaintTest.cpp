// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label's look, read back from the rendered form: the arrow's
// place, size and direction, the enlarged and mirrored guillemet, text
// delimiters, empty segments, the engraved disabled look and the hover look.
#include "WaylineTestSupport.h"

namespace {

class WaylinePaint : public WaylineFixture
{
protected:
    static constexpr Integer Height = 21;
    // The filled arrow of s = 3 with its outline: rows of 1, 2, 3, 4, 3, 2
    // and 1 pixels.
    static constexpr int ArrowPixels = 16;

    void SetUp() override
    {
        WaylineFixture::SetUp();
        FixSize(360, Height);
        label->Font()->SetColor(clBlack);
        label->SetWaylineColor(clRed);
    }
    // Counts of red pixels per column of a box.
    std::vector<int> columnCounts(const QImage &img, const QRect &box) const
    {
        std::vector<int> counts;
        for (int x = box.left(); x <= box.right(); ++x)
            counts.push_back(Count(img, QRect(x, box.top(), 1, box.height()), ColorIs(clRed)));
        return counts;
    }
};

// With a font of height -11 the arrow's half height s is 3: corners
// (X, Y), (X + 3, Y + 3), (X, Y + 6) with X centred in the gap and Y
// centred in the control.
TEST_F(WaylinePaint, ArrowStandsCentredInTheGapAndPointsRight)
{
    label->SetCaption(Path({"C:", "Tools", "Bin"}));
    ShowForm();
    const QImage img = Grab();
    const Integer w = Gap();
    const int s = 3;
    const int y = (Height + 1) / 2 - s;
    for (Integer i : {0, 1}) {
        const QRect box = InkBox(img, CellAfter(i), ColorIs(clRed));
        const int x = label->SegmentRect(i).Right + w / 2 - s / 2 - 1;
        EXPECT_EQ(box, QRect(QPoint(x, y), QPoint(x + s, y + 2 * s))) << i;
        // The flat side is on the left, the tip on the right.
        const std::vector<int> cols = columnCounts(img, box);
        EXPECT_EQ(cols.front(), 2 * s + 1) << i;
        EXPECT_LE(cols.back(), 2) << i;
        EXPECT_TRUE(std::is_sorted(cols.rbegin(), cols.rend())) << i;
    }
    // The letter is taken in any case, with any blanks around it.
    label->SetWaylineDelimiter(QStringLiteral(" A    "));
    EXPECT_EQ(Count(Grab(), CellAfter(0), ColorIs(clRed, 0)), ArrowPixels);
    label->SetWaylineDelimiter(QStringLiteral("  a  "));
    // Nothing red after the last segment; the segments are black.
    EXPECT_TRUE(InkBox(img, QRect(label->SegmentRect(2).Right, 0, 100, Height), ColorIs(clRed)).isEmpty());
    EXPECT_GT(Count(img, QRect(0, 0, label->SegmentRect(0).Right, Height), ColorIs(clBlack, 60)), 10);
}

TEST_F(WaylinePaint, ArrowPointsLeftRightToLeft)
{
    label->SetBiDiMode(bdRightToLeft);
    label->SetCaption(Path({"C:", "Tools"}));
    ShowForm();
    const QImage img = Grab();
    const Integer w = Gap();
    const int s = 3;
    const TRect r0 = label->SegmentRect(0);
    const QRect cell(r0.Left - w - 1, 0, w + 1, Height);
    const QRect box = InkBox(img, cell, ColorIs(clRed));
    const int x = r0.Left - w / 2 + s / 2 - 1;
    const int y = (Height + 1) / 2 - s;
    EXPECT_EQ(box, QRect(QPoint(x - s, y), QPoint(x, y + 2 * s)));
    const std::vector<int> cols = columnCounts(img, box);
    EXPECT_EQ(cols.back(), 2 * s + 1) << "flat side on the right";
    EXPECT_LE(cols.front(), 2);
}

// s = ((H / 2) + 1) / 2: left to right the arrow needs s >= 2, right to
// left it is drawn for every s.
TEST_F(WaylinePaint, ArrowSizeFollowsTheFontHeight)
{
    struct Case
    {
        Integer height;
        bool rtl;
        int s; // 0: no arrow
    } cases[] = {{-5, false, 0},  {-6, false, 2}, {-11, false, 3}, {-16, false, 4},
                 {-20, false, 5}, {-5, true, 1},  {-22, true, 6}};
    label->SetCaption(Path({"ab", "cd"}));
    ShowForm();
    for (const Case &c : cases) {
        label->Font()->SetHeight(c.height);
        label->SetBiDiMode(c.rtl ? bdRightToLeft : bdLeftToRight);
        const QImage img = Grab();
        const TRect r0 = label->SegmentRect(0);
        const QRect cell = c.rtl ? QRect(r0.Left - Gap() - 1, 0, Gap() + 1, Height) : CellAfter(0);
        const QRect box = InkBox(img, cell, ColorIs(clRed));
        if (c.s == 0) {
            EXPECT_TRUE(box.isEmpty()) << c.height;
            continue;
        }
        EXPECT_EQ(box.width(), c.s + 1) << c.height;
        EXPECT_EQ(box.height(), 2 * c.s + 1) << c.height;
        EXPECT_EQ(box.top(), (Height + 1) / 2 - c.s) << c.height;
    }
}

TEST_F(WaylinePaint, ArrowTakesTheTextColourWithoutAWaylineColour)
{
    label->SetWaylineColor(clNone);
    label->Font()->SetColor(clBlue);
    label->SetCaption(Path({"C:", "Tools"}));
    ShowForm();
    const QImage img = Grab();
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clBlue, 0)), ArrowPixels);
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clRed)), 0);
}

// The guillemet is drawn 5 points larger than the text and mirrored right
// to left; its top row leans away from the way it points.
TEST_F(WaylinePaint, GuillemetIsEnlargedAndMirrored)
{
    auto *plain = new TLabel(form);
    plain->SetParent(form);
    plain->SetLeft(10);
    plain->SetTop(40);
    plain->Font()->SetColor(clRed);
    plain->SetCaption(QString(QChar(0x00BB)));
    label->SetWaylineDelimiter(QStringLiteral("  ") + QChar(0x00BB) + QStringLiteral("  "));
    label->SetCaption(Path({"C:", "Tools"}));
    ShowForm();
    QImage img = Grab();
    // The plain glyph, at the label's size, for comparison.
    QRect plainBox;
    for (int y = 40; y < 60; ++y)
        for (int x = 10; x < 40; ++x)
            if (Near(img.pixelColor(x, y), clRed, 60))
                plainBox |= QRect(x, y, 1, 1);
    ASSERT_FALSE(plainBox.isEmpty());

    auto leansRight = [&](const QRect &box) {
        // Red ink in the top row of the box: left of the middle for ».
        int sum = 0, n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            if (Near(img.pixelColor(x + label->Left(), box.top() + label->Top()), clRed, 90)) {
                sum += x;
                ++n;
            }
        return n > 0 && 2 * sum < n * (box.left() + box.right());
    };

    const QRect box = InkBox(img, CellAfter(0), ColorIs(clRed, 60));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.width(), plainBox.width());
    EXPECT_GT(box.height(), plainBox.height());
    EXPECT_TRUE(leansRight(box)) << "»";
    // Centred on the segment text: the middles lie within two pixels.
    const QRect textBox = InkBox(img, QRect(0, 0, label->SegmentRect(0).Right, Height), ColorIs(clBlack, 80));
    EXPECT_LE(std::abs(box.center().y() - textBox.center().y()), 2);

    label->SetBiDiMode(bdRightToLeft);
    img = Grab();
    const TRect r0 = label->SegmentRect(0);
    const QRect mirrored = InkBox(img, QRect(r0.Left - Gap() - 1, 0, Gap() + 1, Height), ColorIs(clRed, 60));
    ASSERT_FALSE(mirrored.isEmpty());
    EXPECT_FALSE(leansRight(mirrored)) << "« right to left";
    EXPECT_EQ(mirrored.size(), box.size());
}

TEST_F(WaylinePaint, TextDelimitersAreDrawnWithTheirBlanks)
{
    struct Case
    {
        const char *delimiter;
    } cases[] = {{" > "}, {"::"}, {"  -->  "}, {"a b"}, {" aa "}};
    label->SetCaption(Path({"C:", "Tools"}));
    ShowForm();
    for (const Case &c : cases) {
        const String d = QString::fromUtf8(c.delimiter);
        label->SetWaylineDelimiter(d);
        const QImage img = Grab();
        EXPECT_EQ(label->SegmentRect(1).Left, TW("C:") + TW(d)) << c.delimiter;
        const QRect box = InkBox(img, CellAfter(0), ColorIs(clRed, 60));
        ASSERT_FALSE(box.isEmpty()) << c.delimiter;
        // Centred in the cell: the blanks on both sides stay empty.
        const QRect cell = CellAfter(0);
        EXPECT_LE(std::abs((box.left() - cell.left()) - (cell.right() - box.right())), 3) << c.delimiter;
        // No text colour in the gap (its last column is the next segment's
        // first): the delimiter is all in the wayline colour.
        EXPECT_EQ(Count(img, cell.adjusted(0, 0, -1, 0), ColorIs(clBlack, 60)), 0) << c.delimiter;
    }
}

TEST_F(WaylinePaint, EmptySegmentDrawsNeitherTextNorDelimiter)
{
    label->SetCaption(QStringLiteral("\\Tools"));
    ShowForm();
    const QImage img = Grab();
    EXPECT_EQ(Count(img, QRect(0, 0, Gap(), Height), NotBack()), 0);
    EXPECT_GT(Count(img, QRect(Gap(), 0, TW("Tools"), Height), ColorIs(clBlack, 60)), 10);
}

// Disabled segments look like a disabled plain label: the text in the light
// colour one pixel down and right, the shadow colour over it.
TEST_F(WaylinePaint, DisabledLooksEngraved)
{
    form->SetColor(clNavy);
    label->SetAutoSize(true);
    label->SetWaylineColor(clNone);
    label->SetEnabled(false);
    label->SetCaption(Path({"C:", "Tools"}));
    auto *plain = new TLabel(form);
    plain->SetParent(form);
    plain->SetBounds(10, 40, 50, 20);
    plain->SetCaption(QStringLiteral("C:"));
    plain->SetEnabled(false);
    ShowForm();
    QImage img = Grab();
    ASSERT_EQ(label->Height(), GetTextExtent(*label->Font(), QStringLiteral("C:")).cy);
    int bright = 0;
    for (int y = 0; y <= label->Height(); ++y)
        for (int x = 0; x <= TW("C:"); ++x) {
            const QColor c = img.pixelColor(label->Left() + x, label->Top() + y);
            EXPECT_EQ(c, img.pixelColor(plain->Left() + x, plain->Top() + y)) << x << "," << y;
            bright += std::min({c.red(), c.green(), c.blue()}) > 200;
        }
    EXPECT_GT(bright, 3) << "the light copy shows";
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clBtnShadow, 0)), ArrowPixels)
        << "the arrow in the shadow colour";

    // A wayline colour still colours the delimiter.
    label->SetWaylineColor(clRed);
    img = Grab();
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clRed, 0)), ArrowPixels);
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clBtnShadow, 0)), 0);
}

TEST_F(WaylinePaint, HoveredSegmentTakesItsColourAndStyle)
{
    label->SetHoverColor(clBlue);
    label->SetCaption(Path({"C:", "Tools", "Bin"}));
    ShowForm();
    QTest::mouseMove(LabelWidget(), SegmentCentre(1));
    ASSERT_EQ(label->HoverIndex(), 1);
    const QImage img = Grab();
    const TRect r1 = label->SegmentRect(1);
    const QRect tools(r1.Left, 0, r1.Right - r1.Left, Height);
    EXPECT_GT(Count(img, tools, ColorIs(clBlue, 60)), 20);
    EXPECT_EQ(Count(img, tools, ColorIs(clBlack, 60)), 0);
    // Underlined: one row of the segment is blue across most of its width.
    int longest = 0;
    for (int y = 0; y < Height; ++y)
        longest =
            std::max(longest, Count(img, QRect(r1.Left, y, r1.Right - r1.Left, 1), ColorIs(clBlue, 60)));
    EXPECT_GE(longest, (r1.Right - r1.Left) * 9 / 10);
    // The other segments keep the font's colour, the delimiters theirs.
    const TRect r2 = label->SegmentRect(2);
    EXPECT_EQ(Count(img, QRect(r2.Left, 0, r2.Right - r2.Left, Height), ColorIs(clBlue, 60)), 0);
    EXPECT_EQ(Count(img, CellAfter(1), ColorIs(clRed, 0)), ArrowPixels);

    // Leaving paints it plain again.
    QTest::mouseMove(form->Widget(), QPoint(390, 55));
    EXPECT_EQ(Count(Grab(), tools, ColorIs(clBlue, 60)), 0);
}

TEST_F(WaylinePaint, WaylineColourChangeRepaints)
{
    label->SetCaption(Path({"C:", "Tools"}));
    ShowForm();
    ASSERT_EQ(Count(Grab(), CellAfter(0), ColorIs(clRed, 0)), ArrowPixels);
    label->SetWaylineColor(clLime);
    const QImage img = Grab();
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clLime, 0)), ArrowPixels);
    EXPECT_EQ(Count(img, CellAfter(0), ColorIs(clRed, 0)), 0);
}

} // namespace
