// The styler base: linked controls, applying a style, painting hooks.
#include "components/wordswarm/WordSwarmStyler.h"
#include "components/wordswarm/WordSwarmControl.h"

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
        Control->Items()->BeginUpdate();
        try {
            DoApplyStyle(Control);
        } catch (...) {
            Control->Items()->EndUpdate();
            throw;
        }
        Control->Items()->EndUpdate();
        return;
    }
    // The count is taken at the start; a control unlinked meanwhile is skipped.
    size_t n = LinkedControls.size();
    for (size_t i = 0; i < n && i < LinkedControls.size(); ++i)
        ApplyStyle(LinkedControls[i]);
}

void TCustomWordSwarmStyler::StoreStyle(TCustomWordSwarm *) {}
