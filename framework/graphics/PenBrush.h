// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TPen and TBrush: the outline and fill settings of a canvas, each with a
// change notice.
#include "framework/core/Classes.h"
#include "framework/core/Colors.h"
#include "framework/core/UITypes.h"

enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

class TPen : public TPersistent
{
public:
    TPen() = default;
    void Assign(TPersistent *Source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // Width in pixels; values below 1 draw as 1.
    Integer Width() const { return width_; }
    void SetWidth(Integer value);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value);
    // Only pmCopy, pmNot, pmXor and pmNop are honoured; the rest draw as pmCopy.
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode value);

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    void Changed();
    TColor color_ = clBlack;
    Integer width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    TNotifyEvent onChange_;
};

class TBrush : public TPersistent
{
public:
    TBrush() = default;
    void Assign(TPersistent *Source) override;

    TColor Color() const { return color_; }
    // Setting a colour while the style is bsClear makes the brush solid.
    void SetColor(TColor value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value);

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    void Changed();
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TNotifyEvent onChange_;
};
