// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Rounding and scaling with the component model's arithmetic: Round rounds
// half to even on extended precision (values beyond the 64-bit range
// saturate, NaN gives 0); MulDiv scales through 64 bits and rounds half away
// from zero, as the platform's MulDiv does, giving -1 for a zero denominator
// or a result outside 32 bits.
#include "framework/core/Types.h"

Int64 Round(long double x);
Integer MulDiv(Integer number, Integer numerator, Integer denominator);
// Integer division truncating toward zero is C++'s own '/'.
