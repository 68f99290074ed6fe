// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Style parameter lists: key lookup, value codecs and value texts.
//
// Sections: key lookup - codecs - writing values
#include "components/prmstyler/WordSwarmPrmCodecs.h"
#include "framework/core/Colors.h"
#include "framework/core/SysUtils.h"

// ---------------------------------------------------------------- key lookup

namespace {

// Keys are stored in lower case. Keys are mostly ASCII: those are lowered
// here, and only others go through the full case mapping (which gives the
// same for ASCII).
String LowerKey(const String &Key)
{
    bool upper = false;
    for (QChar c : Key) {
        if (c.unicode() >= 0x80)
            return AnsiLowerCase(Key);
        upper = upper || (c >= u'A' && c <= u'Z');
    }
    if (!upper)
        return Key;
    String lower = Key;
    for (QChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return lower;
}

} // namespace

TStyleParams::TStyleParams(const TStrings &List)
{
    const Integer n = List.Count();
    values_.reserve(n);
    for (Integer i = 0; i < n; ++i) {
        const String line = List.Get(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // The first line of a key wins.
        const String key = LowerKey(line.left(eq));
        if (!values_.contains(key))
            values_.insert(key, line.mid(eq + 1));
    }
}

bool TStyleParams::Has(const String &Key) const
{
    return Find(Key) != nullptr;
}

const String *TStyleParams::Find(const String &Key) const
{
    const auto it = values_.constFind(LowerKey(Key));
    return it == values_.constEnd() ? nullptr : &it.value();
}

String TStyleParams::Value(const String &Key) const
{
    const String *v = Find(Key);
    return v ? *v : String();
}

String TStyleParams::Value(const TStrings &List, const String &Key)
{
    const String key = AnsiLowerCase(Key);
    const Integer n = List.Count();
    for (Integer i = 0; i < n; ++i) {
        const String line = List.Get(i);
        // Case mapping keeps lengths, so only keys of the right length are mapped.
        if (line.size() <= key.size() || line[key.size()] != u'=' || line.indexOf(u'=') != key.size())
            continue;
        if (AnsiLowerCase(line.left(key.size())) == key)
            return line.mid(key.size() + 1);
    }
    return String();
}

// ---------------------------------------------------------------- codecs

bool StyleBoolean(const String &Text, bool Default)
{
    const String s = AnsiLowerCase(Trim(Text));
    if (s.isEmpty())
        return Default;
    return s == QLatin1String("1") || s == QLatin1String("true");
}

Integer StyleInteger(const String &Text, Integer Default)
{
    return StrToIntDef(Text, Default);
}

Int64 StyleBound(const String &Text, Int64 Default)
{
    Integer narrow;
    if (TryStrToInt(Text, narrow))
        return narrow;
    Int64 wide;
    if (TryStrToInt64(Text, wide))
        return wide;
    return Default;
}

namespace {

// One colour channel of "#RRGGBB": the (up to) two characters from index i;
// 0 when there are none or one is not a hexadecimal digit.
Integer HexPair(const String &s, qsizetype i)
{
    Integer value = 0;
    qsizetype used = 0;
    for (; used < 2 && i + used < s.size(); ++used) {
        const Integer d = HexDigitValue(s[i + used].unicode());
        if (d < 0)
            return 0;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

TColor StyleColor(const String &Text, TColor Default)
{
    if (Text.isEmpty())
        return Default;
    if (Text.size() >= 2 && Text[0] == u'#')
        return RGB(HexPair(Text, 1), HexPair(Text, 3), HexPair(Text, 5));
    const Integer number = StrToIntDef(Text, -1);
    if (number != -1)
        return number;
    String name = Text;
    if (!Text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        name = QStringLiteral("cl") + Text;
    TColor color;
    return IdentToColor(name, color) ? color : clBlack;
}

TFontStyles StyleFontStyles(const String &Text)
{
    const String s = AnsiLowerCase(Text) + u',';
    TFontStyles styles;
    if (s.contains(QLatin1String("bold,")))
        styles.Include(fsBold);
    if (s.contains(QLatin1String("italic,")))
        styles.Include(fsItalic);
    if (s.contains(QLatin1String("underline,")))
        styles.Include(fsUnderline);
    if (s.contains(QLatin1String("strikeout,")))
        styles.Include(fsStrikeOut);
    return styles;
}

String StyleFontName(const String &Text)
{
    const String name = Trim(Text);
    return name.size() > MaxStyleFontNameLength ? String() : name;
}

// ---------------------------------------------------------------- writing values

String StyleBooleanText(bool Value)
{
    return Value ? QStringLiteral("1") : QStringLiteral("0");
}

String StyleColorText(TColor Value)
{
    return ColorToString(Value);
}

String StyleFontStylesText(TFontStyles Value)
{
    QStringList words;
    if (Value.Contains(fsBold))
        words << QStringLiteral("bold");
    if (Value.Contains(fsItalic))
        words << QStringLiteral("italic");
    if (Value.Contains(fsUnderline))
        words << QStringLiteral("underline");
    if (Value.Contains(fsStrikeOut))
        words << QStringLiteral("strikeout");
    return words.join(u',');
}
