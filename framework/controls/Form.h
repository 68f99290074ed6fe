// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TForm: a top-level window. Width and Height are those of the window's
// client area (this platform gives the window no frame of its own).
//
// OnCreate runs in AfterConstruction: TApplication::CreateForm calls it;
// code that constructs a form itself calls it once the form is complete.
// DesktopFont takes the desktop's icon font (Segoe UI 9, substituted).
#include "framework/controls/WinControl.h"

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;

class TForm : public TCustomControl
{
public:
    explicit TForm(TComponent *AOwner);
    ~TForm() override;

    // Raises OnCreate (once).
    virtual void AfterConstruction();
    // Raises OnDestroy (once). Whoever frees a form should call it while
    // the form is still whole; the destructor calls it as a last resort.
    virtual void BeforeDestruction();

    TPosition Position() const { return position_; }
    void SetPosition(TPosition value);
    bool DesktopFont() const { return desktopFont_; }
    void SetDesktopFont(bool value);
    // Shows the window (placing it first by Position) and raises OnShow.
    void Show();
    void Hide() { SetVisible(false); }
    void SetVisible(bool value) override;
    // Asks OnCloseQuery, raises OnClose and hides (or frees with caFree).
    void Close();
    // The active control inside the form, or null.
    TWinControl *ActiveControl() const;
    void SetActiveControl(TWinControl *value);

    TNotifyEvent OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent h) { onCreate_ = std::move(h); }
    TNotifyEvent OnDestroy() const { return onDestroy_; }
    void SetOnDestroy(TNotifyEvent h) { onDestroy_ = std::move(h); }
    TNotifyEvent OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent h) { onShow_ = std::move(h); }
    TNotifyEvent OnPaint() const { return onPaint_; }
    void SetOnPaint(TNotifyEvent h) { onPaint_ = std::move(h); }
    TCloseEvent OnClose() const { return onClose_; }
    void SetOnClose(TCloseEvent h) { onClose_ = std::move(h); }
    TCloseQueryEvent OnCloseQuery() const { return onCloseQuery_; }
    void SetOnCloseQuery(TCloseQueryEvent h) { onCloseQuery_ = std::move(h); }

protected:
    // Points a field of a form class at the component of that name that the
    // form description created; EComponentError when there is none of class T.
    template <class T> void BindComponent(T *&field, const char *name)
    {
        const String n = QString::fromLatin1(name);
        field = dynamic_cast<T *>(FindComponent(n));
        if (!field)
            throw EComponentError(
                QStringLiteral("The form description has no component %1 of the expected class").arg(n));
    }

    void Paint() override;
    void CMTextChanged() override;
    void CMFontChanged() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TFormWidget;
    bool closeQuery();
    void placeWindow();

    TPosition position_ = poDesigned;
    bool desktopFont_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool placed_ = false;
    bool inFontSetup_ = false;
    TWinControl *activeControl_ = nullptr;
    TNotifyEvent onCreate_, onDestroy_, onShow_, onPaint_;
    TCloseEvent onClose_;
    TCloseQueryEvent onCloseQuery_;
};
