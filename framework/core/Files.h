// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// File names and the file system: name parts, existence tests, directory
// listings with wildcards, and the folder of the running program.
// The path delimiter is '/' only ('\\' may be part of a file name here).
#include "framework/core/Types.h"
#include <memory>

inline constexpr QChar PathDelim = u'/';

// "dir/sub/name.ext" -> "dir/sub/" (the delimiter kept), "name.ext" -> "".
String ExtractFilePath(const String &fileName);
// "dir/sub/name.ext" -> "dir/sub" (no trailing delimiter, except for "/").
String ExtractFileDir(const String &fileName);
// "dir/sub/name.ext" -> "name.ext".
String ExtractFileName(const String &fileName);
// "dir/name.ext" -> ".ext"; "" when the name part has no '.'.
String ExtractFileExt(const String &fileName);
// Replaces (or adds, or with "" removes) the extension of the name part.
String ChangeFileExt(const String &fileName, const String &extension);
String IncludeTrailingPathDelimiter(const String &path);
String ExcludeTrailingPathDelimiter(const String &path);
// Absolute, normalised path ("." and ".." resolved) against the current folder.
String ExpandFileName(const String &fileName);

// True for an existing file that is not a folder.
bool FileExists(const String &fileName);
bool DirectoryExists(const String &dir);

// The running program's file and folder ("/path/to/" with the delimiter).
String ProgramFileName();
String ProgramFolder();
// ParamStr(0) is the program's file name, ParamStr(i) the i-th argument
// (empty when absent); ParamCount the number of arguments.
String ParamStr(Integer index);
Integer ParamCount();

// ---------------------------------------------------------------- directory listings

// File attributes (faReadOnly for files without write permission, faHidden
// for names starting with '.', faDirectory for folders).
inline constexpr Integer faReadOnly = 0x01;
inline constexpr Integer faHidden = 0x02;
inline constexpr Integer faSysFile = 0x04;
inline constexpr Integer faVolumeID = 0x08;
inline constexpr Integer faDirectory = 0x10;
inline constexpr Integer faArchive = 0x20;
inline constexpr Integer faNormal = 0x80;
inline constexpr Integer faSymLink = 0x400;
inline constexpr Integer faAnyFile = 0x1FF;

struct TSearchRecState;

struct TSearchRec
{
    String Name;      // entry name, without the folder
    Int64 Size = 0;   // bytes (0 for folders)
    Integer Attr = 0; // fa... flags
    Int64 Time = 0;   // last modification, seconds since 1970-01-01 UTC
    std::shared_ptr<TSearchRecState> FindHandle;
};

// FindFirst(path, attr, rec): path is a folder part and a name pattern with
// '*' and '?' ("Styles/*.prm"); the pattern ignores case. Entries are returned
// in the order the file system lists them ("." and ".." are never returned).
// attr names the special entries wanted besides ordinary files: an entry
// matches when each of its faDirectory, faHidden, faSysFile and faVolumeID
// flags is in attr (faReadOnly, faArchive and faNormal never exclude).
// Returns 0 on success, else an error number (ENOENT when nothing matches).
Integer FindFirst(const String &path, Integer attr, TSearchRec &rec);
Integer FindNext(TSearchRec &rec);
void FindClose(TSearchRec &rec);
