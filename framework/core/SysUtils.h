// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Conversions and string routines with the component model's semantics.
//
// Sections: integers - floats - Format - trimming and case - comparison -
// character tests - substrings
//
// Number formats are fixed: '.' is the decimal separator and ',' the
// thousands separator, whatever the machine's locale.
#include "framework/core/Exceptions.h"
#include "framework/core/Sets.h"
#include "framework/core/Types.h"
#include <initializer_list>

// ---------------------------------------------------------------- integers

// Integer text: optional leading spaces, an optional '+' or '-', then decimal
// digits, or hexadecimal digits (either case) after "$", "x", "X", "0x" or
// "0X"; nothing after the digits. Decimal numbers must fit the signed range;
// hexadecimal ones fill the unsigned range of the width and are read as
// signed ("$FFFFFFFF" is -1 for 32 bits). Anything else fails.
bool TryStrToInt(const String &s, Integer &value);
bool TryStrToInt64(const String &s, Int64 &value);
Integer StrToIntDef(const String &s, Integer def);
Int64 StrToInt64Def(const String &s, Int64 def);
// Raise EConvertError "'<s>' is not a valid integer value".
Integer StrToInt(const String &s);
Int64 StrToInt64(const String &s);

String IntToStr(Integer value);
String IntToStr(Int64 value);
String UIntToStr(uint64_t value);
// Upper-case hexadecimal, at least digits digits (zero-padded); negative
// values in two's complement of their width (8 or 16 digits).
String IntToHex(Integer value, Integer digits);
String IntToHex(Int64 value, Integer digits);

// ---------------------------------------------------------------- floats

// Optional blanks around, sign, digits with an optional '.' fraction and an
// optional exponent ("1.5", "-2e3", ".5"); nothing else.
bool TryStrToFloat(const String &s, double &value);
double StrToFloatDef(const String &s, double def);
// Raises EConvertError "'<s>' is not a valid floating point value".
double StrToFloat(const String &s);
// Shortest text of up to 15 significant digits ("0.1", "1E20", "-2.5").
String FloatToStr(double value);

// ---------------------------------------------------------------- Format

// One argument of Format: integers, floats, strings, characters and pointers.
class TVarRec
{
public:
    enum Kind { vtInteger, vtUnsigned, vtFloat, vtString, vtPointer };
    TVarRec(int v) : kind_(vtInteger), int_(v), narrow_(true) {}
    TVarRec(long v) : kind_(vtInteger), int_(v) {}
    TVarRec(long long v) : kind_(vtInteger), int_(v) {}
    TVarRec(unsigned v) : kind_(vtUnsigned), uint_(v), narrow_(true) {}
    TVarRec(unsigned long v) : kind_(vtUnsigned), uint_(v) {}
    TVarRec(unsigned long long v) : kind_(vtUnsigned), uint_(v) {}
    TVarRec(double v) : kind_(vtFloat), float_(v) {}
    TVarRec(long double v) : kind_(vtFloat), float_(v) {}
    TVarRec(const String &v) : kind_(vtString), str_(v) {}
    TVarRec(const char *v) : kind_(vtString), str_(QString::fromUtf8(v)) {}
    TVarRec(QChar v) : kind_(vtString), str_(v) {}
    TVarRec(char v) : kind_(vtString), str_(QChar::fromLatin1(v)) {}
    TVarRec(const void *v) : kind_(vtPointer), uint_(reinterpret_cast<uintptr_t>(v)) {}
    TVarRec(bool) = delete; // ambiguous in the original; say what you mean

    Kind VType() const { return kind_; }
    Int64 AsInt64() const { return int_; }
    uint64_t AsUInt64() const { return uint_; }
    long double AsFloat() const { return float_; }
    const String &AsString() const { return str_; }
    // True for 32-bit integers: %u and %x show negative ones in 32 bits.
    bool IsNarrow() const { return narrow_; }

private:
    Kind kind_;
    Int64 int_ = 0;
    uint64_t uint_ = 0;
    long double float_ = 0;
    String str_;
    bool narrow_ = false;
};

// Format(fmt, {args...}): specifiers "%" [index ":"] ["-"] [width] ["." prec]
// type, width and precision may be "*" (taken from the arguments). Types:
//   d  signed decimal (precision = minimum digits)   u  unsigned decimal
//   x  upper-case hexadecimal (precision = min digits) s  string (precision = max length)
//   f  fixed, precision 2 by default                 n  as f, with thousands separators
//   e  scientific, precision 15 by default           g  general, precision 15 by default
//   p  pointer, 16 hexadecimal digits                %% a percent sign
// A wrong type or a missing argument raises EConvertError
// "Format '<fmt>' invalid or incompatible with argument".
String Format(const String &fmt, std::initializer_list<TVarRec> args);
String Format(const String &fmt, const TVarRec *args, qsizetype count);

// ---------------------------------------------------------------- trimming and case

// Remove leading / trailing characters up to and including the space
// (control characters too).
String Trim(const String &s);
String TrimLeft(const String &s);
String TrimRight(const String &s);

// ASCII-only case mapping (other characters unchanged).
String UpperCase(const String &s);
String LowerCase(const String &s);
// Case mapping for every script, one character for one (a character whose
// full mapping has several, as German sharp s in upper case, stays as it is),
// so lengths and positions are kept.
String AnsiUpperCase(const String &s);
String AnsiLowerCase(const String &s);

// ---------------------------------------------------------------- comparison

// Ordinal comparisons: negative, 0 or positive. CompareText ignores ASCII case
// only ('a'..'z' = 'A'..'Z').
Integer CompareStr(const String &a, const String &b);
Integer CompareText(const String &a, const String &b);
bool SameText(const String &a, const String &b);

// The one locale-aware collation of the system, in Collation.cpp (the default locale, numeric
// mode off; the C locale counts as American English, so that the order is a
// language's and not the code points'). AnsiCompareText ignores case,
// AnsiCompareStr does not; both return negative, 0 or positive. Each thread
// keeps its own collator.
Integer AnsiCompareText(const String &a, const String &b);
Integer AnsiCompareStr(const String &a, const String &b);
bool AnsiSameText(const String &a, const String &b);
bool AnsiSameStr(const String &a, const String &b);

// ---------------------------------------------------------------- character tests

// True for letters of any script.
bool IsCharAlpha(QChar c);
bool IsCharAlphaNumeric(QChar c);
bool IsCharUpper(QChar c);
bool IsCharLower(QChar c);
// An identifier: a letter (of any script) or '_', then letters, decimal
// digits and '_'; never empty. Component names are identifiers.
bool IsValidIdent(const String &ident);
// The value of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char16_t c);

// ---------------------------------------------------------------- substrings

// 1-based positions, as the component model counts them.
// Pos: the position of the first sub in s, or 0.
Integer Pos(const String &sub, const String &s, Integer offset = 1);
// Copy: count characters from index (clamped to the string).
String Copy(const String &s, Integer index, Integer count);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
String StringReplace(const String &s, const String &oldPattern, const String &newPattern,
                     TReplaceFlags flags);

// s in single quotes, inner quotes doubled.
String QuotedStr(const String &s);
