// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TFileWatcher on real files: one notice per burst of changes, and the
// watch kept across saves that replace or remove the file.
#include "framework/controls/FileWatcher.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class FileWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("watched.txt"));
        // With a 300 ms delay, writes that come close together are reported once.
        watcher.SetDelay(300);
        watcher.SetOnChange([this](TObject *sender) {
            EXPECT_EQ(sender, &watcher);
            QFile f(path);
            // The file is read when the notice is handled, so seen holds the content after a
            // burst, or <gone> when it cannot be opened.
            seen << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<gone>"));
        });
    }

    void Write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Waits for a change to be seen and handled.
    bool Settled()
    {
        // Waits up to 5 s for a notice to be pending, then up to 5 s for it to be handled; false
        // if either wait times out.
        return QTest::qWaitFor([&] { return watcher.Pending(); }, 5000) &&
               QTest::qWaitFor([&] { return !watcher.Pending(); }, 5000);
    }

    QTemporaryDir dir;
    QString path;
    // Declared after dir and path, so the watcher is destroyed first and its handler cannot run
    // once path is gone.
    TFileWatcher watcher{nullptr};
    QStringList seen;
};

} // namespace

TEST_F(FileWatcherTest, ChangesWhileWaitingGiveOneNotice)
{
    // The write made before a name is set is never reported.
    Write(path, "one");
    watcher.SetFileName(path);
    Write(path, "two");
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.Pending(); }, 5000));
    // Written while the notice for "two" is still pending, so both writes give one notice, which
    // reads "three".
    Write(path, "three");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Pending(); }, 5000));
    EXPECT_EQ(seen, QStringList{QStringLiteral("three")});
}

TEST_F(FileWatcherTest, ReplacedRemovedAndMissingFilesAreFollowed)
{
    watcher.SetFileName(path);
    Write(path, "created");
    ASSERT_TRUE(Settled()) << "a file that did not exist is waited for";

    const QString temp = dir.filePath(QStringLiteral("temp.txt"));
    Write(temp, "renamed");
    // The rename puts a new file in the watched file's place, so the watch must follow the new
    // file for the "edited" write to be seen.
    ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(Settled());
    Write(path, "edited");
    ASSERT_TRUE(Settled()) << "the new file is watched";

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(Settled());
    Write(path, "again");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("created"), QStringLiteral("renamed"), QStringLiteral("edited"),
                           QStringLiteral("<gone>"), QStringLiteral("again")}));
}

TEST_F(FileWatcherTest, NoNameWatchesNothing)
{
    watcher.SetFileName(path);
    watcher.SetFileName(QString());
    Write(path, "x");
    // One pass of the event loop is enough for a notice to become pending; none must appear after
    // the name was cleared.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watcher.Pending());
    EXPECT_TRUE(seen.isEmpty());
}
