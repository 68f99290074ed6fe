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
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);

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

    std::vector<TControl *> controls_;
    TPadding padding_;
    bool doubleBuffered_ = false;
    bool tabStop_ = false;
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
