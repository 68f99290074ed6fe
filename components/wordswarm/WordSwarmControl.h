// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TCustomWordSwarm, the tag cloud control, and TWordSwarm, its published form.
//
// The class is one control spread over several files, one per concern:
//   WordSwarmControl.cpp      construction, properties, change cycle, notifications
//   WordSwarmScaling.cpp      values to font sizes and colours
//   WordSwarmLoading.cpp      loading items from CSV rows
//   WordSwarmControlLayout.cpp  the layout pass's settings, host and events,
//                             and the filter (the pass: WordSwarmLayoutPass.h)
//   WordSwarmPaint.cpp        painting
//   WordSwarmInteraction.cpp  hover, click, hints, selection, pages
//   WordSwarmKeyboard.cpp     keys, when TabStop is on
//   WordSwarmAccessibility.cpp  the tags as accessible parts
//
// The change cycle: every setter compares, stores and then does the least
// work its property needs: nothing, a repaint, a layout pass
// (UpdateLayout(true)), or a layout pass that first re-measures every item
// (wssRemeasureAll + UpdateLayout(true)). UpdateLayout does nothing while the
// control has no parent, the item collection is inside an update bracket or
// the control is being loaded from a form.
//
// Sections of this header: TCustomWordSwarm (construction - published
// properties - events - public operations - layout results - internals) -
// TWordSwarm
#include "components/wordswarm/WordSwarmDefaults.h"
#include "components/wordswarm/WordSwarmFontMetrics.h"
#include "components/wordswarm/WordSwarmItems.h"
#include "components/wordswarm/WordSwarmSettings.h"
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/controls/Accessibility.h"
#include "framework/controls/Control.h"
#include "framework/controls/GraphicControl.h"
#include "framework/controls/PartTracker.h"
#include "framework/core/Streams.h"
#include "framework/core/StringList.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/TextMetrics.h"
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TCustomWordSwarmStyler;
class TWordSwarmGlyphCache;
class TCustomWordSwarm;

// The routine that draws an item's caption: plain text or glowing text.
using TTagTextOutProc = void (TCustomWordSwarm::*)(TCanvas *Canvas, const String &Text, Cardinal TextFlags,
                                                   TRect &Rect);

inline const String DefaultEmptyDesignText =
    QStringLiteral("Double-click or use the context menu \"Edit items\" option");

class TCustomWordSwarm : public TGraphicControl, public TAccessibleParts
{
public:
    explicit TCustomWordSwarm(TComponent *AOwner);
    ~TCustomWordSwarm() override;

    // End of loading from a form: the layout pass that loading held back.
    void Loaded() override;

    // ---------------------------------------------------------------- published properties
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TWordSwarmArrangement Arrangement() const { return arrangement_; }
    void SetArrangement(TWordSwarmArrangement Value);
    bool AutoScaleFont() const { return autoScaleFont_; }
    void SetAutoScaleFont(bool Value);
    bool AutoShrinkRows() const { return autoShrinkRows_; }
    void SetAutoShrinkRows(bool Value);
    void SetAutoSize(bool Value) override;
    TWordSwarmColors *Colors() const { return colors_.get(); }
    void SetColors(TWordSwarmColors *Value);
    Integer ColSpacing() const { return colSpacing_; }
    void SetColSpacing(Integer Value);
    TWordSwarmCustomScale *CustomScale() const { return customScale_.get(); }
    void SetCustomScale(TWordSwarmCustomScale *Value);
    TWordSwarmDirection Direction() const { return direction_; }
    void SetDirection(TWordSwarmDirection Value);
    const String &Filter() const { return filter_; }
    void SetFilter(const String &Value);
    Integer FixedColCount() const { return fixedColCount_; }
    void SetFixedColCount(Integer Value);
    bool FixedColFullFrame() const { return fixedColFullFrame_; }
    void SetFixedColFullFrame(bool Value);
    Integer FixedColWidth() const { return fixedColWidth_; }
    void SetFixedColWidth(Integer Value);
    Integer GlowSize() const { return glowSize_; }
    void SetGlowSize(Integer Value);
    TColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(TColor Value) { hoverColor_ = Value; }
    TCursor HoverCursor() const { return hoverCursor_; }
    void SetHoverCursor(TCursor Value) { hoverCursor_ = Value; }
    TFontStyles HoverStyle() const { return hoverStyle_; }
    void SetHoverStyle(TFontStyles Value);
    bool HoverEnlarge() const { return hoverEnlarge_; }
    void SetHoverEnlarge(bool Value);
    bool HoverColSpace() const { return hoverColSpace_; }
    void SetHoverColSpace(bool Value);
    TTagItemFrame *ItemFrame() const { return itemFrame_.get(); }
    void SetItemFrame(TTagItemFrame *Value);
    TTagItemFrame *HoverFrame() const { return hoverFrame_.get(); }
    void SetHoverFrame(TTagItemFrame *Value);
    TTagItemFrame *SelectedFrame() const { return selectedFrame_.get(); }
    void SetSelectedFrame(TTagItemFrame *Value);
    TWordSwarmItems *Items() const { return items_.get(); }
    void SetItems(TWordSwarmItems *Value);
    TWordSwarmLoadingOptions *LoadingOptions() const { return loadingOptions_.get(); }
    void SetLoadingOptions(TWordSwarmLoadingOptions *Value);
    bool LogScale() const { return logScale_; }
    void SetLogScale(bool Value);
    Integer MaxFontSize() const { return maxFontSize_; }
    void SetMaxFontSize(Integer Value);
    // The packed arrangement: the share of items (0 to 100 per cent) drawn
    // turned on their side, and the shape the items are packed into (the
    // picture's non-white area, scaled to the page; empty: the whole page).
    Integer PackedRotation() const { return packedRotation_; }
    void SetPackedRotation(Integer Value);
    TPicture *PackedMask() const { return packedMask_.get(); }
    void SetPackedMask(TPicture *Value);
    TPadding *Padding() { return &padding_; }
    void SetPadding(TPadding *Value);
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor Value);
    TCustomWordSwarmStyler *Styler() const { return styler_; }
    void SetStyler(TCustomWordSwarmStyler *Value);
    Integer PageIndex() const { return pageIndex_; }
    void SetPageIndex(Integer Value);
    Integer RowSpacing() const { return rowSpacing_; }
    void SetRowSpacing(Integer Value);
    bool ShrinkDiacritic() const { return shrinkDiacritic_; }
    void SetShrinkDiacritic(bool Value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);
    // True exactly when the control is not opaque.
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool Value);
    // Transparent has been assigned at least once (and is then written to forms).
    bool TransparentSet() const { return transparentSet_; }
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TVerticalAlignment Value);

    // ---------------------------------------------------------------- events
    const TWordSwarmCustomPaint &OnAfterPaint() const { return onAfterPaint_; }
    void SetOnAfterPaint(const TWordSwarmCustomPaint &Value);
    const TWordSwarmCustomPaint &OnBeforePaint() const { return onBeforePaint_; }
    void SetOnBeforePaint(const TWordSwarmCustomPaint &Value);
    const TTagCompareEvent &OnCompareItems() const { return onCompareItems_; }
    void SetOnCompareItems(const TTagCompareEvent &Value);
    const TTagCustomDraw &OnCustomDrawItem() const { return onCustomDrawItem_; }
    void SetOnCustomDrawItem(const TTagCustomDraw &Value);
    const TTagAdvancedCustomDraw &OnAdvancedCustomDrawItem() const { return onAdvancedCustomDrawItem_; }
    void SetOnAdvancedCustomDrawItem(const TTagAdvancedCustomDraw &Value);
    const TTagFilterEvent &OnFilter() const { return onFilter_; }
    void SetOnFilter(const TTagFilterEvent &Value) { onFilter_ = Value; }
    const TWordSwarmEvent &OnHoverChange() const { return onHoverChange_; }
    void SetOnHoverChange(const TWordSwarmEvent &Value) { onHoverChange_ = Value; }
    const TNotifyEvent &OnPageCountChanged() const { return onPageCountChanged_; }
    void SetOnPageCountChanged(const TNotifyEvent &Value) { onPageCountChanged_ = Value; }
    const TNotifyEvent &OnShow() const { return onShow_; }
    void SetOnShow(const TNotifyEvent &Value) { onShow_ = Value; }
    const TWordSwarmEvent &OnTagClick() const { return onTagClick_; }
    void SetOnTagClick(const TWordSwarmEvent &Value) { onTagClick_ = Value; }
    const TWordSwarmEvent &OnTagDblClick() const { return onTagDblClick_; }
    void SetOnTagDblClick(const TWordSwarmEvent &Value) { onTagDblClick_ = Value; }
    const TTagColorEvent &OnTagColor() const { return onTagColor_; }
    void SetOnTagColor(const TTagColorEvent &Value) { onTagColor_ = Value; }
    const TTagPositioningEvent &OnTagPositioning() const { return onTagPositioning_; }
    void SetOnTagPositioning(const TTagPositioningEvent &Value);
    const TTagHintEvent &OnTagHint() const { return onTagHint_; }
    void SetOnTagHint(const TTagHintEvent &Value) { onTagHint_ = Value; }

    // ---------------------------------------------------------------- public operations
    // Sort the items by swapping list entries in place (no move notices).
    bool UseSpeedSort() const { return useSpeedSort_; }
    void SetUseSpeedSort(bool Value);
    // Items.Sort inside the collection's update bracket (which ends in a layout pass).
    void SortItems();

    // Replace every item with the rows of a CSV file, a stream (from its
    // position) or a list of rows, as LoadingOptions says. A file that cannot
    // be opened raises EFOpenError before any item is touched.
    void LoadFromFile(const String &FileName);
    void LoadFromStream(TStream &Stream);
    void LoadFromStrings(TStrings &List);

    // The layout pass: -1 when it did not run, 1 when the page rectangle was
    // too small to place anything, 0 otherwise.
    Integer UpdateLayout(bool Repaint);
    // A copy of an item's layout; a null item leaves Layout untouched.
    void GetItemLayout(TWordSwarmItem *Item, TTagItemLayout &Layout) const;

    TWordSwarmItem *HoverItem() const { return hover_.Hot(); }
    TWordSwarmItem *SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(TWordSwarmItem *Item);
    // Clears every item's Selected flag and SelectedItem, with one layout pass.
    void ClearSelection();
    // The item at a client point of the current page, or null.
    TWordSwarmItem *ItemAtPos(Integer X, Integer Y);
    // Widens R by the hover column space when Item is the hover item and the
    // space is on; returns whether it did.
    bool AddHoverColSpace(TWordSwarmItem *Item, TRect &R) const;

    // True when any of the three frames draws a line or a fill.
    bool FramesInUse() const;

    // ---------------------------------------------------------------- keyboard and accessibility
    // The visible items of the current page in collection order: the
    // accessible parts in their numbering.
    std::vector<TWordSwarmItem *> PageItems() const;
    // What a click on Item does: Item becomes the hover item (as under the
    // pointer), then the click (OnTagClick, OnClick).
    void ClickItem(TWordSwarmItem *Item);
    TAccessibleRole AccessibleRole() const override { return arList; }
    String AccessibleName() const override;
    String AccessibleDescription() const override;
    Integer AccessiblePartCount() const override;
    bool GetAccessiblePart(Integer Index, TAccessiblePart &Part) const override;
    Integer AccessibleFocusPart() const override;
    bool AccessiblePress(Integer Index) override;
    // A tag's key is its item's ID: the same tag is the same accessible
    // object on every page and after every filter, a new one a new object.
    TAccessibleKey AccessiblePartKey(Integer Index) const override;
    Integer AccessiblePartIndex(TAccessibleKey Key) const override;
    // The items or their layout changed: the page's tags as assistive
    // technology knows them are gathered again when next asked for.
    void InvalidateAccessiblePage() { accessiblePage_.Valid = false; }

    // ---------------------------------------------------------------- layout results
    Integer PageCount() const { return pageCount_; }
    Integer FirstIndex() const { return firstIndex_; }
    Integer LastIndex() const { return lastIndex_; }
    Integer DisplayedCount() const { return displayedCount_; }
    Integer VisibleCount() const { return visibleCount_; }
    Integer RowCount() const { return rowCount_; }
    Integer PageRowCount() const { return pageRowCount_; }

    // ---------------------------------------------------------------- internals shared with the parts
    // The state set (TWordSwarmStateFlag); the collection and subclasses update it.
    TWordSwarmState &SwarmState() { return state_; }
    const TWordSwarmState &SwarmState() const { return state_; }
    // Listener called after whole-collection changes, before the layout pass.
    TNotifyEvent OnItemsChange;
    // Listeners for a host of the control (the Qt bridge makes signals of
    // them). They are told beside the published events, after the handler
    // the program assigned there, and whatever handler that is:
    //   TagClick, TagDblClick  after OnTagClick / OnTagDblClick, with the hover
    //                          item as the handler left it (none: not told)
    //   HoverChange            after OnHoverChange: the new hover item or null
    //   PageCountChanged       after OnPageCountChanged
    // and of selection changes, which have no published event:
    //   SelectedItemChange     SelectedItem changed: the new one or null
    //   ItemSelectedChange     an item's Selected flag changed
    struct THostListeners
    {
        TWordSwarmEvent TagClick;
        TWordSwarmEvent TagDblClick;
        TWordSwarmEvent HoverChange;
        TNotifyEvent PageCountChanged;
        TWordSwarmEvent SelectedItemChange;
        TWordSwarmEvent ItemSelectedChange;
    };
    THostListeners HostListeners;
    // Drawn in design mode when there are no items.
    String EmptyDesignText = DefaultEmptyDesignText;
    // The caption routine chosen at construction.
    TTagTextOutProc TextOut = nullptr;

    // Handler of the frames' change notices and of selection changes.
    void LookChanged(TObject *Sender, Integer Reason);
    // Recomputes the colours of one item and repaints it, or (null) of every
    // item and repaints the control. Skipped inside an update bracket.
    void RefreshItemColors(TWordSwarmItem *Item);
    // Sets the item's three colours from a custom range, or (null) from the
    // colour levels or the defaults, then raises OnTagColor.
    void ApplyItemColors(TWordSwarmItem *Item, TTagCustomScaleItem *Range);
    // The font size and colours of one item from its value (value scaling),
    // with the font range of the current pass.
    void ApplyItemScale(TWordSwarmItem *Item, Integer MinFont, Integer FontRange);
    // Scans the values of all items into MinValue / MaxValue / ValueRange /
    // LogStep; true when every item must be re-measured (the pair changed or
    // wssRemeasureAll is set).
    bool ScanValueRange();
    // The second half of ScanValueRange, for a scan made elsewhere (the
    // layout pass scans while it resets the pages): Lo and Hi are the
    // smallest and largest Value of all items.
    bool TakeValueRange(Int64 Lo, Int64 Hi);
    // The font range before AutoScaleFont: Font.Size and MaxFontSize widened
    // by the custom scale's font sizes; MaxFont is never below MinFont.
    void GetFontRange(Integer &MinFont, Integer &MaxFont) const;

    // Told by an item that it goes (Delete, Clear, a load, assigning the
    // collection or freeing it directly): the hover and selected references
    // to it are dropped.
    void ItemRemoving(TWordSwarmItem *Item);
    void SetHoverItem(TWordSwarmItem *Item);

    // Applies Filter (or OnFilter) to every item's Visible, then lays out.
    void ApplyFilter();
    // The first half of ApplyFilter: every item's Visible from Filter (or
    // OnFilter), without the layout pass.
    void FilterItems();

    // Value range of the last layout pass.
    Int64 MinValue = 2147483647;
    Int64 MaxValue = -2147483647;
    Int64 ValueRange = 1;
    long double LogStep = 0.1L;
    // AutoScaleFont factor: magnitude scales the font range, sign tells
    // whether growing is allowed.
    long double AutoScaleFactor = 1.0L;
    // Text metrics of the control's font per size, and the measuring fonts.
    TWordSwarmFontMetrics FontMetrics;

protected:
    // ---- framework overrides
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Paint() override;
    void Resize() override;
    void Click() override;
    void DblClick() override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void CMMouseLeave() override;
    Integer CMHintShow(THintInfo &Info) override;
    void CMFontChanged() override;
    void CMBiDiModeChanged(Integer WParam) override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    bool GetFocusRect(TRect &Rect) override;

    // ---- keyboard (WordSwarmKeyboard.cpp)
    // Makes Item the current tag of the keyboard (the hover item) and
    // announces it as the focused part.
    void FocusItem(TWordSwarmItem *Item);
    // The tag a move leads to from the current one, or null.
    TWordSwarmItem *KeyTarget(TPartMove Move);

    // ---- announcements (WordSwarmAccessibility.cpp)
    // A layout pass or a page change replaced the tags shown.
    void AccessibleLayoutChanged();
    // SelectedItem changed.
    void AccessibleSelectionChanged();
    // Item's Selected flag changed.
    void AccessibleItemSelected(TWordSwarmItem *Item);
    // Number of Item among the accessible parts, or -1.
    Integer AccessiblePartOf(const TWordSwarmItem *Item) const;
    // The tags of the current page (PageItems) and each one's place among
    // them by item ID, gathered once per change, so that what assistive
    // technology asks for a tag costs a table look-up, not a walk over
    // the page.
    struct TAccessiblePage
    {
        bool Valid = false;
        Integer Page = -1, First = 0, Last = -1, Count = 0;
        std::vector<TWordSwarmItem *> Items;
        std::unordered_map<Integer, Integer> Places;
    };
    const TAccessiblePage &AccessiblePage() const;

    // ---- virtual operations the class adds
    // The rectangle available for items: the client rectangle less Padding
    // (and the hover column space).
    virtual void GetPageRect(TRect &Rect);
    // Draws the items of the current page that meet Rect.
    virtual void DrawItems(TCanvas *Canvas, const TRect &Rect);

    // ---- painting helpers (WordSwarmPaint.cpp)
    // What one DrawItems call settles for all the items it draws.
    struct TDrawItemsState
    {
        TCanvas *Canvas = nullptr;
        Cardinal TextFlags = 0;
        bool Disabled = false;
        bool CustomDraw = false;
        bool AdvancedCustomDraw = false;
        bool StylerDraw = false;
    };
    // Background, DrawItems, the after-paint hook and event, on Target.
    void PaintTo(TCanvas *Target, const TRect &Rect, bool FullRepaint);
    void DrawItem(const TDrawItemsState &State, TWordSwarmItem *Item);
    void PlainTextOut(TCanvas *Canvas, const String &Text, Cardinal TextFlags, TRect &Rect);
    void ThemedTextOut(TCanvas *Canvas, const String &Text, Cardinal TextFlags, TRect &Rect);

    // ---- interaction helpers (WordSwarmInteraction.cpp)
    // Told by the hover tracker after the hover item changed: repaints the
    // old and the new hover item, raises OnHoverChange.
    void HoverChanged(TWordSwarmItem *Old);
    // Repaints R (client coordinates) only.
    virtual void InvalidateItemRect(const TRect &R);
    // Stores SelectedItem and repaints the old and the new selected item.
    void StoreSelectedItem(TWordSwarmItem *Item);
    // Repaints one item's area: the whole control when transparent or glowing
    // on a double-buffered parent, else its HoverFrameRect (with the hover
    // column space).
    void RepaintItem(TWordSwarmItem *Item);
    // Recounts DisplayedCount and PageRowCount over FirstIndex .. LastIndex.
    void RecountPage();
    // A transparent or glowing control on a double-buffered parent repaints
    // whole: partial repaints would leave traces of the old looks.
    bool RepaintsWholeControl() const;

    void PaddingChanged(TObject *Sender);
    // Adds wssRemeasureAll and lays out with repaint.
    void RemeasureAndLayout();
    // Whole-control repaint when the control can be painted.
    void RepaintAll();
    bool CanRepaint() const;
    bool ParentDoubleBuffered() const;

    // Layout results (the layout pass writes them, WordSwarmLayoutPass.h).
    Integer pageCount_ = 1;
    Integer pageIndex_ = TWordSwarmDefaults::PageIndex;
    Integer firstIndex_ = 0;
    Integer lastIndex_ = -1;
    Integer displayedCount_ = 0;
    Integer visibleCount_ = 0;
    Integer rowCount_ = 0;
    Integer pageRowCount_ = 0;

    // Properties (read by the layout, painting and interaction parts).
    TAlignment alignment_ = TWordSwarmDefaults::Alignment;
    TWordSwarmArrangement arrangement_ = TWordSwarmDefaults::Arrangement;
    Integer packedRotation_ = TWordSwarmDefaults::PackedRotation;
    TVerticalAlignment verticalAlignment_ = TWordSwarmDefaults::VerticalAlignment;
    bool autoScaleFont_ = TWordSwarmDefaults::AutoScaleFont;
    bool autoShrinkRows_ = TWordSwarmDefaults::AutoShrinkRows;
    Integer colSpacing_ = TWordSwarmDefaults::ColSpacing;
    Integer rowSpacing_ = TWordSwarmDefaults::RowSpacing;
    TWordSwarmDirection direction_ = TWordSwarmDefaults::Direction;
    String filter_;
    Integer fixedColCount_ = TWordSwarmDefaults::FixedColCount;
    bool fixedColFullFrame_ = TWordSwarmDefaults::FixedColFullFrame;
    Integer fixedColWidth_ = TWordSwarmDefaults::FixedColWidth;
    Integer glowSize_ = TWordSwarmDefaults::GlowSize;
    TColor hoverColor_ = TWordSwarmDefaults::HoverColor;
    TCursor hoverCursor_ = TWordSwarmDefaults::HoverCursor;
    TFontStyles hoverStyle_;
    bool hoverEnlarge_ = TWordSwarmDefaults::HoverEnlarge;
    bool hoverColSpace_ = TWordSwarmDefaults::HoverColSpace;
    bool logScale_ = TWordSwarmDefaults::LogScale;
    Integer maxFontSize_ = 17;
    TColor selectedColor_ = TWordSwarmDefaults::SelectedColor;
    bool shrinkDiacritic_ = TWordSwarmDefaults::ShrinkDiacritic;
    bool sorted_ = TWordSwarmDefaults::Sorted;
    bool transparentSet_ = false;
    bool useSpeedSort_ = false;

    // The hover item, which is also the keyboard's current tag, and the
    // cursor over it.
    TPartTracker<TWordSwarmItem *> hover_{*this, nullptr};
    TWordSwarmItem *selectedItem_ = nullptr;
    TCustomWordSwarmStyler *styler_ = nullptr;
    // The page description last announced.
    String accessibleDescription_;
    mutable TAccessiblePage accessiblePage_;

private:
    // ---- layout pass (WordSwarmControlLayout.cpp)
    // What a pass asks of the control (TWordSwarmLayoutHost).
    class TLayoutHost;
    // One pass; see UpdateLayout.
    Integer layOut(bool Repaint, bool MayRestart, bool &Restart);
    // Sorts the packed items of a page into reading order (WordSwarmAccessibility.cpp).
    void ReadingOrder(std::vector<TWordSwarmItem *> &List) const;

    // The load itself (WordSwarmLoading.cpp): Count rows; Row(r) gives row
    // r, valid until the next call.
    void loadRows(Integer Count, const std::function<QStringView(Integer)> &Row);

    // Owned objects.
    std::unique_ptr<TWordSwarmItems> items_;
    std::unique_ptr<TWordSwarmLoadingOptions> loadingOptions_;
    std::unique_ptr<TTagItemFrame> itemFrame_;
    std::unique_ptr<TTagItemFrame> hoverFrame_;
    std::unique_ptr<TTagItemFrame> selectedFrame_;
    std::unique_ptr<TWordSwarmColors> colors_;
    std::unique_ptr<TWordSwarmCustomScale> customScale_;
    TPadding padding_;
    std::unique_ptr<TPicture> packedMask_;
    // The packed arrangement's glyph masks, kept between passes.
    std::unique_ptr<TWordSwarmGlyphCache> glyphCache_;

    TWordSwarmState state_{wssRemeasureAll, wssMetricsStale};

    TWordSwarmCustomPaint onAfterPaint_;
    TWordSwarmCustomPaint onBeforePaint_;
    TTagCompareEvent onCompareItems_;
    TTagCustomDraw onCustomDrawItem_;
    TTagAdvancedCustomDraw onAdvancedCustomDrawItem_;
    TTagFilterEvent onFilter_;
    TWordSwarmEvent onHoverChange_;
    TNotifyEvent onPageCountChanged_;
    TNotifyEvent onShow_;
    TWordSwarmEvent onTagClick_;
    TWordSwarmEvent onTagDblClick_;
    TTagColorEvent onTagColor_;
    TTagPositioningEvent onTagPositioning_;
    TTagHintEvent onTagHint_;

    // Frame property setters share this: assign, then the follow-up.
    void AssignFrame(TTagItemFrame *Target, TTagItemFrame *Value);
    // Drop SpeedSortList when the collection's list is not a plain TList.
    void BindSpeedSortList();
};

// The published tag cloud control.
class TWordSwarm : public TCustomWordSwarm
{
public:
    using TCustomWordSwarm::TCustomWordSwarm;
};

// Registers the tag cloud classes with the published-property registry (form
// files). Idempotent; call it before reading a form that holds tag clouds.
void RegisterWordSwarmClasses();
