// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TControl: geometry, looks, notifications and the event bridge that turns
// Qt's widget events into the control's methods.
//
// Sections: helpers - event bridge - construction - geometry - looks -
// painting - mouse - notifications - hints and wheel
#include "framework/controls/Control.h"
#include "framework/controls/Application.h"
#include "framework/controls/ControlWidget.h"
#include "framework/controls/HintWindow.h"
#include "framework/controls/Screen.h"
#include "framework/controls/SystemInfo.h"
#include "framework/controls/WinControl.h"
#include "framework/core/Finally.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/QtConvert.h"
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- helpers

TMargins::TMargins(Integer defaultValue)
    : left_(defaultValue), top_(defaultValue), right_(defaultValue), bottom_(defaultValue),
      default_(defaultValue)
{}

// Another TMargins is copied through SetBounds, so all four sides change under a single OnChange,
// and none fires when they already match; any other source is left to the base Assign.
void TMargins::Assign(TPersistent *Source)
{
    if (auto *m = dynamic_cast<TMargins *>(Source)) {
        SetBounds(m->left_, m->top_, m->right_, m->bottom_);
        return;
    }
    TPersistent::Assign(Source);
}

// Common path for a single side: an unchanged value raises no OnChange, so listeners such as the
// owning control's realign run only on a real change.
void TMargins::set(Integer &field, Integer v)
{
    if (field == v)
        return;
    field = v;
    if (onChange_)
        onChange_(this);
}

// All four sides are compared before any is written, so one OnChange covers any number of changed
// sides: margins (1,2,0,0) set to (1,2,3,4) notify once, and set to (1,2,0,0) not at all.
void TMargins::SetBounds(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)
{
    if (left_ == ALeft && top_ == ATop && right_ == ARight && bottom_ == ABottom)
        return;
    left_ = ALeft;
    top_ = ATop;
    right_ = ARight;
    bottom_ = ABottom;
    if (onChange_)
        onChange_(this);
}

// The four limits are copied as they stand, without the clamping the setters apply, and one change
// is raised even when nothing differs.
void TSizeConstraints::Assign(TPersistent *Source)
{
    if (auto *c = dynamic_cast<TSizeConstraints *>(Source)) {
        minWidth_ = c->minWidth_;
        minHeight_ = c->minHeight_;
        maxWidth_ = c->maxWidth_;
        maxHeight_ = c->maxHeight_;
        changed();
        return;
    }
    TPersistent::Assign(Source);
}

// Negative limits mean none; a maximum below the minimum is raised to it.
void TSizeConstraints::SetMinWidth(Integer v)
{
    // A negative minimum becomes 0, which Constrain treats as no minimum: SetMinWidth(-5) stores
    // 0.
    v = std::max(0, v);
    if (v == minWidth_)
        return;
    minWidth_ = v;
    // A maximum of 0 means none and is left alone; otherwise one below the new minimum is raised:
    // max 80 with SetMinWidth(100) leaves both at 100.
    if (maxWidth_ > 0 && maxWidth_ < v)
        maxWidth_ = v;
    changed();
}

void TSizeConstraints::SetMinHeight(Integer v)
{
    v = std::max(0, v);
    if (v == minHeight_)
        return;
    minHeight_ = v;
    if (maxHeight_ > 0 && maxHeight_ < v)
        maxHeight_ = v;
    changed();
}

void TSizeConstraints::SetMaxWidth(Integer v)
{
    v = std::max(0, v);
    if (v == maxWidth_)
        return;
    // With minWidth 100, SetMaxWidth(80) stores 100, while SetMaxWidth(0) stores 0 and so removes
    // the maximum.
    maxWidth_ = (v > 0 && v < minWidth_) ? minWidth_ : v;
    changed();
}

void TSizeConstraints::SetMaxHeight(Integer v)
{
    v = std::max(0, v);
    if (v == maxHeight_)
        return;
    maxHeight_ = (v > 0 && v < minHeight_) ? minHeight_ : v;
    changed();
}

// The maximum is applied before the minimum, so the minimum wins when the limits conflict
// (possible after Assign): width 150 with max 80 and min 100 becomes 80, then 100.
void TSizeConstraints::Constrain(Integer &width, Integer &height) const
{
    if (maxWidth_ > 0 && width > maxWidth_)
        width = maxWidth_;
    if (width < minWidth_)
        width = minWidth_;
    if (maxHeight_ > 0 && height > maxHeight_)
        height = maxHeight_;
    if (height < minHeight_)
        height = minHeight_;
}

void TSizeConstraints::changed()
{
    if (onChange_)
        onChange_(this);
}

// Text before the first bar: "Save|Saves the file" gives "Save"; a hint without a bar is returned
// whole.
String GetShortHint(const String &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

// Text after the first bar: "Save|Saves the file" gives "Saves the file"; a hint without a bar is
// returned whole, so short and long hint are then the same.
String GetLongHint(const String &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Only Shift, Alt and Ctrl and the three main buttons are mapped; other modifiers and buttons
// leave no trace in the state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    TShiftState s;
    if (mods & Qt::ShiftModifier)
        s.Include(ssShift);
    if (mods & Qt::AltModifier)
        s.Include(ssAlt);
    if (mods & Qt::ControlModifier)
        s.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        s.Include(ssLeft);
    if (buttons & Qt::RightButton)
        s.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        s.Include(ssMiddle);
    return s;
}

namespace {
// Returns false for any other button (such as the side buttons), and the callers then drop the
// event without calling the control.
bool buttonOf(Qt::MouseButton b, TMouseButton &out)
{
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

// A mouse event that a wrapped widget left unhandled travels on to the parent
// widget as a new event; the parent's control must not take it for its own.
struct SeenEvent
{
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPointF global;
};
// One record shared by all bridges: the last mouse event any control took. GetMessagePos reads it
// as well.
SeenEvent lastMouse;

// An event resent to the parent widget carries the same type, timestamp and global position as the
// one the child already handled, which is how it is recognised.
bool alreadySeen(const QSinglePointEvent *e)
{
    return lastMouse.type == e->type() && lastMouse.timestamp == e->timestamp() &&
           lastMouse.global == e->globalPosition();
}

void markSeen(const QSinglePointEvent *e)
{
    lastMouse = SeenEvent{e->type(), e->timestamp(), e->globalPosition()};
}
} // namespace

// ---------------------------------------------------------------- event bridge

// Watches the control's widget and calls the control's methods in the
// original order. Framework widgets consume the events they turn into
// methods; wrapped toolkit widgets keep their own handling.
class TControlBridge : public QObject
{
public:
    // The bridge does not own the control; the control holds the bridge and removes it from the
    // widget before deleting either.
    explicit TControlBridge(TControl *control) : control_(control) {}

    // Returning true ends Qt's delivery, so the watched widget never sees the event itself; false
    // lets it through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != control_->widget_)
            return false;
        // Decides, per event, whether the widget is a framework widget (consume) or a wrapped
        // toolkit widget (let it handle the event too).
        const bool own = dynamic_cast<TControlWidget *>(control_->widget_) != nullptr;
        // A control that is disabled, itself or through a parent, takes no
        // mouse input, hover, hint or wheel: the event is left to the
        // toolkit, which passes it on to the parent widget, so the parent
        // control gets it as if the disabled one were not there.
        const bool enabled = control_->widget_->isEnabled();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            if (!enabled)
                return false;
            auto *me = static_cast<QMouseEvent *>(event);
            // The event is marked seen even for wrapped widgets, so when such a widget ignores it
            // and Qt hands it to the parent, the parent's bridge skips it.
            if (alreadySeen(me))
                return false;
            markSeen(me);
            mouse(me);
            return own;
        }
        case QEvent::Enter:
            if (enabled)
                enter();
            return false;
        case QEvent::Leave:
            // Leave is passed on even while disabled; leave() itself decides whether the control
            // is told.
            leave();
            return false;
        case QEvent::EnabledChange:
            // The event comes after the widget's state has changed, so enabled already holds the
            // new value here.
            if (!enabled)
                disabled();
            else if (control_->widget_->underMouse())
                enter();
            return false;
        case QEvent::WindowUnblocked:
            // A modal window closed. Told once the event loop has the
            // window back, when the box is gone from the screen.
            QMetaObject::invokeMethod(
                this, [this] { pointerBack(); }, Qt::QueuedConnection);
            return false;
        case QEvent::ToolTip: {
            if (!enabled)
                return false;
            auto *he = static_cast<QHelpEvent *>(event);
            control_->handleHint(TPoint{he->pos().x(), he->pos().y()});
            // Consumed so that Qt shows no tooltip of its own; the hint window is driven from
            // handleHint instead.
            return true;
        }
        case QEvent::Wheel: {
            if (!enabled)
                return false;
            auto *we = static_cast<QWheelEvent *>(event);
            const QPoint g = we->globalPosition().toPoint();
            // Only the vertical delta is passed, in Qt's eighths of a degree (120 for one notch of
            // a usual wheel).
            control_->handleWheel(ShiftStateOf(we->modifiers(), we->buttons()), we->angleDelta().y(),
                                  TPoint{g.x(), g.y()});
            return own;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (auto *w = dynamic_cast<TWinControl *>(control_)) {
                const TNotifyEvent h = event->type() == QEvent::FocusIn ? w->OnEnter() : w->OnExit();
                // Focus handlers run under Guarded, so an exception from OnEnter or OnExit goes to
                // the application's handler instead of through Qt.
                if (h)
                    TControl::Guarded([&] { h(w); });
            }
            return false;
        case QEvent::Move:
            // A window moved from outside keeps its position.
            if (control_->widget_->isWindow()) {
                // Only the stored position is updated; no SetBounds is made, so no BoundsChanged
                // or OnResize follows a move.
                control_->left_ = control_->widget_->geometry().x();
                control_->top_ = control_->widget_->geometry().y();
            }
            return false;
        case QEvent::Resize:
            // Windows resized from outside (a top-level form) report back.
            if (control_->widget_->isWindow()) {
                const QSize s = control_->widget_->size();
                // The comparison keeps the Resize that SetBounds' own setGeometry causes from
                // calling SetBounds again; constraints or CanResize may still set the window back
                // to another size.
                if (s.width() != control_->width_ || s.height() != control_->height_)
                    control_->SetBounds(control_->left_, control_->top_, s.width(), s.height());
            }
            return false;
        default:
            return false;
        }
    }

private:
    // A control that is disabled while the pointer is over it is told that
    // the pointer left (so it drops its hover look), and no more while it
    // stays disabled; it is told that the pointer entered when it is enabled
    // again under the pointer.
    void enter()
    {
        // inside_ records that the control was told the pointer entered, which leave() uses to
        // decide whether a leave is owed.
        inside_ = true;
        TControl::Guarded([&] { control_->CMMouseEnter(); });
    }

    void leave()
    {
        // A hint shown for this control is taken down as soon as the pointer leaves it.
        if (THintWindow *hw = Application->HintWindowIfAny(); hw && hw->HintControl() == control_)
            Application->CancelHint();
        // Worked case: disabled while hovered, disabled() calls leave() with inside_ true, so the
        // control is told; the later real Leave finds inside_ false and the widget disabled, so it
        // is not told twice.
        const bool told = inside_ || control_->widget_->isEnabled();
        inside_ = false;
        if (told)
            TControl::Guarded([&] { control_->CMMouseLeave(); });
    }

    // After a modal window closes over a pointer that has not moved, the
    // toolkit tells the control below at most that the pointer entered, not
    // where it is: a control with parts under the pointer (a tag) would
    // have no hot part, and the next click on it would be lost until the
    // pointer moved. The control under the pointer is told where it is, as a
    // move there.
    void pointerBack()
    {
        // Nothing is done for a control that is gone, hidden or disabled at the moment the queued
        // call runs.
        QWidget *w = control_->widget_;
        if (!w || !w->isVisible() || !w->isEnabled())
            return;
        // If another modal window is still up over a different window, the pointer has not come
        // back to this one yet.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != w->window())
            return;
        const QPoint global = QCursor::pos();
        // Only the widget that is itself topmost under the pointer is told, not a parent holding a
        // child there.
        if (QApplication::widgetAt(global) != w)
            return;
        // CMMouseEnter handlers may destroy the control; the guard stops before MouseMove would
        // touch it.
        QPointer<QWidget> alive(w);
        if (!inside_)
            enter();
        if (!alive)
            return;
        const QPoint pos = w->mapFromGlobal(global);
        const TShiftState shift =
            ShiftStateOf(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons());
        // A copy of the pointer is used inside the handler call, as in mouse().
        TControl *c = control_;
        TControl::Guarded([&] { c->MouseMove(shift, pos.x(), pos.y()); });
    }

    void disabled()
    {
        // Dropping the press state means a release after the control is enabled again cannot turn
        // into a Click.
        control_->controlState_.Exclude(csLButtonDown);
        control_->controlState_.Exclude(csClicked);
        leave();
    }

    void mouse(QMouseEvent *me)
    {
        TControl *c = control_;
        // Click and DblClick handlers may destroy the control; the guard is checked before the
        // MouseDown or MouseUp that would follow.
        QPointer<QWidget> alive(c->widget_);
        const QPoint pos = me->position().toPoint();
        const TShiftState shift = ShiftStateOf(me->modifiers(), me->buttons());
        TMouseButton button{};
        switch (me->type()) {
        case QEvent::MouseMove:
            // A showing hint is cancelled once the pointer leaves the screen rectangle the hint
            // was raised for (set in handleHint).
            if (THintWindow *hw = Application->HintWindowIfAny(); hw && hw->Showing()) {
                const QPoint g = me->globalPosition().toPoint();
                if (!PtInRect(hw->CursorRect(), TPoint{g.x(), g.y()}))
                    Application->CancelHint();
            }
            TControl::Guarded([&] { c->MouseMove(shift, pos.x(), pos.y()); });
            break;
        case QEvent::MouseButtonPress:
            if (!buttonOf(me->button(), button))
                return;
            Application->CancelHint();
            // csClicked is set only for controls with csClickEvents; the matching left release
            // inside the client area turns it into Click.
            if (button == mbLeft) {
                c->controlState_.Include(csLButtonDown);
                if (c->controlStyle_.Contains(csClickEvents))
                    c->controlState_.Include(csClicked);
            }
            TControl::Guarded([&] { c->MouseDown(button, shift, pos.x(), pos.y()); });
            break;
        case QEvent::MouseButtonDblClick:
            if (!buttonOf(me->button(), button))
                return;
            Application->CancelHint();
            // Qt sends press, release, double click, release. Here that gives MouseDown, Click,
            // MouseDown, Click for a control with csClickEvents, the double click acting as a
            // second ordinary press.
            if (!c->controlStyle_.Contains(csDoubleClicks)) {
                // Controls that take no double clicks see a second press.
                if (button == mbLeft && c->controlStyle_.Contains(csClickEvents))
                    c->controlState_.Include(csClicked);
                TControl::Guarded([&] { c->MouseDown(button, shift, pos.x(), pos.y()); });
                break;
            }
            // With csDoubleClicks, DblClick fires on the second press and MouseDown follows with
            // ssDouble; csClicked is not set, so the final release raises no second Click.
            if (button == mbLeft) {
                c->controlState_.Include(csLButtonDown);
                if (c->controlStyle_.Contains(csClickEvents))
                    TControl::Guarded([&] { c->DblClick(); });
                if (!alive)
                    return;
            }
            TControl::Guarded([&] { c->MouseDown(button, shift + TShiftState(ssDouble), pos.x(), pos.y()); });
            break;
        case QEvent::MouseButtonRelease:
            if (!buttonOf(me->button(), button))
                return;
            // Click comes before MouseUp, and only when the left button is released inside the
            // client rectangle: pressing, dragging off and releasing outside clears csClicked
            // without a Click.
            if (button == mbLeft) {
                c->controlState_.Exclude(csLButtonDown);
                if (c->controlState_.Contains(csClicked)) {
                    c->controlState_.Exclude(csClicked);
                    if (PtInRect(c->ClientRect(), TPoint{pos.x(), pos.y()}))
                        TControl::Guarded([&] { c->Click(); });
                    if (!alive)
                        return;
                }
            }
            TControl::Guarded([&] { c->MouseUp(button, shift, pos.x(), pos.y()); });
            break;
        default:
            break;
        }
    }

    TControl *control_;
    bool inside_ = false;
};

// ---------------------------------------------------------------- construction

TControlWidget::TControlWidget(QWidget *parent) : QWidget(parent) {}

// The rectangles a paint event is delivered as. Qt keeps an update region as
// horizontal bands, so two separate invalidated rectangles at different
// heights come back cut into slices; slices of equal width that touch are
// joined again. A few small rectangles are painted one by one, so that a
// control repainting two distant items draws those two and nothing between
// them; otherwise (many pieces, or pieces that cover most of their bounding
// rectangle) the bounding rectangle is painted once.
static std::vector<QRect> PaintRects(const QRegion &region)
{
    // Worked case: rectangles A (0,0 100x10) and B (300,5 50x10) arrive as the bands A[0-4],
    // A[5-9] B[5-9], B[10-14]; joining gives A and B again.
    const QRect bounds = region.boundingRect();
    // One piece (or none) is painted as the bounding rectangle.
    if (region.rectCount() <= 1)
        return {bounds};
    std::vector<QRect> rects;
    for (const QRect &r : region) {
        auto joined = std::find_if(rects.begin(), rects.end(), [&r](const QRect &o) {
            // A piece is joined only to one of the same left and right edges ending exactly on the
            // row above it.
            return o.left() == r.left() && o.right() == r.right() && o.bottom() + 1 == r.top();
        });
        if (joined != rects.end())
            joined->setBottom(r.bottom());
        else
            rects.push_back(r);
    }
    // In the example the pieces cover 1000 + 500 = 1500 pixels of a 350x15 = 5250 bounding box;
    // 3000 is not more than 5250, so A and B are painted separately.
    constexpr size_t MaxSeparatePaints = 4;
    qint64 area = 0;
    for (const QRect &r : rects)
        area += qint64(r.width()) * r.height();
    if (rects.size() > MaxSeparatePaints || 2 * area > qint64(bounds.width()) * bounds.height())
        return {bounds};
    return rects;
}

void TControlWidget::paintEvent(QPaintEvent *event)
{
    // The loop stops once the widget has no control, which the control's destructor arranges by
    // clearing Control.
    for (const QRect &r : PaintRects(event->region())) {
        if (!Control)
            break;
        Control->PaintWidget(FromQRect(r));
    }
}

// The control creates its own framework widget here and deletes it in its destructor.
TControl::TControl(TComponent *AOwner) : TControl(AOwner, new TControlWidget) {}

TControl::TControl(TComponent *AOwner, QWidget *widget) : TComponent(AOwner), widget_(widget)
{
    initControl();
}

// Links the control and widget both ways (Control for framework widgets, the ws_control property
// for any widget, read by ControlOf), tracks the mouse without a button held, keeps the widget
// hidden until it is shown through the control, and hooks font, margins and constraints changes.
void TControl::initControl()
{
    if (auto *own = dynamic_cast<TControlWidget *>(widget_))
        own->Control = this;
    widget_->setProperty("ws_control", QVariant::fromValue<void *>(this));
    widget_->setMouseTracking(true);
    widget_->hide();
    bridge_ = std::make_unique<TControlBridge>(this);
    widget_->installEventFilter(bridge_.get());
    font_.SetOnChange([this](TObject *) { FontChanged(); });
    margins_.SetOnChange([this](TObject *) {
        // Margins change layout only for a control that is aligned and aligns with margins;
        // otherwise nothing is realigned.
        if (parent_ && alignWithMargins_ && align_ != alNone)
            parent_->Realign();
    });
    // New limits are applied by setting the current bounds again, which runs them through
    // Constrain.
    constraints_.SetOnChange([this](TObject *) { SetBounds(left_, top_, width_, height_); });
}

TControl::~TControl()
{
    // Destroying comes first, before the control is unhooked from hint, parent and widget.
    Destroying();
    if (Application) {
        if (THintWindow *hw = Application->HintWindowIfAny(); hw && hw->HintControl() == this)
            Application->CancelHint();
    }
    if (parent_)
        parent_->RemoveControl(this);
    if (widget_) {
        // The filter and both links are removed before the widget is deleted, so events raised
        // during its deletion no longer reach this control.
        widget_->removeEventFilter(bridge_.get());
        widget_->setProperty("ws_control", QVariant());
        if (auto *own = dynamic_cast<TControlWidget *>(widget_))
            own->Control = nullptr;
        delete widget_;
        widget_ = nullptr;
    }
}

// A widget not made by a control has no ws_control property and yields null.
TControl *TControl::ControlOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    return static_cast<TControl *>(widget->property("ws_control").value<void *>());
}

// Walks to the topmost parent; the result is null when that control is not a TWinControl.
TWinControl *TControl::ParentForm() const
{
    const TControl *c = this;
    while (c->parent_)
        c = c->parent_;
    return const_cast<TWinControl *>(dynamic_cast<const TWinControl *>(c));
}

// Only std::exception is caught and handed to the application; without an Application it is
// dropped, and other exception types propagate.
void TControl::Guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        if (Application)
            Application->HandleException(e);
    }
}

// ---------------------------------------------------------------- geometry

void TControl::SetParent(TWinControl *AParent)
{
    // The walk up from the new parent rejects cycles before anything changes: making a panel's
    // parent one of its own children throws.
    if (AParent == parent_)
        return;
    for (TControl *p = AParent; p; p = p->parent_)
        if (p == this)
            throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    // The old parent's RemoveControl runs before the new parent's InsertControl.
    if (parent_)
        parent_->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Negative sizes become 0 and then meet the constraints; CanResize can refuse or alter only a
    // size change, while the new position still applies.
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    constraints_.Constrain(AWidth, AHeight);
    if ((AWidth != width_ || AHeight != height_) && !CanResize(AWidth, AHeight)) {
        AWidth = width_;
        AHeight = height_;
    }
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return;
    const bool sized = AWidth != width_ || AHeight != height_;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    // The widget gets its geometry before BoundsChanged and the parent are told, so both see the
    // widget already in place.
    widget_->setGeometry(ALeft, ATop, AWidth, AHeight);
    BoundsChanged(sized);
    if (parent_)
        parent_->childBoundsChanged(this);
    // OnResize is not raised while the control is loading.
    if (sized && !ComponentState().Contains(csLoading))
        Resize();
}

void TControl::BoundsChanged(bool) {}

TRect TControl::ClientRect() const
{
    return TRect{0, 0, width_, height_};
}

// The frame is the difference between outer and client width: width 100 with client width 96, set
// to 200, gives width 204.
void TControl::SetClientWidth(Integer v)
{
    SetWidth(width_ - ClientWidth() + v);
}

void TControl::SetClientHeight(Integer v)
{
    SetHeight(height_ - ClientHeight() + v);
}

TPoint TControl::ClientOrigin() const
{
    // The screen position of the widget's top-left corner, used by both conversions below.
    const QPoint g = widget_->mapToGlobal(QPoint(0, 0));
    return TPoint{g.x(), g.y()};
}

TPoint TControl::ScreenToClient(const TPoint &p) const
{
    const TPoint o = ClientOrigin();
    return TPoint{p.X - o.X, p.Y - o.Y};
}

TPoint TControl::ClientToScreen(const TPoint &p) const
{
    const TPoint o = ClientOrigin();
    return TPoint{p.X + o.X, p.Y + o.Y};
}

void TControl::SetAlign(TAlign value)
{
    if (value == align_)
        return;
    align_ = value;
    // Only the parent's realignFor for this control is called, not a full Realign.
    if (parent_)
        parent_->realignFor(this);
}

void TControl::SetAlignWithMargins(bool value)
{
    if (value == alignWithMargins_)
        return;
    alignWithMargins_ = value;
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors value)
{
    // Anchors are stored only; nothing is laid out again here.
    anchors_ = value;
}

void TControl::SetAutoSize(bool value)
{
    if (value == autoSize_)
        return;
    autoSize_ = value;
    // Switching auto size on fits the size at once; switching it off keeps the current size.
    if (value)
        AdjustSize();
}

bool TControl::CanAutoSize(Integer &, Integer &)
{
    // The base control never proposes a size, so AdjustSize leaves it alone; a subclass overrides
    // this to fill in width and height and return true.
    return false;
}

void TControl::AdjustSize()
{
    // Sizes are proposed from the current width and height, and applied only when CanAutoSize
    // agrees.
    if (!autoSize_)
        return;
    Integer w = width_, h = height_;
    if (CanAutoSize(w, h))
        SetBounds(left_, top_, w, h);
}

bool TControl::CanResize(Integer &NewWidth, Integer &NewHeight)
{
    bool ok = true;
    // OnCanResize may change the proposed size through its references, or refuse by clearing ok.
    if (onCanResize_)
        onCanResize_(this, NewWidth, NewHeight, ok);
    return ok;
}

void TControl::Resize()
{
    if (onResize_)
        onResize_(this);
}

void TControl::Loaded()
{
    // The base Loaded runs first, then the properties taken from the parent are fetched again,
    // then auto size is applied.
    TComponent::Loaded();
    if (parent_) {
        if (parentColor_)
            CMParentColorChanged();
        if (parentFont_)
            CMParentFontChanged();
        if (parentBiDiMode_)
            CMParentBiDiModeChanged();
        if (parentShowHint_)
            CMParentShowHintChanged();
    }
    AdjustSize();
}

// ---------------------------------------------------------------- looks

void TControl::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    // A control without a parent keeps only the flag; its widget is shown or hidden when it is
    // given one.
    if (parent_)
        widget_->setVisible(value);
    CMVisibleChanged();
    // An aligned control gives up or takes back space, so the parent lays out again.
    if (parent_ && (align_ != alNone))
        parent_->Realign();
}

void TControl::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    widget_->setEnabled(value);
    // The toolkit then finds the control's parent under the pointer, as if
    // the disabled control (with everything inside it) were not there. A
    // widget made transparent by its control for reasons of its own stays so.
    static const char *const passThrough = "ws_disabledPassThrough";
    // The ws_disabledPassThrough property marks that this code set the attribute, so enabling
    // again clears only what disabling set.
    if (!value && !widget_->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget_->setProperty(passThrough, true);
    } else if (value && widget_->property(passThrough).toBool()) {
        widget_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        widget_->setProperty(passThrough, QVariant());
    }
    CMEnabledChanged();
}

void TControl::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    // An explicit colour stops following the parent; CMParentColorChanged sets parentColor_ back
    // after its own SetColor call.
    parentColor_ = false;
    CMColorChanged();
}

void TControl::SetParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    if (value && parent_)
        CMParentColorChanged();
}

void TControl::SetParentFont(bool value)
{
    if (value == parentFont_)
        return;
    parentFont_ = value;
    if (value && parent_)
        CMParentFontChanged();
}

void TControl::FontChanged()
{
    // fontFromParent_ is set only while CMParentFontChanged copies the parent's font; any other
    // font change stops the control following its parent.
    if (!fontFromParent_)
        parentFont_ = false;
    CMFontChanged();
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    if (value == biDiMode_)
        return;
    biDiMode_ = value;
    parentBiDiMode_ = false;
    CMBiDiModeChanged(0);
}

void TControl::SetParentBiDiMode(bool value)
{
    if (value == parentBiDiMode_)
        return;
    parentBiDiMode_ = value;
    if (value && parent_)
        CMParentBiDiModeChanged();
}

bool TControl::UseRightToLeftAlignment() const
{
    // Both tests hold only under a Middle East system locale: alignment is mirrored only for
    // bdRightToLeft, while reading is right-to-left for any mode other than bdLeftToRight.
    return SysLocaleMiddleEast() && biDiMode_ == bdRightToLeft;
}

bool TControl::UseRightToLeftReading() const
{
    return SysLocaleMiddleEast() && biDiMode_ != bdLeftToRight;
}

Cardinal TControl::DrawTextBiDiModeFlagsReadingOnly() const
{
    return UseRightToLeftReading() ? DT_RTLREADING : 0;
}

Cardinal TControl::DrawTextBiDiModeFlags(Cardinal flags) const
{
    Cardinal result = flags;
    // Mirrors the horizontal alignment: DT_RIGHT is removed (so left), centred text is kept, and
    // anything else (left) gains DT_RIGHT.
    if (UseRightToLeftAlignment()) {
        if ((result & DT_RIGHT) == DT_RIGHT)
            result &= ~DT_RIGHT;
        else if ((result & DT_CENTER) != DT_CENTER)
            result |= DT_RIGHT;
    }
    return result | DrawTextBiDiModeFlagsReadingOnly();
}

void TControl::SetCursor(TCursor value)
{
    if (value == cursor_)
        return;
    cursor_ = value;
    applyCursor();
}

void TControl::applyCursor()
{
    // crDefault unsets the widget's cursor, so the parent widget's cursor shows through.
    if (cursor_ == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(CursorToQt(cursor_));
}

void TControl::SetShowHint(bool value)
{
    if (value == showHint_)
        return;
    showHint_ = value;
    // An explicit value stops following the parent, as with colour and bidi mode.
    parentShowHint_ = false;
    CMShowHintChanged();
}

void TControl::SetParentShowHint(bool value)
{
    if (value == parentShowHint_)
        return;
    parentShowHint_ = value;
    if (value && parent_)
        CMParentShowHintChanged();
}

void TControl::SetText(const String &value)
{
    if (value == text_)
        return;
    text_ = value;
    CMTextChanged();
}

// ---------------------------------------------------------------- painting

void TControl::Invalidate()
{
    widget_->update();
}

void TControl::InvalidateRect(const TRect &r)
{
    // An empty or inverted rectangle is ignored.
    if (r.Right > r.Left && r.Bottom > r.Top)
        widget_->update(ToQRect(r));
}

void TControl::Update()
{
    // Delivers the window's pending update requests now, so invalidated areas are painted before
    // this returns.
    if (QWidget *w = widget_->window())
        QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
}

void TControl::Repaint()
{
    // Unlike Invalidate, the widget is painted at once.
    widget_->repaint();
}

void TControl::BringToFront()
{
    // With a parent, the z-order goes through the parent's moveToFront; a parentless control
    // raises or lowers its widget directly.
    if (parent_)
        parent_->moveToFront(this, true);
    else
        widget_->raise();
}

void TControl::SendToBack()
{
    if (parent_)
        parent_->moveToFront(this, false);
    else
        widget_->lower();
}

void TControl::PaintWidget(const TRect &) {}

// ---------------------------------------------------------------- mouse

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (onMouseDown_)
        onMouseDown_(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (onMouseMove_)
        onMouseMove_(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (onMouseUp_)
        onMouseUp_(this, Button, Shift, X, Y);
}

void TControl::Click()
{
    if (onClick_)
        onClick_(this);
}

void TControl::DblClick()
{
    if (onDblClick_)
        onDblClick_(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    bool handled = false;
    // OnMouseWheel runs first; only if it leaves handled false does the direction decide between
    // down (negative delta) and up (positive); a zero delta goes no further.
    if (onMouseWheel_)
        onMouseWheel_(this, Shift, WheelDelta, MousePos, handled);
    if (!handled) {
        if (WheelDelta < 0)
            handled = DoMouseWheelDown(Shift, MousePos);
        else if (WheelDelta > 0)
            handled = DoMouseWheelUp(Shift, MousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (onMouseWheelDown_)
        onMouseWheelDown_(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (onMouseWheelUp_)
        onMouseWheelUp_(this, Shift, MousePos, handled);
    return handled;
}

// ---------------------------------------------------------------- notifications

void TControl::CMMouseEnter()
{
    if (onMouseEnter_)
        onMouseEnter_(this);
}

void TControl::CMMouseLeave()
{
    if (onMouseLeave_)
        onMouseLeave_(this);
}

Integer TControl::CMHintShow(THintInfo &)
{
    return 0;
}

void TControl::CMFontChanged()
{
    Invalidate();
}

void TControl::CMBiDiModeChanged(Integer WParam)
{
    // Only wrapped toolkit widgets get Qt's layout direction; framework widgets apply bidi mode
    // through DrawTextBiDiModeFlags when they paint.
    if (!dynamic_cast<TControlWidget *>(widget_))
        widget_->setLayoutDirection(UseRightToLeftAlignment() ? Qt::RightToLeft : Qt::LeftToRight);
    // SetBiDiMode passes 0, so a change made through it repaints under a Middle East locale.
    if (SysLocaleMiddleEast() && WParam == 0)
        Invalidate();
}

void TControl::CMTextChanged() {}

void TControl::CMColorChanged()
{
    Invalidate();
}

void TControl::CMEnabledChanged()
{
    Invalidate();
}

void TControl::CMVisibleChanged() {}

void TControl::CMShowHintChanged() {}

void TControl::CMParentFontChanged()
{
    if (!parentFont_ || !parent_)
        return;
    // The flag keeps FontChanged from clearing parentFont_ during the copy; TFinally resets it
    // even if Assign throws.
    fontFromParent_ = true;
    TFinally taken([this]() noexcept { fontFromParent_ = false; });
    font_.Assign(parent_->Font());
}

void TControl::CMParentColorChanged()
{
    if (!parentColor_ || !parent_)
        return;
    // SetColor clears parentColor_, so it is set back afterwards to keep following the parent;
    // bidi mode and show hint below do the same.
    SetColor(parent_->Color());
    parentColor_ = true;
}

void TControl::CMParentBiDiModeChanged()
{
    if (!parentBiDiMode_ || !parent_)
        return;
    SetBiDiMode(parent_->BiDiMode());
    parentBiDiMode_ = true;
}

void TControl::CMParentShowHintChanged()
{
    if (!parentShowHint_ || !parent_)
        return;
    SetShowHint(parent_->ShowHint());
    parentShowHint_ = true;
}

// ---------------------------------------------------------------- hints and wheel

void TControl::handleHint(const TPoint &clientPos)
{
    // With hints off application-wide, any showing hint is cancelled.
    if (!Application->ShowHint()) {
        Application->CancelHint();
        return;
    }
    // The hint belongs to the nearest control, this one or a parent, that
    // shows hints.
    TControl *hc = this;
    TPoint pos = clientPos;
    while (hc && !hc->ShowHint()) {
        // Each step up adds the child's offset, turning the point into the parent's client
        // coordinates.
        pos = TPoint{pos.X + hc->left_, pos.Y + hc->top_};
        hc = hc->parent_;
    }
    // No control up the chain shows hints, or the one found is being designed: no hint.
    if (!hc || hc->ComponentState().Contains(csDesigning)) {
        Application->CancelHint();
        return;
    }
    THintInfo info;
    info.HintControl = hc;
    info.CursorPos = pos;
    info.CursorRect = hc->ClientRect();
    info.HintStr = GetShortHint(hc->hint_);
    info.HintMaxWidth = Screen->Width();
    info.HideTimeout = Application->HintHidePause();
    const TPoint screenPos = hc->ClientToScreen(pos);
    // The hint is placed 20 pixels below the pointer, in screen coordinates.
    info.HintPos = TPoint{screenPos.X, screenPos.Y + 20};
    // Starts non-zero, so an exception inside CMHintShow (caught by Guarded) cancels the hint;
    // CMHintShow may change info before the hint is shown.
    Integer answer = 1;
    QPointer<QWidget> alive(hc->widget_);
    Guarded([&] { answer = hc->CMHintShow(info); });
    // The control may have been destroyed by CMHintShow; a non-zero answer or an empty hint text
    // also shows nothing.
    if (!alive || answer != 0 || info.HintStr.isEmpty()) {
        Application->CancelHint();
        return;
    }
    THintWindow *hw = Application->HintWindow();
    hw->SetColor(info.HintColor);
    // The size is computed at the origin, then moved to the hint position.
    TRect r = hw->CalcHintRect(info.HintMaxWidth, info.HintStr);
    OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    TRect cursorRect = info.CursorRect;
    const TPoint origin = hc->ClientOrigin();
    // The cursor rectangle goes to screen coordinates; mouse() cancels the hint once a move leaves
    // it.
    OffsetRect(cursorRect, origin.X, origin.Y);
    hw->setHintSource(hc, cursorRect);
    hw->ActivateHint(r, info.HintStr);
}

void TControl::handleWheel(TShiftState shift, Integer delta, const TPoint &screenPos)
{
    // The wheel goes to the focused control of the form (or the form), then
    // up its parents until one handles it.
    TWinControl *form = ParentForm();
    TControl *target = form;
    if (QWidget *fw = QApplication::focusWidget()) {
        // The nearest widget with a control, from the focus widget upwards, becomes the target
        // only if it belongs to the same form; otherwise the form itself is used.
        for (QWidget *w = fw; w; w = w->parentWidget())
            if (TControl *c = ControlOf(w)) {
                if (c->ParentForm() == form)
                    target = c;
                break;
            }
    }
    // Without a form (the topmost control is not a TWinControl), the control under the wheel takes
    // it.
    if (!target)
        target = this;
    QPointer<QWidget> alive(widget_);
    for (TControl *c = target; c; c = c->parent_) {
        // Disabled controls are skipped, and the wheel passes on to their parents.
        if (!c->widget_->isEnabled())
            continue;
        bool handled = false;
        Guarded([&] { handled = c->DoMouseWheel(shift, delta, screenPos); });
        // Stops at the first control that handles it, or when a handler has destroyed this
        // control's widget.
        if (handled || !alive)
            return;
    }
}

// ---------------------------------------------------------------- message position

TPoint GetMessagePos()
{
    // Before any mouse event was seen, the current cursor position is used; afterwards the global
    // position of the last seen event is returned.
    if (lastMouse.type == QEvent::None)
        return GetCursorPos();
    const QPoint p = lastMouse.global.toPoint();
    return TPoint{p.x(), p.y()};
}
