// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Style parameter lists: finding keys, and the five codecs with their
// writers, one table per codec.
#include "components/prmstyler/WordSwarmPrmCodecs.h"
#include "framework/core/Colors.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Converts UTF-8 literals, so the non-ASCII keys, written as byte escapes, become the right text.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(StyleParams, KeysAreFoundCaseInsensitivelyUntrimmedFirstLineWins)
{
    TStringList list;
    // The lines cover duplicate keys that differ only in case, blanks around '=', a line without
    // '=', an empty line, a value that contains '=' and an empty value.
    for (const char *line : {"Color=red", "color=blue", "Font_Name = Arial", "no separator", "",
                             "HoverStyle=bold=italic", "Empty="})
        list.Add(S(line));
    const TStyleParams p(list);
    // "color=blue" matches too, but the first matching line wins.
    EXPECT_EQ(p.Value(S("COLOR")), S("red"));
    EXPECT_EQ(p.Value(S("Font_Name")), QString()) << "the key is \"Font_Name \" with its blank";
    EXPECT_EQ(p.Value(S("Font_Name ")), S(" Arial"));
    EXPECT_EQ(p.Value(S("HoverStyle")), S("bold=italic")) << "the value runs past further '='";
    EXPECT_TRUE(p.Has(S("empty")));
    EXPECT_EQ(p.Value(S("Empty")), QString());
    EXPECT_FALSE(p.Has(S("no separator")));
    EXPECT_FALSE(p.Has(S("Missing")));
    // The static lookup on the raw list must agree with the object's lookup for every key,
    // including a missing one.
    for (const char *key : {"COLOR", "Font_Name", "Font_Name ", "HoverStyle", "Empty", "Missing"})
        EXPECT_EQ(TStyleParams::Value(list, S(key)), p.Value(S(key))) << key;
}

TEST(StyleParams, KeysBeyondAsciiAreLoweredAsText)
{
    // ASCII keys are lowered on their own; others go through the text case
    // mapping, so a key differing in case outside ASCII is found as well.
    TStringList list;
    for (const char *line : {"\xC3\x84RGER=1", "MiXeD.Key=2", "\xCE\xA3igma=3"})
        list.Add(S(line));
    const TStyleParams p(list);
    const struct
    {
        const char *key, *value;
    } cases[] = {{"\xC3\xA4rger", "1"}, {"\xC3\x84RGER", "1"}, {"mixed.key", "2"},
                 {"MIXED.KEY", "2"},    {"\xCF\x83IGMA", "3"}, {"arger", ""}};
    // The last case drops the first letter of the first key, so it finds nothing and gives an
    // empty value.
    for (const auto &c : cases)
        EXPECT_EQ(p.Value(S(c.key)), S(c.value)) << c.key;
}

TEST(StyleCodecs, Boolean)
{
    struct Case
    {
        const char *text;
        bool def, expected;
    } cases[] = {
        {"1", false, true},     {"true", false, true}, {"TRUE", false, true}, {" 1 ", false, true},
        {"", true, true},       {"", false, false},    {"  ", true, true},    {"0", true, false},
        {"false", true, false}, {"yes", true, false},  {"2", true, false},    {"1x", true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StyleBoolean(S(c.text), c.def), c.expected) << '"' << c.text << '"';
    // The writer emits digits, not words.
    EXPECT_EQ(StyleBooleanText(true), S("1"));
    EXPECT_EQ(StyleBooleanText(false), S("0"));
}

TEST(StyleCodecs, IntegerAndBound)
{
    struct Case
    {
        const char *text;
        Integer integer; // default 7
        Int64 bound;     // default -3
    } cases[] = {
        {"12", 12, 12},
        {"  -5", -5, -5},
        {"+8", 8, 8},
        {"$1F", 31, 31},
        {"0x10", 16, 16},
        {"x10", 16, 16},
        {"$FFFFFFFF", -1, -1},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647LL - 1},
        // Only 64 bits hold these: the integer codec falls back, a bound reads them.
        {"2147483648", 7, 2147483648LL},
        {"9000000000", 7, 9000000000LL},
        {"-9223372036854775808", 7, std::numeric_limits<Int64>::min()},
        {"$1FFFFFFFF", 7, 0x1FFFFFFFFLL},
        {"99999999999999999999", 7, -3},
        {"", 7, -3},
        {"12 ", 7, -3},
        {"1.5", 7, -3},
        {"abc", 7, -3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StyleInteger(S(c.text), 7), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(StyleBound(S(c.text), -3), c.bound) << '"' << c.text << '"';
    }
}

TEST(StyleCodecs, Colour)
{
    const TColor def = 0x123456;
    struct Case
    {
        const char *text;
        TColor expected;
    } cases[] = {
        {"", def},
        {"#2E2A1E", 0x001E2A2E},
        {"#FF0000", 0x000000FF},
        {"#ff0000", 0x000000FF},
        {"$000000FF", 0x000000FF},
        {"255", 0x000000FF},
        {"#F00", 0x000000F0}, // no short form: pairs "F0" and "0"
        {"#", 0},             // one character: a name, unknown
        {"#12", 0x12},
        {"#GG11HH", 0x001100},
        {"Red", clRed},
        {"clRed", clRed},
        {"CLRED", clRed},
        {"None", clNone},
        {"clNone", clNone},
        {"clDefault", clDefault},
        {"BtnFace", clBtnFace},
        {"WebOrange", clWebOrange},
        {"Bogus", clBlack},
        {"-1", clBlack},
        {"$FFFFFFFF", clBlack},
        {" red", clBlack},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StyleColor(S(c.text), def), c.expected) << '"' << c.text << '"';

    // A named colour is written as its cl name and any other colour as "$" with eight hex digits,
    // and every form reads back to the same colour.
    for (TColor c : {clNone, clDefault, clRed, clBtnFace, TColor(0x00123456), clWebOrange})
        EXPECT_EQ(StyleColor(StyleColorText(c), def), c) << StyleColorText(c).toStdString();
    EXPECT_EQ(StyleColorText(0x00123456), S("$00123456"));
    EXPECT_EQ(StyleColorText(clNone), S("clNone"));
}

TEST(StyleCodecs, FontStylesAndName)
{
    struct Case
    {
        const char *text;
        TFontStyles expected;
    } cases[] = {
        {"", {}},
        {"bold", {fsBold}},
        {"Bold, Italic", {fsBold, fsItalic}},
        {"underline,strikeout", {fsUnderline, fsStrikeOut}},
        {"bold ,italic", {fsItalic}},
        {"boldface", {}},
        {"strikeout,bold,italic,underline", {fsBold, fsItalic, fsUnderline, fsStrikeOut}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StyleFontStyles(S(c.text)), c.expected) << '"' << c.text << '"';
    // The writer uses a fixed order (bold, underline, strikeout) whatever order the set was built
    // in.
    EXPECT_EQ(StyleFontStylesText({fsStrikeOut, fsBold, fsUnderline}), S("bold,underline,strikeout"));
    EXPECT_EQ(StyleFontStylesText({}), QString());

    // Blanks are trimmed first. Up to MaxStyleFontNameLength characters are then accepted, and a
    // longer name gives an empty string.
    EXPECT_EQ(StyleFontName(S("  Trebuchet MS \t")), S("Trebuchet MS"));
    EXPECT_EQ(StyleFontName(S("   ")), QString());
    const QString longest(MaxStyleFontNameLength, u'n');
    EXPECT_EQ(StyleFontName(u' ' + longest + u' '), longest);
    EXPECT_EQ(StyleFontName(longest + u'n'), QString()) << "too long for a family name: left as it is";
}
