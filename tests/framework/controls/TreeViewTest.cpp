// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TTreeView with its nodes: building and walking the tree, selection and
// OnChange from code and from the mouse, deleting and clearing, the
// selection colours, and the nodes in form files.
#include "ControlsTestSupport.h"
#include "framework/controls/StdControls.h"
#include "framework/graphics/QtConvert.h"
#include "framework/streaming/Streaming.h"
#include <QTreeWidget>

namespace {

// Each test gets a 200x200 tree that is not yet shown; OnChange checks the sender and records the
// node it reports, nullptr when the selection is cleared. RegisterStdControls comes before any
// form text is read.
class TreeViews : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        RegisterStdControls();
        tree = new TTreeView(form);
        tree->SetParent(form);
        tree->SetBounds(0, 0, 200, 200);
        tree->SetOnChange([this](TObject *sender, TTreeNode *node) {
            EXPECT_EQ(sender, tree);
            changes.push_back(node);
        });
    }
    // Two roots: a (with a1, and a2 holding a21) and b (with b1).
    void Build()
    {
        // Add with nullptr appends a root and AddChild appends after the parent's existing
        // children, so the flat order comes out depth first: a, a1, a2, a21, b, b1.
        TTreeNodes *items = tree->Items();
        a = items->Add(nullptr, QStringLiteral("a"));
        b = items->Add(nullptr, QStringLiteral("b"));
        a1 = items->AddChild(a, QStringLiteral("a1"));
        a2 = items->AddChild(a, QStringLiteral("a2"));
        a21 = items->AddChild(a2, QStringLiteral("a21"));
        b1 = items->AddChild(b, QStringLiteral("b1"));
    }
    // Lists the nodes by flat index through Item(i), the same depth-first order that AbsoluteIndex
    // reports.
    static QStringList Texts(TTreeNodes *items)
    {
        QStringList out;
        for (Integer i = 0; i < items->Count(); ++i)
            out << items->Item(i)->Text();
        return out;
    }
    // Clicks a node's text as a user does.
    void ClickNode(TTreeNode *node)
    {
        // DisplayRect(true) is the rectangle of the node's text in tree coordinates; it is empty
        // for a node that is not visible, hence the assert. The centre is mapped into the viewport
        // because the viewport receives the mouse events.
        const TRect r = node->DisplayRect(true);
        ASSERT_FALSE(IsRectEmpty(r)) << node->Text().toStdString();
        QWidget *viewport = tree->TreeWidget()->viewport();
        const QPoint at =
            viewport->mapFrom(tree->Widget(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }

    TTreeView *tree = nullptr;
    TTreeNode *a = nullptr, *b = nullptr, *a1 = nullptr, *a2 = nullptr, *a21 = nullptr, *b1 = nullptr;
    std::vector<TTreeNode *> changes;
};

TEST_F(TreeViews, Defaults)
{
    EXPECT_TRUE(tree->HideSelection());
    EXPECT_EQ(tree->Indent(), 19);
    EXPECT_EQ(tree->TreeWidget()->indentation(), 19);
    EXPECT_EQ(tree->Color(), clWindow);
    EXPECT_FALSE(tree->ParentColor());
    EXPECT_TRUE(tree->TabStop());
    EXPECT_EQ(tree->Items()->Count(), 0);
    EXPECT_EQ(tree->Items()->GetFirstNode(), nullptr);
    EXPECT_EQ(tree->Selected(), nullptr);
    // A negative indent is clamped to 0.
    tree->SetIndent(-4);
    EXPECT_EQ(tree->Indent(), 0);
}

TEST_F(TreeViews, NodesKnowTheirPlace)
{
    Build();
    EXPECT_EQ(Texts(tree->Items()), QStringList({"a", "a1", "a2", "a21", "b", "b1"}));
    EXPECT_EQ(tree->Items()->Count(), 6);
    EXPECT_EQ(tree->Items()->GetFirstNode(), a);
    // operator[] indexes the same flat order as Item, so index 3 is a21.
    EXPECT_EQ((*tree->Items())[3], a21);

    // One row per node. nextInOrder is the depth-first successor: a21's is b, climbing out of a2
    // and a, and b1, the last node, has none. index counts among siblings, absolute in the flat
    // list, and count holds direct children only, so a has 2, not 3.
    struct Case
    {
        TTreeNode *node, *parent, *firstChild, *next, *prev, *nextInOrder;
        Integer level, index, absolute, count;
    } cases[] = {
        {a, nullptr, a1, b, nullptr, a1, 0, 0, 0, 2}, {a1, a, nullptr, a2, nullptr, a2, 1, 0, 1, 0},
        {a2, a, a21, nullptr, a1, a21, 1, 1, 2, 1},   {a21, a2, nullptr, nullptr, nullptr, b, 2, 0, 3, 0},
        {b, nullptr, b1, nullptr, a, b1, 0, 1, 4, 1}, {b1, b, nullptr, nullptr, nullptr, nullptr, 1, 0, 5, 0},
    };
    for (const Case &c : cases) {
        const std::string name = c.node->Text().toStdString();
        EXPECT_EQ(c.node->Parent(), c.parent) << name;
        EXPECT_EQ(c.node->getFirstChild(), c.firstChild) << name;
        EXPECT_EQ(c.node->getNextSibling(), c.next) << name;
        EXPECT_EQ(c.node->getPrevSibling(), c.prev) << name;
        EXPECT_EQ(c.node->GetNext(), c.nextInOrder) << name;
        EXPECT_EQ(c.node->Level(), c.level) << name;
        EXPECT_EQ(c.node->Index(), c.index) << name;
        EXPECT_EQ(c.node->AbsoluteIndex(), c.absolute) << name;
        EXPECT_EQ(c.node->Count(), c.count) << name;
        EXPECT_EQ(c.node->HasChildren(), c.count > 0) << name;
        EXPECT_EQ(c.node->TreeView(), tree) << name;
    }
    EXPECT_EQ(a->Item(1), a2);
    EXPECT_EQ(a->GetLastChild(), a2);
    // A node's Item indexes its own children, and past the last it throws; on the tree, 6 (equal
    // to Count) and -1 are both rejected.
    EXPECT_THROW(a->Item(2), EListError);
    EXPECT_THROW(tree->Items()->Item(6), EListError);
    EXPECT_THROW(tree->Items()->Item(-1), EListError);

    // Inserting at the front and before a sibling.
    TTreeNode *first = tree->Items()->AddFirst(nullptr, QStringLiteral("first"));
    // AddChildFirst puts a0 before a1, and Insert(a2, ...) adds a sibling just before a2 under the
    // same parent, which gives the flat order below.
    TTreeNode *a0 = tree->Items()->AddChildFirst(a, QStringLiteral("a0"));
    TTreeNode *ins = tree->Items()->Insert(a2, QStringLiteral("between"));
    EXPECT_EQ(Texts(tree->Items()),
              QStringList({"first", "a", "a0", "a1", "between", "a2", "a21", "b", "b1"}));
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(a0->getNextSibling(), a1);
    EXPECT_EQ(ins->Parent(), a);
    ins->SetText(QStringLiteral("renamed"));
    EXPECT_EQ(ins->Text(), QStringLiteral("renamed"));
}

TEST_F(TreeViews, SelectionFromCodeRaisesOnChange)
{
    Build();
    ShowForm();
    // Selecting a node under collapsed parents expands them (a2 here) so that it can be seen, and
    // it raises one event.
    tree->SetSelected(a21);
    EXPECT_EQ(tree->Selected(), a21);
    EXPECT_TRUE(a21->Selected());
    EXPECT_TRUE(a2->Expanded()) << "the selected node is shown";
    EXPECT_EQ(changes, std::vector<TTreeNode *>{a21});
    // Selecting the node that is already selected raises nothing.
    tree->SetSelected(a21);
    EXPECT_EQ(changes.size(), 1u) << "no change, no event";

    // Selecting through the node replaces the tree's selection and clears a21's flag.
    b1->SetSelected(true);
    EXPECT_EQ(tree->Selected(), b1);
    EXPECT_FALSE(a21->Selected());
    b1->SetFocused(true);
    EXPECT_TRUE(b1->Focused());
    a1->SetFocused(true);
    EXPECT_TRUE(a1->Focused());
    EXPECT_EQ(tree->Selected(), b1) << "the caret moves without selecting";

    // SetSelected(false) on a node that is not selected leaves the selection where it is.
    a1->SetSelected(false);
    EXPECT_EQ(tree->Selected(), b1) << "not a1's selection to clear";
    tree->SetSelected(nullptr);
    EXPECT_EQ(tree->Selected(), nullptr);
    // SetFocused added no entries; only the three selection changes were reported.
    EXPECT_EQ(changes, (std::vector<TTreeNode *>{a21, b1, nullptr}));
}

TEST_F(TreeViews, MouseSelects)
{
    Build();
    // FullExpand opens every node that has children, nested ones included.
    tree->FullExpand();
    EXPECT_TRUE(a->Expanded() && a2->Expanded() && b->Expanded());
    ShowForm();
    ClickNode(a21);
    EXPECT_EQ(tree->Selected(), a21);
    EXPECT_TRUE(a21->Focused());
    ClickNode(b);
    EXPECT_EQ(tree->Selected(), b);
    EXPECT_EQ(changes, (std::vector<TTreeNode *>{a21, b}));
    const TRect r = b1->DisplayRect(false);
    // GetNodeAt takes the same tree coordinates as DisplayRect; (5, 195) lies below the six rows,
    // so no node is there.
    EXPECT_EQ(tree->GetNodeAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), b1);
    EXPECT_EQ(tree->GetNodeAt(5, 195), nullptr);

    tree->FullCollapse();
    EXPECT_FALSE(a->Expanded());
    // After FullCollapse, a21 is hidden and its rectangle is empty.
    EXPECT_TRUE(IsRectEmpty(a21->DisplayRect(false))) << "hidden under a collapsed parent";
}

TEST_F(TreeViews, DeletingAndClearing)
{
    Build();
    ShowForm();
    tree->SetSelected(a21);
    changes.clear();
    // Deleting the selected node's ancestor takes the selection away.
    a2->Delete();
    EXPECT_EQ(Texts(tree->Items()), QStringList({"a", "a1", "b", "b1"}));
    // The number of events is not fixed here; the loop only requires that none names a deleted
    // node.
    ASSERT_FALSE(changes.empty());
    EXPECT_NE(tree->Selected(), a21);
    for (TTreeNode *n : changes)
        EXPECT_TRUE(n == nullptr || n == a || n == a1 || n == b || n == b1);

    // Deleting through the Items list by node removes b1 from b.
    tree->Items()->Delete(b1);
    EXPECT_EQ(b->Count(), 0);
    delete a1; // freeing a node takes it out of the tree as well
    EXPECT_EQ(Texts(tree->Items()), QStringList({"a", "b"}));

    tree->SetSelected(b);
    changes.clear();
    // Clearing with a selection raises exactly one event, with nullptr.
    tree->Items()->Clear();
    EXPECT_EQ(tree->Items()->Count(), 0);
    EXPECT_EQ(changes, std::vector<TTreeNode *>{nullptr});

    // A node of another tree is refused.
    auto *other = new TTreeView(form);
    // The node belongs to the other tree: AddChild under it throws, and selecting it is ignored,
    // leaving the selection nullptr as it was after Clear.
    TTreeNode *foreign = other->Items()->Add(nullptr, QStringLiteral("x"));
    EXPECT_THROW(tree->Items()->AddChild(foreign, QStringLiteral("y")), EInvalidOperation);
    tree->SetSelected(foreign);
    EXPECT_EQ(tree->Selected(), nullptr);
}

TEST_F(TreeViews, FreeingTheTreeRaisesNothing)
{
    Build();
    ShowForm();
    tree->SetSelected(a1);
    changes.clear();
    delete tree;
    // Freeing the tree with a node selected tears the nodes down without raising OnChange.
    EXPECT_TRUE(changes.empty());
}

TEST_F(TreeViews, SelectionColoursFollowTheFocus)
{
    Build();
    auto *edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(210, 10, 80, 20);
    ShowForm();
    tree->SetSelected(a1);
    const TRect r = a1->DisplayRect(false);
    // Reads a pixel 3 px in from the right end of a1's row, at mid-height, so the sample falls on
    // the row background rather than on the text.
    auto rowColour = [&] {
        const QImage img = Grab();
        return QColorToColor(img.pixelColor(r.Right - 3, (r.Top + r.Bottom) / 2));
    };
    edit->SetFocus();
    Drain();
    EXPECT_EQ(rowColour(), ColorToRGB(clWindow)) << "HideSelection: no selection without the focus";
    tree->SetHideSelection(false);
    // With HideSelection off, the selection stays visible in clBtnFace while the focus is
    // elsewhere.
    EXPECT_EQ(rowColour(), ColorToRGB(clBtnFace));
    tree->SetFocus();
    Drain();
    // The style shades the focused selection a little.
    const TColor focused = rowColour(), highlight = ColorToRGB(clHighlight);
    // Each channel of the focused row may differ from clHighlight by up to 30.
    EXPECT_LE(std::abs(GetRValue(focused) - GetRValue(highlight)), 30);
    EXPECT_LE(std::abs(GetGValue(focused) - GetGValue(highlight)), 30);
    EXPECT_LE(std::abs(GetBValue(focused) - GetBValue(highlight)), 30);
}

TEST_F(TreeViews, NodesInFormFilesAsAnOutline)
{
    // Outline levels are leading tabs (#9): 'deep' has three after a one-tab line, there is an
    // empty line, and one line starts with two blanks instead of tabs.
    const String text = QStringLiteral("object tv: TTreeView\n"
                                       "  Left = 0\n"
                                       "  Top = 0\n"
                                       "  HideSelection = False\n"
                                       "  Indent = 25\n"
                                       "  Items.Outline = (\n"
                                       "    'a'\n"
                                       "    #9'a1'\n"
                                       "    #9#9#9'deep'\n"
                                       "    ''\n"
                                       "    '  two blanks'\n"
                                       "    'b')\n"
                                       "  OnChange = tvChange\n"
                                       "end\n");
    THandlerTable h;
    int calls = 0;
    h.Add("tvChange", [&](TObject *, TTreeNode *) { ++calls; });
    // The handler table resolves the name tvChange to the lambda while the form text is read.
    auto *tv = dynamic_cast<TTreeView *>(ReadComponent(text, form, form, QStringLiteral("tv.form"), h));
    ASSERT_TRUE(tv);
    EXPECT_FALSE(tv->HideSelection());
    EXPECT_EQ(tv->Indent(), 25);
    EXPECT_EQ(calls, 0) << "nothing raised while loading";
    // A line indented too deep becomes a child of the line before; each
    // blank counts as a level; empty lines are skipped.
    EXPECT_EQ(tv->Items()->Outline(), QStringList({"a", "\ta1", "\t\tdeep", "\t\ttwo blanks", "b"}));
    // Flat index 2 is deep; although it had three tabs, it lands one level under a1, the line
    // before it.
    TTreeNode *deep = tv->Items()->Item(2);
    EXPECT_EQ(deep->Parent()->Text(), QStringLiteral("a1"));
    // The OnChange binding from the form text is kept on the control.
    ASSERT_TRUE(tv->OnChange());

    // Written back as an outline of tabs, and read again the same.
    const String written = WriteComponent(tv);
    // deep is written with two tabs, its actual level, not the three it was read with.
    EXPECT_TRUE(written.contains(QStringLiteral("#9#9'deep'"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Indent = 25")));
    String renamed = written;
    // The copy is renamed so that reading it into the same form does not reuse the name tv.
    renamed.replace(QStringLiteral("tv:"), QStringLiteral("tv2:"));
    auto *tv2 = dynamic_cast<TTreeView *>(ReadComponent(renamed, form, form, QStringLiteral("tv2.form"), h));
    ASSERT_TRUE(tv2);
    EXPECT_EQ(tv2->Items()->Outline(), tv->Items()->Outline());

    // An empty tree writes no Items; Indent is always written.
    tv2->Items()->Clear();
    const String empty = WriteComponent(tv2);
    EXPECT_FALSE(empty.contains(QStringLiteral("Outline"))) << empty.toStdString();
    EXPECT_TRUE(empty.contains(QStringLiteral("Indent = 25")));

    // Assign copies the nodes.
    tv2->Items()->Assign(tv->Items());
    EXPECT_EQ(tv2->Items()->Outline(), tv->Items()->Outline());
}

} // namespace
