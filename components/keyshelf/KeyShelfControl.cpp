// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword index: construction, published properties and their change
// cycle, repainting of the label band, and the state the parts hold.
//
// Sections: construction - change cycle helpers - parts - properties
#include "components/keyshelf/KeyShelf.h"
#include "components/keyshelf/KeyShelfLabelBand.h"
#include "components/keyshelf/KeyShelfPageRow.h"

// ---------------------------------------------------------------- construction

TKeyShelf::TKeyShelf(TComponent *AOwner) : TCustomWordSwarm(AOwner)
{
    // A control that exists can be written to a form file.
    RegisterKeyShelfClasses();

    customLabels_ = std::make_unique<TStringList>();
    labelFont_ = std::make_unique<TFont>();
    labelFont_->Assign(Font());
    labelFrame_ = std::make_unique<TTagItemFrame>();
    selLabelFrame_ = std::make_unique<TTagItemFrame>();
    band_ = std::make_unique<TKSLabelBand>();
    pageRow_ = std::make_unique<TKSPageRow>();

    customLabels_->SetOnChange([this](TObject *) { LabelsChanged(); });
    labelFont_->SetOnChange([this](TObject *) { LabelsChanged(); });
    // Frames change the room labels and page numbers take.
    for (TTagItemFrame *frame : {labelFrame_.get(), selLabelFrame_.get()})
        frame->SetOnChange([this](TObject *, Integer) { UpdateLayout(true); });

    selLabelStyle_ = labelFont_->Style() + fsBold;
    labelHover_.SetOnChange([this](Integer Old) {
        if (RepaintsWholeControl()) {
            RepaintAll();
            return;
        }
        InvalidateLabel(Old);
        InvalidateLabel(HotLabel());
    });
    // Labels follow the tags among the accessible parts.
    labelHover_.SetAccessibleIndex(
        [this](Integer Label) { return Label < 0 ? -1 : TCustomWordSwarm::AccessiblePartCount() + Label; });

    // An index stands in sorted columns, one font size for every item.
    SetDirection(TKeyShelfDefaults::Direction);
    SetFixedColWidth(TKeyShelfDefaults::FixedColWidth);
    SetAutoSize(false);
    SetAutoShrinkRows(true);
    SetFixedColFullFrame(false);
    SetMaxFontSize(Font()->Size());
    SetShrinkDiacritic(false);
    SetFixedColCount(0);
    SetSorted(true);
    SetAlignment(UseRightToLeftReading() ? taRightJustify : taLeftJustify);

    SetOnFilter(
        [this](TObject *Sender, TWordSwarmItem *Item, bool &Allowed) { FilterItem(Sender, Item, Allowed); });
    OnItemsChange = [this](TObject *) { ItemsChanged(); };
}

TKeyShelf::~TKeyShelf()
{
    // Marked first, so that nothing below repaints; the listener and the
    // filter go before the objects they use.
    Destroying();
    OnItemsChange = nullptr;
    SetOnFilter(nullptr);
    band_->Clear();
    customLabels_->SetOnChange(nullptr);
    labelFont_->SetOnChange(nullptr);
    labelFrame_->SetOnChange(nullptr);
    selLabelFrame_->SetOnChange(nullptr);
}

// ---------------------------------------------------------------- change cycle helpers

void TKeyShelf::LabelsChanged()
{
    UpdateLabels(true);
    UpdateLayout(true);
}

void TKeyShelf::InvalidateLabels()
{
    if (RepaintsWholeControl()) {
        RepaintAll();
        return;
    }
    if (CanRepaint())
        InvalidateItemRect(band_->Rect());
}

void TKeyShelf::InvalidateLabel(Integer Index)
{
    if (RepaintsWholeControl()) {
        RepaintAll();
        return;
    }
    if (TKSGuideMetrics *metrics = LabelMetrics(Index); metrics && CanRepaint())
        InvalidateItemRect(metrics->FrameRect);
}

void TKeyShelf::CMFontChanged()
{
    // Page number boxes are measured in the control's font.
    MeasureDigits();
    TCustomWordSwarm::CMFontChanged();
}

// ---------------------------------------------------------------- parts

TStringList *TKeyShelf::Labels() const
{
    return band_->Labels();
}

Integer TKeyShelf::LabelCount() const
{
    return band_->Count();
}

TKSGuideMetrics *TKeyShelf::LabelMetrics(Integer Index) const
{
    return band_->Metrics(Index);
}

String TKeyShelf::LabelCaption(Integer Index) const
{
    return band_->Caption(Index);
}

Integer TKeyShelf::SelectedIndex() const
{
    return band_->Chosen();
}

Integer TKeyShelf::HotLabel() const
{
    return band_->Valid(labelHover_.Hot()) ? labelHover_.Hot() : -1;
}

const TRect &TKeyShelf::LabelsRect() const
{
    return band_->Rect();
}

const TRect &TKeyShelf::PageNumbersRect() const
{
    return pageRow_->Rect();
}

TSize TKeyShelf::DigitSize() const
{
    return pageRow_->DigitSize();
}

Integer TKeyShelf::GuideMargin() const
{
    return std::max(labelFrame_->FrameMargin(), selLabelFrame_->FrameMargin());
}

Integer TKeyShelf::PageBoxWidth(Integer Page) const
{
    return pageRow_->BoxWidth(Page, GuideMargin());
}

std::vector<TKeyShelf::TPageBox> TKeyShelf::PageBoxes() const
{
    return pageRow_->Boxes(PageRowView());
}

TKSGuideLook TKeyShelf::GuideLook()
{
    return {*labelFont_, *labelFrame_, *selLabelFrame_, selLabelColor_, selLabelStyle_, *Font()};
}

TKSPageRowView TKeyShelf::PageRowView() const
{
    return {showPageNumbers_, pageNumberStyle_, PageCount(), PageIndex(), GuideMargin(), ColSpacing(), gaps_};
}

// ---------------------------------------------------------------- properties

void TKeyShelf::SetAutoCheckLabels(bool Value)
{
    if (Value == autoCheckLabels_)
        return;
    autoCheckLabels_ = Value;
    if (Value)
        UpdateLabels(false);
    else
        band_->EnableAll();
    InvalidateLabels();
}

void TKeyShelf::SetCustomLabels(TStrings *Value)
{
    if (Value != customLabels_.get())
        customLabels_->Assign(Value);
}

void TKeyShelf::SetLabelFont(TFont *Value)
{
    if (Value != labelFont_.get())
        labelFont_->Assign(Value);
}

void TKeyShelf::SetLabelFrame(TTagItemFrame *Value)
{
    if (Value != labelFrame_.get())
        labelFrame_->Assign(Value);
    UpdateLayout(true);
}

void TKeyShelf::SetSelLabelFrame(TTagItemFrame *Value)
{
    if (Value != selLabelFrame_.get())
        selLabelFrame_->Assign(Value);
    UpdateLayout(true);
}

void TKeyShelf::SetLabelsPosition(TKSLabelsPosition Value)
{
    if (Value == labelsPosition_)
        return;
    labelsPosition_ = Value;
    UpdateLayout(true);
}

void TKeyShelf::SetPageNumberStyle(TKSPageNumberStyle Value)
{
    if (Value == pageNumberStyle_)
        return;
    pageNumberStyle_ = Value;
    RepaintAll();
}

void TKeyShelf::SetSelLabelColor(TColor Value)
{
    if (Value == selLabelColor_)
        return;
    selLabelColor_ = Value;
    if (SelectedIndex() >= 0)
        InvalidateLabel(SelectedIndex());
}

void TKeyShelf::SetSelLabelStyle(TFontStyles Value)
{
    if (Value == selLabelStyle_)
        return;
    selLabelStyle_ = Value;
    // Labels are measured bold when the chosen look is bold, so that the
    // band does not move when a label is chosen.
    if (Value.Contains(fsBold) != labelFont_->Style().Contains(fsBold))
        LabelsChanged();
    else
        InvalidateLabels();
}

void TKeyShelf::SetShowPageNumbers(bool Value)
{
    if (Value == showPageNumbers_)
        return;
    showPageNumbers_ = Value;
    UpdateLayout(true);
}
