// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// wordswarm-render: a tag cloud drawn as a picture from the command line.
// See RenderUsage (--help) for the options.
#include "framework/controls/Application.h"
#include "framework/core/Exceptions.h"
#include "tools/render/RenderJob.h"
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {
void say(const String &text)
{
    std::fputs(qPrintable(text), stderr);
    std::fputc('\n', stderr);
}

// The toolkit's own notes (a missing XDG_RUNTIME_DIR, a font it had to
// substitute) are not this program's messages: its standard error carries
// only what it has to say itself, which is where scripts look for failures.
// What goes wrong in a run reaches the user as the program's own message;
// an error of the toolkit itself still shows, under the program's name.
void toolkitMessage(QtMsgType Type, const QMessageLogContext &, const QString &Text)
{
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        say(QStringLiteral("wordswarm-render: %1").arg(Text));
}
} // namespace

int main(int argc, char **argv)
{
    // The options are this program's own: the toolkit sees the program name
    // alone (it would take --style for its widget style).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << String::fromLocal8Bit(argv[i]);
    TRenderOptions options;
    String error;
    if (!ParseRenderOptions(args, options, error)) {
        say(QStringLiteral("wordswarm-render: %1").arg(error));
        say(QStringLiteral("Try 'wordswarm-render --help' for more information."));
        return RenderExitUsage;
    }
    if (options.Help) {
        std::fputs(qPrintable(RenderUsage()), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("wordswarm-render %s\n", WS_VERSION);
        return 0;
    }

    // No window is ever shown: draw offscreen unless told otherwise.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(toolkitMessage);
    static int toolkitArgc = 1;
    static char *toolkitArgv[] = {argv[0], nullptr};
    Application->Initialize(toolkitArgc, toolkitArgv);

    int rc = 0;
    try {
        RunRender(options,
                  [](const String &w) { say(QStringLiteral("wordswarm-render: warning: %1").arg(w)); });
    } catch (const Exception &e) {
        say(QStringLiteral("wordswarm-render: %1").arg(e.Message()));
        rc = RenderExitFailure;
    } catch (const std::exception &e) {
        say(QStringLiteral("wordswarm-render: %1").arg(QString::fromUtf8(e.what())));
        rc = RenderExitFailure;
    }
    // Frees the hidden form and the toolkit without running an event loop.
    Application->Terminate();
    Application->Run();
    return rc;
}
