// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TKSLabelBand: the keyword index's band of labels. It builds the labels from
// the CustomLabels lines (or "A" to "Z"), measures them, checks which of them
// some item has, places them in a row on top or in columns at a side, hit
// tests and paints them, and keeps which label is chosen, also across a
// rebuild.
//
// The band knows nothing of the control: the control hands it the lines, the
// look, the filter text, the items and the room, and does the repainting,
// the filtering and the announcements that a change of the chosen label
// needs. The hot label is the control's (it goes with the pointer and the
// cursor); the band paints whichever label it is told is hot.
//
// Sections: the labels - building - choosing by value - checking - placing -
// painting
#include "components/keyshelf/KeyShelfGuides.h"
#include "components/keyshelf/KeyShelfPrefixCheck.h"
#include "framework/core/StringList.h"
#include <memory>
#include <optional>
#include <vector>

// The room and spacing a placement of the labels uses.
struct TKSLabelPlacing
{
    TKSLabelsPosition Position = tlpTop;
    // The page rectangle down to the top of the page number row; a row of
    // labels wraps at its sides.
    TRect Area;
    // Room around a label's text.
    Integer Margin = 0;
    Integer RowSpacing = 0;
    Integer ColSpacing = 0;
    // Distances per side between the client rectangle and the page rectangle.
    TRect Gaps;
};

class TKSLabelBand
{
public:
    TKSLabelBand();
    ~TKSLabelBand();
    TKSLabelBand(const TKSLabelBand &) = delete;
    TKSLabelBand &operator=(const TKSLabelBand &) = delete;

    // ---------------------------------------------------------------- the labels
    // Each line is a caption with its TKSGuideMetrics object.
    TStringList *Labels() const { return labels_.get(); }
    Integer Count() const { return labels_->Count(); }
    bool Valid(Integer Index) const { return Index >= 0 && Index < labels_->Count(); }
    // Null or empty outside the list.
    TKSGuideMetrics *Metrics(Integer Index) const;
    String Caption(Integer Index) const;
    // The chosen label, -1 when none (indexes outside the list read as -1).
    Integer Chosen() const { return Valid(chosen_) ? chosen_ : -1; }
    void SetChosen(Integer Index) { chosen_ = Index; }
    // The band's rectangle as last placed.
    const TRect &Rect() const { return rect_; }

    // ---------------------------------------------------------------- building
    // Builds and measures the labels Lines describe (every label enabled
    // unless Checking). The chosen label stays chosen when it is still there
    // and FilterText is still the filter it set; else the first label whose
    // prefix is FilterText is chosen.
    void Rebuild(const TStrings &Lines, const TKSGuideLook &Look, const String &FilterText, bool Checking);
    // Drops the labels (and with them the choice).
    void Clear();

    // ---------------------------------------------------------------- choosing by value
    // The label a SelectedLabel value names: the first (not a separator) whose
    // caption is Value, with its prefix as FilterText; else the first whose
    // prefix is Value, with Value as FilterText; else -1, with no filter.
    Integer Resolve(const String &Value, String &FilterText) const;
    // The same against the labels Lines describe, while there are no labels:
    // the label found is kept to be chosen at the next build, as long as the
    // filter is still FilterText then.
    void ResolveAhead(const TStrings &Lines, const String &Value, String &FilterText);
    // Forgets a label kept for the next build.
    void ForgetPending() { pending_.reset(); }

    // ---------------------------------------------------------------- checking
    // Every label enabled (checking off).
    void EnableAll();
    // Enables the labels some item has: an item whose caption begins with the
    // label's prefix, or, with a Handler, an item the handler allows (it is
    // not told which label it is asked about). Labels with an empty prefix and
    // separators are always enabled.
    void Check(TWordSwarmItems &Items, const TTagFilterEvent &Handler, TObject *Sender);

    // ---------------------------------------------------------------- placing
    // Places every label and sets the band's rectangle: in rows across the
    // top of the area, or in columns (a new one where the area ends, and
    // after a separator a block of its own) at its left or right side.
    void Place(const TKSLabelPlacing &Placing);
    // The label (not a separator) at a client point, or -1.
    Integer LabelAt(const TPoint &P) const;

    // ---------------------------------------------------------------- painting
    // The labels that meet the clip (the chosen and the Hot one highlighted,
    // greyed ones grey) and the line between the band and the items.
    void Paint(const TKSGuideCanvas &Target, const TKSGuideLook &Look, Integer Hot,
               TKSLabelsPosition Position, const TRect &Gaps) const;

private:
    void PlaceInRows(const TKSLabelPlacing &Placing);
    void PlaceInColumns(const TKSLabelPlacing &Placing);
    void PaintLabel(const TKSGuideCanvas &Target, const TKSGuideLook &Look, Integer Index,
                    bool Highlighted) const;
    void PaintSeparatingLine(const TKSGuideCanvas &Target, const TKSGuideLook &Look,
                             TKSLabelsPosition Position, const TRect &Gaps) const;

    std::unique_ptr<TStringList> labels_;
    Integer chosen_ = -1;
    TRect rect_;

    // The label to choose at the next build while the filter is still
    // FilterText: the chosen label itself across a rebuild, or the label a
    // SelectedLabel value named before there were labels.
    struct TPendingLabel
    {
        Integer Index = -1;
        String Caption;
        String Prefix;
        String FilterText;
    };
    std::optional<TPendingLabel> pending_;

    // Checking: the labels still open with their prefix keys, and the check
    // itself, kept from one check to the next for their memory.
    struct TOpenLabel
    {
        Integer Label;
        Integer Key;
    };
    std::vector<TOpenLabel> open_;
    TKSPrefixCheck prefixCheck_;
};
