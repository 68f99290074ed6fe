// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TTabSet: tab list, selection with the change question, layout, painting
// and the scroller shown when the tabs do not fit.
//
// Sections: tab list - selection - layout - painting - mouse
#include "framework/controls/Tabs.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/QtConvert.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {
// Space between a tab's caption and its edges (the classic look adds the
// slanted sides).
constexpr Integer ModernTextMargin = 6;
// Horizontal run of each slanted side of a classic tab; layoutTabs lets neighbouring classic tabs
// overlap by this much.
constexpr Integer SlantWidth = 6;
// Width of each of the scroller's two arrow buttons.
constexpr Integer ScrollerButton = 16;
} // namespace

// ---------------------------------------------------------------- tab list

void TTabSetStrings::Changed()
{
    TStringList::Changed();
    // Changes made while an update count is open do not reach the tab set; only those reported at
    // count zero relayout and repaint it.
    if (UpdateCount() == 0)
        owner_->tabsChanged();
}

TTabSet::TTabSet(TComponent *AOwner)
    : TCustomControl(AOwner), tabs_(std::make_unique<TTabSetStrings>(this)), backgroundColor_(clBtnFace),
      selectedColor_(clBtnFace), unselectedColor_(clWindow)
{
    // OnClick follows a change of the selected tab, not any click.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csDoubleClicks});
    // Default bounds of a new tab set. Paint fills the client area with BackgroundColor and the
    // two tab colours, not with Color.
    SetBounds(0, 0, 185, 21);
    SetParentColor(false);
    SetColor(clBtnFace);
}

TTabSet::~TTabSet() = default;

TStrings *TTabSet::Tabs() const
{
    return tabs_.get();
}

void TTabSet::SetTabs(TStrings *value)
{
    // The captions are copied into the owned list; the caller keeps its own list.
    tabs_->Assign(value);
}

void TTabSet::tabsChanged()
{
    const Integer count = tabs_->Count();
    // A shrunken list pulls the selection to the last tab, or to -1 when empty, with no OnChange
    // question and no Click; e.g. 5 tabs with tab 4 selected, cut to 3, leave tab 2 selected.
    if (tabIndex_ >= count)
        tabIndex_ = count - 1;
    // FirstIndex stays at 0 on an empty list rather than going to -1.
    if (firstIndex_ >= count)
        firstIndex_ = std::max(0, count - 1);
    layoutTabs();
    Invalidate();
}

// ---------------------------------------------------------------- selection

bool TTabSet::CanChange(Integer NewIndex)
{
    // Allowed unless an OnChange handler clears the flag; with no handler every change goes
    // through.
    bool allow = true;
    if (onChange_)
        onChange_(this, NewIndex, allow);
    return allow;
}

void TTabSet::SetTabIndex(Integer value)
{
    // While loading there is no range check, no OnChange question and no Click.
    if (ComponentState().Contains(csLoading)) {
        // The tabs may come later in the form; Loaded applies it.
        pendingIndex_ = value;
        return;
    }
    // Reselecting the current tab returns before the range check, so it never throws and never
    // asks OnChange.
    if (value == tabIndex_)
        return;
    if (value < -1 || value >= tabs_->Count())
        throw EInvalidOperation(QStringLiteral("Tab index out of bounds"));
    if (!CanChange(value))
        return;
    tabIndex_ = value;
    // Keep the selected tab in view.
    if (tabIndex_ >= 0) {
        if (tabIndex_ < firstIndex_)
            firstIndex_ = tabIndex_;
        layoutTabs();
        // The row scrolls one tab at a time; VisibleTabs depends on the widths from firstIndex_
        // on, so the layout is redone each step. e.g. with equal widths and three tabs fitting,
        // choosing tab 5 moves firstIndex_ to 1, 2, then 3. The loop also stops once the selected
        // tab is first, since layoutTabs always places the first tab.
        while (tabIndex_ >= firstIndex_ + VisibleTabs() && firstIndex_ < tabIndex_) {
            ++firstIndex_;
            layoutTabs();
        }
    }
    Invalidate();
    // OnClick follows only a change that OnChange allowed.
    Click();
}

void TTabSet::SetFirstIndex(Integer value)
{
    // Clamped to the tab list; the selection is not moved and may scroll out of view.
    value = std::clamp(value, 0, std::max(0, tabs_->Count() - 1));
    if (value == firstIndex_)
        return;
    firstIndex_ = value;
    layoutTabs();
    Invalidate();
}

void TTabSet::Loaded()
{
    TCustomControl::Loaded();
    // -2 means no TabIndex was read while loading.
    if (pendingIndex_ != -2) {
        const Integer index = pendingIndex_;
        pendingIndex_ = -2;
        // A stored index beyond the stored tabs selects nothing.
        tabIndex_ = index >= -1 && index < tabs_->Count() ? index : -1;
    }
    // Neither OnChange nor OnClick is raised for the loaded index.
    layoutTabs();
    Invalidate();
}

// ---------------------------------------------------------------- layout

void TTabSet::SetStyle(TTabSetTabStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    // The style decides the caption margin and whether tabs overlap, so widths change.
    layoutTabs();
    Invalidate();
}

void TTabSet::SetStartMargin(Integer value)
{
    // Negative margins count as 0.
    value = std::max(0, value);
    if (value == startMargin_)
        return;
    startMargin_ = value;
    layoutTabs();
    Invalidate();
}

void TTabSet::SetEndMargin(Integer value)
{
    value = std::max(0, value);
    if (value == endMargin_)
        return;
    endMargin_ = value;
    layoutTabs();
    Invalidate();
}

void TTabSet::SetBackgroundColor(TColor value)
{
    // Colours need no layout, only a repaint.
    if (value == backgroundColor_)
        return;
    backgroundColor_ = value;
    Invalidate();
}

void TTabSet::SetSelectedColor(TColor value)
{
    if (value == selectedColor_)
        return;
    selectedColor_ = value;
    Invalidate();
}

void TTabSet::SetUnselectedColor(TColor value)
{
    if (value == unselectedColor_)
        return;
    unselectedColor_ = value;
    Invalidate();
}

void TTabSet::SetDitherBackground(bool value)
{
    if (value == ditherBackground_)
        return;
    ditherBackground_ = value;
    Invalidate();
}

void TTabSet::SetSoftTop(bool value)
{
    if (value == softTop_)
        return;
    softTop_ = value;
    Invalidate();
}

void TTabSet::SetAutoScroll(bool value)
{
    if (value == autoScroll_)
        return;
    autoScroll_ = value;
    // The room kept for the scroller depends on AutoScroll.
    layoutTabs();
    Invalidate();
}

void TTabSet::CMFontChanged()
{
    TCustomControl::CMFontChanged();
    // Caption widths follow the font.
    layoutTabs();
}

void TTabSet::BoundsChanged(bool sizeChanged)
{
    TCustomControl::BoundsChanged(sizeChanged);
    if (sizeChanged)
        layoutTabs();
}

void TTabSet::layoutTabs()
{
    rects_.clear();
    const QFontMetrics &fm = Font()->Metrics();
    const bool modern = style_ == tsModernTabs || style_ == tsModernPopout;
    // Space each side of a caption: 6 in the modern styles, 9 in the classic ones, where the slant
    // takes 6 of it.
    const Integer edge = modern ? ModernTextMargin : SlantWidth + 3;
    // Tab height is the font height plus 8, cut to Height()-2 on a short control, never under 1.
    const Integer bottom = std::max(1, std::min(Height() - 2, fm.height() + 8));
    const Integer count = tabs_->Count();
    // Leave room for the scroller when not everything fits.
    Integer total = startMargin_;
    for (Integer i = 0; i < count; ++i)
        total += fm.horizontalAdvance(tabs_->Get(i)) + 2 * edge;
    // The total counts every tab from index 0 at full width, and a row scrolled past its start
    // keeps its scroller even when the rest fits.
    const bool scroller = autoScroll_ && (firstIndex_ > 0 || total + endMargin_ > Width());
    // The scroller takes two 16-pixel buttons plus 2, 34 pixels in all.
    const Integer limit = Width() - endMargin_ - (scroller ? 2 * ScrollerButton + 2 : 0);
    Integer x = startMargin_;
    for (Integer i = firstIndex_; i < count; ++i) {
        const Integer w = fm.horizontalAdvance(tabs_->Get(i)) + 2 * edge;
        // A tab crossing the limit ends the row, except the first, which is always placed. e.g.
        // modern style, Width 185, no scroller, 40-pixel captions: tabs 52 wide at 5, 57 and 109;
        // the fourth would end at 213 and is left out.
        if (x + w > limit && !rects_.empty())
            break;
        rects_.push_back(TRect{x, 0, x + w, bottom});
        // Classic tabs step back by the slant so each side overlaps its neighbour's.
        x += modern ? w : w - SlantWidth;
    }
}

Integer TTabSet::VisibleTabs() const
{
    return static_cast<Integer>(rects_.size());
}

TRect TTabSet::ItemRect(Integer index) const
{
    const Integer i = index - firstIndex_;
    // Tabs scrolled off or not fitting, and -1, give an empty rectangle.
    if (i < 0 || i >= VisibleTabs())
        return TRect{};
    return rects_[static_cast<size_t>(i)];
}

Integer TTabSet::ItemAtPos(const TPoint &pos) const
{
    // The selected tab lies over its neighbours.
    if (PtInRect(ItemRect(tabIndex_), pos))
        return tabIndex_;
    // Otherwise the leftmost rectangle holding the point wins; the result is a list index, not a
    // row position.
    for (Integer i = 0; i < VisibleTabs(); ++i)
        if (PtInRect(rects_[static_cast<size_t>(i)], pos))
            return firstIndex_ + i;
    return -1;
}

// ---------------------------------------------------------------- painting

void TTabSet::Paint()
{
    TCanvas *c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(backgroundColor_);
    c->FillRect(client);
    // The dither pattern goes over the background only when a QPainter is active.
    if (ditherBackground_) {
        if (QPainter *p = c->Painter())
            p->fillRect(ToQRect(client), QBrush(ColorToQColor(clBtnHighlight), Qt::Dense4Pattern));
    }
    const bool modern = style_ == tsModernTabs || style_ == tsModernPopout;
    c->SetFont(Font());
    const TColor line = clBtnShadow;

    auto drawTab = [&](Integer index, const TRect &r, bool selected) {
        const String text = tabs_->Get(index);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(selected ? selectedColor_ : unselectedColor_);
        c->Pen()->SetColor(line);
        if (modern) {
            // Flat tabs: the selected one hangs one pixel lower and joins
            // the area above it; the others sit under the edge line.
            const TRect box{r.Left, selected ? 0 : 1, r.Right + 1, r.Bottom + (selected ? 1 : 0)};
            c->Rectangle(box);
        } else {
            // A classic tab is a trapezoid, full width at the edge line and narrowed by SlantWidth
            // each side at its bottom.
            c->Polygon({TPoint{r.Left, 0}, TPoint{r.Left + SlantWidth, r.Bottom},
                        TPoint{r.Right - SlantWidth, r.Bottom}, TPoint{r.Right, 0}});
        }
        if (selected) {
            // Open towards the area the tabs belong to.
            c->Brush()->SetColor(selectedColor_);
            // The selected tab's top pixel row is painted over the edge line.
            c->FillRect(TRect{r.Left + 1, 0, r.Right, 1});
        }
        c->Brush()->SetStyle(bsClear);
        // Captions are grey while the control is disabled; DT_NOPREFIX keeps an ampersand as a
        // plain character.
        c->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
        TRect textRect = r;
        DrawText(c, text, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };

    // The edge the tabs hang from.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(line);
    c->FillRect(TRect{0, 0, client.Right, 1});
    // Unselected tabs are drawn right to left so each lies over its right neighbour, and the
    // selected one last, on top; ItemAtPos tests them in the matching order.
    for (Integer i = VisibleTabs() - 1; i >= 0; --i)
        if (firstIndex_ + i != tabIndex_)
            drawTab(firstIndex_ + i, rects_[static_cast<size_t>(i)], false);
    const TRect sel = ItemRect(tabIndex_);
    // Nothing is drawn as selected for -1 or when the selected tab is out of the row.
    if (!IsRectEmpty(sel))
        drawTab(tabIndex_, sel, true);

    // The scroller: two arrow buttons at the right end.
    const QFontMetrics &fm = Font()->Metrics();
    Integer total = startMargin_;
    for (Integer i = 0; i < tabs_->Count(); ++i)
        total += fm.horizontalAdvance(tabs_->Get(i)) + 2 * (modern ? ModernTextMargin : SlantWidth + 3);
    // The same test as in layoutTabs decides whether the scroller shows.
    if (autoScroll_ && (firstIndex_ > 0 || total + endMargin_ > Width())) {
        const Integer right = client.Right - endMargin_;
        for (int b = 0; b < 2; ++b) {
            // b 0 is the left button, from right-32 to right-16, b 1 the right one up to right,
            // both from y 2 to 18.
            const TRect r{right - (2 - b) * ScrollerButton, 2, right - (1 - b) * ScrollerButton,
                          2 + ScrollerButton};
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clBtnFace);
            c->Pen()->SetColor(line);
            c->Rectangle(r);
            // Left is live when tabs are hidden before the row, right when tabs remain after it; a
            // dead arrow is grey.
            const bool enabled = b == 0 ? firstIndex_ > 0 : firstIndex_ + VisibleTabs() < tabs_->Count();
            c->Brush()->SetColor(enabled ? clBtnText : clGrayText);
            c->Pen()->SetColor(enabled ? clBtnText : clGrayText);
            const Integer cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
            if (b == 0)
                c->Polygon({TPoint{cx + 2, cy - 4}, TPoint{cx + 2, cy + 4}, TPoint{cx - 2, cy}});
            else
                c->Polygon({TPoint{cx - 2, cy - 4}, TPoint{cx - 2, cy + 4}, TPoint{cx + 2, cy}});
        }
    }
}

// ---------------------------------------------------------------- mouse

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    const Integer right = Width() - endMargin_;
    // Here the scroller is judged from the laid-out rectangles, not from the text widths Paint
    // uses.
    const bool scroller = rects_.size() < static_cast<size_t>(tabs_->Count()) || firstIndex_ > 0;
    // The hit area matches the painted buttons across, but any Y above 18 counts; the left half
    // scrolls back one tab, the right half on one, and SetFirstIndex clamps at the ends.
    if (autoScroll_ && scroller && X >= right - 2 * ScrollerButton && X < right && Y < 2 + ScrollerButton) {
        SetFirstIndex(firstIndex_ + (X < right - ScrollerButton ? -1 : 1));
        return;
    }
    const Integer index = ItemAtPos(TPoint{X, Y});
    // A click on the selected tab does nothing; another tab goes through SetTabIndex, so OnChange
    // can refuse it.
    if (index >= 0 && index != tabIndex_)
        SetTabIndex(index);
}
