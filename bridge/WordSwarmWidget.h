// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Qt widgets that host a tag cloud and a keyword index (see
// ControlHostWidget.h for what the host program must do), with Qt signals
// for the control's events:
//
//     auto *cloud = new TWordSwarmWidget(parentWidget);
//     connect(cloud, &TWordSwarmWidget::tagClicked, this, [](TWordSwarmItem *item) { ... });
//
// The signals come beside the control's own event handlers, not instead of
// them: a program may still assign OnTagClick and the others on the control
// (before or after connecting), and both are told, the handler first. The
// signals do not depend on those handlers; the widget hears of the events
// through the control's host listeners (THostListeners), which are its own.
// Items passed by a signal belong to the control: a slot may use them while
// they are in its item list.
#include "bridge/ControlHostWidget.h"
#include "components/keyshelf/KeyShelf.h"
#include "components/wordswarm/WordSwarm.h"

// The signals of a hosted tag cloud, or of a control built on it.
class TCustomWordSwarmWidget : public TControlHostWidget
{
    Q_OBJECT

public:
    ~TCustomWordSwarmWidget() override;

Q_SIGNALS:
    // A click on a tag, with the mouse, the keyboard (Enter, Space) or
    // assistive technology; after the control's OnTagClick.
    void tagClicked(TWordSwarmItem *item);
    // A double click on a tag; after OnTagDblClick.
    void tagDoubleClicked(TWordSwarmItem *item);
    // The tag under the pointer (or the keyboard's current tag) changed;
    // null when there is none. After OnHoverChange.
    void hoverChanged(TWordSwarmItem *item);
    // The selection changed: SelectedItem, or the Selected flag of an item.
    void selectionChanged();
    // SelectedItem changed to item (null: none); selectionChanged follows.
    void selectedItemChanged(TWordSwarmItem *item);
    // A layout pass changed the number of pages; after OnPageCountChanged.
    void pageCountChanged(int count);

protected:
    explicit TCustomWordSwarmWidget(QWidget *parent);
    // Hosts the control (see Host) and listens to it for the signals.
    void HostSwarm(TCustomWordSwarm *swarm);

private:
    TCustomWordSwarm *swarm_ = nullptr;
};

class TWordSwarmWidget : public TCustomWordSwarmWidget
{
    Q_OBJECT

public:
    explicit TWordSwarmWidget(QWidget *parent = nullptr);
    TWordSwarm *Swarm() const { return swarm_; }

private:
    TWordSwarm *swarm_;
};

class TKeyShelfWidget : public TCustomWordSwarmWidget
{
    Q_OBJECT

public:
    explicit TKeyShelfWidget(QWidget *parent = nullptr);
    TKeyShelf *Shelf() const { return shelf_; }

private:
    TKeyShelf *shelf_;
};
