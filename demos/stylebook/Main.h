// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The main window of the styles demo: the style files found in the folder
// "Styles" beside the program, listed by name in a keyword index, and three
// tag clouds (a large one, a small one and one of fixed columns) that share
// one parameter-list styler, so that a click on a style name restyles all
// three at once. Two check boxes leave out the size-related part of the
// styles and allow several tags to be selected.
//
// The window's layout lives in its form description (Main.form, built into
// the program); the constructor reads it and binds the fields below to the
// components of the same names. Everything else is event handlers.
#include "components/keyshelf/KeyShelf.h"
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/controls/Controls.h"
#include "framework/controls/DesignedForm.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/PropertyRegistry.h"
#include <array>

class TfrmMain : public TDesignedForm
{
public:
    explicit TfrmMain(TComponent *AOwner);

    // ---- components of the form
    TPanel *pLeft = nullptr;
    TKeyShelf *ksStyles = nullptr;
    TPanel *pOptions = nullptr;
    TBevel *Bevel1 = nullptr;
    TCheckBox *cbIgnoreDims = nullptr;
    TCheckBox *cbMultiSelect = nullptr;
    TSplitter *splLeft = nullptr;
    TPanel *Panel1 = nullptr;
    TWordSwarm *wordSwarm = nullptr;
    TSplitter *splBottom = nullptr;
    TPanel *pBottom = nullptr;
    TWordSwarm *wordSwarmSmall = nullptr;
    TSplitter *Splitter1 = nullptr;
    TWordSwarm *wordSwarmFixed = nullptr;
    TWordSwarmPrmStyler *wsStyler = nullptr;

    // ---- event handlers
    void FormCreate(TObject *Sender);
    void cbIgnoreDimsClick(TObject *Sender);
    void wordSwarmMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void wordSwarmTagClick(TObject *Sender, TWordSwarmItem *Item);
    void wsStylerStyleApplied(TObject *Sender);
    void ksStylesDblClick(TObject *Sender);
    void ksStylesTagClick(TObject *Sender, TWordSwarmItem *Item);

    // Fills the style index from the style files of the styles folder and
    // applies "Mustang" (or the first style). A file that cannot be read is
    // left out.
    void ListStyles();
    // Appends the full path of every file in Folder (ending in the path
    // delimiter) that matches "*.prm", in the order the file system lists
    // them; folders, named pipes and other special entries are no files.
    static void FindStyleFiles(const String &Folder, TStrings *List);

    // The folder the item file and the styles folder are read from: the
    // program's own folder unless set otherwise (tests point it elsewhere).
    const String &DataFolder() const { return dataFolder_; }
    void SetDataFolder(const String &Folder);
    // DataFolder + "Styles/".
    String StylesFolder() const;

    // The window caption, which is also the application title.
    static String WindowCaption();

protected:
    void BindFields() override;

private:
    // Handler table of the form description (OnClick = cbIgnoreDimsClick ...).
    THandlerTable handlers();
    // The three clouds: large, small, fixed columns.
    std::array<TWordSwarm *, 3> clouds() const { return {wordSwarm, wordSwarmSmall, wordSwarmFixed}; }
    // Loads the style file of an index item into the styler; false when the
    // file is gone (the styler then keeps its list).
    bool loadStyle(TWordSwarmItem *Item);

    String dataFolder_;
};
