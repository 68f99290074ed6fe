// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Labels of the index: the CustomLabels line format, building and measuring
// the labels, checking which labels have items, the prefix filter, and
// choosing a label.
//
// Sections: line format - building - checking - filter - choosing a label
#include "components/keyshelf/KeyShelf.h"
#include "components/keyshelf/KeyShelfPrefixCheck.h"
#include "framework/graphics/TextMetrics.h"
#include <algorithm>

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
    hotLabel_ = -1;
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
    // which is what choosing the label shows.
    TKSPrefixCheck check;
    std::vector<Integer> keys;
    keys.reserve(open.size());
    for (Integer i : open)
        keys.push_back(check.Add(LabelMetrics(i)->Prefix));
    const std::vector<void *> &list = items->ItemList().List();
    check.Scan(list.size(), [&list](size_t k) -> const String & {
        return static_cast<const TWordSwarmItem *>(list[k])->Caption();
    });
    for (size_t k = 0; k < open.size(); ++k)
        LabelMetrics(open[k])->Enabled = check.Found(keys[k]);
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
