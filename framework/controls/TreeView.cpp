// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TTreeView, TTreeNodes and TTreeNode over a QTreeWidget.
//
// Sections: node items and the receiver - TTreeNode - TTreeNodes -
// TTreeView - registration
#include "framework/controls/TreeView.h"
#include "framework/controls/ControlsRegistry.h"
#include "framework/core/UpdateBracket.h"
#include "framework/graphics/QtConvert.h"
#include "framework/streaming/PropertyRegistry.h"
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// ---------------------------------------------------------------- node items and the receiver

// The widget item behind a node. The item owns its node: whatever deletes
// the item (deleting an ancestor, clearing the widget, freeing the tree)
// frees the node, and freeing the node deletes the item.
class TTreeNodeItem final : public QTreeWidgetItem
{
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    TTreeNodeItem() : QTreeWidgetItem(ItemType) {}
    // Points back to the node and is cleared by the node's own destructor before it deletes the
    // item, so each side frees the other at most once. A null node means the item is going away on
    // its node's behalf.
    ~TTreeNodeItem() override
    {
        // The node's item_ is cleared first, so the node's destructor does not try to take out and
        // delete this item a second time.
        if (node) {
            node->item_ = nullptr;
            delete node;
        }
    }
    // NodeOf reads this field only after checking ItemType, so items of another type never reach
    // it.
    TTreeNode *node = nullptr;
};

// Context of the widget's signals, and watcher of its focus changes (which
// switch the selection colours). It goes first when the tree is freed.
class TTreeViewReceiver : public QObject
{
public:
    explicit TTreeViewReceiver(TTreeView *tree) : tree_(tree) {}
    // Any focus change re-runs updateColors. Returning false lets the event go on to the widget as
    // usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            tree_->updateColors();
        return false;
    }

private:
    TTreeView *tree_;
};

namespace {

// Takes an item out of its widget (or parent item), so that the selection
// settles while every node is still whole.
void takeOut(QTreeWidgetItem *item)
{
    // An item with a parent item is removed from it; a root item is found by its index among the
    // top-level items. An item in neither place is left as it is.
    if (QTreeWidgetItem *parent = item->parent()) {
        parent->removeChild(item);
    } else if (QTreeWidget *tree = item->treeWidget()) {
        const int index = tree->indexOfTopLevelItem(item);
        if (index >= 0)
            tree->takeTopLevelItem(index);
    }
}

// Counts the ancestors: a root gives 0, its child 1, a grandchild 2.
Integer levelOf(const QTreeWidgetItem *item)
{
    Integer level = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}

} // namespace

// ---------------------------------------------------------------- TTreeNode

TTreeNode::~TTreeNode()
{
    // Clearing item->node before the delete keeps the item's destructor from deleting this node
    // again. Taking the item out before deleting it lets the widget update its selection while the
    // node still exists.
    if (item_) {
        auto *item = static_cast<TTreeNodeItem *>(item_);
        item->node = nullptr;
        item_ = nullptr;
        takeOut(item);
        delete item;
    }
}

TTreeView *TTreeNode::TreeView() const
{
    return owner_->Owner();
}

String TTreeNode::Text() const
{
    return item_->text(0);
}

void TTreeNode::SetText(const String &value)
{
    if (value != item_->text(0))
        item_->setText(0, value);
}

TTreeNode *TTreeNode::Parent() const
{
    return TTreeView::NodeOf(item_->parent());
}

Integer TTreeNode::Level() const
{
    return levelOf(item_);
}

Integer TTreeNode::Index() const
{
    // A root item has no parent item, so its index comes from the widget's top-level list.
    if (QTreeWidgetItem *parent = item_->parent())
        return parent->indexOfChild(item_);
    return TreeView()->TreeWidget()->indexOfTopLevelItem(item_);
}

Integer TTreeNode::AbsoluteIndex() const
{
    Integer n = 0;
    // Walks every item in tree order, counting up to this one. It costs time in proportion to the
    // tree's size and gives -1 if the item is not in the widget.
    for (QTreeWidgetItemIterator it(TreeView()->TreeWidget()); *it; ++it, ++n)
        if (*it == item_)
            return n;
    return -1;
}

Integer TTreeNode::Count() const
{
    return item_->childCount();
}

TTreeNode *TTreeNode::Item(Integer Index) const
{
    // IndexError raises EListError, so the child lookup runs only for 0..Count-1.
    if (Index < 0 || Index >= Count())
        TList::IndexError(Index);
    return TTreeView::NodeOf(item_->child(Index));
}

TTreeNode *TTreeNode::getFirstChild() const
{
    // child(0) is null when there are no children, and NodeOf turns that into a null node.
    return TTreeView::NodeOf(item_->child(0));
}

TTreeNode *TTreeNode::GetLastChild() const
{
    // With no children this asks for child(-1), which is null, so the result is null.
    return TTreeView::NodeOf(item_->child(item_->childCount() - 1));
}

TTreeNode *TTreeNode::getNextSibling() const
{
    const Integer i = Index();
    // One past the last sibling gives a null item, and so a null node.
    if (QTreeWidgetItem *parent = item_->parent())
        return TTreeView::NodeOf(parent->child(i + 1));
    return TTreeView::NodeOf(TreeView()->TreeWidget()->topLevelItem(i + 1));
}

TTreeNode *TTreeNode::getPrevSibling() const
{
    const Integer i = Index();
    // The first sibling (index 0) has no previous one. The check also keeps the index from going
    // negative.
    if (i <= 0)
        return nullptr;
    if (QTreeWidgetItem *parent = item_->parent())
        return TTreeView::NodeOf(parent->child(i - 1));
    return TTreeView::NodeOf(TreeView()->TreeWidget()->topLevelItem(i - 1));
}

TTreeNode *TTreeNode::GetNext() const
{
    if (TTreeNode *child = getFirstChild())
        return child;
    // Starting at this node, the first node up the chain that has a next sibling gives the answer.
    // A last node in tree order runs out of ancestors and gives null.
    for (const TTreeNode *n = this; n; n = n->Parent())
        if (TTreeNode *sibling = n->getNextSibling())
            return sibling;
    return nullptr;
}

bool TTreeNode::Expanded() const
{
    return item_->isExpanded();
}

void TTreeNode::SetExpanded(bool value)
{
    item_->setExpanded(value);
}

void TTreeNode::Expand(bool Recurse)
{
    // The node expands before its children. The recursion goes as deep as the subtree and re-reads
    // Count on each pass.
    item_->setExpanded(true);
    if (Recurse)
        for (Integer i = 0; i < Count(); ++i)
            Item(i)->Expand(true);
}

void TTreeNode::Collapse(bool Recurse)
{
    item_->setExpanded(false);
    if (Recurse)
        for (Integer i = 0; i < Count(); ++i)
            Item(i)->Collapse(true);
}

bool TTreeNode::Selected() const
{
    return item_->isSelected();
}

void TTreeNode::SetSelected(bool value)
{
    // Selecting goes through the view, so OnChange is raised and the node is scrolled into view.
    // Deselecting a node that is not selected does nothing.
    if (value)
        TreeView()->SetSelected(this);
    else if (Selected())
        TreeView()->SetSelected(nullptr);
}

bool TTreeNode::Focused() const
{
    return TreeView()->TreeWidget()->currentItem() == item_;
}

void TTreeNode::SetFocused(bool value)
{
    QTreeWidget *tree = TreeView()->TreeWidget();
    // NoUpdate moves the current item without selecting or deselecting anything.
    if (value)
        tree->setCurrentItem(item_, 0, QItemSelectionModel::NoUpdate);
    else if (Focused())
        tree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

void TTreeNode::MakeVisible()
{
    for (QTreeWidgetItem *p = item_->parent(); p; p = p->parent())
        p->setExpanded(true);
    TreeView()->TreeWidget()->scrollToItem(item_);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const
{
    QTreeWidget *tree = TreeView()->TreeWidget();
    QRect r = tree->visualItemRect(item_);
    // The widget gives an empty rectangle when the item has no visible row, for example under a
    // collapsed ancestor.
    if (r.isEmpty())
        return TRect{};
    if (TextOnly) {
        // The width becomes the text's advance plus a margin on each side. With a focus-frame
        // margin of 1, the margin is 2, so a 40-pixel text gives a width of 44. The left edge and
        // the height stay those of the row.
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        r.setWidth(tree->fontMetrics().horizontalAdvance(Text()) + 2 * margin);
    }
    // The item rectangle is in viewport coordinates. Shifting it by the viewport's offset inside
    // the tree puts it in the tree's client coordinates.
    r.translate(tree->viewport()->mapTo(tree, QPoint(0, 0)));
    return FromQRect(r);
}

void TTreeNode::Delete()
{
    // This frees the item and the whole subtree, so this pointer and those of all descendants
    // become invalid.
    delete this;
}

// ---------------------------------------------------------------- TTreeNodes

Integer TTreeNodes::Count() const
{
    Integer n = 0;
    // There is no stored count: every call walks the whole tree.
    for (QTreeWidgetItemIterator it(owner_->TreeWidget()); *it; ++it)
        ++n;
    return n;
}

TTreeNode *TTreeNodes::Item(Integer Index) const
{
    if (Index >= 0) {
        Integer n = 0;
        for (QTreeWidgetItemIterator it(owner_->TreeWidget()); *it; ++it, ++n)
            if (n == Index)
                return TTreeView::NodeOf(*it);
    }
    // Reached for a negative Index or one at or past the end.
    TList::IndexError(Index);
}

TTreeNode *TTreeNodes::GetFirstNode() const
{
    return TTreeView::NodeOf(owner_->TreeWidget()->topLevelItem(0));
}

TTreeNode *TTreeNodes::insertItem(QTreeWidgetItem *parent, int index, const String &S)
{
    // The node is linked to its item before the item joins the widget, so NodeOf already finds the
    // node once it is inserted.
    auto *item = new TTreeNodeItem;
    item->setText(0, S);
    auto *node = new TTreeNode(this, item);
    item->node = node;
    if (parent)
        parent->insertChild(index, item);
    else
        owner_->TreeWidget()->insertTopLevelItem(index, item);
    return node;
}

namespace {
void checkOwner(const TTreeNode *node, const TTreeNodes *nodes)
{
    // A null node passes, which is how the Add family means the root level.
    if (node && node->Owner() != nodes)
        throw EInvalidOperation(QStringLiteral("The node belongs to another tree"));
}
} // namespace

TTreeNode *TTreeNodes::Add(TTreeNode *Sibling, const String &S)
{
    checkOwner(Sibling, this);
    // The new node goes last among Sibling's siblings. With a null Sibling it goes last among the
    // roots.
    QTreeWidgetItem *parent = Sibling ? Sibling->item_->parent() : nullptr;
    const int end = parent ? parent->childCount() : owner_->TreeWidget()->topLevelItemCount();
    return insertItem(parent, end, S);
}

TTreeNode *TTreeNodes::AddFirst(TTreeNode *Sibling, const String &S)
{
    checkOwner(Sibling, this);
    return insertItem(Sibling ? Sibling->item_->parent() : nullptr, 0, S);
}

TTreeNode *TTreeNodes::AddChild(TTreeNode *Parent, const String &S)
{
    if (!Parent)
        return Add(nullptr, S);
    checkOwner(Parent, this);
    // AddChild with a null parent falls back to Add, which appends a root node.
    return insertItem(Parent->item_, Parent->item_->childCount(), S);
}

TTreeNode *TTreeNodes::AddChildFirst(TTreeNode *Parent, const String &S)
{
    checkOwner(Parent, this);
    return insertItem(Parent ? Parent->item_ : nullptr, 0, S);
}

TTreeNode *TTreeNodes::Insert(TTreeNode *Sibling, const String &S)
{
    if (!Sibling)
        return Add(nullptr, S);
    checkOwner(Sibling, this);
    // Inserting at Sibling's index puts the new node in that place and moves Sibling one along.
    return insertItem(Sibling->item_->parent(), Sibling->Index(), S);
}

void TTreeNodes::Delete(TTreeNode *Node)
{
    checkOwner(Node, this);
    delete Node;
}

void TTreeNodes::Clear()
{
    // The widget clears its selection first (OnChange sees no node), then
    // deletes the items, which free their nodes.
    owner_->TreeWidget()->clear();
}

void TTreeNodes::BeginUpdate()
{
    // Calls nest. Only the outermost BeginUpdate turns repainting off, and only the matching last
    // EndUpdate turns it back on. An unmatched EndUpdate is ignored.
    if (updateCount_++ == 0)
        owner_->TreeWidget()->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        owner_->TreeWidget()->setUpdatesEnabled(true);
}

QStringList TTreeNodes::Outline() const
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(owner_->TreeWidget()); *it; ++it)
        lines.append(String(levelOf(*it), QLatin1Char('\t')) + (*it)->text(0));
    return lines;
}

void TTreeNodes::SetOutline(const QStringList &Lines)
{
    // Repainting stays off while the whole tree is rebuilt.
    TUpdateBracket bracket(this);
    Clear();
    // The last node read at each level: a line's parent is the last
    // node one level up.
    std::vector<TTreeNode *> last;
    for (const String &line : Lines) {
        qsizetype indent = 0;
        // Each tab or blank counts as one level. A line made only of these is skipped.
        while (indent < line.size() &&
               (line[indent] == QLatin1Char('\t') || line[indent] == QLatin1Char(' ')))
            ++indent;
        if (indent == line.size())
            continue;
        // Clamping stops a line from going more than one level below the line before it. For
        // example, after "A" and "\tB", the line "\t\t\tC" has an indent of 3 but last holds 2
        // nodes, so C goes at level 2 under B.
        const size_t level = std::min(static_cast<size_t>(indent), last.size());
        TTreeNode *node = AddChild(level > 0 ? last[level - 1] : nullptr, line.mid(indent));
        // Entries deeper than the new node are dropped, so later lines can only attach to nodes on
        // its path.
        last.resize(level);
        last.push_back(node);
    }
    bracket.End();
}

void TTreeNodes::Assign(TPersistent *Source)
{
    if (auto *other = dynamic_cast<TTreeNodes *>(Source)) {
        // Assigning a collection to itself is skipped, since Clear would otherwise wipe the source
        // before it is read.
        if (other != this)
            SetOutline(other->Outline());
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------- TTreeView

TTreeView::TTreeView(TComponent *AOwner)
    : TWinControl(AOwner, new QTreeWidget), items_(std::make_unique<TTreeNodes>(this)),
      receiver_(std::make_unique<TTreeViewReceiver>(this))
{
    SetParentColor(false);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    QTreeWidget *t = TreeWidget();
    t->setColumnCount(1);
    t->setHeaderHidden(true);
    // With single selection, Selected and OnChange only ever deal with one node.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setIndentation(indent_);
    t->setFont(Font()->Handle());
    updateColors();
    t->installEventFilter(receiver_.get());
    // The receiver is the connection's context, so the connection ends when the receiver is freed.
    QObject::connect(t, &QTreeWidget::itemSelectionChanged, receiver_.get(),
                     [this] { Guarded([&] { selectionChanged(); }); });
}

TTreeView::~TTreeView()
{
    Destroying();
    // Nothing the widget reports while its items go reaches the control.
    receiver_.reset();
    // Signals are blocked while clear deletes the items, which in turn free every node.
    const QSignalBlocker block(TreeWidget());
    TreeWidget()->clear();
}

QTreeWidget *TTreeView::TreeWidget() const
{
    return static_cast<QTreeWidget *>(Widget());
}

TTreeNode *TTreeView::NodeOf(const QTreeWidgetItem *item)
{
    // Items of any other type, and null, map to no node.
    if (!item || item->type() != TTreeNodeItem::ItemType)
        return nullptr;
    return static_cast<const TTreeNodeItem *>(item)->node;
}

TTreeNode *TTreeView::Selected() const
{
    const QList<QTreeWidgetItem *> selected = TreeWidget()->selectedItems();
    return selected.isEmpty() ? nullptr : NodeOf(selected.first());
}

void TTreeView::SetSelected(TTreeNode *value)
{
    QTreeWidget *t = TreeWidget();
    if (!value) {
        t->clearSelection();
        return;
    }
    // A node of another tree is ignored. Making the node current also selects it in single
    // selection, which raises itemSelectionChanged and so OnChange.
    if (value->Owner() != items_.get())
        return;
    t->setCurrentItem(value->WidgetItem());
    value->MakeVisible();
}

void TTreeView::FullExpand()
{
    TreeWidget()->expandAll();
}

void TTreeView::FullCollapse()
{
    TreeWidget()->collapseAll();
}

void TTreeView::SetHideSelection(bool value)
{
    if (value == hideSelection_)
        return;
    hideSelection_ = value;
    updateColors();
}

void TTreeView::SetIndent(Integer value)
{
    // Negative values become 0.
    value = std::max(0, value);
    if (value == indent_)
        return;
    indent_ = value;
    TreeWidget()->setIndentation(value);
}

TTreeNode *TTreeView::GetNodeAt(Integer X, Integer Y) const
{
    QTreeWidget *t = TreeWidget();
    // The point is in the tree's client coordinates, but itemAt expects viewport coordinates.
    return NodeOf(t->itemAt(t->viewport()->mapFrom(t, QPoint(X, Y))));
}

void TTreeView::Change(TTreeNode *Node)
{
    if (onChange_)
        onChange_(this, Node);
}

void TTreeView::selectionChanged()
{
    // Selection changes made while a form is loading or the control is being destroyed raise no
    // OnChange.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
        return;
    Change(Selected());
}

void TTreeView::updateColors()
{
    QTreeWidget *t = TreeWidget();
    QPalette pal = t->palette();
    const QColor base = ColorToQColor(Color());
    const QColor text = ColorToQColor(Font()->Color());
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    QColor highlight = ColorToQColor(clHighlight);
    QColor highlightText = ColorToQColor(clHighlightText);
    // An unfocused tree either paints the selection in its own base and text colours, making it
    // invisible (HideSelection), or in the button face colours.
    if (!t->hasFocus()) {
        highlight = hideSelection_ ? base : ColorToQColor(clBtnFace);
        highlightText = hideSelection_ ? text : ColorToQColor(clBtnText);
    }
    // Setting both the Active and Inactive groups keeps the colours chosen here in use whether or
    // not the window is active.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, highlight);
        pal.setColor(group, QPalette::HighlightedText, highlightText);
    }
    t->setPalette(pal);
}

void TTreeView::CMFontChanged()
{
    TWinControl::CMFontChanged();
    TreeWidget()->setFont(Font()->Handle());
    // The text colour comes from the font, so the palette is rebuilt.
    updateColors();
}

void TTreeView::CMColorChanged()
{
    TWinControl::CMColorChanged();
    updateColors();
}

// ---------------------------------------------------------------- registration

void RegisterTreeViewClasses()
{
    // The flag makes repeated calls do nothing. The base controls are registered first, so
    // TWinControl exists before these classes derive from it.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterControlsClasses();
    RegisterClass<TTreeNodes, TPersistent>("TTreeNodes")
        .Property("Outline", &TTreeNodes::Outline, &TTreeNodes::SetOutline);
    RegisterClass<TTreeView, TWinControl>("TTreeView")
        .Publish("Color")
        .Default(clWindow)
        .Publish("ParentColor")
        .Default(false)
        .Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection, true)
        .Property("Indent", &TTreeView::Indent, &TTreeView::SetIndent)
        .Property("Items", &TTreeView::Items)
        .Publish("TabStop")
        .Default(true)
        .Property("OnChange", &TTreeView::OnChange, &TTreeView::SetOnChange);
}
