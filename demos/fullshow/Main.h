// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The main window of the advanced demo: a tag cloud filled from CSV files
// or from the word frequencies of a text, with a page of switches for
// nearly every option of the control, page tabs, a search box and a status
// bar of counters.
//
// The window's layout lives in its form description (Main.form, built into
// the program); the constructor reads it and binds the fields below to the
// components of the same names. Everything else is event handlers.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Controls.h"
#include "framework/controls/DesignedForm.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/PropertyRegistry.h"

class TfrmMain : public TDesignedForm
{
public:
    explicit TfrmMain(TComponent *AOwner);

    // ---- components of the form
    TPageControl *pcMain = nullptr;
    TTabSheet *TabSheet3 = nullptr; // "Testing options"
    TCheckBox *cbLogScale = nullptr;
    TCheckBox *cbColorLevels = nullptr;
    TCheckBox *cbOpacity = nullptr;
    TLabel *Label4 = nullptr;
    TComboBox *cbAlignment = nullptr;
    TCheckBox *cbAutoSize = nullptr;
    TCheckBox *cbAutoShrinkRows = nullptr;
    TCheckBox *cbIncr = nullptr;
    TEdit *edIncr = nullptr;
    TCheckBox *cbFixedColWidth = nullptr;
    TEdit *edFixedColWidth = nullptr;
    TCheckBox *cbCustomDraw = nullptr;
    TCheckBox *cbNativeFrames = nullptr;
    TCheckBox *cbSpeedSort = nullptr;
    TCheckBox *cbPacked = nullptr;
    TCheckBox *cbSortByValue = nullptr;
    TCheckBox *cbEnabled = nullptr;
    TTabSheet *TabSheet1 = nullptr; // "Demo data"
    TLabel *Label1 = nullptr;
    TButton *sbLoadCountries = nullptr;
    TButton *sbLoadCities = nullptr;
    TButton *sbHugeCSV = nullptr;
    TTabSheet *TabSheet2 = nullptr; // "Data from text"
    TLabel *Label2 = nullptr;
    TMemo *mText = nullptr;
    TPanel *Panel5 = nullptr;
    TLabel *Label3 = nullptr;
    TMemo *mExceptWords = nullptr;
    TButton *sbParse = nullptr;
    TCheckBox *cbLowerCase = nullptr;
    TSplitter *Splitter1 = nullptr;
    TPanel *Panel2 = nullptr;
    TPanel *Panel3 = nullptr;
    TLabel *lbSearch = nullptr;
    TEdit *edFilter = nullptr;
    TBevel *Bevel1 = nullptr;
    TScrollBox *ScrollBox = nullptr;
    TWordSwarm *WordSwarm = nullptr;
    TPanel *Panel4 = nullptr;
    TTabSet *tsPages = nullptr;
    TStatusBar *StatusBar = nullptr;

    // ---- event handlers
    void FormCreate(TObject *Sender);
    void FormMouseWheel(TObject *Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos,
                        bool &Handled);
    void SetOptions(TObject *Sender);
    void cbColorLevelsClick(TObject *Sender);
    void cbSortByValueClick(TObject *Sender);
    Integer WordSwarmCompareItems(TObject *Sender, TWordSwarmItem *Item1, TWordSwarmItem *Item2);
    void sbLoadCountriesClick(TObject *Sender);
    void sbLoadCitiesClick(TObject *Sender);
    void sbHugeCSVClick(TObject *Sender);
    void sbParseClick(TObject *Sender);
    void WordSwarmAdvancedCustomDrawItem(TObject *Sender, TCanvas *TargetCanvas, TWordSwarmItem *Item,
                                         TRect TextRect, TRect &FrameRect, TRect &ItemRect,
                                         Cardinal &TextFlags, bool &DefaultDraw);
    void WordSwarmHoverChange(TObject *Sender, TWordSwarmItem *Item);
    void WordSwarmShow(TObject *Sender);
    void WordSwarmPageCountChanged(TObject *Sender);
    void tsPagesChange(TObject *Sender, Integer NewTab, bool &AllowChange);
    void edFilterChange(TObject *Sender);
    void WordSwarmTagClick(TObject *Sender, TWordSwarmItem *Item);
    void WordSwarmTagHint(TObject *Sender, TWordSwarmItem *Item, String &HintText);

    // Writes an item's caption and value into status panel 4 (none empties it).
    void statusItemInfo(TWordSwarmItem *Item);

    // The folder the data files are read from: the program's own folder
    // unless set otherwise (tests point it elsewhere).
    const String &DataFolder() const { return dataFolder_; }
    void SetDataFolder(const String &Folder);

    // The window caption, which is also the application title.
    static String WindowCaption();

protected:
    void BindFields() override;

private:
    // Handler table of the form description (OnClick = SetOptions ...).
    THandlerTable handlers();
    // Sets the loading options shared by the three data buttons and loads
    // one file from the data folder, with the wait cursor.
    void loadDataFile(const String &FileName, Integer ColCaption, Integer ColValue, Integer ColHint,
                      bool SkipFirstRow, bool LowerCase);

    String dataFolder_;
    // The handlers assigned and detached at run time.
    TTagCompareEvent compareItems_;
    TTagAdvancedCustomDraw advancedCustomDraw_;
    TTabChangeEvent pagesChange_;
};
