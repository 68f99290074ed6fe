// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword index demo's main window: its event handlers.
//
// Sections: construction - start-up and loading - parsing - clicking a
// keyword - the list's initials - index options - resizing and the wheel
#include "demos/keyfinder/Main.h"
#include "demos/keyfinder/Keywords.h"
#include "framework/controls/WaitCursor.h"
#include "framework/core/Files.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"

namespace {

// Below this width an index or list shows one column filling the control.
constexpr Integer NarrowWidth = 128;
constexpr Integer DesignedColumnWidth = 120;

// Room the layout leaves above the first keyword of each letter, and how
// far above the keyword its initial is drawn.
constexpr Integer InitialSpace = 20;
constexpr Integer InitialRaise = 17;
constexpr Integer InitialFontSize = 12;

} // namespace

// ---------------------------------------------------------------- construction

String TfrmMain::WindowCaption()
{
    return QStringLiteral("TKeyShelf - keyword index demo");
}

String TfrmMain::StartDocumentName()
{
    return QStringLiteral("WordSwarm for VCL.rtf");
}

TfrmMain::TfrmMain(TComponent *AOwner) : TDesignedForm(AOwner)
{
    RegisterStdControls();
    RegisterKeyShelfClasses();
    dataFolder_ = ExtractFilePath(ParamStr(0));
    ReadDesign(QStringLiteral(":/keyfinder/Main.form"), handlers());
}

THandlerTable TfrmMain::handlers()
{
    THandlerTable h;
    h.Add("FormCreate", this, &TfrmMain::FormCreate)
        .Add("FormMouseWheel", this, &TfrmMain::FormMouseWheel)
        .Add("ParseDocument", this, &TfrmMain::ParseDocument)
        .Add("sbOpenFileClick", this, &TfrmMain::sbOpenFileClick)
        .Add("ksABCTagClick", this, &TfrmMain::ksABCTagClick)
        .Add("wordSwarmTagPositioning", this, &TfrmMain::wordSwarmTagPositioning)
        .Add("wordSwarmAdvancedCustomDrawItem", this, &TfrmMain::wordSwarmAdvancedCustomDrawItem)
        .Add("cbCustomLabelsClick", this, &TfrmMain::cbCustomLabelsClick)
        .Add("cbShowPageNumbsClick", this, &TfrmMain::cbShowPageNumbsClick)
        .Add("cbPageBtnsClick", this, &TfrmMain::cbPageBtnsClick)
        .Add("rgLabelsPosClick", this, &TfrmMain::rgLabelsPosClick)
        .Add("pLeftResize", this, &TfrmMain::pLeftResize)
        .Add("ScrollBoxResize", this, &TfrmMain::ScrollBoxResize);
    return h;
}

void TfrmMain::BindFields()
{
    BindComponent(pTop, "pTop");
    BindComponent(Label1, "Label1");
    BindComponent(sbOpenFile, "sbOpenFile");
    BindComponent(sbParse, "sbParse");
    BindComponent(Bevel1, "Bevel1");
    BindComponent(cbCustomLabels, "cbCustomLabels");
    BindComponent(cbShowPageNumbs, "cbShowPageNumbs");
    BindComponent(cbPageBtns, "cbPageBtns");
    BindComponent(Bevel2, "Bevel2");
    BindComponent(rgLabelsPos, "rgLabelsPos");
    BindComponent(Label2, "Label2");
    BindComponent(Label3, "Label3");
    BindComponent(pLeft, "pLeft");
    BindComponent(ksABC, "ksABC");
    BindComponent(splLeft, "splLeft");
    BindComponent(reDoc, "reDoc");
    BindComponent(splRight, "splRight");
    BindComponent(ScrollBox, "ScrollBox");
    BindComponent(wordSwarm, "wordSwarm");
    BindComponent(odFile, "odFile");
}

void TfrmMain::SetDataFolder(const String &Folder)
{
    dataFolder_ = Folder.isEmpty() ? Folder : IncludeTrailingPathDelimiter(Folder);
}

// ---------------------------------------------------------------- start-up and loading

void TfrmMain::FormCreate(TObject *)
{
    // Growing sideways as columns are added; the scroll box scrolls.
    wordSwarm->SetAutoSize(true);
    wordSwarm->SetUseSpeedSort(true);
    ksABC->SetUseSpeedSort(true);
    LoadDocument(dataFolder_ + StartDocumentName());
    cbCustomLabels->SetChecked(true);
}

void TfrmMain::LoadDocument(const String &FileName)
{
    if (!FileExists(FileName))
        return;
    // The box reads the whole file before it changes: a file it cannot read
    // raises here, and the document and keywords shown stay as they were.
    reDoc->Lines()->LoadFromFile(FileName);
    odFile->SetFileName(FileName);
    ParseDocument(nullptr);
}

void TfrmMain::sbOpenFileClick(TObject *)
{
    if (odFile->Execute())
        LoadDocument(odFile->FileName());
}

// ---------------------------------------------------------------- parsing

void TfrmMain::ParseDocument(TObject *)
{
    TWaitCursor wait;
    TStringList stopWords;
    TWordSwarmItems *index = ksABC->Items();
    TWordSwarmItems *list = wordSwarm->Items();
    // Undone in reverse on every way out: the index's bracket closes first
    // (it lays out and paints once), then the list's, and then the index's
    // label is chosen again.
    TFinally restoreLabel([this, label = ksABC->SelectedLabel()] { ksABC->SetSelectedLabel(label); });
    TUpdateBracket listBracket(list);
    TUpdateBracket indexBracket(index);
    ksABC->SetSelectedLabel(String());

    index->Clear();
    list->Clear();
    LoadStopWords(stopWords);
    CountKeywords(reDoc->Text(), stopWords, index);

    list->Assign(index);
    wordSwarm->SortItems();
    // The first keyword of each initial carries Tag 1 for the positioning
    // and drawing handlers.
    String previous;
    for (Integer i = 0; i < list->Count(); ++i) {
        TWordSwarmItem *item = list->Items(i);
        const String initial = AnsiUpperCase(item->Caption().left(1));
        if (initial != previous) {
            item->SetTag(1);
            previous = initial;
        }
    }
    indexBracket.End();
    listBracket.End();
    restoreLabel.Close();
}

// ---------------------------------------------------------------- clicking a keyword

void TfrmMain::ksABCTagClick(TObject *, TWordSwarmItem *Item)
{
    if (!Item)
        return;
    const String keyword = Item->Caption();
    const Integer length = reDoc->GetTextLen();
    const Integer after = reDoc->SelStart() + reDoc->SelLength();
    Integer found = FindKeyword(reDoc, keyword, after, length - after);
    // Past the last occurrence: start again at the top.
    if (found < 0 && after > 0)
        found = FindKeyword(reDoc, keyword, 0, length);
    if (found < 0)
        return;
    reDoc->SetSelStart(found);
    reDoc->SetSelLength(Integer(keyword.size()));
}

// ---------------------------------------------------------------- the list's initials

void TfrmMain::wordSwarmTagPositioning(TObject *, TWordSwarmItem *Item, Integer, Integer, const TRect &,
                                       Integer &, Integer &y, TTagItemBreakKind &BreakKind)
{
    if (Item->Tag() != 1)
        return;
    BreakKind = tibSpacer;
    y += InitialSpace;
}

void TfrmMain::wordSwarmAdvancedCustomDrawItem(TObject *, TCanvas *TargetCanvas, TWordSwarmItem *Item, TRect,
                                               TRect &, TRect &ItemRect, Cardinal &TextFlags, bool &)
{
    if (Item->Tag() != 1)
        return;
    TRect r = ItemRect;
    OffsetRect(r, 0, -InitialRaise);
    TFont *font = TargetCanvas->Font();
    const Integer size = font->Size();
    const TFontStyles style = font->Style();
    const TColor color = font->Color();
    font->SetSize(InitialFontSize);
    font->SetColor(clNavy);
    font->SetStyle(style + TFontStyles{fsBold});
    DrawText(TargetCanvas, AnsiUpperCase(Item->Caption().left(1)), r, TextFlags);
    font->SetSize(size);
    font->SetStyle(style);
    font->SetColor(color);
}

// ---------------------------------------------------------------- index options

void TfrmMain::cbCustomLabelsClick(TObject *)
{
    TStringList *labels = ksABC->CustomLabels();
    if (!cbCustomLabels->Checked()) {
        labels->Clear();
        ksABC->SetSelectedLabel(QStringLiteral("A"));
        return;
    }
    {
        TUpdateBracket bracket(labels);
        labels->Clear();
        labels->Add(QStringLiteral("All words|"));
        labels->Add(QStringLiteral("  ||"));
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            labels->Add(String(QChar(c)));
        bracket.End();
    }
    ksABC->SetSelectedLabel(QStringLiteral("All words"));
}

void TfrmMain::cbShowPageNumbsClick(TObject *)
{
    ksABC->SetShowPageNumbers(cbShowPageNumbs->Checked());
}

void TfrmMain::cbPageBtnsClick(TObject *)
{
    ksABC->SetPageNumberStyle(cbPageBtns->Checked() ? pnsButtons : pnsTabs);
}

void TfrmMain::rgLabelsPosClick(TObject *)
{
    switch (rgLabelsPos->ItemIndex()) {
    case 1:
        ksABC->SetLabelsPosition(tlpLeft);
        break;
    case 2:
        ksABC->SetLabelsPosition(tlpRight);
        break;
    default:
        ksABC->SetLabelsPosition(tlpTop);
        break;
    }
}

// ---------------------------------------------------------------- resizing and the wheel

void TfrmMain::fitColumns(TCustomWordSwarm *Control)
{
    if (Control->Width() < NarrowWidth) {
        Control->SetFixedColCount(1);
    } else if (Control->FixedColCount() > 0) {
        TUpdateBracket bracket(Control->Items());
        Control->SetFixedColCount(0);
        Control->SetFixedColWidth(DesignedColumnWidth);
        bracket.End();
    }
}

void TfrmMain::pLeftResize(TObject *)
{
    fitColumns(ksABC);
}

void TfrmMain::ScrollBoxResize(TObject *)
{
    fitColumns(wordSwarm);
}

void TfrmMain::FormMouseWheel(TObject *, TShiftState, Integer WheelDelta, TPoint MousePos, bool &Handled)
{
    if (PtInRect(ksABC->ClientRect(), ksABC->ScreenToClient(MousePos))) {
        if (ksABC->PageCount() < 2)
            return;
        // A page outside the range is ignored by the control.
        ksABC->SetPageIndex(WheelDelta < 0 ? ksABC->PageIndex() + 1 : ksABC->PageIndex() - 1);
        Handled = true;
        return;
    }
    TControlScrollBar *bar = ScrollBox->HorzScrollBar();
    if (PtInRect(ScrollBox->ClientRect(), ScrollBox->ScreenToClient(MousePos)) && wordSwarm->AutoSize() &&
        bar->IsScrollBarVisible()) {
        // One standard notch (120) scrolls 30 pixels.
        bar->SetPosition(bar->Position() - WheelDelta / 4);
        Handled = true;
    }
}
