// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Sections: integers - floats - decimal digits - Format - trimming and case -
// ordinal comparison - character tests - substrings
// (the locale-aware collation and case mapping are in Collation.cpp)
#include "framework/core/SysUtils.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------- integers

namespace {

// Reads an integer of `bits` (32 or 64) bits with the rules in the header.
bool parseInteger(const String &s, int bits, Int64 &value)
{
    // Only spaces are skipped, and only before the sign; a tab, or a blank after the digits, makes
    // the text invalid because the digit loops reject any other character.
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    // At most one sign, and it must come before the hex marker, so "-$10" reads as -16 while
    // "$-10" fails.
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    bool hex = false;
    // Hex is marked by '$', a lone 'x' or 'X', or "0x"/"0X". The two-character form needs a
    // character after the '0', so a bare "0" falls through to the decimal loop and reads as zero.
    if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Nothing left after the blanks, sign and prefix: "", "-", "$" and "0x" all fail here.
    if (i >= n)
        return false;

    uint64_t acc = 0;
    if (hex) {
        const uint64_t limit = bits == 32 ? 0xFFFFFFFFull : std::numeric_limits<uint64_t>::max();
        for (; i < n; ++i) {
            const int d = HexDigitValue(s[i].unicode());
            if (d < 0)
                return false;
            // Checked before shifting: if acc already exceeds limit >> 4, one more digit would
            // pass the limit. For 32 bits that bound is 0x0FFFFFFF, so "$FFFFFFFF" is accepted and
            // a ninth significant digit fails. Leading zeros keep acc at 0 and never trip it.
            if (acc > (limit >> 4))
                return false;
            acc = (acc << 4) | static_cast<uint64_t>(d);
        }
        // The unsigned pattern read as a signed number of the width.
        Int64 v = bits == 32 ? static_cast<Int64>(static_cast<int32_t>(static_cast<uint32_t>(acc)))
                             : static_cast<Int64>(acc);
        // Negation is done in unsigned arithmetic so it wraps instead of overflowing. Hex accepts
        // the full unsigned width: for 32 bits "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
        value = negative ? static_cast<Int64>(0ull - static_cast<uint64_t>(v)) : v;
        // Narrowing again keeps a negated 32-bit value in range: for "-$80000000", v is
        // -2147483648, its unsigned negation is 2147483648, and this step maps that back to
        // -2147483648.
        if (bits == 32)
            value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
        return true;
    }

    // A negative magnitude may be one larger, so for 32 bits "-2147483648" is accepted but
    // "2147483648" fails.
    const uint64_t limit = (bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull) + (negative ? 1 : 0);
    for (; i < n; ++i) {
        char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        uint64_t d = c - u'0';
        // acc * 10 + d <= limit, rearranged so nothing overflows. With the 32-bit limit 2147483647
        // and acc 214748364: d = 7 gives (2147483640) / 10 = 214748364, not exceeded, so
        // 2147483647 is read; d = 8 gives 214748363, exceeded, so it fails.
        if (acc > (limit - d) / 10)
            return false;
        acc = acc * 10 + d;
    }
    // For "-9223372036854775808", acc is 2^63 and its unsigned negation is also 2^63, which as
    // Int64 is the most negative value.
    value = negative ? static_cast<Int64>(0ull - acc) : static_cast<Int64>(acc);
    return true;
}

[[noreturn]] void integerError(const String &s)
{
    // The message quotes the whole input as given, blanks included.
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

// Uppercase digits, zero-padded on the left to at least `digits` characters and never cut:
// hexDigits(255, 1) is "FF"; a `digits` of 0 or less adds no padding.
String hexDigits(uint64_t v, Integer digits)
{
    String out = QString::number(v, 16).toUpper();
    if (out.size() < digits)
        out.prepend(String(digits - out.size(), u'0'));
    return out;
}

} // namespace

bool TryStrToInt(const String &s, Integer &value)
{
    // `value` is written only on success; in 32-bit mode parseInteger has already confined the
    // result to 32 bits, so the cast below loses nothing.
    Int64 v;
    if (!parseInteger(s, 32, v))
        return false;
    value = static_cast<Integer>(v);
    return true;
}

bool TryStrToInt64(const String &s, Int64 &value)
{
    return parseInteger(s, 64, value);
}

// Any text TryStrToInt rejects, including an overflowing one, yields `def`.
Integer StrToIntDef(const String &s, Integer def)
{
    Integer v;
    return TryStrToInt(s, v) ? v : def;
}

Int64 StrToInt64Def(const String &s, Int64 def)
{
    Int64 v;
    return TryStrToInt64(s, v) ? v : def;
}

// Raises EConvertError through integerError for the same inputs that make TryStrToInt return
// false.
Integer StrToInt(const String &s)
{
    Integer v;
    if (!TryStrToInt(s, v))
        integerError(s);
    return v;
}

Int64 StrToInt64(const String &s)
{
    Int64 v;
    if (!TryStrToInt64(s, v))
        integerError(s);
    return v;
}

String IntToStr(Integer value)
{
    return QString::number(value);
}
String IntToStr(Int64 value)
{
    return QString::number(value);
}
String UIntToStr(uint64_t value)
{
    return QString::number(value);
}

String IntToHex(Integer value, Integer digits)
{
    // The cast to 32 bits shows negatives as their 32-bit pattern: IntToHex(-1, 4) is "FFFFFFFF",
    // while IntToHex(255, 4) is "00FF".
    return hexDigits(static_cast<uint32_t>(value), digits);
}

String IntToHex(Int64 value, Integer digits)
{
    return hexDigits(static_cast<uint64_t>(value), digits);
}

// ---------------------------------------------------------------- floats

bool TryStrToFloat(const String &s, double &value)
{
    // Trim removes every character up to ' ', control characters included, unlike the integer
    // parser, which skips only spaces. The text is then copied as ASCII for std::from_chars, with
    // '.' as the only decimal separator.
    String t = Trim(s);
    // Syntax: [sign] digits [. digits] [e [sign] digits], at least one digit
    // in the mantissa.
    std::string a;
    a.reserve(static_cast<size_t>(t.size()));
    qsizetype i = 0, n = t.size();
    // A '+' is dropped rather than copied because std::from_chars does not accept a leading plus
    // sign.
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            a.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    // Together with the check below 128, this accepts ASCII digits only, matching the explicit
    // '0'..'9' tests further on.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        a.push_back(static_cast<char>(t[i].unicode()));
        ++i;
        ++mantissaDigits;
    }
    if (i < n && t[i] == u'.') {
        a.push_back('.');
        ++i;
        while (i < n && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') {
            a.push_back(static_cast<char>(t[i].unicode()));
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass while ".", "-" and ".e5"
    // fail.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        a.push_back('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            a.push_back(static_cast<char>(t[i].unicode()));
            ++i;
        }
        int expDigits = 0;
        while (i < n && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') {
            a.push_back(static_cast<char>(t[i].unicode()));
            ++i;
            ++expDigits;
        }
        // An exponent marker needs at least one digit: "1e" and "1e+" fail.
        if (expDigits == 0)
            return false;
    }
    // Any leftover character fails the whole text, e.g. "1.2.3", "1,5", "inf" or "nan".
    if (i != n)
        return false;
    double v = 0;
    auto res = std::from_chars(a.data(), a.data() + a.size(), v);
    // A magnitude too large to represent, such as "1e400", is rejected here as well as by the
    // finiteness test, so `value` is never set to an infinity.
    if (res.ec != std::errc() || res.ptr != a.data() + a.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloatDef(const String &s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

double StrToFloat(const String &s)
{
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

// ---------------------------------------------------------------- decimal digits

namespace {

// A finite value as significant decimal digits: value = 0.d1 d2 d3 ... x 10^exponent.
// The digits are taken to 18 places from the exact binary value, then rounded
// half up in decimal, as the original library's float formatting does.
struct Decimal
{
    bool negative = false;
    // Position of the decimal point before the first digit: 1000.0 has digits "1" and exponent 4
    // (0.1 x 10^4).
    int exponent = 0;
    std::string digits; // no leading zeros; empty for zero
};

Decimal toDecimal(long double v)
{
    Decimal d;
    // The sign is taken from the sign bit, so -0.0 is negative with no digits; callers print a
    // minus only when digits remain.
    d.negative = std::signbit(v);
    if (v == 0)
        return d;
    char buf[64];
    // %.17Le gives one digit before the point and 17 after, 18 significant digits in all, which is
    // why the formatters clamp precision to 18.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v)); // d.ddddddddddddddddde±XX
    const char *p = buf;
    d.digits.push_back(*p++);
    if (*p == '.')
        ++p;
    while (*p >= '0' && *p <= '9')
        d.digits.push_back(*p++);
    int e10 = 0;
    if (*p == 'e')
        e10 = std::atoi(p + 1);
    // snprintf writes d.ddd x 10^e10 while Decimal is 0.dddd x 10^exponent, hence the +1: for
    // 1000.0, "1.00000000000000000e+03" gives exponent 4.
    d.exponent = e10 + 1;
    // Trailing zeros are dropped so that empty digits always means zero.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `count` significant digits (count may be <= 0), rounding half up.
void roundDigits(Decimal &d, int count)
{
    // `count` counts digits from the first significant one; a value already that short is left
    // alone. A negative count means the value lies entirely below the kept place, so it becomes
    // zero.
    if (static_cast<int>(d.digits.size()) <= count)
        return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    // The first dropped digit decides rounding. With count 0 the value can still round up to a
    // single digit: 0.75 kept to 0 digits becomes "1" with exponent 1, and kept to 1 digit becomes
    // "8", i.e. 0.8.
    bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (up) {
        int i = count - 1;
        // Carrying: trailing 9s are dropped rather than set to '0', since trailing zeros are
        // trimmed anyway. If every kept digit is 9, the value becomes "1" one place higher: 99.5
        // kept to 2 digits ("995", exponent 2) becomes "1" with exponent 3, i.e. 100.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits.pop_back();
            --i;
        }
        if (i < 0) {
            d.digits.assign(1, '1'); // not = "1": g++ 12 warns falsely (-Wrestrict) on that
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

String specialValue(long double v)
{
    // Non-finite values print as "NAN", "INF" or "-INF", whatever the precision or width asked
    // for.
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Fixed notation with `decimals` places, optionally with thousands separators.
String formatFixed(long double v, int decimals, bool thousands)
{
    if (!std::isfinite(v))
        return specialValue(v);
    Decimal d = toDecimal(v);
    // exponent + decimals is the number of significant digits up to the last wanted decimal place:
    // 0.0625 (exponent -1) with 3 decimals keeps 2 digits, "625" rounding to "63".
    roundDigits(d, d.exponent + decimals);
    // Positions beyond the stored digits, and negative ones left of the first digit, read as '0'.
    auto digitAt = [&](int pos) -> char { // pos 0 = first digit after "0."
        return pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(pos)] : '0';
    };
    std::string intPart;
    // Below 1 or zero, the integer part is a single "0".
    if (d.digits.empty() || d.exponent <= 0) {
        intPart = "0";
    } else {
        for (int i = 0; i < d.exponent; ++i)
            intPart.push_back(digitAt(i));
    }
    // lead is the size of the first, shorter group: "1234567" has lead 1, so commas go before
    // indices 1 and 4, giving "1,234,567"; "123456" has lead 0 and gets one comma, before index 3.
    if (thousands && intPart.size() > 3) {
        std::string g;
        int lead = static_cast<int>(intPart.size() % 3);
        for (size_t i = 0; i < intPart.size(); ++i) {
            if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0)
                g.push_back(',');
            g.push_back(intPart[i]);
        }
        intPart = g;
    }
    std::string out;
    // A value that rounds to zero prints without a minus: -0.001 with 2 decimals gives "0.00".
    if (d.negative && !d.digits.empty())
        out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
            out.push_back(d.digits.empty() ? '0' : digitAt(d.exponent + i));
    }
    // Every character produced is ASCII, so Latin-1 conversion is exact.
    return QString::fromLatin1(out);
}

// Scientific notation "-d.ddd...E+ddd" with `precision` significant digits
// (all shown) and at least `expDigits` exponent digits, sign always shown.
String formatScientific(long double v, int precision, int expDigits)
{
    if (!std::isfinite(v))
        return specialValue(v);
    // Clamped to 1..18, the number of significant digits toDecimal yields.
    precision = std::clamp(precision, 1, 18);
    Decimal d = toDecimal(v);
    roundDigits(d, precision);
    std::string out;
    if (d.negative && !d.digits.empty())
        out.push_back('-');
    // The exponent is taken after rounding, so a carry such as 9.99 to 2 digits moves it
    // correctly; zero prints with exponent 0.
    int e = d.digits.empty() ? 0 : d.exponent - 1;
    std::string digits = d.digits.empty() ? std::string("0") : d.digits;
    // Short digit strings are padded with zeros so all `precision` digits appear: 1000 with
    // precision 4 and 3 exponent digits gives "1.000E+003", zero gives "0.000E+000".
    digits.resize(static_cast<size_t>(precision), '0');
    out.push_back(digits[0]);
    if (precision > 1) {
        out.push_back('.');
        out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(e < 0 ? '-' : '+');
    std::string ed = std::to_string(std::abs(e));
    if (static_cast<int>(ed.size()) < expDigits)
        ed.insert(0, static_cast<size_t>(expDigits) - ed.size(), '0');
    out += ed;
    return QString::fromLatin1(out);
}

// General notation: the shortest form with `precision` significant digits;
// fixed unless the integer part needs more than `precision` digits or the
// value is below 0.0001 (exponent minimal, sign only when negative: "1E20").
String formatGeneral(long double v, int precision)
{
    if (!std::isfinite(v))
        return specialValue(v);
    precision = std::clamp(precision, 1, 18);
    Decimal d = toDecimal(v);
    roundDigits(d, precision);
    // Zero prints as a bare "0", so -0.0 loses its sign here.
    if (d.digits.empty())
        return QStringLiteral("0");
    std::string out;
    if (d.negative)
        out.push_back('-');
    const int n = static_cast<int>(d.digits.size());
    // exponent -3 is the range 0.0001 to below 0.001, so only values under 0.0001 switch to
    // scientific: 0.00001 gives "1E-5", 1E20 at precision 15 gives "1E20" since its exponent 21
    // exceeds 15.
    if (d.exponent > precision || d.exponent < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        out.push_back('E');
        out += std::to_string(d.exponent - 1);
    } else if (d.exponent <= 0) {
        // 0.0001 has exponent -3 and digits "1", giving "0." plus three zeros plus "1".
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent), '0');
        out += d.digits;
    } else {
        // Integer places beyond the stored digits are zero-filled: 100 has digits "1" and exponent
        // 3, giving "100"; 1.5 gives "1" then ".5".
        for (int i = 0; i < d.exponent; ++i)
            out.push_back(i < n ? d.digits[static_cast<size_t>(i)] : '0');
        if (n > d.exponent) {
            out.push_back('.');
            out.append(d.digits, static_cast<size_t>(d.exponent), std::string::npos);
        }
    }
    return QString::fromLatin1(out);
}

} // namespace

String FloatToStr(double value)
{
    // 15 significant digits in general notation, so FloatToStr(1e20) is "1E20" and FloatToStr(0.5)
    // is "0.5".
    return formatGeneral(value, 15);
}

// ---------------------------------------------------------------- Format

String Format(const String &fmt, std::initializer_list<TVarRec> args)
{
    return Format(fmt, args.begin(), static_cast<qsizetype>(args.size()));
}

String Format(const String &fmt, const TVarRec *args, qsizetype count)
{
    // Every malformed specifier, missing argument or type mismatch ends here with one message that
    // quotes the format.
    auto fail = [&]() -> void {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
    };
    String out;
    out.reserve(fmt.size() + 16);
    qsizetype argIndex = 0;
    const qsizetype n = fmt.size();
    qsizetype i = 0;

    // Arguments are consumed in order; running past `count` fails instead of reading beyond the
    // array.
    auto nextArg = [&]() -> const TVarRec & {
        if (argIndex >= count)
            fail();
        return args[argIndex++];
    };
    // A number in the format, or "*" taking an integer argument; -1 when absent.
    auto readNumber = [&]() -> Integer {
        // '*' takes the width or precision from the next argument, which must be an integer; it is
        // clamped to -1..2^20, and -1 then counts as absent.
        if (i < n && fmt[i] == u'*') {
            ++i;
            const TVarRec &a = nextArg();
            if (a.VType() != TVarRec::vtInteger && a.VType() != TVarRec::vtUnsigned)
                fail();
            Int64 v = a.VType() == TVarRec::vtInteger ? a.AsInt64() : static_cast<Int64>(a.AsUInt64());
            return static_cast<Integer>(std::clamp<Int64>(v, -1, 1 << 20));
        }
        if (i >= n || !(fmt[i] >= u'0' && fmt[i] <= u'9'))
            return -1;
        Int64 v = 0;
        while (i < n && fmt[i] >= u'0' && fmt[i] <= u'9') {
            // Literal numbers are capped at 2^20 as they are read, so a long run of digits cannot
            // overflow.
            v = std::min<Int64>(v * 10 + (fmt[i].unicode() - u'0'), 1 << 20);
            ++i;
        }
        return static_cast<Integer>(v);
    };

    while (i < n) {
        qsizetype pct = fmt.indexOf(u'%', i);
        if (pct < 0) {
            out.append(QStringView(fmt).mid(i));
            break;
        }
        out.append(QStringView(fmt).mid(i, pct - i));
        i = pct + 1;
        // A lone '%' at the end of the format fails.
        if (i >= n)
            fail();
        if (fmt[i] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        // [index ":"] ["-"] [width] ["." precision] type
        Integer number = readNumber();
        // An index resets the argument position, and later specifiers continue from it: "%1:s %0:s
        // %s" with "a", "b" gives "b a b". Indices count from zero.
        if (i < n && fmt[i] == u':') {
            if (number < 0)
                fail();
            argIndex = number;
            ++i;
            number = -1;
        }
        bool leftAlign = false;
        // '-' is accepted only before the width, so "%-5d" left-aligns while "%5-d" reaches '-' as
        // the type and fails.
        if (number < 0 && i < n && fmt[i] == u'-') {
            leftAlign = true;
            ++i;
        }
        Integer width = number >= 0 ? number : readNumber();
        Integer precision = -1;
        if (i < n && fmt[i] == u'.') {
            ++i;
            // A '.' without a number means precision 0, so "%.f" prints no decimals.
            precision = readNumber();
            if (precision < 0)
                precision = 0;
        }
        if (i >= n)
            fail();
        // Type letters are case-insensitive: "%D" works as "%d".
        const char16_t type = fmt[i].toLower().unicode();
        ++i;
        const TVarRec &a = nextArg();
        const bool isInt = a.VType() == TVarRec::vtInteger || a.VType() == TVarRec::vtUnsigned;
        const bool isFloat = a.VType() == TVarRec::vtFloat;
        auto asFloat = [&]() -> long double {
            if (isFloat)
                return a.AsFloat();
            if (a.VType() == TVarRec::vtInteger)
                return static_cast<long double>(a.AsInt64());
            return static_cast<long double>(a.AsUInt64());
        };
        // Integer argument as an unsigned pattern (32 bits for narrow negatives).
        auto asUnsigned = [&]() -> uint64_t {
            if (a.VType() == TVarRec::vtUnsigned)
                return a.AsUInt64();
            uint64_t u = static_cast<uint64_t>(a.AsInt64());
            // When IsNarrow holds, a negative value keeps only its 32-bit pattern: -1 under "%x"
            // gives "FFFFFFFF" and under "%u" gives "4294967295".
            return a.IsNarrow() ? static_cast<uint32_t>(u) : u;
        };
        auto padDigits = [&](String digits) {
            // Precision of an integer: minimum number of digits.
            bool neg = digits.startsWith(u'-');
            if (neg)
                digits.remove(0, 1);
            // Zeros go after the sign: Format("%.4d", -7) gives "-0007".
            if (precision > digits.size())
                digits.prepend(String(precision - digits.size(), u'0'));
            return neg ? QStringLiteral("-") + digits : digits;
        };

        String field;
        switch (type) {
        case u'd':
            if (!isInt)
                fail();
            field = padDigits(a.VType() == TVarRec::vtInteger ? QString::number(a.AsInt64())
                                                              : QString::number(a.AsUInt64()));
            break;
        case u'u':
            if (!isInt)
                fail();
            field = padDigits(QString::number(asUnsigned()));
            break;
        case u'x':
            if (!isInt)
                fail();
            field = padDigits(QString::number(asUnsigned(), 16).toUpper());
            break;
        case u'p':
            if (a.VType() != TVarRec::vtPointer)
                fail();
            // Pointers always print as 16 uppercase hex digits.
            field = hexDigits(a.AsUInt64(), 16);
            break;
        case u's':
            if (a.VType() != TVarRec::vtString)
                fail();
            field = a.AsString();
            // For strings the precision is a maximum length: "%.3s" of "abcdef" gives "abc".
            if (precision >= 0 && precision < field.size())
                field.truncate(precision);
            break;
        case u'f':
        case u'n':
            if (!isInt && !isFloat)
                fail();
            // Integers are accepted as well as floats. Default 2 decimals, at most 18; 'n' adds
            // thousands commas: Format("%n", 1234567) gives "1,234,567.00".
            field = formatFixed(asFloat(), std::min(precision < 0 ? 2 : precision, 18), type == u'n');
            break;
        case u'e':
            if (!isInt && !isFloat)
                fail();
            // Default 15 significant digits and at least 3 exponent digits: Format("%e", 1000)
            // gives "1.00000000000000E+003".
            field = formatScientific(asFloat(), precision < 0 ? 15 : precision, 3);
            break;
        case u'g':
            if (!isInt && !isFloat)
                fail();
            field = formatGeneral(asFloat(), precision < 0 ? 15 : precision);
            break;
        default:
            fail();
        }
        // Width pads with spaces to the right or left and never shortens a longer field.
        if (width > field.size()) {
            String pad(width - field.size(), u' ');
            field = leftAlign ? field + pad : pad + field;
        }
        out.append(field);
    }
    return out;
}

// ---------------------------------------------------------------- trimming and case

String Trim(const String &s)
{
    // Every character up to ' ', control characters and NUL included, counts as blank; when
    // nothing is removed the original string is returned.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return b == 0 && e == s.size() ? s : s.mid(b, e - b);
}

String TrimLeft(const String &s)
{
    qsizetype b = 0;
    while (b < s.size() && s[b].unicode() <= u' ')
        ++b;
    return b == 0 ? s : s.mid(b);
}

String TrimRight(const String &s)
{
    qsizetype e = s.size();
    while (e > 0 && s[e - 1].unicode() <= u' ')
        --e;
    return e == s.size() ? s : s.left(e);
}

// Only ASCII letters change; other characters pass through as they are.
String UpperCase(const String &s)
{
    String r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(static_cast<char16_t>(c.unicode() - 32));
    return r;
}

String LowerCase(const String &s)
{
    String r = s;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(static_cast<char16_t>(c.unicode() + 32));
    return r;
}

// ---------------------------------------------------------------- ordinal comparison

Integer CompareStr(const String &a, const String &b)
{
    // Ordinal comparison of UTF-16 code units: the result is the difference of the first differing
    // units ("a" against "c" gives -2), or the length sign clamped to -1..1 when one string is a
    // prefix of the other.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<Integer>(a[i].unicode()) - static_cast<Integer>(b[i].unicode());
    return static_cast<Integer>(std::clamp<qsizetype>(a.size() - b.size(), -1, 1));
}

Integer CompareText(const String &a, const String &b)
{
    // Case folding covers ASCII letters only, so accented letters in different case still differ.
    auto up = [](char16_t c) -> Integer { return c >= u'a' && c <= u'z' ? c - 32 : c; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        Integer ca = up(a[i].unicode()), cb = up(b[i].unicode());
        if (ca != cb)
            return ca - cb;
    }
    return static_cast<Integer>(std::clamp<qsizetype>(a.size() - b.size(), -1, 1));
}

bool SameText(const String &a, const String &b)
{
    // The size test only short-cuts; CompareText reports 0 solely for strings of equal length.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// ---------------------------------------------------------------- character tests

bool IsCharAlpha(QChar c)
{
    return c.isLetter();
}
bool IsCharAlphaNumeric(QChar c)
{
    return c.isLetterOrNumber();
}
int HexDigitValue(char16_t c)
{
    // Any character outside 0-9, a-f and A-F yields -1, which the hex parser treats as invalid.
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool IsValidIdent(const String &ident)
{
    // Letters and digits are Unicode-wide, so non-ASCII letters and decimal digits are accepted; a
    // leading digit or an empty string is not.
    if (ident.isEmpty() || !(ident.at(0) == u'_' || ident.at(0).isLetter()))
        return false;
    return std::all_of(ident.begin(), ident.end(),
                       [](QChar c) { return c == u'_' || c.isLetter() || c.isDigit(); });
}
bool IsCharUpper(QChar c)
{
    return c.isUpper();
}
bool IsCharLower(QChar c)
{
    return c.isLower();
}

// ---------------------------------------------------------------- substrings

Integer Pos(const String &sub, const String &s, Integer offset)
{
    // Positions are 1-based: the result is the 1-based index of the match at or after offset, or 0
    // when absent, since indexOf's -1 becomes 0. Pos("b", "abcb", 3) gives 4.
    if (sub.isEmpty() || offset < 1 || offset > s.size())
        return 0;
    return static_cast<Integer>(s.indexOf(sub, offset - 1)) + 1;
}

// 1-based; an index below 1 is moved to 1 without shortening count, and mid clips at the end:
// Copy("hello", 0, 2) gives "he", Copy("hello", 4, 10) gives "lo".
String Copy(const String &s, Integer index, Integer count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return String();
    return s.mid(index - 1, count);
}

String StringReplace(const String &s, const String &oldPattern, const String &newPattern, TReplaceFlags flags)
{
    // An empty pattern leaves the string as it is instead of inserting newPattern between
    // characters.
    if (oldPattern.isEmpty())
        return s;
    Qt::CaseSensitivity cs = flags.Contains(rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags.Contains(rfReplaceAll)) {
        String r = s;
        return r.replace(oldPattern, newPattern, cs);
    }
    // Without rfReplaceAll only the first occurrence is replaced.
    qsizetype p = s.indexOf(oldPattern, 0, cs);
    if (p < 0)
        return s;
    return s.left(p) + newPattern + s.mid(p + oldPattern.size());
}

String QuotedStr(const String &s)
{
    String r = s;
    // Inner single quotes are doubled and the whole is wrapped: it's becomes 'it''s'.
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}
