// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Labels of the index: the CustomLabels line format, building and measuring
// the labels, checking which labels have items, the prefix filter, and
// choosing a label.
//
// Sections: same-text comparison - line format - building - checking -
// filter - choosing a label
#include "components/keyshelf/KeyShelf.h"
#include "framework/graphics/TextMetrics.h"
#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// Measured sizes are taken at most this large, so that the sums the
// placement makes stay far from the ends of the integer range (a caption of
// a megabyte in a huge font is still wider than any screen).
constexpr Integer FarExtent = 1 << 24;

TSize Clamped(TSize s)
{
    return {std::clamp(s.cx, 0, FarExtent), std::clamp(s.cy, 0, FarExtent)};
}

} // namespace

// ---------------------------------------------------------------- same-text comparison

bool KSSameText(const String &A, const String &B)
{
    return A.size() == B.size() && KSStartsWith(A, B);
}

bool KSStartsWith(const String &Text, const String &Prefix)
{
    const qsizetype n = Prefix.size();
    if (n > Text.size())
        return false;
    const QChar *t = Text.constData();
    const QChar *p = Prefix.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (KSFold(t[i].unicode()) != KSFold(p[i].unicode()))
            return false;
    return true;
}

// ---------------------------------------------------------------- line format

namespace {

struct TLabelDef
{
    String Caption;
    String Prefix;
    bool Separator = false;
};

// One CustomLabels line. The text is never trimmed.
TLabelDef ParseLabelLine(const String &Line)
{
    static const String separatorLine = QStringLiteral("|||");
    static const String bar = QStringLiteral("|");
    if (Line == separatorLine)
        return {bar, bar, true};
    const qsizetype at = Line.indexOf(u'|');
    if (at < 0)
        return {Line, Line, false};
    TLabelDef def{Line.left(at), Line.mid(at + 1), false};
    def.Separator = def.Prefix == bar;
    return def;
}

// The labels CustomLabels describes: one per line, or "A" to "Z".
std::vector<TLabelDef> LabelDefs(const TStrings &Lines)
{
    std::vector<TLabelDef> defs;
    const Integer n = Lines.Count();
    if (n == 0) {
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            defs.push_back({String(QChar(c)), String(QChar(c)), false});
        return defs;
    }
    defs.reserve(size_t(n));
    for (Integer i = 0; i < n; ++i)
        defs.push_back(ParseLabelLine(Lines.Get(i)));
    return defs;
}

// Choosing by a SelectedLabel value: the first label (not a separator) whose
// caption is Value, filtering on its prefix; else the first whose prefix is
// Value, filtering on Value; else none, with no filter.
template <class Caption, class Prefix, class Separator>
Integer ResolveLabel(Integer Count, const String &Value, String &FilterText, Caption caption, Prefix prefix,
                     Separator separator)
{
    FilterText.clear();
    if (Value.isEmpty())
        return -1;
    for (Integer i = 0; i < Count; ++i)
        if (!separator(i) && KSSameText(caption(i), Value)) {
            FilterText = prefix(i);
            return i;
        }
    for (Integer i = 0; i < Count; ++i)
        if (!separator(i) && KSSameText(prefix(i), Value)) {
            FilterText = Value;
            return i;
        }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- building

void TKeyShelf::UpdateLabels(bool Rebuild)
{
    if (!Parent() || ComponentState().Contains(csLoading))
        return;
    if (Rebuild || labels_->Count() == 0)
        RebuildLabels();
    if (autoCheckLabels_)
        CheckLabels();
}

void TKeyShelf::MeasureDigits()
{
    digitSize_ = Clamped(GetTextExtent(*Font(), QStringLiteral("gM")));
}

void TKeyShelf::RebuildLabels()
{
    const String remembered = Filter();

    // The chosen label is kept through the rebuild when it is still there,
    // so that of two labels with one prefix the chosen one stays chosen.
    if (const Integer chosen = SelectedIndex(); chosen >= 0 && !pendingLabel_)
        pendingLabel_ =
            TPendingLabel{chosen, labels_->Strings(chosen), LabelMetrics(chosen)->Prefix, remembered};
    // A hot label is forgotten; the placement that follows finds it again
    // when the pointer is still over the same label.
    if (const Integer hot = HotLabel(); hot >= 0) {
        rebuiltHot_ = THotIdentity{labels_->Strings(hot), LabelMetrics(hot)->Prefix};
        SetHotLabel(-1);
    }
    labelHover_.Forget();
    selectedIndex_ = -1;
    labels_->Clear();

    const std::vector<TLabelDef> defs = LabelDefs(*customLabels_);
    TFont font;
    font.Assign(labelFont_.get());
    // Measured in the chosen look when it is bold, so that choosing a label
    // does not move the band.
    if (selLabelStyle_.Contains(fsBold))
        font.SetStyle(labelFont_->Style() + selLabelStyle_);
    const TSize cell = Clamped(GetTextExtent(font, QStringLiteral("gM")));

    Integer chosen = -1;
    for (const TLabelDef &def : defs) {
        auto *metrics = new TKSGuideMetrics;
        metrics->Prefix = def.Prefix;
        metrics->Separator = def.Separator;
        // Without checking every label counts as having items.
        metrics->Enabled = !autoCheckLabels_;
        metrics->TextSize = def.Caption.size() == 1 ? cell : Clamped(GetTextExtent(font, def.Caption));
        const Integer index = labels_->AddObject(def.Caption, metrics);
        if (chosen < 0 && !def.Separator && KSSameText(def.Prefix, remembered))
            chosen = index;
    }

    // A label chosen by index (or a value written before there were labels)
    // wins over the first label with the filter's prefix while the filter is
    // still the one it set.
    if (pendingLabel_) {
        const TPendingLabel &p = *pendingLabel_;
        if (p.FilterText == remembered && ValidLabel(p.Index) && labels_->Strings(p.Index) == p.Caption &&
            LabelMetrics(p.Index)->Prefix == p.Prefix && !LabelMetrics(p.Index)->Separator)
            chosen = p.Index;
        pendingLabel_.reset();
    }
    selectedIndex_ = chosen;

    MeasureDigits();
}

// ---------------------------------------------------------------- checking

void TKeyShelf::CheckLabels()
{
    const Integer count = labels_->Count();
    TWordSwarmItems *items = Items();
    const Integer itemCount = items->Count();

    // Labels that stand for every item, and separators, are always enabled.
    std::vector<Integer> open;
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *m = LabelMetrics(i);
        m->Enabled = m->Prefix.isEmpty() || m->Separator;
        if (!m->Enabled)
            open.push_back(i);
    }
    if (open.empty())
        return;

    if (onFilterLabel_) {
        // The handler decides; it is not told which label it is asked about.
        for (Integer i : open) {
            TKSGuideMetrics *m = LabelMetrics(i);
            bool allowed = m->Enabled;
            for (Integer k = 0; k < itemCount && !allowed; ++k)
                onFilterLabel_(this, items->Items(k), allowed);
            m->Enabled = allowed;
        }
        return;
    }

    // A label is enabled when some item caption begins with its prefix,
    // which is what choosing the label shows. Labels with equal folded
    // prefixes form one group; one pass over the items walks each caption
    // only as far as the longest prefix and looks up each length that some
    // prefix has: single characters in a table, longer prefixes by a rolling
    // hash in an open-addressed table (confirmed by a comparison the first
    // time a group is found). The pass ends as soon as every group is found.
    struct TGroup
    {
        std::u16string Folded;
        bool Hit = false;
    };
    std::vector<TGroup> groups;
    std::vector<Integer> groupOf(size_t(count), -1);
    std::unordered_map<std::u16string, Integer> byText;
    std::array<Integer, 128> asciiSingles;
    asciiSingles.fill(-1);
    std::unordered_map<char16_t, Integer> otherSingles;
    std::vector<bool> lengthUsed;
    size_t maxLength = 0;
    // Longer prefixes still open by their first character, so that only
    // captions that can still begin one are hashed.
    std::array<Integer, 128> openLonger{};
    Integer openLongerOther = 0;

    constexpr uint64_t Basis = 14695981039346656037ull, Prime = 1099511628211ull;
    auto hashOf = [](const char16_t *text, size_t n) {
        uint64_t h = Basis;
        for (size_t i = 0; i < n; ++i)
            h = (h ^ text[i]) * Prime;
        return h;
    };
    std::vector<std::pair<uint64_t, Integer>> longer; // hash and group of prefixes of two or more
    for (Integer i : open) {
        const String &prefix = LabelMetrics(i)->Prefix;
        std::u16string folded(size_t(prefix.size()), u'\0');
        for (qsizetype k = 0; k < prefix.size(); ++k)
            folded[size_t(k)] = KSFold(prefix[k].unicode());
        auto [at, added] = byText.try_emplace(folded, Integer(groups.size()));
        if (added) {
            groups.push_back({folded, false});
            if (folded.size() == 1) {
                if (folded[0] < 128)
                    asciiSingles[folded[0]] = at->second;
                else
                    otherSingles.emplace(folded[0], at->second);
            } else {
                longer.emplace_back(hashOf(folded.data(), folded.size()), at->second);
                ++(folded[0] < 128 ? openLonger[folded[0]] : openLongerOther);
                if (lengthUsed.size() <= folded.size())
                    lengthUsed.resize(folded.size() + 1, false);
                lengthUsed[folded.size()] = true;
            }
            maxLength = std::max(maxLength, folded.size());
        }
        groupOf[size_t(i)] = at->second;
    }
    // Open addressing, at most half full; -1 marks an empty slot.
    size_t tableSize = 16;
    while (tableSize < 2 * longer.size())
        tableSize *= 2;
    std::vector<std::pair<uint64_t, Integer>> table(longer.empty() ? 0 : tableSize, {0, -1});
    for (const auto &[h, g] : longer) {
        size_t at = size_t(h) & (tableSize - 1);
        while (table[at].second >= 0)
            at = (at + 1) & (tableSize - 1);
        table[at] = {h, g};
    }

    size_t left = groups.size();
    auto hit = [&](Integer g) {
        TGroup &group = groups[size_t(g)];
        if (group.Hit)
            return;
        group.Hit = true;
        --left;
        if (group.Folded.size() >= 2)
            --(group.Folded[0] < 128 ? openLonger[group.Folded[0]] : openLongerOther);
    };
    // Items are separate heap blocks and captions separate buffers: the walk
    // asks for the item a few places ahead and for the caption of a nearer
    // one, whose item block has arrived by then, so that several loads are
    // in flight instead of one.
    const std::vector<void *> &list = items->ItemList().List();
    const size_t total = list.size();
    constexpr size_t ItemAhead = 16, CaptionAhead = 8;
    auto item = [&list](size_t k) { return static_cast<const TWordSwarmItem *>(list[k]); };
    for (size_t k = 0; k < total && left > 0; ++k) {
        if (k + ItemAhead < total)
            __builtin_prefetch(&item(k + ItemAhead)->Caption());
        if (k + CaptionAhead < total)
            __builtin_prefetch(item(k + CaptionAhead)->Caption().constData());
        const String &caption = item(k)->Caption();
        const size_t n = std::min(size_t(caption.size()), maxLength);
        if (n == 0)
            continue;
        const char16_t *text = reinterpret_cast<const char16_t *>(caption.constData());
        const char16_t first = KSFold(text[0]);
        if (first < 128) {
            if (asciiSingles[first] >= 0)
                hit(asciiSingles[first]);
        } else if (!otherSingles.empty()) {
            if (auto at = otherSingles.find(first); at != otherSingles.end())
                hit(at->second);
        }
        if (maxLength < 2 || (first < 128 ? openLonger[first] : openLongerOther) == 0)
            continue;
        uint64_t h = (Basis ^ first) * Prime;
        for (size_t len = 2; len <= n; ++len) {
            h = (h ^ KSFold(text[len - 1])) * Prime;
            if (len >= lengthUsed.size() || !lengthUsed[len])
                continue;
            for (size_t at = size_t(h) & (tableSize - 1); table[at].second >= 0;
                 at = (at + 1) & (tableSize - 1)) {
                if (table[at].first != h)
                    continue;
                TGroup &group = groups[size_t(table[at].second)];
                if (group.Hit || group.Folded.size() != len)
                    continue;
                bool same = true;
                for (size_t c = 0; c < len && same; ++c)
                    same = KSFold(text[c]) == group.Folded[c];
                if (same)
                    hit(table[at].second);
            }
        }
    }
    for (Integer i : open)
        LabelMetrics(i)->Enabled = groups[size_t(groupOf[size_t(i)])].Hit;
}

void TKeyShelf::ItemsChanged()
{
    // New and changed items obey a chosen prefix like the others; the
    // collection lays out right after this.
    if (!Filter().isEmpty())
        FilterItems();
    UpdateLabels(false);
}

// ---------------------------------------------------------------- filter

void TKeyShelf::FilterItem(TObject *Sender, TWordSwarmItem *Item, bool &Allowed)
{
    if (onFilterLabel_) {
        onFilterLabel_(Sender, Item, Allowed);
        return;
    }
    Allowed = KSStartsWith(Item->Caption(), Filter());
}

// ---------------------------------------------------------------- choosing a label

String TKeyShelf::SelectedLabel() const
{
    const Integer chosen = SelectedIndex();
    return chosen >= 0 ? labels_->Strings(chosen) : Filter();
}

void TKeyShelf::SetSelectedLabel(const String &Value)
{
    pendingLabel_.reset();
    String text;
    if (labels_->Count() > 0) {
        const Integer index = ResolveLabel(
            labels_->Count(), Value, text, [this](Integer i) { return labels_->Strings(i); },
            [this](Integer i) { return LabelMetrics(i)->Prefix; },
            [this](Integer i) { return LabelMetrics(i)->Separator; });
        ChooseLabel(index, text);
        return;
    }
    // No labels yet (no parent, or being loaded): the value is matched
    // against the labels CustomLabels describes, so that the filter applies
    // at once and the label is chosen when the labels are built.
    const std::vector<TLabelDef> defs = LabelDefs(*customLabels_);
    const Integer index = ResolveLabel(
        Integer(defs.size()), Value, text, [&defs](Integer i) { return defs[size_t(i)].Caption; },
        [&defs](Integer i) { return defs[size_t(i)].Prefix; },
        [&defs](Integer i) { return defs[size_t(i)].Separator; });
    if (index >= 0)
        pendingLabel_ = TPendingLabel{index, defs[size_t(index)].Caption, defs[size_t(index)].Prefix, text};
    ChooseLabel(-1, text);
}

void TKeyShelf::SelectLabelIndex(Integer Index)
{
    pendingLabel_.reset();
    const TKSGuideMetrics *metrics = LabelMetrics(Index);
    if (!metrics || metrics->Separator)
        ChooseLabel(-1, String());
    else
        ChooseLabel(Index, metrics->Prefix);
}

void TKeyShelf::ChooseLabel(Integer Index, const String &Text)
{
    const Integer old = SelectedIndex();
    selectedIndex_ = Index;
    if (Text != Filter())
        SetFilter(Text); // filters, lays out and repaints
    else if (old != SelectedIndex())
        InvalidateLabels();
    if (old != SelectedIndex())
        AccessibleLabelChosen();
}
