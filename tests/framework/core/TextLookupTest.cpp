// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TTextLookup must answer exactly what a linear IndexOf over the same lines
// answers, whatever the lines hold: duplicates, case, characters the
// collation ignores or folds (soft hyphen, ligature, full-width letters,
// sharp s), accents, control characters, blanks.
#include "framework/core/TextLookup.h"
#include "framework/core/StringList.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Words the collation may treat alike with different code points: ligature fi, soft hyphen,
// full-width a, ß, composed and decomposed é, Æ, dotted capital I. Blanks, a tab and the empty
// string are included too. The first eight entries are plain ASCII.
const char16_t *const Words[] = {u"a",
                                 u"A",
                                 u"an",
                                 u"the",
                                 u"The",
                                 u"THE",
                                 u"of",
                                 u"to",
                                 u"fish",
                                 u"\uFB01sh",
                                 u"apple",
                                 u"ap\u00ADple",
                                 u"\uFF41pple",
                                 u"strasse",
                                 u"stra\u00DFe",
                                 u"cafe",
                                 u"caf\u00E9",
                                 u"cafe\u0301",
                                 u"",
                                 u" the",
                                 u"the ",
                                 u"x\ty",
                                 u"\u00AD",
                                 u"don't",
                                 u"a-b",
                                 u"\u00C6",
                                 u"ae",
                                 u"WHICH",
                                 u"\u00C9t\u00E9",
                                 u"ete",
                                 u"\u00E9t\u00E9",
                                 u"\u0130",
                                 u"i"};

// For each round, lists of random words are matched against TStringList::IndexOf for every word,
// listed or not, and for its upper-case form. IndexOfKeyed is held to the same answer as IndexOf.
TEST(TextLookupTest, AnswersLikeTheLinearIndexOf)
{
    // Either table may be null; the keyed lookup then gets tkNone with a zero hash.
    const uint8_t *ranks = AnsiTextRankTable(), *primary = AnsiTextPrimaryTable();
    std::mt19937 rng(99);
    for (int round = 0; round < 60; ++round) {
        TStringList lines;
        // Every third round holds plain ASCII lines only.
        const size_t pool = round % 3 == 0 ? 8 : std::size(Words);
        // Up to 24 lines, drawn with repetition so duplicates are common; about one in three is
        // upper-cased.
        for (int i = 0, n = int(rng() % 25); i < n; ++i) {
            String w = String::fromUtf16(Words[rng() % pool]);
            lines.Add(rng() % 3 == 0 ? w.toUpper() : w);
        }
        // Built after the list is filled: the lookup is a snapshot, as the next test shows.
        const TTextLookup lookup(lines);
        for (const char16_t *w : Words)
            for (const String &s : {String::fromUtf16(w), String::fromUtf16(w).toUpper()}) {
                ASSERT_EQ(lookup.IndexOf(s), lines.IndexOf(s))
                    << "round " << round << " word " << s.toStdString();
                // Keyed as the word counts key it: the same answer.
                uint64_t hash = 0, prefix[2];
                const TTextKeyKind kind = ranks ? AnsiTextWordKey(ranks, primary, s, hash, prefix) : tkNone;
                ASSERT_EQ(lookup.IndexOfKeyed(s, kind, hash), lines.IndexOf(s))
                    << "round " << round << " word " << s.toStdString();
            }
    }
}

// An empty list answers -1. Lines added later stay unseen until Assign rebuilds the lookup, which
// then finds "STOP" at 0 for the line "stop".
TEST(TextLookupTest, EmptyListAndSnapshot)
{
    TStringList lines;
    TTextLookup lookup(lines);
    EXPECT_EQ(lookup.IndexOf(QStringLiteral("a")), -1);
    lines.Add(QStringLiteral("stop"));
    EXPECT_EQ(lookup.IndexOf(QStringLiteral("stop")), -1) << "a snapshot: later lines are not seen";
    lookup.Assign(lines);
    EXPECT_EQ(lookup.IndexOf(QStringLiteral("STOP")), 0);
}

} // namespace
