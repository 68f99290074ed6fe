// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TImage: a graphic control that shows a picture.
//
// The picture is drawn at the top-left corner at its own size, centred
// (Center), scaled to the control (Stretch) or, with Proportional, scaled
// down to fit with its aspect ratio kept (Stretch with Proportional also
// scales up). Transparent passes on to the picture's graphic: a transparent
// bitmap leaves out its transparent colour, one with an alpha channel is
// blended by it either way. AutoSize gives the control the picture's size.
// At design time an empty image shows a dashed frame.
#include "framework/controls/GraphicControl.h"
#include "framework/graphics/Picture.h"

class TImage : public TGraphicControl
{
public:
    explicit TImage(TComponent *AOwner);
    ~TImage() override;

    TPicture *Picture() { return &picture_; }
    void SetPicture(TPicture *value) { picture_.Assign(value); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);

    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;

protected:
    void Paint() override;
    bool CanAutoSize(Integer &NewWidth, Integer &NewHeight) override;

private:
    void pictureChanged();

    TPicture picture_;
    bool transparent_ = false;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
};
