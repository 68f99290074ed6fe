// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Text encodings of files and streams: the byte-order marks, the ANSI code
// page (Windows-1252) and the conversions between bytes and String.
#include "framework/core/Types.h"
#include <QByteArray>

enum TTextEncoding {
    teANSI,             // Windows-1252, the system's ANSI code page
    teUTF8,             // UTF-8
    teUnicode,          // UTF-16 little-endian
    teBigEndianUnicode, // UTF-16 big-endian
};

// The byte-order mark of an encoding (empty for teANSI).
QByteArray EncodingPreamble(TTextEncoding encoding);

// Looks for a byte-order mark at the start of bytes: returns true and sets
// encoding and bomLength when one is found (UTF-8 EF BB BF, UTF-16 LE FF FE,
// UTF-16 BE FE FF); otherwise returns false and leaves both untouched.
bool DetectByteOrderMark(const QByteArray &bytes, TTextEncoding &encoding, qsizetype &bomLength);

// Whether bytes are well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const char *data, qsizetype size);

// The encoding of text without a byte-order mark: UTF-8 when the bytes are
// valid UTF-8 and hold at least one byte above 0x7F, otherwise the ANSI code
// page. Text written on this system (UTF-8) thus reads right, while text
// written in the Windows code page, which is hardly ever valid UTF-8 once
// it holds a letter outside ASCII, still reads as before; pure ASCII reads
// the same either way and keeps the ANSI code page.
TTextEncoding GuessTextEncoding(const char *data, qsizetype size);

// The text of a whole file or stream: a byte-order mark selects its
// encoding and is dropped; without one GuessTextEncoding decides. Reports
// the encoding used and whether a mark was found, when asked.
String DecodeTextFile(const QByteArray &bytes, TTextEncoding *encoding = nullptr, bool *hadMark = nullptr);

// Bytes (without a byte-order mark) to text. Invalid UTF-8 sequences and an
// odd trailing UTF-16 byte become U+FFFD; every ANSI byte has a character
// (the five bytes Windows-1252 leaves undefined map to the same code point).
String DecodeText(const char *data, qsizetype size, TTextEncoding encoding);
String DecodeText(const QByteArray &bytes, TTextEncoding encoding);
// Text to bytes (no byte-order mark). Characters the ANSI code page lacks
// become '?'.
QByteArray EncodeText(const String &text, TTextEncoding encoding);

// Windows-1252: the character of one byte, and the byte of one character
// (returns false when the code page has no such character).
QChar AnsiToChar(Byte b);
bool CharToAnsi(QChar c, Byte &b);
