// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TKeyShelf, the keyword index: a tag cloud whose items stand in sorted
// columns, with a band of labels that narrow the items to one prefix and a
// row of page numbers.
//
// The control composes parts of its own (internal headers beside this one):
//   TKSLabelBand     (KeyShelfLabelBand)   the labels: building, measuring,
//                                          checking, placing, painting, the
//                                          chosen label
//   TKSPrefixCheck   (KeyShelfPrefixCheck) which label prefixes some item
//                                          caption begins with, in one pass
//   TKSPageRow       (KeyShelfPageRow)     the page number row and its boxes
//   KeyShelfGuides                         the look, boxes and measures the
//                                          band and the row share
// and keeps the published properties, the change cycle, the hot label and
// page with the cursor, the keys and the accessible parts:
//   KeyShelfControl.cpp       construction, properties, the change cycle,
//                             repainting, the state the parts hold
//   KeyShelfLabels.cpp        building and checking through the band, the
//                             prefix filter, choosing a label
//   KeyShelfLayout.cpp        the band and the row carved out of the page
//                             rectangle (GetPageRect)
//   KeyShelfPaint.cpp         the band and the row drawn after the items
//   KeyShelfInteraction.cpp   hot label and hot page, the mouse
//   KeyShelfKeyboard.cpp      keys that choose labels; labels and page
//                             numbers as accessible parts
//
// The base control does everything for the items; the index carves its two
// areas out of the base's page rectangle, draws them after the items, and
// drives the base's Filter with the prefix of the chosen label through the
// OnFilter slot, which it occupies.
//
// Sections of this header: construction - published properties - operations
// - label and page state - internals
#include "components/keyshelf/KeyShelfDefaults.h"
#include "components/keyshelf/KeyShelfTypes.h"
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/PartTracker.h"
#include "framework/core/StringList.h"
#include "framework/graphics/Font.h"
#include <memory>
#include <optional>
#include <vector>

class TKSLabelBand;
class TKSPageRow;
struct TKSGuideLook;
struct TKSPageRowView;

class TKeyShelf : public TCustomWordSwarm
{
public:
    explicit TKeyShelf(TComponent *AOwner);
    ~TKeyShelf() override;

    // ---------------------------------------------------------------- published properties
    bool AutoCheckLabels() const { return autoCheckLabels_; }
    void SetAutoCheckLabels(bool Value);
    // One label per line: "A" (caption and prefix), "Caption|prefix",
    // "|||" (a separator shown as "|"), "Caption||" (a separator).
    TStringList *CustomLabels() const { return customLabels_.get(); }
    void SetCustomLabels(TStrings *Value);
    TFont *LabelFont() const { return labelFont_.get(); }
    void SetLabelFont(TFont *Value);
    TTagItemFrame *LabelFrame() const { return labelFrame_.get(); }
    void SetLabelFrame(TTagItemFrame *Value);
    TKSLabelsPosition LabelsPosition() const { return labelsPosition_; }
    void SetLabelsPosition(TKSLabelsPosition Value);
    TKSPageNumberStyle PageNumberStyle() const { return pageNumberStyle_; }
    void SetPageNumberStyle(TKSPageNumberStyle Value);
    // The caption of the chosen label, or the Filter text when none is chosen.
    String SelectedLabel() const;
    // Chooses the first label whose caption is Value (filtering on its
    // prefix), else the first whose prefix is Value (filtering on Value);
    // an unknown or empty value chooses nothing and clears the filter.
    void SetSelectedLabel(const String &Value);
    TColor SelLabelColor() const { return selLabelColor_; }
    void SetSelLabelColor(TColor Value);
    TTagItemFrame *SelLabelFrame() const { return selLabelFrame_.get(); }
    void SetSelLabelFrame(TTagItemFrame *Value);
    TFontStyles SelLabelStyle() const { return selLabelStyle_; }
    void SetSelLabelStyle(TFontStyles Value);
    bool ShowPageNumbers() const { return showPageNumbers_; }
    void SetShowPageNumbers(bool Value);
    const TTagFilterEvent &OnFilterLabel() const { return onFilterLabel_; }
    void SetOnFilterLabel(const TTagFilterEvent &Value) { onFilterLabel_ = Value; }

    // ---------------------------------------------------------------- operations
    // Builds and measures the labels when Rebuild is true or there are none,
    // then checks them (AutoCheckLabels). Does nothing while the control has
    // no parent or is being loaded.
    virtual void UpdateLabels(bool Rebuild);
    // The prefix filter installed in the base control's OnFilter slot.
    void FilterItem(TObject *Sender, TWordSwarmItem *Item, bool &Allowed);
    // Chooses label Index itself and filters on its prefix (what a click on
    // the label does); an index outside the list or of a separator chooses
    // nothing and clears the filter.
    void SelectLabelIndex(Integer Index);

    // ---------------------------------------------------------------- label and page state
    // The labels: each line is a caption with its TKSGuideMetrics object.
    TStringList *Labels() const;
    Integer LabelCount() const;
    // The metrics of label Index, or null outside the list.
    TKSGuideMetrics *LabelMetrics(Integer Index) const;
    String LabelCaption(Integer Index) const;
    // -1 when none (indexes outside the list read as -1).
    Integer SelectedIndex() const;
    Integer HotLabel() const;
    // Zero-based page whose number is under the pointer, or -1.
    Integer HotPage() const { return pageHover_.Hot(); }
    TCursor SavedCursor() const { return bandCursor_.Saved(); }
    const TRect &LabelsRect() const;
    const TRect &PageNumbersRect() const;
    // Distances per side between the client rectangle and the base page
    // rectangle (Left, Top, Right, Bottom).
    const TRect &Gaps() const { return gaps_; }
    // Size of "gM" in the control's Font: the unit of page number boxes.
    TSize DigitSize() const;
    // The larger of the two label frames' margins.
    Integer GuideMargin() const;
    // Width of the box of page number Page (counted from 1).
    Integer PageBoxWidth(Integer Page) const;

    // One page number box as painted and hit-tested.
    using TPageBox = TKSPageBox;
    // The page number boxes the row shows, left to right. When the row is
    // wide enough for every number they are pages 1, 2, ... in order; when
    // it is not, a run of numbers around the current page (or the next or
    // the first page's number where that is all there is room for), so that
    // every page whose number fits the row can be reached by stepping from
    // number to number. None while the label band has taken the row.
    std::vector<TPageBox> PageBoxes() const;
    // The label (not a separator) at a client point, or -1.
    Integer LabelAtPos(Integer X, Integer Y) const;
    // The zero-based page whose number box holds a client point, or -1.
    Integer PageAtPos(Integer X, Integer Y) const;

    // ---------------------------------------------------------------- accessibility
    // After the tags of the page: the labels, then the page numbers shown.
    Integer AccessiblePartCount() const override;
    bool GetAccessiblePart(Integer Index, TAccessiblePart &Part) const override;
    bool AccessiblePress(Integer Index) override;
    // Tags are known by their items, labels by their place in the band,
    // page numbers by the page they turn to.
    TAccessibleKey AccessiblePartKey(Integer Index) const override;
    Integer AccessiblePartIndex(TAccessibleKey Key) const override;

protected:
    // ---- overrides of the base control
    void GetPageRect(TRect &Rect) override;
    void DrawItems(TCanvas *Canvas, const TRect &Rect) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void CMMouseLeave() override;
    void CMFontChanged() override;
    void KeyDown(Word &Key, TShiftState Shift) override;

    // ---- interaction (KeyShelfInteraction.cpp)
    void SetHotLabel(Integer Index);
    void SetHotPage(Integer Page);
    // ---- keyboard (KeyShelfKeyboard.cpp)
    // The label Step labels away from the chosen one (from the first or last
    // when none is chosen), skipping separators and greyed labels; -1 when
    // there is none that way.
    Integer NextLabel(Integer Step) const;
    // Tells assistive technology which label is chosen now.
    void AccessibleLabelChosen();

private:
    // ---- labels (KeyShelfLabels.cpp)
    void RebuildLabels();
    void CheckLabels();
    void MeasureDigits();
    // The item change listener: re-applies a chosen prefix to new and
    // changed items, then re-checks the labels.
    void ItemsChanged();
    // SelectedIndex := Index, Filter := Text; repaints the labels when only
    // the choice changed.
    void ChooseLabel(Integer Index, const String &Text);

    // ---- layout (KeyShelfLayout.cpp)
    // After a rebuild: the hot label stays only when the pointer is still
    // over the same label.
    void RecheckHotLabel();

    // ---- what the parts are given (KeyShelfControl.cpp)
    // The look of labels and page numbers from the published properties.
    TKSGuideLook GuideLook();
    // What the page number row shows now.
    TKSPageRowView PageRowView() const;

    // ---- repainting
    void InvalidateLabels();
    void InvalidateLabel(Integer Index);
    // Label changes that need the band rebuilt and the control laid out.
    void LabelsChanged();

    std::unique_ptr<TStringList> customLabels_;
    std::unique_ptr<TFont> labelFont_;
    std::unique_ptr<TTagItemFrame> labelFrame_;
    std::unique_ptr<TTagItemFrame> selLabelFrame_;
    // The labels, their places and the chosen one.
    std::unique_ptr<TKSLabelBand> band_;
    // The page number row and its boxes.
    std::unique_ptr<TKSPageRow> pageRow_;

    bool autoCheckLabels_ = TKeyShelfDefaults::AutoCheckLabels;
    TKSLabelsPosition labelsPosition_ = TKeyShelfDefaults::LabelsPosition;
    TKSPageNumberStyle pageNumberStyle_ = TKeyShelfDefaults::PageNumberStyle;
    TColor selLabelColor_ = TKeyShelfDefaults::SelLabelColor;
    TFontStyles selLabelStyle_;
    bool showPageNumbers_ = TKeyShelfDefaults::ShowPageNumbers;
    TTagFilterEvent onFilterLabel_;

    // The hot label and the hot page, which hand the hover cursor over to
    // each other (the items' hover is the base control's).
    THoverCursor bandCursor_{*this};
    TPartTracker<Integer> labelHover_{*this, -1, &bandCursor_};
    TPartTracker<Integer> pageHover_{*this, -1, &bandCursor_};
    TRect gaps_;

    // The label that was hot when the labels were rebuilt, to be found again
    // under the pointer by the next placement.
    struct THotIdentity
    {
        String Caption;
        String Prefix;
    };
    std::optional<THotIdentity> rebuiltHot_;
    // Where the pointer was last seen over the control.
    bool pointerInside_ = false;
    TPoint pointer_;
};
