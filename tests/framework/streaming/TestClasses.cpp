// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "TestClasses.h"

void RegisterTestClasses()
{
    // The names are listed in the same order as the enumerators of TTestMood, so tmCalm, tmHappy
    // and tmAngry each line up with the value they name.
    RegisterEnum<TTestMood>("TTestMood", {"tmCalm", "tmHappy", "tmAngry"});

    // The trailing values given for Name, Style and Color equal the initial values of the matching
    // TTestFont fields: "Tahoma", an empty style set and clWindowText. Size has none, though its
    // field starts at 8.
    RegisterClass<TTestFont, TPersistent>("TTestFont")
        .Property("Name", &TTestFont::Name, &TTestFont::SetName, "Tahoma")
        .Property("Size", &TTestFont::Size, &TTestFont::SetSize)
        .Property("Style", &TTestFont::Style, &TTestFont::SetStyle, TFontStyles())
        .ColorProperty("Color", &TTestFont::Color, &TTestFont::SetColor, clWindowText);

    // Font is registered with a getter alone, because the item owns its TTestFont as a member and
    // the reader can only fill it in place. Link is a plain TTestWidget pointer that the item does
    // not own.
    RegisterClass<TTestItem, TCollectionItem>("TTestItem")
        .Property("Caption", &TTestItem::Caption, &TTestItem::SetCaption)
        .Property("Value", &TTestItem::Value, &TTestItem::SetValue, 0)
        .ColorProperty("Color", &TTestItem::Color, &TTestItem::SetColor)
        .Property("Link", &TTestItem::Link, &TTestItem::SetLink)
        .Property("Font", &TTestItem::Font)
        .Property("OnPick", &TTestItem::OnPick, &TTestItem::SetOnPick);

    // Each Stored lambda goes with the property just before it. Hint is stored only when
    // non-empty, Items only when the collection has at least one item, and Transparent only once
    // SetTransparent has run and set transparentSet_.
    RegisterClass<TTestWidget, TComponent>("TTestWidget")
        .Property("Width", &TTestWidget::Width, &TTestWidget::SetWidth)
        .Property("Height", &TTestWidget::Height, &TTestWidget::SetHeight, 20)
        .Property("Visible", &TTestWidget::Visible, &TTestWidget::SetVisible, true)
        .Property("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption)
        .Property("Hint", &TTestWidget::Hint, &TTestWidget::SetHint)
        .Stored([](TTestWidget *w) { return !w->Hint().isEmpty(); })
        .Property("Mood", &TTestWidget::Mood, &TTestWidget::SetMood, tmCalm)
        .Property("Moods", &TTestWidget::Moods, &TTestWidget::SetMoods, TTestMoods())
        .ColorProperty("Color", &TTestWidget::Color, &TTestWidget::SetColor, clBtnFace)
        .Property("Cursor", &TTestWidget::Cursor, &TTestWidget::SetCursor, crDefault)
        .Property("Ratio", &TTestWidget::Ratio, &TTestWidget::SetRatio, 1.0)
        .Property("Big", &TTestWidget::Big, &TTestWidget::SetBig, Int64(0))
        .Property("Separator", &TTestWidget::Separator, &TTestWidget::SetSeparator, QChar(u';'))
        .Property("Tiny", &TTestWidget::Tiny, &TTestWidget::SetTiny, 0)
        .Property("Lines", &TTestWidget::Lines)
        .Property("Font", &TTestWidget::Font)
        .Property("Items", &TTestWidget::Items)
        .Stored([](TTestWidget *w) { return w->Items()->Count() > 0; })
        .Property("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy)
        .Property("Transparent", &TTestWidget::Transparent, &TTestWidget::SetTransparent)
        .Stored([](TTestWidget *w) { return w->TransparentSet(); })
        .Property("OnClick", &TTestWidget::OnClick, &TTestWidget::SetOnClick)
        .Property("OnPick", &TTestWidget::OnPick, &TTestWidget::SetOnPick);

    // TTestPanel inherits height_ = 20 from TTestWidget, so the Height default of 100 given here
    // differs from the panel's initial value. Ratio is named in Hide while the panel still has the
    // inherited Ratio accessors.
    RegisterClass<TTestPanel, TTestWidget>("TTestPanel")
        .Property("BorderWidth", &TTestPanel::BorderWidth, &TTestPanel::SetBorderWidth, 0)
        .Publish("Height")
        .Default(100)
        .Hide("Ratio");

    // ClientWidth's default 0 matches clientWidth_'s initializer, and Font is again a getter-only
    // sub-object owned by the form.
    RegisterClass<TTestForm, TComponent>("TTestForm")
        .Property("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
        .Property("ClientWidth", &TTestForm::ClientWidth, &TTestForm::SetClientWidth, 0)
        .Property("Font", &TTestForm::Font);
}

void InstallTestHooks()
{
    // Only TTestWidget children record their parent. Any other component passed here is ignored,
    // so it later counts as a child of the root.
    SetParentHook([](TComponent *child, TComponent *parent) {
        if (auto *w = dynamic_cast<TTestWidget *>(child))
            w->ParentComponent = parent;
    });
    // The hook rebuilds the child list from the root's owned components on every call, because no
    // list is stored. For example, a widget whose ParentComponent is panel P is returned for P. A
    // widget with a null ParentComponent, or a component that is not a widget, is returned for
    // root.
    SetChildrenHook([](TComponent *component, TComponent *root) {
        std::vector<TComponent *> list;
        for (Integer i = 0; i < root->ComponentCount(); ++i) {
            TComponent *c = root->Components(i);
            auto *w = dynamic_cast<TTestWidget *>(c);
            // A missing or null ParentComponent falls back to root, so top-level widgets need no
            // parent recorded.
            TComponent *parent = w && w->ParentComponent ? w->ParentComponent : root;
            // The c != component test keeps a component from appearing among its own children.
            if (parent == component && c != component)
                list.push_back(c);
        }
        return list;
    });
}

// Passing nullptr clears both hooks, so tests run after this one see the streaming code without
// the widget-parent logic.
void RemoveTestHooks()
{
    SetParentHook(nullptr);
    SetChildrenHook(nullptr);
}

// The keys "ButtonClick" and "ItemPick" are the handler names form texts use. The entries point at
// this form's methods, so the form must outlive any read that uses the table.
THandlerTable TestHandlers(TTestForm *form)
{
    THandlerTable h;
    h.Add("ButtonClick", form, &TTestForm::ButtonClick);
    h.Add("ItemPick", form, &TTestForm::ItemPick);
    return h;
}
