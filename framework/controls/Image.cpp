// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TImage.
#include "framework/controls/Image.h"
#include "framework/core/Arithmetic.h"

TImage::TImage(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
    // The picture's change notice is routed to pictureChanged, which resizes and repaints the
    // image.
    picture_.SetOnChange([this](TObject *) { pictureChanged(); });
}

TImage::~TImage()
{
    // The callback captures this; it is unhooked before picture_ is destroyed with the members, so
    // no late notice reaches pictureChanged.
    picture_.SetOnChange(nullptr);
}

void TImage::SetTransparent(bool value)
{
    if (value == transparent_)
        return;
    transparent_ = value;
    // Goes through pictureChanged so the new flag is passed on to the graphic, not only stored.
    pictureChanged();
}

void TImage::SetStretch(bool value)
{
    if (value == stretch_)
        return;
    stretch_ = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    if (value == center_)
        return;
    center_ = value;
    Invalidate();
}

void TImage::SetProportional(bool value)
{
    if (value == proportional_)
        return;
    proportional_ = value;
    Invalidate();
}

void TImage::pictureChanged()
{
    if (TGraphic *g = picture_.Graphic(); g && g->Transparent() != transparent_) {
        // The graphic's own notice comes back here once more, with nothing
        // left to change.
        g->SetTransparent(transparent_);
        // Returning here skips AdjustSize and Invalidate, because the graphic's change notice
        // re-enters this method and does them once the flags agree.
        return;
    }
    AdjustSize();
    Invalidate();
}

bool TImage::CanAutoSize(Integer &NewWidth, Integer &NewHeight)
{
    // An empty or zero-sized picture gives no size, so AutoSize leaves the bounds as they are.
    if (picture_.Width() <= 0 || picture_.Height() <= 0)
        return false;
    NewWidth = picture_.Width();
    NewHeight = picture_.Height();
    return true;
}

TRect TImage::DestRect() const
{
    const Integer cw = ClientWidth(), ch = ClientHeight();
    Integer w = picture_.Width(), h = picture_.Height();
    // Scaling happens only with Stretch, or with Proportional when the picture is larger than the
    // client; otherwise the picture keeps its own size and may be clipped.
    if (w > 0 && h > 0 && (stretch_ || (proportional_ && (w > cw || h > ch)))) {
        if (proportional_) {
            // The larger scale that still fits both sides.
            if (Int64(cw) * h <= Int64(ch) * w) {
                h = MulDiv(h, cw, w);
                w = cw;
            } else {
                w = MulDiv(w, ch, h);
                h = ch;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    Integer x = 0, y = 0;
    if (center_) {
        // The offset is half the free space; in the example above x = 0 and y = (100 - 50) / 2 =
        // 25. A picture larger than the client gives negative offsets.
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return Bounds(x, y, w, h);
}

void TImage::Paint()
{
    TCanvas *c = Canvas();
    if (ComponentState().Contains(csDesigning) && !picture_.Graphic()) {
        c->Pen()->SetStyle(psDash);
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(ClientRect());
    }
    if (TGraphic *g = picture_.Graphic())
        c->StretchDraw(DestRect(), g);
}
