// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Random.h"
#include <chrono>

namespace {

// Plain data, so that it is ready before any static initialiser draws.
uint32_t seed = 0;

// One step of the generator: seed * 134775813 + 1 modulo 2^32.
uint32_t next()
{
    seed = seed * 0x08088405u + 1u;
    return seed;
}

} // namespace

Integer Random(Integer Range)
{
    const uint32_t r = next();
    if (Range <= 0)
        return 0;
    // The high bits of the product are the better-mixed ones.
    return static_cast<Integer>((uint64_t(r) * uint32_t(Range)) >> 32);
}

long double Random()
{
    return static_cast<long double>(next()) / 4294967296.0L;
}

void Randomize()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    const uint64_t mixed = uint64_t(wall) ^ (uint64_t(tick) << 17) ^ (uint64_t(tick) >> 13);
    seed = static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

Integer RandSeed()
{
    return static_cast<Integer>(seed);
}

void SetRandSeed(Integer Seed)
{
    seed = static_cast<uint32_t>(Seed);
}
