// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Loading items from rows, streams and files, including bad input.
#include "WordSwarmTestSupport.h"
#include "framework/core/Streams.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

class LoadingTest : public SwarmFixture
{
protected:
    // Turns each UTF-16 literal into a QString and hands the whole list to one LoadFromStrings
    // call, so each use counts as a single load; an empty list still goes through that load.
    void Load(std::initializer_list<const char16_t *> rows)
    {
        TStringList list;
        for (const char16_t *r : rows)
            list.Add(QString::fromUtf16(r));
        ws->LoadFromStrings(list);
    }

    // Writes the bytes unchanged into the temporary directory. The QFile is closed when it goes
    // out of scope on return, so the data is on disk before the caller loads the path. A failed
    // open records a test failure but still returns the path.
    String WriteFile(const char *name, const QByteArray &bytes)
    {
        String path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Reads the values in the control's item order, index 0 first, for comparing against an
    // expected sequence.
    std::vector<Int64> Values() const
    {
        std::vector<Int64> out;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            out.push_back(ws->Items()->GetItem(i)->Value());
        return out;
    }

    // Removed together with every file written into it when the fixture is destroyed, so tests can
    // reuse file names.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LoadingTest, DefaultOptionsTakeCaptionAndValue)
{
    // With default options, field 0 is the caption and field 1 the value. The third field is not
    // taken as the hint, so the hint stays empty.
    Load({u"Paris;220;capital"});
    ASSERT_EQ(ws->Items()->Count(), 1);
    TWordSwarmItem *p = ws->Items()->GetItem(0);
    EXPECT_EQ(p->Caption(), QStringLiteral("Paris"));
    EXPECT_EQ(p->Value(), 220);
    EXPECT_EQ(p->Hint(), QString());
}

TEST_F(LoadingTest, OneLayoutPassPerLoad)
{
    Load({u"b;2", u"a;1"});
    // Zeroes the counters after the first load, so only the loads below are counted.
    ResetCounters();
    Load({u"c;3", u"d;4", u"e;5"});
    EXPECT_EQ(shows, 1);
    Load({});
    EXPECT_EQ(ws->Items()->Count(), 0);
    EXPECT_EQ(shows, 2) << "an empty result still lays out once";
}

TEST_F(LoadingTest, HeaderWithWordValueIsDroppedAnyway)
{
    // "Population" is not a number, so the header row is dropped without SkipFirstRow. Setting
    // SkipFirstRow then drops a real first row ("Nice").
    Load({u"City;Population", u"Lyon;51"});
    EXPECT_EQ(Captions(), QStringList({"Lyon"}));
    ws->LoadingOptions()->SetSkipFirstRow(true);
    Load({u"Nice;34", u"Lyon;51"});
    EXPECT_EQ(Captions(), QStringList({"Lyon"}));
}

TEST_F(LoadingTest, QuotedCommaWithCommaSeparatorAndTabs)
{
    ws->LoadingOptions()->SetSeparator(u',');
    // Doubled quotes inside a quoted field collapse to one, and the comma inside quotes does not
    // split the field.
    Load({u"\"New York, NY\",840", u"\"He said \"\"hi\"\"\",5"});
    EXPECT_EQ(Captions(), QStringList({"He said \"hi\"", "New York, NY"}));
    EXPECT_EQ(ws->Items()->FindItem(QStringLiteral("New York, NY"))->Value(), 840);

    ws->LoadingOptions()->SetSeparator(u';');
    // Back on ';', the tab still splits "Oslo" from "7" as a separator.
    Load({u"Oslo\t7"});
    EXPECT_EQ(Captions(), QStringList({"Oslo"}));
    EXPECT_EQ(Values(), std::vector<Int64>{7});
}

TEST_F(LoadingTest, ThresholdIsStrictlyGreater)
{
    // With the default threshold, both 0 and -4 are rejected, so a value must be above the
    // threshold, not equal to it. At -1, "a;0" passes, "b;-4" fails, and "d;x" has no number and
    // is not loaded.
    Load({u"a;0", u"b;-4", u"c;1"});
    EXPECT_EQ(Captions(), QStringList({"c"}));
    ws->LoadingOptions()->SetValuesGreaterThan(-1);
    Load({u"a;0", u"b;-4", u"c;1", u"d;x"});
    EXPECT_EQ(Captions(), QStringList({"a", "c"}));
}

TEST_F(LoadingTest, CutKeepsTheLargestInCaptionOrder)
{
    ws->SetSorted(true);
    TStringList rows;
    // Captions run against the values, so caption order differs from value order.
    for (int i = 1; i <= 100; ++i)
        rows.Add(QStringLiteral("w%1;%2").arg(1000 - i).arg(i));
    // Row i has caption w(1000-i) and value i, so w999 holds 1 and w900 holds 100. Cutting to 64
    // keeps values 100 - 64 + 1 = 37 through 100, which are captions w900 to w963.
    ws->LoadFromStrings(rows);
    ASSERT_EQ(ws->Items()->Count(), 64);
    std::vector<Int64> values = Values();
    for (Int64 v : values)
        EXPECT_GE(v, 37) << "only the 64 largest values";
    for (Integer i = 1; i < 64; ++i)
        EXPECT_LT(AnsiCompareText(ws->Items()->GetItem(i - 1)->Caption(), ws->Items()->GetItem(i)->Caption()),
                  0);
    // A sorted load leaves the order flag clear, so no further sort is pending.
    EXPECT_FALSE(ws->SwarmState().Contains(wssOrderDirty));

    // The cut sorts by caption even with AlphaSort off and Sorted off.
    ws->SetSorted(false);
    ws->LoadingOptions()->SetAlphaSort(false);
    ws->LoadFromStrings(rows);
    // The smallest kept caption is w900, and it comes first even with both sorting switches off.
    EXPECT_EQ(ws->Items()->GetItem(0)->Caption(), QStringLiteral("w900"));
}

TEST_F(LoadingTest, NoLimitAndNoSortKeepFileOrder)
{
    // A count of 0 lifts the limit. With AlphaSort off, rows keep the order they had in the input.
    ws->LoadingOptions()->SetMaxItemsCount(0);
    ws->LoadingOptions()->SetAlphaSort(false);
    Load({u"c;1", u"a;2", u"b;3"});
    EXPECT_EQ(Captions(), QStringList({"c", "a", "b"}));

    // Sorted without a comparison event: the control sorts after the load.
    ws->SetSorted(true);
    Load({u"c;1", u"a;2", u"b;3"});
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c"}));
}

TEST_F(LoadingTest, CompareEventDecidesTheOrderOfASortedControl)
{
    // Orders by value, ascending: b (1), c (2), a (3).
    ws->SetOnCompareItems([](TObject *, TWordSwarmItem *x, TWordSwarmItem *y) -> Integer {
        return x->Value() < y->Value() ? -1 : (x->Value() > y->Value() ? 1 : 0);
    });
    ws->SetSorted(true);
    Load({u"a;3", u"b;1", u"c;2"});
    EXPECT_EQ(Captions(), QStringList({"b", "c", "a"}));
}

TEST_F(LoadingTest, ColumnsLowerCaseAndDuplicates)
{
    TWordSwarmLoadingOptions *o = ws->LoadingOptions();
    o->SetColCaption(1);
    o->SetColValue(0);
    o->SetColHint(2);
    o->SetColTag(3);
    o->SetColData(4);
    o->SetLowerCase(true);
    // Row one: value 5, caption PARIS lower-cased, hint "capital", tag 12, data "1.5". Row two:
    // empty hint, tag "x", data -7.
    Load({u"5;PARIS;capital;12;1.5", u"6;Paris;;x;-7"});
    ASSERT_EQ(ws->Items()->Count(), 2) << "the loader merges nothing";
    // Equal captions: their order is not defined.
    TWordSwarmItem *a = ws->Items()->GetItem(0);
    TWordSwarmItem *b = ws->Items()->GetItem(1);
    // Makes a the row whose value is 5, whichever position the load gave it.
    if (a->Value() != 5)
        std::swap(a, b);
    EXPECT_EQ(a->Caption(), QStringLiteral("paris"));
    EXPECT_EQ(b->Caption(), QStringLiteral("paris"));
    EXPECT_EQ(a->Hint(), QStringLiteral("capital"));
    EXPECT_EQ(a->Tag(), 12);
    EXPECT_EQ(a->Data, 0) << "1.5 is not a whole number";
    EXPECT_EQ(b->Tag(), 0);
    EXPECT_EQ(b->Data, -7);

    // Column 5 is past the three fields, so the caption is empty. The row still loads because
    // column 0 holds a value.
    o->SetColCaption(5);
    o->SetColValue(0);
    Load({u"5;x;y"});
    ASSERT_EQ(ws->Items()->Count(), 1);
    EXPECT_EQ(ws->Items()->GetItem(0)->Caption(), QString());
}

TEST_F(LoadingTest, OptionsTakeEffectOnlyAtTheNextLoad)
{
    Load({u"b;2", u"a;1"});
    ResetCounters();
    // Changing options neither lays out, repaints nor reloads; the two loaded items stay.
    ws->LoadingOptions()->SetMaxItemsCount(1);
    ws->LoadingOptions()->SetLowerCase(true);
    EXPECT_EQ(shows + Repaints(), 0);
    EXPECT_EQ(ws->Items()->Count(), 2);
}

TEST_F(LoadingTest, FilterIsAppliedAgainAfterALoad)
{
    // "an" matches regardless of case: Banana and ANGLE pass, Cherry does not.
    ws->SetFilter(QStringLiteral("an"));
    Load({u"Banana;1", u"Cherry;2", u"ANGLE;3"});
    EXPECT_TRUE(ws->Items()->FindItem(QStringLiteral("Banana"))->Visible());
    EXPECT_TRUE(ws->Items()->FindItem(QStringLiteral("ANGLE"))->Visible());
    EXPECT_FALSE(ws->Items()->FindItem(QStringLiteral("Cherry"))->Visible());
    EXPECT_EQ(ws->VisibleCount(), 2);
}

TEST_F(LoadingTest, StreamIsReadFromItsPosition)
{
    TStringStream stream(QStringLiteral("skip;1\nkeep;2\n"), teUTF8);
    // "skip;1\n" is 7 bytes in UTF-8, so position 7 is the start of "keep;2".
    stream.SetPosition(7);
    ws->LoadFromStream(stream);
    EXPECT_EQ(Captions(), QStringList({"keep"}));
}

// A mark decides; without one, valid UTF-8 is read as UTF-8 and anything
// else (a file written in the Windows code page) as Windows-1252.
TEST_F(LoadingTest, FileWithByteOrderMarkUnmarkedUtf8AndAnsiFile)
{
    // The three leading bytes are the UTF-8 byte order mark, followed by the rows encoded as
    // UTF-8.
    QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Zürich;5\nKøbenhavn;6\n").toUtf8();
    ws->LoadFromFile(WriteFile("utf8.csv", utf8));
    EXPECT_EQ(Captions(), QStringList({"København", "Zürich"}));

    ws->LoadFromFile(WriteFile("plain-utf8.csv", QStringLiteral("été;5\nSão Paulo;6\n").toUtf8()));
    EXPECT_EQ(Captions(), QStringList({"été", "São Paulo"}));

    // These bytes are not valid UTF-8, so the Windows-1252 reading applies. The rows end in CR LF.
    ws->LoadFromFile(WriteFile("ansi.csv", QByteArray("Z\xFCrich;5\r\n\x80uro;6\r\n")));
    EXPECT_EQ(Captions(), QStringList({"€uro", "Zürich"}));
}

TEST_F(LoadingTest, FileThatCannotBeOpenedLeavesTheItems)
{
    Load({u"keep;1"});
    ws->SetSelectedItem(ws->Items()->GetItem(0));
    ResetCounters();
    // A missing file and a directory both raise EFOpenError. Afterwards the items, the selection,
    // the layout count, the loading flag and the update count are all as they were before.
    EXPECT_THROW(ws->LoadFromFile(dir.filePath(QStringLiteral("missing.csv"))), EFOpenError);
    EXPECT_THROW(ws->LoadFromFile(dir.path()), EFOpenError);
    EXPECT_EQ(Captions(), QStringList({"keep"}));
    EXPECT_EQ(ws->SelectedItem(), ws->Items()->GetItem(0));
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(ws->SwarmState().Contains(wssLoading));
    EXPECT_EQ(ws->Items()->UpdateCount(), 0);
}

TEST_F(LoadingTest, MalformedFilesNeverCrash)
{
    // Invalid UTF-8 after a mark: replacement characters, the row still loads.
    ws->LoadFromFile(WriteFile("bad.csv", QByteArray("\xEF\xBB\xBF"
                                                     "a\xC3\x28\xFF;3\n")));
    // The mark still forces UTF-8, and the bad sequences do not stop the row's value from parsing.
    ASSERT_EQ(ws->Items()->Count(), 1);
    EXPECT_EQ(ws->Items()->GetItem(0)->Value(), 3);

    // NUL bytes end a row where they stand.
    static const char nul[] = "a;4\0;9\nb\0;5\n\0\0\0\nc;6\n";
    // Subtracting one drops only the literal's terminator and keeps the embedded NULs. "a;4" ends
    // at its NUL. "b" loses its value and is dropped. The all-NUL row is empty. "c;6" loads.
    ws->LoadFromFile(WriteFile("nul.csv", QByteArray(nul, sizeof(nul) - 1)));
    EXPECT_EQ(Captions(), QStringList({"a", "c"}));

    // A 10 MB line and a 40-digit value.
    QByteArray huge(10 * 1024 * 1024, 'x');
    // The 40-digit value keeps its first 19 digits, the prefix that fits 64 bits.
    huge += ";1234567890123456789012345678901234567890\nshort;2\n";
    ws->LoadFromFile(WriteFile("huge.csv", huge));
    ASSERT_EQ(ws->Items()->Count(), 2);
    // "short" sorts before the row of 'x' characters.
    EXPECT_EQ(ws->Items()->GetItem(0)->Caption(), QStringLiteral("short"));
    EXPECT_EQ(ws->Items()->GetItem(1)->Caption().size(), 10 * 1024 * 1024);
    EXPECT_EQ(ws->Items()->GetItem(1)->Value(), 1234567890123456789LL);

    // Empty file, blank rows, lone quotes.
    ws->LoadFromFile(WriteFile("empty.csv", QByteArray()));
    EXPECT_EQ(ws->Items()->Count(), 0);
    // Rows: two empty ones, one of spaces, a lone quote, a quoted ";" with no value, only
    // separators, and an unclosed quote that swallows "x;1". None yields a value.
    ws->LoadFromFile(WriteFile("odd.csv", QByteArray("\n\n   \n\"\n\";\n;;;\n\"x;1\n")));
    EXPECT_EQ(ws->Items()->Count(), 0);
}

TEST_F(LoadingTest, RaisingDuringTheLoadClosesTheBracket)
{
    ws->SetOnCompareItems([](TObject *, TWordSwarmItem *, TWordSwarmItem *) -> Integer {
        throw EInvalidOperation(QStringLiteral("no"));
    });
    ws->SetSorted(false);
    // Turning Sorted on with no items calls the comparison event zero times, so the throw only
    // happens during the load.
    ws->SetSorted(true); // nothing to compare yet
    // The exception escapes the load. The loading state and update bracket are still closed, and
    // both rows were added before the sort ran.
    EXPECT_THROW(Load({u"a;1", u"b;2"}), EInvalidOperation);
    EXPECT_FALSE(ws->SwarmState().Contains(wssLoading));
    EXPECT_EQ(ws->Items()->UpdateCount(), 0);
    EXPECT_EQ(ws->Items()->Count(), 2);
}

TEST_F(LoadingTest, LoadDropsHoverAndSelectedItems)
{
    Load({u"a;1", u"b;2"});
    ws->SetHoverItem(ws->Items()->GetItem(0));
    ws->SetSelectedItem(ws->Items()->GetItem(1));
    // References to items of the previous load are cleared by the next load.
    Load({u"c;3"});
    EXPECT_EQ(ws->HoverItem(), nullptr);
    EXPECT_EQ(ws->SelectedItem(), nullptr);
}

// A stream is read in place, without a string list in between: it must load
// exactly what its rows read into a string list load, whatever the line
// breaks, marks, encodings and columns.
TEST_F(LoadingTest, StreamLoadsAsItsRowsInAStringList)
{
    // Joins all five fields of each item in item order, so two loads can be compared field by
    // field.
    auto snapshot = [this] {
        QStringList out;
        for (Integer i = 0; i < ws->Items()->Count(); ++i) {
            TWordSwarmItem *it = ws->Items()->GetItem(i);
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(it->Caption())
                       .arg(it->Value())
                       .arg(it->Hint())
                       .arg(it->Tag())
                       .arg(it->Data);
        }
        return out;
    };
    // Files with NUL bytes, whole (without the literal's own end).
    static const char utf16[] = "\xFF\xFE"
                                "a\0;\0"
                                "1\0\n\0b\0;\0"
                                "2\0";
    static const char nuls[] = "a;4\0;9\nb\0;5\n\0\0\0\nc;6\n";
    // Keeps embedded NULs and drops only the literal's own terminator.
    auto Bytes = [](const auto &literal) { return QByteArray(literal, sizeof(literal) - 1); };
    const std::vector<QByteArray> files{
        QByteArray("a;1\nb;2\n"),
        QByteArray("a;1\r\nb;2\r\nc;3"),
        QByteArray("a;1\rb;2\r\r\nc;3\n\n\nd;4\r"),
        QByteArray("\xEF\xBB\xBF"
                   "Z\xC3\xBCrich;5;hint;7;8\n\"q;uoted\";6;\"h\"\"x\";x;9\n"),
        QByteArray("Z\xFCrich;5\r\n\x80uro;6\r\n"),
        Bytes(utf16),
        Bytes(nuls),
        QByteArray("12\n7\n\n  30  \n"),
        QByteArray(),
        QByteArray("\n\r\n\r"),
    };
    // Runs every file under two layouts: value in column 1 with hint, tag and data in 2 to 4, or
    // value in column 0 with the other columns off (-1).
    for (bool captionIsValue : {false, true}) {
        TWordSwarmLoadingOptions &o = *ws->LoadingOptions();
        o.SetColValue(captionIsValue ? 0 : 1);
        o.SetColHint(captionIsValue ? -1 : 2);
        o.SetColTag(captionIsValue ? -1 : 3);
        o.SetColData(captionIsValue ? -1 : 4);
        int loaded = 0;
        for (const QByteArray &bytes : files) {
            // Labels any failure with the file's bytes in hex.
            SCOPED_TRACE(bytes.toHex().toStdString());
            TStringStream direct(bytes);
            ws->LoadFromStream(direct);
            const QStringList read = snapshot();
            // A second stream over the same bytes is read into a string list and loaded from
            // there. Its result must equal the direct stream load.
            TStringStream viaList(bytes);
            TStringList rows;
            rows.LoadFromStream(viaList);
            ws->LoadFromStrings(rows);
            EXPECT_EQ(read, snapshot());
            loaded += read.isEmpty() ? 0 : 1;
        }
        // Most files have rows that load; with the caption as the value,
        // only the file of numbers has.
        EXPECT_EQ(loaded, captionIsValue ? 1 : 7);
    }
}
