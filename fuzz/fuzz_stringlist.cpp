// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// libs: WordSwarm::Core
// String-list loading from bytes: byte-order marks, the four encodings, CR LF /
// LF / CR line ends, invalid sequences. The first byte picks the encoding
// assumed without a byte-order mark; the rest is the stream.
//
// Checked: loading never fails; no line holds a line break; saving and
// loading again gives the same lines; Text and CommaText read back into the
// same lines.
#include "framework/core/Streams.h"
#include "framework/core/StringList.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameLines(const TStrings &a, const TStrings &b)
{
    if (a.Count() != b.Count())
        return false;
    for (Integer i = 0; i < a.Count(); ++i)
        if (a.Get(i) != b.Get(i))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t mode = in.Byte();

    TMemoryStream stream;
    stream.WriteBuffer(in.Rest(), Int64(in.RestSize()));
    stream.SetPosition(0);
    TStringList lines;
    lines.Add(QStringLiteral("previous"));
    if (mode & 4)
        lines.LoadFromStream(stream, TTextEncoding(mode & 3));
    else
        lines.LoadFromStream(stream);
    FUZZ_CHECK(stream.Position() == stream.Size());

    for (Integer i = 0; i < lines.Count(); ++i) {
        const String s = lines.Get(i);
        FUZZ_CHECK(!s.contains(QChar(u'\r')) && !s.contains(QChar(u'\n')));
    }

    // Saved in the encoding it was read with (or UTF-8 when the ANSI code
    // page lacks a character), the text loads back line for line.
    TMemoryStream saved;
    lines.SaveToStream(saved);
    saved.SetPosition(0);
    TStringList again;
    again.LoadFromStream(saved);
    FUZZ_CHECK(SameLines(lines, again));

    TStringList fromText;
    fromText.SetText(lines.Text());
    FUZZ_CHECK(SameLines(lines, fromText));

    TStringList fromComma;
    fromComma.SetCommaText(lines.CommaText());
    FUZZ_CHECK(SameLines(lines, fromComma));
    return 0;
}
