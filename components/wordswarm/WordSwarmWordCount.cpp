// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "components/wordswarm/WordSwarmWordCount.h"
#include "components/wordswarm/WordSwarmTally.h"
#include "framework/core/CaseMapping.h"
#include "framework/core/CollationKey.h"
#include <algorithm>

String DefaultStopWords()
{
    return QStringLiteral("a,an,and,are,as,be,can,for,from,has,in,into,of,or,that,the,to,what,where,which");
}

Int64 CountWords(const String &Text, const TTextLookup &StopWords, TWordSwarmItems *Items,
                 const TWordCountOptions &Options)
{
    // The words are counted in a tally, which hands them to the collection at
    // the end with the result of one AddOrIncrement a word; each word is
    // lower-cased into one reused buffer and copied only when it is new.
    TWordSwarmTally tally(Items);
    const uint8_t *ranks = AnsiTextRankTable();
    const uint8_t *primary = AnsiTextPrimaryTable();
    String lower, word;
    Int64 counted = 0;
    ScanWords(Text, [&](qsizetype start, qsizetype length) {
        if (length < Options.MinLength)
            return;
        const QStringView run(Text.constData() + start, length);
        AnsiLowerCaseTo(run, lower);
        // One rank key of the lower-case word serves the stop list and the
        // tally.
        uint64_t hash = 0;
        uint64_t prefix[2] = {0, 0};
        const TTextKeyKind kind = ranks ? AnsiTextWordKey(ranks, primary, lower, hash, prefix) : tkNone;
        if (StopWords.IndexOfKeyed(lower, kind, hash) >= 0)
            return;
        if (Options.LowerCase)
            tally.Add(lower, kind, hash, prefix);
        else {
            word.resize(length);
            std::copy(run.begin(), run.end(), word.begin());
            tally.Add(word);
        }
        ++counted;
    });
    tally.Flush();
    return counted;
}
