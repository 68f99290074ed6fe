// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label's painting and measuring: the segments one by one on a
// single, vertically centred line, each followed by its delimiter (arrow,
// enlarged guillemet or text).
//
// Sections: delimiter mode - DoDrawText - delimiters
#include "components/wayline/WaylineLabel.h"
#include "components/wayline/WaylineParts.h"
#include "framework/core/SysUtils.h"
#include <cstdlib>
#include <limits>

using namespace WaylineDetail;

namespace {

// The widest a control can be made; AutoSize stops there.
constexpr Int64 MaxAutoWidth = 16777215;
// No font is drawn taller than this many pixels, so the arrow that follows
// the font's height stops growing there too.
constexpr Int64 MaxArrowFontHeight = 4096;

constexpr char16_t LeftGuillemet = 0x00AB;
constexpr char16_t RightGuillemet = 0x00BB;
constexpr char16_t LeftAngleQuote = 0x2039;
constexpr char16_t RightAngleQuote = 0x203A;

Integer clampInteger(Int64 v)
{
    return static_cast<Integer>(
        std::clamp<Int64>(v, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

} // namespace

// ---------------------------------------------------------------- delimiter mode

TWaylineLabel::DelimiterMode TWaylineLabel::delimiterMode(bool rightToLeft, QChar &glyph) const
{
    const String d = Trim(waylineDelimiter_);
    if (d.size() != 1)
        return DelimiterMode::Text;
    char16_t ch = d[0].unicode();
    if (ch >= u'A' && ch <= u'Z')
        ch = static_cast<char16_t>(ch - u'A' + u'a');
    if (ch == u'a')
        return DelimiterMode::Arrow;
    if (ch != LeftGuillemet && ch != RightGuillemet && ch != LeftAngleQuote && ch != RightAngleQuote)
        return DelimiterMode::Text;
    if (rightToLeft) {
        switch (ch) {
        case LeftGuillemet:
            ch = RightGuillemet;
            break;
        case RightGuillemet:
            ch = LeftGuillemet;
            break;
        case LeftAngleQuote:
            ch = RightAngleQuote;
            break;
        default:
            ch = LeftAngleQuote;
            break;
        }
    }
    glyph = QChar(ch);
    return DelimiterMode::Glyph;
}

// ---------------------------------------------------------------- DoDrawText

void TWaylineLabel::DoDrawText(TRect &Rect, Cardinal Flags)
{
    if (pathDelimiter_.isEmpty()) {
        TCustomLabel::DoDrawText(Rect, Flags);
        return;
    }
    if (Flags & DT_CALCRECT) {
        // One line of the font high (the segments are drawn on one line),
        // and as wide as the segments with the gaps of their delimiters.
        TCustomLabel::DoDrawText(Rect, (Flags & ~DT_WORDBREAK) | DT_SINGLELINE);
        const Int64 width = pathWidth();
        if (width > 0)
            Rect.Right = ClampCoord(Int64(Rect.Left) + std::min(width, MaxAutoWidth));
        return;
    }

    if (Alignment() != lastAlignment_) {
        lastAlignment_ = Alignment();
        RebuildSegments(false);
    }
    Rect = ClientRect();
    TCanvas *c = Canvas();
    c->SetFont(Font());
    Flags = DrawTextBiDiModeFlags(Flags | DT_NOCLIP | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const bool rtl = UseRightToLeftAlignment();
    QChar glyph;
    const DelimiterMode mode = delimiterMode(rtl, glyph);
    const Integer gap = ClampCoord(c->TextWidth(waylineDelimiter_));

    // Only segments near the area being painted are drawn, so that a path of
    // many thousand segments costs what its visible part costs. The margin
    // covers glyphs reaching past their advance and the enlarged guillemet.
    TRect clip = c->ClipRect();
    if (IsRectEmpty(clip))
        clip = Rect;
    const Int64 margin = 2 * Int64(Font()->PixelSize()) + 16;
    const Int64 visibleLeft = Int64(clip.Left) - margin, visibleRight = Int64(clip.Right) + margin;

    const Integer last = SegmentCount() - 1;
    for (Integer i = 0; i <= last; ++i) {
        const Segment &seg = segments_[static_cast<size_t>(i)];
        if (seg.Text.isEmpty())
            continue;
        const bool hovered = i == HoverIndex();
        const Int64 extentLeft = Int64(seg.Rect.Left) - (rtl ? gap + 1 : 0);
        const Int64 extentRight = Int64(seg.Rect.Right) + (rtl ? 0 : gap + 1);
        if (!hovered && (extentRight < visibleLeft || extentLeft > visibleRight))
            continue;
        if (hovered) {
            c->Font()->SetStyle(hoverStyle_);
            if (hoverColor_ != clNone)
                c->Font()->SetColor(hoverColor_);
        }
        TRect r = seg.Rect;
        if (Enabled()) {
            DrawText(c, seg.Text, r, Flags);
        } else {
            // Engraved: a light copy one pixel down and right, the text in
            // shadow colour over it.
            OffsetRect(r, 1, 1);
            c->Font()->SetColor(clBtnHighlight);
            DrawText(c, seg.Text, r, Flags);
            OffsetRect(r, -1, -1);
            c->Font()->SetColor(clBtnShadow);
            DrawText(c, seg.Text, r, Flags);
        }
        if (hovered) {
            c->Font()->SetStyle(Font()->Style());
            if (hoverColor_ != clNone)
                c->Font()->SetColor(Font()->Color());
        }
        if (i < last)
            drawDelimiter(seg.Rect, mode, glyph, gap, rtl);
    }
}

// ---------------------------------------------------------------- delimiters

void TWaylineLabel::drawDelimiter(const TRect &segment, DelimiterMode mode, QChar glyph, Integer gap,
                                  bool rightToLeft)
{
    TCanvas *c = Canvas();
    // The delimiter's cell: the gap after the segment, one pixel wider.
    TRect cell = segment;
    if (rightToLeft) {
        cell.Left = ClampCoord(Int64(segment.Left) - gap - 1);
        cell.Right = segment.Left;
    } else {
        cell.Left = segment.Right;
        cell.Right = ClampCoord(Int64(segment.Right) + gap + 1);
    }
    constexpr Cardinal cellFlags = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;

    switch (mode) {
    case DelimiterMode::Text:
        if (waylineColor_ != clNone)
            c->Font()->SetColor(waylineColor_);
        DrawText(c, waylineDelimiter_, cell, cellFlags);
        if (waylineColor_ != clNone)
            c->Font()->SetColor(Font()->Color());
        break;

    case DelimiterMode::Arrow: {
        const TColor color = waylineColor_ != clNone ? waylineColor_ : c->Font()->Color();
        c->Pen()->SetColor(color);
        // s: the arrow's half height and its width.
        const Int64 h = std::min(std::abs(Int64(c->Font()->Height())), MaxArrowFontHeight);
        const Int64 s = ((h / 2) + 1) / 2;
        const Int64 y = (Int64(cell.Bottom) - cell.Top + 1) / 2 - s;
        c->Brush()->SetColor(color);
        if (!rightToLeft) {
            if (s >= 2) {
                const Int64 x = Int64(cell.Left) + gap / 2 - s / 2 - 1;
                c->Polygon({TPoint{ClampCoord(x), ClampCoord(y)},
                            TPoint{ClampCoord(x + s), ClampCoord(y + s)},
                            TPoint{ClampCoord(x), ClampCoord(y + 2 * s)}});
            }
        } else {
            const Int64 x = Int64(cell.Right) - gap / 2 + s / 2 - 1;
            c->Polygon({TPoint{ClampCoord(x), ClampCoord(y)}, TPoint{ClampCoord(x - s), ClampCoord(y + s)},
                        TPoint{ClampCoord(x), ClampCoord(y + 2 * s)}});
        }
        c->Brush()->SetStyle(bsClear);
        break;
    }

    case DelimiterMode::Glyph: {
        TFont *f = c->Font();
        const Integer height = f->Height();
        f->SetSize(clampInteger(Int64(f->Size()) + 5));
        if (waylineColor_ != clNone)
            f->SetColor(waylineColor_);
        // Lifts the larger glyph so that it sits centred on the segment text.
        const Int64 lift = std::abs(Int64(f->Height()) - Font()->Height()) / 2 - 1;
        cell.Top = ClampCoord(Int64(cell.Top) - lift);
        DrawText(c, String(glyph), cell, cellFlags);
        // Back to the exact height the text had (a round trip through
        // points could round it).
        f->SetHeight(height);
        if (waylineColor_ != clNone)
            f->SetColor(Font()->Color());
        break;
    }
    }
}
