// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Form files with a keyword index: exactly the published properties, the
// index's own defaults, and a round trip through a form that restores the
// designed values and chooses the designed label once the labels exist.
#include "KeyShelfTestSupport.h"
#include "framework/core/Exceptions.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/FormWriter.h"
#include <set>

namespace {

// Splits the written form text into lines and keeps, for each trimmed line, the text before its
// first " = ", so "  Sorted = False" gives "Sorted"; the "object" and "end" lines have no " = ",
// indexOf returns -1 for them, and they are skipped.
QStringList PropertyNames(const String &text)
{
    QStringList names;
    for (const QString &line : text.split(u'\n')) {
        const QString t = line.trimmed();
        const qsizetype eq = t.indexOf(QStringLiteral(" = "));
        if (eq > 0)
            names << t.left(eq);
    }
    return names;
}

// Collects the names of the published properties that the class info registered under className
// lists, so the class must be registered before this is called.
std::set<QString> Published(const char *className)
{
    std::set<QString> names;
    for (const TPropInfo *p : FindClassInfo(QString::fromLatin1(className))->Properties())
        names.insert(p->Name);
    return names;
}

std::set<QString> Names(std::initializer_list<const char *> list)
{
    std::set<QString> out;
    for (const char *n : list)
        out.insert(QString::fromLatin1(n));
    return out;
}

} // namespace

// The expected set is built from the full list and then trimmed by the members the framework
// lacks; the published set is compared against it in both directions, so an extra and a missing
// property are each reported by name.
TEST(KeyShelfRegistration, PublishesExactlyTheIndexProperties)
{
    RegisterKeyShelfClasses();
    // Inherited members the index publishes, as the component lists them ...
    std::set<QString> expected = Names(
        {"Align", "Alignment", "Anchors", "AutoScaleFont", "BiDiMode", "Color", "ColSpacing", "Constraints",
         "Direction", "DragCursor", "DragKind", "DragMode", "Enabled", "FixedColCount", "FixedColFullFrame",
         "FixedColWidth", "Font", "GlowSize", "HoverColor", "HoverCursor", "HoverStyle", "HoverEnlarge",
         "ItemFrame", "HoverFrame", "SelectedFrame", "Items", "Margins", "Padding", "OnMouseActivate",
         "OnMouseEnter", "OnMouseLeave", "SelectedColor", "Styler", "PageIndex", "ParentBiDiMode",
         "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "RowSpacing", "ShowHint", "Transparent",
         "VerticalAlignment", "Visible", "OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop",
         "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock",
         "OnStartDrag", "OnAfterPaint", "OnBeforePaint", "OnCompareItems", "OnCustomDrawItem",
         "OnAdvancedCustomDrawItem", "OnHoverChange", "OnCanResize", "OnResize", "OnShow", "OnTagClick",
         "OnTagColor", "OnTagHint", "OnTagPositioning", "Arrangement", "PackedRotation",
         // ... its own ...
         "AutoCheckLabels", "CustomLabels", "LabelFont", "LabelFrame", "LabelsPosition", "PageNumberStyle",
         "SelectedLabel", "SelLabelColor", "SelLabelFrame", "SelLabelStyle", "ShowPageNumbers",
         "OnFilterLabel",
         // ... the keyboard's opt-in, shared with the tag cloud ...
         "TabStop",
         // ... and what every component and control of the framework
         // publishes.
         "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"});
    // Members the framework does not have (pop-up menus, drag and dock) are
    // missing from the tag cloud as well.
    const std::set<QString> absent =
        Names({"DragCursor", "DragKind", "DragMode", "PopupMenu", "OnContextPopup", "OnDragDrop",
               "OnDragOver", "OnEndDock", "OnEndDrag", "OnStartDock", "OnStartDrag", "OnMouseActivate"});
    // The tag cloud is the reference for the framework's missing members: each such name must be
    // absent there before it is dropped from what the index is expected to publish.
    const std::set<QString> cloud = Published("TWordSwarm");
    for (const QString &n : absent) {
        EXPECT_EQ(cloud.count(n), 0u) << n.toStdString();
        expected.erase(n);
    }
    const std::set<QString> actual = Published("TKeyShelf");
    // Reports properties the index publishes beyond the expected set.
    for (const QString &n : actual)
        EXPECT_EQ(expected.count(n), 1u) << "published but not expected: " << n.toStdString();
    // Reports expected properties the index fails to publish; the loop after it then checks that
    // the hidden members stay unpublished.
    for (const QString &n : expected)
        EXPECT_EQ(actual.count(n), 1u) << "expected but not published: " << n.toStdString();
    // Hidden ones still work in code.
    for (const char *hidden :
         {"AutoShrinkRows", "AutoSize", "Colors", "CustomScale", "Filter", "LoadingOptions", "LogScale",
          "MaxFontSize", "ShrinkDiacritic", "Sorted", "OnFilter", "OnPageCountChanged"})
        EXPECT_EQ(actual.count(QString::fromLatin1(hidden)), 0u) << hidden;
}

// A freshly constructed index, with only a name set, is written out, and the property names in the
// text show which values the writer took for non-default.
TEST(KeyShelfRegistration, NewIndexWritesOnlyWhatDiffersFromItsDefaults)
{
    TKeyShelf ks(nullptr);
    ks.SetName(QStringLiteral("Index"));
    // The index has no parent here, so the written text reflects only its constructor's values,
    // not any fixture setup.
    const QStringList names = PropertyNames(WriteComponent(&ks));
    // No declared default: always written.
    EXPECT_TRUE(names.contains(QStringLiteral("HoverStyle")));
    EXPECT_TRUE(names.contains(QStringLiteral("SelLabelStyle")));
    // The index's own defaults.
    for (const char *absent : {"Direction", "FixedColWidth", "AutoCheckLabels", "LabelsPosition",
                               "PageNumberStyle", "SelectedLabel", "SelLabelColor", "ShowPageNumbers",
                               "CustomLabels", "Sorted", "MaxFontSize", "Filter", "LabelFrame.FrameSize"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(absent))) << absent;
    // Alignment keeps the tag cloud's declared default, so the index's
    // initial left alignment is written.
    EXPECT_TRUE(names.contains(QStringLiteral("Alignment")));
}

// A form that names a hidden property must fail to load with an exception, and the failed read
// must leave no component behind on the form.
TEST(KeyShelfRegistration, HiddenPropertiesAreNotReadFromForms)
{
    RegisterKeyShelfClasses();
    TForm form(nullptr);
    const String text = QStringLiteral("object Index: TKeyShelf\n  Sorted = False\nend\n");
    EXPECT_THROW(ReadComponent(text, &form, &form, QStringLiteral("index.dfm")), Exception);
    EXPECT_EQ(form.ComponentCount(), 0);
}

// Sets many non-default values on the fixture's index, writes it, reads the text back onto a fresh
// form, and checks each value on the copy.
TEST_F(ShelfTest, FormRoundTripRestoresTheIndex)
{
    ks->SetName(QStringLiteral("ksStyles"));
    SetLabels({"All styles|", "A", "B", "C"});
    ks->LabelFont()->SetSize(12);
    ks->LabelFont()->SetColor(clMaroon);
    ks->LabelFrame()->SetFrameMargin(1);
    ks->SelLabelFrame()->SetBackColor(clInfoBk);
    ks->SelLabelFrame()->SetRoundedSize(4);
    ks->SetLabelsPosition(tlpLeft);
    ks->SetPageNumberStyle(pnsButtons);
    ks->SetSelLabelColor(clRed);
    ks->SetSelLabelStyle({fsBold, fsItalic});
    ks->SetShowPageNumbers(false);
    ks->SetAutoCheckLabels(false);
    ks->SetDirection(wsdHorizontal);
    AddItems({"alpha", "beta", "cobalt"});
    // The label is chosen only after the items exist, so its name is what the written
    // SelectedLabel must carry.
    ks->SetSelectedLabel(QStringLiteral("All styles"));
    const String text = WriteComponent(ks);
    const QStringList names = PropertyNames(text);
    EXPECT_TRUE(names.contains(QStringLiteral("Direction")));
    EXPECT_TRUE(names.contains(QStringLiteral("SelectedLabel")));
    // Filter is hidden, so choosing a label must not put it into the form text.
    EXPECT_FALSE(names.contains(QStringLiteral("Filter")));

    TForm other(nullptr);
    // The new form gets the fixture form's size, so the copy is laid out in the same space as the
    // original.
    other.SetBounds(0, 0, 520, 360);
    // dynamic_cast yields null if the read component is not a TKeyShelf; the assertion then prints
    // the whole form text to help find the cause.
    auto *copy = dynamic_cast<TKeyShelf *>(ReadComponent(text, &other, &other, QStringLiteral("index.dfm")));
    ASSERT_NE(copy, nullptr) << text.toStdString();
    EXPECT_EQ(copy->CustomLabels()->ToStringList(), (QStringList{"All styles|", "A", "B", "C"}));
    EXPECT_EQ(copy->LabelFont()->Size(), 12);
    EXPECT_EQ(copy->LabelFont()->Color(), clMaroon);
    EXPECT_EQ(copy->LabelFrame()->FrameMargin(), 1);
    EXPECT_EQ(copy->SelLabelFrame()->BackColor(), clInfoBk);
    EXPECT_EQ(copy->SelLabelFrame()->RoundedSize(), 4);
    EXPECT_EQ(copy->LabelsPosition(), tlpLeft);
    EXPECT_EQ(copy->PageNumberStyle(), pnsButtons);
    EXPECT_EQ(copy->SelLabelColor(), clRed);
    EXPECT_EQ(copy->SelLabelStyle(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_FALSE(copy->ShowPageNumbers());
    EXPECT_FALSE(copy->AutoCheckLabels());
    EXPECT_EQ(copy->Direction(), wsdHorizontal);
    // FixedColWidth and Sorted are never set in this test, so these two lines check that loading
    // keeps the index's defaults of 100 and true.
    EXPECT_EQ(copy->FixedColWidth(), 100);
    EXPECT_TRUE(copy->Sorted());
    ASSERT_EQ(copy->Items()->Count(), 3);
    // Loading ends with the first layout, which builds the labels and
    // chooses the designed one.
    ASSERT_EQ(copy->LabelCount(), 4);
    // The designed "All styles" label is the first of the four custom lines, so index 0 is chosen
    // once the first layout has built the labels.
    EXPECT_EQ(copy->SelectedIndex(), 0);
    EXPECT_EQ(copy->SelectedLabel(), QStringLiteral("All styles"));
    // Choosing that label after loading leaves the filter text empty.
    EXPECT_EQ(copy->Filter(), QString());
    // All four labels the layout built on loading must be enabled.
    for (Integer i = 0; i < copy->LabelCount(); ++i)
        EXPECT_TRUE(copy->LabelMetrics(i)->Enabled);
}
