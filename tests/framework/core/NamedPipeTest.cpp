// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// A named pipe opened as a file: with no program writing to it, opening and
// reading end at once with nothing read (they must not wait for a writer
// that may never come); with one, its bytes are read as a file's.
#include "framework/core/Streams.h"
#include "framework/core/StringList.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs read on its own thread; should it still wait after a while, lets it
// go by opening the pipe for writing, and says so.
bool EndsWithoutAWriter(const QByteArray &pipe, const std::function<void()> &read)
{
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    done.wait();
    return false;
}

} // namespace

TEST(NamedPipe, WithoutAWriterReadsAsEmptyAtOnce)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    QByteArray bytes("unread");
    EXPECT_TRUE(EndsWithoutAWriter(pipe, [&] {
        TFileStream stream(QFile::decodeName(pipe), fmOpenRead | fmShareDenyNone);
        bytes = stream.ReadToEnd();
    })) << "the file stream waited for a writer";
    EXPECT_TRUE(bytes.isEmpty());

    TStringList lines;
    lines.Add(QStringLiteral("old"));
    EXPECT_TRUE(EndsWithoutAWriter(pipe, [&] { lines.LoadFromFile(QFile::decodeName(pipe)); }))
        << "the string list waited for a writer";
    EXPECT_EQ(lines.Count(), 0);
}

TEST(NamedPipe, WithAWriterReadsItsBytes)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // A reader of our own keeps the pipe's buffer while a writer fills it
    // and leaves; the list then reads what was written, to its end.
    const int keeper = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(keeper, 0);
    const int fd = ::open(pipe.constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const QByteArray text = QByteArrayLiteral("one\ntwo\n");
    EXPECT_EQ(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
    ::close(fd);
    TStringList lines;
    EXPECT_TRUE(EndsWithoutAWriter(pipe, [&] { lines.LoadFromFile(QFile::decodeName(pipe)); }));
    ::close(keeper);
    EXPECT_EQ(lines.Text(), QStringLiteral("one\ntwo\n"));
}
