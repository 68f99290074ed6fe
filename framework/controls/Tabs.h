// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TTabSet: a row of tabs hanging from the top edge of the control, as under
// a document view. The control draws the tabs itself (with the modern flat
// look or the classic bevelled one) in its own colours, which QTabBar
// cannot show.
//
// Changing TabIndex, by a click or from code, first asks OnChange with the
// new index; a handler that clears AllowChange keeps the old tab. OnClick
// follows every change made.
#include "framework/controls/WinControl.h"
#include "framework/core/StringList.h"

enum TTabSetTabStyle { tsStandard, tsOwnerDraw, tsModernTabs, tsModernPopout };

using TTabChangeEvent = std::function<void(TObject *Sender, Integer NewTab, bool &AllowChange)>;

class TTabSet;

// The tab captions; every change reaches the tab set.
class TTabSetStrings : public TStringList
{
public:
    explicit TTabSetStrings(TTabSet *owner) : owner_(owner) {}

protected:
    void Changed() override;

private:
    TTabSet *owner_;
};

class TTabSet : public TCustomControl
{
public:
    explicit TTabSet(TComponent *AOwner);
    ~TTabSet() override;

    TStrings *Tabs() const;
    void SetTabs(TStrings *value);
    // -1: no tab selected. Raises EInvalidOperation "Tab index out of
    // bounds" below -1 or at Tabs()->Count() and above. When the tab list
    // shrinks below the selected tab, the selection moves to the last tab
    // (or -1) without asking OnChange.
    Integer TabIndex() const { return tabIndex_; }
    void SetTabIndex(Integer value);

    TTabSetTabStyle Style() const { return style_; }
    void SetStyle(TTabSetTabStyle value);
    // Space before the first tab and after the last.
    Integer StartMargin() const { return startMargin_; }
    void SetStartMargin(Integer value);
    Integer EndMargin() const { return endMargin_; }
    void SetEndMargin(Integer value);
    // Index of the first tab shown (the row scrolls when tabs do not fit).
    Integer FirstIndex() const { return firstIndex_; }
    void SetFirstIndex(Integer value);
    // Colours of the area around the tabs, the selected tab and the others.
    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor value);
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor value);
    TColor UnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor value);
    // A checked pattern over the background (classic look).
    bool DitherBackground() const { return ditherBackground_; }
    void SetDitherBackground(bool value);
    bool SoftTop() const { return softTop_; }
    void SetSoftTop(bool value);
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);

    // The tab at a client point (-1 when none) and a tab's rectangle.
    Integer ItemAtPos(const TPoint &pos) const;
    TRect ItemRect(Integer index) const;
    // Tabs that fit from FirstIndex on.
    Integer VisibleTabs() const;

    TTabChangeEvent OnChange() const { return onChange_; }
    void SetOnChange(TTabChangeEvent h) { onChange_ = std::move(h); }

    void Loaded() override;

protected:
    virtual bool CanChange(Integer NewIndex);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void CMFontChanged() override;
    void BoundsChanged(bool sizeChanged) override;

private:
    friend class TTabSetStrings;
    void tabsChanged();
    void layoutTabs();

    std::unique_ptr<TTabSetStrings> tabs_;
    std::vector<TRect> rects_; // of the tabs from firstIndex_ on that fit
    Integer tabIndex_ = -1;
    Integer pendingIndex_ = -2; // a TabIndex read before the Tabs during loading
    TTabSetTabStyle style_ = tsStandard;
    Integer startMargin_ = 5;
    Integer endMargin_ = 0;
    Integer firstIndex_ = 0;
    TColor backgroundColor_;
    TColor selectedColor_;
    TColor unselectedColor_;
    bool ditherBackground_ = true;
    bool softTop_ = false;
    bool autoScroll_ = true;
    TTabChangeEvent onChange_;
};
