// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The option page of the advanced demo driven with real clicks, key presses
// and wheel turns: colour levels and their interplay with custom drawing,
// fixed width and frames, sorting by value, the click increment and paging
// with the wheel.
#include "FullshowTestSupport.h"
#include "framework/core/SysUtils.h"
#include <QLineEdit>

namespace {

using FullshowOptions = FullshowWindow;

// Collects the colour of each level in collection order, so one EXPECT_EQ can compare the whole
// set of levels with a table; when there are no levels it returns an empty vector.
std::vector<TColor> levelColors(TWordSwarm *w)
{
    std::vector<TColor> out;
    for (Integer i = 0; i < w->Colors()->Count(); ++i)
        out.push_back(w->Colors()->Items(i)->Color());
    return out;
}

// Level colours expected after checking the opacity box: five entries in collection order, one
// more than the colour levels.
const std::vector<TColor> OpacityLevels{0xD7BFA8, 0xCF9F70, 0xD38A41, 0xAF6010, 0x804000};
// The same four level colours that start-up leaves, as the start-up test confirms.
const std::vector<TColor> ColourLevels{clWindowText, 0x808000, 0xFFA448, 0x4080FF};

// Opacity and colour levels act like a pair of radio buttons, and opacity also turns custom
// drawing off; unchecking the remaining one leaves no levels at all.
TEST_F(FullshowOptions, OpacityColourLevelsAndCustomDrawingExcludeEachOther)
{
    TWordSwarm *w = form->WordSwarm;
    // At start-up colour levels are checked and custom drawing is on, so this one click changes
    // three boxes and replaces the four levels with five.
    click(form->cbOpacity);
    EXPECT_TRUE(form->cbOpacity->Checked());
    EXPECT_FALSE(form->cbColorLevels->Checked());
    EXPECT_FALSE(form->cbCustomDraw->Checked());
    EXPECT_EQ(levelColors(w), OpacityLevels);
    EXPECT_FALSE(static_cast<bool>(w->OnAdvancedCustomDrawItem())) << "custom drawing switched off";

    // Checking colour levels unchecks opacity but does not touch custom drawing, which stays off
    // from the opacity click.
    click(form->cbColorLevels);
    EXPECT_TRUE(form->cbColorLevels->Checked());
    EXPECT_FALSE(form->cbOpacity->Checked());
    EXPECT_EQ(levelColors(w), ColourLevels);
    EXPECT_FALSE(form->cbCustomDraw->Checked()) << "custom drawing stays as it was";

    // With both level boxes off, the collection is emptied rather than set back to either table.
    click(form->cbColorLevels);
    EXPECT_FALSE(form->cbColorLevels->Checked());
    EXPECT_FALSE(form->cbOpacity->Checked());
    EXPECT_EQ(w->Colors()->Count(), 0) << "no levels at all";

    // Custom drawing was left off by the opacity click, so this click turns it on again and
    // reattaches the handler.
    click(form->cbCustomDraw);
    EXPECT_TRUE(static_cast<bool>(w->OnAdvancedCustomDrawItem()));
}

TEST_F(FullshowOptions, FreeCloudAndFrameLooksFollowTheBoxes)
{
    TWordSwarm *w = form->WordSwarm;
    // Unchecking fixed width gives a free cloud: the width drops from 224 to 0, hover enlarging
    // comes on, and fonts range from 8 to 42 so sizes can vary with value, where start-up uses 11
    // for both.
    click(form->cbFixedColWidth);
    EXPECT_EQ(w->FixedColWidth(), 0);
    EXPECT_TRUE(w->HoverEnlarge());
    EXPECT_EQ(w->Font()->Size(), 8);
    EXPECT_EQ(w->MaxFontSize(), 42);
    // All three frames must agree; the streamed messages say which rule failed.
    for (TTagItemFrame *f : {w->ItemFrame(), w->HoverFrame(), w->SelectedFrame()}) {
        EXPECT_EQ(f->RoundedSize(), 3) << "rounded native frames in a free cloud";
        EXPECT_EQ(f->FrameSize(), 1);
        EXPECT_EQ(f->BackColor(), clNone) << "custom drawing on: no frame backgrounds";
    }
    EXPECT_EQ(w->HoverStyle(), w->Font()->Style());

    // Without native frames the frames lose their border but keep a margin of 2, and hovering uses
    // bold underline.
    click(form->cbNativeFrames);
    for (TTagItemFrame *f : {w->ItemFrame(), w->HoverFrame(), w->SelectedFrame()}) {
        EXPECT_EQ(f->FrameSize(), 0);
        EXPECT_EQ(f->FrameMargin(), 2) << "room for the drawn backgrounds";
    }
    EXPECT_EQ(w->HoverStyle(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_TRUE(w->ShrinkDiacritic());

    // Once custom drawing is off as well, there are no drawn backgrounds to make room for, so the
    // margin drops to 0.
    click(form->cbCustomDraw);
    EXPECT_EQ(w->ItemFrame()->FrameMargin(), 0);
    click(form->cbNativeFrames);
    EXPECT_EQ(w->ItemFrame()->BackColor(), clNone);
    EXPECT_EQ(w->HoverFrame()->BackColor(), 0xA7D6FC);
    EXPECT_EQ(w->SelectedFrame()->BackColor(), clInfoBk);

    // Text that is no number turns fixed columns off although the box stays.
    click(form->cbFixedColWidth);
    // Checking the box again reads 224 back from the edit box.
    EXPECT_EQ(w->FixedColWidth(), 224);
    // Setting the text applies nothing by itself; the options only take effect when an option is
    // clicked.
    form->edFixedColWidth->SetText(QStringLiteral("wide"));
    click(form->cbLogScale); // any option applies them all
    EXPECT_TRUE(form->cbFixedColWidth->Checked());
    // Text that does not parse as a number gives a width of 0.
    EXPECT_EQ(w->FixedColWidth(), 0);
    EXPECT_FALSE(w->LogScale());
}

TEST_F(FullshowOptions, AlignmentAutoSizeAndEnabled)
{
    TWordSwarm *w = form->WordSwarm;
    // The combo starts at index 2 (taCenter); Key_Up moves it to index 1, which must select
    // taRightJustify.
    form->cbAlignment->SetFocus();
    QTest::keyClick(form->cbAlignment->Widget(), Qt::Key_Up);
    EXPECT_EQ(w->Alignment(), taRightJustify);

    // Auto-size docks the cloud to the top so it can grow taller than the scroll box; turning it
    // off returns the cloud to alClient.
    click(form->cbAutoSize);
    EXPECT_TRUE(w->AutoSize());
    EXPECT_EQ(w->Align(), alTop);
    click(form->cbAutoSize);
    EXPECT_EQ(w->Align(), alClient);

    // Enabled and speed sort both start on, so one click on each turns it off.
    click(form->cbEnabled);
    EXPECT_FALSE(w->Enabled());
    click(form->cbSpeedSort);
    EXPECT_FALSE(w->UseSpeedSort());
}

TEST_F(FullshowOptions, SortByValueOrdersHighestFirstWithTiesAlphabetical)
{
    TWordSwarm *w = form->WordSwarm;
    // Checking the box installs a compare handler and re-sorts; the wait cursor must be back to
    // default afterwards.
    click(form->cbSortByValue);
    ASSERT_TRUE(static_cast<bool>(w->OnCompareItems()));
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // china comes first, having the highest value among the countries.
    EXPECT_EQ(w->Items()->Items(0)->Caption(), QStringLiteral("china"));
    // ASSERT stops at the first pair out of order, and streaming i names the failing index.
    for (Integer i = 1; i < w->Items()->Count(); ++i)
        ASSERT_GE(w->Items()->Items(i - 1)->Value(), w->Items()->Items(i)->Value()) << i;

    // Counts are pear 3, fig 2, and 1 each for apple, date and kiwi; the three ties come out
    // alphabetical.
    parse(QStringLiteral("pear fig pear apple fig kiwi date pear"));
    EXPECT_EQ(itemList(), (QStringList{"pear=3", "fig=2", "apple=1", "date=1", "kiwi=1"}));

    // Loading while sorting by value loads without the alphabetical sort.
    click(form->sbLoadCities);
    EXPECT_FALSE(w->LoadingOptions()->AlphaSort());
    EXPECT_EQ(w->Items()->Items(0)->Caption(), QStringLiteral("shanghai"));

    // Unchecking removes the handler, so the next load sorts alphabetically again and abidjan
    // leads.
    click(form->cbSortByValue);
    EXPECT_FALSE(static_cast<bool>(w->OnCompareItems()));
    click(form->sbLoadCities);
    EXPECT_TRUE(w->LoadingOptions()->AlphaSort());
    EXPECT_EQ(w->Items()->Items(0)->Caption(), QStringLiteral("abidjan"));
}

TEST_F(FullshowOptions, ClickWithIncrementMinusFiveLowersTheValue)
{
    // The increment is set after the box is checked and still applies, so the click reads the edit
    // text at the moment of the click.
    click(form->cbIncr);
    form->edIncr->SetText(QStringLiteral("-5"));
    TWordSwarmItem *item = firstShown();
    const Int64 before = item->Value();
    // Two clicks at -5 each: a value of 100, for example, becomes 95 and then 90, and panel 4
    // shows "caption: value" each time.
    for (int i = 1; i <= 2; ++i) {
        // The pointer moves first so the item under it is the hover item when the click arrives.
        const QPoint at = itemCentre(item);
        QTest::mouseMove(cloud(), at);
        QTest::mouseClick(cloud(), Qt::LeftButton, {}, at);
        EXPECT_EQ(item->Value(), before - 5 * i);
        EXPECT_EQ(panel(4), QStringLiteral("%1: %2").arg(item->Caption()).arg(before - 5 * i));
    }
    // Without the box a click changes nothing.
    click(form->cbIncr);
    QTest::mouseClick(cloud(), Qt::LeftButton, {}, itemCentre(item));
    EXPECT_EQ(item->Value(), before - 10);
}

TEST_F(FullshowOptions, WheelTurnsOnePagePerNotchAndStopsAtTheLast)
{
    TWordSwarm *w = form->WordSwarm;
    // At least three pages are needed, so that stepping back from the last page lands on a page
    // other than the first.
    const Integer pages = w->PageCount();
    ASSERT_GT(pages, 2);
    const QPoint inside(w->Width() / 2, w->Height() / 2);
    // Each downward notch of -120 turns exactly one page, and the tab set follows; with 4 pages
    // the index goes 1, 2, 3.
    for (Integer p = 1; p < pages; ++p) {
        wheel(-120, inside);
        EXPECT_EQ(w->PageIndex(), p);
        EXPECT_EQ(form->tsPages->TabIndex(), p);
    }
    // An extra notch on the last page keeps the index where it is.
    wheel(-120, inside);
    EXPECT_EQ(w->PageIndex(), pages - 1) << "no page after the last";
    EXPECT_EQ(form->tsPages->TabIndex(), pages - 1);
    // One notch up goes back one page. The status bar counts from one, so with 4 pages index 2
    // shows "Page: 3/".
    wheel(120, inside);
    EXPECT_EQ(w->PageIndex(), pages - 2);
    EXPECT_TRUE(panel(0).startsWith(QStringLiteral("Page: %1/").arg(pages - 1))) << panel(0).toStdString();

    // Over the options page the wheel pages nothing.
    QWidget *options = form->TabSheet3->Widget();
    // The event goes to the options page widget, not to the cloud.
    QWheelEvent e(QPointF(5, 5), options->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(options, &e);
    EXPECT_EQ(w->PageIndex(), pages - 2);
}

TEST_F(FullshowOptions, WheelWithIncrementChangesTheHoverItem)
{
    click(form->cbIncr);
    form->edIncr->SetText(QStringLiteral("7"));
    TWordSwarmItem *item = firstShown();
    const Int64 before = item->Value();
    const QPoint at = itemCentre(item);
    // SetUp leaves the pointer over the status bar, so there is no hover item yet. With the
    // increment box checked, the wheel then neither changes a value nor turns a page.
    wheel(120, at);
    EXPECT_EQ(item->Value(), before) << "no hover item yet";
    EXPECT_EQ(form->WordSwarm->PageIndex(), 0) << "and no paging either";
    QTest::mouseMove(cloud(), at);
    ASSERT_EQ(form->WordSwarm->HoverItem(), item);
    // Each notch changes the value by the increment: +7, then -7 twice, ending at before - 7.
    wheel(120, at);
    EXPECT_EQ(item->Value(), before + 7);
    wheel(-120, at);
    wheel(-120, at);
    EXPECT_EQ(item->Value(), before - 7);
    EXPECT_EQ(panel(4), QStringLiteral("%1: %2").arg(item->Caption()).arg(before - 7));
}

TEST_F(FullshowOptions, WheelScrollsTheAutoSizedCloud)
{
    // A free, auto-sized cloud puts all 235 items on one page that is taller than the scroll box;
    // settle lets that layout finish.
    click(form->cbFixedColWidth);
    click(form->cbAutoSize);
    settle();
    TControlScrollBar *bar = form->ScrollBox->VertScrollBar();
    ASSERT_TRUE(bar->IsScrollBarVisible()) << "235 countries do not fit";
    EXPECT_GT(form->WordSwarm->Height(), form->ScrollBox->ClientHeight());
    EXPECT_EQ(form->WordSwarm->PageCount(), 1);
    const QPoint inside(20, 20);
    // One notch down scrolls the box by 24 pixels, which moves the cloud's Top to -24; two notches
    // up stop at 0, not at -24.
    wheel(-120, inside);
    EXPECT_EQ(bar->Position(), 24);
    EXPECT_EQ(form->WordSwarm->Top(), -24);
    wheel(120, inside);
    wheel(120, inside);
    EXPECT_EQ(bar->Position(), 0);
}

TEST_F(FullshowOptions, MissingDataFileReportsTheErrorAndKeepsTheItems)
{
    TWordSwarm *w = form->WordSwarm;
    const QStringList before = itemList();
    // Only the folder changes. Loading fails with one message naming the full path, the old items
    // stay, the cursor is restored and the total stays at 235.
    form->SetDataFolder(QStringLiteral("/nonexistent/fullshow-data"));
    click(form->sbLoadCities);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("/nonexistent/fullshow-data/Cities.csv")))
        << messages[0].toStdString();
    EXPECT_EQ(itemList(), before) << "the previous items stay";
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the wait cursor is gone";
    EXPECT_EQ(panel(3), QStringLiteral("Items total: 235"));
    EXPECT_EQ(w->Items()->Count(), 235);
}

// SetUp calls dataFolder before AfterConstruction, so overriding it here makes the start-up load
// fail.
class FullshowWithoutData : public FullshowWindow
{
protected:
    String dataFolder() const override { return QStringLiteral("/nonexistent/fullshow-data"); }
};

// The failed start-up load reports one message naming Country.csv and leaves zero items. Every
// other start-up step still runs: four levels, width 224, a no-match status and tabs matching the
// page count.
TEST_F(FullshowWithoutData, WindowOpensWithoutItemsAndSaysWhy)
{
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Country.csv"))) << messages[0].toStdString();
    EXPECT_EQ(form->WordSwarm->Items()->Count(), 0);
    EXPECT_TRUE(form->Widget()->isVisible());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The rest of start-up ran before the load.
    EXPECT_EQ(form->WordSwarm->Colors()->Count(), 4);
    EXPECT_EQ(form->WordSwarm->FixedColWidth(), 224);
    EXPECT_EQ(panel(1), QStringLiteral("This view did not match any item"));
    EXPECT_EQ(form->tsPages->Tabs()->Count(), form->WordSwarm->PageCount());
}

} // namespace
