// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// "Do not apply dimensional properties": checking it puts the clouds' sizes
// back to the demo's own, styles chosen meanwhile bring their colours, fonts
// and frames but not their sizes, and clearing it brings the style's sizes
// back, also when there is no style file to read them from.
#include "StylebookTestSupport.h"
#include <algorithm>

namespace {

using StylebookSizes = StylebookWindow;

struct TSizes
{
    Integer FontSize, MaxFontSize;
    bool AutoShrinkRows;
    TAlignment Alignment;
    Integer ColSpacing, RowSpacing, FixedColCount, FixedColWidth;
    bool HoverEnlarge;
    TFontStyles HoverStyle;
    bool LogScale;
    Integer Padding;
    bool ShrinkDiacritic;
};

// The demo's own sizes of the large, small and fixed-column cloud.
const TSizes DemoSizes[3] = {
    {8, 26, true, taCenter, 6, 0, 0, 0, false, TFontStyles{fsUnderline}, false, 4, false},
    {6, 13, true, taCenter, 3, 0, 0, 0, false, TFontStyles{fsUnderline}, false, 4, false},
    {9, 9, true, taLeftJustify, 2, 2, 0, 110, false, TFontStyles{fsUnderline}, false, 4, false},
};

void expectSizes(TWordSwarm *c, const TSizes &s)
{
    SCOPED_TRACE(c->Name().toStdString());
    EXPECT_EQ(c->Font()->Size(), s.FontSize);
    EXPECT_EQ(c->MaxFontSize(), s.MaxFontSize);
    EXPECT_EQ(c->AutoShrinkRows(), s.AutoShrinkRows);
    EXPECT_EQ(c->Alignment(), s.Alignment);
    EXPECT_EQ(c->ColSpacing(), s.ColSpacing);
    EXPECT_EQ(c->RowSpacing(), s.RowSpacing);
    EXPECT_EQ(c->FixedColCount(), s.FixedColCount);
    EXPECT_EQ(c->FixedColWidth(), s.FixedColWidth);
    EXPECT_EQ(c->HoverEnlarge(), s.HoverEnlarge);
    EXPECT_EQ(c->HoverStyle(), s.HoverStyle);
    EXPECT_EQ(c->LogScale(), s.LogScale);
    EXPECT_EQ(c->Padding()->Left(), s.Padding);
    EXPECT_EQ(c->Padding()->Top(), s.Padding);
    EXPECT_EQ(c->Padding()->Right(), s.Padding);
    EXPECT_EQ(c->Padding()->Bottom(), s.Padding);
    EXPECT_EQ(c->ShrinkDiacritic(), s.ShrinkDiacritic);
}

// The sizes of the shipped style Terminal, the same in every cloud except
// the alignment and fixed columns, which no style sets.
void expectTerminalSizes(TWordSwarm *c)
{
    SCOPED_TRACE(c->Name().toStdString());
    EXPECT_EQ(c->Font()->Size(), 9);
    EXPECT_EQ(c->MaxFontSize(), 15);
    EXPECT_EQ(c->ColSpacing(), 12);
    EXPECT_EQ(c->RowSpacing(), 6);
    EXPECT_TRUE(c->LogScale());
    EXPECT_TRUE(c->ShrinkDiacritic());
    EXPECT_EQ(c->Padding()->Left(), 14);
    EXPECT_EQ(c->Padding()->Top(), 12);
}

TEST_F(StylebookSizes, IgnoringSizesKeepsTheDemosSizesUntilClearedAgain)
{
    open();
    const auto all = clouds();
    // The small cloud wears Mustang's sizes before the box is checked.
    EXPECT_EQ(form->wordSwarmSmall->Font()->Size(), 8);
    EXPECT_EQ(form->wordSwarmSmall->MaxFontSize(), 26);

    click(form->cbIgnoreDims);
    ASSERT_TRUE(form->cbIgnoreDims->Checked());
    EXPECT_TRUE(form->wsStyler->IgnoreDimensions());
    for (size_t i = 0; i < 3; ++i)
        expectSizes(all[i], DemoSizes[i]);
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));

    // Another style: its colours, fonts and frames, none of its sizes.
    clickStyle("Terminal");
    EXPECT_EQ(selectedStyle(), QStringLiteral("Terminal"));
    for (size_t i = 0; i < 3; ++i) {
        TWordSwarm *c = all[i];
        EXPECT_EQ(c->Color(), clBlack);
        EXPECT_EQ(c->Font()->Name(), QStringLiteral("Courier New"));
        EXPECT_EQ(c->Font()->Style(), TFontStyles{fsBold});
        EXPECT_EQ(c->HoverFrame()->BackColor(), TColor(0x0050B93F)) << "#3FB950";
        EXPECT_EQ(c->HoverStyle(), TFontStyles{fsBold}) << "a look, not a size";
        TSizes expected = DemoSizes[i];
        expected.HoverStyle = TFontStyles{fsBold};
        expectSizes(c, expected);
    }

    // Cleared: Terminal again, with its sizes.
    click(form->cbIgnoreDims);
    EXPECT_FALSE(form->wsStyler->IgnoreDimensions());
    EXPECT_EQ(selectedStyle(), QStringLiteral("Terminal"));
    for (TWordSwarm *c : all)
        expectTerminalSizes(c);
    EXPECT_EQ(form->wordSwarmFixed->FixedColWidth(), 110);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// With no style file to read, clearing the box re-applies the list the
// styler holds: the sizes come back all the same.
TEST_F(StylebookSizes, ClearingWithoutStyleFilesReappliesTheStylersList)
{
    open(scratch());
    ASSERT_EQ(index()->Items()->Count(), 0);
    click(form->cbIgnoreDims);
    expectSizes(form->wordSwarmSmall, DemoSizes[1]);
    click(form->cbIgnoreDims);
    // Mustang, the form's own list: font 8 to 26, columns 6 apart.
    for (TWordSwarm *c : clouds()) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_EQ(c->Font()->Size(), 8);
        EXPECT_EQ(c->MaxFontSize(), 26);
        EXPECT_EQ(c->ColSpacing(), 6);
        EXPECT_EQ(c->RowSpacing(), 0);
    }
    EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Mustang"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The same when the chosen style's file has gone since it was chosen.
TEST_F(StylebookSizes, ClearingAfterTheChosenFileWentReappliesTheStylersList)
{
    scratch();
    addStyle("Mustang.prm", PlainStyle("Mustang", "#102030", "#C0C0C0"));
    addStyle("Wide.prm", PlainStyle("Wide", "#203040", "#F0E0D0") +
                             QStringLiteral("ColSpacing=20\nFont_Size=11\nMaxFontSize=16\n"));
    open(tmp.path());
    clickStyle("Wide");
    ASSERT_TRUE(QFile::remove(stylePath("Wide.prm")));
    click(form->cbIgnoreDims);
    EXPECT_EQ(form->wordSwarm->ColSpacing(), 6);
    click(form->cbIgnoreDims);
    EXPECT_EQ(selectedStyle(), QStringLiteral("Wide"));
    for (TWordSwarm *c : clouds()) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_EQ(c->ColSpacing(), 20);
        EXPECT_EQ(c->Font()->Size(), 11);
        EXPECT_EQ(c->MaxFontSize(), 16);
        EXPECT_EQ(c->Color(), TColor(0x00403020));
    }
}

// The sizes reach the picture: with the box checked the small cloud's
// captions are measured in its own 6 to 13 points.
TEST_F(StylebookSizes, IgnoredSizesShowInTheLayout)
{
    open(scratch());
    TWordSwarm *small = form->wordSwarmSmall;
    Integer largest = 0;
    for (Integer i = 0; i < small->Items()->Count(); ++i)
        largest = std::max(largest, small->Items()->Items(i)->FontSize);
    EXPECT_EQ(largest, 26);
    click(form->cbIgnoreDims);
    largest = 0;
    Integer smallest = 100;
    for (Integer i = 0; i < small->Items()->Count(); ++i) {
        largest = std::max(largest, small->Items()->Items(i)->FontSize);
        smallest = std::min(smallest, small->Items()->Items(i)->FontSize);
    }
    EXPECT_EQ(largest, 13);
    EXPECT_EQ(smallest, 6);
}

} // namespace
