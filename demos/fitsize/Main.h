// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The main window of the automatic font scaling demo: a tag cloud of random
// items beside a column of options (automatic font scaling, the smallest and
// largest font size, horizontal and vertical alignment), and a timer that
// tells a single click on a tag from a double click.
//
// The window's layout lives in its form description (Main.form, built into
// the program); the constructor reads it and binds the fields below to the
// components of the same names.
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
    TPanel *pLeft = nullptr;
    TButton *sbRand = nullptr;
    TCheckBox *cbAutoScaleFont = nullptr;
    TLabel *Label1 = nullptr;
    TTrackBar *tbMinFontSize = nullptr;
    TLabel *Label2 = nullptr;
    TTrackBar *tbMaxFontSize = nullptr;
    TRadioGroup *rgAlignment = nullptr;
    TRadioGroup *rgVAlign = nullptr;
    TSplitter *Splitter1 = nullptr;
    TWordSwarm *tags = nullptr;
    TTimer *DblClickTimer = nullptr;

    // ---- event handlers
    void FormCreate(TObject *Sender);
    void sbRandClick(TObject *Sender);
    void cbAutoScaleFontClick(TObject *Sender);
    void tbMinFontSizeChange(TObject *Sender);
    void tbMaxFontSizeChange(TObject *Sender);
    void rgAlignmentClick(TObject *Sender);
    void rgVAlignClick(TObject *Sender);
    void tagsTagClick(TObject *Sender, TWordSwarmItem *Item);
    void tagsTagDblClick(TObject *Sender, TWordSwarmItem *Item);
    void DblClickTimerTimer(TObject *Sender);

    // The window caption, which is also the application title.
    static String WindowCaption();

protected:
    void BindFields() override;

private:
    THandlerTable handlers();
};
