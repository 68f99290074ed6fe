// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TWaylineLabel: a label that shows a path (a breadcrumb trail). Caption is
// split at PathDelimiter into segments; each segment is drawn on its own,
// with WaylineDelimiter's look between neighbours:
//
//   "a" (blanks around it ignored, any case)  a small filled arrow
//   one of the guillemets « » ‹ ›             that glyph, 5 points larger
//   anything else                             the text itself
//
// The delimiter's width in the label's font is the gap kept between two
// segments. The segment under the mouse is drawn in HoverStyle and
// HoverColor with HoverCursor; a left click on it raises OnPathClick with the
// path up to that segment (closing delimiter included) and its rectangle.
// Right-to-left BiDi modes lay the segments out from the right edge and
// mirror the arrow and the guillemets. An empty PathDelimiter makes the
// control a plain label.
//
// With AutoSize the control takes the width of the laid-out segments and
// delimiters, so that nothing drawn is cut off at its edge.
//
// Keyboard, opt in with TabStop: Left / Right move between the segments
// (mirrored right to left), Home / End to the first / last, Enter (or
// Space) clicks the current one; the current segment is the hovered one.
// Assistive technology sees the segments as links whose press clicks them
// (WaylineKeyboard.cpp).
//
// Segment rectangles are computed by RebuildSegments, which runs once the
// control has a parent and is not loading: after Loaded, on resizing, on
// getting a parent and on every change of Caption, Font, BiDi mode,
// delimiters or hover style. Such a change while the label has no parent
// drops the segments until it has one again.
#include "components/wayline/WaylineDefaults.h"
#include "framework/controls/Accessibility.h"
#include "framework/controls/Controls.h"
#include "framework/controls/PartTracker.h"
#include <vector>

using TWaylineClickEvent = std::function<void(TObject *Sender, const String &Path, const TRect &aRect)>;

class TWaylineLabel : public TCustomLabel, public TAccessibleParts
{
public:
    explicit TWaylineLabel(TComponent *AOwner);
    ~TWaylineLabel() override;

    // ---- published
    // Separator of the path parts inside Caption; empty: a plain label.
    const String &PathDelimiter() const { return pathDelimiter_; }
    void SetPathDelimiter(const String &value);
    // What is drawn between two segments (see the header comment).
    const String &WaylineDelimiter() const { return waylineDelimiter_; }
    void SetWaylineDelimiter(const String &value);
    // Colour of the drawn delimiter; clNone: the current text colour.
    TColor WaylineColor() const { return waylineColor_; }
    void SetWaylineColor(TColor value);
    // Text colour of the hovered segment; clNone: unchanged.
    TColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(TColor value) { hoverColor_ = value; }
    TCursor HoverCursor() const { return hoverCursor_; }
    void SetHoverCursor(TCursor value) { hoverCursor_ = value; }
    // Font style of the hovered segment; starts as the font's style plus
    // fsUnderline.
    TFontStyles HoverStyle() const { return hoverStyle_; }
    void SetHoverStyle(TFontStyles value);
    TWaylineClickEvent OnPathClick() const { return onPathClick_; }
    void SetOnPathClick(TWaylineClickEvent h) { onPathClick_ = std::move(h); }

    // ---- segments
    // The text of segment Index; empty outside the list; the whole Caption
    // when PathDelimiter is empty.
    String Segments(Integer Index) const;
    Integer SegmentCount() const { return static_cast<Integer>(segments_.size()); }
    // The rectangle of segment Index in client coordinates (top and bottom
    // those of the client area); empty outside the list.
    TRect SegmentRect(Integer Index) const;
    // The hovered segment, -1 for none.
    Integer HoverIndex() const { return hover_.Hot(); }

    // Splits Caption and lays the segments out; repaints when Repaint.
    virtual void RebuildSegments(bool Repaint);
    // Drops every segment and ends the hover state (restoring the cursor).
    void ClearSegments();
    // The first segment holding the point (right and bottom edges outside),
    // -1 for none.
    Integer SegmentAt(Integer X, Integer Y) const;
    // Changes the hovered segment (any negative index: none), switching the
    // cursor between HoverCursor and the one it replaced, and repaints.
    void SetHoverIndex(Integer Index);
    // Segments 0..Index, each followed by PathDelimiter; empty for an index
    // outside the list; Caption when PathDelimiter is empty.
    String PathTo(Integer Index) const;

    void Loaded() override;
    // Changes made while the label had no parent could not be laid out; a
    // new parent lays the segments out afresh.
    void SetParent(TWinControl *AParent) override;

    // ---- keyboard and accessibility
    // What a click on segment Index does: it becomes the hovered segment,
    // then OnPathClick. Empty segments and indexes outside the list do
    // nothing.
    void ClickSegment(Integer Index);
    String AccessibleName() const override { return Caption(); }
    Integer AccessiblePartCount() const override;
    bool GetAccessiblePart(Integer Index, TAccessiblePart &Part) const override;
    Integer AccessibleFocusPart() const override;
    bool AccessiblePress(Integer Index) override;

protected:
    void DoDrawText(TRect &Rect, Cardinal Flags) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void Resize() override;
    void CMTextChanged() override;
    void CMFontChanged() override;
    void CMBiDiModeChanged(Integer WParam) override;
    void CMMouseLeave() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    bool GetFocusRect(TRect &Rect) override;
    // Raises OnPathClick for the hovered segment (the mouse's press and the
    // keyboard's click both end here).
    void PathClick();

private:
    struct Segment
    {
        String Text;
        TRect Rect;
    };
    enum class DelimiterMode { Text, Arrow, Glyph };

    // Width of the laid-out path in the current font: every part plus the
    // delimiter gap after each delimited part (the extent alignment uses).
    Int64 pathWidth();
    DelimiterMode delimiterMode(bool rightToLeft, QChar &glyph) const;
    // The segments with text (what is drawn and can be reached), in order.
    std::vector<Integer> shownSegments() const;
    // The number of segment Index among the accessible parts, or -1.
    Integer accessiblePartOf(Integer Index) const;
    void drawDelimiter(const TRect &segment, DelimiterMode mode, QChar glyph, Integer delimiterWidth,
                       bool rightToLeft);

    std::vector<Segment> segments_;
    String pathDelimiter_ = TWaylineDefaults::PathDelimiter.toString();
    String waylineDelimiter_ = TWaylineDefaults::WaylineDelimiter.toString();
    TColor waylineColor_ = TWaylineDefaults::WaylineColor;
    TColor hoverColor_ = TWaylineDefaults::HoverColor;
    TCursor hoverCursor_ = TWaylineDefaults::HoverCursor;
    TFontStyles hoverStyle_;
    // The hovered segment, which is also the keyboard's; its cursor.
    TPartTracker<Integer> hover_{*this, -1};
    bool updating_ = false;
    TAlignment lastAlignment_ = taLeftJustify;
    TWaylineClickEvent onPathClick_;
};

// Registers TWaylineLabel for form files. Idempotent.
void RegisterWaylineClasses();
