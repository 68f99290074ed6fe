// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Common controls: TPageControl with its TTabSheet pages, and TStatusBar
// with its TStatusPanels (a QStatusBar with one label per panel).
//
// The page control draws its tabs and page frame with the Qt style's tab
// primitives rather than wrapping QTabBar: a QTabBar has one row and always
// one current tab, while MultiLine needs rows of tabs of which only the row
// holding the active page shows a selected tab (that row moves next to the
// page, as the platform's own tab control does).
//
// Sections: TTabSheet - TPageControl - TStatusPanel / TStatusPanels -
// TStatusBar
#include "framework/controls/WinControl.h"

class QStatusBar;
class QLabel;
class TPageControl;

// ---------------------------------------------------------------- TTabSheet

// One page of a page control. Making a page control its parent adds it as
// the last page; its Caption is the tab's text. A sheet fills the page area
// (Align alClient) and is visible only while it is the active page.
class TTabSheet : public TWinControl
{
public:
    explicit TTabSheet(TComponent *AOwner);
    ~TTabSheet() override;

    TPageControl *PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl *value);
    void SetParent(TWinControl *AParent) override;
    // Position among all pages of the page control; -1 without one.
    Integer PageIndex() const;
    void SetPageIndex(Integer value);
    // Position among the visible tabs; -1 when the tab is hidden.
    Integer TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    Integer ImageIndex() const { return imageIndex_; }
    void SetImageIndex(Integer value) { imageIndex_ = value; }
    // Space kept free inside the sheet's edges.
    Integer BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(Integer value);

    TNotifyEvent OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent h) { onShow_ = std::move(h); }
    TNotifyEvent OnHide() const { return onHide_; }
    void SetOnHide(TNotifyEvent h) { onHide_ = std::move(h); }

protected:
    void AdjustClientRect(TRect &rect) override;
    void CMTextChanged() override;

private:
    friend class TPageControl;
    TPageControl *pageControl_ = nullptr;
    bool tabVisible_ = true;
    Integer imageIndex_ = -1;
    Integer borderWidth_ = 0;
    bool settingParent_ = false;
    TNotifyEvent onShow_, onHide_;
};

// ---------------------------------------------------------------- TPageControl

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

using TTabChangingEvent = std::function<void(TObject *Sender, bool &AllowChange)>;

class TPageControl : public TWinControl
{
public:
    explicit TPageControl(TComponent *AOwner);
    ~TPageControl() override;

    Integer PageCount() const { return static_cast<Integer>(pages_.size()); }
    TTabSheet *Pages(Integer index) const;
    // Setting the active page from code raises neither OnChanging nor
    // OnChange. A page of another control is ignored.
    TTabSheet *ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet *value);
    // Index of the active page among all pages; -1 without one.
    Integer ActivePageIndex() const;
    void SetActivePageIndex(Integer value);
    // Tabs that do not fit one row wrap into further rows (else the row
    // scrolls).
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value) { tabPosition_ = value; }
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle value) { style_ = value; }
    // The next visible page after (or before) current, wrapping around.
    TTabSheet *FindNextPage(TTabSheet *current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward, bool checkTabVisible = true);
    // The page area in client coordinates.
    TRect DisplayRect() const;
    // Rows of tabs shown now.
    Integer RowCount() const;

    // Raised when the user picks a tab: OnChanging may refuse, OnChange
    // follows the change.
    TTabChangingEvent OnChanging() const { return onChanging_; }
    void SetOnChanging(TTabChangingEvent h) { onChanging_ = std::move(h); }
    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }

    // The page whose tab lies at a client point, or null.
    TTabSheet *PageAtPos(const TPoint &pos) const;
    // The tab's rectangle in client coordinates (empty when hidden).
    TRect TabRect(Integer tabIndex) const;

protected:
    void AdjustClientRect(TRect &rect) override;
    void BoundsChanged(bool sizeChanged) override;
    void CMFontChanged() override;
    void PaintWidget(const TRect &clipRect) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    virtual bool CanChange();
    virtual void Change();
    void Loaded() override;

private:
    friend class TTabSheet;
    struct Tab
    {
        TTabSheet *page;
        TRect rect;
        Integer row;
    };
    void insertPage(TTabSheet *page);
    void removePage(TTabSheet *page);
    void movePage(TTabSheet *page, Integer index);
    void showActivePage();
    // Places the tabs in rows for the current pages, width and font; the
    // row of the active page comes last, next to the page area.
    void layoutTabs();
    void tabsChanged();
    // A user click on the tab of page.
    void userSelect(TTabSheet *page);

    std::vector<TTabSheet *> pages_;
    std::vector<Tab> tabs_; // visible tabs in page order
    Integer rowCount_ = 0;
    Integer tabHeight_ = 0;
    TTabSheet *activePage_ = nullptr;
    bool multiLine_ = false;
    TTabPosition tabPosition_ = tpTop;
    TTabStyle style_ = tsTabs;
    TTabChangingEvent onChanging_;
    TNotifyEvent onChange_;
};

// ---------------------------------------------------------------- TStatusPanel / TStatusPanels

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel : public TCollectionItem
{
public:
    explicit TStatusPanel(TCollection *Collection);

    const String &Text() const { return text_; }
    void SetText(const String &value);
    // Pixels; the last panel reaches to the bar's right edge.
    Integer Width() const { return width_; }
    void SetWidth(Integer value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel value);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle value) { style_ = value; }

    void Assign(TPersistent *Source) override;
    String GetDisplayName() override;

private:
    String text_;
    Integer width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
    TStatusPanelStyle style_ = psText;
};

class TStatusBar;

class TStatusPanels : public TCollection
{
public:
    explicit TStatusPanels(TStatusBar *owner);
    TStatusPanel *Add() { return static_cast<TStatusPanel *>(TCollection::Add()); }
    TStatusPanel *Items(Integer index) const { return static_cast<TStatusPanel *>(GetItem(index)); }
    TStatusPanel *operator[](Integer index) const { return Items(index); }
    TPersistent *GetOwner() override;

protected:
    void Update(TCollectionItem *Item) override;

private:
    TStatusBar *owner_;
};

// ---------------------------------------------------------------- TStatusBar

class TStatusBar : public TWinControl
{
public:
    explicit TStatusBar(TComponent *AOwner);
    ~TStatusBar() override;

    TStatusPanels *Panels() { return panels_.get(); }
    void SetPanels(TStatusPanels *value) { panels_->Assign(value); }
    // One text across the whole bar instead of the panels.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const String &SimpleText() const { return simpleText_; }
    void SetSimpleText(const String &value);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);

    QStatusBar *StatusBarWidget() const;
    // The label showing panel index (framework and tests).
    QLabel *PanelLabel(Integer index) const;

protected:
    void CMFontChanged() override;
    void BoundsChanged(bool sizeChanged) override;

private:
    friend class TStatusPanels;
    void updatePanels();
    void updatePanel(TStatusPanel *panel);
    void placeLabels();
    QLabel *newLabel();

    std::unique_ptr<TStatusPanels> panels_;
    std::vector<QLabel *> labels_;
    QLabel *simpleLabel_ = nullptr;
    bool simplePanel_ = false;
    String simpleText_;
    bool sizeGrip_ = true;
};
