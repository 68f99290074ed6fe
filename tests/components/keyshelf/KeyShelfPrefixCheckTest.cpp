// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The one-pass prefix check on its own: which prefixes some caption begins
// with, under the index's comparison (a to z without regard to case, every
// other character exactly), for a table of small cases, keys shared by equal
// prefixes, findings across scans, the early end, and many captions and
// prefixes against the plain rule.
#include "components/keyshelf/KeyShelfPrefixCheck.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

QStringList Strings(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Adds Prefixes, scans Captions, and returns whether each prefix was found.
std::vector<bool> Check(TKSPrefixCheck &check, const QStringList &prefixes, const QStringList &captions)
{
    check.Clear();
    std::vector<Integer> keys;
    for (const QString &p : prefixes)
        keys.push_back(check.Add(p));
    check.Scan(size_t(captions.size()),
               [&captions](size_t k) -> const String & { return captions[qsizetype(k)]; });
    std::vector<bool> found;
    for (Integer key : keys)
        found.push_back(check.Found(key));
    return found;
}

// The plain rule: some caption begins with the prefix.
std::vector<bool> Naive(const QStringList &prefixes, const QStringList &captions)
{
    std::vector<bool> found;
    for (const QString &p : prefixes) {
        bool any = false;
        for (const QString &c : captions)
            any = any || KSStartsWith(c, p);
        found.push_back(any);
    }
    return found;
}

struct PrefixCase
{
    const char *Name;
    QStringList Prefixes;
    QStringList Captions;
    std::vector<bool> Found;
};

class PrefixCheckCases : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(PrefixCheckCases, FindsThePrefixesSomeCaptionBeginsWith)
{
    const PrefixCase &c = GetParam();
    TKSPrefixCheck check;
    const std::vector<bool> found = Check(check, c.Prefixes, c.Captions);
    EXPECT_EQ(found, c.Found);
    // The table agrees with the rule the filter applies.
    EXPECT_EQ(found, Naive(c.Prefixes, c.Captions));
    bool all = true;
    for (bool f : c.Found)
        all = all && f;
    EXPECT_EQ(check.AllFound(), all);
}

const PrefixCase Cases[] = {
    {"NoPrefixes", {}, Strings({"apple"}), {}},
    {"NoCaptions", Strings({"a", "bc"}), {}, {false, false}},
    {"NoCaptionMatches",
     Strings({"q", "xy", "zzz"}),
     Strings({"apple", "banana", ""}),
     {false, false, false}},
    {"AToZFoldsCase",
     Strings({"A", "ab", "ZEBRA", "m"}),
     Strings({"apple", "AB", "zebra crossing", "Moon"}),
     {true, true, true, true}},
    {"OnlyAToZFold", Strings({"[", "{", "@", "`"}), Strings({"{x", "`y"}), {false, true, false, true}},
    {"AccentsCompareExactly",
     Strings({"\u00c9", "\u00e9", "e", "\u00c4", "\u00c9l", "\u00e9L"}),
     Strings({"\u00e9lan", "\u00e4rger"}),
     {false, true, false, false, false, true}},
    {"MultiLetterPrefixes",
     Strings({"ab", "abc", "abd", "b", "bcd", "xyz"}),
     Strings({"abcx", "b", "xy"}),
     {true, true, false, true, false, false}},
    {"PrefixLongerThanEveryCaption", Strings({"abcdef"}), Strings({"abc", "abcde"}), {false}},
    {"WholeCaptionIsThePrefix", Strings({"abc", "ABC"}), Strings({"ABC"}), {true, true}},
    {"NonAsciiFirstCharacter",
     Strings({"\u00fc", "\u00fcb", "\u00fcx", "\u65e5\u672c", "\u65e5"}),
     Strings({"\u00fcber", "\u65e5\u672c\u8a9e"}),
     {true, true, false, true, true}},
    {"EmptyPrefixMatchesAnyCaption", Strings({"", "a"}), Strings({"b"}), {true, false}},
    {"EmptyPrefixWithoutCaptions", Strings({""}), {}, {false}},
    {"EmptyCaptionBeginsWithNothingElse", Strings({"a", ""}), Strings({""}), {false, true}},
};

INSTANTIATE_TEST_SUITE_P(Table, PrefixCheckCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PrefixCase> &info) { return info.param.Name; });

TEST(PrefixCheck, EqualPrefixesShareOneKey)
{
    TKSPrefixCheck check;
    const Integer ab = check.Add(QStringLiteral("ab"));
    EXPECT_EQ(check.Add(QStringLiteral("AB")), ab);
    EXPECT_EQ(check.Add(QStringLiteral("aB")), ab);
    const Integer e = check.Add(QStringLiteral("\u00e9"));
    EXPECT_NE(check.Add(QStringLiteral("\u00c9")), e);
    EXPECT_EQ(check.KeyCount(), 3);
    check.Clear();
    EXPECT_EQ(check.KeyCount(), 0);
    EXPECT_EQ(check.Add(QStringLiteral("x")), 0);
}

TEST(PrefixCheck, FindingsAddUpOverScansAndClearForgetsThem)
{
    TKSPrefixCheck check;
    const Integer a = check.Add(QStringLiteral("ab")), z = check.Add(QStringLiteral("z"));
    const QStringList first = Strings({"abc"}), second = Strings({"zz"});
    auto at = [](const QStringList &l) {
        return [&l](size_t k) -> const String & { return l[qsizetype(k)]; };
    };
    check.Scan(size_t(first.size()), at(first));
    EXPECT_TRUE(check.Found(a));
    EXPECT_FALSE(check.Found(z));
    check.Scan(size_t(second.size()), at(second));
    EXPECT_TRUE(check.Found(a));
    EXPECT_TRUE(check.Found(z));
    EXPECT_TRUE(check.AllFound());

    // The next check starts afresh, with the memory of the last.
    check.Clear();
    const Integer b = check.Add(QStringLiteral("zz"));
    check.Scan(size_t(first.size()), at(first));
    EXPECT_FALSE(check.Found(b));
    EXPECT_FALSE(check.AllFound());
}

TEST(PrefixCheck, StopsReadingCaptionsOnceEveryPrefixIsFound)
{
    QStringList captions;
    for (int i = 0; i < 1000; ++i)
        captions << QStringLiteral("w%1").arg(i, 4, 10, QChar(u'0'));
    TKSPrefixCheck check;
    const Integer w = check.Add(QStringLiteral("W00"));
    size_t furthest = 0;
    check.Scan(size_t(captions.size()), [&](size_t k) -> const String & {
        furthest = std::max(furthest, k);
        return captions[qsizetype(k)];
    });
    EXPECT_TRUE(check.Found(w));
    // Found at the first caption: only the few read ahead are touched.
    EXPECT_LT(furthest, size_t(50));
}

TEST(PrefixCheck, ManyCaptionsAndPrefixesAgreeWithThePlainRule)
{
    // A small alphabet so that prefixes of every length hit and miss, with
    // folded letters, non-ASCII characters and captions shorter than
    // prefixes; enough prefixes that the hash table grows several times.
    std::mt19937 random(31);
    const QString alphabet = QStringLiteral("abAB1\u00e9\u00c9-\u65e5");
    auto word = [&](int len) {
        QString s;
        for (int i = 0; i < len; ++i)
            s += alphabet[int(random() % alphabet.size())];
        return s;
    };
    QStringList prefixes, captions;
    for (int i = 0; i < 1500; ++i)
        prefixes << word(1 + int(random() % 6));
    for (int i = 0; i < 4000; ++i)
        captions << word(int(random() % 7));
    TKSPrefixCheck check;
    const std::vector<bool> found = Check(check, prefixes, captions);
    const std::vector<bool> expected = Naive(prefixes, captions);
    ASSERT_EQ(found.size(), expected.size());
    int hits = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i], expected[i]) << prefixes[qsizetype(i)].toStdString();
        hits += expected[i] ? 1 : 0;
    }
    // Both outcomes occur, so the comparison means something.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 1400);
}

TEST(PrefixCheck, AMatchOnlyAtTheLastOfManyCaptionsIsFound)
{
    QStringList captions;
    for (int i = 0; i < 20000; ++i)
        captions << QStringLiteral("w%1").arg(i, 5, 10, QChar(u'0'));
    captions << QStringLiteral("Zulu");
    const QStringList prefixes = Strings({"zu", "w19999", "w2", "q"});
    TKSPrefixCheck check;
    EXPECT_EQ(Check(check, prefixes, captions), (std::vector<bool>{true, true, false, false}));
}

} // namespace
