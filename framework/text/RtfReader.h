// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Reading RTF documents: the text of a document with its character
// formatting, or its plain text alone.
//
// The text model is the one the rich text box uses: a paragraph end or a
// line break is one "\n" (\par, \line, \sect, \page, \row), a tab one "\t"
// (\tab, \cell), and positions count UTF-16 units.
//
// What the reader understands:
// - groups and control words with their parameters and control symbols;
// - \'hh escapes, and raw bytes above 0x7F, in the code page of the current
//   font (\fcharset, \cpg in the font table) or else of the document
//   (\ansicpg; \ansi, \mac, \pc, \pca); any code page Qt can convert, the
//   double-byte ones and the Mac ones included. A font whose character set
//   is unknown (\fcharset256) or whose code page Qt cannot convert takes the
//   document's code page;
// - \uN (negative N counted from 65536, N above 65535 as one character
//   outside the basic plane) with the \ucN fallback characters after it
//   skipped; a skip ends at the end of the group; of {\upr{ANSI form}
//   {\*\ud{Unicode form}}} the Unicode form;
// - the special characters (\emdash, \lquote, \~ no-break space, \_ no-break
//   hyphen ...; the optional hyphen \- is dropped);
// - character formatting \b, \i, \ul (and its variants), \ulnone, \strike,
//   \fs, \cf, \f, \plain, group by group, with the font and colour tables
//   that \f and \cf refer to;
// - hidden text (\v): left out of the text, as a word processor that does
//   not show hidden text leaves it out of the page; its \u fallbacks are
//   still skipped;
// - skipped without a trace: \* destinations, the style sheet, the
//   information group, pictures and objects, headers, footers, footnotes,
//   field instructions (a field's result is kept) and the other tables, the
//   fallback for readers without nested tables (\nonesttables), and the
//   data of \bin.
//
// Outside input is read defensively. Everything is done in one pass over
// the bytes, in time and memory linear in their number:
// - a state is kept for at most RtfMaxNesting nested groups. Deeper groups
//   are read all the same: they share the state of the group at the limit
//   (each starts from it and gives it back when it closes; a font or colour
//   table there is skipped), so a document is never lost for being deep
//   (groups that are being skipped are counted, not kept);
// - a truncated document ends where the bytes end, groups still open;
//   whatever follows the brace that closes the document is ignored;
// - a \bin length beyond the end stops at the end; parameters are held to
//   32 bits; control words are at most 32 letters (longer ones are read and
//   ignored); an escape without hex digits is dropped;
// - the font and colour tables keep at most RtfMaxTableEntries entries;
// - a surrogate from \u without its partner becomes U+FFFD, and control
//   characters other than tab are dropped, so the text is always well
//   formed.
#include "framework/core/Exceptions.h"
#include "framework/core/Types.h"
#include <vector>

// A document that cannot be read (not RTF).
WS_DECLARE_EXCEPTION(ERtfError, EReadError)

inline constexpr int RtfMaxNesting = 1000;
inline constexpr int RtfMaxTableEntries = 65536;

// The look of a run of text.
struct TRtfCharFormat
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // In half points (\fs); 24, twelve points, unless the document says.
    Integer FontSize = 24;
    // clDefault: the automatic colour (the text box's own).
    TColor Color = clDefault;
    // Index into TRtfDocument::FontNames; -1: the text box's own font.
    Integer FontName = -1;

    bool operator==(const TRtfCharFormat &) const = default;
};

// Text[Start, Start + Length) in one format.
struct TRtfRun
{
    qsizetype Start = 0;
    qsizetype Length = 0;
    TRtfCharFormat Format;
};

struct TRtfDocument
{
    String Text;
    // Cover Text from start to end, in order, without gaps or empty runs;
    // neighbouring runs differ in format. Empty when only the text was read.
    std::vector<TRtfRun> Runs;
    // The font families the runs name, each once.
    std::vector<String> FontNames;
};

// Whether the bytes are an RTF document: they begin with "{\rtf".
bool IsRtf(const char *data, qsizetype size);
bool IsRtf(const QByteArray &bytes);

// The document's text and formatting. ERtfError when it is not RTF.
TRtfDocument ReadRtf(const char *data, qsizetype size);
TRtfDocument ReadRtf(const QByteArray &bytes);
// The document's plain text alone (the same text, without the runs).
String RtfToText(const char *data, qsizetype size);
String RtfToText(const QByteArray &bytes);
