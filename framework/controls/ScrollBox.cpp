// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TScrollBox and its scroll bars.
//
// Sections: TControlScrollBar - TScrollBox: ranges and bars - TScrollBox:
// scrolling and painting
#include "framework/controls/ScrollBox.h"
#include "framework/graphics/QtConvert.h"
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

// ---------------------------------------------------------------- TControlScrollBar

TControlScrollBar::TControlScrollBar(TScrollBox *control, TScrollBarKind kind)
    : control_(control), kind_(kind)
{
    // The widget is a child of the box's widget and stays hidden until placeBars shows it. Its
    // tracking and single step start from this object's fields.
    bar_ = new QScrollBar(kind == sbVertical ? Qt::Vertical : Qt::Horizontal, control->Widget());
    bar_->hide();
    bar_->setTracking(tracking_);
    bar_->setSingleStep(increment_);
    // Using bar_ as the context object ties the connection to the widget, so it goes when the
    // widget is deleted. Every user move reaches the box through barMoved.
    QObject::connect(bar_, &QScrollBar::valueChanged, bar_,
                     [this](int value) { control_->barMoved(this, value); });
}

TControlScrollBar::~TControlScrollBar()
{
    delete bar_;
}

void TControlScrollBar::SetPosition(Integer value)
{
    // The largest position is the range less the visible extent. For example, a range of 500 with
    // a client height of 200 allows 0 to 300, and a range smaller than the extent allows only 0.
    const Integer extent = kind_ == sbVertical ? control_->ClientHeight() : control_->ClientWidth();
    value = std::clamp(value, 0, std::max(0, range_ - extent));
    if (value == position_)
        return;
    // The delta is the old position minus the new one. Scrolling down from 0 to 50 gives -50, so
    // ScrollBy moves the children up by 50 pixels.
    const Integer delta = position_ - value;
    position_ = value;
    {
        // Blocking stops setValue from emitting valueChanged back into barMoved.
        const QSignalBlocker block(bar_);
        bar_->setValue(value);
    }
    if (kind_ == sbVertical)
        control_->ScrollBy(0, delta);
    else
        control_->ScrollBy(delta, 0);
}

void TControlScrollBar::SetRange(Integer value)
{
    // A negative range becomes 0. With AutoScroll on, the updateScrollBars call recomputes the
    // range from the children and overwrites this value.
    value = std::max(0, value);
    if (value == range_)
        return;
    range_ = value;
    control_->updateScrollBars();
}

void TControlScrollBar::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    control_->updateScrollBars();
}

void TControlScrollBar::SetTracking(bool value)
{
    tracking_ = value;
    bar_->setTracking(value);
}

void TControlScrollBar::SetIncrement(Integer value)
{
    // An increment below 1 is raised to 1, so the arrow buttons always move.
    increment_ = std::max(1, value);
    bar_->setSingleStep(increment_);
}

bool TControlScrollBar::IsScrollBarVisible() const
{
    // This is whether the bar shows now, as last decided by updateScrollBars. It is not the
    // Visible setting.
    return shown_;
}

Integer TControlScrollBar::Size() const
{
    return bar_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
}

void TControlScrollBar::Assign(TPersistent *Source)
{
    // Range is copied only while AutoScroll is off, since otherwise the children give it. The bars
    // are updated before SetPosition, so the copied position is clamped against the new range and
    // client area.
    if (auto *b = dynamic_cast<TControlScrollBar *>(Source)) {
        visible_ = b->visible_;
        SetTracking(b->tracking_);
        smooth_ = b->smooth_;
        SetIncrement(b->increment_);
        if (!control_->AutoScroll())
            range_ = b->range_;
        control_->updateScrollBars();
        SetPosition(b->position_);
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------- TScrollBox: ranges and bars

TScrollBox::TScrollBox(TComponent *AOwner) : TWinControl(AOwner)
{
    // Both bars exist before SetBounds, so the size change it causes can compute ranges and place
    // the bars.
    horz_ = std::make_unique<TControlScrollBar>(this, sbHorizontal);
    vert_ = std::make_unique<TControlScrollBar>(this, sbVertical);
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox()
{
    // Children first, while the bars they may ask about still exist.
    Destroying();
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
}

void TScrollBox::SetAutoScroll(bool value)
{
    if (value == autoScroll_)
        return;
    autoScroll_ = value;
    updateScrollBars();
}

void TScrollBox::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    updateScrollBars();
    Invalidate();
}

TRect TScrollBox::ClientRect() const
{
    // A single border takes 2 pixels on each side, and each bar that shows takes its thickness.
    // For example, 185 by 41 with a border and no bars gives 181 by 37. Negative sizes become 0.
    const Integer b = borderSize();
    Integer w = Width() - 2 * b, h = Height() - 2 * b;
    if (vert_ && vert_->shown_)
        w -= vert_->Size();
    if (horz_ && horz_->shown_)
        h -= horz_->Size();
    return TRect{0, 0, std::max(0, w), std::max(0, h)};
}

void TScrollBox::AdjustClientRect(TRect &rect)
{
    TWinControl::AdjustClientRect(rect);
    const Integer b = borderSize();
    const Integer w = std::max(horz_->range_, rect.Width());
    const Integer h = std::max(vert_->range_, rect.Height());
    // The area's origin moves back by the scroll positions, and its size grows to the ranges. At
    // vertical position 100 with a border, the area starts at y = 2 - 100 = -98.
    rect = Bounds(rect.Left + b - horz_->position_, rect.Top + b - vert_->position_, w, h);
}

void TScrollBox::calcAutoRange(Integer &horz, Integer &vert) const
{
    // Children aligned to the far side or to the whole area follow the
    // visible size, so they only add their own extent; the rest reach as
    // far as they reach.
    Integer h = 0, v = 0, hFar = 0, vFar = 0;
    const Integer b = borderSize();
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl *c = Controls(i);
        if (!c->Visible())
            continue;
        const bool m = c->AlignWithMargins() && c->Align() != alNone;
        TMargins *mg = c->Margins();
        // The border is subtracted and the scroll position added, which turns a child's visible
        // coordinates back into unscrolled ones. Margins count only for aligned children that
        // align with margins.
        const Integer right = c->Left() - b + horz_->position_ + c->Width() + (m ? mg->Right() : 0);
        const Integer bottom = c->Top() - b + vert_->position_ + c->Height() + (m ? mg->Bottom() : 0);
        const TAnchors a = c->Anchors();
        switch (c->Align()) {
        case alNone:
            // An unaligned child anchored to the right but not to the left follows the right edge,
            // so it adds nothing to the horizontal range. The same holds for bottom-only anchors
            // vertically.
            if (!a.Contains(akRight) || a.Contains(akLeft))
                h = std::max(h, right);
            if (!a.Contains(akBottom) || a.Contains(akTop))
                v = std::max(v, bottom);
            break;
        case alLeft:
            h = std::max(h, right);
            break;
        case alTop:
            v = std::max(v, bottom);
            break;
        case alRight:
            // Children on the far side add their whole width, with margins, to whatever the others
            // reach. alClient and other alignments add nothing.
            hFar += c->Width() + (m ? mg->Left() + mg->Right() : 0);
            break;
        case alBottom:
            vFar += c->Height() + (m ? mg->Top() + mg->Bottom() : 0);
            break;
        default:
            break;
        }
    }
    horz = h + hFar;
    vert = v + vFar;
}

void TScrollBox::AlignControls(TControl *AControl, TRect &rect)
{
    TWinControl::AlignControls(AControl, rect);
    // updateScrollBars calls AlignControls itself while updating_ is set. The guard stops that
    // call from starting another update.
    if (!updating_)
        updateScrollBars();
}

void TScrollBox::updateScrollBars()
{
    // The guard also covers construction, before both bars exist.
    if (updating_ || !horz_ || !vert_)
        return;
    const QScopedValueRollback updating(updating_, true);
    // Showing one bar narrows the area, which may call for the other and
    // re-lays the children out; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        if (autoScroll_)
            calcAutoRange(horz_->range_, vert_->range_);
        const Integer b = borderSize();
        const Integer fullW = std::max(0, Width() - 2 * b), fullH = std::max(0, Height() - 2 * b);
        // For example, take an area of 200 by 100, a vertical range of 95, a horizontal range of
        // 250 and bars 17 thick. At first the vertical bar stays hidden because 95 is at most 100.
        // The horizontal bar shows because 250 exceeds 200. The recheck then shows the vertical
        // bar too, because 95 exceeds 100 - 17 = 83.
        bool showV = vert_->visible_ && vert_->range_ > fullH;
        bool showH = horz_->visible_ && horz_->range_ > fullW - (showV ? vert_->Size() : 0);
        if (!showV && showH)
            showV = vert_->visible_ && vert_->range_ > fullH - horz_->Size();
        const bool changed = showV != vert_->shown_ || showH != horz_->shown_;
        vert_->shown_ = showV;
        horz_->shown_ = showH;
        // Positions stay inside the new ranges; scrolled-out children come back.
        Integer dx = 0, dy = 0;
        // Shrunken ranges can leave a position beyond its maximum, and a hidden bar's maximum is
        // 0. The excess is pulled back, and unaligned children move by that excess so they keep
        // their places in the content.
        for (TControlScrollBar *bar : {horz_.get(), vert_.get()}) {
            const Integer extent = bar->kind_ == sbVertical ? ClientHeight() : ClientWidth();
            const Integer maxPos = bar->shown_ ? std::max(0, bar->range_ - extent) : 0;
            if (bar->position_ > maxPos) {
                (bar->kind_ == sbVertical ? dy : dx) = bar->position_ - maxPos;
                bar->position_ = maxPos;
            }
        }
        if (dx != 0 || dy != 0)
            for (Integer i = 0; i < ControlCount(); ++i) {
                TControl *c = Controls(i);
                if (c->Align() == alNone)
                    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
            }
        placeBars();
        // The loop stops once neither visibility nor position changed. Otherwise the children are
        // realigned in the new area and the ranges are recomputed, for at most three rounds.
        if (!changed && dx == 0 && dy == 0)
            break;
        TRect r = ClientRect();
        AdjustClientRect(r);
        TWinControl::AlignControls(nullptr, r);
    }
}

void TScrollBox::placeBars()
{
    const Integer b = borderSize();
    const TRect client = ClientRect();
    for (TControlScrollBar *bar : {horz_.get(), vert_.get()}) {
        QScrollBar *q = bar->bar_;
        // Blocking keeps setRange and setValue from emitting valueChanged into barMoved while the
        // bar is being placed.
        const QSignalBlocker block(q);
        if (!bar->shown_) {
            q->hide();
            continue;
        }
        const bool v = bar->kind_ == sbVertical;
        const Integer extent = v ? client.Height() : client.Width();
        // The widget's range mirrors the position clamp in SetPosition, and a page step is one
        // visible extent.
        q->setRange(0, std::max(0, bar->range_ - extent));
        q->setPageStep(std::max(1, extent));
        q->setValue(bar->position_);
        // The vertical bar runs down the right of the client area and the horizontal bar along its
        // bottom. The corner where they meet is left for PaintWidget.
        if (v)
            q->setGeometry(b + client.Width(), b, bar->Size(), client.Height());
        else
            q->setGeometry(b, b + client.Height(), client.Width(), bar->Size());
        q->show();
        // Above the children, which the framework keeps restacking.
        q->raise();
    }
}

void TScrollBox::BoundsChanged(bool sizeChanged)
{
    TWinControl::BoundsChanged(sizeChanged);
    if (sizeChanged)
        updateScrollBars();
}

// ---------------------------------------------------------------- TScrollBox: scrolling and painting

void TScrollBox::barMoved(TControlScrollBar *bar, Integer value)
{
    // The flag drops valueChanged signals that arrive while a move from the bar is still being
    // applied.
    if (scrolling_)
        return;
    const QScopedValueRollback scrolling(scrolling_, true);
    bar->SetPosition(value);
}

void TScrollBox::ScrollBy(Integer DeltaX, Integer DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    {
        // updating_ stays set while children move, so the layout calls their SetBounds may cause
        // do not start a scroll bar update midway. The scope ends before placeBars.
        const QScopedValueRollback updating(updating_, true);
        for (Integer i = 0; i < ControlCount(); ++i) {
            TControl *c = Controls(i);
            if (c->Align() == alNone)
                c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
        }
        // Aligned children take their places in the moved area.
        TRect r = ClientRect();
        AdjustClientRect(r);
        TWinControl::AlignControls(nullptr, r);
    }
    placeBars();
}

void TScrollBox::ScrollInView(TControl *AControl)
{
    // Only direct children are scrolled into view, and others are ignored.
    if (!AControl || AControl->Parent() != this)
        return;
    const TRect client = ClientRect();
    const Integer b = borderSize();
    // A child above the area scrolls up by its negative offset. A child below it scrolls by its
    // overflow, but never by more than its top offset. For example, with a client height of 100, a
    // top of 80 and a height of 50, the box scrolls by min(80, 30) = 30. A child 150 high at top
    // 20 scrolls by 20, so its top edge stays visible.
    if (AControl->Top() - b < 0)
        vert_->SetPosition(vert_->position_ + AControl->Top() - b);
    else if (AControl->Top() - b + AControl->Height() > client.Height())
        vert_->SetPosition(
            vert_->position_ +
            std::min(AControl->Top() - b, AControl->Top() - b + AControl->Height() - client.Height()));
    if (AControl->Left() - b < 0)
        horz_->SetPosition(horz_->position_ + AControl->Left() - b);
    else if (AControl->Left() - b + AControl->Width() > client.Width())
        horz_->SetPosition(
            horz_->position_ +
            std::min(AControl->Left() - b, AControl->Left() - b + AControl->Width() - client.Width()));
}

void TScrollBox::PaintWidget(const TRect &clipRect)
{
    TWinControl::PaintWidget(clipRect);
    QPainter p(Widget());
    // The corner square between two shown bars belongs to neither widget, so it is filled here in
    // the button face colour.
    if (vert_->shown_ && horz_->shown_) {
        // The corner between the two bars.
        const TRect c = ClientRect();
        const Integer b = borderSize();
        p.fillRect(QRect(b + c.Width(), b + c.Height(), vert_->Size(), horz_->Size()),
                   ColorToQColor(clBtnFace));
    }
    // The 2-pixel sunken edge matches borderSize. The outer top and left lines are shadow and the
    // bottom and right lines are highlight, with a dark shadow line inside the top and left.
    if (borderStyle_ == bsSingle) {
        const QRect r(0, 0, Width(), Height());
        p.setPen(ColorToQColor(clBtnShadow));
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        p.setPen(ColorToQColor(clBtnHighlight));
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.setPen(ColorToQColor(cl3DDkShadow));
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
    }
}
