// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Published properties of the graphics sub-objects. Font properties carry no
// declared defaults, so a stored font is written whole (Charset, Color,
// Height, Name, Style); Size is derived from Height and never written.
#include "framework/graphics/GraphicsRegistry.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/PenBrush.h"
#include "framework/graphics/Picture.h"
#include "framework/streaming/PropertyRegistry.h"

void RegisterGraphicsClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterEnum<TPenMode>("TPenMode", {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                        "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                        "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"});

    RegisterClass<TFont, TPersistent>("TFont")
        .Property("Charset", &TFont::Charset, &TFont::SetCharset)
        .ColorProperty("Color", &TFont::Color, &TFont::SetColor)
        .Property("Height", &TFont::Height, &TFont::SetHeight)
        .Property("Name", &TFont::Name, &TFont::SetName)
        .Property("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
        .Property("Size", &TFont::Size, &TFont::SetSize)
        .Stored(false)
        .Property("Style", &TFont::Style, &TFont::SetStyle);

    RegisterClass<TPen, TPersistent>("TPen")
        .ColorProperty("Color", &TPen::Color, &TPen::SetColor, clBlack)
        .Property("Mode", &TPen::Mode, &TPen::SetMode, pmCopy)
        .Property("Style", &TPen::Style, &TPen::SetStyle, psSolid)
        .Property("Width", &TPen::Width, &TPen::SetWidth, Integer(1));

    RegisterClass<TBrush, TPersistent>("TBrush")
        .ColorProperty("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
        .Property("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid);

    // Pictures are made in code or loaded from files; form files keep none.
    RegisterClass<TPicture, TPersistent>("TPicture");
}
