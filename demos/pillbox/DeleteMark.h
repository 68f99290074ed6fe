// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The delete mark: a 10 x 10 grey diagonal cross on a transparent ground,
// as a 32-bit bitmap with an alpha channel.
#include "framework/graphics/Bitmap.h"
#include <memory>

std::unique_ptr<TBitmap> CreateDeleteMark();
