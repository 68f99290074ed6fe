// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The automatic font scaling demo's main window: its event handlers.
//
// Sections: construction - items and options - single and double clicks
#include "demos/fitsize/Main.h"
#include "framework/controls/SystemInfo.h"
#include "framework/core/Random.h"
#include "framework/core/UpdateBracket.h"
#include <algorithm>

namespace {

// Every run shows other items: the generator is seeded once, when the
// program starts.
[[maybe_unused]] const bool randomized = (Randomize(), true);

// A font size of 0 would mean "the default size", so the smallest setting
// of a track bar would show large text: sizes start at 1 point.
Integer FontSizeOf(const TTrackBar *bar)
{
    return std::max(1, bar->Position());
}

// Wait for a second click this long when the system names no time.
constexpr Cardinal FallbackDoubleClickTime = 200;

} // namespace

// ---------------------------------------------------------------- construction

String TfrmMain::WindowCaption()
{
    return QStringLiteral("WordSwarm components - automatic font scaling demo");
}

TfrmMain::TfrmMain(TComponent *AOwner) : TDesignedForm(AOwner)
{
    RegisterStdControls();
    RegisterWordSwarmClasses();
    ReadDesign(QStringLiteral(":/fitsize/Main.form"), handlers());
}

THandlerTable TfrmMain::handlers()
{
    THandlerTable h;
    h.Add("FormCreate", this, &TfrmMain::FormCreate)
        .Add("sbRandClick", this, &TfrmMain::sbRandClick)
        .Add("cbAutoScaleFontClick", this, &TfrmMain::cbAutoScaleFontClick)
        .Add("tbMinFontSizeChange", this, &TfrmMain::tbMinFontSizeChange)
        .Add("tbMaxFontSizeChange", this, &TfrmMain::tbMaxFontSizeChange)
        .Add("rgAlignmentClick", this, &TfrmMain::rgAlignmentClick)
        .Add("rgVAlignClick", this, &TfrmMain::rgVAlignClick)
        .Add("tagsTagClick", this, &TfrmMain::tagsTagClick)
        .Add("tagsTagDblClick", this, &TfrmMain::tagsTagDblClick)
        .Add("DblClickTimerTimer", this, &TfrmMain::DblClickTimerTimer);
    return h;
}

void TfrmMain::BindFields()
{
    BindComponent(pLeft, "pLeft");
    BindComponent(sbRand, "sbRand");
    BindComponent(cbAutoScaleFont, "cbAutoScaleFont");
    BindComponent(Label1, "Label1");
    BindComponent(tbMinFontSize, "tbMinFontSize");
    BindComponent(Label2, "Label2");
    BindComponent(tbMaxFontSize, "tbMaxFontSize");
    BindComponent(rgAlignment, "rgAlignment");
    BindComponent(rgVAlign, "rgVAlign");
    BindComponent(Splitter1, "Splitter1");
    BindComponent(tags, "tags");
    BindComponent(DblClickTimer, "DblClickTimer");
}

void TfrmMain::FormCreate(TObject *)
{
    // The cloud follows the window's font, so its smallest font size starts
    // as the desktop font's size, not as the track bar's.
    SetDesktopFont(true);
    sbRandClick(nullptr);
    const Cardinal doubleClickTime = GetDoubleClickTime();
    DblClickTimer->SetInterval(doubleClickTime != 0 ? doubleClickTime : FallbackDoubleClickTime);
}

// ---------------------------------------------------------------- items and options

void TfrmMain::sbRandClick(TObject *)
{
    TWordSwarmItems *items = tags->Items();
    TUpdateBracket<TWordSwarmItems> bracket(items);
    items->Clear();
    const Integer count = Random(50) + 10;
    for (Integer i = 1; i <= count; ++i)
        items->AddOrUpdate(QStringLiteral("item-%1").arg(i), String(), Random(3000), 0, 0);
    bracket.End();
}

void TfrmMain::cbAutoScaleFontClick(TObject *)
{
    tags->SetAutoScaleFont(cbAutoScaleFont->Checked());
}

void TfrmMain::tbMinFontSizeChange(TObject *)
{
    tags->Font()->SetSize(FontSizeOf(tbMinFontSize));
}

void TfrmMain::tbMaxFontSizeChange(TObject *)
{
    tags->SetMaxFontSize(FontSizeOf(tbMaxFontSize));
}

void TfrmMain::rgAlignmentClick(TObject *)
{
    // The group lists "Center" second; the enumeration has it last.
    switch (rgAlignment->ItemIndex()) {
    case 0:
        tags->SetAlignment(taLeftJustify);
        break;
    case 2:
        tags->SetAlignment(taRightJustify);
        break;
    default:
        tags->SetAlignment(taCenter);
        break;
    }
}

void TfrmMain::rgVAlignClick(TObject *)
{
    switch (rgVAlign->ItemIndex()) {
    case 1:
        tags->SetVerticalAlignment(taVerticalCenter);
        break;
    case 2:
        tags->SetVerticalAlignment(taAlignBottom);
        break;
    default:
        tags->SetVerticalAlignment(taAlignTop);
        break;
    }
}

// ---------------------------------------------------------------- single and double clicks

// A click on a tag may be the first half of a double click: with a double
// click handler bound, the verdict waits for the timer (a double click stops
// it first); without one, a click is a single click at once.
void TfrmMain::tagsTagClick(TObject *, TWordSwarmItem *)
{
    if (tags->OnTagDblClick())
        DblClickTimer->SetEnabled(true);
    else
        DblClickTimerTimer(nullptr);
}

void TfrmMain::tagsTagDblClick(TObject *, TWordSwarmItem *)
{
    DblClickTimer->SetEnabled(false);
    ShowMessage(QStringLiteral("Double click"));
}

void TfrmMain::DblClickTimerTimer(TObject *)
{
    DblClickTimer->SetEnabled(false);
    ShowMessage(QStringLiteral("Single click"));
}
