// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// An error of a handler passes through a control's own restore (the marks
// of an alignment, a scroll bar update, a font taken from the parent): the
// error reaches the caller, and the control works as before once the
// handler stops raising.
#include "ControlsTestSupport.h"
#include "framework/controls/ScrollBox.h"
#include <functional>
#include <stdexcept>

namespace {

struct HandlerError : std::runtime_error
{
    HandlerError() : std::runtime_error("raised by OnResize") {}
};

using RestoreOnError = FormFixture;

TEST_F(RestoreOnError, TheControlWorksAgainAfterAHandlerErrorPassed)
{
    struct Case
    {
        const char *name;
        // Builds the controls on the form; returns the control whose
        // OnResize raises while armed.
        std::function<TControl *(TForm *)> build;
        // Raises through the restore.
        std::function<void(TForm *)> change;
        // Afterwards, the handler quiet.
        std::function<void(TForm *)> check;
    };
    const Case cases[] = {
        {"alignment",
         [](TForm *f) -> TControl * {
             auto *box = new TPanel(f);
             box->SetName(QStringLiteral("Box"));
             box->SetParent(f);
             box->SetBounds(0, 0, 200, 100);
             auto *fill = new TPanel(f);
             fill->SetName(QStringLiteral("Fill"));
             fill->SetParent(box);
             fill->SetAlign(alClient);
             return fill;
         },
         [](TForm *f) { static_cast<TControl *>(f->FindComponent(QStringLiteral("Box")))->SetWidth(150); },
         [](TForm *f) {
             auto *box = static_cast<TWinControl *>(f->FindComponent(QStringLiteral("Box")));
             auto *fill = static_cast<TControl *>(f->FindComponent(QStringLiteral("Fill")));
             box->SetWidth(120);
             const Integer width = fill->Width();
             box->SetWidth(100);
             EXPECT_EQ(fill->Width(), width - 20) << "aligned again";
         }},
        {"scroll bars",
         [](TForm *f) -> TControl * {
             auto *box = new TScrollBox(f);
             box->SetName(QStringLiteral("Box"));
             box->SetParent(f);
             box->SetBounds(0, 0, 200, 100);
             auto *tall = new TPanel(f);
             tall->SetName(QStringLiteral("Tall"));
             tall->SetParent(box);
             tall->SetBounds(0, 30, 50, 300);
             // Aligning the top panel updates the bars.
             auto *top = new TPanel(f);
             top->SetName(QStringLiteral("Top"));
             top->SetParent(box);
             top->SetAlign(alTop);
             top->SetHeight(20);
             EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
             return top;
         },
         // Room for the tall panel: the vertical bar goes and the top panel
         // widens.
         [](TForm *f) { static_cast<TControl *>(f->FindComponent(QStringLiteral("Box")))->SetHeight(400); },
         [](TForm *f) {
             auto *box = static_cast<TScrollBox *>(f->FindComponent(QStringLiteral("Box")));
             auto *top = static_cast<TControl *>(f->FindComponent(QStringLiteral("Top")));
             box->SetHeight(100);
             EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
             const Integer narrow = top->Width();
             box->SetHeight(400);
             EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
             EXPECT_GT(top->Width(), narrow) << "the whole width once the bar is gone";
         }},
        {"font from the parent",
         [](TForm *f) -> TControl * {
             auto *label = new TLabel(f);
             label->SetName(QStringLiteral("Caption"));
             label->SetParent(f);
             label->SetCaption(QStringLiteral("Some text"));
             label->SetAutoSize(true);
             return label;
         },
         // The label takes the desktop font from the form and grows.
         [](TForm *f) { f->SetDesktopFont(true); },
         [](TForm *f) {
             auto *label = static_cast<TControl *>(f->FindComponent(QStringLiteral("Caption")));
             EXPECT_TRUE(label->ParentFont());
             label->Font()->SetSize(20);
             EXPECT_FALSE(label->ParentFont()) << "a font of its own is no longer the parent's";
             f->SetDesktopFont(true);
             EXPECT_TRUE(f->DesktopFont());
             f->Font()->SetSize(12);
             EXPECT_FALSE(f->DesktopFont()) << "nor is the form's own the desktop font";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TControl *raising = c.build(form);
        bool armed = true;
        int raised = 0;
        raising->SetOnResize([&](TObject *) {
            if (armed) {
                ++raised;
                throw HandlerError();
            }
        });
        EXPECT_THROW(c.change(form), HandlerError);
        EXPECT_EQ(raised, 1);
        armed = false;
        c.check(form);
    }
}

} // namespace
