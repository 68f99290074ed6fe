// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TTreeView over a QTreeWidget, with its nodes (TTreeNode) and their
// collection (TTreeNodes).
//
// Each node is backed by one item of the widget, which owns it: deleting a
// node deletes its item and with it the whole subtree, and clearing or
// freeing the tree frees every node. A node pointer is valid until its node
// (or an ancestor) is deleted.
//
// Selection is single: Selected is the one selected node (or null); Focused
// is the node with the keyboard caret, which normally is the selected one.
// OnChange follows every change of the selection, from the user and from
// code alike (Selected := a node, deleting the selected node, Clear), with
// the new selected node or null; nothing is raised while a form is loading.
//
// In form files the nodes are one property, Items.Outline: a string list
// with one line per node, in tree order, indented by one tab (or blank) per
// level below the roots - the outline text that trees also load from files.
//
// Sections: TTreeNode - TTreeNodes - TTreeView - registration
#include "framework/controls/WinControl.h"
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class TTreeNodes;
class TTreeView;

// ---------------------------------------------------------------- TTreeNode

class TTreeNode : public TPersistent
{
public:
    ~TTreeNode() override;

    TTreeNodes *Owner() const { return owner_; }
    TTreeView *TreeView() const;

    String Text() const;
    void SetText(const String &value);
    // Application data carried by the node (not owned).
    void *Data() const { return data_; }
    void SetData(void *value) { data_ = value; }

    // ---- place in the tree
    TTreeNode *Parent() const;
    // 0 for a root node.
    Integer Level() const;
    // Position among its siblings.
    Integer Index() const;
    // Position in the whole tree, counted in tree order (roots and their
    // subtrees one after the other).
    Integer AbsoluteIndex() const;
    // Number of children.
    Integer Count() const;
    bool HasChildren() const { return Count() > 0; }
    // Child Index; raises EListError outside 0..Count-1.
    TTreeNode *Item(Integer Index) const;
    TTreeNode *getFirstChild() const;
    TTreeNode *GetLastChild() const;
    TTreeNode *getNextSibling() const;
    TTreeNode *getPrevSibling() const;
    // The next node in tree order (first child, else next sibling, else the
    // next sibling of the nearest ancestor that has one), or null.
    TTreeNode *GetNext() const;
    bool IsFirstNode() const { return !Parent() && Index() == 0; }

    // ---- state
    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    // True selects the node (raising OnChange); false clears the selection
    // when this node holds it.
    void SetSelected(bool value);
    bool Focused() const;
    // Moves the keyboard caret to the node without changing the selection.
    void SetFocused(bool value);
    // Scrolls the tree (expanding the ancestors) so that the node shows.
    void MakeVisible();
    // The node's row (or, TextOnly, its text) in the tree's client
    // coordinates; empty when the node is not shown.
    TRect DisplayRect(bool TextOnly) const;

    // Deletes the node and its subtree.
    void Delete();

    // The widget item behind the node (framework and tests).
    QTreeWidgetItem *WidgetItem() const { return item_; }

private:
    friend class TTreeNodes;
    friend class TTreeNodeItem;
    TTreeNode(TTreeNodes *owner, QTreeWidgetItem *item) : owner_(owner), item_(item) {}

    TTreeNodes *owner_;
    QTreeWidgetItem *item_;
    void *data_ = nullptr;
};

// ---------------------------------------------------------------- TTreeNodes

class TTreeNodes : public TPersistent
{
public:
    explicit TTreeNodes(TTreeView *owner) : owner_(owner) {}

    TTreeView *Owner() const { return owner_; }

    // All nodes of the tree.
    Integer Count() const;
    // Node Index in tree order; raises EListError outside 0..Count-1.
    TTreeNode *Item(Integer Index) const;
    TTreeNode *operator[](Integer Index) const { return Item(Index); }
    TTreeNode *GetFirstNode() const;

    // A new last sibling of Sibling (a new last root node when null).
    TTreeNode *Add(TTreeNode *Sibling, const String &S);
    // A new first sibling of Sibling (first root node when null).
    TTreeNode *AddFirst(TTreeNode *Sibling, const String &S);
    // A new last (first) child of Parent (a root node when null).
    TTreeNode *AddChild(TTreeNode *Parent, const String &S);
    TTreeNode *AddChildFirst(TTreeNode *Parent, const String &S);
    // A new node right before Sibling among its siblings (the last root
    // node when null).
    TTreeNode *Insert(TTreeNode *Sibling, const String &S);
    void Delete(TTreeNode *Node);
    void Clear();

    // Holds back repainting while many nodes change.
    void BeginUpdate();
    void EndUpdate();

    // The nodes as outline text: one line per node in tree order, with one
    // tab per level in front. Setting it replaces every node; a line
    // indented deeper than one level below the line before it becomes a
    // child of that line's node, and empty lines are skipped.
    QStringList Outline() const;
    void SetOutline(const QStringList &Lines);

    void Assign(TPersistent *Source) override;

private:
    TTreeNode *insertItem(QTreeWidgetItem *parent, int index, const String &S);
    TTreeView *owner_;
    Integer updateCount_ = 0;
};

// ---------------------------------------------------------------- TTreeView

using TTVChangedEvent = std::function<void(TObject *Sender, TTreeNode *Node)>;

class TTreeView : public TWinControl
{
public:
    explicit TTreeView(TComponent *AOwner);
    ~TTreeView() override;

    TTreeNodes *Items() const { return items_.get(); }
    void SetItems(TTreeNodes *value) { items_->Assign(value); }
    // The selected node or null; setting it selects (and shows) the node, or
    // clears the selection for null. Raises OnChange when it changes.
    TTreeNode *Selected() const;
    void SetSelected(TTreeNode *value);
    // Expands (collapses) every node.
    void FullExpand();
    void FullCollapse();
    // With HideSelection the selection shows only while the tree has the
    // focus; without it an unfocused tree shows it in the button face
    // colour.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    // Horizontal step between levels, in pixels.
    Integer Indent() const { return indent_; }
    void SetIndent(Integer value);

    TTVChangedEvent OnChange() const { return onChange_; }
    void SetOnChange(TTVChangedEvent h) { onChange_ = std::move(h); }

    // The node at a client point, or null.
    TTreeNode *GetNodeAt(Integer X, Integer Y) const;

    QTreeWidget *TreeWidget() const;
    // The node of a widget item, or null.
    static TTreeNode *NodeOf(const QTreeWidgetItem *item);

protected:
    // Raises OnChange.
    virtual void Change(TTreeNode *Node);
    void CMFontChanged() override;
    void CMColorChanged() override;

private:
    friend class TTreeNodes;
    friend class TTreeViewReceiver;
    void selectionChanged();
    void updateColors();

    std::unique_ptr<TTreeNodes> items_;
    bool hideSelection_ = true;
    Integer indent_ = 19;
    TTVChangedEvent onChange_;
    std::unique_ptr<QObject> receiver_; // signals and focus changes of the widget
};

// ---------------------------------------------------------------- registration

// Registers TTreeView and TTreeNodes for form files. Idempotent.
void RegisterTreeViewClasses();
