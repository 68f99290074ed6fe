// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// A form description with the framework's own controls: read, check the
// control tree it builds, write, read again.
#include "framework/controls/Controls.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/Streaming.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The standard controls are registered in the constructor, so they exist before any ReadForm on
// this form.
class TDemoForm : public TForm
{
public:
    explicit TDemoForm(TComponent *owner) : TForm(owner) { RegisterStdControls(); }
    int clicks = 0;
    void Label1Click(TObject *) { ++clicks; }
    // The key "Label1Click" matches OnClick = Label1Click in kForm, and on reading it binds to
    // this form's own method.
    THandlerTable Handlers()
    {
        THandlerTable h;
        h.Add("Label1Click", this, &TDemoForm::Label1Click);
        return h;
    }
};

// Memo1's Top of 41 equals Panel1's Height of 41, so the memo starts just below the top-aligned
// panel. The 159 rows left fill the 200-pixel client height.
const String kForm = uR"(object DemoForm: TDemoForm
  Caption = 'Demo'
  ClientWidth = 320
  ClientHeight = 200
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 41
    Align = alTop
    object Label1: TLabel
      Left = 8
      Top = 12
      Width = 40
      Height = 16
      Caption = 'Hello'
      Font.Name = 'DejaVu Sans'
      Font.Style = [fsBold]
      ParentFont = False
      OnClick = Label1Click
    end
  end
  object Memo1: TMemo
    Left = 0
    Top = 41
    Width = 320
    Height = 159
    Align = alClient
    Lines.Strings = (
      'first'
      'second')
  end
  object Timer1: TTimer
    Interval = 250
  end
end
)"_s;

TEST(RealControlsForm, ReadBuildsTheControlTreeAndWritesItBack)
{
    TDemoForm form(nullptr);
    ReadForm(&form, kForm, u"Demo.dfm"_s, form.Handlers());

    auto *panel = dynamic_cast<TPanel *>(form.FindComponent(u"Panel1"_s));
    auto *label = dynamic_cast<TLabel *>(form.FindComponent(u"Label1"_s));
    auto *memo = dynamic_cast<TMemo *>(form.FindComponent(u"Memo1"_s));
    auto *timer = dynamic_cast<TTimer *>(form.FindComponent(u"Timer1"_s));
    ASSERT_TRUE(panel && label && memo && timer);
    EXPECT_EQ(form.Name(), u"DemoForm"_s);
    EXPECT_EQ(form.Caption(), u"Demo"_s);
    // Parent follows the nesting in the text while Owner does not: Label1's parent is Panel1, but
    // its owner is the form.
    EXPECT_EQ(panel->Parent(), &form);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(memo->Parent(), &form);
    EXPECT_EQ(label->Owner(), &form);
    EXPECT_EQ(label->Caption(), u"Hello"_s);
    EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
    EXPECT_EQ(memo->Lines()->ToStringList(), (QStringList{u"first"_s, u"second"_s}));
    EXPECT_EQ(timer->Interval(), 250u);
    // After the read, no owned component may still carry csLoading.
    for (Integer i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));

    ASSERT_TRUE(label->OnClick());
    // Calling the bound handler reaches TDemoForm::Label1Click on this form, raising clicks to 1.
    label->OnClick()(label);
    EXPECT_EQ(form.clicks, 1);

    const String written = WriteForm(&form);
    // Written text indents two spaces per nesting level, so Label1 inside Panel1 sits four spaces
    // in and its properties six.
    EXPECT_TRUE(written.contains(u"  object Panel1: TPanel\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"    object Label1: TLabel\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"      OnClick = Label1Click\n"_s)) << written.toStdString();

    TDemoForm again(nullptr);
    ReadForm(&again, written, u"written.dfm"_s, again.Handlers());
    // A second read and write of the written text must give the same text back, byte for byte.
    EXPECT_EQ(WriteForm(&again), written);
    auto *label2 = dynamic_cast<TLabel *>(again.FindComponent(u"Label1"_s));
    ASSERT_NE(label2, nullptr);
    EXPECT_EQ(label2->Parent(), again.FindComponent(u"Panel1"_s));
}

// Interval = -1 makes ReadForm throw EReadError. The checks that follow require that components
// created before the error are gone, both as owned components and as child controls.
TEST(RealControlsForm, FailedReadLeavesNoControls)
{
    TDemoForm form(nullptr);
    String bad = kForm;
    bad.replace(u"Interval = 250"_s, u"Interval = -1"_s);
    EXPECT_THROW(ReadForm(&form, bad, u"Demo.dfm"_s, form.Handlers()), EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

} // namespace
