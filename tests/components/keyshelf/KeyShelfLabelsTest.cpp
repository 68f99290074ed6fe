// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Labels of the keyword index: the CustomLabels line format, the defaults,
// choosing a label with SelectedLabel and the prefix filter it drives,
// checking labels for items (against the prefix), and the item changes that
// must obey a chosen prefix.
#include "KeyShelfTestSupport.h"
#include <random>

namespace {

class LabelsTest : public ShelfTest
{
};

} // namespace

TEST_F(LabelsTest, ConstructionSetsTheIndexDefaults)
{
    TKeyShelf fresh(nullptr);
    EXPECT_EQ(fresh.Direction(), wsdVertical);
    EXPECT_EQ(fresh.FixedColWidth(), 100);
    EXPECT_FALSE(fresh.AutoSize());
    EXPECT_TRUE(fresh.AutoShrinkRows());
    EXPECT_FALSE(fresh.FixedColFullFrame());
    EXPECT_EQ(fresh.MaxFontSize(), fresh.Font()->Size());
    EXPECT_FALSE(fresh.ShrinkDiacritic());
    EXPECT_TRUE(fresh.Sorted());
    EXPECT_EQ(fresh.Alignment(), taLeftJustify);
    EXPECT_TRUE(fresh.AutoCheckLabels());
    EXPECT_EQ(fresh.LabelsPosition(), tlpTop);
    EXPECT_EQ(fresh.PageNumberStyle(), pnsTabs);
    EXPECT_EQ(fresh.SelLabelColor(), clDefault);
    EXPECT_EQ(fresh.SelLabelStyle(), fresh.LabelFont()->Style() + fsBold);
    EXPECT_TRUE(fresh.ShowPageNumbers());
    EXPECT_EQ(fresh.LabelFont()->Size(), fresh.Font()->Size());
    EXPECT_EQ(fresh.SelectedIndex(), -1);
    EXPECT_EQ(fresh.HotLabel(), -1);
    EXPECT_EQ(fresh.HotPage(), -1);
    // Without a parent no label is built.
    EXPECT_EQ(fresh.LabelCount(), 0);
    EXPECT_TRUE(static_cast<bool>(fresh.OnFilter()));
}

TEST_F(LabelsTest, DefaultLabelsAreTheLettersAndChoosingCompareCaptionsIgnoringCase)
{
    AddItems({"apple", "cherry", "Cider", "banana", "coconut"});
    ASSERT_EQ(ks->LabelCount(), 26);
    for (Integer i = 0; i < 26; ++i) {
        EXPECT_EQ(ks->LabelCaption(i), QString(QChar(u'A' + i)));
        EXPECT_EQ(Label(i)->Prefix, QString(QChar(u'A' + i)));
        EXPECT_FALSE(Label(i)->Separator);
    }
    ks->SetSelectedLabel(QStringLiteral("c"));
    EXPECT_EQ(ks->SelectedIndex(), 2);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("C"));
    EXPECT_EQ(ks->Filter(), QStringLiteral("C"));
    EXPECT_EQ(Shown(), (QStringList{"cherry", "Cider", "coconut"}));
    // Unknown and empty values choose nothing and show everything.
    ks->SetSelectedLabel(QStringLiteral("Zebra"));
    EXPECT_EQ(ks->SelectedIndex(), -1);
    EXPECT_EQ(ks->Filter(), QString());
    EXPECT_EQ(Shown().size(), 5);
    ks->SetSelectedLabel(QStringLiteral("b"));
    ks->SetSelectedLabel(QString());
    EXPECT_EQ(ks->SelectedIndex(), -1);
    EXPECT_EQ(Shown().size(), 5);
}

TEST_F(LabelsTest, LineFormatGivesCaptionPrefixAndSeparator)
{
    struct Case
    {
        const char *line;
        const char *caption;
        const char *prefix;
        bool separator;
    };
    const Case cases[] = {
        {"A", "A", "A", false},
        {"All words|", "All words", "", false},
        {"  ||", "  ", "|", true},
        {"|||", "|", "|", true},
        {"Numbers|1", "Numbers", "1", false},
        {"|x", "", "x", false},
        {"", "", "", false},
        {"a|b|c", "a", "b|c", false},
        {" padded | text ", " padded ", " text ", false},
        {"x||y", "x", "|y", false},
    };
    QStringList lines;
    for (const Case &c : cases)
        lines << QString::fromUtf8(c.line);
    SetLabels(lines);
    ASSERT_EQ(ks->LabelCount(), Integer(std::size(cases)));
    for (Integer i = 0; i < ks->LabelCount(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(ks->LabelCaption(i), QString::fromUtf8(cases[i].caption));
        EXPECT_EQ(Label(i)->Prefix, QString::fromUtf8(cases[i].prefix));
        EXPECT_EQ(Label(i)->Separator, cases[i].separator);
    }
}

TEST_F(LabelsTest, KeywordDemoListChoosesAllWordsAndTheSeparatorIsNeverChosen)
{
    QStringList lines{"All words|", "  ||"};
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        lines << QString(QChar(c));
    SetLabels(lines);
    AddItems({"apple", "banana", "cherry"});
    ASSERT_EQ(ks->LabelCount(), 28);
    EXPECT_TRUE(Label(1)->Separator);
    EXPECT_EQ(ks->LabelCaption(1), QStringLiteral("  "));

    ks->SetSelectedLabel(QStringLiteral("B"));
    EXPECT_EQ(Shown(), QStringList{"banana"});
    ks->SetSelectedLabel(QStringLiteral("All words"));
    EXPECT_EQ(ks->SelectedIndex(), 0);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("All words"));
    EXPECT_EQ(Shown().size(), 3);

    // The separator's caption and prefix name no label.
    ks->SetSelectedLabel(QStringLiteral("  "));
    EXPECT_EQ(ks->SelectedIndex(), -1);
    ks->SelectLabelIndex(1);
    EXPECT_EQ(ks->SelectedIndex(), -1);
    EXPECT_EQ(ks->Filter(), QString());
}

TEST_F(LabelsTest, CaptionFirstThenPrefix)
{
    SetLabels({"Numbers|1", "Letters|a", "1"});
    AddItems({"100", "12", "apple", "2x"});
    ks->SetSelectedLabel(QStringLiteral("Numbers"));
    EXPECT_EQ(ks->SelectedIndex(), 0);
    EXPECT_EQ(ks->Filter(), QStringLiteral("1"));
    EXPECT_EQ(Shown(), (QStringList{"100", "12"}));
    // "1" is the caption of the third label: the caption wins.
    ks->SetSelectedLabel(QStringLiteral("1"));
    EXPECT_EQ(ks->SelectedIndex(), 2);
    // "A" names no caption; the prefix "a" of "Letters" matches, and the
    // filter is the value written.
    ks->SetSelectedLabel(QStringLiteral("A"));
    EXPECT_EQ(ks->SelectedIndex(), 1);
    EXPECT_EQ(ks->Filter(), QStringLiteral("A"));
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("Letters"));
    EXPECT_EQ(Shown(), QStringList{"apple"});
}

TEST_F(LabelsTest, PrefixOnlyValueChoosesTheLabelAndFiltersOnTheValue)
{
    SetLabels({"Numbers|1"});
    AddItems({"100", "apple"});
    ks->SetSelectedLabel(QStringLiteral("1"));
    EXPECT_EQ(ks->SelectedIndex(), 0);
    EXPECT_EQ(ks->Filter(), QStringLiteral("1"));
    EXPECT_EQ(Shown(), QStringList{"100"});
}

TEST_F(LabelsTest, SameTextFoldsOnlyAToZ)
{
    EXPECT_TRUE(KSSameText(QStringLiteral("abcXYZ"), QStringLiteral("ABCxyz")));
    EXPECT_FALSE(KSSameText(QStringLiteral("é"), QStringLiteral("É")));
    EXPECT_FALSE(KSSameText(QStringLiteral("ab"), QStringLiteral("abc")));
    EXPECT_TRUE(KSStartsWith(QStringLiteral("Ärger"), QStringLiteral("Är")));
    EXPECT_FALSE(KSStartsWith(QStringLiteral("ärger"), QStringLiteral("Ä")));
    EXPECT_FALSE(KSStartsWith(QStringLiteral("a"), QStringLiteral("ab")));
    EXPECT_TRUE(KSStartsWith(QStringLiteral("x"), QString()));
    // '@' and '[' sit next to the capitals: they do not fold.
    EXPECT_FALSE(KSSameText(QStringLiteral("@"), QStringLiteral("`")));
    EXPECT_FALSE(KSSameText(QStringLiteral("["), QStringLiteral("{")));

    SetLabels({"É", "E"});
    AddItems({"élan", "Eagle"});
    EXPECT_FALSE(Label(0)->Enabled); // "élan" does not begin with "É"
    EXPECT_TRUE(Label(1)->Enabled);
    ks->SetSelectedLabel(QStringLiteral("e"));
    EXPECT_EQ(Shown(), QStringList{"Eagle"});
}

TEST_F(LabelsTest, LabelsWithoutItemsAreGreyedButCanBeChosen)
{
    AddItems({"apple", "banana"});
    const Integer q = LabelIndex("Q");
    EXPECT_FALSE(Label(q)->Enabled);
    EXPECT_TRUE(Label(LabelIndex("A"))->Enabled);
    ks->SetSelectedLabel(QStringLiteral("Q"));
    EXPECT_EQ(ks->SelectedIndex(), q);
    EXPECT_TRUE(Shown().isEmpty());
    // A new item re-checks the labels.
    ks->Items()->AddOrUpdate(QStringLiteral("quince"), QString(), 1, 0, 0);
    EXPECT_TRUE(Label(q)->Enabled);
    EXPECT_EQ(Shown(), QStringList{"quince"});
}

// The label is tested against what choosing it shows: its prefix.
TEST_F(LabelsTest, CheckingTestsThePrefixNotTheCaption)
{
    SetLabels({"Numbers|1", "All|", "  ||", "Zed|z"});
    AddItems({"Numbers game", "12 monkeys"});
    EXPECT_TRUE(Label(0)->Enabled);
    EXPECT_TRUE(Label(1)->Enabled); // empty prefix
    EXPECT_TRUE(Label(2)->Enabled); // separator
    EXPECT_FALSE(Label(3)->Enabled);

    ks->Items()->Clear();
    AddItems({"Numbers game"});
    EXPECT_FALSE(Label(0)->Enabled);
    ks->SetSelectedLabel(QStringLiteral("Numbers"));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(LabelsTest, OneCheckingPassAgreesWithTheRuleForManyPrefixes)
{
    // Prefixes of several lengths, shared and folded prefixes, non-ASCII
    // characters and captions shorter than prefixes.
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("abAB1é-");
    auto word = [&](int len) {
        QString s;
        for (int i = 0; i < len; ++i)
            s += alphabet[int(random() % alphabet.size())];
        return s;
    };
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("L%1|%2").arg(i).arg(word(1 + int(random() % 4)));
    SetLabels(lines);
    std::vector<QString> captions;
    for (int i = 0; i < 60; ++i)
        captions.push_back(word(int(random() % 5)));
    AddItems(captions);
    int enabled = 0;
    for (Integer i = 0; i < ks->LabelCount(); ++i) {
        bool expected = false;
        for (const QString &c : captions)
            expected = expected || KSStartsWith(c, Label(i)->Prefix);
        EXPECT_EQ(Label(i)->Enabled, expected) << Label(i)->Prefix.toStdString();
        enabled += expected ? 1 : 0;
    }
    // Both outcomes occur, so the comparison means something.
    EXPECT_GT(enabled, 10);
    EXPECT_LT(enabled, 110);
}

TEST_F(LabelsTest, FilterLabelEventDecidesCheckingAndFiltering)
{
    AddItems({"apple", "banana", "cherry"});
    int calls = 0;
    // Every label is asked about the items until one says yes.
    ks->SetOnFilterLabel([&](TObject *sender, TWordSwarmItem *item, bool &allowed) {
        EXPECT_EQ(sender, ks);
        ++calls;
        allowed = item->Caption() == QStringLiteral("banana");
    });
    ks->SetAutoCheckLabels(false);
    ks->SetAutoCheckLabels(true);
    // 26 labels, each asked about apple (no) and banana (yes).
    EXPECT_EQ(calls, 26 * 2);
    for (Integer i = 0; i < 26; ++i)
        EXPECT_TRUE(Label(i)->Enabled);
    ks->SetSelectedLabel(QStringLiteral("Z"));
    EXPECT_EQ(Shown(), QStringList{"banana"});
}

TEST_F(LabelsTest, AutoCheckLabelsOffEnablesEveryLabelAlsoAfterARebuild)
{
    AddItems({"apple"});
    ks->SetAutoCheckLabels(false);
    for (Integer i = 0; i < ks->LabelCount(); ++i)
        EXPECT_TRUE(Label(i)->Enabled);
    SetLabels({"Q", "R"});
    EXPECT_TRUE(Label(0)->Enabled);
    EXPECT_TRUE(Label(1)->Enabled);
    ks->SetAutoCheckLabels(true);
    EXPECT_FALSE(Label(0)->Enabled);
}

TEST_F(LabelsTest, SelectedLabelWrittenBeforeThereAreLabels)
{
    auto *shelf = new TKeyShelf(form.get());
    shelf->Items()->AddOrUpdate(QStringLiteral("cat"), QString(), 1, 0, 0);
    shelf->Items()->AddOrUpdate(QStringLiteral("dog"), QString(), 1, 0, 0);
    shelf->SetSelectedLabel(QStringLiteral("c"));
    // The filter applies at once ...
    EXPECT_EQ(shelf->Filter(), QStringLiteral("C"));
    EXPECT_FALSE(shelf->Items()->Items(1)->Visible());
    EXPECT_EQ(shelf->SelectedIndex(), -1);
    // ... and the label is chosen when the labels are first built.
    shelf->SetParent(form.get());
    shelf->UpdateLayout(true);
    ASSERT_EQ(shelf->LabelCount(), 26);
    EXPECT_EQ(shelf->SelectedIndex(), 2);
    EXPECT_EQ(shelf->SelectedLabel(), QStringLiteral("C"));

    // A caption whose prefix differs: the label's prefix is the filter.
    auto *styles = new TKeyShelf(form.get());
    TStringList lines;
    lines.AddStrings(QStringList{"All styles|", "A", "B"});
    styles->SetCustomLabels(&lines);
    styles->SetSelectedLabel(QStringLiteral("All styles"));
    EXPECT_EQ(styles->Filter(), QString());
    styles->SetParent(form.get());
    styles->UpdateLayout(true);
    EXPECT_EQ(styles->SelectedIndex(), 0);
    EXPECT_EQ(styles->SelectedLabel(), QStringLiteral("All styles"));
}

TEST_F(LabelsTest, LabelChangesWithoutParentWaitForTheNextRebuild)
{
    SetLabels({"One", "Two"});
    ks->SetParent(nullptr);
    SetLabels({"Three"});
    EXPECT_EQ(ks->LabelCount(), 2);
    ks->SetParent(form.get());
    // The layout pass rebuilds only an empty list.
    EXPECT_EQ(ks->LabelCount(), 2);
    ks->LabelFont()->SetSize(11);
    ASSERT_EQ(ks->LabelCount(), 1);
    EXPECT_EQ(ks->LabelCaption(0), QStringLiteral("Three"));
}

TEST_F(LabelsTest, OneCharacterCaptionsShareTheCellOfGM)
{
    SetLabels({"i", "W", "Wide label", ""});
    EXPECT_EQ(Label(0)->TextSize, Label(1)->TextSize);
    EXPECT_GT(Label(2)->TextSize.cx, Label(0)->TextSize.cx);
    EXPECT_EQ(Label(3)->TextSize.cx, 0);
    // Measured bold while the chosen look is bold. Dropping the bold from a
    // plain label font changes nothing (the wider cells stay); the next
    // rebuild measures plain, and making the chosen look bold again rebuilds.
    const Integer boldWidth = Label(2)->TextSize.cx;
    TKSGuideMetrics *before = Label(2);
    ks->SetSelLabelStyle({fsItalic});
    EXPECT_EQ(Label(2), before);
    SetLabels({"i", "W", "Wide label", ""});
    EXPECT_LT(Label(2)->TextSize.cx, boldWidth);
    ks->SetSelLabelStyle({fsBold, fsItalic});
    TFont boldItalic;
    boldItalic.Assign(ks->LabelFont());
    boldItalic.SetStyle({fsBold, fsItalic});
    EXPECT_EQ(Label(2)->TextSize.cx, GetTextExtent(boldItalic, QStringLiteral("Wide label")).cx);
}

TEST_F(LabelsTest, ItemsAddedOrChangedWhileALabelIsChosenObeyItsPrefix)
{
    AddItems({"apple", "banana"});
    ks->SetSelectedLabel(QStringLiteral("B"));
    ASSERT_EQ(Shown(), QStringList{"banana"});
    ks->Items()->AddOrUpdate(QStringLiteral("avocado"), QString(), 2, 0, 0);
    ks->Items()->AddOrUpdate(QStringLiteral("blueberry"), QString(), 2, 0, 0);
    EXPECT_EQ(Shown(), (QStringList{"banana", "blueberry"}));
    // Renamed into and out of the chosen group.
    ks->Items()->FindItem(QStringLiteral("apple"))->SetCaption(QStringLiteral("bilberry"));
    ks->Items()->FindItem(QStringLiteral("banana"))->SetCaption(QStringLiteral("plantain"));
    EXPECT_EQ(Shown(), (QStringList{"bilberry", "blueberry"}));
    // The page counts what shows.
    EXPECT_EQ(ks->VisibleCount(), 2);
    ks->SetSelectedLabel(QString());
    EXPECT_EQ(Shown().size(), 4);
}
