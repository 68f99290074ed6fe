// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The keywords of a document as the keyword index demo sees them, in one
// place for the parse, the search for a clicked keyword and the benchmarks.
//
// A word is a maximal run of letters (IsCharAlpha, one UTF-16 unit at a
// time); every other character ends it, apostrophes and digits included, so
// "don't" holds the word "don" and "key2" the word "key". A keyword is a
// word of at least two letters that is no stop word, counted in lower case
// (AnsiLowerCase).
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/RichEdit.h"
#include "framework/core/StringList.h"
#include "framework/core/SysUtils.h"
#include <functional>

// The built-in stop words as comma text.
String KeyfinderStopWords();

// The letter test of words and of their boundaries.
inline bool IsKeywordLetter(QChar c)
{
    return IsCharAlpha(c);
}

// Fills List with the stop words. The list compares without regard to case
// and is sorted, so that each look-up is a binary search.
void LoadStopWords(TStringList &List);

// Calls Keyword with every keyword of Text, lower-cased, in text order.
// Returns how many there were.
Int64 ScanKeywords(const String &Text, const TStrings &StopWords,
                   const std::function<void(const String &Keyword)> &Keyword);

// Adds every keyword of Text to Items: AddOrIncrement with the lower-cased
// word, AddIfMissing, Delta 1. The caller brackets the changes. Returns the
// number of keywords counted.
Int64 CountKeywords(const String &Text, const TStrings &StopWords, TWordSwarmItems *Items);

// The first occurrence of Keyword in Edit's text within [From, From +
// Length) that stands as a word of its own: the search ignores case, and the
// characters just before and after it are no letters by IsKeywordLetter, so
// every occurrence the parse counted is found. -1 when there is none.
Integer FindKeyword(const TRichEdit *Edit, const String &Keyword, Integer From, Integer Length);
