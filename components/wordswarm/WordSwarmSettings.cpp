// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Appearance settings: frames, colour levels, custom scale, loading options.
//
// Sections: TTagItemFrame - colour levels - custom scale - loading options
#include "components/wordswarm/WordSwarmSettings.h"
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmSort.h"
#include "framework/core/Colors.h"

namespace {

// Colour names in display names: the standard identifier or "$" and eight
// hexadecimal digits; empty for the two special values.
String ColorText(TColor c)
{
    return IsRealColor(c) ? ColorToString(c) : String();
}

} // namespace

// ---------------------------------------------------------------- TTagItemFrame

void TTagItemFrame::Assign(TPersistent *Source)
{
    // Anything that is not a TTagItemFrame, null included, goes to the base class, so only
    // frame-to-frame copies are handled here.
    auto *src = dynamic_cast<TTagItemFrame *>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    // onChange_ is not copied, so after the copy this frame still reports to its own handler, and
    // the handler hears nothing of the copy.
    backColor_ = src->backColor_;
    frameSize_ = src->frameSize_;
    frameColor_ = src->frameColor_;
    frameMargin_ = src->frameMargin_;
    frameStyle_ = src->frameStyle_;
    roundedSize_ = src->roundedSize_;
}

void TTagItemFrame::Change(Integer Reason)
{
    // With no handler set, a change is stored silently.
    if (onChange_)
        onChange_(this, Reason);
}

void TTagItemFrame::SetBackColor(TColor Value)
{
    if (Value == backColor_)
        return;
    backColor_ = Value;
    Change(fcrGeometry);
}

// The comparison is made before clamping: -5 on a size of 0 stores 0 and
// still reports the change.
void TTagItemFrame::SetFrameSize(Integer Value)
{
    if (Value == frameSize_)
        return;
    frameSize_ = Value < 0 ? 0 : Value;
    Change(fcrGeometry);
}

void TTagItemFrame::SetFrameColor(TColor Value)
{
    if (Value == frameColor_)
        return;
    frameColor_ = Value;
    Change(fcrColors);
}

void TTagItemFrame::SetFrameMargin(Integer Value)
{
    // As with the frame size, the comparison comes before clamping: -3 on a margin of 0 stores 0
    // and still reports fcrMargin.
    if (Value == frameMargin_)
        return;
    frameMargin_ = Value < 0 ? 0 : Value;
    Change(fcrMargin);
}

void TTagItemFrame::SetFrameStyle(TPenStyle Value)
{
    if (Value == frameStyle_)
        return;
    frameStyle_ = Value;
    Change(fcrLook);
}

void TTagItemFrame::SetRoundedSize(Integer Value)
{
    if (Value == roundedSize_)
        return;
    roundedSize_ = Value < 0 ? 0 : Value;
    Change(fcrLook);
}

// ---------------------------------------------------------------- colour levels

TTagColorItem::TTagColorItem(TCollection *Collection) : TCollectionItem(Collection)
{
    // A new level starts with the control's font colour, but only when it is created inside a
    // TWordSwarmColors that has a control; otherwise color_ keeps its 0.
    auto *levels = dynamic_cast<TWordSwarmColors *>(Collection);
    if (levels && levels->Control())
        color_ = levels->Control()->Font()->Color();
}

void TTagColorItem::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TTagColorItem *>(Source);
    if (!src) {
        TCollectionItem::Assign(Source);
        return;
    }
    color_ = src->color_;
    backColor_ = src->backColor_;
    frameColor_ = src->frameColor_;
    // Unlike TTagItemFrame::Assign, copying a level ends with a change notice.
    Changed(true);
}

String TTagColorItem::GetDisplayName()
{
    String s = ColorText(color_);
    // For the special colours ColorText returns empty, so the base class's name is shown instead.
    return s.isEmpty() ? TCollectionItem::GetDisplayName() : s;
}

void TTagColorItem::SetColor(TColor Value)
{
    if (Value == color_)
        return;
    color_ = Value;
    Changed(true);
}

void TTagColorItem::SetBackColor(TColor Value)
{
    if (Value == backColor_)
        return;
    backColor_ = Value;
    Changed(true);
}

void TTagColorItem::SetFrameColor(TColor Value)
{
    if (Value == frameColor_)
        return;
    frameColor_ = Value;
    Changed(true);
}

TWordSwarmColors::TWordSwarmColors(TCustomWordSwarm *Owner)
    : TCollection(TCollection::FactoryOf<TTagColorItem>(), QStringLiteral("TTagColorItem")), control_(Owner)
{}

TPersistent *TWordSwarmColors::GetOwner()
{
    return control_;
}

TTagColorItem *TWordSwarmColors::GetItem(Integer Index) const
{
    return static_cast<TTagColorItem *>(TCollection::GetItem(Index));
}

void TWordSwarmColors::SetItem(Integer Index, TTagColorItem *Item)
{
    // The item passed in is only read: its colours are copied into the level already at Index,
    // which must exist, and the pointer is not kept.
    GetItem(Index)->Assign(Item);
}

TTagColorItem *TWordSwarmColors::Add()
{
    return static_cast<TTagColorItem *>(TCollection::Add());
}

TTagColorItem *TWordSwarmColors::AddColor(TColor Color, TColor BackColor, TColor FrameColor)
{
    // The colour and back colour go in silently; only the frame colour uses the setter, which
    // notifies only when it differs from the clDefault a new level already has, so AddColor(clRed)
    // sends no notice from the level.
    TTagColorItem *level = Add();
    level->StoreColors(Color, BackColor, InternalKey);
    level->SetFrameColor(FrameColor);
    return level;
}

void TWordSwarmColors::Update(TCollectionItem *Item)
{
    // Only a whole-collection update (Item null) recolours, and only when there is a control;
    // per-item updates do nothing here.
    if (!Item && control_)
        control_->RefreshItemColors(nullptr);
}

void TWordSwarmColors::Notify(TCollectionItem *Item, TCollectionNotification Action)
{
    TCollection::Notify(Item, Action);
}

// ---------------------------------------------------------------- custom scale

TTagCustomScaleItem::TTagCustomScaleItem(TCollection *Collection) : TCollectionItem(Collection)
{
    auto *scale = dynamic_cast<TWordSwarmCustomScale *>(Collection);
    if (scale && scale->Control()) {
        // A new range takes the control's font size and colour when created inside a
        // TWordSwarmCustomScale with a control; otherwise it keeps 0 for both.
        fontSize_ = scale->Control()->Font()->Size();
        color_ = scale->Control()->Font()->Color();
    }
}

TWordSwarmCustomScale *TTagCustomScaleItem::Scale() const
{
    return dynamic_cast<TWordSwarmCustomScale *>(Collection());
}

void TTagCustomScaleItem::MarkUnsorted()
{
    // Flags a re-sort that Update performs; an item outside such a collection flags nothing.
    if (TWordSwarmCustomScale *scale = Scale())
        scale->SortState = 1;
}

void TTagCustomScaleItem::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TTagCustomScaleItem *>(Source);
    if (!src) {
        TCollectionItem::Assign(Source);
        return;
    }
    valueFrom_ = src->valueFrom_;
    valueTo_ = src->valueTo_;
    fontSize_ = src->fontSize_;
    color_ = src->color_;
    backColor_ = src->backColor_;
    frameColor_ = src->frameColor_;
    Changed(true);
}

String TTagCustomScaleItem::GetDisplayName()
{
    String s = QStringLiteral("Range: %1 to %2").arg(valueFrom_).arg(valueTo_);
    if (fontSize_ > 0)
        s += QStringLiteral(",  Font: %1 pt").arg(fontSize_);
    String colour = ColorText(color_);
    if (!colour.isEmpty())
        s += QStringLiteral(",  Color: ") + colour;
    return s;
}

void TTagCustomScaleItem::SetValueFrom(Int64 Value)
{
    if (Value == valueFrom_)
        return;
    valueFrom_ = Value;
    // Raising ValueFrom above ValueTo pulls ValueTo up: [10, 20) set to 30 becomes [30, 30), an
    // empty range that Contains never matches.
    if (valueTo_ < Value)
        valueTo_ = Value;
    // The flag is set before Changed so that the update that follows finds SortState 1 and sorts
    // first.
    MarkUnsorted();
    Changed(true);
}

void TTagCustomScaleItem::SetValueTo(Int64 Value)
{
    if (Value == valueTo_)
        return;
    valueTo_ = Value;
    if (valueFrom_ > Value)
        valueFrom_ = Value;
    MarkUnsorted();
    Changed(true);
}

void TTagCustomScaleItem::SetFontSize(Integer Value)
{
    if (Value == fontSize_)
        return;
    // The comparison comes before clamping: 1500 on a size of 1000 still reports a change and
    // stores 1000.
    fontSize_ = Value < 0 ? 0 : (Value > MaxTagFontSize ? MaxTagFontSize : Value);
    Changed(true);
}

void TTagCustomScaleItem::SetColor(TColor Value)
{
    if (Value == color_)
        return;
    color_ = Value;
    Changed(true);
}

void TTagCustomScaleItem::SetBackColor(TColor Value)
{
    if (Value == backColor_)
        return;
    backColor_ = Value;
    Changed(true);
}

void TTagCustomScaleItem::SetFrameColor(TColor Value)
{
    if (Value == frameColor_)
        return;
    frameColor_ = Value;
    Changed(true);
}

TWordSwarmCustomScale::TWordSwarmCustomScale(TCustomWordSwarm *Owner)
    : TCollection(TCollection::FactoryOf<TTagCustomScaleItem>(), QStringLiteral("TTagCustomScaleItem")),
      control_(Owner)
{}

TPersistent *TWordSwarmCustomScale::GetOwner()
{
    return control_;
}

TTagCustomScaleItem *TWordSwarmCustomScale::GetItem(Integer Index) const
{
    return static_cast<TTagCustomScaleItem *>(TCollection::GetItem(Index));
}

void TWordSwarmCustomScale::SetItem(Integer Index, TTagCustomScaleItem *Item)
{
    GetItem(Index)->Assign(Item);
}

TTagCustomScaleItem *TWordSwarmCustomScale::Add()
{
    return static_cast<TTagCustomScaleItem *>(TCollection::Add());
}

TTagCustomScaleItem *TWordSwarmCustomScale::AddRange(Int64 ValueFrom, Int64 ValueTo, Integer FontSize,
                                                     TColor Color, TColor BackColor, TColor FrameColor)
{
    TTagCustomScaleItem *range = Add();
    // The look and ValueTo are stored raw; SetValueFrom comes last so that it orders the pair
    // against the stored ValueTo. When ValueFrom differs from the initial 0, it also marks the
    // scale unsorted and sends the notice. AddRange(50, 10, ...) ends as [50, 50).
    range->StoreLook(FontSize < 0 ? 0 : (FontSize > MaxTagFontSize ? MaxTagFontSize : FontSize), Color,
                     BackColor, FrameColor, InternalKey);
    range->StoreValueTo(ValueTo, InternalKey);
    range->SetValueFrom(ValueFrom);
    return range;
}

void TWordSwarmCustomScale::Update(TCollectionItem *Item)
{
    // Per-item updates are ignored. So are updates raised while SortRanges moves items (SortState
    // 2), so sorting does not re-enter itself or lay out half-sorted.
    if (Item || SortState == 2)
        return;
    // Sorting before the layout lets FindRange use its binary search during measuring.
    if (SortState == 1)
        SortRanges();
    if (control_) {
        control_->SwarmState().Include(wssRemeasureAll);
        control_->UpdateLayout(true);
    }
}

void TWordSwarmCustomScale::Notify(TCollectionItem *Item, TCollectionNotification Action)
{
    TCollection::Notify(Item, Action);
}

void TWordSwarmCustomScale::SortRanges()
{
    // Reset puts SortState back to 0 on every way out, the early return for an empty scale
    // included.
    SortState = 2;
    struct Reset
    {
        Integer &s;
        ~Reset() { s = 0; }
    } reset{SortState};

    Integer n = Count();
    if (n < 1)
        return;
    auto at = [this](Integer i) { return GetItem(i); };
    auto compare = [&](Integer a, Integer b) -> Integer {
        Int64 x = at(a)->ValueFrom();
        Int64 y = at(b)->ValueFrom();
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    // Moving j to i shifts i .. j-1 down by one, and moving the old i (now at i+1) to j completes
    // a swap: [A, B, C] with exchange(0, 2) gives [C, A, B], then [C, B, A].
    auto exchange = [&](Integer i, Integer j) {
        at(j)->SetIndex(i);
        at(i + 1)->SetIndex(j);
    };
    QuickSortScheme(0, n - 1, compare, exchange);
    // Trims each range to end where the next begins: [0, 100), [50, 80) become [0, 50), [50, 80).
    // The store is silent, and ValueTo ends up non-decreasing along with ValueFrom.
    for (Integer i = 0; i + 1 < n; ++i) {
        TTagCustomScaleItem *cur = at(i);
        TTagCustomScaleItem *next = at(i + 1);
        if (cur->ValueTo() > next->ValueFrom())
            cur->StoreValueTo(next->ValueFrom(), InternalKey);
    }
}

bool TWordSwarmCustomScale::FindRange(Int64 Value, TTagCustomScaleItem *&Range) const
{
    Integer n = Count();
    // The search relies on the order left by SortRanges. It looks for the first range whose
    // ValueTo exceeds Value; a hit sets lo to mid while hi is mid-1, which ends the loop. With [0,
    // 10), [10, 20), [30, 40) and Value 25, it tries index 1 (20 is not > 25), then index 2 (30 >
    // 25), and finds nothing.
    if (SortState == 0) {
        bool found = false;
        Integer lo = 0;
        Integer hi = n - 1;
        while (lo <= hi) {
            // The sum is formed unsigned so that lo + hi cannot overflow.
            Integer mid = static_cast<Integer>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
            TTagCustomScaleItem *r = GetItem(mid);
            if (r->ValueTo() > Value) {
                hi = mid - 1;
                if (r->ValueFrom() <= Value) {
                    found = true;
                    Range = r;
                    lo = mid;
                }
            } else
                lo = mid + 1;
        }
        return found;
    }
    // While unsorted, the first range in collection order that holds Value wins, overlaps
    // included.
    for (Integer i = 0; i < n; ++i) {
        TTagCustomScaleItem *r = GetItem(i);
        if (r->Contains(Value)) {
            Range = r;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- loading options

void TWordSwarmLoadingOptions::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TWordSwarmLoadingOptions *>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    // All eleven options are copied by plain stores, with no notice.
    valuesGreaterThan_ = src->valuesGreaterThan_;
    alphaSort_ = src->alphaSort_;
    lowerCase_ = src->lowerCase_;
    maxItemsCount_ = src->maxItemsCount_;
    separator_ = src->separator_;
    skipFirstRow_ = src->skipFirstRow_;
    colCaption_ = src->colCaption_;
    colValue_ = src->colValue_;
    colHint_ = src->colHint_;
    colTag_ = src->colTag_;
    colData_ = src->colData_;
}
