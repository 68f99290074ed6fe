// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The program's pseudo-random numbers: one linear congruential generator
// with a 32-bit seed. Randomize seeds it from the clock; setting RandSeed
// replays a sequence exactly, which tests rely on. Like the rest of the
// framework it belongs to the GUI thread.
#include "framework/core/Types.h"

// 0 <= result < Range; 0 when Range is 0 or less.
Integer Random(Integer Range);
// 0 <= result < 1.
long double Random();
// Seeds the generator from the clock.
void Randomize();

// The generator's state; each draw advances it.
Integer RandSeed();
void SetRandSeed(Integer Seed);
