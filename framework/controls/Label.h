// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TCustomLabel / TLabel: a graphic control showing its Caption.
//
// Drawing protocol: Paint fills the background unless Transparent, then
// calls DoDrawText(rect, flags) with the text flags of the label's settings
// (alignment, layout, word wrap, prefix, BiDi). AutoSize measures by calling
// the same DoDrawText with DT_CALCRECT, so a subclass that draws its own
// text also sizes the label by overriding DoDrawText alone. With GlowSize > 0
// the text is drawn with the glow routine.
#include "framework/controls/GraphicControl.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public TGraphicControl
{
public:
    explicit TCustomLabel(TComponent *AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    void SetAutoSize(bool value) override;
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // Reads True when csOpaque is off.
    bool Transparent() const;
    // Marks Transparent as set, so that form files store it from then on.
    void SetTransparent(bool value);
    bool TransparentSet() const { return transparentSet_; }
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    Integer GlowSize() const { return glowSize_; }
    void SetGlowSize(Integer value);

protected:
    // Draws (or with DT_CALCRECT measures) the label text into Rect in the
    // canvas's font.
    virtual void DoDrawText(TRect &Rect, Cardinal Flags);
    // The text drawn; an empty caption measures as one space.
    virtual String GetLabelText() const { return Caption(); }
    // Resizes to the measured text when AutoSize is on, keeping the edge
    // the alignment anchors.
    virtual void AdjustBounds();
    void Paint() override;
    void Loaded() override;
    void CMTextChanged() override;
    void CMFontChanged() override;
    void CMBiDiModeChanged(Integer WParam) override;
    // Flags of the current settings (alignment, layout, word wrap, prefix, BiDi).
    Cardinal TextFlags() const;

private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    Integer glowSize_ = 0;
    bool transparentSet_ = false;
};

class TLabel : public TCustomLabel
{
public:
    explicit TLabel(TComponent *AOwner) : TCustomLabel(AOwner) {}
};
