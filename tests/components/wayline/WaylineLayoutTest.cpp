// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label's segments: splitting, rectangles, alignment, right to
// left, automatic sizing to the drawn path, and when they are rebuilt.
#include "WaylineTestSupport.h"

namespace {

using WaylineLayout = WaylineFixture;

TEST_F(WaylineLayout, Defaults)
{
    auto *l = new TWaylineLabel(nullptr);
    EXPECT_EQ(l->PathDelimiter(), QStringLiteral("\\"));
    EXPECT_EQ(l->WaylineDelimiter(), QStringLiteral("  a  "));
    EXPECT_EQ(l->WaylineColor(), clNone);
    EXPECT_EQ(l->HoverColor(), clNone);
    EXPECT_EQ(l->HoverCursor(), crHandPoint);
    EXPECT_EQ(l->HoverStyle(), l->Font()->Style() + TFontStyles{fsUnderline});
    EXPECT_EQ(l->HoverIndex(), -1);
    EXPECT_TRUE(l->AutoSize());
    EXPECT_EQ(l->Alignment(), taLeftJustify);
    // Without a parent nothing is split.
    l->SetCaption(Path({"C:", "Tools"}));
    EXPECT_EQ(l->SegmentCount(), 0);
    delete l;

    // The hover style is taken once, from the font the label starts with.
    form->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetStyle(TFontStyles{fsItalic});
    EXPECT_EQ(label->HoverStyle(), TFontStyles{fsUnderline});
}

TEST_F(WaylineLayout, ThreePartsWithTheirGaps)
{
    FixSize(300, 20);
    label->SetCaption(Path({"C:", "Tools", "Bin"}));
    ASSERT_EQ(label->SegmentCount(), 3);
    const Integer w = Gap();
    const Integer x1 = TW("C:") + w, x2 = x1 + TW("Tools") + w;
    EXPECT_EQ(label->SegmentRect(0), Rect(0, 0, TW("C:"), 20));
    EXPECT_EQ(label->SegmentRect(1), Rect(x1, 0, x1 + TW("Tools"), 20));
    EXPECT_EQ(label->SegmentRect(2), Rect(x2, 0, x2 + TW("Bin"), 20));
    EXPECT_EQ(label->Segments(1), QStringLiteral("Tools"));
    EXPECT_EQ(label->PathTo(1), QStringLiteral("C:\\Tools\\"));
    EXPECT_EQ(label->PathTo(2), QStringLiteral("C:\\Tools\\Bin\\"));
    // Outside the list: empty texts.
    for (Integer i : {-1, 3, 1000}) {
        EXPECT_EQ(label->Segments(i), String()) << i;
        EXPECT_EQ(label->PathTo(i), String()) << i;
    }
}

TEST_F(WaylineLayout, DelimitersOfSeveralCharacters)
{
    FixSize(300, 20);
    label->SetPathDelimiter(QStringLiteral("::"));
    label->SetCaption(QStringLiteral("a::b:c::"));
    ASSERT_EQ(label->SegmentCount(), 2);
    EXPECT_EQ(label->Segments(0), QStringLiteral("a"));
    EXPECT_EQ(label->Segments(1), QStringLiteral("b:c"));
    EXPECT_EQ(label->PathTo(1), QStringLiteral("a::b:c::"));
}

TEST_F(WaylineLayout, ClosingDelimiterKeepsItsGapWhenRightJustified)
{
    FixSize(300, 20);
    label->SetAlignment(taRightJustify);
    label->SetCaption(QStringLiteral("C:\\Tools\\"));
    ShowForm();
    ASSERT_EQ(label->SegmentCount(), 2) << "no empty last segment";
    EXPECT_EQ(label->SegmentRect(1).Right, 300 - Gap());
    EXPECT_EQ(label->SegmentRect(0).Right + Gap(), label->SegmentRect(1).Left);
}

TEST_F(WaylineLayout, EmptyFirstSegmentKeepsItsGap)
{
    FixSize(300, 20);
    label->SetCaption(QStringLiteral("\\Tools"));
    ASSERT_EQ(label->SegmentCount(), 2);
    EXPECT_EQ(label->Segments(0), String());
    EXPECT_EQ(label->SegmentRect(0), Rect(0, 0, 0, 20));
    EXPECT_EQ(label->SegmentRect(1).Left, Gap());
}

TEST_F(WaylineLayout, AlignmentShiftsTheSegmentsAtTheNextPaint)
{
    FixSize(300, 20);
    label->SetCaption(Path({"C:", "Tools"}));
    ShowForm();
    const Integer total = TW("C:") + Gap() + TW("Tools");
    EXPECT_EQ(label->SegmentRect(0).Left, 0);

    struct Case
    {
        TAlignment alignment;
        Integer left;
    } cases[] = {{taCenter, (300 - total) / 2}, {taRightJustify, 300 - total}, {taLeftJustify, 0}};
    for (const Case &c : cases) {
        label->SetAlignment(c.alignment);
        Grab();
        EXPECT_EQ(label->SegmentRect(0).Left, c.left) << c.alignment;
        EXPECT_EQ(label->SegmentRect(1).Right, c.left + total) << c.alignment;
    }
}

TEST_F(WaylineLayout, RightToLeftRunsFromTheRightEdge)
{
    FixSize(300, 20);
    label->SetBiDiMode(bdRightToLeft);
    label->SetCaption(Path({"C:", "Tools"}));
    ASSERT_EQ(label->SegmentCount(), 2);
    EXPECT_EQ(label->SegmentRect(0), Rect(300 - TW("C:"), 0, 300, 20));
    const Integer right1 = 300 - TW("C:") - Gap();
    EXPECT_EQ(label->SegmentRect(1), Rect(right1 - TW("Tools"), 0, right1, 20));

    // Right-justified text goes to the left edge; centred stays centred.
    label->SetAlignment(taRightJustify);
    ShowForm();
    Grab();
    EXPECT_EQ(label->SegmentRect(1).Left, 0);
    label->SetAlignment(taCenter);
    Grab();
    const Integer total = TW("C:") + Gap() + TW("Tools");
    EXPECT_EQ(label->SegmentRect(0).Right, 300 - (300 - total) / 2);

    // Back to left to right: the BiDi change rebuilds at once.
    label->SetAlignment(taLeftJustify);
    Grab();
    label->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(label->SegmentRect(0).Left, 0);
}

TEST_F(WaylineLayout, EmptyPathDelimiterMakesAPlainLabel)
{
    label->SetPathDelimiter(String());
    label->SetCaption(Path({"C:", "Tools"}));
    EXPECT_EQ(label->SegmentCount(), 0);
    EXPECT_EQ(label->Segments(0), label->Caption());
    EXPECT_EQ(label->Segments(7), label->Caption());
    EXPECT_EQ(label->PathTo(-1), label->Caption());
    EXPECT_EQ(label->SegmentAt(2, 2), -1);
    // Sized as the plain text.
    EXPECT_EQ(label->Width(), TW(label->Caption()));
}

// The drawn path is wider than the caption as plain text (each raw
// backslash becomes the delimiter's gap); the automatic size must hold all
// of it, or the last segments are cut off at the control's edge.
TEST_F(WaylineLayout, AutoSizeHoldsTheDrawnPath)
{
    const String caption = Path({"C:", "Program Files", "Tools", "Bin"});
    label->SetCaption(caption);
    const Integer drawn = TW("C:") + TW("Program Files") + TW("Tools") + TW("Bin") + 3 * Gap();
    ASSERT_GT(drawn, TW(caption));
    EXPECT_EQ(label->Width(), drawn);
    EXPECT_EQ(label->Height(), GetTextExtent(*label->Font(), caption).cy);
    EXPECT_LE(label->SegmentRect(3).Right, label->Width());

    // A closing delimiter keeps its gap.
    label->SetCaption(caption + QStringLiteral("\\"));
    EXPECT_EQ(label->Width(), drawn + Gap());

    // Wider delimiters, a bigger font and right-to-left sizes follow.
    label->SetCaption(caption);
    label->SetWaylineDelimiter(QStringLiteral("  ::  "));
    EXPECT_EQ(label->Width(), TW("C:") + TW("Program Files") + TW("Tools") + TW("Bin") + 3 * Gap());
    label->Font()->SetSize(14);
    EXPECT_EQ(label->Width(), TW("C:") + TW("Program Files") + TW("Tools") + TW("Bin") + 3 * Gap());
    label->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(label->SegmentRect(3).Left, 0);
    label->SetPathDelimiter(String());
    EXPECT_EQ(label->Width(), TW(caption)) << "plain text again";

    // An empty caption keeps one line.
    label->SetPathDelimiter(QStringLiteral("\\"));
    label->SetCaption(String());
    EXPECT_EQ(label->Height(), GetTextExtent(*label->Font(), QStringLiteral(" ")).cy);
    EXPECT_GT(label->Width(), 0);
}

TEST_F(WaylineLayout, FormFileLabelIsSplitWhenLoadingEnds)
{
    // Read from a form file: split once loading ends, and sized then.
    auto *loaded = dynamic_cast<TWaylineLabel *>(ReadComponent(QStringLiteral("object lb: TWaylineLabel\n"
                                                                              "  Caption = 'x\\y\\z'\n"
                                                                              "end\n"),
                                                               form, form, QStringLiteral("lb.form")));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->SegmentCount(), 3);
    EXPECT_EQ(loaded->Width(), TW("x") + TW("y") + TW("z") + 2 * TW(loaded->WaylineDelimiter()));
}

TEST_F(WaylineLayout, FontAndDelimiterChangesRelayout)
{
    FixSize(300, 20);
    label->SetCaption(Path({"C:", "Tools"}));
    const Integer before = label->SegmentRect(1).Left;
    label->SetWaylineDelimiter(QStringLiteral(" > "));
    EXPECT_EQ(label->SegmentRect(1).Left, TW("C:") + TW(" > "));
    EXPECT_LT(label->SegmentRect(1).Left, before);
    label->Font()->SetSize(16);
    EXPECT_EQ(label->SegmentRect(1).Left, TW("C:") + TW(" > "));
    // A delimiter the caption does not hold: one segment.
    label->SetPathDelimiter(QStringLiteral("/"));
    ASSERT_EQ(label->SegmentCount(), 1);
    EXPECT_EQ(label->Segments(0), label->Caption());
}

} // namespace
