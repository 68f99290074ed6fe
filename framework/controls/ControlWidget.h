// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The QWidget behind the framework's own controls: it paints through its
// control (TControl::PaintWidget) and otherwise leaves event handling to the
// control's event bridge. Framework-internal.
#include "framework/core/UITypes.h"
#include <QWidget>

class TControl;

// The shift state of a mouse or key event: its modifier keys and buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);

class TControlWidget : public QWidget
{
public:
    explicit TControlWidget(QWidget *parent = nullptr);
    // Cleared by the control before it deletes the widget.
    TControl *Control = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
