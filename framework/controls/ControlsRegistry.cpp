// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Published properties of the control classes, with the defaults their
// constructors set, so that form files store only what differs.
//
// Stored rules as in the original library: Color, Font, BiDiMode and
// ShowHint are written only when the control does not take them from its
// parent; a label's Transparent only once it has been set; a form writes its
// client size instead of Width and Height.
#include "framework/controls/ControlsRegistry.h"
#include "framework/controls/Controls.h"
#include "framework/graphics/GraphicsRegistry.h"
#include "framework/streaming/PropertyRegistry.h"

namespace {

using FontGetter = TFont *(TControl::*)();

// Runs before registerControls in RegisterControlsClasses. It registers the objects that controls
// publish as properties (Margins, Padding, Constraints).
void registerSubObjects()
{
    // Each margin side defaults to 3, so a margin is written to a form file only when it differs
    // from 3.
    RegisterClass<TMargins, TPersistent>("TMargins")
        .Property("Left", &TMargins::Left, &TMargins::SetLeft, Integer(3))
        .Property("Top", &TMargins::Top, &TMargins::SetTop, Integer(3))
        .Property("Right", &TMargins::Right, &TMargins::SetRight, Integer(3))
        .Property("Bottom", &TMargins::Bottom, &TMargins::SetBottom, Integer(3));
    // TPadding takes its four sides from TMargins but republishes them with default 0. A padding
    // of 0 on every side therefore writes nothing, while a TMargins with a 0 side still writes
    // that side.
    RegisterClass<TPadding, TMargins>("TPadding")
        .Publish("Left")
        .Default(Integer(0))
        .Publish("Top")
        .Default(Integer(0))
        .Publish("Right")
        .Default(Integer(0))
        .Publish("Bottom")
        .Default(Integer(0));
    // All four limits default to 0, so a control whose constraints were never set stores none of
    // them.
    RegisterClass<TSizeConstraints, TPersistent>("TSizeConstraints")
        .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, Integer(0))
        .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, Integer(0))
        .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, Integer(0))
        .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, Integer(0));
}

void registerControls()
{
    // Left, Top, Width and Height are given no default, so they are always written unless a class
    // overrides Stored (as TForm does). Each Stored lambda applies to the property just before it.
    // The cast on Font selects the member with the FontGetter signature, a non-const getter
    // returning TFont*. The event properties have no default and are registered by getter and
    // setter only.
    RegisterClass<TControl, TComponent>("TControl")
        .Property("Left", &TControl::Left, &TControl::SetLeft)
        .Property("Top", &TControl::Top, &TControl::SetTop)
        .Property("Width", &TControl::Width, &TControl::SetWidth)
        .Property("Height", &TControl::Height, &TControl::SetHeight)
        .Property("Align", &TControl::Align, &TControl::SetAlign, alNone)
        .Property("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins, false)
        .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop})
        .Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight)
        .Stored([](TControl *c) { return !c->ParentBiDiMode(); })
        .ColorProperty("Color", &TControl::Color, &TControl::SetColor, clWindow)
        .Stored([](TControl *c) { return !c->ParentColor(); })
        .Property("Constraints", &TControl::Constraints)
        .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Property("Font", static_cast<FontGetter>(&TControl::Font))
        .Stored([](TControl *c) { return !c->ParentFont(); })
        .Property("Hint", &TControl::Hint, &TControl::SetHint, String())
        .Property("Margins", &TControl::Margins)
        .Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
        .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
        .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
        .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Stored([](TControl *c) { return !c->ParentShowHint(); })
        .Property("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Property("OnCanResize", &TControl::OnCanResize, &TControl::SetOnCanResize)
        .Property("OnClick", &TControl::OnClick, &TControl::SetOnClick)
        .Property("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick)
        .Property("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown)
        .Property("OnMouseEnter", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter)
        .Property("OnMouseLeave", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave)
        .Property("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove)
        .Property("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp)
        .Property("OnMouseWheel", &TControl::OnMouseWheel, &TControl::SetOnMouseWheel)
        .Property("OnMouseWheelDown", &TControl::OnMouseWheelDown, &TControl::SetOnMouseWheelDown)
        .Property("OnMouseWheelUp", &TControl::OnMouseWheelUp, &TControl::SetOnMouseWheelUp)
        .Property("OnResize", &TControl::OnResize, &TControl::SetOnResize);

    // TabOrder defaults to -1, so a windowed control writes its tab order only once one has been
    // given.
    RegisterClass<TWinControl, TControl>("TWinControl")
        .Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered, false)
        .Property("Padding", &TWinControl::Padding)
        .Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground,
                  false)
        .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
        .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, Integer(-1))
        .Property("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
        .Property("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
    // These two classes add no properties of their own. Registering them lets form files name
    // them.
    RegisterClass<TCustomControl, TWinControl>("TCustomControl");
    RegisterClass<TGraphicControl, TControl>("TGraphicControl");

    RegisterEnum<TTextLayout>("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
    RegisterClass<TCustomLabel, TGraphicControl>("TCustomLabel");
    // Transparent has no default value. Whether it is written depends only on TransparentSet(), so
    // a label whose Transparent was never assigned leaves it out even when its value differs.
    RegisterClass<TLabel, TCustomLabel>("TLabel")
        .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
        .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
        .Property("Caption", &TLabel::Caption, &TLabel::SetCaption, String())
        .Property("GlowSize", &TLabel::GlowSize, &TLabel::SetGlowSize, Integer(0))
        .Property("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop)
        .Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
        .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Stored([](TLabel *l) { return l->TransparentSet(); })
        .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);

    RegisterEnum<TPosition>("TPosition",
                            {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                             "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
    // The form republishes inherited properties with its own defaults. Color becomes clBtnFace,
    // and the Parent* flags and Visible become false, so a form writes ParentFont only when it is
    // true. Width and Height are never written; ClientWidth and ClientHeight are written instead.
    // Font is written only when the form neither takes its parent's font nor uses DesktopFont.
    RegisterClass<TForm, TCustomControl>("TForm")
        .Property("Caption", &TForm::Caption, &TForm::SetCaption, String())
        .Publish("Width")
        .Stored(false)
        .Publish("Height")
        .Stored(false)
        .Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
        .Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
        .Publish("Color")
        .Default(clBtnFace)
        .Publish("ParentColor")
        .Default(false)
        .Publish("ParentFont")
        .Default(false)
        .Publish("Font")
        .Stored([](TForm *f) { return !f->ParentFont() && !f->DesktopFont(); })
        .Publish("ParentBiDiMode")
        .Default(false)
        .Publish("ParentShowHint")
        .Default(false)
        .Publish("Visible")
        .Default(false)
        .Property("DesktopFont", &TForm::DesktopFont, &TForm::SetDesktopFont, false)
        .Property("Position", &TForm::Position, &TForm::SetPosition, poDesigned)
        .Property("OnClose", &TForm::OnClose, &TForm::SetOnClose)
        .Property("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery)
        .Property("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate)
        .Property("OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy)
        .Property("OnPaint", &TForm::OnPaint, &TForm::SetOnPaint)
        .Property("OnShow", &TForm::OnShow, &TForm::SetOnShow);

    // Interval defaults to 1000 as a Cardinal and Enabled to true, so a timer at those values
    // writes only its OnTimer handler.
    RegisterClass<TTimer, TComponent>("TTimer")
        .Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Property("Interval", &TTimer::Interval, &TTimer::SetInterval, Cardinal(1000))
        .Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

// Installs the two streaming hooks. The reader uses one to attach a freshly read control to its
// container, and the writer uses the other to decide what nests where.
void installHooks()
{
    // A control read inside another object of the file becomes its child.
    SetParentHook([](TComponent *child, TComponent *parent) {
        // The parent is set only when the child is a control and the enclosing object is windowed.
        // A timer read inside a form, or a control read inside a non-windowed object, is left
        // without a parent.
        auto *c = dynamic_cast<TControl *>(child);
        auto *p = dynamic_cast<TWinControl *>(parent);
        if (c && p)
            c->SetParent(p);
    });
    // The writer nests child controls inside their parent; the root also
    // holds the components that have no parent control (timers, stylers).
    SetChildrenHook([](TComponent *c, TComponent *root) {
        // Builds the objects to write inside c. For the root these are its owned components first,
        // then its own child controls; for any other windowed control, only its child controls.
        std::vector<TComponent *> list;
        // At the root, every owned component that is not a control, or is a control without a
        // parent, is written directly. A control that has a parent is skipped here and picked up
        // below through its parent's Controls, so it is written once, nested.
        if (c == root)
            for (Integer i = 0; i < c->ComponentCount(); ++i) {
                auto *ctl = dynamic_cast<TControl *>(c->Components(i));
                if (!ctl || !ctl->Parent())
                    list.push_back(c->Components(i));
            }
        // Only children owned by the root are listed. A child control owned by some other
        // component is not written under its parent.
        if (auto *w = dynamic_cast<TWinControl *>(c))
            for (Integer i = 0; i < w->ControlCount(); ++i)
                if (w->Controls(i)->Owner() == root)
                    list.push_back(w->Controls(i));
        return list;
    });
}

} // namespace

// Registers the graphics classes, sub-objects, controls and hooks, in that order.
void RegisterControlsClasses()
{
    // The flag is set before any registration runs, so a second or re-entrant call returns at once
    // and nothing is registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterGraphicsClasses();
    registerSubObjects();
    registerControls();
    installHooks();
}
