// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The control frame: construction, published properties and their change
// cycle, framework notifications, the styler link.
//
// Sections: construction - change cycle helpers - properties - frames -
// events - sorting - framework notifications - styler
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmPackedPass.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "components/wordswarm/WordSwarmStyler.h"
#include "framework/controls/SystemInfo.h"
#include "framework/controls/WinControl.h"
#include "framework/core/Finally.h"
#include "framework/core/UpdateBracket.h"
#include <algorithm>

// ---------------------------------------------------------------- construction

TCustomWordSwarm::TCustomWordSwarm(TComponent *AOwner) : TGraphicControl(AOwner)
{
    // A control that exists can be written to a form file.
    RegisterWordSwarmClasses();
    // csReplicatable is added to whatever style the base class set.
    SetControlStyle(ControlStyle() + csReplicatable);

    // All owned parts are created here; the destructor frees them in an order of its own.
    items_ = std::make_unique<TWordSwarmItems>(this);
    loadingOptions_ = std::make_unique<TWordSwarmLoadingOptions>();
    itemFrame_ = std::make_unique<TTagItemFrame>();
    hoverFrame_ = std::make_unique<TTagItemFrame>();
    selectedFrame_ = std::make_unique<TTagItemFrame>();
    // All three frames report to LookChanged, which chooses the work from the reason code they
    // pass.
    for (TTagItemFrame *frame : {itemFrame_.get(), hoverFrame_.get(), selectedFrame_.get()})
        frame->SetOnChange([this](TObject *Sender, Integer Reason) { LookChanged(Sender, Reason); });
    colors_ = std::make_unique<TWordSwarmColors>(this);
    customScale_ = std::make_unique<TWordSwarmCustomScale>(this);
    padding_.SetOnChange([this](TObject *Sender) { PaddingChanged(Sender); });
    packedMask_ = std::make_unique<TPicture>();
    // Only the packed arrangement uses the mask; in the other arrangement the picture is just
    // kept.
    packedMask_->SetOnChange([this](TObject *) {
        if (arrangement_ == waPacked)
            UpdateLayout(true);
    });
    glyphCache_ = std::make_unique<TWordSwarmGlyphCache>();

    // The other properties start from their member initialisers
    // (TWordSwarmDefaults); the hover style and the largest font size follow
    // the font the control has.
    hover_.SetOnChange([this](TWordSwarmItem *Old) { HoverChanged(Old); });
    // The hover object asks the control for an item's accessible part through this callback.
    hover_.SetAccessibleIndex([this](TWordSwarmItem *Item) { return AccessiblePartOf(Item); });
    // Hover adds an underline to the font's own style.
    hoverStyle_ = Font()->Style() + fsUnderline;
    // The largest size starts at twice the font size plus one, so a 10-point font gives 21. The
    // metrics cache is then built for sizes 0 up to that largest size.
    maxFontSize_ = 2 * Font()->Size() + 1;
    FontMetrics.Rebuild(*Font(), 0, maxFontSize_);

    SetWidth(128);
    SetHeight(255);

    // Plain text output is the default. With themes on, the control is not opaque, and from OS
    // major version 6 it draws themed text.
    TextOut = &TCustomWordSwarm::PlainTextOut;
    if (ThemesEnabled()) {
        SetControlStyle(ControlStyle() - csOpaque);
        if (OSMajorVersion() >= 6)
            TextOut = &TCustomWordSwarm::ThemedTextOut;
    } else
        SetControlStyle(ControlStyle() + csOpaque);
}

TCustomWordSwarm::~TCustomWordSwarm()
{
    // Marked first, so that leaving the styler and dropping items cause no
    // layout pass or repaint.
    Destroying();
    // Removes the control from the styler's LinkedControls and free notifications. With
    // csDestroying set, no layout follows.
    SetStyler(nullptr);
    // Hover and selection are cleared before the items go, so neither refers to a freed item.
    hover_.Forget();
    selectedItem_ = nullptr;
    // Items first: they may still ask the control about itself as they go.
    items_.reset();
    colors_.reset();
    customScale_.reset();
    loadingOptions_.reset();
    itemFrame_.reset();
    hoverFrame_.reset();
    selectedFrame_.reset();
    packedMask_.reset();
    glyphCache_.reset();
    FontMetrics.Clear();
}

// ---------------------------------------------------------------- change cycle helpers

void TCustomWordSwarm::RemeasureAndLayout()
{
    // The flag is set before UpdateLayout so that the pass it starts sees it.
    state_.Include(wssRemeasureAll);
    UpdateLayout(true);
}

bool TCustomWordSwarm::CanRepaint() const
{
    // Without a parent there is nothing to paint on, and a control being destroyed is never
    // repainted.
    return Parent() != nullptr && !ComponentState().Contains(csDestroying);
}

void TCustomWordSwarm::RepaintAll()
{
    if (CanRepaint())
        Invalidate();
}

bool TCustomWordSwarm::ParentDoubleBuffered() const
{
    return Parent() && Parent()->DoubleBuffered();
}

void TCustomWordSwarm::PaddingChanged(TObject *)
{
    UpdateLayout(true);
}

void TCustomWordSwarm::LookChanged(TObject *Sender, Integer Reason)
{
    // A sender that is an item also updates the accessible selection before the reason is handled.
    if (auto *item = dynamic_cast<TWordSwarmItem *>(Sender))
        AccessibleItemSelected(item);
    // Reason 1 refreshes item colours and 2 repaints. 3 and 4 lay out with true and false. 5 marks
    // all items for remeasuring, then lays out with false. Anything else marks and lays out with
    // true.
    switch (Reason) {
    case 1:
        RefreshItemColors(nullptr);
        break;
    case 2:
        RepaintAll();
        break;
    case 3:
        UpdateLayout(true);
        break;
    case 4:
        UpdateLayout(false);
        break;
    case 5:
        state_.Include(wssRemeasureAll);
        UpdateLayout(false);
        break;
    default: // 0 and anything unknown
        RemeasureAndLayout();
        break;
    }
}

bool TCustomWordSwarm::FramesInUse() const
{
    // Frames count as in use when any of the three has a frame size or a real back colour.
    // AssignFrame remeasures only when this answer changes.
    for (const TTagItemFrame *f : {itemFrame_.get(), hoverFrame_.get(), selectedFrame_.get()})
        if (f->FrameSize() > 0 || IsRealColor(f->BackColor()))
            return true;
    return false;
}

// ---------------------------------------------------------------- properties

void TCustomWordSwarm::SetAlignment(TAlignment Value)
{
    // Like most setters here, it returns early on an unchanged value, so writing the same value
    // again lays nothing out.
    if (Value == alignment_)
        return;
    alignment_ = Value;
    UpdateLayout(true);
}

void TCustomWordSwarm::SetAutoScaleFont(bool Value)
{
    if (Value == autoScaleFont_)
        return;
    autoScaleFont_ = Value;
    // A toggle restarts from scale factor 1, with metrics stale and every item marked for
    // remeasuring.
    AutoScaleFactor = 1.0L;
    state_.Include(wssRemeasureAll);
    state_.Include(wssMetricsStale);
    UpdateLayout(true);
}

void TCustomWordSwarm::SetAutoShrinkRows(bool Value)
{
    if (Value == autoShrinkRows_)
        return;
    autoShrinkRows_ = Value;
    UpdateLayout(true);
}

void TCustomWordSwarm::SetAutoSize(bool Value)
{
    if (Value == AutoSize())
        return;
    // Lays out with false, like the other size notices, Loaded and Resize.
    TGraphicControl::SetAutoSize(Value);
    UpdateLayout(false);
}

// Assigning a collection to itself would clear it first and copy nothing.

void TCustomWordSwarm::SetColors(TWordSwarmColors *Value)
{
    // Even a collection that is left unchanged triggers a layout pass.
    if (Value != colors_.get())
        colors_->Assign(Value);
    UpdateLayout(true);
}

void TCustomWordSwarm::SetColSpacing(Integer Value)
{
    // Negative spacing is stored as 0.
    if (Value < 0)
        Value = 0;
    if (Value == colSpacing_)
        return;
    colSpacing_ = Value;
    UpdateLayout(true);
}

void TCustomWordSwarm::SetCustomScale(TWordSwarmCustomScale *Value)
{
    if (Value != customScale_.get())
        customScale_->Assign(Value);
    UpdateLayout(true);
}

void TCustomWordSwarm::SetArrangement(TWordSwarmArrangement Value)
{
    // Values other than waFlow and waPacked are ignored.
    if (Value != waFlow && Value != waPacked)
        return;
    if (Value == arrangement_)
        return;
    arrangement_ = Value;
    // Both arrangements shape the boxes of an item their own way.
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetPackedRotation(Integer Value)
{
    // Clamped to 0..100, so 150 is stored as 100. Only the packed arrangement uses it, so the flow
    // arrangement skips the layout.
    Value = std::clamp<Integer>(Value, 0, 100);
    if (Value == packedRotation_)
        return;
    packedRotation_ = Value;
    if (arrangement_ == waPacked)
        UpdateLayout(true);
}

void TCustomWordSwarm::SetPackedMask(TPicture *Value)
{
    // The picture reports the change, which lays out again.
    if (!Value)
        packedMask_->SetGraphic(nullptr);
    else if (Value != packedMask_.get())
        packedMask_->Assign(Value);
}

void TCustomWordSwarm::SetDirection(TWordSwarmDirection Value)
{
    if (Value == direction_)
        return;
    direction_ = Value;
    UpdateLayout(true);
}

void TCustomWordSwarm::SetFilter(const String &Value)
{
    if (Value == filter_)
        return;
    filter_ = Value;
    // ApplyFilter runs only for a new filter text.
    ApplyFilter();
}

void TCustomWordSwarm::SetFixedColCount(Integer Value)
{
    // Negative counts become 0, which lets SetFixedColWidth act again.
    if (Value < 0)
        Value = 0;
    if (Value == fixedColCount_)
        return;
    fixedColCount_ = Value;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetFixedColFullFrame(bool Value)
{
    if (Value == fixedColFullFrame_)
        return;
    fixedColFullFrame_ = Value;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetFixedColWidth(Integer Value)
{
    // With a column count the layout computes the width itself.
    if (fixedColCount_ != 0 || Value == fixedColWidth_)
        return;
    fixedColWidth_ = Value;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetGlowSize(Integer Value)
{
    if (Value == glowSize_)
        return;
    glowSize_ = Value;
    // Glow only changes painting, so a repaint is enough.
    RepaintAll();
}

void TCustomWordSwarm::SetHoverStyle(TFontStyles Value)
{
    if (Value == hoverStyle_)
        return;
    hoverStyle_ = Value;
    // The change is followed by remeasuring every item and a layout.
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetHoverEnlarge(bool Value)
{
    if (Value == hoverEnlarge_)
        return;
    hoverEnlarge_ = Value;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetHoverColSpace(bool Value)
{
    if (Value == hoverColSpace_)
        return;
    hoverColSpace_ = Value;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetItems(TWordSwarmItems *Value)
{
    // The check avoids assigning the collection to itself; a remeasure and layout follow either
    // way.
    if (Value != items_.get())
        items_->Assign(Value);
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetLoadingOptions(TWordSwarmLoadingOptions *Value)
{
    // No layout or repaint follows: the options are only stored.
    loadingOptions_->Assign(Value);
}

void TCustomWordSwarm::SetLogScale(bool Value)
{
    if (Value == logScale_)
        return;
    logScale_ = Value;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetMaxFontSize(Integer Value)
{
    // The largest size is never below the font size, and is capped at MaxTagFontSize unless the
    // font itself is larger. With a 12-point font, 5 becomes 12. With a font above the cap, any
    // higher value ends at the font size.
    if (Value < Font()->Size())
        Value = Font()->Size();
    // Sizes beyond the cap only make the metrics cache and text engine choke.
    if (Value > MaxTagFontSize && Value > Font()->Size())
        Value = std::max(MaxTagFontSize, Font()->Size());
    if (Value == maxFontSize_)
        return;
    maxFontSize_ = Value;
    AutoScaleFactor = 1.0L;
    RemeasureAndLayout();
}

void TCustomWordSwarm::SetPadding(TPadding *Value)
{
    // Assigning always acts, with one layout pass whether or not the values
    // differ.
    TNotifyEvent notice = padding_.OnChange();
    // The change handler is detached during Assign; reconnect puts the saved one back, and then
    // exactly one layout runs.
    padding_.SetOnChange(nullptr);
    TFinally reconnect([&] { padding_.SetOnChange(notice); });
    padding_.Assign(Value);
    reconnect.Close();
    UpdateLayout(true);
}

void TCustomWordSwarm::SetSelectedColor(TColor Value)
{
    if (Value == selectedColor_)
        return;
    selectedColor_ = Value;
    // Only the selected item shows this colour, so only that item is repainted.
    if (selectedItem_)
        RepaintItem(selectedItem_);
}

void TCustomWordSwarm::SetRowSpacing(Integer Value)
{
    if (Value == rowSpacing_)
        return;
    rowSpacing_ = Value;
    UpdateLayout(true);
}

void TCustomWordSwarm::SetShrinkDiacritic(bool Value)
{
    if (Value == shrinkDiacritic_)
        return;
    shrinkDiacritic_ = Value;
    UpdateLayout(true);
}

void TCustomWordSwarm::SetSorted(bool Value)
{
    if (Value == sorted_)
        return;
    sorted_ = Value;
    // Switching Sorted off keeps the current order; switching it on sorts at once.
    if (sorted_)
        SortItems();
}

void TCustomWordSwarm::SetTransparent(bool Value)
{
    if (Value != Transparent()) {
        if (Value)
            SetControlStyle(ControlStyle() - csOpaque);
        else
            SetControlStyle(ControlStyle() + csOpaque);
        RepaintAll();
    }
    // Records that Transparent was set, even when the value was already current.
    transparentSet_ = true;
}

void TCustomWordSwarm::SetVerticalAlignment(TVerticalAlignment Value)
{
    if (Value == verticalAlignment_)
        return;
    verticalAlignment_ = Value;
    UpdateLayout(true);
}

// ---------------------------------------------------------------- frames

void TCustomWordSwarm::AssignFrame(TTagItemFrame *Target, TTagItemFrame *Value)
{
    // The in-use answer is compared before and after. Only a change of that answer remeasures.
    // Otherwise the item frame refreshes colours, and the hover or selected frame only repaints.
    bool wasInUse = FramesInUse();
    Target->Assign(Value);
    if (Target == selectedFrame_.get()) {
        // The selected look never moves the text: it shares the item margin.
        // A plain store keeps the assignment free of change notices.
        TTagFrameChangeEvent saved = selectedFrame_->OnChange();
        selectedFrame_->SetOnChange(nullptr);
        selectedFrame_->SetFrameMargin(itemFrame_->FrameMargin());
        // The saved handler is restored once the margin is copied.
        selectedFrame_->SetOnChange(saved);
    }
    if (FramesInUse() != wasInUse)
        RemeasureAndLayout();
    else if (Target == itemFrame_.get())
        RefreshItemColors(nullptr);
    else
        RepaintAll();
}

void TCustomWordSwarm::SetItemFrame(TTagItemFrame *Value)
{
    AssignFrame(itemFrame_.get(), Value);
}

void TCustomWordSwarm::SetHoverFrame(TTagItemFrame *Value)
{
    AssignFrame(hoverFrame_.get(), Value);
}

void TCustomWordSwarm::SetSelectedFrame(TTagItemFrame *Value)
{
    AssignFrame(selectedFrame_.get(), Value);
}

// ---------------------------------------------------------------- events

void TCustomWordSwarm::SetOnAfterPaint(const TWordSwarmCustomPaint &Value)
{
    // Each paint handler is used from the next paint on, so a repaint is requested.
    onAfterPaint_ = Value;
    RepaintAll();
}

void TCustomWordSwarm::SetOnBeforePaint(const TWordSwarmCustomPaint &Value)
{
    onBeforePaint_ = Value;
    RepaintAll();
}

void TCustomWordSwarm::SetOnCompareItems(const TTagCompareEvent &Value)
{
    onCompareItems_ = Value;
    // A new comparison re-sorts at once while Sorted is on.
    if (sorted_)
        SortItems();
}

void TCustomWordSwarm::SetOnCustomDrawItem(const TTagCustomDraw &Value)
{
    onCustomDrawItem_ = Value;
    RepaintAll();
}

void TCustomWordSwarm::SetOnAdvancedCustomDrawItem(const TTagAdvancedCustomDraw &Value)
{
    onAdvancedCustomDrawItem_ = Value;
    RepaintAll();
}

void TCustomWordSwarm::SetOnTagPositioning(const TTagPositioningEvent &Value)
{
    onTagPositioning_ = Value;
    // A new positioning handler is followed by a layout pass.
    UpdateLayout(true);
}

// ---------------------------------------------------------------- sorting

void TCustomWordSwarm::BindSpeedSortList()
{
    // Cleared first. The list is bound only when speed sort is enabled and the item list's class
    // name is exactly TList; a subclass or any exception leaves it null.
    items_->SpeedSortList = nullptr;
    if (!useSpeedSort_)
        return;
    try {
        TList &list = items_->ItemList();
        if (list.ClassName() == QLatin1String("TList"))
            items_->SpeedSortList = &list;
    } catch (...) {
        items_->SpeedSortList = nullptr;
    }
}

void TCustomWordSwarm::SetUseSpeedSort(bool Value)
{
    useSpeedSort_ = Value;
    BindSpeedSortList();
}

void TCustomWordSwarm::SortItems()
{
    // The bracket wraps the sort in one update; End closes it right after the sort.
    TUpdateBracket bracket(items_.get());
    items_->Sort();
    bracket.End();
}

// ---------------------------------------------------------------- framework notifications

void TCustomWordSwarm::Loaded()
{
    // Lays out once loading is done and every streamed property is in place.
    TGraphicControl::Loaded();
    UpdateLayout(false);
}

void TCustomWordSwarm::Resize()
{
    // The layout runs before the base class handles the resize.
    UpdateLayout(false);
    TGraphicControl::Resize();
}

void TCustomWordSwarm::CMFontChanged()
{
    TGraphicControl::CMFontChanged();
    // A larger font raises the largest size to match; a smaller one leaves it as it is.
    if (maxFontSize_ < Font()->Size())
        maxFontSize_ = Font()->Size();
    AutoScaleFactor = 1.0L;
    state_.Include(wssRemeasureAll);
    state_.Include(wssMetricsStale);
    UpdateLayout(false);
}

void TCustomWordSwarm::CMBiDiModeChanged(Integer WParam)
{
    // On a right-to-left system the framework repaints own changes itself.
    UpdateLayout(!(SysLocaleMiddleEast() && WParam == 0));
    TGraphicControl::CMBiDiModeChanged(WParam);
}

void TCustomWordSwarm::Notification(TComponent *AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    // Only removal of the linked styler drops the reference, and it goes through the normal
    // unlinking.
    if (Operation == opRemove && AComponent && AComponent == styler_)
        SetStyler(nullptr);
}

void TCustomWordSwarm::ItemRemoving(TWordSwarmItem *Item)
{
    // Runs from the item's destructor, which an exception must not leave: when
    // a hover or selection handler raises, the references are still dropped
    // (the hover item's cursor given back) and the error goes no further.
    InvalidateAccessiblePage();
    try {
        if (Item == selectedItem_)
            SetSelectedItem(nullptr);
        hover_.Removing(Item);
    } catch (...) {
        // The fallback only resets references, without calling further handlers.
        if (Item == selectedItem_)
            selectedItem_ = nullptr;
        if (Item == HoverItem())
            hover_.Drop();
    }
}

// ---------------------------------------------------------------- styler

void TCustomWordSwarm::SetStyler(TCustomWordSwarmStyler *Value)
{
    if (Value == styler_)
        return;
    // A styler that is being destroyed is not touched; its list and notifications are left as they
    // are.
    if (styler_ && !styler_->ComponentState().Contains(csDestroying)) {
        auto &list = styler_->LinkedControls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        styler_->RemoveFreeNotification(this);
    }
    styler_ = Value;
    if (Value) {
        Value->FreeNotification(this);
        Value->LinkedControls.push_back(this);
        // Linking applies the styler's style and returns without a layout pass of its own.
        Value->ApplyStyle(this);
        return;
    }
    // Unlinking lays out with the control's own settings, except during destruction.
    if (!ComponentState().Contains(csDestroying))
        UpdateLayout(true);
}
