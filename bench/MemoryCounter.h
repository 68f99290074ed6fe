// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Heap bytes in use and their peak, counted by the benchmark program's own
// malloc family (MemoryCounter.cpp), so that Qt's string data counts as well
// as C++ objects. A block counts with its usable size plus one word of chunk
// header. Not available in sanitizer builds (the sanitizers own malloc).
#include <cstdint>

namespace wsbench {

bool HeapCounting();
int64_t HeapInUse();
int64_t HeapPeak();
// Starts a new peak from the bytes in use now.
void ResetHeapPeak();

} // namespace wsbench
