// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TFileWatcher: tells when one file on disk changes. Editors save in several
// steps (truncate and write, or write a new file and rename it over the old
// one), so the notices of the file system are gathered: OnChange is raised
// once, Delay milliseconds after the last of them, on the GUI thread.
//
// The file and its folder are both watched: a file replaced by a rename, or
// deleted and written again, is picked up again as soon as it is back. A
// file that does not exist yet is waited for through its folder. An
// exception from the handler goes to the application's exception handler,
// as for any other event raised from the event loop.
#include "framework/controls/Timer.h"
#include "framework/core/Classes.h"
#include <memory>

class QFileSystemWatcher;

class TFileWatcher : public TComponent
{
public:
    explicit TFileWatcher(TComponent *AOwner);
    ~TFileWatcher() override;

    // The watched file; empty watches nothing. Setting a name (even the
    // same one) starts afresh and drops a change that is still waiting.
    const String &FileName() const { return fileName_; }
    void SetFileName(const String &Value);
    // Quiet time after the last notice before OnChange, in milliseconds.
    Cardinal Delay() const { return delay_; }
    void SetDelay(Cardinal Value);
    // A change has been seen and OnChange is still to come.
    bool Pending() const { return timer_->Enabled(); }

    const TNotifyEvent &OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent &Value) { onChange_ = Value; }

private:
    void Rearm();
    void Restart();
    void FileNotice();
    void FolderNotice();
    void Fire();

    String fileName_;
    String path_;      // absolute form of fileName_
    String folder_;    // its folder
    String signature_; // size and times of the file when last looked at
    Cardinal delay_ = 200;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::unique_ptr<TTimer> timer_;
    TNotifyEvent onChange_;
};
