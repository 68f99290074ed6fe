// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The advanced demo's main window: its event handlers.
//
// Sections: construction - start-up and options - colour levels and sorting
// - loading data - custom drawing - status bar and page tabs - mouse -
// word frequencies of a text
#include "demos/fullshow/Main.h"
#include "demos/fullshow/SampleText.h"
#include "framework/controls/WaitCursor.h"
#include "framework/core/CaseMapping.h"
#include "framework/core/Files.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include "framework/core/TextLookup.h"
#include "framework/core/UpdateBracket.h"
#include <algorithm>
#include <limits>

namespace {

// Value + Delta, held at the ends of the 64-bit range instead of wrapping.
Int64 addClamped(Int64 value, Int64 delta)
{
    constexpr Int64 hi = std::numeric_limits<Int64>::max();
    constexpr Int64 lo = std::numeric_limits<Int64>::min();
    // The test subtracts delta from the limit instead of adding it to value, so the comparison
    // itself never overflows: with value = max - 1 and delta = 5, value > max - 5 holds and the
    // result is max.
    if (delta > 0 && value > hi - delta)
        return hi;
    // With delta negative, lo - delta is lo plus a positive amount and stays in range; delta = min
    // gives 0, so any negative value clamps to min while a value of 0 or more adds safely.
    if (delta < 0 && value < lo - delta)
        return lo;
    return value + delta;
}

// Colour levels, first to last (blue, green, red bytes from the low end).
constexpr TColor OpacityLevels[] = {0xD7BFA8, 0xCF9F70, 0xD38A41, 0xAF6010, 0x804000};
// Four levels here against five in OpacityLevels; cbColorLevelsClick adds whichever list its boxes
// select, in array order, to the control's colour levels.
constexpr TColor ColorLevels[] = {clWindowText, 0x808000, 0xFFA448, 0x4080FF};

// HoverBackColor serves both the hover frame set in SetOptions and the fixed-width boxes of the
// custom drawing; the two rounded colours are used only by the custom drawing without native
// frames.
constexpr TColor HoverBackColor = 0xA7D6FC;
constexpr TColor RoundedBackColor = 0xFFEFDA;
constexpr TColor RoundedHoverColor = 0xC27127;

} // namespace

// ---------------------------------------------------------------- construction

String TfrmMain::WindowCaption()
{
    return QStringLiteral("WordSwarm components - advanced demo");
}

// The class registrations come before ReadDesign, which reads the form description whose
// components are of those classes.
TfrmMain::TfrmMain(TComponent *AOwner) : TDesignedForm(AOwner)
{
    RegisterStdControls();
    RegisterWordSwarmClasses();
    // loadDataFile appends file names straight to this folder, so it relies on the folder ending
    // in a path delimiter, which SetDataFolder also keeps.
    dataFolder_ = ExtractFilePath(ParamStr(0));
    // The handlers held as members are the objects handed to the control both by the handler table
    // and at run time, so cbSortByValueClick, SetOptions and WordSwarmPageCountChanged can attach,
    // detach and reattach them.
    compareItems_ = [this](TObject *s, TWordSwarmItem *a, TWordSwarmItem *b) {
        return WordSwarmCompareItems(s, a, b);
    };
    advancedCustomDraw_ = [this](TObject *s, TCanvas *c, TWordSwarmItem *i, TRect t, TRect &f, TRect &r,
                                 Cardinal &fl,
                                 bool &d) { WordSwarmAdvancedCustomDrawItem(s, c, i, t, f, r, fl, d); };
    pagesChange_ = [this](TObject *s, Integer n, bool &a) { tsPagesChange(s, n, a); };
    // mText is bound only as the design is read, so the sample text can be set only after
    // ReadDesign.
    ReadDesign(QStringLiteral(":/fullshow/Main.form"), handlers());
    mText->SetText(FullshowSampleText());
}

THandlerTable TfrmMain::handlers()
{
    THandlerTable h;
    // Each name must match a handler name in the form description. WordSwarmCompareItems is
    // absent: the compare event is attached only at run time, by cbSortByValueClick.
    h.Add("FormCreate", this, &TfrmMain::FormCreate)
        .Add("FormMouseWheel", this, &TfrmMain::FormMouseWheel)
        .Add("SetOptions", this, &TfrmMain::SetOptions)
        .Add("cbColorLevelsClick", this, &TfrmMain::cbColorLevelsClick)
        .Add("cbSortByValueClick", this, &TfrmMain::cbSortByValueClick)
        .Add("sbLoadCountriesClick", this, &TfrmMain::sbLoadCountriesClick)
        .Add("sbLoadCitiesClick", this, &TfrmMain::sbLoadCitiesClick)
        .Add("sbHugeCSVClick", this, &TfrmMain::sbHugeCSVClick)
        .Add("sbParseClick", this, &TfrmMain::sbParseClick)
        .Add("WordSwarmAdvancedCustomDrawItem", advancedCustomDraw_)
        .Add("WordSwarmHoverChange", this, &TfrmMain::WordSwarmHoverChange)
        .Add("WordSwarmShow", this, &TfrmMain::WordSwarmShow)
        .Add("WordSwarmPageCountChanged", this, &TfrmMain::WordSwarmPageCountChanged)
        .Add("tsPagesChange", pagesChange_)
        .Add("edFilterChange", this, &TfrmMain::edFilterChange)
        .Add("WordSwarmTagClick", this, &TfrmMain::WordSwarmTagClick)
        .Add("WordSwarmTagHint", this, &TfrmMain::WordSwarmTagHint);
    return h;
}

void TfrmMain::BindFields()
{
    // Each string must equal a component name in the form description; a field left unbound stays
    // nullptr, and the handlers use these fields without checking.
    BindComponent(pcMain, "pcMain");
    BindComponent(TabSheet3, "TabSheet3");
    BindComponent(cbLogScale, "cbLogScale");
    BindComponent(cbColorLevels, "cbColorLevels");
    BindComponent(cbOpacity, "cbOpacity");
    BindComponent(Label4, "Label4");
    BindComponent(cbAlignment, "cbAlignment");
    BindComponent(cbAutoSize, "cbAutoSize");
    BindComponent(cbAutoShrinkRows, "cbAutoShrinkRows");
    BindComponent(cbIncr, "cbIncr");
    BindComponent(edIncr, "edIncr");
    BindComponent(cbFixedColWidth, "cbFixedColWidth");
    BindComponent(edFixedColWidth, "edFixedColWidth");
    BindComponent(cbCustomDraw, "cbCustomDraw");
    BindComponent(cbNativeFrames, "cbNativeFrames");
    BindComponent(cbSpeedSort, "cbSpeedSort");
    BindComponent(cbPacked, "cbPacked");
    BindComponent(cbSortByValue, "cbSortByValue");
    BindComponent(cbEnabled, "cbEnabled");
    BindComponent(TabSheet1, "TabSheet1");
    BindComponent(Label1, "Label1");
    BindComponent(sbLoadCountries, "sbLoadCountries");
    BindComponent(sbLoadCities, "sbLoadCities");
    BindComponent(sbHugeCSV, "sbHugeCSV");
    BindComponent(TabSheet2, "TabSheet2");
    BindComponent(Label2, "Label2");
    BindComponent(mText, "mText");
    BindComponent(Panel5, "Panel5");
    BindComponent(Label3, "Label3");
    BindComponent(mExceptWords, "mExceptWords");
    BindComponent(sbParse, "sbParse");
    BindComponent(cbLowerCase, "cbLowerCase");
    BindComponent(Splitter1, "Splitter1");
    BindComponent(Panel2, "Panel2");
    BindComponent(Panel3, "Panel3");
    BindComponent(lbSearch, "lbSearch");
    BindComponent(edFilter, "edFilter");
    BindComponent(Bevel1, "Bevel1");
    BindComponent(ScrollBox, "ScrollBox");
    BindComponent(WordSwarm, "WordSwarm");
    BindComponent(Panel4, "Panel4");
    BindComponent(tsPages, "tsPages");
    BindComponent(StatusBar, "StatusBar");
}

void TfrmMain::SetDataFolder(const String &Folder)
{
    // An empty folder stays empty, leaving the bare file name to LoadFromFile; any other folder
    // gets a trailing delimiter so a file name can be appended to it.
    dataFolder_ = Folder.isEmpty() ? Folder : IncludeTrailingPathDelimiter(Folder);
}

// ---------------------------------------------------------------- start-up and options

void TfrmMain::FormCreate(TObject *)
{
    // A null Sender matches none of the boxes, so cbColorLevelsClick only rebuilds the levels from
    // the boxes' current state; SetOptions then sets speed sort again from cbSpeedSort, and the
    // countries load last, with every option in place.
    WordSwarm->SetUseSpeedSort(true);
    cbColorLevelsClick(nullptr);
    SetOptions(nullptr);
    sbLoadCountriesClick(nullptr);
}

void TfrmMain::SetOptions(TObject *)
{
    TWordSwarmItems *items = WordSwarm->Items();
    // A bulk change in progress applies the options itself when it ends.
    if (items->UpdateCount() > 0)
        return;
    TUpdateBracket bracket(items);

    WordSwarm->SetAutoSize(cbAutoSize->Checked());
    // Growing downwards inside the scroll box, which then scrolls.
    WordSwarm->SetAlign(WordSwarm->AutoSize() ? alTop : alClient);

    // An unchecked box or text that is no number gives 0; a negative number such as "-5" also
    // counts as no fixed width in the test below.
    WordSwarm->SetFixedColWidth(cbFixedColWidth->Checked() ? StrToIntDef(edFixedColWidth->Text(), 0) : 0);
    const Integer fixedWidth = WordSwarm->FixedColWidth();
    if (fixedWidth < 1) {
        WordSwarm->SetHoverEnlarge(true);
        WordSwarm->Font()->SetSize(8);
        WordSwarm->SetMaxFontSize(42);
    } else {
        // One font size for every tag: only the colour levels set them apart.
        WordSwarm->SetHoverEnlarge(false);
        WordSwarm->Font()->SetSize(11);
        WordSwarm->SetMaxFontSize(11);
    }

    // No selection (-1) or an index outside the range of TAlignment leaves the control's alignment
    // as it was; the combo's items are taken in the order of the enum's values.
    const Integer alignment = cbAlignment->ItemIndex();
    if (alignment >= taLeftJustify && alignment <= taCenter)
        WordSwarm->SetAlignment(static_cast<TAlignment>(alignment));
    WordSwarm->SetAutoShrinkRows(cbAutoShrinkRows->Checked());
    // An empty event detaches custom drawing.
    WordSwarm->SetOnAdvancedCustomDrawItem(cbCustomDraw->Checked() ? advancedCustomDraw_
                                                                   : TTagAdvancedCustomDraw());

    // The same settings go to the plain, hover and selected frames alike.
    TTagItemFrame *frames[] = {WordSwarm->ItemFrame(), WordSwarm->HoverFrame(), WordSwarm->SelectedFrame()};
    if (cbNativeFrames->Checked()) {
        for (TTagItemFrame *f : frames) {
            f->SetFrameSize(1);
            f->SetFrameMargin(2);
            // Rounded corners only in the free-flowing cloud; fixed-width columns keep square
            // frames.
            f->SetRoundedSize(fixedWidth < 1 ? 3 : 0);
        }
        // With custom drawing each frame's background is clNone, leaving the backgrounds to
        // WordSwarmAdvancedCustomDrawItem.
        if (cbCustomDraw->Checked()) {
            for (TTagItemFrame *f : frames)
                f->SetBackColor(clNone);
        } else {
            WordSwarm->ItemFrame()->SetBackColor(clNone);
            WordSwarm->HoverFrame()->SetBackColor(HoverBackColor);
            WordSwarm->SelectedFrame()->SetBackColor(clInfoBk);
        }
    } else {
        for (TTagItemFrame *f : frames) {
            f->SetFrameSize(0);
            f->SetBackColor(clNone);
            // No frame lines here; custom drawing gets a margin of 2 around the text for the
            // backgrounds it paints.
            f->SetFrameMargin(cbCustomDraw->Checked() ? 2 : 0);
        }
    }

    if (cbNativeFrames->Checked() || fixedWidth > 0) {
        // Hovering changes no font style.
        WordSwarm->SetHoverStyle(WordSwarm->Font()->Style());
        WordSwarm->SetShrinkDiacritic(false);
    } else {
        WordSwarm->SetHoverStyle(TFontStyles{fsBold, fsUnderline});
        WordSwarm->SetShrinkDiacritic(true);
    }

    WordSwarm->SetLogScale(cbLogScale->Checked());
    WordSwarm->SetUseSpeedSort(cbSpeedSort->Checked());
    // A rotation of 20 is set only together with the packed arrangement; the flow arrangement gets
    // 0.
    WordSwarm->SetPackedRotation(cbPacked->Checked() ? 20 : 0);
    WordSwarm->SetArrangement(cbPacked->Checked() ? waPacked : waFlow);
    WordSwarm->SetEnabled(cbEnabled->Checked());
    bracket.End();
}

// ---------------------------------------------------------------- colour levels and sorting

void TfrmMain::cbColorLevelsClick(TObject *Sender)
{
    TWordSwarmColors *colors = WordSwarm->Colors();
    TUpdateBracket bracket(colors);
    // The two boxes exclude each other; their handlers run again as they change.
    if (Sender == cbOpacity && cbOpacity->Checked()) {
        cbColorLevels->SetChecked(false);
        cbCustomDraw->SetChecked(false);
    } else if (Sender == cbColorLevels && cbColorLevels->Checked()) {
        cbOpacity->SetChecked(false);
    }
    // With both boxes clear the collection stays empty after Clear.
    colors->Clear();
    if (cbOpacity->Checked()) {
        for (TColor c : OpacityLevels)
            colors->Add()->SetColor(c);
    } else if (cbColorLevels->Checked()) {
        for (TColor c : ColorLevels)
            colors->Add()->SetColor(c);
    }
    bracket.End();
}

void TfrmMain::cbSortByValueClick(TObject *)
{
    TWaitCursor wait;
    // The control's current event decides, not the box: an attached comparer is detached and an
    // empty one replaced by compareItems_.
    if (WordSwarm->OnCompareItems())
        WordSwarm->SetOnCompareItems(TTagCompareEvent());
    else
        WordSwarm->SetOnCompareItems(compareItems_);
}

// A positive result puts Item1 after Item2: values 5 and 9 give 1, so the 9 comes first.
Integer TfrmMain::WordSwarmCompareItems(TObject *, TWordSwarmItem *Item1, TWordSwarmItem *Item2)
{
    // Highest values first; equal values in alphabetical order.
    if (Item1->Value() < Item2->Value())
        return 1;
    if (Item1->Value() > Item2->Value())
        return -1;
    return CompareText(Item1->Caption(), Item2->Caption());
}

// ---------------------------------------------------------------- loading data

void TfrmMain::loadDataFile(const String &FileName, Integer ColCaption, Integer ColValue, Integer ColHint,
                            bool SkipFirstRow, bool LowerCase)
{
    TWaitCursor wait;
    TWordSwarmLoadingOptions *o = WordSwarm->LoadingOptions();
    // Every loading option is set on each call, so the settings of one data button never carry
    // over into the next load.
    o->SetColCaption(ColCaption);
    o->SetColValue(ColValue);
    o->SetColHint(ColHint);
    o->SetColTag(-1);
    o->SetColData(-1);
    o->SetSkipFirstRow(SkipFirstRow);
    o->SetLowerCase(LowerCase);
    o->SetMaxItemsCount(-1);
    o->SetValuesGreaterThan(0);
    o->SetSeparator(u';');
    // Sorting by value leaves the order to OnCompareItems.
    o->SetAlphaSort(!WordSwarm->OnCompareItems());
    WordSwarm->LoadFromFile(dataFolder_ + FileName);
}

void TfrmMain::sbLoadCountriesClick(TObject *)
{
    // Caption, value and hint in columns 0 to 2, a header row skipped, captions lower-cased.
    loadDataFile(QStringLiteral("Country.csv"), 0, 1, 2, true, true);
}

void TfrmMain::sbLoadCitiesClick(TObject *)
{
    // The same layout as the countries, shifted one column to the right.
    loadDataFile(QStringLiteral("Cities.csv"), 1, 2, 3, true, true);
}

void TfrmMain::sbHugeCSVClick(TObject *)
{
    // No hint column, no header row and captions left in their own case.
    loadDataFile(QStringLiteral("AllCities.csv"), 0, 1, -1, false, false);
}

// ---------------------------------------------------------------- custom drawing

void TfrmMain::WordSwarmAdvancedCustomDrawItem(TObject *, TCanvas *TargetCanvas, TWordSwarmItem *Item, TRect,
                                               TRect &FrameRect, TRect &ItemRect, Cardinal &TextFlags,
                                               bool &DefaultDraw)
{
    // The control draws its own frame and text over this, with the pen,
    // brush and font colour left here.
    DefaultDraw = true;
    TargetCanvas->Brush()->SetStyle(bsSolid);
    // The hovered item is drawn differently from the rest.
    const bool hover = Item == WordSwarm->HoverItem();
    if (WordSwarm->FixedColWidth() < 1) {
        // A free-flowing cloud: rounded backgrounds or a shadow.
        if (!cbNativeFrames->Checked()) {
            const TColor back = hover ? RoundedHoverColor : RoundedBackColor;
            TargetCanvas->Pen()->SetColor(back);
            TargetCanvas->Brush()->SetColor(back);
            if (hover)
                TargetCanvas->Font()->SetColor(clHighlightText);
            // The rounded background fills the frame rectangle with corners of 10 by 10.
            TargetCanvas->RoundRect(FrameRect, 10, 10);
        }
        // The shadow is the caption offset by one pixel in silver on a clear brush; the font
        // colour is restored afterwards so the control's own text keeps its colour.
        if (cbNativeFrames->Checked() || !hover) {
            TRect shadow = ItemRect;
            OffsetRect(shadow, 1, 1);
            const TColor saved = TargetCanvas->Font()->Color();
            TargetCanvas->Font()->SetColor(clSilver);
            TargetCanvas->Brush()->SetStyle(bsClear);
            DrawText(TargetCanvas, Item->Caption(), shadow, TextFlags);
            TargetCanvas->Font()->SetColor(saved);
        }
    } else {
        // A list of fixed-width columns: a box, and the value beside it.
        TargetCanvas->Pen()->SetColor(hover ? clGray : clSilver);
        TargetCanvas->Brush()->SetColor(hover ? HoverBackColor : clInfoBk);
        TargetCanvas->Rectangle(FrameRect);
        if (cbNativeFrames->Checked()) {
            TargetCanvas->Brush()->SetStyle(bsClear);
            TRect beside = ItemRect;
            // The value is written 8 pixels right of the box, e.g. "- 42" for a value of 42.
            beside.Left = FrameRect.Right + 8;
            DrawText(TargetCanvas, QStringLiteral("- ") + IntToStr(Item->Value()), beside, TextFlags);
        }
    }
}

// ---------------------------------------------------------------- status bar and page tabs

void TfrmMain::statusItemInfo(TWordSwarmItem *Item)
{
    // The status bar needs at least five panels; a null item empties the fifth.
    StatusBar->Panels()->Items(4)->SetText(
        Item ? Format(QStringLiteral("%s: %d"), {Item->Caption(), Item->Value()}) : String());
}

void TfrmMain::WordSwarmHoverChange(TObject *, TWordSwarmItem *Item)
{
    statusItemInfo(Item);
}

void TfrmMain::WordSwarmShow(TObject *)
{
    // Pages turned from the keyboard show in the page tabs too.
    if (WordSwarm->PageIndex() < tsPages->Tabs()->Count() && tsPages->TabIndex() != WordSwarm->PageIndex())
        tsPages->SetTabIndex(WordSwarm->PageIndex());
    TStatusPanels *p = StatusBar->Panels();
    // Page numbers are shown from 1: a page index of 0 reads "Page: 1/n".
    p->Items(0)->SetText(Format(QStringLiteral("Page: %d/%d, Row count: %d/%d"),
                                {WordSwarm->PageIndex() + 1, WordSwarm->PageCount(),
                                 WordSwarm->PageRowCount(), WordSwarm->RowCount()}));
    const bool filtered = !WordSwarm->Filter().isEmpty();
    if (WordSwarm->DisplayedCount() == 0)
        p->Items(1)->SetText(QStringLiteral("This view did not match any item"));
    else if (filtered)
        p->Items(1)->SetText(Format(QStringLiteral("Showing %d item(s)"), {WordSwarm->DisplayedCount()}));
    else
        p->Items(1)->SetText(
            Format(QStringLiteral("Showing %d item(s), from %d to %d"),
                   {WordSwarm->DisplayedCount(), WordSwarm->FirstIndex() + 1, WordSwarm->LastIndex() + 1}));
    p->Items(2)->SetText(filtered ? QStringLiteral("Items found: ") + IntToStr(WordSwarm->VisibleCount())
                                  : String());
    p->Items(3)->SetText(QStringLiteral("Items total: ") + IntToStr(WordSwarm->Items()->Count()));
}

void TfrmMain::WordSwarmPageCountChanged(TObject *)
{
    // The page index is kept before the tabs are cleared and restored after they are rebuilt.
    const Integer pageIndex = WordSwarm->PageIndex();
    // While the tabs are rebuilt their change event is detached, so tab changes don't reach
    // SetPageIndex; TFinally reattaches it even if the rebuild throws.
    tsPages->SetOnChange(TTabChangeEvent());
    TFinally reconnect([this] { tsPages->SetOnChange(pagesChange_); });
    {
        TUpdateBracket bracket(tsPages->Tabs());
        tsPages->Tabs()->Clear();
        for (Integer n = 1; n <= WordSwarm->PageCount(); ++n)
            tsPages->Tabs()->Add(QStringLiteral(" %1 ").arg(n));
        bracket.End();
    }
    tsPages->SetTabIndex(pageIndex);
    reconnect.Close();
}

void TfrmMain::tsPagesChange(TObject *, Integer NewTab, bool &)
{
    // Tabs and pages share zero-based indices, one tab a page.
    WordSwarm->SetPageIndex(NewTab);
}

void TfrmMain::edFilterChange(TObject *)
{
    // The filter follows every change of the search text.
    WordSwarm->SetFilter(edFilter->Text());
}

// ---------------------------------------------------------------- mouse

void TfrmMain::WordSwarmTagClick(TObject *, TWordSwarmItem *Item)
{
    // Nothing happens for a click beside any tag or while incrementing is switched off.
    if (!Item || !cbIncr->Checked())
        return;
    // Text in edIncr that is no number adds 0 and leaves the value as it was.
    Item->SetValue(addClamped(Item->Value(), StrToIntDef(edIncr->Text(), 0)));
    statusItemInfo(Item);
}

void TfrmMain::WordSwarmTagHint(TObject *, TWordSwarmItem *Item, String &HintText)
{
    if (!Item)
        return;
    const String crlf = QStringLiteral("\r\n");
    // Four lines: caption, value, hint and tag.
    HintText = Item->Caption() + crlf + QStringLiteral("Value: ") + IntToStr(Item->Value()) + crlf +
               QStringLiteral("Hint: ") + Item->Hint() + crlf + QStringLiteral("Tag: ") +
               IntToStr(Item->Tag());
}

void TfrmMain::FormMouseWheel(TObject *, TShiftState, Integer WheelDelta, TPoint MousePos, bool &Handled)
{
    // The wheel acts only while the pointer is over the cloud; MousePos is in screen coordinates.
    const TPoint p = WordSwarm->ScreenToClient(MousePos);
    if (!PtInRect(WordSwarm->ClientRect(), p))
        return;
    TControlScrollBar *bar = ScrollBox->VertScrollBar();
    // Order of precedence: scroll the grown cloud, else change the hovered value, else turn pages.
    if (WordSwarm->AutoSize() && bar->IsScrollBarVisible()) {
        // One standard notch (120) scrolls 24 pixels.
        bar->SetPosition(bar->Position() - WheelDelta / 5);
        Handled = true;
    } else if (cbIncr->Checked()) {
        TWordSwarmItem *item = WordSwarm->HoverItem();
        if (!item)
            return;
        const Int64 delta = StrToIntDef(edIncr->Text(), 0);
        // Wheeling up adds the increment and wheeling down subtracts it: with 5 in edIncr, a value
        // of 3 becomes 8 or -2.
        item->SetValue(addClamped(item->Value(), WheelDelta > 0 ? delta : -delta));
        statusItemInfo(item);
        Handled = true;
    } else {
        // A page outside the range is ignored by the control.
        WordSwarm->SetPageIndex(WheelDelta < 0 ? WordSwarm->PageIndex() + 1 : WordSwarm->PageIndex() - 1);
        // The tabs follow the page the control ends on.
        tsPages->SetTabIndex(WordSwarm->PageIndex());
        Handled = true;
    }
}

// ---------------------------------------------------------------- word frequencies of a text

void TfrmMain::sbParseClick(TObject *)
{
    TWaitCursor wait;
    TWordSwarmItems *items = WordSwarm->Items();
    TUpdateBracket bracket(items);
    // The stop list is compared in lower case; the user sees it so too.
    mExceptWords->SetText(AnsiLowerCase(mExceptWords->Text()));
    // One hashed look-up a word instead of a scan of the memo's lines.
    const TTextLookup exceptWords(*mExceptWords->Lines());
    // The items are cleared and refilled inside one bracket, closed by bracket.End().
    items->Clear();
    TWordCountOptions options;
    // The lower-case box decides how the counted words are cased.
    options.LowerCase = cbLowerCase->Checked();
    CountWords(mText->Text(), exceptWords, items, options);
    bracket.End();
}
