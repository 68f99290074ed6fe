// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The RTF reader on documents that other programs wrote (the real-*.rtf
// files of the fuzzer's corpus, fuzz/corpus/README-rtf.md says where each
// came from): each reads, gives well-formed text with runs that cover it,
// and gives words known to be in its body, in the document's own script and
// code page, and none of the words of its headers, footers and footnotes.
#include "framework/text/RtfReader.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace {

String u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct RealDocument
{
    const char *file;
    // In the text the reader gives.
    std::vector<const char *> present;
    // Not in it: headers, footers, footnotes, field instructions.
    std::vector<const char *> absent;
    // What the writer meant but the reader does not give yet (a known
    // difference, checked so that a change shows): when one of these turns
    // up, it belongs among the words present.
    std::vector<const char *> notYet;
};

const std::vector<RealDocument> &documents()
{
    static const std::vector<RealDocument> docs = {
        // AbiWord: Windows code pages from the locale it runs in; the
        // single-byte ones as \u with a fallback escape, the double-byte ones
        // as bare escapes under fonts that all say \fcharset0.
        {"real-abiword-cp1250-manpage-pl-sleep.rtf",
         {"sleep", "pauzuje przez podany czas", "ZGŁASZANIE"},
         {},
         {}},
        {"real-abiword-cp1251-manpage-ru-cat.rtf", {"cat", "объединяет файлы", "стандартный вывод"}, {}, {}},
        {"real-abiword-cp1253-manpage-el-cmp.rtf", {"cmp", "ΠΕΡΙΓΡΑΦΗ", "byte προς byte"}, {}, {}},
        {"real-abiword-cp932-manpage-ja-sleep.rtf", {"SLEEP", "NUMBER", "--help"}, {}, {"停 止"}},
        {"real-abiword-cp936-manpage-zh-kill.rtf", {"KILL", "TERM", "SIGKILL"}, {}, {"终 止"}},
        {"real-abiword-cp949-manpage-ko-xzmore.rtf", {"xzmore", "lzma"}, {}, {"압 축"}},
        {"real-abiword-cp950-teahouse.rtf", {"Welcome to the tea house."}, {}, {"烏龍茶"}},
        {"real-abiword-letter.rtf",
         {"Minutes of the spring meeting", "See the cooperative's site.", "apple harvest", "Grüße", "Привет",
          "こんにちは", "안녕하세요"},
         {"Orchard cooperative", "cold store ledger", "HYPERLINK", "NUMPAGES", "not for print"},
         {}},
        {"real-abiword-nested-tables-pictures.rtf",
         {"Harbour timetable", "Bicycles welcome", "Summer\tWinter", "08:15\t\n", "11:40", "Αθήνα", "Москва",
          "서울"},
         {},
         {}},
        // openjade's RTF back end (docbook2rtf): a Central European font for
        // one letter.
        {"real-docbook2rtf-bells.rtf",
         {"Bell tower maintenance", "Grease the clapper", "Zoë, Søren, José and Łukasz", "Prices in € and £"},
         {},
         {}},
        // enscript: raw Latin-1 bytes, braces and backslashes escaped.
        {"real-enscript-c-latin1.rtf", {"Größe der Tabelle für das Café", "{braces} \\\\ backslash"}, {}, {}},
        {"real-enscript-sh-latin1.rtf", {"Sauvegarde du répertoire « home »", "à faire"}, {}, {}},
        // latex2rtf: \u escapes, fields for references and equations.
        {"real-latex2rtf-cp1250.rtf", {"Zażółć gęślą jaźń", "Příliš žluťoučký kůň", "Győr"}, {"Przypis"}, {}},
        {"real-latex2rtf-survey.rtf",
         {"Soil survey of the lower field", "Willow bend\t45", "naïve café, señor, ß, Æther", "Colour chart"},
         {"laid in 1998"},
         {}},
        // LibreOffice: headers, footers, footnotes, fields, pictures, nested
        // tables (\nestcell), \u with a fallback escape.
        {"real-libreoffice-letter-fields-footnotes-headers.rtf",
         {"Minutes of the spring meeting", "This page is page 1 of 2", "the cooperative's site", "tab\tstop",
          "line\nbreak", "Grüße, Привет, Γειά σου, こんにちは, 你好, 안녕하세요, שלום, مرحبا, 🍎."},
         {"Orchard cooperative", "cold store ledger", "Delivery depends", "HYPERLINK", "PAGEREF",
          "not for print"},
         {}},
        {"real-libreoffice-manpage-ja-sleep.rtf", {"sleep", "停 止 し ま す"}, {}, {}},
        {"real-libreoffice-manpage-ru-cat.rtf", {"cat", "объединяет файлы"}, {}, {}},
        {"real-libreoffice-nested-tables-pictures.rtf",
         {"Harbour timetable", "Weekdays\t07:15\t08:15\t\n", "Summer\tWinter", "Bicycles welcome", "Москва",
          "東京"},
         {},
         {}},
        // pandoc: footnotes in \*\footnote, links as fields.
        {"real-pandoc-docx-letter.rtf", {"Minutes of the spring meeting", "こんにちは", "🍎"}, {}, {}},
        {"real-pandoc-manpage-el-cmp.rtf", {"cmp", "ΠΕΡΙΓΡΑΦΗ", "byte προς byte"}, {}, {}},
        {"real-pandoc-markdown-notes.rtf",
         {"The bittern boomed twice at dusk", "Reed warbler", "выпь", "ヨシゴイ", "알락해오라기",
          "μικρός ερωδιός"},
         {"21:40"},
         {}},
        // troff2rtf: \mac (its default), \pc, \pca and \ansi, with its own
        // escapes in the Mac set and raw 8-bit bytes passed through.
        {"real-troff2rtf-ansi.rtf", {"The Bakery Ledger", "Käse, Brötchen, Süßigkeiten, Crème"}, {}, {}},
        {"real-troff2rtf-mac.rtf",
         {"The Bakery Ledger", "Käse, Brötchen, Süßigkeiten, Crème", "Müller’s mill", "“white”", "180°",
          "Señor Gömez", "Prove—then bake"},
         {},
         {}},
        {"real-troff2rtf-pc.rtf", {"The Bakery Ledger", "Käse, Brötchen, Süßigkeiten, Crème"}, {}, {}},
        {"real-troff2rtf-pca.rtf", {"The Bakery Ledger", "Käse, Brötchen, Süßigkeiten, Crème"}, {}, {}},
        // wvRTF: unbalanced groups, no paragraph ends, field codes as text.
        {"real-wvrtf-letter-from-doc.rtf",
         {"Minutes of the spring meeting", "apple harvest", "Grüße"},
         {},
         {}},
    };
    return docs;
}

String corpusDir()
{
    return SourceDir() + QStringLiteral("/fuzz/corpus/fuzz_rtf");
}

TEST(RtfRealDocuments, EveryRealDocumentIsInTheTable)
{
    QSet<String> listed;
    for (const RealDocument &d : documents())
        listed.insert(QString::fromLatin1(d.file));
    const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("real-*")}, QDir::Files);
    EXPECT_EQ(QSet<String>(files.begin(), files.end()), listed);
}

TEST(RtfRealDocuments, GiveTheirTextInTheirScript)
{
    for (const RealDocument &d : documents()) {
        SCOPED_TRACE(d.file);
        QFile f(corpusDir() + QLatin1Char('/') + QString::fromLatin1(d.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(IsRtf(bytes));
        TRtfDocument doc;
        ASSERT_NO_THROW(doc = ReadRtf(bytes));
        const String &text = doc.Text;
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_EQ(RtfToText(bytes), text);

        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            ASSERT_TRUE(c.unicode() >= 0x20 || c == u'\t' || c == u'\n') << i;
            if (c.isHighSurrogate()) {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1].isLowSurrogate()) << i;
            }
            if (c.isLowSurrogate()) {
                ASSERT_TRUE(i > 0 && text[i - 1].isHighSurrogate()) << i;
            }
        }
        qsizetype at = 0;
        for (const TRtfRun &r : doc.Runs) {
            ASSERT_EQ(r.Start, at);
            ASSERT_GT(r.Length, 0);
            at += r.Length;
            ASSERT_LT(r.Format.FontName, Integer(doc.FontNames.size()));
        }
        EXPECT_EQ(at, text.size());

        for (const char *w : d.present)
            EXPECT_TRUE(text.contains(u(w))) << "missing: " << w << "\n" << text.left(2000).toStdString();
        for (const char *w : d.absent)
            EXPECT_FALSE(text.contains(u(w))) << "present: " << w;
        for (const char *w : d.notYet)
            EXPECT_FALSE(text.contains(u(w)))
                << "now read as the writer meant, move it to the words present: " << w;
    }
}

} // namespace
