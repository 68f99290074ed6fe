// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TTrackBar: a slider over a range of whole numbers (a QSlider).
//
// - Position stays within Min .. Max; Min and Max push each other along
//   when one passes the other. While the form is being loaded nothing is
//   clamped yet (Max may come after Position); Loaded settles the values.
// - OnChange follows every change of Position, from the user (mouse, wheel,
//   keys) and from code alike, but not while the form is being loaded.
// - A vertical track bar has Min at the top. Changing Orientation outside
//   loading swaps Width and Height.
// - Frequency is the distance between tick marks, TickMarks the side(s)
//   they stand on; ThumbLength the thumb's size across the track.
// - PositionToolTip shows the position beside the thumb while the user
//   drags it; ShowSelRange marks SelStart .. SelEnd on the track.
//
// Sections: enumerations - TTrackBar
#include "framework/controls/WinControl.h"
#include <memory>

class QSlider;

// ---------------------------------------------------------------- enumerations

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TPositionToolTip { ptNone, ptTop, ptLeft, ptBottom, ptRight };

// ---------------------------------------------------------------- TTrackBar

class TTrackBar : public TWinControl
{
public:
    explicit TTrackBar(TComponent *AOwner);
    ~TTrackBar() override;

    Integer Min() const { return min_; }
    void SetMin(Integer value);
    Integer Max() const { return max_; }
    void SetMax(Integer value);
    Integer Position() const { return position_; }
    void SetPosition(Integer value);
    // Step of Page Up / Page Down and of clicks on the track (at least 1).
    Integer PageSize() const { return pageSize_; }
    void SetPageSize(Integer value);
    // Step of the arrow keys (at least 1).
    Integer LineSize() const { return lineSize_; }
    void SetLineSize(Integer value);
    // A tick every Frequency positions (at least 1).
    Integer Frequency() const { return frequency_; }
    void SetFrequency(Integer value);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark value);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation value);
    // Pixels across the track (at least 4).
    Integer ThumbLength() const { return thumbLength_; }
    void SetThumbLength(Integer value);
    TPositionToolTip PositionToolTip() const { return positionToolTip_; }
    void SetPositionToolTip(TPositionToolTip value) { positionToolTip_ = value; }
    bool ShowSelRange() const { return showSelRange_; }
    void SetShowSelRange(bool value);
    Integer SelStart() const { return selStart_; }
    void SetSelStart(Integer value);
    Integer SelEnd() const { return selEnd_; }
    void SetSelEnd(Integer value);

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }

    QSlider *Slider() const;
    // The thumb's rectangle in client coordinates.
    TRect ThumbRect() const;

    void Loaded() override;

protected:
    // Raises OnChange.
    virtual void Changed();

private:
    class SliderWidget;
    class ThumbStyle;
    // Gives the slider the stored range, position and steps.
    void applyToSlider();
    void widgetValueChanged(int value);
    void showPositionTip();

    std::unique_ptr<QObject> receiver_;
    ThumbStyle *thumbStyle_ = nullptr; // child of the slider
    Integer min_ = 0, max_ = 10, position_ = 0;
    Integer pageSize_ = 2, lineSize_ = 1, frequency_ = 1;
    TTickMark tickMarks_ = tmBottomRight;
    TTrackBarOrientation orientation_ = trHorizontal;
    Integer thumbLength_ = 20;
    TPositionToolTip positionToolTip_ = ptNone;
    bool showSelRange_ = true;
    Integer selStart_ = 0, selEnd_ = 0;
    bool syncing_ = false;
    TNotifyEvent onChange_;
};
