// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The styler base: linked controls, applying a style, painting hooks.
#include "components/wordswarm/WordSwarmStyler.h"
#include "components/wordswarm/WordSwarmControl.h"
#include "framework/core/UpdateBracket.h"
#include <algorithm>

TCustomWordSwarmStyler::TCustomWordSwarmStyler(TComponent *AOwner) : TComponent(AOwner) {}

// The linked controls hear of the removal through the free notification.
TCustomWordSwarmStyler::~TCustomWordSwarmStyler() = default;

void TCustomWordSwarmStyler::AfterPaint(TCustomWordSwarm *, TCanvas *, TRect, bool) {}

void TCustomWordSwarmStyler::BeforePaint(TCustomWordSwarm *, TCanvas *, TRect, bool) {}

void TCustomWordSwarmStyler::CustomDrawItem(TCustomWordSwarm *, TCanvas *, TWordSwarmItem *, TRect, TRect &,
                                            TRect &, Cardinal &, bool &)
{}

void TCustomWordSwarmStyler::DoApplyStyle(TCustomWordSwarm *Control)
{
    if (onStyleApplied_)
        onStyleApplied_(Control);
}

void TCustomWordSwarmStyler::ApplyStyle(TCustomWordSwarm *Control)
{
    if (Control) {
        TUpdateBracket bracket(Control->Items());
        DoApplyStyle(Control);
        bracket.End();
        return;
    }
    // A handler of OnStyleApplied may link, unlink or free controls: the
    // controls linked at the start are styled in link order, each only while
    // it is still linked (a freed control has left the list, so its address
    // is compared, never used).
    const std::vector<TCustomWordSwarm *> controls = LinkedControls;
    for (TCustomWordSwarm *control : controls)
        if (std::find(LinkedControls.begin(), LinkedControls.end(), control) != LinkedControls.end())
            ApplyStyle(control);
}

void TCustomWordSwarmStyler::StoreStyle(TCustomWordSwarm *) {}
