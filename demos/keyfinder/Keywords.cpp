#include "demos/keyfinder/Keywords.h"

String KeyfinderStopWords()
{
    return QStringLiteral("a,an,and,are,as,be,can,for,from,has,in,into,of,or,that,the,to,what,where,which");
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
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !IsKeywordLetter(Text[i]))
            ++i;
        if (i >= n)
            break;
        qsizetype j = i + 1;
        while (j < n && IsKeywordLetter(Text[j]))
            ++j;
        if (j - i >= 2) {
            const String word = AnsiLowerCase(Text.mid(i, j - i));
            if (StopWords.IndexOf(word) < 0) {
                Keyword(word);
                ++counted;
            }
        }
        // The character at j is no letter: the next word starts after it.
        i = j + 1;
    }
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
