// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/Dialogs.h"
#include "framework/controls/Application.h"
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

namespace {
TShowMessageHandler &handler()
{
    static TShowMessageHandler h;
    return h;
}
} // namespace

TShowMessageHandler SetShowMessageHandler(TShowMessageHandler h)
{
    TShowMessageHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void ShowMessage(const String &message)
{
    if (handler()) {
        handler()(message);
        return;
    }
    // Without a screen nobody could press OK: the message goes to the
    // error output instead of blocking the program.
    if (!QGuiApplication::instance() || QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal")) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    String title = Application ? Application->Title() : String();
    if (title.isEmpty())
        title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QMessageBox box(QMessageBox::NoIcon, title, message, QMessageBox::Ok);
    box.exec();
}
