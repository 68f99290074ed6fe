// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Word frequencies of a text: the "Data from text" page's Parse button.
#include "FullshowTestSupport.h"

namespace {

using FullshowParse = FullshowWindow;

// Each case parses its text with the given lower-case flag and compares the items in collection
// order. With lower-casing off, the caption keeps its first spelling; stop words go whatever their
// case; hyphens, apostrophes, underscores and digits split words, and numbers alone are dropped,
// so "x_y x2y" gives x=2 and y=2; non-ASCII letters stay inside words and are lower-cased.
TEST_F(FullshowParse, WordsAndTheirCounts)
{
    struct Case
    {
        const char *text;
        bool lowerCase;
        QStringList items;
    } cases[] = {
        {"Tag tag TAG", true, {"tag=3"}},
        {"Tag tag TAG", false, {"Tag=3"}}, // as first written
        {"The THE the cloud", true, {"cloud=1"}},
        {"The THE the cloud", false, {"cloud=1"}}, // stop words whatever the case
        {"double-buffered", true, {"buffered=1", "double=1"}},
        {"don't", true, {"don=1", "t=1"}},
        {"2010", true, {}},
        {"", true, {}},
        {" ,.;-- 42 _ \n\t", true, {}},
        {"x_y x2y", true, {"x=2", "y=2"}},
        {"Über über ÜBER naïve", true, {QString::fromUtf8("naïve=1"), QString::fromUtf8("über=3")}},
        {"слово Слово", true, {QString::fromUtf8("слово=2")}},
        {"line one\r\nline two\nend", true, {"end=1", "line=2", "one=1", "two=1"}},
    };
    // SCOPED_TRACE puts the case's text in any failure; each parse replaces the previous items,
    // which is why the empty cases expect an empty list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        parse(QString::fromUtf8(c.text), c.lowerCase);
        EXPECT_EQ(itemList(), c.items);
        // Parsed items carry no hint, a tag of 0 and are all visible.
        for (Integer i = 0; i < form->WordSwarm->Items()->Count(); ++i) {
            TWordSwarmItem *item = form->WordSwarm->Items()->Items(i);
            EXPECT_TRUE(item->Hint().isEmpty());
            EXPECT_EQ(item->Tag(), 0);
            EXPECT_TRUE(item->Visible());
        }
    }
}

// A second parse of the same text replaces the items instead of adding to them, so the counts stay
// 1, 3, 2 rather than doubling.
TEST_F(FullshowParse, ParsingTwiceGivesTheSameItems)
{
    form->mText->SetText(QStringLiteral("one two two three three three"));
    click(form->sbParse);
    const QStringList first = itemList();
    EXPECT_EQ(first, (QStringList{"one=1", "three=3", "two=2"}));
    click(form->sbParse);
    EXPECT_EQ(itemList(), first);
    EXPECT_EQ(panel(3), QStringLiteral("Items total: 3"));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(FullshowParse, TheSampleTextGivesACloudWithoutStopWords)
{
    click(form->sbParse);
    TWordSwarmItems *items = form->WordSwarm->Items();
    EXPECT_GT(items->Count(), 100);
    // FindItem returns nullptr for each of these stop words.
    for (const char *stop : {"a", "the", "and", "of", "to"})
        EXPECT_EQ(items->FindItem(QString::fromLatin1(stop)), nullptr) << stop;
    // Lower-cased tags, each at least once, the cloud laid out afresh.
    for (Integer i = 0; i < items->Count(); ++i) {
        EXPECT_EQ(items->Items(i)->Caption(), items->Items(i)->Caption().toLower());
        EXPECT_GE(items->Items(i)->Value(), 1);
    }
    // The page tabs are rebuilt to match the new layout, and the total panel shows the new count.
    EXPECT_EQ(form->tsPages->Tabs()->Count(), form->WordSwarm->PageCount());
    EXPECT_EQ(panel(3), QStringLiteral("Items total: %1").arg(items->Count()));
}

// The stop list is lower-cased in the memo and matched line by line. " of" keeps its leading blank
// and so matches nothing, while "TAGS" becomes "tags" and removes both spellings from the text.
TEST_F(FullshowParse, StopListIsLowerCasedAndComparedLineByLine)
{
    form->mExceptWords->SetText(QStringLiteral("Cloud\n of\nTAGS"));
    parse(QStringLiteral("Cloud of tags and more Tags"));
    EXPECT_EQ(form->mExceptWords->Text(), QStringLiteral("cloud\n of\ntags"))
        << "the user sees it lower-cased";
    // " of" with its blank matches no word; "and" is no stop word any more.
    EXPECT_EQ(itemList(), (QStringList{"and=1", "more=1", "of=1"}));
}

// In a free cloud the font grows with the value, so gamma (3) must be larger than alpha (1).
TEST_F(FullshowParse, OptionsApplyToParsedItems)
{
    click(form->cbFixedColWidth);
    parse(QStringLiteral("alpha beta beta gamma gamma gamma"));
    TWordSwarmItems *items = form->WordSwarm->Items();
    ASSERT_EQ(items->Count(), 3);
    // A free cloud scales fonts by value: the most frequent word is largest.
    TWordSwarmItem *alpha = items->FindItem(QStringLiteral("alpha"));
    TWordSwarmItem *gamma = items->FindItem(QStringLiteral("gamma"));
    EXPECT_GT(gamma->FontSize, alpha->FontSize);
}

} // namespace
