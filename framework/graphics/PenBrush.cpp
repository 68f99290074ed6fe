// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/PenBrush.h"

// ---------------------------------------------------------------- TPen

void TPen::Assign(TPersistent *Source)
{
    // Another pen's colour, width, style and mode are copied together with one change notice; any
    // other source goes to TPersistent::Assign.
    if (auto *p = dynamic_cast<TPen *>(Source)) {
        if (p == this)
            return;
        // Settings already equal return without Changed, so copying an identical pen notifies no
        // one.
        if (color_ == p->color_ && width_ == p->width_ && style_ == p->style_ && mode_ == p->mode_)
            return;
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        mode_ = p->mode_;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TPen::SetColor(TColor value)
{
    // Each setter notifies only when the value really changes.
    if (value == color_)
        return;
    color_ = value;
    Changed();
}

void TPen::SetWidth(Integer value)
{
    if (value == width_)
        return;
    width_ = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    Changed();
}

void TPen::SetMode(TPenMode value)
{
    if (value == mode_)
        return;
    mode_ = value;
    Changed();
}

void TPen::Changed()
{
    // With no handler set, a change is silent.
    if (onChange_)
        onChange_(this);
}

// ---------------------------------------------------------------- TBrush

void TBrush::Assign(TPersistent *Source)
{
    if (auto *b = dynamic_cast<TBrush *>(Source)) {
        if (b == this)
            return;
        // As with pens, an identical brush is not copied and raises no notice.
        if (color_ == b->color_ && style_ == b->style_)
            return;
        color_ = b->color_;
        style_ = b->style_;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor value)
{
    // A clear brush goes on even for the same colour: a white clear brush given clWhite becomes
    // solid and notifies.
    if (value == color_ && style_ != bsClear)
        return;
    color_ = value;
    if (style_ == bsClear)
        style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == style_)
        return;
    // Changing the style keeps the colour.
    style_ = value;
    Changed();
}

void TBrush::Changed()
{
    if (onChange_)
        onChange_(this);
}
