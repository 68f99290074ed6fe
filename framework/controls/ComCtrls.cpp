// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TPageControl with its TTabSheet pages, and TStatusBar with its panels.
//
// Sections: TTabSheet - TPageControl: pages - TPageControl: tabs and
// painting - TStatusPanel - TStatusBar
#include "framework/controls/ComCtrls.h"
#include "framework/core/Finally.h"
#include "framework/graphics/QtConvert.h"
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent *AOwner) : TWinControl(AOwner)
{
    // The sheet fills its parent's client area, which for a page control is DisplayRect by way of
    // TPageControl::AdjustClientRect. It starts hidden; showActivePage shows it only while it is
    // the active page.
    SetAlign(alClient);
    SetVisible(false);
}

TTabSheet::~TTabSheet()
{
    // Leaving the page control first keeps its pages_ list free of this sheet and, unless the
    // control is itself being destroyed, moves the selection to a neighbouring page.
    if (pageControl_)
        pageControl_->removePage(this);
}

// When settingParent_ is set, the call comes from SetPageControl and goes straight to the base,
// which avoids a loop. Otherwise a page control parent registers the sheet through SetPageControl.
// Any other parent first detaches the sheet from its page control (SetPageControl(nullptr)) and is
// then set plainly.
void TTabSheet::SetParent(TWinControl *AParent)
{
    if (settingParent_)
        return TWinControl::SetParent(AParent);
    SetPageControl(dynamic_cast<TPageControl *>(AParent));
    if (!dynamic_cast<TPageControl *>(AParent))
        TWinControl::SetParent(AParent);
}

// The order matters: the old control drops the sheet while it is still its child, then the parent
// changes, and only then does the new control add it. TFinally clears settingParent_ even if
// SetParent throws; Close runs that reset early.
void TTabSheet::SetPageControl(TPageControl *value)
{
    if (value == pageControl_)
        return;
    if (pageControl_)
        pageControl_->removePage(this);
    settingParent_ = true;
    TFinally set([this]() noexcept { settingParent_ = false; });
    TWinControl::SetParent(value);
    set.Close();
    if (value)
        value->insertPage(this);
}

// Counts every page, including those with hidden tabs. insertPage and removePage keep pageControl_
// and the control's pages_ in step, so the find succeeds whenever a control is set.
Integer TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto &pages = pageControl_->pages_;
    return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer value)
{
    if (pageControl_)
        pageControl_->movePage(this, value);
}

// Only pages with visible tabs count, so this matches the order of tabs_ and the index TabRect
// takes. Example: pages A (tab shown), B (hidden), C (shown) give C a TabIndex of 1 but a
// PageIndex of 2.
Integer TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_)
        return -1;
    Integer n = 0;
    for (TTabSheet *p : pageControl_->pages_) {
        if (p == this)
            return n;
        if (p->tabVisible_)
            ++n;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == tabVisible_)
        return;
    tabVisible_ = value;
    if (pageControl_)
        pageControl_->tabsChanged();
}

// Negative widths become 0. Realign re-places the children inside the client rect that
// AdjustClientRect shrinks by this width.
void TTabSheet::SetBorderWidth(Integer value)
{
    value = std::max(0, value);
    if (value == borderWidth_)
        return;
    borderWidth_ = value;
    Realign();
}

void TTabSheet::AdjustClientRect(TRect &rect)
{
    TWinControl::AdjustClientRect(rect);
    InflateRect(rect, -borderWidth_, -borderWidth_);
}

// A caption change alters the tab's width, so the tab strip is laid out again.
void TTabSheet::CMTextChanged()
{
    TWinControl::CMTextChanged();
    if (pageControl_)
        pageControl_->tabsChanged();
}

// ---------------------------------------------------------------- TPageControl: pages

TPageControl::TPageControl(TComponent *AOwner) : TWinControl(AOwner)
{
    // layoutTabs runs here, before any page exists, so that tabHeight_, and with it DisplayRect,
    // follow the font from the start.
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    layoutTabs();
}

TPageControl::~TPageControl()
{
    // Destroying marks the control csDestroying, so the removePage each page destructor calls
    // skips picking a next page and relaying out. Each delete erases the sheet from pages_, which
    // is what ends the loop.
    Destroying();
    // The pages are children: they go with the control, telling it first.
    while (!pages_.empty())
        delete pages_.back();
}

TTabSheet *TPageControl::Pages(Integer index) const
{
    if (index < 0 || index >= PageCount())
        TList::IndexError(index);
    return pages_[static_cast<size_t>(index)];
}

void TPageControl::insertPage(TTabSheet *page)
{
    // New pages go to the end, hidden. One becomes active only when none is, it has a visible tab
    // and the control is not loading; after streaming, Loaded makes that choice.
    pages_.push_back(page);
    page->pageControl_ = this;
    page->SetVisible(false);
    tabsChanged();
    if (!activePage_ && !ComponentState().Contains(csLoading) && page->TabVisible())
        SetActivePage(page);
}

void TPageControl::removePage(TTabSheet *page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    // The next page is found before the erase because FindNextPage needs the page's index.
    // Example: with A, B, C and B active, C follows; with C active the search wraps to A. If the
    // page is the only one with a visible tab, the search returns the page itself, which means no
    // page is left.
    TTabSheet *next = nullptr;
    if (page == activePage_ && !ComponentState().Contains(csDestroying)) {
        next = FindNextPage(page, true, true);
        if (next == page)
            next = nullptr;
    }
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (page == activePage_) {
        activePage_ = nullptr;
        if (!ComponentState().Contains(csDestroying))
            SetActivePage(next);
    }
    if (!ComponentState().Contains(csDestroying))
        tabsChanged();
}

void TPageControl::movePage(TTabSheet *page, Integer index)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    // The index is clamped against the count before the erase. This stays valid after it: with 3
    // pages, moving A to 10 clamps to 2, and inserting at 2 into the 2 left puts A last.
    index = std::clamp(index, 0, PageCount() - 1);
    pages_.erase(it);
    pages_.insert(pages_.begin() + index, page);
    tabsChanged();
}

void TPageControl::SetActivePage(TTabSheet *value)
{
    // Sheets of another control are ignored. Setting the page this way does not call OnChanging or
    // OnChange; only userSelect does.
    if (value && value->pageControl_ != this)
        return;
    if (value == activePage_)
        return;
    TTabSheet *old = activePage_;
    activePage_ = value;
    // Visibility changes before OnHide and OnShow run, so the handlers see the new state.
    // layoutTabs follows because the row holding the active tab moves next to the page area.
    showActivePage();
    if (old && old->onHide_)
        old->onHide_(old);
    if (value && value->onShow_)
        value->onShow_(value);
    layoutTabs();
}

Integer TPageControl::ActivePageIndex() const
{
    return activePage_ ? activePage_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(Integer value)
{
    // An index out of range clears the active page instead of failing.
    SetActivePage(value >= 0 && value < PageCount() ? pages_[static_cast<size_t>(value)] : nullptr);
}

void TPageControl::showActivePage()
{
    if (activePage_) {
        // The new page is shown before the others are hidden.
        activePage_->SetVisible(true);
        activePage_->BringToFront();
    }
    for (TTabSheet *p : pages_)
        if (p != activePage_)
            p->SetVisible(false);
}

TTabSheet *TPageControl::FindNextPage(TTabSheet *current, bool goForward, bool checkTabVisible) const
{
    const Integer n = PageCount();
    if (n == 0)
        return nullptr;
    Integer start = current ? current->PageIndex() : -1;
    // Without a usable current page, the start sits just outside the walk's first step: forward
    // from n-1 reaches 0, backward from 0 reaches n-1. The n steps end on the start itself, so
    // with 3 pages and index 2 going forward, the walk visits 0, 1, 2.
    if (start < 0)
        start = goForward ? n - 1 : 0;
    Integer i = start;
    for (Integer step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TTabSheet *p = pages_[static_cast<size_t>(i)];
        if (!checkTabVisible || p->TabVisible())
            return p;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    // Going through userSelect lets OnChanging veto the move and fires OnChange.
    TTabSheet *next = FindNextPage(activePage_, goForward, checkTabVisible);
    if (next && next != activePage_)
        userSelect(next);
}

void TPageControl::SetMultiLine(bool value)
{
    if (value == multiLine_)
        return;
    multiLine_ = value;
    tabsChanged();
}

bool TPageControl::CanChange()
{
    bool allow = true;
    // The handler receives allow by reference and may set it to false to keep the current page.
    if (onChanging_)
        onChanging_(this, allow);
    return allow;
}

void TPageControl::Change()
{
    if (onChange_)
        onChange_(this);
}

void TPageControl::userSelect(TTabSheet *page)
{
    // A null page, the page already active or a veto leaves everything unchanged.
    if (!page || page == activePage_ || !CanChange())
        return;
    SetActivePage(page);
    Change();
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    // After streaming, the first page with a visible tab becomes active if none was set. Otherwise
    // the streamed active page is shown again and the others hidden.
    if (!activePage_)
        SetActivePage(FindNextPage(nullptr, true, true));
    else
        showActivePage();
    tabsChanged();
}

// ---------------------------------------------------------------- TPageControl: tabs and painting

namespace {
// Room around a tab's caption, and between the tabs and the page frame.
constexpr Integer TabTextMargin = 6;
// The left offset of each tab row; limit keeps the same amount free at the right.
constexpr Integer TabRowStart = 2;
// The space between the control's edges and the page area.
constexpr Integer PageInset = 4;
} // namespace

void TPageControl::tabsChanged()
{
    // Realign runs every time, although layoutTabs realigns on its own only when the strip's
    // height changes.
    layoutTabs();
    Realign();
    Invalidate();
}

void TPageControl::layoutTabs()
{
    const QFontMetrics &fm = Font()->Metrics();
    const Integer oldRows = rowCount_, oldHeight = tabHeight_;
    // Tabs are at least 20 pixels high, otherwise the font height plus 7.
    tabHeight_ = std::max<Integer>(20, fm.height() + 7);
    tabs_.clear();
    std::vector<std::vector<size_t>> rows(1);
    const Integer limit = Width() - TabRowStart;
    Integer x = TabRowStart;
    for (TTabSheet *p : pages_) {
        if (!p->TabVisible())
            continue;
        const Integer w = fm.horizontalAdvance(p->Caption()) + 2 * TabTextMargin;
        // A row wraps only when it already holds a tab, so a tab wider than the control gets a row
        // of its own rather than leaving an empty row.
        if (multiLine_ && x + w > limit && !rows.back().empty()) {
            rows.emplace_back();
            x = TabRowStart;
        }
        tabs_.push_back(Tab{p, TRect{x, 0, x + w, tabHeight_}, static_cast<Integer>(rows.size() - 1)});
        rows.back().push_back(tabs_.size() - 1);
        x += w;
    }
    // With no visible tabs the strip still counts one row, so the page area stays below a row's
    // height.
    rowCount_ = tabs_.empty() ? 1 : static_cast<Integer>(rows.size());
    // Several rows: each fills the width, and the row holding the active
    // page moves next to the page area.
    Integer activeRow = rowCount_ - 1;
    // When the active page has no tab, the last row keeps its place.
    for (const Tab &t : tabs_)
        if (t.page == activePage_)
            activeRow = t.row;
    for (size_t r = 0; r < rows.size(); ++r) {
        auto &row = rows[r];
        if (row.empty())
            continue;
        Integer shown = static_cast<Integer>(r);
        // The active row moves to the bottom, next to the page, and the rows after it move up one.
        // Example with three rows and row 0 active: 0 becomes 2, 1 becomes 0, 2 becomes 1. A
        // single row keeps its natural widths.
        if (rowCount_ > 1) {
            if (shown == activeRow)
                shown = rowCount_ - 1;
            else if (shown > activeRow)
                shown -= 1;
            const Integer used = tabs_[row.back()].rect.Right - TabRowStart;
            const Integer extra = std::max(0, limit - TabRowStart - used);
            const Integer n = static_cast<Integer>(row.size());
            Integer left = TabRowStart;
            for (Integer i = 0; i < n; ++i) {
                Tab &t = tabs_[row[static_cast<size_t>(i)]];
                // The spare width is shared out evenly, and the first extra % n tabs get one pixel
                // more. Example: 10 spare pixels over 3 tabs widen them by 4, 3 and 3.
                const Integer w = t.rect.Width() + extra / n + (i < extra % n ? 1 : 0);
                t.rect.Left = left;
                t.rect.Right = left + w;
                left += w;
            }
        }
        for (size_t i : row) {
            tabs_[i].row = shown;
            tabs_[i].rect.Top = shown * tabHeight_;
            tabs_[i].rect.Bottom = tabs_[i].rect.Top + tabHeight_;
        }
    }
    // DisplayRect depends on rowCount_ * tabHeight_, so the pages are realigned only when that
    // product's parts change.
    if (oldRows != rowCount_ || oldHeight != tabHeight_)
        Realign();
    Invalidate();
}

Integer TPageControl::RowCount() const
{
    return rowCount_;
}

TRect TPageControl::DisplayRect() const
{
    const Integer top = rowCount_ * tabHeight_;
    // Example: one row of 20 on a 289 by 193 control gives {4, 23, 285, 189}. The max calls keep
    // the rect from inverting on a tiny control.
    return TRect{PageInset, top + PageInset - 1, std::max(PageInset, Width() - PageInset),
                 std::max(top + PageInset - 1, Height() - PageInset)};
}

void TPageControl::AdjustClientRect(TRect &rect)
{
    // The page area replaces the incoming rect before the base class adjusts it.
    rect = DisplayRect();
    TWinControl::AdjustClientRect(rect);
}

TRect TPageControl::TabRect(Integer tabIndex) const
{
    // The argument is a tab index, as TabIndex gives, not a page index. Out of range it yields an
    // empty rect.
    if (tabIndex < 0 || tabIndex >= static_cast<Integer>(tabs_.size()))
        return TRect{};
    return tabs_[static_cast<size_t>(tabIndex)].rect;
}

TTabSheet *TPageControl::PageAtPos(const TPoint &pos) const
{
    for (const Tab &t : tabs_)
        if (PtInRect(t.rect, pos))
            return t.page;
    return nullptr;
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TWinControl::MouseDown(Button, Shift, X, Y);
    // A left click outside every tab gives a null page, which userSelect ignores.
    if (Button == mbLeft)
        userSelect(PageAtPos(TPoint{X, Y}));
}

void TPageControl::BoundsChanged(bool sizeChanged)
{
    // The rows are rewrapped for the new width before the base class handles the change.
    if (sizeChanged)
        layoutTabs();
    TWinControl::BoundsChanged(sizeChanged);
}

void TPageControl::CMFontChanged()
{
    TWinControl::CMFontChanged();
    tabsChanged();
}

void TPageControl::PaintWidget(const TRect &clipRect)
{
    QWidget *w = Widget();
    QPainter p(w);
    p.setClipRect(ToQRect(clipRect));
    if (!ParentBackground())
        p.fillRect(ToQRect(clipRect), ColorToQColor(Color()));
    QStyle *style = w->style();
    const Integer top = rowCount_ * tabHeight_;
    // The frame starts overlap pixels above the strip's bottom, so the tabs sit on its top edge.
    const int overlap = style->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, w);

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(w);
    frame.rect = QRect(0, top - overlap, Width(), Height() - top + overlap);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, w);

    p.setFont(Font()->Handle());
    const Tab *selected = nullptr;
    auto drawTab = [&](const Tab &t, size_t index) {
        QStyleOptionTab opt;
        opt.initFrom(w);
        opt.shape = QTabBar::RoundedNorth;
        opt.rect = ToQRect(t.rect);
        opt.text = t.page->Caption();
        opt.fontMetrics = Font()->Metrics();
        // Focus and hover states are cleared, so every tab is drawn the same way regardless of the
        // mouse or keyboard focus.
        opt.state &= ~QStyle::State_HasFocus;
        opt.state &= ~QStyle::State_MouseOver;
        if (!Enabled())
            opt.state &= ~QStyle::State_Enabled;
        // The first and last positions are worked out per row. This works because each row's tabs
        // are contiguous in tabs_.
        const bool first = index == 0 || tabs_[index - 1].row != t.row;
        const bool last = index + 1 == tabs_.size() || tabs_[index + 1].row != t.row;
        opt.position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first       ? QStyleOptionTab::Beginning
                       : last        ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        if (t.page == activePage_)
            opt.state |= QStyle::State_Selected;
        opt.palette.setColor(QPalette::WindowText, ColorToQColor(Font()->Color()));
        style->drawControl(QStyle::CE_TabBarTab, &opt, &p, w);
    };
    for (size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i].page == activePage_)
            selected = &tabs_[i];
        else
            drawTab(tabs_[i], i);
    }
    // The selected tab last, over its neighbours and joined to the page.
    if (selected)
        drawTab(*selected, static_cast<size_t>(selected - tabs_.data()));
}

// ---------------------------------------------------------------- TStatusPanel

TStatusPanel::TStatusPanel(TCollection *Collection) : TCollectionItem(Collection) {}

void TStatusPanel::SetText(const String &value)
{
    if (value == text_)
        return;
    text_ = value;
    // Only this panel's label shows the text, so the change covers this item alone.
    Changed(false);
}

void TStatusPanel::SetWidth(Integer value)
{
    value = std::max(0, value);
    if (value == width_)
        return;
    width_ = value;
    // The panels after this one move, so it is a change of all.
    Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    if (value == bevel_)
        return;
    bevel_ = value;
    Changed(false);
}

void TStatusPanel::Assign(TPersistent *Source)
{
    if (auto *p = dynamic_cast<TStatusPanel *>(Source)) {
        text_ = p->text_;
        width_ = p->width_;
        alignment_ = p->alignment_;
        bevel_ = p->bevel_;
        style_ = p->style_;
        // The fields are copied directly, not through the setters, so a single Changed(true)
        // refreshes all the labels once. Other sources go to the base class.
        Changed(true);
        return;
    }
    TCollectionItem::Assign(Source);
}

String TStatusPanel::GetDisplayName()
{
    // Without text, the base class's name is used.
    return text_.isEmpty() ? TCollectionItem::GetDisplayName() : text_;
}

TStatusPanels::TStatusPanels(TStatusBar *owner)
    : TCollection(TCollection::FactoryOf<TStatusPanel>(), QStringLiteral("TStatusPanel")), owner_(owner)
{}

TPersistent *TStatusPanels::GetOwner()
{
    return owner_;
}

void TStatusPanels::Update(TCollectionItem *Item)
{
    TCollection::Update(Item);
    // A specific item refreshes one label; a null item rebuilds them all. The cast holds because
    // the collection's factory makes TStatusPanel items.
    if (Item)
        owner_->updatePanel(static_cast<TStatusPanel *>(Item));
    else
        owner_->updatePanels();
}

// ---------------------------------------------------------------- TStatusBar

namespace {
// Gap left between neighbouring panels.
constexpr int PanelGap = 2;

Qt::Alignment labelAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        // taLeftJustify, and any other value, align to the left.
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

TStatusBar::TStatusBar(TComponent *AOwner)
    : TWinControl(AOwner, new QStatusBar), panels_(std::make_unique<TStatusPanels>(this))
{
    // The bar takes no child controls. It is 19 pixels high and docks at the bottom.
    SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls});
    SetBounds(0, 0, 0, 19);
    SetAlign(alBottom);
    SetColor(clBtnFace);
    StatusBarWidget()->setSizeGripEnabled(sizeGrip_);
    StatusBarWidget()->setFont(Font()->Handle());
    // The label for SimplePanel mode stays hidden until placeLabels shows it.
    simpleLabel_ = newLabel();
    simpleLabel_->hide();
}

TStatusBar::~TStatusBar() = default;

QStatusBar *TStatusBar::StatusBarWidget() const
{
    return static_cast<QStatusBar *>(Widget());
}

// Panels are labels placed by the bar itself (not by the status bar's
// layout), so that each starts exactly where the widths before it end.
QLabel *TStatusBar::newLabel()
{
    auto *l = new QLabel(StatusBarWidget());
    l->setTextFormat(Qt::PlainText);
    l->setIndent(2);
    l->setFont(Font()->Handle());
    return l;
}

QLabel *TStatusBar::PanelLabel(Integer index) const
{
    if (index < 0 || index >= static_cast<Integer>(labels_.size()))
        TList::IndexError(index);
    return labels_[static_cast<size_t>(index)];
}

void TStatusBar::SetSimplePanel(bool value)
{
    if (value == simplePanel_)
        return;
    simplePanel_ = value;
    updatePanels();
}

// There is no equality check, and the label is updated even while it is hidden.
void TStatusBar::SetSimpleText(const String &value)
{
    simpleText_ = value;
    simpleLabel_->setText(value);
}

void TStatusBar::SetSizeGrip(bool value)
{
    if (value == sizeGrip_)
        return;
    sizeGrip_ = value;
    StatusBarWidget()->setSizeGripEnabled(value);
    // The grip changes how far the last panel reaches.
    placeLabels();
}

void TStatusBar::updatePanels()
{
    const size_t count = static_cast<size_t>(panels_->Count());
    // Labels are dropped from the end or added until there is one per panel, then each is
    // refreshed and placed.
    while (labels_.size() > count) {
        delete labels_.back();
        labels_.pop_back();
    }
    while (labels_.size() < count)
        labels_.push_back(newLabel());
    for (size_t i = 0; i < count; ++i)
        updatePanel(panels_->Items(static_cast<Integer>(i)));
    placeLabels();
}

void TStatusBar::updatePanel(TStatusPanel *panel)
{
    const size_t i = static_cast<size_t>(panel->Index());
    // A panel whose label does not exist yet triggers a full rebuild.
    if (i >= labels_.size())
        return updatePanels();
    QLabel *l = labels_[i];
    l->setText(panel->Text());
    l->setAlignment(labelAlignment(panel->Alignment()));
    l->setFrameShape(panel->Bevel() == pbNone ? QFrame::NoFrame : QFrame::Panel);
    // pbRaised gives a raised frame; any other bevel gives a sunken one, which pbNone hides
    // because it has no frame.
    l->setFrameShadow(panel->Bevel() == pbRaised ? QFrame::Raised : QFrame::Sunken);
}

void TStatusBar::placeLabels()
{
    // This returns early for calls that come before the constructor has created simpleLabel_.
    if (!simpleLabel_)
        return;
    // Labels start at y 1, so each keeps one pixel free above and below.
    const int h = std::max(0, Height() - 2);
    // The last panel ends where the size grip begins: the grip takes the
    // width it asks for at the bar's right edge, which may be more than the
    // style's nominal grip size.
    int right = Width();
    // Room for the grip is taken only when there are panels; the simple label spans the full width
    // otherwise.
    if (sizeGrip_ && !labels_.empty()) {
        const QSizeGrip *grip = StatusBarWidget()->findChild<QSizeGrip *>();
        right -= grip ? grip->sizeHint().width()
                      : StatusBarWidget()->style()->pixelMetric(QStyle::PM_SizeGripSize, nullptr,
                                                                StatusBarWidget());
    }
    simpleLabel_->setGeometry(0, 1, std::max(0, right), h);
    simpleLabel_->setVisible(simplePanel_);
    int x = 0;
    for (size_t i = 0; i < labels_.size(); ++i) {
        // Panels keep their widths; the last one takes the rest of the bar.
        const bool last = i + 1 == labels_.size();
        // Example: panels of 100, 50 and any width on a 300-pixel bar with a 16-pixel grip give
        // labels of 98 at 0, 48 at 100 and 134 at 150. The last panel's own Width is not used.
        const int w = last ? std::max(0, right - x) : panels_->Items(static_cast<Integer>(i))->Width();
        labels_[i]->setGeometry(x, 1, std::max(0, w - (last ? 0 : PanelGap)), h);
        labels_[i]->setVisible(!simplePanel_);
        x += w;
    }
}

void TStatusBar::CMFontChanged()
{
    TWinControl::CMFontChanged();
    // Each Qt widget got its font explicitly, so each is updated by hand.
    StatusBarWidget()->setFont(Font()->Handle());
    simpleLabel_->setFont(Font()->Handle());
    for (QLabel *l : labels_)
        l->setFont(Font()->Handle());
}

void TStatusBar::BoundsChanged(bool sizeChanged)
{
    TWinControl::BoundsChanged(sizeChanged);
    // The base class handles the new bounds first, then the labels are placed for the new size.
    if (sizeChanged)
        placeLabels();
}
