// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TPanel, TSplitter and TBevel.
//
// Sections: 3D frames - TCustomPanel - TSplitter - TBevel
#include "framework/controls/ExtCtrls.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/DrawText.h"
#include <algorithm>

// ---------------------------------------------------------------- 3D frames

namespace {
void fillStrip(TCanvas *canvas, TColor color, const TRect &r)
{
    // Empty or inverted rectangles are skipped. Frame3D relies on this when a ring's strips
    // collapse in a thin rectangle.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
}

// The colours of a bevel cut: its top-left and bottom-right sides.
void bevelColors(TBevelCut cut, TColor &top, TColor &bottom)
{
    // A lowered cut swaps the colours, giving a shadow on the top-left and a highlight on the
    // bottom-right.
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}
} // namespace

// Draws up to width one-pixel rings and shrinks rect by one pixel on each side per ring. rect is
// left as the inside of the frame so that callers can nest frames. For example, rect 0,0,10,10
// with width 2 ends as 2,2,8,8. The loop stops early once the rectangle is empty.
void Frame3D(TCanvas *canvas, TRect &rect, TColor topColor, TColor bottomColor, Integer width)
{
    // Each ring: the top row and left column (less their far ends) in the
    // top colour, the right column and bottom row in the bottom colour.
    for (; width > 0 && rect.Right > rect.Left && rect.Bottom > rect.Top; --width) {
        const TRect &r = rect;
        fillStrip(canvas, topColor, TRect{r.Left, r.Top, r.Right - 1, r.Top + 1});
        fillStrip(canvas, topColor, TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1});
        fillStrip(canvas, bottomColor, TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
        fillStrip(canvas, bottomColor, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
        InflateRect(rect, -1, -1);
    }
}

// ---------------------------------------------------------------- TCustomPanel

TCustomPanel::TCustomPanel(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable, csParentBackground});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    if (value == bevelOuter_)
        return;
    bevelOuter_ = value;
    changedFrame();
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    if (value == bevelInner_)
        return;
    bevelInner_ = value;
    changedFrame();
}

void TCustomPanel::SetBevelWidth(Integer value)
{
    // A bevel is at least 1 pixel wide and a border at least 0. Clamped values equal to the
    // current one change nothing.
    value = std::max(1, value);
    if (value == bevelWidth_)
        return;
    bevelWidth_ = value;
    changedFrame();
}

void TCustomPanel::SetBorderWidth(Integer value)
{
    value = std::max(0, value);
    if (value == borderWidth_)
        return;
    borderWidth_ = value;
    changedFrame();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    changedFrame();
}

void TCustomPanel::SetBevelKind(TBevelKind value)
{
    if (value == bevelKind_)
        return;
    bevelKind_ = value;
    changedFrame();
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment value)
{
    if (value == verticalAlignment_)
        return;
    verticalAlignment_ = value;
    Invalidate();
}

void TCustomPanel::SetShowCaption(bool value)
{
    if (value == showCaption_)
        return;
    showCaption_ = value;
    Invalidate();
}

// The pixel count must match the rings Paint draws: 1 for a single border, 2 for a bevel kind, and
// BevelWidth for each bevel that is not bvNone, plus BorderWidth. For example, bsSingle with
// border 2 and only a raised outer bevel of width 1 gives 1 + 2 + 1 = 4.
Integer TCustomPanel::frameWidth() const
{
    Integer w = borderWidth_;
    if (borderStyle_ == bsSingle)
        ++w;
    if (bevelKind_ != bkNone)
        w += 2;
    if (bevelOuter_ != bvNone)
        w += bevelWidth_;
    if (bevelInner_ != bvNone)
        w += bevelWidth_;
    return w;
}

// Every frame setting changes frameWidth and so the client area that AdjustClientRect reports, so
// children are realigned before repainting.
void TCustomPanel::changedFrame()
{
    Realign();
    Invalidate();
}

// Shrinks the client area by the frame on all sides, so aligned children sit inside the bevels and
// border.
void TCustomPanel::AdjustClientRect(TRect &rect)
{
    TCustomControl::AdjustClientRect(rect);
    const Integer w = frameWidth();
    InflateRect(rect, -w, -w);
}

void TCustomPanel::CMTextChanged()
{
    TCustomControl::CMTextChanged();
    Invalidate();
}

// The rings are drawn from the outside in, in the order frameWidth counts them: single border,
// bevel kind, outer bevel, border, inner bevel. Each Frame3D call leaves r inside what it drew.
void TCustomPanel::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle)
        Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    switch (bevelKind_) {
    case bkTile:
    case bkSoft:
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        // For bkSoft the inner ring's bottom-right is the face colour instead of the shadow.
        Frame3D(c, r, clBtnHighlight, bevelKind_ == bkSoft ? clBtnFace : clBtnShadow, 1);
        break;
    case bkFlat:
        Frame3D(c, r, clBtnShadow, clBtnShadow, 1);
        // The second ring of bkFlat is in the panel's own colour, which keeps the 2 pixels
        // frameWidth reserves for a bevel kind.
        Frame3D(c, r, Color(), Color(), 1);
        break;
    case bkNone:
        break;
    }
    TColor top, bottom;
    if (bevelOuter_ != bvNone) {
        bevelColors(bevelOuter_, top, bottom);
        Frame3D(c, r, top, bottom, bevelWidth_);
    }
    // The border between the bevels is the panel's colour, or the parent's
    // background showing through.
    if (ParentBackground())
        InflateRect(r, -borderWidth_, -borderWidth_);
    else
        Frame3D(c, r, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        bevelColors(bevelInner_, top, bottom);
        Frame3D(c, r, top, bottom, bevelWidth_);
    }
    if (showCaption_ && !Caption().isEmpty()) {
        // The flags are picked by the numeric values of alignment_ and verticalAlignment_, so
        // their order must follow those enums.
        static constexpr Cardinal horz[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
        static constexpr Cardinal vert[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
        c->SetFont(Font());
        c->Brush()->SetStyle(bsClear);
        // A disabled panel draws its caption in grey text. The font was just copied onto the
        // canvas, so the control's own font keeps its colour.
        if (!Enabled())
            c->Font()->SetColor(clGrayText);
        DrawText(c, Caption(), r,
                 DrawTextBiDiModeFlags(DT_EXPANDTABS | DT_SINGLELINE | horz[alignment_] |
                                       vert[verticalAlignment_]));
    }
}

// ---------------------------------------------------------------- TSplitter

TSplitter::TSplitter(TComponent *AOwner) : TGraphicControl(AOwner)
{
    // A new splitter is a 3-pixel bar docked to the left edge with the horizontal split pointer.
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool value)
{
    if (value == beveled_)
        return;
    beveled_ = value;
    Invalidate();
}

void TSplitter::SetMinSize(Integer value)
{
    // MinSize is kept at 1 or more. applySize uses it as the smallest size it sets other than 0.
    minSize_ = std::max(1, value);
}

// Finds the control this splitter resizes: a visible sibling with the same alignment whose facing
// edge, including its margin when it aligns with margins, touches the splitter. For example, with
// alLeft, a control at Left 0 with Width 100 matches a splitter at Left 100.
TControl *TSplitter::ResizeControl() const
{
    TWinControl *p = Parent();
    // Client, custom and unaligned splitters have no side to resize, so dragging them does
    // nothing.
    if (!p || Align() == alNone || Align() == alClient || Align() == alCustom)
        return nullptr;
    for (Integer i = 0; i < p->ControlCount(); ++i) {
        TControl *c = p->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        const bool m = c->AlignWithMargins();
        TMargins *mg = c->Margins();
        switch (Align()) {
        case alLeft:
            if (c->Left() + c->Width() + (m ? mg->Right() : 0) == Left())
                return c;
            break;
        case alRight:
            if (c->Left() - (m ? mg->Left() : 0) == Left() + Width())
                return c;
            break;
        case alTop:
            if (c->Top() + c->Height() + (m ? mg->Bottom() : 0) == Top())
                return c;
            break;
        case alBottom:
            if (c->Top() - (m ? mg->Top() : 0) == Top() + Height())
                return c;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

// Needs a parent, which MouseDown guarantees by finding dragControl_ first. The result is the
// parent's inner length less the margins of every control on the same axis, less the sizes of all
// of them but control (the splitter included), less MinSize. For example, width 500 with no
// padding, a 3-pixel splitter, another 100-pixel left panel and MinSize 30 gives 500 - 3 - 100 -
// 30 = 367.
Integer TSplitter::maxSize(TControl *control) const
{
    TWinControl *p = Parent();
    const bool horz = horizontal();
    Integer avail = horz ? p->ClientWidth() - p->Padding()->Left() - p->Padding()->Right()
                         : p->ClientHeight() - p->Padding()->Top() - p->Padding()->Bottom();
    // Everything else aligned along the same axis keeps its size; the
    // client-aligned rest keeps at least MinSize.
    for (Integer i = 0; i < p->ControlCount(); ++i) {
        TControl *c = p->Controls(i);
        if (!c->Visible())
            continue;
        const TAlign a = c->Align();
        const bool along = horz ? (a == alLeft || a == alRight) : (a == alTop || a == alBottom);
        if (!along)
            continue;
        const bool m = c->AlignWithMargins();
        TMargins *mg = c->Margins();
        const Integer margins = !m ? 0 : horz ? mg->Left() + mg->Right() : mg->Top() + mg->Bottom();
        avail -= margins;
        if (c != control)
            avail -= horz ? c->Width() : c->Height();
    }
    return std::max(0, avail - minSize_);
}

void TSplitter::applySize(Integer newSize)
{
    TControl *c = dragControl_;
    if (!c)
        return;
    const Integer limit = maxSize(c);
    if (newSize > limit)
        newSize = limit;
    // Sizes below MinSize become MinSize. With AutoSnap, a size below half of MinSize collapses to
    // 0 instead: with MinSize 30, 10 becomes 0 and 20 becomes 30.
    if (newSize < minSize_)
        newSize = autoSnap_ && newSize < minSize_ / 2 ? 0 : minSize_;
    bool accept = true;
    // The handler sees the clamped size and can cancel the resize by clearing accept.
    if (onCanResize_)
        onCanResize_(this, newSize, accept);
    if (!accept)
        return;
    if (horizontal())
        c->SetWidth(newSize);
    else
        c->SetHeight(newSize);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    // The control is chosen once per press and kept until the left button is released.
    dragControl_ = ResizeControl();
    if (!dragControl_)
        return;
    // The press point and the control's size are stored in parent coordinates. MouseMove measures
    // its delta against them.
    dragStart_ = horizontal() ? Left() + X : Top() + Y;
    startSize_ = horizontal() ? dragControl_->Width() : dragControl_->Height();
}

void TSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    // Resizing needs a control found at press, the left button held, and a resize style other than
    // rsNone.
    if (!dragControl_ || !Shift.Contains(ssLeft) || resizeStyle_ == rsNone)
        return;
    // The splitter moves with the control, so positions are taken in the
    // parent's coordinates.
    const Integer pos = horizontal() ? Left() + X : Top() + Y;
    Integer delta = pos - dragStart_;
    // For right and bottom splitters, moving toward the parent's far edge shrinks the control, so
    // the delta is negated.
    if (Align() == alRight || Align() == alBottom)
        delta = -delta;
    applySize(startSize_ + delta);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !dragControl_)
        return;
    // Only a drag that found a control ends here and raises onMoved_, once per release.
    dragControl_ = nullptr;
    if (onMoved_)
        onMoved_(this);
}

void TSplitter::BoundsChanged(bool sizeChanged)
{
    TGraphicControl::BoundsChanged(sizeChanged);
    // The pointer shows the direction the splitter moves in.
    if (Cursor() == crHSplit || Cursor() == crVSplit)
        SetCursor(horizontal() ? crHSplit : crVSplit);
}

void TSplitter::Paint()
{
    TCanvas *c = Canvas();
    const TRect client = ClientRect();
    fillStrip(c, Color(), client);
    if (!beveled_)
        return;
    // A raised ridge: a light frame and, one pixel up and left, a dark one.
    TRect r = client;
    // The rectangle is narrowed across the bar by one pixel and lengthened along it by two on each
    // end.
    if (horizontal())
        InflateRect(r, -1, 2);
    else
        InflateRect(r, 2, -1);
    // The light frame is drawn 1 pixel down and right of that rectangle, and the dark one 1 pixel
    // up and left.
    OffsetRect(r, 1, 1);
    TRect light = r;
    Frame3D(c, light, clBtnHighlight, clBtnHighlight, 1);
    OffsetRect(r, -2, -2);
    TRect dark = r;
    Frame3D(c, dark, clBtnShadow, clBtnShadow, 1);
}

// ---------------------------------------------------------------- TBevel

TBevel::TBevel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value)
{
    if (value == shape_)
        return;
    shape_ = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas *c = Canvas();
    // Lowered bevels put the shadow first and the highlight second; raised ones swap them.
    const TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    const Integer w = Width(), h = Height();
    switch (shape_) {
    case bsBox: {
        TRect r = ClientRect();
        // The whole client area gets one ring, shadow or highlight on the top-left and the other
        // colour on the bottom-right.
        Frame3D(c, r, c1, c2, 1);
        break;
    }
    case bsFrame: {
        // Two interleaved frames give an etched (or embossed) line.
        TRect outer{0, 0, w - 1, h - 1};
        Frame3D(c, outer, c1, c1, 1);
        TRect inner{1, 1, w, h};
        Frame3D(c, inner, c2, c2, 1);
        break;
    }
    case bsTopLine:
        // Each line shape is 2 pixels thick, first colour then second, along the named edge.
        fillStrip(c, c1, TRect{0, 0, w, 1});
        fillStrip(c, c2, TRect{0, 1, w, 2});
        break;
    case bsBottomLine:
        fillStrip(c, c1, TRect{0, h - 2, w, h - 1});
        fillStrip(c, c2, TRect{0, h - 1, w, h});
        break;
    case bsLeftLine:
        fillStrip(c, c1, TRect{0, 0, 1, h});
        fillStrip(c, c2, TRect{1, 0, 2, h});
        break;
    case bsRightLine:
        fillStrip(c, c1, TRect{w - 2, 0, w - 1, h});
        fillStrip(c, c2, TRect{w - 1, 0, w, h});
        break;
    // A spacer only takes up room and paints nothing.
    case bsSpacer:
        break;
    }
}
