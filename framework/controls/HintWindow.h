#pragma once
// THintWindow: the small window that shows a control's hint. The
// application keeps one (Application->HintWindow()); a tool-tip request on a
// control with ShowHint (its own or its parent's) asks the control's
// CMHintShow and shows HintStr when the answer is 0 and the text is not
// empty; the window goes when the pointer leaves the cursor rectangle or
// the control, or after HintHidePause.
#include "framework/core/Colors.h"
#include "framework/core/Geometry.h"
#include "framework/graphics/Font.h"

class QLabel;
class QTimer;
class TControl;

class THintWindow : public TComponent
{
public:
    explicit THintWindow(TComponent *AOwner);
    ~THintWindow() override;

    // Size of the window that shows text (client pixels, with its margins).
    TRect CalcHintRect(Integer maxWidth, const String &text) const;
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

private:
    friend class TApplication;
    friend class TControl;
    void setHintSource(TControl *control, const TRect &screenCursorRect);

    QLabel *label_ = nullptr;
    TControl *control_ = nullptr;
    TRect cursorRect_;
    TColor color_ = clInfoBk;
    TFont font_;
};
