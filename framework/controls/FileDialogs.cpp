// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/FileDialogs.h"
#include "framework/core/Files.h"
#include "framework/streaming/PropertyRegistry.h"
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>

namespace {
// The one handler for the whole process, made on first use and empty until SetOpenDialogHandler
// stores one.
TOpenDialogHandler &handler()
{
    static TOpenDialogHandler h;
    return h;
}
} // namespace

TOpenDialogHandler SetOpenDialogHandler(TOpenDialogHandler h)
{
    // The previous handler is moved out before the new one is stored, so a caller such as a test
    // can put it back later.
    TOpenDialogHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

TOpenDialog::TOpenDialog(TComponent *AOwner) : TComponent(AOwner) {}

QStringList TOpenDialog::NameFilters() const
{
    QStringList out;
    // Pieces pair up as description then patterns, and the i + 1 bound drops a last description
    // that has no patterns; "Text|*.txt;*.log|All|*" gives "Text (*.txt *.log)" and "All (*)".
    const QStringList parts = filter_.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const String &p : parts[i + 1].split(u';'))
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        if (!patterns.isEmpty())
            out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return out;
}

String TOpenDialog::StartFolder() const
{
    if (!initialDir_.isEmpty())
        return initialDir_;
    // When FileName has no folder part, the dialog falls back to the current folder.
    const String dir = ExtractFileDir(fileName_);
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

bool TOpenDialog::Execute()
{
    // A handler answers in place of the dialog, so nothing is shown.
    if (handler())
        return handler()(this);
    // With no application or no real screen, nobody could answer a modal dialog, so it is treated
    // as cancelled.
    if (!QGuiApplication::instance() || QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return false;
    QFileDialog dialog(QApplication::activeWindow(), title_, StartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The descriptions show as written; the patterns are only for filtering.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = NameFilters();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1; a value outside 1..count leaves the dialog's own choice of
        // filter.
        if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
            dialog.selectNameFilter(filters[filterIndex_ - 1]);
    }
    if (!fileName_.isEmpty())
        dialog.selectFile(ExtractFileName(fileName_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = dialog.selectedFiles().constFirst();
    // The chosen filter is matched back by its text to a 1-based index; FilterIndex stays as it
    // was when no entry matches.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        filterIndex_ = static_cast<Integer>(chosen + 1);
    return true;
}

void RegisterFileDialogClasses()
{
    // The guard keeps the class from being registered twice when several callers ask.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterClass<TOpenDialog, TComponent>("TOpenDialog")
        .Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName, String())
        .Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, String())
        .Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, Integer(1))
        .Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir, String())
        .Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle, String());
}
