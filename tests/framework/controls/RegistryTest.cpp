// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Published properties of the controls: a form written to text and read
// back into a new form gives the same controls, and only what differs from
// the defaults is written.
#include "ControlsTestSupport.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/FormWriter.h"

namespace {
// Registers the control classes before building the form. The copy read in
// FormRoundTripsThroughText makes no registration call of its own and depends on this one.
std::unique_ptr<TForm> MakeForm()
{
    RegisterControlsClasses();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName(QStringLiteral("Form1"));
    form->SetCaption(QStringLiteral("Tags"));
    form->SetClientWidth(400);
    form->SetClientHeight(250);
    return form;
}
} // namespace

// The form holds a top-aligned panel with padding, a label inside that panel, and a timer that has
// no parent.
TEST(ControlsRegistry, FormRoundTripsThroughText)
{
    auto form = MakeForm();
    auto *panel = new TWinControl(form.get());
    panel->SetName(QStringLiteral("Panel1"));
    panel->SetParent(form.get());
    panel->SetAlign(alTop);
    panel->SetHeight(40);
    panel->Padding()->SetLeft(4);
    auto *label = new TLabel(form.get());
    label->SetName(QStringLiteral("Label1"));
    label->SetParent(panel);
    label->SetCaption(QStringLiteral("Hi"));
    label->Font()->SetSize(14);
    label->SetAnchors({akLeft, akTop, akRight});
    auto *timer = new TTimer(form.get());
    timer->SetName(QStringLiteral("Timer1"));
    timer->SetInterval(250);

    const String text = WriteForm(form.get());
    // ClientWidth differs from its default and is written. Visible and Transparent were never set,
    // so they are left out.
    EXPECT_TRUE(text.contains(QStringLiteral("ClientWidth = 400"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Visible"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Transparent"))) << text.toStdString();
    // The font size is not written as Size; it goes out as a negative Font.Height.
    EXPECT_TRUE(text.contains(QStringLiteral("Font.Height = -19"))) << text.toStdString();

    auto copy = std::make_unique<TForm>(nullptr);
    ReadForm(copy.get(), text, QStringLiteral("Form1.dfm"));
    EXPECT_EQ(copy->Caption(), QStringLiteral("Tags"));
    EXPECT_EQ(copy->ClientWidth(), 400);
    auto *p2 = dynamic_cast<TWinControl *>(copy->FindComponent(QStringLiteral("Panel1")));
    auto *l2 = dynamic_cast<TLabel *>(copy->FindComponent(QStringLiteral("Label1")));
    auto *t2 = dynamic_cast<TTimer *>(copy->FindComponent(QStringLiteral("Timer1")));
    ASSERT_TRUE(p2 && l2 && t2);
    EXPECT_EQ(p2->Parent(), copy.get());
    EXPECT_EQ(p2->Align(), alTop);
    EXPECT_EQ(p2->Height(), 40);
    EXPECT_EQ(p2->Padding()->Left(), 4);
    EXPECT_EQ(l2->Parent(), p2);
    EXPECT_EQ(l2->Caption(), QStringLiteral("Hi"));
    EXPECT_EQ(l2->Font()->Size(), 14);
    EXPECT_FALSE(l2->ParentFont());
    EXPECT_EQ(l2->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    EXPECT_EQ(l2->Width(), label->Width()); // AutoSize after loading
    EXPECT_EQ(t2->Interval(), 250u);
    // Writing the copy must give the same text byte for byte, so reading loses nothing that
    // writing records.
    EXPECT_EQ(WriteForm(copy.get()), text);
}

TEST(ControlsRegistry, TransparentIsWrittenOnceSet)
{
    auto form = MakeForm();
    auto *label = new TLabel(form.get());
    label->SetName(QStringLiteral("Label1"));
    label->SetParent(form.get());
    EXPECT_FALSE(WriteForm(form.get()).contains(QStringLiteral("Transparent")));
    // Setting Transparent to its current value still marks it as set. Whether it is written
    // depends on that mark, not only on whether the value differs from the default.
    label->SetTransparent(label->Transparent()); // same value, but now set
    EXPECT_TRUE(WriteForm(form.get()).contains(QStringLiteral("Transparent = True")));
}
