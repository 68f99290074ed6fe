// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// A plain Qt program with a tag cloud in its layout: a dozen tags, a label
// that tells which tag was clicked. With --screenshot FILE it writes the
// window to FILE and ends (for machines without a display).
#include "bridge/WordSwarmWidget.h"
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("A tag cloud in a Qt program"));
    auto *layout = new QVBoxLayout(&window);
    auto *cloud = new TWordSwarmWidget(&window);
    auto *status = new QLabel(QStringLiteral("Click a tag"), &window);
    layout->addWidget(cloud, 1);
    layout->addWidget(status);

    // The hosted control is filled through its own interface.
    TWordSwarm *swarm = cloud->Swarm();
    const struct
    {
        const char *caption;
        int value;
    } tags[] = {{"rivers", 12}, {"mountains", 30}, {"lakes", 7},    {"forests", 22},
                {"deserts", 3}, {"glaciers", 15},  {"islands", 9},  {"valleys", 18},
                {"coasts", 26}, {"plains", 5},     {"canyons", 11}, {"volcanoes", 20}};
    swarm->Items()->BeginUpdate();
    for (const auto &t : tags) {
        TWordSwarmItem *item = swarm->Items()->Add();
        item->SetCaption(QString::fromUtf8(t.caption));
        item->SetValue(t.value);
    }
    swarm->Items()->EndUpdate();
    // Its events come as Qt signals of the widget.
    QObject::connect(cloud, &TWordSwarmWidget::tagClicked, status, [status](TWordSwarmItem *item) {
        status->setText(QStringLiteral("Clicked: %1 (%2)").arg(item->Caption()).arg(item->Value()));
        std::printf("clicked %s\n", qPrintable(item->Caption()));
    });

    window.resize(420, 260);
    window.show();

    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    if (at > 0 && at + 1 < args.size()) {
        const QString file = args.at(at + 1);
        QTimer::singleShot(0, &app, [&window, file] {
            const bool ok = window.grab().save(file);
            std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
            QApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
