// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "bridge/ControlHostWidget.h"
#include "framework/controls/ExtCtrls.h"
#include <QResizeEvent>

TControlHostWidget::TControlHostWidget(QWidget *parent) : QWidget(parent)
{
    panel_ = new TPanel(nullptr);
    panel_->SetBevelOuter(bvNone);
    panel_->SetShowCaption(false);
    QWidget *w = panel_->Widget();
    w->setParent(this);
    w->setGeometry(rect());
    panel_->SetBounds(0, 0, width(), height());
    w->show();
}

TControlHostWidget::~TControlHostWidget()
{
    // The panel owns the control; its widget is a child of this one, which Qt
    // would otherwise delete under the panel's feet.
    control_ = nullptr;
    delete panel_;
}

TComponent *TControlHostWidget::ControlOwner() const
{
    return panel_;
}

void TControlHostWidget::Host(TControl *control)
{
    control_ = control;
    control_->SetParent(panel_);
    control_->SetAlign(alClient);
}

QSize TControlHostWidget::sizeHint() const
{
    return {300, 200};
}

void TControlHostWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    panel_->SetBounds(0, 0, event->size().width(), event->size().height());
}
