// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// THintWindow: the small window that shows a control's hint. The
// application keeps one (Application->HintWindow()); a tool-tip request on a
// control with ShowHint (its own or its parent's) asks the control's
// CMHintShow and shows HintStr when the answer is 0 and the text is not
// empty; the window goes when the pointer leaves the cursor rectangle or
// the control, or after HintHidePause.
//
// The window looks like the platform's tool tips: the style's tool-tip
// panel (its border) in the palette's tool-tip colours, and the text inside
// a padding of its own (HintPadding), so that it never touches the border.
// A HintColor other than clInfoBk replaces the tool-tip background.
#include "framework/core/Colors.h"
#include "framework/core/Geometry.h"
#include "framework/graphics/Font.h"

class QTimer;
class QWidget;
class TControl;
class THintWidget;

class THintWindow : public TComponent
{
public:
    explicit THintWindow(TComponent *AOwner);
    ~THintWindow() override;

    // Size of the window that shows text: the text's extent when broken
    // into lines no wider than maxWidth less the padding, plus the padding.
    TRect CalcHintRect(Integer maxWidth, const String &text) const;
    // Distance from the window's edge to its text, border included.
    TPoint HintPadding() const;
    // Shows text in a window at rect (screen coordinates).
    void ActivateHint(const TRect &rect, const String &text);
    void ReleaseHandle();

    bool Showing() const;
    // The text shown (empty when hidden).
    String Caption() const;
    // The control whose hint is shown and its cursor rectangle (screen).
    TControl *HintControl() const { return control_; }
    TRect CursorRect() const { return cursorRect_; }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TFont *Font() { return &font_; }
    // The window (null before the first hint; framework and tests).
    QWidget *Widget() const;

private:
    friend class TApplication;
    friend class TControl;
    void setHintSource(TControl *control, const TRect &screenCursorRect);

    friend class THintWidget;
    THintWidget *window_ = nullptr;
    String text_;
    TControl *control_ = nullptr;
    TRect cursorRect_;
    TColor color_ = clInfoBk;
    TFont font_;
};
