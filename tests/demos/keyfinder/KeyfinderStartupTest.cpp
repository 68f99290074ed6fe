// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Start-up: the document beside the program, its keywords in both controls,
// custom labels on; a missing start document and one that cannot be read.
#include "KeyfinderTestSupport.h"
#include "support/FileSupport.h"
#include <QTemporaryDir>

namespace {

using KeyfinderStartup = KeyfinderWindow;

TEST_F(KeyfinderStartup, ShowsTheStartDocumentAndItsKeywords)
{
    EXPECT_EQ(form->Caption(), TfrmMain::WindowCaption());
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("TKeyShelf")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(form->reDoc->Text(), StartDocumentText());
    EXPECT_EQ(form->odFile->FileName(), KeyfinderDataFolder() + TfrmMain::StartDocumentName());
    EXPECT_EQ(form->odFile->Filter(), QStringLiteral("Test documents (*.rtf, *.txt)|*.rtf;*.txt"));

    // Both controls hold the same keywords with the same counts, in caption order.
    const QStringList keywords = itemList(form->ksABC);
    EXPECT_EQ(keywords.size(), 551);
    EXPECT_EQ(itemList(form->wordSwarm), keywords);
    TWordSwarmItems *items = form->ksABC->Items();
    for (Integer i = 0; i < items->Count(); ++i) {
        const String caption = items->Items(i)->Caption();
        EXPECT_GE(caption.size(), 2) << caption.toStdString();
        EXPECT_EQ(caption, AnsiLowerCase(caption));
        EXPECT_EQ(items->Items(i)->Tag(), 0);
        if (i > 0) {
            EXPECT_LE(AnsiCompareText(items->Items(i - 1)->Caption(), caption), 0) << caption.toStdString();
        }
    }
    for (const char *absent : {"a", "the", "and", "of", "which", "i", "x", "s", "t"})
        EXPECT_EQ(items->FindItem(QString::fromLatin1(absent)), nullptr) << absent;
    EXPECT_EQ(item(form->ksABC, "halo")->Value(), 3);
    EXPECT_EQ(item(form->ksABC, "dvořák")->Value(), 2);
    EXPECT_EQ(item(form->ksABC, "café")->Value(), 1);

    // The list marks the first keyword of each initial, in its sorted order.
    const QStringList firsts = taggedCaptions(form->wordSwarm);
    EXPECT_EQ(firsts.mid(0, 5), (QStringList{"above", QString::fromUtf8("ångström"), "another", "back",
                                             QString::fromUtf8("café")}));
    EXPECT_TRUE(firsts.contains(QString::fromUtf8("łódź")));
    EXPECT_TRUE(firsts.contains(QString::fromUtf8("λόγος")));

    // Custom labels with "All words" chosen, page tabs, labels on top.
    EXPECT_TRUE(form->cbCustomLabels->Checked());
    EXPECT_EQ(form->ksABC->LabelCount(), 28);
    EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("All words"));
    EXPECT_TRUE(form->ksABC->ShowPageNumbers());
    EXPECT_EQ(form->ksABC->PageNumberStyle(), pnsTabs);
    EXPECT_EQ(form->ksABC->LabelsPosition(), tlpTop);
    EXPECT_GT(form->ksABC->PageCount(), 5) << "several index pages";
    // Letters no keyword begins with are greyed.
    for (Integer i = 2; i < form->ksABC->LabelCount(); ++i) {
        const String letter = form->ksABC->LabelCaption(i);
        EXPECT_EQ(form->ksABC->LabelMetrics(i)->Enabled, !QStringLiteral("JQXZ").contains(letter))
            << letter.toStdString();
    }
    // The list grows sideways in its scroll box.
    EXPECT_TRUE(form->wordSwarm->AutoSize());
    EXPECT_TRUE(form->wordSwarm->UseSpeedSort());
    EXPECT_TRUE(form->ksABC->UseSpeedSort());
    EXPECT_GT(form->wordSwarm->Width(), form->ScrollBox->ClientWidth());
    EXPECT_TRUE(form->ScrollBox->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// The list is as wide as its columns from the first layout on, and the
// scroll box's range takes all of it in: the last column (the Y words and
// the Greek ones) scrolls into view without a parse first, and a parse
// changes nothing.
TEST_F(KeyfinderStartup, TheListScrollsToItsLastColumn)
{
    TWordSwarm *list = form->wordSwarm;
    TControlScrollBar *bar = form->ScrollBox->HorzScrollBar();
    auto contentRight = [&] {
        Integer right = 0;
        for (Integer i = 0; i < list->Items()->Count(); ++i)
            if (TWordSwarmItem *it = list->Items()->Items(i); it->Visible())
                right = std::max(right, it->HoverFrameRect().Right);
        return right;
    };
    ASSERT_TRUE(bar->IsScrollBarVisible());
    const Integer width = list->Width();
    EXPECT_EQ(width, contentRight() + list->Padding()->Right());

    // Scrolled to the end, every keyword's right edge is inside the box.
    const Integer unscrolledLeft = list->Left() + bar->Position();
    bar->SetPosition(bar->Range());
    settle();
    const Integer scrolled = unscrolledLeft - list->Left();
    EXPECT_EQ(scrolled, bar->Range() - form->ScrollBox->ClientWidth());
    for (const char *caption : {"you", "your", "yourself", "λόγος"}) {
        TWordSwarmItem *it = item(list, caption);
        ASSERT_NE(it, nullptr);
        EXPECT_LE(it->HoverFrameRect().Right - scrolled, form->ScrollBox->ClientWidth()) << caption;
        EXPECT_GE(it->HoverFrameRect().Left - scrolled, 0) << caption;
    }
    EXPECT_LE(contentRight() - scrolled, form->ScrollBox->ClientWidth());

    click(form->sbParse);
    settle();
    EXPECT_EQ(list->Width(), width);
}

class KeyfinderWithoutStartDocument : public KeyfinderWindow
{
protected:
    String dataFolder() const override { return folder.path(); }
    QTemporaryDir folder;
};

TEST_F(KeyfinderWithoutStartDocument, OpensEmptyAndSaysNothing)
{
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form->reDoc->Text().isEmpty());
    EXPECT_EQ(form->ksABC->Items()->Count(), 0);
    EXPECT_EQ(form->wordSwarm->Items()->Count(), 0);
    EXPECT_TRUE(form->odFile->FileName().isEmpty());
    EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("All words"));
}

class KeyfinderUnreadableStartDocument : public KeyfinderWindow
{
protected:
    String dataFolder() const override
    {
        EXPECT_TRUE(MakeUnopenableFile(folder.path() + QLatin1Char('/') + TfrmMain::StartDocumentName()));
        return folder.path();
    }
    QTemporaryDir folder;
};

TEST_F(KeyfinderUnreadableStartDocument, ReportsTheErrorAndOpensAllTheSame)
{
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot open file"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(TfrmMain::StartDocumentName())) << messages[0].toStdString();
    EXPECT_TRUE(form->Widget()->isVisible());
    EXPECT_TRUE(form->reDoc->Text().isEmpty());
    EXPECT_EQ(form->ksABC->Items()->Count(), 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace
