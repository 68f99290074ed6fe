// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Tags from the words of a text: the word scan and count that the programs
// share (fullshow's "Parse", keyfinder's keywords, the render command).
//
// A word is a maximal run of letters (IsCharAlpha, one UTF-16 unit at a
// time); every other character ends it, apostrophes, hyphens and digits
// included, so "don't" holds the words "don" and "t" and "key2" the word
// "key". Stop words are compared in lower case, without regard to case.
#include "components/wordswarm/WordSwarmItems.h"
#include "framework/core/SysUtils.h"
#include "framework/core/TextLookup.h"

// The stop list the programs start with, as comma text: twenty common
// English words ("a", "an", "and" ... "which").
String DefaultStopWords();

// IsCharAlpha, with the answer for ASCII (the letters a-z and A-Z) inline.
inline bool IsWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? unsigned((u | 0x20) - u'a') < 26u : IsCharAlpha(c);
}

// Calls Word(Start, Length) for every word of Text, in text order.
template <typename F> void ScanWords(const String &Text, F &&Word)
{
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !IsWordLetter(Text[i]))
            ++i;
        if (i >= n)
            break;
        qsizetype j = i + 1;
        while (j < n && IsWordLetter(Text[j]))
            ++j;
        Word(i, j - i);
        // The character at j is no letter: the next word starts after it.
        i = j + 1;
    }
}

struct TWordCountOptions
{
    // Shorter words are not counted.
    Integer MinLength = 1;
    // Captions are the lower-cased words; otherwise a tag keeps the form
    // its word had where it was met first.
    bool LowerCase = true;
};

// Adds every word of Text that is at least MinLength long and not a stop
// word to Items: AddOrIncrement(word, AddIfMissing, Delta 1). The caller
// brackets the changes (and clears the items first when it wants to).
// Returns how many words were counted.
Int64 CountWords(const String &Text, const TTextLookup &StopWords, TWordSwarmItems *Items,
                 const TWordCountOptions &Options = TWordCountOptions());
