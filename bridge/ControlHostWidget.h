// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Hosting the suite's controls inside any Qt program.
//
// TControlHostWidget is a plain QWidget that a Qt application puts into its
// own layouts. Inside it lives a borderless panel of the framework that
// follows the widget's size, and on that panel the hosted control, aligned to
// fill it. The control is created, owned and freed by the widget; the program
// reaches it through Control() (or the typed accessors of the subclasses,
// WordSwarmWidget.h), and hears of its events through the subclasses' Qt
// signals or the control's own event handlers.
//
// What the host program must do:
//   - create its QApplication before the first host widget (as for any
//     widget); the framework uses that application object and makes none of
//     its own;
//   - not delete the hosted control itself: deleting the widget frees it;
//   - use the control from the GUI thread only, as with every widget.
// Forms, the framework's application object and its message loop are not
// needed: Qt's event loop drives the hosted control.
#include <QWidget>

class TComponent;
class TControl;
class TPanel;

class TControlHostWidget : public QWidget
{
    Q_OBJECT

public:
    ~TControlHostWidget() override;

    TControl *Control() const { return control_; }
    // The framework's panel that holds the control (a TWinControl parent,
    // for instance to add further controls beside it).
    TPanel *HostPanel() const { return panel_; }

    QSize sizeHint() const override;

protected:
    explicit TControlHostWidget(QWidget *parent);
    // Subclasses create their control with the panel as owner and parent and
    // hand it over here, once, from their constructor.
    void Host(TControl *control);
    TComponent *ControlOwner() const;

    void resizeEvent(QResizeEvent *event) override;

private:
    TPanel *panel_ = nullptr;
    TControl *control_ = nullptr;
};
