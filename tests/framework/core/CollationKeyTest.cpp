// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyed comparison must give exactly what AnsiCompareText gives, for
// every pair: the sorts that use it would otherwise order differently.
#include "framework/core/CollationKey.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

Integer Keyed(const QString &a, const QString &b)
{
    return AnsiCompareTextKeyed(AnsiTextSortKey(a), a, AnsiTextSortKey(b), b);
}

TEST(CollationKeyTest, EdgeCasesAgreeWithTheCollation)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QStringLiteral("ab"),
        QStringLiteral("aB"),
        QStringLiteral("abc"),
        QStringLiteral("abd"),
        QStringLiteral("abcd"),
        QStringLiteral("abcdefgh"),
        QStringLiteral("ABCDEFGH"),
        QStringLiteral("abcdefghi"),
        QStringLiteral("abcdefgha"),
        QStringLiteral("abcdefgz"),
        QStringLiteral("a b"),
        QStringLiteral("a-b"),
        QStringLiteral("ab-"),
        QStringLiteral("a'b"),
        QStringLiteral("a1"),
        QStringLiteral("a\u00e9"),
        QStringLiteral("ae"),
        QStringLiteral("af"),
        QStringLiteral("a\u0301"),
        QStringLiteral("e\u0301"),
        QStringLiteral("\u00e9"),
        QStringLiteral("e"),
        QStringLiteral("a\u200b"),
        QStringLiteral("a\u200bb"),
        QStringLiteral("\u00dfa"),
        QStringLiteral("ssa"),
        QStringLiteral("a\tb"),
        QStringLiteral("a\u0001"),
        QStringLiteral("\U0001F600a"),
        QStringLiteral("abcdefg\u00e9"),
        QStringLiteral("abcdefgh\u00e9"),
        QStringLiteral("abcdefghi\u0301"),
        QStringLiteral("S\u00e3o Paulo"),
        QStringLiteral("Sao Paulo"),
        QStringLiteral("Saint-\u00c9tienne"),
    };
    for (const QString &a : cases)
        for (const QString &b : cases)
            EXPECT_EQ(Keyed(a, b), AnsiCompareText(a, b)) << a.toStdString() << " / " << b.toStdString();
}

// In the default collation an accented Latin letter is ranked as its letter;
// letters the collation weighs on their own are not.
TEST(CollationKeyTest, AccentedLettersTakeTheRankOfTheirLetter)
{
    const uint8_t *ranks = AnsiTextRankTable(), *primary = AnsiTextPrimaryTable();
    if (!ranks || !primary)
        GTEST_SKIP() << "the locale's collation has no fast table";
    auto rankOf = [&](char16_t c) { return primary[c - AnsiTextPrimaryFirst]; };
    EXPECT_EQ(rankOf(0xE9), ranks[u'e']);  // e acute
    EXPECT_EQ(rankOf(0xC5), ranks[u'a']);  // A ring
    EXPECT_EQ(rankOf(0x17E), ranks[u'z']); // z caron
    for (char16_t c : {char16_t(0xD7), char16_t(0xDF), char16_t(0xD8), char16_t(0xE6), char16_t(0x131)})
        EXPECT_EQ(rankOf(c), 0) << int(c); // times sign, sharp s, O stroke, ae, dotless i
}

TEST(CollationKeyTest, RandomPairsAgreeWithTheCollation)
{
    // Few letters make long common starts; accented letters of the Latin
    // blocks (ranked as their letter), and the characters the keys must hand
    // over to the collator: ß, a combining accent, a zero-width space,
    // controls, dotless i, letters with a stroke or no decomposition.
    const char16_t alphabet[] = {u'a',  u'b',  u'B',   u'c',   u'z',  u'Z',  u' ', u'-',  u'\'',
                                 u'1',  u'.',  0xE9,   0xC9,   0xE1,  0xC5,  0xF6, 0x17E, 0x1CE,
                                 0xDF,  0x301, 0x200B, 0x1,    0x7F,  0x131, 0x2C, 0xD8,  0xE6,
                                 0x110, 0xFE,  0xE0,   0x1EA0, 0x300, 0x10D, 0xF1};
    std::mt19937 rng(20261216);
    // Common starts of seven to nine characters put the first difference
    // on either side of the eight ranks a reference carries.
    const QString starts[] = {QString(), QStringLiteral("abcabca"), QStringLiteral("abcabcab"),
                              QStringLiteral("ABCabcabc")};
    auto make = [&] {
        QString s = starts[rng() % std::size(starts)];
        const int n = int(rng() % 12);
        for (int i = 0; i < n; ++i) {
            // Mostly plain letters, now and then anything of the alphabet.
            const size_t k = rng() % 4 == 0 ? rng() % std::size(alphabet) : rng() % 4;
            s.append(QChar(alphabet[k]));
        }
        return s;
    };
    std::vector<QString> strings;
    for (int i = 0; i < 1500; ++i)
        strings.push_back(make());
    TTextRankStrings ranks;
    std::vector<TTextRankStrings::TRef> refs;
    for (const QString &s : strings)
        refs.push_back(ranks.Add(s));
    for (size_t i = 0; i < strings.size(); ++i)
        for (size_t j = 0; j < strings.size(); j += 7) {
            const Integer expected = AnsiCompareText(strings[i], strings[j]);
            ASSERT_EQ(Keyed(strings[i], strings[j]), expected)
                << strings[i].toStdString() << " / " << strings[j].toStdString();
            ASSERT_EQ(ranks.Compare(refs[i], strings[i], refs[j], strings[j]), expected)
                << strings[i].toStdString() << " / " << strings[j].toStdString();
        }
}

// Rank keys stand for AnsiCompareText's equality among printable ASCII
// strings: same ranks exactly when the comparison gives 0, and equal strings
// hash alike. Strings with any other character have no key.
TEST(CollationKeyTest, RankKeysMatchTheEqualityOfTheComparison)
{
    const uint8_t *ranks = AnsiTextRankTable();
    if (!ranks)
        GTEST_SKIP() << "the locale's collation has no fast table";
    const char16_t alphabet[] = {u'a', u'A', u'b', u'B', u' ', u'-', u'_', u'\'', u'1', u'~'};
    std::mt19937 rng(7);
    std::vector<QString> strings{QString(), QStringLiteral("a"), QStringLiteral("A")};
    for (int i = 0; i < 400; ++i) {
        QString s;
        for (int k = 0, n = int(rng() % 5); k < n; ++k)
            s.append(QChar(alphabet[rng() % std::size(alphabet)]));
        strings.push_back(s);
    }
    for (const QString &a : strings) {
        uint64_t ha = 0;
        ASSERT_TRUE(AnsiTextRankHash(ranks, a, ha));
        for (const QString &b : strings) {
            uint64_t hb = 0;
            ASSERT_TRUE(AnsiTextRankHash(ranks, b, hb));
            const bool same = AnsiSameTextRanks(ranks, a, b);
            ASSERT_EQ(same, AnsiCompareText(a, b) == 0) << a.toStdString() << " / " << b.toStdString();
            if (same) {
                ASSERT_EQ(ha, hb);
            }
        }
    }
    uint64_t h = 0;
    for (const char16_t *s : {u"caf\u00E9", u"ap\u00ADple", u"x\ty", u"\uFB01"})
        EXPECT_FALSE(AnsiTextRankHash(ranks, QString::fromUtf16(s), h));
}

} // namespace
