// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TabOrder and TabStop in form files: places are read whatever the order of
// the objects in the file, written for every windowed control, and TabStop
// is written only where it differs from the control's default.
#include "framework/controls/Controls.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/Streaming.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TTabForm : public TForm
{
public:
    explicit TTabForm(TComponent *owner) : TForm(owner) { RegisterStdControls(); }
};

// The objects stand in another order than their tab places; one place is
// out of range and one control has none.
const String kForm = uR"(object TabForm: TTabForm
  ClientWidth = 320
  ClientHeight = 200
  object Third: TEdit
    Left = 8
    Top = 8
    TabOrder = 2
  end
  object Late: TEdit
    Left = 8
    Top = 40
    TabOrder = 40
  end
  object First: TCheckBox
    Left = 8
    Top = 72
    TabStop = False
    TabOrder = 0
  end
  object Panel1: TPanel
    Left = 160
    Top = 8
    TabOrder = 1
    object Inner2: TButton
      TabOrder = 1
    end
    object Inner1: TButton
      TabOrder = 0
    end
  end
  object Unnumbered: TEdit
    Left = 8
    Top = 104
  end
end
)"_s;

TWinControl *Win(TComponent *form, const char16_t *name)
{
    return dynamic_cast<TWinControl *>(form->FindComponent(QString::fromUtf16(name)));
}

TEST(TabOrderForm, PlacesAreReadWrittenAndReadBack)
{
    TTabForm form(nullptr);
    ReadForm(&form, kForm, u"Tabs.dfm"_s);
    EXPECT_EQ(Win(&form, u"First")->TabOrder(), 0);
    EXPECT_EQ(Win(&form, u"Panel1")->TabOrder(), 1);
    EXPECT_EQ(Win(&form, u"Third")->TabOrder(), 2);
    EXPECT_EQ(Win(&form, u"Late")->TabOrder(), 3);
    EXPECT_EQ(Win(&form, u"Unnumbered")->TabOrder(), 4);
    EXPECT_EQ(Win(&form, u"Inner1")->TabOrder(), 0);
    EXPECT_EQ(Win(&form, u"Inner2")->TabOrder(), 1);
    EXPECT_FALSE(Win(&form, u"First")->TabStop());
    EXPECT_TRUE(Win(&form, u"Third")->TabStop());
    EXPECT_FALSE(Win(&form, u"Panel1")->TabStop());

    const String written = WriteForm(&form);
    EXPECT_TRUE(written.contains(u"    TabOrder = 0\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"    TabStop = False\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"    TabOrder = 3\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"    TabOrder = 4\n"_s)) << written.toStdString();
    EXPECT_EQ(written.count(u"TabStop"_s), 1) << written.toStdString();

    TTabForm again(nullptr);
    ReadForm(&again, written, u"written.dfm"_s);
    EXPECT_EQ(WriteForm(&again), written);
    std::vector<TWinControl *> list;
    again.GetTabOrderList(list);
    QStringList names;
    for (TWinControl *c : list)
        names << c->Name();
    EXPECT_EQ(names, QStringList({"First", "Panel1", "Inner1", "Inner2", "Third", "Late", "Unnumbered"}));
}

} // namespace
