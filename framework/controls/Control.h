// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TControl: the base of every visual control. A control is a component
// backed by a QWidget; Qt's events become the control's methods and
// notifications, which subclasses override:
//
//   press                 -> MouseDown
//   release               -> Click (left button, released inside the control
//                            after being pressed on it), then MouseUp
//   double-click press    -> DblClick, then MouseDown with ssDouble
//                            (its release gives MouseUp only)
//   move                  -> MouseMove (also without a button pressed)
//   enter / leave         -> CMMouseEnter / CMMouseLeave
//   tool-tip request      -> CMHintShow (answer 0 shows HintStr, 1 nothing)
//   wheel                 -> DoMouseWheel of the focused control or the
//                            form, then up the parent chain until handled
//   size change           -> Resize (OnResize)
// A disabled control (Enabled false, or a parent disabled) gets none of the
// mouse, enter / leave, hint and wheel events: they go to the parent as if
// the control were not there. Disabling a control under the pointer gives
// it CMMouseLeave; enabling it there again gives CMMouseEnter.
// Font, BiDi mode, text, colour, enabled and visibility changes call their
// CM methods (CMFontChanged ...); parent changes reach children through the
// CMParent... methods.
//
// Sections: styles and states - helpers (TMargins, TPadding, TSizeConstraints,
// THintInfo) - event types - TControl
#include "framework/core/Classes.h"
#include "framework/core/Colors.h"
#include "framework/core/Geometry.h"
#include "framework/core/UITypes.h"
#include "framework/graphics/Font.h"
#include <memory>

class QWidget;
class TWinControl;
class TControlBridge;

// ---------------------------------------------------------------- styles and states

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csNeedsBorderPaint,
    csParentBackground,
    csPannable,
    csAlignWithMargins,
    csGestures,
    csPaintBlackOpaqueOnGlass,
    csOverrideStylePaint
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csDesignerHide,
    csPanning,
    csRecreating,
    csAligning,
    csGlassPaint,
    csPrintClient
};
using TControlState = TSet<TControlStateFlag>;

// ---------------------------------------------------------------- helpers

// Four edge distances (Left, Top, Right, Bottom) with a change notice.
class TMargins : public TPersistent
{
public:
    TMargins(Integer defaultValue = 3);
    void Assign(TPersistent *Source) override;

    Integer Left() const { return left_; }
    void SetLeft(Integer v) { set(left_, v); }
    Integer Top() const { return top_; }
    void SetTop(Integer v) { set(top_, v); }
    Integer Right() const { return right_; }
    void SetRight(Integer v) { set(right_, v); }
    Integer Bottom() const { return bottom_; }
    void SetBottom(Integer v) { set(bottom_, v); }
    void SetBounds(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
    // The value every edge has after construction (stored rule of form files).
    Integer DefaultValue() const { return default_; }

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    void set(Integer &field, Integer v);
    Integer left_, top_, right_, bottom_, default_;
    TNotifyEvent onChange_;
};

// A container's inner distances; all 0 after construction.
class TPadding : public TMargins
{
public:
    TPadding() : TMargins(0) {}
};

// Minimum and maximum size of a control; 0 means no limit.
class TSizeConstraints : public TPersistent
{
public:
    void Assign(TPersistent *Source) override;
    Integer MinWidth() const { return minWidth_; }
    void SetMinWidth(Integer v);
    Integer MinHeight() const { return minHeight_; }
    void SetMinHeight(Integer v);
    Integer MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(Integer v);
    Integer MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(Integer v);

    // Applies the limits to a proposed size.
    void Constrain(Integer &width, Integer &height) const;

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    void changed();
    Integer minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
    TNotifyEvent onChange_;
};

class TControl;

// The hint request record of CMHintShow.
struct THintInfo
{
    TControl *HintControl = nullptr;
    TPoint HintPos; // screen position of the hint window
    Integer HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect; // the hint goes when the pointer leaves this (client coordinates)
    TPoint CursorPos; // pointer in client coordinates
    Integer ReshowTimeout = 0;
    Integer HideTimeout = 0;
    String HintStr;
};

// The part of a hint before '|' (the whole hint when there is none).
String GetShortHint(const String &hint);
String GetLongHint(const String &hint);

// ---------------------------------------------------------------- event types

using TMouseEvent =
    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent = std::function<void(TObject *Sender, TShiftState Shift, Integer WheelDelta,
                                            TPoint MousePos, bool &Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled)>;
using TCanResizeEvent =
    std::function<void(TObject *Sender, Integer &NewWidth, Integer &NewHeight, bool &Resize)>;

// ---------------------------------------------------------------- TControl

class TControl : public TComponent
{
public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;

    // ---- parent and geometry (Left/Top relative to the parent's client area)
    TWinControl *Parent() const { return parent_; }
    virtual void SetParent(TWinControl *AParent);
    Integer Left() const { return left_; }
    void SetLeft(Integer v) { SetBounds(v, top_, width_, height_); }
    Integer Top() const { return top_; }
    void SetTop(Integer v) { SetBounds(left_, v, width_, height_); }
    Integer Width() const { return width_; }
    void SetWidth(Integer v) { SetBounds(left_, top_, v, height_); }
    Integer Height() const { return height_; }
    void SetHeight(Integer v) { SetBounds(left_, top_, width_, v); }
    // Applies Constraints, moves the widget, realigns the parent and, when
    // the size changed, calls Resize.
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect &r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // (0, 0, ClientWidth, ClientHeight).
    virtual TRect ClientRect() const;
    Integer ClientWidth() const { return ClientRect().Right; }
    void SetClientWidth(Integer v);
    Integer ClientHeight() const { return ClientRect().Bottom; }
    void SetClientHeight(Integer v);
    TPoint ClientOrigin() const;
    TPoint ScreenToClient(const TPoint &p) const;
    TPoint ClientToScreen(const TPoint &p) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    bool AlignWithMargins() const { return alignWithMargins_; }
    void SetAlignWithMargins(bool value);
    TMargins *Margins() { return &margins_; }
    void SetMargins(TMargins *value) { margins_.Assign(value); }
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value);
    TSizeConstraints *Constraints() { return &constraints_; }
    void SetConstraints(TSizeConstraints *value) { constraints_.Assign(value); }
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool value);

    // ---- looks
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont *Font() { return &font_; }
    const TFont *Font() const { return &font_; }
    void SetFont(TFont *value) { font_.Assign(value); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool value);
    // Right-to-left support is always available here, so these follow
    // BiDiMode alone: alignment for bdRightToLeft, reading for every mode
    // but bdLeftToRight.
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    // DrawText flags adjusted to the BiDi mode: with right-to-left alignment
    // DT_RIGHT becomes left-aligned and a left-aligned format DT_RIGHT
    // (centred formats stay); with right-to-left reading DT_RTLREADING is added.
    Cardinal DrawTextBiDiModeFlags(Cardinal flags) const;
    Cardinal DrawTextBiDiModeFlagsReadingOnly() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    const String &Hint() const { return hint_; }
    void SetHint(const String &value) { hint_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    // The control's text: the caption of labels and forms.
    const String &Caption() const { return text_; }
    void SetCaption(const String &value) { SetText(value); }
    const String &Text() const { return text_; }
    void SetText(const String &value);

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle value) { controlStyle_ = value; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState value) { controlState_ = value; }

    // ---- painting
    // Repaints the whole control / the part r (client coordinates).
    virtual void Invalidate();
    void InvalidateRect(const TRect &r);
    // Paints pending areas now.
    void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    // ---- events
    TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent h) { onClick_ = std::move(h); }
    TNotifyEvent OnDblClick() const { return onDblClick_; }
    void SetOnDblClick(TNotifyEvent h) { onDblClick_ = std::move(h); }
    TMouseEvent OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent h) { onMouseDown_ = std::move(h); }
    TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent h) { onMouseMove_ = std::move(h); }
    TMouseEvent OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent h) { onMouseUp_ = std::move(h); }
    TNotifyEvent OnMouseEnter() const { return onMouseEnter_; }
    void SetOnMouseEnter(TNotifyEvent h) { onMouseEnter_ = std::move(h); }
    TNotifyEvent OnMouseLeave() const { return onMouseLeave_; }
    void SetOnMouseLeave(TNotifyEvent h) { onMouseLeave_ = std::move(h); }
    TMouseWheelEvent OnMouseWheel() const { return onMouseWheel_; }
    void SetOnMouseWheel(TMouseWheelEvent h) { onMouseWheel_ = std::move(h); }
    TMouseWheelUpDownEvent OnMouseWheelUp() const { return onMouseWheelUp_; }
    void SetOnMouseWheelUp(TMouseWheelUpDownEvent h) { onMouseWheelUp_ = std::move(h); }
    TMouseWheelUpDownEvent OnMouseWheelDown() const { return onMouseWheelDown_; }
    void SetOnMouseWheelDown(TMouseWheelUpDownEvent h) { onMouseWheelDown_ = std::move(h); }
    TNotifyEvent OnResize() const { return onResize_; }
    void SetOnResize(TNotifyEvent h) { onResize_ = std::move(h); }
    TCanResizeEvent OnCanResize() const { return onCanResize_; }
    void SetOnCanResize(TCanResizeEvent h) { onCanResize_ = std::move(h); }

    // ---- framework
    // The widget behind the control (for tests and the framework itself).
    QWidget *Widget() const { return widget_; }
    // The control a widget belongs to, or null.
    static TControl *ControlOf(const QWidget *widget);
    // The form the control is on (walking up the parents), or null.
    TWinControl *ParentForm() const;

    void Loaded() override;

protected:
    // Subclasses that wrap a particular widget pass it here; the control
    // owns it from then on.
    TControl(TComponent *AOwner, QWidget *widget);

    // ---- mouse (override and call the inherited method to keep the events)
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void Click();
    virtual void DblClick();
    // Raises OnMouseWheel, then OnMouseWheelUp / OnMouseWheelDown when not
    // handled; returns whether a handler took it.
    virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

    // ---- notifications
    virtual void CMMouseEnter();
    virtual void CMMouseLeave();
    // Info comes preset: HintControl this control, HintStr its short hint,
    // CursorRect its client rectangle, CursorPos the pointer. The default
    // answers 0 (show).
    virtual Integer CMHintShow(THintInfo &Info);
    virtual void CMFontChanged();
    // WParam is 0 for a change of BiDiMode (own or followed from the
    // parent). The default repaints for WParam 0 and gives wrapped widgets
    // the layout direction.
    virtual void CMBiDiModeChanged(Integer WParam);
    virtual void CMTextChanged();
    virtual void CMColorChanged();
    virtual void CMEnabledChanged();
    virtual void CMVisibleChanged();
    virtual void CMShowHintChanged();
    virtual void CMParentFontChanged();
    virtual void CMParentColorChanged();
    virtual void CMParentBiDiModeChanged();
    virtual void CMParentShowHintChanged();

    // ---- size
    virtual void Resize();
    virtual bool CanResize(Integer &NewWidth, Integer &NewHeight);
    // AutoSize support: the size the content wants; return false to keep the size.
    virtual bool CanAutoSize(Integer &NewWidth, Integer &NewHeight);
    // Applies CanAutoSize when AutoSize is on.
    virtual void AdjustSize();
    // Paints into the widget (TGraphicControl and TCustomControl).
    virtual void PaintWidget(const TRect &clipRect);
    // After SetBounds stored a new position or size; TWinControl realigns
    // its children here, before Resize runs.
    virtual void BoundsChanged(bool sizeChanged);

    // The font's change notice: clears ParentFont (unless the parent's font
    // is being copied in) and calls CMFontChanged.
    virtual void FontChanged();
    // Runs f, catching framework errors from event handlers so that they do
    // not unwind through the toolkit's event dispatch; they are reported
    // through Application's exception handling.
    static void Guarded(const std::function<void()> &f);

private:
    friend class TControlBridge;
    friend class TControlWidget;
    friend class TFormWidget;
    friend class TWinControl;
    void initControl();
    void handleHint(const TPoint &clientPos);
    void handleWheel(TShiftState shift, Integer delta, const TPoint &screenPos);
    void applyCursor();

    QWidget *widget_ = nullptr;
    std::unique_ptr<TControlBridge> bridge_;
    TWinControl *parent_ = nullptr;
    Integer left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool alignWithMargins_ = false;
    TMargins margins_;
    TAnchors anchors_{akLeft, akTop};
    TSizeConstraints constraints_;
    bool autoSize_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool fontFromParent_ = false;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool parentBiDiMode_ = true;
    TCursor cursor_ = crDefault;
    String hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    String text_;
    TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState controlState_;

    TNotifyEvent onClick_, onDblClick_, onMouseEnter_, onMouseLeave_, onResize_;
    TMouseEvent onMouseDown_, onMouseUp_;
    TMouseMoveEvent onMouseMove_;
    TMouseWheelEvent onMouseWheel_;
    TMouseWheelUpDownEvent onMouseWheelUp_, onMouseWheelDown_;
    TCanResizeEvent onCanResize_;
};
