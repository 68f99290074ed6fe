// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "demos/keyfinder/Keywords.h"
#include "framework/core/CaseMapping.h"
#include "framework/core/TextLookup.h"
#include <typeinfo>

String KeyfinderStopWords()
{
    return DefaultStopWords();
}

void LoadStopWords(TStringList &List)
{
    List.SetCaseSensitive(false);
    List.SetSorted(true);
    List.SetCommaText(KeyfinderStopWords());
}

Int64 ScanKeywords(const String &Text, const TStrings &StopWords,
                   const std::function<void(const String &Keyword)> &Keyword)
{
    // A plain string list compared without regard to case (AnsiCompareText)
    // answers by one hashed look-up a word; any other list as it answers.
    const bool hashed = typeid(StopWords) == typeid(TStringList) &&
                        !static_cast<const TStringList &>(StopWords).CaseSensitive();
    TTextLookup lookup;
    if (hashed)
        lookup.Assign(StopWords);
    // Each word is lower-cased into one reused buffer.
    String word;
    Int64 counted = 0;
    ScanWords(Text, [&](qsizetype start, qsizetype length) {
        if (length < 2)
            return;
        AnsiLowerCaseTo(QStringView(Text.constData() + start, length), word);
        if ((hashed ? lookup.IndexOf(word) : StopWords.IndexOf(word)) < 0) {
            Keyword(word);
            ++counted;
        }
    });
    return counted;
}

Int64 CountKeywords(const String &Text, const TStrings &StopWords, TWordSwarmItems *Items)
{
    // Counted in a tally and handed to the collection at the end, with the
    // result of one AddOrIncrement a keyword.
    TWordSwarmTally tally(Items);
    const Int64 counted = ScanKeywords(Text, StopWords, [&tally](const String &word) { tally.Add(word); });
    tally.Flush();
    return counted;
}

Integer FindKeyword(const TRichEdit *Edit, const String &Keyword, Integer From, Integer Length)
{
    return Edit->FindText(Keyword, From, Length, TSearchTypes{stWholeWord}, IsKeywordLetter);
}
