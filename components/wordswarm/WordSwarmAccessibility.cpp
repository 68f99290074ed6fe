// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud as assistive technology sees it: a list whose parts are the
// tags of the current page, in collection order (the order the layout
// placed them in). A tag's name is its caption, its description its hint,
// its value its Value; it is selected when its Selected flag is set or it
// is the SelectedItem, hot-tracked while it is the hover item, and
// unavailable while the control is disabled. Pressing it does what a click
// does.
//
// Sections: parts - press - announcements
#include "components/wordswarm/WordSwarmControl.h"
#include <algorithm>

// ---------------------------------------------------------------- parts

std::vector<TWordSwarmItem *> TCustomWordSwarm::PageItems() const
{
    std::vector<TWordSwarmItem *> list;
    TWordSwarmItems *items = Items();
    const Integer last = std::min(lastIndex_, items->Count() - 1);
    TTagItemLayout layout;
    for (Integer i = std::max(firstIndex_, 0); i <= last; ++i) {
        TWordSwarmItem *item = items->Items(i);
        if (!item->Visible())
            continue;
        GetItemLayout(item, layout);
        if (layout.Page == pageIndex_)
            list.push_back(item);
    }
    if (arrangement_ == waPacked)
        ReadingOrder(list);
    return list;
}

// Packed items lie anywhere on their page: they are read from the top down,
// in lines, each from the left (from the right when reading right to
// left). A line starts at the highest item not yet read and takes the items
// whose middles lie within that item's height (a line that grew with each
// item would chain a page of tall and short items into one). The keyboard
// reads the same lines from this order.
void TCustomWordSwarm::ReadingOrder(std::vector<TWordSwarmItem *> &List) const
{
    const bool rtl = BiDiMode() == bdRightToLeft || BiDiMode() == bdRightToLeftNoAlign;
    std::stable_sort(List.begin(), List.end(), [](const TWordSwarmItem *a, const TWordSwarmItem *b) {
        const TRect ra = a->ItemRect(), rb = b->ItemRect();
        return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
    });
    size_t start = 0;
    Integer low = 0, high = 0;
    auto closeLine = [&](size_t end) {
        std::stable_sort(List.begin() + std::ptrdiff_t(start), List.begin() + std::ptrdiff_t(end),
                         [rtl](const TWordSwarmItem *a, const TWordSwarmItem *b) {
                             return rtl ? a->ItemRect().Right > b->ItemRect().Right
                                        : a->ItemRect().Left < b->ItemRect().Left;
                         });
    };
    for (size_t i = 0; i < List.size(); ++i) {
        const TRect r = List[i]->ItemRect();
        const Integer middle = (r.Top + r.Bottom) / 2;
        if (i == 0 || middle < low || middle >= high) {
            if (i > 0)
                closeLine(i);
            start = i;
            low = r.Top;
            high = r.Bottom;
        }
    }
    closeLine(List.size());
}

Integer TCustomWordSwarm::AccessiblePartOf(const TWordSwarmItem *Item) const
{
    if (!Item)
        return -1;
    const std::vector<TWordSwarmItem *> list = PageItems();
    const auto it = std::find(list.begin(), list.end(), Item);
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

String TCustomWordSwarm::AccessibleName() const
{
    return GetShortHint(Hint());
}

String TCustomWordSwarm::AccessibleDescription() const
{
    if (pageCount_ <= 1)
        return String();
    return QStringLiteral("Page %1 of %2").arg(pageIndex_ + 1).arg(pageCount_);
}

Integer TCustomWordSwarm::AccessiblePartCount() const
{
    return static_cast<Integer>(PageItems().size());
}

bool TCustomWordSwarm::GetAccessiblePart(Integer Index, TAccessiblePart &Part) const
{
    const std::vector<TWordSwarmItem *> list = PageItems();
    if (Index < 0 || Index >= static_cast<Integer>(list.size()))
        return false;
    TWordSwarmItem *item = list[static_cast<size_t>(Index)];
    TTagItemLayout layout;
    GetItemLayout(item, layout);
    Part = TAccessiblePart{};
    Part.Role = arListItem;
    Part.Name = item->Caption();
    Part.Description = item->Hint();
    Part.Value = QString::number(item->Value());
    Part.Bounds = item == HoverItem() ? layout.HoverItemRect : layout.ItemRect;
    Part.States.Include(asSelectable);
    if (TabStop())
        Part.States.Include(asFocusable);
    if (item->Selected() || item == selectedItem_)
        Part.States.Include(asSelected);
    if (item == HoverItem()) {
        Part.States.Include(asHotTracked);
        Part.States.Include(asFocused);
    }
    if (!Enabled())
        Part.States.Include(asUnavailable);
    return true;
}

Integer TCustomWordSwarm::AccessibleFocusPart() const
{
    return AccessiblePartOf(HoverItem());
}

// ---------------------------------------------------------------- press

void TCustomWordSwarm::ClickItem(TWordSwarmItem *Item)
{
    if (!Item)
        return;
    SetHoverItem(Item);
    // The hover handler may have changed the items; the click goes to what
    // is the hover item now, as it would under the pointer.
    Click();
}

bool TCustomWordSwarm::AccessiblePress(Integer Index)
{
    const std::vector<TWordSwarmItem *> list = PageItems();
    if (!Enabled() || Index < 0 || Index >= static_cast<Integer>(list.size()))
        return false;
    ClickItem(list[static_cast<size_t>(Index)]);
    return true;
}

// ---------------------------------------------------------------- announcements

void TCustomWordSwarm::AccessibleLayoutChanged()
{
    if (!AccessibilityActive())
        return;
    NotifyAccessible(this, aeReorder);
    String description = AccessibleDescription();
    if (description != accessibleDescription_) {
        accessibleDescription_ = std::move(description);
        NotifyAccessible(this, aeDescriptionChanged);
    }
}

void TCustomWordSwarm::AccessibleSelectionChanged()
{
    hover_.AnnounceSelection(selectedItem_);
}

void TCustomWordSwarm::AccessibleItemSelected(TWordSwarmItem *Item)
{
    hover_.AnnounceSelectionChange(Item, Item && Item->Selected());
}
