#pragma once
// TGraphicControl: a windowless control that paints over its parent. Its
// widget fills no background, so whatever the parent painted shows through
// where Paint draws nothing. Paint gets Canvas() bound to a painter for that
// paint only; Canvas()->ClipRect() is the area being repainted, in client
// coordinates.
#include "framework/controls/Control.h"
#include "framework/graphics/Canvas.h"

class TGraphicControl : public TControl
{
public:
    explicit TGraphicControl(TComponent *AOwner);
    ~TGraphicControl() override;

    TCanvas *Canvas() { return canvas_.get(); }

protected:
    virtual void Paint();
    void PaintWidget(const TRect &clipRect) override;

private:
    std::unique_ptr<TCanvas> canvas_;
};
