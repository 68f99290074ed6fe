// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "demos/pillbox/DeleteMark.h"

namespace {

constexpr Integer MarkSize = 10;

// The cross, row by row from the top: '#' opaque, '.' transparent.
constexpr const char *Shape[MarkSize] = {
    "..........", //
    ".##....##.", //
    ".###..###.", //
    "..######..", //
    "...####...", //
    "...####...", //
    "..######..", //
    ".###..###.", //
    ".##....##.", //
    "..........", //
};

// The grey of an opaque pixel: mostly 112, the arm ends and the lower half
// shaded a little to smooth the diagonals.
uint32_t greyAt(Integer row, Integer col)
{
    const bool outer = col == 1 || col == MarkSize - 2;
    switch (row) {
    case 1:
        return outer ? 153 : 115;
    case 8:
        return outer ? 140 : 107;
    case 5:
        return 107;
    case 6:
    case 7:
        return 110;
    default:
        return 112;
    }
}

} // namespace

std::unique_ptr<TBitmap> CreateDeleteMark()
{
    auto mark = std::make_unique<TBitmap>();
    mark->SetPixelFormat(pf32bit);
    mark->SetAlphaFormat(afDefined);
    mark->SetSize(MarkSize, MarkSize);
    for (Integer row = 0; row < MarkSize; ++row) {
        uint32_t *line = mark->ScanLine(row);
        for (Integer col = 0; col < MarkSize; ++col) {
            const uint32_t g = greyAt(row, col);
            line[col] = Shape[row][col] == '#' ? 0xFF000000u | (g << 16) | (g << 8) | g : 0u;
        }
    }
    return mark;
}
