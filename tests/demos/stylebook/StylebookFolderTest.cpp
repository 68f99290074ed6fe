// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// A styles folder with entries that are no readable style file: a folder
// named like a style, a named pipe (which must not hold the listing up), a
// file without read permission, links that loop or lead nowhere. The index
// lists the readable styles and nothing else, and a style that turns bad
// after the listing changes nothing when clicked, or says why.
#include "StylebookTestSupport.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Should anything open a named pipe of the folder and wait for a writer,
// lets it go after a while (by opening the pipe for writing), so that the
// test fails instead of hanging; Fired tells whether it had to.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &pipe) : path_(QFile::encodeName(pipe))
    {
        thread_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            while (!done_) {
                if (cv_.wait_for(lock, std::chrono::seconds(20)) == std::cv_status::timeout && !done_) {
                    // Succeeds only while a reader waits in open().
                    const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        fired_ = true;
                        ::close(fd);
                    }
                }
            }
        });
    }
    ~PipeWatchdog() { Stop(); }
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    bool Fired() const { return fired_; }

private:
    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

class StylebookFolder : public StylebookWindow
{
protected:
    void addGoodStyles()
    {
        scratch();
        addStyle("Amber.prm", PlainStyle("Amber", "#302010", "#F0C080"));
        addStyle("Mustang.prm", PlainStyle("Mustang", "#2E2A1E", "#8C8361"));
    }
    QByteArray native(const char *file) const { return QFile::encodeName(stylePath(file)); }
};

// One bad entry beside two good styles: the listing shows the good ones.
struct BadEntry
{
    const char *what;
    const char *file;
    // Makes the entry; false when it cannot be made here.
    bool (*make)(const QByteArray &path, const QByteArray &folder);
};

const BadEntry BadEntries[] = {
    {"a folder named like a style", "Folder.prm",
     [](const QByteArray &path, const QByteArray &) {
         return QDir().mkpath(QFile::decodeName(path) + QStringLiteral("/Inner.prm"));
     }},
    {"a named pipe", "Pipe.prm",
     [](const QByteArray &path, const QByteArray &) { return ::mkfifo(path.constData(), 0600) == 0; }},
    {"a link to itself", "Loop.prm",
     [](const QByteArray &path, const QByteArray &) { return ::symlink("Loop.prm", path.constData()) == 0; }},
    {"two links to each other", "Ping.prm",
     [](const QByteArray &path, const QByteArray &folder) {
         return ::symlink("Pong.prm", path.constData()) == 0 &&
                ::symlink("Ping.prm", (folder + "/Pong.prm").constData()) == 0;
     }},
    {"a link to nothing", "Broken.prm",
     [](const QByteArray &path, const QByteArray &) {
         return ::symlink("no-such-file.prm", path.constData()) == 0;
     }},
    {"a link to a folder", "ToFolder.prm",
     [](const QByteArray &path, const QByteArray &) { return ::symlink(".", path.constData()) == 0; }},
    {"a file without read permission", "Locked.prm",
     [](const QByteArray &path, const QByteArray &) {
         if (::geteuid() == 0)
             return false; // permissions do not bind root
         QFile f(QFile::decodeName(path));
         return f.open(QIODevice::WriteOnly) && f.write("_stylename=Locked\nColor=#000000\n") > 0 &&
                f.setPermissions(QFileDevice::Permissions());
     }},
};

} // namespace

TEST_F(StylebookFolder, ListingShowsOnlyTheReadableStylesAndNeverWaits)
{
    for (const BadEntry &bad : BadEntries) {
        SCOPED_TRACE(bad.what);
        // (Removing the folder needs no right to read what is in it.)
        form.reset();
        tmp.remove();
        ASSERT_TRUE(QDir().mkpath(tmp.path()));
        addGoodStyles();
        if (!bad.make(native(bad.file), QFile::encodeName(tmp.path() + QStringLiteral("/Styles")))) {
            std::printf("[ SKIPPED  ] %s: cannot be made here (running as root?)\n", bad.what);
            continue;
        }
        messages.clear();
        PipeWatchdog watchdog(stylePath("Pipe.prm"));
        open(tmp.path());
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Fired()) << "the listing waited for a writer of the pipe";
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(styleNames(), (QStringList{"Amber", "Mustang"}));
        EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
        EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Mustang"));
        // A second listing (double click) gives the same.
        form->ksStylesDblClick(form->ksStyles);
        EXPECT_EQ(styleNames(), (QStringList{"Amber", "Mustang"}));
    }
}

// A style listed and then made bad on disk: a click on it leaves the clouds
// in the style they wear and the selection where it was; a file that cannot
// be read is reported.
TEST_F(StylebookFolder, ClickOnAStyleThatTurnedBadChangesNothing)
{
    struct Turn
    {
        const char *what;
        bool (*make)(const QByteArray &path);
        bool reported;
    } turns[] = {
        {"deleted", [](const QByteArray &path) { return ::unlink(path.constData()) == 0; }, false},
        {"replaced by a folder",
         [](const QByteArray &path) {
             return ::unlink(path.constData()) == 0 && ::mkdir(path.constData(), 0700) == 0;
         },
         false},
        {"replaced by a named pipe",
         [](const QByteArray &path) {
             return ::unlink(path.constData()) == 0 && ::mkfifo(path.constData(), 0600) == 0;
         },
         false},
        {"replaced by a link to nothing",
         [](const QByteArray &path) {
             return ::unlink(path.constData()) == 0 && ::symlink("nothing.prm", path.constData()) == 0;
         },
         false},
        {"made unreadable",
         [](const QByteArray &path) { return ::geteuid() != 0 && ::chmod(path.constData(), 0) == 0; }, true},
    };
    for (const Turn &turn : turns) {
        SCOPED_TRACE(turn.what);
        form.reset();
        tmp.remove();
        ASSERT_TRUE(QDir().mkpath(tmp.path()));
        addGoodStyles();
        open(tmp.path());
        ASSERT_EQ(selectedStyle(), QStringLiteral("Mustang"));
        const TColor before = form->wordSwarm->Color();
        if (!turn.make(native("Amber.prm"))) {
            std::printf("[ SKIPPED  ] %s: cannot be made here (running as root?)\n", turn.what);
            continue;
        }
        messages.clear();
        PipeWatchdog watchdog(stylePath("Amber.prm"));
        clickStyle("Amber");
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Fired()) << "the click waited for a writer of the pipe";
        EXPECT_EQ(form->wordSwarm->Color(), before) << "the clouds keep their style";
        EXPECT_EQ(form->wsStyler->StyleName(), QStringLiteral("Mustang"));
        EXPECT_EQ(selectedStyle(), QStringLiteral("Mustang"));
        if (turn.reported) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QStringLiteral("Amber.prm"))) << messages[0].toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        }
    }
}
