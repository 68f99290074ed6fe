// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label demo as it starts: the window from its form description,
// the tree of 16 nodes fully expanded with nothing selected, the labels
// with their design captions, the desktop font and the navy path.
#include "CrumbshowTestSupport.h"

namespace {

using CrumbshowStartup = CrumbshowWindow;

TEST_F(CrumbshowStartup, WindowAndControls)
{
    EXPECT_EQ(form->ClientWidth(), 643);
    EXPECT_EQ(form->ClientHeight(), 348);
    EXPECT_EQ(form->Caption(), TfrmMain::WindowCaption());
    EXPECT_TRUE(form->DesktopFont());
    EXPECT_EQ(form->pLeft->Width(), 185);
    EXPECT_EQ(form->tvTree->Parent(), form->pLeft);
    EXPECT_EQ(form->tvTree->Width(), 185);
    EXPECT_FALSE(form->tvTree->HideSelection());
    EXPECT_EQ(form->tvTree->Indent(), 19);
    EXPECT_FALSE(form->Splitter1->AutoSnap());
    EXPECT_EQ(form->pMain->BorderWidth(), 6);
    EXPECT_EQ(form->pPath->Height(), 31);
    EXPECT_EQ(form->pOptions->Height(), 41);
    EXPECT_EQ(form->cbWaylineDelim->Width(), 145);

    TWaylineLabel *lb = form->lbPath;
    EXPECT_EQ(lb->Align(), alTop);
    EXPECT_EQ(lb->Width(), form->pPath->ClientWidth());
    EXPECT_EQ(lb->HoverColor(), clBlue);
    EXPECT_EQ(lb->HoverStyle(), TFontStyles{fsUnderline});
    EXPECT_EQ(lb->WaylineColor(), clWindowText);
    EXPECT_EQ(lb->PathDelimiter(), QStringLiteral("\\"));
    EXPECT_EQ(lb->WaylineDelimiter(), QStringLiteral("  a  "));
    // The desktop font, in navy, taken by the path label alone.
    EXPECT_EQ(lb->Font()->Name(), form->Font()->Name());
    EXPECT_EQ(lb->Font()->Size(), form->Font()->Size());
    EXPECT_EQ(lb->Font()->Color(), clNavy);
    EXPECT_FALSE(lb->ParentFont());
    EXPECT_EQ(form->lbContent->Font()->Color(), form->Font()->Color());
    EXPECT_TRUE(form->lbContent->WordWrap());

    EXPECT_EQ(form->cbWaylineDelim->Text(), QStringLiteral("Arrow"));
    const QStringList items = form->cbWaylineDelim->Items()->ToStringList();
    EXPECT_EQ(items, QStringList({QStringLiteral("Arrow"), QString(QChar(0xBB)), QString(QChar(0xAB)),
                                  QString(QChar(0x203A)), QString(QChar(0x2039)), QStringLiteral(">"),
                                  QStringLiteral("<"), QStringLiteral("::"), QStringLiteral(":")}));
}

TEST_F(CrumbshowStartup, TreeOfSixteenNodesOpenWithNothingSelected)
{
    TTreeNodes *items = form->tvTree->Items();
    ASSERT_EQ(items->Count(), 16);
    TTreeNode *product = items->GetFirstNode();
    ASSERT_TRUE(product);
    EXPECT_EQ(product->Text(), QStringLiteral("Product tree"));
    TTreeNode *services = product->getNextSibling();
    ASSERT_TRUE(services);
    EXPECT_EQ(services->Text(), QStringLiteral("Services tree"));
    EXPECT_EQ(services->getNextSibling(), nullptr);

    // Children per node, in tree order: the two groups' shapes.
    auto childTexts = [](TTreeNode *n) {
        QStringList out;
        for (TTreeNode *c = n->getFirstChild(); c; c = c->getNextSibling())
            out << c->Text();
        return out;
    };
    EXPECT_EQ(childTexts(product), QStringList({"Business tools", "Developer tools", "Utilities"}));
    EXPECT_EQ(product->Item(0)->Count(), 3);
    TTreeNode *dev = product->Item(1);
    ASSERT_EQ(dev->Count(), 2);
    EXPECT_EQ(dev->Item(0)->Count(), 2) << "the suite with its two environments";
    EXPECT_EQ(dev->Item(1)->Count(), 0);
    EXPECT_EQ(product->Item(2)->Count(), 2);
    EXPECT_EQ(childTexts(services), QStringList({"Development", "Consulting"}));
    // No caption holds the path delimiter, so every path splits back into
    // its nodes.
    for (Integer i = 0; i < items->Count(); ++i) {
        EXPECT_FALSE(items->Item(i)->Text().contains(QLatin1Char('\\')));
        if (items->Item(i)->HasChildren()) {
            EXPECT_TRUE(items->Item(i)->Expanded()) << items->Item(i)->Text().toStdString();
        }
    }

    EXPECT_EQ(form->tvTree->Selected(), nullptr);
    EXPECT_EQ(form->lbPath->Caption(), QStringLiteral("lbPath"));
    EXPECT_EQ(form->lbContent->Caption(), QStringLiteral("lbContent"));
}

} // namespace
