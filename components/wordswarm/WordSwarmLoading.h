#pragma once
// The row format of CSV item files, free of the control so that each rule can
// be checked on its own; TCustomWordSwarm::LoadFromStrings puts them together
// (WordSwarmLoading.cpp).
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/StringList.h"

// Splits one row into Fields. Blanks (codes 1 to 32) before a field and after
// a separator are skipped; a field is either quoted (double quotes, a doubled
// quote inside gives one quote; without a closing quote it runs to the end)
// or runs up to the Separator or any control character. A separator at the
// end of the row adds no empty field; two in a row give an empty field. A NUL
// character ends the row.
void SplitRow(const String &Text, QChar Separator, TStrings &Fields);

// A 64-bit integer: leading spaces, optional sign, decimal digits or
// hexadecimal ones after "$", "x", "X", "0x", "0X", nothing after the digits.
// On failure the text before the first unusable character is tried once
// more ("1,234" gives 1, "12 kg" 12); when that fails too, Default.
Int64 ParseValue(const String &Text, Int64 Default);

// Parses Text by the rules above without the retry. Returns 0 on success,
// else the 1-based position of the first character that could not be used
// (1 for an empty text; the length plus one when digits are missing at the end).
Integer ValInt64(const String &Text, Int64 &Value);

enum TRecordOrder { roByValue, roByCaption };
// Quick-sorts the references: by value, larger values first; by caption,
// AnsiCompareText ascending. Not stable.
void SortRecords(TWordSwarmRecords &Records, TRecordOrder Order);
