// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "components/wordswarm/WordSwarmFontMetrics.h"

namespace {
// Sizes beyond this many above the smallest one go to the sparse part; a
// dense slot per size would make an absurd MaxFontSize cost memory.
constexpr Integer DenseSpan = 1024;
} // namespace

TWordSwarmFontMetrics::TWordSwarmFontMetrics() = default;

void TWordSwarmFontMetrics::Rebuild(const TFont &font, Integer lo, Integer hi)
{
    font_.Assign(const_cast<TFont *>(&font));
    hoverFont_.Assign(const_cast<TFont *>(&font));
    lo_ = lo;
    // A high end below the low end is raised to it, so the range always holds at least one size:
    // lo 8, hi 5 gives 8..8 and a span of 1.
    hi_ = hi < lo ? lo : hi;
    const Int64 span = Int64(hi_) - lo_ + 1;
    // Dense slots are capped: lo 8, hi 5000 gives 1024 slots for sizes 8..1031, and larger sizes
    // go to the sparse map on first read.
    dense_.assign(size_t(span < DenseSpan ? span : DenseSpan), TSlot{});
    sparse_.clear();
    reads_ = 0;
    built_ = true;
    ++generation_;
}

void TWordSwarmFontMetrics::Clear()
{
    dense_.clear();
    sparse_.clear();
    built_ = false;
    ++generation_;
    lo_ = 0;
    // With hi_ below lo_, the range is empty again.
    hi_ = -1;
}

const TTextMetric &TWordSwarmFontMetrics::read(Integer size)
{
    const Int64 k = Int64(size) - lo_;
    TTextMetric *slot;
    if (k >= 0 && k < Int64(dense_.size())) {
        dense_[size_t(k)].Filled = true;
        slot = &dense_[size_t(k)].Metric;
    } else {
        auto found = sparse_.find(size);
        if (found != sparse_.end())
            return found->second;
        // A std::map entry keeps its address when others are inserted, so the returned reference
        // stays valid until a rebuild or clear.
        slot = &sparse_[size];
    }
    // The size is set on every read because TextExtent and Engine also change font_'s size.
    font_.SetSize(size);
    *slot = GetTextMetrics(font_);
    ++reads_;
    return *slot;
}

TSize TWordSwarmFontMetrics::TextExtent(const String &text, Integer size)
{
    ++measures_;
    font_.SetSize(size);
    return GetTextExtent(font_, text);
}

void TWordSwarmFontMetrics::SetHoverStyle(TFontStyles style)
{
    hoverFont_.SetStyle(style);
}

TSize TWordSwarmFontMetrics::HoverTextExtent(const String &text, Integer size)
{
    ++measures_;
    hoverFont_.SetSize(size);
    return GetTextExtent(hoverFont_, text);
}

const TFontEngine &TWordSwarmFontMetrics::Engine(Integer size)
{
    font_.SetSize(size);
    return font_.Engine();
}
