// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The host widgets of the tag cloud and the keyword index: the control's host
// listeners become the widgets' Qt signals.
#include "bridge/WordSwarmWidget.h"

TCustomWordSwarmWidget::TCustomWordSwarmWidget(QWidget *parent) : TControlHostWidget(parent) {}

TCustomWordSwarmWidget::~TCustomWordSwarmWidget()
{
    // The control outlives this part of the widget (the base frees it, and
    // its items with it): from here on it tells nobody.
    if (swarm_)
        swarm_->HostListeners = {};
}

void TCustomWordSwarmWidget::HostSwarm(TCustomWordSwarm *swarm)
{
    swarm_ = swarm;
    Host(swarm);
    TCustomWordSwarm::THostListeners &listeners = swarm->HostListeners;
    listeners.TagClick = [this](TObject *, TWordSwarmItem *item) { Q_EMIT tagClicked(item); };
    listeners.TagDblClick = [this](TObject *, TWordSwarmItem *item) { Q_EMIT tagDoubleClicked(item); };
    listeners.HoverChange = [this](TObject *, TWordSwarmItem *item) { Q_EMIT hoverChanged(item); };
    listeners.PageCountChanged = [this](TObject *) { Q_EMIT pageCountChanged(swarm_->PageCount()); };
    listeners.SelectedItemChange = [this](TObject *, TWordSwarmItem *item) {
        Q_EMIT selectedItemChanged(item);
        Q_EMIT selectionChanged();
    };
    listeners.ItemSelectedChange = [this](TObject *, TWordSwarmItem *) { Q_EMIT selectionChanged(); };
}

TWordSwarmWidget::TWordSwarmWidget(QWidget *parent) : TCustomWordSwarmWidget(parent)
{
    swarm_ = new TWordSwarm(ControlOwner());
    HostSwarm(swarm_);
}

TKeyShelfWidget::TKeyShelfWidget(QWidget *parent) : TCustomWordSwarmWidget(parent)
{
    shelf_ = new TKeyShelf(ControlOwner());
    HostSwarm(shelf_);
}
