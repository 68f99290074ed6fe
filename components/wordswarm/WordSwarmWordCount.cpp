#include "components/wordswarm/WordSwarmWordCount.h"

String DefaultStopWords()
{
    return QStringLiteral("a,an,and,are,as,be,can,for,from,has,in,into,of,or,that,the,to,what,where,which");
}

Int64 CountWords(const String &Text, const TTextLookup &StopWords, TWordSwarmItems *Items,
                 const TWordCountOptions &Options)
{
    Int64 counted = 0;
    ScanWords(Text, [&](qsizetype start, qsizetype length) {
        if (length < Options.MinLength)
            return;
        const String word = Text.mid(start, length);
        const String lower = AnsiLowerCase(word);
        if (StopWords.IndexOf(lower) >= 0)
            return;
        Items->AddOrIncrement(Options.LowerCase ? lower : word, true, 1);
        ++counted;
    });
    return counted;
}
