// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TCustomWordSwarmStyler: the base of the components that give tag clouds a
// common look. It keeps the controls linked to it (through their Styler
// property), applies its style to one or all of them inside each control's
// update bracket, and offers painting hooks the controls ask for. The base
// changes nothing in a control; the parameter-list styler does.
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/Classes.h"
#include <vector>

class TCustomWordSwarm;

class TCustomWordSwarmStyler : public TComponent
{
public:
    explicit TCustomWordSwarmStyler(TComponent *AOwner);
    ~TCustomWordSwarmStyler() override;

    // Painting hooks, asked through the Has... queries first.
    virtual void AfterPaint(TCustomWordSwarm *Sender, TCanvas *TargetCanvas, TRect Rect, bool FullRepaint);
    virtual void BeforePaint(TCustomWordSwarm *Sender, TCanvas *TargetCanvas, TRect Rect, bool FullRepaint);
    virtual void CustomDrawItem(TCustomWordSwarm *Sender, TCanvas *TargetCanvas, TWordSwarmItem *Item,
                                TRect TextRect, TRect &FrameRect, TRect &ItemRect, Cardinal &TextFlags,
                                bool &DefaultDraw);
    virtual bool HasAfterPaint() { return false; }
    virtual bool HasBeforePaint() { return false; }
    virtual bool HasCustomDrawItem() { return false; }

    // Raises OnStyleApplied with the control as Sender.
    virtual void DoApplyStyle(TCustomWordSwarm *Control);
    // Applies the style to Control inside its item update bracket, or (null)
    // to every control linked at the start, in link order, skipping those
    // that left the list meanwhile.
    virtual void ApplyStyle(TCustomWordSwarm *Control);
    // Captures a style from a control; the base does nothing.
    virtual void StoreStyle(TCustomWordSwarm *Control);

    bool IgnoreDimensions() const { return ignoreDimensions_; }
    void SetIgnoreDimensions(bool Value) { ignoreDimensions_ = Value; }
    const TNotifyEvent &OnStyleApplied() const { return onStyleApplied_; }
    void SetOnStyleApplied(const TNotifyEvent &Value) { onStyleApplied_ = Value; }

    // The controls whose Styler is this styler, in the order they were linked.
    std::vector<TCustomWordSwarm *> LinkedControls;

private:
    bool ignoreDimensions_ = false;
    TNotifyEvent onStyleApplied_;
};
