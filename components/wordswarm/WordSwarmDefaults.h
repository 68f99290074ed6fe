// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Defaults of the tag cloud's published properties, one struct per class.
// The classes start from them (member initialisers), and the form registry
// declares them, so that a property still at its default is left out of a
// form file (Sorted, which has no declared default, is always written).
// Defaults that follow the font at construction (MaxFontSize, HoverStyle)
// are no constants: the constructor sets them.
//
// Sections: the control - items - settings
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/Types.h"
#include "framework/core/UITypes.h"
#include <QChar>

// ---------------------------------------------------------------- the control

struct TWordSwarmDefaults
{
    static constexpr TAlignment Alignment = taCenter;
    static constexpr TWordSwarmArrangement Arrangement = waFlow;
    static constexpr bool AutoScaleFont = false;
    static constexpr bool AutoShrinkRows = false;
    static constexpr Integer ColSpacing = 8;
    static constexpr TWordSwarmDirection Direction = wsdHorizontal;
    static constexpr Integer FixedColCount = 0;
    static constexpr bool FixedColFullFrame = false;
    static constexpr Integer FixedColWidth = 0;
    static constexpr Integer GlowSize = 0;
    static constexpr TColor HoverColor = clDefault;
    static constexpr TCursor HoverCursor = crHandPoint;
    static constexpr bool HoverEnlarge = false;
    static constexpr bool HoverColSpace = false;
    static constexpr bool LogScale = false;
    static constexpr TColor SelectedColor = clDefault;
    static constexpr Integer PageIndex = 0;
    static constexpr Integer PackedRotation = 0;
    static constexpr Integer RowSpacing = 4;
    static constexpr bool ShrinkDiacritic = true;
    static constexpr bool Sorted = false;
    static constexpr TVerticalAlignment VerticalAlignment = taAlignTop;
};

// ---------------------------------------------------------------- items

struct TWordSwarmItemDefaults
{
    static constexpr Integer Tag = 0;
    static constexpr Int64 Value = 0;
    static constexpr bool Visible = true;
    static constexpr bool Selected = false;
};

// ---------------------------------------------------------------- settings

struct TTagItemFrameDefaults
{
    static constexpr TColor BackColor = clNone;
    static constexpr TColor FrameColor = clDefault;
    static constexpr Integer FrameMargin = 0;
    static constexpr Integer FrameSize = 0;
    static constexpr TPenStyle FrameStyle = psSolid;
    static constexpr Integer RoundedSize = 0;
};

// The colours of the box behind an item of a level or a range: clDefault
// takes the frame's own.
struct TTagColorItemDefaults
{
    static constexpr TColor BackColor = clDefault;
    static constexpr TColor FrameColor = clDefault;
};

struct TTagCustomScaleItemDefaults
{
    static constexpr Int64 ValueFrom = 0;
    static constexpr Int64 ValueTo = 0;
    static constexpr TColor BackColor = clDefault;
    static constexpr TColor FrameColor = clDefault;
};

struct TWordSwarmLoadingDefaults
{
    static constexpr Int64 ValuesGreaterThan = 0;
    static constexpr bool AlphaSort = true;
    static constexpr bool LowerCase = false;
    static constexpr Integer MaxItemsCount = 64;
    static constexpr char16_t Separator = u';';
    static constexpr bool SkipFirstRow = false;
    static constexpr Integer ColCaption = 0;
    static constexpr Integer ColValue = 1;
    static constexpr Integer ColHint = -1;
    static constexpr Integer ColTag = -1;
    static constexpr Integer ColData = -1;
};
