// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The styles demo's main window: its event handlers.
//
// Sections: construction - start-up and the style index - applying a style
// - sizes and selection
#include "demos/stylebook/Main.h"
#include "framework/core/Files.h"
#include "framework/core/Finally.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"
#include <exception>

namespace {

const String AllStylesLabel = QStringLiteral("All styles");
const String DefaultStyleName = QStringLiteral("Mustang");

// The size-related settings each cloud gets back when the styles' own sizes
// are switched off: large, small and fixed-column cloud.
struct TCloudSizes
{
    Integer FontSize;
    Integer MaxFontSize;
    bool AutoShrinkRows;
    TAlignment Alignment;
    Integer ColSpacing;
    Integer RowSpacing;
    Integer FixedColCount;
    Integer FixedColWidth;
    bool HoverEnlarge;
    TFontStyles HoverStyle;
    bool LogScale;
    Integer Padding;
    bool ShrinkDiacritic;
};

const TCloudSizes FixedSizes[3] = {
    {8, 26, true, taCenter, 6, 0, 0, 0, false, TFontStyles{fsUnderline}, false, 4, false},
    {6, 13, true, taCenter, 3, 0, 0, 0, false, TFontStyles{fsUnderline}, false, 4, false},
    {9, 9, true, taLeftJustify, 2, 2, 0, 110, false, TFontStyles{fsUnderline}, false, 4, false},
};

} // namespace

// ---------------------------------------------------------------- construction

String TfrmMain::WindowCaption()
{
    return QStringLiteral("Demonstration of using the tag cloud stylers");
}

TfrmMain::TfrmMain(TComponent *AOwner) : TDesignedForm(AOwner)
{
    RegisterStdControls();
    RegisterKeyShelfClasses();
    RegisterWordSwarmPrmStylerClasses();
    dataFolder_ = ExtractFilePath(ParamStr(0));
    ReadDesign(QStringLiteral(":/stylebook/Main.form"), handlers());
}

THandlerTable TfrmMain::handlers()
{
    THandlerTable h;
    h.Add("FormCreate", this, &TfrmMain::FormCreate)
        .Add("cbIgnoreDimsClick", this, &TfrmMain::cbIgnoreDimsClick)
        .Add("wordSwarmMouseDown", this, &TfrmMain::wordSwarmMouseDown)
        .Add("wordSwarmTagClick", this, &TfrmMain::wordSwarmTagClick)
        .Add("wsStylerStyleApplied", this, &TfrmMain::wsStylerStyleApplied)
        .Add("ksStylesDblClick", this, &TfrmMain::ksStylesDblClick)
        .Add("ksStylesTagClick", this, &TfrmMain::ksStylesTagClick);
    return h;
}

void TfrmMain::BindFields()
{
    BindComponent(pLeft, "pLeft");
    BindComponent(ksStyles, "ksStyles");
    BindComponent(pOptions, "pOptions");
    BindComponent(Bevel1, "Bevel1");
    BindComponent(cbIgnoreDims, "cbIgnoreDims");
    BindComponent(cbMultiSelect, "cbMultiSelect");
    BindComponent(splLeft, "splLeft");
    BindComponent(Panel1, "Panel1");
    BindComponent(wordSwarm, "wordSwarm");
    BindComponent(splBottom, "splBottom");
    BindComponent(pBottom, "pBottom");
    BindComponent(wordSwarmSmall, "wordSwarmSmall");
    BindComponent(Splitter1, "Splitter1");
    BindComponent(wordSwarmFixed, "wordSwarmFixed");
    BindComponent(wsStyler, "wsStyler");
}

void TfrmMain::SetDataFolder(const String &Folder)
{
    dataFolder_ = Folder.isEmpty() ? Folder : IncludeTrailingPathDelimiter(Folder);
}

String TfrmMain::StylesFolder() const
{
    return dataFolder_ + QStringLiteral("Styles") + PathDelim;
}

// ---------------------------------------------------------------- start-up and the style index

// An item file that cannot be read is reported once the style index is
// filled: the styles still list and apply, to clouds left empty.
void TfrmMain::FormCreate(TObject *)
{
    for (TWordSwarm *cloud : clouds())
        cloud->LoadingOptions()->SetMaxItemsCount(0);
    std::exception_ptr loadError;
    try {
        for (TWordSwarm *cloud : clouds())
            cloud->LoadFromFile(dataFolder_ + QStringLiteral("tags.csv"));
    } catch (const Exception &) {
        loadError = std::current_exception();
        // The tags of the form description only stand in for the file's.
        for (TWordSwarm *cloud : clouds())
            cloud->Items()->Clear();
    }
    ListStyles();
    if (loadError)
        std::rethrow_exception(loadError);
}

// Files only: folders are left out, and so are the entries this system marks
// as special (named pipes, which reading would wait on for a writer,
// devices, sockets, and links that lead nowhere or round in a circle).
void TfrmMain::FindStyleFiles(const String &Folder, TStrings *List)
{
    TSearchRec rec;
    const Integer wanted = faAnyFile & ~(faDirectory | faVolumeID | faSysFile);
    if (FindFirst(Folder + QStringLiteral("*.prm"), wanted, rec) != 0)
        return;
    TFinally close([&rec]() noexcept { FindClose(rec); });
    do {
        if ((rec.Attr & (faDirectory | faSysFile)) == 0)
            List->Add(Folder + rec.Name);
    } while (FindNext(rec) == 0);
}

void TfrmMain::ListStyles()
{
    TWordSwarmItems *items = ksStyles->Items();
    TUpdateBracket bracket(items);
    // Whatever happens while filling, the bracket closes and every style is
    // shown.
    TFinally finish([&] {
        bracket.End();
        ksStyles->SetSelectedLabel(AllStylesLabel);
    });
    items->Clear();
    ksStyles->SetSelectedLabel(String());
    TStringList files;
    FindStyleFiles(StylesFolder(), &files);
    TStringList lines;
    for (Integer i = 0; i < files.Count(); ++i) {
        const String path = files[i];
        // A file that went away or cannot be read since the folder was
        // listed is left out; the others are still listed.
        try {
            lines.LoadFromFile(path);
        } catch (const Exception &) {
            continue;
        }
        String name = Trim(TStyleParams::Value(lines, QStringLiteral("_stylename")));
        if (name.isEmpty())
            name = ChangeFileExt(ExtractFileName(path), String());
        items->AddOrUpdate(name, path, 0, 0, 0);
    }
    finish.Close();
    if (items->Count() == 0)
        return;
    TWordSwarmItem *style = items->FindItem(DefaultStyleName);
    ksStylesTagClick(ksStyles, style ? style : items->Items(0));
}

void TfrmMain::ksStylesDblClick(TObject *)
{
    ListStyles();
}

// ---------------------------------------------------------------- applying a style

bool TfrmMain::loadStyle(TWordSwarmItem *Item)
{
    return wsStyler->LoadFromFile(Item->Hint());
}

// A style whose file has gone changes nothing, the selection included, so
// that the chosen style is always the one the clouds show.
void TfrmMain::ksStylesTagClick(TObject *, TWordSwarmItem *Item)
{
    if (Item && !loadStyle(Item))
        return;
    ksStyles->SetSelectedItem(Item);
}

void TfrmMain::wsStylerStyleApplied(TObject *Sender)
{
    // Only the large cloud sets the colours of the index.
    if (!wordSwarm || Sender != wordSwarm || !ksStyles)
        return;
    ksStyles->SetColor(wordSwarm->Color());
    ksStyles->Font()->SetColor(wordSwarm->Font()->Color());
    TWordSwarmColors *levels = wordSwarm->Colors();
    const TColor labelColor =
        levels->Count() > 0 ? levels->Items(levels->Count() - 1)->Color() : wordSwarm->Font()->Color();
    ksStyles->LabelFont()->SetColor(labelColor);
    ksStyles->SetHoverColor(labelColor);
    ksStyles->SelLabelFrame()->SetFrameColor(labelColor);
    const Integer rounded = wordSwarm->HoverFrame()->RoundedSize();
    ksStyles->SelLabelFrame()->SetRoundedSize(rounded);
    ksStyles->HoverFrame()->SetRoundedSize(rounded);
    ksStyles->SelectedFrame()->SetRoundedSize(rounded);
}

// ---------------------------------------------------------------- sizes and selection

void TfrmMain::cbIgnoreDimsClick(TObject *)
{
    wsStyler->SetIgnoreDimensions(cbIgnoreDims->Checked());
    if (cbIgnoreDims->Checked()) {
        const auto all = clouds();
        for (size_t i = 0; i < all.size(); ++i) {
            TWordSwarm *cloud = all[i];
            const TCloudSizes &s = FixedSizes[i];
            TUpdateBracket bracket(cloud->Items());
            cloud->Font()->SetSize(s.FontSize);
            cloud->SetMaxFontSize(s.MaxFontSize);
            cloud->SetAutoShrinkRows(s.AutoShrinkRows);
            cloud->SetAlignment(s.Alignment);
            cloud->SetColSpacing(s.ColSpacing);
            cloud->SetRowSpacing(s.RowSpacing);
            cloud->SetFixedColCount(s.FixedColCount);
            cloud->SetFixedColWidth(s.FixedColWidth);
            cloud->SetHoverEnlarge(s.HoverEnlarge);
            cloud->SetHoverStyle(s.HoverStyle);
            cloud->SetLogScale(s.LogScale);
            TPadding *p = cloud->Padding();
            p->SetLeft(s.Padding);
            p->SetTop(s.Padding);
            p->SetRight(s.Padding);
            p->SetBottom(s.Padding);
            cloud->SetShrinkDiacritic(s.ShrinkDiacritic);
            bracket.End();
        }
    }
    // The chosen style again, read from its file; with no file to read (none
    // was found, or it has gone) the styler's current list, so that the
    // sizes come back all the same when the box is cleared.
    TWordSwarmItem *current = ksStyles->SelectedItem();
    if (current && loadStyle(current))
        return;
    wsStyler->ApplyStyle(nullptr);
}

void TfrmMain::wordSwarmMouseDown(TObject *Sender, TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    auto *cloud = dynamic_cast<TCustomWordSwarm *>(Sender);
    if (!cloud || Button != mbLeft || !cbMultiSelect->Checked())
        return;
    if (!cloud->ItemAtPos(X, Y))
        cloud->ClearSelection();
}

void TfrmMain::wordSwarmTagClick(TObject *Sender, TWordSwarmItem *Item)
{
    auto *cloud = dynamic_cast<TCustomWordSwarm *>(Sender);
    if (!cloud)
        return;
    if (Item && cbMultiSelect->Checked()) {
        Item->SetSelected(!Item->Selected());
        if (!Item->Selected())
            Item = nullptr;
    }
    cloud->SetSelectedItem(Item);
}
