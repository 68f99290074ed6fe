// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TScrollBox: a container that scrolls its children. Each direction has a
// TControlScrollBar; with AutoScroll its Range follows the children (the
// lowest bottom edge and the rightmost right edge of the children that do
// not align to the far side or the whole client area), and the bar shows
// while the range exceeds the visible client area. Scrolling moves the
// children: a child's Top is its position in the visible area, so it turns
// negative as the box scrolls down.
//
// The bars are QScrollBar widgets along the right and bottom edges; the
// client area excludes the bars that show.
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/WinControl.h"

class QScrollBar;
class TScrollBox;

enum TScrollBarKind { sbHorizontal, sbVertical };

class TControlScrollBar : public TPersistent
{
public:
    TControlScrollBar(TScrollBox *control, TScrollBarKind kind);
    // Frees the bar widget (and with it the connection to this object).
    ~TControlScrollBar() override;

    TScrollBarKind Kind() const { return kind_; }
    // 0 .. Range - visible extent; values outside are clamped.
    Integer Position() const { return position_; }
    void SetPosition(Integer value);
    // The scrolled extent; with AutoScroll, computed from the children.
    Integer Range() const { return range_; }
    void SetRange(Integer value);
    // Visible False keeps the bar hidden whatever the range.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Scroll while the thumb is dragged (else at its release).
    bool Tracking() const { return tracking_; }
    void SetTracking(bool value);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value) { smooth_ = value; }
    // Step of the arrow buttons.
    Integer Increment() const { return increment_; }
    void SetIncrement(Integer value);
    // Whether the bar shows now.
    bool IsScrollBarVisible() const;
    // The bar's thickness in pixels.
    Integer Size() const;

    void Assign(TPersistent *Source) override;

    QScrollBar *Bar() const { return bar_; }

private:
    friend class TScrollBox;
    TScrollBox *control_;
    TScrollBarKind kind_;
    QScrollBar *bar_ = nullptr;
    Integer position_ = 0;
    Integer range_ = 0;
    bool visible_ = true;
    bool tracking_ = false;
    bool smooth_ = false;
    Integer increment_ = 8;
    bool shown_ = false;
};

class TScrollBox : public TWinControl
{
public:
    explicit TScrollBox(TComponent *AOwner);
    ~TScrollBox() override;

    TControlScrollBar *HorzScrollBar() { return horz_.get(); }
    void SetHorzScrollBar(TControlScrollBar *value) { horz_->Assign(value); }
    TControlScrollBar *VertScrollBar() { return vert_.get(); }
    void SetVertScrollBar(TControlScrollBar *value) { vert_->Assign(value); }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    // Scrolls the contents by (DeltaX, DeltaY) pixels: children move by
    // that much.
    void ScrollBy(Integer DeltaX, Integer DeltaY);
    // Scrolls so that the control lies inside the visible area.
    void ScrollInView(TControl *AControl);

    TRect ClientRect() const override;

protected:
    // The scrolled area: the visible client area moved by the scroll
    // positions and as large as the ranges.
    void AdjustClientRect(TRect &rect) override;
    void AlignControls(TControl *AControl, TRect &rect) override;
    void BoundsChanged(bool sizeChanged) override;
    void PaintWidget(const TRect &clipRect) override;

private:
    friend class TControlScrollBar;
    Integer borderSize() const { return borderStyle_ == bsSingle ? 2 : 0; }
    // Recomputes ranges (AutoScroll), shows or hides the bars and places them.
    void updateScrollBars();
    void calcAutoRange(Integer &horz, Integer &vert) const;
    void placeBars();
    void barMoved(TControlScrollBar *bar, Integer value);

    std::unique_ptr<TControlScrollBar> horz_, vert_;
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    bool updating_ = false;
    bool scrolling_ = false;
};
