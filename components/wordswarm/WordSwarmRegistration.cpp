// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud's published properties for form files: each class with its
// properties in declaration order, their declared defaults and stored rules.
//
// The control's properties are declared on TCustomWordSwarm, so that every
// descendant inherits them and may hide what it does not publish; TWordSwarm
// publishes them all and adds nothing. Properties of the framework's control
// classes are re-published at their place in the control's order (a name the
// framework has not registered is skipped by the registry).
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/ControlsRegistry.h"
#include "framework/streaming/Streaming.h"

namespace {

// Registers the enumerations and the setting classes that the control's properties refer to: the
// item frame look, the colour levels, the custom scale ranges and the loading options. Each
// Property call names a getter and a setter, and, where one is given, a declared default taken
// from the matching Defaults type.
void RegisterSettings()
{
    // Each list gives one name per value of the enumeration, in the order of its values; these
    // names are the text a form file holds for such a property.
    RegisterEnum<TWordSwarmDirection>("TWordSwarmDirection", {"wsdHorizontal", "wsdVertical"});
    // Only under waFlow does DrawItems stop at the first item of a later page. Under waPacked it
    // scans the whole list, and items may be drawn turned.
    RegisterEnum<TWordSwarmArrangement>("TWordSwarmArrangement", {"waFlow", "waPacked"});
    RegisterEnum<TTagItemBreakKind>("TTagItemBreakKind",
                                    {"tibNone", "tibSpacer", "tibPageBreak", "tibColRowBreak"});

    using F = TTagItemFrameDefaults;
    // The control's ItemFrame, HoverFrame and SelectedFrame all have this class. DrawItem lays the
    // hover or selected frame's colours, frame size, style and rounding over the item's own look.
    RegisterClass<TTagItemFrame, TPersistent>("TTagItemFrame")
        .ColorProperty("BackColor", &TTagItemFrame::BackColor, &TTagItemFrame::SetBackColor, F::BackColor)
        .ColorProperty("FrameColor", &TTagItemFrame::FrameColor, &TTagItemFrame::SetFrameColor, F::FrameColor)
        .Property("FrameMargin", &TTagItemFrame::FrameMargin, &TTagItemFrame::SetFrameMargin, F::FrameMargin)
        .Property("FrameSize", &TTagItemFrame::FrameSize, &TTagItemFrame::SetFrameSize, F::FrameSize)
        .Property("FrameStyle", &TTagItemFrame::FrameStyle, &TTagItemFrame::SetFrameStyle, F::FrameStyle)
        .Property("RoundedSize", &TTagItemFrame::RoundedSize, &TTagItemFrame::SetRoundedSize, F::RoundedSize);

    // One colour level of the Colors collection, and TagColorLevel picks one of them by value.
    // Color declares no default, while BackColor and FrameColor take theirs from
    // TTagColorItemDefaults. ApplyItemColors replaces any colour that is not real with the font's
    // or the item frame's.
    RegisterClass<TTagColorItem, TCollectionItem>("TTagColorItem")
        .ColorProperty("Color", &TTagColorItem::Color, &TTagColorItem::SetColor)
        .ColorProperty("BackColor", &TTagColorItem::BackColor, &TTagColorItem::SetBackColor,
                       TTagColorItemDefaults::BackColor)
        .ColorProperty("FrameColor", &TTagColorItem::FrameColor, &TTagColorItem::SetFrameColor,
                       TTagColorItemDefaults::FrameColor);

    // A value range with its own font size and colours, looked up by FindRange. A matching item
    // takes FontSize as it is, neither clamped nor auto-scaled, and GetFontRange widens the
    // control's font range by it. Only the bounds and the back and frame colours declare defaults.
    RegisterClass<TTagCustomScaleItem, TCollectionItem>("TTagCustomScaleItem")
        .Property("ValueFrom", &TTagCustomScaleItem::ValueFrom, &TTagCustomScaleItem::SetValueFrom,
                  TTagCustomScaleItemDefaults::ValueFrom)
        .Property("ValueTo", &TTagCustomScaleItem::ValueTo, &TTagCustomScaleItem::SetValueTo,
                  TTagCustomScaleItemDefaults::ValueTo)
        .Property("FontSize", &TTagCustomScaleItem::FontSize, &TTagCustomScaleItem::SetFontSize)
        .ColorProperty("Color", &TTagCustomScaleItem::Color, &TTagCustomScaleItem::SetColor)
        .ColorProperty("BackColor", &TTagCustomScaleItem::BackColor, &TTagCustomScaleItem::SetBackColor,
                       TTagCustomScaleItemDefaults::BackColor)
        .ColorProperty("FrameColor", &TTagCustomScaleItem::FrameColor, &TTagCustomScaleItem::SetFrameColor,
                       TTagCustomScaleItemDefaults::FrameColor);

    using O = TWordSwarmLoadingOptions;
    using LD = TWordSwarmLoadingDefaults;
    // Separator's default is wrapped in QChar to match the character type the property is
    // registered with.
    RegisterClass<O, TPersistent>("TWordSwarmLoadingOptions")
        .Property("ValuesGreaterThan", &O::ValuesGreaterThan, &O::SetValuesGreaterThan, LD::ValuesGreaterThan)
        .Property("AlphaSort", &O::AlphaSort, &O::SetAlphaSort, LD::AlphaSort)
        .Property("LowerCase", &O::LowerCase, &O::SetLowerCase, LD::LowerCase)
        .Property("MaxItemsCount", &O::MaxItemsCount, &O::SetMaxItemsCount, LD::MaxItemsCount)
        .Property("Separator", &O::Separator, &O::SetSeparator, QChar(LD::Separator))
        .Property("SkipFirstRow", &O::SkipFirstRow, &O::SetSkipFirstRow, LD::SkipFirstRow)
        .Property("ColCaption", &O::ColCaption, &O::SetColCaption, LD::ColCaption)
        .Property("ColValue", &O::ColValue, &O::SetColValue, LD::ColValue)
        .Property("ColHint", &O::ColHint, &O::SetColHint, LD::ColHint)
        .Property("ColTag", &O::ColTag, &O::SetColTag, LD::ColTag)
        .Property("ColData", &O::ColData, &O::SetColData, LD::ColData);
}

// The class of every entry in Items. Caption and Hint declare an empty String as default, and the
// other properties take theirs from TWordSwarmItemDefaults. Value is the number that
// ScanValueRange scans and TagFontSize turns into the item's font size.
void RegisterItems()
{
    using I = TWordSwarmItemDefaults;
    RegisterClass<TWordSwarmItem, TCollectionItem>("TWordSwarmItem")
        .Property("Caption", &TWordSwarmItem::Caption, &TWordSwarmItem::SetCaption, String())
        .Property("Hint", &TWordSwarmItem::Hint, &TWordSwarmItem::SetHint, String())
        .Property("Tag", &TWordSwarmItem::Tag, &TWordSwarmItem::SetTag, I::Tag)
        .Property("Value", &TWordSwarmItem::Value, &TWordSwarmItem::SetValue, I::Value)
        .Property("Visible", &TWordSwarmItem::Visible, &TWordSwarmItem::SetVisible, I::Visible)
        .Property("Selected", &TWordSwarmItem::Selected, &TWordSwarmItem::SetSelected, I::Selected);
}

// PaintTo and DrawItem call the styler's hooks (before paint, after paint, custom item drawing)
// only when the styler reports having them.
void RegisterStyler()
{
    RegisterClass<TCustomWordSwarmStyler, TComponent>("TCustomWordSwarmStyler")
        .Property("IgnoreDimensions", &TCustomWordSwarmStyler::IgnoreDimensions,
                  &TCustomWordSwarmStyler::SetIgnoreDimensions, false)
        .Property("OnStyleApplied", &TCustomWordSwarmStyler::OnStyleApplied,
                  &TCustomWordSwarmStyler::SetOnStyleApplied);
}

// The control's whole published list in one chain. Property declares a property of
// TCustomWordSwarm itself, Publish re-publishes one of the framework's control properties by name
// at this place in the order, and Stored attaches a rule to the property just before it.
void RegisterControl()
{
    using W = TCustomWordSwarm;
    using D = TWordSwarmDefaults;
    // Colors, CustomScale and Items are stored only when their collection has entries, and
    // Transparent only when TransparentSet is true. Properties such as ItemFrame, LoadingOptions
    // and Padding pass only a getter and no setter.
    RegisterClass<W, TGraphicControl>("TCustomWordSwarm")
        .Publish("Align")
        .Property("Alignment", &W::Alignment, &W::SetAlignment, D::Alignment)
        .Publish("Anchors")
        .Property("Arrangement", &W::Arrangement, &W::SetArrangement, D::Arrangement)
        .Property("AutoScaleFont", &W::AutoScaleFont, &W::SetAutoScaleFont, D::AutoScaleFont)
        .Property("AutoShrinkRows", &W::AutoShrinkRows, &W::SetAutoShrinkRows, D::AutoShrinkRows)
        .Property("AutoSize", &W::AutoSize, &W::SetAutoSize, false)
        .Publish("BiDiMode")
        .Publish("Color")
        .Property("Colors", &W::Colors)
        .Stored([](W *w) { return w->Colors()->Count() > 0; })
        .Property("ColSpacing", &W::ColSpacing, &W::SetColSpacing, D::ColSpacing)
        .Property("CustomScale", &W::CustomScale)
        .Stored([](W *w) { return w->CustomScale()->Count() > 0; })
        .Publish("Constraints")
        .Property("Direction", &W::Direction, &W::SetDirection, D::Direction)
        .Publish("DragCursor")
        .Publish("DragKind")
        .Publish("DragMode")
        .Publish("Enabled")
        .Property("Filter", &W::Filter, &W::SetFilter, String())
        .Property("FixedColCount", &W::FixedColCount, &W::SetFixedColCount, D::FixedColCount)
        .Property("FixedColFullFrame", &W::FixedColFullFrame, &W::SetFixedColFullFrame, D::FixedColFullFrame)
        .Property("FixedColWidth", &W::FixedColWidth, &W::SetFixedColWidth, D::FixedColWidth)
        .Publish("Font")
        .Property("GlowSize", &W::GlowSize, &W::SetGlowSize, D::GlowSize)
        .ColorProperty("HoverColor", &W::HoverColor, &W::SetHoverColor, D::HoverColor)
        .Property("HoverCursor", &W::HoverCursor, &W::SetHoverCursor, D::HoverCursor)
        .Property("HoverStyle", &W::HoverStyle, &W::SetHoverStyle)
        .Property("HoverEnlarge", &W::HoverEnlarge, &W::SetHoverEnlarge, D::HoverEnlarge)
        .Property("HoverColSpace", &W::HoverColSpace, &W::SetHoverColSpace, D::HoverColSpace)
        .Property("ItemFrame", &W::ItemFrame)
        .Property("HoverFrame", &W::HoverFrame)
        .Property("SelectedFrame", &W::SelectedFrame)
        .Property("Items", &W::Items)
        .Stored([](W *w) { return w->Items()->Count() > 0; })
        .Property("LoadingOptions", &W::LoadingOptions)
        .Property("LogScale", &W::LogScale, &W::SetLogScale, D::LogScale)
        .Property("MaxFontSize", &W::MaxFontSize, &W::SetMaxFontSize)
        .Publish("Margins")
        .Property("PackedRotation", &W::PackedRotation, &W::SetPackedRotation, D::PackedRotation)
        .Property("Padding", &W::Padding)
        .Publish("OnMouseActivate")
        .Publish("OnMouseEnter")
        .Publish("OnMouseLeave")
        .ColorProperty("SelectedColor", &W::SelectedColor, &W::SetSelectedColor, D::SelectedColor)
        .Property("Styler", &W::Styler, &W::SetStyler)
        .Property("PageIndex", &W::PageIndex, &W::SetPageIndex, D::PageIndex)
        .Publish("ParentBiDiMode")
        .Publish("ParentColor")
        .Publish("ParentFont")
        .Publish("ParentShowHint")
        .Publish("PopupMenu")
        .Property("RowSpacing", &W::RowSpacing, &W::SetRowSpacing, D::RowSpacing)
        .Publish("ShowHint")
        .Property("ShrinkDiacritic", &W::ShrinkDiacritic, &W::SetShrinkDiacritic, D::ShrinkDiacritic)
        .Property("Sorted", &W::Sorted, &W::SetSorted)
        .Property("TabStop", &W::TabStop, &W::SetTabStop, false)
        .Property("Transparent", &W::Transparent, &W::SetTransparent)
        .Stored([](W *w) { return w->TransparentSet(); })
        .Property("VerticalAlignment", &W::VerticalAlignment, &W::SetVerticalAlignment, D::VerticalAlignment)
        .Publish("Visible")
        .Publish("OnClick")
        .Publish("OnContextPopup")
        .Publish("OnDblClick")
        .Publish("OnDragDrop")
        .Publish("OnDragOver")
        .Publish("OnEndDock")
        .Publish("OnEndDrag")
        .Publish("OnMouseDown")
        .Publish("OnMouseMove")
        .Publish("OnMouseUp")
        .Publish("OnStartDock")
        .Publish("OnStartDrag")
        .Property("OnAfterPaint", &W::OnAfterPaint, &W::SetOnAfterPaint)
        .Property("OnBeforePaint", &W::OnBeforePaint, &W::SetOnBeforePaint)
        .Property("OnCompareItems", &W::OnCompareItems, &W::SetOnCompareItems)
        .Property("OnCustomDrawItem", &W::OnCustomDrawItem, &W::SetOnCustomDrawItem)
        .Property("OnAdvancedCustomDrawItem", &W::OnAdvancedCustomDrawItem, &W::SetOnAdvancedCustomDrawItem)
        .Property("OnFilter", &W::OnFilter, &W::SetOnFilter)
        .Property("OnHoverChange", &W::OnHoverChange, &W::SetOnHoverChange)
        .Property("OnPageCountChanged", &W::OnPageCountChanged, &W::SetOnPageCountChanged)
        .Publish("OnCanResize")
        .Publish("OnResize")
        .Property("OnShow", &W::OnShow, &W::SetOnShow)
        .Property("OnTagClick", &W::OnTagClick, &W::SetOnTagClick)
        .Property("OnTagDblClick", &W::OnTagDblClick, &W::SetOnTagDblClick)
        .Property("OnTagColor", &W::OnTagColor, &W::SetOnTagColor)
        .Property("OnTagPositioning", &W::OnTagPositioning, &W::SetOnTagPositioning)
        .Property("OnTagHint", &W::OnTagHint, &W::SetOnTagHint);

    // Registered with no properties of its own, so TWordSwarm carries exactly the list that
    // TCustomWordSwarm declares above.
    RegisterClass<TWordSwarm, TCustomWordSwarm>("TWordSwarm");
}

} // namespace

// The entry point for all the classes above. The registrations run once, however often it is
// called.
void RegisterWordSwarmClasses()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set before any registration runs, so a further call, even one made from inside
    // the calls below, returns without registering anything twice.
    done = true;
    // The framework's control classes come first, so that the names RegisterControl re-publishes
    // are already registered by then; a name the registry still lacks is skipped.
    RegisterControlsClasses();
    // Settings, items and the styler come before the control, whose properties use their classes.
    RegisterSettings();
    RegisterItems();
    RegisterStyler();
    RegisterControl();
}
