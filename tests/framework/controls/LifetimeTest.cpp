// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Freeing controls in every order: by their owner, by their parent, alone,
// or while their parent goes. Run under the address sanitizer to catch
// double deletes of widgets.
#include "ControlsTestSupport.h"

namespace {
// Keeps the count of live instances through the constructor and destructor, so a test can see that
// every instance was destroyed.
struct Counted : TGraphicControl
{
    explicit Counted(TComponent *owner, int *alive) : TGraphicControl(owner), alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int *alive_;
};
} // namespace

TEST(Lifetime, OwnerFreesItsTreeOfControls)
{
    int alive = 0;
    auto *form = new TForm(nullptr);
    auto *panel = new TWinControl(form);
    panel->SetParent(form);
    auto *inner = new TWinControl(form);
    inner->SetParent(panel);
    // Three counted controls sit two levels down and one sits directly on the form, all owned by
    // the form. Going back to 0 shows the nested ones go as well.
    for (int i = 0; i < 3; ++i)
        (new Counted(form, &alive))->SetParent(inner);
    (new Counted(form, &alive))->SetParent(form);
    form->Show();
    EXPECT_EQ(alive, 4);
    delete form;
    EXPECT_EQ(alive, 0);
}

TEST(Lifetime, ParentFreesChildrenItDoesNotOwn)
{
    int alive = 0;
    auto *form = new TForm(nullptr);
    // Neither the panel nor the counted control has an owner. Only the parent chain ties them to
    // the form.
    auto *panel = new TWinControl(nullptr);
    panel->SetParent(form);
    (new Counted(nullptr, &alive))->SetParent(panel);
    delete form;
    EXPECT_EQ(alive, 0);
}

TEST(Lifetime, FreeingAChildFirstLeavesTheParentWhole)
{
    int alive = 0;
    auto *form = new TForm(nullptr);
    auto *panel = new TWinControl(form);
    panel->SetParent(form);
    auto *c = new Counted(form, &alive);
    c->SetParent(panel);
    // Deleting the child removes it from the panel's controls and from the form's components,
    // leaving only the panel as a component.
    delete c;
    EXPECT_EQ(panel->ControlCount(), 0);
    EXPECT_EQ(form->ComponentCount(), 1);
    delete panel;
    EXPECT_EQ(form->ControlCount(), 0);
    delete form;
}

TEST(Lifetime, ReparentingMovesTheWidget)
{
    auto *form = new TForm(nullptr);
    auto *a = new TWinControl(form);
    auto *b = new TWinControl(form);
    a->SetParent(form);
    b->SetParent(form);
    auto *c = new TGraphicControl(form);
    c->SetParent(a);
    // Even a graphic control has a widget here, and reparenting moves that widget under the new
    // parent's widget.
    EXPECT_EQ(c->Widget()->parentWidget(), a->Widget());
    c->SetParent(b);
    EXPECT_EQ(c->Widget()->parentWidget(), b->Widget());
    EXPECT_EQ(a->ControlCount(), 0);
    EXPECT_EQ(b->ControlCount(), 1);
    // Detaching from its parent leaves the form as owner, so the control is still freed with the
    // form.
    c->SetParent(nullptr);
    EXPECT_EQ(b->ControlCount(), 0);
    delete form; // c is still owned by the form and goes with it
}

TEST(Lifetime, DestroyingStateIsVisibleToChildren)
{
    struct Probe : TGraphicControl
    {
        using TGraphicControl::TGraphicControl;
        bool *sawDestroying = nullptr;
        // Records, in the child's own destructor, whether its state already holds csDestroying
        // when it is freed as part of the form.
        ~Probe() override { *sawDestroying = ComponentState().Contains(csDestroying); }
    };
    bool saw = false;
    auto *form = new TForm(nullptr);
    auto *p = new Probe(form);
    p->sawDestroying = &saw;
    p->SetParent(form);
    delete form;
    EXPECT_TRUE(saw);
}
