// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The main window of the path label demo: a tree of products and services
// on the left; on the right the path label showing the selected node's path,
// a content label, and a combo box that picks the delimiter style.
// Selecting a node shows its path; clicking a segment of the path selects
// the node of that segment.
//
// The window's layout, the tree's nodes included, lives in its form
// description (Main.form, built into the program); the constructor reads it
// and binds the fields below to the components of the same names.
#include "components/wayline/WaylineLabel.h"
#include "framework/controls/Controls.h"
#include "framework/controls/DesignedForm.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/PropertyRegistry.h"

class TfrmMain : public TDesignedForm
{
public:
    explicit TfrmMain(TComponent *AOwner);

    // ---- components of the form
    TPanel *pLeft = nullptr;
    TTreeView *tvTree = nullptr;
    TSplitter *Splitter1 = nullptr;
    TPanel *pMain = nullptr;
    TPanel *pPath = nullptr;
    TWaylineLabel *lbPath = nullptr;
    TBevel *Bevel2 = nullptr;
    TLabel *lbContent = nullptr;
    TPanel *pOptions = nullptr;
    TBevel *Bevel1 = nullptr;
    TLabel *Label1 = nullptr;
    TComboBox *cbWaylineDelim = nullptr;

    // ---- event handlers
    void FormCreate(TObject *Sender);
    void tvTreeChange(TObject *Sender, TTreeNode *Node);
    void lbPathPathClick(TObject *Sender, const String &Path, const TRect &aRect);
    void cbWaylineDelimChange(TObject *Sender);
    void lbContentMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

    // The path of a node from its root: the texts joined by Delimiter, none
    // at either end; empty for no node.
    static String NodePath(TTreeNode *Node, const String &Delimiter);
    // The first child of Parent (a root node for no parent) whose text is
    // Text, ignoring case; null when none is.
    TTreeNode *FindChild(TTreeNode *Parent, const String &Text) const;

    // The window caption.
    static String WindowCaption();

protected:
    void BindFields() override;

private:
    // Handler table of the form description (OnChange = tvTreeChange ...).
    THandlerTable handlers();
};
