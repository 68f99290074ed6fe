// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The control's side of the labels: when the band builds and checks them,
// the prefix filter with the text comparison it uses (defined here, beside
// the filter that runs it for every item), and choosing a label (the filter,
// the repaint and the announcement a new choice needs).
//
// Sections: building - checking - same-text comparison - filter - choosing a
// label
#include "components/keyshelf/KeyShelf.h"
#include "components/keyshelf/KeyShelfLabelBand.h"
#include "components/keyshelf/KeyShelfPageRow.h"

// ---------------------------------------------------------------- building

void TKeyShelf::UpdateLabels(bool Rebuild)
{
    if (!Parent() || ComponentState().Contains(csLoading))
        return;
    if (Rebuild || band_->Count() == 0)
        RebuildLabels();
    if (autoCheckLabels_)
        CheckLabels();
}

void TKeyShelf::MeasureDigits()
{
    pageRow_->MeasureDigits(*Font());
}

void TKeyShelf::RebuildLabels()
{
    // A hot label is forgotten; the placement that follows finds it again
    // when the pointer is still over the same label.
    if (const Integer hot = HotLabel(); hot >= 0) {
        rebuiltHot_ = THotIdentity{band_->Caption(hot), LabelMetrics(hot)->Prefix};
        SetHotLabel(-1);
    }
    labelHover_.Forget();
    band_->Rebuild(*customLabels_, GuideLook(), Filter(), autoCheckLabels_);
    MeasureDigits();
}

// ---------------------------------------------------------------- checking

void TKeyShelf::CheckLabels()
{
    band_->Check(*Items(), onFilterLabel_, this);
}

void TKeyShelf::ItemsChanged()
{
    // New and changed items obey a chosen prefix like the others; the
    // collection lays out right after this.
    if (!Filter().isEmpty())
        FilterItems();
    UpdateLabels(false);
}

// ---------------------------------------------------------------- same-text comparison

bool KSSameText(const String &A, const String &B)
{
    return A.size() == B.size() && KSStartsWith(A, B);
}

bool KSStartsWith(const String &Text, const String &Prefix)
{
    const qsizetype n = Prefix.size();
    if (n > Text.size())
        return false;
    const QChar *t = Text.constData();
    const QChar *p = Prefix.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (KSFold(t[i].unicode()) != KSFold(p[i].unicode()))
            return false;
    return true;
}

// ---------------------------------------------------------------- filter

void TKeyShelf::FilterItem(TObject *Sender, TWordSwarmItem *Item, bool &Allowed)
{
    if (onFilterLabel_) {
        onFilterLabel_(Sender, Item, Allowed);
        return;
    }
    Allowed = KSStartsWith(Item->Caption(), Filter());
}

// ---------------------------------------------------------------- choosing a label

String TKeyShelf::SelectedLabel() const
{
    const Integer chosen = SelectedIndex();
    return chosen >= 0 ? band_->Caption(chosen) : Filter();
}

void TKeyShelf::SetSelectedLabel(const String &Value)
{
    band_->ForgetPending();
    String text;
    if (band_->Count() > 0) {
        ChooseLabel(band_->Resolve(Value, text), text);
        return;
    }
    // No labels yet (no parent, or being loaded): the value is matched
    // against the labels CustomLabels describes, so that the filter applies
    // at once and the label is chosen when the labels are built.
    band_->ResolveAhead(*customLabels_, Value, text);
    ChooseLabel(-1, text);
}

void TKeyShelf::SelectLabelIndex(Integer Index)
{
    band_->ForgetPending();
    const TKSGuideMetrics *metrics = LabelMetrics(Index);
    if (!metrics || metrics->Separator)
        ChooseLabel(-1, String());
    else
        ChooseLabel(Index, metrics->Prefix);
}

void TKeyShelf::ChooseLabel(Integer Index, const String &Text)
{
    const Integer old = SelectedIndex();
    band_->SetChosen(Index);
    if (Text != Filter())
        SetFilter(Text); // filters, lays out and repaints
    else if (old != SelectedIndex())
        InvalidateLabels();
    if (old != SelectedIndex())
        AccessibleLabelChosen();
}
