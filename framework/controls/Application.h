// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TApplication: the program object. A program's main() reads:
//
//   int main(int argc, char **argv)
//   {
//       Application->Initialize(argc, argv);
//       Application->SetMainFormOnTaskBar(true);
//       Application->SetTitle("Demo");
//       Application->CreateForm(MainForm);
//       return Application->Run();
//   }
//
// Run shows the main form and runs the event loop until it closes, then
// frees the forms. With "--screenshot FILE" on the command line, Run writes
// the main window as a picture once start-up is done and the event queue is
// empty, and returns 0 (1 when the file cannot be written). The format
// follows the extension (.png, .svg, .pdf); "--scale N" draws a PNG at N
// device pixels per pixel (by default at the screen's).
#include "framework/controls/Form.h"

class QApplication;
class THintWindow;

class TApplication : public TComponent
{
public:
    TApplication();
    ~TApplication() override;

    // Creates the Qt application object unless one exists (tests make their
    // own). The parameterless form uses the program's own command line.
    void Initialize();
    void Initialize(int &argc, char **argv);

    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
    const String &Title() const { return title_; }
    void SetTitle(const String &value);
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool value) { showMainForm_ = value; }

    // Creates a form owned by the application, runs its AfterConstruction
    // (OnCreate) and makes the first one created the main form.
    template <typename T> void CreateForm(T *&Reference)
    {
        Reference = new T(this);
        formCreated(Reference);
    }
    TForm *MainForm() const { return mainForm_; }

    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    // The file named by --screenshot, or empty.
    String ScreenshotFile() const;
    // The --scale of the screenshot; unless given the main window's device
    // pixel ratio (rounded up); 0 when not a whole number.
    Integer ScreenshotScale() const;
    // Writes the main form's window as a picture (PNG, SVG or PDF, by the
    // extension; Scale for PNG); false, with a warning, on failure.
    bool SaveScreenshot(const String &fileName, Integer scale = 1);

    // ---- hints
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    Integer HintPause() const { return hintPause_; }
    void SetHintPause(Integer value) { hintPause_ = value; }
    Integer HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(Integer value) { hintHidePause_ = value; }
    // The hint window, created on first use; HintWindowIfAny does not create it.
    THintWindow *HintWindow();
    THintWindow *HintWindowIfAny() const { return hintWindow_; }
    void CancelHint();

    // Reports an error that escaped an event handler: OnException when
    // assigned, else ShowMessage with the error's text.
    void HandleException(const std::exception &e);
    using TExceptionEvent = std::function<void(TObject *Sender, const std::exception &E)>;
    TExceptionEvent OnException() const { return onException_; }
    void SetOnException(TExceptionEvent h) { onException_ = std::move(h); }

    TNotifyEvent OnIdle() const { return onIdle_; }
    void SetOnIdle(TNotifyEvent h) { onIdle_ = std::move(h); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void formCreated(TForm *form);
    void Guarded(const std::function<void()> &f);

    QApplication *ownApp_ = nullptr;
    TForm *mainForm_ = nullptr;
    String title_;
    bool mainFormOnTaskBar_ = false;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool showHint_ = true;
    Integer hintPause_ = 500;
    Integer hintHidePause_ = 2500;
    THintWindow *hintWindow_ = nullptr;
    TNotifyEvent onIdle_;
    TExceptionEvent onException_;
};

// The program's application object.
extern TApplication *Application;
