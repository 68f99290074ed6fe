// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TWordSwarmTally stands for AddOrIncrement(Word, true, 1) once a word. Each
// case here counts the same words into two like controls, one by those calls
// and one through a tally, and the two must end alike: the same items in the
// same order with the same IDs, captions, values and measuring flags, the
// same order state, and the same notices and layout passes once the update
// bracket closes.
//
// The cases cover every state the collection may be in when the words come:
// empty or holding items (some equal to words), sorted or not, ordered by a
// comparison event, an order broken by moves the control does not know of,
// no bracket at all, and words the rank key cannot compare (soft hyphen,
// ligature, full-width letters, sharp s, accents), which make the tally hand
// over what it counted so far.
#include "WordSwarmTestSupport.h"
#include <algorithm>
#include <random>

namespace {

enum class Start { Empty, Filled, Broken };

struct TallyCase
{
    const char *Name;
    bool Sorted;
    bool ByValue; // OnCompareItems by value
    Start From;
    bool Bracket;
    bool Special; // words without a rank key among the others
};

const TallyCase Cases[] = {
    {"SortedEmpty", true, false, Start::Empty, true, false},
    {"SortedFilled", true, false, Start::Filled, true, false},
    {"SortedSpecial", true, false, Start::Empty, true, true},
    {"SortedFilledSpecial", true, false, Start::Filled, true, true},
    {"Unsorted", false, false, Start::Filled, true, true},
    {"ByValue", true, true, Start::Filled, true, false},
    {"BrokenOrder", true, false, Start::Broken, true, false},
    {"NoBracket", true, false, Start::Filled, false, true},
};

std::vector<String> Words(bool special, size_t count, uint64_t seed, int vocabularySize = 400)
{
    std::mt19937_64 rng(seed);
    std::vector<String> vocabulary;
    for (int i = 0; i < vocabularySize; ++i) {
        String w;
        for (int k = 0, len = 1 + int(rng() % 10); k < len; ++k)
            w += QChar(char16_t(u'a' + rng() % 7));
        vocabulary.push_back(w);
    }
    if (special)
        for (const char16_t *w :
             {u"ap\u00ADple", u"\uFB01ne", u"fine", u"\uFF41\uFF42", u"ab", u"stra\u00DFe", u"strasse",
              u"caf\u00E9", u"cafe", u"CAF\u00C9", u"Malm\u00F6", u"malmo", u"\u0130zmir", u"izmir",
              u"\u017Eilina", u"cafe\u0301", u"\u00E9t\u00E9", u"ete", u"\u00C9T\u00C9"})
            vocabulary.push_back(QString::fromUtf16(w));
    std::vector<String> words;
    for (size_t i = 0; i < count; ++i) {
        String w = vocabulary[rng() % vocabulary.size()];
        if (rng() % 6 == 0)
            w = w.toUpper();
        words.push_back(w);
    }
    return words;
}

struct Counters
{
    int Changes = 0;
    int Shows = 0;
};

struct Side
{
    std::unique_ptr<TForm> Form;
    TWordSwarm *Swarm = nullptr;
    Counters Seen;

    explicit Side(const TallyCase &c)
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Swarm = new TWordSwarm(Form.get());
        Swarm->SetParent(Form.get());
        Swarm->SetBounds(0, 0, 400, 300);
        Swarm->SetSorted(c.Sorted);
        if (c.ByValue)
            Swarm->SetOnCompareItems([](TObject *, TWordSwarmItem *a, TWordSwarmItem *b) -> Integer {
                return a->Value() < b->Value() ? -1 : a->Value() > b->Value() ? 1 : 0;
            });
        if (c.From != Start::Empty) {
            TWordSwarmItems *items = Swarm->Items();
            items->BeginUpdate();
            for (const char *w : {"zeta", "cab", "AAA", "beef", "fade", "gg", "d"}) {
                TWordSwarmItem *item = items->Add();
                item->SetCaption(QString::fromLatin1(w));
                item->SetValue(5);
            }
            items->EndUpdate();
            // The control still trusts the order it sorted; the list is not
            // in it any more.
            if (c.From == Start::Broken)
                items->GetItem(0)->SetIndex(items->Count() - 1);
        }
        Swarm->OnItemsChange = [this](TObject *) { ++Seen.Changes; };
        Swarm->SetOnShow([this](TObject *) { ++Seen.Shows; });
    }
};

class TallyDifferential : public ::testing::TestWithParam<TallyCase>
{
};

TEST_P(TallyDifferential, EndsLikeOneAddOrIncrementAWord)
{
    const TallyCase &c = GetParam();
    Side plain(c), tallied(c);
    // With a bracket, thousands of distinct words: the tally's table grows
    // several times while counting.
    const std::vector<String> words =
        c.Bracket ? Words(c.Special, 6000, 20261217, 3000) : Words(c.Special, 300, 20261217);

    TWordSwarmItems *p = plain.Swarm->Items();
    if (c.Bracket)
        p->BeginUpdate();
    for (const String &w : words)
        p->AddOrIncrement(w, true, 1);
    if (c.Bracket)
        p->EndUpdate();

    TWordSwarmItems *t = tallied.Swarm->Items();
    if (c.Bracket)
        t->BeginUpdate();
    {
        TWordSwarmTally tally(t);
        // The tally may be given one buffer that the caller rewrites.
        String buffer;
        for (const String &w : words) {
            buffer.resize(w.size());
            std::copy(w.begin(), w.end(), buffer.begin());
            tally.Add(buffer);
        }
        tally.Flush();
    }
    if (c.Bracket)
        t->EndUpdate();

    ASSERT_EQ(t->Count(), p->Count());
    for (Integer i = 0; i < p->Count(); ++i) {
        SCOPED_TRACE(i);
        const TWordSwarmItem *a = p->GetItem(i), *b = t->GetItem(i);
        EXPECT_EQ(b->Caption(), a->Caption());
        EXPECT_EQ(b->Value(), a->Value());
        EXPECT_EQ(b->ID(), a->ID());
        EXPECT_EQ(b->NeedsMeasure(), a->NeedsMeasure());
        EXPECT_EQ(b->Page(), a->Page());
        EXPECT_EQ(b->ItemRect(), a->ItemRect());
    }
    EXPECT_EQ(tallied.Swarm->SwarmState().Contains(wssOrderDirty),
              plain.Swarm->SwarmState().Contains(wssOrderDirty));
    EXPECT_EQ(tallied.Seen.Changes, plain.Seen.Changes);
    EXPECT_EQ(tallied.Seen.Shows, plain.Seen.Shows);
    // Look-ups after the counting see the same collection.
    for (const String &w :
         {QStringLiteral("cafe"), QStringLiteral("ABA"), QStringLiteral("zeta"), words[7]}) {
        Integer ip = -1, it = -1;
        EXPECT_EQ(t->Find(w, it), p->Find(w, ip)) << w.toStdString();
        EXPECT_EQ(it, ip) << w.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(States, TallyDifferential, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TallyCase> &info) { return info.param.Name; });

// Words counted, then more counted after a hand-over in the middle (a word
// without a rank key), then counted again into what is there: each flush
// continues from the state the last one left.
TEST(Tally, FlushesInTurnAddUp)
{
    TallyCase c{"Turns", true, false, Start::Empty, true, true};
    Side plain(c), tallied(c);
    const std::vector<String> words = Words(true, 3000, 7);
    TWordSwarmItems *p = plain.Swarm->Items(), *t = tallied.Swarm->Items();
    p->BeginUpdate();
    t->BeginUpdate();
    TWordSwarmTally tally(t);
    for (size_t i = 0; i < words.size(); ++i) {
        p->AddOrIncrement(words[i], true, 1);
        tally.Add(words[i]);
        if (i % 1000 == 999)
            tally.Flush();
    }
    tally.Flush();
    p->EndUpdate();
    t->EndUpdate();
    ASSERT_EQ(t->Count(), p->Count());
    for (Integer i = 0; i < p->Count(); ++i) {
        EXPECT_EQ(t->GetItem(i)->Caption(), p->GetItem(i)->Caption());
        EXPECT_EQ(t->GetItem(i)->Value(), p->GetItem(i)->Value());
        EXPECT_EQ(t->GetItem(i)->ID(), p->GetItem(i)->ID());
    }
}

} // namespace
