// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud as assistive technology sees it: a list whose parts are the
// tags of the current page, in collection order (the order the layout
// placed them in). A tag's name is its caption; its description is its
// hint followed by its Value ("hint, value 12"), because readers speak a
// list item's description after its name but read no value interface of
// a list item (that one is for sliders and the like, with a range the
// values of tags do not have); the value text carries the Value alone. A
// tag is selected when its Selected flag is set or it is the SelectedItem,
// hot-tracked while it is the hover item, and unavailable while the control
// is disabled. Pressing it does what a click does.
//
// Each tag is known by its item's ID, so that the object a reader holds
// stays with its tag across pages and filters. The page's tags are
// gathered once per change of the items or the layout (AccessiblePage):
// with tens of thousands of tags on a page, every announcement and every
// question of a reader would otherwise walk the page again.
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

const TCustomWordSwarm::TAccessiblePage &TCustomWordSwarm::AccessiblePage() const
{
    TAccessiblePage &page = accessiblePage_;
    const Integer count = Items()->Count();
    if (page.Valid && page.Page == pageIndex_ && page.First == firstIndex_ && page.Last == lastIndex_ &&
        page.Count == count)
        return page;
    page.Items = PageItems();
    page.Places.clear();
    page.Places.reserve(page.Items.size());
    for (size_t i = 0; i < page.Items.size(); ++i)
        page.Places.emplace(page.Items[i]->ID(), static_cast<Integer>(i));
    page.Page = pageIndex_;
    page.First = firstIndex_;
    page.Last = lastIndex_;
    page.Count = count;
    page.Valid = true;
    return page;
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
    const TAccessiblePage &page = AccessiblePage();
    const auto it = page.Places.find(Item->ID());
    return it == page.Places.end() || page.Items[static_cast<size_t>(it->second)] != Item ? -1 : it->second;
}

TAccessibleKey TCustomWordSwarm::AccessiblePartKey(Integer Index) const
{
    const TAccessiblePage &page = AccessiblePage();
    if (Index < 0 || Index >= static_cast<Integer>(page.Items.size()))
        return ~TAccessibleKey(0);
    return static_cast<TAccessibleKey>(static_cast<uint32_t>(page.Items[static_cast<size_t>(Index)]->ID()));
}

Integer TCustomWordSwarm::AccessiblePartIndex(TAccessibleKey Key) const
{
    if (Key > 0xFFFFFFFFu)
        return -1;
    const TAccessiblePage &page = AccessiblePage();
    const auto it = page.Places.find(static_cast<Integer>(static_cast<uint32_t>(Key)));
    return it == page.Places.end() ? -1 : it->second;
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
    return static_cast<Integer>(AccessiblePage().Items.size());
}

bool TCustomWordSwarm::GetAccessiblePart(Integer Index, TAccessiblePart &Part) const
{
    const std::vector<TWordSwarmItem *> &list = AccessiblePage().Items;
    if (Index < 0 || Index >= static_cast<Integer>(list.size()))
        return false;
    TWordSwarmItem *item = list[static_cast<size_t>(Index)];
    TTagItemLayout layout;
    GetItemLayout(item, layout);
    Part = TAccessiblePart{};
    Part.Role = arListItem;
    Part.Name = item->Caption();
    Part.Value = QString::number(item->Value());
    Part.Description = item->Hint().isEmpty() ? QStringLiteral("value %1").arg(Part.Value)
                                              : QStringLiteral("%1, value %2").arg(item->Hint(), Part.Value);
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
    if (!Enabled()) {
        Part.States.Include(asUnavailable);
        Part.Pressable = false;
    }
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
    const std::vector<TWordSwarmItem *> &list = AccessiblePage().Items;
    if (!Enabled() || Index < 0 || Index >= static_cast<Integer>(list.size()))
        return false;
    ClickItem(list[static_cast<size_t>(Index)]);
    return true;
}

// ---------------------------------------------------------------- announcements

void TCustomWordSwarm::AccessibleLayoutChanged()
{
    InvalidateAccessiblePage();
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
