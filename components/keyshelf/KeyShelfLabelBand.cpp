// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The label band: the CustomLabels line format, building and measuring the
// labels, choosing by value, checking which labels have items, placing,
// hit testing and painting.
//
// Sections: line format - the labels - building - choosing by value -
// checking - placing - painting
#include "components/keyshelf/KeyShelfLabelBand.h"
#include <algorithm>

// ---------------------------------------------------------------- line format

namespace {

struct TLabelDef
{
    String Caption;
    String Prefix;
    bool Separator = false;
};

// One CustomLabels line: "A" (caption and prefix), "Caption|prefix", "|||"
// (a separator shown as "|"), "Caption||" (a separator). The text is never
// trimmed.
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

// The labels Lines describe: one per line, or "A" to "Z".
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

// Choosing by a SelectedLabel value (see TKSLabelBand::Resolve) over Count
// labels read through the three accessors.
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

// Extra room beside captions of two or more characters.
Integer ExtraRoom(const String &Caption)
{
    return Caption.size() >= 2 ? 2 : 0;
}

// A separator made of blanks only (an empty caption counts) lends back half
// its height.
bool Blank(const String &Caption)
{
    return std::all_of(Caption.begin(), Caption.end(), [](QChar c) { return c.unicode() <= u' '; });
}

} // namespace

// ---------------------------------------------------------------- the labels

TKSLabelBand::TKSLabelBand() : labels_(std::make_unique<TStringList>(true)) {}

TKSLabelBand::~TKSLabelBand() = default;

TKSGuideMetrics *TKSLabelBand::Metrics(Integer Index) const
{
    if (!Valid(Index))
        return nullptr;
    return static_cast<TKSGuideMetrics *>(labels_->Objects(Index));
}

String TKSLabelBand::Caption(Integer Index) const
{
    return Valid(Index) ? labels_->Strings(Index) : String();
}

// ---------------------------------------------------------------- building

void TKSLabelBand::Clear()
{
    chosen_ = -1;
    labels_->Clear();
}

void TKSLabelBand::Rebuild(const TStrings &Lines, const TKSGuideLook &Look, const String &FilterText,
                           bool Checking)
{
    // The chosen label is kept through the rebuild when it is still there,
    // so that of two labels with one prefix the chosen one stays chosen.
    if (const Integer chosen = Chosen(); chosen >= 0 && !pending_)
        pending_ = TPendingLabel{chosen, labels_->Strings(chosen), Metrics(chosen)->Prefix, FilterText};
    Clear();

    const std::vector<TLabelDef> defs = LabelDefs(Lines);
    TFont font;
    font.Assign(&Look.LabelFont);
    // Measured in the chosen look when it is bold, so that choosing a label
    // does not move the band.
    if (Look.SelLabelStyle.Contains(fsBold))
        font.SetStyle(Look.LabelFont.Style() + Look.SelLabelStyle);
    const TSize cell = KSGuideExtent(font, QStringLiteral("gM"));

    Integer chosen = -1;
    for (const TLabelDef &def : defs) {
        auto *metrics = new TKSGuideMetrics;
        metrics->Prefix = def.Prefix;
        metrics->Separator = def.Separator;
        // Without checking every label counts as having items.
        metrics->Enabled = !Checking;
        metrics->TextSize = def.Caption.size() == 1 ? cell : KSGuideExtent(font, def.Caption);
        const Integer index = labels_->AddObject(def.Caption, metrics);
        if (chosen < 0 && !def.Separator && KSSameText(def.Prefix, FilterText))
            chosen = index;
    }

    // A label chosen by index (or a value written before there were labels)
    // wins over the first label with the filter's prefix while the filter is
    // still the one it set.
    if (pending_) {
        const TPendingLabel &p = *pending_;
        if (p.FilterText == FilterText && Valid(p.Index) && labels_->Strings(p.Index) == p.Caption &&
            Metrics(p.Index)->Prefix == p.Prefix && !Metrics(p.Index)->Separator)
            chosen = p.Index;
        pending_.reset();
    }
    chosen_ = chosen;
}

// ---------------------------------------------------------------- choosing by value

Integer TKSLabelBand::Resolve(const String &Value, String &FilterText) const
{
    return ResolveLabel(
        Count(), Value, FilterText, [this](Integer i) { return labels_->Strings(i); },
        [this](Integer i) { return Metrics(i)->Prefix; },
        [this](Integer i) { return Metrics(i)->Separator; });
}

void TKSLabelBand::ResolveAhead(const TStrings &Lines, const String &Value, String &FilterText)
{
    const std::vector<TLabelDef> defs = LabelDefs(Lines);
    const Integer index = ResolveLabel(
        Integer(defs.size()), Value, FilterText, [&defs](Integer i) { return defs[size_t(i)].Caption; },
        [&defs](Integer i) { return defs[size_t(i)].Prefix; },
        [&defs](Integer i) { return defs[size_t(i)].Separator; });
    if (index >= 0)
        pending_ = TPendingLabel{index, defs[size_t(index)].Caption, defs[size_t(index)].Prefix, FilterText};
    else
        pending_.reset();
}

// ---------------------------------------------------------------- checking

void TKSLabelBand::EnableAll()
{
    for (Integer i = 0; i < Count(); ++i)
        Metrics(i)->Enabled = true;
}

void TKSLabelBand::Check(TWordSwarmItems &Items, const TTagFilterEvent &Handler, TObject *Sender)
{
    // Labels that stand for every item, and separators, are always enabled.
    open_.clear();
    const Integer count = Count();
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *m = Metrics(i);
        m->Enabled = m->Prefix.isEmpty() || m->Separator;
        if (!m->Enabled)
            open_.push_back({i, -1});
    }
    if (open_.empty())
        return;

    if (Handler) {
        // The handler decides; it is not told which label it is asked about.
        const Integer itemCount = Items.Count();
        for (const TOpenLabel &open : open_) {
            TKSGuideMetrics *m = Metrics(open.Label);
            bool allowed = m->Enabled;
            for (Integer k = 0; k < itemCount && !allowed; ++k)
                Handler(Sender, Items.Items(k), allowed);
            m->Enabled = allowed;
        }
        return;
    }

    // A label is enabled when some item caption begins with its prefix,
    // which is what choosing the label shows.
    prefixCheck_.Clear();
    for (TOpenLabel &open : open_)
        open.Key = prefixCheck_.Add(Metrics(open.Label)->Prefix);
    const std::vector<void *> &list = Items.ItemList().List();
    prefixCheck_.Scan(list.size(), [&list](size_t k) -> const String & {
        return static_cast<const TWordSwarmItem *>(list[k])->Caption();
    });
    for (const TOpenLabel &open : open_)
        Metrics(open.Label)->Enabled = prefixCheck_.Found(open.Key);
}

// ---------------------------------------------------------------- placing

void TKSLabelBand::Place(const TKSLabelPlacing &Placing)
{
    rect_ = Placing.Area;
    if (Placing.Position == tlpTop)
        PlaceInRows(Placing);
    else
        PlaceInColumns(Placing);
}

void TKSLabelBand::PlaceInRows(const TKSLabelPlacing &Placing)
{
    const Integer count = Count();
    const Int64 m = Placing.Margin;
    const Int64 left = Placing.Area.Left, right = Placing.Area.Right;
    Int64 x = left;
    Int64 y = Int64(rect_.Top) + m;
    Int64 previousHeight = 0;
    const TKSGuideMetrics *last = nullptr;
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *metrics = Metrics(i);
        const Int64 w = metrics->TextSize.cx, h = metrics->TextSize.cy;
        const Int64 side = m + ExtraRoom(labels_->Strings(i));
        if (x > left && last && x + w + 2 * side >= right) {
            y += previousHeight + Placing.RowSpacing;
            x = left;
        }
        metrics->TextRect = KSSatRect(x + side, y, x + side + w, y + h);
        metrics->FrameRect = KSSatRect(x, y - m, x + 2 * side + w, y + h + m);
        x += 2 * side + w + Placing.ColSpacing;
        previousHeight = h + 2 * m;
        last = metrics;
    }
    const Int64 bottom = last ? Int64(last->FrameRect.Bottom) : Int64(rect_.Top);
    rect_.Bottom = KSSat(bottom + 2 * Int64(Placing.Gaps.Top));
}

void TKSLabelBand::PlaceInColumns(const TKSLabelPlacing &Placing)
{
    const Integer count = Count();
    const Int64 m = Placing.Margin;
    Int64 x = Int64(rect_.Left) + m;
    Int64 top = rect_.Top;
    Int64 y = top;
    Int64 columnWidth = 0;
    Int64 rightMost = 0;
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *metrics = Metrics(i);
        const String caption = labels_->Strings(i);
        const Int64 w = metrics->TextSize.cx, h = metrics->TextSize.cy;
        const Int64 side = m + ExtraRoom(caption);
        if (y > top && i > 0 && y + h + 2 * m >= rect_.Bottom) {
            x += columnWidth + Placing.ColSpacing;
            y = top;
            columnWidth = 0;
        }
        const Int64 textRight = x + w + side;
        metrics->TextRect = KSSatRect(x, y + m, textRight, y + h + m);
        metrics->FrameRect = KSSatRect(x - side, y, textRight + side, y + h + 2 * m);
        const Int64 frameWidth = textRight - x + 2 * side, frameHeight = h + 2 * m;
        columnWidth = std::max(columnWidth, frameWidth);
        rightMost = std::max(rightMost, textRight + side);
        y += frameHeight + Placing.RowSpacing;
        // Labels after a separator form a block of their own: when they
        // wrap, the new column starts below the separator.
        if (metrics->Separator) {
            columnWidth = 0;
            if (Blank(caption))
                y -= frameHeight / 2;
            top = y;
        }
    }

    if (Placing.Position == tlpLeft) {
        rect_.Right = KSSat(2 * Int64(Placing.Gaps.Left) + (count > 0 ? rightMost : Int64(rect_.Left)));
        return;
    }
    // On the right the columns are built from the left edge and then moved
    // to end at the right one.
    if (count == 0) {
        rect_.Left = KSSat(Int64(rect_.Right) - 2 * Int64(Placing.Gaps.Right));
        return;
    }
    const Int64 shift = Int64(rect_.Right) - rightMost;
    for (Integer i = 0; i < count; ++i) {
        TKSGuideMetrics *metrics = Metrics(i);
        metrics->TextRect = KSSatRect(metrics->TextRect.Left + shift, metrics->TextRect.Top,
                                      metrics->TextRect.Right + shift, metrics->TextRect.Bottom);
        metrics->FrameRect = KSSatRect(metrics->FrameRect.Left + shift, metrics->FrameRect.Top,
                                       metrics->FrameRect.Right + shift, metrics->FrameRect.Bottom);
    }
    rect_.Left = KSSat(Int64(rect_.Right) - rightMost - Placing.Gaps.Right);
}

Integer TKSLabelBand::LabelAt(const TPoint &P) const
{
    if (!PtInRect(rect_, P))
        return -1;
    for (Integer i = 0; i < Count(); ++i) {
        const TKSGuideMetrics *metrics = Metrics(i);
        if (!metrics->Separator && PtInRect(metrics->FrameRect, P))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- painting

void TKSLabelBand::Paint(const TKSGuideCanvas &Target, const TKSGuideLook &Look, Integer Hot,
                         TKSLabelsPosition Position, const TRect &Gaps) const
{
    Target.Canvas->SetFont(&Look.LabelFont);
    const Integer chosen = Chosen();
    TRect common;
    for (Integer i = 0; i < Count(); ++i)
        if (IntersectRect(common, Metrics(i)->FrameRect, Target.Clip))
            PaintLabel(Target, Look, i, i == chosen || i == Hot);
    PaintSeparatingLine(Target, Look, Position, Gaps);
}

void TKSLabelBand::PaintLabel(const TKSGuideCanvas &Target, const TKSGuideLook &Look, Integer Index,
                              bool Highlighted) const
{
    const TKSGuideMetrics *metrics = Metrics(Index);
    TKSBoxLook box = KSNormalBoxLook(Look, Target.Disabled, !metrics->Enabled);
    if (Highlighted && !Target.Disabled) {
        KSApplyChosenLook(box, Look);
        if (box.FrameSize > 0)
            box.RoundedSize = Look.SelLabelFrame.RoundedSize();
    }
    KSDrawBox(Target.Canvas, metrics->FrameRect, box);
    TRect textRect = metrics->TextRect;
    const String caption = labels_->Strings(Index);
    Target.DrawText(caption, textRect);
}

void TKSLabelBand::PaintSeparatingLine(const TKSGuideCanvas &Target, const TKSGuideLook &Look,
                                       TKSLabelsPosition Position, const TRect &Gaps) const
{
    TCanvas *canvas = Target.Canvas;
    KSSetLinePen(canvas, Look.LineColor(), Look.SelLabelFrame);
    const TRect &r = rect_;
    switch (Position) {
    case tlpLeft: {
        const Integer x = r.Right - Gaps.Left;
        canvas->Polyline({Point(x, r.Top), Point(x, r.Bottom)});
        break;
    }
    case tlpRight: {
        const Integer x = r.Left + Gaps.Right;
        canvas->Polyline({Point(x, r.Top), Point(x, r.Bottom)});
        break;
    }
    case tlpTop: {
        const Integer y = r.Bottom - Gaps.Top;
        canvas->Polyline({Point(r.Left, y), Point(r.Right, y)});
        break;
    }
    }
}
