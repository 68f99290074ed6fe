// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Published properties of the standard controls, with the defaults their
// constructors set, so that form files store only what differs.
#include "framework/controls/ControlsRegistry.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/PropertyRegistry.h"

namespace {

void registerEnums()
{
    // Each enumeration is registered under its type name with the spellings form files use for its
    // values.
    RegisterEnum<TEditCharCase>("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
    RegisterEnum<TScrollStyle>("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
    RegisterEnum<TCheckBoxState>("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});
    RegisterEnum<TComboBoxStyle>("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList",
                                                    "csOwnerDrawFixed", "csOwnerDrawVariable"});
    RegisterEnum<TBevelCut>("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    RegisterEnum<TBorderStyle>("TBorderStyle", {"bsNone", "bsSingle"});
    RegisterEnum<TBevelShape>("TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                              "bsRightLine", "bsSpacer"});
    RegisterEnum<TBevelStyle>("TBevelStyle", {"bsLowered", "bsRaised"});
    RegisterEnum<TResizeStyle>("TResizeStyle", {"rsNone", "rsLine", "rsUpdate", "rsPattern"});
    RegisterEnum<TTabPosition>("TTabPosition", {"tpTop", "tpBottom", "tpLeft", "tpRight"});
    RegisterEnum<TTabStyle>("TTabStyle", {"tsTabs", "tsButtons", "tsFlatButtons"});
    RegisterEnum<TStatusPanelBevel>("TStatusPanelBevel", {"pbNone", "pbLowered", "pbRaised"});
    RegisterEnum<TStatusPanelStyle>("TStatusPanelStyle", {"psText", "psOwnerDraw"});
    RegisterEnum<TTabSetTabStyle>("TTabSetTabStyle",
                                  {"tsStandard", "tsOwnerDraw", "tsModernTabs", "tsModernPopout"});
}

void registerInputControls()
{
    // TCustomEdit is registered without properties of its own, before TEdit, which names it as its
    // registered base.
    RegisterClass<TCustomEdit, TWinControl>("TCustomEdit");
    // Each default equals what the constructor sets, so a property equal to it is left out of the
    // form file. Events are registered without a default.
    RegisterClass<TEdit, TCustomEdit>("TEdit")
        .Property("Alignment", &TEdit::Alignment, &TEdit::SetAlignment, taLeftJustify)
        .Property("CharCase", &TEdit::CharCase, &TEdit::SetCharCase, ecNormal)
        .Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, Integer(0))
        .Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
        .Property("Text", &TEdit::Text, &TEdit::SetText, String())
        .Property("TextHint", &TEdit::TextHint, &TEdit::SetTextHint, String())
        .Publish("TabStop")
        .Default(true)
        .Property("OnChange", &TEdit::OnChange, &TEdit::SetOnChange);

    // Lines is registered with its getter alone, so the property is the string list the memo
    // holds.
    RegisterClass<TMemo, TWinControl>("TMemo")
        .Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment, taLeftJustify)
        .Property("Lines", &TMemo::Lines)
        .Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false)
        .Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone)
        .Publish("TabStop")
        .Default(true)
        .Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true)
        .Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false)
        .Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
        .Property("OnChange", &TMemo::OnChange, &TMemo::SetOnChange);

    RegisterClass<TButton, TWinControl>("TButton")
        .Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Property("Caption", &TButton::Caption, &TButton::SetCaption, String())
        .Property("Default", &TButton::Default, &TButton::SetDefault, false)
        .Publish("TabStop")
        .Default(true);

    // A check box's caption sits to the right by default, so taRightJustify is the value left
    // unstored.
    RegisterClass<TCheckBox, TWinControl>("TCheckBox")
        .Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, taRightJustify)
        .Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .Property("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption, String())
        .Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
        .Property("State", &TCheckBox::State, &TCheckBox::SetState, cbUnchecked)
        // Checked already says everything but the grey state.
        .Stored([](TCheckBox *c) { return c->State() == cbGrayed; })
        .Property("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap, false)
        .Publish("TabStop")
        .Default(true);

    // DropDownCount starts at 16 and ItemIndex at -1, which means no item is chosen.
    RegisterClass<TComboBox, TWinControl>("TComboBox")
        .Property("Style", &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
        .Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, Integer(16))
        .Property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, Integer(0))
        .Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false)
        .Publish("TabStop")
        .Default(true)
        .Property("Items", &TComboBox::Items)
        .Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, Integer(-1))
        .Property("Text", &TComboBox::Text, &TComboBox::SetText, String())
        // A list shows the chosen item's text; ItemIndex stores that.
        .Stored([](TComboBox *c) { return c->Style() != csDropDownList; })
        .Property("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange)
        .Property("OnSelect", &TComboBox::OnSelect, &TComboBox::SetOnSelect);
}

void registerContainers()
{
    RegisterClass<TCustomPanel, TCustomControl>("TCustomPanel");
    // A panel's defaults are a centred caption, a raised outer bevel, no inner bevel and no
    // border.
    RegisterClass<TPanel, TCustomPanel>("TPanel")
        .Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
        .Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
        .Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
        .Property("BevelKind", &TPanel::BevelKind, &TPanel::SetBevelKind, bkNone)
        .Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, Integer(1))
        .Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, Integer(0))
        .Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, bsNone)
        .Property("Caption", &TPanel::Caption, &TPanel::SetCaption, String())
        // A panel starts in the button face colour, not the window colour.
        .Publish("Color")
        .Default(clBtnFace)
        .Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint, true)
        .Publish("ParentBackground")
        .Default(true)
        .Property("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption, true)
        .Property("VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment,
                  taVerticalCenter);

    // A splitter starts with a minimum size of 30 pixels and the pattern resize style.
    RegisterClass<TSplitter, TGraphicControl>("TSplitter")
        .Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap, true)
        .Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled, false)
        .Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, Integer(30))
        .Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, rsPattern)
        .Property("OnCanResize", &TSplitter::OnCanResize, &TSplitter::SetOnCanResize)
        .Property("OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved);

    RegisterClass<TBevel, TGraphicControl>("TBevel")
        .Property("Shape", &TBevel::Shape, &TBevel::SetShape, bsBox)
        .Property("Style", &TBevel::Style, &TBevel::SetStyle, bsLowered);

    // The scroll bar is registered as a persistent sub-object. Its Range is stored only when it is
    // positive and the bar is not showing at the moment the form is written.
    RegisterClass<TControlScrollBar, TPersistent>("TControlScrollBar")
        .Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, Integer(8))
        .Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, Integer(0))
        // With AutoScroll the children give the range.
        .Stored([](TControlScrollBar *b) { return !b->IsScrollBarVisible() && b->Range() > 0; })
        .Property("Smooth", &TControlScrollBar::Smooth, &TControlScrollBar::SetSmooth, false)
        .Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking, false)
        .Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);

    // The two bars are reached through their getters alone. Their own properties come from the
    // TControlScrollBar registration above.
    RegisterClass<TScrollBox, TWinControl>("TScrollBox")
        .Property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll, true)
        .Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, bsSingle)
        .Property("HorzScrollBar", &TScrollBox::HorzScrollBar)
        .Property("VertScrollBar", &TScrollBox::VertScrollBar);
}

void registerTabsAndBars()
{
    // A tab sheet starts with no image, which is ImageIndex -1, and with its tab visible.
    RegisterClass<TTabSheet, TWinControl>("TTabSheet")
        .Property("BorderWidth", &TTabSheet::BorderWidth, &TTabSheet::SetBorderWidth, Integer(0))
        .Property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption, String())
        .Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, Integer(-1))
        .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true)
        .Property("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide)
        .Property("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow);

    // ActivePage is registered with no default value. The page control starts with tabs on top on
    // a single line.
    RegisterClass<TPageControl, TWinControl>("TPageControl")
        .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
        .Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine, false)
        .Property("Style", &TPageControl::Style, &TPageControl::SetStyle, tsTabs)
        .Publish("TabStop")
        .Default(true)
        .Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition, tpTop)
        .Property("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange)
        .Property("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging);

    // Status panels are collection items of a status bar. Each starts 50 pixels wide with a
    // lowered bevel.
    RegisterClass<TStatusPanel, TCollectionItem>("TStatusPanel")
        .Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify)
        .Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered)
        .Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, psText)
        .Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText, String())
        .Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, Integer(50));

    RegisterClass<TStatusBar, TWinControl>("TStatusBar")
        .Publish("Color")
        .Default(clBtnFace)
        .Property("Panels", &TStatusBar::Panels)
        .Stored([](TStatusBar *b) { return b->Panels()->Count() > 0; })
        .Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
        .Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText, String())
        .Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);

    // Colours other than Color go through ColorProperty. The tab set's only defaults that differ
    // from the button face are UnselectedColor, which is clWindow, and StartMargin, which is 5.
    RegisterClass<TTabSet, TCustomControl>("TTabSet")
        .Property("AutoScroll", &TTabSet::AutoScroll, &TTabSet::SetAutoScroll, true)
        .ColorProperty("BackgroundColor", &TTabSet::BackgroundColor, &TTabSet::SetBackgroundColor, clBtnFace)
        .Publish("Color")
        .Default(clBtnFace)
        .Property("DitherBackground", &TTabSet::DitherBackground, &TTabSet::SetDitherBackground, true)
        .Property("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin, Integer(0))
        .ColorProperty("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor, clBtnFace)
        .Property("SoftTop", &TTabSet::SoftTop, &TTabSet::SetSoftTop, false)
        .Property("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin, Integer(5))
        .Property("Style", &TTabSet::Style, &TTabSet::SetStyle, tsStandard)
        .Property("Tabs", &TTabSet::Tabs)
        .Property("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex, Integer(-1))
        .ColorProperty("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor, clWindow)
        .Property("OnChange", &TTabSet::OnChange, &TTabSet::SetOnChange);
}

// The radio group, the track bar and the image.
void registerChoicesAndPictures()
{
    // These enumerations belong to the radio group, track bar and image registrations in this
    // function, and to TPanel's BevelKind.
    RegisterEnum<TBevelKind>("TBevelKind", {"bkNone", "bkTile", "bkSoft", "bkFlat"});
    RegisterEnum<TTrackBarOrientation>("TTrackBarOrientation", {"trHorizontal", "trVertical"});
    RegisterEnum<TTickMark>("TTickMark", {"tmBottomRight", "tmTopLeft", "tmBoth"});
    RegisterEnum<TPositionToolTip>("TPositionToolTip", {"ptNone", "ptTop", "ptLeft", "ptBottom", "ptRight"});

    RegisterClass<TCustomRadioGroup, TWinControl>("TCustomRadioGroup");
    RegisterClass<TRadioGroup, TCustomRadioGroup>("TRadioGroup")
        .Property("Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption, String())
        .Property("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, Integer(1))
        .Property("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, Integer(-1))
        .Property("Items", &TRadioGroup::Items);

    // A track bar starts at positions 0 to 10, with a line step of 1 and a page step of 2.
    RegisterClass<TTrackBar, TWinControl>("TTrackBar")
        .Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, Integer(1))
        .Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, Integer(1))
        .Property("Max", &TTrackBar::Max, &TTrackBar::SetMax, Integer(10))
        .Property("Min", &TTrackBar::Min, &TTrackBar::SetMin, Integer(0))
        .Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, trHorizontal)
        .Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, Integer(2))
        .Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition, Integer(0))
        .Property("PositionToolTip", &TTrackBar::PositionToolTip, &TTrackBar::SetPositionToolTip, ptNone)
        .Property("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd, Integer(0))
        .Property("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart, Integer(0))
        .Property("ShowSelRange", &TTrackBar::ShowSelRange, &TTrackBar::SetShowSelRange, true)
        .Publish("TabStop")
        .Default(true)
        .Property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength, Integer(20))
        .Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, tmBottomRight)
        .Property("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange);

    // Picture is registered with its getter alone, and the other image flags all default to false.
    RegisterClass<TImage, TGraphicControl>("TImage")
        .Property("Center", &TImage::Center, &TImage::SetCenter, false)
        .Property("Picture", &TImage::Picture)
        .Property("Proportional", &TImage::Proportional, &TImage::SetProportional, false)
        .Property("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
        .Property("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
}

} // namespace

void RegisterStdControls()
{
    // The flag is set before any registration runs, so a call made during registration returns at
    // once. Later calls do nothing.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The shared control classes come first. The groups in this file follow, then the tree view,
    // rich edit and file dialog registrations.
    RegisterControlsClasses();
    registerEnums();
    registerInputControls();
    registerContainers();
    registerTabsAndBars();
    RegisterTreeViewClasses();
    registerChoicesAndPictures();
    RegisterRichEditClasses();
    RegisterFileDialogClasses();
}
