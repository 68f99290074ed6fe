// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Form files: what the writer emits for a tag cloud (defaults and stored
// rules) and what the reader restores.
#include "WordSwarmTestSupport.h"
#include "framework/core/Colors.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/FormWriter.h"

namespace {

// Writes and reads components through the form streaming functions.
class RegistrationTest : public ::testing::Test
{
protected:
    // Runs before every test, so registration precedes any write or read.
    void SetUp() override { RegisterWordSwarmClasses(); }

    // The property lines of a written component (names only, nesting ignored).
    static QStringList PropertyNames(const String &text)
    {
        // Keeps the text before the first " = " of each trimmed line. For example, "  MaxFontSize
        // = 30" gives "MaxFontSize". A line without " = ", or one that starts with it, gives
        // nothing.
        QStringList names;
        for (const QString &line : text.split(u'\n')) {
            QString t = line.trimmed();
            qsizetype eq = t.indexOf(QStringLiteral(" = "));
            if (eq > 0)
                names << t.left(eq);
        }
        return names;
    }
};

} // namespace

TEST_F(RegistrationTest, NewControlWritesOnlyWhatHasNoDefault)
{
    // A control with no owner and only a name set, so every other property keeps its default.
    TWordSwarm ws(nullptr);
    ws.SetName(QStringLiteral("Cloud"));
    QStringList names = PropertyNames(WriteComponent(&ws));
    // Properties without a declared default are always written.
    EXPECT_TRUE(names.contains(QStringLiteral("HoverStyle")));
    EXPECT_TRUE(names.contains(QStringLiteral("MaxFontSize")));
    EXPECT_TRUE(names.contains(QStringLiteral("Sorted")));
    // Defaults, empty collections, untouched frames and an unset Transparent are not.
    for (const char *absent : {"Alignment", "ColSpacing", "RowSpacing", "Filter", "Items", "Colors",
                               "CustomScale", "ItemFrame.BackColor", "LoadingOptions.MaxItemsCount",
                               "Transparent", "HoverCursor", "PageIndex", "ShrinkDiacritic"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(absent))) << absent;
}

TEST_F(RegistrationTest, TransparentIsWrittenOnceAssigned)
{
    TWordSwarm ws(nullptr);
    // Assigning the value it already has is enough to get Transparent written.
    ws.SetTransparent(ws.Transparent());
    EXPECT_TRUE(PropertyNames(WriteComponent(&ws)).contains(QStringLiteral("Transparent")));
}

TEST_F(RegistrationTest, RoundTripKeepsTheDesignedValues)
{
    TForm form(nullptr);
    // Created with the form as owner, so the test never deletes it.
    auto *ws = new TWordSwarm(&form);
    ws->SetName(QStringLiteral("Cloud"));
    ws->SetAlignment(taLeftJustify);
    ws->SetFilter(QStringLiteral("ap"));
    ws->SetSorted(true);
    ws->SetMaxFontSize(30);
    ws->ItemFrame()->SetFrameSize(2);
    ws->ItemFrame()->SetBackColor(clYellow);
    ws->LoadingOptions()->SetSeparator(u',');
    ws->LoadingOptions()->SetValuesGreaterThan(-5);
    ws->Colors()->AddColor(clRed, clDefault, clBlue);
    ws->CustomScale()->AddRange(10, 20, 14, clGreen);
    TWordSwarmItem *item = ws->Items()->Add();
    item->SetCaption(QStringLiteral("apple"));
    // 9000000000 is beyond the 32-bit range, so the value must survive the round trip as 64 bits.
    item->SetValue(9000000000LL);
    item->SetHint(QStringLiteral("fruit"));
    String text = WriteComponent(ws);
    QStringList names = PropertyNames(text);
    EXPECT_TRUE(names.contains(QStringLiteral("Filter")));
    EXPECT_TRUE(names.contains(QStringLiteral("ItemFrame.FrameSize")));
    // FrameColor is left untouched, so it is not written even though another ItemFrame property
    // is.
    EXPECT_FALSE(names.contains(QStringLiteral("ItemFrame.FrameColor")));
    EXPECT_TRUE(names.contains(QStringLiteral("LoadingOptions.Separator")));

    TForm other(nullptr);
    // Reads the text into a second form. dynamic_cast yields null if the reader produced no
    // TWordSwarm.
    auto *copy =
        dynamic_cast<TWordSwarm *>(ReadComponent(text, &other, nullptr, QStringLiteral("cloud.dfm")));
    // Prints the written text when reading fails.
    ASSERT_NE(copy, nullptr) << text.toStdString();
    EXPECT_EQ(copy->Alignment(), taLeftJustify);
    EXPECT_EQ(copy->Filter(), QStringLiteral("ap"));
    EXPECT_TRUE(copy->Sorted());
    EXPECT_EQ(copy->MaxFontSize(), 30);
    EXPECT_EQ(copy->ItemFrame()->FrameSize(), 2);
    EXPECT_EQ(copy->ItemFrame()->BackColor(), clYellow);
    EXPECT_EQ(copy->LoadingOptions()->Separator(), QChar(u','));
    EXPECT_EQ(copy->LoadingOptions()->ValuesGreaterThan(), -5);
    ASSERT_EQ(copy->Colors()->Count(), 1);
    // The middle AddColor argument (clDefault) is not checked; only the first and third are.
    EXPECT_EQ(copy->Colors()->GetItem(0)->Color(), clRed);
    EXPECT_EQ(copy->Colors()->GetItem(0)->FrameColor(), clBlue);
    ASSERT_EQ(copy->CustomScale()->Count(), 1);
    EXPECT_EQ(copy->CustomScale()->GetItem(0)->ValueFrom(), 10);
    EXPECT_EQ(copy->CustomScale()->GetItem(0)->ValueTo(), 20);
    EXPECT_EQ(copy->CustomScale()->GetItem(0)->FontSize(), 14);
    ASSERT_EQ(copy->Items()->Count(), 1);
    EXPECT_EQ(copy->Items()->GetItem(0)->Caption(), QStringLiteral("apple"));
    EXPECT_EQ(copy->Items()->GetItem(0)->Value(), 9000000000LL);
    EXPECT_EQ(copy->Items()->GetItem(0)->Hint(), QStringLiteral("fruit"));
}
