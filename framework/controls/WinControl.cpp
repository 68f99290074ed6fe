// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TWinControl (children, alignment, anchors) and TCustomControl.
//
// Sections: construction - children - alignment - looks - painting - TCustomControl
#include "framework/controls/WinControl.h"
#include "framework/controls/ControlWidget.h"
#include "framework/graphics/QtConvert.h"
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- construction

TWinControl::TWinControl(TComponent *AOwner) : TControl(AOwner)
{
    initWinControl();
}

TWinControl::TWinControl(TComponent *AOwner, QWidget *widget) : TControl(AOwner, widget)
{
    initWinControl();
}

// Shared setup for both constructors: the control accepts child controls, any Padding change
// relays out the children, and the starting client size is recorded as the baseline that the first
// BoundsChanged measures anchored children against.
void TWinControl::initWinControl()
{
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    padding_.SetOnChange([this](TObject *) { Realign(); });
    // Without this baseline the fields stay at -1, and the first resize would shift or stretch
    // anchored children by the whole new size plus one.
    lastClientWidth_ = ClientWidth();
    lastClientHeight_ = ClientHeight();
}

TWinControl::~TWinControl()
{
    // Destroying marks this control and all it owns as csDestroying before any child is deleted,
    // so each RemoveControl below skips a realign of a list that is about to empty.
    Destroying();
    // Children go first, topmost first; each one's destructor takes it out
    // of this list and out of its owner's.
    while (!controls_.empty())
        delete controls_.back();
}

// ---------------------------------------------------------------- children

TControl *TWinControl::Controls(Integer index) const
{
    // IndexError throws EListError, so an out-of-range index never reaches the vector.
    if (index < 0 || index >= ControlCount())
        TList::IndexError(index);
    return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(TControl *AControl) const
{
    // Walks up the parent chain from AControl. It is true for this control itself and for any
    // descendant, and false for null.
    for (TControl *c = AControl; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::InsertControl(TControl *AControl)
{
    // Inserting an existing child again does nothing, so it keeps one list entry and its z-order
    // place.
    if (!AControl || AControl->parent_ == this)
        return;
    if (AControl->parent_)
        AControl->parent_->RemoveControl(AControl);
    // Graphic controls stay below windowed ones, each kind in insertion order.
    if (dynamic_cast<TWinControl *>(AControl)) {
        controls_.push_back(AControl);
    } else {
        // A graphic control goes just below the first windowed child, which is the top of the
        // graphic group. For example [g1, w1, w2] plus g2 gives [g1, g2, w1, w2].
        auto firstWin = std::find_if(controls_.begin(), controls_.end(),
                                     [](TControl *c) { return dynamic_cast<TWinControl *>(c) != nullptr; });
        controls_.insert(firstWin, AControl);
    }
    AControl->parent_ = this;
    // Only windowed children get a tab place, and a new one comes last.
    if (auto *win = dynamic_cast<TWinControl *>(AControl))
        tabList_.push_back(win);
    QWidget *w = AControl->Widget();
    // The widget's geometry is relative to its Qt parent, so the control's bounds are applied only
    // after reparenting.
    w->setParent(Widget());
    w->setGeometry(AControl->Left(), AControl->Top(), AControl->Width(), AControl->Height());
    // Raising each widget in list order makes Qt's stacking match controls_ before the widget is
    // shown.
    restack();
    // Qt hides a widget when its parent changes, so visibility is set again from the control.
    w->setVisible(AControl->Visible());
    // The child is told that its parent's color, font, bidi mode and show-hint setting may have
    // changed, since it now has a new parent.
    AControl->CMParentColorChanged();
    AControl->CMParentFontChanged();
    AControl->CMParentBiDiModeChanged();
    AControl->CMParentShowHintChanged();
    // Only an aligned child changes the layout, and the new child is placed first among ties at
    // its position.
    if (AControl->Align() != alNone)
        realignFor(AControl);
}

void TWinControl::RemoveControl(TControl *AControl)
{
    auto it = std::find(controls_.begin(), controls_.end(), AControl);
    // A control that is not a child is ignored.
    if (it == controls_.end())
        return;
    controls_.erase(it);
    // For a graphic control this removes nothing, because only windowed children are in tabList_.
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), AControl), tabList_.end());
    AControl->parent_ = nullptr;
    QWidget *w = AControl->Widget();
    w->hide();
    w->setParent(nullptr);
    // While this control is being destroyed, the remaining children are going too, so a relayout
    // would be wasted.
    if (AControl->Align() != alNone && !ComponentState().Contains(csDestroying))
        Realign();
}

// The widget raised last ends on top, so raising in list order gives Qt the same z-order as
// controls_ (first is bottom).
void TWinControl::restack()
{
    for (TControl *c : controls_)
        c->Widget()->raise();
}

// With [g1, g2, w1, w2], moving g1 to the front gives [g2, g1, w1, w2], and moving w2 to the back
// gives [g1, g2, w2, w1]. Each kind stays within its own band.
void TWinControl::moveToFront(TControl *child, bool front)
{
    auto it = std::find(controls_.begin(), controls_.end(), child);
    if (it == controls_.end())
        return;
    // The child is erased before firstWin is searched, so the iterator is still valid for the
    // insert.
    controls_.erase(it);
    const bool win = dynamic_cast<TWinControl *>(child) != nullptr;
    auto firstWin = std::find_if(controls_.begin(), controls_.end(),
                                 [](TControl *c) { return dynamic_cast<TWinControl *>(c) != nullptr; });
    if (win)
        controls_.insert(front ? controls_.end() : firstWin, child);
    else
        controls_.insert(front ? firstWin : controls_.begin(), child);
    restack();
    child->Invalidate();
}

TControl *TWinControl::ControlAtPos(const TPoint &pos, bool allowDisabled) const
{
    // Searching from the back finds the topmost child first, so at an overlap the child drawn on
    // top wins.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl *c = *it;
        if (c->Visible() && (allowDisabled || c->Enabled()) && PtInRect(c->BoundsRect(), pos))
            return c;
    }
    return nullptr;
}

TControl *TWinControl::FindChildControl(const String &name) const
{
    // Only direct children are searched, and names match case-insensitively. The first match in
    // z-order is returned.
    for (TControl *c : controls_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// ---------------------------------------------------------------- alignment

void TWinControl::AdjustClientRect(TRect &rect)
{
    // For example, a ClientRect of (0,0,200,100) with a Padding of 5 on every side becomes
    // (5,5,195,95).
    rect.Left += padding_.Left();
    rect.Top += padding_.Top();
    rect.Right -= padding_.Right();
    rect.Bottom -= padding_.Bottom();
}

void TWinControl::Realign()
{
    realignFor(nullptr);
}

void TWinControl::realignFor(TControl *AControl)
{
    // While a form file is read, a child's Align may come after its bounds
    // (or a control's default Align may hold until its own Align is read):
    // aligning then would size it by values that are not read yet. Loaded
    // aligns once everything is in.
    const bool reading = ComponentState().Contains(csLoading);
    // A realign asked for during an alignment pass is dropped, because that pass is already laying
    // out. Under DisableAlign or while loading, the request is only flagged with
    // csAlignmentNeeded, so EnableAlign or Loaded can run it later.
    if (alignLevel_ > 0 || aligning_ || reading) {
        if (alignLevel_ > 0 || reading) {
            TControlState s = ControlState();
            s.Include(csAlignmentNeeded);
            SetControlState(s);
        }
        return;
    }
    // The rollback resets aligning_ even when AlignControls throws, so later realigns are not
    // blocked for good.
    const QScopedValueRollback aligning(aligning_, true);
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(AControl, r);
}

void TWinControl::DisableAlign()
{
    // Calls nest, and each one needs its own EnableAlign.
    ++alignLevel_;
}

void TWinControl::EnableAlign()
{
    // Only the outermost EnableAlign realigns, and only if a realign was asked for in between. An
    // extra EnableAlign at level 0 is ignored.
    if (alignLevel_ > 0 && --alignLevel_ == 0 && ControlState().Contains(csAlignmentNeeded)) {
        TControlState s = ControlState();
        s.Exclude(csAlignmentNeeded);
        SetControlState(s);
        Realign();
    }
}

// Each edge control takes a strip off the shrinking rect. For example, in (0,0,300,200) a top
// control 30 high gets (0,0,300,30), then a bottom control 20 high gets (0,180,300,20), a left
// control 50 wide gets (0,30,50,150), and a client control gets the rest, (50,30,250,150).
void TWinControl::AlignControls(TControl *AControl, TRect &rect)
{
    // Edges first, in the order top, bottom, left, right, then the client
    // control in what is left; within one kind, by position; at equal
    // positions AControl comes first, then z-order.
    static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign kind : order) {
        std::vector<TControl *> list;
        // Only visible children in z-order are placed. The stable sort keeps that order for ties
        // not decided by AControl.
        for (TControl *c : controls_)
            if (c->Visible() && c->Align() == kind)
                list.push_back(c);
        // The bottom and right keys are negated so that the control nearest the far edge sorts
        // first. Two bottom controls ending at 200 and 180 give keys -200 and -180, so the one at
        // 200 takes the edge strip.
        auto position = [kind](TControl *c) {
            switch (kind) {
            case alTop:
                return c->Top();
            case alBottom:
                return -(c->Top() + c->Height());
            case alLeft:
                return c->Left();
            case alRight:
                return -(c->Left() + c->Width());
            default:
                return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl *a, TControl *b) {
            const Integer pa = position(a), pb = position(b);
            if (pa != pb)
                return pa < pb;
            // AControl goes before an equal-positioned sibling, and for a == b this is false, so
            // the ordering stays strict.
            return a == AControl && b != AControl;
        });
        for (TControl *c : list) {
            Integer ml = 0, mt = 0, mr = 0, mb = 0;
            if (c->AlignWithMargins()) {
                ml = c->Margins()->Left();
                mt = c->Margins()->Top();
                mr = c->Margins()->Right();
                mb = c->Margins()->Bottom();
            }
            // Margins wider than the remaining rect give a size of 0, never a negative one.
            const Integer availW = std::max(0, rect.Width() - ml - mr);
            const Integer availH = std::max(0, rect.Height() - mt - mb);
            switch (kind) {
            case alTop:
                c->SetBounds(rect.Left + ml, rect.Top + mt, availW, c->Height());
                rect.Top += c->Height() + mt + mb;
                break;
            case alBottom:
                c->SetBounds(rect.Left + ml, rect.Bottom - mb - c->Height(), availW, c->Height());
                rect.Bottom -= c->Height() + mt + mb;
                break;
            case alLeft:
                c->SetBounds(rect.Left + ml, rect.Top + mt, c->Width(), availH);
                rect.Left += c->Width() + ml + mr;
                break;
            case alRight:
                c->SetBounds(rect.Right - mr - c->Width(), rect.Top + mt, c->Width(), availH);
                rect.Right -= c->Width() + ml + mr;
                break;
            default:
                // Every alClient control gets the same remaining rect, so several of them overlap.
                c->SetBounds(rect.Left + ml, rect.Top + mt, availW, availH);
                break;
            }
        }
    }
}

void TWinControl::anchorChildren(Integer oldWidth, Integer oldHeight)
{
    // For example, growing from 200 to 260 wide gives dw = 60. A child anchored left and right
    // stretches by 60, one anchored right only moves by 60, and one with neither moves by 30. The
    // halving truncates toward zero, so dw = -5 moves a child by -2.
    const Integer dw = ClientWidth() - oldWidth, dh = ClientHeight() - oldHeight;
    if (dw == 0 && dh == 0)
        return;
    // The loop walks a copy, so a change to controls_ made while a child moves cannot disturb it.
    for (TControl *c : std::vector<TControl *>(controls_)) {
        if (c->Align() != alNone)
            continue;
        const TAnchors a = c->Anchors();
        Integer l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                w += dw;
            else
                l += dw;
        } else if (!a.Contains(akLeft)) {
            l += dw / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                h += dh;
            else
                t += dh;
        } else if (!a.Contains(akTop)) {
            t += dh / 2;
        }
        c->SetBounds(l, t, w, h);
    }
}

void TWinControl::BoundsChanged(bool sizeChanged)
{
    TControl::BoundsChanged(sizeChanged);
    if (!sizeChanged)
        return;
    // The stored size is replaced before anchoring, so a nested size change measures from the new
    // size. Anchored children move first, then the aligned ones are laid out in what is left.
    const Integer oldW = lastClientWidth_, oldH = lastClientHeight_;
    lastClientWidth_ = ClientWidth();
    lastClientHeight_ = ClientHeight();
    anchorChildren(oldW, oldH);
    Realign();
}

void TWinControl::childBoundsChanged(TControl *child)
{
    // Bounds set by the alignment pass itself are skipped, since reacting to them would start the
    // layout again. Children with alNone do not affect the layout.
    if (!aligning_ && child->Align() != alNone)
        realignFor(child);
}

void TWinControl::Loaded()
{
    // Loaded runs in reading order, parents first: a parent puts its children
    // in the order read; a control read into a parent that was not read
    // takes its place itself.
    fixupTabOrders();
    // std::exchange applies the read place once and resets it, so TabOrder stops reporting the
    // read value.
    if (readTabOrder_ >= 0)
        applyTabOrder(std::exchange(readTabOrder_, -1));
    TControl::Loaded();
    // The full realign below covers every request flagged while reading. With alignLevel_ above
    // zero the flag is kept, and Realign flags it again, for the last EnableAlign to run.
    if (alignLevel_ == 0) {
        TControlState s = ControlState();
        s.Exclude(csAlignmentNeeded);
        SetControlState(s);
    }
    Realign();
}

// ---------------------------------------------------------------- looks

void TWinControl::SetDoubleBuffered(bool value)
{
    // An unchanged value skips the repaint.
    if (value == doubleBuffered_)
        return;
    doubleBuffered_ = value;
    Invalidate();
}

void TWinControl::SetParentBackground(bool value)
{
    TControlStyle s = ControlStyle();
    if (value == s.Contains(csParentBackground))
        return;
    if (value)
        s.Include(csParentBackground);
    else
        s.Exclude(csParentBackground);
    SetControlStyle(s);
    Invalidate();
}

bool TWinControl::CanFocus() const
{
    // This control and every ancestor must be visible and enabled.
    for (const TControl *c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    // This reflects Qt's keyboard focus on this widget only, not on its children.
    return Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    // A NoFocus widget cannot take the focus, so its policy is raised first, and it stays raised.
    if (Widget()->focusPolicy() == Qt::NoFocus)
        Widget()->setFocusPolicy(Qt::StrongFocus);
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabStop(bool value)
{
    if (value == tabStop_)
        return;
    tabStop_ = value;
    // Without TabStop the control can still be focused by a click.
    Widget()->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------- tab order

Integer TWinControl::TabOrder() const
{
    // While loading, the place read from the form file is reported, even though it is not applied
    // yet.
    if (ComponentState().Contains(csLoading) && readTabOrder_ >= 0)
        return readTabOrder_;
    if (!Parent())
        return -1;
    const auto &list = Parent()->tabList_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer value)
{
    // Negative read places are stored as 0.
    if (ComponentState().Contains(csLoading)) {
        // Later siblings are not read yet: the place is taken in Loaded.
        readTabOrder_ = std::max(0, value);
        return;
    }
    applyTabOrder(value);
}

void TWinControl::applyTabOrder(Integer value)
{
    if (!Parent())
        return;
    auto &list = Parent()->tabList_;
    const auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    // After the erase, the list holds the other siblings. With 3 of them, a value of 10 lands at 3
    // (last) and -2 lands at 0.
    const auto place = static_cast<size_t>(std::clamp(value, 0, static_cast<Integer>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), this);
}

// Children read from a form file take the places they were read with, lowest
// first, so that each lands where the file put it whatever the reading order.
// Places beyond the children's count are dropped: those controls keep their
// reading order after the others.
void TWinControl::fixupTabOrders()
{
    // For example, with [A, B, C] read as A = 2, B = 0 and C = 5, count is 3 so C's place is
    // dropped. B moves to 0, giving [B, A, C], then A moves to 2, giving [B, C, A].
    std::vector<TWinControl *> read;
    const auto count = static_cast<Integer>(tabList_.size());
    for (TWinControl *c : tabList_)
        if (c->readTabOrder_ >= 0 && c->readTabOrder_ < count)
            read.push_back(c);
        else
            c->readTabOrder_ = -1;
    std::stable_sort(read.begin(), read.end(),
                     [](TWinControl *a, TWinControl *b) { return a->readTabOrder_ < b->readTabOrder_; });
    for (TWinControl *c : read)
        c->applyTabOrder(std::exchange(c->readTabOrder_, -1));
}

void TWinControl::GetTabOrderList(std::vector<TWinControl *> &list) const
{
    // This is a preorder walk: each windowed child comes just before its own descendants.
    for (TWinControl *c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl *TWinControl::FindNextControl(TWinControl *CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const
{
    std::vector<TWinControl *> list;
    GetTabOrderList(list);
    const size_t n = list.size();
    if (n == 0)
        return nullptr;
    // Without a current control inside, the search starts before the first
    // (forward) or after the last (backward) control.
    const auto found = std::find(list.begin(), list.end(), CurControl);
    // When CurControl is not found, the start is set so that the first step lands on index 0
    // (forward) or n-1 (backward).
    const size_t start = found != list.end() ? static_cast<size_t>(found - list.begin())
                         : GoForward         ? n - 1
                                             : 0;
    size_t i = start;
    do {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. The loop
        // visits every entry once and ends at the start entry, so CurControl itself is tried last.
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl *c = list[i];
        if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus())
            return c;
    } while (i != start);
    return nullptr;
}

bool TWinControl::SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop)
{
    TWinControl *next = FindNextControl(CurControl, GoForward, CheckTabStop, false);
    if (!next)
        return false;
    if (next->Widget()->focusPolicy() == Qt::NoFocus)
        next->Widget()->setFocusPolicy(Qt::StrongFocus);
    // The Tab or Backtab reason tells Qt how the focus arrived.
    next->Widget()->setFocus(GoForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Changes that children may follow go down after this control's own handling.
void TWinControl::CMFontChanged()
{
    TControl::CMFontChanged();
    // A copy is walked here too, in case a child's handler changes controls_.
    for (TControl *c : std::vector<TControl *>(controls_))
        c->CMParentFontChanged();
}

void TWinControl::CMColorChanged()
{
    TControl::CMColorChanged();
    for (TControl *c : std::vector<TControl *>(controls_))
        c->CMParentColorChanged();
}

void TWinControl::CMBiDiModeChanged(Integer WParam)
{
    TControl::CMBiDiModeChanged(WParam);
    for (TControl *c : std::vector<TControl *>(controls_))
        c->CMParentBiDiModeChanged();
}

void TWinControl::CMShowHintChanged()
{
    TControl::CMShowHintChanged();
    for (TControl *c : std::vector<TControl *>(controls_))
        c->CMParentShowHintChanged();
}

void TWinControl::CMEnabledChanged()
{
    TControl::CMEnabledChanged();
    // Children are only repainted; their own Enabled values stay as they are.
    for (TControl *c : controls_)
        c->Invalidate();
}

// ---------------------------------------------------------------- painting

void TWinControl::PaintWidget(const TRect &clipRect)
{
    // With ParentBackground nothing is drawn, so the parent's painting shows through. Otherwise
    // the clip rect is filled with Color.
    if (ControlStyle().Contains(csParentBackground))
        return;
    QPainter p(Widget());
    p.fillRect(ToQRect(clipRect), ColorToQColor(Color()));
}

// ---------------------------------------------------------------- TCustomControl

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner), canvas_(std::make_unique<TCanvas>())
{}

TCustomControl::TCustomControl(TComponent *AOwner, QWidget *widget)
    : TWinControl(AOwner, widget), canvas_(std::make_unique<TCanvas>())
{}

TCustomControl::~TCustomControl() = default;

// The default draws nothing, so a plain TCustomControl shows only its background.
void TCustomControl::Paint() {}

void TCustomControl::PaintWidget(const TRect &clipRect)
{
    // The canvas is bound to this painter and clip rect only around Paint. Subclasses draw on
    // Canvas() inside Paint.
    QPainter p(Widget());
    if (!ControlStyle().Contains(csParentBackground))
        p.fillRect(ToQRect(clipRect), ColorToQColor(Color()));
    canvas_->BeginPaint(&p, clipRect);
    Guarded([&] { Paint(); });
    canvas_->EndPaint();
}
