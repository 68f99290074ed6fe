// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Geometry.h"
#include <algorithm>

bool PtInRect(const TRect &r, const TPoint &p)
{
    // Half-open test: Rect(0, 0, 10, 10) contains (0, 0) and (9, 9) but not (10, 5) or (5, 10).
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// Zero or negative width or height counts as empty, so Rect(5, 0, 5, 10) is empty even though it
// is not all zero.
bool IsRectEmpty(const TRect &r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool EqualRect(const TRect &a, const TRect &b) { return a == b; }

void InflateRect(TRect &r, Integer dx, Integer dy)
{
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
}

void OffsetRect(TRect &r, Integer dx, Integer dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

bool IntersectRect(TRect &dst, const TRect &a, const TRect &b)
{
    // The overlap takes the larger left and top and the smaller right and bottom: (0,0,10,10) and
    // (5,5,20,20) give (5,5,10,10).
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(r)) {
        dst = TRect{};
        return false;
    }
    dst = r;
    return true;
}

bool UnionRect(TRect &dst, const TRect &a, const TRect &b)
{
    // An empty input does not stretch the result; only the other rectangle is kept.
    if (IsRectEmpty(a))
        dst = b;
    else if (IsRectEmpty(b))
        dst = a;
    else
        dst = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom)};
    if (IsRectEmpty(dst)) {
        dst = TRect{};
        return false;
    }
    return true;
}
