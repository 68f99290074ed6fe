// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Style files: loading, FileName and Loaded, and files that are damaged or
// absurd. Each gets its fallback or a clear error, never a crash or hang,
// and a load that fails keeps the previous Params.
#include "PrmTestSupport.h"
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using StyleFileTest = StylerFixture;

TEST_F(StyleFileTest, LoadingReplacesTheListNamesAndAppliesOnce)
{
    Link({a, b});
    QTemporaryDir dir;
    // The file has CRLF line ends, a blank line, no final newline and a padded style name.
    const QString path =
        WriteFile(dir, QStringLiteral("calm.prm"), "_stylename=  Calm  \r\nColSpacing=3\r\n\r\nRowSpacing=1");
    ASSERT_TRUE(styler->LoadFromFile(path));
    EXPECT_EQ(styler->FileName(), path);
    // StyleName is trimmed, while Params keep every line as written, including the blank one and
    // the untrimmed value.
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Calm"));
    EXPECT_EQ(Lines(*styler->Params()),
              (QStringList{QStringLiteral("_stylename=  Calm  "), QStringLiteral("ColSpacing=3"), QString(),
                           QStringLiteral("RowSpacing=1")}));
    // One load applies once to each linked control, in link order.
    EXPECT_EQ(applied, (std::vector<TObject *>{a, b}));
    EXPECT_EQ(b->ColSpacing(), 3);
}

TEST_F(StyleFileTest, FileNameLoadsAndForgetsAMissingFile)
{
    Link({a});
    SetLines(*styler->Params(), {"_stylename=Kept", "ColSpacing=2"});
    // Counting starts after the seeded list, so applied reflects only the loads below.
    ResetCounters();
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("one.prm"), "ColSpacing=9\n");

    styler->SetFileName(path);
    EXPECT_EQ(styler->FileName(), path);
    EXPECT_EQ(a->ColSpacing(), 9);
    EXPECT_EQ(applied.size(), 1u);

    // The same name again does not reload.
    WriteFile(dir, QStringLiteral("one.prm"), "ColSpacing=4\n");
    // The file changed on disk, but setting the name that is already held does not reload it.
    styler->SetFileName(path);
    EXPECT_EQ(a->ColSpacing(), 9);
    EXPECT_EQ(applied.size(), 1u);

    // A name that does not exist: FileName empties, Params and the look stay.
    styler->SetFileName(dir.filePath(QStringLiteral("missing.prm")));
    EXPECT_EQ(styler->FileName(), QString());
    // Params hold the line from the first file, not the seeded list, because that load had already
    // replaced the seeded lines.
    EXPECT_EQ(Lines(*styler->Params()), QStringList{QStringLiteral("ColSpacing=9")});
    EXPECT_EQ(applied.size(), 1u);

    // Loading directly: false, and FileName is left alone.
    styler->SetFileName(path);
    EXPECT_EQ(a->ColSpacing(), 4);
    // A missing file, an empty name and a directory all return false, without applying and without
    // touching FileName.
    EXPECT_FALSE(styler->LoadFromFile(dir.filePath(QStringLiteral("missing.prm"))));
    EXPECT_FALSE(styler->LoadFromFile(QString()));
    EXPECT_FALSE(styler->LoadFromFile(dir.path())) << "a folder is no style file";
    EXPECT_EQ(styler->FileName(), path);
    EXPECT_EQ(applied.size(), 2u);
}

TEST_F(StyleFileTest, LoadedReadsTheFileAgain)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("s.prm"), "ColSpacing=9\n");
    styler->SetFileName(path);
    Link({a});
    WriteFile(dir, QStringLiteral("s.prm"), "ColSpacing=12\n");
    // Loaded after BeginLoading reads the file at FileName again, so it picks up contents written
    // after the name was set.
    styler->BeginLoading();
    styler->Loaded();
    EXPECT_EQ(a->ColSpacing(), 12);
    EXPECT_EQ(applied.size(), 1u);
}

namespace {

// Loads path and expects the file error with the previous list kept.
bool FailsWithParamsKept(TWordSwarmPrmStyler &styler, const QString &path)
{
    // Params and FileName are recorded before the load, so the check can see that a failing load
    // left both unchanged.
    const QStringList before = Lines(*styler.Params());
    const QString name = styler.FileName();
    try {
        styler.LoadFromFile(path);
    } catch (const EFOpenError &e) {
        std::printf("style file without read permission: EFOpenError \"%s\", Params kept\n",
                    qPrintable(e.Message()));
        // Passes only if EFOpenError is raised, the list and name are unchanged, and the message
        // names the file. Any other outcome returns false.
        return Lines(*styler.Params()) == before && styler.FileName() == name && e.Message().contains(path);
    }
    return false;
}

} // namespace

TEST_F(StyleFileTest, UnreadableFileRaisesAndKeepsTheList)
{
    SetLines(*styler->Params(), {"_stylename=Kept"});
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("secret.prm"), "ColSpacing=1\n");
    // Mode 0 takes every permission away from the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    if (::geteuid() != 0) {
        EXPECT_TRUE(FailsWithParamsKept(*styler, path));
        return;
    }
    // The super-user reads every file: the check runs in a child that gives
    // up its rights first.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // The threadsafe death-test style runs the child in a fresh run of the test binary rather than
    // a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The group is dropped before the user, because once the user is dropped the group can no
    // longer be changed. Exit code 2 means the rights could not be dropped, and 1 means the check
    // failed.
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const bool ok = FailsWithParamsKept(*styler, path);
            std::fflush(stdout);
            ::_exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

struct BadFile
{
    // The case name is also used as the test name.
    const char *name;
    // The bytes are built only when the case runs, so the large inputs exist one at a time.
    std::function<QByteArray()> bytes;
    std::function<void(StylerFixture &)> check;
};

// Lets gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray Repeat(const char *piece, int count)
{
    return QByteArray(piece).repeated(count);
}

QByteArray MillionLevels()
{
    QByteArray out;
    // The reservation is an estimate, and the array grows past it if needed.
    out.reserve(26 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        out += "Colors_" + QByteArray::number(i) + "_Color=#102030\n";
    return out;
}

const BadFile BadFiles[] = {
    {"Empty", [] { return QByteArray(); },
     [](StylerFixture &t) {
         // An empty file gives empty Params. It also removes the level the test added and brings
         // ColSpacing back to its fallback of 8.
         EXPECT_EQ(t.styler->Params()->Count(), 0);
         EXPECT_EQ(t.a->Colors()->Count(), 0) << "no levels in the style: none in the control";
         EXPECT_EQ(t.a->ColSpacing(), 8);
     }},
    {"Binary",
     [] {
         // Arbitrary bytes. The only requirement is that the loader still splits them into some
         // lines.
         QByteArray out;
         for (int i = 0; i < 65536; ++i)
             out += char((i * 7919 + (i >> 3)) & 0xFF);
         return out;
     },
     [](StylerFixture &t) { EXPECT_GT(t.styler->Params()->Count(), 0); }},
    {"Utf8ByteOrderMark",
     [] {
         // The UTF-8 mark is followed by a value with a two-byte character.
         return QByteArray("\xEF\xBB\xBF"
                           "ColSpacing=3\n_stylename=Caf\xC3\xA9\n");
     },
     [](StylerFixture &t) {
         EXPECT_EQ(t.a->ColSpacing(), 3) << "the mark is not part of the first key";
         EXPECT_EQ(t.styler->StyleName(), QStringLiteral("Caf\u00E9"));
     }},
    {"Utf16ByteOrderMark",
     [] {
         const QString text = QStringLiteral("ColSpacing=3\r\n_stylename=\u00C9t\u00E9\r\n");
         // The UTF-16 mark is followed by the string's code units as they lie in memory.
         return QByteArray("\xFF\xFE") +
                QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
     },
     [](StylerFixture &t) {
         EXPECT_EQ(t.a->ColSpacing(), 3);
         EXPECT_EQ(t.styler->StyleName(), QStringLiteral("\u00C9t\u00E9"));
     }},
    {"TenMegabyteLines",
     [] {
         // Lines of ten or more megabytes each. The over-long family name keeps the default,
         // "bold," repeated reads as bold, "#" followed by A's gives 0x00AAAAAA, and the line with
         // no '=' is skipped, so the ColSpacing line after them is still read.
         return "Font_Name=" + Repeat("x", 10 << 20) + "\nHoverStyle=" + Repeat("bold,", 2 << 20) +
                "\nColor=#" + Repeat("A", 10 << 20) + "\n" + Repeat("z", 10 << 20) + "\nColSpacing=3\n";
     },
     [](StylerFixture &t) {
         EXPECT_EQ(t.a->ColSpacing(), 3);
         EXPECT_EQ(t.a->Font()->Name(), QStringLiteral("DejaVu Sans")) << "no family is named like that";
         EXPECT_EQ(t.a->HoverStyle(), TFontStyles{fsBold});
         EXPECT_EQ(t.a->Color(), 0x00AAAAAA);
     }},
    {"MillionColourLevels", [] { return MillionLevels(); },
     [](StylerFixture &t) { EXPECT_EQ(t.a->Colors()->Count(), 1000000); }},
    {"MillionUnknownKeys", [] { return Repeat("Unknown=1\nno separator\n", 500000) + "ColSpacing=3\n"; },
     [](StylerFixture &t) { EXPECT_EQ(t.a->ColSpacing(), 3); }},
    {"HugeIndices",
     [] {
         // Huge, negative, zero-padded and out-of-range indices add no level. A back colour with
         // no colour line for its index adds none either, so only index 0 of each list remains.
         return QByteArray(
             "Colors_999999999_Color=clRed\nColors_0_Color=clLime\nColors_1_BackColor=clRed\n"
             "Colors_4294967296_Color=clRed\nCustomScale_0_Font_Size=9\n"
             "CustomScale_2147483647_Font_Size=9\nColors_-1_Color=clRed\nColors_01_Color=clRed\n");
     },
     [](StylerFixture &t) {
         ASSERT_EQ(t.a->Colors()->Count(), 1);
         EXPECT_EQ(t.a->Colors()->GetItem(0)->Color(), clLime);
         EXPECT_EQ(t.a->CustomScale()->Count(), 1);
     }},
    {"NulCharacters",
     [] {
         // The NUL bytes are kept: sizeof minus one drops only the terminator. A NUL inside a key,
         // a colour name or a number spoils that line, so ColSpacing and RowSpacing keep their
         // fallbacks of 8 and 4.
         static const char raw[] = "_stylename=Na\0me\nColor\0=clRed\nHoverColor=cl\0Red\nColSpacing=\0"
                                   "3\nRowSpacing=7\0\nFont_Name=Deja\0Vu\n";
         return QByteArray(raw, sizeof(raw) - 1);
     },
     [](StylerFixture &t) {
         EXPECT_EQ(t.styler->StyleName(), QString::fromLatin1("Na\0me", 5));
         EXPECT_EQ(t.a->HoverColor(), clBlack) << "a name with a NUL is no colour name";
         EXPECT_EQ(t.a->ColSpacing(), 8);
         EXPECT_EQ(t.a->RowSpacing(), 4);
     }},
    {"OnlyCarriageReturns", [] { return QByteArray("ColSpacing=3\rRowSpacing=1\r"); },
     [](StylerFixture &t) {
         EXPECT_EQ(t.a->ColSpacing(), 3);
         EXPECT_EQ(t.a->RowSpacing(), 1);
     }},
};

class BadStyleFileTest : public StylerFixture, public ::testing::WithParamInterface<BadFile>
{
};

} // namespace

TEST_P(BadStyleFileTest, LoadsToTheFallbackAndStillLaysOut)
{
    const BadFile &c = GetParam();
    // The control starts with its own colour, its own font and one level, so every bad file has to
    // replace them.
    a->SetParentColor(false);
    a->SetParentFont(false);
    a->Colors()->AddColor(clRed);
    Link({a});
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("bad.prm"), c.bytes());
    // Every damaged file still loads: LoadFromFile returns true and falls back where values cannot
    // be read.
    ASSERT_TRUE(styler->LoadFromFile(path));
    EXPECT_EQ(applied, std::vector<TObject *>{a});
    EXPECT_EQ(shows[a], 1);
    // No update on the items may be left open after the load.
    EXPECT_EQ(a->Items()->UpdateCount(), 0);
    c.check(*this);
    // The style name is cut to 20 characters, so the ten-megabyte and NUL cases print a short
    // line.
    std::printf("style file %s: %d lines, name \"%s\", %d levels\n", c.name, int(styler->Params()->Count()),
                qPrintable(styler->StyleName().left(20)), int(a->Colors()->Count()));
}

// Each instance is named after its case instead of a running number.
INSTANTIATE_TEST_SUITE_P(Table, BadStyleFileTest, ::testing::ValuesIn(BadFiles),
                         [](const auto &info) { return std::string(info.param.name); });
