// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// ---------------------------------------------------------------- name parts

namespace {

// Index of the first character of the name part.
qsizetype namePartStart(const String &fileName)
{
    // lastIndexOf gives -1 when there is no delimiter, so the start is 0 and the whole string is
    // the name part. For "dir/sub/name.ext" the start is 8.
    return fileName.lastIndexOf(PathDelim) + 1;
}

} // namespace

String ExtractFilePath(const String &fileName)
{
    return fileName.left(namePartStart(fileName));
}

String ExtractFileDir(const String &fileName)
{
    qsizetype start = namePartStart(fileName);
    // A start of 0 means no delimiter at all. A start of 1 means the only delimiter leads the
    // string ("/name" gives "/"). Otherwise the delimiter is dropped: "dir/sub/name.ext" gives
    // "dir/sub".
    if (start == 0)
        return String();
    if (start == 1)
        return QStringLiteral("/");
    return fileName.left(start - 1);
}

String ExtractFileName(const String &fileName)
{
    return fileName.mid(namePartStart(fileName));
}

String ExtractFileExt(const String &fileName)
{
    qsizetype start = namePartStart(fileName);
    // A '.' before the start lies in a folder name, so "dir.d/name" gives "". For ".profile" the
    // dot equals the start, and the whole name counts as its extension.
    qsizetype dot = fileName.lastIndexOf(u'.');
    return dot >= start ? fileName.mid(dot) : String();
}

String ChangeFileExt(const String &fileName, const String &extension)
{
    qsizetype start = namePartStart(fileName);
    qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot >= start ? fileName.left(dot) : fileName) + extension;
}

String IncludeTrailingPathDelimiter(const String &path)
{
    return path.endsWith(PathDelim) ? path : path + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String &path)
{
    String p = path;
    // The size check keeps a lone "/"; "a//" becomes "a".
    while (p.size() > 1 && p.endsWith(PathDelim))
        p.chop(1);
    return p;
}

String ExpandFileName(const String &fileName)
{
    if (fileName.isEmpty())
        return String();
    // A relative name is joined to the current folder first, so cleanPath can resolve "." and ".."
    // against an absolute path.
    String abs = QDir::isAbsolutePath(fileName) ? fileName : QDir::currentPath() + PathDelim + fileName;
    String clean = QDir::cleanPath(abs);
    // cleanPath drops a trailing delimiter; a folder name given with one keeps it.
    if (fileName.endsWith(PathDelim) && !clean.endsWith(PathDelim))
        clean += PathDelim;
    return clean;
}

// ---------------------------------------------------------------- existence

bool FileExists(const String &fileName)
{
    if (fileName.isEmpty())
        return false;
    struct stat st;
    // stat follows symbolic links: a link to a file counts, while a link to a folder or a dangling
    // link does not.
    return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String &dir)
{
    if (dir.isEmpty())
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ---------------------------------------------------------------- the program

String ProgramFileName()
{
    char buf[4096];
    // readlink does not terminate the buffer, so n alone gives the length. If /proc is
    // unavailable, Qt's path is used, and without an application object the result is empty.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0)
        return QFile::decodeName(QByteArray(buf, n));
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return String();
}

String ProgramFolder()
{
    return ExtractFilePath(ProgramFileName());
}

String ParamStr(Integer index)
{
    // Index 0 skips the argument list entirely, so it works even before a QCoreApplication exists.
    if (index == 0)
        return ProgramFileName();
    if (!QCoreApplication::instance() || index < 0)
        return String();
    const QStringList args = QCoreApplication::arguments();
    return index < args.size() ? args[index] : String();
}

Integer ParamCount()
{
    if (!QCoreApplication::instance())
        return 0;
    // The argument list holds the program as its first element, hence the minus one. The max keeps
    // an empty list at 0.
    return static_cast<Integer>(std::max<qsizetype>(QCoreApplication::arguments().size() - 1, 0));
}

// ---------------------------------------------------------------- directory listings

struct TSearchRecState
{
    String folder; // with trailing delimiter, or empty for the current folder
    String pattern;
    Integer attr = 0;
    DIR *dir = nullptr;

    // The directory is closed once the last TSearchRec sharing this state lets it go.
    ~TSearchRecState()
    {
        if (dir)
            ::closedir(dir);
    }
};

namespace {

QChar foldCase(QChar c)
{
    return c.toCaseFolded();
}

// '*' any run of characters, '?' exactly one; case is ignored.
bool wildcardMatch(QStringView name, QStringView pattern)
{
    // starP is the last '*' seen and starN is the name position it last absorbed up to; on a
    // mismatch the star takes one more character. For "abc.prm" against "*.prm", the '.' fails on
    // a, b and c, then matches, and the rest follows.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "abc" matches "abc**".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Reads entries until one matches; fills rec and returns 0, or ENOENT at the end.
Integer findMatching(TSearchRec &rec)
{
    TSearchRecState *st = rec.FindHandle.get();
    // EBADF means rec holds no open listing, either because it was never started or because it was
    // already closed.
    if (!st || !st->dir)
        return EBADF;
    while (dirent *e = ::readdir(st->dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        String name = QFile::decodeName(e->d_name);
        if (!wildcardMatch(name, st->pattern))
            continue;
        QByteArray full = QFile::encodeName(st->folder + name);
        struct stat sb;
        // The lstat fallback still lists a dangling symbolic link, which stat cannot follow.
        if (::stat(full.constData(), &sb) != 0 && ::lstat(full.constData(), &sb) != 0)
            continue; // vanished meanwhile
        Integer attr = 0;
        if (S_ISDIR(sb.st_mode))
            attr |= faDirectory;
        else if (!S_ISREG(sb.st_mode))
            attr |= faSysFile;
        if (name.startsWith(u'.'))
            attr |= faHidden;
        if (::access(full.constData(), W_OK) != 0)
            attr |= faReadOnly;
        // faNormal is set only when none of the directory, system, hidden or read-only flags were
        // set. faSymLink is added after this check, so it can accompany faNormal.
        if (attr == 0)
            attr = faNormal;
        struct stat lb;
        if (::lstat(full.constData(), &lb) == 0 && S_ISLNK(lb.st_mode))
            attr |= faSymLink;
        const Integer special = faDirectory | faHidden | faSysFile | faVolumeID;
        // Flags in the special set that attr lacks exclude the entry. With attr = faDirectory, a
        // ".git" folder (faDirectory | faHidden) is still skipped.
        if ((attr & special & ~st->attr) != 0)
            continue;
        rec.Name = name;
        rec.Size = S_ISDIR(sb.st_mode) ? 0 : static_cast<Int64>(sb.st_size);
        rec.Attr = attr;
        rec.Time = static_cast<Int64>(sb.st_mtime);
        return 0;
    }
    return ENOENT;
}

} // namespace

Integer FindFirst(const String &path, Integer attr, TSearchRec &rec)
{
    // Reusing a rec drops any listing it already held.
    FindClose(rec);
    auto st = std::make_shared<TSearchRecState>();
    st->folder = ExtractFilePath(path);
    st->pattern = ExtractFileName(path);
    st->attr = attr;
    // An empty folder part means the current folder. The temporary QByteArray lives until the call
    // returns, so its pointer stays valid.
    st->dir = ::opendir(st->folder.isEmpty() ? "." : QFile::encodeName(st->folder).constData());
    if (!st->dir)
        return errno ? errno : ENOENT;
    rec.FindHandle = st;
    Integer r = findMatching(rec);
    // On failure rec is left without a handle, so a following FindNext returns EBADF rather than
    // reading on.
    if (r != 0)
        FindClose(rec);
    return r;
}

Integer FindNext(TSearchRec &rec)
{
    // Reaching the end does not close the listing: it stays open until FindClose or the next
    // FindFirst.
    Integer r = findMatching(rec);
    return r;
}

void FindClose(TSearchRec &rec)
{
    // This drops only this rec's share; copies of the rec share the same state and advance
    // together.
    rec.FindHandle.reset();
}
