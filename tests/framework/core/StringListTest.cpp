// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// String lists: loading with each byte-order mark and line ending, text forms,
// name=value access, sorting, duplicates, change events and owned objects.
#include "framework/core/StringList.h"
#include "framework/core/Files.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Turns the list into a QStringList so that a failed comparison prints every line.
QStringList lines(const TStrings &s)
{
    return s.ToStringList();
}

// Lets test bytes be written as numbers, zeros and bytes of 0x80 and up included; each int is cut
// to a char.
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int c : b)
        out.append(static_cast<char>(c));
    return out;
}

// ---------------------------------------------------------------- loading

struct LoadCase
{
    // Shown in failure messages; data is the raw input, expected holds the lines after loading,
    // and encoding is what the list reports afterwards.
    const char *name;
    QByteArray data;
    QStringList expected;
    TTextEncoding encoding;
};

TEST(StringListLoad, ByteOrderMarksAndLineEndings)
{
    // A byte-order mark picks the encoding and is not kept as text. Without a mark, the expected
    // column shows valid non-ASCII UTF-8 read as teUTF8 and everything else as teANSI. CR LF, LF
    // and CR each end one line, a final break adds no line, and after a mark, bytes that cannot be
    // decoded become U+FFFD.
    const LoadCase cases[] = {
        {"UTF-8 mark",
         QByteArray("\xEF\xBB\xBFZ\xC3\xBCrich;5\r\n\xC3\x85re;7"),
         {u"Zürich;5"_qs, u"Åre;7"_qs},
         teUTF8},
        {"UTF-16 LE mark",
         bytes({0xFF, 0xFE, 'a', 0, 0xFC, 0, '\n', 0, 0x2D, 0x4E}),
         {u"aü"_qs, u"中"_qs},
         teUnicode},
        {"UTF-16 BE mark",
         bytes({0xFE, 0xFF, 0, 'a', 0, '\r', 0x4E, 0x2D}),
         {u"a"_qs, u"中"_qs},
         teBigEndianUnicode},
        {"no mark: Windows-1252",
         bytes({'c', 'a', 'f', 0xE9, '\r', 0x80, 0x93, 0x81, 0xFF}),
         {u"café"_qs, u"\u20AC\u201C\u0081\u00FF"_qs},
         teANSI},
        // Without a mark: valid UTF-8 is UTF-8, anything else Windows-1252.
        {"no mark: valid UTF-8",
         QByteArray("Z\xC3\xBCrich\n\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
         {u"Zürich"_qs, u"été € \U0001F600"_qs},
         teUTF8},
        {"no mark: UTF-8 cut short at the end", QByteArray("\xC3\xA9t\xC3"), {u"Ã©tÃ"_qs}, teANSI},
        {"no mark: overlong form", QByteArray("a\xC0\xAF"), {u"aÀ¯"_qs}, teANSI},
        {"no mark: surrogate", QByteArray("\xED\xA0\x80"), {u"í\u00A0\u20AC"_qs}, teANSI},
        {"no mark: above U+10FFFF", QByteArray("\xF4\x90\x80\x80"), {u"ô\u0090\u20AC\u20AC"_qs}, teANSI},
        {"no mark: stray continuation byte", QByteArray("\xC3\xA9\xA9"), {u"Ã©©"_qs}, teANSI},
        {"no mark: ASCII stays ANSI", QByteArray("plain"), {"plain"}, teANSI},
        {"CR LF, LF and CR", QByteArray("a\r\nb\nc\rd"), {"a", "b", "c", "d"}, teANSI},
        {"final break adds no line", QByteArray("a\n"), {"a"}, teANSI},
        {"empty lines kept", QByteArray("a\n\n\r\n"), {"a", "", ""}, teANSI},
        {"LF CR is two breaks", QByteArray("a\n\rb"), {"a", "", "b"}, teANSI},
        {"one break is one empty line", QByteArray("\r\n"), {""}, teANSI},
        {"empty stream", QByteArray(), {}, teANSI},
        {"mark only", QByteArray("\xEF\xBB\xBF"), {}, teUTF8},
        {"invalid UTF-8", QByteArray("\xEF\xBB\xBF\xC3(\xFF"), {u"\uFFFD(\uFFFD"_qs}, teUTF8},
        {"odd UTF-16 byte", bytes({0xFF, 0xFE, 'a', 0, 'b'}), {u"a\uFFFD"_qs}, teUnicode},
        {"second mark is text", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), {u"\uFEFFx"_qs}, teUTF8},
    };
    // Each list starts with "old", so every case, the empty ones too, shows that loading replaces
    // the lines rather than adding to them.
    for (const LoadCase &c : cases) {
        TStringList list;
        list.Add(QStringLiteral("old"));
        TMemoryStream stream;
        stream.WriteBuffer(c.data.constData(), c.data.size());
        stream.SetPosition(0);
        list.LoadFromStream(stream);
        EXPECT_EQ(lines(list), c.expected) << c.name;
        EXPECT_EQ(list.Encoding(), c.encoding) << c.name;
    }
}

TEST(StringListLoad, ReadsFromTheStreamPosition)
{
    // Position 5 is just after "skip|"; loading starts at the stream's current position, not at 0.
    TStringStream stream(QStringLiteral("skip|a\nb"));
    stream.SetPosition(5);
    TStringList list;
    list.LoadFromStream(stream);
    EXPECT_EQ(lines(list), (QStringList{"a", "b"}));
}

// A failed open throws before the lines are touched, so "kept" survives both the missing file and
// the folder.
TEST(StringListLoad, FileErrorsKeepTheLines)
{
    QTemporaryDir dir;
    TStringList list;
    list.Add(QStringLiteral("kept"));
    const QString missing = dir.filePath(QStringLiteral("missing.prm"));
    try {
        list.LoadFromFile(missing);
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    }
    EXPECT_THROW(list.LoadFromFile(dir.path()), EFOpenError);
    EXPECT_EQ(lines(list), QStringList{"kept"});
}

TEST(StringListLoad, SaveAndLoadRoundTrip)
{
    QTemporaryDir dir;
    const QString ansi = dir.filePath(QStringLiteral("ansi.txt"));
    TStringList list;
    // SaveToFile ends every line with a bare LF, the last one too, whatever breaks SetText was
    // given; é and € are written as single ANSI bytes.
    list.SetText(QStringLiteral("café\r\n€ 5"));
    list.SaveToFile(ansi);
    QFile f(ansi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("caf\xE9\n\x80 5\n"));
    f.close();

    // A character the ANSI code page lacks: written as UTF-8 with its mark.
    const QString wide = dir.filePath(QStringLiteral("wide.txt"));
    // One line outside the ANSI code page makes the whole file UTF-8 with a mark, and the loader
    // reports teUTF8.
    list.Add(QStringLiteral("中文"));
    list.SaveToFile(wide);
    TStringList back;
    back.LoadFromFile(wide);
    EXPECT_EQ(lines(back), lines(list));
    EXPECT_EQ(back.Encoding(), teUTF8);

    // A named encoding is written as given, and the loader finds it again from the mark it wrote.
    for (TTextEncoding e : {teUTF8, teUnicode, teBigEndianUnicode}) {
        list.SaveToFile(wide, e);
        back.LoadFromFile(wide);
        EXPECT_EQ(lines(back), lines(list)) << e;
        EXPECT_EQ(back.Encoding(), e);
    }
}

// UTF-8 read without a mark is written back without one, byte for byte; an
// encoding named by the caller wins over the guess.
TEST(StringListLoad, UnmarkedUtf8KeepsItsBytesAndANamedEncodingWins)
{
    // The text has no mark, is read as UTF-8 and saved the same way: no mark is added, and the
    // bytes match exactly, final LF included.
    const QByteArray utf8("\xC3\xA9t\xC3\xA9\nna\xC3\xAFve\n");
    TMemoryStream in;
    in.WriteBuffer(utf8.constData(), utf8.size());
    in.SetPosition(0);
    TStringList list;
    list.LoadFromStream(in);
    ASSERT_EQ(lines(list), (QStringList{u"été"_qs, u"naïve"_qs}));
    TMemoryStream out;
    list.SaveToStream(out);
    EXPECT_EQ(QByteArray(static_cast<const char *>(out.Memory()), static_cast<qsizetype>(out.Size())), utf8);

    // Naming teANSI skips the guess, so each UTF-8 byte becomes its own code page character.
    in.SetPosition(0);
    list.LoadFromStream(in, teANSI);
    EXPECT_EQ(list.Get(0), u"Ã©tÃ©"_qs);
    EXPECT_EQ(list.Encoding(), teANSI);
}

// Lines saved in the encoding they were read with read back the same even
// when their bytes, written without a mark, would be taken for another
// encoding: such text is written as UTF-8 with its mark instead.
TEST(StringListLoad, SavedLinesReadBackWhateverTheirBytesLookLike)
{
    // Either lines set through SetText, which leaves teANSI, or bytes loaded and detected as
    // UTF-8; marked says whether the saved bytes must start with the UTF-8 mark.
    struct Case
    {
        const char *name;
        QByteArray data;
        bool ansi;   // lines of the ANSI code page (as a new list holds), else read as UTF-8
        bool marked; // written as UTF-8 with its mark
    };
    // The four ANSI cases save as ANSI only when the bytes cannot be mistaken on loading, for
    // UTF-8 or for a mark. UTF-8 text that begins with U+FEFF needs a mark, so that on loading the
    // first mark is dropped and U+FEFF stays text.
    const Case cases[] = {
        {"code page bytes that form UTF-8", "d\n\xEF\xBB\xBF\n\n", true, true},
        {"code page text that reads as UTF-8", "\xC3\xA9t\xC3\xA9", true, true},
        {"code page text that begins like a UTF-16 mark", "\xFF\xFEx", true, true},
        {"code page text that is not UTF-8", "caf\xE9", true, false},
        {"UTF-8 text that begins with U+FEFF",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "ab",
         false, true},
        {"UTF-8 text without a mark", "na\xC3\xAFve", false, false},
    };
    for (const Case &c : cases) {
        TStringList list;
        if (c.ansi) {
            list.SetText(DecodeText(c.data, teANSI));
            ASSERT_EQ(list.Encoding(), teANSI) << c.name;
        } else {
            TMemoryStream in;
            in.WriteBuffer(c.data.constData(), c.data.size());
            in.SetPosition(0);
            list.LoadFromStream(in);
            ASSERT_EQ(list.Encoding(), teUTF8) << c.name;
        }
        TMemoryStream out;
        list.SaveToStream(out);
        const QByteArray saved(static_cast<const char *>(out.Memory()), static_cast<qsizetype>(out.Size()));
        // Whether or not a mark was written, loading the saved bytes must give back the same
        // lines.
        EXPECT_EQ(saved.startsWith("\xEF\xBB\xBF"), c.marked) << c.name;
        out.SetPosition(0);
        TStringList back;
        back.LoadFromStream(out);
        EXPECT_EQ(lines(back), lines(list)) << c.name;
    }
}

// ---------------------------------------------------------------- text forms

TEST(StringList, TextJoinsWithLineBreaks)
{
    TStringList list;
    list.SetText(QStringLiteral("a\r\nb"));
    // Text ends every line with the line break, LF by default, the last line too; CR LF in the
    // input was one break. An empty list gives an empty string, not a lone break.
    EXPECT_EQ(list.Text(), QStringLiteral("a\nb\n"));
    list.SetLineBreak(QStringLiteral("\r\n"));
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\nb\r\n"));
    list.Clear();
    EXPECT_EQ(list.Text(), QString());
}

TEST(StringList, CommaTextReadAndWrite)
{
    // An unquoted item ends at a comma or a space; the quotes are dropped, "" inside quotes is one
    // quote, and spaces around items are skipped. A trailing comma adds an empty item, spaces
    // alone give no items, and text after a closing quote starts a new item.
    const struct
    {
        const char *text;
        QStringList expected;
    } cases[] = {
        {"a,an,and,are", {"a", "an", "and", "are"}},
        {R"(a, "b c",d,,"e""f" )", {"a", "b c", "d", "", "e\"f"}},
        {"one two", {"one", "two"}},
        {"a,", {"a", ""}},
        {"  ", {}},
        {R"("open)", {"open"}},
        {R"("ab"cd,e)", {"ab", "cd", "e"}},
    };
    for (const auto &c : cases) {
        TStringList list;
        list.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(lines(list), c.expected) << c.text;
    }
    TStringList list;
    // Items holding a space, comma or quote are quoted, with inner quotes doubled. An empty item
    // is written as nothing between commas, but a list of one empty line gives "" so that it reads
    // back as one line.
    list.AddStrings(QStringList{"a", "b c", "", "e\"f", "x,y"});
    EXPECT_EQ(list.CommaText(), QStringLiteral(R"(a,"b c",,"e""f","x,y")"));
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(lines(back), lines(list));
    TStringList single;
    single.Add(QString());
    EXPECT_EQ(single.CommaText(), QStringLiteral("\"\""));
}

TEST(StringList, StrictDelimitedText)
{
    // With StrictDelimiter only ';' splits and the spaces around " 12 " stay, while quotes still
    // protect "x;y". On output only the item holding the delimiter is quoted.
    TStringList list;
    list.SetDelimiter(u';');
    list.SetStrictDelimiter(true);
    list.SetDelimitedText(QStringLiteral("New York; 12 ;\"x;y\""));
    EXPECT_EQ(lines(list), (QStringList{"New York", " 12 ", "x;y"}));
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("New York; 12 ;\"x;y\""));
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    // Names are matched regardless of case, and the value is everything after the first '=', so
    // "a=b=c" has the value "b=c". A line without '=' has an empty name and value.
    list.AddStrings(QStringList{"Color=#2E2A1E", "Font_Name=Trebuchet MS", "no separator", "a=b=c", ""});
    EXPECT_EQ(list.Values(QStringLiteral("color")), QStringLiteral("#2E2A1E"));
    EXPECT_EQ(list.Values(QStringLiteral("a")), QStringLiteral("b=c"));
    EXPECT_EQ(list.Values(QStringLiteral("missing")), QString());
    EXPECT_EQ(list.Names(1), QStringLiteral("Font_Name"));
    EXPECT_EQ(list.Names(2), QString());
    EXPECT_EQ(list.ValueFromIndex(2), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("FONT_NAME")), 1);
    // A missing name is appended as Name=Value. An existing line is replaced whole, name spelling
    // included ("color=clRed"), and an empty value deletes the line.
    list.SetValues(QStringLiteral("New"), QStringLiteral("1"));
    EXPECT_EQ(list.Strings(list.Count() - 1), QStringLiteral("New=1"));
    list.SetValues(QStringLiteral("color"), QStringLiteral("clRed"));
    EXPECT_EQ(list.Strings(0), QStringLiteral("color=clRed"));
    list.SetValues(QStringLiteral("Color"), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Color")), -1);
}

// ---------------------------------------------------------------- list operations

TEST(StringList, IndexOfIgnoresCaseUnlessAsked)
{
    TStringList list;
    list.SetCommaText(QStringLiteral("a,an,and"));
    // Lookup ignores case until SetCaseSensitive(true).
    EXPECT_EQ(list.IndexOf(QStringLiteral("AND")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("x")), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("AND")), -1);
}

TEST(StringList, IndexErrors)
{
    TStringList list;
    list.Add(QStringLiteral("a"));
    // The message carries the bad index. Insert at Count appends; one past it throws.
    try {
        list.Get(5);
        FAIL();
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (5)"));
    }
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(2, QStringLiteral("x")), EStringListError);
    list.Insert(1, QStringLiteral("end"));
    EXPECT_EQ(lines(list), (QStringList{"a", "end"}));
}

TEST(StringList, SortedListsAndDuplicates)
{
    TStringList list;
    // A sorted list ignores duplicates by default, and "apple" equals "Apple" when case is
    // ignored, so it is dropped. Adding an existing line returns that line's index: 1 for
    // "BANANA".
    list.SetSorted(true);
    for (const char *s : {"pear", "Apple", "banana", "apple"})
        list.Add(QString::fromLatin1(s));
    EXPECT_EQ(lines(list), (QStringList{"Apple", "banana", "pear"})) << "dupIgnore drops equal text";
    EXPECT_EQ(list.Add(QStringLiteral("BANANA")), 1);
    // When nothing matches, Find sets at to where the text would be inserted: "cherry" falls
    // between "banana" and "pear", at 2.
    Integer at = -1;
    EXPECT_FALSE(list.Find(QStringLiteral("cherry"), at));
    EXPECT_EQ(at, 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("PEAR")), 2);
    // Placing a line at a chosen index would bypass the sort order, so Insert and Put throw on a
    // sorted list.
    EXPECT_THROW(list.Insert(0, QStringLiteral("x")), EStringListError);
    EXPECT_THROW(list.Put(0, QStringLiteral("x")), EStringListError);

    // dupError refuses the equal line and dupAccept stores it, after which Find reports the lowest
    // index among the equal lines.
    list.SetDuplicates(dupError);
    try {
        list.Add(QStringLiteral("apple"));
        FAIL();
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("String list does not allow duplicates"));
    }
    list.SetDuplicates(dupAccept);
    list.Add(QStringLiteral("apple"));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_TRUE(list.Find(QStringLiteral("APPLE"), at));
    EXPECT_EQ(at, 0) << "the first of equal lines";
}

TEST(StringList, SortMatchesTheCollation)
{
    // A fixed seed gives the same 2000 strings each run: 0 to 5 characters mixing case, accents,
    // space, punctuation and a digit. Each object pointer is only an integer tag i+1 and is never
    // dereferenced.
    std::mt19937 rng(7);
    const QString alphabet = QStringLiteral("abcABCéÉ _-1");
    TStringList list;
    for (int i = 0; i < 2000; ++i) {
        QString s;
        for (int k = std::uniform_int_distribution<int>(0, 5)(rng); k > 0; --k)
            s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        list.AddObject(s, reinterpret_cast<TObject *>(static_cast<intptr_t>(i + 1)));
    }
    const QStringList before = lines(list);
    // Every neighbouring pair must be in AnsiCompareText order; the tags then show that each line
    // kept its object.
    list.Sort();
    for (Integer i = 1; i < list.Count(); ++i)
        ASSERT_LE(AnsiCompareText(list[i - 1], list[i]), 0) << i;
    // Objects travel with their lines.
    for (Integer i = 0; i < list.Count(); ++i)
        ASSERT_EQ(before[reinterpret_cast<intptr_t>(list.Objects(i)) - 1], list[i]);
}

TEST(StringList, MoveExchangeAndAssign)
{
    TStringList list;
    list.SetCommaText(QStringLiteral("a,b,c"));
    // Move takes the item at 0 and puts it at index 2, so a,b,c becomes b,c,a.
    list.Move(0, 2);
    EXPECT_EQ(lines(list), (QStringList{"b", "c", "a"}));
    list.Exchange(0, 1);
    EXPECT_EQ(lines(list), (QStringList{"c", "b", "a"}));

    TStringList copy;
    copy.Add(QStringLiteral("gone"));
    // Assign replaces the old "gone" line, and assigning a list to itself keeps its lines.
    // Assigning from an unrelated class throws EConvertError naming both classes.
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(list));
    copy.Assign(&copy);
    EXPECT_EQ(lines(copy), lines(list)) << "assigning a list to itself keeps its lines";
    TComponent foreign(nullptr);
    try {
        copy.Assign(&foreign);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TComponent to a TStringList"));
    }
}

// ---------------------------------------------------------------- events and objects

TEST(StringList, OneChangePerBracket)
{
    TStringList list;
    int changing = 0, changed = 0;
    // Outside a bracket each Add fires OnChanging and OnChange once, and sender is the list
    // itself.
    list.SetOnChanging([&](TObject *sender) {
        EXPECT_EQ(sender, &list);
        ++changing;
    });
    list.SetOnChange([&](TObject *) { ++changed; });
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("b"));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changing, 2);

    changed = changing = 0;
    // Brackets nest: only the outermost EndUpdate reports, once for everything done inside.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add(QStringLiteral("c"));
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changed, 0);
    list.EndUpdate();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(changing, 1);

    changed = 0;
    // SetCommaText and LoadFromStream bracket their own work, so several new lines give one
    // change.
    list.SetCommaText(QStringLiteral("x,y,z"));
    EXPECT_EQ(changed, 1);
    changed = 0;
    TStringStream stream(QStringLiteral("1\n2\n3"));
    list.LoadFromStream(stream);
    EXPECT_EQ(changed, 1);
    changed = 0;
    list.EndUpdate(); // without a bracket: nothing
    EXPECT_EQ(changed, 0);
    TStringList empty;
    empty.SetOnChange([&](TObject *) { ++changed; });
    // Clear on an empty list fires no change.
    empty.Clear();
    EXPECT_EQ(changed, 0) << "clearing an empty list changes nothing";
}

// ---------------------------------------------------------------- errors of OnChange

// A change the list makes inside its own update bracket, on a list of three
// lines whose OnChange raises; and the same change made to fail inside the
// bracket on a sorted list that refuses duplicates.
struct BracketedChange
{
    // change succeeds; failingChange throws EStringListError once the list is sorted and refuses
    // duplicates.
    const char *name;
    std::function<void(TStringList &)> change;
    std::function<void(TStringList &)> failingChange;
};

// Lets gtest print a case by its name.
void PrintTo(const BracketedChange &c, std::ostream *os)
{
    *os << c.name;
}

// The source is built with SetCommaText, then copied in with Assign.
void AssignCommaText(TStringList &l, const char *text)
{
    TStringList source;
    source.SetCommaText(QString::fromUtf8(text));
    l.Assign(&source);
}

// AddStrings appends to the existing a,b,c, so "x,a" adds a duplicate of "a".
void AddCommaText(TStringList &l, const char *text)
{
    TStringList more;
    more.SetCommaText(QString::fromUtf8(text));
    l.AddStrings(more);
}

void LoadText(TStringList &l, const char *text)
{
    TStringStream stream(QString::fromUtf8(text));
    l.LoadFromStream(stream);
}

// Naming teUTF8 makes the load skip detection.
void LoadTextAsUtf8(TStringList &l, const char *text)
{
    TStringStream stream(QString::fromUtf8(text));
    l.LoadFromStream(stream, teUTF8);
}

// Each failing variant adds a duplicate ("x,x", or "a", already in the list). Move has the same
// lambda twice, because a sorted list refuses any move.
const BracketedChange BracketedChanges[] = {
    {"Assign", [](TStringList &l) { AssignCommaText(l, "x,y"); },
     [](TStringList &l) { AssignCommaText(l, "x,x"); }},
    {"SetText", [](TStringList &l) { l.SetText(QStringLiteral("x\ny")); },
     [](TStringList &l) { l.SetText(QStringLiteral("x\nx")); }},
    {"SetCommaText", [](TStringList &l) { l.SetCommaText(QStringLiteral("x,y")); },
     [](TStringList &l) { l.SetCommaText(QStringLiteral("x,x")); }},
    {"SetDelimitedText", [](TStringList &l) { l.SetDelimitedText(QStringLiteral("x,y")); },
     [](TStringList &l) { l.SetDelimitedText(QStringLiteral("x,x")); }},
    {"AddStringsOfAList", [](TStringList &l) { AddCommaText(l, "x,y"); },
     [](TStringList &l) { AddCommaText(l, "x,a"); }},
    {"AddStringsOfAQStringList",
     [](TStringList &l) {
         l.AddStrings(QStringList{"x", "y"});
     },
     [](TStringList &l) {
         l.AddStrings(QStringList{"x", "a"});
     }},
    {"Move", [](TStringList &l) { l.Move(0, 2); }, [](TStringList &l) { l.Move(0, 2); }},
    {"LoadFromStream", [](TStringList &l) { LoadText(l, "x\ny"); },
     [](TStringList &l) { LoadText(l, "x\nx"); }},
    {"LoadFromStreamInAnEncoding", [](TStringList &l) { LoadTextAsUtf8(l, "x\ny"); },
     [](TStringList &l) { LoadTextAsUtf8(l, "x\nx"); }},
};

class StringListHandlerError : public ::testing::TestWithParam<BracketedChange>
{
protected:
    // The lines are set before the handler exists, so set-up fires no counted change. The handler
    // counts every call and then throws while raise is true.
    void SetUp() override
    {
        list.SetCommaText(QStringLiteral("a,b,c"));
        list.SetOnChange([this](TObject *) {
            ++changed;
            if (raise)
                throw std::runtime_error("OnChange");
        });
    }

    // The bracket is closed and the list works on: the next change is
    // reported at once.
    void ExpectClosedAndUsable()
    {
        // UpdateCount 0 shows the bracket closed even though the handler threw.
        EXPECT_EQ(list.UpdateCount(), 0);
        raise = false;
        changed = 0;
        list.Add(QStringLiteral("after"));
        EXPECT_EQ(changed, 1);
        EXPECT_GE(list.IndexOf(QStringLiteral("after")), 0);
    }

    TStringList list;
    int changed = 0;
    bool raise = true;
};

TEST_P(StringListHandlerError, ReachesTheCallerOfTheChange)
{
    // One call only: the bracket holds back the per-line changes and reports once at its end,
    // where the handler throws.
    EXPECT_THROW(GetParam().change(list), std::runtime_error);
    EXPECT_EQ(changed, 1);
    ExpectClosedAndUsable();
}

// The change fails inside the bracket (a duplicate, or a move, in a sorted
// list) and OnChange raises at the end of the bracket as well: the first
// error is the one that arrives, and the bracket still closes.
TEST_P(StringListHandlerError, AFirstErrorArrivesAndTheBracketCloses)
{
    // raise stays off while the list is set up, so that the change events SetSorted and
    // SetDuplicates may fire do not throw, and changed is reset before the failing change.
    raise = false;
    list.SetSorted(true);
    list.SetDuplicates(dupError);
    raise = true;
    changed = 0;
    // The list's own error arrives, not the handler's runtime_error, although the handler ran
    // once.
    EXPECT_THROW(GetParam().failingChange(list), EStringListError);
    EXPECT_EQ(changed, 1) << "the end of the bracket ran the held-back change";
    ExpectClosedAndUsable();
}

// Test names come from the case names, which must be usable as identifiers, so they have no
// spaces.
INSTANTIATE_TEST_SUITE_P(Table, StringListHandlerError, ::testing::ValuesIn(BracketedChanges),
                         [](const auto &info) { return std::string(info.param.name); });

class TCounted : public TObject
{
public:
    // The shared counter goes up on construction and down on destruction, so alive counts live
    // objects.
    explicit TCounted(int &alive) : alive_(alive) { ++alive_; }
    ~TCounted() override { --alive_; }

private:
    int &alive_;
};

TEST(StringList, OwnedObjectsAreFreed)
{
    int alive = 0;
    {
        // An owning list frees an object when its line is deleted or cleared and when the list is
        // destroyed. kept lives on the stack, so only a list that does not own its objects may
        // hold it.
        TStringList list(true);
        for (int i = 0; i < 4; ++i)
            list.AddObject(QString::number(i), new TCounted(alive));
        list.Delete(0);
        EXPECT_EQ(alive, 3);
        list.Clear();
        EXPECT_EQ(alive, 0);
        list.AddObject(QStringLiteral("x"), new TCounted(alive));
    }
    EXPECT_EQ(alive, 0);
    TCounted kept(alive);
    {
        TStringList notOwning;
        notOwning.AddObject(QStringLiteral("x"), &kept);
    }
    EXPECT_EQ(alive, 1);
}

} // namespace
