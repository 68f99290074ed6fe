// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Enumerations, the per-label metrics record, the page number box and the
// text comparison of the keyword index.
//
// Sections: enumerations - TKSGuideMetrics - TKSPageBox - same-text comparison
#include "framework/core/Classes.h"
#include "framework/core/Geometry.h"
#include "framework/core/Types.h"

// ---------------------------------------------------------------- enumerations

// Where the label band stands.
enum TKSLabelsPosition { tlpTop, tlpLeft, tlpRight };

// How page numbers are drawn.
enum TKSPageNumberStyle { pnsTabs, pnsButtons };

// ---------------------------------------------------------------- TKSGuideMetrics

// One label of the index: its measured text, its place, and what it stands for.
class TKSGuideMetrics : public TObject
{
public:
    // Measured size of the caption (a one-character caption gets the size of
    // "gM", so single letters have equal cells).
    TSize TextSize;
    // Where the caption is drawn.
    TRect TextRect;
    // Background and frame box; also the label's hit and repaint area.
    TRect FrameRect;
    // False when label checking found no item for the label (grey text).
    bool Enabled = false;
    // What item captions must begin with to belong to the label; empty: all.
    String Prefix;
    // Drawn, but never hovered or chosen.
    bool Separator = false;
};

// ---------------------------------------------------------------- TKSPageBox

// One page number box as painted and hit-tested (TKeyShelf::TPageBox).
struct TKSPageBox
{
    Integer Page = 0; // zero-based
    TRect Box;
};

// ---------------------------------------------------------------- same-text comparison

// Labels, prefixes and item captions compare case-insensitively for the
// letters a to z only; every other character, accented letters included,
// must match exactly.
constexpr char16_t KSFold(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// Equal under the comparison above.
bool KSSameText(const String &A, const String &B);
// Text begins with Prefix under the comparison above (an empty prefix
// begins everything).
bool KSStartsWith(const String &Text, const String &Prefix);
