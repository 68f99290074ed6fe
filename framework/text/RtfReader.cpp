// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The RTF reader: one pass over the bytes with a stack of group states.
//
// Sections: control words - group state - the reader: output, tables,
// control words and symbols, skipped groups, the main loop - entry points
#include "framework/text/RtfReader.h"
#include "framework/core/Colors.h"
#include "framework/text/CodePages.h"
#include <QHash>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// ---------------------------------------------------------------- control words

enum class Kw : uint8_t {
    Unknown,
    // text
    Par,
    Tab,
    Special, // a character of its own (\emdash ...), see specialChar
    U,
    Uc,
    Bin,
    // character formatting
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    FontSize,
    Color,
    Font,
    Plain,
    // code pages and defaults of the document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    // {\upr{ANSI form}{\*\ud{Unicode form}}}
    Upr,
    // the font and colour tables
    FontTable,
    ColorTable,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // destinations that hold no body text: the rest of their group is skipped
    SkipDestination,
};

struct KeywordInfo
{
    Kw Kind = Kw::Unknown;
    char16_t Char = 0; // for Kw::Special
};

const std::unordered_map<std::string_view, KeywordInfo> &keywords()
{
    static const std::unordered_map<std::string_view, KeywordInfo> table = [] {
        std::unordered_map<std::string_view, KeywordInfo> t;
        for (const char *w : {"par", "line", "sect", "page", "row", "nestrow"})
            t[w] = {Kw::Par};
        for (const char *w : {"tab", "cell", "nestcell"})
            t[w] = {Kw::Tab};
        const std::pair<const char *, char16_t> specials[] = {
            {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C},
            {"zwbo", 0x200B},      {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
        };
        for (const auto &[w, c] : specials)
            t[w] = {Kw::Special, c};
        t["u"] = {Kw::U};
        t["uc"] = {Kw::Uc};
        t["bin"] = {Kw::Bin};
        t["b"] = {Kw::Bold};
        t["i"] = {Kw::Italic};
        for (const char *w :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t[w] = {Kw::Underline};
        t["ulnone"] = {Kw::UnderlineNone};
        t["strike"] = {Kw::Strike};
        t["striked"] = {Kw::Strike};
        t["v"] = {Kw::Hidden};
        t["fs"] = {Kw::FontSize};
        t["cf"] = {Kw::Color};
        t["f"] = {Kw::Font};
        t["plain"] = {Kw::Plain};
        t["ansi"] = {Kw::Ansi};
        t["mac"] = {Kw::Mac};
        t["pc"] = {Kw::Pc};
        t["pca"] = {Kw::Pca};
        t["ansicpg"] = {Kw::AnsiCpg};
        t["deff"] = {Kw::Deff};
        t["upr"] = {Kw::Upr};
        t["fonttbl"] = {Kw::FontTable};
        t["colortbl"] = {Kw::ColorTable};
        t["fcharset"] = {Kw::FontCharset};
        t["cpg"] = {Kw::FontCodePage};
        t["red"] = {Kw::Red};
        t["green"] = {Kw::Green};
        t["blue"] = {Kw::Blue};
        for (const char *w : {"stylesheet",
                              "info",
                              "pict",
                              "object",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "annotation",
                              "fldinst",
                              "listtable",
                              "listoverridetable",
                              "revtbl",
                              "rsidtbl",
                              "themedata",
                              "colorschememapping",
                              "datastore",
                              "latentstyles",
                              "xmlnstbl",
                              "filetbl",
                              "nonshppict",
                              "mmathPr",
                              "generator",
                              "xe",
                              "tc",
                              "txe",
                              "atnid",
                              "atnauthor",
                              "atndate",
                              "atnref",
                              "pgdsctbl",
                              "private",
                              "userprops",
                              "docvar",
                              "bkmkstart",
                              "bkmkend",
                              "fldtype",
                              "datafield",
                              "objdata",
                              "template",
                              "title",
                              "subject",
                              "author",
                              "operator",
                              "keywords",
                              "comment",
                              "doccomm",
                              "nonesttables"})
            t[w] = {Kw::SkipDestination};
        return t;
    }();
    return table;
}

inline bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

inline int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Text runs this long (or longer) in the fast path: no byte among them
// starts a control sequence, a group, a line end or needs decoding.
inline bool isPlainText(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}';
}

// ---------------------------------------------------------------- group state

enum class Dest : uint8_t { Body, FontTable, ColorTable };

struct GroupState
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    // \v: hidden text, which is left out of the text.
    bool Hidden = false;
    Integer FontSize = 24;
    Integer Color = 0;
    Integer Font = -1; // -1: the document's default font (\deff)
    Integer Uc = 1;
    Dest Destination = Dest::Body;

    void ResetCharacterFormat()
    {
        Bold = Italic = Underline = Strike = Hidden = false;
        FontSize = 24;
        Color = 0;
        Font = -1;
    }
};

struct FontEntry
{
    Integer NameIndex = -1;
    int CodePage = 0; // 0: the document's
};

// ---------------------------------------------------------------- the reader

class Reader
{
public:
    Reader(const char *data, qsizetype size, bool withRuns)
        : p_(reinterpret_cast<const unsigned char *>(data)), end_(p_ + size), withRuns_(withRuns)
    {}

    TRtfDocument Read()
    {
        stack_.reserve(64);
        while (!done_ && p_ < end_)
            step();
        flushBytes();
        if (pendingHigh_)
            prepare();
        finishRuns();
        return std::move(doc_);
    }

private:
    // ---- output

    // Before text is appended: a high surrogate still waiting for its
    // partner becomes U+FFFD, and a changed format opens a new run.
    void prepare()
    {
        if (fmtDirty_)
            prepareFormat();
        if (pendingHigh_) {
            pendingHigh_ = 0;
            doc_.Text.append(QChar::ReplacementCharacter);
        }
    }

    void prepareFormat()
    {
        fmtDirty_ = false;
        if (!withRuns_)
            return;
        const TRtfCharFormat f = resolvedFormat();
        const qsizetype at = doc_.Text.size();
        if (!doc_.Runs.empty()) {
            if (doc_.Runs.back().Format == f)
                return;
            if (doc_.Runs.back().Start == at) {
                // The last run got no text: it is replaced.
                doc_.Runs.pop_back();
                if (!doc_.Runs.empty() && doc_.Runs.back().Format == f)
                    return;
            }
        }
        doc_.Runs.push_back({at, 0, f});
    }

    TRtfCharFormat resolvedFormat() const
    {
        TRtfCharFormat f;
        f.Bold = st_.Bold;
        f.Italic = st_.Italic;
        f.Underline = st_.Underline;
        f.StrikeOut = st_.Strike;
        f.FontSize = st_.FontSize;
        if (st_.Color > 0 && st_.Color < static_cast<Integer>(colors_.size()))
            f.Color = colors_[st_.Color];
        if (const FontEntry *e = currentFont())
            f.FontName = e->NameIndex;
        return f;
    }

    void appendLatin1(const unsigned char *s, qsizetype n)
    {
        flushBytes();
        if (st_.Hidden)
            return;
        prepare();
        doc_.Text.append(QLatin1StringView(reinterpret_cast<const char *>(s), n));
    }

    void appendChar(char16_t c)
    {
        flushBytes();
        if (st_.Hidden)
            return;
        prepare();
        doc_.Text.append(QChar(c));
    }

    // Decodes the \'hh and 8-bit bytes gathered so far in the current code
    // page. Every change of state flushes first, so the bytes were all read
    // in the state there is now.
    void flushBytes()
    {
        if (bytes_.empty())
            return;
        if (st_.Hidden) {
            bytes_.clear();
            return;
        }
        prepare();
        decoded_.clear();
        decoder(currentCodePage()).Decode(bytes_.data(), static_cast<qsizetype>(bytes_.size()), decoded_);
        bytes_.clear();
        for (QChar c : std::as_const(decoded_))
            if (c.unicode() >= 0x20 || c == u'\t')
                doc_.Text.append(c);
    }

    void unicode(bool hasParam, Int64 param)
    {
        if (!hasParam)
            return;
        Int64 v = param < 0 ? param + 65536 : param;
        flushBytes();
        if (st_.Hidden) {
            // Hidden, but its fallback characters are still passed over.
            skip_ = st_.Uc;
            return;
        }
        if (v < 0 || v > 0x10FFFF) {
            prepare();
            doc_.Text.append(QChar::ReplacementCharacter);
        } else if (v > 0xFFFF) {
            prepare();
            const char32_t cp = static_cast<char32_t>(v);
            doc_.Text.append(QChar(QChar::highSurrogate(cp)));
            doc_.Text.append(QChar(QChar::lowSurrogate(cp)));
        } else if (QChar::isHighSurrogate(static_cast<char32_t>(v))) {
            prepare();
            pendingHigh_ = static_cast<char16_t>(v);
        } else if (QChar::isLowSurrogate(static_cast<char32_t>(v))) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            prepare();
            if (high) {
                doc_.Text.append(QChar(high));
                doc_.Text.append(QChar(static_cast<char16_t>(v)));
            } else {
                doc_.Text.append(QChar::ReplacementCharacter);
            }
        } else if (v == 0x2028 || v == 0x2029) {
            appendChar(u'\n');
        } else if (v >= 0x20 || v == '\t') {
            appendChar(static_cast<char16_t>(v));
        }
        skip_ = st_.Uc;
    }

    void finishRuns()
    {
        std::vector<TRtfRun> &runs = doc_.Runs;
        const qsizetype size = doc_.Text.size();
        while (!runs.empty() && runs.back().Start >= size)
            runs.pop_back();
        for (size_t i = 0; i < runs.size(); ++i)
            runs[i].Length = (i + 1 < runs.size() ? runs[i + 1].Start : size) - runs[i].Start;
    }

    // ---- fonts and code pages

    Integer currentFontNumber() const { return st_.Font >= 0 ? st_.Font : deff_; }

    const FontEntry *currentFont() const
    {
        const auto it = fonts_.find(currentFontNumber());
        return it == fonts_.end() ? nullptr : &it->second;
    }

    int currentCodePage() const
    {
        const FontEntry *e = currentFont();
        return e && e->CodePage ? e->CodePage : ansiCpg_;
    }

    TCodePageDecoder &decoder(int codePage)
    {
        std::unique_ptr<TCodePageDecoder> &d = decoders_[codePage];
        if (!d)
            d = std::make_unique<TCodePageDecoder>(codePage);
        return *d;
    }

    // ---- the font and colour tables

    void beginFontEntry(Integer number)
    {
        commitFont();
        entryFont_ = number;
    }

    void fontNameByte(unsigned char c)
    {
        if (entryFont_ < 0)
            return;
        if (c == ';') {
            commitFont();
            return;
        }
        if (entryName_.size() < 256)
            entryName_.push_back(static_cast<char>(c));
    }

    void commitFont()
    {
        if (entryFont_ >= 0 && (fonts_.size() < size_t(RtfMaxTableEntries) || fonts_.count(entryFont_))) {
            int codePage = entryCodePage_ ? entryCodePage_ : CodePageOfCharset(entryCharset_);
            // A code page that cannot be decoded here is as good as none: the
            // document's applies.
            if (codePage && decoder(codePage).CodePage() != codePage)
                codePage = 0;
            String name;
            decoder(codePage ? codePage : ansiCpg_)
                .Decode(entryName_.data(), static_cast<qsizetype>(entryName_.size()), name);
            name = name.trimmed();
            FontEntry e;
            e.CodePage = codePage;
            if (!name.isEmpty()) {
                auto it = fontNameIndex_.find(name);
                if (it == fontNameIndex_.end()) {
                    it = fontNameIndex_.insert(name, static_cast<Integer>(doc_.FontNames.size()));
                    doc_.FontNames.push_back(name);
                }
                e.NameIndex = it.value();
            }
            fonts_[entryFont_] = e;
            fmtDirty_ = true;
        }
        entryFont_ = -1;
        entryCharset_ = 1;
        entryCodePage_ = 0;
        entryName_.clear();
    }

    void commitColor()
    {
        if (colors_.size() < size_t(RtfMaxTableEntries))
            colors_.push_back(colorSeen_ ? RGB(red_, green_, blue_) : clDefault);
        red_ = green_ = blue_ = 0;
        colorSeen_ = false;
    }

    static int component(Int64 v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); }

    // A byte of text outside the body.
    void tableByte(unsigned char c)
    {
        if (st_.Destination == Dest::FontTable)
            fontNameByte(c);
        else if (c == ';')
            commitColor();
    }

    // ---- groups

    // How deep the current group is: 1 in the document's own group.
    size_t depth() const { return stack_.size() + overflow_; }

    // Past RtfMaxNesting no state is kept for a new group: the groups deeper
    // than the limit all start from the state of the group at the limit, and
    // each one that closes returns to it.
    void openGroup()
    {
        flushBytes();
        const size_t parent = depth();
        if (stack_.size() < size_t(RtfMaxNesting)) {
            stack_.push_back(st_);
        } else {
            if (overflow_ == 0)
                limitState_ = st_;
            ++overflow_;
        }
        skip_ = 0;
        if (parent == uprDepth_)
            uprAlternative();
    }

    // A group inside \upr: the Unicode form, {\*\ud ...}, is read; the ANSI
    // form before it is passed over. One group is passed over at most, so
    // that a stray \upr costs no more than that.
    void uprAlternative()
    {
        const unsigned char *q = p_;
        auto lineEnds = [&] {
            while (q < end_ && (*q == '\r' || *q == '\n'))
                ++q;
        };
        lineEnds();
        if (end_ - q >= 2 && q[0] == '\\' && q[1] == '*') {
            q += 2;
            lineEnds();
            if (end_ - q >= 3 && std::memcmp(q, "\\ud", 3) == 0 && (end_ - q == 3 || !isLetter(q[3]))) {
                p_ = q + 3;
                bool hasParam = false;
                readParameter(hasParam);
                uprDepth_ = noUpr;
                return;
            }
        }
        if (uprSkipped_) {
            uprDepth_ = noUpr;
            return;
        }
        uprSkipped_ = true;
        skipGroup();
    }

    // Skipped: the group's contents were passed over, so it holds no font
    // entry of its own to complete.
    void closeGroup(bool skipped)
    {
        flushBytes();
        if (!skipped && st_.Destination == Dest::FontTable)
            commitFont();
        skip_ = 0;
        if (depth() == uprDepth_)
            uprDepth_ = noUpr;
        if (overflow_ > 0) {
            --overflow_;
            st_ = limitState_;
            fmtDirty_ = true;
            return;
        }
        if (stack_.empty()) {
            done_ = true;
            return;
        }
        st_ = stack_.back();
        stack_.pop_back();
        fmtDirty_ = true;
        // The brace that closes the document's own group ends the document.
        if (stack_.empty())
            done_ = true;
    }

    // Passes over the rest of the current group, braces counted but no state
    // kept, \bin data jumped over; then closes the group.
    void skipGroup()
    {
        flushBytes();
        size_t depth = 1;
        while (p_ < end_) {
            const unsigned char c = *p_++;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0) {
                    closeGroup(true);
                    return;
                }
            } else if (c == '\\' && p_ < end_) {
                if (!isLetter(*p_)) {
                    ++p_;
                    continue;
                }
                const unsigned char *start = p_;
                while (p_ < end_ && isLetter(*p_))
                    ++p_;
                const bool bin = p_ - start == 3 && std::memcmp(start, "bin", 3) == 0;
                bool hasParam = false;
                const Int64 n = readParameter(hasParam);
                if (bin && hasParam)
                    skipBinary(n);
            }
        }
    }

    // ---- control words and symbols

    // An optional signed decimal number after a control word, held to 32
    // bits, and the one blank that may end the word.
    Int64 readParameter(bool &hasParam)
    {
        bool negative = false;
        if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        Int64 v = 0;
        hasParam = p_ < end_ && isDigit(*p_);
        while (p_ < end_ && isDigit(*p_)) {
            if (v <= INT_MAX)
                v = v * 10 + (*p_ - '0');
            ++p_;
        }
        if (v > INT_MAX)
            v = negative ? Int64(INT_MAX) + 1 : INT_MAX;
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        return negative ? -v : v;
    }

    void skipBinary(Int64 n)
    {
        if (n <= 0)
            return;
        p_ = n >= end_ - p_ ? end_ : p_ + n;
    }

    void controlSequence()
    {
        if (p_ >= end_)
            return;
        const unsigned char c = *p_;
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++p_;
        if (c == '\'') {
            hexEscape();
            return;
        }
        flushBytes();
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (st_.Destination == Dest::Body)
                appendChar(c);
            else
                tableByte(c);
            break;
        case '*':
            starredDestination();
            break;
        case '~':
            bodyChar(0x00A0);
            break;
        case '_':
            bodyChar(0x2011);
            break;
        case '\r':
        case '\n':
            bodyChar(u'\n');
            break;
        case '\t':
            bodyChar(u'\t');
            break;
        default:
            // \- (optional hyphen), \: and \| among others: nothing to show.
            break;
        }
    }

    // {\* ...} marks a destination that a reader may skip when it does not
    // know it. Two are known here: the shown result of a field, which some
    // writers star, is text like any other; and the properties of a nested
    // table row, which hold the only \nestrow of writers that give the row
    // end there, end a row of the text.
    void starredDestination()
    {
        const unsigned char *q = p_;
        while (q < end_ && (*q == '\r' || *q == '\n'))
            ++q;
        auto next = [&](std::string_view word) {
            const auto n = static_cast<ptrdiff_t>(word.size());
            return end_ - q > n && q[0] == '\\' && std::memcmp(q + 1, word.data(), word.size()) == 0 &&
                   (end_ - q == n + 1 || !isLetter(q[n + 1]));
        };
        if (next("fldrslt"))
            return;
        if (next("nesttableprops")) {
            const bool body = st_.Destination == Dest::Body;
            const unsigned char *from = p_;
            skipGroup();
            const std::string_view skipped(reinterpret_cast<const char *>(from),
                                           static_cast<size_t>(p_ - from));
            for (size_t at = skipped.find("\\nestrow"); at != std::string_view::npos;
                 at = skipped.find("\\nestrow", at + 1)) {
                const size_t after = at + 8;
                if (after >= skipped.size() || !isLetter(static_cast<unsigned char>(skipped[after]))) {
                    if (body)
                        appendChar(u'\n');
                    break;
                }
            }
            return;
        }
        skipGroup();
    }

    void bodyChar(char16_t c)
    {
        if (st_.Destination == Dest::Body)
            appendChar(c);
    }

    void hexEscape()
    {
        int value = 0, digits = 0;
        while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0) {
            value = value * 16 + hexValue(*p_);
            ++p_;
            ++digits;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (digits == 0)
            return;
        if (st_.Destination == Dest::Body)
            bytes_.push_back(static_cast<char>(value));
        else if (st_.Destination == Dest::FontTable)
            fontNameByte(static_cast<unsigned char>(value));
    }

    void controlWord()
    {
        const unsigned char *start = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        const std::string_view name(reinterpret_cast<const char *>(start), static_cast<size_t>(p_ - start));
        bool hasParam = false;
        const Int64 param = readParameter(hasParam);
        KeywordInfo info;
        if (name.size() <= 32) {
            const auto &table = keywords();
            const auto it = table.find(name);
            if (it != table.end())
                info = it->second;
        }
        if (info.Kind == Kw::Bin) {
            // The data is no text, whatever the destination; in a fallback
            // it counts as one character with its word.
            skipBinary(hasParam ? param : 0);
            if (skip_ > 0)
                --skip_;
            return;
        }
        if (info.Kind == Kw::Unknown && skip_ == 0)
            return;
        flushBytes();
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (info.Kind == Kw::SkipDestination) {
            skipGroup();
            return;
        }
        if (info.Kind == Kw::Upr) {
            uprDepth_ = depth();
            uprSkipped_ = false;
            return;
        }
        switch (st_.Destination) {
        case Dest::Body:
            bodyWord(info, hasParam, param);
            break;
        case Dest::FontTable:
            fontTableWord(info.Kind, hasParam, param);
            break;
        case Dest::ColorTable:
            colorTableWord(info.Kind, param);
            break;
        }
    }

    static Integer clampInt(Int64 v, Int64 lo, Int64 hi)
    {
        return static_cast<Integer>(v < lo ? lo : (v > hi ? hi : v));
    }

    void bodyWord(const KeywordInfo &info, bool hasParam, Int64 param)
    {
        const bool on = !hasParam || param != 0;
        switch (info.Kind) {
        case Kw::Par:
            appendChar(u'\n');
            return;
        case Kw::Tab:
            appendChar(u'\t');
            return;
        case Kw::Special:
            appendChar(info.Char);
            return;
        case Kw::U:
            unicode(hasParam, param);
            return;
        case Kw::Uc:
            st_.Uc = hasParam ? clampInt(param, 0, INT_MAX) : 1;
            return;
        case Kw::Bold:
            st_.Bold = on;
            break;
        case Kw::Italic:
            st_.Italic = on;
            break;
        case Kw::Underline:
            st_.Underline = on;
            break;
        case Kw::UnderlineNone:
            st_.Underline = false;
            break;
        case Kw::Strike:
            st_.Strike = on;
            break;
        case Kw::Hidden:
            st_.Hidden = on;
            break;
        case Kw::FontSize:
            // Half points; nothing or nonsense is the default twelve points.
            st_.FontSize = hasParam && param > 0 ? clampInt(param, 1, 3276) : 24;
            break;
        case Kw::Color:
            st_.Color = clampInt(param, 0, INT_MAX);
            break;
        case Kw::Font:
            st_.Font = clampInt(param, 0, INT_MAX);
            break;
        case Kw::Plain:
            st_.ResetCharacterFormat();
            break;
        case Kw::Ansi:
            ansiCpg_ = 1252;
            return;
        case Kw::Mac:
            ansiCpg_ = 10000;
            return;
        case Kw::Pc:
            ansiCpg_ = 437;
            return;
        case Kw::Pca:
            ansiCpg_ = 850;
            return;
        case Kw::AnsiCpg:
            if (param > 0 && param <= 65535)
                ansiCpg_ = static_cast<int>(param);
            return;
        case Kw::Deff:
            deff_ = clampInt(param, 0, INT_MAX);
            break;
        case Kw::FontTable:
            // Past the nesting limit a group cannot hold a table of its own:
            // its state would not end with it.
            if (overflow_ > 0) {
                skipGroup();
                return;
            }
            st_.Destination = Dest::FontTable;
            commitFont();
            return;
        case Kw::ColorTable:
            if (overflow_ > 0) {
                skipGroup();
                return;
            }
            st_.Destination = Dest::ColorTable;
            red_ = green_ = blue_ = 0;
            colorSeen_ = false;
            return;
        default:
            return;
        }
        fmtDirty_ = true;
    }

    void fontTableWord(Kw kind, bool hasParam, Int64 param)
    {
        switch (kind) {
        case Kw::Font:
            beginFontEntry(clampInt(param, 0, INT_MAX));
            break;
        case Kw::FontCharset:
            // Kept as it stands: a number beyond the known sets is no set.
            entryCharset_ = clampInt(param, INT_MIN, INT_MAX);
            break;
        case Kw::FontCodePage:
            if (hasParam && param > 0 && param <= 65535)
                entryCodePage_ = static_cast<int>(param);
            break;
        default:
            break;
        }
    }

    void colorTableWord(Kw kind, Int64 param)
    {
        switch (kind) {
        case Kw::Red:
            red_ = component(param);
            break;
        case Kw::Green:
            green_ = component(param);
            break;
        case Kw::Blue:
            blue_ = component(param);
            break;
        default:
            return;
        }
        colorSeen_ = true;
    }

    // ---- the main loop

    void step()
    {
        const unsigned char c = *p_;
        switch (c) {
        case '{':
            ++p_;
            openGroup();
            return;
        case '}':
            ++p_;
            closeGroup(false);
            return;
        case '\\':
            ++p_;
            controlSequence();
            return;
        case '\r':
        case '\n':
            ++p_;
            return;
        default:
            break;
        }
        if (skip_ > 0) {
            ++p_;
            --skip_;
            return;
        }
        if (st_.Destination != Dest::Body) {
            ++p_;
            tableByte(c);
            return;
        }
        if (c >= 0x80) {
            ++p_;
            bytes_.push_back(static_cast<char>(c));
            return;
        }
        if (c < 0x20) {
            ++p_;
            if (c == '\t')
                appendChar(u'\t');
            return;
        }
        const unsigned char *q = p_ + 1;
        while (q < end_ && isPlainText(*q))
            ++q;
        appendLatin1(p_, q - p_);
        p_ = q;
    }

    const unsigned char *p_;
    const unsigned char *end_;
    const bool withRuns_;
    bool done_ = false;
    TRtfDocument doc_;

    GroupState st_;
    std::vector<GroupState> stack_; // at most RtfMaxNesting states
    size_t overflow_ = 0;           // groups open past the limit
    GroupState limitState_;         // the state they share
    static constexpr size_t noUpr = SIZE_MAX;
    size_t uprDepth_ = noUpr; // the depth of the \upr group being read
    bool uprSkipped_ = false; // whether its ANSI form was passed over
    bool fmtDirty_ = true;
    Integer skip_ = 0;         // fallback characters of \u still to pass over
    char16_t pendingHigh_ = 0; // a high surrogate from \u waiting for its partner
    std::string bytes_;        // \'hh and 8-bit bytes not decoded yet
    String decoded_;

    int ansiCpg_ = 1252;
    Integer deff_ = 0;
    std::unordered_map<Integer, FontEntry> fonts_;
    QHash<String, Integer> fontNameIndex_;
    std::unordered_map<int, std::unique_ptr<TCodePageDecoder>> decoders_;
    std::vector<TColor> colors_;

    // The font table entry being read.
    Integer entryFont_ = -1;
    Integer entryCharset_ = 1;
    int entryCodePage_ = 0;
    std::string entryName_;

    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSeen_ = false;
};

TRtfDocument read(const char *data, qsizetype size, bool withRuns)
{
    if (!IsRtf(data, size))
        throw ERtfError(QStringLiteral("The document is not in RTF (it does not begin with {\\rtf)"));
    return Reader(data, size, withRuns).Read();
}

} // namespace

// ---------------------------------------------------------------- entry points

bool IsRtf(const char *data, qsizetype size)
{
    return size >= 5 && std::memcmp(data, "{\\rtf", 5) == 0;
}

bool IsRtf(const QByteArray &bytes)
{
    return IsRtf(bytes.constData(), bytes.size());
}

TRtfDocument ReadRtf(const char *data, qsizetype size)
{
    return read(data, size, true);
}

TRtfDocument ReadRtf(const QByteArray &bytes)
{
    return ReadRtf(bytes.constData(), bytes.size());
}

String RtfToText(const char *data, qsizetype size)
{
    return read(data, size, false).Text;
}

String RtfToText(const QByteArray &bytes)
{
    return RtfToText(bytes.constData(), bytes.size());
}
