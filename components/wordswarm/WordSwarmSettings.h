// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Appearance settings owned by the tag cloud control: the item frames of the
// three looks, the colour levels, the custom scale of value ranges, and the
// options of the CSV loader. Each is assignable by value and reports its
// changes to the control with exactly the follow-up work they need.
//
// Sections: TTagItemFrame - colour levels - custom scale - loading options
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/Classes.h"
#include "framework/core/UITypes.h"

class TCustomWordSwarm;

// ---------------------------------------------------------------- TTagItemFrame

// Reasons a frame reports with its change notice, and the control's follow-up.
enum TTagFrameChangeReason : Integer {
    fcrGeometry = 0, // back colour or frame size: recompute sizes and colours, lay out, repaint
    fcrColors = 1,   // frame colour: recompute colours, repaint
    fcrLook = 2,     // pen style, rounding: repaint
    fcrMargin = 3,   // margin: lay out, repaint
};

// The box drawn behind and around an item in one look.
class TTagItemFrame : public TPersistent
{
public:
    TTagItemFrame() = default;

    // Copies the six settings by plain stores, without a change notice.
    void Assign(TPersistent *Source) override;

    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor Value);
    Integer FrameSize() const { return frameSize_; }
    void SetFrameSize(Integer Value);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor Value);
    Integer FrameMargin() const { return frameMargin_; }
    void SetFrameMargin(Integer Value);
    TPenStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TPenStyle Value);
    Integer RoundedSize() const { return roundedSize_; }
    void SetRoundedSize(Integer Value);

    const TTagFrameChangeEvent &OnChange() const { return onChange_; }
    void SetOnChange(const TTagFrameChangeEvent &Value) { onChange_ = Value; }

private:
    void Change(Integer Reason);

    TColor backColor_ = clNone;
    Integer frameSize_ = 0;
    TColor frameColor_ = clDefault;
    Integer frameMargin_ = 0;
    TPenStyle frameStyle_ = psSolid;
    Integer roundedSize_ = 0;
    TTagFrameChangeEvent onChange_;
};

// ---------------------------------------------------------------- colour levels

class TWordSwarmColors;

// One colour level: the look of one band of values.
class TTagColorItem : public TCollectionItem
{
public:
    explicit TTagColorItem(TCollection *Collection);

    void Assign(TPersistent *Source) override;
    // The colour as text ("clRed", "$00123456"), or the class name.
    String GetDisplayName() override;

    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor Value);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor Value);

    // Stores the colour and the back colour without a change notice: the
    // collection fills in a level it has just added (AddColor). Asks for
    // the component's internal key (WordSwarmInternal.h).
    void StoreColors(TColor Color, TColor BackColor, const TWordSwarmInternalKey &)
    {
        color_ = Color;
        backColor_ = BackColor;
    }

private:
    TColor color_ = 0;
    TColor backColor_ = clDefault;
    TColor frameColor_ = clDefault;
};

// Level 0 takes the lowest values, the last level the highest.
class TWordSwarmColors : public TCollection
{
public:
    explicit TWordSwarmColors(TCustomWordSwarm *Owner);

    TPersistent *GetOwner() override;
    TCustomWordSwarm *Control() const { return control_; }

    virtual TTagColorItem *GetItem(Integer Index) const;
    virtual void SetItem(Integer Index, TTagColorItem *Item);
    TTagColorItem *Items(Integer Index) const { return GetItem(Index); }
    void SetItems(Integer Index, TTagColorItem *Item) { SetItem(Index, Item); }
    TTagColorItem *operator[](Integer Index) const { return GetItem(Index); }

    TTagColorItem *Add();
    TTagColorItem *AddColor(TColor Color, TColor BackColor = clDefault, TColor FrameColor = clDefault);

protected:
    // A whole-collection change recolours every item and repaints; it never
    // lays out.
    void Update(TCollectionItem *Item) override;
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;

private:
    TCustomWordSwarm *control_;
};

// ---------------------------------------------------------------- custom scale

class TWordSwarmCustomScale;

// One half-open range of values [ValueFrom, ValueTo) with its own look.
// The setters keep ValueFrom <= ValueTo.
class TTagCustomScaleItem : public TCollectionItem
{
public:
    explicit TTagCustomScaleItem(TCollection *Collection);

    void Assign(TPersistent *Source) override;
    // "Range: 100 to 500,  Font: 14 pt,  Color: clRed"
    String GetDisplayName() override;

    Int64 ValueFrom() const { return valueFrom_; }
    void SetValueFrom(Int64 Value);
    Int64 ValueTo() const { return valueTo_; }
    void SetValueTo(Int64 Value);
    Integer FontSize() const { return fontSize_; }
    void SetFontSize(Integer Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor Value);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor Value);

    bool Contains(Int64 Value) const { return valueFrom_ <= Value && Value < valueTo_; }

    // Stores without a change notice and without ordering the range, for the
    // collection (the internal key: WordSwarmInternal.h): the look of a
    // range it has just added (AddRange), and ValueTo as it is, also when it
    // trims overlapping ranges.
    void StoreLook(Integer FontSize, TColor Color, TColor BackColor, TColor FrameColor,
                   const TWordSwarmInternalKey &)
    {
        fontSize_ = FontSize;
        color_ = Color;
        backColor_ = BackColor;
        frameColor_ = FrameColor;
    }
    void StoreValueTo(Int64 Value, const TWordSwarmInternalKey &) { valueTo_ = Value; }

private:
    TWordSwarmCustomScale *Scale() const;
    void MarkUnsorted();

    Int64 valueFrom_ = 0;
    Int64 valueTo_ = 0;
    Integer fontSize_ = 0;
    TColor color_ = 0;
    TColor backColor_ = clDefault;
    TColor frameColor_ = clDefault;
};

// Largest font size a custom range (and MaxFontSize) may ask for: bigger sizes
// only make the metrics cache and the text engine choke.
inline constexpr Integer MaxTagFontSize = 1000;
// Largest length (spacing, margin, frame, column width) the layout takes as
// it is: Qt's own limit for the size of a widget. Longer ones count as this.
inline constexpr Integer MaxTagExtent = 1 << 24;

class TWordSwarmCustomScale : public TCollection
{
public:
    explicit TWordSwarmCustomScale(TCustomWordSwarm *Owner);

    TPersistent *GetOwner() override;
    TCustomWordSwarm *Control() const { return control_; }

    virtual TTagCustomScaleItem *GetItem(Integer Index) const;
    virtual void SetItem(Integer Index, TTagCustomScaleItem *Item);
    TTagCustomScaleItem *Items(Integer Index) const { return GetItem(Index); }
    void SetItems(Integer Index, TTagCustomScaleItem *Item) { SetItem(Index, Item); }
    TTagCustomScaleItem *operator[](Integer Index) const { return GetItem(Index); }

    TTagCustomScaleItem *Add();
    TTagCustomScaleItem *AddRange(Int64 ValueFrom, Int64 ValueTo, Integer FontSize, TColor Color,
                                  TColor BackColor = clDefault, TColor FrameColor = clDefault);

    // Orders the ranges by ValueFrom and trims overlaps.
    virtual void SortRanges();
    // The range holding Value (binary search while the ranges are in order).
    // Range is left untouched when there is none.
    bool FindRange(Int64 Value, TTagCustomScaleItem *&Range) const;

    // 0 = in order, 1 = to be sorted before the next use, 2 = being sorted.
    Integer SortState = 0;

protected:
    void Update(TCollectionItem *Item) override;
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;

private:
    TCustomWordSwarm *control_;
};

// ---------------------------------------------------------------- loading options

// Settings of the CSV loader; read when a load runs, plain stores otherwise.
class TWordSwarmLoadingOptions : public TPersistent
{
public:
    TWordSwarmLoadingOptions() = default;

    void Assign(TPersistent *Source) override;

    Int64 ValuesGreaterThan() const { return valuesGreaterThan_; }
    void SetValuesGreaterThan(Int64 Value) { valuesGreaterThan_ = Value; }
    bool AlphaSort() const { return alphaSort_; }
    void SetAlphaSort(bool Value) { alphaSort_ = Value; }
    bool LowerCase() const { return lowerCase_; }
    void SetLowerCase(bool Value) { lowerCase_ = Value; }
    Integer MaxItemsCount() const { return maxItemsCount_; }
    void SetMaxItemsCount(Integer Value) { maxItemsCount_ = Value; }
    QChar Separator() const { return separator_; }
    void SetSeparator(QChar Value) { separator_ = Value; }
    bool SkipFirstRow() const { return skipFirstRow_; }
    void SetSkipFirstRow(bool Value) { skipFirstRow_ = Value; }
    Integer ColCaption() const { return colCaption_; }
    void SetColCaption(Integer Value) { colCaption_ = Value; }
    Integer ColValue() const { return colValue_; }
    void SetColValue(Integer Value) { colValue_ = Value; }
    Integer ColHint() const { return colHint_; }
    void SetColHint(Integer Value) { colHint_ = Value; }
    Integer ColTag() const { return colTag_; }
    void SetColTag(Integer Value) { colTag_ = Value; }
    Integer ColData() const { return colData_; }
    void SetColData(Integer Value) { colData_ = Value; }

private:
    Int64 valuesGreaterThan_ = 0;
    bool alphaSort_ = true;
    bool lowerCase_ = false;
    Integer maxItemsCount_ = 64;
    QChar separator_ = u';';
    bool skipFirstRow_ = false;
    Integer colCaption_ = 0;
    Integer colValue_ = 1;
    Integer colHint_ = -1;
    Integer colTag_ = -1;
    Integer colData_ = -1;
};
