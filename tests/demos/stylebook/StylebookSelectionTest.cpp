// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Clicking tags in the clouds: one selected tag at a time, or with "Allow
// multiple items to be selected" a growing selection that a second click
// on a tag shrinks and a click on an empty spot clears; the selected look
// shows in the picture.
#include "StylebookTestSupport.h"
#include "support/PixelSupport.h"

namespace {

using StylebookSelection = StylebookWindow;

QStringList selectedCaptions(TWordSwarm *cloud)
{
    QStringList out;
    for (Integer i = 0; i < cloud->Items()->Count(); ++i)
        if (cloud->Items()->Items(i)->Selected())
            out << cloud->Items()->Items(i)->Caption();
    return out;
}

TEST_F(StylebookSelection, WithoutMultipleSelectionOneTagIsChosen)
{
    open(scratch());
    for (TWordSwarm *cloud : clouds()) {
        SCOPED_TRACE(cloud->Name().toStdString());
        TWordSwarmItem *a = shownItem(cloud, 0);
        TWordSwarmItem *b = shownItem(cloud, a->Index() + 1);
        ASSERT_TRUE(a && b);
        clickAt(cloud, itemCentre(cloud, a));
        EXPECT_EQ(cloud->SelectedItem(), a);
        clickAt(cloud, itemCentre(cloud, b));
        EXPECT_EQ(cloud->SelectedItem(), b);
        EXPECT_TRUE(selectedCaptions(cloud).isEmpty()) << "no tag keeps a selected flag";
        // An empty spot leaves the choice as it is.
        clickAt(cloud, emptySpot(cloud));
        EXPECT_EQ(cloud->SelectedItem(), b);
    }
}

TEST_F(StylebookSelection, MultipleSelectionGrowsShrinksAndClears)
{
    open(scratch());
    click(form->cbMultiSelect);
    ASSERT_TRUE(form->cbMultiSelect->Checked());
    TWordSwarm *cloud = form->wordSwarm;
    TWordSwarmItem *a = cloud->Items()->FindItem(QStringLiteral("anise"));
    TWordSwarmItem *d = cloud->Items()->FindItem(QStringLiteral("dill"));
    TWordSwarmItem *m = cloud->Items()->FindItem(QStringLiteral("mint"));
    ASSERT_TRUE(a && d && m);

    for (TWordSwarmItem *it : {a, d, m})
        clickAt(cloud, itemCentre(cloud, it));
    EXPECT_EQ(selectedCaptions(cloud), (QStringList{"anise", "dill", "mint"}));
    EXPECT_EQ(cloud->SelectedItem(), m);

    clickAt(cloud, itemCentre(cloud, d));
    EXPECT_EQ(selectedCaptions(cloud), (QStringList{"anise", "mint"}));
    EXPECT_EQ(cloud->SelectedItem(), nullptr);

    // The right button on an empty spot clears nothing; the left one all.
    clickAt(cloud, emptySpot(cloud), Qt::RightButton);
    EXPECT_EQ(selectedCaptions(cloud), (QStringList{"anise", "mint"}));
    clickAt(cloud, emptySpot(cloud));
    EXPECT_TRUE(selectedCaptions(cloud).isEmpty());
    EXPECT_EQ(cloud->SelectedItem(), nullptr);
    EXPECT_TRUE(selectedCaptions(form->wordSwarmSmall).isEmpty()) << "the other clouds untouched";

    // Unchecked again: clicks choose one tag, and a flagged tag stays flagged.
    clickAt(cloud, itemCentre(cloud, a));
    click(form->cbMultiSelect);
    clickAt(cloud, itemCentre(cloud, m));
    EXPECT_EQ(selectedCaptions(cloud), QStringList{"anise"});
    EXPECT_EQ(cloud->SelectedItem(), m);
    clickAt(cloud, emptySpot(cloud));
    EXPECT_EQ(selectedCaptions(cloud), QStringList{"anise"});
}

// With the tag backgrounds of Calm, the selected tags show in their own
// fill, one the tags do not use.
TEST_F(StylebookSelection, SelectedTagsShowInTheStylesSelectedLook)
{
    open();
    clickStyle("Calm");
    click(form->cbMultiSelect);
    TWordSwarm *cloud = form->wordSwarm;
    const TColor fill = cloud->SelectedFrame()->BackColor();
    ASSERT_EQ(fill, TColor(0x005A8EE0)) << "#E08E5A";
    TWordSwarmItem *a = shownItem(cloud, 0);
    TWordSwarmItem *b = shownItem(cloud, a->Index() + 3);
    clickAt(cloud, itemCentre(cloud, a));
    clickAt(cloud, itemCentre(cloud, b));
    // The pointer leaves, so that no tag wears the hover look.
    QTest::mouseMove(form->pOptions->Widget(), QPoint(form->pOptions->Width() - 2, 40));
    settle();

    const QImage img = cloud->Widget()->grab().toImage();
    auto fillPixels = [&](const TWordSwarmItem *it) {
        int n = 0;
        const TRect f = it->FrameRect();
        for (int y = f.Top; y < f.Bottom; ++y)
            for (int x = f.Left; x < f.Right; ++x)
                n += NearColor(PixelColor(img, x, y), fill, 6);
        return n;
    };
    EXPECT_GT(fillPixels(a), a->FrameRect().Width() * a->FrameRect().Height() / 3);
    EXPECT_GT(fillPixels(b), b->FrameRect().Width() * b->FrameRect().Height() / 3);
    TWordSwarmItem *other = shownItem(cloud, a->Index() + 1);
    EXPECT_EQ(fillPixels(other), 0);
}

} // namespace
