// Painting. Provisional: the two caption routines are in place; Paint only
// fills the background and hands over to DrawItems, which draws nothing yet.
#include "components/wordswarm/WordSwarmControl.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/GlowText.h"

void TCustomWordSwarm::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = canvas->ClipRect();
    if (!Transparent()) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(rect);
    }
    canvas->Brush()->SetStyle(bsClear);
    DrawItems(canvas, rect);
}

void TCustomWordSwarm::DrawItems(TCanvas *, const TRect &) {}

void TCustomWordSwarm::DrawItem(TCanvas *, TWordSwarmItem *) {}

void TCustomWordSwarm::PlainTextOut(TCanvas *Canvas, const String &Text, Cardinal TextFlags, TRect &Rect)
{
    DrawText(Canvas, Text, Rect, TextFlags);
}

void TCustomWordSwarm::ThemedTextOut(TCanvas *Canvas, const String &Text, Cardinal TextFlags, TRect &Rect)
{
    TGlowTextOptions options;
    options.TextColor = Canvas->Font()->Color();
    options.GlowSize = glowSize_;
    DrawGlowText(Canvas, Text, Rect, TextFlags, options);
}
