// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The radio group, the track bar, the image and the panel's BevelKind in
// form descriptions: values that come before the ones they depend on, no
// events while the form is read, and only what differs written back.
#include "framework/controls/Form.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/Streaming.h"
#include "support/TestSupport.h"
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both controls name the handler Count, so any OnClick or OnChange raised while the text is read
// shows in the events counter. ItemIndex = 2 comes before the three Items.Strings, and Position =
// 17 before Max = 80, so the test only passes if each value survives until the values it depends
// on have been read.
const char *const FormText = R"(object Form1: TForm
  ClientWidth = 300
  ClientHeight = 300
  object Options: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 300
    BevelKind = bkTile
    BevelOuter = bvNone
    object Choice: TRadioGroup
      Left = 8
      Top = 8
      Width = 180
      Height = 90
      Caption = 'Alignment'
      Columns = 2
      ItemIndex = 2
      Items.Strings = (
        'Left'
        'Center'
        'Right')
      OnClick = Count
    end
    object Size: TTrackBar
      Left = 0
      Top = 110
      Width = 185
      Height = 33
      Position = 17
      Frequency = 10
      Max = 80
      PageSize = 10
      PositionToolTip = ptRight
      ShowSelRange = False
      ThumbLength = 12
      OnChange = Count
    end
  end
  object Mark: TImage
    Left = 210
    Top = 0
    Width = 10
    Height = 10
    Center = True
    Transparent = True
    Visible = False
  end
end
)";

class ChoiceControlsForm : public ::testing::Test
{
protected:
    void SetUp() override { RegisterStdControls(); }

    // Each read builds a fresh owner-less form and binds the name Count in the text to a lambda
    // that bumps events, so clicks and changes share one counter.
    std::unique_ptr<TForm> read(const String &text)
    {
        auto form = std::make_unique<TForm>(nullptr);
        THandlerTable h;
        h.Add("Count", [this](TObject *) { ++events; });
        ReadForm(form.get(), text, QStringLiteral("Choices.form"), h);
        return form;
    }
    // Looks a component up by name and casts it; a missing name or a different class gives null
    // and a non-fatal failure naming the component.
    template <class T> static T *find(TForm *form, const char *name)
    {
        auto *c = dynamic_cast<T *>(form->FindComponent(QString::fromLatin1(name)));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A fresh fixture per test starts this at zero, but it adds up over every form read within one
    // test.
    int events = 0;
};

TEST_F(ChoiceControlsForm, ReadsValuesInAnyOrderWithoutRaisingEvents)
{
    auto form = read(QString::fromUtf8(FormText));
    TForm *f = form.get();
    // Zero here proves that ItemIndex 2 and Position 17 were set without raising either handler.
    EXPECT_EQ(events, 0);

    auto *choice = find<TRadioGroup>(f, "Choice");
    EXPECT_EQ(choice->ItemIndex(), 2) << "read before its Items";
    EXPECT_EQ(choice->Columns(), 2);
    // ASSERT stops the test before Buttons(2) is reached when fewer than three buttons were built.
    ASSERT_EQ(choice->ButtonCount(), 3);
    EXPECT_TRUE(choice->Buttons(2)->isChecked());
    EXPECT_EQ(choice->Caption(), QStringLiteral("Alignment"));

    auto *size = find<TTrackBar>(f, "Size");
    EXPECT_EQ(size->Position(), 17) << "read before Max";
    EXPECT_EQ(size->Max(), 80);
    EXPECT_EQ(size->Frequency(), 10);
    EXPECT_EQ(size->PositionToolTip(), ptRight);
    EXPECT_FALSE(size->ShowSelRange());
    EXPECT_EQ(size->ThumbLength(), 12);

    auto *mark = find<TImage>(f, "Mark");
    EXPECT_TRUE(mark->Transparent());
    EXPECT_TRUE(mark->Center());
    EXPECT_FALSE(mark->Visible());

    auto *options = find<TPanel>(f, "Options");
    EXPECT_EQ(options->BevelKind(), bkTile);
    // Choice is nested inside Options in the text, so the panel becomes its parent.
    EXPECT_EQ(choice->Parent(), options);

    // The handlers are bound.
    choice->SetItemIndex(0);
    // After reading, changes made in code do raise events: ItemIndex 2 to 0 and Position 17 to 3
    // give one each, two in all.
    size->SetPosition(3);
    EXPECT_EQ(events, 2);
}

TEST_F(ChoiceControlsForm, WritesOnlyWhatDiffersAndReadsBackTheSame)
{
    auto form = read(QString::fromUtf8(FormText));
    const String written = WriteForm(form.get());
    // Values left at their defaults must not be written; on failure the whole written text is
    // printed.
    for (const char *absent : {"Min = ", "LineSize", "Orientation", "TickMarks", "Stretch", "SelStart"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(absent))) << absent << "\n"
                                                                    << written.toStdString();
    for (const char *present :
         {"BevelKind = bkTile", "ItemIndex = 2", "Columns = 2", "Position = 17", "ThumbLength = 12",
          "PositionToolTip = ptRight", "ShowSelRange = False", "Transparent = True", "OnChange = Count"})
        EXPECT_TRUE(written.contains(QString::fromLatin1(present))) << present << "\n"
                                                                    << written.toStdString();
    // Reading the written text and writing it again must give the same text, and neither read may
    // raise an event, so events is still zero.
    auto again = read(written);
    EXPECT_EQ(WriteForm(again.get()), written);
    EXPECT_EQ(find<TTrackBar>(again.get(), "Size")->Position(), 17);
    EXPECT_EQ(find<TRadioGroup>(again.get(), "Choice")->ItemIndex(), 2);
    EXPECT_EQ(events, 0);
}

} // namespace
