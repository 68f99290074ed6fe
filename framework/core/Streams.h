// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Byte streams: the TStream base, files (TFileStream), memory
// (TMemoryStream) and text in memory (TStringStream).
//
// Sections: TStream - TFileStream - TMemoryStream - TStringStream
#include "framework/core/Classes.h"
#include "framework/core/Encoding.h"
#include <QByteArray>

// ---------------------------------------------------------------- TStream

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject
{
public:
    // Read up to count bytes into buffer; returns the number read (0 at the end).
    virtual Int64 Read(void *buffer, Int64 count) = 0;
    // Write count bytes; returns the number written.
    virtual Int64 Write(const void *buffer, Int64 count) = 0;
    // Moves the position; returns the new position.
    virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

    Int64 Position() { return Seek(0, soCurrent); }
    void SetPosition(Int64 pos) { Seek(pos, soBeginning); }
    virtual Int64 Size();
    // Raises EStreamError when the stream cannot change its size.
    virtual void SetSize(Int64 newSize);

    // Exactly count bytes or EReadError "Stream read error" /
    // EWriteError "Stream write error".
    void ReadBuffer(void *buffer, Int64 count);
    void WriteBuffer(const void *buffer, Int64 count);
    // Copies count bytes from source's position; count 0 copies the whole
    // source from its beginning. Returns the number of bytes copied.
    Int64 CopyFrom(TStream &source, Int64 count);

    // The bytes from the position to the end (convenience for text loading).
    QByteArray ReadToEnd();
};

// ---------------------------------------------------------------- TFileStream

// Open modes: an access mode ORed with a share mode, or fmCreate.
// Share modes are accepted for compatibility; this system does not lock files,
// so every file is shared fully.
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;
// Creates the file, or empties an existing one; open for reading and writing.
inline constexpr Word fmCreate = 0xFF00;

class TFileStream : public TStream
{
public:
    // Raises EFOpenError "Cannot open file "<full path>". <reason>" or, with
    // fmCreate, EFCreateError "Cannot create file "<full path>". <reason>";
    // a folder cannot be opened ("Is a directory").
    TFileStream(const String &fileName, Word mode);
    ~TFileStream() override;

    Int64 Read(void *buffer, Int64 count) override;
    Int64 Write(const void *buffer, Int64 count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    void SetSize(Int64 newSize) override;
    const String &FileName() const { return fileName_; }

private:
    String fileName_;
    int fd_ = -1;
};

// ---------------------------------------------------------------- TMemoryStream

class TMemoryStream : public TStream
{
public:
    Int64 Read(void *buffer, Int64 count) override;
    Int64 Write(const void *buffer, Int64 count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    Int64 Size() override { return data_.size(); }
    // Growing fills with zero bytes; the position stays unless beyond the end.
    void SetSize(Int64 newSize) override;

    void Clear();
    // Replaces the contents with the whole of stream / file; position 0.
    void LoadFromStream(TStream &stream);
    void LoadFromFile(const String &fileName);
    // Writes the whole contents.
    void SaveToStream(TStream &stream);
    void SaveToFile(const String &fileName);

    char *Memory() { return data_.data(); }
    const QByteArray &Bytes() const { return data_; }

protected:
    QByteArray data_;
    Int64 position_ = 0;
};

// ---------------------------------------------------------------- TStringStream

// A memory stream over the bytes of a text in one encoding (the ANSI code page
// by default, as in the original; characters it lacks become '?').
class TStringStream : public TMemoryStream
{
public:
    explicit TStringStream(const String &text = String(), TTextEncoding encoding = teANSI);
    explicit TStringStream(const QByteArray &bytes, TTextEncoding encoding = teANSI);

    // The whole contents decoded in the stream's encoding.
    String DataString() const;
    TTextEncoding Encoding() const { return encoding_; }
    // Writes the text's bytes at the position.
    void WriteString(const String &text);
    // Reads up to count bytes from the position and decodes them.
    String ReadString(Int64 count);

private:
    TTextEncoding encoding_;
};
