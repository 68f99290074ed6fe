// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// AutoReload: a style file changed on disk is loaded again once it has been
// quiet for a moment, whichever way an editor saves it; a file that goes
// away keeps the current style until it is back.
#include "PrmTestSupport.h"
#include <QTest>
#include <cstdio>

namespace {

class AutoReloadTest : public StylerFixture
{
public:
    void SetUp() override
    {
        StylerFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = WriteFile(dir, QStringLiteral("live.prm"), "_stylename=First\nColSpacing=1\n");
        styler->SetFileName(path);
        styler->SetAutoReload(true);
        Link({a, b});
    }

    // Waits until a change was seen and then handled.
    bool Settled()
    {
        return QTest::qWaitFor([&] { return styler->ReloadPending(); }, 5000) &&
               QTest::qWaitFor([&] { return !styler->ReloadPending(); }, 5000);
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(AutoReloadTest, SaveInSeveralStepsIsLoadedOnce)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("_stylename=Sec");
    f.flush();
    f.write("ond\nColSpacing=2\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(applied, (std::vector<TObject *>{a, b}));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Second"));
    EXPECT_EQ(a->ColSpacing(), 2);
    EXPECT_EQ(styler->FileName(), path);
}

TEST_F(AutoReloadTest, FileRenamedOverTheOldOneIsFollowed)
{
    for (int round = 2; round <= 3; ++round) {
        const QString next =
            WriteFile(dir, QStringLiteral("next.tmp"), QByteArray("ColSpacing=") + QByteArray::number(round));
        ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
        ASSERT_TRUE(Settled()) << round;
        EXPECT_EQ(a->ColSpacing(), round) << "the watch moves to the new file";
    }
}

TEST_F(AutoReloadTest, MissingFileKeepsTheStyleUntilItIsBack)
{
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(styler->StyleName(), QStringLiteral("First"));
    EXPECT_EQ(a->ColSpacing(), 1);
    EXPECT_EQ(styler->FileName(), path);

    WriteFile(dir, QStringLiteral("live.prm"), "_stylename=Back\nColSpacing=5\n");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Back"));
    EXPECT_EQ(a->ColSpacing(), 5);
}

TEST_F(AutoReloadTest, SwitchingOffOrFreeingStopsWatching)
{
    styler->SetAutoReload(false);
    WriteFile(dir, QStringLiteral("live.prm"), "ColSpacing=7\n");
    QCoreApplication::processEvents();
    EXPECT_FALSE(styler->ReloadPending());

    // Freed while a reload is waiting: nothing is loaded into a freed styler.
    styler->SetAutoReload(true);
    WriteFile(dir, QStringLiteral("live.prm"), "ColSpacing=8\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return styler->ReloadPending(); }, 5000));
    delete styler;
    styler = nullptr;
    EXPECT_EQ(a->Styler(), nullptr);
}
