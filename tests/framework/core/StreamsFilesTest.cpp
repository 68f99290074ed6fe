// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// File, memory and string streams; file name routines, directory listings
// and the program's folder.
#include "framework/core/Files.h"
#include "framework/core/Streams.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates or truncates the file and writes the bytes; the file is closed, and so flushed, when f
// leaves scope, so callers can read it at once. ASSERT_TRUE in a void helper only returns from the
// helper, so the calling test carries on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// ---------------------------------------------------------------- TFileStream

TEST(FileStream, OpenErrorsNameTheFullPathAndTheReason)
{
    // In each try block the constructor must throw; FAIL() runs only if it did not. Each message
    // puts the path in quotes, then the system's reason.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Country.csv"));
    try {
        TFileStream f(missing, fmOpenRead | fmShareDenyNone);
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    }
    try {
        TFileStream f(dir.path(), fmOpenRead | fmShareDenyNone);
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file \"%1\". Is a directory").arg(dir.path()));
    }
    // A relative name is reported with its full path.
    const QString cwd = QDir::currentPath();
    // The working directory is shared by the whole process, so it is set back to cwd once the
    // relative open has been checked.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    try {
        TFileStream f(QStringLiteral("nothing.txt"), fmOpenRead);
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Cannot open file \"%1/nothing.txt\". ").arg(dir.path())))
            << e.Message().toStdString();
    }
    QDir::setCurrent(cwd);
    try {
        // With fmCreate, a missing parent folder gives EFCreateError and "Cannot create file", not
        // the open error.
        TFileStream f(dir.filePath(QStringLiteral("no/such/dir.txt")), fmCreate);
        FAIL();
    } catch (const EFCreateError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot create file \"%1\". No such file or directory")
                                   .arg(dir.filePath(QStringLiteral("no/such/dir.txt"))));
    }
}

TEST(FileStream, WriteReadSeekAndShare)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    // The writer stays open while two readers open the same file, which shows that fmShareDenyNone
    // readers coexist with a writer.
    TFileStream writer(path, fmCreate);
    writer.WriteBuffer("hello world", 11);
    EXPECT_EQ(writer.Size(), 11);
    EXPECT_EQ(writer.Position(), 11);

    // Readers share the file with each other and with the open writer.
    TFileStream a(path, fmOpenRead | fmShareDenyNone);
    TFileStream b(path, fmOpenRead | fmShareDenyNone);
    char buf[6] = {};
    // Seek returns the new position. Read returns how many bytes it got, 0 at the end, while
    // ReadBuffer throws EReadError when it cannot fill the request.
    EXPECT_EQ(a.Seek(6, soBeginning), 6);
    a.ReadBuffer(buf, 5);
    EXPECT_EQ(QByteArray(buf, 5), QByteArray("world"));
    EXPECT_EQ(a.Read(buf, 5), 0) << "at the end";
    EXPECT_THROW(a.ReadBuffer(buf, 1), EReadError);
    // Each stream keeps its own position, so reading from a did not move b, which reads all 11
    // bytes from 0.
    EXPECT_EQ(b.ReadToEnd(), QByteArray("hello world"));
    // Shrinking the file to 5 bytes pulls the writer's position of 11 back to 5, and another
    // handle on the same file sees the new size.
    writer.SetSize(5);
    EXPECT_EQ(writer.Position(), 5);
    EXPECT_EQ(b.Size(), 5);
}

// ---------------------------------------------------------------- memory and string streams

TEST(MemoryStream, GrowsSeeksAndCopies)
{
    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    // Seeking 2 past the end of 3 bytes gives position 5. The next write then fills bytes 3 and 4
    // with zeros and makes the stream 6 bytes long.
    EXPECT_EQ(m.Seek(2, soEnd), 5);
    m.WriteBuffer("z", 1);
    EXPECT_EQ(m.Bytes(), QByteArray("abc\0\0z", 6)) << "the gap is zero-filled";
    // A seek before the start returns -1 instead of throwing.
    EXPECT_EQ(m.Seek(-1, soBeginning), -1);
    m.SetPosition(1);
    char c = 0;
    EXPECT_EQ(m.Read(&c, 1), 1);
    EXPECT_EQ(c, 'b');
    // Cutting the size to 2 while the position is 2 leaves nothing to read, so Read returns 0.
    m.SetSize(2);
    EXPECT_EQ(m.Position(), 2);
    EXPECT_EQ(m.Read(&c, 1), 0);
    EXPECT_THROW(m.SetSize(-1), EStreamError);

    TMemoryStream copy;
    // A count of 0 copies the whole source from its start, 2 bytes. A count of 5 with only 1 byte
    // left after position 1 throws EReadError.
    EXPECT_EQ(copy.CopyFrom(m, 0), 2);
    EXPECT_EQ(copy.Bytes(), QByteArray("ab"));
    m.SetPosition(1);
    EXPECT_THROW(copy.CopyFrom(m, 5), EReadError);
}

TEST(StringStream, EncodesInTheAnsiCodePageByDefault)
{
    // By default each character is one byte of the ANSI code page, and a character the page lacks
    // becomes '?'. With teUTF8, 中 takes 3 bytes.
    TStringStream s(QStringLiteral("café €"));
    EXPECT_EQ(s.Bytes(), QByteArray("caf\xE9 \x80"));
    EXPECT_EQ(s.DataString(), QStringLiteral("café €"));
    EXPECT_EQ(TStringStream(QStringLiteral("中")).DataString(), QStringLiteral("?"));
    TStringStream u(QStringLiteral("中"), teUTF8);
    EXPECT_EQ(u.Size(), 3);
    EXPECT_EQ(u.DataString(), QStringLiteral("中"));
    u.SetPosition(0);
    // Asking for 99 bytes when 3 remain returns what is left, decoded as UTF-8.
    EXPECT_EQ(u.ReadString(99), QStringLiteral("中"));
}

// ---------------------------------------------------------------- file names

TEST(FileNames, Parts)
{
    // The extension is taken from the last dot of the file name alone: "/a.b/c" has none, although
    // its folder has a dot, and "x.tar.gz" keeps ".tar" when only ".gz" is changed.
    const struct
    {
        const char *name, *path, *dir, *file, *ext, *changed;
    } cases[] = {
        {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt", "/a/b/c.prm"},
        {"/a.b/c", "/a.b/", "/a.b", "c", "", "/a.b/c.prm"},
        {"name", "", "", "name", "", "name.prm"},
        {"x.tar.gz", "", "", "x.tar.gz", ".gz", "x.tar.prm"},
        {"/top", "/", "/", "top", "", "/top.prm"},
        {"dir/", "dir/", "dir", "", "", "dir/.prm"},
    };
    for (const auto &c : cases) {
        const QString n = QString::fromLatin1(c.name);
        EXPECT_EQ(ExtractFilePath(n), QString::fromLatin1(c.path)) << c.name;
        EXPECT_EQ(ExtractFileDir(n), QString::fromLatin1(c.dir)) << c.name;
        EXPECT_EQ(ExtractFileName(n), QString::fromLatin1(c.file)) << c.name;
        EXPECT_EQ(ExtractFileExt(n), QString::fromLatin1(c.ext)) << c.name;
        EXPECT_EQ(ChangeFileExt(n, QStringLiteral(".prm")), QString::fromLatin1(c.changed)) << c.name;
    }
    // An empty new extension strips the old one, dot included.
    EXPECT_EQ(ChangeFileExt(QStringLiteral("a.txt"), QString()), QStringLiteral("a"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a/"));
    // Every trailing delimiter is removed, not only the last one.
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/a//")), QStringLiteral("/a"));
    EXPECT_EQ(ExpandFileName(QStringLiteral("/a/./b/../c")), QStringLiteral("/a/c"));
}

TEST(Files, ExistenceAndTheProgramFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tags.csv"));
    writeFile(file, "x");
    EXPECT_TRUE(FileExists(file));
    // FileExists is false for a folder and for an empty name, and DirectoryExists is false for a
    // file.
    EXPECT_FALSE(FileExists(dir.path())) << "a folder is not a file";
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_TRUE(DirectoryExists(dir.path()));
    EXPECT_FALSE(DirectoryExists(file));

    // ProgramFolder ends with '/', and the running program's file lies in it.
    const QString folder = ProgramFolder();
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_EQ(ParamStr(0), ProgramFileName());
    EXPECT_TRUE(FileExists(folder + ExtractFileName(ProgramFileName())));
    EXPECT_EQ(ExtractFilePath(ParamStr(0)), folder);
}

// Collects names from a FindFirst/FindNext walk into a set, because listing order is not relied
// on. FindClose runs only after a successful FindFirst, and a nonzero result ends the walk.
QSet<QString> findAll(const QString &pattern, Integer attr)
{
    QSet<QString> names;
    TSearchRec rec;
    if (FindFirst(pattern, attr, rec) == 0) {
        do
            names.insert(rec.Name);
        while (FindNext(rec) == 0);
        FindClose(rec);
    }
    return names;
}

TEST(Files, FindFirstWithWildcards)
{
    QTemporaryDir dir;
    const QString f = IncludeTrailingPathDelimiter(dir.path());
    writeFile(f + QStringLiteral("Calm.prm"), "a");
    writeFile(f + QStringLiteral("LOUD.PRM"), "bb");
    writeFile(f + QStringLiteral("notes.txt"), "c");
    writeFile(f + QStringLiteral("x.prm.bak"), "d");
    writeFile(f + QStringLiteral(".hidden.prm"), "e");
    // A folder whose name also matches *.prm, for checking that folders are listed only when attr
    // asks for them.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.prm")));

    // Matching ignores case, and "x.prm.bak" never matches "*.prm". noDirs includes the hidden
    // attribute, so ".hidden.prm" is listed; attr 0 gives plain files only, and faDirectory adds
    // the folder.
    const Integer noDirs = faAnyFile & ~(faDirectory | faVolumeID);
    EXPECT_EQ(findAll(f + QStringLiteral("*.prm"), noDirs),
              (QSet<QString>{"Calm.prm", "LOUD.PRM", ".hidden.prm"}));
    EXPECT_EQ(findAll(f + QStringLiteral("*.prm"), 0), (QSet<QString>{"Calm.prm", "LOUD.PRM"}));
    EXPECT_EQ(findAll(f + QStringLiteral("*.prm"), faDirectory),
              (QSet<QString>{"Calm.prm", "LOUD.PRM", "folder.prm"}));
    // '?' stands for exactly one character, matched regardless of case.
    EXPECT_EQ(findAll(f + QStringLiteral("?ALM.*"), 0), (QSet<QString>{"Calm.prm"}));
    // The 6 names are the five files and the folder.
    EXPECT_EQ(findAll(f + QStringLiteral("*"), faAnyFile).size(), 6) << "never . or ..";

    TSearchRec rec;
    EXPECT_NE(FindFirst(f + QStringLiteral("*.none"), faAnyFile, rec), 0);
    EXPECT_NE(FindFirst(f + QStringLiteral("missing/*.prm"), faAnyFile, rec), 0);
    // A whole name also matches regardless of case. Size is the byte count, and FindNext fails
    // because only one entry matched.
    ASSERT_EQ(FindFirst(f + QStringLiteral("LOUD.prm"), 0, rec), 0);
    EXPECT_EQ(rec.Size, 2);
    EXPECT_EQ(rec.Attr & faDirectory, 0);
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
}

} // namespace
