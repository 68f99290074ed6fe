// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TTrackBar over a QSlider.
//
// Sections: the slider widget and its style - TTrackBar
#include "framework/controls/TrackBar.h"
#include "framework/graphics/QtConvert.h"
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <algorithm>

// ---------------------------------------------------------------- the slider widget and its style

// The application's style with the thumb's size across the track set by
// ThumbLength.
class TTrackBar::ThumbStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of its base style, so a new instance of the application's style,
    // found by name, is made instead of handing over the application's own.
    ThumbStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    // Overwritten from ThumbLength by the trackbar's constructor and by SetThumbLength.
    int Length = 20;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Styles take the thumb's size from one or the other.
        if (metric == PM_SliderControlThickness || metric == PM_SliderThickness)
            return Length;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A slider that can mark a selection range on its track, between the
// track and the thumb.
class TTrackBar::SliderWidget : public QSlider
{
public:
    // owner_ is set while the trackbar is still being built; only paintEvent reads through it.
    explicit SliderWidget(TTrackBar *owner) : owner_(owner) {}

    // Exposes the protected initStyleOption so ThumbRect can ask the style for the handle's
    // rectangle.
    QStyleOptionSlider Option() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return opt;
    }

    void Detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // With no owner, the range hidden, or SelEnd not above SelStart, the slider paints as
        // usual.
        if (!owner_ || !owner_->showSelRange_ || owner_->selEnd_ <= owner_->selStart_) {
            QSlider::paintEvent(event);
            return;
        }
        QPainter p(this);
        QStyleOptionSlider opt = Option();
        // Otherwise the groove and any tick marks go first, then the range bar, then the handle
        // over it.
        opt.subControls = QStyle::SC_SliderGroove;
        if (tickPosition() != NoTicks)
            opt.subControls |= QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);

        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        const bool horizontal = orientation() == Qt::Horizontal;
        const int handleLength = horizontal ? handle.width() : handle.height();
        // The handle's leading edge travels the groove length less the handle length; half the
        // handle is added to reach its centre. e.g. a 150-pixel groove and 20-pixel handle give
        // span 130, so value 5 of 0..10 lands at 65 + 10 = 75 from the groove's start.
        const int span = (horizontal ? groove.width() : groove.height()) - handleLength;
        auto at = [&](Integer value) {
            // Selection ends outside Min..Max are pinned to the ends; upsideDown follows the
            // inverted look of a vertical track.
            const int v = std::clamp(value, owner_->min_, owner_->max_);
            return QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, opt.upsideDown) +
                   handleLength / 2;
        };
        const int from = at(owner_->selStart_), to = at(owner_->selEnd_);
        // A 3-pixel bar centred across the groove; the +1 takes in both end pixels, so ends pinned
        // to one place still show a pixel.
        const QRect range = horizontal ? QRect(groove.left() + std::min(from, to), groove.center().y() - 1,
                                               std::abs(to - from) + 1, 3)
                                       : QRect(groove.center().x() - 1, groove.top() + std::min(from, to), 3,
                                               std::abs(to - from) + 1);
        p.fillRect(range, palette().color(QPalette::Highlight));

        opt.subControls = QStyle::SC_SliderHandle;
        // The handle looks pressed while it is being dragged.
        if (isSliderDown()) {
            opt.activeSubControls = QStyle::SC_SliderHandle;
            opt.state |= QStyle::State_Sunken;
        }
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
    }

private:
    TTrackBar *owner_;
};

// ---------------------------------------------------------------- TTrackBar

TTrackBar::TTrackBar(TComponent *AOwner)
    : TWinControl(AOwner, new SliderWidget(this)), receiver_(std::make_unique<QObject>())
{
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
    thumbStyle_ = new ThumbStyle;
    // Parented to the slider so it is freed with it; setStyle does not take ownership.
    thumbStyle_->setParent(Slider());
    thumbStyle_->Length = thumbLength_;
    Slider()->setStyle(thumbStyle_);
    Slider()->setOrientation(Qt::Horizontal);
    applyToSlider();
    // receiver_ is the connections' context; as a member it is freed before the TWinControl base
    // is destroyed, ending the connections.
    QObject::connect(Slider(), &QSlider::valueChanged, receiver_.get(),
                     [this](int v) { Guarded([&] { widgetValueChanged(v); }); });
    // The position tip appears on press and follows drags; release hides it.
    QObject::connect(Slider(), &QSlider::sliderPressed, receiver_.get(), [this] { showPositionTip(); });
    QObject::connect(Slider(), &QSlider::sliderMoved, receiver_.get(), [this](int) { showPositionTip(); });
    QObject::connect(Slider(), &QSlider::sliderReleased, receiver_.get(), [] { QToolTip::hideText(); });
}

TTrackBar::~TTrackBar()
{
    // Paints still coming from the slider during teardown stop reading this object.
    static_cast<SliderWidget *>(Slider())->Detach();
}

QSlider *TTrackBar::Slider() const
{
    return static_cast<QSlider *>(Widget());
}

TRect TTrackBar::ThumbRect() const
{
    const QStyleOptionSlider opt = static_cast<SliderWidget *>(Slider())->Option();
    return FromQRect(
        Slider()->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, Slider()));
}

void TTrackBar::applyToSlider()
{
    QSlider *s = Slider();
    syncing_ = true;
    // Max is raised to Min for the slider alone; syncing_ keeps the valueChanged signals from
    // setRange and setValue from being taken as user moves.
    s->setRange(min_, std::max(min_, max_));
    s->setValue(position_);
    s->setPageStep(pageSize_);
    s->setSingleStep(lineSize_);
    s->setTickInterval(frequency_);
    // Any tick setting other than tmBoth and tmTopLeft puts the marks below.
    s->setTickPosition(tickMarks_ == tmBoth      ? QSlider::TicksBothSides
                       : tickMarks_ == tmTopLeft ? QSlider::TicksAbove
                                                 : QSlider::TicksBelow);
    // Min stands at the top of a vertical track, and the Down key moves
    // towards Max.
    const bool vertical = orientation_ == trVertical;
    s->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    s->setInvertedAppearance(vertical);
    s->setInvertedControls(vertical);
    syncing_ = false;
    s->update();
}

void TTrackBar::SetMin(Integer value)
{
    if (value == min_)
        return;
    min_ = value;
    // While loading only the value is stored; Loaded settles Min, Max and Position once all are
    // read, in whatever order.
    if (ComponentState().Contains(csLoading))
        return;
    if (max_ < min_)
        max_ = min_;
    applyToSlider();
    // Re-clamps the position into the new range and raises OnChange when it moves; e.g. Min 0, Max
    // 10, Position 3, then SetMin(5) leaves Position 5.
    SetPosition(position_);
}

void TTrackBar::SetMax(Integer value)
{
    if (value == max_)
        return;
    max_ = value;
    if (ComponentState().Contains(csLoading))
        return;
    if (min_ > max_)
        min_ = max_;
    applyToSlider();
    SetPosition(position_);
}

void TTrackBar::SetPosition(Integer value)
{
    const bool loading = ComponentState().Contains(csLoading);
    if (!loading)
        value = std::clamp(value, min_, max_);
    // Returns only when the stored value and the slider agree; a slider value left off by setRange
    // is brought back without OnChange.
    if (value == position_ && Slider()->value() == value)
        return;
    const bool changed = value != position_;
    position_ = value;
    if (loading)
        return;
    syncing_ = true;
    Slider()->setValue(value);
    syncing_ = false;
    if (changed)
        Changed();
}

void TTrackBar::SetPageSize(Integer value)
{
    // Page step, line step and tick frequency are kept at 1 or more.
    value = std::max(1, value);
    if (value == pageSize_)
        return;
    pageSize_ = value;
    Slider()->setPageStep(value);
}

void TTrackBar::SetLineSize(Integer value)
{
    value = std::max(1, value);
    if (value == lineSize_)
        return;
    lineSize_ = value;
    Slider()->setSingleStep(value);
}

void TTrackBar::SetFrequency(Integer value)
{
    value = std::max(1, value);
    if (value == frequency_)
        return;
    frequency_ = value;
    Slider()->setTickInterval(value);
}

void TTrackBar::SetTickMarks(TTickMark value)
{
    if (value == tickMarks_)
        return;
    tickMarks_ = value;
    applyToSlider();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    if (value == orientation_)
        return;
    orientation_ = value;
    applyToSlider();
    // Switching orientation swaps width and height, so the default 150x45 becomes 45x150; loading
    // keeps the stored bounds.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
}

void TTrackBar::SetThumbLength(Integer value)
{
    value = std::max(4, value);
    if (value == thumbLength_)
        return;
    thumbLength_ = value;
    thumbStyle_->Length = value;
    // The style's sizes are cached by the widget until it is polished again.
    Slider()->setStyle(thumbStyle_);
    Slider()->update();
}

void TTrackBar::SetShowSelRange(bool value)
{
    if (value == showSelRange_)
        return;
    showSelRange_ = value;
    // Selection settings only repaint; SelStart and SelEnd are neither clamped nor ordered here.
    Slider()->update();
}

void TTrackBar::SetSelStart(Integer value)
{
    if (value == selStart_)
        return;
    selStart_ = value;
    Slider()->update();
}

void TTrackBar::SetSelEnd(Integer value)
{
    if (value == selEnd_)
        return;
    selEnd_ = value;
    Slider()->update();
}

void TTrackBar::Loaded()
{
    TWinControl::Loaded();
    // Settles what the loading setters stored unchecked, and raises no OnChange.
    if (max_ < min_)
        max_ = min_;
    position_ = std::clamp(position_, min_, max_);
    applyToSlider();
}

void TTrackBar::widgetValueChanged(int value)
{
    // Ignores the slider's echo of changes made from code, and repeated values.
    if (syncing_ || value == position_)
        return;
    position_ = value;
    if (Slider()->isSliderDown())
        showPositionTip();
    Changed();
}

void TTrackBar::showPositionTip()
{
    // The tip shows only with a PositionToolTip set and while the thumb is held down.
    if (positionToolTip_ == ptNone || !Slider()->isSliderDown())
        return;
    const TRect thumb = ThumbRect();
    const QRect r = ToQRect(thumb);
    QPoint at;
    // Offsets from the thumb's rectangle, in slider coordinates; any value not listed puts the tip
    // right of the thumb.
    switch (positionToolTip_) {
    case ptTop:
        at = QPoint(r.left(), r.top() - 24);
        break;
    case ptBottom:
        at = QPoint(r.left(), r.bottom() + 4);
        break;
    case ptLeft:
        at = QPoint(r.left() - 28, r.top());
        break;
    default:
        at = QPoint(r.right() + 4, r.top());
        break;
    }
    // Qt places a tip below and right of the point it is given.
    QToolTip::showText(Slider()->mapToGlobal(at) - QPoint(2, 16), QString::number(position_), Slider());
}

// Raised for position changes from code and from the user alike.
void TTrackBar::Changed()
{
    if (onChange_)
        onChange_(this);
}
