// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/streaming/ValueText.h"
#include "framework/core/Colors.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/PropertyAccess.h"
#include <cctype>
#include <charconv>
#include <cmath>

// ---------------------------------------------------------------- cursors

namespace {

// Pairs a cursor value with its identifier. Both lookups below scan kCursors in order, so when two
// entries share a value, the earlier one is the name that gets written.
struct CursorIdent
{
    Integer cursor;
    const char *name;
};

// crSizeAll before crSize: both are -22, and the writer gives the first.
constexpr CursorIdent kCursors[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},     {crSize, "crSize"},
};

} // namespace

// A linear search by value. The first entry that matches gives the name. When nothing matches, the
// function returns false and Ident keeps whatever it held, so OrdinalText falls back to decimal.
bool CursorToIdent(Integer Cursor, String &Ident)
{
    for (const auto &c : kCursors)
        if (c.cursor == Cursor) {
            Ident = QString::fromLatin1(c.name);
            return true;
        }
    return false;
}

// Names are compared ignoring case, so "CRARROW" reads as crArrow. On failure, Cursor is left
// untouched.
bool IdentToCursor(const String &Ident, Integer &Cursor)
{
    for (const auto &c : kCursors)
        if (Ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            Cursor = c.cursor;
            return true;
        }
    return false;
}

namespace StreamingDetail {

// ---------------------------------------------------------------- numbers

bool InRange(const TPropInfo &prop, Int64 value)
{
    // Both ends are inclusive: with MinValue 0 and MaxValue 255, the values 0 and 255 pass and 256
    // fails.
    return value >= prop.MinValue && value <= prop.MaxValue;
}

// The digits are gathered into an unsigned magnitude, and the sign and width are applied
// afterwards. value is written only on success. Example: "-$10" gives negative, hex, magnitude 16,
// so v is -16.
bool ParseOrdinalNumber(const TPropInfo &prop, const String &text, Int64 &value)
{
    qsizetype i = 0;
    bool negative = false;
    // Only one leading sign is taken, and "+" just leaves negative false. The '$' must come after
    // the sign, so "$-10" fails in the digit loop on the '-'.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    bool hex = i < text.size() && text.at(i) == u'$';
    if (hex)
        ++i;
    // Empty text, a lone sign or a lone "$" has no digits, so it is refused here.
    if (i >= text.size())
        return false;
    uint64_t magnitude = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        QChar c = text.at(i);
        int d;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (hex && c.toLower() >= u'a' && c.toLower() <= u'f')
            d = c.toLower().unicode() - u'a' + 10;
        else
            return false;
        // Hexadecimal digits are counted rather than checked for overflow, because 16 digits fill
        // exactly 64 bits. Leading zeros count too, so a 17-digit "$0...01" is refused.
        if (hex) {
            if (++digits > 16)
                return false;
            magnitude = magnitude * 16 + static_cast<uint64_t>(d);
        } else {
            // This test runs before multiplying and keeps magnitude*10+d within 64 bits. It
            // refuses any decimal text whose value would exceed UINT64_MAX.
            if (magnitude > (UINT64_MAX - static_cast<uint64_t>(d)) / 10)
                return false;
            magnitude = magnitude * 10 + static_cast<uint64_t>(d);
        }
    }
    Int64 v;
    if (hex) {
        // A range that fits in 32 bits marks a 32-bit property. For such a property, "$FFFFFFFF"
        // (4294967295) becomes the int32 pattern -1 instead of a large number that the range would
        // then refuse.
        const bool thirtyTwo = prop.MinValue >= INT32_MIN && prop.MaxValue <= INT32_MAX;
        if (thirtyTwo && magnitude > static_cast<uint64_t>(INT32_MAX) && magnitude <= UINT32_MAX)
            v = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
        else
            v = static_cast<Int64>(magnitude);
        // Negating INT64_MIN would overflow, so "-$8000000000000000" is refused.
        if (negative) {
            if (v == INT64_MIN)
                return false;
            v = -v;
        }
    } else if (negative) {
        // A decimal negative may reach one past INT64_MAX, which is exactly the magnitude of
        // INT64_MIN. That value is assigned directly, because negating it as Int64 would overflow.
        if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1)
            return false;
        v = magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<Int64>(magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(INT64_MAX))
            return false;
        v = static_cast<Int64>(magnitude);
    }
    // The range test comes last, after the sign and the 32-bit reinterpretation. So "-1" and
    // "$FFFFFFFF" are judged as the same value for a 32-bit property.
    if (!InRange(prop, v))
        return false;
    value = v;
    return true;
}

// Parses [first, last) as F, then widens the result to long double. The parse fails unless the
// whole span is consumed and the result is finite. For example, "1.5x" leaves characters over, and
// "1e39" read as float gives result_out_of_range.
template <class F> static bool parseAs(const char *first, const char *last, long double &value)
{
    F v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ParseFloatText(const TPropInfo &prop, const String &text, long double &value)
{
    // toLatin1 turns characters outside Latin-1 into '?', which from_chars then refuses.
    const QByteArray bytes = text.toLatin1();
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    // from_chars rejects a leading '+', so it is dropped here. A '-' is left in place for
    // from_chars to read itself.
    if (first != last && *first == '+')
        ++first;
    // from_chars takes no "+" and no hexadecimal here; letters other than an
    // exponent were refused by the parser already.
    if (first == last ||
        !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.'))
        return false;
    // Parsed in the property's own type: no double rounding, and a value out
    // of its range is refused.
    if (prop.FloatSize == sizeof(float))
        return parseAs<float>(first, last, value);
    if (prop.FloatSize == sizeof(double))
        return parseAs<double>(first, last, value);
    return parseAs<long double>(first, last, value);
}

// Without a precision argument, to_chars gives the shortest text that reads back in the chosen
// type. So a float holding 0.1 writes "0.1", not the longer digits of its long double widening. If
// the 64-byte buffer is too small, the text becomes "0".
String FloatText(const TPropInfo &prop, long double value)
{
    char buf[64];
    std::to_chars_result r;
    if (prop.FloatSize == sizeof(float))
        r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    else if (prop.FloatSize == sizeof(double))
        r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
    else
        r = std::to_chars(buf, buf + sizeof buf, value);
    auto [ptr, ec] = r;
    if (ec != std::errc())
        return QStringLiteral("0");
    String s = QString::fromLatin1(buf, ptr - buf);
    // Appends ".0" so that a whole number still reads back as a float: 3 is written "3.0". Texts
    // with an exponent, or "nan" and "inf" (which contain 'n' or 'i'), are left as they are.
    if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
        s += QStringLiteral(".0");
    return s;
}

// ---------------------------------------------------------------- strings

String QuotedString(const String &s)
{
    // Without this case the empty string would give empty output, which is no string literal at
    // all.
    if (s.isEmpty())
        return QStringLiteral("''");
    String out;
    bool inQuotes = false;
    // Quotes open and close whenever the character class changes. For example, "a", tab, "b"
    // becomes 'a'#9'b', and "it's" becomes 'it''s'. The text is walked in UTF-16 units, so a
    // character outside the BMP is written as two #nnn codes.
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 32 && u < 127) {
            if (!inQuotes) {
                out += u'\'';
                inQuotes = true;
            }
            out += c;
            if (c == u'\'')
                out += c;
        } else {
            if (inQuotes) {
                out += u'\'';
                inQuotes = false;
            }
            out += u'#' + String::number(u);
        }
    }
    if (inQuotes)
        out += u'\'';
    return out;
}

// ---------------------------------------------------------------- identifiers

bool IdentToOrdinal(const TPropInfo &prop, const String &ident, Int64 &value)
{
    // Only the Boolean, Enum, Color and Cursor kinds have identifiers; every other kind fails.
    // Boolean accepts False and True in any case.
    switch (prop.Kind) {
    case pkBoolean:
        if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            value = 0;
        else if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            value = 1;
        else
            return false;
        return true;
    case pkEnum: {
        const TEnumInfo *e = prop.Enum();
        // Ordinal gives a negative number for an unknown name, and a missing enum info is treated
        // the same way.
        Integer o = e ? e->Ordinal(ident) : -1;
        if (o < 0)
            return false;
        value = o;
        return InRange(prop, value);
    }
    case pkColor: {
        TColor c = 0;
        if (!IdentToColor(ident, c))
            return false;
        value = c;
        return true;
    }
    case pkCursor: {
        Integer c = 0;
        if (!IdentToCursor(ident, c))
            return false;
        value = c;
        return InRange(prop, value);
    }
    default:
        return false;
    }
}

// The reverse of IdentToOrdinal. A value without an identifier falls back to decimal, so an enum
// ordinal with no name is written as, say, "7", which reads back through ParseOrdinalNumber. For
// Boolean, any nonzero value writes True.
String OrdinalText(const TPropInfo &prop, Int64 value)
{
    switch (prop.Kind) {
    case pkBoolean:
        return value ? QStringLiteral("True") : QStringLiteral("False");
    case pkEnum: {
        const TEnumInfo *e = prop.Enum();
        String n = e ? e->Name(value) : String();
        return n.isEmpty() ? String::number(value) : n;
    }
    case pkColor:
        return ColorToString(static_cast<TColor>(value));
    case pkCursor: {
        String n;
        return CursorToIdent(static_cast<Integer>(value), n) ? n : String::number(value);
    }
    default:
        return String::number(value);
    }
}

// Each element sets the bit at its ordinal. An ordinal of 64 or more cannot fit the mask, so it
// fails the whole set. Duplicate elements set the same bit again, and an empty list gives 0. bits
// is untouched on failure. Example: elements with ordinals 1 and 3 give binary 1010, which is 10.
bool SetFromElements(const TPropInfo &prop, const std::vector<String> &elements, Int64 &bits)
{
    const TEnumInfo *e = prop.Enum();
    if (!e)
        return false;
    uint64_t b = 0;
    for (const String &el : elements) {
        Integer o = e->Ordinal(el);
        if (o < 0 || o >= 64)
            return false;
        b |= uint64_t(1) << o;
    }
    bits = static_cast<Int64>(b);
    return true;
}

// Walks the ordinals upward, so elements come out in ordinal order whatever order they were read
// in. Bits at or beyond Count, or beyond 64, are not written. Without enum info the result is
// "[]".
String SetText(const TPropInfo &prop, Int64 bits, const String &separator)
{
    const TEnumInfo *e = prop.Enum();
    String out = QStringLiteral("[");
    bool first = true;
    for (Integer i = 0; e && i < e->Count() && i < 64; ++i) {
        if (!(static_cast<uint64_t>(bits) & (uint64_t(1) << i)))
            continue;
        if (!first)
            out += separator;
        out += e->Name(i);
        first = false;
    }
    return out + u']';
}

// ---------------------------------------------------------------- paths

const TPropInfo *ResolvePath(TObject *obj, const String &path, TObject *&holder, String &error)
{
    // Every segment except the last must name a class property whose getter returns a non-null
    // object, and holder moves to that object. Empty segments, as in "A..B" or a trailing dot,
    // fail as properties that do not exist. Example: for "Font.Name", Font is found on obj, its
    // object becomes holder, and Name is looked up there.
    const QStringList segments = path.split(u'.');
    holder = obj;
    const TPropInfo *prop = nullptr;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const String &seg = segments.at(i);
        const bool lastSegment = i == segments.size() - 1;
        // After a string-list property, only a final "Strings" is allowed. The list's own property
        // is returned, and holder stays the list's owner.
        if (prop && prop->Kind == pkStringList) {
            // "Lines.Strings": the list's lines, as the original files write them.
            if (lastSegment && seg.compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0)
                return prop;
            error = QStringLiteral("Invalid property path");
            return nullptr;
        }
        if (prop) {
            // Step into the sub-object of the previous segment.
            if (prop->Kind != pkClass || !prop->Get) {
                error = QStringLiteral("Invalid property path");
                return nullptr;
            }
            TPropValue v = prop->Get(holder);
            auto *sub = std::get_if<TObject *>(&v);
            if (!sub || !*sub) {
                error = QStringLiteral("Invalid property path");
                return nullptr;
            }
            holder = *sub;
        }
        const TClassInfo *ci = ClassInfoOf(holder);
        prop = ci && !seg.isEmpty() ? ci->FindProperty(seg) : nullptr;
        if (!prop) {
            // The message names the whole path, not just the segment that failed.
            error = QStringLiteral("Property %1 does not exist").arg(path);
            return nullptr;
        }
    }
    return prop;
}

} // namespace StreamingDetail
