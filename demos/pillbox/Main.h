// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The main window of the delete-tags demo: tags shown as pills, where the
// tag under the pointer grows a delete area with a grey cross at its right
// end. Clicking the cross removes the tag; clicking the tag itself shows a
// message.
//
// The window's layout lives in its form description (Main.form, built into
// the program); the constructor reads it, binds the fields below to the
// components of the same names and gives imgDel its picture.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Controls.h"
#include "framework/controls/DesignedForm.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/PropertyRegistry.h"

class TForm3 : public TDesignedForm
{
public:
    explicit TForm3(TComponent *AOwner);

    // ---- components of the form
    TImage *imgDel = nullptr; // hidden; only its picture is used
    TPanel *Panel1 = nullptr;
    TWordSwarm *wswEdit = nullptr;

    // ---- event handlers
    void wswEditAdvancedCustomDrawItem(TObject *Sender, TCanvas *TargetCanvas, TWordSwarmItem *Item,
                                       TRect TextRect, TRect &FrameRect, TRect &ItemRect, Cardinal &TextFlags,
                                       bool &DefaultDraw);
    void wswEditTagClick(TObject *Sender, TWordSwarmItem *Item);

    // The delete area of the hover tag whose frame is FrameRect: from just
    // inside the frame's right edge to the end of the hover column space.
    // Empty when Item is not the hover tag or the control keeps no hover
    // column space (no delete mark is drawn then).
    TRect DeleteArea(TWordSwarmItem *Item, const TRect &FrameRect) const;

    // The window caption, which is also the application title.
    static String WindowCaption();

protected:
    void BindFields() override;

private:
    THandlerTable handlers();
};
