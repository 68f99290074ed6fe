// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Points, sizes and rectangles in client pixels. Rectangles are half-open:
// a point is inside when Left <= X < Right and Top <= Y < Bottom.
#include "framework/core/Types.h"

struct TPoint
{
    Integer X = 0;
    Integer Y = 0;
    constexpr bool operator==(const TPoint &) const = default;
};

struct TSize
{
    Integer cx = 0;
    Integer cy = 0;
    constexpr bool operator==(const TSize &) const = default;
};

struct TRect
{
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;

    constexpr Integer Width() const { return Right - Left; }
    constexpr Integer Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr bool operator==(const TRect &) const = default;
};

constexpr TPoint Point(Integer x, Integer y) { return {x, y}; }
constexpr TRect Rect(Integer l, Integer t, Integer r, Integer b) { return {l, t, r, b}; }
constexpr TRect Bounds(Integer l, Integer t, Integer w, Integer h) { return {l, t, l + w, t + h}; }

bool PtInRect(const TRect &r, const TPoint &p);
bool IsRectEmpty(const TRect &r);
bool EqualRect(const TRect &a, const TRect &b);
void InflateRect(TRect &r, Integer dx, Integer dy);
void OffsetRect(TRect &r, Integer dx, Integer dy);
// Both return false and give an empty rectangle (all zero) when the result is empty.
bool IntersectRect(TRect &dst, const TRect &a, const TRect &b);
bool UnionRect(TRect &dst, const TRect &a, const TRect &b);
