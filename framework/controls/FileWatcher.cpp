// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/FileWatcher.h"
#include "framework/controls/Application.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {

// What a folder notice is compared against: a file put in place by a rename
// or written anew differs in one of these from the one seen before.
String Signature(const String &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return String();
    return QStringLiteral("%1/%2/%3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

} // namespace

TFileWatcher::TFileWatcher(TComponent *AOwner)
    : TComponent(AOwner), watcher_(std::make_unique<QFileSystemWatcher>()),
      timer_(std::make_unique<TTimer>(nullptr))
{
    timer_->SetEnabled(false);
    timer_->SetInterval(delay_);
    timer_->SetOnTimer([this](TObject *) { Fire(); });
    QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, watcher_.get(),
                     [this](const QString &) { FileNotice(); });
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(),
                     [this](const QString &) { FolderNotice(); });
}

TFileWatcher::~TFileWatcher()
{
    Destroying();
    timer_->SetEnabled(false);
    watcher_.reset();
}

void TFileWatcher::SetFileName(const String &Value)
{
    fileName_ = Value;
    timer_->SetEnabled(false);
    if (Value.isEmpty()) {
        path_.clear();
        folder_.clear();
    } else {
        const QFileInfo info(Value);
        path_ = info.absoluteFilePath();
        folder_ = info.absolutePath();
    }
    Rearm();
}

void TFileWatcher::SetDelay(Cardinal Value)
{
    delay_ = Value;
    timer_->SetInterval(Value);
}

// Watches the file as it is now (a renamed-over file is a new one to the
// system's watch) and its folder, and notes how the file looks.
void TFileWatcher::Rearm()
{
    const QStringList old = watcher_->files() + watcher_->directories();
    if (!old.isEmpty())
        watcher_->removePaths(old);
    signature_ = Signature(path_);
    if (path_.isEmpty())
        return;
    if (QFileInfo(folder_).isDir())
        watcher_->addPath(folder_);
    if (QFileInfo::exists(path_))
        watcher_->addPath(path_);
}

void TFileWatcher::Restart()
{
    // Setting Enabled anew starts the count again.
    timer_->SetEnabled(false);
    timer_->SetEnabled(true);
}

void TFileWatcher::FileNotice()
{
    // A file removed or renamed over drops out of the system's watch; it is
    // watched again when it is back.
    if (!watcher_->files().contains(path_) && QFileInfo::exists(path_))
        watcher_->addPath(path_);
    Restart();
}

void TFileWatcher::FolderNotice()
{
    // Other files of the folder change it too; only a new look of this file
    // counts.
    const String now = Signature(path_);
    if (now == signature_)
        return;
    signature_ = now;
    if (watcher_->files().contains(path_))
        watcher_->removePath(path_);
    if (!now.isEmpty())
        watcher_->addPath(path_);
    Restart();
}

void TFileWatcher::Fire()
{
    timer_->SetEnabled(false);
    signature_ = Signature(path_);
    if (!watcher_->files().contains(path_) && QFileInfo::exists(path_))
        watcher_->addPath(path_);
    if (!onChange_ || ComponentState().Contains(csDestroying))
        return;
    try {
        onChange_(this);
    } catch (const std::exception &e) {
        if (Application)
            Application->HandleException(e);
    }
}
