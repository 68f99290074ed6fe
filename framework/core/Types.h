// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Basic scalar types of the component model. Strings are UTF-16 (QString),
// so lengths, positions and character tests count 16-bit units.
#include <QString>
#include <cstdint>

using Integer = int32_t;
using Int64 = int64_t;
using Cardinal = uint32_t;
using Word = uint16_t;
using Byte = uint8_t;
using String = QString;
using WideChar = QChar;

// Colour: blue, green, red in the low three bytes; a negative value is a
// system colour (0x80000000 | index). See Colors.h for the names.
using TColor = int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
