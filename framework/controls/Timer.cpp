// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/Timer.h"
#include <QTimer>

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner) {}

TTimer::~TTimer()
{
    // timer_ has no QObject parent, so it is deleted here, which also drops its connection to the
    // lambda holding this.
    delete timer_;
}

void TTimer::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    update();
}

void TTimer::SetInterval(Cardinal value)
{
    if (value == interval_)
        return;
    interval_ = value;
    update();
}

void TTimer::SetOnTimer(TNotifyEvent h)
{
    onTimer_ = std::move(h);
    update();
}

void TTimer::update()
{
    // Any missing condition stops the timer but keeps the QTimer for a later start; in design mode
    // it never runs.
    const bool run = enabled_ && interval_ > 0 && onTimer_ && !ComponentState().Contains(csDesigning);
    if (!run) {
        if (timer_)
            timer_->stop();
        return;
    }
    if (!timer_) {
        timer_ = new QTimer;
        // The QTimer is the connection's context, so the connection ends with it.
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Timer(); });
    }
    // Setting the interval restarts the count, as the original timer does.
    timer_->start(static_cast<int>(std::min<Cardinal>(interval_, 0x7FFFFFFF)));
}

void TTimer::Timer()
{
    if (onTimer_)
        onTimer_(this);
}
