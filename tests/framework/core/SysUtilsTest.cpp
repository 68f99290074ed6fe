// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Conversions, Format, trimming, case mapping, comparison and substrings.
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>
#include <random>

namespace {

// ---------------------------------------------------------------- integers

struct IntCase
{
    const char *text;
    bool ok;
    Int64 value;
};

// Integers may carry a leading sign (+ or -, once, with no gap) and a hex prefix ($, 0x, x, in
// either case); leading spaces pass, but trailing blanks, a tab or a thousands comma fail. A hex
// value is read as a 32-bit pattern: $FFFFFFFF is -1 and $7FFFFFFF is the maximum, while
// $100000000 needs a 33rd bit and fails. Leading zeros never count against the width, so
// $00000000FF is 255.
TEST(Conversions, StrToInt32Table)
{
    const IntCase cases[] = {
        {"$FF", true, 255},
        {"  42", true, 42},
        {"1,234", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"+7", true, 7},
        {"-0x10", true, -16},
        {"x1f", true, 31},
        {"X1F", true, 31},
        {"0XfF", true, 255},
        {"0x", false, 0},
        {"$", false, 0},
        {"42 ", false, 0},
        {"\t42", false, 0},
        {"5a", false, 0},
        {"--5", false, 0},
        {"+-5", false, 0},
        {"- 5", false, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, -2147483648LL},
        {"-2147483649", false, 0},
        {"$FFFFFFFF", true, -1},
        {"$7FFFFFFF", true, 2147483647},
        {"$100000000", false, 0},
        {"$00000000FF", true, 255},
        {"-$1", true, -1},
    };
    for (const IntCase &c : cases) {
        // The -99 seed is never compared on failure; only the returned flag is checked there.
        Integer v = -99;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        // StrToIntDef must agree with TryStrToInt: it returns the parsed value or the given
        // default. -99 appears in no valid case, so a wrong fallback shows up.
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -99), c.ok ? c.value : -99) << c.text;
    }
}

// At 64 bits the decimal limits are INT64_MIN and INT64_MAX exactly. Hex wraps at 64 bits: sixteen
// F digits give -1, and a seventeenth significant digit fails. "2147483648", which overflows the
// 32-bit parser, passes here.
TEST(Conversions, StrToInt64Table)
{
    const IntCase cases[] = {
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775808", true, INT64_MIN},
        {"-9223372036854775809", false, 0},
        {"0x7FFFFFFFFFFFFFFF", true, INT64_MAX},
        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"$10000000000000000", false, 0},
        {"2147483648", true, 2147483648LL},
        {"  -12", true, -12},
        {"12.0", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const IntCase &c : cases) {
        Int64 v = -99;
        EXPECT_EQ(TryStrToInt64(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(StrToInt64Def(QString::fromLatin1(c.text), -99), c.ok ? c.value : -99) << c.text;
    }
}

// StrToInt raises EConvertError and quotes the offending text in the message. StrToInt64 takes the
// same $ prefix, so "$10" gives 16.
TEST(Conversions, StrToIntRaisesWithTheText)
{
    try {
        StrToInt(QStringLiteral("12x"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12x' is not a valid integer value"));
    }
    EXPECT_EQ(StrToInt64(QStringLiteral("$10")), 16);
}

// The width given to IntToHex is only a minimum: -1 still prints all 8 digits of its 32-bit
// pattern with width 2, and 16 digits for the Int64 overload.
TEST(Conversions, IntToStrAndHex)
{
    EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
    EXPECT_EQ(IntToStr(Int64(INT64_MIN)), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(IntToHex(-1, 2), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(IntToHex(Int64(-1), 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
}

// ---------------------------------------------------------------- floats

TEST(Conversions, StrToFloat)
{
    // Unlike the integer parsers, TryStrToFloat accepts blanks on both sides. A lone leading or
    // trailing dot is enough ("5." is 5), but "." alone fails. The comma is no decimal separator,
    // and an exponent too large for a double (1e999) fails instead of giving infinity.
    struct
    {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},    {" -2e3 ", true, -2000}, {".5", true, 0.5},   {"5.", true, 5},
        {"+1E-2", true, 0.01}, {"1,5", false, 0},       {"e5", false, 0},    {"1e", false, 0},
        {"", false, 0},        {"1.5x", false, 0},      {"1e999", false, 0}, {".", false, 0},
    };
    for (const auto &c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // StrToFloat reports a failed parse by raising EConvertError, not by a flag.
    EXPECT_THROW(StrToFloat(QStringLiteral("abc")), EConvertError);
}

// FloatToStr keeps 15 significant digits, so 1/3 gives fifteen threes. It stays in fixed notation
// while the integer part fits in 15 digits (123456789012345) and switches to "E" with an unpadded,
// unsigned exponent at 16 digits (1e15 gives "1E15"). Small values stay fixed down to 0.0001 and
// switch at 0.00001.
TEST(Conversions, FloatToStrGeneralFormat)
{
    struct
    {
        double v;
        const char *text;
    } cases[] = {
        {0.1, "0.1"},
        {1e20, "1E20"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-2.5, "-2.5"},
        {0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {100, "100"},
        {1.5e-10, "1.5E-10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.v), QString::fromLatin1(c.text)) << c.text;
}

// ---------------------------------------------------------------- Format

TEST(Format, Specifiers)
{
    // Each case pairs a format string with its TVarRec arguments, built from ints, Int64, doubles,
    // C strings and chars, and with the exact expected text.
    struct Case
    {
        const char *fmt;
        std::initializer_list<TVarRec> args;
        const char *expected;
    };
    // %u and %x read a negative value as an unsigned pattern of the argument's own width (-1 gives
    // 4294967295 as an int, 18446744073709551615 as Int64). %.Nd zero-pads after the sign, and
    // %.Ns truncates. %f defaults to 2 decimals. %n adds comma thousands separators. %e prints 15
    // significant digits and a signed three-digit exponent. "%1:s %0:s %s" gives "b a b" because
    // the unindexed %s continues from the index after the last one used (0 + 1). A * takes the
    // width or precision from the next argument: 4 and 7 give "   7".
    const Case cases[] = {
        {"%s: %d", {"Paris", 5}, "Paris: 5"},
        {"Page: %d/%d, Row count: %d/%d", {1, 3, 7, 20}, "Page: 1/3, Row count: 7/20"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.3d", {7}, "007"},
        {"%.3d", {-7}, "-007"},
        {"%d", {Int64(-9223372036854775807LL - 1)}, "-9223372036854775808"},
        {"%u", {-1}, "4294967295"},
        {"%u", {Int64(-1)}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%.2s|%8s|%-4s|", {"abc", "ab", "c"}, "ab|      ab|c   |"},
        {"%s%s", {QChar(u'x'), 'y'}, "xy"},
        {"%f", {1.0}, "1.00"},
        {"%.1f", {0.25}, "0.3"}, // decimal half up, not binary half even
        {"%.0f", {2.5}, "3"},
        {"%.2f", {-0.001}, "0.00"},
        {"%.2f", {-1.005}, "-1.00"}, // 1.005 is 1.00499999... in binary
        {"%.3f", {7}, "7.000"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {999.5}, "1,000"},
        {"%.1n", {-1234.25}, "-1,234.3"},
        {"%g", {0.5}, "0.5"},
        {"%g", {1e20}, "1E20"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {-0.000123}, "-1.23E-004"},
        {"100%% of %d", {3}, "100% of 3"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|%-*d|", {4, 7, 3, 8}, "   7|8  |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"no args", {}, "no args"},
    };
    // The format string itself goes into the failure message, so a failing row names its
    // specifier.
    for (const Case &c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.fmt), c.args), QString::fromUtf8(c.expected)) << c.fmt;
}

// Every mismatch raises EConvertError: a string for %d, a number for %s, too few arguments, a
// trailing lone %, an unknown letter, a string for %f and a double for %x.
TEST(Format, WrongArgumentsRaise)
{
    struct Case
    {
        const char *fmt;
        std::initializer_list<TVarRec> args;
    };
    const Case cases[] = {
        {"%d", {"text"}}, {"%s", {5}}, {"%d", {}},      {"%d %d", {1}},
        {"abc%", {1}},    {"%q", {1}}, {"%f", {"1.5"}}, {"%x", {1.5}},
    };
    for (const Case &c : cases)
        EXPECT_THROW(Format(QString::fromUtf8(c.fmt), c.args), EConvertError) << c.fmt;
    // The message quotes the whole format string, not just the failing specifier.
    try {
        Format(QStringLiteral("%d items"), {QStringLiteral("x")});
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format '%d items' invalid or incompatible with argument"));
    }
}

// ---------------------------------------------------------------- trimming and case

TEST(Strings, TrimRemovesBlanksAndControls)
{
    // Trim strips every character up to and including the space (tab, CR, LF among them) from both
    // ends. TrimLeft and TrimRight each strip only their own side.
    EXPECT_EQ(Trim(QStringLiteral(" \t a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(TrimLeft(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(TrimRight(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"))
        << "only up to the space";
    // Input that is blank all through trims to an empty string.
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

// LowerCase and UpperCase map ASCII letters only and leave Ä and ä as they are. The Ansi variants
// map any script, Greek and Cyrillic included.
TEST(Strings, CaseMapping)
{
    EXPECT_EQ(LowerCase(QStringLiteral("ÄBC")), QStringLiteral("Äbc")) << "ASCII only";
    EXPECT_EQ(UpperCase(QStringLiteral("äbc")), QStringLiteral("äBC"));
    EXPECT_EQ(AnsiLowerCase(QStringLiteral("ÄBC ЖΣ")), QStringLiteral("äbc жσ"));
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("éa")), QStringLiteral("ÉA"));
    // One character for one: lengths and positions survive.
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("straße")), QStringLiteral("STRAßE"));
    // Letters outside the basic plane (Deseret) map as pairs.
    EXPECT_EQ(AnsiLowerCase(QString::fromUcs4(U"\U00010400")), QString::fromUcs4(U"\U00010428"));
}

// ---------------------------------------------------------------- comparison

TEST(Strings, OrdinalComparison)
{
    // CompareText folds ASCII letters only, and a shorter string that is a prefix of the other
    // sorts first. CompareStr is plain code-unit order, so 'B' (0x42) sorts before 'a' (0x61).
    // SameText therefore treats Ä and ä as different.
    EXPECT_LT(CompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_EQ(CompareText(QStringLiteral("Hello"), QStringLiteral("hELLO")), 0);
    // CompareText folds only ASCII letters, to upper case: '_' sorts after letters.
    EXPECT_GT(CompareText(QStringLiteral("_"), QStringLiteral("a")), 0);
    EXPECT_LT(CompareStr(QStringLiteral("_"), QStringLiteral("a")), 0);
    EXPECT_LT(CompareStr(QStringLiteral("B"), QStringLiteral("a")), 0);
    EXPECT_LT(CompareText(QStringLiteral("ab"), QStringLiteral("abc")), 0);
    EXPECT_FALSE(SameText(QStringLiteral("Ä"), QStringLiteral("ä")));
    EXPECT_TRUE(SameText(QStringLiteral("ABC"), QStringLiteral("abc")));
}

// Falls back to English (United States) when the default locale's language is C; any other default
// locale is used as it is.
QLocale referenceLocale()
{
    QLocale loc;
    return loc.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : loc;
}

// Reduces any int to -1, 0 or 1 by subtracting two booleans: 42 gives 1 - 0 = 1 and -5 gives 0 - 1
// = -1. AnsiCompareText is compared with this exact value, so it must return only these three.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// AnsiCompareText orders by language rules and ignores case: École sorts before fable although É
// has a higher code point than f, while an accent still separates a from á. AnsiCompareStr and
// AnsiSameStr keep case apart.
TEST(Collation, LanguageOrderIgnoringCase)
{
    EXPECT_LT(AnsiCompareText(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
    EXPECT_EQ(AnsiCompareText(QStringLiteral("London"), QStringLiteral("LONDON")), 0);
    EXPECT_TRUE(AnsiSameText(QStringLiteral("Ärger"), QStringLiteral("äRGER")));
    EXPECT_LT(AnsiCompareText(QStringLiteral("École"), QStringLiteral("fable")), 0) << "not code point order";
    EXPECT_LT(AnsiCompareText(QStringLiteral("a"), QStringLiteral("á")), 0) << "accents count";
    EXPECT_GT(AnsiCompareText(QStringLiteral("Zebra"), QStringLiteral("apple")), 0);
    EXPECT_NE(AnsiCompareStr(QStringLiteral("a"), QStringLiteral("A")), 0);
    EXPECT_FALSE(AnsiSameStr(QStringLiteral("a"), QStringLiteral("A")));
}

// The ASCII fast path must give exactly the collator's answers.
TEST(Collation, FastPathAgreesWithTheCollator)
{
    // Case-insensitive with numeric mode off, so runs of digits compare character by character
    // rather than as numbers.
    QCollator ref(referenceLocale());
    ref.setCaseSensitivity(Qt::CaseInsensitive);
    ref.setNumericMode(false);
    // A fixed seed makes every run draw the same 20000 pairs, so a failure can be reproduced.
    std::mt19937 rng(12345);
    // The alphabet covers ASCII punctuation, digits and a few letters in both cases, where
    // language order and code-point order differ most.
    const QString alphabet = QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZabcxyz[\\]^_`{|}~");
    // Lengths are drawn from 0 to maxLen inclusive, so empty strings take part too.
    auto randomString = [&](int maxLen) {
        QString s;
        int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
        for (int i = 0; i < len; ++i)
            s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        QString a = randomString(6);
        // Half of the pairs share a prefix, to exercise the tie rules.
        QString b = (i % 2) ? a.left(a.size() / 2) + randomString(3) : randomString(6);
        // ASSERT stops the loop at the first disagreement instead of flooding the output.
        ASSERT_EQ(AnsiCompareText(a, b), sign(ref.compare(a, b)))
            << a.toStdString() << " | " << b.toStdString();
    }
    // Characters next to ASCII that the table does not cover.
    const QString tricky[][2] = {
        {QStringLiteral("x\u0001"), QStringLiteral("x")},   {QStringLiteral("a\u0301"), QStringLiteral("b")},
        {QStringLiteral("a\u0301b"), QStringLiteral("ab")}, {QStringLiteral("e\u200B"), QStringLiteral("e")},
        {QStringLiteral("co-op"), QStringLiteral("coop")},  {QStringLiteral("Ab"), QStringLiteral("a\u00E9")},
    };
    for (const auto &p : tricky)
        EXPECT_EQ(AnsiCompareText(p[0], p[1]), sign(ref.compare(p[0], p[1]))) << p[0].toStdString();
}

// ---------------------------------------------------------------- character tests and substrings

TEST(Strings, IsCharAlphaForAnyScript)
{
    // Letters of any script count, here Latin, Cyrillic, Hebrew, Arabic, CJK and ß. Digits of any
    // script (including Arabic-Indic three), blanks such as the no-break space and punctuation do
    // not.
    for (QChar c : QStringLiteral("aZéЖשع中ß"))
        EXPECT_TRUE(IsCharAlpha(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("1 -_.'\u00A0٣"))
        EXPECT_FALSE(IsCharAlpha(c)) << int(c.unicode());
}

TEST(Strings, Substrings)
{
    // Pos is 1-based and returns 0 when the text is absent or the substring is empty. Its optional
    // third argument is a 1-based start, so searching "abcb" from 3 finds the b at 4.
    EXPECT_EQ(Pos(QStringLiteral("b"), QStringLiteral("abcb")), 2);
    EXPECT_EQ(Pos(QStringLiteral("b"), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(Pos(QString(), QStringLiteral("abc")), 0);
    // Copy is 1-based, and an index of 0 behaves like 1. A count that runs past the end is clipped
    // ("abc" from 3 for 99 gives "c"), and a start past the end gives an empty string.
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Copy(QStringLiteral("abc"), 0, 2), QStringLiteral("ab"));
    EXPECT_EQ(Copy(QStringLiteral("abc"), 3, 99), QStringLiteral("c"));
    EXPECT_EQ(Copy(QStringLiteral("abc"), 4, 1), QString());
    // With no flags StringReplace replaces only the first exact-case match, so the capital X stays
    // and the lower-case x is replaced. rfIgnoreCase and rfReplaceAll together replace both.
    EXPECT_EQ(StringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"), {}),
              QStringLiteral("aXb-c"));
    EXPECT_EQ(StringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"),
                            {rfReplaceAll, rfIgnoreCase}),
              QStringLiteral("a-b-c"));
    // QuotedStr doubles every inner single quote and wraps the result in single quotes.
    EXPECT_EQ(QuotedStr(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

} // namespace
