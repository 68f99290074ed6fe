// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// String lists on malformed files, one row of the table per kind of damage:
// each either loads with the documented fallback (decoding, line splitting)
// or fails with a clear EFOpenError that leaves the previous lines in place.
// Every row prints its outcome.
#include "framework/core/StringList.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList Previous = {QStringLiteral("kept 1"), QStringLiteral("kept 2")};

struct MalformedCase
{
    const char *name;
    // Makes the path to load inside dir (a file, a folder, ...).
    std::function<QString(const QString &dir)> make;
    // Checks the list after a load that succeeded; empty when the load must fail.
    std::function<void(const TStringList &list)> loaded;
};

void PrintTo(const MalformedCase &c, std::ostream *os)
{
    *os << c.name;
}

QString WriteFile(const QString &dir, const QByteArray &bytes)
{
    const QString path = dir + QStringLiteral("/input.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray Lines(int count)
{
    QByteArray out;
    out.reserve(count * 8);
    for (int i = 0; i < count; ++i)
        out += "row" + QByteArray::number(i) + "\n";
    return out;
}

const MalformedCase Cases[] = {
    {"EmptyFile", [](const QString &d) { return WriteFile(d, {}); },
     [](const TStringList &l) { EXPECT_EQ(l.Count(), 0); }},
    {"ByteOrderMarkOnly", [](const QString &d) { return WriteFile(d, "\xEF\xBB\xBF"); },
     [](const TStringList &l) {
         EXPECT_EQ(l.Count(), 0);
         EXPECT_EQ(l.Encoding(), teUTF8);
     }},
    {"Utf16MarkOnlyAndOddByte",
     [](const QString &d) {
         return WriteFile(d, QByteArray("\xFF\xFE"
                                        "A",
                                        3));
     },
     [](const TStringList &l) {
         // A lone trailing byte of UTF-16 is one replacement character.
         ASSERT_EQ(l.Count(), 1);
         EXPECT_EQ(l.Get(0), QString(QChar(0xFFFD)));
         EXPECT_EQ(l.Encoding(), teUnicode);
     }},
    {"InvalidUtf8AfterMark",
     [](const QString &d) {
         return WriteFile(d, "\xEF\xBB\xBF"
                             "a\xC3\x28z\n\xF0\x90\x28\xBC\n\xED\xA0\x80");
     },
     [](const TStringList &l) {
         ASSERT_EQ(l.Count(), 3);
         EXPECT_TRUE(l.Get(0).startsWith(u'a') && l.Get(0).endsWith(u'z'));
         for (Integer i = 0; i < 3; ++i)
             EXPECT_TRUE(l.Get(i).contains(QChar(0xFFFD))) << i;
     }},
    {"InvalidUtf8WithoutMarkReadsAsAnsi", [](const QString &d) { return WriteFile(d, "a\xC3\x28\xFF"); },
     [](const TStringList &l) {
         ASSERT_EQ(l.Count(), 1);
         EXPECT_EQ(l.Get(0), QStringLiteral("aÃ(ÿ"));
         EXPECT_EQ(l.Encoding(), teANSI);
     }},
    {"NulBytes", [](const QString &d) { return WriteFile(d, QByteArray("a\0b\n\0\0\nc", 8)); },
     [](const TStringList &l) {
         // NUL is an ordinary character of a line.
         ASSERT_EQ(l.Count(), 3);
         EXPECT_EQ(l.Get(0), QString::fromUtf16(u"a\0b", 3));
         EXPECT_EQ(l.Get(1).size(), 2);
         EXPECT_EQ(l.Get(2), QStringLiteral("c"));
     }},
    {"CarriageReturnOnlyLines", [](const QString &d) { return WriteFile(d, "one\rtwo\r\rfour\r"); },
     [](const TStringList &l) {
         EXPECT_EQ(l.ToStringList(), (QStringList{"one", "two", "", "four"}));
     }},
    {"TenMegabyteLine",
     [](const QString &d) { return WriteFile(d, QByteArray(10 * 1024 * 1024, 'x') + "\nend"); },
     [](const TStringList &l) {
         ASSERT_EQ(l.Count(), 2);
         EXPECT_EQ(l.Get(0).size(), 10 * 1024 * 1024);
         EXPECT_EQ(l.Get(1), QStringLiteral("end"));
     }},
    {"MillionRows", [](const QString &d) { return WriteFile(d, Lines(1000000)); },
     [](const TStringList &l) {
         ASSERT_EQ(l.Count(), 1000000);
         EXPECT_EQ(l.Get(999999), QStringLiteral("row999999"));
     }},
    {"FolderInsteadOfFile", [](const QString &d) { return d; }, nullptr},
    {"MissingFile", [](const QString &d) { return d + QStringLiteral("/nothing.txt"); }, nullptr},
};

class MalformedStringListTest : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedStringListTest, FallbackOrClearErrorWithThePreviousLinesKept)
{
    const MalformedCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = c.make(dir.path());
    TStringList list;
    list.AddStrings(Previous);
    if (c.loaded) {
        list.LoadFromFile(path);
        c.loaded(list);
        std::printf("malformed %s: loaded, %d lines\n", c.name, int(list.Count()));
        return;
    }
    try {
        list.LoadFromFile(path);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(e.Message().contains(path)) << qPrintable(e.Message());
        std::printf("malformed %s: EFOpenError \"%s\", previous lines kept\n", c.name,
                    qPrintable(e.Message()));
    }
    EXPECT_EQ(list.ToStringList(), Previous);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedStringListTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Loads path as another user than the super-user (who may read anything):
// the error is EFOpenError and the previous lines stay.
bool UnreadableFileFailsCleanly(const QString &path)
{
    TStringList list;
    list.AddStrings(Previous);
    try {
        list.LoadFromFile(path);
    } catch (const EFOpenError &e) {
        std::printf("malformed FileWithoutReadPermission: EFOpenError \"%s\", previous lines kept\n",
                    qPrintable(e.Message()));
        return list.ToStringList() == Previous && e.Message().contains(QStringLiteral("denied"));
    }
    return false;
}

TEST(MalformedStringList, FileWithoutReadPermission)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteFile(dir.path(), "secret\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (::geteuid() != 0) {
        EXPECT_TRUE(UnreadableFileFailsCleanly(path));
        return;
    }
    // The super-user reads every file: the check runs in a child that gives
    // up its rights first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            std::fflush(stdout);
            const bool ok = UnreadableFileFailsCleanly(path);
            std::fflush(stdout);
            ::_exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
