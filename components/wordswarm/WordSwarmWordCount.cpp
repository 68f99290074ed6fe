#include "components/wordswarm/WordSwarmWordCount.h"
#include <QHash>
#include <vector>

String DefaultStopWords()
{
    return QStringLiteral("a,an,and,are,as,be,can,for,from,has,in,into,of,or,that,the,to,what,where,which");
}

Int64 CountWords(const String &Text, const TTextLookup &StopWords, TWordSwarmItems *Items,
                 const TWordCountOptions &Options)
{
    // The words are tallied here first and each distinct one goes to the
    // collection once, in the order it was first met, with its count: the
    // collection's caption lookup then runs once a word, not once a use.
    // Its own case-insensitive merge still decides what is one tag.
    struct TTally
    {
        String Caption;
        Int64 Count = 0;
    };
    std::vector<TTally> tallies;
    // Words as written, to their tally (-1: a stop word), so that a word met
    // again costs one hashed look-up without a copy or a case mapping; and
    // lower-cased words to their tally, where the forms of a word meet.
    QHash<String, qsizetype> written;
    QHash<String, qsizetype> lowered;
    Int64 counted = 0;
    ScanWords(Text, [&](qsizetype start, qsizetype length) {
        if (length < Options.MinLength)
            return;
        const String view = String::fromRawData(Text.constData() + start, length);
        qsizetype tally;
        const auto known = written.constFind(view);
        if (known != written.cend())
            tally = *known;
        else {
            const String word(view.constData(), length);
            String lower = AnsiLowerCase(word);
            const auto met = lowered.constFind(lower);
            if (met != lowered.cend())
                tally = *met;
            else if (StopWords.IndexOf(lower) >= 0)
                tally = -1;
            else {
                tally = qsizetype(tallies.size());
                lowered.insert(lower, tally);
                tallies.push_back({Options.LowerCase ? std::move(lower) : word, 0});
            }
            written.insert(word, tally);
        }
        if (tally < 0)
            return;
        ++tallies[size_t(tally)].Count;
        ++counted;
    });
    for (const TTally &t : tallies)
        Items->AddOrIncrement(t.Caption, true, t.Count);
    return counted;
}
