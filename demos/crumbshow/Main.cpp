// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label demo's main window: its event handlers.
//
// Sections: construction - start-up - tree and path - delimiter style and
// font size
#include "demos/crumbshow/Main.h"
#include "framework/core/SysUtils.h"
#include <algorithm>

// ---------------------------------------------------------------- construction

String TfrmMain::WindowCaption()
{
    return QStringLiteral("TWaylineLabel - path label demo");
}

TfrmMain::TfrmMain(TComponent *AOwner) : TDesignedForm(AOwner)
{
    RegisterStdControls();
    RegisterWaylineClasses();
    ReadDesign(QStringLiteral(":/crumbshow/Main.form"), handlers());
}

THandlerTable TfrmMain::handlers()
{
    THandlerTable h;
    h.Add("FormCreate", this, &TfrmMain::FormCreate)
        .Add("tvTreeChange", this, &TfrmMain::tvTreeChange)
        .Add("lbPathPathClick", this, &TfrmMain::lbPathPathClick)
        .Add("cbWaylineDelimChange", this, &TfrmMain::cbWaylineDelimChange)
        .Add("lbContentMouseDown", this, &TfrmMain::lbContentMouseDown);
    return h;
}

void TfrmMain::BindFields()
{
    BindComponent(pLeft, "pLeft");
    BindComponent(tvTree, "tvTree");
    BindComponent(Splitter1, "Splitter1");
    BindComponent(pMain, "pMain");
    BindComponent(pPath, "pPath");
    BindComponent(lbPath, "lbPath");
    BindComponent(Bevel2, "Bevel2");
    BindComponent(lbContent, "lbContent");
    BindComponent(pOptions, "pOptions");
    BindComponent(Bevel1, "Bevel1");
    BindComponent(Label1, "Label1");
    BindComponent(cbWaylineDelim, "cbWaylineDelim");
}

// ---------------------------------------------------------------- start-up

void TfrmMain::FormCreate(TObject *)
{
    // The children that take the form's font follow it to the desktop font;
    // the path label then keeps that font in its own colour.
    SetDesktopFont(true);
    lbPath->Font()->SetColor(clNavy);
    tvTree->FullExpand();
}

// ---------------------------------------------------------------- tree and path

String TfrmMain::NodePath(TTreeNode *Node, const String &Delimiter)
{
    if (!Node)
        return String();
    String path = Node->Text();
    for (TTreeNode *n = Node->Parent(); n; n = n->Parent())
        path = n->Text() + Delimiter + path;
    return path;
}

TTreeNode *TfrmMain::FindChild(TTreeNode *Parent, const String &Text) const
{
    TTreeNode *n = Parent ? Parent->getFirstChild() : tvTree->Items()->GetFirstNode();
    for (; n; n = n->getNextSibling())
        if (AnsiSameText(n->Text(), Text))
            return n;
    return nullptr;
}

void TfrmMain::tvTreeChange(TObject *, TTreeNode *Node)
{
    lbPath->SetCaption(NodePath(Node, lbPath->PathDelimiter()));
    if (Node)
        lbContent->SetCaption(QStringLiteral("Currently selected node: \r\n") + Node->Text());
    else
        lbContent->SetCaption(QStringLiteral("No item selected!"));
}

void TfrmMain::lbPathPathClick(TObject *, const String &, const TRect &)
{
    // Walks the segments down the tree up to the clicked one; a segment that
    // matches no child ends the walk at the deepest node found.
    TTreeNode *node = nullptr;
    for (Integer i = 0; i <= lbPath->HoverIndex(); ++i) {
        TTreeNode *child = FindChild(node, lbPath->Segments(i));
        if (!child)
            break;
        node = child;
    }
    if (!node)
        return;
    tvTree->SetSelected(node);
    node->SetFocused(true);
}

// ---------------------------------------------------------------- delimiter style and font size

void TfrmMain::cbWaylineDelimChange(TObject *)
{
    String delimiter = cbWaylineDelim->Text();
    if (AnsiSameText(delimiter, QStringLiteral("Arrow")))
        delimiter = QStringLiteral("a");
    if (delimiter.size() <= 2)
        delimiter = QStringLiteral("  ") + delimiter + QStringLiteral("  ");
    lbPath->SetWaylineDelimiter(delimiter);
}

void TfrmMain::lbContentMouseDown(TObject *, TMouseButton Button, TShiftState, Integer, Integer)
{
    // A size of 0 would mean the default size: the text would jump back to
    // full size after shrinking. One point is the smallest.
    const Integer size = lbPath->Font()->Size();
    lbPath->Font()->SetSize(Button == mbLeft ? size + 1 : std::max(1, size - 1));
}
