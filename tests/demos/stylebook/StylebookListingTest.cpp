// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Filling the style index from the styles folder: names from "_stylename"
// or from the file name, one entry per name, files that cannot be read left
// out, no folder at all, a missing item file, and re-reading the folder on
// a double click.
#include "StylebookTestSupport.h"
#include "framework/core/Files.h"
#include <unistd.h>

namespace {

using StylebookListing = StylebookWindow;

TEST_F(StylebookListing, TwoFilesWithOneStyleNameGiveOneEntryForTheFileFoundLater)
{
    scratch();
    addStyle("Mustang.prm", PlainStyle("Mustang", "#102030", "#C0C0C0"));
    addStyle("Dusk-a.prm", PlainStyle("Dusk", "#301020", "#E0D0C0"));
    addStyle("Dusk-b.prm", PlainStyle("  Dusk ", "#203010", "#C0D0E0"));
    open(tmp.path());

    TStringList found;
    TfrmMain::FindStyleFiles(form->StylesFolder(), &found);
    ASSERT_EQ(found.Count(), 3);
    String later;
    for (Integer i = 0; i < found.Count(); ++i)
        if (found[i].contains(QStringLiteral("Dusk")))
            later = found[i];

    EXPECT_EQ(styleNames(), (QStringList{"Dusk", "Mustang"}));
    EXPECT_EQ(style("Dusk")->Hint(), later);
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));

    clickStyle("Dusk");
    EXPECT_EQ(form->wsStyler->FileName(), later);
    EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Dusk"));
}

TEST_F(StylebookListing, FileWithoutStyleNameListsUnderItsFileName)
{
    scratch();
    addStyle("Calm.prm", PlainStyle(nullptr, "#EEF2F0", "#335544"));
    addStyle("Named.prm", PlainStyle("Mustang", "#102030", "#C0C0C0"));
    addStyle("Blank.prm", QStringLiteral("_stylename=   \nColor=#FFFFFF\n"));
    addStyle("notes.txt", PlainStyle("Not a style", "#000000", "#FFFFFF"));
    QDir().mkpath(stylePath("Folder.prm"));
    open(tmp.path());

    EXPECT_EQ(styleNames(), (QStringList{"Blank", "Calm", "Mustang"}));
    EXPECT_EQ(ExtractFileName(style("Calm")->Hint()), QStringLiteral("Calm.prm"));

    // Under "C" the index shows Calm alone.
    clickLabel("C");
    EXPECT_EQ(index()->SelectedLabel(), QStringLiteral("C"));
    EXPECT_EQ(shownNames(), QStringList{"Calm"});
    clickStyle("Calm");
    EXPECT_EQ(selectedStyle(), QStringLiteral("Calm"));
    EXPECT_EQ(form->wordSwarm->Color(), TColor(0x00F0F2EE));
    EXPECT_EQ(form->wsStyler->StyleName(), String()) << "the file names no style";
}

// A file that cannot be read while the folder is listed is left out, and
// the files after it are still listed.
TEST_F(StylebookListing, UnreadableStyleFileIsSkipped)
{
    scratch();
    for (const char *name : {"Amber", "Birch", "Cedar", "Mustang", "Olive", "Slate"})
        addStyle(QStringLiteral("%1.prm").arg(QString::fromLatin1(name)).toLatin1().constData(),
                 PlainStyle(name, "#223344", "#DDCCBB"));
    // A link to nothing: listed by the folder, but it cannot be opened.
    ASSERT_EQ(::symlink("no-such-target.prm", stylePath("Broken.prm").toLocal8Bit().constData()), 0);
    // Without the right to read it (only where permissions bind this process).
    const bool privileged = ::geteuid() == 0;
    if (!privileged) {
        addStyle("Locked.prm", PlainStyle("Locked", "#000000", "#FFFFFF"));
        QFile::setPermissions(stylePath("Locked.prm"), QFileDevice::Permissions());
    }
    open(tmp.path());

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(styleNames(), (QStringList{"Amber", "Birch", "Cedar", "Mustang", "Olive", "Slate"}));
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
    EXPECT_EQ(index()->SelectedLabel(), QStringLiteral("All styles"));
    EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Mustang"));
}

// No folder: an empty index and the styler's own list (Mustang, from the form).
TEST_F(StylebookListing, NoStylesFolderLeavesTheIndexEmptyAndTheFormsStyle)
{
    const String folder = scratch();
    QDir(folder + QStringLiteral("Styles")).removeRecursively();
    open(folder);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(index()->Items()->Count(), 0);
    EXPECT_EQ(index()->SelectedItem(), nullptr);
    EXPECT_EQ(index()->SelectedLabel(), QStringLiteral("All styles"));
    EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Mustang"));
    EXPECT_EQ(form->wsStyler->FileName(), String());
    for (TWordSwarm *cloud : clouds()) {
        EXPECT_EQ(cloud->Items()->Count(), 12);
        EXPECT_EQ(cloud->Color(), TColor(0x001E2A2E));
        EXPECT_EQ(cloud->Colors()->Count(), 6);
    }
}

// Without the item file the error is reported, and still every style is
// listed and applies, to empty clouds.
TEST_F(StylebookListing, MissingItemFileIsReportedAndTheStylesStillWork)
{
    scratch(false);
    addStyle("Mustang.prm", PlainStyle("Mustang", "#102030", "#C0C0C0"));
    addStyle("Calm.prm", PlainStyle(nullptr, "#EEF2F0", "#335544"));
    open(tmp.path());

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("tags.csv"))) << messages[0].toStdString();
    EXPECT_EQ(styleNames(), (QStringList{"Calm", "Mustang"}));
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
    for (TWordSwarm *cloud : clouds()) {
        EXPECT_EQ(cloud->Items()->Count(), 0) << "the form's stand-in tags are gone";
        EXPECT_EQ(cloud->Color(), TColor(0x00302010));
    }
    clickStyle("Calm");
    EXPECT_EQ(messages.size(), 1);
    for (TWordSwarm *cloud : clouds())
        EXPECT_EQ(cloud->Color(), TColor(0x00F0F2EE));
    EXPECT_EQ(index()->Color(), TColor(0x00F0F2EE));
}

// A double click on the index reads the folder again: new files appear,
// removed ones go, and Mustang (or else the first style) is chosen again.
TEST_F(StylebookListing, DoubleClickReReadsTheFolder)
{
    scratch();
    addStyle("Mustang.prm", PlainStyle("Mustang", "#102030", "#C0C0C0"));
    addStyle("Calm.prm", PlainStyle(nullptr, "#EEF2F0", "#335544"));
    open(tmp.path());
    clickStyle("Calm");
    ASSERT_EQ(selectedStyle(), QStringLiteral("Calm"));

    addStyle("Berlin.prm", PlainStyle("Berlin", "#E9E7E2", "#111111"));
    ASSERT_TRUE(QFile::remove(stylePath("Calm.prm")));
    clickLabel("B");
    doubleClickAt(index(), emptySpot(index()));
    EXPECT_EQ(styleNames(), (QStringList{"Berlin", "Mustang"}));
    EXPECT_EQ(index()->SelectedLabel(), QStringLiteral("All styles"));
    EXPECT_EQ(shownNames(), styleNames());
    EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
    EXPECT_EQ(form->wordSwarm->Color(), TColor(0x00302010));

    ASSERT_TRUE(QFile::remove(stylePath("Mustang.prm")));
    doubleClickAt(index(), emptySpot(index()));
    EXPECT_EQ(styleNames(), QStringList{"Berlin"});
    EXPECT_EQ(selectedStyle(), QStringLiteral("Berlin")) << "the first style";
    EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Berlin"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

} // namespace
