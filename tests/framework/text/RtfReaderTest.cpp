// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The RTF reader: a table of snippets and the text each gives, the runs of
// character formatting, and hostile input (nesting, truncation, \bin
// lengths, fallbacks beyond the text, broken escapes, binary noise).
#include "framework/text/RtfReader.h"
#include "framework/core/Colors.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Decodes a UTF-8 literal into a String, so expected text with non-ASCII letters can be written in
// the source as it reads.
String u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One table row: the name shown in the failure trace, the raw bytes handed to the reader, and the
// exact text the reader must give for them.
struct Snippet
{
    const char *name;
    QByteArray rtf;
    String text;
};

TEST(RtfReader, SnippetsAndTheTextTheyGive)
{
    const Snippet cases[] = {
        {"plain text", "{\\rtf1 Hello, world}", u("Hello, world")},
        {"line ends in the source are no text", "{\\rtf1 one\r\ntwo\nthree}", u("onetwothree")},
        {"one blank after a control word is its end", "{\\rtf1\\ansi  two\\b0  blanks}", u(" two blanks")},
        {"paragraphs and line breaks", "{\\rtf1 a\\par b\\line c\\par\\par d}", u("a\nb\nc\n\nd")},
        {"a backslash before a line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", u("a\nb\nc")},
        {"tabs, written and raw", "{\\rtf1 a\\tab b\tc}", u("a\tb\tc")},
        {"table cells and rows", "{\\rtf1 a\\cell b\\cell\\row c}", u("a\tb\t\nc")},
        {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", u("{x}\\")},
        {"hex escapes in Windows-1252", "{\\rtf1\\ansi caf\\'e9 \\'80 \\'93q\\'94}", u("café € “q”")},
        {"upper-case hex digits", "{\\rtf1 \\'C9T\\'C9}", u("ÉTÉ")},
        {"the document's code page", "{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8\\'ec}", u("ščě")},
        {"a font's character set",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'cf\\'f0\\'e8\\f0 \\'e9}",
         u("Приé")},
        {"a font's own code page", "{\\rtf1{\\fonttbl{\\f0\\cpg1253 Greek;}}\\f0 \\'e1}", u("α")},
        {"double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}", u("あい")},
        {"Mac Roman", "{\\rtf1\\mac \\'8e}", u("é")},
        {"raw 8-bit bytes", "{\\rtf1 caf\xe9}", u("café")},
        {"\\u with one fallback character", "{\\rtf1 \\u8364?x}", u("€x")},
        {"\\uc2 skips two", "{\\rtf1\\uc2 \\u8364??x}", u("€x")},
        {"\\uc0 skips none", "{\\rtf1\\uc0 \\u8364 x}", u("€x")},
        {"a fallback written as an escape", "{\\rtf1 \\u233\\'e9x}", u("éx")},
        {"negative \\u and a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?!}", u("😀!")},
        {"\\u above the basic plane", "{\\rtf1 \\u128512?}", u("😀")},
        {"\\uc belongs to its group", "{\\rtf1 {\\uc2 \\u8364??}\\u8364?x}", u("€€x")},
        {"a skip ends with the group", "{\\rtf1\\uc5 {\\u8364?}x}", u("€x")},
        {"\\uc beyond the text", "{\\rtf1\\uc2147483647 \\u65 bcd}tail", u("A")},
        {"lone surrogates", "{\\rtf1 \\u-10179?x\\u-8704?}", u("\xef\xbf\xbdx\xef\xbf\xbd")},
        {"a high surrogate at the end", "{\\rtf1 x\\u-10179?}", u("x\xef\xbf\xbd")},
        {"special characters", "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
         u("—–‘’“”•")},
        {"no-break space and hyphen", "{\\rtf1 a\\~b\\_c}",
         u("a\xc2\xa0"
           "b‑c")},
        {"the optional hyphen is dropped", "{\\rtf1 hy\\-phen}", u("hyphen")},
        {"ignorable destinations", "{\\rtf1 a{\\*\\generator Writer 1.0;}b{\\*\\unknown {x}}c}", u("abc")},
        {"tables, style sheet and info",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}body}",
         u("body")},
        {"a picture in hex", "{\\rtf1 a{\\pict\\pngblip 89504e470d0a}b}", u("ab")},
        {"a picture in binary with braces", "{\\rtf1 a{\\pict\\bin3 }}}}b}", u("ab")},
        {"\\bin in the body", "{\\rtf1 a\\bin3 xyzb}", u("ab")},
        {"headers, footers and footnotes", "{\\rtf1{\\header H}{\\footer F}x{\\footnote N}y}", u("xy")},
        {"a field's result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}.}",
         u("link.")},
        {"text after the document", "{\\rtf1 a}b{c}", u("a")},
        {"truncated", "{\\rtf1 a{\\b b", u("ab")},
        {"truncated in an escape", "{\\rtf1 a\\'", u("a")},
        {"truncated after a backslash", "{\\rtf1 a\\", u("a")},
        {"escapes without hex digits", "{\\rtf1 a\\'zzb\\'4}", u("azzb")},
        {"control characters are dropped", "{\\rtf1 a\\'0d\\'00b\\u7 cd\x01}", u("abd")},
        {"unknown and over-long control words", "{\\rtf1 a\\foo12 b\\abcdefghijklmnopqrstuvwxyzabcdefghij c}",
         u("abc")},
        {"huge parameters", "{\\rtf1\\fs999999999999999999 x\\u99999999999999?y}", u("x\xef\xbf\xbdy")},
        {"a minus without digits is text", "{\\rtf1\\b- x}", u("- x")},
        {"empty document", "{\\rtf1}", u("")},
        {"a character set number beyond the table takes the document's code page",
         "{\\rtf1\\mac\\ansicpg10000{\\fonttbl{\\f4\\fnil\\fcharset256 Times;}}\\f4 \\'80\\'8a\\'8e}",
         u("Ääé")},
        {"a huge character set number",
         "{\\rtf1\\ansicpg1250{\\fonttbl{\\f0\\fcharset99999999999 X;}}\\f0 \\'e8}", u("č")},
        {"a negative character set number",
         "{\\rtf1\\ansicpg1250{\\fonttbl{\\f0\\fcharset-204 X;}}\\f0 \\'e8}", u("č")},
        {"the fallback for readers without nested tables",
         "{\\rtf1\\ansi \\trowd\\cellx5000\\pard\\intbl\\itap2 "
         "A\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
         "{\\nonesttables FALLBACK\\par}\\pard\\intbl\\itap1 B\\cell\\row}",
         u("A\t\nB\t\n")},
        {"a nested row ends where the nested table's properties say",
         "{\\rtf1 \\pard\\intbl\\itap2 a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx9\\nestrow}"
         "\\pard\\intbl\\itap2 c\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}\\itap1 d\\cell\\row}",
         u("a\tb\t\nc\t\nd\t\n")},
        {"nested table properties without a row end add none",
         "{\\rtf1 a{\\*\\nesttableprops\\trowd\\nestrowx}b}", u("ab")},
        {"a starred field result is shown",
         "{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\*\\fldrslt site}}.}", u("See site.")},
        {"a starred field result over a line end", "{\\rtf1 a{\\*\r\n\\fldrslt b}c}", u("abc")},
        {"other starred destinations stay skipped", "{\\rtf1 a{\\*\\fldrsltx b}{\\*\\unknown c}d}", u("ad")},
        {"\\upr shows its Unicode form", "{\\rtf1\\ansi x {\\upr{G}{\\*\\ud{\\uc0\\u915}}} y}", u("x Γ y")},
        {"\\upr over several lines",
         "{\\rtf1\\ansi x {\\upr\r\n{\\b G\\'e9}\r\n{\\*\r\n\\ud\r\n{\\u915?\\u937?}}} y}", u("x ΓΩ y")},
        {"\\ud outside \\upr is skipped", "{\\rtf1 a{\\*\\ud{b}}c}", u("ac")},
        {"a stray \\upr passes over one group at most", "{\\rtf1 \\upr a{b}{c}{\\*\\ud d}{e}}", u("ace")},
        {"hidden text between \\v and \\v0", "{\\rtf1 shown \\v hidden \\v0 text}", u("shown text")},
        {"a hidden group", "{\\rtf1 shown {\\v hidden }text}", u("shown text")},
        {"\\plain ends hidden text", "{\\rtf1 a\\v b\\plain c}", u("ac")},
        {"hidden escapes, \\u, specials and paragraph marks",
         "{\\rtf1 a{\\v \\'e9\\u8364?\\emdash\\tab\\par\\~\\\\}b}", u("ab")},
        {"a \\u fallback is still skipped when hidden", "{\\rtf1\\uc2 a\\v\\u8364??\\v0 b}", u("ab")},
        {"a surrogate pair around hidden text", "{\\rtf1 \\u-10179?{\\v x}\\u-8704?}", u("😀")},
    };
    // SCOPED_TRACE attaches the row's name to any failure inside this iteration, so a failing row
    // can be found without counting entries.
    for (const Snippet &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RtfToText(c.rtf), c.text);
        // ReadRtf's Text must match RtfToText on every row, so the two entry points cannot drift
        // apart on plain text.
        EXPECT_EQ(ReadRtf(c.rtf).Text, c.text);
    }
}

// Mac documents: the code page of the document (\mac\ansicpg) or of a
// font's Mac character set (\fcharset 77 and up). A row names the
// converter it needs; where Qt has none by that name the row is skipped.
struct MacCodePage
{
    // Also used as the generated test name, so it must stay a valid gtest name: letters, digits
    // and underscores, no spaces.
    const char *name;
    const char *converter; // nullptr: the reader's own table
    // Raw bytes of a complete document, including the \mac or \fcharset control that selects the
    // page.
    QByteArray rtf;
    String text;
};

// Found by gtest through argument-dependent lookup, so failure messages print the row's name
// instead of a byte dump of the struct.
void PrintTo(const MacCodePage &c, std::ostream *os)
{
    *os << c.name;
}

// Carries no state; it exists only so TEST_P can take MacCodePage rows as parameters.
class RtfMacCodePages : public ::testing::TestWithParam<MacCodePage>
{
};

// A QStringDecoder built from an unknown name is invalid, so this reports whether this Qt build
// can decode that page at all.
bool hasConverter(const char *name)
{
    return QStringDecoder(name).isValid();
}

// Rows whose converter is nullptr always run, since the reader's own table serves them; other rows
// run only where Qt has the named converter.
TEST_P(RtfMacCodePages, ReadsTheText)
{
    const MacCodePage &c = GetParam();
    if (c.converter && !hasConverter(c.converter))
        GTEST_SKIP() << "Qt has no converter " << c.converter << " on this system";
    EXPECT_EQ(RtfToText(c.rtf), c.text);
    EXPECT_EQ(ReadRtf(c.rtf).Text, c.text);
}

// Each page appears twice: once as a document code page (\mac\ansicpg) and once as a font
// character set in a Windows document, and both forms must give the same text. In MixedFonts, \'8f
// under \f0 (Mac Cyrillic) and \'cf under \f1 (Windows-1251) both give П, and switching back to
// \f0 makes \'f0 read as р, so each run uses its own font's page.
const MacCodePage macCodePages[] = {
    {"Japanese", "Shift_JIS",
     "{\\rtf1\\mac\\ansicpg10001{\\fonttbl\\f0\\fnil\\fcharset78 X;}\\f0 "
     "\\'82\\'cd\\'82\\'b6\\'82\\'df\\'82\\'c9}",
     u("はじめに")},
    {"JapaneseDocument", "Shift_JIS", "{\\rtf1\\mac\\ansicpg10001 \\'82\\'cd\\'82\\'b6\\'82\\'df\\'82\\'c9}",
     u("はじめに")},
    {"ChineseTraditional", "Big5", "{\\rtf1\\mac\\ansicpg10002 \\'a4\\'a4\\'a4\\'e5}", u("中文")},
    {"Korean", "EUC-KR", "{\\rtf1\\mac\\ansicpg10003 \\'c7\\'d1\\'b1\\'b9\\'be\\'ee}", u("한국어")},
    {"Greek", "x-mac-greek", "{\\rtf1\\mac\\ansicpg10006 \\'b0\\'f5\\'dc\\'ee\\'e1}", u("Αθήνα")},
    {"Cyrillic", "x-mac-cyrillic", "{\\rtf1\\mac\\ansicpg10007 \\'8f\\'f0\\'e8\\'e2\\'e5\\'f2}", u("Привет")},
    {"ChineseSimplified", "GB2312", "{\\rtf1\\mac\\ansicpg10008 \\'d6\\'d0\\'ce\\'c4}", u("中文")},
    {"CentralEuropean", "x-mac-centraleurroman", "{\\rtf1\\mac\\ansicpg10029 \\'fc\\'97d\\'90}", u("Łódź")},
    {"Icelandic", nullptr, "{\\rtf1\\mac\\ansicpg10079 \\'de\\'97r\\'ddur \\'a0\\'e0 \\'dc}",
     u("Þórður Ýý Ð")},
    {"Turkish", "x-mac-turkish", "{\\rtf1\\mac\\ansicpg10081 A\\'dbr\\'dd}", u("Ağrı")},
    // The same pages named by a font's character set in a Windows document.
    {"RomanFont", nullptr, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset77 X;}}\\f0 \\'80\\'8a\\'8e}", u("Ääé")},
    {"JapaneseFont", "Shift_JIS", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset78 X;}}\\f0 \\'82\\'cd\\'82\\'b6}",
     u("はじ")},
    {"KoreanFont", "EUC-KR", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset79 X;}}\\f0 \\'c7\\'d1\\'b1\\'b9}",
     u("한국")},
    {"ChineseSimplifiedFont", "GB2312",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset80 X;}}\\f0 \\'d6\\'d0\\'ce\\'c4}", u("中文")},
    {"ChineseTraditionalFont", "Big5",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset81 X;}}\\f0 \\'a4\\'a4\\'a4\\'e5}", u("中文")},
    {"GreekFont", "x-mac-greek",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset85 X;}}\\f0 \\'b0\\'f5\\'dc\\'ee\\'e1}", u("Αθήνα")},
    {"TurkishFont", "x-mac-turkish", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset86 X;}}\\f0 A\\'dbr\\'dd}",
     u("Ağrı")},
    {"CentralEuropeanFont", "x-mac-centraleurroman",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset88 X;}}\\f0 \\'fc\\'97d\\'90}", u("Łódź")},
    {"CyrillicFont", "x-mac-cyrillic",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset89 X;}}\\f0 \\'8f\\'f0\\'e8\\'e2\\'e5\\'f2}", u("Привет")},
    // A Mac font next to a Windows one: each run in its own code page.
    {"MixedFonts", "x-mac-cyrillic",
     "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset89 Mac;}{\\f1\\fcharset204 Win;}}"
     "\\f0 \\'8f\\f1 \\'cf\\f0 \\'f0}",
     u("ППр")},
};

// The name generator turns each row's name into the test's suffix, so a failure shows which page
// broke.
INSTANTIATE_TEST_SUITE_P(RtfReader, RtfMacCodePages, ::testing::ValuesIn(macCodePages),
                         [](const auto &info) { return std::string(info.param.name); });

// A Mac page Qt has no converter for: a font's character set is then no
// character set (the document's code page applies), and a document's code
// page reads as Windows-1252, the reader's default.
TEST(RtfReader, MacPagesWithoutAConverterFallBack)
{
    // A Mac page to probe: the Qt converter name, the font character set number that selects it,
    // and the document code page that selects it.
    struct Page
    {
        const char *converter;
        int charset;
        int codePage;
    };
    // Counts pages actually exercised; only pages Qt cannot decode test the fallback, so this may
    // stay zero.
    int tried = 0;
    for (const Page &p :
         {Page{"x-mac-hebrew", 83, 10005}, Page{"x-mac-arabic", 84, 10004}, Page{"x-mac-thai", 87, 10021}}) {
        // A page Qt can decode is not a fallback case here.
        if (hasConverter(p.converter))
            continue;
        ++tried;
        SCOPED_TRACE(p.converter);
        // The font's character set is ignored, so \'e8 falls to the document's \ansicpg1250 and
        // reads as č, as in the table rows with out-of-range character sets.
        const QByteArray font = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset" +
                                QByteArray::number(p.charset) + " X;}}\\f0 \\'e8}";
        EXPECT_EQ(RtfToText(font), u("č"));
        // With no usable converter the document page reads as Windows-1252, where \'e9 is é.
        const QByteArray document = "{\\rtf1\\mac\\ansicpg" + QByteArray::number(p.codePage) + " \\'e9}";
        EXPECT_EQ(RtfToText(document), u("é"));
    }
    // Skipping rather than passing makes it visible that no fallback was checked on this system.
    if (tried == 0)
        GTEST_SKIP() << "Qt has a converter for every Mac page tried here";
}

// The runs as "text[flags size colour font]" pieces, for comparison.
QStringList describe(const TRtfDocument &d)
{
    // One string per run, in run order, so a whole formatting sequence compares in a single
    // EXPECT_EQ.
    QStringList out;
    for (const TRtfRun &r : d.Runs) {
        const TRtfCharFormat &f = r.Format;
        // Four fixed positions, b, i, u, s, each replaced by '-' when off, so "b---" is bold only.
        String flags;
        flags += f.Bold ? u'b' : u'-';
        flags += f.Italic ? u'i' : u'-';
        flags += f.Underline ? u'u' : u'-';
        flags += f.StrikeOut ? u's' : u'-';
        // clDefault prints as "auto", other colours as six zero-padded hex digits of the stored
        // value. Red 255 from the colour table prints as "0000ff", so red sits in the lowest byte.
        const String colour = f.Color == clDefault ? QStringLiteral("auto")
                                                   : QStringLiteral("%1").arg(f.Color, 6, 16, QChar(u'0'));
        // FontName is an index into FontNames; a negative value means no font was set and prints
        // as "-".
        const String font = f.FontName < 0 ? QStringLiteral("-") : d.FontNames.at(size_t(f.FontName));
        out << QStringLiteral("%1[%2 %3 %4 %5]")
                   .arg(d.Text.mid(r.Start, r.Length), flags)
                   .arg(f.FontSize)
                   .arg(colour, font);
    }
    return out;
}

TEST(RtfReader, CharacterFormattingRuns)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\fs20 plain {\\b bold}{\\i\\cf1 red}{\\ul under}\\ulnone {\\strike gone}"
        "{\\f1\\fs32\\cf2 big}\\b\\i both\\plain  reset{\\cf9 nine}}";
    const TRtfDocument d = ReadRtf(rtf);
    EXPECT_EQ(d.Text, u("plain boldredundergonebigboth resetnine"));
    EXPECT_EQ(describe(d),
              (QStringList{
                  "plain [---- 20 auto Arial]", "bold[b--- 20 auto Arial]", "red[-i-- 20 0000ff Arial]",
                  "under[--u- 20 auto Arial]", "gone[---s 20 auto Arial]", "big[---- 32 800000 Courier New]",
                  "both[bi-- 20 auto Arial]",
                  " resetnine[---- 24 auto Arial]", // no colour 9: the automatic colour, as before
              }))
        << describe(d).join(u'|').toStdString();
    // Two font table entries give exactly two names; the describe strings above index into them.
    ASSERT_EQ(d.FontNames.size(), 2u);
    // The runs cover the text without gaps; the text alone has none.
    qsizetype at = 0;
    for (const TRtfRun &r : d.Runs) {
        EXPECT_EQ(r.Start, at);
        EXPECT_GT(r.Length, 0);
        at += r.Length;
    }
    EXPECT_EQ(at, d.Text.size());
}

// EXPECT_TRUE instead of ASSERT_TRUE because gtest's ASSERT macros cannot be used in a function
// that returns a value. A file that fails to open gives an empty array, which the caller's
// ASSERT_FALSE on the expected text then catches.
QByteArray readFile(const String &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Reads the start document and compares it to the expected text kept beside the tests, then checks
// the font table and a few runs.
TEST(RtfReader, TheStartDocumentGivesTheTextCheckedByHand)
{
    const QByteArray rtf =
        readFile(SourceDir() + QStringLiteral("/demos/keyfinder/data/WordSwarm for VCL.rtf"));
    const String expected = QString::fromUtf8(
        readFile(SourceDir() + QStringLiteral("/tests/framework/text/fixtures/WordSwarm for VCL.txt")));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(RtfToText(rtf), expected);
    const TRtfDocument d = ReadRtf(rtf);
    EXPECT_EQ(d.Text, expected);
    EXPECT_EQ(d.FontNames,
              (std::vector<String>{u("Segoe UI"), u("Courier New"), u("Georgia"), u("Arial CE")}));

    // Finds the run holding the first occurrence of the text. When the text is absent, indexOf
    // gives -1, no run matches, and the static empty run is returned, so the caller's reference
    // stays valid while the failure is recorded.
    auto runAt = [&](const String &text) -> const TRtfRun & {
        const qsizetype at = d.Text.indexOf(text);
        for (const TRtfRun &r : d.Runs)
            if (r.Start <= at && at < r.Start + r.Length)
                return r;
        static const TRtfRun none;
        ADD_FAILURE() << text.toStdString();
        return none;
    };
    // The title: bold navy Georgia, 20 points.
    const TRtfRun &title = runAt(u("WordSwarm for VCL"));
    EXPECT_EQ(title.Start, 0);
    EXPECT_EQ(d.Text.mid(title.Start, title.Length), u("WordSwarm for VCL"));
    EXPECT_TRUE(title.Format.Bold);
    // FontSize holds the \fs value in half-points: 20 points is 40, and body text's \fs20 is 10
    // points.
    EXPECT_EQ(title.Format.FontSize, 40);
    EXPECT_EQ(title.Format.Color, RGB(0, 0, 128));
    EXPECT_EQ(d.FontNames.at(size_t(title.Format.FontName)), u("Georgia"));
    // Body text, a bold name in it, and the code sample.
    const TRtfRun &body = runAt(u("This guide belongs"));
    EXPECT_FALSE(body.Format.Bold);
    EXPECT_EQ(body.Format.FontSize, 20);
    EXPECT_EQ(body.Format.Color, clDefault);
    EXPECT_EQ(d.FontNames.at(size_t(body.Format.FontName)), u("Segoe UI"));
    EXPECT_TRUE(runAt(u("WordSwarm suite")).Format.Bold);
    const TRtfRun &code = runAt(u("WordSwarm.Items.Clear;"));
    EXPECT_EQ(d.FontNames.at(size_t(code.Format.FontName)), u("Courier New"));
    EXPECT_EQ(code.Format.Color, RGB(0, 110, 0));
    EXPECT_TRUE(runAt(u("Note:")).Format.Underline);
}

TEST(RtfReader, FormatChangesWithoutTextLeaveNoRuns)
{
    // A run opened and closed with nothing in it, and a change back to the
    // format before, give one run.
    const TRtfDocument d = ReadRtf("{\\rtf1 a{\\b}{\\i }{\\b\\b0 a}\\par}");
    EXPECT_EQ(describe(d), (QStringList{"aa\n[---- 24 auto -]"}));
    // A document with no characters yields no runs, even with a format change in it.
    EXPECT_TRUE(ReadRtf("{\\rtf1{\\b}}").Runs.empty());
}

// Input not starting with the "{\rtf" header throws ERtfError, including an empty array, a cut
// header and a single leading blank.
TEST(RtfReader, WhatCannotBeRead)
{
    // Not RTF at all.
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("{\\rt"), QByteArray("plain text"), QByteArray(" {\\rtf1 x}")})
        EXPECT_THROW(ReadRtf(bytes), ERtfError) << bytes.toStdString();

    // Groups being skipped are counted, not kept: no limit.
    const QByteArray skipped = "{\\rtf1{\\*" + QByteArray(100000, '{') + QByteArray(100000, '}') + "}x}";
    EXPECT_EQ(RtfToText(skipped), u("x"));
}

// A document nested deeper than the reader keeps states for: the groups
// past the limit share the state of the group at the limit, and every word
// arrives.
TEST(RtfReader, DeepDocumentsKeepTheirText)
{
    // Words at every level on the way in and out, as deep as the limit, just
    // past it, and as deep as real mail gets.
    for (int depth : {RtfMaxNesting - 1, RtfMaxNesting, RtfMaxNesting + 1, 2714, 3000}) {
        SCOPED_TRACE(depth);
        QByteArray rtf = "{\\rtf1\\ansi ";
        String expected;
        for (int i = 0; i < depth; ++i) {
            // The blank after \fs20 ends the control word; the blank after the word is text, which
            // is why expected gets "inN " with its blank.
            rtf += "{\\fs20 in" + QByteArray::number(i) + ' ';
            expected += QStringLiteral("in%1 ").arg(i);
        }
        for (int i = depth - 1; i >= 0; --i) {
            rtf += "out" + QByteArray::number(i) + " }";
            expected += QStringLiteral("out%1 ").arg(i);
        }
        rtf += "end}";
        expected += u("end");
        EXPECT_EQ(RtfToText(rtf), expected);
        const TRtfDocument d = ReadRtf(rtf);
        EXPECT_EQ(d.Text, expected);
        ASSERT_FALSE(d.Runs.empty());
        EXPECT_EQ(d.Runs.back().Format.FontSize, 24) << "the document's own state again at its end";
    }

    // Far deeper: time and memory grow with the length alone.
    for (const QByteArray &brace : {QByteArray("{"), QByteArray("{\\b ")}) {
        const int n = 100000;
        const QByteArray rtf = "{\\rtf1 a" + brace.repeated(n) + "deep" + QByteArray(n, '}') + "b}";
        EXPECT_EQ(RtfToText(rtf), u("adeepb"));
        EXPECT_EQ(ReadRtf(rtf).Text, u("adeepb"));
    }
    // Groups never closed: truncated input still gives the text read so far.
    EXPECT_EQ(RtfToText("{\\rtf1" + QByteArray(100000, '{') + "open to the end"), u("open to the end"));

    // Past the limit, a group that closes hands back the state of the group
    // at the limit: what a deep group turned on ends with it.
    const QByteArray atLimit = "{\\rtf1" + QByteArray(RtfMaxNesting - 1, '{');
    const QByteArray closing = QByteArray(RtfMaxNesting - 1, '}') + '}';
    // Inside the limit, {\b ...} and {\v ...} end with their groups, so c is italic only and
    // "hidden" never shows.
    const TRtfDocument d = ReadRtf(atLimit + "\\i a{\\b b{\\v hidden}c}{{\\ul u}}d" + closing + " e}");
    EXPECT_EQ(d.Text, u("abcud"));
    EXPECT_EQ(describe(d), (QStringList{"a[-i-- 24 auto -]", "b[bi-- 24 auto -]", "c[-i-- 24 auto -]",
                                        "u[-iu- 24 auto -]", "d[-i-- 24 auto -]"}))
        << describe(d).join(u'|').toStdString();
    // Tables (skipped there), skipped groups and \upr work there too.
    EXPECT_EQ(
        RtfToText(atLimit + "{\\fonttbl{\\f0 A;}{\\f1 B;}}{\\colortbl;\\red9;}{\\*\\x{y}}x{z}" + closing),
        u("xz"));
    EXPECT_EQ(RtfToText(atLimit + "x{\\upr{G}{\\*\\ud{\\uc0\\u915}}}y" + closing), u("xΓy"));
}

TEST(RtfReader, HostileInputEndsWithWellFormedText)
{
    // Lengths and counts far beyond the input.
    EXPECT_EQ(RtfToText("{\\rtf1 a\\bin2147483647 xyz}"), u("a"));
    EXPECT_EQ(RtfToText("{\\rtf1 a\\bin99999999999999999999 xyz}"), u("a"));
    // A negative \bin length skips no bytes; the blank ends the control word and "b" is text.
    EXPECT_EQ(RtfToText("{\\rtf1 a\\bin-5 b}"), u("ab"));
    // Braces inside a \bin run are data, so this picture's huge length eats every brace and the
    // document just ends.
    EXPECT_EQ(RtfToText("{\\rtf1 a{\\pict\\bin2147483647 }}}}}}"), u("a"));
    // Tables far larger than allowed keep the first entries only.
    QByteArray colours = "{\\rtf1{\\colortbl" + QByteArray(RtfMaxTableEntries + 5000, ';') + "}";
    colours += "\\cf65535 x}";
    EXPECT_EQ(RtfToText(colours), u("x"));

    // Noise after the header: whatever text comes out is well formed.
    QRandomGenerator rng(20261216);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = "{\\rtf1 ";
        // 1 to 400 bytes after the header per round.
        const int n = 1 + int(rng.bounded(400));
        for (int i = 0; i < n; ++i) {
            // Mostly the bytes that matter to the reader, some of anything.
            static const char interesting[] = "{}\\'*uc0123456789-abfinpsr ;\xe9\x82";
            // About one byte in four is any value; sizeof - 1 keeps the terminating NUL out of the
            // picks.
            bytes += rng.bounded(4) == 0 ? char(rng.bounded(256))
                                         : interesting[rng.bounded(quint32(sizeof interesting - 1))];
        }
        // Printed as hex so a failing input can be pasted back byte for byte.
        SCOPED_TRACE(bytes.toHex().toStdString());
        TRtfDocument d;
        // A thrown ERtfError is an accepted outcome; that round is then skipped.
        try {
            d = ReadRtf(bytes);
        } catch (const ERtfError &) {
            continue;
        }
        // Well formed here means no control characters but tab and line feed, and every surrogate
        // in a high-low pair.
        for (qsizetype i = 0; i < d.Text.size(); ++i) {
            const QChar c = d.Text[i];
            ASSERT_TRUE(c.unicode() >= 0x20 || c == u'\t' || c == u'\n') << i;
            if (c.isHighSurrogate()) {
                ASSERT_TRUE(i + 1 < d.Text.size() && d.Text[i + 1].isLowSurrogate()) << i;
            }
            if (c.isLowSurrogate()) {
                ASSERT_TRUE(i > 0 && d.Text[i - 1].isHighSurrogate()) << i;
            }
        }
        // The plain-text entry point must agree with ReadRtf on noise too.
        EXPECT_EQ(RtfToText(bytes), d.Text);
    }
}

} // namespace
