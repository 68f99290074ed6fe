// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Clicking a keyword in either control selects its next occurrence in the
// document as a word of its own, ignoring case, and starts again at the top
// after the last one.
#include "KeyfinderTestSupport.h"

namespace {

using KeyfinderClick = KeyfinderWindow;

// Where a keyword stands as a word of its own in text (no letter before or
// after, case ignored).
std::vector<Integer> wordPositions(const String &text, const String &keyword)
{
    std::vector<Integer> out;
    const String lower = AnsiLowerCase(text);
    for (qsizetype i = lower.indexOf(keyword); i >= 0; i = lower.indexOf(keyword, i + 1)) {
        const qsizetype end = i + keyword.size();
        if ((i == 0 || !IsCharAlpha(text[i - 1])) && (end == text.size() || !IsCharAlpha(text[end])))
            out.push_back(Integer(i));
    }
    return out;
}

TEST_F(KeyfinderClick, StepsThroughTheThreeOccurrencesAndStartsAgain)
{
    const std::vector<Integer> halo = wordPositions(form->reDoc->Text(), QStringLiteral("halo"));
    ASSERT_EQ(halo.size(), 3u);
    form->ksABC->SetSelectedLabel(QStringLiteral("H"));
    TWordSwarmItem *inIndex = item(form->ksABC, "halo");
    for (Integer expected : {halo[0], halo[1], halo[2], halo[0]}) {
        clickItem(form->ksABC, inIndex);
        EXPECT_EQ(form->reDoc->SelStart(), expected);
        EXPECT_EQ(selection(), QStringLiteral("halo"));
    }
    // The list goes on from the same selection.
    clickItem(form->wordSwarm, item(form->wordSwarm, "halo"));
    EXPECT_EQ(form->reDoc->SelStart(), halo[1]);
    EXPECT_EQ(selection(), QStringLiteral("halo"));
}

TEST_F(KeyfinderClick, FindsKeywordsBeforeApostrophesAndDigitsAndInAnyCase)
{
    form->LoadDocument(KeyfinderDataFolder() + QStringLiteral("Sample.txt"));
    const String text = form->reDoc->Text();
    struct Case
    {
        const char *keyword;
        std::vector<const char *> at; // the occurrences, each with what follows it
    } cases[] = {
        {"tag", {"tag cloud", "tag's", "tag2"}},
        {"don", {"don't"}},
        {"it", {"it's"}},           // not the "it" of "its"
        {"café", {"Café", "CAFÉ"}}, // not "cafe"
        {"count", {"count.", "count:"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        const String keyword = QString::fromUtf8(c.keyword);
        TWordSwarmItem *it = item(form->ksABC, c.keyword);
        ASSERT_EQ(it->Value(), Int64(c.at.size()));
        std::vector<Integer> expected;
        for (const char *context : c.at)
            expected.push_back(Integer(text.indexOf(QString::fromUtf8(context))));
        expected.push_back(expected.front());
        form->reDoc->SetSelStart(0);
        for (Integer at : expected) {
            clickItem(form->ksABC, it);
            EXPECT_EQ(form->reDoc->SelStart(), at);
            EXPECT_EQ(AnsiLowerCase(selection()), keyword);
        }
    }
}

} // namespace
