// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// AnsiLowerCaseTo writes exactly AnsiLowerCase's result into a buffer the
// caller keeps, whatever the buffer held or shared before.
#include "framework/core/CaseMapping.h"
#include <gtest/gtest.h>

namespace {

TEST(CaseMapping, LowerCaseToMatchesAnsiLowerCase)
{
    const String texts[] = {
        String(),
        QStringLiteral("Tag"),
        QStringLiteral("already lower"),
        QStringLiteral("MIXED Case @[`{ 09"),
        QString::fromUtf16(u"\u00C9T\u00C9 \u00DF \u0130stanbul \u03A3\u039F\u03A6\u0399\u0391"),
        // A pair whose lower case is another pair (Deseret), a pair without
        // one, and lone halves of pairs.
        QString::fromUtf16(u"\U00010400x\U0001F600"),
        QString::fromUtf16(u"a\xD801"),
        QString::fromUtf16(u"\xDC00"
                           u"B"),
        QString::fromUtf16(u"\uFF21\uFF22 \u01C5"),
    };
    String buffer = QStringLiteral("a longer text that was in the buffer before");
    for (const String &s : texts) {
        SCOPED_TRACE(s.toStdString());
        AnsiLowerCaseTo(s, buffer);
        EXPECT_EQ(buffer, AnsiLowerCase(s));
        EXPECT_EQ(buffer.size(), s.size());
    }
}

TEST(CaseMapping, SharedBufferIsLeftToItsOtherOwner)
{
    String buffer = QStringLiteral("first");
    const String kept = buffer; // a caption that took the buffer
    AnsiLowerCaseTo(QStringView(u"SECOND"), buffer);
    EXPECT_EQ(buffer, QStringLiteral("second"));
    EXPECT_EQ(kept, QStringLiteral("first"));
}

} // namespace
