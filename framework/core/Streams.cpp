// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Streams.h"
#include "framework/core/Files.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------- TStream

Int64 TStream::Size()
{
    // The end is found by seeking there, and the earlier position is then restored, so callers see
    // no move.
    Int64 pos = Seek(0, soCurrent);
    Int64 end = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return end;
}

void TStream::SetSize(Int64)
{
    // The base stream has a fixed size; only subclasses that override this can resize.
    throw EStreamError(QStringLiteral("Stream size cannot be changed"));
}

void TStream::ReadBuffer(void *buffer, Int64 count)
{
    auto *p = static_cast<char *>(buffer);
    // Read may return fewer bytes than asked, so the loop keeps going until count is met; a result
    // of 0 or less (end of data or an error) raises EReadError instead of looping forever.
    while (count > 0) {
        Int64 n = Read(p, count);
        if (n <= 0)
            throw EReadError(QStringLiteral("Stream read error"));
        p += n;
        count -= n;
    }
}

void TStream::WriteBuffer(const void *buffer, Int64 count)
{
    auto *p = static_cast<const char *>(buffer);
    // Same loop for writing: partial writes continue, and a result of 0 or less raises
    // EWriteError.
    while (count > 0) {
        Int64 n = Write(p, count);
        if (n <= 0)
            throw EWriteError(QStringLiteral("Stream write error"));
        p += n;
        count -= n;
    }
}

Int64 TStream::CopyFrom(TStream &source, Int64 count)
{
    // Count 0 means the whole source, so the source is rewound first and its earlier position is
    // lost.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const Int64 total = count;
    char buf[65536];
    while (count > 0) {
        // Copies go in chunks of at most 65536 bytes: 150000 bytes move as 65536, 65536 and 18928.
        Int64 n = std::min<Int64>(count, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        count -= n;
    }
    return total;
}

QByteArray TStream::ReadToEnd()
{
    QByteArray out;
    Int64 pos = Position();
    Int64 size = Size();
    // Size only sizes the reservation; reading goes on until Read returns 0, so the result does
    // not depend on Size being exact.
    if (size > pos)
        out.reserve(static_cast<qsizetype>(size - pos));
    char buf[65536];
    for (;;) {
        Int64 n = Read(buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, static_cast<qsizetype>(n));
    }
    return out;
}

// ---------------------------------------------------------------- TFileStream

namespace {

// The system's text for an error number, always in English ("No such file or
// directory"), like the rest of the framework's messages, whatever locale the
// application set.
String errorText(int err)
{
    // The C locale is made once and kept; if newlocale fails, the message comes from strerror in
    // the current locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const char *text = cLocale ? strerror_l(err, cLocale) : std::strerror(err);
    return QString::fromLocal8Bit(text);
}

} // namespace

TFileStream::TFileStream(const String &fileName, Word mode) : fileName_(fileName)
{
    // fmCreate fills the whole high byte, while share modes sit in the low byte, so fmCreate
    // combined with a share mode still creates.
    const bool create = (mode & 0xFF00) == fmCreate;
    // O_CLOEXEC keeps the descriptor from passing into child processes that are started with exec.
    int flags = O_CLOEXEC;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        // Only the low two bits choose the access; the share bits are not used, and the value 3
        // falls to read-only.
        switch (mode & 0x3) {
        case fmOpenWrite:
            flags |= O_WRONLY;
            break;
        case fmOpenReadWrite:
            flags |= O_RDWR;
            break;
        default:
            // Opening a named pipe for reading waits for a writer, which may
            // never come; opened without waiting, a pipe nobody writes to
            // reads as empty (see below).
            flags |= O_RDONLY | O_NONBLOCK;
        }
    }
    const QByteArray path = QFile::encodeName(fileName);
    int err = 0;
    // An empty name is reported as "no such file" without calling open.
    if (fileName.isEmpty()) {
        err = ENOENT;
    } else {
        // Mode 0666 applies only when the file is created, and the process umask still filters it.
        fd_ = ::open(path.constData(), flags, 0666);
        if (fd_ < 0) {
            err = errno;
        } else {
            // Reading a folder fails only at the first read on this system; the
            // original refuses to open it, and so do we.
            struct stat st;
            if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
                err = EISDIR;
                ::close(fd_);
                fd_ = -1;
            } else if (flags & O_NONBLOCK) {
                // Reads wait again: for a pipe, on the bytes of a writer that
                // is there; without one they end at once.
                ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
            }
        }
    }
    // fd_ is -1 after every failure (empty name, open error or folder), so this one check covers
    // them all.
    if (fd_ < 0) {
        const String reason = errorText(err);
        // The message carries the expanded path, e.g. Cannot open file "/tmp/a.txt". No such file
        // or directory.
        const String full = ExpandFileName(fileName);
        if (create)
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(full, reason));
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason));
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Int64 TFileStream::Read(void *buffer, Int64 count)
{
    if (count <= 0)
        return 0;
    for (;;) {
        ssize_t n = ::read(fd_, buffer, static_cast<size_t>(count));
        // A read cut short by a signal is retried; any other error reports 0 bytes, which
        // ReadBuffer turns into EReadError.
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? 0 : n;
    }
}

Int64 TFileStream::Write(const void *buffer, Int64 count)
{
    if (count <= 0)
        return 0;
    for (;;) {
        ssize_t n = ::write(fd_, buffer, static_cast<size_t>(count));
        // Writes interrupted by a signal are retried the same way; other errors report 0, and
        // WriteBuffer raises EWriteError.
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? 0 : n;
    }
}

Int64 TFileStream::Seek(Int64 offset, TSeekOrigin origin)
{
    // Maps the origin to lseek's whence; a failed seek returns -1 rather than throwing.
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    return r < 0 ? -1 : static_cast<Int64>(r);
}

void TFileStream::SetSize(Int64 newSize)
{
    Int64 pos = Position();
    // Negative sizes are refused before ftruncate is called; both failures raise EStreamError
    // naming the file.
    if (newSize < 0 || ::ftruncate(fd_, static_cast<off_t>(newSize)) != 0)
        throw EStreamError(
            QStringLiteral("Cannot change the size of file \"%1\". %2").arg(fileName_, errorText(errno)));
    // A position past the new end is pulled back to it, as TMemoryStream does.
    if (pos > newSize)
        Seek(newSize, soBeginning);
}

// ---------------------------------------------------------------- TMemoryStream

Int64 TMemoryStream::Read(void *buffer, Int64 count)
{
    // The position may lie past the end after a Seek; reading there returns 0.
    if (count <= 0 || position_ >= data_.size())
        return 0;
    // With 10 bytes, position 7 and count 5, three bytes are copied and the position becomes 10.
    Int64 n = std::min<Int64>(count, data_.size() - position_);
    std::memcpy(buffer, data_.constData() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

Int64 TMemoryStream::Write(const void *buffer, Int64 count)
{
    if (count <= 0)
        return 0;
    Int64 end = position_ + count;
    // Writing past the end grows the array with zeros first: size 4, position 6 and 3 bytes give
    // size 9, with bytes 4 and 5 zero.
    if (end > data_.size())
        data_.resize(static_cast<qsizetype>(end), '\0');
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

Int64 TMemoryStream::Seek(Int64 offset, TSeekOrigin origin)
{
    Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : data_.size();
    Int64 p = base + offset;
    // Positions beyond the end are allowed (a write there fills the gap with
    // zeros); before the start is not.
    if (p < 0)
        return -1;
    position_ = p;
    return position_;
}

void TMemoryStream::SetSize(Int64 newSize)
{
    if (newSize < 0)
        throw EStreamError(QStringLiteral("Invalid stream size (%1)").arg(newSize));
    // Growing pads with zero bytes; shrinking drops the tail.
    data_.resize(static_cast<qsizetype>(newSize), '\0');
    if (position_ > newSize)
        position_ = newSize;
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream &stream)
{
    // The whole source is taken from its start, whatever position it had.
    stream.SetPosition(0);
    QByteArray bytes = stream.ReadToEnd();
    data_ = std::move(bytes);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const String &fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(f);
}

void TMemoryStream::SaveToStream(TStream &stream)
{
    stream.WriteBuffer(data_.constData(), data_.size());
}

void TMemoryStream::SaveToFile(const String &fileName)
{
    // fmCreate empties an existing file, so the file ends up holding exactly these bytes.
    TFileStream f(fileName, fmCreate);
    SaveToStream(f);
}

// ---------------------------------------------------------------- TStringStream

TStringStream::TStringStream(const String &text, TTextEncoding encoding) : encoding_(encoding)
{
    // The text is encoded once here; DataString decodes the whole array again on each call.
    data_ = EncodeText(text, encoding);
}

TStringStream::TStringStream(const QByteArray &bytes, TTextEncoding encoding) : encoding_(encoding)
{
    data_ = bytes;
}

String TStringStream::DataString() const
{
    return DecodeText(data_, encoding_);
}

void TStringStream::WriteString(const String &text)
{
    QByteArray b = EncodeText(text, encoding_);
    WriteBuffer(b.constData(), b.size());
}

String TStringStream::ReadString(Int64 count)
{
    // count is in bytes of the stream's encoding, not in characters.
    if (count <= 0 || position_ >= data_.size())
        return String();
    Int64 n = std::min<Int64>(count, data_.size() - position_);
    String s = DecodeText(data_.constData() + position_, static_cast<qsizetype>(n), encoding_);
    position_ += n;
    return s;
}
