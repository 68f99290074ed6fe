// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Regression tests for faults the styler's monkey test found, each in the
// smallest setting that showed it.
#include "PrmTestSupport.h"
#include <QTest>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using StylerMonkeyRegression = StylerFixture;

// A change of Params made in one piece (assigning the property, loading a
// file, capturing a control) closes the list's update bracket on its way
// out: an error of an OnStyleApplied handler there ended the program instead
// of reaching the caller, as it does for an edit of one line.
TEST_F(StylerMonkeyRegression, AnErrorOfOnStyleAppliedReachesWhoeverChangedParams)
{
    QTemporaryDir dir;
    const QString file = WriteFile(dir, QStringLiteral("calm.prm"), "_stylename=Calm\nColSpacing=7\n");
    struct Case
    {
        const char *what;
        std::function<void(StylerFixture &)> change;
    } cases[] = {
        {"one line", [](StylerFixture &f) { f.styler->Params()->Add(QStringLiteral("ColSpacing=7")); }},
        {"Params assigned",
         [](StylerFixture &f) {
             TStringList lines;
             lines.Add(QStringLiteral("ColSpacing=7"));
             f.styler->SetParams(&lines);
         }},
        {"text set", [](StylerFixture &f) { f.styler->Params()->SetText(QStringLiteral("ColSpacing=7\n")); }},
        {"file loaded", [&file](StylerFixture &f) { f.styler->LoadFromFile(file); }},
        {"control captured", [](StylerFixture &f) { f.styler->StoreStyle(f.b); }},
    };
    Link({a, b});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        styler->Params()->Clear();
        ResetCounters();
        styler->SetOnStyleApplied([this](TObject *sender) {
            applied.push_back(sender);
            throw std::runtime_error("raised by OnStyleApplied");
        });
        EXPECT_THROW(c.change(*this), std::runtime_error);
        styler->SetOnStyleApplied(nullptr);
        EXPECT_EQ(applied, std::vector<TObject *>{a}) << "the round stops at the error";
        EXPECT_EQ(a->Items()->UpdateCount(), 0);
        EXPECT_EQ(styler->Params()->UpdateCount(), 0);
        // The styler goes on working.
        ResetCounters();
        styler->SetOnStyleApplied([this](TObject *sender) { applied.push_back(sender); });
        styler->Params()->Add(QStringLiteral("RowSpacing=3"));
        EXPECT_EQ(applied, (std::vector<TObject *>{a, b}));
        EXPECT_EQ(b->RowSpacing(), 3);
    }
}

// Names that are no style file: loading one changes nothing and reports
// false, as for a missing file; a link to a style file is one.
TEST_F(StylerMonkeyRegression, OnlyAFileIsLoadedAsAStyle)
{
    QTemporaryDir dir;
    const QString style = WriteFile(dir, QStringLiteral("calm.prm"), "_stylename=Calm\nColSpacing=7\n");
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.prm")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.prm")));
    ASSERT_TRUE(QFile::link(style, dir.filePath(QStringLiteral("link.prm"))));
    Link({a});
    SetLines(*styler->Params(), {"_stylename=Mustang", "ColSpacing=3"});
    for (const char *name : {"pipe.prm", "folder.prm"}) {
        SCOPED_TRACE(name);
        ResetCounters();
        EXPECT_FALSE(styler->LoadFromFile(dir.filePath(QString::fromUtf8(name))));
        EXPECT_EQ(Lines(*styler->Params()), (QStringList{"_stylename=Mustang", "ColSpacing=3"}));
        EXPECT_TRUE(applied.empty());
    }
    EXPECT_TRUE(styler->LoadFromFile(dir.filePath(QStringLiteral("link.prm"))));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Calm"));
    EXPECT_EQ(a->ColSpacing(), 7);
}

// AutoReload of a style file replaced by a named pipe nobody writes to: the
// reload read the pipe as an empty style, and the controls lost their look.
TEST_F(StylerMonkeyRegression, AStyleFileReplacedByAPipeKeepsTheStyle)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("live.prm"), "_stylename=First\nColSpacing=5\n");
    styler->SetFileName(path);
    styler->SetAutoReload(true);
    Link({a});
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return styler->ReloadPending(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !styler->ReloadPending(); }, 5000));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("First"));
    EXPECT_EQ(a->ColSpacing(), 5);
    EXPECT_TRUE(applied.empty());

    // A file again: loaded.
    ASSERT_TRUE(QFile::remove(path));
    WriteFile(dir, QStringLiteral("live.prm"), "_stylename=Second\nColSpacing=6\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return styler->ReloadPending(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !styler->ReloadPending(); }, 5000));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Second"));
    EXPECT_EQ(a->ColSpacing(), 6);
}

} // namespace
