// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Qt widgets that host a tag cloud and a keyword index (see
// ControlHostWidget.h for what the host program must do).
#include "bridge/ControlHostWidget.h"
#include "components/keyshelf/KeyShelf.h"
#include "components/wordswarm/WordSwarm.h"

class TWordSwarmWidget : public TControlHostWidget
{
public:
    explicit TWordSwarmWidget(QWidget *parent = nullptr) : TControlHostWidget(parent)
    {
        swarm_ = new TWordSwarm(ControlOwner());
        Host(swarm_);
    }
    TWordSwarm *Swarm() const { return swarm_; }

private:
    TWordSwarm *swarm_;
};

class TKeyShelfWidget : public TControlHostWidget
{
public:
    explicit TKeyShelfWidget(QWidget *parent = nullptr) : TControlHostWidget(parent)
    {
        shelf_ = new TKeyShelf(ControlOwner());
        Host(shelf_);
    }
    TKeyShelf *Shelf() const { return shelf_; }

private:
    TKeyShelf *shelf_;
};
