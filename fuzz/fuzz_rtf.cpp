// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// libs: WordSwarm::Text
// The RTF reader on any bytes (given the "{\rtf1" header when they lack
// one, so that the reader goes past its first check).
//
// Checked: the reader either reads the document or raises ERtfError (nothing
// else escapes); the text is well formed (no unpaired surrogate, no control
// character but tab and line end); the runs cover the text in order without
// gaps or empty runs, neighbours differ in format, and every run names a
// font that exists and a size in range; reading the text alone gives the same
// text; and the text written back as RTF (escapes for the special
// characters, \u for everything beyond ASCII) reads back unchanged.
#include "framework/text/RtfReader.h"
#include "fuzz/FuzzSupport.h"
#include <QByteArray>

namespace {

QByteArray writeRtf(const String &text)
{
    QByteArray out = "{\\rtf1\\ansi ";
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            out += "\\par\n";
        else if (u == u'\t')
            out += "\\tab ";
        else if (u == u'\\' || u == u'{' || u == u'}')
            out += '\\' + QByteArray(1, char(u));
        else if (u < 0x80)
            out += char(u);
        else
            out += "\\u" + QByteArray::number(u < 0x8000 ? int(u) : int(u) - 0x10000) + '?';
    }
    return out + '}';
}

void checkText(const String &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        FUZZ_CHECK(c.unicode() >= 0x20 || c == u'\t' || c == u'\n');
        if (c.isHighSurrogate())
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1].isLowSurrogate());
        if (c.isLowSurrogate())
            FUZZ_CHECK(i > 0 && text[i - 1].isHighSurrogate());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!IsRtf(bytes))
        bytes.prepend("{\\rtf1 ");

    TRtfDocument doc;
    try {
        doc = ReadRtf(bytes);
    } catch (const ERtfError &) {
        bool failed = false;
        try {
            RtfToText(bytes);
        } catch (const ERtfError &) {
            failed = true;
        }
        FUZZ_CHECK(failed);
        return 0;
    }
    checkText(doc.Text);

    qsizetype at = 0;
    for (size_t i = 0; i < doc.Runs.size(); ++i) {
        const TRtfRun &r = doc.Runs[i];
        FUZZ_CHECK(r.Start == at);
        FUZZ_CHECK(r.Length > 0);
        at += r.Length;
        if (i > 0)
            FUZZ_CHECK(!(doc.Runs[i - 1].Format == r.Format));
        FUZZ_CHECK(r.Format.FontName >= -1 && r.Format.FontName < Integer(doc.FontNames.size()));
        FUZZ_CHECK(r.Format.FontSize >= 1 && r.Format.FontSize <= 3276);
    }
    FUZZ_CHECK(at == doc.Text.size());
    FUZZ_CHECK(doc.FontNames.size() <= size_t(RtfMaxTableEntries));

    FUZZ_CHECK(RtfToText(bytes) == doc.Text);
    FUZZ_CHECK(RtfToText(writeRtf(doc.Text)) == doc.Text);
    return 0;
}
