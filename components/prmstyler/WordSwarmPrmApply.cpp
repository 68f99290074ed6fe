// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// DoApplyStyle: the parameter list into one control, key by key in the
// order of the style key table (WordSwarmPrmKeys.cpp), each property through
// its setter. A missing key or a value that does not read keeps the
// control's current value.
//
// Values come from outside (style files), so numbers are clamped to the
// limits the table gives: font sizes to MaxTagFontSize, lengths to
// MaxTagExtent, the glow to MaxGlowSize. Setters clamp further (negative
// spacings and sizes become 0).
//
// Sections: reading helpers - one key - numbered entries - DoApplyStyle
#include "components/prmstyler/WordSwarmPrmKeys.h"
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"
#include "framework/streaming/PropertyAccess.h"
#include <algorithm>

// ---------------------------------------------------------------- reading helpers

namespace {

// An integer of the style within Lo .. Hi, or Current when the key is
// missing or its value is not a number.
Integer ReadInteger(const TStyleParams &P, const String &K, Integer Current, Integer Lo, Integer Hi)
{
    Integer v;
    if (!TryStrToInt(P.Value(K), v))
        return Current;
    return std::clamp(v, Lo, Hi);
}

// Raised inside a guarded step by a value its property cannot take.
struct TStyleValueOutOfRange
{
};

// An ordinal of an enumeration whose values are Limits; a number outside
// them fails the guarded step rather than being cast into the enumeration.
Integer ReadOrdinal(const TStyleParams &P, const String &K, Integer Current, TStyleLimits Limits)
{
    Integer v;
    if (!TryStrToInt(P.Value(K), v))
        return Current;
    if (v < Limits.Min || v > Limits.Max)
        throw TStyleValueOutOfRange();
    return v;
}

// A cursor the framework knows (it has an identifier); any other number fails
// the guarded step.
TCursor ReadCursor(const TStyleParams &P, const String &K, TCursor Current)
{
    Integer v;
    if (!TryStrToInt(P.Value(K), v))
        return Current;
    String ident;
    if (!CursorToIdent(v, ident))
        throw TStyleValueOutOfRange();
    return static_cast<TCursor>(v);
}

// ---------------------------------------------------------------- one key

// Sets the property of one key from the style, as its codec says.
void ApplyKey(const TStyleParams &P, const TStyleKey &K, TCustomWordSwarm &Control)
{
    // Table keys are ASCII; lowered once here, the lookups take them as they are.
    const String key = QString::fromLatin1(K.Key).toLower();
    switch (K.Codec) {
    case TStyleCodec::Boolean: {
        const auto &p = std::get<TStyleAccessor<bool>>(K.Property);
        p.Set(Control, StyleBoolean(P.Value(key), p.Get(Control)));
        break;
    }
    case TStyleCodec::Color: {
        const auto &p = std::get<TStyleAccessor<Integer>>(K.Property);
        p.Set(Control, StyleColor(P.Value(key), p.Get(Control)));
        break;
    }
    case TStyleCodec::Integer: {
        const auto &p = std::get<TStyleAccessor<Integer>>(K.Property);
        p.Set(Control, ReadInteger(P, key, p.Get(Control), K.Limits.Min, K.Limits.Max));
        break;
    }
    case TStyleCodec::Ordinal: {
        const auto &p = std::get<TStyleAccessor<Integer>>(K.Property);
        p.Set(Control, ReadOrdinal(P, key, p.Get(Control), K.Limits));
        break;
    }
    case TStyleCodec::Cursor: {
        const auto &p = std::get<TStyleAccessor<Integer>>(K.Property);
        p.Set(Control, ReadCursor(P, key, static_cast<TCursor>(p.Get(Control))));
        break;
    }
    case TStyleCodec::FontName: {
        const String name = StyleFontName(P.Value(key));
        if (!name.isEmpty())
            std::get<TStyleAccessor<String>>(K.Property).Set(Control, name);
        break;
    }
    case TStyleCodec::FontStyles:
        if (P.Has(key))
            std::get<TStyleAccessor<TFontStyles>>(K.Property).Set(Control, StyleFontStyles(P.Value(key)));
        break;
    case TStyleCodec::ColorLevels:
    case TStyleCodec::CustomScale:
        break;
    }
}

// ---------------------------------------------------------------- numbered entries

// Colour levels: always replaced, numbered from 0 without gaps.
void ApplyColorLevels(const TStyleParams &P, TCustomWordSwarm &Control)
{
    const TColor fontColor = Control.Font()->Color();
    TWordSwarmColors *levels = Control.Colors();
    TUpdateBracket levelsBracket(levels);
    levels->Clear();
    for (Integer n = 0;; ++n) {
        const String *color = P.Find(LowerNumberedKey(LevelKeys[slfColor], n));
        if (!color)
            break;
        levels->AddColor(StyleColor(*color, fontColor),
                         StyleColor(P.Value(LowerNumberedKey(LevelKeys[slfBackColor], n)), clNone),
                         StyleColor(P.Value(LowerNumberedKey(LevelKeys[slfFrameColor], n)), clNone));
    }
    levelsBracket.End();
}

// Custom scale: restyle the ranges there are, create them when there are
// none, or (without keys) give them the colours of the levels.
void ApplyCustomScale(const TStyleParams &P, TCustomWordSwarm &Control, bool Dimensions)
{
    const TColor fontColor = Control.Font()->Color();
    const TWordSwarmColors *levels = Control.Colors();
    TWordSwarmCustomScale *scale = Control.CustomScale();
    auto value = [&](TStyleRangeField Field, Integer n) {
        return P.Value(LowerNumberedKey(RangeKeys[Field], n));
    };
    auto fontSizeText = [&](Integer n) { return Trim(value(srfFontSize, n)); };
    const Integer fontSize = Control.Font()->Size();
    TUpdateBracket scaleBracket(scale);
    const bool keyed = !fontSizeText(0).isEmpty();
    if (keyed && scale->Count() > 0) {
        for (Integer i = 0; i < scale->Count(); ++i) {
            const String f = fontSizeText(i);
            if (f.isEmpty())
                break;
            TTagCustomScaleItem *range = scale->GetItem(i);
            if (Dimensions)
                range->SetFontSize(StyleInteger(f, fontSize));
            range->SetColor(StyleColor(value(srfColor, i), fontColor));
            range->SetBackColor(StyleColor(value(srfBackColor, i), clNone));
            range->SetFrameColor(StyleColor(value(srfFrameColor, i), clNone));
        }
    } else if (keyed) {
        for (Integer n = 0;; ++n) {
            const String f = fontSizeText(n);
            if (f.isEmpty())
                break;
            // The default lower bound is one above the smallest 32-bit integer.
            scale->AddRange(
                StyleBound(value(srfValueFrom, n), -2147483647), StyleBound(value(srfValueTo, n), 2147483647),
                StyleInteger(f, fontSize), StyleColor(value(srfColor, n), fontColor),
                StyleColor(value(srfBackColor, n), clNone), StyleColor(value(srfFrameColor, n), clNone));
        }
    } else if (levels->Count() > 0) {
        for (Integer i = 0; i < scale->Count() && i < levels->Count(); ++i) {
            TTagCustomScaleItem *range = scale->GetItem(i);
            const TTagColorItem *level = levels->GetItem(i);
            range->SetColor(level->Color());
            range->SetBackColor(level->BackColor());
            range->SetFrameColor(level->FrameColor());
        }
    }
    scaleBracket.End();
}

// The keys of one step, in their order.
void ApplyStep(const TStyleParams &P, std::span<const TStyleKey *const> Step, TCustomWordSwarm &Control,
               bool Dimensions)
{
    for (const TStyleKey *k : Step) {
        if ((k->Dimensional && !Dimensions) || (k->When && !k->When(Control)))
            continue;
        if (k->Codec == TStyleCodec::ColorLevels)
            ApplyColorLevels(P, Control);
        else if (k->Codec == TStyleCodec::CustomScale)
            ApplyCustomScale(P, Control, Dimensions);
        else
            ApplyKey(P, *k, Control);
    }
}

} // namespace

// ---------------------------------------------------------------- DoApplyStyle

void TWordSwarmPrmStyler::DoApplyStyle(TCustomWordSwarm *Control)
{
    if (Control) {
        const TStyleParams P(*params_);
        const bool dims = !IgnoreDimensions();
        const std::span<const TStyleKey *const> keys = StyleKeysInApplyOrder();
        for (auto first = keys.begin(); first != keys.end();) {
            const TStyleStep step = (*first)->Apply.Step;
            const auto last =
                std::find_if(first, keys.end(), [step](const TStyleKey *k) { return k->Apply.Step != step; });
            const std::span<const TStyleKey *const> keysOfStep(first, last);
            // A guarded step: the first value that does not fit ends it, and
            // the style goes on with the next step.
            if (std::any_of(first, last, [](const TStyleKey *k) { return CanFail(k->Codec); })) {
                try {
                    ApplyStep(P, keysOfStep, *Control, dims);
                } catch (...) {
                }
            } else {
                ApplyStep(P, keysOfStep, *Control, dims);
            }
            first = last;
        }
    }
    // Last: OnStyleApplied.
    TCustomWordSwarmStyler::DoApplyStyle(Control);
}
