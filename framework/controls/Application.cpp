// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TApplication: start-up, the event loop, the --screenshot option and hints.
#include "framework/controls/Application.h"
#include "framework/controls/ControlPicture.h"
#include "framework/controls/ControlsRegistry.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/HintWindow.h"
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// Never freed: forms still alive at exit must not be destroyed after the Qt
// application object; Run frees them while it exists.
TApplication *Application = new TApplication;

namespace {
String screenshotArg(const QStringList &args)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshot"))
            return i + 1 < args.size() ? args[i + 1] : String();
        if (args[i].startsWith(QLatin1String("--screenshot=")))
            return args[i].mid(13);
    }
    return String();
}

// The scale of a --screenshot picture: "--scale N"; -1 when not given, 0
// when the number is not a whole one.
Integer scaleArg(const QStringList &args)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        String value;
        if (args[i] == QLatin1String("--scale"))
            value = i + 1 < args.size() ? args[i + 1] : String();
        else if (args[i].startsWith(QLatin1String("--scale=")))
            value = args[i].mid(8);
        else
            continue;
        bool ok = false;
        const Integer n = value.toInt(&ok);
        return ok ? n : 0;
    }
    return -1;
}

// The program's own command line, for the parameterless Initialize.
struct CommandLine
{
    std::vector<std::string> storage;
    std::vector<char *> argv;
    int argc = 0;
    CommandLine()
    {
        QFile f(QStringLiteral("/proc/self/cmdline"));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray all = f.readAll();
            for (const QByteArray &part : all.split('\0'))
                if (!part.isEmpty())
                    storage.emplace_back(part.toStdString());
        }
        if (storage.empty())
            storage.emplace_back("program");
        for (std::string &s : storage)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(storage.size());
    }
};
} // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    RegisterControlsClasses();
    if (QCoreApplication::instance())
        return;
    static auto *line = new CommandLine;
    Initialize(line->argc, line->argv.data());
}

void TApplication::Initialize(int &argc, char **argv)
{
    RegisterControlsClasses();
    if (QCoreApplication::instance())
        return;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // A screenshot run needs no display: render offscreen unless told otherwise.
    if (!screenshotArg(args).isEmpty() && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ownApp_ = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const String &value)
{
    title_ = value;
    if (QCoreApplication::instance())
        QGuiApplication::setApplicationDisplayName(value);
}

void TApplication::formCreated(TForm *form)
{
    if (!mainForm_)
        mainForm_ = form;
    form->AfterConstruction();
}

String TApplication::ScreenshotFile() const
{
    return QCoreApplication::instance() ? screenshotArg(QCoreApplication::arguments()) : String();
}

Integer TApplication::ScreenshotScale() const
{
    const Integer given = QCoreApplication::instance() ? scaleArg(QCoreApplication::arguments()) : -1;
    if (given >= 0)
        return given;
    // Unless told, the picture has the screen's density, as the window has.
    return mainForm_ ? std::max(1, int(std::ceil(mainForm_->Widget()->devicePixelRatioF()))) : 1;
}

bool TApplication::SaveScreenshot(const String &fileName, Integer scale)
{
    if (!mainForm_ || fileName.isEmpty())
        return false;
    try {
        SaveControlPicture(mainForm_, fileName, scale);
    } catch (const Exception &e) {
        qWarning("%s", qPrintable(e.Message()));
        return false;
    }
    return true;
}

int TApplication::Run()
{
    if (!QCoreApplication::instance())
        Initialize();
    int rc = 0;
    const String shot = ScreenshotFile();
    if (mainForm_ && showMainForm_ && !terminated_)
        Guarded([&] { mainForm_->Show(); });
    if (!shot.isEmpty()) {
        // Start-up is done once the posted events (layout, paint requests)
        // are all handled; then the window is captured.
        QTimer::singleShot(0, qApp, [this, shot, &rc] {
            for (int i = 0; i < 4; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            }
            rc = SaveScreenshot(shot, ScreenshotScale()) ? 0 : 1;
            if (rc != 0)
                qWarning("Cannot write the screenshot to %s", qPrintable(shot));
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
    } else if (mainForm_ && !terminated_) {
        rc = QCoreApplication::exec();
    }
    // Forms go while the Qt application object still exists.
    for (Integer i = ComponentCount() - 1; i >= 0; --i)
        if (auto *f = dynamic_cast<TForm *>(Components(i)))
            f->BeforeDestruction();
    DestroyComponents();
    // The Qt application object this one made goes last, so that the font
    // and platform caches are released before the program ends.
    if (ownApp_) {
        delete ownApp_;
        ownApp_ = nullptr;
    }
    return rc;
}

void TApplication::Guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        HandleException(e);
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::SetShowHint(bool value)
{
    showHint_ = value;
    if (!value)
        CancelHint();
}

THintWindow *TApplication::HintWindow()
{
    if (!hintWindow_)
        hintWindow_ = new THintWindow(this);
    return hintWindow_;
}

void TApplication::CancelHint()
{
    if (hintWindow_)
        hintWindow_->ReleaseHandle();
}

void TApplication::HandleException(const std::exception &e)
{
    if (onException_) {
        onException_(this, e);
        return;
    }
    const auto *fe = dynamic_cast<const Exception *>(&e);
    ShowMessage(fe ? fe->Message() : QString::fromUtf8(e.what()));
}

void TApplication::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == mainForm_)
            mainForm_ = nullptr;
        if (AComponent == hintWindow_)
            hintWindow_ = nullptr;
    }
}
