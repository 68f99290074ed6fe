// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The packed arrangement of the tag cloud: the items packed tightly around
// the centre of the page by the shapes of their drawn captions, the largest
// first, some turned on their side, optionally inside a shape.
//
// TWordSwarmPackedPass takes the same snapshot, item list, layout table,
// metrics and host as the flow arrangement (WordSwarmLayoutPass.h) and
// writes the same records and counters. Each visible item, in order of
// decreasing font size (ties in list order), goes to the first free place
// along a spiral from the page's centre. Free means that the item's glyph
// mask (its rendered caption on a grid of Cell x Cell pixel cells, or its
// frame when frames are drawn) overlaps no cell taken on the page, and that
// the item stays inside the page rectangle and inside the shape. An item
// without a free place is tried on the next page, which is packed the same
// way, so every visible item ends on some page. (A page on which a run of
// items found no place is taken as full: the rest go on to the next page
// without a search.)
//
// The glyph masks are rendered once per caption, size, style and turn and
// kept in a TWordSwarmGlyphCache that the control owns, so that a pass after
// a resize only repeats the spiral search.
#include "components/wordswarm/WordSwarmLayoutPass.h"
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A shape on the grid of cells: a bit per cell, rows of Words 64-bit words
// (bit b of word k is cell 64k + b of the row), its top-left cell at (X, Y)
// relative to the item's place.
struct TWordSwarmCellMask
{
    Integer X = 0;
    Integer Y = 0;
    Integer Width = 0;
    Integer Height = 0;
    Integer Words = 0;
    std::vector<uint64_t> Bits;

    bool Empty() const { return Width == 0 || Height == 0; }
    bool Test(Integer x, Integer y) const
    {
        return (Bits[size_t(y) * size_t(Words) + size_t(x >> 6)] >> (x & 63)) & 1;
    }
    void Set(Integer x, Integer y)
    {
        Bits[size_t(y) * size_t(Words) + size_t(x >> 6)] |= uint64_t(1) << (x & 63);
    }
    // Sized to w x h cells, all clear.
    void Reset(Integer x, Integer y, Integer w, Integer h);
};

// The glyph masks of the captions the packed arrangement has placed, and the
// search orders and shapes of the page sizes it packed. The control keeps
// one across passes; a new font (another generation of its metrics) starts
// it over.
class TWordSwarmGlyphCache
{
public:
    // The side of a cell in pixels.
    static constexpr Integer Cell = 2;

    // The mask of a caption drawn in Engine's font at the item's place
    // (the top-left of its text cell; turned: of the turned cell), with a
    // pixel of margin around the ink.
    const TWordSwarmCellMask &Glyph(const String &Caption, const TFontEngine &Engine, bool Turned);

    // The cell offsets of the spiral for a page of w x h cells, in search order.
    const std::vector<std::pair<int16_t, int16_t>> &Spiral(Integer w, Integer h);

    // Cells outside the shape of Mask scaled to a page of w x h cells
    // (rows of Words words, one word more than the width needs).
    const std::vector<uint64_t> &Outside(const QImage &Mask, Integer w, Integer h, Integer words);

    // Forgets every mask when the metrics' generation is another.
    void Follow(uint64_t Generation);
    size_t GlyphCount() const { return glyphs_.size(); }
    // Masks rendered since construction.
    Integer RenderCount() const { return renders_; }

private:
    struct TKey
    {
        String Caption;
        const TFontEngine *Engine;
        bool Turned;
        bool operator==(const TKey &o) const
        {
            return Engine == o.Engine && Turned == o.Turned && Caption == o.Caption;
        }
    };
    struct THash
    {
        size_t operator()(const TKey &k) const
        {
            return qHash(k.Caption) ^ (std::hash<const void *>()(k.Engine) * 31) ^ size_t(k.Turned);
        }
    };
    std::unordered_map<TKey, TWordSwarmCellMask, THash> glyphs_;
    Integer renders_ = 0;
    Integer spiralW_ = -1, spiralH_ = -1;
    std::vector<std::pair<int16_t, int16_t>> spiral_;
    qint64 outsideKey_ = 0;
    Integer outsideW_ = -1, outsideH_ = -1;
    std::vector<uint64_t> outside_;
};

// Whether the packed arrangement draws an item with this caption turned at
// a PackedRotation of Percent: a fixed choice per caption, so an item keeps
// its turn across passes, and an item turned at some share stays turned at
// any larger one.
bool PackedTurned(const String &Caption, Integer Percent);

class TWordSwarmPackedPass : private TWordSwarmPassBase
{
public:
    using TOutcome = TWordSwarmLayoutPass::TOutcome;

    TWordSwarmPackedPass(const std::vector<void *> &List, TWordSwarmLayoutTable &Table,
                         TWordSwarmFontMetrics &Metrics, const TWordSwarmLayoutState &State,
                         TWordSwarmLayoutHost &Host);

    // One pass (the arguments as TWordSwarmLayoutPass::Run; AutoScaleFont
    // does not apply to packing, so a pass never asks to be run again).
    TOutcome Run(bool AutoSize, bool Repaint, bool MayRestart);

private:
    Integer hoverSize(Integer fs) const;

    void prepare();
    void measureAll();
    void measure(Integer i);
    void shape(Integer i);
    // Packs the items of order from the first onwards onto pages; the page
    // height Height replaces the page rectangle's (AutoSize trials). The
    // number of pages used.
    Integer pack(Integer Height);
    bool tryPlace(Integer i, const TWordSwarmCellMask &m, Integer pw, Integer ph);
    void forcePlace(Integer i, Integer pageNo);
    void counters(Integer pages);
    // AutoSize: true when the control was resized (and a nested pass placed
    // the items at the new size).
    bool autoSizeControl(Integer &pages);
    void finish(bool Repaint);

    TWordSwarmGlyphCache ownGlyphs; // without the control's cache
    TWordSwarmGlyphCache *glyphs = nullptr;

    TRect page;
    Integer minFont = 0, maxFont = 0, fontRange = 0;
    Integer itemMargin = 0, hoverMargin = 0, frameLine = 0;
    bool remeasureAll = false, hoverEnlarge = false, hoverMeasure = false, framesShown = false;
    bool shrinkDiacritic = false, autoSize = false, tooLow = false;
    Integer walked = 0;
    // The visible items in the order they are packed.
    std::vector<Integer> order;
    // The shape of each visible item (its glyph mask, or its frame), by list index.
    std::vector<const TWordSwarmCellMask *> shapes;
    std::vector<TWordSwarmCellMask> frameShapes;
    // The page's taken cells: rows of `words` words.
    std::vector<uint64_t> taken;
    Integer words = 0;
};
