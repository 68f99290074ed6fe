// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Windows code pages by number, for documents that name the code page of
// their bytes (RTF: \ansicpg, \cpg, and \fcharset through
// CodePageOfCharset), the Mac pages (10000 and up) among them. Windows-1252
// is the framework's own table (AnsiToChar); the others are Qt's converters
// (Mac Icelandic, where Qt has none, is Mac Roman with its own six letters).
// A code page Qt does not know reads as Windows-1252.
#include "framework/core/Types.h"
#include <QStringDecoder>
#include <array>

// The code page of a font character set (ANSI_CHARSET 0 -> 1252,
// EASTEUROPE_CHARSET 238 -> 1250, SHIFTJIS_CHARSET 128 -> 932 ..., and the
// Mac sets 77 to 89: 77 Mac Roman -> 10000, 78 Mac Japanese -> 10001 ...);
// 0 for DEFAULT_CHARSET, SYMBOL_CHARSET and any number it does not know
// (256 and up, negative ones), which take the document's code page.
int CodePageOfCharset(int charset);

// Decodes bytes of one code page. Single-byte code pages go through a table
// of the 128 upper bytes; double-byte ones (932, 936, 949, 950, UTF-8 ...)
// through Qt's converter, so a character's bytes must arrive in one call.
// Bytes a code page leaves undefined become U+FFFD.
class TCodePageDecoder
{
public:
    explicit TCodePageDecoder(int codePage);

    // The code page in use (1252 when the one asked for is unknown).
    int CodePage() const { return codePage_; }
    bool SingleByte() const { return singleByte_; }
    // The character of one byte of a single-byte code page.
    char16_t Char(unsigned char b) const { return b < 0x80 ? char16_t(b) : high_[b - 0x80]; }
    // Appends the text of size bytes to out.
    void Decode(const char *bytes, qsizetype size, String &out);

private:
    int codePage_ = 1252;
    bool singleByte_ = true;
    std::array<char16_t, 128> high_{};
    QStringDecoder decoder_;
};
