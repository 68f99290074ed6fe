// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TTimer: raises OnTimer every Interval milliseconds while Enabled, on the
// GUI thread. An interval of 0 or no handler stops it.
#include "framework/core/Classes.h"

class QTimer;

class TTimer : public TComponent
{
public:
    explicit TTimer(TComponent *AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    Cardinal Interval() const { return interval_; }
    void SetInterval(Cardinal value);
    TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent h);

protected:
    virtual void Timer();

private:
    void update();
    QTimer *timer_ = nullptr;
    bool enabled_ = true;
    Cardinal interval_ = 1000;
    TNotifyEvent onTimer_;
};
