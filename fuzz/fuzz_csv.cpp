// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// libs: WordSwarm::WordSwarm
// The CSV loader of the tag cloud: SplitRow and ParseValue on every row, then
// LoadFromStream with loading options taken from the front of the input
// (columns, separator, header row, threshold, count limit, order, lower
// case), on a control with or without a parent (with one, every load also
// runs a layout pass).
//
// Checked: the row splitter gives back quoted fields as they were; ParseValue
// agrees with TryStrToInt64 wherever that succeeds; after a load every item
// is above the threshold, the count limit holds, lower-casing and caption
// order hold where the options ask for them, no hover or selected item
// survives, the loading state and the update bracket are closed, and the
// layout counters agree with the items; the rows loaded through a string
// list give the same items.
#include "components/wordswarm/WordSwarm.h"
#include "components/wordswarm/WordSwarmLoading.h"
#include "framework/controls/Form.h"
#include "framework/core/SysUtils.h"
#include "fuzz/FuzzSupport.h"
#include <QApplication>
#include <limits>
#include <memory>
#include <vector>

namespace {

QApplication *app = nullptr;

void CheckRow(const String &row, QChar separator)
{
    TStringList fields;
    SplitRow(row, separator, fields);
    FUZZ_CHECK(fields.Count() <= row.size() + 1);
    for (Integer i = 0; i < fields.Count(); ++i) {
        const String f = fields.Get(i);
        Int64 strict = 0;
        if (TryStrToInt64(f, strict))
            FUZZ_CHECK(ParseValue(f, 5) == strict);
        Int64 v = 0;
        const Integer code = ValInt64(f, v);
        FUZZ_CHECK(code >= 0 && code <= f.size() + 1);
    }

    // Written back with every field quoted, the fields split out unchanged
    // (a quote or NUL as separator, or a NUL inside a field, cannot be).
    if (separator == QChar(u'"') || separator == QChar(u'\0'))
        return;
    String joined;
    for (Integer i = 0; i < fields.Count(); ++i) {
        String f = fields.Get(i);
        if (f.contains(QChar(u'\0')))
            return;
        f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        if (i > 0)
            joined += separator;
        joined += u'"' + f + u'"';
    }
    TStringList again;
    SplitRow(joined, separator, again);
    FUZZ_CHECK(again.Count() == fields.Count());
    for (Integer i = 0; i < fields.Count(); ++i)
        FUZZ_CHECK(again.Get(i) == fields.Get(i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    const bool withParent = flags & 1, sorted = flags & 2, compare = flags & 4, speedSort = flags & 8;
    const bool filter = flags & 16;

    std::unique_ptr<TForm> form;
    TWordSwarm *ws;
    if (withParent) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 320, 200);
        ws = new TWordSwarm(form.get());
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->SetBounds(0, 0, 300, 180);
        ws->SetParent(form.get());
    } else
        ws = new TWordSwarm(nullptr);
    std::unique_ptr<TWordSwarm> orphan(withParent ? nullptr : ws);

    TWordSwarmLoadingOptions *o = ws->LoadingOptions();
    const uint8_t options = in.Byte();
    o->SetSkipFirstRow(options & 1);
    o->SetAlphaSort(options & 2);
    o->SetLowerCase(options & 4);
    o->SetColCaption(in.Range(-2, 5));
    o->SetColValue(in.Range(-2, 5));
    o->SetColHint(in.Range(-2, 5));
    o->SetColTag(in.Range(-2, 5));
    o->SetColData(in.Range(-2, 5));
    static const char16_t separators[] = {u';', u',', u'\t', u' ', u'"', u'|', u'\0', u'\x1f'};
    const uint8_t sep = in.Byte();
    o->SetSeparator(sep < 64 ? QChar(separators[sep % 8]) : QChar(char16_t(sep)));
    static const Int64 thresholds[] = {
        0, -1, 5, 1000, std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(), -1000, 1};
    o->SetValuesGreaterThan(thresholds[in.Byte() % 8]);
    static const Integer limits[] = {64, 0, 1, 3, -1, -5, 1000, 2};
    o->SetMaxItemsCount(limits[in.Byte() % 8]);

    ws->SetSorted(sorted);
    if (compare)
        ws->SetOnCompareItems([](TObject *, TWordSwarmItem *a, TWordSwarmItem *b) -> Integer {
            return a->Value() < b->Value() ? -1 : (a->Value() > b->Value() ? 1 : 0);
        });
    ws->SetUseSpeedSort(speedSort);
    if (filter)
        ws->SetFilter(QStringLiteral("a"));

    // Something to replace, with a hover and a selected item to forget.
    ws->Items()->AddOrUpdate(QStringLiteral("previous"), String(), 10, 0, 0);
    ws->SetSelectedItem(ws->Items()->Items(0));

    TMemoryStream stream;
    stream.WriteBuffer(in.Rest(), Int64(in.RestSize()));
    stream.SetPosition(0);
    TStringList rows;
    rows.LoadFromStream(stream);
    for (Integer r = 0; r < rows.Count() && r < 64; ++r)
        CheckRow(rows.Get(r), o->Separator());

    stream.SetPosition(0);
    ws->LoadFromStream(stream);

    const TWordSwarmItems *items = ws->Items();
    const Integer n = items->Count();
    FUZZ_CHECK(items->UpdateCount() == 0);
    FUZZ_CHECK(!ws->SwarmState().Contains(wssLoading));
    FUZZ_CHECK(!ws->SwarmState().Contains(wssLayingOut));
    FUZZ_CHECK(ws->SelectedItem() == nullptr);
    FUZZ_CHECK(ws->HoverItem() == nullptr);
    FUZZ_CHECK(n <= rows.Count());
    if (o->MaxItemsCount() > 0)
        FUZZ_CHECK(n <= o->MaxItemsCount());
    const bool captionOrder = (sorted && !compare) || (!(sorted && compare) && o->AlphaSort());
    for (Integer i = 0; i < n; ++i) {
        const TWordSwarmItem *item = items->Items(i);
        FUZZ_CHECK(item->Value() > o->ValuesGreaterThan());
        if (o->LowerCase())
            FUZZ_CHECK(item->Caption() == AnsiLowerCase(item->Caption()));
        if (i > 0 && captionOrder && !o->LowerCase())
            FUZZ_CHECK(AnsiCompareText(items->Items(i - 1)->Caption(), item->Caption()) <= 0);
        if (i > 0 && sorted && compare)
            FUZZ_CHECK(items->Items(i - 1)->Value() <= item->Value());
        if (filter)
            FUZZ_CHECK(item->Visible() == AnsiLowerCase(item->Caption()).contains(u'a'));
    }
    if (withParent) {
        Integer visible = 0;
        for (Integer i = 0; i < n; ++i)
            visible += items->Items(i)->Visible() ? 1 : 0;
        FUZZ_CHECK(ws->VisibleCount() == visible);
        FUZZ_CHECK(ws->PageCount() >= 1);
        FUZZ_CHECK(ws->PageIndex() >= 0 && ws->PageIndex() < ws->PageCount());
        FUZZ_CHECK(ws->FirstIndex() >= 0 && (n == 0 || ws->FirstIndex() < n));
        FUZZ_CHECK(ws->LastIndex() < n && (n == 0 || ws->LastIndex() >= ws->FirstIndex()));
        FUZZ_CHECK(ws->DisplayedCount() <= visible);
    }

    // The stream is read in place; its rows in a string list load the same.
    struct TLoaded
    {
        String Caption, Hint;
        Int64 Value;
        Integer Tag, Data;
        bool operator==(const TLoaded &) const = default;
    };
    auto loaded = [items] {
        std::vector<TLoaded> out;
        for (Integer i = 0; i < items->Count(); ++i) {
            const TWordSwarmItem *it = items->Items(i);
            out.push_back({it->Caption(), it->Hint(), it->Value(), it->Tag(), it->Data});
        }
        return out;
    };
    const std::vector<TLoaded> fromStream = loaded();
    ws->LoadFromStrings(rows);
    FUZZ_CHECK(loaded() == fromStream);
    return 0;
}
