// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The standard controls in text form descriptions: read into a form with
// parents, sub-objects, string lists and collections; written back with only
// what differs from the defaults; and read again to the same form.
#include "framework/controls/Form.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/Streaming.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Covers a collection (Panels), sub-object properties (HorzScrollBar.Visible), string lists
// (Items, Lines, Tabs), event binding by name, and ItemIndex and TabIndex given before the lists
// they index.
const char *const FormText = R"(object Form1: TForm
  ClientWidth = 400
  ClientHeight = 300
  object Bar: TStatusBar
    Panels = <
      item
        Alignment = taCenter
        Width = 120
      end
      item
        Text = 'ready'
      end>
    SizeGrip = False
  end
  object Pages: TPageControl
    Left = 0
    Top = 0
    Width = 200
    Height = 281
    Align = alLeft
    ActivePage = Second
    MultiLine = True
    object First: TTabSheet
      Caption = 'First'
      object Level: TCheckBox
        Left = 8
        Top = 8
        Caption = 'Levels'
        Checked = True
        OnClick = LevelClick
      end
      object Side: TComboBox
        Left = 8
        Top = 40
        Style = csDropDownList
        ItemIndex = 1
        Items.Strings = (
          'Left'
          'Right')
      end
    end
    object Second: TTabSheet
      Caption = 'Second'
      BorderWidth = 4
      object Words: TMemo
        Align = alClient
        Lines.Strings = (
          'a'
          'an')
        ScrollBars = ssVertical
      end
    end
  end
  object Divider: TSplitter
    Left = 200
    Width = 6
    Beveled = True
    MinSize = 40
  end
  object Client: TPanel
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 2
    Color = clWindow
    ParentBackground = False
    object Search: TEdit
      Left = 10
      Top = 10
      Text = 'land'
      Anchors = [akTop, akRight]
    end
    object Line: TBevel
      Height = 2
      Align = alTop
      Shape = bsTopLine
    end
    object Box: TScrollBox
      Align = alClient
      BorderStyle = bsNone
      HorzScrollBar.Visible = False
      VertScrollBar.Tracking = True
    end
    object Tabs: TTabSet
      Height = 24
      Align = alBottom
      Style = tsModernTabs
      StartMargin = 4
      Tabs.Strings = (
        ' 1 '
        ' 2 ')
      TabIndex = 1
      UnselectedColor = clBtnFace
    end
  end
end
)";

class StdControlsForm : public ::testing::Test
{
protected:
    void SetUp() override { RegisterStdControls(); }

    // Each read builds a new form, with a handler table that binds the name LevelClick to a
    // counter of the fixture.
    std::unique_ptr<TForm> read(const String &text)
    {
        auto form = std::make_unique<TForm>(nullptr);
        THandlerTable h;
        h.Add("LevelClick", [this](TObject *) { ++levelClicks; });
        ReadForm(form.get(), text, QStringLiteral("StdControls.form"), h);
        return form;
    }
    // dynamic_cast yields null for a missing name or a wrong type, and the EXPECT_NE then records
    // the name.
    template <class T> static T *find(TForm *form, const char *name)
    {
        auto *c = dynamic_cast<T *>(form->FindComponent(QString::fromLatin1(name)));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int levelClicks = 0;
};

TEST_F(StdControlsForm, ReadsEveryControlWithItsParentAndValues)
{
    auto form = read(QString::fromUtf8(FormText));
    TForm *f = form.get();
    // Checked = True is applied during the read without counting as a click.
    EXPECT_EQ(levelClicks, 0) << "no click while the form is read";

    auto *pages = find<TPageControl>(f, "Pages");
    auto *first = find<TTabSheet>(f, "First");
    auto *second = find<TTabSheet>(f, "Second");
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(0), first);
    EXPECT_EQ(pages->ActivePage(), second);
    // Only the active page is visible.
    EXPECT_TRUE(second->Visible());
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(pages->MultiLine());

    auto *level = find<TCheckBox>(f, "Level");
    EXPECT_EQ(level->Parent(), first);
    EXPECT_TRUE(level->Checked());
    // Changing Checked from code raises OnClick once, which shows that LevelClick was bound to the
    // handler from the table.
    level->SetChecked(false);
    EXPECT_EQ(levelClicks, 1) << "the handler is bound";

    auto *side = find<TComboBox>(f, "Side");
    EXPECT_EQ(side->Style(), csDropDownList);
    EXPECT_EQ(side->ItemIndex(), 1) << "ItemIndex read before its Items";
    EXPECT_EQ(side->Text(), QStringLiteral("Right"));

    auto *words = find<TMemo>(f, "Words");
    EXPECT_EQ(words->Lines()->Count(), 2);
    EXPECT_EQ(words->ScrollBars(), ssVertical);
    // The memo is client-aligned inside a sheet with BorderWidth 4, so its left edge is 4.
    EXPECT_EQ(words->Left(), 4) << "inside the sheet's border";

    auto *bar = find<TStatusBar>(f, "Bar");
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->Panels()->Items(0)->Width(), 120);
    EXPECT_EQ(bar->Panels()->Items(0)->Alignment(), taCenter);
    EXPECT_EQ(bar->Panels()->Items(1)->Text(), QStringLiteral("ready"));
    EXPECT_FALSE(bar->SizeGrip());

    auto *client = find<TPanel>(f, "Client");
    // 206 = the splitter's Left 200 + its Width 6.
    EXPECT_EQ(client->Left(), 206) << "right of the splitter";
    EXPECT_FALSE(client->ParentBackground());
    EXPECT_EQ(find<TSplitter>(f, "Divider")->MinSize(), 40);
    EXPECT_EQ(find<TEdit>(f, "Search")->Text(), QStringLiteral("land"));
    EXPECT_EQ(find<TBevel>(f, "Line")->Shape(), bsTopLine);

    auto *box = find<TScrollBox>(f, "Box");
    EXPECT_FALSE(box->HorzScrollBar()->Visible());
    EXPECT_TRUE(box->VertScrollBar()->Tracking());
    EXPECT_EQ(box->BorderStyle(), bsNone);

    auto *tabs = find<TTabSet>(f, "Tabs");
    EXPECT_EQ(tabs->Tabs()->Count(), 2);
    EXPECT_EQ(tabs->TabIndex(), 1) << "TabIndex read before its tabs";
    EXPECT_EQ(tabs->Style(), tsModernTabs);
    // 300 - 19 - 2 - 24 = 255: the form height less the status bar below, less Client's border of
    // 2, less the tab set's own 24.
    EXPECT_EQ(tabs->Top(), 300 - 19 - 2 - 24) << "above the status bar, inside the border";
}

TEST_F(StdControlsForm, WritesOnlyWhatDiffersAndReadsBackTheSame)
{
    auto form = read(QString::fromUtf8(FormText));
    const String written = WriteForm(form.get());
    // Defaults stay out.
    for (const char *absent : {"BevelOuter = bvRaised", "WordWrap = True", "SimplePanel", "AutoSnap",
                               "DitherBackground = True", "State = cbChecked"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(absent))) << absent << "\n"
                                                                    << written.toStdString();
    for (const char *present : {"BevelOuter = bvNone", "Checked = True", "OnClick = LevelClick",
                                "ActivePage = Second", "Style = tsModernTabs", "Beveled = True"})
        EXPECT_TRUE(written.contains(QString::fromLatin1(present))) << present << "\n"
                                                                    << written.toStdString();

    auto again = read(written);
    const String rewritten = WriteForm(again.get());
    // On a mismatch, only the first differing line is reported. QStringList::value gives an empty
    // string past the end, so lists of different lengths are compared too.
    if (rewritten != written) {
        const QStringList a = written.split(u'\n'), b = rewritten.split(u'\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a.value(i).toStdString() << " | "
                              << b.value(i).toStdString();
                break;
            }
    }
    EXPECT_EQ(find<TComboBox>(again.get(), "Side")->ItemIndex(), 1);
    // Client's clWindow must survive the round trip; defaults are judged per class, not across
    // classes.
    EXPECT_EQ(find<TPanel>(again.get(), "Client")->Color(), clWindow)
        << "a colour equal to another class's default";
    EXPECT_EQ(find<TTabSet>(again.get(), "Tabs")->TabIndex(), 1);
    EXPECT_EQ(find<TMemo>(again.get(), "Words")->Lines()->Get(1), QStringLiteral("an"));
}

TEST_F(StdControlsForm, BadValuesAreReadErrorsAndLeaveNothingBehind)
{
    struct Case
    {
        const char *body;
        const char *message;
    } cases[] = {
        {"object P: TPanel\n BevelOuter = bvSideways\n end", "BevelOuter"},
        {"object S: TStatusBar\n Panels = <\n item\n Width = 'wide'\n end>\n end", "Width"},
        {"object T: TTabSet\n Style = 3.5\n end", "Style"},
    };
    for (const Case &c : cases) {
        const String text = QStringLiteral("object Form1: TForm\n%1\nend\n").arg(QString::fromLatin1(c.body));
        auto form = std::make_unique<TForm>(nullptr);
        try {
            ReadForm(form.get(), text, QStringLiteral("bad.form"));
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.message))) << e.Message().toStdString();
        }
        // A failed read must leave the form with no components.
        EXPECT_EQ(form->ComponentCount(), 0) << c.body;
    }
}

} // namespace

namespace {

// A form lists a control's position before its Align; while the form is read,
// the controls must not be aligned by values that are not all read yet.
TEST_F(StdControlsForm, AlignedControlsKeepTheirSizeWhateverOrderTheirPropertiesHave)
{
    // Each control lists Left, Top, Width and Height before Align. The heights add up to 40 + 296
    // + 4 + 60 = 400, the client height, so the read values must stay unchanged after alignment.
    const char *const text = R"(object Form1: TForm
  ClientWidth = 300
  ClientHeight = 400
  object Top1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 40
    Align = alTop
  end
  object Body: TPanel
    Left = 0
    Top = 40
    Width = 300
    Height = 296
    Align = alClient
  end
  object Divider: TSplitter
    Left = 0
    Top = 336
    Width = 300
    Height = 4
    Cursor = crVSplit
    Align = alBottom
  end
  object Foot: TPanel
    Left = 0
    Top = 340
    Width = 300
    Height = 60
    Align = alBottom
  end
end
)";
    auto form = read(QString::fromUtf8(text));
    TForm *f = form.get();
    auto *divider = find<TSplitter>(f, "Divider");
    auto *foot = find<TPanel>(f, "Foot");
    auto *body = find<TPanel>(f, "Body");
    EXPECT_EQ(divider->Height(), 4) << "read as alLeft for a moment, it must not take the client height";
    EXPECT_EQ(divider->Top(), 336);
    EXPECT_EQ(foot->Height(), 60);
    EXPECT_EQ(foot->Top(), 340);
    EXPECT_EQ(body->Top(), 40);
    EXPECT_EQ(body->Height(), 296);
    // Writing, reading the text back and writing again must give the same text.
    EXPECT_EQ(WriteForm(f), WriteForm(read(WriteForm(f)).get())) << "reads back the same";
}

} // namespace
