// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the path label's layout and painting: splitting a
// caption into its parts, and keeping pixel coordinates in a range that
// no sum of widths can overflow.
#include "framework/core/Types.h"
#include <QStringView>
#include <algorithm>

namespace WaylineDetail {

// Far beyond any visible pixel, yet small enough that a coordinate plus a
// width (both held to it) fits an Integer.
inline constexpr Int64 CoordLimit = Int64(1) << 28;

inline Integer ClampCoord(Int64 v)
{
    return static_cast<Integer>(std::clamp(v, -CoordLimit, CoordLimit));
}

// Calls part(text, delimited) for every part of caption in order: the text
// before each occurrence of delimiter (delimited: true, possibly empty),
// then the rest after the last occurrence unless that is empty. An empty
// delimiter splits nothing: the caption is one undelimited part.
template <class F> void ForEachPart(const String &caption, const String &delimiter, F part)
{
    const QStringView text(caption);
    if (delimiter.isEmpty()) {
        if (!caption.isEmpty())
            part(text, false);
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = caption.indexOf(delimiter, from);
        if (at < 0)
            break;
        part(text.mid(from, at - from), true);
        from = at + delimiter.size();
    }
    if (from < caption.size())
        part(text.mid(from), false);
}

} // namespace WaylineDetail
