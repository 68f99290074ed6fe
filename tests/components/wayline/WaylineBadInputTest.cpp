// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label with absurd input: paths of 100,000 segments, captions of
// delimiters only, delimiters longer than the caption, empty and huge fonts,
// a control 0 pixels wide. Nothing may crash or hang, coordinates must not
// overflow, and the drawing stays inside the control.
#include "WaylineTestSupport.h"

namespace {

// Adds three helpers to the fixture: a check that a paint stayed within the label's bounds, a
// pointer sweep across the label, and string repetition for building huge captions.
class WaylineBadInput : public WaylineFixture
{
protected:
    // Paints the form and checks that nothing left the label's bounds.
    void PaintInside()
    {
        const QImage img = Grab();
        const QRect bounds(label->Left(), label->Top(), label->Width(), label->Height());
        int outside = 0;
        // Scans every pixel of the grab; any pixel outside the label's rectangle that is not near
        // Back (tolerance 8) counts as drawing that escaped the control.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!bounds.contains(x, y) && !Near(img.pixelColor(x, y), Back, 8))
                    ++outside;
        EXPECT_EQ(outside, 0);
    }
    // Moves over the label and clicks, as a user would.
    void Poke()
    {
        // Visits x = 0, 13, ..., 117 (ten points) at y = 5, moving before each click so that hover
        // is set by the time of the press.
        for (int x = 0; x < 120; x += 13) {
            QTest::mouseMove(LabelWidget(), QPoint(x, 5));
            QTest::mouseClick(LabelWidget(), Qt::LeftButton, {}, QPoint(x, 5));
        }
        // Ends with the pointer on the form, away from the label, so the label sees it leave.
        QTest::mouseMove(form->Widget(), QPoint(390, 55));
    }
    static String Repeat(const String &s, int n)
    {
        String r;
        // Reserving once keeps large repeats from reallocating, for example 100000 copies of a
        // 4-character piece making 400000 characters.
        r.reserve(s.size() * n);
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    }
};

TEST_F(WaylineBadInput, HundredThousandSegments)
{
    Integer clicked = 0;
    label->SetOnPathClick([&](TObject *, const String &, const TRect &) { ++clicked; });
    // Each piece ends with the delimiter; the assertion below expects 100000 segments, with no
    // empty one after the final delimiter.
    label->SetCaption(Repeat(QStringLiteral("seg\\"), 100000));
    ASSERT_EQ(label->SegmentCount(), 100000);
    // The drawn width is 100000 segment steps, capped at 16777215 when it is larger.
    EXPECT_EQ(label->Width(), std::min(100000 * (TW("seg") + Gap()), 16777215));
    const TRect last = label->SegmentRect(99999);
    EXPECT_EQ(last.Left, 99999 * (TW("seg") + Gap()));
    // The path to the last segment is the whole caption: 4 characters times 100000 pieces.
    EXPECT_EQ(label->PathTo(99999).size(), 400000);

    // Fixed in a small control, as a form would hold it.
    FixSize(300, 20);
    ShowForm();
    PaintInside();
    Poke();
    EXPECT_GT(clicked, 0);
    label->SetAlignment(taRightJustify);
    PaintInside();
    // Right-justified, the closing delimiter keeps its gap, so the last segment ends at 300 -
    // Gap().
    EXPECT_EQ(label->SegmentRect(99999).Right, 300 - Gap());
}

// Sums of widths beyond the 32-bit range are held, not wrapped.
TEST_F(WaylineBadInput, PathWiderThanAnyCoordinate)
{
    // A negative height of 4096 makes eight 'w's times 100000 segments far wider than a 32-bit
    // coordinate; the width stops at 16777215.
    label->Font()->SetHeight(-4096);
    label->SetCaption(Repeat(QStringLiteral("wwwwwwww\\"), 100000));
    ASSERT_EQ(label->SegmentCount(), 100000);
    EXPECT_EQ(label->Width(), 16777215);
    Integer previous = -1;
    // Samples every 997th segment; Left must never fall back, which would show a wrapped sum.
    for (Integer i = 0; i < label->SegmentCount(); i += 997) {
        const TRect r = label->SegmentRect(i);
        EXPECT_GE(r.Left, previous) << i;
        EXPECT_GE(r.Right, r.Left) << i;
        previous = r.Left;
    }
    FixSize(300, 40);
    label->SetBiDiMode(bdRightToLeft);
    label->SetAlignment(taCenter);
    ShowForm();
    PaintInside();
}

TEST_F(WaylineBadInput, OnlyDelimiters)
{
    label->SetCaption(Repeat(QStringLiteral("\\"), 100000));
    ASSERT_EQ(label->SegmentCount(), 100000);
    // Every segment holds empty text.
    EXPECT_EQ(label->Segments(500), String());
    EXPECT_EQ(label->Width(), std::min(100000 * Gap(), 16777215));
    FixSize(300, 20);
    ShowForm();
    const QImage img = Grab();
    EXPECT_EQ(Count(img, ClientPart(), NotBack()), 0) << "nothing to draw";
    Poke();
    // With no text in any segment, the sweep hovers nothing.
    EXPECT_EQ(label->HoverIndex(), -1);

    // Two delimiters give two empty segments; "ab" three times in "ababab" gives three.
    label->SetCaption(QStringLiteral("\\\\"));
    EXPECT_EQ(label->SegmentCount(), 2);
    label->SetPathDelimiter(QStringLiteral("ab"));
    label->SetCaption(QStringLiteral("ababab"));
    EXPECT_EQ(label->SegmentCount(), 3);
}

TEST_F(WaylineBadInput, DelimitersLongerThanTheCaption)
{
    // The 50-character delimiter does not occur in a caption with one backslash, so the caption
    // stays one segment.
    label->SetPathDelimiter(Repeat(QStringLiteral("\\"), 50));
    label->SetWaylineDelimiter(Repeat(QStringLiteral("-> "), 2000));
    label->SetCaption(QStringLiteral("C:\\Tools"));
    ASSERT_EQ(label->SegmentCount(), 1);
    EXPECT_EQ(label->Segments(0), label->Caption());
    label->SetPathDelimiter(QStringLiteral("\\"));
    ASSERT_EQ(label->SegmentCount(), 2);
    // The second segment starts after "C:" plus the whole 6000-character drawn delimiter.
    EXPECT_EQ(label->SegmentRect(1).Left, TW("C:") + TW(label->WaylineDelimiter()));
    FixSize(300, 20);
    ShowForm();
    PaintInside();
    Poke();
}

TEST_F(WaylineBadInput, EmptyAndHugeFonts)
{
    FixSize(300, 30);
    label->SetCaption(Path({"C:", "Tools", "Bin"}));
    ShowForm();
    const Integer heights[] = {0, 1, -1, 4096, -4096, 1000000, -1000000, 2147483647, -2147483647};
    const char *delimiters[] = {"  a  ", "  \xC2\xBB  ", " > "};
    for (const char *d : delimiters) {
        label->SetWaylineDelimiter(QString::fromUtf8(d));
        for (bool rtl : {false, true}) {
            label->SetBiDiMode(rtl ? bdRightToLeft : bdLeftToRight);
            for (Integer h : heights) {
                label->Font()->SetHeight(h);
                PaintInside();
                // Each height, including zero and the extremes, must read back unchanged after
                // painting.
                EXPECT_EQ(label->Font()->Height(), h) << "the glyph's enlargement is undone exactly";
            }
        }
    }
    label->Font()->SetHeight(-11);
    Poke();
}

TEST_F(WaylineBadInput, ControlWithoutWidthOrHeight)
{
    // Left and top are 0, so Right and Bottom act as width and height: zero width, zero both, zero
    // height.
    for (const TRect &r : {Rect(0, 0, 0, 20), Rect(0, 0, 0, 0), Rect(0, 0, 50, 0)}) {
        FixSize(r.Right, r.Bottom);
        for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
            label->SetAlignment(a);
            label->SetCaption(Path({"C:", "Tools", "Bin"}));
            ShowForm();
            PaintInside();
            EXPECT_EQ(label->SegmentCount(), 3);
            if (r.Bottom == 0) {
                // With zero height, even the corner (0, 0) lies outside the label.
                EXPECT_EQ(label->SegmentAt(0, 0), -1) << "no point lies inside";
            }
        }
    }
}

} // namespace
