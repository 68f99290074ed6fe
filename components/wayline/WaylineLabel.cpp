// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label: properties, segment layout, hover state and the mouse.
// Painting is in WaylinePaint.cpp.
//
// Sections: construction and properties - segments - notifications - mouse
#include "components/wayline/WaylineLabel.h"
#include "components/wayline/WaylineParts.h"
#include <QScopedValueRollback>

using namespace WaylineDetail;

// ---------------------------------------------------------------- construction and properties

TWaylineLabel::TWaylineLabel(TComponent *AOwner)
    : TCustomLabel(AOwner), hoverStyle_(Font()->Style() + TFontStyles{fsUnderline}),
      lastAlignment_(Alignment())
{
    hover_.SetOnChange([this](Integer) { Invalidate(); });
    hover_.SetAccessibleIndex([this](Integer Index) { return accessiblePartOf(Index); });
}

TWaylineLabel::~TWaylineLabel()
{
    ClearSegments();
}

void TWaylineLabel::SetPathDelimiter(const String &value)
{
    if (value == pathDelimiter_)
        return;
    pathDelimiter_ = value;
    RebuildSegments(true);
    // The drawn width depends on the delimiters.
    AdjustBounds();
}

void TWaylineLabel::SetWaylineDelimiter(const String &value)
{
    if (value == waylineDelimiter_)
        return;
    waylineDelimiter_ = value;
    RebuildSegments(true);
    AdjustBounds();
}

void TWaylineLabel::SetWaylineColor(TColor value)
{
    if (value == waylineColor_)
        return;
    waylineColor_ = value;
    Invalidate();
}

void TWaylineLabel::SetHoverStyle(TFontStyles value)
{
    if (value == hoverStyle_)
        return;
    hoverStyle_ = value;
    RebuildSegments(true);
}

// ---------------------------------------------------------------- segments

String TWaylineLabel::Segments(Integer Index) const
{
    if (pathDelimiter_.isEmpty())
        return Caption();
    if (Index < 0 || Index >= SegmentCount())
        return String();
    return segments_[static_cast<size_t>(Index)].Text;
}

TRect TWaylineLabel::SegmentRect(Integer Index) const
{
    if (Index < 0 || Index >= SegmentCount())
        return TRect{};
    return segments_[static_cast<size_t>(Index)].Rect;
}

Int64 TWaylineLabel::pathWidth()
{
    TCanvas *c = Canvas();
    c->SetFont(Font());
    const Int64 gap = std::min<Int64>(c->TextWidth(waylineDelimiter_), CoordLimit);
    Int64 total = 0;
    ForEachPart(Caption(), pathDelimiter_, [&](QStringView part, bool delimited) {
        total += c->TextWidth(part.toString()) + (delimited ? gap : 0);
    });
    return total;
}

void TWaylineLabel::RebuildSegments(bool Repaint)
{
    if (ComponentState().Contains(csLoading) || updating_)
        return;
    // Without a parent nothing can be measured. The segments of an older
    // caption, delimiter or size are dropped rather than kept, so that no
    // click reports a path the label no longer shows (a plain label none at
    // all); a new parent lays them out again.
    if (!Parent()) {
        ClearSegments();
        return;
    }
    const QScopedValueRollback rebuilding(updating_, true);

    ClearSegments();
    if (!pathDelimiter_.isEmpty()) {
        const bool rtl = UseRightToLeftAlignment();
        TCanvas *c = Canvas();
        c->SetFont(Font());
        const Int64 gap = std::min<Int64>(c->TextWidth(waylineDelimiter_), CoordLimit);
        const TRect client = ClientRect();
        // Left to right each part starts where the last one's gap ends;
        // right to left each ends there. Positions stay 64-bit until the
        // alignment shift is known.
        struct Span
        {
            Int64 left, width;
        };
        std::vector<Span> spans;
        Int64 total = 0;
        ForEachPart(Caption(), pathDelimiter_, [&](QStringView part, bool delimited) {
            Segment s{part.toString(), client};
            const Int64 width = c->TextWidth(s.Text);
            spans.push_back({rtl ? client.Right - total - width : client.Left + total, width});
            total += width + (delimited ? gap : 0);
            segments_.push_back(std::move(s));
        });

        Int64 shift = 0;
        if (Alignment() == taRightJustify || Alignment() == taCenter) {
            shift = client.Width() - total;
            if (Alignment() == taCenter)
                shift /= 2;
            if (rtl)
                shift = -shift;
        }
        for (size_t i = 0; i < segments_.size(); ++i) {
            const Int64 left = spans[i].left + shift;
            segments_[i].Rect.Left = ClampCoord(left);
            segments_[i].Rect.Right = ClampCoord(left + spans[i].width);
        }
    }
    if (Repaint)
        Invalidate();
    if (AccessibilityActive()) {
        NotifyAccessible(this, aeNameChanged);
        NotifyAccessible(this, aeReorder);
    }
}

void TWaylineLabel::ClearSegments()
{
    segments_.clear();
    hover_.Drop();
}

Integer TWaylineLabel::SegmentAt(Integer X, Integer Y) const
{
    const TPoint p{X, Y};
    for (size_t i = 0; i < segments_.size(); ++i)
        if (PtInRect(segments_[i].Rect, p))
            return static_cast<Integer>(i);
    return -1;
}

void TWaylineLabel::SetHoverIndex(Integer Index)
{
    hover_.SetHot(std::max(Index, -1), hoverCursor_);
}

String TWaylineLabel::PathTo(Integer Index) const
{
    if (pathDelimiter_.isEmpty())
        return Caption();
    if (Index < 0 || Index >= SegmentCount())
        return String();
    String path;
    for (Integer i = 0; i <= Index; ++i)
        path += segments_[static_cast<size_t>(i)].Text + pathDelimiter_;
    return path;
}

// ---------------------------------------------------------------- notifications

void TWaylineLabel::Loaded()
{
    TCustomLabel::Loaded();
    RebuildSegments(true);
}

void TWaylineLabel::SetParent(TWinControl *AParent)
{
    const bool changed = AParent != Parent();
    TCustomLabel::SetParent(AParent);
    if (changed)
        RebuildSegments(true);
}

void TWaylineLabel::Resize()
{
    RebuildSegments(true);
    TCustomLabel::Resize();
}

void TWaylineLabel::CMTextChanged()
{
    RebuildSegments(true);
    TCustomLabel::CMTextChanged();
}

void TWaylineLabel::CMFontChanged()
{
    TCustomLabel::CMFontChanged();
    RebuildSegments(true);
}

void TWaylineLabel::CMBiDiModeChanged(Integer WParam)
{
    RebuildSegments(true);
    TCustomLabel::CMBiDiModeChanged(WParam);
}

void TWaylineLabel::CMMouseLeave()
{
    hover_.ClearHot();
    TCustomLabel::CMMouseLeave();
}

// ---------------------------------------------------------------- mouse

void TWaylineLabel::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomLabel::MouseMove(Shift, X, Y);
    const Integer hover = HoverIndex();
    if (hover >= 0 && hover < SegmentCount() &&
        PtInRect(segments_[static_cast<size_t>(hover)].Rect, TPoint{X, Y}))
        return;
    SetHoverIndex(SegmentAt(X, Y));
}

void TWaylineLabel::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomLabel::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft)
        PathClick();
}

void TWaylineLabel::PathClick()
{
    // The click acts on the hovered segment; the handler may change the
    // caption (and so the segments), so it gets copies.
    const Integer hover = HoverIndex();
    if (!onPathClick_ || hover < 0 || hover >= SegmentCount())
        return;
    const String path = PathTo(hover);
    const TRect rect = segments_[static_cast<size_t>(hover)].Rect;
    const TWaylineClickEvent handler = onPathClick_;
    handler(this, path, rect);
}
