// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The main window of the keyword index demo: a document in a rich text box
// between a keyword index (TKeyShelf, left) and a vertical tag cloud used as
// a list of keywords with a large initial above each letter (right).
// Clicking a keyword in either selects its next occurrence in the document.
//
// The window's layout lives in its form description (Main.form, built into
// the program); the constructor reads it and binds the fields below to the
// components of the same names. Everything else is event handlers.
#include "components/keyshelf/KeyShelf.h"
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Controls.h"
#include "framework/controls/DesignedForm.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/PropertyRegistry.h"

class TfrmMain : public TDesignedForm
{
public:
    explicit TfrmMain(TComponent *AOwner);

    // ---- components of the form
    TPanel *pTop = nullptr;
    TLabel *Label1 = nullptr;
    TButton *sbOpenFile = nullptr;
    TButton *sbParse = nullptr;
    TBevel *Bevel1 = nullptr;
    TCheckBox *cbCustomLabels = nullptr;
    TCheckBox *cbShowPageNumbs = nullptr;
    TCheckBox *cbPageBtns = nullptr;
    TBevel *Bevel2 = nullptr;
    TRadioGroup *rgLabelsPos = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TPanel *pLeft = nullptr;
    TKeyShelf *ksABC = nullptr;
    TSplitter *splLeft = nullptr;
    TRichEdit *reDoc = nullptr;
    TSplitter *splRight = nullptr;
    TScrollBox *ScrollBox = nullptr;
    TWordSwarm *wordSwarm = nullptr;
    TOpenDialog *odFile = nullptr;

    // ---- event handlers and the operations they share
    void FormCreate(TObject *Sender);
    void LoadDocument(const String &FileName);
    void ParseDocument(TObject *Sender);
    void sbOpenFileClick(TObject *Sender);
    void ksABCTagClick(TObject *Sender, TWordSwarmItem *Item);
    void wordSwarmTagPositioning(TObject *Sender, TWordSwarmItem *Item, Integer CWidth, Integer CHeight,
                                 const TRect &PageRect, Integer &x, Integer &y, TTagItemBreakKind &BreakKind);
    void wordSwarmAdvancedCustomDrawItem(TObject *Sender, TCanvas *TargetCanvas, TWordSwarmItem *Item,
                                         TRect TextRect, TRect &FrameRect, TRect &ItemRect,
                                         Cardinal &TextFlags, bool &DefaultDraw);
    void cbCustomLabelsClick(TObject *Sender);
    void cbShowPageNumbsClick(TObject *Sender);
    void cbPageBtnsClick(TObject *Sender);
    void rgLabelsPosClick(TObject *Sender);
    void pLeftResize(TObject *Sender);
    void ScrollBoxResize(TObject *Sender);
    void FormMouseWheel(TObject *Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos,
                        bool &Handled);

    // The file the window opens with: "WordSwarm for VCL.rtf" in the data
    // folder.
    static String StartDocumentName();
    // The folder the start document is read from: the program's own folder
    // unless set otherwise (tests point it elsewhere before OnCreate runs).
    const String &DataFolder() const { return dataFolder_; }
    void SetDataFolder(const String &Folder);

    // The window caption, which is also the application title.
    static String WindowCaption();

protected:
    void BindFields() override;

private:
    THandlerTable handlers();
    // One fixed column while the control is narrow, the designed columns
    // again once it is wide enough.
    static void fitColumns(TCustomWordSwarm *Control);

    String dataFolder_;
};
