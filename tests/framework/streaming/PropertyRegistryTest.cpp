// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The registry (inheritance, re-publishing, lookup) and property access by
// name.
#include "TestClasses.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Before every test the fixture registers the test classes again and empties the shared
// TestJournal, so journal entries never carry over from one test to the next.
class PropertyRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        TestJournal::Get().Clear();
    }
};

// Collects property names in the order Properties() yields them, which lets the tests check
// declaration order as well as membership.
QStringList names(const TClassInfo *ci)
{
    QStringList out;
    for (const TPropInfo *p : ci->Properties())
        out << p->Name;
    return out;
}

// Class lookup ignores case: "ttestpanel" finds the TTestPanel entry.
TEST_F(PropertyRegistry, InheritedFirstRepublishedAtTheNewPlaceHiddenGone)
{
    const TClassInfo *widget = FindClassInfo(u"TTestWidget"_s);
    const TClassInfo *panel = FindClassInfo(u"ttestpanel"_s);
    ASSERT_TRUE(widget && panel);
    EXPECT_EQ(panel->Parent(), widget);
    EXPECT_TRUE(panel->InheritsFrom(u"TComponent"_s));
    EXPECT_FALSE(widget->InheritsFrom(panel));

    // The panel's list is the widget's list with Height and Ratio removed, then the panel's own
    // BorderWidth, then the re-published Height moved to the end.
    QStringList expected = names(widget);
    expected.removeOne(u"Height"_s);
    expected.removeOne(u"Ratio"_s);
    expected << u"BorderWidth"_s << u"Height"_s;
    EXPECT_EQ(names(panel), expected);
    // Inherited properties come before a class's own, so the widget's list starts with Name, Tag
    // and Width.
    EXPECT_EQ(names(widget).mid(0, 3), (QStringList{u"Name"_s, u"Tag"_s, u"Width"_s}));

    // The re-published Height carries its new default only in the panel.
    EXPECT_EQ(*panel->FindProperty(u"height"_s)->Default, TPropValue(Int64(100)));
    EXPECT_EQ(*widget->FindProperty(u"Height"_s)->Default, TPropValue(Int64(20)));
    // A hidden property is gone from the descendant's lookup, which returns null rather than the
    // parent's entry.
    EXPECT_EQ(panel->FindProperty(u"Ratio"_s), nullptr);
}

TEST_F(PropertyRegistry, KindsFollowTheGetterType)
{
    const TClassInfo *w = FindClassInfo(u"TTestWidget"_s);
    struct
    {
        const char *name;
        TPropKind kind;
    } const cases[] = {
        {"Width", pkInteger}, {"Visible", pkBoolean},  {"Caption", pkString},  {"Mood", pkEnum},
        {"Moods", pkSet},     {"Color", pkColor},      {"Cursor", pkCursor},   {"Ratio", pkFloat},
        {"Big", pkInt64},     {"Separator", pkChar},   {"Tiny", pkInteger},    {"Lines", pkStringList},
        {"Font", pkClass},    {"Items", pkCollection}, {"Buddy", pkComponent}, {"OnClick", pkEvent},
        {"OnPick", pkEvent},  {"Tag", pkInt64},
    };
    for (const auto &c : cases) {
        const TPropInfo *p = w->FindProperty(QString::fromLatin1(c.name));
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->Kind, c.kind) << c.name;
    }
    // Tiny keeps the pkInteger kind but carries an upper bound of 255, so setting "256" by name is
    // rejected in AccessErrors.
    EXPECT_EQ(w->FindProperty(u"Tiny"_s)->MaxValue, 255);
    // Enum names are indexed by ordinal, so ordinal 2 is tmAngry; SetAndGetByName relies on this
    // when "2" reads back as tmAngry.
    EXPECT_EQ(w->FindProperty(u"Mood"_s)->Enum()->Name(2), u"tmAngry"_s);
}

// ClassInfoOf falls back to the nearest registered ancestor: TTestMainForm maps to TTestForm, and
// TStringList maps to TPersistent.
TEST_F(PropertyRegistry, RunTimeClassFindsItsNearestRegisteredClass)
{
    TTestMainForm form(nullptr);
    EXPECT_EQ(ClassInfoOf(&form), FindClassInfo(u"TTestForm"_s));
    TTestPanel panel(nullptr);
    EXPECT_EQ(ClassInfoOf(&panel)->Name(), u"TTestPanel"_s);
    TStringList plain;
    EXPECT_EQ(ClassInfoOf(&plain), FindClassInfo(u"TPersistent"_s));
}

// Registering a class a second time replaces its property list instead of appending to it, so the
// count stays the same.
TEST_F(PropertyRegistry, RegisteringAgainReplacesTheDeclarations)
{
    const size_t before = FindClassInfo(u"TTestWidget"_s)->Properties().size();
    RegisterTestClasses();
    EXPECT_EQ(FindClassInfo(u"TTestWidget"_s)->Properties().size(), before);
}

TEST_F(PropertyRegistry, HandlerTableKeepsNamesAndTypes)
{
    TTestForm form(nullptr);
    THandlerTable h = TestHandlers(&form);
    h.Add("Lambda", [](TObject *) {});
    // Handler lookup ignores case: "buttonclick" finds ButtonClick.
    EXPECT_NE(h.Find(u"buttonclick"_s), nullptr);
    EXPECT_EQ(h.Find(u"Missing"_s), nullptr);

    TTestWidget w(nullptr);
    const TPropInfo *onClick = ClassInfoOf(&w)->FindProperty(u"OnClick"_s);
    EXPECT_TRUE(onClick->BindHandler(&w, u"Lambda"_s, *h.Find(u"Lambda"_s)));
    EXPECT_EQ(HandlerNameOf(w.OnClick()), u"Lambda"_s);
    // ItemPick's handler does not match OnClick's type, so binding fails and the earlier Lambda
    // binding stays in place.
    EXPECT_FALSE(onClick->BindHandler(&w, u"ItemPick"_s, *h.Find(u"ItemPick"_s)));
    EXPECT_EQ(onClick->HandlerName(&w), u"Lambda"_s);
    // Assigning a bare callable directly leaves it without a registered name, so HandlerName comes
    // back empty.
    w.SetOnClick([](TObject *) {});
    EXPECT_TRUE(onClick->HandlerName(&w).isEmpty());
}

// ---------------------------------------------------------------- access by name

TEST_F(PropertyRegistry, SetAndGetByName)
{
    // Each case writes the text in set and expects get back as the canonical form. For example, "
    // $10 " is trimmed and read as hex 16, "1" becomes True, a bare set element gains brackets,
    // Color 255 reads back as clRed, and CRLF line breaks in a string list become LF.
    struct Case
    {
        const char *path;
        const char *set;
        const char *get;
    } const cases[] = {
        {"Width", "12", "12"},
        {"Width", " $10 ", "16"},
        {"Width", "-7", "-7"},
        {"Visible", "False", "False"},
        {"Visible", "1", "True"},
        {"Mood", "tmHappy", "tmHappy"},
        {"Mood", "2", "tmAngry"},
        {"Moods", "[tmCalm, tmAngry]", "[tmCalm,tmAngry]"},
        {"Moods", "tmHappy", "[tmHappy]"},
        {"Moods", "[]", "[]"},
        {"Color", "clRed", "clRed"},
        {"Color", "$00123456", "$00123456"},
        {"Color", "255", "clRed"},
        {"Cursor", "crHourGlass", "crHourGlass"},
        {"Cursor", "-21", "crHandPoint"},
        {"Ratio", "2.5", "2.5"},
        {"Big", "-9223372036854775808", "-9223372036854775808"},
        {"Caption", " spaced ", " spaced "},
        {"Separator", ",", ","},
        {"Lines", "a\r\nb\nc", "a\nb\nc"},
        {"Lines.Strings", "x", "x"},
        {"Font.Name", "Arial", "Arial"},
        {"font.style", "[fsBold,fsStrikeOut]", "[fsBold,fsStrikeOut]"},
        {"Tag", "5", "5"},
    };
    for (const Case &c : cases) {
        // A fresh widget for each case keeps an earlier assignment from leaking into the next
        // check.
        TTestWidget w(nullptr);
        SetPropValue(&w, QString::fromUtf8(c.path), QString::fromUtf8(c.set));
        EXPECT_EQ(GetPropValue(&w, QString::fromUtf8(c.path)), QString::fromUtf8(c.get))
            << c.path << " " << c.set;
    }
}

// Each bad assignment must throw EPropertyError with exactly this message. "99999999999" fails
// because it is too large for Width, and "Caption.Length" fails because Caption is a string, not
// an object with sub-properties.
TEST_F(PropertyRegistry, AccessErrors)
{
    struct Case
    {
        const char *path;
        const char *set;
        const char *message;
    } const cases[] = {
        {"Foo", "1", "Property Foo does not exist"},
        {"Font.Foo", "1", "Property Font.Foo does not exist"},
        {"Caption.Length", "1", "Invalid property path"},
        {"Width", "abc", "Invalid property value"},
        {"Width", "99999999999", "Invalid property value"},
        {"Tiny", "256", "Invalid property value"},
        {"Mood", "tmSad", "Invalid property value"},
        {"Mood", "3", "Invalid property value"},
        {"Visible", "yes", "Invalid property value"},
        {"Moods", "[tmCalm,tmSad]", "Invalid property value"},
        {"Separator", "ab", "Invalid property value"},
        {"Ratio", "1e999", "Invalid property value"},
        {"Font", "Arial", "Invalid property value"},
        {"Buddy", "Nobody", "Invalid property value"},
        {"OnClick", "ButtonClick", "Invalid property value"}, // no handler table given
    };
    for (const Case &c : cases) {
        TTestWidget w(nullptr);
        try {
            SetPropValue(&w, QString::fromUtf8(c.path), QString::fromUtf8(c.set));
            ADD_FAILURE() << c.path << " " << c.set << ": no error";
        } catch (const EPropertyError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.path << " " << c.set;
        }
    }
    TTestWidget w(nullptr);
    EXPECT_THROW(GetPropValue(&w, u"Nope"_s), EPropertyError);
    // IsPublishedProp answers false instead of throwing, and it accepts dotted paths such as
    // Font.Size.
    EXPECT_FALSE(IsPublishedProp(&w, u"Nope"_s));
    EXPECT_TRUE(IsPublishedProp(&w, u"Font.Size"_s));
}

TEST_F(PropertyRegistry, ReferencesAndEventsByName)
{
    TTestForm form(nullptr);
    form.SetName(u"F"_s);
    auto *a = new TTestWidget(&form);
    a->SetName(u"A"_s);
    auto *b = new TTestWidget(&form);
    b->SetName(u"B"_s);
    THandlerTable h = TestHandlers(&form);

    // Component names resolve against the root passed in. A path qualified with the root's own
    // name, such as "F.A", also works, and "nil" clears the reference.
    SetPropValue(a, u"Buddy"_s, u"B"_s, &form);
    EXPECT_EQ(a->Buddy(), b);
    EXPECT_EQ(GetPropValue(a, u"Buddy"_s), u"B"_s);
    SetPropValue(a, u"Buddy"_s, u"F.A"_s, &form);
    EXPECT_EQ(a->Buddy(), a);
    EXPECT_THROW(SetPropValue(a, u"Buddy"_s, u"F"_s, &form), EPropertyError); // a form is no widget
    SetPropValue(a, u"Buddy"_s, u"nil"_s, &form);
    EXPECT_EQ(a->Buddy(), nullptr);

    // Binding an event by name needs the handler table. Calling the bound handler then reaches the
    // form's ButtonClick and raises clicks to 1, while an empty name unbinds it.
    SetPropValue(a, u"OnClick"_s, u"ButtonClick"_s, &form, &h);
    EXPECT_EQ(GetPropValue(a, u"OnClick"_s), u"ButtonClick"_s);
    a->OnClick()(a);
    EXPECT_EQ(form.clicks, 1);
    SetPropValue(a, u"OnClick"_s, String(), &form, &h);
    EXPECT_FALSE(a->OnClick());
}

TEST_F(PropertyRegistry, CursorNames)
{
    String ident;
    ASSERT_TRUE(CursorToIdent(crSizeAll, ident));
    EXPECT_EQ(ident, u"crSizeAll"_s);
    Integer c = 0;
    // IdentToCursor ignores case and accepts "crsize" as another name for crSizeAll. CursorToIdent
    // returns false for a value such as 7 that has no name.
    ASSERT_TRUE(IdentToCursor(u"crsize"_s, c));
    EXPECT_EQ(c, crSizeAll);
    EXPECT_FALSE(IdentToCursor(u"crNothing"_s, c));
    EXPECT_FALSE(CursorToIdent(7, ident));
}

} // namespace
