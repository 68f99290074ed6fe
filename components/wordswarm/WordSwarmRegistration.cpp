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

void RegisterSettings()
{
    RegisterEnum<TWordSwarmDirection>("TWordSwarmDirection", {"wsdHorizontal", "wsdVertical"});
    RegisterEnum<TTagItemBreakKind>("TTagItemBreakKind",
                                    {"tibNone", "tibSpacer", "tibPageBreak", "tibColRowBreak"});

    RegisterClass<TTagItemFrame, TPersistent>("TTagItemFrame")
        .ColorProperty("BackColor", &TTagItemFrame::BackColor, &TTagItemFrame::SetBackColor, clNone)
        .ColorProperty("FrameColor", &TTagItemFrame::FrameColor, &TTagItemFrame::SetFrameColor, clDefault)
        .Property("FrameMargin", &TTagItemFrame::FrameMargin, &TTagItemFrame::SetFrameMargin, 0)
        .Property("FrameSize", &TTagItemFrame::FrameSize, &TTagItemFrame::SetFrameSize, 0)
        .Property("FrameStyle", &TTagItemFrame::FrameStyle, &TTagItemFrame::SetFrameStyle, psSolid)
        .Property("RoundedSize", &TTagItemFrame::RoundedSize, &TTagItemFrame::SetRoundedSize, 0);

    RegisterClass<TTagColorItem, TCollectionItem>("TTagColorItem")
        .ColorProperty("Color", &TTagColorItem::Color, &TTagColorItem::SetColor)
        .ColorProperty("BackColor", &TTagColorItem::BackColor, &TTagColorItem::SetBackColor, clDefault)
        .ColorProperty("FrameColor", &TTagColorItem::FrameColor, &TTagColorItem::SetFrameColor, clDefault);

    RegisterClass<TTagCustomScaleItem, TCollectionItem>("TTagCustomScaleItem")
        .Property("ValueFrom", &TTagCustomScaleItem::ValueFrom, &TTagCustomScaleItem::SetValueFrom, Int64(0))
        .Property("ValueTo", &TTagCustomScaleItem::ValueTo, &TTagCustomScaleItem::SetValueTo, Int64(0))
        .Property("FontSize", &TTagCustomScaleItem::FontSize, &TTagCustomScaleItem::SetFontSize)
        .ColorProperty("Color", &TTagCustomScaleItem::Color, &TTagCustomScaleItem::SetColor)
        .ColorProperty("BackColor", &TTagCustomScaleItem::BackColor, &TTagCustomScaleItem::SetBackColor,
                       clDefault)
        .ColorProperty("FrameColor", &TTagCustomScaleItem::FrameColor, &TTagCustomScaleItem::SetFrameColor,
                       clDefault);

    using O = TWordSwarmLoadingOptions;
    RegisterClass<O, TPersistent>("TWordSwarmLoadingOptions")
        .Property("ValuesGreaterThan", &O::ValuesGreaterThan, &O::SetValuesGreaterThan, Int64(0))
        .Property("AlphaSort", &O::AlphaSort, &O::SetAlphaSort, true)
        .Property("LowerCase", &O::LowerCase, &O::SetLowerCase, false)
        .Property("MaxItemsCount", &O::MaxItemsCount, &O::SetMaxItemsCount, 64)
        .Property("Separator", &O::Separator, &O::SetSeparator, QChar(u';'))
        .Property("SkipFirstRow", &O::SkipFirstRow, &O::SetSkipFirstRow, false)
        .Property("ColCaption", &O::ColCaption, &O::SetColCaption, 0)
        .Property("ColValue", &O::ColValue, &O::SetColValue, 1)
        .Property("ColHint", &O::ColHint, &O::SetColHint, -1)
        .Property("ColTag", &O::ColTag, &O::SetColTag, -1)
        .Property("ColData", &O::ColData, &O::SetColData, -1);
}

void RegisterItems()
{
    RegisterClass<TWordSwarmItem, TCollectionItem>("TWordSwarmItem")
        .Property("Caption", &TWordSwarmItem::Caption, &TWordSwarmItem::SetCaption, String())
        .Property("Hint", &TWordSwarmItem::Hint, &TWordSwarmItem::SetHint, String())
        .Property("Tag", &TWordSwarmItem::Tag, &TWordSwarmItem::SetTag, 0)
        .Property("Value", &TWordSwarmItem::Value, &TWordSwarmItem::SetValue, Int64(0))
        .Property("Visible", &TWordSwarmItem::Visible, &TWordSwarmItem::SetVisible, true)
        .Property("Selected", &TWordSwarmItem::Selected, &TWordSwarmItem::SetSelected, false);
}

void RegisterStyler()
{
    RegisterClass<TCustomWordSwarmStyler, TComponent>("TCustomWordSwarmStyler")
        .Property("IgnoreDimensions", &TCustomWordSwarmStyler::IgnoreDimensions,
                  &TCustomWordSwarmStyler::SetIgnoreDimensions, false)
        .Property("OnStyleApplied", &TCustomWordSwarmStyler::OnStyleApplied,
                  &TCustomWordSwarmStyler::SetOnStyleApplied);
}

void RegisterControl()
{
    using W = TCustomWordSwarm;
    RegisterClass<W, TGraphicControl>("TCustomWordSwarm")
        .Publish("Align")
        .Property("Alignment", &W::Alignment, &W::SetAlignment, taCenter)
        .Publish("Anchors")
        .Property("AutoScaleFont", &W::AutoScaleFont, &W::SetAutoScaleFont, false)
        .Property("AutoShrinkRows", &W::AutoShrinkRows, &W::SetAutoShrinkRows, false)
        .Property("AutoSize", &W::AutoSize, &W::SetAutoSize, false)
        .Publish("BiDiMode")
        .Publish("Color")
        .Property("Colors", &W::Colors)
        .Stored([](W *w) { return w->Colors()->Count() > 0; })
        .Property("ColSpacing", &W::ColSpacing, &W::SetColSpacing, 8)
        .Property("CustomScale", &W::CustomScale)
        .Stored([](W *w) { return w->CustomScale()->Count() > 0; })
        .Publish("Constraints")
        .Property("Direction", &W::Direction, &W::SetDirection, wsdHorizontal)
        .Publish("DragCursor")
        .Publish("DragKind")
        .Publish("DragMode")
        .Publish("Enabled")
        .Property("Filter", &W::Filter, &W::SetFilter, String())
        .Property("FixedColCount", &W::FixedColCount, &W::SetFixedColCount, 0)
        .Property("FixedColFullFrame", &W::FixedColFullFrame, &W::SetFixedColFullFrame, false)
        .Property("FixedColWidth", &W::FixedColWidth, &W::SetFixedColWidth, 0)
        .Publish("Font")
        .Property("GlowSize", &W::GlowSize, &W::SetGlowSize, 0)
        .ColorProperty("HoverColor", &W::HoverColor, &W::SetHoverColor, clDefault)
        .Property("HoverCursor", &W::HoverCursor, &W::SetHoverCursor, crHandPoint)
        .Property("HoverStyle", &W::HoverStyle, &W::SetHoverStyle)
        .Property("HoverEnlarge", &W::HoverEnlarge, &W::SetHoverEnlarge, false)
        .Property("HoverColSpace", &W::HoverColSpace, &W::SetHoverColSpace, false)
        .Property("ItemFrame", &W::ItemFrame)
        .Property("HoverFrame", &W::HoverFrame)
        .Property("SelectedFrame", &W::SelectedFrame)
        .Property("Items", &W::Items)
        .Stored([](W *w) { return w->Items()->Count() > 0; })
        .Property("LoadingOptions", &W::LoadingOptions)
        .Property("LogScale", &W::LogScale, &W::SetLogScale, false)
        .Property("MaxFontSize", &W::MaxFontSize, &W::SetMaxFontSize)
        .Publish("Margins")
        .Property("Padding", &W::Padding)
        .Publish("OnMouseActivate")
        .Publish("OnMouseEnter")
        .Publish("OnMouseLeave")
        .ColorProperty("SelectedColor", &W::SelectedColor, &W::SetSelectedColor, clDefault)
        .Property("Styler", &W::Styler, &W::SetStyler)
        .Property("PageIndex", &W::PageIndex, &W::SetPageIndex, 0)
        .Publish("ParentBiDiMode")
        .Publish("ParentColor")
        .Publish("ParentFont")
        .Publish("ParentShowHint")
        .Publish("PopupMenu")
        .Property("RowSpacing", &W::RowSpacing, &W::SetRowSpacing, 4)
        .Publish("ShowHint")
        .Property("ShrinkDiacritic", &W::ShrinkDiacritic, &W::SetShrinkDiacritic, true)
        .Property("Sorted", &W::Sorted, &W::SetSorted)
        .Property("TabStop", &W::TabStop, &W::SetTabStop, false)
        .Property("Transparent", &W::Transparent, &W::SetTransparent)
        .Stored([](W *w) { return w->TransparentSet(); })
        .Property("VerticalAlignment", &W::VerticalAlignment, &W::SetVerticalAlignment, taAlignTop)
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

    RegisterClass<TWordSwarm, TCustomWordSwarm>("TWordSwarm");
}

} // namespace

void RegisterWordSwarmClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterControlsClasses();
    RegisterSettings();
    RegisterItems();
    RegisterStyler();
    RegisterControl();
}
