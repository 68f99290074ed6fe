// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The packed arrangement of the layout pass (WordSwarmPackedPass.h).
//
// Sections: cell masks - the glyph cache - preparation and measuring -
// shapes - packing - after packing - a whole pass
#include "components/wordswarm/WordSwarmPackedPass.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "components/wordswarm/WordSwarmSettings.h"
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr Integer Cell = TWordSwarmGlyphCache::Cell;
// The largest page the packing works on, in cells a side: a page beyond it
// (a control sized far past any screen) is packed in this much of it.
constexpr Integer MaxPageCells = 8192;
// The spiral reaches this far from the centre, in cells.
constexpr Integer MaxSpiralReach = 4096;
// Masks kept before the cache starts over (a few megabytes).
constexpr size_t MaxGlyphs = 40000;

inline Integer Far(Int64 v)
{
    return Integer(std::clamp<Int64>(v, -MaxTagExtent, MaxTagExtent));
}

inline Integer CellsUp(Integer px)
{
    return px >= 0 ? (px + Cell - 1) / Cell : -((-px) / Cell);
}

inline Integer CellsDown(Integer px)
{
    return px >= 0 ? px / Cell : -((-px + Cell - 1) / Cell);
}

// The cells a rectangle covers, together with those of a mask.
TRect CellBounds(const TRect &R, const TWordSwarmCellMask &M)
{
    TRect c{CellsDown(R.Left), CellsDown(R.Top), CellsUp(R.Right), CellsUp(R.Bottom)};
    if (!M.Empty()) {
        c.Left = std::min(c.Left, M.X);
        c.Top = std::min(c.Top, M.Y);
        c.Right = std::max(c.Right, M.X + M.Width);
        c.Bottom = std::max(c.Bottom, M.Y + M.Height);
    }
    return c;
}

inline void InflateBy(TRect &r, Integer dx, Integer dy)
{
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
}

inline TRect Bounding(const TRect &a, const TRect &b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// A box of the unturned item (text along x, the cell tw wide) as it is in
// the turned one, which reads bottom to top: (u, v) goes to (v, tw - u).
inline TRect Turn(const TRect &r, Integer tw)
{
    return {r.Top, tw - r.Right, r.Bottom, tw - r.Left};
}

} // namespace

// ---------------------------------------------------------------- cell masks

void TWordSwarmCellMask::Reset(Integer x, Integer y, Integer w, Integer h)
{
    X = x;
    Y = y;
    Width = std::max(w, 0);
    Height = std::max(h, 0);
    Words = (Width + 63) / 64;
    Bits.assign(size_t(Words) * size_t(Height), 0);
}

bool PackedTurned(const String &Caption, Integer Percent)
{
    if (Percent <= 0)
        return false;
    if (Percent >= 100)
        return true;
    // FNV-1a over the caption's UTF-16 units, then a final mix: the same
    // caption gives the same choice in every run and on every machine.
    uint32_t h = 2166136261u;
    for (QChar c : Caption) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return Integer(h % 100u) < Percent;
}

// ---------------------------------------------------------------- the glyph cache

const TWordSwarmCellMask &TWordSwarmGlyphCache::Glyph(const String &Caption, const TFontEngine &Engine,
                                                      bool Turned)
{
    TKey key{Caption, &Engine, Turned};
    if (auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;
    ++renders_;
    TWordSwarmCellMask &mask = glyphs_[std::move(key)];

    // The caption as the canvas draws it on one line (DT_SINGLELINE,
    // DT_NOPREFIX), at the top-left of its text cell, with room around the
    // cell for ink that reaches past it (overhangs, italics).
    String text = Caption;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const Integer tw = std::min(Engine.TextWidth(text), MaxPageCells * Cell);
    const Integer th = std::min(Engine.TextMetric.tmHeight, MaxPageCells * Cell);
    if (text.isEmpty() || tw <= 0 || th <= 0)
        return mask;
    const Integer pad = (th / 4 / Cell + 2) * Cell;
    const Integer w = (Turned ? th : tw) + 2 * pad;
    const Integer h = (Turned ? tw : th) + 2 * pad;
    QImage ink(w, h, QImage::Format_Alpha8);
    ink.fill(0);
    {
        QPainter p(&ink);
        p.setFont(Engine.Font);
        p.setPen(Qt::black);
        if (Turned) {
            p.translate(pad, pad + tw);
            p.rotate(-90);
        } else
            p.translate(pad, pad);
        p.drawText(QPoint(0, Engine.TextMetric.tmAscent), text);
    }

    // A cell is taken when ink lies in it or in the pixel around it, so that
    // the inks of two items whose cells do not meet keep a pixel apart.
    const Integer cw = w / Cell + 1, ch = h / Cell + 1;
    std::vector<uint8_t> cells(size_t(cw) * size_t(ch), 0);
    Integer x0 = cw, y0 = ch, x1 = -1, y1 = -1;
    for (Integer y = 0; y < h; ++y) {
        const uchar *row = ink.constScanLine(y);
        for (Integer x = 0; x < w; ++x) {
            if (!row[x])
                continue;
            for (Integer cy = std::max(y - 1, 0) / Cell; cy <= (y + 1) / Cell && cy < ch; ++cy)
                for (Integer cx = std::max(x - 1, 0) / Cell; cx <= (x + 1) / Cell && cx < cw; ++cx) {
                    cells[size_t(cy) * size_t(cw) + size_t(cx)] = 1;
                    x0 = std::min(x0, cx);
                    y0 = std::min(y0, cy);
                    x1 = std::max(x1, cx);
                    y1 = std::max(y1, cy);
                }
        }
    }
    if (x1 < 0)
        return mask;
    mask.Reset(x0 - pad / Cell, y0 - pad / Cell, x1 - x0 + 1, y1 - y0 + 1);
    for (Integer cy = y0; cy <= y1; ++cy)
        for (Integer cx = x0; cx <= x1; ++cx)
            if (cells[size_t(cy) * size_t(cw) + size_t(cx)])
                mask.Set(cx - x0, cy - y0);
    return mask;
}

// The cells of a w x h page in the order of an Archimedean spiral from its
// centre (one cell between the turns), stretched to the page's proportions:
// a cell's turn is the one of the spiral's turns nearest to it, and cells
// are taken turn by turn, by angle within a turn.
const std::vector<std::pair<int16_t, int16_t>> &TWordSwarmGlyphCache::Spiral(Integer w, Integer h)
{
    if (w == spiralW_ && h == spiralH_)
        return spiral_;
    spiralW_ = w;
    spiralH_ = h;
    const Integer rx = std::min(w / 2 + 2, MaxSpiralReach);
    const Integer ry = std::min(h / 2 + 2, MaxSpiralReach);
    // Radii in units of the shorter half side's cells.
    const double sx = rx >= ry ? double(ry) / rx : 1.0;
    const double sy = ry > rx ? double(rx) / ry : 1.0;
    struct TEntry
    {
        double T;
        double R;
        int16_t X, Y;
    };
    std::vector<TEntry> entries;
    entries.reserve(size_t(2 * rx + 1) * size_t(2 * ry + 1));
    constexpr double TwoPi = 2 * std::numbers::pi;
    for (Integer y = -ry; y <= ry; ++y)
        for (Integer x = -rx; x <= rx; ++x) {
            const double u = x * sx, v = y * sy;
            const double r = std::sqrt(u * u + v * v);
            double a = std::atan2(v, u);
            if (a < 0)
                a += TwoPi;
            const double turn = std::round(r - a / TwoPi);
            entries.push_back({a + TwoPi * turn, r, int16_t(x), int16_t(y)});
        }
    std::sort(entries.begin(), entries.end(), [](const TEntry &a, const TEntry &b) {
        if (a.T != b.T)
            return a.T < b.T;
        if (a.R != b.R)
            return a.R < b.R;
        return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    });
    spiral_.clear();
    spiral_.reserve(entries.size());
    for (const TEntry &e : entries)
        spiral_.emplace_back(e.X, e.Y);
    return spiral_;
}

const std::vector<uint64_t> &TWordSwarmGlyphCache::Outside(const QImage &Mask, Integer w, Integer h,
                                                           Integer words)
{
    if (Mask.cacheKey() == outsideKey_ && w == outsideW_ && h == outsideH_ && !outside_.empty())
        return outside_;
    outsideKey_ = Mask.cacheKey();
    outsideW_ = w;
    outsideH_ = h;
    outside_.assign(size_t(words) * size_t(h), 0);
    const QImage image = Mask.convertToFormat(QImage::Format_ARGB32);
    const Integer iw = image.width(), ih = image.height();
    for (Integer y = 0; y < h; ++y) {
        const Integer sy = std::min(Integer((int64_t(y) * 2 + 1) * ih / (int64_t(h) * 2)), ih - 1);
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(sy));
        for (Integer x = 0; x < w; ++x) {
            const Integer sx = std::min(Integer((int64_t(x) * 2 + 1) * iw / (int64_t(w) * 2)), iw - 1);
            const QRgb p = row[sx];
            // White, or transparent: outside the shape.
            const bool white = qAlpha(p) < 128 || (qRed(p) >= 240 && qGreen(p) >= 240 && qBlue(p) >= 240);
            if (white)
                outside_[size_t(y) * size_t(words) + size_t(x >> 6)] |= uint64_t(1) << (x & 63);
        }
    }
    return outside_;
}

void TWordSwarmGlyphCache::Follow(uint64_t)
{
    // Engines live as long as the program, so a key names one font exactly
    // whatever the metrics' generation; only the size of the cache counts.
    if (glyphs_.size() > MaxGlyphs)
        glyphs_.clear();
}

// ---------------------------------------------------------------- preparation and measuring

TWordSwarmPackedPass::TWordSwarmPackedPass(const std::vector<void *> &List, TWordSwarmLayoutTable &Table,
                                           TWordSwarmFontMetrics &Metrics, const TWordSwarmLayoutState &State,
                                           TWordSwarmLayoutHost &Host)
    : TWordSwarmPassBase(List, Table, Metrics, State, Host)
{}

Integer TWordSwarmPackedPass::hoverSize(Integer fs) const
{
    return hoverEnlarge ? Enlarge(fs) : fs;
}

void TWordSwarmPackedPass::prepare()
{
    remeasureAll = settings.RemeasureAll;
    minFont = settings.MinFont;
    maxFont = settings.MaxFont;
    fontRange = maxFont - minFont;
    hoverEnlarge = settings.HoverEnlarge;
    hoverMeasure =
        hoverEnlarge || (settings.HoverStyle.Contains(fsBold) && !settings.FontStyle.Contains(fsBold));
    if (hoverMeasure)
        fm.SetHoverStyle(settings.HoverStyle);
    framesShown = settings.FramesShown;
    frameLine = framesShown ? 1 : 0;
    itemMargin = Far(settings.ItemFrameMargin);
    hoverMargin = Far(settings.HoverFrameMargin);
    shrinkDiacritic = settings.ShrinkDiacritic;
    const TRect &p = settings.PageRect;
    page = {Far(p.Left), Far(p.Top), Far(p.Right), Far(p.Bottom)};
    glyphs = settings.Glyphs ? settings.Glyphs : &ownGlyphs;
    glyphs->Follow(fm.Generation());
    state.FirstIndex = -1;
    state.LastIndex = -1;
    state.RowCount = 0;
    state.PageRowCount = 0;
    // Too low for the smallest font, as in the flow.
    tooLow = !autoSize && Int64(page.Bottom - page.Top) * 8 < Int64(minFont) * 11;
}

void TWordSwarmPackedPass::measure(Integer i)
{
    TWordSwarmItem &item = this->item(i);
    if (host.ScaleItem(item, minFont, fontRange)) {
        live = true;
        checkItems(i, &item);
    }
    TRec &it = rec(i);
    const Integer fs = item.FontSize;
    it.FontSize = fs;
    const TSize e = fm.TextExtent(item.Caption(), fs);
    it.TextWidth = Far(e.cx);
    it.TextHeight = Far(e.cy);
    if (hoverMeasure) {
        const TSize he = fm.HoverTextExtent(item.Caption(), hoverSize(fs));
        it.HoverTextWidth = Far(he.cx);
        it.HoverTextHeight = Far(he.cy);
    } else {
        it.HoverTextWidth = it.TextWidth;
        it.HoverTextHeight = it.TextHeight;
    }
    item.SetNeedsMeasure(false);
    it.NeedsMeasure = false;
    it.Shape = 0;
}

void TWordSwarmPackedPass::measureAll()
{
    for (Integer i = 0; i < count(); ++i) {
        TWordSwarmItem *it = &item(i);
        rec(i).Page = -1;
        rec(i).Row = -1;
        if (!visible(i)) {
            if (it == state.HoverItem) {
                host.ClearHoverItem();
                live = true;
                checkItems(i, it);
            }
            if (remeasureAll) {
                it->SetNeedsMeasure(true);
                rec(i).NeedsMeasure = true;
            }
            continue;
        }
        ++state.VisibleCount;
        TRec &r = rec(i);
        if (live) {
            r.NeedsMeasure = it->NeedsMeasure();
            r.FontSize = it->FontSize;
        }
        if (remeasureAll || r.NeedsMeasure) {
            measure(i);
            checkItems(i, it);
        }
    }
}

// ---------------------------------------------------------------- shapes

// The item's boxes relative to its place (the top-left of its text cell),
// its turn, and the shape it takes on the page.
void TWordSwarmPackedPass::shape(Integer i)
{
    TRec &r = rec(i);
    TWordSwarmItem &it = item(i);
    const Integer fs = live ? it.FontSize : r.FontSize;
    const TTextMetric &m = fm.Get(fs);
    const TTextMetric &hm = fm.Get(hoverSize(fs));
    const Integer tw = r.TextWidth, th = r.TextHeight;
    const Integer htw = r.HoverTextWidth, hth = r.HoverTextHeight;
    const bool turned = PackedTurned(it.Caption(), settings.PackedRotation);

    // The unturned boxes: the text cell, with the baseline at the bottom of
    // the text boxes; the hover look centred over the same bottom.
    TBoxes b;
    const Integer hl = (tw - htw) / 2;
    b.ItemRect = {0, 0, tw, th};
    b.HoverItemRect = {hl, th - hth, hl + htw, th};
    b.TextRect = {0, 0, tw, th - m.tmDescent};
    b.HoverTextRect = {hl, th - hth, hl + htw, th - hm.tmDescent};
    TRect fb{0, th - m.tmDescent - m.tmAscent, tw, th};
    TRect hb{hl, th - hm.tmDescent - hm.tmAscent, hl + htw, th};
    if (shrinkDiacritic) {
        b.TextRect.Top += m.tmInternalLeading;
        fb.Top += m.tmInternalLeading;
        b.HoverTextRect.Top += hm.tmInternalLeading;
        hb.Top += hm.tmInternalLeading;
    }
    InflateBy(fb, 2 * itemMargin + frameLine, itemMargin + frameLine);
    InflateBy(hb, 2 * hoverMargin + frameLine, hoverMargin + frameLine);
    b.FrameRect = fb;
    b.HoverFrameRect = Bounding(fb, hb);
    if (turned) {
        b.ItemRect = Turn(b.ItemRect, tw);
        b.HoverItemRect = Turn(b.HoverItemRect, tw);
        b.TextRect = Turn(b.TextRect, tw);
        b.HoverTextRect = Turn(b.HoverTextRect, tw);
        b.FrameRect = Turn(b.FrameRect, tw);
        b.HoverFrameRect = Turn(b.HoverFrameRect, tw);
    }
    r.X = 0;
    r.Y = 0;
    r.Boxes = b;
    r.Shape = 0;
    r.Turned = turned;

    const TWordSwarmCellMask &glyph = glyphs->Glyph(it.Caption(), fm.Engine(fs), turned);
    if (!framesShown) {
        shapes[size_t(i)] = &glyph;
        return;
    }
    // With frames the frame is the shape (and whatever ink reaches past it).
    const TRect &f = b.HoverFrameRect;
    const TRect c = CellBounds(f, glyph);
    Integer x0 = c.Left, y0 = c.Top, x1 = c.Right, y1 = c.Bottom;
    x1 = std::min(x1, x0 + MaxPageCells + 1);
    y1 = std::min(y1, y0 + MaxPageCells + 1);
    TWordSwarmCellMask &s = frameShapes[size_t(i)];
    s.Reset(x0, y0, x1 - x0, y1 - y0);
    const Integer fx0 = CellsDown(f.Left) - x0, fy0 = CellsDown(f.Top) - y0;
    const Integer fx1 = std::min(CellsUp(f.Right) - x0, s.Width),
                  fy1 = std::min(CellsUp(f.Bottom) - y0, s.Height);
    for (Integer y = fy0; y < fy1; ++y)
        for (Integer x = fx0; x < fx1; ++x)
            s.Set(x, y);
    for (Integer y = 0; y < glyph.Height; ++y)
        for (Integer x = 0; x < glyph.Width; ++x)
            if (glyph.Test(x, y) && glyph.X + x - x0 < s.Width && glyph.Y + y - y0 < s.Height)
                s.Set(glyph.X + x - x0, glyph.Y + y - y0);
    shapes[size_t(i)] = &s;
}

// ---------------------------------------------------------------- packing

// Tries the item at the spiral's places on the page of pw x ph cells whose
// taken cells are in `taken`; true when it was placed (and its cells taken).
bool TWordSwarmPackedPass::tryPlace(Integer i, const TWordSwarmCellMask &m, Integer pw, Integer ph)
{
    TRec &r = rec(i);
    const TRect &ir = r.Boxes.ItemRect;
    // The item rectangle and the shape both stay on the page.
    const TRect c = CellBounds(ir, m);
    const Integer bl = c.Left, bt = c.Top, br = c.Right, bb = c.Bottom;
    const Integer minX = -bl, maxX = pw - br, minY = -bt, maxY = ph - bb;
    if (maxX < minX || maxY < minY)
        return false;
    const Integer x0 = (pw - (CellsUp(ir.Right) + CellsDown(ir.Left))) / 2;
    const Integer y0 = (ph - (CellsUp(ir.Bottom) + CellsDown(ir.Top))) / 2;
    const uint64_t *pageBits = taken.data();
    const uint64_t *maskBits = m.Bits.data();
    const Integer mw = m.Words, mh = m.Height, stride = words;
    auto collides = [&](Integer px, Integer py) {
        const Integer cx = px + m.X, cy = py + m.Y;
        const Integer w0 = cx >> 6, s = cx & 63;
        for (Integer y = 0; y < mh; ++y) {
            const uint64_t *row = pageBits + size_t(cy + y) * size_t(stride) + size_t(w0);
            const uint64_t *mr = maskBits + size_t(y) * size_t(mw);
            for (Integer k = 0; k < mw; ++k) {
                const uint64_t b = mr[k];
                if (!b)
                    continue;
                if ((b << s) & row[k])
                    return true;
                if (s && ((b >> (64 - s)) & row[k + 1]))
                    return true;
            }
        }
        return false;
    };
    for (const auto &[dx, dy] : glyphs->Spiral(pw, ph)) {
        const Integer px = x0 + dx, py = y0 + dy;
        if (px < minX || px > maxX || py < minY || py > maxY)
            continue;
        if (!m.Empty() && collides(px, py))
            continue;
        // Taken.
        if (!m.Empty()) {
            const Integer cx = px + m.X, cy = py + m.Y;
            const Integer w0 = cx >> 6, s = cx & 63;
            for (Integer y = 0; y < mh; ++y) {
                uint64_t *row = taken.data() + size_t(cy + y) * size_t(stride) + size_t(w0);
                const uint64_t *mr = maskBits + size_t(y) * size_t(mw);
                for (Integer k = 0; k < mw; ++k) {
                    row[k] |= mr[k] << s;
                    if (s)
                        row[k + 1] |= mr[k] >> (64 - s);
                }
            }
        }
        r.X = page.Left + px * Cell;
        r.Y = page.Top + py * Cell;
        return true;
    }
    return false;
}

// An item that fits no empty page stands alone on one, at its top-left.
void TWordSwarmPackedPass::forcePlace(Integer i, Integer pageNo)
{
    TRec &r = rec(i);
    r.X = page.Left - std::min(r.Boxes.HoverFrameRect.Left, 0);
    r.Y = page.Top - std::min(r.Boxes.HoverFrameRect.Top, 0);
    r.Page = pageNo;
    r.Row = pageNo;
}

Integer TWordSwarmPackedPass::pack(Integer Height)
{
    const Integer pw = std::clamp<Integer>((page.Right - page.Left) / Cell, 0, MaxPageCells);
    const Integer ph = std::clamp<Integer>(Height / Cell, 0, MaxPageCells);
    words = pw / 64 + 2;
    const std::vector<uint64_t> *outside =
        settings.PackedMask.isNull() ? nullptr : &glyphs->Outside(settings.PackedMask, pw, ph, words);
    std::vector<Integer> pending = order, next;
    // The boxes (in cells) of items that found no place on the page: an item
    // at least as wide and as high as one of them is not tried there.
    std::vector<std::pair<Integer, Integer>> failed;
    // A search that finds no place walks the whole spiral. A page on which
    // this many items in a row found none is full for the rest: they go to
    // the next page without a search, which bounds a pass over thousands of
    // items to a few full searches per item placed.
    constexpr Integer MaxMissesInARow = 24;
    Integer pageNo = 0;
    while (!pending.empty()) {
        if (outside)
            taken = *outside;
        else
            taken.assign(size_t(words) * size_t(ph), 0);
        failed.clear();
        next.clear();
        bool placedAny = false;
        Integer misses = 0;
        for (Integer i : pending) {
            if (misses >= MaxMissesInARow) {
                next.push_back(i);
                continue;
            }
            const TWordSwarmCellMask &m = *shapes[size_t(i)];
            const TRect &ir = rec(i).Boxes.ItemRect;
            const Integer bw = std::max(m.Width, CellsUp(ir.Right - ir.Left));
            const Integer bh = std::max(m.Height, CellsUp(ir.Bottom - ir.Top));
            const bool hopeless = std::any_of(failed.begin(), failed.end(),
                                              [&](const auto &f) { return bw >= f.first && bh >= f.second; });
            if (!hopeless && tryPlace(i, m, pw, ph)) {
                rec(i).Page = pageNo;
                rec(i).Row = pageNo;
                placedAny = true;
                misses = 0;
                continue;
            }
            next.push_back(i);
            if (!hopeless) {
                ++misses;
                std::erase_if(failed, [&](const auto &f) { return f.first >= bw && f.second >= bh; });
                failed.emplace_back(bw, bh);
            }
        }
        if (!placedAny) {
            forcePlace(next.front(), pageNo);
            next.erase(next.begin());
        }
        pending.swap(next);
        ++pageNo;
    }
    return std::max<Integer>(pageNo, 1);
}

// ---------------------------------------------------------------- after packing

void TWordSwarmPackedPass::counters(Integer pages)
{
    const Integer shown = std::clamp<Integer>(state.PageIndex, 0, pages - 1);
    Integer first = -1, last = -1;
    for (Integer k = 0; k < count(); ++k)
        if (visible(k) && rec(k).Page == shown) {
            if (first < 0)
                first = k;
            last = k;
        }
    state.FirstIndex = first < 0 ? 0 : first;
    state.LastIndex = first < 0 ? (count() > 0 ? 0 : -1) : last;
    state.RowCount = state.VisibleCount > 0 ? pages : 0;
}

// The control takes the height that packs every item on one page of its
// width. The height is found by packing at growing heights (a quarter more
// each time); the resize then lays out at the height found, in a nested
// pass that does not resize again.
bool TWordSwarmPackedPass::autoSizeControl(Integer &pages)
{
    if (host.ResizingToContent() || pages <= 1)
        return false;
    const TSize size = host.ControlSize();
    const TRect pad = host.PaddingWidths();
    Integer height = std::max(page.Bottom - page.Top, 16);
    constexpr int MaxTrials = 24;
    for (int trial = 0; trial < MaxTrials && pages > 1 && height < MaxPageCells * Cell; ++trial) {
        height = std::min<Integer>(height + std::max(height / 4, Cell), MaxPageCells * Cell);
        pages = pack(height);
    }
    const Integer total = Integer(std::min<Int64>(Int64(height) + pad.Top + pad.Bottom, MaxTagExtent));
    if (total == size.cy)
        return false;
    host.ResizeToContent(size.cx, total);
    // The nested pass has placed the items at the new size and set the counters.
    live = true;
    return true;
}

void TWordSwarmPackedPass::finish(bool Repaint)
{
    if (state.VisibleCount == 0)
        state.RowCount = 0;
    host.PassEnded(true, Repaint);
}

// ---------------------------------------------------------------- a whole pass

TWordSwarmPackedPass::TOutcome TWordSwarmPackedPass::Run(bool AutoSize, bool Repaint, bool)
{
    TOutcome outcome;
    autoSize = AutoSize;
    try {
        state.VisibleCount = 0;
        Int64 lo = std::numeric_limits<Int64>::max();
        Int64 hi = std::numeric_limits<Int64>::min();
        walked = Integer(TWordSwarmLayoutPass::Walk(list, table, lo, hi));
        settings = host.Settings(lo, hi);
        prepare();
        Integer pages = 1;
        bool resized = false;
        if (tooLow) {
            outcome.Result = 1;
            host.ClearHoverItem();
            for (Integer k = 0; k < count(); ++k) {
                state.VisibleCount += item(k).Visible() ? 1 : 0;
                rec(k).Page = -1;
                rec(k).Row = -1;
                if (remeasureAll) {
                    item(k).SetNeedsMeasure(true);
                    rec(k).NeedsMeasure = true;
                }
            }
        } else {
            measureAll();
            order.clear();
            for (Integer k = 0; k < count(); ++k)
                if (visible(k))
                    order.push_back(k);
            if (live)
                for (Integer k : order)
                    rec(k).FontSize = item(k).FontSize;
            std::stable_sort(order.begin(), order.end(),
                             [&](Integer a, Integer b) { return rec(a).FontSize > rec(b).FontSize; });
            shapes.assign(size_t(count()), nullptr);
            frameShapes.assign(framesShown ? size_t(count()) : 0, TWordSwarmCellMask{});
            for (Integer k : order)
                shape(k);
            pages = pack(page.Bottom - page.Top);
            if (autoSize)
                resized = autoSizeControl(pages);
        }
        if (!resized) {
            if (pages != state.PageCount) {
                state.PageCount = pages;
                outcome.PageCountChanged = true;
            }
            counters(pages);
            if (outcome.PageCountChanged) {
                if (state.PageIndex < 0)
                    host.ShowPage(0);
                else if (state.PageIndex >= state.PageCount)
                    host.ShowPage(state.PageCount - 1);
            }
        }
    } catch (const TItemsChanged &) {
        return {outcome.Result, true, false, false};
    } catch (...) {
        if (remeasureAll) {
            for (void *p : list)
                static_cast<TWordSwarmItem *>(p)->SetNeedsMeasure(true);
            table.Stale = true;
        }
        finish(Repaint);
        throw;
    }
    finish(Repaint);
    return outcome;
}
