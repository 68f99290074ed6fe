// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Reading and writing form descriptions: round trips, stored rules, the
// loading cycle, and malformed input.
#include "TestClasses.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// SetUp registers the test classes and hooks before any read, and it clears the journal, so the
// Loaded order and the live widget count start fresh in every test.
class FormStreaming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        InstallTestHooks();
        TestJournal::Get().Clear();
    }
    void TearDown() override { RemoveTestHooks(); }
};

// Every published value of a component tree as "Owner.Path" -> text, walked
// through the registry (sub-objects, collection items and children), so two
// trees compare property by property.
void snapshotObject(TObject *obj, const String &prefix, std::map<String, String> &out, int depth = 0)
{
    const TClassInfo *ci = ClassInfoOf(obj);
    ASSERT_NE(ci, nullptr);
    // The depth cap fails the test, rather than recursing forever, if a sub-object leads back into
    // the tree. An ASSERT here returns only from this one call.
    ASSERT_LT(depth, 8);
    for (const TPropInfo *p : ci->Properties()) {
        const String path = prefix + p->Name;
        // Class and collection properties hold object pointers, which are useless to compare. They
        // are followed instead. A collection records its Count and each item under path[i], and a
        // null sub-object adds nothing.
        if (p->Kind == pkClass || p->Kind == pkCollection) {
            TObject *sub = std::get<TObject *>(p->Get(obj));
            if (auto *coll = dynamic_cast<TCollection *>(sub)) {
                out[path + u".Count"_s] = String::number(coll->Count());
                for (Integer i = 0; i < coll->Count(); ++i)
                    snapshotObject(coll->Items(i), path + u'[' + String::number(i) + u"]."_s, out, depth + 1);
            } else if (sub) {
                snapshotObject(sub, path + u'.', out, depth + 1);
            }
        } else {
            // Every other property is compared through the same text that GetPropValue gives.
            out[path] = GetPropValue(obj, p->Name);
        }
    }
}

std::map<String, String> snapshot(TComponent *root)
{
    std::map<String, String> out;
    // The root's own properties go under "<root>.". Every component the root owns follows under
    // its own name. Nested children are owned by the form too, so this flat loop reaches all of
    // them.
    snapshotObject(root, u"<root>."_s, out);
    for (Integer i = 0; i < root->ComponentCount(); ++i) {
        TComponent *c = root->Components(i);
        snapshotObject(c, c->Name() + u'.', out);
        // The parent is recorded by name, or "-" for none, so that two trees with equal values but
        // a different nesting do not compare equal.
        if (auto *w = dynamic_cast<TTestWidget *>(c))
            out[c->Name() + u".<parent>"_s] = w->ParentComponent ? w->ParentComponent->Name() : u"-"_s;
    }
    return out;
}

// The text exercises doubled quotes, #13#10 and hex character codes, '+' joined across lines,
// enums and sets, named, hex and numeric colours, the smallest Int64, a byte at 255, string lists,
// a forward reference (Label2 is declared later), handlers, and collection items.
const String kEveryKind = uR"(object MainForm: TTestMainForm
  Caption = 'It''s '#13#10'ok'#8364' '#$41
  ClientWidth = 640
  Font.Name = 'Segoe UI'
  Font.Style = [fsBold, fsUnderline]
  object Panel1: TTestPanel
    Width = 300
    BorderWidth = 2
    Height = 20
    object Label1: TTestWidget
      Width = -5
      Caption = 'first' +
        ' second'
      Hint = 'tip'
      Mood = tmAngry
      Moods = [tmCalm, tmAngry]
      Color = clRed
      Cursor = crHandPoint
      Ratio = 2.5
      Big = -9223372036854775808
      Separator = #9
      Tiny = 255
      Lines.Strings = (
        'one'
        ''
        'th''ree')
      Font.Color = $00123456
      Font.Size = 12
      Buddy = Label2
      Transparent = False
      OnClick = ButtonClick
      OnPick = ItemPick
      Items = <
        item
          Caption = 'a'
          Value = 9007199254740993
          Color = clNone
          Link = Label2
          Font.Name = 'Arial'
          OnPick = ItemPick
        end
        item
          Color = clDefault
        end>
    end
  end
  object Label2: TTestWidget
    Width = 77
    Ratio = 1.25E-5
    Color = -2147483643
  end
end
)"_s;

TEST_F(FormStreaming, ReadsEveryKindOfValue)
{
    TTestMainForm form(nullptr);
    // TestHandlers supplies the handler table, which is how the names ButtonClick and ItemPick in
    // the text resolve to callables on this form.
    ReadForm(&form, kEveryKind, u"Main.dfm"_s, TestHandlers(&form));

    EXPECT_EQ(form.Name(), u"MainForm"_s);
    // Traced: 'It''s ' gives "It's ", #13#10 gives CR LF, 'ok' follows, #8364 is the euro sign,
    // then ' ' and #$41 for "A".
    EXPECT_EQ(form.Caption(), u"It's \r\nok\u20AC A"_s);
    EXPECT_EQ(form.ClientWidth(), 640);
    EXPECT_EQ(form.Font()->Name(), u"Segoe UI"_s);
    EXPECT_EQ(form.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    // Three components, because the form owns Label1 although it is nested in Panel1. Ownership is
    // flat, while ParentComponent follows the nesting.
    ASSERT_EQ(form.ComponentCount(), 3);

    auto *panel = dynamic_cast<TTestPanel *>(form.FindComponent(u"Panel1"_s));
    auto *label1 = dynamic_cast<TTestWidget *>(form.FindComponent(u"Label1"_s));
    auto *label2 = dynamic_cast<TTestWidget *>(form.FindComponent(u"Label2"_s));
    ASSERT_TRUE(panel && label1 && label2);
    EXPECT_EQ(panel->ParentComponent, &form);
    EXPECT_EQ(label1->ParentComponent, panel);
    EXPECT_EQ(label2->ParentComponent, &form);
    EXPECT_EQ(label1->Owner(), &form);
    EXPECT_EQ(panel->BorderWidth(), 2);
    EXPECT_EQ(panel->Height(), 20);

    EXPECT_EQ(label1->Width(), -5);
    EXPECT_EQ(label1->Caption(), u"first second"_s);
    EXPECT_EQ(label1->Hint(), u"tip"_s);
    EXPECT_EQ(label1->Mood(), tmAngry);
    EXPECT_EQ(label1->Moods(), (TTestMoods{tmCalm, tmAngry}));
    EXPECT_EQ(label1->Color(), clRed);
    EXPECT_EQ(label1->Cursor(), crHandPoint);
    EXPECT_DOUBLE_EQ(label1->Ratio(), 2.5);
    // The literal is the most negative Int64, whose magnitude does not fit as a positive number,
    // yet it is read exactly.
    EXPECT_EQ(label1->Big(), std::numeric_limits<Int64>::min());
    EXPECT_EQ(label1->Separator(), QChar(u'\t'));
    EXPECT_EQ(label1->Tiny(), 255);
    EXPECT_EQ(label1->Lines()->ToStringList(), (QStringList{u"one"_s, String(), u"th'ree"_s}));
    EXPECT_EQ(label1->Font()->Color(), 0x123456);
    EXPECT_EQ(label1->Font()->Size(), 12);
    // The form's Font.Name of 'Segoe UI' does not pass to the child. Label1's font keeps its own
    // default.
    EXPECT_EQ(label1->Font()->Name(), u"Tahoma"_s);
    EXPECT_EQ(label1->Buddy(), label2);
    // Transparent was read as False. The widget records that the setter ran, and the stored rules
    // rely on that later.
    EXPECT_TRUE(label1->TransparentSet());

    ASSERT_TRUE(label1->OnClick());
    label1->OnClick()(label1);
    EXPECT_EQ(form.clicks, 1);
    Integer picked = 0;
    // ItemPick sets its reference argument, and this test expects 42.
    label1->OnPick()(label1, picked);
    EXPECT_EQ(picked, 42);

    ASSERT_EQ(label1->Items()->Count(), 2);
    TTestItem *a = label1->Items()->Items(0);
    EXPECT_EQ(a->Caption(), u"a"_s);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this shows the value was read
    // as an integer.
    EXPECT_EQ(a->Value(), 9007199254740993LL);
    EXPECT_EQ(a->Color(), clNone);
    EXPECT_EQ(a->Link(), label2);
    EXPECT_EQ(a->Font()->Name(), u"Arial"_s);
    ASSERT_TRUE(a->OnPick());
    EXPECT_EQ(label1->Items()->Items(1)->Color(), clDefault);

    EXPECT_EQ(label2->Width(), 77);
    EXPECT_DOUBLE_EQ(label2->Ratio(), 1.25e-5);
    // The negative number in the text must read as clWindow, so system colours are accepted in
    // numeric form too.
    EXPECT_EQ(label2->Color(), clWindow);
}

TEST_F(FormStreaming, RoundTripGivesTheSameValuesAndTheSameText)
{
    TTestMainForm first(nullptr);
    ReadForm(&first, kEveryKind, u"Main.dfm"_s, TestHandlers(&first));
    // The written text must read back to the same property values, and writing the second form
    // must reproduce the text exactly.
    const String written = WriteForm(&first);

    TTestMainForm second(nullptr);
    ReadForm(&second, written, u"written.dfm"_s, TestHandlers(&second));
    EXPECT_EQ(snapshot(&second), snapshot(&first)) << written.toStdString();
    EXPECT_EQ(WriteForm(&second), written);

    // Events come back bound to the same handlers.
    auto *label1 = dynamic_cast<TTestWidget *>(second.FindComponent(u"Label1"_s));
    ASSERT_TRUE(label1 && label1->OnClick());
    // Handlers are written by name and bound again through the second form's table, so the click
    // is counted on the second form only.
    label1->OnClick()(label1);
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(first.clicks, 0);
}

TEST_F(FormStreaming, WriterFormat)
{
    TTestMainForm form(nullptr);
    form.SetName(u"MainForm"_s);
    form.SetCaption(u"Tags"_s);
    auto *w = new TTestWidget(&form);
    w->SetName(u"Cloud"_s);
    w->SetWidth(10);
    w->SetCaption(u"a'b\u00e9"_s);
    w->SetMoods({tmHappy, tmAngry});
    w->Lines()->Add(u"x"_s);
    w->Lines()->Add(u"y"_s);
    w->Font()->SetStyle({fsItalic});
    w->Items()->Add()->SetCaption(u"one"_s);
    w->Items()->Add();
    // In the expected text, Font.Size = 8 and the items' Color = clBlack appear although nobody
    // set them; they have no declared default. The empty Caption of the second item is written
    // too, é becomes #233, and the quote in the caption is doubled.
    w->SetOnClick([](TObject *) {}); // assigned in code: has no name, not written

    const String expected = uR"(object MainForm: TTestMainForm
  Caption = 'Tags'
  Font.Size = 8
  object Cloud: TTestWidget
    Width = 10
    Caption = 'a''b'#233
    Moods = [tmHappy, tmAngry]
    Lines.Strings = (
      'x'
      'y')
    Font.Size = 8
    Font.Style = [fsItalic]
    Items = <
      item
        Caption = 'one'
        Color = clBlack
        Font.Size = 8
      end
      item
        Caption = ''
        Color = clBlack
        Font.Size = 8
      end>
  end
end
)"_s;
    EXPECT_EQ(WriteForm(&form), expected);
}

// A property that holds its declared default is not written; one without a
// default always is; the special rules decide the rest.
TEST_F(FormStreaming, DefaultAndStoredRules)
{
    struct Case
    {
        const char *name;
        std::function<void(TTestWidget *)> change;
        // Only the first line left after the always-written ones is compared. A case such as "one
        // item" therefore checks just the opening "Items = <".
        const char *line; // expected line, or nullptr: nothing new written
    };
    // The cursor -21 is written by its name crHandPoint, while 5 has none. A whole ratio is
    // written as "3.0", unlike the integer form. A buddy without a name cannot be written, and
    // Transparent is written once it has been set, even to its default.
    const Case cases[] = {
        {"untouched", [](TTestWidget *) {}, nullptr},
        {"height at its default", [](TTestWidget *w) { w->SetHeight(20); }, nullptr},
        {"height changed", [](TTestWidget *w) { w->SetHeight(21); }, "Height = 21"},
        {"visible off", [](TTestWidget *w) { w->SetVisible(false); }, "Visible = False"},
        {"empty hint", [](TTestWidget *w) { w->SetHint(String()); }, nullptr},
        {"hint", [](TTestWidget *w) { w->SetHint(u"h"_s); }, "Hint = 'h'"},
        {"no items", [](TTestWidget *w) { w->Items()->Clear(); }, nullptr},
        {"one item", [](TTestWidget *w) { w->Items()->Add(); }, "Items = <"},
        {"transparent never set", [](TTestWidget *) {}, nullptr},
        {"transparent set to its value", [](TTestWidget *w) { w->SetTransparent(false); },
         "Transparent = False"},
        {"font name at default", [](TTestWidget *w) { w->Font()->SetName(u"Tahoma"_s); }, nullptr},
        {"font name", [](TTestWidget *w) { w->Font()->SetName(u"Arial"_s); }, "Font.Name = 'Arial'"},
        {"color", [](TTestWidget *w) { w->SetColor(0x123456); }, "Color = $00123456"},
        {"system color", [](TTestWidget *w) { w->SetColor(clWindow); }, "Color = clWindow"},
        {"cursor", [](TTestWidget *w) { w->SetCursor(-21); }, "Cursor = crHandPoint"},
        {"unnamed cursor", [](TTestWidget *w) { w->SetCursor(5); }, "Cursor = 5"},
        {"ratio", [](TTestWidget *w) { w->SetRatio(0.1); }, "Ratio = 0.1"},
        {"whole ratio", [](TTestWidget *w) { w->SetRatio(3); }, "Ratio = 3.0"},
        {"separator", [](TTestWidget *w) { w->SetSeparator(u'\''); }, "Separator = ''''"},
        {"buddy unnamed", [](TTestWidget *w) { w->SetBuddy(new TTestWidget(w->Owner())); }, nullptr},
        {"buddy named", [](TTestWidget *w) { w->SetBuddy(w); }, "Buddy = W"},
        {"float pattern", [](TTestWidget *w) { w->SetRatio(1.0 / 3); }, "Ratio = 0.3333333333333333"},
    };
    // Always written: the properties without a declared default.
    const QStringList always{u"Width = 0"_s, u"Caption = ''"_s, u"Font.Size = 8"_s};
    // Each case gets a fresh form and a widget named W. The header and the closing "end" are
    // checked and removed, and indentation is trimmed. The properties always written are then
    // struck out, one each, so that only the case's effect remains.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm form(nullptr);
        auto *w = new TTestWidget(&form);
        w->SetName(u"W"_s);
        c.change(w);
        QStringList lines = WriteComponent(w).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.takeFirst(), u"object W: TTestWidget"_s);
        EXPECT_EQ(lines.takeLast(), u"end"_s);
        for (String &l : lines)
            l = l.trimmed();
        for (const String &a : always)
            EXPECT_TRUE(lines.removeOne(a)) << a.toStdString();
        if (c.line) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.first(), QString::fromUtf8(c.line));
        } else {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(u'|').toStdString();
        }
    }
}

TEST_F(FormStreaming, RepublishedPropertyUsesTheNewDefaultAndHiddenIsGone)
{
    TTestForm form(nullptr);
    auto *p = new TTestPanel(&form);
    p->SetName(u"P"_s);
    // In this test the panel's Ratio is hidden and its Height is republished with a new default.
    p->SetRatio(7);
    String text = WriteForm(&form);
    // The Height of 20 comes from the widget, the panel's default differs, so it is written.
    // Setting the panel's default, 100, drops the line. Ratio is never written, even after being
    // set to 7.
    EXPECT_TRUE(text.contains(u"Height = 20"_s)) << text.toStdString(); // default 100 there
    EXPECT_FALSE(text.contains(u"Ratio"_s));
    p->SetHeight(100);
    EXPECT_FALSE(WriteForm(&form).contains(u"Height"_s));

    TTestForm other(nullptr);
    // Because Ratio is hidden on the panel, naming it in the text is a read error, not a silent
    // set.
    EXPECT_THROW(
        ReadForm(&other, u"object F: TTestForm\n object P: TTestPanel\n Ratio = 2.0\n end\nend"_s, u"f"_s),
        EReadError);
}

// ---------------------------------------------------------------- the loading cycle

TEST_F(FormStreaming, LoadedRunsOnceOnEveryComponentAfterAllPropertiesAreSet)
{
    const String text = uR"(object F: TTestForm
  object A: TTestWidget
    Buddy = B
    Width = 1
  end
  object P: TTestPanel
    object C: TTestWidget
      Width = 3
    end
  end
  object B: TTestWidget
    Width = 2
  end
end
)"_s;
    // The bystander is created before the read, is never named in the text, and must come out of
    // it without csLoading.
    TTestForm form(nullptr);
    // Made by code, not described by the text: neither loading nor Loaded.
    auto *bystander = new TTestWidget(&form);
    bystander->SetName(u"Bystander"_s);
    ReadForm(&form, text, u"f.dfm"_s);
    EXPECT_FALSE(bystander->ComponentState().Contains(csLoading));
    auto &j = TestJournal::Get();
    // The root first, then every component in reading order, each once.
    EXPECT_EQ(j.loaded, (std::vector<String>{u"F"_s, u"A"_s, u"P"_s, u"C"_s, u"B"_s}));
    // Every setter ran while csLoading was set.
    EXPECT_TRUE(j.notLoading.empty()) << j.notLoading.front().toStdString();
    // A's Loaded saw its forward reference resolved and B's Width already set.
    auto *a = dynamic_cast<TTestWidget *>(form.FindComponent(u"A"_s));
    // B is declared after A, yet when A's Loaded ran, its Buddy already pointed to B and B's Width
    // was set. So every Loaded runs only after the whole text has been read.
    EXPECT_EQ(a->BuddyWidthAtLoaded, 2);
    EXPECT_TRUE(a->LoadingAtLoaded);
    for (Integer i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(FormStreaming, ReadComponentCreatesWithOwnerAndParent)
{
    TTestForm form(nullptr);
    form.SetName(u"F"_s);
    auto *panel = new TTestPanel(&form);
    panel->SetName(u"Host"_s);
    auto *existing = new TTestWidget(&form);
    existing->SetName(u"Old"_s);

    // Owner and parent are given separately. "Old" resolves against components the owner already
    // has, and "F.New" is a reference qualified by the owner's name to the component being read.
    TComponent *c =
        ReadComponent(u"object New: TTestPanel\n Buddy = Old\n object Inner: TTestWidget\n Buddy = "
                      u"F.New\n end\nend"_s,
                      &form, panel, u"piece"_s);
    auto *made = dynamic_cast<TTestPanel *>(c);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner(), &form);
    EXPECT_EQ(made->ParentComponent, panel);
    EXPECT_EQ(made->Buddy(), existing);
    auto *inner = dynamic_cast<TTestWidget *>(form.FindComponent(u"Inner"_s));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->ParentComponent, made);
    EXPECT_EQ(inner->Buddy(), made);
    // Only the components read here run Loaded. The form, the panel and Old already existed.
    EXPECT_EQ(TestJournal::Get().loaded, (std::vector<String>{u"New"_s, u"Inner"_s}));

    // Writing the one component gives its nested children too.
    const String text = WriteComponent(made);
    EXPECT_TRUE(text.startsWith(u"object New: TTestPanel\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"  object Inner: TTestWidget\n    Width = 0\n"_s)) << text.toStdString();
    // Inner's reference to its owner-level sibling is written unqualified as "New", and Width = 0
    // is written because it has no default.
    EXPECT_TRUE(text.contains(u"    Buddy = New\n"_s)) << text.toStdString();
}

TEST_F(FormStreaming, FormClassMayBeTheRunTimeClassOrARegisteredAncestor)
{
    // The class in the text is accepted if it is the form's own class, a registered ancestor up to
    // TComponent, or a spelling that differs only in case.
    for (const char *cls : {"TTestMainForm", "TTestForm", "TComponent", "ttestform"}) {
        TTestMainForm form(nullptr);
        EXPECT_NO_THROW(ReadForm(&form, u"object M: "_s + QLatin1String(cls) + u"\nend"_s, u"m"_s)) << cls;
    }
    TTestMainForm form(nullptr);
    // TTestWidget is not an ancestor of the form's class, so the read fails.
    EXPECT_THROW(ReadForm(&form, u"object M: TTestWidget\nend"_s, u"m"_s), EReadError);
}

// "inherited" objects are components the form's code made already: the text
// sets their properties; an error never frees them.
TEST_F(FormStreaming, InheritedObjectsAreReadIntoExistingComponents)
{
    TTestForm form(nullptr);
    auto *existing = new TTestWidget(&form);
    existing->SetName(u"Existing"_s);
    ReadForm(
        &form,
        u"object F: TTestForm\n inherited Existing: TTestWidget\n  Width = 9\n  object Inner: TTestWidget\n  "
        u"end\n end\nend"_s,
        u"f"_s);
    EXPECT_EQ(existing->Width(), 9);
    // Existing is reused and only Inner is created, so the form owns two components, and Existing
    // runs Loaded like a newly made one.
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(dynamic_cast<TTestWidget *>(form.FindComponent(u"Inner"_s))->ParentComponent, existing);
    EXPECT_EQ(TestJournal::Get().loaded, (std::vector<String>{u"F"_s, u"Existing"_s, u"Inner"_s}));

    TTestForm other(nullptr);
    auto *kept = new TTestWidget(&other);
    kept->SetName(u"Kept"_s);
    const struct
    {
        const char *text;
        const char *message;
    } bad[] = {
        {"object F: TTestForm\n inherited Kept: TTestWidget\n  Width = 'x'\n end\nend",
         "f(3): Error reading Kept.Width: Invalid property value"},
        {"object F: TTestForm\n inherited Gone: TTestWidget\n end\nend", "f(2): Component Gone not found"},
        {"object F: TTestForm\n inherited Kept: TTestPanel\n end\nend",
         "f(2): Component Kept is a TTestWidget, not a TTestPanel"},
    };
    for (const auto &b : bad) {
        try {
            ReadForm(&other, QString::fromUtf8(b.text), u"f"_s);
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(b.message));
        }
        // After each failure the component that already existed is still owned, never freed, and
        // its csLoading flag is cleared again.
        ASSERT_EQ(other.ComponentCount(), 1);
        EXPECT_FALSE(kept->ComponentState().Contains(csLoading));
    }
}

// UTF-8 with or without a mark, and a file in the Windows code page (not
// valid UTF-8), all read right.
TEST_F(FormStreaming, ReadsUtf8FilesWithOrWithoutByteOrderMarkAndAnsiFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray utf8 = u"object F: TTestForm\n  Caption = 'Gr\u00fc\u00dfe'\nend\n"_s.toUtf8();
    // These bytes are the same caption in a single-byte Windows code page. They are not valid
    // UTF-8, and the reader must still decode them to the same text.
    const QByteArray ansi("object F: TTestForm\n  Caption = 'Gr\xFC\xDF"
                          "e'\nend\n");
    for (const QByteArray &bytes : {utf8, QByteArray("\xEF\xBB\xBF") + utf8, ansi}) {
        const String path = dir.filePath(u"Main.dfm"_s);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        TTestForm form(nullptr);
        ReadFormFile(&form, path);
        EXPECT_EQ(form.Caption(), u"Gr\u00fc\u00dfe"_s);
    }
    TTestForm form(nullptr);
    EXPECT_THROW(ReadFormFile(&form, dir.filePath(u"Missing.dfm"_s)), EFOpenError);
    // A path into Qt's resource system that does not exist fails the same way as a missing disk
    // file.
    EXPECT_THROW(ReadFormFile(&form, u":/no/such/form.dfm"_s), EFOpenError);
}

TEST_F(FormStreaming, CollectionReadTwiceDropsReferencesOfTheOldItems)
{
    // The first item list refers forward to Later; the list is then read
    // again, so the pending reference must not reach the freed item.
    const String text = uR"(object F: TTestForm
  object A: TTestWidget
    Items = <
      item
        Link = Later
      end>
    Items = <
      item
        Caption = 'kept'
      end>
  end
  object Later: TTestWidget
  end
end
)"_s;
    TTestForm form(nullptr);
    // The second "Items = <" replaces the first list, and the forward reference to Later that the
    // old item left pending is dropped with it.
    ReadForm(&form, text, u"f"_s);
    auto *a = dynamic_cast<TTestWidget *>(form.FindComponent(u"A"_s));
    ASSERT_EQ(a->Items()->Count(), 1);
    EXPECT_EQ(a->Items()->Items(0)->Caption(), u"kept"_s);
    EXPECT_EQ(a->Items()->Items(0)->Link(), nullptr);
}

TEST_F(FormStreaming, LaterAssignmentOfAReferenceWins)
{
    TTestForm form(nullptr);
    ReadForm(&form,
             u"object F: TTestForm\n object A: TTestWidget\n Buddy = B\n Buddy = nil\n end\n object B: "
             u"TTestWidget\n end\nend"_s,
             u"f"_s);
    // B is resolved only after A has been read, but the later nil still wins over the pending
    // forward reference.
    EXPECT_EQ(dynamic_cast<TTestWidget *>(form.FindComponent(u"A"_s))->Buddy(), nullptr);
}

// ---------------------------------------------------------------- malformed input

struct BadCase
{
    const char *name;
    const char *text;
    // Every message starts with the file name given to ReadForm and the line in parentheses.
    const char *message; // expected message, with file and line
};

const BadCase kBadCases[] = {
    {"empty", "", "bad.dfm(1): Unexpected end of file"},
    {"truncated", "object F: TTestForm\n  Caption = 'x'\n  object A: TTestWidget\n    Width = 1\n",
     "bad.dfm(5): Unexpected end of file (property name or 'end' expected)"},
    {"truncated in a string", "object F: TTestForm\n  Caption = 'abc", "bad.dfm(2): Unterminated string"},
    {"truncated in a collection",
     "object F: TTestForm\n object A: TTestWidget\n  Items = <\n   item\n    Caption = 'x'\n",
     "bad.dfm(6): Unexpected end of file (property name or 'end' expected)"},
    {"unbalanced end", "object F: TTestForm\nend\nend\n",
     "bad.dfm(3): Syntax error: end of file expected after the last 'end'"},
    {"missing value", "object F: TTestForm\n  Caption =\nend\n", "bad.dfm(3): Syntax error: value expected"},
    {"bad character", "object F: TTestForm\n  Caption = ?\nend\n",
     "bad.dfm(2): Syntax error: invalid character '?'"},
    {"character code too large", "object F: TTestForm\n  Caption = #65536\nend\n",
     "bad.dfm(2): Syntax error: invalid character code"},
    {"unknown class", "object F: TTestForm\n  object A: TNoSuchThing\n  end\nend\n",
     "bad.dfm(2): Class TNoSuchThing not found"},
    {"class without factory", "object F: TTestForm\n  object A: TTestFont\n  end\nend\n",
     "bad.dfm(2): Class TTestFont not found"},
    {"unknown property",
     "object F: TTestForm\n  object Label1: TTestWidget\n    Width = 1\n    Foo = 2\n  end\nend\n",
     "bad.dfm(4): Error reading Label1.Foo: Property Foo does not exist"},
    {"unknown sub-property", "object F: TTestForm\n  Font.Bar = 1\nend\n",
     "bad.dfm(2): Error reading F.Font.Bar: Property Font.Bar does not exist"},
    {"path through a value", "object F: TTestForm\n  Caption.Length = 1\nend\n",
     "bad.dfm(2): Error reading F.Caption.Length: Invalid property path"},
    {"string for integer", "object F: TTestForm\n  ClientWidth = 'wide'\nend\n",
     "bad.dfm(2): Error reading F.ClientWidth: Invalid property value"},
    {"integer too large", "object F: TTestForm\n  ClientWidth = 2147483648\nend\n",
     "bad.dfm(2): Error reading F.ClientWidth: Invalid property value"},
    {"huge number", "object F: TTestForm\n  ClientWidth = 99999999999999999999999999\nend\n",
     "bad.dfm(2): Error reading F.ClientWidth: Invalid property value"},
    {"byte out of range", "object F: TTestForm\n object A: TTestWidget\n  Tiny = 256\n end\nend\n",
     "bad.dfm(3): Error reading A.Tiny: Invalid property value"},
    {"unknown enum", "object F: TTestForm\n object A: TTestWidget\n  Mood = tmSad\n end\nend\n",
     "bad.dfm(3): Error reading A.Mood: Invalid property value"},
    {"unknown set element", "object F: TTestForm\n  Font.Style = [fsBold, fsWide]\nend\n",
     "bad.dfm(2): Error reading F.Font.Style: Invalid property value"},
    {"unknown colour", "object F: TTestForm\n  Font.Color = clTartan\nend\n",
     "bad.dfm(2): Error reading F.Font.Color: Invalid property value"},
    {"bad boolean", "object F: TTestForm\n object A: TTestWidget\n  Visible = 1\n end\nend\n",
     "bad.dfm(3): Error reading A.Visible: Invalid property value"},
    {"huge float", "object F: TTestForm\n object A: TTestWidget\n  Ratio = 1E99999\n end\nend\n",
     "bad.dfm(3): Error reading A.Ratio: Invalid property value"},
    {"binary data", "object F: TTestForm\n  Caption = {00FF}\nend\n",
     "bad.dfm(2): Error reading F.Caption: Invalid property value"},
    {"unknown handler", "object F: TTestForm\n object A: TTestWidget\n  OnClick = NoSuchClick\n end\nend\n",
     "bad.dfm(3): Error reading A.OnClick: Invalid property value: no handler NoSuchClick"},
    {"handler of another type",
     "object F: TTestForm\n object A: TTestWidget\n  OnClick = ItemPick\n end\nend\n",
     "bad.dfm(3): Error reading A.OnClick: Invalid property value: handler ItemPick does not fit OnClick"},
    {"missing component", "object F: TTestForm\n object A: TTestWidget\n  Buddy = Nobody\n end\nend\n",
     "bad.dfm(3): Error reading A.Buddy: Invalid property value: component Nobody not found"},
    {"reference of the wrong class", "object F: TTestForm\n object A: TTestWidget\n  Buddy = F\n end\nend\n",
     "bad.dfm(3): Error reading A.Buddy: Invalid property value: F is a TTestForm"},
    {"duplicate name",
     "object F: TTestForm\n object A: TTestWidget\n end\n object A: TTestWidget\n end\nend\n",
     "bad.dfm(4): Error reading A: A component named A already exists"},
    {"sub-object assigned a value", "object F: TTestForm\n  Font = 'Arial'\nend\n",
     "bad.dfm(2): Error reading F.Font: Invalid property value: Font is an object; set its properties"},
    {"form class mismatch", "object F: TTestWidget\nend\n",
     "bad.dfm(1): Form class TTestWidget does not match TTestForm"},
    {"string running into a word", "object F: TTestForm\n  Caption = 'Tags'#13Name = 'x'\nend\n",
     "bad.dfm(2): Syntax error: blank expected between a string and 'N'"},
    {"quote running into a word", "object F: TTestForm\n  Caption = 'Tags'Name = 'x'\nend\n",
     "bad.dfm(2): Syntax error: blank expected between a string and 'N'"},
    {"hex code running into a word", "object F: TTestForm\n  Caption = #$41Bar\nend\n",
     "bad.dfm(2): Syntax error: blank expected between a string and 'r'"},
    {"name that is not an identifier",
     "object F: TTestForm\n object A: TTestWidget\n  Name = 'A B'\n end\nend\n",
     "bad.dfm(3): Error reading A.Name: 'A B' is not a valid component name"},
    {"name that is a word of the syntax", "object F: TTestForm\n object nil: TTestWidget\n end\nend\n",
     "bad.dfm(2): Error reading nil: 'nil' is not a valid component name"},
    {"form name that is a word of the syntax", "object End: TTestForm\nend\n",
     "bad.dfm(1): 'End' is not a valid component name"},
    {"error in a collection item",
     "object F: TTestForm\n object A: TTestWidget\n  Items = <\n   item\n   end\n   item\n    Value = 'x'\n  "
     " end>\n "
     "end\nend\n",
     "bad.dfm(7): Error reading A.Items[1].Value: Invalid property value"},
};

TEST_F(FormStreaming, MalformedTextGivesTheErrorAndLeavesNothingHalfBuilt)
{
    for (const BadCase &c : kBadCases) {
        SCOPED_TRACE(c.name);
        TestJournal::Get().Clear();
        TTestForm form(nullptr);
        form.SetCaption(u"before"_s);
        THandlerTable handlers = TestHandlers(&form);
        try {
            // Each case reads into a fresh form with the handlers, so the two handler errors come
            // from the table and not from a missing one.
            ReadForm(&form, QString::fromUtf8(c.text), u"bad.dfm"_s, handlers);
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        // Whatever the error, the form owns nothing, every widget that was made has been
        // destroyed, no Loaded ran, and the loading state is cleared. Not even the root's name
        // from the text was applied.
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_EQ(TestJournal::Get().liveWidgets, 0);
        EXPECT_TRUE(TestJournal::Get().loaded.empty());
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
        EXPECT_TRUE(form.Name().isEmpty());
    }
}

// Found by fuzzing: "Caption = 'Ta?gs'#13Name = 'Tah<NUL><NUL><NUL><DEL>m`'"
// read as two properties on one line, and the name of control characters
// was taken, so the written form ("object Tah...: TFzForm") did not read
// back. Both halves are read errors at their line now.
TEST_F(FormStreaming, NameThatIsNotAnIdentifierAfterACharacterCodeIsAReadError)
{
    const QByteArray fuzzed = QByteArray::fromBase64(
        "b2JqZWN0IEZvcm0yOiBURnpGb3JtCiAgQ2FwdGlvbiA9ICdUYb5ncycjMTNOYW1lID0gJ1RhaAAAAH9tYCcKZW5kCg==");
    ASSERT_TRUE(fuzzed.startsWith("object Form2: TFzForm\n"));
    const String text = QString::fromUtf8(fuzzed).replace(u"TFzForm"_s, u"TTestForm"_s);
    // The control characters are appended as single QChars so that the expected message holds
    // exactly the name the reader rejects.
    const String badName = u"Tah"_s + QChar(0) + QChar(0) + QChar(0) + QChar(0x7F) + u"m`"_s;
    struct
    {
        String text;
        String message;
    } cases[] = {
        {text, u"Fuzz.dfm(2): Syntax error: blank expected between a string and 'N'"_s},
        {String(text).replace(u"#13Name"_s, u"#13\nName"_s),
         u"Fuzz.dfm(3): Error reading Form2.Name: '"_s + badName + u"' is not a valid component name"_s},
    };
    for (const auto &c : cases) {
        TTestForm form(nullptr);
        form.SetCaption(u"before"_s);
        try {
            ReadForm(&form, c.text, u"Fuzz.dfm"_s);
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(form.Name(), String());
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

// Names beyond ASCII letters, and names that merely begin like a word of the
// syntax, are written and read back, references to them included.
TEST_F(FormStreaming, EveryValidNameReadsBack)
{
    // The names start with a non-ASCII letter, are a lone underscore, begin like the words nil and
    // end, or use letters outside Latin. Each widget refers to the one before it, and the first to
    // itself, so references to every name are written too.
    const String names[] = {u"\u00C4rger_1"_s, u"_"_s, u"nil_"_s, u"Ends"_s, u"\u540D\u524D"_s};
    TTestForm form(nullptr);
    form.SetName(u"F"_s);
    TTestWidget *previous = nullptr;
    for (const String &n : names) {
        auto *w = new TTestWidget(&form);
        w->SetName(n);
        w->SetBuddy(previous ? previous : w);
        previous = w;
    }
    const String written = WriteForm(&form);
    TTestForm again(nullptr);
    ReadForm(&again, written, u"names.dfm"_s);
    // The components read back in the order they were written, each under its own name, and
    // writing again gives identical text.
    ASSERT_EQ(again.ComponentCount(), Integer(std::size(names)));
    for (Integer i = 0; i < again.ComponentCount(); ++i)
        EXPECT_EQ(again.Components(i)->Name(), names[i]);
    EXPECT_EQ(WriteForm(&again), written);
}

TEST_F(FormStreaming, SyntaxErrorLeavesTheFormUntouched)
{
    TTestForm form(nullptr);
    form.SetCaption(u"before"_s);
    // The text parses until the missing final 'end', yet the Caption and ClientWidth assignments
    // made before that point do not survive the error.
    EXPECT_THROW(ReadForm(&form, u"object F: TTestForm\n Caption = 'after'\n ClientWidth = 5\n"_s, u"x"_s),
                 EReadError);
    EXPECT_EQ(form.Caption(), u"before"_s);
    EXPECT_EQ(form.ClientWidth(), 0);
}

TEST_F(FormStreaming, DeepNestingIsRefused)
{
    String text = u"object F: TTestForm\n"_s;
    // Two hundred nested objects and 201 'end' lines give text that is well formed but too deep,
    // and it must be refused with a read error rather than recursing without bound.
    for (int i = 0; i < 200; ++i)
        text += u"object A"_s + String::number(i) + u": TTestWidget\n"_s;
    for (int i = 0; i <= 200; ++i)
        text += u"end\n"_s;
    TTestForm form(nullptr);
    try {
        ReadForm(&form, text, u"deep"_s);
        ADD_FAILURE() << "no error";
    } catch (const EReadError &e) {
        EXPECT_TRUE(e.Message().contains(u"Nesting too deep"_s)) << e.Message().toStdString();
    }
    EXPECT_EQ(form.ComponentCount(), 0);

    // Deep lists in a value too.
    TTestForm form2(nullptr);
    EXPECT_THROW(
        ReadForm(&form2, u"object F: TTestForm\n Caption = "_s + String(500, u'(') + u"\nend"_s, u"deep"_s),
        EReadError);
}

// Mutated texts (bytes dropped, doubled, replaced) never crash or leak:
// each read either succeeds or raises EReadError and frees what it built.
TEST_F(FormStreaming, MutatedTextsNeverCrash)
{
    // The fixed seed makes every run try the same 1500 mutated texts, so a failure repeats and its
    // text is printed.
    QRandomGenerator rng(20240613);
    const String alphabet = u"'#$=:[](),<>{}+-. \nobjectenditem0123456789AaZz_"_s;
    for (int round = 0; round < 1500; ++round) {
        String text = kEveryKind;
        const int edits = 1 + int(rng.bounded(4));
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const qsizetype pos = rng.bounded(int(text.size()));
            // An edit drops 1 to 8 characters, inserts a copy of up to 30 characters from
            // elsewhere in the text, or replaces one character with a character from the alphabet,
            // which is weighted toward the syntax.
            switch (rng.bounded(3)) {
            case 0:
                text.remove(pos, 1 + rng.bounded(8));
                break;
            case 1:
                text.insert(pos, text.mid(rng.bounded(int(text.size())), 1 + rng.bounded(30)));
                break;
            default:
                text[pos] = alphabet.at(rng.bounded(int(alphabet.size())));
                break;
            }
        }
        TestJournal::Get().Clear();
        {
            TTestMainForm form(nullptr);
            try {
                ReadForm(&form, text, u"m"_s, TestHandlers(&form));
            } catch (const EReadError &) {
                EXPECT_EQ(form.ComponentCount(), 0);
            }
            (void)WriteForm(&form);
        }
        // The form is destroyed at the end of the block, so a nonzero count of live widgets means
        // the read or the write leaked a component.
        ASSERT_EQ(TestJournal::Get().liveWidgets, 0) << text.toStdString();
    }
}

} // namespace
