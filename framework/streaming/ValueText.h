// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Text forms of property values shared by the reader, the writer and the
// access by name: numbers, quoted strings, identifiers of ordinal kinds,
// sets, and the resolution of dotted property paths.
#include "framework/streaming/PropertyRegistry.h"

namespace StreamingDetail {

// Decimal ("-12") or hexadecimal ("$FF", "-$10") integer text. Decimal
// numbers must fit Int64; hexadecimal ones up to 16 digits fill 64 bits.
// For a property whose range is 32 bits wide, hexadecimal values up to
// $FFFFFFFF are read as that 32-bit pattern ($FFFFFFFF = -1, as colours are
// written). Then the value must lie in the property's range.
bool ParseOrdinalNumber(const TPropInfo &prop, const String &text, Int64 &value);
// Decimal number with optional fraction and exponent, read in the
// property's C++ type; finite values in its range only.
bool ParseFloatText(const TPropInfo &prop, const String &text, long double &value);
// The shortest decimal text that reads back to the same value of the
// property's C++ type (float, double or long double).
String FloatText(const TPropInfo &prop, long double value);

// A string in form syntax: printable ASCII inside quotes ('' for a quote),
// every other character as #nnn; '' for the empty string.
String QuotedString(const String &s);

// Ordinal kinds by identifier: Boolean (False / True), Enum, Color, Cursor.
bool IdentToOrdinal(const TPropInfo &prop, const String &ident, Int64 &value);
// The identifier of an ordinal value of those kinds; decimal text for
// Integer / Int64 and for values without a name (Color: "$" and 8 hex digits).
String OrdinalText(const TPropInfo &prop, Int64 value);
// Set elements by identifier; false on an unknown element.
bool SetFromElements(const TPropInfo &prop, const std::vector<String> &elements, Int64 &bits);
// "[a, b]" with the given separator between elements.
String SetText(const TPropInfo &prop, Int64 bits, const String &separator);

bool InRange(const TPropInfo &prop, Int64 value);

// Walks a dotted path from obj through sub-object properties. Returns the
// property of the last segment and sets holder to the object it belongs to;
// "X.Strings" names the string list X. On failure returns nullptr and sets
// error ("Property X does not exist" / "Invalid property path").
const TPropInfo *ResolvePath(TObject *obj, const String &path, TObject *&holder, String &error);

} // namespace StreamingDetail
