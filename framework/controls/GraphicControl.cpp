// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/GraphicControl.h"
#include "framework/controls/ControlWidget.h"
#include "framework/controls/KeyCodes.h"
#include "framework/controls/WinControl.h"
#include "framework/graphics/QtConvert.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

// Qt's key to the control's key code; 0 for keys controls do not handle.
Word KeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

} // namespace

// Turns the widget's key and focus events into KeyDown, DoEnter and DoExit.
// Tab is never taken: the toolkit moves the focus on with it.
class TGraphicControlKeys : public QObject
{
public:
    // control_ is the graphic control whose widget this filter is installed on; the filter reads
    // it on every event and keeps no other state.
    explicit TGraphicControlKeys(TGraphicControl *control) : control_(control) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter answers only for the control's own widget; events for any other watched
        // object go on untouched.
        if (watched != control_->Widget())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            Word key = KeyCode(ke->key());
            // Unmapped keys and Tab return false at once, so the widget and the toolkit get them
            // as usual; Tab then moves the focus on.
            if (key == 0 || key == VK_TAB)
                return false;
            // The lambda captures key by reference, so a KeyDown override that sets Key to 0
            // changes the value tested on the next line.
            TGraphicControl::Guarded([&] { control_->KeyDown(key, ShiftStateOf(ke->modifiers())); });
            // True (event consumed) only when KeyDown zeroed the key; a key left alone returns
            // false and goes on to the parent.
            return key == 0;
        }
        case QEvent::FocusIn:
            // Focus events are only observed: returning false lets the widget's own focus handling
            // run after DoEnter / DoExit.
            TGraphicControl::Guarded([&] { control_->DoEnter(); });
            return false;
        case QEvent::FocusOut:
            TGraphicControl::Guarded([&] { control_->DoExit(); });
            return false;
        default:
            return false;
        }
    }

private:
    TGraphicControl *control_;
};

TGraphicControl::TGraphicControl(TComponent *AOwner)
    : TControl(AOwner), canvas_(std::make_unique<TCanvas>()),
      keys_(std::make_unique<TGraphicControlKeys>(this))
{
    // No background of its own: the parent's painting shows through
    // wherever Paint leaves pixels alone.
    Widget()->setAutoFillBackground(false);
    Widget()->setAttribute(Qt::WA_NoSystemBackground, true);
    // Starts unfocusable to match tabStop_ being false; SetTabStop changes the policy later.
    Widget()->setFocusPolicy(Qt::NoFocus);
    // keys_ is declared after canvas_ and built in the initializer list, so it exists before it is
    // installed here.
    Widget()->installEventFilter(keys_.get());
}

TGraphicControl::~TGraphicControl()
{
    // keys_ is destroyed with the members after this body, so the filter is taken off the widget
    // first; a null widget has nothing to detach from.
    if (Widget())
        Widget()->removeEventFilter(keys_.get());
}

// The default draws nothing, so the parent shows through the whole control.
void TGraphicControl::Paint() {}

void TGraphicControl::PaintWidget(const TRect &clipRect)
{
    QPainter p(Widget());
    // The painter is clipped to the repaint area, so Paint cannot draw outside it even when it
    // draws the whole client.
    p.setClipRect(ToQRect(clipRect));
    // The canvas is bound to this painter only between BeginPaint and EndPaint, which closes the
    // binding after Paint.
    canvas_->BeginPaint(&p, clipRect);
    Guarded([&] { Paint(); });
    canvas_->EndPaint();
    TRect focus;
    // The focus mark is drawn after Paint so it lies on top, and only while the widget has the
    // focus and GetFocusRect gives a non-empty rectangle; e.g. {2,2,2,10} has Right equal to Left
    // and draws nothing.
    if (!Widget()->hasFocus() || !GetFocusRect(focus) || focus.Right <= focus.Left ||
        focus.Bottom <= focus.Top)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(Widget());
    option.rect = ToQRect(focus);
    // The style needs a background colour to pick a focus frame that shows against it; the Window
    // colour of the widget's palette is used.
    option.backgroundColor = Widget()->palette().color(QPalette::Window);
    Widget()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, Widget());
}

// ---------------------------------------------------------------- keyboard focus

void TGraphicControl::SetTabStop(bool value)
{
    if (value == tabStop_)
        return;
    tabStop_ = value;
    // StrongFocus lets the control take the focus both by Tab and by a click; NoFocus takes both
    // away again.
    Widget()->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    // Turning TabStop off also gives up a focus already held, so the control never keeps keys it
    // could not take again.
    if (!value && Widget()->hasFocus())
        Widget()->clearFocus();
}

bool TGraphicControl::CanFocus() const
{
    // A control without a parent is never focusable, even with TabStop on.
    if (!tabStop_ || !Parent())
        return false;
    // The walk starts at the control itself, so a hidden or disabled control, or any hidden or
    // disabled ancestor, blocks the focus.
    for (const TControl *c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

bool TGraphicControl::Focused() const
{
    return Widget()->hasFocus();
}

void TGraphicControl::SetFocus()
{
    // When CanFocus is false the request is dropped without any error.
    if (CanFocus())
        Widget()->setFocus(Qt::OtherFocusReason);
}

bool TGraphicControl::MouseInClient() const
{
    return Widget()->underMouse();
}

// The default leaves Key unchanged, so every key goes on to the parent.
void TGraphicControl::KeyDown(Word &, TShiftState) {}

// The focus mark comes and goes with the focus.
void TGraphicControl::DoEnter()
{
    // Repainting on each focus change draws or removes the mark PaintWidget adds.
    Invalidate();
}

void TGraphicControl::DoExit()
{
    Invalidate();
}

bool TGraphicControl::GetFocusRect(TRect &)
{
    // By default no area is marked, so the control shows no focus indicator.
    return false;
}
