// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label demo driven through its window: selecting nodes in the
// tree shows their paths, clicking a segment cuts the path back to it, the
// delimiter box changes the drawing, and clicks on the content label grow
// and shrink the path's font.
#include "CrumbshowTestSupport.h"

namespace {

using CrumbshowDrive = CrumbshowWindow;

TEST_F(CrumbshowDrive, SelectingANodeShowsItsPath)
{
    clickNode("Consulting");
    EXPECT_EQ(form->tvTree->Selected(), node("Consulting"));
    EXPECT_EQ(form->lbPath->Caption(), QStringLiteral("Services tree\\Consulting"));
    EXPECT_EQ(segments(), QStringList({"Services tree", "Consulting"}));
    EXPECT_EQ(form->lbContent->Caption(), QStringLiteral("Currently selected node: \r\nConsulting"));
    // One arrow between the two segments, in the wayline colour.
    const QImage img = pathImage();
    EXPECT_GT(countColour(img, gapAfter(0), clWindowText, 0), 6);
    EXPECT_EQ(
        countColour(img, QRect(form->lbPath->SegmentRect(1).Right, 0, 200, img.height()), clWindowText, 0),
        0);

    clickNode("Eclipse CDT");
    EXPECT_EQ(segments(), QStringList({"Product tree", "Developer tools", "Eclipse", "Eclipse CDT"}));
    EXPECT_EQ(TfrmMain::NodePath(node("Eclipse CDT"), QStringLiteral("\\")), form->lbPath->Caption());

    // Without a node: no path, and the content label says so.
    form->tvTree->SetSelected(nullptr);
    settle();
    EXPECT_EQ(form->lbPath->Caption(), String());
    EXPECT_EQ(form->lbPath->SegmentCount(), 0);
    EXPECT_EQ(form->lbContent->Caption(), QStringLiteral("No item selected!"));
}

TEST_F(CrumbshowDrive, NodePathAndFindChild)
{
    EXPECT_EQ(TfrmMain::NodePath(nullptr, QStringLiteral("/")), String());
    EXPECT_EQ(TfrmMain::NodePath(node("Product tree"), QStringLiteral("/")), QStringLiteral("Product tree"));
    EXPECT_EQ(TfrmMain::NodePath(node("Eclipse JDT"), QStringLiteral(" > ")),
              QStringLiteral("Product tree > Developer tools > Eclipse > Eclipse JDT"));
    EXPECT_EQ(form->FindChild(nullptr, QStringLiteral("services TREE")), node("Services tree"));
    EXPECT_EQ(form->FindChild(node("Developer tools"), QStringLiteral("kdevelop")), node("KDevelop"));
    EXPECT_EQ(form->FindChild(node("Developer tools"), QStringLiteral("Eclipse JDT")), nullptr)
        << "children only";
    EXPECT_EQ(form->FindChild(node("Consulting"), QStringLiteral("x")), nullptr);
}

TEST_F(CrumbshowDrive, ClickingASegmentCutsThePathBack)
{
    clickNode("7-Zip");
    ASSERT_EQ(segments(), QStringList({"Product tree", "Utilities", "7-Zip"}));
    clickSegment(1);
    EXPECT_EQ(form->tvTree->Selected(), node("Utilities"));
    EXPECT_TRUE(node("Utilities")->Focused());
    EXPECT_EQ(segments(), QStringList({"Product tree", "Utilities"}));
    EXPECT_EQ(form->lbPath->HoverIndex(), -1) << "the new caption ends the hover";

    clickSegment(0);
    EXPECT_EQ(form->tvTree->Selected(), node("Product tree"));
    EXPECT_EQ(segments(), QStringList({"Product tree"}));
    EXPECT_EQ(form->lbContent->Caption(), QStringLiteral("Currently selected node: \r\nProduct tree"));

    // The last segment selects its own node again: nothing changes.
    clickSegment(0);
    EXPECT_EQ(form->tvTree->Selected(), node("Product tree"));
}

TEST_F(CrumbshowDrive, SegmentsMatchingNoNodeEndTheWalk)
{
    clickNode("KDevelop");
    // A path whose middle part names no node: the walk stops before it.
    form->lbPath->SetCaption(QStringLiteral("Product tree\\Nowhere\\KDevelop"));
    settle();
    clickSegment(2);
    EXPECT_EQ(form->tvTree->Selected(), node("Product tree"));
    // Found without regard to case.
    form->lbPath->SetCaption(QStringLiteral("SERVICES TREE\\development"));
    settle();
    clickSegment(1);
    EXPECT_EQ(form->tvTree->Selected(), node("Development"));
    // Not even the first part names a root: nothing is selected.
    form->lbPath->SetCaption(QStringLiteral("Elsewhere\\Development"));
    settle();
    clickSegment(1);
    EXPECT_EQ(form->tvTree->Selected(), node("Development"));
    EXPECT_EQ(form->lbPath->Caption(), QStringLiteral("Elsewhere\\Development"));
}

TEST_F(CrumbshowDrive, DelimiterBoxChangesTheDrawing)
{
    clickNode("GnuCash");
    const QImage arrow = pathImage();
    const int arrowInk = countColour(arrow, gapAfter(0), clWindowText, 100);

    // Picked from the list with the keyboard: Arrow, then the guillemet.
    QComboBox *combo = form->cbWaylineDelim->ComboBox();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    settle();
    EXPECT_EQ(form->cbWaylineDelim->Text(), QString(QChar(0xBB)));
    EXPECT_EQ(form->lbPath->WaylineDelimiter(), QStringLiteral("  ") + QChar(0xBB) + QStringLiteral("  "));
    const QImage guillemet = pathImage();
    EXPECT_NE(guillemet, arrow);
    EXPECT_GT(countColour(guillemet, gapAfter(0), clWindowText, 100), arrowInk) << "the enlarged glyph";

    struct Case
    {
        const char *typed;
        String delimiter;
    } cases[] = {
        {"-->", QStringLiteral("-->")},     {"-", QStringLiteral("  -  ")},
        {"::", QStringLiteral("  ::  ")},   {"arrow", QStringLiteral("  a  ")},
        {"ARROW", QStringLiteral("  a  ")}, {"", QStringLiteral("    ")},
    };
    for (const Case &c : cases) {
        typeDelimiter(c.typed);
        EXPECT_EQ(form->lbPath->WaylineDelimiter(), c.delimiter) << c.typed;
        // The second segment starts after the first and the gap.
        const Integer gap = GetTextExtent(*form->lbPath->Font(), c.delimiter).cx;
        EXPECT_EQ(form->lbPath->SegmentRect(1).Left, form->lbPath->SegmentRect(0).Right + gap) << c.typed;
    }
    typeDelimiter("arrow");
    EXPECT_EQ(pathImage(), arrow);
}

TEST_F(CrumbshowDrive, ContentClicksGrowAndShrinkThePath)
{
    clickNode("LibreOffice");
    QWidget *content = form->lbContent->Widget();
    TFont *font = form->lbPath->Font();
    const Integer start = font->Size();
    const Integer startWidth = form->lbPath->SegmentRect(2).Right;
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(font->Size(), start + 1);
    EXPECT_GT(form->lbPath->SegmentRect(2).Right, startWidth) << "the segments follow the font";
    EXPECT_GT(form->lbPath->Height(), 0);
    QTest::mouseClick(content, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(font->Size(), start);

    // Shrinking stops at one point: the path never jumps back to the
    // default size.
    Integer height = form->lbPath->Height();
    for (Integer i = 0; i < start + 5; ++i) {
        QTest::mouseClick(content, Qt::RightButton, {}, QPoint(20, 20));
        EXPECT_GE(font->Size(), 1);
        EXPECT_LE(form->lbPath->Height(), height) << i;
        height = form->lbPath->Height();
    }
    EXPECT_EQ(font->Size(), 1);
    EXPECT_NE(font->Height(), 0);
    QTest::mouseClick(content, Qt::MiddleButton, {}, QPoint(20, 20));
    EXPECT_EQ(font->Size(), 1);
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(font->Size(), 2);
}

} // namespace
