// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The row format of CSV item files, free of the control so that each rule can
// be checked on its own; TCustomWordSwarm::LoadFromStrings puts them together
// (WordSwarmLoading.cpp).
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/StringList.h"
#include <vector>

// Splits one row into Fields. Blanks (codes 1 to 32) before a field and after
// a separator are skipped; a field is either quoted (double quotes, a doubled
// quote inside gives one quote; without a closing quote it runs to the end)
// or runs up to the Separator or any control character. A separator at the
// end of the row adds no empty field; two in a row give an empty field. A NUL
// character ends the row.
void SplitRow(const String &Text, QChar Separator, TStrings &Fields);

// The fields of one row by the same rules, as slices of the row where they
// can be (a quoted field with a doubled quote in it gets its own text). One
// object splits row after row and reuses its storage, so that a load makes
// no string for a field it does not keep.
class TRowFields
{
public:
    void Split(QStringView Text, QChar Separator);
    Integer Count() const { return static_cast<Integer>(count_); }
    // Field Index (0 .. Count-1) of the row last split; Text is that row.
    QStringView View(Integer Index, QStringView Text) const;
    String Get(Integer Index, QStringView Text) const;
    // The same, sharing the row's text when the field is the whole row.
    String Get(Integer Index, const String &Text) const;

private:
    struct TField
    {
        qsizetype Start = 0;
        qsizetype Length = 0;
        bool Own = false;
        String Text;
    };
    std::vector<TField> fields_;
    size_t count_ = 0;
};

// A 64-bit integer: leading spaces, optional sign, decimal digits or
// hexadecimal ones after "$", "x", "X", "0x", "0X", nothing after the digits.
// On failure the text before the first unusable character is tried once
// more ("1,234" gives 1, "12 kg" 12); when that fails too, Default.
Int64 ParseValue(QStringView Text, Int64 Default);

// Parses Text by the rules above without the retry. Returns 0 on success,
// else the 1-based position of the first character that could not be used
// (1 for an empty text; the length plus one when digits are missing at the end).
Integer ValInt64(QStringView Text, Int64 &Value);

enum TRecordOrder { roByValue, roByCaption };
// Quick-sorts the references: by value, larger values first; by caption,
// AnsiCompareText ascending. Not stable.
void SortRecords(TWordSwarmRecords &Records, TRecordOrder Order);
