// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Choosing a style in the index: all three clouds take it, the index takes
// its colours from the large cloud only, and a style whose file has gone
// changes nothing, its selection included.
#include "StylebookTestSupport.h"

namespace {

using StylebookApply = StylebookWindow;

TEST_F(StylebookApply, ClickedStyleDressesAllThreeCloudsAndTheIndexFollowsTheLargeOne)
{
    open();
    clickStyle("Calm");
    EXPECT_EQ(selectedStyle(), QStringLiteral("Calm"));
    EXPECT_EQ(form->wsStyler->FileName(), style("Calm")->Hint());
    for (TWordSwarm *cloud : clouds()) {
        SCOPED_TRACE(cloud->Name().toStdString());
        EXPECT_EQ(cloud->Color(), TColor(0x00E8F0F3)) << "#F3F0E8";
        EXPECT_EQ(cloud->Font()->Name(), QStringLiteral("Calibri"));
        ASSERT_EQ(cloud->Colors()->Count(), 6);
        EXPECT_EQ(cloud->Colors()->Items(0)->BackColor(), TColor(0x00EAECE4)) << "#E4ECEA";
        EXPECT_EQ(cloud->ItemFrame()->RoundedSize(), 12);
    }
    // The index: background and text from the large cloud, labels, hover
    // and the chosen label's frame in its last level's colour, corners as
    // its hover frame's.
    TKeyShelf *k = index();
    TWordSwarm *big = form->wordSwarm;
    const TColor last = big->Colors()->Items(5)->Color();
    EXPECT_EQ(k->Color(), big->Color());
    EXPECT_EQ(k->Font()->Color(), big->Font()->Color());
    EXPECT_EQ(k->LabelFont()->Color(), last);
    EXPECT_EQ(k->HoverColor(), last);
    EXPECT_EQ(k->SelLabelFrame()->FrameColor(), last);
    for (TTagItemFrame *f : {k->SelLabelFrame(), k->HoverFrame(), k->SelectedFrame()})
        EXPECT_EQ(f->RoundedSize(), 12);

    // Back to the first style: the index follows again.
    clickStyle("Mustang");
    EXPECT_EQ(k->Color(), TColor(0x001E2A2E));
    EXPECT_EQ(k->LabelFont()->Color(), TColor(0x00F7F9F9)) << "#F9F9F7";
    EXPECT_EQ(k->SelLabelFrame()->RoundedSize(), 0);
}

// Only a style applied to the large cloud recolours the index.
TEST_F(StylebookApply, StylesAppliedToTheOtherCloudsLeaveTheIndexAlone)
{
    open();
    TKeyShelf *k = index();
    k->SetColor(clRed);
    k->LabelFont()->SetColor(clLime);
    form->wsStyler->ApplyStyle(form->wordSwarmSmall);
    form->wsStyler->ApplyStyle(form->wordSwarmFixed);
    EXPECT_EQ(k->Color(), clRed);
    EXPECT_EQ(k->LabelFont()->Color(), clLime);
    form->wsStyler->ApplyStyle(form->wordSwarm);
    EXPECT_EQ(k->Color(), TColor(0x001E2A2E));
    EXPECT_EQ(k->LabelFont()->Color(), TColor(0x00F7F9F9));

    // A style without colour levels gives the labels the font colour.
    form->wsStyler->Params()->SetText(QStringLiteral("Color=#FFFFFF\nFont_Color=#123456\n"));
    EXPECT_EQ(form->wordSwarm->Colors()->Count(), 0);
    EXPECT_EQ(k->LabelFont()->Color(), TColor(0x00563412));
}

// A click on a style whose file has gone keeps the style that is on, and
// shows that one as chosen.
TEST_F(StylebookApply, VanishedStyleFileKeepsThePreviousChoice)
{
    scratch();
    addStyle("Mustang.prm", PlainStyle("Mustang", "#102030", "#C0C0C0"));
    addStyle("Calm.prm", PlainStyle(nullptr, "#EEF2F0", "#335544"));
    addStyle("Berlin.prm", PlainStyle("Berlin", "#E9E7E2", "#111111"));
    open(tmp.path());
    clickStyle("Calm");
    ASSERT_EQ(selectedStyle(), QStringLiteral("Calm"));
    const String calmFile = form->wsStyler->FileName();

    ASSERT_TRUE(QFile::remove(stylePath("Berlin.prm")));
    clickStyle("Berlin");
    EXPECT_EQ(selectedStyle(), QStringLiteral("Calm"));
    EXPECT_EQ(form->wsStyler->FileName(), calmFile);
    for (TWordSwarm *cloud : clouds())
        EXPECT_EQ(cloud->Color(), TColor(0x00F0F2EE));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // The others still apply.
    clickStyle("Mustang");
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
    EXPECT_EQ(form->wordSwarm->Color(), TColor(0x00302010));
}

} // namespace
