// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The CSV row format: ParseValue, SplitRow, SortRecords, and the shared
// quick-sort scheme.
#include "components/wordswarm/WordSwarmLoading.h"
#include "components/wordswarm/WordSwarmSort.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

QStringList Split(const String &text, QChar sep = u';')
{
    TStringList fields;
    SplitRow(text, sep, fields);
    return fields.ToStringList();
}

} // namespace

TEST(ParseValue, TableOfTexts)
{
    struct Case
    {
        const char16_t *text;
        Int64 expected;
    } cases[] = {
        {u"12", 12},
        {u" 42", 42},
        {u"1,234", 1},  // the comma ends the number
        {u"12 kg", 12}, // text after the number
        {u"$FF", 255},  // hexadecimal
        {u"0x1f", 31},
        {u"x10", 16},
        {u"-$10", -16},
        {u"+7", 7},
        {u"-15", -15},
        {u"abc", -1}, // no digit at all: the default
        {u"", -1},    // empty
        {u"-", -1},   // a sign alone
        {u"0x", -1},  // a prefix alone
        {u"\t5", -1}, // only spaces are skipped
        {u"12abc", 12},
        {u"9223372036854775807", std::numeric_limits<Int64>::max()},
        {u"-9223372036854775808", std::numeric_limits<Int64>::min()},
        {u"$FFFFFFFFFFFFFFFF", -1 /* all bits: -1 as signed */},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseValue(QString::fromUtf16(c.text), -1), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(ParseValue, TooManyDigitsKeepThePrefixThatFits)
{
    // 40 digits: the number stops fitting at the 20th digit; the 19 before it stand.
    EXPECT_EQ(ParseValue(QStringLiteral("1234567890123456789012345678901234567890"), 0),
              1234567890123456789LL);
    // One past the largest value fails at its last digit.
    EXPECT_EQ(ParseValue(QStringLiteral("9223372036854775808"), 0), 922337203685477580LL);
    // 17 hexadecimal digits do not fit 64 bits.
    EXPECT_EQ(ParseValue(QStringLiteral("$1FFFFFFFFFFFFFFFF"), 0), static_cast<Int64>(0x1FFFFFFFFFFFFFFFULL));
}

TEST(ParseValue, ErrorPositionIsOneBasedFirstUnusableCharacter)
{
    Int64 v = 0;
    EXPECT_EQ(ValInt64(QString(), v), 1);
    EXPECT_EQ(ValInt64(QStringLiteral("abc"), v), 1);
    EXPECT_EQ(ValInt64(QStringLiteral("-"), v), 2);
    EXPECT_EQ(ValInt64(QStringLiteral("12 kg"), v), 3);
    EXPECT_EQ(ValInt64(QStringLiteral("  7"), v), 0);
    EXPECT_EQ(v, 7);
}

TEST(SplitRow, FieldsAndSeparators)
{
    struct Case
    {
        const char16_t *row;
        QStringList fields;
    } cases[] = {
        {u"Paris;220;capital", {"Paris", "220", "capital"}},
        {u"a;", {"a"}},            // trailing separator adds nothing
        {u"a;;b", {"a", "", "b"}}, // two separators: an empty field
        {u";a", {"", "a"}},
        {u"  a b ;  c", {"a b ", "c"}}, // blanks inside and at the end stay
        {u"one\ttwo", {"one", "two"}},  // a control character separates too
        {u"\"New York, NY\";840", {"New York, NY", "840"}},
        {u"\"say \"\"hi\"\"\";1", {"say \"hi\"", "1"}}, // doubled quotes give one
        {u"\"open;1", {"open;1"}},                      // no closing quote: to the end
        {u"\"a\"b;c", {"a", "b", "c"}},                 // text after a closing quote starts a field
        {u"\"\"", {""}},
        {u"", {}},
        {u"   ", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Split(QString::fromUtf16(c.row)), c.fields) << QString::fromUtf16(c.row).toStdString();
}

TEST(SplitRow, CommaSeparatorKeepsQuotedComma)
{
    EXPECT_EQ(Split(QStringLiteral("\"New York, NY\",840"), u','), QStringList({"New York, NY", "840"}));
    EXPECT_EQ(Split(QStringLiteral("a;b,c"), u','), QStringList({"a;b", "c"}));
}

TEST(SplitRow, NulEndsTheRowWithoutHanging)
{
    QString row = QStringLiteral("a;b");
    row.append(QChar(u'\0'));
    row.append(QStringLiteral(";c"));
    EXPECT_EQ(Split(row), QStringList({"a", "b"}));
    EXPECT_EQ(Split(QString(QChar(u'\0'))), QStringList());
}

TEST(SplitRow, PreviousFieldsAreCleared)
{
    TStringList fields;
    SplitRow(QStringLiteral("a;b;c"), u';', fields);
    SplitRow(QStringLiteral("x"), u';', fields);
    EXPECT_EQ(fields.ToStringList(), QStringList({"x"}));
}

TEST(SortRecords, ByValueDescendingAndByCaption)
{
    std::vector<TWordSwarmRecord> store = {{"pear", "", 5, 0, 0},
                                           {"Apple", "", 9, 0, 0},
                                           {"fig", "", -3, 0, 0},
                                           {"banana", "", 9, 0, 0},
                                           {"cherry", "", 0, 0, 0}};
    TWordSwarmRecords refs;
    for (auto &r : store)
        refs.push_back(&r);
    SortRecords(refs, roByValue);
    std::vector<Int64> values;
    for (auto *r : refs)
        values.push_back(r->Value);
    EXPECT_EQ(values, (std::vector<Int64>{9, 9, 5, 0, -3}));

    SortRecords(refs, roByCaption);
    QStringList captions;
    for (auto *r : refs)
        captions << r->Caption;
    EXPECT_EQ(captions, QStringList({"Apple", "banana", "cherry", "fig", "pear"}));
}

// By caption the records end exactly where the scheme with AnsiCompareText
// itself puts them: captions equal under the collation (case, the same
// accents) keep the scheme's order among them, accented letters and
// characters the ranks leave to the collator included.
TEST(SortRecords, ByCaptionEndsAsTheSchemeWithTheCollation)
{
    const char16_t *const words[] = {u"S\u00E3o Paulo",
                                     u"Sao Paulo",
                                     u"SAO PAULO",
                                     u"Sapporo",
                                     u"Santos",
                                     u"\u00DCr\u00FCmqi",
                                     u"Urumqi",
                                     u"Bogot\u00E1",
                                     u"Bogor",
                                     u"Bogota",
                                     u"Xi\u2019an",
                                     u"Xian",
                                     u"\uFEFFShanghai",
                                     u"Shanghai",
                                     u"\u0130zmir",
                                     u"Izmir",
                                     u"Malm\u00F6",
                                     u"Malmo",
                                     u"\u00C5rhus",
                                     u"Aarhus",
                                     u"K\u00F8ge",
                                     u"Koge",
                                     u"stra\u00DFe",
                                     u"strasse",
                                     u"Cafe\u0301",
                                     u"Caf\u00E9",
                                     u"\u017Dilina",
                                     u"Zilina",
                                     u"",
                                     u"A"};
    std::mt19937 rng(17);
    std::vector<TWordSwarmRecord> store;
    for (int i = 0; i < 400; ++i) {
        String w = String::fromUtf16(words[rng() % std::size(words)]);
        if (rng() % 3 == 0)
            w = w.toUpper();
        store.push_back({w, String::number(i), i, 0, 0});
    }
    TWordSwarmRecords refs, expected;
    for (auto &r : store)
        refs.push_back(&r);
    expected = refs;
    QuickSortScheme(
        0, Integer(expected.size()) - 1,
        [&](Integer a, Integer b) {
            return AnsiCompareText(expected[size_t(a)]->Caption, expected[size_t(b)]->Caption);
        },
        [&](Integer a, Integer b) { std::swap(expected[size_t(a)], expected[size_t(b)]); });
    SortRecords(refs, roByCaption);
    ASSERT_EQ(refs.size(), expected.size());
    for (size_t i = 0; i < refs.size(); ++i)
        EXPECT_EQ(refs[i]->Hint, expected[i]->Hint) << i << " " << refs[i]->Caption.toStdString();
}

// The scheme's exact sequence matters because the sort is not stable: a
// recorded trace of exchanges for a small input pins it down.
TEST(QuickSortScheme, ExchangeSequenceFollowsThePivotIndex)
{
    std::vector<int> v = {3, 1, 2, 3, 0};
    std::vector<std::pair<int, int>> swaps;
    QuickSortScheme(
        0, 4, [&](Integer a, Integer b) { return v[a] - v[b]; },
        [&](Integer i, Integer j) {
            swaps.emplace_back(i, j);
            std::swap(v[i], v[j]);
        });
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 3}));
    // First pass: pivot index 2. I stops at 0, J at 4: exchange. Both then
    // meet on the pivot (no exchange with itself). Range 0 .. 1 needs none;
    // range 3 .. 4 holds two equal keys, which the scheme still exchanges.
    EXPECT_EQ(swaps, (std::vector<std::pair<int, int>>{{0, 4}, {3, 4}}));
}

TEST(QuickSortScheme, LargeAdversarialInputDoesNotRecurseDeeply)
{
    // Many equal keys and an organ-pipe order: both end in a correct order.
    std::vector<int> v(200000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<int>(i < v.size() / 2 ? i : v.size() - i) % 7;
    QuickSortScheme(
        0, static_cast<Integer>(v.size()) - 1, [&](Integer a, Integer b) { return v[a] - v[b]; },
        [&](Integer i, Integer j) { std::swap(v[i], v[j]); });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}
