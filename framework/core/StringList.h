// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// String lists: TStrings (the abstract list of lines with optional objects,
// its text forms, name=value access and file loading) and TStringList (the
// concrete list: sorting, duplicates, change events).
//
// Sections: TStrings - TStringList
#include "framework/core/Classes.h"
#include "framework/core/Encoding.h"
#include <QStringList>
#include <functional>
#include <vector>

class TStream;

// The line break Text and SaveToFile write after each line: this platform's
// LF, so that positions in Text match those of the text widgets.
inline const String sLineBreak = QStringLiteral("\n");

// The lines of a text, as views into it: CR LF, LF or CR ends a line, and a
// final line break adds no empty line (the lines TStrings::SetText makes).
std::vector<QStringView> TextLines(QStringView text);

// ---------------------------------------------------------------- TStrings

class TStrings : public TPersistent
{
public:
    // ---- the list proper (implemented by descendants)
    virtual Integer Count() const = 0;
    virtual String Get(Integer index) const = 0;
    virtual void Put(Integer index, const String &s);
    virtual TObject *GetObject(Integer index) const;
    virtual void PutObject(Integer index, TObject *object);
    virtual void Insert(Integer index, const String &s) = 0;
    virtual void InsertObject(Integer index, const String &s, TObject *object);
    virtual void Delete(Integer index) = 0;
    virtual void Clear() = 0;

    // ---- built on the above
    // Appends (or, in a sorted list, inserts at the sorted place); returns the index.
    virtual Integer Add(const String &s);
    virtual Integer AddObject(const String &s, TObject *object);
    void Append(const String &s) { Add(s); }
    virtual void AddStrings(const TStrings &strings);
    void AddStrings(const QStringList &strings);
    // Index of the first line equal to s (CompareStrings = 0), or -1.
    virtual Integer IndexOf(const String &s) const;
    Integer IndexOfName(const String &name) const;
    Integer IndexOfObject(const TObject *object) const;
    virtual void Exchange(Integer index1, Integer index2);
    virtual void Move(Integer curIndex, Integer newIndex);
    bool Equals(const TStrings &other) const;

    String Strings(Integer index) const { return Get(index); }
    void SetStrings(Integer index, const String &s) { Put(index, s); }
    String operator[](Integer index) const { return Get(index); }
    TObject *Objects(Integer index) const { return GetObject(index); }
    void SetObjects(Integer index, TObject *object) { PutObject(index, object); }

    // Lines joined, each followed by LineBreak. SetText splits at CR LF, LF or
    // CR; a final line break adds no empty line.
    virtual String Text() const;
    virtual void SetText(const String &text);
    QStringList ToStringList() const;

    // Lines separated by Delimiter (',' for CommaText); a line holding the
    // delimiter, the quote char, a blank or a control character is quoted
    // (quote chars doubled). The setter splits at the delimiter and, unless
    // StrictDelimiter, also at blanks and control characters outside quotes.
    String DelimitedText() const;
    void SetDelimitedText(const String &text);
    String CommaText() const;
    void SetCommaText(const String &text);
    QChar Delimiter() const { return delimiter_; }
    void SetDelimiter(QChar c) { delimiter_ = c; }
    QChar QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar c) { quoteChar_ = c; }
    bool StrictDelimiter() const { return strictDelimiter_; }
    void SetStrictDelimiter(bool value) { strictDelimiter_ = value; }
    const String &LineBreak() const { return lineBreak_; }
    void SetLineBreak(const String &value) { lineBreak_ = value; }

    // name=value lines. Names(i) is the text before the first separator ("" when
    // there is none); Values(name) the text after it in the first line whose
    // name matches case-insensitively ("" when none). SetValues replaces that
    // line, adds one when absent, and deletes it when value is empty.
    QChar NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(QChar c) { nameValueSeparator_ = c; }
    String Names(Integer index) const;
    String Values(const String &name) const;
    void SetValues(const String &name, const String &value);
    String ValueFromIndex(Integer index) const;
    void SetValueFromIndex(Integer index, const String &value);

    // Update bracket: changes inside it are reported once, at the final EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    Integer UpdateCount() const { return updateCount_; }

    // Replaces the lines with the text of the stream (from its position to its
    // end) or file: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE;
    // without one the bytes are read in `encoding` when one is given, else
    // as UTF-8 when they are valid UTF-8 and in the ANSI code page otherwise
    // (GuessTextEncoding). Encoding() then tells what was used. Files are
    // opened for reading with full sharing; errors are the file stream's
    // (EFOpenError).
    virtual void LoadFromStream(TStream &stream);
    virtual void LoadFromStream(TStream &stream, TTextEncoding encoding);
    virtual void LoadFromFile(const String &fileName);
    virtual void LoadFromFile(const String &fileName, TTextEncoding encoding);
    // Writes Text. Without an encoding the list's Encoding() is used; when that
    // is the ANSI code page but a line holds a character it lacks, the text is
    // written as UTF-8 with a byte-order mark instead, so nothing is lost.
    // UTF encodings are written with their byte-order mark, except UTF-8 text
    // that was read without one and is written back without an encoding.
    virtual void SaveToStream(TStream &stream);
    virtual void SaveToStream(TStream &stream, TTextEncoding encoding);
    virtual void SaveToFile(const String &fileName);
    virtual void SaveToFile(const String &fileName, TTextEncoding encoding);
    TTextEncoding Encoding() const { return encoding_; }

    // Copies lines and objects from another TStrings (inside an update bracket).
    void Assign(TPersistent *Source) override;

protected:
    // Equality and order of lines for IndexOf, Find and sorting; TStrings
    // uses AnsiCompareText.
    virtual Integer CompareStrings(const String &a, const String &b) const;
    // Called with true at the first BeginUpdate and false at the last EndUpdate.
    virtual void SetUpdateState(bool updating);
    [[noreturn]] static void Error(const String &message, Integer index);

private:
    Integer updateCount_ = 0;
    QChar delimiter_ = u',';
    QChar quoteChar_ = u'"';
    QChar nameValueSeparator_ = u'=';
    bool strictDelimiter_ = false;
    String lineBreak_ = sLineBreak;
    TTextEncoding encoding_ = teANSI;
    bool writeMark_ = true;
};

// ---------------------------------------------------------------- TStringList

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// Compares the lines at two indices: negative, 0 or positive.
using TStringListSortCompare = std::function<Integer(TStringList *List, Integer Index1, Integer Index2)>;

class TStringList : public TStrings
{
public:
    TStringList() = default;
    explicit TStringList(bool ownsObjects) : ownsObjects_(ownsObjects) {}
    // Frees the objects when OwnsObjects.
    ~TStringList() override;

    Integer Count() const override { return static_cast<Integer>(items_.size()); }
    String Get(Integer index) const override;
    // Raises EStringListError "Operation not allowed on sorted list" when Sorted.
    void Put(Integer index, const String &s) override;
    TObject *GetObject(Integer index) const override;
    void PutObject(Integer index, TObject *object) override;
    // Raises EStringListError "Operation not allowed on sorted list" when Sorted.
    void Insert(Integer index, const String &s) override;
    void InsertObject(Integer index, const String &s, TObject *object) override;
    void Delete(Integer index) override;
    void Clear() override;
    // Sorted lists insert at the sorted place and apply Duplicates: dupIgnore
    // returns the index of the existing line, dupError raises EStringListError
    // "String list does not allow duplicates".
    Integer Add(const String &s) override;
    Integer AddObject(const String &s, TObject *object) override;
    // Sorted lists use Find.
    Integer IndexOf(const String &s) const override;
    void Exchange(Integer index1, Integer index2) override;

    // Binary search of a sorted list: true when found; index is the position
    // of the first equal line, or where s would be inserted.
    virtual bool Find(const String &s, Integer &index) const;
    // Quick-sort: middle element as pivot, not stable.
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare &compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    // Case-sensitive lists compare with AnsiCompareStr, others with AnsiCompareText.
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool value) { ownsObjects_ = value; }
    Integer Capacity() const { return static_cast<Integer>(items_.capacity()); }
    void SetCapacity(Integer value);

    // OnChanging before and OnChange after every change, outside update
    // brackets; one pair per bracket (at its start and its final end).
    const TNotifyEvent &OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent &e) { onChange_ = e; }
    const TNotifyEvent &OnChanging() const { return onChanging_; }
    void SetOnChanging(const TNotifyEvent &e) { onChanging_ = e; }

protected:
    Integer CompareStrings(const String &a, const String &b) const override;
    void SetUpdateState(bool updating) override;
    virtual void Changed();
    virtual void Changing();

private:
    struct Entry
    {
        String s;
        TObject *object = nullptr;
    };
    void insertItem(Integer index, const String &s, TObject *object);
    void quickSort(Integer l, Integer r, const TStringListSortCompare &compare);

    std::vector<Entry> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    bool ownsObjects_ = false;
    TDuplicates duplicates_ = dupIgnore;
    TNotifyEvent onChange_;
    TNotifyEvent onChanging_;
};
