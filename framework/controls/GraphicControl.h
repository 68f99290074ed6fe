// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TGraphicControl: a windowless control that paints over its parent. Its
// widget fills no background, so whatever the parent painted shows through
// where Paint draws nothing. Paint gets Canvas() bound to a painter for that
// paint only; Canvas()->ClipRect() is the area being repainted, in client
// coordinates.
//
// Keyboard, opt in: a graphic control takes the keyboard focus only while
// TabStop is on (off after construction). It is then reached by Tab in its
// parent's turn (see FocusChain.h), takes the focus when clicked, and gets
// the keys through KeyDown and the focus changes through DoEnter / DoExit.
// While it has the focus and GetFocusRect names an area, that area is
// marked with the platform's focus indicator after Paint.
#include "framework/controls/Control.h"
#include "framework/graphics/Canvas.h"

class TGraphicControlKeys;

class TGraphicControl : public TControl
{
public:
    explicit TGraphicControl(TComponent *AOwner);
    ~TGraphicControl() override;

    TCanvas *Canvas() { return canvas_.get(); }

    // ---- keyboard focus
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // TabStop on, and the control and its parents visible and enabled.
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    // Whether the pointer is over the control.
    bool MouseInClient() const;

protected:
    virtual void Paint();
    void PaintWidget(const TRect &clipRect) override;

    // A key pressed while the control has the focus. Set Key to 0 when it
    // was handled; keys left alone go on to the parent (Tab always does).
    virtual void KeyDown(Word &Key, TShiftState Shift);
    // The control gained / lost the keyboard focus.
    virtual void DoEnter();
    virtual void DoExit();
    // The part of the control to mark as focused (client coordinates);
    // false when nothing is to be marked.
    virtual bool GetFocusRect(TRect &Rect);

private:
    friend class TGraphicControlKeys;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<TGraphicControlKeys> keys_;
    bool tabStop_ = false;
};
