// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The caption look-ups (Find, FindItem, AddOrIncrement, AddOrUpdate) answer
// through a hashed index where it can. These tests hold them against the
// plain search on seeded random sequences of every kind of item change:
// before each look-up the search is run on the list as it stands (linear, or
// binary while the control trusts the order), and the look-up must give the
// same answer, index and item.
//
// The captions mix plain ASCII with text the collation treats in its own way:
// case, an ignorable soft hyphen, a ligature, full-width letters, sharp s,
// accents and combining marks, control characters, the empty caption, and
// duplicates of all of them.
#include "WordSwarmTestSupport.h"
#include "components/wordswarm/WordSwarmLoading.h"
#include <random>

namespace {

struct SearchResult
{
    bool Found = false;
    Integer Index = -1;
};

// The search as Find describes it, on the list as it stands.
SearchResult PlainSearch(TCustomWordSwarm &ws, const String &caption)
{
    TWordSwarmItems *items = ws.Items();
    const Integer n = items->Count();
    const bool bisect = ws.Sorted() && !ws.SwarmState().Contains(wssOrderDirty) && !ws.OnCompareItems();
    if (!bisect) {
        for (Integer i = 0; i < n; ++i)
            if (AnsiCompareText(items->GetItem(i)->Caption(), caption) == 0)
                return {true, i};
        return {false, n};
    }
    SearchResult r;
    Integer lo = 0, hi = n - 1;
    while (lo <= hi) {
        const Integer mid = (lo + hi) >> 1;
        const Integer c = AnsiCompareText(items->GetItem(mid)->Caption(), caption);
        if (c < 0)
            lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                r.Found = true;
                lo = mid;
            }
        }
    }
    r.Index = lo;
    return r;
}

const char16_t *const AsciiWords[] = {u"apple",
                                      u"Apple",
                                      u"APPLE",
                                      u"pear",
                                      u"fig",
                                      u"kiwi",
                                      u"date",
                                      u"a",
                                      u"b",
                                      u"zebra",
                                      u"strasse",
                                      u"cafe",
                                      u"ae",
                                      u"fish",
                                      u"",
                                      u" ",
                                      u"a b",
                                      u"x-y",
                                      u"x_y",
                                      u"10",
                                      u"resume",
                                      u"fifteen letters",
                                      u"sixteen  letters",
                                      u"a caption longer than the rest"};
const char16_t *const OtherWords[] = {
    u"ap\u00ADple",          // soft hyphen: ignored by the collation
    u"\uFB01sh",             // the fi ligature
    u"\uFF41\uFF50\uFF50le", // full-width a, p, p
    u"stra\u00DFe",          // sharp s
    u"caf\u00E9",            // precomposed accent
    u"cafe\u0301",           // combining accent
    u"\u00E6",               // ae ligature letter
    u"r\u00E9sum\u00E9",     // accents
    u"\u00C5ngstr\u00F6m",   // accented capital
    u"x\ty",                 // a control character
    u"\u00AD",               // nothing but an ignorable character
    u"ZEBRA\u200B",          // zero-width space
};

class CaptionLookupDifferential : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        ws = new TWordSwarm(form.get());
        ws->SetParent(form.get());
        rng.seed(static_cast<uint64_t>(GetParam()) * 7919u + 17u);
        // Even seeds use plain ASCII captions only, where the index answers
        // most look-ups; odd seeds mix in the others.
        mixed = GetParam() % 2 == 1;
        // Look-ups also run inside the collection's change notices, while
        // an item is being placed or the list is being changed.
        ws->OnItemsChange = [this](TObject *) { Probe("inside a change notice"); };
    }
    void TearDown() override { form.reset(); }

    uint32_t Next(uint32_t n) { return n ? static_cast<uint32_t>(rng() % n) : 0; }

    String Caption()
    {
        String s = mixed && Next(3) == 0 ? String::fromUtf16(OtherWords[Next(std::size(OtherWords))])
                                         : String::fromUtf16(AsciiWords[Next(std::size(AsciiWords))]);
        switch (Next(4)) {
        case 0:
            return s.toUpper();
        case 1:
            return s.toLower();
        default:
            return s;
        }
    }

    TWordSwarmItem *RandomItem()
    {
        const Integer n = ws->Items()->Count();
        return n ? ws->Items()->GetItem(static_cast<Integer>(Next(static_cast<uint32_t>(n)))) : nullptr;
    }

    // Find and FindItem against the search, for a few captions.
    void Probe(const std::string &step)
    {
        for (int k = 0; k < 4; ++k) {
            const String c = k == 0 && ws->Items()->Count() ? RandomItem()->Caption() : Caption();
            const SearchResult expected = PlainSearch(*ws, c);
            Integer index = -7;
            const bool found = ws->Items()->Find(c, index);
            ASSERT_EQ(found, expected.Found) << step << " caption " << c.toStdString();
            ASSERT_EQ(index, expected.Index) << step << " caption " << c.toStdString();
            TWordSwarmItem *item = ws->Items()->FindItem(c);
            ASSERT_EQ(item, expected.Found ? ws->Items()->GetItem(expected.Index) : nullptr)
                << step << " caption " << c.toStdString();
        }
    }

    // AddOrIncrement or AddOrUpdate, with the outcome foretold by the search.
    void AddOrChange(bool increment, const std::string &step)
    {
        TWordSwarmItems *items = ws->Items();
        const String c = Caption();
        const bool addIfMissing = !increment || Next(4) != 0;
        const Integer count = items->Count();
        const SearchResult expected = PlainSearch(*ws, c);
        TWordSwarmItem *before = expected.Found ? items->GetItem(expected.Index) : nullptr;
        const Int64 oldValue = before ? before->Value() : 0;
        TWordSwarmItem *result = increment ? items->AddOrIncrement(c, addIfMissing, 3)
                                           : items->AddOrUpdate(c, QStringLiteral("h"), 5, 1, 2);
        if (count > 0 && expected.Found) {
            ASSERT_EQ(result, before) << step;
            ASSERT_EQ(items->Count(), count) << step;
            ASSERT_EQ(result->Value(), increment ? oldValue + 3 : 5) << step;
        } else if (!addIfMissing) {
            ASSERT_EQ(result, nullptr) << step;
            ASSERT_EQ(items->Count(), count) << step;
        } else {
            ASSERT_NE(result, nullptr) << step;
            ASSERT_EQ(items->Count(), count + 1) << step;
            // The new item stands where the search put it (no change notice
            // runs a sort inside the bracket; outside one it may re-sort).
            if (items->UpdateCount() > 0) {
                ASSERT_EQ(result->Index(), count == 0 ? 0 : expected.Index) << step;
            }
        }
        if (result && (!increment || (count > 0 && !expected.Found) || count == 0)) {
            ASSERT_EQ(result->Caption(), c) << step;
        }
    }

    void Step(int n)
    {
        TWordSwarmItems *items = ws->Items();
        const std::string step = "seed " + std::to_string(GetParam()) + " step " + std::to_string(n);
        switch (Next(22)) {
        case 0:
        case 1:
        case 2:
        case 3:
            AddOrChange(true, step);
            break;
        case 4:
            AddOrChange(false, step);
            break;
        case 5: {
            TWordSwarmItem *item = items->Add();
            if (Next(3))
                item->SetCaption(Caption());
            break;
        }
        case 6: {
            TWordSwarmItem *item =
                items->Insert(static_cast<Integer>(Next(static_cast<uint32_t>(items->Count() + 1))));
            if (Next(2))
                item->SetCaption(Caption());
            break;
        }
        case 7:
            if (items->Count())
                items->Delete(RandomItem()->Index());
            break;
        case 8:
            if (TWordSwarmItem *item = RandomItem())
                delete item;
            break;
        case 9:
            if (TWordSwarmItem *item = RandomItem())
                item->SetCaption(Caption());
            break;
        case 10:
            if (TWordSwarmItem *item = RandomItem())
                item->SetValue(static_cast<Int64>(Next(50)));
            break;
        case 11:
            if (TWordSwarmItem *item = RandomItem())
                item->SetIndex(static_cast<Integer>(Next(static_cast<uint32_t>(items->Count()))));
            break;
        case 12:
            ws->SetSorted(!ws->Sorted());
            break;
        case 13:
            if (ws->OnCompareItems() || Next(2))
                ws->SetOnCompareItems(nullptr);
            else
                ws->SetOnCompareItems([](TObject *, TWordSwarmItem *a, TWordSwarmItem *b) -> Integer {
                    return a->Value() < b->Value() ? -1 : a->Value() > b->Value() ? 1 : 0;
                });
            break;
        case 14:
            if (items->UpdateCount() < 3)
                items->BeginUpdate();
            break;
        case 15:
            items->EndUpdate();
            break;
        case 16:
            ws->SetUseSpeedSort(Next(2) == 1);
            ws->SortItems();
            break;
        case 17: {
            TWordSwarmItem *a = RandomItem(), *b = RandomItem();
            if (a && b)
                a->Assign(b);
            break;
        }
        case 18:
            if (TWordSwarmItem *item = RandomItem()) {
                TWordSwarmRecord rec;
                rec.Caption = Caption();
                rec.Value = static_cast<Int64>(Next(9));
                item->AssignRecord(rec, Next(2) == 1);
            }
            break;
        case 19:
            // Application code may clear the dirty mark itself; the control
            // then bisects a list that may be out of order.
            ws->SwarmState().Exclude(wssOrderDirty);
            break;
        case 20:
            if (Next(6) == 0)
                items->Clear();
            break;
        case 21: {
            if (Next(4) != 0)
                break;
            TStringList rows;
            for (int r = 0, m = static_cast<int>(Next(12)); r < m; ++r)
                rows.Add(Caption() + QStringLiteral(";") + QString::number(Next(5)));
            ws->LoadingOptions()->SetLowerCase(Next(2) == 1);
            ws->LoadingOptions()->SetAlphaSort(Next(2) == 1);
            ws->LoadFromStrings(rows);
            break;
        }
        }
        Probe(step);
    }

    std::unique_ptr<TForm> form;
    TWordSwarm *ws = nullptr;
    std::mt19937_64 rng;
    bool mixed = false;
};

TEST_P(CaptionLookupDifferential, SameAnswersAsThePlainSearch)
{
    for (int n = 0; n < 600 && !HasFatalFailure(); ++n)
        Step(n);
    while (ws->Items()->UpdateCount() > 0)
        ws->Items()->EndUpdate();
    Probe("end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CaptionLookupDifferential, ::testing::Range(1, 25));

// Word counting: long runs of AddOrIncrement on a sorted control inside one
// bracket, the case the index is for, with the result checked item by item
// against counting done the plain way.
TEST(CaptionLookupCounting, CountsLikeThePlainSearch)
{
    TWordSwarm ws(nullptr);
    ws.SetSorted(true);
    std::mt19937_64 rng(20261216);
    std::vector<String> vocabulary;
    for (int i = 0; i < 300; ++i) {
        String w;
        for (int k = 0, len = 1 + int(rng() % 7); k < len; ++k)
            w += QChar(char16_t(u'a' + rng() % 6));
        vocabulary.push_back(w);
    }
    vocabulary.push_back(QStringLiteral("ap\u00ADple"));
    std::vector<std::pair<String, Int64>> plain; // in caption order, counted by the search
    ws.Items()->BeginUpdate();
    for (int i = 0; i < 20000; ++i) {
        String w = vocabulary[rng() % vocabulary.size()];
        if (rng() % 5 == 0)
            w = w.toUpper();
        auto at = std::lower_bound(plain.begin(), plain.end(), w, [](const auto &p, const String &c) {
            return AnsiCompareText(p.first, c) < 0;
        });
        if (at != plain.end() && AnsiCompareText(at->first, w) == 0)
            ++at->second;
        else
            plain.insert(at, {w, 1});
        ws.Items()->AddOrIncrement(w, true, 1);
    }
    ws.Items()->EndUpdate();
    ASSERT_EQ(ws.Items()->Count(), static_cast<Integer>(plain.size()));
    for (Integer i = 0; i < ws.Items()->Count(); ++i) {
        EXPECT_EQ(ws.Items()->GetItem(i)->Caption(), plain[size_t(i)].first);
        EXPECT_EQ(ws.Items()->GetItem(i)->Value(), plain[size_t(i)].second);
    }
}

} // namespace
