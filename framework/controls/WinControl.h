// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TWinControl: a control that hosts child controls. Children are kept in
// z-order (first = bottom); Align lays them out in the order alTop,
// alBottom, alLeft, alRight, alClient inside the client area less Padding
// (and each child's Margins when it aligns with margins); anchored alNone
// children follow the parent's size changes.
//
// Freeing a TWinControl frees its child controls first (they leave their
// owners' lists as they go), then its own widget.
//
// TCustomControl adds a canvas and Paint, for windowed controls that draw
// themselves.
#include "framework/controls/Control.h"
#include "framework/graphics/Canvas.h"
#include <vector>

class TWinControl : public TControl
{
public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    Integer ControlCount() const { return static_cast<Integer>(controls_.size()); }
    TControl *Controls(Integer index) const;
    // Used by TControl::SetParent; keeps the z-order list and the widgets.
    void InsertControl(TControl *AControl);
    void RemoveControl(TControl *AControl);
    bool ContainsControl(TControl *AControl) const;
    // The topmost visible child at a client point, or null.
    TControl *ControlAtPos(const TPoint &pos, bool allowDisabled = false) const;
    TControl *FindChildControl(const String &name) const;

    TPadding *Padding() { return &padding_; }
    void SetPadding(TPadding *value) { padding_.Assign(value); }
    // Kept for painting decisions of children; Qt paints through a back
    // buffer either way.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool value);
    bool ParentBackground() const { return controlStyle_has(csParentBackground); }
    void SetParentBackground(bool value);
    // Windows here always exist while the control does.
    bool HandleAllocated() const { return true; }

    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    // Whether Tab stops at the control.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // The control's place among the windowed children of its parent in the
    // order Tab visits them (-1 without a parent). A control put into a
    // parent comes last; a new value is clamped to the parent's range and
    // moves the others up or down to make room; a control that leaves
    // closes its gap. Values read from a form file are applied once the
    // parent has read all its children.
    Integer TabOrder() const;
    void SetTabOrder(Integer value);
    // The windowed controls inside this one in tab order, each followed by
    // the controls inside it.
    void GetTabOrderList(std::vector<TWinControl *> &list) const;
    // The control that Tab (goForward) or Shift+Tab reaches from
    // CurControl among the controls inside this one: the next one in tab
    // order, wrapping around, that can take the focus, has TabStop (when
    // CheckTabStop) and is a direct child (when CheckParent); null if none.
    TWinControl *FindNextControl(TWinControl *CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    // Focuses FindNextControl(CurControl, GoForward, CheckTabStop, false);
    // false when there is none.
    bool SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop);

    // Layout of the aligned and anchored children.
    void Realign();
    void DisableAlign();
    void EnableAlign();

    void Loaded() override;

    TNotifyEvent OnEnter() const { return onEnter_; }
    void SetOnEnter(TNotifyEvent h) { onEnter_ = std::move(h); }
    TNotifyEvent OnExit() const { return onExit_; }
    void SetOnExit(TNotifyEvent h) { onExit_ = std::move(h); }

protected:
    TWinControl(TComponent *AOwner, QWidget *widget);

    // The area children are aligned in: ClientRect less Padding.
    virtual void AdjustClientRect(TRect &rect);
    virtual void AlignControls(TControl *AControl, TRect &rect);
    void BoundsChanged(bool sizeChanged) override;
    void CMFontChanged() override;
    void CMColorChanged() override;
    void CMBiDiModeChanged(Integer WParam) override;
    void CMShowHintChanged() override;
    void CMEnabledChanged() override;
    void PaintWidget(const TRect &clipRect) override;

private:
    friend class TControl;
    bool controlStyle_has(TControlStyleFlag f) const { return ControlStyle().Contains(f); }
    void initWinControl();
    void childBoundsChanged(TControl *child);
    // Moves a child to the top (or bottom) of its kind: graphic controls
    // always lie below windowed ones.
    void moveToFront(TControl *child, bool front);
    void restack();
    // Realigns with AControl first among controls of its kind at the same
    // position (the control whose alignment or bounds just changed).
    void realignFor(TControl *AControl);
    void anchorChildren(Integer oldWidth, Integer oldHeight);

    void applyTabOrder(Integer value);
    void fixupTabOrders();

    std::vector<TControl *> controls_;
    std::vector<TWinControl *> tabList_; // windowed children in tab order
    TPadding padding_;
    bool doubleBuffered_ = false;
    bool tabStop_ = false;
    Integer readTabOrder_ = -1; // TabOrder read from a form file, not yet applied
    Integer alignLevel_ = 0;
    bool aligning_ = false;
    Integer lastClientWidth_ = -1, lastClientHeight_ = -1;
    TNotifyEvent onEnter_, onExit_;
};

class TCustomControl : public TWinControl
{
public:
    explicit TCustomControl(TComponent *AOwner);
    ~TCustomControl() override;
    TCanvas *Canvas() { return canvas_.get(); }

protected:
    TCustomControl(TComponent *AOwner, QWidget *widget);
    virtual void Paint();
    void PaintWidget(const TRect &clipRect) override;

private:
    std::unique_ptr<TCanvas> canvas_;
};
