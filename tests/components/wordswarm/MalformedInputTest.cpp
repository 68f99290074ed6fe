// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The CSV loader of the tag cloud on malformed files, one row of the table per
// kind of damage. A file that opens is loaded by the row rules (a load
// replaces all items, rows without a usable value are dropped, a NUL ends a
// row) and laid out once; a file that does not open raises EFOpenError before
// any item is touched. Every row prints its outcome.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LoaderCase
{
    const char *name;
    std::function<QString(const QString &dir)> make;
    // Checks the control after a load that succeeded; null when it must fail.
    std::function<void(TWordSwarm &ws)> loaded;
};

void PrintTo(const LoaderCase &c, std::ostream *os)
{
    *os << c.name;
}

QString WriteFile(const QString &dir, const QByteArray &bytes)
{
    const QString path = dir + QStringLiteral("/rows.csv");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QStringList Captions(TWordSwarm &ws)
{
    QStringList out;
    for (Integer i = 0; i < ws.Items()->Count(); ++i)
        out << ws.Items()->Items(i)->Caption();
    return out;
}

void ExpectEmpty(TWordSwarm &ws)
{
    EXPECT_EQ(ws.Items()->Count(), 0);
    EXPECT_EQ(ws.PageCount(), 1);
    EXPECT_EQ(ws.FirstIndex(), 0);
    EXPECT_EQ(ws.LastIndex(), -1);
}

QByteArray MillionRows()
{
    QByteArray out;
    out.reserve(16 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        out += "w" + QByteArray::number(i) + ";" + QByteArray::number(i % 5000) + "\n";
    return out;
}

const LoaderCase Cases[] = {
    {"EmptyFile", [](const QString &d) { return WriteFile(d, {}); }, ExpectEmpty},
    {"ByteOrderMarkOnly", [](const QString &d) { return WriteFile(d, "\xEF\xBB\xBF"); }, ExpectEmpty},
    {"InvalidUtf8AfterMark",
     [](const QString &d) {
         return WriteFile(d, "\xEF\xBB\xBF"
                             "caf\xC3\x28;5\n\xF0\x90\x28\xBC;6\n");
     },
     [](TWordSwarm &ws) {
         ASSERT_EQ(ws.Items()->Count(), 2);
         for (Integer i = 0; i < 2; ++i)
             EXPECT_TRUE(ws.Items()->Items(i)->Caption().contains(QChar(0xFFFD)));
     }},
    {"NulBytes",
     [](const QString &d) { return WriteFile(d, QByteArray("Paris;220\0junk\n\0;5\nRome\0;7\n", 27)); },
     [](TWordSwarm &ws) {
         // A NUL ends its row: Rome loses its value column, the second row is empty.
         ASSERT_EQ(Captions(ws), QStringList{"Paris"});
         EXPECT_EQ(ws.Items()->Items(0)->Value(), 220);
     }},
    {"CarriageReturnOnlyLines", [](const QString &d) { return WriteFile(d, "a;1\rb;2\r\rc;3\r"); },
     [](TWordSwarm &ws) {
         EXPECT_EQ(Captions(ws), (QStringList{"a", "b", "c"}));
     }},
    {"ValueOverflow",
     [](const QString &d) { return WriteFile(d, "huge;99999999999999999999\nneg;-99999999999999999999\n"); },
     [](TWordSwarm &ws) {
         // The digits that still fit make the value.
         ASSERT_EQ(Captions(ws), QStringList{"huge"});
         EXPECT_EQ(ws.Items()->Items(0)->Value(), 999999999999999999LL);
     }},
    {"TenMegabyteHint",
     [](const QString &d) {
         return WriteFile(d, "big;5;" + QByteArray(10 * 1024 * 1024, 'h') + "\nsmall;3;s\n");
     },
     [](TWordSwarm &ws) {
         ASSERT_EQ(Captions(ws), (QStringList{"big", "small"}));
         EXPECT_EQ(ws.Items()->Items(0)->Hint().size(), 10 * 1024 * 1024);
     }},
    {"TenMegabyteCaption",
     [](const QString &d) { return WriteFile(d, QByteArray(10 * 1024 * 1024, 'c') + ";5\nsmall;3\n"); },
     [](TWordSwarm &ws) {
         // Laid out like any caption wider than the page: alone in its row.
         ASSERT_EQ(ws.Items()->Count(), 2);
         TWordSwarmItem *big = ws.Items()->Items(0);
         EXPECT_EQ(big->Caption().size(), 10 * 1024 * 1024);
         EXPECT_EQ(big->Page(), 0);
         EXPECT_NE(big->Row(), ws.Items()->Items(1)->Row());
     }},
    {"MillionRows", [](const QString &d) { return WriteFile(d, MillionRows()); },
     [](TWordSwarm &ws) {
         // The default limit keeps the 64 largest values, in caption order.
         ASSERT_EQ(ws.Items()->Count(), 64);
         for (Integer i = 0; i < 64; ++i)
             EXPECT_GE(ws.Items()->Items(i)->Value(), 4990);
         for (Integer i = 1; i < 64; ++i)
             EXPECT_LE(AnsiCompareText(ws.Items()->Items(i - 1)->Caption(), ws.Items()->Items(i)->Caption()),
                       0);
     }},
    {"FolderInsteadOfFile", [](const QString &d) { return d; }, nullptr},
    {"MissingFile", [](const QString &d) { return d + QStringLiteral("/nothing.csv"); }, nullptr},
};

class LoaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        ws = new TWordSwarm(form.get());
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->SetBounds(0, 0, 400, 300);
        ws->SetParent(form.get());
        ws->LoadingOptions()->SetColHint(2);
        ws->Items()->AddOrUpdate(QStringLiteral("kept 1"), String(), 10, 0, 0);
        ws->Items()->AddOrUpdate(QStringLiteral("kept 2"), String(), 20, 0, 0);
        ws->SetSelectedItem(ws->Items()->Items(1));
        ws->SetOnShow([this](TObject *) { ++passes; });
    }
    void TearDown() override { form.reset(); }

    std::unique_ptr<TForm> form;
    TWordSwarm *ws = nullptr;
    int passes = 0;
};

class MalformedLoaderTest : public LoaderFixture, public ::testing::WithParamInterface<LoaderCase>
{
};

// Loads path and expects the clear error with nothing touched.
bool FailsWithItemsKept(TWordSwarm &ws, const QString &path, const char *name, int &passes)
{
    std::vector<TWordSwarmItem *> before;
    for (Integer i = 0; i < ws.Items()->Count(); ++i)
        before.push_back(ws.Items()->Items(i));
    TWordSwarmItem *selected = ws.SelectedItem();
    try {
        ws.LoadFromFile(path);
    } catch (const EFOpenError &e) {
        std::vector<TWordSwarmItem *> after;
        for (Integer i = 0; i < ws.Items()->Count(); ++i)
            after.push_back(ws.Items()->Items(i));
        std::printf("malformed %s: EFOpenError \"%s\", previous items kept\n", name, qPrintable(e.Message()));
        return before == after && ws.SelectedItem() == selected && passes == 0 && e.Message().contains(path);
    }
    return false;
}

TEST_P(MalformedLoaderTest, FallbackOrClearErrorWithThePreviousItemsKept)
{
    const LoaderCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = c.make(dir.path());
    if (!c.loaded) {
        EXPECT_TRUE(FailsWithItemsKept(*ws, path, c.name, passes));
        return;
    }
    ws->LoadFromFile(path);
    // One layout pass, no reference to the items the load replaced.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(ws->SelectedItem(), nullptr);
    EXPECT_FALSE(Captions(*ws).contains(QStringLiteral("kept 1")));
    c.loaded(*ws);
    std::printf("malformed %s: loaded, %d items, %d pages\n", c.name, int(ws->Items()->Count()),
                int(ws->PageCount()));
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedLoaderTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoaderFixture, FileWithoutReadPermission)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteFile(dir.path(), "secret;5\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (::geteuid() != 0) {
        EXPECT_TRUE(FailsWithItemsKept(*ws, path, "FileWithoutReadPermission", passes));
        return;
    }
    // The super-user reads every file: the check runs in a child that gives
    // up its rights first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const bool ok = FailsWithItemsKept(*ws, path, "FileWithoutReadPermission", passes);
            std::fflush(stdout);
            ::_exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
