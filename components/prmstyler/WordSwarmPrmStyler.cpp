// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The parameter-list styler: its list and the change rule, style files,
// re-entry from OnStyleApplied, and reloading a changed file.
//
// Sections: construction - the list and its change rule - style files -
// AutoReload
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/controls/FileWatcher.h"
#include "framework/core/Files.h"
#include "framework/core/SysUtils.h"
#include <QFileInfo>
#include <QScopedValueRollback>

// ---------------------------------------------------------------- construction

TWordSwarmPrmStyler::TWordSwarmPrmStyler(TComponent *AOwner)
    : TCustomWordSwarmStyler(AOwner), params_(std::make_unique<TStringList>())
{
    // A styler that exists can be written to a form file.
    RegisterWordSwarmPrmStylerClasses();
    params_->SetOnChange([this](TObject *) { ParamsChanged(); });
}

TWordSwarmPrmStyler::~TWordSwarmPrmStyler()
{
    // Marked first: the linked controls then leave the list without
    // touching it, and nothing is reloaded any more.
    Destroying();
    watcher_.reset();
    params_->SetOnChange(nullptr);
}

void TWordSwarmPrmStyler::Loaded()
{
    TCustomWordSwarmStyler::Loaded();
    if (!fileName_.isEmpty())
        LoadFromFile(fileName_);
}

// ---------------------------------------------------------------- the list and its change rule

void TWordSwarmPrmStyler::SetParams(TStrings *Value)
{
    if (Value != params_.get())
        params_->Assign(Value);
}

void TWordSwarmPrmStyler::ParamsChanged()
{
    styleName_ = Trim(TStyleParams::Value(*params_, QStringLiteral("_stylename")));
    if (ComponentState().Contains(csDestroying))
        return;
    if (applyDepth_ > 0) {
        // Inside an application (a handler of OnStyleApplied edits the
        // list): applied once more when the outermost application ends.
        if (!reapplying_)
            reapplyPending_ = true;
        return;
    }
    ApplyStyle(nullptr);
}

void TWordSwarmPrmStyler::ApplyStyle(TCustomWordSwarm *Control)
{
    ++applyDepth_;
    try {
        TCustomWordSwarmStyler::ApplyStyle(Control);
    } catch (...) {
        if (--applyDepth_ == 0)
            reapplyPending_ = false;
        throw;
    }
    if (--applyDepth_ > 0 || !reapplyPending_ || reapplying_)
        return;
    reapplyPending_ = false;
    const QScopedValueRollback reapplying(reapplying_, true);
    ApplyStyle(nullptr);
}

// ---------------------------------------------------------------- style files

namespace {

// A style file is a file (or a link to one): a folder, a named pipe or a
// device is none, and reading a pipe would give whatever a writer sends, or
// nothing.
bool IsStyleFile(const String &FileName)
{
    return !FileName.isEmpty() && FileExists(FileName) && QFileInfo(FileName).isFile();
}

} // namespace

bool TWordSwarmPrmStyler::LoadFromFile(const String &FileName)
{
    if (!IsStyleFile(FileName))
        return false;
    // Read in full first: a file that fails half-way leaves Params as it was.
    TStringList lines;
    lines.LoadFromFile(FileName);
    const String name = FileName;
    params_->Assign(&lines);
    const bool renamed = name != fileName_;
    fileName_ = name;
    if (renamed)
        UpdateWatcher();
    return true;
}

void TWordSwarmPrmStyler::SetFileName(const String &Value)
{
    if (Value == fileName_)
        return;
    if (!LoadFromFile(Value)) {
        fileName_.clear();
        UpdateWatcher();
    }
}

// ---------------------------------------------------------------- AutoReload

void TWordSwarmPrmStyler::SetAutoReload(bool Value)
{
    if (Value == autoReload_)
        return;
    autoReload_ = Value;
    UpdateWatcher();
}

bool TWordSwarmPrmStyler::ReloadPending() const
{
    return watcher_ && watcher_->Pending();
}

void TWordSwarmPrmStyler::UpdateWatcher()
{
    if (!autoReload_ || fileName_.isEmpty() || ComponentState().Contains(csDestroying)) {
        watcher_.reset();
        return;
    }
    if (!watcher_) {
        watcher_ = std::make_unique<TFileWatcher>(nullptr);
        watcher_->SetOnChange([this](TObject *) { Reload(); });
    }
    if (watcher_->FileName() != fileName_)
        watcher_->SetFileName(fileName_);
}

void TWordSwarmPrmStyler::Reload()
{
    // A file deleted, replaced by something that is no file, or caught while
    // it cannot be read, keeps the current style and the name: the next
    // change of the file is loaded again.
    if (!IsStyleFile(fileName_))
        return;
    TStringList lines;
    try {
        lines.LoadFromFile(fileName_);
    } catch (const Exception &) {
        return;
    }
    params_->Assign(&lines);
}
