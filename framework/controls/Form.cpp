// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TForm: the top-level window of the framework.
#include "framework/controls/Form.h"
#include "framework/controls/Application.h"
#include "framework/controls/ControlWidget.h"
#include "framework/controls/ControlsRegistry.h"
#include "framework/controls/FocusChain.h"
#include "framework/controls/Screen.h"
#include "framework/core/Finally.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

// The window closes through the form's Close, which asks OnCloseQuery and
// OnClose first.
class TFormWidget : public TControlWidget
{
public:
    TFormWidget() = default;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        if (auto *form = dynamic_cast<TForm *>(Control))
            TControl::Guarded([&] { form->Close(); });
    }

    // Tab and Shift+Tab (and the toolkit moving the focus away from a
    // control being disabled) follow the controls' TabOrder and TabStop,
    // not the order in which their widgets were made; graphic controls that
    // take the focus come in their parent's turn (FocusChain.h).
    bool focusNextPrevChild(bool next) override
    {
        auto *form = dynamic_cast<TForm *>(Control);
        if (!form)
            return TControlWidget::focusNextPrevChild(next);
        TControl *current = nullptr;
        for (QWidget *w = QApplication::focusWidget(); w && !current; w = w->parentWidget())
            current = TControl::ControlOf(w);
        if (current == form || (current && current->ParentForm() != form))
            current = nullptr;
        bool moved = false;
        TControl::Guarded([&] { moved = SelectNextFocusStop(form, current, next); });
        return moved;
    }
};

TForm::TForm(TComponent *AOwner) : TCustomControl(AOwner, new TFormWidget)
{
    RegisterControlsClasses();
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetParentFont(false);
    SetParentBiDiMode(false);
    SetParentShowHint(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm()
{
    BeforeDestruction();
    // The derived form is gone already: its components are marked as going,
    // so that what hiding sets off (a focused editable combo box reports a
    // typed item as chosen when it loses the focus) reaches no handler.
    Destroying();
    Widget()->hide();
}

void TForm::AfterConstruction()
{
    if (created_)
        return;
    created_ = true;
    if (onCreate_)
        onCreate_(this);
}

void TForm::BeforeDestruction()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (onDestroy_) {
        try {
            onDestroy_(this);
        } catch (const std::exception &e) {
            Application->HandleException(e);
        }
    }
}

void TForm::SetPosition(TPosition value)
{
    position_ = value;
}

void TForm::SetDesktopFont(bool value)
{
    if (value == desktopFont_)
        return;
    if (value) {
        inFontSetup_ = true;
        TFinally setUp([this]() noexcept { inFontSetup_ = false; });
        Font()->Assign(Screen->IconFont());
    }
    desktopFont_ = value;
}

void TForm::CMFontChanged()
{
    if (!inFontSetup_)
        desktopFont_ = false;
    TCustomControl::CMFontChanged();
}

void TForm::CMTextChanged()
{
    TCustomControl::CMTextChanged();
    Widget()->setWindowTitle(Caption());
}

void TForm::placeWindow()
{
    if (placed_)
        return;
    placed_ = true;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    TForm *main = Application ? Application->MainForm() : nullptr;
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        SetBounds(area.left() + (area.width() - Width()) / 2, area.top() + (area.height() - Height()) / 2,
                  Width(), Height());
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TForm *ref = position_ == poOwnerFormCenter ? dynamic_cast<TForm *>(Owner()) : main;
        if (ref && ref != this)
            SetBounds(ref->Left() + (ref->Width() - Width()) / 2, ref->Top() + (ref->Height() - Height()) / 2,
                      Width(), Height());
        else
            SetBounds(area.left() + (area.width() - Width()) / 2, area.top() + (area.height() - Height()) / 2,
                      Width(), Height());
        break;
    }
    default:
        break;
    }
    Widget()->move(Left(), Top());
}

void TForm::SetVisible(bool value)
{
    if (value == Visible())
        return;
    TControl::SetVisible(value);
    if (Parent())
        return;
    if (value) {
        placeWindow();
        Widget()->show();
        if (onShow_)
            onShow_(this);
    } else {
        Widget()->hide();
    }
}

void TForm::Show()
{
    SetVisible(true);
    // The offscreen platform has no window stacking to ask for.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        Widget()->raise();
        Widget()->activateWindow();
    }
}

bool TForm::closeQuery()
{
    bool canClose = true;
    if (onCloseQuery_)
        onCloseQuery_(this, canClose);
    return canClose;
}

void TForm::Close()
{
    if (!closeQuery())
        return;
    const bool isMain = Application && Application->MainForm() == this;
    TCloseAction action = isMain ? caFree : caHide;
    if (onClose_)
        onClose_(this, action);
    if (action == caNone)
        return;
    if (isMain) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case caMinimize:
        Widget()->showMinimized();
        break;
    case caFree: {
        Hide();
        // Freed once the current event is done with the form.
        QPointer<QWidget> w(Widget());
        QTimer::singleShot(0, [w] {
            if (w)
                delete TControl::ControlOf(w);
        });
        break;
    }
    default:
        Hide();
        break;
    }
}

TWinControl *TForm::ActiveControl() const
{
    return activeControl_;
}

void TForm::SetActiveControl(TWinControl *value)
{
    activeControl_ = value;
    if (value && Visible() && value->CanFocus())
        value->SetFocus();
}

void TForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == activeControl_)
        activeControl_ = nullptr;
}

void TForm::Paint()
{
    if (onPaint_)
        onPaint_(this);
}
