// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The styles demo after start-up with the data it ships: the window as its
// form describes it, the tags loaded into the three clouds, every style
// listed and Mustang applied; and the data files beside the built program.
#include "StylebookTestSupport.h"
#include "framework/core/Files.h"
#include "framework/core/SysUtils.h"
#include <algorithm>

namespace {

using StylebookStartup = StylebookWindow;

// The style files that ship, by file name.
QStringList shippedStyleFiles()
{
    // Reads the source data folder, not the copy beside the program, and keeps only regular files
    // matching *.prm, sorted by name; both the start-up test and the build-tree test compare
    // against this list.
    QStringList out = QDir(StylebookDataFolder() + QStringLiteral("Styles"))
                          .entryList(QStringList{QStringLiteral("*.prm")}, QDir::Files, QDir::Name);
    return out;
}

TEST_F(StylebookStartup, StartUpLoadsTheTagsListsEveryStyleAndAppliesMustang)
{
    open();
    // Anything the demo reports during start-up lands in messages, so an empty list means loading
    // the tags and the styles raised no error.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(form->Caption(), TfrmMain::WindowCaption());
    EXPECT_EQ(form->Caption(), QStringLiteral("Demonstration of using the tag cloud stylers"));
    EXPECT_EQ(form->ClientWidth(), 900);
    EXPECT_EQ(form->ClientHeight(), 600);

    // Every cloud holds all the tags of the file, in caption order.
    for (TWordSwarm *cloud : clouds()) {
        SCOPED_TRACE(cloud->Name().toStdString());
        // A range rather than an exact count, so tags.csv can gain or lose a few rows without this
        // test changing.
        EXPECT_GE(cloud->Items()->Count(), 80);
        EXPECT_LE(cloud->Items()->Count(), 150);
        EXPECT_EQ(cloud->Items()->Count(), form->wordSwarm->Items()->Count());
        EXPECT_EQ(cloud->Styler(), form->wsStyler);
        // TColor keeps red in the low byte, so 0x001E2A2E is #2E2A1E, the background Mustang
        // applies to every cloud.
        EXPECT_EQ(cloud->Color(), TColor(0x001E2A2E));
        EXPECT_EQ(cloud->Font()->Color(), TColor(0x00839EA4)) << "Mustang.prm's #A49E83";
        EXPECT_EQ(cloud->Colors()->Count(), 6);
    }
    // The accented caption matches only if tags.csv was decoded as UTF-8.
    EXPECT_TRUE(form->wordSwarm->Items()->FindItem(QStringLiteral("crème brûlée"))) << "read as UTF-8";

    // One index entry per shipped file, each pointing at its file.
    const QStringList files = shippedStyleFiles();
    EXPECT_GE(files.size(), 12);
    // Equal counts hold only while no two shipped files give the same style name, since a repeated
    // name yields a single entry.
    EXPECT_EQ(index()->Items()->Count(), files.size());
    for (Integer i = 0; i < index()->Items()->Count(); ++i) {
        TWordSwarmItem *it = index()->Items()->Items(i);
        // Each entry's Hint holds the full path of its file, which is what the styler later loads.
        EXPECT_EQ(ExtractFilePath(it->Hint()), form->StylesFolder()) << it->Caption().toStdString();
        EXPECT_TRUE(files.contains(ExtractFileName(it->Hint()))) << it->Caption().toStdString();
    }
    // A copy sorted with AnsiCompareText must equal the names as listed, so the index must already
    // be in that order.
    EXPECT_EQ(styleNames(), [&] {
        QStringList sorted = styleNames();
        std::sort(sorted.begin(), sorted.end(),
                  [](const String &a, const String &b) { return AnsiCompareText(a, b) < 0; });
        return sorted;
    }()) << "sorted by name";
    // With "All styles" chosen no letter filters the index, so every name is shown.
    EXPECT_EQ(index()->SelectedLabel(), QStringLiteral("All styles"));
    EXPECT_EQ(shownNames(), styleNames());

    // Mustang chosen, loaded and applied.
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
    EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Mustang"));
    // The applied style was read from the file its index entry points at.
    EXPECT_EQ(form->wsStyler->FileName(), style("Mustang")->Hint());
    EXPECT_FALSE(form->wsStyler->IgnoreDimensions());
    EXPECT_FALSE(form->cbIgnoreDims->Checked());
    EXPECT_FALSE(form->cbMultiSelect->Checked());
}

TEST_F(StylebookStartup, WindowFollowsItsFormDescription)
{
    open();
    // The left panel spans the full 600-pixel client height.
    EXPECT_EQ(form->pLeft->BoundsRect(), Rect(0, 0, 246, 600));
    EXPECT_EQ(form->pLeft->BorderWidth(), 4);
    EXPECT_EQ(form->pLeft->BevelInner(), bvLowered);
    EXPECT_EQ(form->pLeft->BevelOuter(), bvNone);
    // Border 4 and a one-pixel bevel on each side.
    EXPECT_EQ(form->ksStyles->BoundsRect(), Rect(5, 5, 241, 595 - 51));
    // 51 pixels at the bottom hold the two check boxes, so the index ends at 595 - 51 = 544.
    EXPECT_EQ(form->pOptions->BoundsRect(), Rect(5, 595 - 51, 241, 595));
    EXPECT_EQ(form->Bevel1->Top(), 0);
    EXPECT_EQ(form->Bevel1->Shape(), bsTopLine);
    EXPECT_EQ(form->cbIgnoreDims->Left(), 6);
    EXPECT_EQ(form->cbIgnoreDims->Top(), 8);
    EXPECT_EQ(form->cbIgnoreDims->Caption(), QStringLiteral("Do not apply dimensional properties"));
    EXPECT_EQ(form->cbMultiSelect->Left(), 6);
    EXPECT_EQ(form->cbMultiSelect->Top(), 29);
    EXPECT_EQ(form->cbMultiSelect->Caption(), QStringLiteral("Allow multiple items to be selected"));
    EXPECT_TRUE(form->cbMultiSelect->ShowHint());
    EXPECT_EQ(form->cbMultiSelect->Hint(),
              QStringLiteral("Clicked items will be added to the selection until you click them again. Clear "
                             "selection by clicking an empty area.\r\nTest this on style with tag background "
                             "colors (like Berlin or Calm)."));

    EXPECT_EQ(form->splLeft->Left(), 246);
    EXPECT_FALSE(form->splLeft->AutoSnap());
    // The right-hand panel begins just past the splitter and runs to the client's right edge.
    EXPECT_EQ(form->Panel1->Left(), 246 + form->splLeft->Width());
    EXPECT_EQ(form->Panel1->Width(), 900 - form->Panel1->Left());
    // Inside Panel1: the large cloud, the bottom splitter, then the bottom panel.
    const Integer inner = form->Panel1->Width() - 10;
    // The large cloud stops 6 pixels above the 172-pixel bottom panel, at 417, leaving room for
    // the bottom splitter.
    EXPECT_EQ(form->wordSwarm->BoundsRect(), Rect(5, 5, 5 + inner, 595 - 172 - 6));
    EXPECT_EQ(form->splBottom->BoundsRect(), Rect(5, 595 - 172 - 6, 5 + inner, 595 - 172));
    EXPECT_EQ(form->pBottom->BoundsRect(), Rect(5, 595 - 172, 5 + inner, 595));
    // These rectangles are in pBottom's coordinates: the small cloud is 285 wide, Splitter1 takes
    // 285 to 291, and the fixed-column cloud fills the rest.
    EXPECT_EQ(form->wordSwarmSmall->BoundsRect(), Rect(0, 0, 285, 172));
    EXPECT_EQ(form->Splitter1->BoundsRect(), Rect(285, 0, 291, 172));
    EXPECT_EQ(form->wordSwarmFixed->BoundsRect(), Rect(291, 0, inner, 172));
    EXPECT_EQ(form->wordSwarmFixed->Alignment(), taLeftJustify);
    EXPECT_EQ(form->wordSwarmFixed->FixedColWidth(), 110);
    EXPECT_EQ(form->wordSwarm->FixedColWidth(), 0);

    // The bottom splitter resizes the bottom panel and with it the large cloud.
    QWidget *s = form->splBottom->Widget();
    // The press at y 3 and the move to y -37 drag the splitter 40 pixels up.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(100, 3));
    // Built by hand so that the move reports the left button as held while the drag lasts.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, -37), s->mapToGlobal(QPointF(100, -37)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &move);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(100, -37));
    settle();
    // 172 + 40 = 212, and the large cloud shrinks by the same 40: 595 - 212 - 6 - 5 = 372.
    EXPECT_EQ(form->pBottom->Height(), 212);
    EXPECT_EQ(form->wordSwarm->Height(), 595 - 212 - 6 - 5);
}

TEST_F(StylebookStartup, IndexSettingsAndLabels)
{
    open();
    TKeyShelf *k = index();
    EXPECT_EQ(k->LabelCount(), 27) << "All styles and A to Z";
    EXPECT_EQ(k->LabelCaption(0), QStringLiteral("All styles"));
    EXPECT_EQ(k->LabelCaption(26), QStringLiteral("Z"));
    EXPECT_EQ(k->Alignment(), taLeftJustify);
    EXPECT_EQ(k->Direction(), wsdVertical);
    EXPECT_EQ(k->FixedColWidth(), 100);
    EXPECT_EQ(k->ColSpacing(), 1);
    EXPECT_EQ(k->RowSpacing(), 1);
    EXPECT_EQ(k->Font()->Size(), 8);
    EXPECT_EQ(k->LabelFont()->Size(), 9);
    EXPECT_EQ(k->HoverFrame()->FrameStyle(), psDot);
    EXPECT_EQ(k->SelLabelStyle(), TFontStyles{fsBold});
    // Without a styler the index keeps the look set here whatever style is applied to the clouds.
    EXPECT_EQ(k->Styler(), nullptr) << "the index is not styled";
    // Labels with no style are greyed; M (Mustang) is not.
    for (Integer i = 1; i < k->LabelCount(); ++i) {
        const String letter = k->LabelCaption(i);
        bool any = false;
        for (const String &n : styleNames())
            any = any || n.startsWith(letter, Qt::CaseInsensitive);
        EXPECT_EQ(k->LabelMetrics(i)->Enabled, any) << letter.toStdString();
    }
}

// The program finds its data beside itself: the build copies the item file,
// the style folder and its README there.
TEST(StylebookBuildTree, DataFilesLieBesideTheProgram)
{
    // WS_STYLEBOOK_DIR comes from the build as the folder of the built program.
    const String built = QStringLiteral(WS_STYLEBOOK_DIR "/");
    QStringList files{QStringLiteral("tags.csv"), QStringLiteral("README.md"),
                      QStringLiteral("Styles/README.md")};
    for (const String &f : shippedStyleFiles())
        files << QStringLiteral("Styles/") + f;
    // Each file must open in both places and match byte for byte; a missing file stops the test at
    // once.
    for (const String &f : files) {
        QFile source(StylebookDataFolder() + f), copy(built + f);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << f.toStdString();
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << f.toStdString();
        EXPECT_EQ(copy.readAll(), source.readAll()) << f.toStdString();
    }
    // Comparing the whole listing also catches extra .prm files left in the built folder, which
    // the program would list as styles.
    const QStringList builtStyles =
        QDir(built + QStringLiteral("Styles"))
            .entryList(QStringList{QStringLiteral("*.prm")}, QDir::Files, QDir::Name);
    EXPECT_EQ(builtStyles, shippedStyleFiles());
}

} // namespace
