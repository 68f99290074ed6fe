// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Style parameter lists: finding a key's value and the codecs that turn
// values into property values and back.
//
// A list holds one "key=value" entry per line: the key is the text before
// the first "=", the value all after it. Lines without "=" are ignored, keys
// are neither trimmed nor case-sensitive, and the first line of a key wins.
//
// Sections: key lookup - codecs - writing values
#include "framework/core/StringList.h"
#include "framework/core/UITypes.h"
#include <QHash>

// ---------------------------------------------------------------- key lookup

// The entries of a list as they are when it is made, found by key in constant
// time, so that a style of a million lines costs one pass over them and not
// one per key asked for.
class TStyleParams
{
public:
    explicit TStyleParams(const TStrings &List);

    // A line with this key exists (its value may be empty).
    bool Has(const String &Key) const;
    // The value of the key's first line; null when there is none.
    const String *Find(const String &Key) const;
    // The value of the key's first line; empty when there is none.
    String Value(const String &Key) const;
    // The same for one key, straight from a list, without an index.
    static String Value(const TStrings &List, const String &Key);

private:
    QHash<String, String> values_;
};

// ---------------------------------------------------------------- codecs

// Blanks trimmed, lower case: empty gives Default, "1" and "true" give true,
// anything else false.
bool StyleBoolean(const String &Text, bool Default);
// The integer conversion with a default (StrToIntDef): optional leading
// spaces and sign, decimal digits within 32 bits or hexadecimal digits after
// "$", "x" or "0x" (eight at most, read as a signed 32-bit value).
Integer StyleInteger(const String &Text, Integer Default);
// A custom scale bound: what StyleInteger reads stays as it reads there; a
// number only 64 bits hold (as the writer gives large bounds) is read as such.
Int64 StyleBound(const String &Text, Int64 Default);
// Empty gives Default; "#RRGGBB" reads hexadecimal pairs (0 for a pair that
// is missing or not hexadecimal); a number other than -1 is the colour
// itself; anything else is a colour name, with "cl" put in front when it
// does not start with it. An unknown name (and "-1") gives black.
TColor StyleColor(const String &Text, TColor Default);
// The words "bold", "italic", "underline" and "strikeout", each followed by
// "," or the end, in any case and order; an empty text is the empty set.
TFontStyles StyleFontStyles(const String &Text);
// Longest font family name a style may give. No installed family comes near
// it, and every font lookup copies the name, so a name of megabytes in a
// damaged file would make each layout pass crawl.
inline constexpr qsizetype MaxStyleFontNameLength = 255;
// Trimmed; empty, meaning "leave the name as it is", also when the name is
// longer than MaxStyleFontNameLength.
String StyleFontName(const String &Text);

// ---------------------------------------------------------------- writing values

String StyleBooleanText(bool Value);
// The colour's identifier ("clNone", "clRed") or "$" and eight hexadecimal digits.
String StyleColorText(TColor Value);
// The words of the set in the order bold, italic, underline, strikeout,
// joined by "," without blanks; the empty set gives the empty text.
String StyleFontStylesText(TFontStyles Value);
