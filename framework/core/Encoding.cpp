// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Encoding.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F; the five bytes the code
// page leaves undefined map to the same code point (as the platform does).
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

String decodeUtf16(const char *data, qsizetype size, bool bigEndian)
{
    String out;
    // One slot per whole byte pair plus one for an odd trailing byte. For example, 5 bytes give 2
    // characters from the pairs and a third slot that receives U+FFFD.
    out.resize(size / 2 + (size % 2));
    QChar *dst = out.data();
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    qsizetype n = size / 2;
    for (qsizetype i = 0; i < n; ++i) {
        unsigned lo = bytes[2 * i], hi = bytes[2 * i + 1];
        // Each pair becomes one UTF-16 unit unchanged; surrogates are not paired or checked here.
        // For example, the little-endian bytes 41 00 give hi=0x00, lo=0x41, so the result is
        // U+0041.
        dst[i] = QChar(static_cast<char16_t>(bigEndian ? (lo << 8) | hi : (hi << 8) | lo));
    }
    if (size % 2)
        dst[n] = QChar::ReplacementCharacter;
    return out;
}

// Every QChar becomes exactly two bytes, so a surrogate pair is written as its two units in order
// and the output is always twice the text's length.
QByteArray encodeUtf16(const String &text, bool bigEndian)
{
    QByteArray out;
    out.resize(text.size() * 2);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text[i].unicode();
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        dst[2 * i] = bigEndian ? hi : lo;
        dst[2 * i + 1] = bigEndian ? lo : hi;
    }
    return out;
}

} // namespace

QByteArray EncodingPreamble(TTextEncoding encoding)
{
    switch (encoding) {
    case teUTF8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case teUnicode:
        return QByteArray("\xFF\xFE", 2);
    case teBigEndianUnicode:
        return QByteArray("\xFE\xFF", 2);
    case teANSI:
        break;
    }
    // teANSI, and any value outside the listed cases, has no mark.
    return QByteArray();
}

bool DetectByteOrderMark(const QByteArray &bytes, TTextEncoding &encoding, qsizetype &bomLength)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = teUTF8;
        bomLength = 3;
        return true;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = teUnicode;
        bomLength = 2;
        return true;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        encoding = teBigEndianUnicode;
        bomLength = 2;
        return true;
    }
    return false;
}

bool IsValidUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Lead byte: how many continuation bytes follow, and the range the
        // first of them must lie in (which rules out overlong forms,
        // surrogates and code points above U+10FFFF).
        int follow = 0;
        unsigned lo = 0x80, hi = 0xBF;
        // The lead bytes 0xC0, 0xC1 and 0xF5..0xFF, and the continuation bytes 0x80..0xBF standing
        // alone, all fall to the final else and reject the input.
        if (b >= 0xC2 && b <= 0xDF) {
            follow = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            follow = 2;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            follow = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut short by the end of the data is invalid: the lead needs more bytes than
        // remain.
        if (size - i - 1 < follow)
            return false;
        // The narrowed range does the extra checks: E0 80 80 fails because 0x80 < 0xA0, and ED A0
        // 80 fails because 0xA0 > 0x9F.
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        // Continuation bytes after the first only need the 10xxxxxx form, because the first
        // already fixed the range.
        for (int k = 2; k <= follow; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += follow + 1;
    }
    return true;
}

TTextEncoding GuessTextEncoding(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    // A negative size becomes an empty range here. All-ASCII data is also valid UTF-8, but it
    // deliberately yields teANSI.
    const bool ascii =
        std::all_of(p, p + std::max<qsizetype>(size, 0), [](unsigned char b) { return b < 0x80; });
    return !ascii && IsValidUtf8(data, size) ? teUTF8 : teANSI;
}

String DecodeTextFile(const QByteArray &bytes, TTextEncoding *encoding, bool *hadMark)
{
    TTextEncoding used = teANSI;
    qsizetype bom = 0;
    const bool mark = DetectByteOrderMark(bytes, used, bom);
    // The guess runs only without a mark; with one, the mark alone decides, even if the bytes that
    // follow do not fit it.
    if (!mark)
        used = GuessTextEncoding(bytes.constData(), bytes.size());
    if (encoding)
        *encoding = used;
    if (hadMark)
        *hadMark = mark;
    // Without a mark, bom keeps its 0, because DetectByteOrderMark leaves it untouched, so
    // decoding starts at the first byte.
    return DecodeText(bytes.constData() + bom, bytes.size() - bom, used);
}

QChar AnsiToChar(Byte b)
{
    // Outside 0x80..0x9F a byte's character has the same number as the byte: 0xE9 gives U+00E9.
    return b >= 0x80 && b < 0xA0 ? QChar(kAnsiHigh[b - 0x80]) : QChar(static_cast<char16_t>(b));
}

bool CharToAnsi(QChar c, Byte &b)
{
    char16_t u = c.unicode();
    // This range mirrors the identity case of AnsiToChar, so 'é' (U+00E9) gives the byte 0xE9
    // directly.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        b = static_cast<Byte>(u);
        return true;
    }
    // A linear search over the 32 table entries; code points in 0x80..0x9F succeed only if the
    // table holds them.
    for (int i = 0; i < 32; ++i)
        if (kAnsiHigh[i] == u) {
            b = static_cast<Byte>(0x80 + i);
            return true;
        }
    return false;
}

String DecodeText(const char *data, qsizetype size, TTextEncoding encoding)
{
    // Empty and negative sizes both give an empty String before any decoder is built.
    if (size <= 0)
        return String();
    switch (encoding) {
    case teUTF8: {
        // Keep a second mark as U+FEFF: the caller has already removed the first.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }
    case teUnicode:
        return decodeUtf16(data, size, false);
    case teBigEndianUnicode:
        return decodeUtf16(data, size, true);
    case teANSI:
        break;
    }
    // ANSI decoding cannot fail: each byte gives exactly one character, so the output length
    // equals size.
    String out;
    out.resize(size);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = AnsiToChar(static_cast<Byte>(data[i]));
    return out;
}

String DecodeText(const QByteArray &bytes, TTextEncoding encoding)
{
    return DecodeText(bytes.constData(), bytes.size(), encoding);
}

QByteArray EncodeText(const String &text, TTextEncoding encoding)
{
    switch (encoding) {
    case teUTF8: {
        // Stateless makes each call independent, and without the WriteBom flag no mark is written.
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        return encoder.encode(text);
    }
    case teUnicode:
        return encodeUtf16(text, false);
    case teBigEndianUnicode:
        return encodeUtf16(text, true);
    case teANSI:
        break;
    }
    QByteArray out;
    // ANSI output never exceeds one byte per character: a surrogate pair shrinks to a single '?'.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        Byte b;
        if (CharToAnsi(c, b)) {
            out.append(static_cast<char>(b));
        } else {
            out.append('?');
            // One replacement per character, not per half of a surrogate pair.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return out;
}
