// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The automatic font scaling demo at start-up and on "Generate items
// randomly": the designed window, the desktop font, the random items and
// the double-click time of the timer.
#include "FitsizeTestSupport.h"
#include "framework/controls/SystemInfo.h"
#include <QGuiApplication>
#include <QStyleHints>
#include <set>

namespace {

TEST_F(FitsizeWindow, OpensAsDesignedWithTheDesktopFont)
{
    EXPECT_EQ(form->Caption(), TfrmMain::WindowCaption());
    EXPECT_EQ(form->ClientWidth(), 771);
    EXPECT_EQ(form->ClientHeight(), 516);

    // Options at the left, top to bottom; the splitter, then the cloud.
    EXPECT_EQ(form->pLeft->BoundsRect(), Rect(0, 0, 185, 516));
    EXPECT_EQ(form->Splitter1->BoundsRect(), Rect(185, 0, 193, 516));
    EXPECT_EQ(tags()->BoundsRect(), Rect(193, 0, 771, 516));
    const TControl *order[] = {form->sbRand,        form->cbAutoScaleFont, form->tbMinFontSize,
                               form->tbMaxFontSize, form->rgAlignment,     form->rgVAlign};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_GE(order[i]->Top(), order[i - 1]->Top() + order[i - 1]->Height()) << i;
    EXPECT_LT(form->rgVAlign->Top() + form->rgVAlign->Height(), 516);

    // The window took the desktop font and the cloud followed it, so the
    // smallest font size is the desktop's, not the track bar's 8.
    EXPECT_TRUE(form->DesktopFont());
    EXPECT_EQ(tags()->Font()->Size(), Screen->IconFont()->Size());
    EXPECT_EQ(tags()->Font()->Name(), Screen->IconFont()->Name());
    EXPECT_EQ(smallestFont(), Screen->IconFont()->Size());
    EXPECT_EQ(largestFont(), 17);
    EXPECT_EQ(form->tbMinFontSize->Position(), 8);
    EXPECT_EQ(form->tbMaxFontSize->Position(), 17);
    EXPECT_EQ(form->tbMinFontSize->Max(), 80);

    // The radio groups' start indexes match the cloud's alignments.
    EXPECT_EQ(form->rgAlignment->ItemIndex(), 1);
    EXPECT_EQ(form->rgVAlign->ItemIndex(), 0);
    EXPECT_EQ(tags()->Alignment(), taCenter);
    EXPECT_EQ(tags()->VerticalAlignment(), taAlignTop);
    EXPECT_FALSE(tags()->AutoScaleFont());
    EXPECT_FALSE(form->cbAutoScaleFont->Checked());

    EXPECT_FALSE(form->DblClickTimer->Enabled());
    EXPECT_EQ(form->DblClickTimer->Interval(), GetDoubleClickTime());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FitsizeWindow, ItemsAreNumberedRandomValuesThatASeedReplays)
{
    const auto list = items();
    ASSERT_GE(list.size(), 10u);
    ASSERT_LE(list.size(), 59u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->Caption(), QStringLiteral("item-%1").arg(i + 1)) << "unsorted: numbering order";
        EXPECT_GE(list[i]->Value(), 0);
        EXPECT_LT(list[i]->Value(), 3000);
        EXPECT_TRUE(list[i]->Hint().isEmpty());
        EXPECT_EQ(list[i]->Tag(), 0);
    }
    auto other = open(Seed);
    ASSERT_EQ(other->tags->Items()->Count(), Integer(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(other->tags->Items()->Items(Integer(i))->Value(), list[i]->Value());
}

TEST_F(FitsizeWindow, GenerateButtonGivesTenToFiftyNineNewItemsEachTime)
{
    std::set<size_t> counts;
    for (int press = 0; press < 40; ++press) {
        click(form->sbRand);
        const auto list = items();
        ASSERT_GE(list.size(), 10u) << press;
        ASSERT_LE(list.size(), 59u) << press;
        counts.insert(list.size());
        EXPECT_EQ(list.front()->Caption(), QStringLiteral("item-1"));
        EXPECT_EQ(list.back()->Caption(), QStringLiteral("item-%1").arg(list.size()));
        EXPECT_EQ(tags()->VisibleCount(), Integer(list.size())) << "laid out at once";
    }
    EXPECT_GT(counts.size(), 10u) << "the count varies";
}

TEST(FitsizeTimer, WaitsTheSystemsDoubleClickTimeOrTwoHundredMilliseconds)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    const int saved = hints->mouseDoubleClickInterval();
    for (int systemTime : {350, 0}) {
        hints->setMouseDoubleClickInterval(systemTime);
        TfrmMain form(nullptr);
        form.AfterConstruction();
        EXPECT_EQ(form.DblClickTimer->Interval(), systemTime == 0 ? 200u : 350u);
        EXPECT_FALSE(form.DblClickTimer->Enabled());
    }
    hints->setMouseDoubleClickInterval(saved);
}

} // namespace
