// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Painting nobody watches while it happens, such as an exported picture
// painted band by band: there is no flicker to hide, so a control draws
// straight onto the target instead of through a bitmap of its own (which
// would cost a bitmap of the whole control for every band).
//
//   { TUnwatchedPaint unwatched; ... paint ... }   // PaintIsUnwatched() inside
//
// The scope holds for the thread that opens it; scopes nest.

class TUnwatchedPaint
{
public:
    TUnwatchedPaint();
    ~TUnwatchedPaint();
    TUnwatchedPaint(const TUnwatchedPaint &) = delete;
    TUnwatchedPaint &operator=(const TUnwatchedPaint &) = delete;
};

// True inside a TUnwatchedPaint scope of the calling thread.
bool PaintIsUnwatched();
