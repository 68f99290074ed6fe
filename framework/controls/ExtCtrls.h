// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Containers and dividers drawn by the framework itself: TPanel (a container
// with bevels, a border and an optional caption), TSplitter (a bar that
// resizes the aligned control before it) and TBevel (lines and boxes).
//
// Bevels are two one-pixel colours: clBtnShadow on the sunken side and
// clBtnHighlight on the lit side, as the classic 3D look draws them.
//
// A panel's BevelKind adds an edge of two one-pixel rings outside its own
// bevels: bkTile an etched groove (a sunken ring outside a raised one),
// bkSoft the same groove with its inner shadow softened to the face colour,
// bkFlat a shadow-coloured ring around a ring of the panel's colour.
//
// Sections: enumerations - TCustomPanel / TPanel - TSplitter - TBevel
#include "framework/controls/GraphicControl.h"
#include "framework/controls/WinControl.h"

// ---------------------------------------------------------------- enumerations

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

// Draws a one-pixel 3D frame just inside rect (top and left in topColor,
// bottom and right in bottomColor) and shrinks rect by one pixel on each side.
class TCanvas;
void Frame3D(TCanvas *canvas, TRect &rect, TColor topColor, TColor bottomColor, Integer width);

// ---------------------------------------------------------------- TCustomPanel / TPanel

class TCustomPanel : public TCustomControl
{
public:
    explicit TCustomPanel(TComponent *AOwner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    // Width of each bevel in pixels (at least 1).
    Integer BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(Integer value);
    // Space between the outer and the inner bevel; children stay inside it.
    Integer BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(Integer value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // The two-pixel edge around the bevels (bkNone: none).
    TBevelKind BevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TVerticalAlignment value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    // Kept for form files; painting is always buffered here.
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool value) { fullRepaint_ = value; }

protected:
    // The client area less borders, bevels and Padding.
    void AdjustClientRect(TRect &rect) override;
    // Background (Color unless ParentBackground), bevels and caption.
    void Paint() override;
    void CMTextChanged() override;

private:
    // Pixels the border and bevels take on each side.
    Integer frameWidth() const;
    void changedFrame();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    Integer bevelWidth_ = 1;
    Integer borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    TBevelKind bevelKind_ = bkNone;
    TAlignment alignment_ = taCenter;
    TVerticalAlignment verticalAlignment_ = taVerticalCenter;
    bool showCaption_ = true;
    bool fullRepaint_ = true;
};

class TPanel : public TCustomPanel
{
public:
    explicit TPanel(TComponent *AOwner) : TCustomPanel(AOwner) {}
};

// ---------------------------------------------------------------- TSplitter

using TCanResizeSplitterEvent = std::function<void(TObject *Sender, Integer &NewSize, bool &Accept)>;

// Dragging the splitter resizes the visible control aligned to the same side
// that touches the splitter (its margins included); the size stays at least
// MinSize, and the controls on the other side keep at least MinSize too.
// With AutoSnap a size below half of MinSize collapses the control to 0.
class TSplitter : public TGraphicControl
{
public:
    explicit TSplitter(TComponent *AOwner);

    bool Beveled() const { return beveled_; }
    void SetBeveled(bool value);
    Integer MinSize() const { return minSize_; }
    void SetMinSize(Integer value);
    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool value) { autoSnap_ = value; }
    TResizeStyle ResizeStyle() const { return resizeStyle_; }
    void SetResizeStyle(TResizeStyle value) { resizeStyle_ = value; }

    // The control the splitter resizes now, or null.
    TControl *ResizeControl() const;

    TNotifyEvent OnMoved() const { return onMoved_; }
    void SetOnMoved(TNotifyEvent h) { onMoved_ = std::move(h); }
    TCanResizeSplitterEvent OnCanResize() const { return onCanResize_; }
    void SetOnCanResize(TCanResizeSplitterEvent h) { onCanResize_ = std::move(h); }

protected:
    void Paint() override;
    void BoundsChanged(bool sizeChanged) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    bool horizontal() const { return Align() == alLeft || Align() == alRight; }
    // The largest size the control may take so that the rest keeps MinSize.
    Integer maxSize(TControl *control) const;
    void applySize(Integer newSize);

    bool beveled_ = false;
    Integer minSize_ = 30;
    bool autoSnap_ = true;
    TResizeStyle resizeStyle_ = rsPattern;
    TControl *dragControl_ = nullptr;
    Integer dragStart_ = 0; // pointer position in the parent at the press
    Integer startSize_ = 0;
    TNotifyEvent onMoved_;
    TCanResizeSplitterEvent onCanResize_;
};

// ---------------------------------------------------------------- TBevel

class TBevel : public TGraphicControl
{
public:
    explicit TBevel(TComponent *AOwner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle value);

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};
