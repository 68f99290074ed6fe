// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// libs: WordSwarm::Core
// The text conversions: the StrToInt family, floats, colour names and
// colour values. The first byte chooses how the rest becomes text (UTF-8 or
// raw UTF-16 units); the first eight bytes also make a number for the round
// trips.
//
// Checked: the Def and raising forms agree with the Try forms and raise
// nothing but EConvertError; a 32-bit integer text is a 64-bit one too;
// numbers and colours survive the trip to text and back; a colour name maps
// back to a name of the same colour.
#include "framework/core/Colors.h"
#include "framework/core/SysUtils.h"
#include "fuzz/FuzzSupport.h"
#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Int64 number = 0;
    std::memcpy(&number, data, std::min<size_t>(size, sizeof number));

    FuzzInput in(data, size);
    const uint8_t mode = in.Byte();
    const String s = (mode & 1) ? in.RestAsUtf16() : QString::fromUtf8(in.Rest(), qsizetype(in.RestSize()));

    // ---- integers
    Integer i32 = 0;
    Int64 i64 = 0;
    const bool ok32 = TryStrToInt(s, i32);
    const bool ok64 = TryStrToInt64(s, i64);
    FUZZ_CHECK(!ok32 || ok64);
    FUZZ_CHECK(StrToIntDef(s, 77) == (ok32 ? i32 : 77));
    FUZZ_CHECK(StrToInt64Def(s, -77) == (ok64 ? i64 : -77));
    try {
        FUZZ_CHECK(StrToInt(s) == i32 && ok32);
    } catch (const EConvertError &) {
        FUZZ_CHECK(!ok32);
    }
    try {
        FUZZ_CHECK(StrToInt64(s) == i64 && ok64);
    } catch (const EConvertError &) {
        FUZZ_CHECK(!ok64);
    }

    FUZZ_CHECK(StrToInt64(IntToStr(number)) == number);
    FUZZ_CHECK(StrToInt64(QStringLiteral("$") + IntToHex(number, 1)) == number);
    FUZZ_CHECK(StrToInt(IntToStr(Integer(number))) == Integer(number));
    FUZZ_CHECK(StrToInt(QStringLiteral("0x") + IntToHex(Integer(number), 8)) == Integer(number));

    // ---- floats
    double f = 0;
    const bool okFloat = TryStrToFloat(s, f);
    FUZZ_CHECK(StrToFloatDef(s, 0.5) == (okFloat ? f : 0.5) || (okFloat && std::isnan(f)));
    try {
        StrToFloat(s);
        FUZZ_CHECK(okFloat);
    } catch (const EConvertError &) {
        FUZZ_CHECK(!okFloat);
    }
    if (okFloat && std::isfinite(f)) {
        double back = 0;
        FUZZ_CHECK(TryStrToFloat(FloatToStr(f), back));
    }

    // ---- colours
    const TColor color = TColor(number);
    FUZZ_CHECK(StringToColor(ColorToString(color)) == color);
    TColor named = 0;
    if (IdentToColor(s, named)) {
        String ident;
        FUZZ_CHECK(ColorToIdent(named, ident));
        TColor again = 0;
        FUZZ_CHECK(IdentToColor(ident, again) && again == named);
        FUZZ_CHECK(StringToColor(s) == named);
    } else {
        try {
            FUZZ_CHECK(StringToColor(s) == i32 && ok32);
        } catch (const EConvertError &) {
            FUZZ_CHECK(!ok32);
        }
    }
    return 0;
}
