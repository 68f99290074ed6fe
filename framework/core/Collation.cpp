// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The system's one locale-aware collation and case mapping: AnsiCompareText,
// AnsiCompareStr, AnsiSameText, AnsiSameStr, AnsiUpperCase, AnsiLowerCase.
//
// Comparison goes through a QCollator of the default locale (numeric mode
// off), one per thread. Sorting large lists compares mostly short ASCII
// captions, so the case-insensitive comparison has a fast path for ASCII
// text: a table of the collator's own primary order of the printable ASCII
// characters. The table is built from the collator and checked against it on
// every pair of two characters; when the locale tailors ASCII (contractions
// such as Danish "aa") the check fails and every comparison goes to the
// collator.
#include "framework/core/CaseMapping.h"
#include "framework/core/CollationKey.h"
#include "framework/core/SysUtils.h"
#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr char16_t kFirstFast = 0x20;
constexpr char16_t kLastFast = 0x7E;
constexpr int kFastCount = kLastFast - kFirstFast + 1;
// The Latin letter blocks after ASCII: Latin-1, Extended-A and Extended-B.
constexpr char16_t kLatinFirst = 0xC0;
constexpr char16_t kLatinEnd = 0x250;

QLocale collationLocale()
{
    QLocale loc;
    // The C locale would make QCollator compare code points; use the
    // language order a user of the original system would see.
    if (loc.language() == QLocale::C)
        loc = QLocale(QLocale::English, QLocale::UnitedStates);
    return loc;
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

struct Collation
{
    QCollator ci; // case-insensitive
    QCollator cs; // case-sensitive
    // Rank of each printable ASCII character in the collator's order, from
    // 1; 0 for the characters the table does not cover.
    std::array<uint8_t, 128> rank{};
    bool fast = false;

    Collation() : ci(collationLocale()), cs(collationLocale())
    {
        ci.setCaseSensitivity(Qt::CaseInsensitive);
        ci.setNumericMode(false);
        cs.setCaseSensitivity(Qt::CaseSensitive);
        cs.setNumericMode(false);
        buildFastTable();
    }

    int rankOf(char16_t c) const { return c < 128 ? rank[c] : 0; }

    // Letters of the Latin blocks that are an ASCII letter with accents
    // (a canonical decomposition into the letter and combining marks), with
    // the rank of their letter where the collator weighs them as that letter
    // with an accent: the same primary weight, told apart only after every
    // primary weight of both texts. Built on first use; 0 for the others.
    std::array<uint8_t, kLatinEnd - kLatinFirst> primary{};
    bool primaryBuilt = false;

    void buildPrimaryTable()
    {
        primaryBuilt = true;
        if (!fast)
            return;
        auto cmp = [&](const QString &x, const QString &y) { return sign(ci.compare(x, y)); };
        for (char16_t c = kLatinFirst; c < kLatinEnd; ++c) {
            const QChar ch(c);
            if (!ch.isLetter() || ch.decompositionTag() != QChar::Canonical)
                continue;
            const QString d = ch.decomposition();
            if (d.isEmpty() || d[0].unicode() >= 128 || !d[0].isLetter())
                continue;
            bool marks = d.size() > 1;
            for (qsizetype k = 1; k < d.size(); ++k)
                marks = marks && d[k].isMark();
            if (!marks)
                continue;
            const char16_t base = d[0].unicode();
            const QString sc(ch), sb(QChar{base});
            // Weighed as its letter with an accent: before the letter
            // followed by a later letter, after it followed by an earlier
            // one, yet not equal to it. Beside any ASCII letter, before or
            // after it, it still weighs so (no contraction with it).
            bool same = cmp(sc, sb) != 0 && cmp(sc + u'a', sb + u'z') < 0 && cmp(sc + u'z', sb + u'a') > 0;
            for (char16_t x = u'a'; same && x <= u'z'; ++x) {
                const QChar qx(x);
                same = cmp(qx + sc, qx + sb + u'z') < 0 && cmp(qx + sc + u'z', qx + sb) > 0 &&
                       cmp(sc + qx, sb + qx + u'z') < 0;
            }
            if (same)
                primary[c - kLatinFirst] = rank[base];
        }
    }

    // Compares two strings by the table: sets `decided` false when the table
    // cannot decide (a character it does not cover takes part).
    int fastCompare(QStringView a, QStringView b, bool &decided) const
    {
        const char16_t *pa = a.utf16(), *pb = b.utf16();
        const qsizetype na = a.size(), nb = b.size();
        const qsizetype n = std::min(na, nb);
        decided = false;
        for (qsizetype i = 0; i < n; ++i) {
            const int ra = rankOf(pa[i]), rb = rankOf(pb[i]);
            if (ra == 0 || rb == 0)
                return 0;
            if (ra != rb) {
                // A following combining mark or ignorable character could still
                // change this character's weight; let the collator look then.
                if ((i + 1 < na && rankOf(pa[i + 1]) == 0) || (i + 1 < nb && rankOf(pb[i + 1]) == 0))
                    return 0;
                decided = true;
                return ra < rb ? -1 : 1;
            }
        }
        if (na == nb) {
            decided = true;
            return 0;
        }
        // The longer string decides only when its next character has a weight.
        if (rankOf(na > n ? pa[n] : pb[n]) == 0)
            return 0;
        decided = true;
        return na < nb ? -1 : 1;
    }

    void buildFastTable()
    {
        // Order the single characters with the collator and give equal ones
        // (upper and lower case) the same rank.
        std::vector<char16_t> chars;
        for (char16_t c = kFirstFast; c <= kLastFast; ++c)
            chars.push_back(c);
        auto cmp1 = [&](char16_t x, char16_t y) {
            return ci.compare(QStringView(&x, 1), QStringView(&y, 1));
        };
        std::sort(chars.begin(), chars.end(), [&](char16_t x, char16_t y) { return cmp1(x, y) < 0; });
        int r = 1;
        for (size_t k = 0; k < chars.size(); ++k) {
            if (k > 0) {
                int c = cmp1(chars[k - 1], chars[k]);
                if (c > 0) {
                    rank.fill(0); // not a consistent order: no fast path
                    return;
                }
                if (c < 0)
                    ++r;
            }
            if (r > 255) {
                rank.fill(0);
                return;
            }
            rank[chars[k]] = static_cast<uint8_t>(r);
            // Every printable ASCII character must carry weight.
            if (ci.compare(QStringView(&chars[k], 1), QStringView()) <= 0) {
                rank.fill(0);
                return;
            }
        }
        // Check the table against the collator on every two-character string
        // (catches contractions and any pair the table would misorder).
        std::vector<std::array<char16_t, 2>> pairs;
        pairs.reserve(kFastCount * kFastCount);
        for (char16_t x = kFirstFast; x <= kLastFast; ++x)
            for (char16_t y = kFirstFast; y <= kLastFast; ++y)
                pairs.push_back({x, y});
        fast = true;
        bool decided = true;
        auto view = [](const std::array<char16_t, 2> &p) { return QStringView(p.data(), 2); };
        std::sort(pairs.begin(), pairs.end(),
                  [&](const auto &p, const auto &q) { return fastCompare(view(p), view(q), decided) < 0; });
        for (size_t k = 1; k < pairs.size(); ++k) {
            int expected = fastCompare(view(pairs[k - 1]), view(pairs[k]), decided);
            if (sign(ci.compare(view(pairs[k - 1]), view(pairs[k]))) != expected) {
                fast = false;
                return;
            }
        }
        // Prefixes: "x" against "xy" must agree too.
        for (char16_t x = kFirstFast; x <= kLastFast; ++x)
            for (char16_t y = kFirstFast; y <= kLastFast; ++y) {
                char16_t two[2] = {x, y};
                if (ci.compare(QStringView(&x, 1), QStringView(two, 2)) >= 0) {
                    fast = false;
                    return;
                }
            }
    }
};

Collation &collation()
{
    thread_local Collation c;
    return c;
}

// Simple (one for one) case mapping of every code point, surrogate pairs
// included. The result shares the text until a character changes, so text
// already in the wanted case is not copied.
template <bool Upper> String mapCase(const String &s)
{
    String r = s;
    const QChar *src = s.constData();
    const qsizetype n = s.size();
    // An empty text still comes back as an empty, not a null, string.
    QChar *d = n == 0 ? r.data() : nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = src[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < n && src[i + 1].isLowSurrogate()) {
            char32_t full = QChar::surrogateToUcs4(src[i], src[i + 1]);
            char32_t m = Upper ? QChar::toUpper(full) : QChar::toLower(full);
            if (m != full && QChar::requiresSurrogates(m)) {
                if (!d)
                    d = r.data();
                d[i] = QChar(QChar::highSurrogate(m));
                d[i + 1] = QChar(QChar::lowSurrogate(m));
            }
            ++i;
            continue;
        }
        char32_t m = Upper ? QChar::toUpper(cp) : QChar::toLower(cp);
        if (m != cp && !QChar::requiresSurrogates(m)) {
            if (!d)
                d = r.data();
            d[i] = QChar(static_cast<char16_t>(m));
        }
    }
    return r;
}

} // namespace

Integer AnsiCompareText(const String &a, const String &b)
{
    Collation &c = collation();
    if (c.fast) {
        bool decided = false;
        int r = c.fastCompare(a, b, decided);
        if (decided)
            return r;
    }
    return sign(c.ci.compare(a, b));
}

Integer AnsiCompareTextByCollator(const String &a, const String &b)
{
    return sign(collation().ci.compare(a, b));
}

TTextSortKey AnsiTextSortKey(const String &s)
{
    TTextSortKey key;
    const Collation &c = collation();
    if (!c.fast)
        return key;
    key.Valid = true;
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    key.Length = static_cast<uint8_t>(std::min<qsizetype>(n, 9));
    qsizetype i = 0;
    for (; i < n && i < 9; ++i) {
        const int r = c.rankOf(p[i]);
        if (r == 0)
            break;
        if (i < 8)
            key.Prefix |= uint64_t(r) << (8 * (7 - i));
    }
    key.Ranked = static_cast<uint8_t>(i);
    return key;
}

const uint8_t *AnsiTextPrimaryTable()
{
    Collation &c = collation();
    if (!c.primaryBuilt)
        c.buildPrimaryTable();
    return c.fast ? c.primary.data() : nullptr;
}

const uint8_t *AnsiTextRankTable()
{
    const Collation &c = collation();
    return c.fast ? c.rank.data() : nullptr;
}

Integer AnsiCompareStr(const String &a, const String &b)
{
    return sign(collation().cs.compare(a, b));
}

bool AnsiSameText(const String &a, const String &b)
{
    return AnsiCompareText(a, b) == 0;
}

bool AnsiSameStr(const String &a, const String &b)
{
    return AnsiCompareStr(a, b) == 0;
}

void AnsiLowerCaseTo(QStringView s, String &Out)
{
    const qsizetype n = s.size();
    Out.resize(n);
    QChar *d = Out.data();
    const char16_t *src = s.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x80) {
            d[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
            continue;
        }
        // The rest exactly as mapCase: pairs as one code point, a mapping
        // that would change the length left out.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
            const char32_t full = QChar::surrogateToUcs4(c, src[i + 1]);
            const char32_t m = QChar::toLower(full);
            if (m != full && QChar::requiresSurrogates(m)) {
                d[i] = QChar(QChar::highSurrogate(m));
                d[i + 1] = QChar(QChar::lowSurrogate(m));
            } else {
                d[i] = QChar(c);
                d[i + 1] = QChar(src[i + 1]);
            }
            ++i;
            continue;
        }
        const char32_t m = QChar::toLower(char32_t(c));
        d[i] = m != c && !QChar::requiresSurrogates(m) ? QChar(char16_t(m)) : QChar(c);
    }
}

String AnsiUpperCase(const String &s)
{
    return mapCase<true>(s);
}

String AnsiLowerCase(const String &s)
{
    return mapCase<false>(s);
}
