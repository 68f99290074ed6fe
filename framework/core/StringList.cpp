// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Sections: TStrings (list basics, text forms, name=value, update bracket,
// files and streams, assignment) - TStringList
#include "framework/core/StringList.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"
#include <QScopedValueRollback>
#include <utility>

namespace {

// Error fills %1 with the index; the other two messages have no placeholder and are passed through
// unchanged.
const String kIndexError = QStringLiteral("List index out of bounds (%1)");
const String kSortedError = QStringLiteral("Operation not allowed on sorted list");
const String kDuplicateError = QStringLiteral("String list does not allow duplicates");

} // namespace

// ---------------------------------------------------------------- TStrings: list basics

void TStrings::Error(const String &message, Integer index)
{
    // Error always throws, so callers do not return after calling it; index 7 gives "List index
    // out of bounds (7)".
    throw EStringListError(message.contains(QLatin1String("%1")) ? message.arg(index) : message);
}

void TStrings::Put(Integer index, const String &s)
{
    // The bracket groups the delete and the insert into one update for listeners; End closes it on
    // the normal path.
    TUpdateBracket<TStrings> bracket(this);
    // The object is fetched before Delete so it can be attached again to the new string at the
    // same index.
    TObject *object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
    bracket.End();
}

// The base list stores no objects: GetObject gives null and PutObject drops the pointer; lists
// that hold objects override both.
TObject *TStrings::GetObject(Integer) const
{
    return nullptr;
}

void TStrings::PutObject(Integer, TObject *) {}

void TStrings::InsertObject(Integer index, const String &s, TObject *object)
{
    Insert(index, s);
    PutObject(index, object);
}

Integer TStrings::Add(const String &s)
{
    // Appends by inserting at Count; TStringList overrides Add so that a sorted list places the
    // line by order.
    Integer index = Count();
    Insert(index, s);
    return index;
}

Integer TStrings::AddObject(const String &s, TObject *object)
{
    Integer index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings &strings)
{
    // Lines are copied one at a time with their objects, all inside one update.
    TUpdateBracket<TStrings> bracket(this);
    const Integer n = strings.Count(); // fixed: adding a list to itself doubles it once
    for (Integer i = 0; i < n; ++i)
        AddObject(strings.Get(i), strings.GetObject(i));
    bracket.End();
}

void TStrings::AddStrings(const QStringList &strings)
{
    TUpdateBracket<TStrings> bracket(this);
    for (const String &s : strings)
        Add(s);
    bracket.End();
}

Integer TStrings::IndexOf(const String &s) const
{
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

Integer TStrings::IndexOfName(const String &name) const
{
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i) {
        String s = Get(i);
        // Only the first separator splits name from value: "a=b=c" has the name "a". A line
        // without a separator has no name and never matches.
        qsizetype p = s.indexOf(nameValueSeparator_);
        if (p >= 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

Integer TStrings::IndexOfObject(const TObject *object) const
{
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

void TStrings::Exchange(Integer index1, Integer index2)
{
    TUpdateBracket<TStrings> bracket(this);
    // Both strings and objects are read before any write. Put keeps each index's old object, so
    // the objects are swapped afterwards.
    String s1 = Get(index1), s2 = Get(index2);
    TObject *o1 = GetObject(index1), *o2 = GetObject(index2);
    Put(index1, s2);
    Put(index2, s1);
    PutObject(index1, o2);
    PutObject(index2, o1);
    bracket.End();
}

void TStrings::Move(Integer curIndex, Integer newIndex)
{
    // The same index is a no-op and sends no change notification.
    if (curIndex == newIndex)
        return;
    TUpdateBracket<TStrings> bracket(this);
    String s = Get(curIndex);
    TObject *object = GetObject(curIndex);
    // After Delete the later lines move up, and newIndex counts in the shorter list: Move(0, 2) on
    // [a, b, c] gives [b, c, a].
    Delete(curIndex);
    InsertObject(newIndex, s, object);
    bracket.End();
}

bool TStrings::Equals(const TStrings &other) const
{
    const Integer n = Count();
    if (n != other.Count())
        return false;
    for (Integer i = 0; i < n; ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

Integer TStrings::CompareStrings(const String &a, const String &b) const
{
    return AnsiCompareText(a, b);
}

// ---------------------------------------------------------------- TStrings: text forms

String TStrings::Text() const
{
    String out;
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i) {
        out += Get(i);
        // Every line, the last one included, is followed by lineBreak_; an empty list gives an
        // empty string.
        out += lineBreak_;
    }
    return out;
}

std::vector<QStringView> TextLines(QStringView text)
{
    std::vector<QStringView> lines;
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    // CR, LF and CRLF each end a line, and a trailing break adds no empty line: "a\r\nb\n" gives a
    // and b, while "a\n\nb" gives a, an empty line and b.
    for (qsizetype i = 0; i < n;) {
        const qsizetype start = i;
        while (i < n && p[i] != u'\r' && p[i] != u'\n')
            ++i;
        // The views point into text and are valid only while it lives; SetText copies each one
        // into its own string at once.
        lines.emplace_back(p + start, i - start);
        if (i < n && p[i] == u'\r')
            ++i;
        if (i < n && p[i] == u'\n')
            ++i;
    }
    return lines;
}

void TStrings::SetText(const String &text)
{
    TUpdateBracket<TStrings> bracket(this);
    Clear();
    for (QStringView line : TextLines(text))
        Add(line.toString());
    bracket.End();
}

QStringList TStrings::ToStringList() const
{
    QStringList out;
    const Integer n = Count();
    out.reserve(n);
    for (Integer i = 0; i < n; ++i)
        out << Get(i);
    return out;
}

String TStrings::DelimitedText() const
{
    const Integer n = Count();
    // A single empty line is written as two quote chars, so it reads back as one empty line rather
    // than as an empty list.
    if (n == 1 && Get(0).isEmpty())
        return String(2, quoteChar_);
    String out;
    for (Integer i = 0; i < n; ++i) {
        String s = Get(i);
        bool quote = false;
        for (QChar c : s)
            if (c == quoteChar_ || c == delimiter_ || (!strictDelimiter_ && c.unicode() <= u' ')) {
                quote = true;
                break;
            }
        if (quote) {
            // Quote chars inside the line are doubled: with double quotes, x"y becomes "x""y".
            s.replace(quoteChar_, String(2, quoteChar_));
            s = quoteChar_ + s + quoteChar_;
        }
        if (i > 0)
            out += delimiter_;
        out += s;
    }
    return out;
}

void TStrings::SetDelimitedText(const String &text)
{
    TUpdateBracket<TStrings> bracket(this);
    Clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto isBlank = [&](qsizetype i) { return i < n && text[i].unicode() <= u' '; };
    auto skipBlanks = [&]() {
        if (!strictDelimiter_)
            while (isBlank(p))
                ++p;
    };
    // When not strict, blanks around items are skipped and a blank also ends an unquoted item, so
    // "a b" gives two lines.
    skipBlanks();
    while (p < n) {
        String s;
        if (text[p] == quoteChar_) {
            // Quoted: doubled quote chars stand for one; an unterminated quote
            // runs to the end.
            ++p;
            while (p < n) {
                if (text[p] == quoteChar_) {
                    // A doubled quote char inside quotes stands for one quote char; a single one
                    // closes the item.
                    if (p + 1 < n && text[p + 1] == quoteChar_) {
                        s += quoteChar_;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p++];
            }
        } else {
            qsizetype start = p;
            // An unquoted item runs to the delimiter, or also to a blank when not strict.
            while (p < n && text[p] != delimiter_ && (strictDelimiter_ || text[p].unicode() > u' '))
                ++p;
            s = text.mid(start, p - start);
        }
        Add(s);
        skipBlanks();
        // A delimiter separates two items, so "a,,b" gives a, an empty line and b. A delimiter as
        // the very last char adds a final empty line: "a," gives a and an empty line.
        if (p < n && text[p] == delimiter_) {
            if (p + 1 == n)
                Add(String());
            ++p;
            skipBlanks();
        }
    }
    bracket.End();
}

String TStrings::CommaText() const
{
    // The list's own settings are back on every way out, also when a line
    // cannot be read.
    auto *self = const_cast<TStrings *>(this);
    // CommaText always uses comma, double quote and blank splitting, whatever the list's own
    // settings are.
    const QScopedValueRollback delimiter(self->delimiter_, QChar(u','));
    const QScopedValueRollback quoteChar(self->quoteChar_, QChar(u'"'));
    const QScopedValueRollback strict(self->strictDelimiter_, false);
    return DelimitedText();
}

void TStrings::SetCommaText(const String &text)
{
    // Reading comma text uses the same fixed settings; the list's own settings are restored when
    // this returns.
    const QScopedValueRollback delimiter(delimiter_, QChar(u','));
    const QScopedValueRollback quoteChar(quoteChar_, QChar(u'"'));
    const QScopedValueRollback strict(strictDelimiter_, false);
    SetDelimitedText(text);
}

// ---------------------------------------------------------------- TStrings: name=value

String TStrings::Names(Integer index) const
{
    String s = Get(index);
    qsizetype p = s.indexOf(nameValueSeparator_);
    // A line with no separator has an empty name.
    return p >= 0 ? s.left(p) : String();
}

String TStrings::Values(const String &name) const
{
    Integer i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : String();
}

void TStrings::SetValues(const String &name, const String &value)
{
    Integer i = IndexOfName(name);
    // An empty value deletes the name's line. A new name gets a line appended: SetValues("k", "1")
    // on an empty list gives ["k=1"], and SetValues("k", "") then empties it again.
    if (!value.isEmpty()) {
        if (i < 0)
            i = Add(String());
        // Put rewrites the whole line, so the name takes the spelling passed here.
        Put(i, name + nameValueSeparator_ + value);
    } else if (i >= 0) {
        Delete(i);
    }
}

String TStrings::ValueFromIndex(Integer index) const
{
    String s = Get(index);
    qsizetype p = s.indexOf(nameValueSeparator_);
    return p >= 0 ? s.mid(p + 1) : String();
}

void TStrings::SetValueFromIndex(Integer index, const String &value)
{
    if (!value.isEmpty()) {
        if (index < 0)
            index = Add(String());
        // Names keeps the existing name; for a newly added empty line it is empty, so the result
        // is "=value".
        Put(index, Names(index) + nameValueSeparator_ + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

// ---------------------------------------------------------------- TStrings: update bracket

void TStrings::BeginUpdate()
{
    // Only the outermost BeginUpdate changes the state. Begin, Begin, End, End calls
    // SetUpdateState(true) once and SetUpdateState(false) once.
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (updateCount_ <= 0)
        return;
    if (--updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

// ---------------------------------------------------------------- TStrings: files and streams

void TStrings::LoadFromStream(TStream &stream)
{
    // Read and decode first, so that a failing stream leaves the lines as they were.
    TTextEncoding encoding = teANSI;
    bool mark = false;
    // DecodeTextFile reports the encoding it found and whether a byte-order mark was present.
    const String text = DecodeTextFile(stream.ReadToEnd(), &encoding, &mark);
    TUpdateBracket<TStrings> bracket(this);
    SetText(text);
    encoding_ = encoding;
    // UTF-8 read without a mark is saved without one.
    writeMark_ = mark || encoding != teUTF8;
    bracket.End();
}

void TStrings::LoadFromStream(TStream &stream, TTextEncoding encoding)
{
    // Read and decode first, so that a failing stream leaves the lines as they were.
    const QByteArray bytes = stream.ReadToEnd();
    qsizetype bom = 0;
    // bom receives the length of any byte-order mark, so the mark is not decoded as text.
    DetectByteOrderMark(bytes, encoding, bom);
    const String text = DecodeText(bytes.constData() + bom, bytes.size() - bom, encoding);
    TUpdateBracket<TStrings> bracket(this);
    SetText(text);
    encoding_ = encoding;
    // With an explicit encoding the mark is always written on save, so a UTF-8 load saves back
    // with its mark.
    writeMark_ = true;
    bracket.End();
}

void TStrings::LoadFromFile(const String &fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(stream);
}

void TStrings::LoadFromFile(const String &fileName, TTextEncoding encoding)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(stream, encoding);
}

void TStrings::SaveToStream(TStream &stream)
{
    const String text = Text();
    TTextEncoding encoding = encoding_;
    // If any character has no ANSI byte, the whole text is saved as UTF-8 instead.
    if (encoding == teANSI) {
        Byte b;
        for (QChar c : text)
            if (!CharToAnsi(c, b)) {
                encoding = teUTF8;
                break;
            }
    }
    if (encoding == teANSI || (encoding == teUTF8 && !writeMark_)) {
        // Written without a byte-order mark, the bytes must also read back
        // as this encoding: code-page bytes that begin like a mark or happen
        // to form UTF-8 (which a file without a mark is taken for), or UTF-8
        // text that begins with U+FEFF, are written as UTF-8 with its mark
        // instead, so the lines read back as they are.
        const QByteArray bytes = EncodeText(text, encoding);
        TTextEncoding marked = teANSI;
        qsizetype markLength = 0;
        const bool looksMarked = DetectByteOrderMark(bytes, marked, markLength);
        const TTextEncoding guessed = GuessTextEncoding(bytes.constData(), bytes.size());
        // The bytes are written as they are only when they do not start like a mark and the guess
        // matches the encoding; UTF-8 bytes guessed as ANSI are also written as they are.
        if (!looksMarked && (guessed == encoding || (encoding == teUTF8 && guessed == teANSI))) {
            stream.WriteBuffer(bytes.constData(), bytes.size());
            return;
        }
        encoding = teUTF8;
    }
    // The fallback goes through the overload that writes the encoding's preamble.
    SaveToStream(stream, encoding);
}

void TStrings::SaveToStream(TStream &stream, TTextEncoding encoding)
{
    // The preamble and the text are built into one array and written with a single WriteBuffer
    // call.
    const QByteArray bytes = EncodingPreamble(encoding) + EncodeText(Text(), encoding);
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TStrings::SaveToFile(const String &fileName)
{
    // fmCreate empties an existing file before the text is written.
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TStrings::SaveToFile(const String &fileName, TTextEncoding encoding)
{
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream, encoding);
}

// ---------------------------------------------------------------- TStrings: assignment

void TStrings::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TStrings *>(Source);
    if (!src) {
        // Sources that are not string lists are passed to TPersistent::Assign.
        TPersistent::Assign(Source);
        return;
    }
    // Self-assignment must return here, because Clear would empty the source before AddStrings
    // reads it.
    if (src == this)
        return;
    TUpdateBracket<TStrings> bracket(this);
    Clear();
    // The settings are copied before the lines, so the copy keeps the source's delimiters and
    // encoding choices.
    delimiter_ = src->delimiter_;
    quoteChar_ = src->quoteChar_;
    nameValueSeparator_ = src->nameValueSeparator_;
    strictDelimiter_ = src->strictDelimiter_;
    lineBreak_ = src->lineBreak_;
    encoding_ = src->encoding_;
    writeMark_ = src->writeMark_;
    AddStrings(*src);
    bracket.End();
}

// ---------------------------------------------------------------- TStringList

TStringList::~TStringList()
{
    // The handlers are cleared first. Owned objects are freed only when ownsObjects_ is set, and
    // each slot is set to null as it is freed.
    onChange_ = nullptr;
    onChanging_ = nullptr;
    if (ownsObjects_)
        for (Entry &e : items_)
            delete std::exchange(e.object, nullptr);
}

String TStringList::Get(Integer index) const
{
    if (index < 0 || index >= Count())
        Error(kIndexError, index);
    return items_[static_cast<size_t>(index)].s;
}

void TStringList::Put(Integer index, const String &s)
{
    // A sorted list refuses Put, because a replaced string could break the order.
    if (sorted_)
        Error(kSortedError, 0);
    if (index < 0 || index >= Count())
        Error(kIndexError, index);
    // Each edit is wrapped in Changing and Changed; inside an update bracket both stay silent.
    Changing();
    items_[static_cast<size_t>(index)].s = s;
    Changed();
}

TObject *TStringList::GetObject(Integer index) const
{
    if (index < 0 || index >= Count())
        Error(kIndexError, index);
    return items_[static_cast<size_t>(index)].object;
}

void TStringList::PutObject(Integer index, TObject *object)
{
    if (index < 0 || index >= Count())
        Error(kIndexError, index);
    Changing();
    // The old object is not freed here, even when the list owns its objects.
    items_[static_cast<size_t>(index)].object = object;
    Changed();
}

void TStringList::Insert(Integer index, const String &s)
{
    InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(Integer index, const String &s, TObject *object)
{
    if (sorted_)
        Error(kSortedError, 0);
    // Index Count is allowed and appends.
    if (index < 0 || index > Count())
        Error(kIndexError, index);
    insertItem(index, s, object);
}

// insertItem does no sorted or index checks; AddObject and InsertObject make their own checks
// before calling it.
void TStringList::insertItem(Integer index, const String &s, TObject *object)
{
    Changing();
    items_.insert(items_.begin() + index, Entry{s, object});
    Changed();
}

void TStringList::Delete(Integer index)
{
    if (index < 0 || index >= Count())
        Error(kIndexError, index);
    Changing();
    // The object is taken before erase and freed after it, so it is deleted only once its entry is
    // out of the list.
    TObject *object = items_[static_cast<size_t>(index)].object;
    items_.erase(items_.begin() + index);
    if (ownsObjects_)
        delete object;
    Changed();
}

void TStringList::Clear()
{
    if (items_.empty())
        return;
    Changing();
    // The entries are swapped out first, so the list is already empty while the owned objects are
    // freed.
    std::vector<Entry> old;
    old.swap(items_);
    if (ownsObjects_)
        for (Entry &e : old)
            delete e.object;
    Changed();
}

Integer TStringList::Add(const String &s)
{
    return AddObject(s, nullptr);
}

Integer TStringList::AddObject(const String &s, TObject *object)
{
    Integer index;
    if (!sorted_) {
        index = Count();
    } else if (Find(s, index)) {
        if (duplicates_ == dupIgnore)
            return index;
        if (duplicates_ == dupError)
            Error(kDuplicateError, 0);
    }
    insertItem(index, s, object);
    return index;
}

Integer TStringList::IndexOf(const String &s) const
{
    // A sorted list searches with Find; an unsorted one scans in order.
    if (!sorted_)
        return TStrings::IndexOf(s);
    Integer index;
    return Find(s, index) ? index : -1;
}

void TStringList::Exchange(Integer index1, Integer index2)
{
    if (index1 < 0 || index1 >= Count())
        Error(kIndexError, index1);
    if (index2 < 0 || index2 >= Count())
        Error(kIndexError, index2);
    Changing();
    // Swapping whole entries moves each object together with its string.
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    Changed();
}

bool TStringList::Find(const String &s, Integer &index) const
{
    bool found = false;
    // Binary search for the first position whose string is not less than s. For [a, c, e] and s =
    // d: i = 1 moves l to 2, i = 2 moves h to 1, and index ends at 2.
    Integer l = 0, h = Count() - 1;
    while (l <= h) {
        // The unsigned shift halves l + h without signed overflow.
        Integer i = static_cast<Integer>(static_cast<uint32_t>(l + h) >> 1);
        Integer c = CompareStrings(items_[static_cast<size_t>(i)].s, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                // With dupAccept the search keeps going left and ends on the first equal entry.
                // Otherwise setting l to the match ends the loop at once with index on it.
                if (duplicates_ != dupAccept)
                    l = i;
            }
        }
    }
    index = l;
    return found;
}

void TStringList::Sort()
{
    // Sort orders by CompareStrings, so case handling follows caseSensitive_.
    CustomSort([](TStringList *list, Integer a, Integer b) {
        return list->CompareStrings(list->items_[static_cast<size_t>(a)].s,
                                    list->items_[static_cast<size_t>(b)].s);
    });
}

void TStringList::CustomSort(const TStringListSortCompare &compare)
{
    // A list already marked sorted is left alone, as is one with fewer than two lines.
    if (sorted_ || Count() < 2)
        return;
    Changing();
    quickSort(0, Count() - 1, compare);
    Changed();
}

void TStringList::quickSort(Integer l, Integer r, const TStringListSortCompare &compare)
{
    Integer i;
    do {
        i = l;
        Integer j = r;
        // compare reads items by index, so p must follow the pivot item whenever a swap moves it.
        Integer p = static_cast<Integer>(static_cast<uint32_t>(l + r) >> 1);
        do {
            while (compare(this, i, p) < 0)
                ++i;
            while (compare(this, j, p) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
                // The pivot index follows the exchanged item.
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part is sorted by recursion; the right part is handled by the outer loop with l
        // = i.
        if (l < j)
            quickSort(l, j, compare);
        l = i;
    } while (i < r);
}

void TStringList::SetSorted(bool value)
{
    if (sorted_ == value)
        return;
    // Sort runs while sorted_ is still false, because CustomSort skips lists marked sorted.
    if (value)
        Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (caseSensitive_ == value)
        return;
    caseSensitive_ = value;
    if (sorted_) {
        // Clearing sorted_ for a moment lets Sort reorder the lines under the new comparison.
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
}

void TStringList::SetCapacity(Integer value)
{
    // Capacity only grows; a value at or below Count is ignored.
    if (value > Count())
        items_.reserve(static_cast<size_t>(value));
}

Integer TStringList::CompareStrings(const String &a, const String &b) const
{
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::SetUpdateState(bool updating)
{
    // BeginUpdate calls this before raising the count, and EndUpdate calls it after lowering the
    // count to 0, so the single Changing and Changed sent here are not silenced.
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && onChange_)
        onChange_(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && onChanging_)
        onChanging_(this);
}
