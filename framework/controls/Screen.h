// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TScreen: the desktop: its size, its fixed 96 pixels per inch, the
// application-wide cursor (Screen->SetCursor(crHourGlass) overrides every
// control's cursor until it is set back to crDefault) and the desktop fonts.
#include "framework/core/Geometry.h"
#include "framework/graphics/Font.h"

class QCursor;

class TScreen : public TComponent
{
public:
    TScreen();
    ~TScreen() override;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    Integer Width() const;
    Integer Height() const;
    static constexpr Integer PixelsPerInch() { return 96; }
    // The desktop's icon and menu fonts (Segoe UI 9 points).
    TFont *IconFont() { return &iconFont_; }
    TFont *MenuFont() { return &menuFont_; }
    TFont *HintFont() { return &hintFont_; }

private:
    TCursor cursor_ = crDefault;
    TFont iconFont_, menuFont_, hintFont_;
};

extern TScreen *Screen;

// The Qt cursor of a cursor constant (crDefault gives the arrow).
QCursor CursorToQt(TCursor cursor);
