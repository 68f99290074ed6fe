// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TImage (where the picture goes, alpha and transparent-colour pictures,
// AutoSize) and the panel's BevelKind edge, checked through bounds and
// rendered pixels.
#include "ControlsTestSupport.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Image.h"
#include "framework/core/Exceptions.h"
#include "framework/graphics/QtConvert.h"

namespace {

// A w x h bitmap filled with one colour (alpha 255).
std::unique_ptr<TBitmap> solid(Integer w, Integer h, TColor color)
{
    // The size is set first, so the fill covers the whole new bitmap.
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->FillRect(Rect(0, 0, w, h));
    return b;
}

// The lime form shows wherever the image paints nothing. The image sits at (10, 10), 100 x 80.
class ImageTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        form->SetColor(clLime);
        image = new TImage(form);
        image->SetParent(form);
        image->SetBounds(10, 10, 100, 80);
    }
    TImage *image = nullptr;
};

TEST_F(ImageTest, PictureIsPlacedByCenterStretchAndProportional)
{
    // Each case pairs a picture size and the three flags with the rect the picture lands in, in
    // image coordinates.
    struct Case
    {
        Integer w, h;
        bool center, stretch, proportional;
        TRect dest;
    } cases[] = {
        {20, 10, false, false, false, Rect(0, 0, 20, 10)},
        {20, 10, true, false, false, Rect(40, 35, 60, 45)},
        {20, 10, false, true, false, Rect(0, 0, 100, 80)},
        {20, 10, false, true, true, Rect(0, 0, 100, 50)},
        {20, 10, true, true, true, Rect(0, 15, 100, 65)},
        {20, 10, false, false, true, Rect(0, 0, 20, 10)},   // small pictures keep their size
        {200, 400, false, false, true, Rect(0, 0, 40, 80)}, // large ones shrink to fit
        {300, 100, true, false, false, Rect(-100, -10, 200, 90)},
    };
    for (const Case &c : cases) {
        image->Picture()->SetGraphic(solid(c.w, c.h, clRed).get());
        image->SetCenter(c.center);
        image->SetStretch(c.stretch);
        image->SetProportional(c.proportional);
        // Worked cases: centring 20 x 10 gives ((100-20)/2, (80-10)/2) = (40, 35). Stretch with
        // Proportional scales by min(100/20, 80/10) = 5, giving 100 x 50, and centring moves it
        // down (80-50)/2 = 15. A 200 x 400 picture shrinks by 0.2 to 40 x 80. A 300 x 100 picture
        // centred starts at -100, -10.
        EXPECT_EQ(image->DestRect(), c.dest)
            << c.w << "x" << c.h << " " << c.center << c.stretch << c.proportional;
    }
}

TEST_F(ImageTest, AlphaPicturesBlendAndTransparentOnesLeaveOutTheirColour)
{
    // The form is shown so that Grab captures rendered pixels.
    ShowForm();
    // An alpha picture: an opaque red top half, a clear bottom half.
    TBitmap alpha;
    // The alpha format is set before the size. Each ScanLine row then holds ARGB values: rows 0
    // and 1 opaque red, rows 2 and 3 fully transparent.
    alpha.SetAlphaFormat(afDefined);
    alpha.SetSize(4, 4);
    for (Integer y = 0; y < 4; ++y)
        for (Integer x = 0; x < 4; ++x)
            alpha.ScanLine(y)[x] = y < 2 ? 0xFFFF0000u : 0u;
    // ScanLine accepts only rows 0 to Height-1 and throws EInvalidGraphic for anything else.
    EXPECT_THROW(alpha.ScanLine(4), EInvalidGraphic);
    EXPECT_THROW(alpha.ScanLine(-1), EInvalidGraphic);
    image->Picture()->SetGraphic(&alpha);
    QImage img = Grab();
    // The picture is drawn at the image's top-left, so form point (11, 11) is picture row 1 (red)
    // and (11, 13) is row 3 (transparent).
    EXPECT_EQ(At(img, 11, 11), clRed);
    EXPECT_EQ(At(img, 11, 13), clLime) << "the form shows through";

    // A picture without alpha: white is left out once Transparent is set
    // (the bottom-left pixel names the colour).
    auto plain = solid(4, 4, clWhite);
    // Picture pixel (0, 3) stays white, which makes white the transparent colour. The blue pixel
    // at (1, 1) must survive.
    plain->Canvas()->SetPixels(1, 1, clBlue);
    image->Picture()->SetGraphic(plain.get());
    img = Grab();
    EXPECT_EQ(At(img, 10, 10), clWhite);
    image->SetTransparent(true);
    // Setting Transparent on the image passes the setting on to the current graphic.
    EXPECT_TRUE(image->Picture()->Graphic()->Transparent());
    img = Grab();
    EXPECT_EQ(At(img, 10, 10), clLime);
    EXPECT_EQ(At(img, 11, 11), clBlue);
    // A new picture takes the image's transparency.
    image->Picture()->SetGraphic(solid(4, 4, clBlack).get());
    EXPECT_TRUE(image->Picture()->Graphic()->Transparent());

    // Hidden images draw nothing.
    image->Hide();
    img = Grab();
    // Form point (11, 11) was blue while the image was visible.
    EXPECT_EQ(At(img, 11, 11), clLime);
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSize)
{
    // AutoSize is off by default, so assigning a picture leaves the 100 px width.
    image->Picture()->SetGraphic(solid(16, 9, clRed).get());
    EXPECT_EQ(image->Width(), 100);
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 16);
    EXPECT_EQ(image->Height(), 9);
    image->Picture()->SetGraphic(solid(30, 12, clRed).get());
    EXPECT_EQ(image->Width(), 30);
    image->Picture()->SetGraphic(nullptr);
    EXPECT_EQ(image->Width(), 30) << "an empty picture keeps the size";
}

// ---------------------------------------------------------------- the panel's BevelKind

class BevelKindTest : public FormFixture
{
protected:
    // A white panel with its own background, on a red form, at (10, 10), 60 x 40. There is no
    // outer bevel and the padding is 4 on every side, so only BevelKind changes the edges.
    void SetUp() override
    {
        FormFixture::SetUp();
        form->SetColor(clRed);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 60, 40);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(clWhite);
        panel->SetParentBackground(false);
        panel->Padding()->SetBounds(4, 4, 4, 4);
        // A child that paints nothing, so that the panel's pixels show.
        child = new TGraphicControl(form);
        child->SetParent(panel);
        // The alClient child's bounds show how much room the bevel edge and the padding leave
        // inside the panel.
        child->SetAlign(alClient);
        ShowForm();
    }
    TPanel *panel = nullptr;
    TGraphicControl *child = nullptr;
};

TEST_F(BevelKindTest, EdgeRingsInsideThePanelAndChildrenInsideThem)
{
    // The system colours are turned into RGB because At returns rendered RGB values.
    const TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight),
                 face = ColorToRGB(clBtnFace);
    struct Case
    {
        TBevelKind kind;
        Integer inset;
        TColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } cases[] = {
        {bkNone, 4, clWhite, clWhite, clWhite, clWhite},
        {bkTile, 6, shadow, light, light, shadow},
        {bkSoft, 6, shadow, light, light, face},
        {bkFlat, 6, shadow, shadow, clWhite, clWhite},
    };
    for (const Case &c : cases) {
        panel->SetBevelKind(c.kind);
        // bkNone leaves only the 4 px padding. The other kinds add a 2 px edge, so for example
        // bkTile puts the child at (6, 6, 54, 34).
        EXPECT_EQ(child->BoundsRect(), Rect(c.inset, c.inset, 60 - c.inset, 40 - c.inset)) << c.kind;
        const QImage img = Grab();
        // The panel covers form pixels 10 to 69 and 10 to 49. These probes hit the outer ring's
        // corners, the inner ring at mid-height on the left and right, the interior, and the red
        // form just outside.
        EXPECT_EQ(At(img, 10, 10), c.outerTopLeft) << c.kind;
        EXPECT_EQ(At(img, 69, 49), c.outerBottomRight) << c.kind;
        EXPECT_EQ(At(img, 11, 20), c.innerTopLeft) << c.kind;
        EXPECT_EQ(At(img, 68, 20), c.innerBottomRight) << c.kind;
        EXPECT_EQ(At(img, 40, 30), clWhite) << c.kind;
        EXPECT_EQ(At(img, 9, 9), clRed) << c.kind;
    }
}

} // namespace
