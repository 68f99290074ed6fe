// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TWordSwarmFontMetrics: the text metrics of the control's font at every
// point size a layout pass uses (the smallest item size up to the enlarged
// hover size of the largest), kept between passes, and the two measuring
// fonts (normal look and hover look) through which captions are measured.
//
// A rebuild only forgets what was read: each size is read from the text
// engine the first time a pass asks for it and then served from the cache,
// so a pass asks the engine once per size, and a huge size range (an absurd
// MaxFontSize) costs nothing for the sizes no item uses.
#include "framework/graphics/Font.h"
#include "framework/graphics/TextMetrics.h"
#include <cstdint>
#include <map>
#include <vector>

class TWordSwarmFontMetrics
{
public:
    TWordSwarmFontMetrics();

    // True when the cache was built for a range that includes lo..hi.
    bool Covers(Integer lo, Integer hi) const { return built_ && lo_ <= lo && hi <= hi_; }
    // Takes font (name, style, pitch, charset) for all further reads and
    // forgets every metric read before; the cache then serves lo..hi.
    void Rebuild(const TFont &font, Integer lo, Integer hi);
    // Forgets everything; the next pass rebuilds.
    void Clear();

    // Metrics of the font at a point size. Sizes outside the built range are
    // served too (read on first use), so a caller never reads past the cache.
    const TTextMetric &Get(Integer size)
    {
        const Integer k = size - lo_;
        if (k >= 0 && k < Integer(dense_.size()) && dense_[k].Filled)
            return dense_[k].Metric;
        return read(size);
    }
    const TTextMetric &operator()(Integer size) { return Get(size); }

    // Advance width and tmHeight of text in the font at a point size.
    TSize TextExtent(const String &text, Integer size);

    // The text engine of the font at a point size (the font a caption of
    // that size is drawn in).
    const TFontEngine &Engine(Integer size);

    // The hover look's font: the rebuilt font with another style.
    void SetHoverStyle(TFontStyles style);
    TSize HoverTextExtent(const String &text, Integer size);

    Integer Low() const { return lo_; }
    Integer High() const { return hi_; }
    bool Built() const { return built_; }
    // Number of sizes read from the text engine since the last rebuild.
    Integer ReadCount() const { return reads_; }
    // Counts rebuilds and clears: metrics read under another count may
    // differ.
    uint64_t Generation() const { return generation_; }
    // Number of captions measured (both looks) since construction.
    Integer MeasureCount() const { return measures_; }

private:
    struct TSlot
    {
        TTextMetric Metric;
        bool Filled = false;
    };
    const TTextMetric &read(Integer size);

    TFont font_;
    TFont hoverFont_;
    Integer lo_ = 0;
    Integer hi_ = -1;
    bool built_ = false;
    Integer reads_ = 0;
    uint64_t generation_ = 0;
    Integer measures_ = 0;
    std::vector<TSlot> dense_;
    std::map<Integer, TTextMetric> sparse_;
};
