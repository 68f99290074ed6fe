// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The index's own keys and accessible parts. Over the base control's keys
// (the tags) come the labels: Ctrl+Left / Ctrl+Up choose the label before
// the chosen one, Ctrl+Right / Ctrl+Down the one after it (the band is laid
// out left to right and top to bottom whatever the BiDi mode), skipping
// separators and greyed labels, as a click on that label would; the
// keyboard then stands on the first tag of what the label shows.
//
// Accessible parts, after the tags of the page: every label (a page tab,
// selected when chosen, unavailable when greyed; separators are
// separators, with no press), then the page numbers shown (tabs or
// buttons, the current page selected; a press turns to that page).
//
// Sections: keys - parts - announcements
#include "components/keyshelf/KeyShelf.h"
#include "framework/controls/KeyCodes.h"

// ---------------------------------------------------------------- keys

Integer TKeyShelf::NextLabel(Integer Step) const
{
    return StepAlong(LabelCount(), SelectedIndex(), Step > 0 ? pmNext : pmPrevious, [this](Integer i) {
        const TKSGuideMetrics *metrics = LabelMetrics(i);
        return metrics && !metrics->Separator && metrics->Enabled;
    });
}

void TKeyShelf::KeyDown(Word &Key, TShiftState Shift)
{
    if (Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        Integer step = 0;
        if (Key == VK_LEFT || Key == VK_UP)
            step = -1;
        else if (Key == VK_RIGHT || Key == VK_DOWN)
            step = 1;
        if (step != 0) {
            Key = 0;
            if (const Integer label = NextLabel(step); label >= 0) {
                SelectLabelIndex(label);
                FocusItem(KeyTarget(pmFirst));
            }
            return;
        }
    }
    TCustomWordSwarm::KeyDown(Key, Shift);
}

// ---------------------------------------------------------------- parts

Integer TKeyShelf::AccessiblePartCount() const
{
    return TCustomWordSwarm::AccessiblePartCount() + LabelCount() + static_cast<Integer>(PageBoxes().size());
}

bool TKeyShelf::GetAccessiblePart(Integer Index, TAccessiblePart &Part) const
{
    const Integer tags = TCustomWordSwarm::AccessiblePartCount();
    if (Index < tags)
        return TCustomWordSwarm::GetAccessiblePart(Index, Part);
    Part = TAccessiblePart{};
    const Integer label = Index - tags;
    if (const TKSGuideMetrics *metrics = LabelMetrics(label)) {
        // Blanks that make a separator wide are no name.
        Part.Name = LabelCaption(label).trimmed();
        Part.Bounds = metrics->FrameRect;
        if (metrics->Separator) {
            Part.Role = arSeparator;
            Part.Pressable = false;
            return true;
        }
        Part.Role = arPageTab;
        // The prefix a label filters by, unless the label says it already.
        if (metrics->Prefix.compare(Part.Name, Qt::CaseInsensitive) != 0)
            Part.Description = metrics->Prefix;
        Part.States.Include(asSelectable);
        if (label == SelectedIndex())
            Part.States.Include(asSelected);
        if (label == HotLabel())
            Part.States.Include(asHotTracked);
        if (!metrics->Enabled || !Enabled())
            Part.States.Include(asUnavailable);
        return true;
    }
    const std::vector<TPageBox> boxes = PageBoxes();
    const Integer page = label - LabelCount();
    if (page < 0 || page >= static_cast<Integer>(boxes.size()))
        return false;
    const TPageBox &box = boxes[static_cast<size_t>(page)];
    Part.Role = pageNumberStyle_ == pnsTabs ? arPageTab : arPushButton;
    Part.Name = QString::number(box.Page + 1);
    Part.Description = QStringLiteral("Page %1 of %2").arg(box.Page + 1).arg(PageCount());
    Part.Bounds = box.Box;
    Part.States.Include(asSelectable);
    if (box.Page == PageIndex())
        Part.States.Include(asSelected);
    if (!Enabled())
        Part.States.Include(asUnavailable);
    return true;
}

namespace {
// Keys of the parts after the tags (whose keys are item IDs, below 2^32).
constexpr TAccessibleKey LabelKeys = TAccessibleKey(1) << 32;
constexpr TAccessibleKey PageKeys = TAccessibleKey(2) << 32;
constexpr TAccessibleKey KindMask = ~TAccessibleKey(0xFFFFFFFFu);
} // namespace

TAccessibleKey TKeyShelf::AccessiblePartKey(Integer Index) const
{
    const Integer tags = TCustomWordSwarm::AccessiblePartCount();
    if (Index < tags)
        return TCustomWordSwarm::AccessiblePartKey(Index);
    const Integer label = Index - tags;
    if (label < LabelCount())
        return LabelKeys | static_cast<TAccessibleKey>(label);
    const std::vector<TPageBox> boxes = PageBoxes();
    const Integer page = label - LabelCount();
    if (page < 0 || page >= static_cast<Integer>(boxes.size()))
        return ~TAccessibleKey(0);
    return PageKeys | static_cast<TAccessibleKey>(boxes[static_cast<size_t>(page)].Page);
}

Integer TKeyShelf::AccessiblePartIndex(TAccessibleKey Key) const
{
    const TAccessibleKey kind = Key & KindMask;
    const auto number = static_cast<Integer>(Key & 0xFFFFFFFFu);
    if (kind == 0)
        return TCustomWordSwarm::AccessiblePartIndex(Key);
    const Integer tags = TCustomWordSwarm::AccessiblePartCount();
    if (kind == LabelKeys)
        return number < LabelCount() ? tags + number : -1;
    if (kind != PageKeys)
        return -1;
    const std::vector<TPageBox> boxes = PageBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Page == number)
            return tags + LabelCount() + static_cast<Integer>(i);
    return -1;
}

// What a click does: a label is chosen, a page number turns the page.
bool TKeyShelf::AccessiblePress(Integer Index)
{
    const Integer tags = TCustomWordSwarm::AccessiblePartCount();
    if (Index < tags)
        return TCustomWordSwarm::AccessiblePress(Index);
    if (!Enabled())
        return false;
    const Integer label = Index - tags;
    if (const TKSGuideMetrics *metrics = LabelMetrics(label)) {
        if (metrics->Separator)
            return false;
        SelectLabelIndex(label);
        return true;
    }
    const std::vector<TPageBox> boxes = PageBoxes();
    const Integer page = label - LabelCount();
    if (page < 0 || page >= static_cast<Integer>(boxes.size()))
        return false;
    SetPageIndex(boxes[static_cast<size_t>(page)].Page);
    return true;
}

// ---------------------------------------------------------------- announcements

void TKeyShelf::AccessibleLabelChosen()
{
    labelHover_.AnnounceSelection(SelectedIndex());
}
