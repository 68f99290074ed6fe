// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TWordSwarmPrmStyler: a styler that keeps a look of the tag cloud as a list
// of "key=value" parameters, loads it from style files (".prm" by custom),
// applies it to every control linked to it whenever the list changes, and
// captures one from a control. Include this header to use it; it brings the
// styler base and the tag cloud with it.
//
// The base, TCustomWordSwarmStyler, lives with the tag cloud
// (components/wordswarm/WordSwarmStyler.h), since the control's Styler
// property and painting call it. This folder holds:
//   WordSwarmPrmStyler.cpp     the list, the style file, the change rule, AutoReload
//   WordSwarmPrmCodecs.h/.cpp  key lookup and the value codecs
//   WordSwarmPrmKeys.h/.cpp    the table of style keys (internal)
//   WordSwarmPrmApply.cpp      DoApplyStyle: a list into a control
//   WordSwarmPrmStore.cpp      StoreStyle: a control (or the template) into the list
//   WordSwarmPrmRegistration.cpp  published properties for form files
#include "components/prmstyler/WordSwarmPrmCodecs.h"
#include "components/wordswarm/WordSwarm.h"
#include "framework/core/StringList.h"
#include <memory>

class TFileWatcher;

class TWordSwarmPrmStyler : public TCustomWordSwarmStyler
{
public:
    explicit TWordSwarmPrmStyler(TComponent *AOwner);
    ~TWordSwarmPrmStyler() override;

    // After reading from a form: the file named by FileName is loaded again.
    void Loaded() override;

    // As the base, but a change of Params made while a style is being
    // applied (by an OnStyleApplied handler that edits the list or calls
    // StoreStyle) is applied once more after the outermost application
    // ends, and changes made during that one are not applied again.
    void ApplyStyle(TCustomWordSwarm *Control) override;
    // Writes Params into the control (null: only OnStyleApplied).
    void DoApplyStyle(TCustomWordSwarm *Control) override;
    // Replaces Params with the control's look, or (null) with the template;
    // as any change of Params, it is applied at once to every linked control.
    void StoreStyle(TCustomWordSwarm *Control) override;

    // The style, one "key=value" entry per line. Every change (one per
    // BeginUpdate / EndUpdate bracket) takes StyleName from the "_stylename"
    // entry and applies the style to every linked control. Writing copies
    // the given lines.
    TStringList *Params() const { return params_.get(); }
    void SetParams(TStrings *Value);
    // The style file Params was last loaded from. Writing another name loads
    // it; when that file does not exist the name becomes empty and Params
    // keeps its lines.
    const String &FileName() const { return fileName_; }
    void SetFileName(const String &Value);
    // Taken from "_stylename" on every change of Params; writing only stores.
    const String &StyleName() const { return styleName_; }
    void SetStyleName(const String &Value) { styleName_ = Value; }
    // While true, a change of the file named by FileName on disk loads it
    // again, once the file has been quiet for a moment; a file that is gone
    // or cannot be read then keeps the current style.
    bool AutoReload() const { return autoReload_; }
    void SetAutoReload(bool Value);
    // A change of the file has been seen and is still to be loaded.
    bool ReloadPending() const;

    // Replaces Params with the lines of the file (one change) and sets
    // FileName; false, changing nothing, when the name is empty or no such
    // file exists (a folder, a named pipe or a device is no style file). A file that exists but cannot be
    // read raises the file error, and Params keeps its lines.
    bool LoadFromFile(const String &FileName);

private:
    void ParamsChanged();
    void UpdateWatcher();
    void Reload();

    std::unique_ptr<TStringList> params_;
    String fileName_;
    String styleName_;
    bool autoReload_ = false;
    std::unique_ptr<TFileWatcher> watcher_;

    // Re-entry of the change rule from inside an application.
    Integer applyDepth_ = 0;
    bool reapplyPending_ = false;
    bool reapplying_ = false;
};

// Registers the styler classes with the published-property registry (form
// files), the tag cloud's included. Idempotent.
void RegisterWordSwarmPrmStylerClasses();
