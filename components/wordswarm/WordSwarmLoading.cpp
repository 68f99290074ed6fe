// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Loading items from CSV rows: the row format (SplitRow, ParseValue), the
// order of the loaded rows (SortRecords) and the control's load operations.
//
// Sections: row format - record order - loading
#include "components/wordswarm/WordSwarmLoading.h"
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmSort.h"
#include "framework/core/CollationKey.h"
#include "framework/core/Encoding.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"
#include <deque>
#include <limits>
#include <vector>

// ---------------------------------------------------------------- row format

namespace {

constexpr char16_t Quote = u'"';

bool IsBlank(char16_t c)
{
    return c >= 1 && c <= 32;
}

} // namespace

void TRowFields::Split(QStringView Text, QChar Separator)
{
    count_ = 0;
    // The row ends at a NUL character, as a C string would.
    qsizetype end = Text.indexOf(QChar(u'\0'));
    if (end < 0)
        end = Text.size();
    const char16_t *p = Text.utf16();
    const char16_t sep = Separator.unicode();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < end && IsBlank(p[i]))
            ++i;
    };
    skipBlanks();
    while (i < end) {
        if (count_ == fields_.size())
            fields_.emplace_back();
        TField &f = fields_[count_++];
        f.Start = i;
        f.Own = false;
        if (p[i] == Quote) {
            ++i;
            f.Start = i;
            // A quoted field is a slice of the row until a doubled quote
            // makes it differ; from there it is built in the field's own
            // text. Runs of plain characters are appended whole; a doubled
            // quote gives one quote, a single one closes the field (without
            // one the field runs to the end).
            f.Length = end - f.Start;
            while (i < end) {
                qsizetype start = i;
                while (i < end && p[i] != Quote)
                    ++i;
                if (f.Own)
                    f.Text.append(Text.constData() + start, i - start);
                if (i >= end)
                    break;
                if (i + 1 < end && p[i + 1] == Quote) {
                    if (!f.Own) {
                        f.Own = true;
                        f.Text.clear();
                        f.Text.append(Text.constData() + f.Start, i - f.Start);
                    }
                    f.Text.append(QChar(Quote));
                    i += 2;
                    continue;
                }
                f.Length = i - f.Start;
                ++i;
                break;
            }
        } else {
            while (i < end && p[i] != sep && p[i] >= 32)
                ++i;
            f.Length = i - f.Start;
        }
        skipBlanks();
        if (i < end && p[i] == sep) {
            ++i;
            skipBlanks();
        }
    }
}

QStringView TRowFields::View(Integer Index, QStringView Text) const
{
    const TField &f = fields_[static_cast<size_t>(Index)];
    return f.Own ? QStringView(f.Text) : Text.mid(f.Start, f.Length);
}

String TRowFields::Get(Integer Index, QStringView Text) const
{
    const TField &f = fields_[static_cast<size_t>(Index)];
    return f.Own ? f.Text : Text.mid(f.Start, f.Length).toString();
}

String TRowFields::Get(Integer Index, const String &Text) const
{
    const TField &f = fields_[static_cast<size_t>(Index)];
    if (f.Own)
        return f.Text;
    return f.Start == 0 && f.Length == Text.size() ? Text : Text.mid(f.Start, f.Length);
}

void SplitRow(const String &Text, QChar Separator, TStrings &Fields)
{
    TRowFields fields;
    fields.Split(Text, Separator);
    TUpdateBracket bracket(&Fields);
    Fields.Clear();
    for (Integer k = 0; k < fields.Count(); ++k)
        Fields.Add(fields.Get(k, Text));
    bracket.End();
}

Integer ValInt64(QStringView Text, Int64 &Value)
{
    const char16_t *p = Text.utf16();
    const qsizetype n = Text.size();
    qsizetype i = 0;
    auto failAt = [](qsizetype index) {
        return static_cast<Integer>(std::min<qsizetype>(index + 1, 0x7FFFFFFF));
    };
    while (i < n && p[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) {
        negative = p[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && p[i] == u'$') {
        hex = true;
        ++i;
    } else if (i < n && (p[i] == u'x' || p[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && p[i] == u'0' && (p[i + 1] == u'x' || p[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    uint64_t acc = 0;
    qsizetype digits = 0;
    if (hex) {
        // Hexadecimal fills all 64 bits and is read as signed.
        for (; i < n; ++i) {
            int d = HexDigitValue(p[i]);
            if (d < 0)
                break;
            if (acc > (std::numeric_limits<uint64_t>::max() >> 4))
                return failAt(i);
            acc = (acc << 4) | static_cast<uint64_t>(d);
            ++digits;
        }
    } else {
        const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
        for (; i < n; ++i) {
            char16_t c = p[i];
            if (c < u'0' || c > u'9')
                break;
            uint64_t d = c - u'0';
            if (acc > (limit - d) / 10)
                return failAt(i);
            acc = acc * 10 + d;
            ++digits;
        }
    }
    if (digits == 0 || i < n)
        return failAt(i);
    Value = static_cast<Int64>(negative ? uint64_t(0) - acc : acc);
    return 0;
}

Int64 ParseValue(QStringView Text, Int64 Default)
{
    Int64 v = 0;
    Integer code = ValInt64(Text, v);
    if (code == 0)
        return v;
    if (ValInt64(Text.left(code - 1), v) == 0)
        return v;
    return Default;
}

// ---------------------------------------------------------------- record order

void SortRecords(TWordSwarmRecords &Records, TRecordOrder Order)
{
    if (Records.size() < 2)
        return;
    const Integer last = static_cast<Integer>(Records.size()) - 1;
    auto exchange = [&Records](Integer i, Integer j) {
        std::swap(Records[static_cast<size_t>(i)], Records[static_cast<size_t>(j)]);
    };
    if (Order == roByValue) {
        QuickSortScheme(
            0, last,
            [&Records](Integer a, Integer b) -> Integer {
                Int64 x = Records[static_cast<size_t>(a)]->Value;
                Int64 y = Records[static_cast<size_t>(b)]->Value;
                return x > y ? -1 : (x < y ? 1 : 0);
            },
            exchange);
    } else {
        // Each caption's ranks are taken once into one buffer and its
        // reference travels with its record, so that comparisons of ASCII
        // captions read neither the captions nor the collation.
        TTextRankStrings ranks;
        size_t chars = 0;
        for (const TWordSwarmRecord *r : Records)
            chars += static_cast<size_t>(r->Caption.size());
        ranks.Reserve(chars);
        std::vector<TTextRankStrings::TRef> keys(Records.size());
        for (size_t k = 0; k < Records.size(); ++k)
            keys[k] = ranks.Add(Records[k]->Caption);
        QuickSortScheme(
            0, last,
            [&Records, &keys, &ranks](Integer a, Integer b) -> Integer {
                const size_t i = static_cast<size_t>(a), j = static_cast<size_t>(b);
                return ranks.Compare(keys[i], Records[i]->Caption, keys[j], Records[j]->Caption);
            },
            [&Records, &keys](Integer i, Integer j) {
                std::swap(Records[static_cast<size_t>(i)], Records[static_cast<size_t>(j)]);
                std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
            });
    }
}

// ---------------------------------------------------------------- loading

void TCustomWordSwarm::LoadFromFile(const String &FileName)
{
    // Opening comes first: a missing file leaves the items as they are.
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(stream);
}

void TCustomWordSwarm::LoadFromStream(TStream &Stream)
{
    // The text is read, decoded and split into rows as a string list would
    // do it, but the rows are read in place.
    const String text = DecodeTextFile(Stream.ReadToEnd());
    const std::vector<QStringView> rows = TextLines(text);
    loadRows(Integer(std::min<size_t>(rows.size(), std::numeric_limits<Integer>::max())),
             [&rows](Integer r) { return rows[size_t(r)]; });
}

void TCustomWordSwarm::LoadFromStrings(TStrings &List)
{
    String row;
    loadRows(List.Count(), [&](Integer r) {
        row = List.Get(r);
        return QStringView(row);
    });
}

void TCustomWordSwarm::loadRows(Integer Count, const std::function<QStringView(Integer)> &Row)
{
    const TWordSwarmLoadingOptions &o = *loadingOptions_;
    const Int64 threshold = o.ValuesGreaterThan();
    const QChar separator = o.Separator();
    const Integer colCaption = o.ColCaption();
    const Integer colValue = o.ColValue();
    const Integer colHint = o.ColHint();
    const Integer colTag = o.ColTag();
    const Integer colData = o.ColData();

    state_.Include(wssLoading);
    items_->BeginUpdate();
    TFinally finish([this] {
        // The captions were written directly: the caption index starts over.
        items_->CaptionsReplaced(InternalKey);
        state_.Exclude(wssLoading);
        state_.Include(wssRemeasureAll);
        items_->EndUpdate();
    });
    {
        // The rows read are freed before the end of the bracket lays out.
        TRowFields fields;
        items_->Clear();

        std::deque<TWordSwarmRecord> store;
        TWordSwarmRecords records;
        for (Integer r = o.SkipFirstRow() ? 1 : 0; r < Count; ++r) {
            const QStringView row = Row(r);
            fields.Split(row, separator);
            const Integer count = fields.Count();
            if (count == 0)
                continue;
            auto valid = [count](Integer col) { return col >= 0 && col < count; };
            Int64 v = valid(colValue) ? ParseValue(fields.View(colValue, row), threshold) : threshold;
            if (v <= threshold)
                continue;
            TWordSwarmRecord &rec = store.emplace_back();
            rec.Value = v;
            if (valid(colCaption))
                rec.Caption = fields.Get(colCaption, row);
            if (valid(colHint))
                rec.Hint = fields.Get(colHint, row);
            if (valid(colTag))
                rec.Tag = StrToIntDef(fields.Get(colTag, row), 0);
            if (valid(colData))
                rec.Data = StrToIntDef(fields.Get(colData, row), 0);
            records.push_back(&rec);
        }

        if (!records.empty()) {
            // Caption order, unless the control's own comparison decides it.
            auto captionOrder = [&] {
                if (sorted_ && onCompareItems_)
                    state_.Include(wssOrderDirty);
                else {
                    SortRecords(records, roByCaption);
                    state_.Exclude(wssOrderDirty);
                }
            };
            const Integer maxCount = o.MaxItemsCount();
            if (maxCount > 0 && static_cast<size_t>(maxCount) < records.size()) {
                SortRecords(records, roByValue);
                records.resize(static_cast<size_t>(maxCount));
                captionOrder();
            } else if (o.AlphaSort())
                captionOrder();
            else if (sorted_)
                state_.Include(wssOrderDirty);

            items_->SetCapacity(static_cast<Integer>(records.size()));
            const bool lower = o.LowerCase();
            for (TWordSwarmRecord *rec : records) {
                TWordSwarmItem *item = items_->Add();
                // The record is done with: its caption moves into the item
                // instead of being shared and released again.
                String caption = std::move(rec->Caption);
                item->AssignRecord(*rec, false);
                item->TakeCaption(lower ? AnsiLowerCase(caption) : std::move(caption), InternalKey);
            }
        }
    }
    finish.Close();
    if (!filter_.isEmpty())
        ApplyFilter();
}
