// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Value scaling: an item's value to its font size and colours.
//
// Sections: arithmetic - value range and font range - item looks
#include "components/wordswarm/WordSwarmScaling.h"
#include "components/wordswarm/WordSwarmControl.h"
#include "framework/core/Arithmetic.h"
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- arithmetic

namespace {

using Wide = __int128;

// The saturation bound for the 64-bit results below. SafeRound returns its negation, not the
// type's minimum, for very negative input.
constexpr Int64 Int64Max = std::numeric_limits<Int64>::max();

// V - MinValue, exact.
Wide Offset(Int64 V, Int64 MinValue)
{
    // Both values are widened before the subtraction, so the full spread fits. For example, V =
    // Int64 max with MinValue = Int64 min gives 2^64 − 1, which a 64-bit subtraction would
    // overflow.
    return static_cast<Wide>(V) - static_cast<Wide>(MinValue);
}

// Saturates a 64-bit size or level to the Integer range instead of letting it wrap.
Integer ClampToInteger(Int64 v)
{
    if (v > std::numeric_limits<Integer>::max())
        return std::numeric_limits<Integer>::max();
    if (v < std::numeric_limits<Integer>::min())
        return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(v);
}

// Round of a position that may be far outside any sensible range.
Int64 SafeRound(long double x)
{
    // NaN is the only value unequal to itself, and it maps to 0.
    if (!(x == x))
        return 0;
    // 9e18 lies just below the Int64 maximum of about 9.22e18, so Round only ever gets values that
    // fit; anything beyond saturates.
    constexpr long double lim = 9.0e18L;
    if (x > lim)
        return Int64Max;
    if (x < -lim)
        return -Int64Max;
    return Round(x);
}

} // namespace

// MinValue 5 with MaxValue 5 gives 1, so the range is never zero. MinValue above MaxValue also
// gives 1, and the widest pair saturates at Int64Max.
Int64 TagValueRange(Int64 MinValue, Int64 MaxValue)
{
    Wide d = Offset(MaxValue, MinValue);
    if (d <= 0)
        return 1;
    return d > Int64Max ? Int64Max : static_cast<Int64>(d);
}

// The position is 0 at MinValue and 1 at MinValue + ValueRange. For example, V 30, MinValue 10 and
// ValueRange 40 give 0.5.
long double TagLinearPosition(Int64 V, Int64 MinValue, Int64 ValueRange)
{
    if (ValueRange == 0)
        ValueRange = 1;
    return static_cast<long double>(Offset(V, MinValue)) / static_cast<long double>(ValueRange);
}

// Computes ln(offset/LogStep + 1) / ln(range/LogStep + 1), which is also 0 at the minimum and 1 at
// the maximum. For example, range 100, step 10 and offset 10 give ln 2 / ln 11 ≈ 0.29, where the
// linear scale gives 0.1.
long double TagLogPosition(Int64 V, Int64 MinValue, Int64 ValueRange, long double LogStep)
{
    if (ValueRange == 0)
        ValueRange = 1;
    // A zero, negative or NaN step falls back to a tenth of the range, the same step
    // TakeValueRange stores.
    if (!(LogStep > 0))
        LogStep = static_cast<long double>(ValueRange) / 10;
    long double below = std::log(static_cast<long double>(Offset(V, MinValue)) / LogStep + 1);
    long double whole = std::log(static_cast<long double>(ValueRange) / LogStep + 1);
    return below / whole;
}

// Returns MinFont plus the position's share of FontRange. For example, on the linear scale,
// FontRange 20, MinFont 10 and offset 30 of 40 give 20·30/40 + 10 = 25.
Integer TagFontSize(Int64 V, Int64 MinValue, Int64 ValueRange, long double LogStep, bool LogScale,
                    Integer MinFont, Integer FontRange)
{
    if (ValueRange == 0)
        ValueRange = 1;
    if (LogScale) {
        long double t = TagLogPosition(V, MinValue, ValueRange, LogStep);
        return ClampToInteger(SafeRound(t * FontRange + MinFont));
    }
    // The product is exact before the division, as a 64-bit product is
    // whenever it fits.
    Wide product = static_cast<Wide>(FontRange) * Offset(V, MinValue);
    return ClampToInteger(
        SafeRound(static_cast<long double>(product) / static_cast<long double>(ValueRange) + MinFont));
}

// Returns an index in 0..Count−1 into the Colors collection: the position times Count, rounded and
// clamped. Count 4 at position 0.5 gives 2, and at position 1 it gives 4, clamped to 3. A value
// below MinValue clamps to 0.
Integer TagColorLevel(Int64 V, Int64 MinValue, Int64 ValueRange, long double LogStep, bool LogScale,
                      Integer Count)
{
    if (Count < 1)
        return 0;
    if (ValueRange == 0)
        ValueRange = 1;
    Int64 level;
    if (LogScale)
        level = SafeRound(Count * TagLogPosition(V, MinValue, ValueRange, LogStep));
    else {
        Wide product = static_cast<Wide>(Count) * Offset(V, MinValue);
        level = SafeRound(static_cast<long double>(product) / static_cast<long double>(ValueRange));
    }
    if (level < 0)
        return 0;
    if (level >= Count)
        return Count - 1;
    return static_cast<Integer>(level);
}

// The font size DrawItem uses for the hovered item with HoverEnlarge: n plus half its square root,
// rounded, so 16 becomes 18. Zero and negative sizes are returned unchanged.
Integer Enlarge(Integer n)
{
    if (n <= 0)
        return n;
    return ClampToInteger(static_cast<Int64>(n) + Round(std::sqrt(static_cast<long double>(n)) / 2));
}

// ---------------------------------------------------------------- value range and font range

bool TCustomWordSwarm::ScanValueRange()
{
    // Scans every item in the list. With an empty list, lo stays above hi, and TakeValueRange
    // returns before storing them when items_ counts none.
    const std::vector<void *> &list = items_->ItemList().List();
    Int64 lo = std::numeric_limits<Int64>::max();
    Int64 hi = std::numeric_limits<Int64>::min();
    for (void *p : list) {
        Int64 v = static_cast<TWordSwarmItem *>(p)->Value();
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    return TakeValueRange(lo, hi);
}

// Returns whether every item needs measuring again: true when wssRemeasureAll is set or the bounds
// changed. ValueRange and LogStep are recomputed on each call; a range of 1000 gives a step of
// 100.
bool TCustomWordSwarm::TakeValueRange(Int64 Lo, Int64 Hi)
{
    bool all = state_.Contains(wssRemeasureAll);
    if (items_->Count() == 0)
        return all;
    if (Lo != MinValue || Hi != MaxValue) {
        MinValue = Lo;
        MaxValue = Hi;
        all = true;
    }
    ValueRange = TagValueRange(MinValue, MaxValue);
    LogStep = static_cast<long double>(ValueRange) / 10;
    return all;
}

// MinFont starts at the font's size and MaxFont at MaxFontSize, and each custom range's size can
// widen one end. The last step raises MaxFont to MinFont, so FontRange is never negative.
void TCustomWordSwarm::GetFontRange(Integer &MinFont, Integer &MaxFont) const
{
    MinFont = Font()->Size();
    MaxFont = maxFontSize_;
    for (Integer i = 0; i < customScale_->Count(); ++i) {
        Integer size = customScale_->GetItem(i)->FontSize();
        if (size < MinFont)
            MinFont = size;
        else if (size > MaxFont)
            MaxFont = size;
    }
    if (MaxFont < MinFont)
        MaxFont = MinFont;
}

// ---------------------------------------------------------------- item looks

void TCustomWordSwarm::ApplyItemScale(TWordSwarmItem *Item, Integer MinFont, Integer FontRange)
{
    // A matching custom range decides both size and colours. Otherwise the size follows the value
    // scale, and the colours follow the Colors levels.
    TTagCustomScaleItem *range = nullptr;
    if (customScale_->Count() > 0 && customScale_->FindRange(Item->Value(), range)) {
        // A range's size stands as it is: not clamped, not auto-scaled.
        Item->FontSize = range->FontSize();
        ApplyItemColors(Item, range);
        return;
    }
    Item->FontSize = TagFontSize(Item->Value(), MinValue, ValueRange, LogStep, logScale_, MinFont, FontRange);
    ApplyItemColors(Item, nullptr);
}

// Colours come from the range if one is given, else from the value's colour level, else from the
// font and item frame. Each colour that is not real then falls back on its own, and OnTagColor is
// called last with the finished colour.
void TCustomWordSwarm::ApplyItemColors(TWordSwarmItem *Item, TTagCustomScaleItem *Range)
{
    if (Range) {
        Item->Color = Range->Color();
        Item->BackColor = Range->BackColor();
        Item->FrameColor = Range->FrameColor();
    } else if (Integer count = colors_->Count(); count > 0) {
        TTagColorItem *level =
            colors_->GetItem(TagColorLevel(Item->Value(), MinValue, ValueRange, LogStep, logScale_, count));
        Item->Color = level->Color();
        Item->BackColor = level->BackColor();
        Item->FrameColor = level->FrameColor();
    } else {
        Item->Color = Font()->Color();
        Item->BackColor = itemFrame_->BackColor();
        Item->FrameColor = itemFrame_->FrameColor();
    }
    if (!IsRealColor(Item->Color))
        Item->Color = Font()->Color();
    if (!IsRealColor(Item->BackColor))
        Item->BackColor = itemFrame_->BackColor();
    // The frame's own value, which painting interprets when it is not real.
    if (!IsRealColor(Item->FrameColor))
        Item->FrameColor = itemFrame_->FrameColor();
    if (onTagColor_)
        onTagColor_(this, Item, Item->Color);
}

void TCustomWordSwarm::RefreshItemColors(TWordSwarmItem *Item)
{
    // Does nothing while items are being updated or the control is loading.
    if (items_->UpdateCount() > 0 || ComponentState().Contains(csLoading))
        return;
    bool ranges = customScale_->Count() > 0;
    auto recolour = [&](TWordSwarmItem *it) {
        TTagCustomScaleItem *range = nullptr;
        // Cleared on a miss, so a value FindRange may have left in range is never used.
        if (ranges && !customScale_->FindRange(it->Value(), range))
            range = nullptr;
        ApplyItemColors(it, range);
    };
    // A single item is recoloured and repainted alone; nullptr recolours every item and repaints
    // the whole control.
    if (Item) {
        recolour(Item);
        RepaintItem(Item);
        return;
    }
    for (Integer i = 0; i < items_->Count(); ++i)
        recolour(items_->GetItem(i));
    RepaintAll();
}
