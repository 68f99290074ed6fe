// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The RTF reader's round trip: a generator writes random formatted text as
// RTF the way real writers do (runs of text with bold, italic, underline,
// strike-out, font, size and colour changes, nested groups, paragraphs,
// tabs, \uN with fallbacks under \ucN, \'hh escapes and raw bytes in the
// code page of the document or of the current font, special characters,
// line breaks between tokens, and things to skip: destinations, pictures,
// \bin data, footnotes, field instructions) and records the text and the
// format of every character. Reading the document gives back exactly that
// text and those runs; so does the rich text box that loads it.
//
// Each case has its own seed. A failure prints the seed and the document;
// WS_RTF_SEED=N runs that one case again, WS_RTF_CASES=N runs N cases.
#include "framework/controls/Form.h"
#include "framework/controls/RichEdit.h"
#include "framework/core/Arithmetic.h"
#include "framework/core/Colors.h"
#include "framework/graphics/FontSubstitution.h"
#include "framework/graphics/QtConvert.h"
#include "framework/text/RtfReader.h"
#include "support/TestSupport.h"
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Characters a code page writes as bytes, from the code page's published
// table (a few ranges or single characters of each).
struct Encoded
{
    // The one or two bytes the code page writes for the character; bytesText writes each byte on
    // its own, as an escape or raw.
    QByteArray bytes;
    // A single UTF-16 unit: every table entry lies in the basic plane, so expect adds exactly one
    // format for it.
    char16_t ch;
};

// Pairs consecutive bytes with consecutive characters. For example, rangeOf(0xC0, 0x0410, 64)
// gives byte 0xC0 to U+0410 up to byte 0xFF to U+044F. char(firstByte + k) wraps above 0xFF, so
// firstByte + count - 1 must stay at most 0xFF.
std::vector<Encoded> rangeOf(int firstByte, char16_t firstChar, int count)
{
    std::vector<Encoded> out;
    for (int k = 0; k < count; ++k)
        out.push_back({QByteArray(1, char(firstByte + k)), char16_t(firstChar + k)});
    return out;
}

// Single-byte entries from explicit byte and character pairs, for code pages whose characters are
// not in runs.
std::vector<Encoded> charsOf(std::initializer_list<std::pair<int, char16_t>> pairs)
{
    std::vector<Encoded> out;
    for (const auto &[b, c] : pairs)
        out.push_back({QByteArray(1, char(b)), c});
    return out;
}

// Builds the tables once, on the first call. at() throws for a code page without a table, so every
// page the generator can choose must have an entry here. Those are the seven pages of Make's
// header list and of fontTable's charsets: 1252, 1251, 1253, 1250, 932, 10000 and 437.
const std::vector<Encoded> &codePageChars(int codePage)
{
    static const std::map<int, std::vector<Encoded>> tables = [] {
        std::map<int, std::vector<Encoded>> t;
        // 32 consecutive bytes from 0xE0, then single characters appended to the same vector.
        t[1252] = rangeOf(0xE0, 0xE0, 32);
        for (const Encoded &e : charsOf({{0x80, 0x20AC},
                                         {0x93, 0x201C},
                                         {0x94, 0x201D},
                                         {0x96, 0x2013},
                                         {0x9C, 0x0153},
                                         {0xA9, 0x00A9},
                                         {0xC4, 0x00C4}}))
            t[1252].push_back(e);
        // 64 consecutive bytes from 0xC0 to 0xFF, plus two single characters outside that range.
        t[1251] = rangeOf(0xC0, 0x0410, 64);
        t[1251].push_back({"\xa8", 0x0401});
        t[1251].push_back({"\xb8", 0x0451});
        // Two separate runs: 17 bytes from 0xC1 and 25 from 0xE1, appended one after the other.
        t[1253] = rangeOf(0xC1, 0x0391, 17);
        for (const Encoded &e : rangeOf(0xE1, 0x03B1, 25))
            t[1253].push_back(e);
        t[1250] = charsOf({{0x8A, 0x0160},
                           {0x9A, 0x0161},
                           {0x8E, 0x017D},
                           {0x9E, 0x017E},
                           {0xA3, 0x0141},
                           {0xB3, 0x0142},
                           {0xC8, 0x010C},
                           {0xE8, 0x010D},
                           {0xCC, 0x011A},
                           {0xEC, 0x011B},
                           {0xD8, 0x0158},
                           {0xF8, 0x0159},
                           {0xF3, 0x00F3},
                           {0xB9, 0x0105},
                           {0xEA, 0x0119}});
        t[10000] = charsOf({{0x80, 0x00C4},
                            {0x85, 0x00D6},
                            {0x86, 0x00DC},
                            {0x87, 0x00E1},
                            {0x8A, 0x00E4},
                            {0x8E, 0x00E9},
                            {0x96, 0x00F1},
                            {0x9A, 0x00F6},
                            {0x9F, 0x00FC},
                            {0xA7, 0x00DF},
                            {0xA5, 0x2022},
                            {0xD0, 0x2013},
                            {0xD1, 0x2014},
                            {0xD2, 0x201C},
                            {0xD3, 0x201D},
                            {0xD5, 0x2019},
                            {0xA9, 0x00A9}});
        t[437] = charsOf({{0x80, 0x00C7},
                          {0x81, 0x00FC},
                          {0x82, 0x00E9},
                          {0x84, 0x00E4},
                          {0x8E, 0x00C4},
                          {0x94, 0x00F6},
                          {0x99, 0x00D6},
                          {0x9A, 0x00DC},
                          {0xE1, 0x00DF},
                          {0xB0, 0x2591},
                          {0xC4, 0x2500}});
        // Shift_JIS: hiragana in two bytes, half-width katakana in one, and
        // kanji whose second byte is an ASCII character ("{", "@").
        for (int k = 0; k <= 0xF1 - 0x9F; ++k)
            t[932].push_back({QByteArray("\x82") + char(0x9F + k), char16_t(0x3041 + k)});
        // 0xDF - 0xA1 + 1 = 63 single bytes mapped to consecutive characters from U+FF61.
        for (const Encoded &e : rangeOf(0xA1, 0xFF61, 0xDF - 0xA1 + 1))
            t[932].push_back(e);
        // Two-byte characters whose trail bytes are at or above 0x80.
        t[932].push_back({"\x93\xfa", 0x65E5});
        // The trail byte 0x7B is the ASCII brace. bytesText writes raw only bytes at or above
        // 0x80, so this byte is always written as \'7b. The reader must then pair the escape with
        // the lead byte, not read it as a group.
        t[932].push_back({"\x96\x7b", 0x672C});
        t[932].push_back({"\x8c\xea", 0x8A9E});
        // The trail byte 0x40 is ASCII too, and it is likewise always escaped.
        t[932].push_back({"\x89\x40", 0x9662});
        return t;
    }();
    return tables.at(codePage);
}

// Characters written as \uN: Latin, Greek, Cyrillic, CJK, Hangul, symbols,
// and some outside the basic plane.
const char32_t unicodeChars[] = {0x00E9, 0x00DF, 0x0153, 0x03A9, 0x03B2,  0x0416,  0x044F,  0x05D0,
                                 0x0627, 0x0E01, 0x2014, 0x20AC, 0x2603,  0x3042,  0x65E5,  0x8A9E,
                                 0xAC00, 0xD55C, 0xFB01, 0xFF21, 0x1F34E, 0x1F600, 0x20BB7, 0x1D11E};

struct Special
{
    const char *word;
    char16_t ch; // 0: gives nothing
};

// A ch of 0 means the word adds no text, as with the optional hyphen. Table and section words give
// a tab or a line end, just as \tab and \par do.
const Special specials[] = {
    {"\\emdash", 0x2014}, {"\\endash", 0x2013},    {"\\lquote", 0x2018},
    {"\\rquote", 0x2019}, {"\\ldblquote", 0x201C}, {"\\rdblquote", 0x201D},
    {"\\bullet", 0x2022}, {"\\~", 0x00A0},         {"\\_", 0x2011},
    {"\\tab", u'\t'},     {"\\par", u'\n'},        {"\\line", u'\n'},
    {"\\-", 0},           {"\\\\", u'\\'},         {"\\{", u'{'},
    {"\\}", u'}'},        {"\\cell", u'\t'},       {"\\row", u'\n'},
    {"\\sect", u'\n'},
};

// fontTable picks a name with pick(7), so this list must keep exactly seven names.
const char *fontNames[] = {"Arial",       "Times New Roman", "Courier New", "Segoe UI",
                           "DejaVu Sans", "MS Mincho",       "Georgia"};

// One \fN entry of the font table as the generator wrote it. The numbers rise with gaps of 1 to 3,
// so they are not indexes.
struct FontEntry
{
    int number;
    int nameIndex; // into the document's font names
    // Code page 0 comes from the entry that writes no \fcharset. \fcharset0 is modelled as code
    // page 1252.
    int codePage;  // 0: the document's
};

// The character state in force: openGroup saves a copy and closeGroup restores it. The defaults
// are the reset state that \plain restores, except uc. A size of 24 is in half-points, colour 0
// means the automatic colour, and a font of -1 means no \f has been seen, so \deff0 applies.
struct GroupModel
{
    bool bold = false, italic = false, underline = false, strike = false;
    int size = 24;
    int colour = 0;
    int font = -1; // -1: \deff0
    int uc = 1;
};

// What one seed produced: the RTF bytes, together with the text and formats that reading those
// bytes must give.
struct Case
{
    QByteArray rtf;
    String text;
    // Kept parallel to text, so a surrogate pair has two equal entries.
    std::vector<TRtfCharFormat> formats; // one per UTF-16 unit of text
    std::vector<String> fontNames;
};

// Writes a random document and, in step, the text and the format of each character it should give.
// Each writing helper updates st_ before it calls expect, so the recorded formats always match the
// state written so far. The same seed always gives the same case.
class Generator
{
public:
    explicit Generator(quint32 seed) : rng_(seed) {}

    // The order is fixed: header and code page, \deff0, the font table, the colour table, an
    // optional stylesheet and info, then the body tokens.
    Case Make()
    {
        out_ = "{\\rtf1";
        // pick(7) must match the number of entries in pages.
        const int pageChoice = pick(7);
        static const std::pair<const char *, int> pages[] = {{"\\ansi", 1252},
                                                             {"\\ansi\\ansicpg1251", 1251},
                                                             {"\\ansi\\ansicpg1253", 1253},
                                                             {"\\ansi\\ansicpg1250", 1250},
                                                             {"\\ansi\\ansicpg932", 932},
                                                             {"\\mac", 10000},
                                                             {"\\pc", 437}};
        out_ += pages[pageChoice].first;
        docPage_ = pages[pageChoice].second;
        out_ += "\\deff0";
        fontTable();
        colourTable();
        if (pick(3) == 0)
            out_ += "{\\stylesheet{\\s0\\f0\\fs20 Normal;}{\\*\\cs10 \\b Strong;}}";
        if (pick(3) == 0)
            out_ += "{\\info{\\title Random {nested} title}{\\author Someone}}";
        out_ += "\r\n";
        // The "\r\n" just written already ends the last table word.
        needSpace_ = false;
        const int tokens = 1 + pick(60);
        for (int i = 0; i < tokens; ++i)
            token(0);
        // One case in twenty ends with no closing braces at all, not even the outer one. The text
        // written so far is still what must be read, so the reader has to accept an unbalanced
        // end.
        if (pick(20) == 0)
            return finish(); // truncated: groups left open
        // Closing a group restores st_ and adds no text.
        while (!stack_.empty())
            closeGroup();
        // Ends a trailing control word before the final brace.
        delimit(true);
        out_ += '}';
        // Text after the outer group has closed is written but not expected, so the reader must
        // ignore it.
        if (pick(10) == 0)
            out_ += "{\\b after the end}x";
        return finish();
    }

private:
    // A uniform value from 0 to n - 1.
    int pick(int n) { return int(rng_.bounded(quint32(n))); }

    Case finish()
    {
        Case c;
        c.rtf = out_;
        c.text = text_;
        c.formats = formats_;
        c.fontNames = names_;
        return c;
    }

    // One document in eight has no font table. fonts_ and names_ then stay empty, and format()
    // never sets a font name.
    void fontTable()
    {
        if (pick(8) == 0)
            return; // no table: no font names
        out_ += "{\\fonttbl";
        const int count = 1 + pick(5);
        // Starting at 1 leaves \deff0 naming a font that is not in the table. font() then returns
        // null for every \f that is not in the table.
        int number = pick(2) == 0 ? 0 : 1; // sometimes no \f0 at all
        static const std::pair<int, int> charsets[] = {{-1, 0},     {0, 1252},   {204, 1251}, {161, 1253},
                                                       {238, 1250}, {77, 10000}, {128, 932}};
        for (int k = 0; k < count; ++k) {
            // A charset of -1 writes no \fcharset and leaves the code page to the document.
            const auto &[charset, page] = charsets[pick(7)];
            const String name = QString::fromLatin1(fontNames[pick(7)]);
            out_ += "{\\f" + QByteArray::number(number) + "\\fnil";
            if (charset >= 0)
                out_ += "\\fcharset" + QByteArray::number(charset);
            out_ += ' ' + name.toLatin1() + ";}";
            // names_ holds each name only once. For example, fonts Arial, Georgia and Arial give
            // names {Arial, Georgia} with indexes 0, 1 and 0. The reader's FontNames are compared
            // against that list.
            qsizetype at = names_.size();
            for (size_t n = 0; n < names_.size(); ++n)
                if (names_[n] == name)
                    at = qsizetype(n);
            if (at == qsizetype(names_.size()))
                names_.push_back(name);
            fonts_.push_back({number, int(at), page});
            // Gaps of 1 to 3 keep the font numbers apart from table positions.
            number += 1 + pick(3);
        }
        out_ += '}';
    }

    // Index 0 is always the automatic colour, matching the empty first entry after \colortbl. When
    // there is no table (one case in four), index 0 is the only entry.
    void colourTable()
    {
        colours_ = {clDefault};
        if (pick(4) == 0)
            return;
        out_ += "{\\colortbl;";
        // From zero to four entries after the first one; a bare ";" adds another automatic colour.
        const int count = pick(5);
        for (int k = 0; k < count; ++k) {
            if (pick(6) == 0) {
                out_ += ';';
                colours_.push_back(clDefault);
                continue;
            }
            const int r = pick(256), g = pick(256), b = pick(256);
            out_ += "\\red" + QByteArray::number(r) + "\\green" + QByteArray::number(g) + "\\blue" +
                    QByteArray::number(b) + ';';
            colours_.push_back(RGB(r, g, b));
        }
        out_ += '}';
    }

    // The entry for the current font number, taking -1 as font 0 because of \deff0. Returns null
    // when the table has no such number, as with \f99 or a table without \f0.
    const FontEntry *font() const
    {
        const int number = st_.font >= 0 ? st_.font : 0;
        for (const FontEntry &f : fonts_)
            if (f.number == number)
                return &f;
        return nullptr;
    }

    int codePage() const
    {
        const FontEntry *f = font();
        // The font's own code page when its charset gives one, otherwise the document's. This is
        // what makes \fcharset change how the bytes of bytesText decode.
        return f && f->codePage ? f->codePage : docPage_;
    }

    // The format a character written now must have. The colour is set only for indexes 1 to size -
    // 1, so \cf0 and an index past the table both leave the default. The font name is set only for
    // a font that is in the table.
    TRtfCharFormat format() const
    {
        TRtfCharFormat f;
        f.Bold = st_.bold;
        f.Italic = st_.italic;
        f.Underline = st_.underline;
        f.StrikeOut = st_.strike;
        f.FontSize = st_.size;
        if (st_.colour > 0 && st_.colour < int(colours_.size()))
            f.Color = colours_[size_t(st_.colour)];
        if (const FontEntry *e = font())
            f.FontName = e->nameIndex;
        return f;
    }

    // Adds one format per UTF-16 unit, so a character outside the basic plane gets two.
    void expect(const String &s)
    {
        text_ += s;
        for (qsizetype k = 0; k < s.size(); ++k)
            formats_.push_back(format());
    }

    // Ends the control word before what follows: a blank, a line break (no
    // text either), or nothing where a backslash or brace comes next.
    void delimit(bool nextIsSymbol)
    {
        // The previous token was a control word, which needs a delimiter before it ends. A blank
        // or a line end used as that delimiter is not text.
        if (needSpace_) {
            const int how = pick(4);
            // A line end also ends the word, and it is no text either.
            if (how == 0)
                out_ += "\r\n";
            else if (how == 1 && nextIsSymbol)
                ;
            else
                out_ += ' ';
            needSpace_ = false;
        } else if (pick(12) == 0) {
            out_ += "\r\n"; // a writer's line wrapping, between tokens
        }
    }

    // Sets needSpace_ so that the next token ends this word first.
    void word(const QByteArray &w)
    {
        delimit(true);
        out_ += w;
        needSpace_ = true;
    }

    // Every push must be matched by a closeGroup; stack_ is never popped while empty because every
    // close follows an open.
    void openGroup()
    {
        delimit(true);
        out_ += '{';
        stack_.push_back(st_);
    }

    void closeGroup()
    {
        delimit(true);
        out_ += '}';
        st_ = stack_.back();
        stack_.pop_back();
    }

    void token(int depth)
    {
        switch (pick(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
            asciiText();
            return;
        case 4:
        case 5:
            bytesText();
            return;
        case 6:
        case 7:
            unicodeText();
            return;
        case 8: {
            const Special &s = specials[pick(int(std::size(specials)))];
            word(s.word);
            // The character after the backslash decides the case: "\~" ends at once, while "\tab"
            // starts with a letter and still needs a delimiter.
            if (s.word[1] != '\0' && !QChar::isLetter(char32_t(s.word[1])))
                needSpace_ = false; // a control symbol needs no delimiter
            if (s.ch)
                expect(String(QChar(s.ch)));
            return;
        }
        case 9:
        case 10:
        case 11:
            formatWord();
            return;
        case 12:
            if (pick(3) == 0) {
                st_.uc = pick(4);
                word("\\uc" + QByteArray::number(st_.uc));
            } else {
                // Words that change nothing in the recorded format, so they must not disturb the
                // runs.
                word(pick(2) ? "\\kerning1" : (pick(2) ? "\\lang1049" : "\\loch\\hich\\dbch"));
            }
            return;
        case 13:
        case 14:
            // A depth limit of 8 bounds the recursion through nested groups and fields.
            if (depth < 8) {
                openGroup();
                const int n = pick(6);
                for (int i = 0; i < n; ++i)
                    token(depth + 1);
                closeGroup();
            }
            return;
        case 15:
            // A brace of its own: writers open and close groups anywhere.
            if (openByToken_ > 0 && pick(2) == 0) {
                --openByToken_;
                closeGroup();
            } else {
                ++openByToken_;
                openGroup();
            }
            return;
        case 16:
            skipped();
            return;
        case 17:
            if (depth < 8)
                field(depth);
            return;
        default:
            asciiText();
            return;
        }
    }

    // delimit(false) always writes a delimiter when one is pending, because a letter or digit here
    // would otherwise join a preceding word or its parameter, as in \fs24 followed by "5". The
    // character set has no backslash and no brace.
    void asciiText()
    {
        static const char chars[] =
            "abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789 .,;:!?-'\"()[]<>=+*/@#$%&_|~";
        delimit(false);
        const int n = 1 + pick(12);
        String s;
        for (int i = 0; i < n; ++i) {
            // sizeof chars - 1 leaves out the terminating NUL.
            const char c = chars[pick(int(sizeof chars - 1))];
            out_ += c;
            s += QLatin1Char(c);
            if (pick(25) == 0)
                out_ += "\r\n"; // line ends inside text are no text
        }
        expect(s);
    }

    // Picks characters from the table of the code page in force now. Only bytes at or above 0x80
    // are ever written raw, one in three, and the rest as \'hh. rightJustified pads a single hex
    // digit with a zero, so 0x7B is written as "7b".
    void bytesText()
    {
        const std::vector<Encoded> &table = codePageChars(codePage());
        delimit(true);
        const int n = 1 + pick(6);
        String s;
        for (int i = 0; i < n; ++i) {
            const Encoded &e = table[size_t(pick(int(table.size())))];
            for (char b : e.bytes) {
                const auto ub = static_cast<unsigned char>(b);
                if (ub >= 0x80 && pick(3) == 0)
                    out_ += b; // a raw 8-bit byte
                else
                    out_ += "\\'" + QByteArray::number(ub, 16).rightJustified(2, '0');
            }
            s += QChar(e.ch);
        }
        expect(s);
    }

    void fallback()
    {
        for (int k = 0; k < st_.uc; ++k) {
            switch (pick(3)) {
            case 0:
                out_ += '?';
                break;
            case 1:
                out_ += char('a' + pick(26));
                break;
            default:
                out_ += "\\'" + QByteArray::number(0x80 + pick(0x80), 16);
                break;
            }
        }
    }

    // Values above 32767 are written either as they are or as value - 65536. For example, 0xD83C =
    // 55356 may be written as -10180, and both forms must read the same. With uc 0 the word still
    // needs a delimiter. Otherwise an optional blank ends the word and is not counted as a
    // fallback unit.
    void unicodeOne(int value)
    {
        delimit(true);
        out_ += "\\u" + QByteArray::number(value > 32767 && pick(2) ? value - 65536 : value);
        if (st_.uc == 0) {
            needSpace_ = true;
            return;
        }
        if (pick(2))
            out_ += ' ';
        fallback();
    }

    void unicodeText()
    {
        const int n = 1 + pick(4);
        for (int i = 0; i < n; ++i) {
            const char32_t c = unicodeChars[pick(int(std::size(unicodeChars)))];
            if (c > 0xFFFF) {
                if (pick(2)) {
                    unicodeOne(QChar::highSurrogate(c));
                    unicodeOne(QChar::lowSurrogate(c));
                } else {
                    delimit(true);
                    out_ += "\\u" + QByteArray::number(int(c));
                    if (st_.uc == 0)
                        needSpace_ = true;
                    else
                        fallback();
                }
            } else {
                unicodeOne(int(c));
            }
            // Gives one or two units, so expect records one or two formats.
            expect(QString::fromUcs4(&c, 1));
        }
    }

    // Each branch sets st_ before writing the word, so the text that follows is recorded with the
    // new state.
    void formatWord()
    {
        switch (pick(10)) {
        case 0:
            st_.bold = pick(2);
            word(st_.bold ? (pick(2) ? "\\b" : "\\b1") : "\\b0");
            break;
        case 1:
            st_.italic = pick(2);
            word(st_.italic ? "\\i" : "\\i0");
            break;
        case 2: {
            static const char *on[] = {"\\ul", "\\uldb", "\\ulw", "\\ulwave", "\\uld"};
            st_.underline = pick(2);
            word(st_.underline ? on[pick(5)] : (pick(2) ? "\\ulnone" : "\\ul0"));
            break;
        }
        case 3:
            st_.strike = pick(2);
            word(st_.strike ? "\\strike" : "\\strike0");
            break;
        case 4:
        case 5: {
            static const int sizes[] = {1, 16, 18, 20, 22, 24, 28, 36, 48, 72, 3276};
            st_.size = sizes[pick(int(std::size(sizes)))];
            word("\\fs" + QByteArray::number(st_.size));
            break;
        }
        case 6:
            // pick(size + 1) can return colours_.size(), an index past the table. format() then
            // keeps the default colour.
            st_.colour = pick(int(colours_.size()) + 1);
            word("\\cf" + QByteArray::number(st_.colour));
            break;
        case 7:
        case 8:
            // \f99 is not in the table, so font() returns null: the font name stays unset and
            // bytes use the document's code page.
            if (fonts_.empty() || pick(8) == 0)
                st_.font = 99; // a font the table does not have
            else
                st_.font = fonts_[size_t(pick(int(fonts_.size())))].number;
            word("\\f" + QByteArray::number(st_.font));
            break;
        default: {
            const int uc = st_.uc;
            st_ = GroupModel();
            st_.uc = uc;
            word("\\plain");
            break;
        }
        }
    }

    // Groups whose contents are no text.
    void skipped()
    {
        // Each of the six branches writes one complete group. None of them adds expected text or
        // changes st_.
        delimit(true);
        switch (pick(6)) {
        case 0:
            out_ += "{\\*\\unknowndest some {nested \\b text} \\'e9}";
            break;
        case 1:
            out_ += "{\\footnote\\pard\\plain \\chftn A note {\\i here}.}";
            break;
        case 2:
            out_ += "{\\pict\\pngblip\\picw16\\pich16 89504e470d0a1a0a0000000d49484452}";
            break;
        case 3: {
            QByteArray data;
            for (int k = 0; k < 6; ++k)
                data += char(pick(256));
            // Six random raw bytes may include braces or backslashes, so the reader has to skip
            // them by the \bin count.
            out_ += "{\\pict\\bin6 " + data + '}';
            break;
        }
        case 4:
            out_ += "{\\header \\pard Page \\chpgn \\par}";
            break;
        default:
            out_ += "{\\*\\generator Writer 1.0;}";
            break;
        }
    }

    // A field: the instruction is skipped, the result is text.
    void field(int depth)
    {
        // The outer group holds \field. The instruction group is skipped; the braces in the quoted
        // address form a balanced group inside it.
        openGroup();
        out_ += "\\field{\\*\\fldinst HYPERLINK \"https://example.org/{x}\"}";
        openGroup();
        out_ += "\\fldrslt";
        // Makes the first token of the result delimit \fldrslt.
        needSpace_ = true;
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i)
            token(depth + 1);
        // The two closes pop the result group and then the field group, restoring the state from
        // before the field.
        closeGroup();
        closeGroup();
    }

    // Seeded from the case's seed, which makes every draw, and so every document, repeatable.
    QRandomGenerator rng_;
    QByteArray out_;
    String text_;
    std::vector<TRtfCharFormat> formats_;
    // The distinct font names, in the order the table first names them; nameIndex points into this
    // list.
    std::vector<String> names_;
    std::vector<FontEntry> fonts_;
    std::vector<TColor> colours_;
    int docPage_ = 1252;
    GroupModel st_;
    // The states saved by open groups, innermost last.
    std::vector<GroupModel> stack_;
    bool needSpace_ = false;
    int openByToken_ = 0;
};

// Merges neighbouring characters with equal formats into runs. For example, formats A, A, B, A
// give (0, 2, A), (2, 1, B) and (3, 1, A). Empty input gives no runs.
std::vector<TRtfRun> runsOf(const std::vector<TRtfCharFormat> &formats)
{
    std::vector<TRtfRun> runs;
    for (size_t i = 0; i < formats.size(); ++i) {
        if (!runs.empty() && runs.back().Format == formats[i])
            ++runs.back().Length;
        else
            runs.push_back({qsizetype(i), 1, formats[i]});
    }
    return runs;
}

// Writes one line per run with its text, flags, size, colour and font. Comparing two of these
// strings compares both text slices and formats. A font index outside names shows as "-".
std::string describe(const String &text, const std::vector<TRtfRun> &runs, const std::vector<String> &names)
{
    std::string out;
    for (const TRtfRun &r : runs) {
        const TRtfCharFormat &f = r.Format;
        const String font = f.FontName < 0 || size_t(f.FontName) >= names.size() ? QStringLiteral("-")
                                                                                 : names[size_t(f.FontName)];
        String flags;
        flags += f.Bold ? u'b' : u'-';
        flags += f.Italic ? u'i' : u'-';
        flags += f.Underline ? u'u' : u'-';
        flags += f.StrikeOut ? u's' : u'-';
        // The automatic colour prints as "auto", and any other colour as six zero-padded hex
        // digits.
        const String colour = f.Color == clDefault ? QStringLiteral("auto")
                                                   : QStringLiteral("%1").arg(f.Color, 6, 16, QChar(u'0'));
        out += QStringLiteral("  [%1] %2 %3 %4 %5\n")
                   .arg(text.mid(r.Start, r.Length), flags)
                   .arg(f.FontSize)
                   .arg(colour, font)
                   .toStdString();
    }
    return out;
}

// The document as C-style text: printable ASCII as it is, other bytes as
// \xHH, line ends kept.
std::string printable(const QByteArray &bytes)
{
    // Drops "\r" entirely, so a CRLF line end prints as a single line end.
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\n' || (b >= 0x20 && b < 0x7F))
            out += c;
        else if (b != '\r')
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QChar(u'0')).toStdString();
    }
    return out;
}

// Empty when the variable is unset or does not parse as an unsigned number.
std::optional<quint32> envNumber(const char *name)
{
    bool ok = false;
    const quint32 v = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? std::optional<quint32>(v) : std::nullopt;
}

// The seeds to run: the one asked for, or cases seeds from a fixed start.
std::vector<quint32> seeds(quint32 cases)
{
    // A given seed replaces the whole series and ignores cases.
    if (const auto one = envNumber("WS_RTF_SEED"))
        return {*one};
    std::vector<quint32> out;
    // Consecutive seeds from a fixed start keep each run reproducible. WS_RTF_CASES, when set,
    // replaces the count.
    for (quint32 i = 0; i < envNumber("WS_RTF_CASES").value_or(cases); ++i)
        out.push_back(20261217u + i);
    return out;
}

// Each case must give the same text, font names, runs and run count, and RtfToText must give the
// same text. A thrown ERtfError counts as a failure and the loop moves to the next seed. Only a
// mismatch ends the loop, once five failures have been counted, thrown errors included.
TEST(RtfRoundTrip, ReadingGivesBackTheTextAndRunsWritten)
{
    int failures = 0;
    for (const quint32 seed : seeds(2000)) {
        const Case c = Generator(seed).Make();
        const std::vector<TRtfRun> expected = runsOf(c.formats);
        TRtfDocument d;
        try {
            d = ReadRtf(c.rtf);
        } catch (const ERtfError &e) {
            ADD_FAILURE() << "seed " << seed << ": " << e.Message().toStdString() << "\n" << printable(c.rtf);
            ++failures;
            continue;
        }
        const bool same = d.Text == c.text && d.FontNames == c.fontNames &&
                          describe(d.Text, d.Runs, d.FontNames) == describe(c.text, expected, c.fontNames) &&
                          d.Runs.size() == expected.size() && RtfToText(c.rtf) == c.text;
        if (!same) {
            ADD_FAILURE() << "seed " << seed << " (WS_RTF_SEED=" << seed << " runs it again)\n--- document\n"
                          << printable(c.rtf) << "\n--- expected\n"
                          << describe(c.text, expected, c.fontNames) << "--- read\n"
                          << describe(d.Text, d.Runs, d.FontNames);
            if (++failures >= 5)
                return;
        }
    }
}

// One unit of the box's document with the look it shows.
struct Shown
{
    QChar ch;
    QTextCharFormat format;
};

// Walks every fragment of every block in order. Block ends do not appear as characters, so the
// caller skips line ends in the expected text.
std::vector<Shown> shownOf(QTextDocument *doc)
{
    std::vector<Shown> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            for (QChar ch : f.text())
                out.push_back({ch, f.charFormat()});
        }
    return out;
}

// What differs between the format a character was written in and the look
// the box gives it ("" when nothing does).
std::string lookDifference(const TRtfCharFormat &f, const QTextCharFormat &q,
                           const std::vector<String> &names)
{
    std::string out;
    if ((q.fontWeight() == QFont::Bold) != f.Bold)
        out += " bold";
    if (q.fontItalic() != f.Italic)
        out += " italic";
    if (q.fontUnderline() != f.Underline)
        out += " underline";
    if (q.fontStrikeOut() != f.StrikeOut)
        out += " strike-out";
    // FontSize is in half-points; times 96/144 gives pixels at 96 per inch. For example, \fs24
    // gives 16. At least 1 is expected, so \fs1 must show as 1 pixel.
    if (q.property(QTextFormat::FontPixelSize).toInt() != std::max(1, MulDiv(f.FontSize, 96, 144)))
        out += " size";
    // A real colour must be the foreground. The automatic colour must set no foreground brush at
    // all.
    if (IsRealColor(f.Color) ? q.foreground().color() != ColorToQColor(f.Color)
                             : q.hasProperty(QTextFormat::ForegroundBrush))
        out += " colour";
    const QStringList families = q.fontFamilies().toStringList();
    // A known font must show as exactly its substituted family. No font must show no families.
    if (f.FontName >= 0 ? families != QStringList{SubstituteFontFamily(names[size_t(f.FontName)])}
                        : !families.isEmpty())
        out += " font";
    return out;
}

// Loads each case into a rich edit on a form. It compares the box's text, then the look of each
// shown character against the format recorded for it, and reports the first problem.
TEST(RtfRoundTrip, TheRichTextBoxShowsTheTextAndRunsWritten)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto *edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 300, 200);
    int failures = 0;
    // Every tenth case of the reader's: the box is slower.
    for (const quint32 seed : seeds(2000)) {
        // With WS_RTF_SEED set, that one seed is checked whatever its value.
        if (!qEnvironmentVariableIsSet("WS_RTF_SEED") && seed % 10 != 0)
            continue;
        const Case c = Generator(seed).Make();
        edit->LoadFromBytes(c.rtf);
        std::string problem;
        if (edit->Text() != c.text)
            problem = "text: " + edit->Text().toStdString();
        const std::vector<Shown> shown = shownOf(edit->TextEdit()->document());
        size_t k = 0;
        // k counts only shown characters: it advances for each written character except line ends.
        for (qsizetype i = 0; i < c.text.size() && problem.empty(); ++i) {
            if (c.text[i] == u'\n')
                continue; // a paragraph end: a block boundary in the box
            if (k >= shown.size() || shown[k].ch != c.text[i]) {
                problem = "character " + std::to_string(i);
                break;
            }
            const std::string diff = lookDifference(c.formats[size_t(i)], shown[k].format, c.fontNames);
            if (!diff.empty())
                problem = "character " + std::to_string(i) + ":" + diff;
            ++k;
        }
        // Characters left over after the written text has been matched.
        if (problem.empty() && k != shown.size())
            problem = "more characters shown than written";
        if (!problem.empty()) {
            ADD_FAILURE() << "seed " << seed << " (WS_RTF_SEED=" << seed << " runs it again): " << problem
                          << "\n--- document\n"
                          << printable(c.rtf) << "\n--- expected\n"
                          << describe(c.text, runsOf(c.formats), c.fontNames);
            if (++failures >= 5)
                return;
        }
    }
}

} // namespace
