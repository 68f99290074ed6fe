#include "demos/keyfinder/Keywords.h"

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
    Int64 counted = 0;
    ScanWords(Text, [&](qsizetype start, qsizetype length) {
        if (length < 2)
            return;
        const String word = AnsiLowerCase(Text.mid(start, length));
        if (StopWords.IndexOf(word) < 0) {
            Keyword(word);
            ++counted;
        }
    });
    return counted;
}

Int64 CountKeywords(const String &Text, const TStrings &StopWords, TWordSwarmItems *Items)
{
    return ScanKeywords(Text, StopWords,
                        [Items](const String &word) { Items->AddOrIncrement(word, true, 1); });
}

Integer FindKeyword(const TRichEdit *Edit, const String &Keyword, Integer From, Integer Length)
{
    return Edit->FindText(Keyword, From, Length, TSearchTypes{stWholeWord}, IsKeywordLetter);
}
