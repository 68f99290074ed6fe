// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// DoApplyStyle: the parameter list into one control, in a fixed order of
// steps, each property through its setter unless said otherwise. A missing
// key or a value that does not read keeps the control's current value.
//
// Values come from outside (style files), so numbers are clamped to what the
// control can lay out and paint: font sizes to MaxTagFontSize, lengths to
// MaxTagExtent, the glow to MaxGlowSize. Setters clamp further (negative
// spacings and sizes become 0).
//
// Sections: reading helpers - DoApplyStyle
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"
#include "framework/graphics/GlowText.h"
#include "framework/streaming/PropertyAccess.h"
#include <algorithm>

// ---------------------------------------------------------------- reading helpers

namespace {

String Key(const char *Text)
{
    return QString::fromLatin1(Text);
}

// "colors_3_color", "customscale_0_font_size": keys of numbered entries,
// asked for once per entry, in the lower case the lookup uses.
String IndexedKey(const char *Prefix, Integer Index, const char *Field)
{
    String key;
    key.reserve(40);
    auto append = [&key](const char *Text) {
        for (; *Text; ++Text)
            key += QChar(QLatin1Char(*Text)).toLower();
    };
    append(Prefix);
    key += QString::number(Index);
    key += u'_';
    append(Field);
    return key;
}

// An integer of the style within Lo .. Hi, or Current when the key is
// missing or its value is not a number.
Integer ReadInteger(const TStyleParams &P, const String &K, Integer Current, Integer Lo, Integer Hi)
{
    Integer v;
    if (!TryStrToInt(P.Value(K), v))
        return Current;
    return std::clamp(v, Lo, Hi);
}

Integer ReadLength(const TStyleParams &P, const String &K, Integer Current)
{
    return ReadInteger(P, K, Current, -MaxTagExtent, MaxTagExtent);
}

Integer ReadFontSize(const TStyleParams &P, const String &K, Integer Current)
{
    return ReadInteger(P, K, Current, 0, MaxTagFontSize);
}

// Raised inside the guarded block by a value its property cannot take.
struct TStyleValueOutOfRange
{
};

// An ordinal of an enumeration with Count values; a number outside it fails
// the guarded block rather than being cast into the enumeration.
Integer ReadOrdinal(const TStyleParams &P, const String &K, Integer Current, Integer Count)
{
    Integer v;
    if (!TryStrToInt(P.Value(K), v))
        return Current;
    if (v < 0 || v >= Count)
        throw TStyleValueOutOfRange();
    return v;
}

// A cursor the framework knows (it has an identifier); any other number fails
// the guarded block.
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

struct TFrameKeys
{
    TTagItemFrame *Frame;
    const char *Prefix;
};

} // namespace

// ---------------------------------------------------------------- DoApplyStyle

void TWordSwarmPrmStyler::DoApplyStyle(TCustomWordSwarm *Control)
{
    if (!Control) {
        TCustomWordSwarmStyler::DoApplyStyle(Control);
        return;
    }
    const TStyleParams P(*params_);
    const bool dims = !IgnoreDimensions();
    auto has = [&](const char *k) { return P.Has(Key(k)); };
    auto value = [&](const char *k) { return P.Value(Key(k)); };

    // 1. Colour, unless taken from the parent.
    Control->SetParentColor(StyleBoolean(value("ParentColor"), Control->ParentColor()));
    if (!Control->ParentColor())
        Control->SetColor(StyleColor(value("Color"), Control->Color()));

    // 2. Font, unless taken from the parent.
    Control->SetParentFont(StyleBoolean(value("ParentFont"), Control->ParentFont()));
    if (!Control->ParentFont()) {
        TFont *font = Control->Font();
        const String name = StyleFontName(value("Font_Name"));
        if (!name.isEmpty())
            font->SetName(name);
        if (dims)
            font->SetSize(ReadFontSize(P, Key("Font_Size"), font->Size()));
        font->SetColor(StyleColor(value("Font_Color"), font->Color()));
        if (has("Font_Style"))
            font->SetStyle(StyleFontStyles(value("Font_Style")));
    }

    // 3. to 6. Hover and selected looks, switches.
    if (has("HoverStyle"))
        Control->SetHoverStyle(StyleFontStyles(value("HoverStyle")));
    Control->SetHoverColor(StyleColor(value("HoverColor"), Control->HoverColor()));
    Control->SetSelectedColor(StyleColor(value("SelectedColor"), Control->SelectedColor()));
    Control->SetAutoShrinkRows(StyleBoolean(value("AutoShrinkRows"), Control->AutoShrinkRows()));
    Control->SetHoverEnlarge(StyleBoolean(value("HoverEnlarge"), Control->HoverEnlarge()));
    Control->SetTransparent(StyleBoolean(value("Transparent"), Control->Transparent()));

    // 7. Sizes and spacings.
    if (dims) {
        Control->SetShrinkDiacritic(StyleBoolean(value("ShrinkDiacritic"), Control->ShrinkDiacritic()));
        Control->SetLogScale(StyleBoolean(value("LogScale"), Control->LogScale()));
        Control->SetColSpacing(ReadLength(P, Key("ColSpacing"), Control->ColSpacing()));
        Control->SetRowSpacing(ReadLength(P, Key("RowSpacing"), Control->RowSpacing()));
        Control->SetFixedColCount(ReadLength(P, Key("FixedColCount"), Control->FixedColCount()));
        if (Control->FixedColCount() < 1)
            Control->SetFixedColWidth(ReadLength(P, Key("FixedColWidth"), Control->FixedColWidth()));
        Control->SetMaxFontSize(ReadFontSize(P, Key("MaxFontSize"), Control->MaxFontSize()));
        TPadding *padding = Control->Padding();
        padding->SetLeft(ReadLength(P, Key("Padding_Left"), padding->Left()));
        padding->SetTop(ReadLength(P, Key("Padding_Top"), padding->Top()));
        padding->SetRight(ReadLength(P, Key("Padding_Right"), padding->Right()));
        padding->SetBottom(ReadLength(P, Key("Padding_Bottom"), padding->Bottom()));
    }

    // 8. Full-width column frames and the glow.
    Control->SetFixedColFullFrame(StyleBoolean(value("FixedColFullFrame"), Control->FixedColFullFrame()));
    Control->SetGlowSize(ReadInteger(P, Key("GlowSize"), Control->GlowSize(), 0, MaxGlowSize));

    // 9. The three frames, all but their pen styles.
    const TFrameKeys frames[] = {{Control->ItemFrame(), "ItemFrame_"},
                                 {Control->HoverFrame(), "HoverFrame_"},
                                 {Control->SelectedFrame(), "SelectedFrame_"}};
    for (const TFrameKeys &f : frames) {
        const String prefix = QString::fromLatin1(f.Prefix);
        TTagItemFrame *frame = f.Frame;
        frame->SetBackColor(StyleColor(P.Value(prefix + QLatin1String("BackColor")), frame->BackColor()));
        frame->SetFrameColor(StyleColor(P.Value(prefix + QLatin1String("FrameColor")), frame->FrameColor()));
        frame->SetFrameMargin(ReadLength(P, prefix + QLatin1String("FrameMargin"), frame->FrameMargin()));
        frame->SetFrameSize(ReadLength(P, prefix + QLatin1String("FrameSize"), frame->FrameSize()));
        frame->SetRoundedSize(ReadLength(P, prefix + QLatin1String("RoundedSize"), frame->RoundedSize()));
    }

    // 10. Enumerations and the cursor: the first value that does not fit
    // ends this block, and the style goes on with the colour levels.
    try {
        if (dims) {
            Control->SetAlignment(
                static_cast<TAlignment>(ReadOrdinal(P, Key("Alignment"), Control->Alignment(), 3)));
            Control->SetDirection(
                static_cast<TWordSwarmDirection>(ReadOrdinal(P, Key("Direction"), Control->Direction(), 2)));
        }
        Control->SetHoverCursor(ReadCursor(P, Key("HoverCursor"), Control->HoverCursor()));
        for (const TFrameKeys &f : frames) {
            const String k = QString::fromLatin1(f.Prefix) + QLatin1String("FrameStyle");
            f.Frame->SetFrameStyle(
                static_cast<TPenStyle>(ReadOrdinal(P, k, f.Frame->FrameStyle(), psAlternate + 1)));
        }
    } catch (...) {
    }

    // 11. Colour levels: always replaced, numbered from 0 without gaps.
    const TColor fontColor = Control->Font()->Color();
    TWordSwarmColors *levels = Control->Colors();
    TUpdateBracket levelsBracket(levels);
    levels->Clear();
    for (Integer n = 0;; ++n) {
        const String *color = P.Find(IndexedKey("Colors_", n, "Color"));
        if (!color)
            break;
        levels->AddColor(StyleColor(*color, fontColor),
                         StyleColor(P.Value(IndexedKey("Colors_", n, "BackColor")), clNone),
                         StyleColor(P.Value(IndexedKey("Colors_", n, "FrameColor")), clNone));
    }
    levelsBracket.End();

    // 12. Custom scale: restyle the ranges there are, create them when there
    // are none, or (without keys) give them the colours of the levels.
    TWordSwarmCustomScale *scale = Control->CustomScale();
    auto fontSizeText = [&](Integer n) { return Trim(P.Value(IndexedKey("CustomScale_", n, "Font_Size"))); };
    const Integer fontSize = Control->Font()->Size();
    TUpdateBracket scaleBracket(scale);
    const bool keyed = !fontSizeText(0).isEmpty();
    if (keyed && scale->Count() > 0) {
        for (Integer i = 0; i < scale->Count(); ++i) {
            const String f = fontSizeText(i);
            if (f.isEmpty())
                break;
            TTagCustomScaleItem *range = scale->GetItem(i);
            if (dims)
                range->SetFontSize(StyleInteger(f, fontSize));
            range->SetColor(StyleColor(P.Value(IndexedKey("CustomScale_", i, "Color")), fontColor));
            range->SetBackColor(StyleColor(P.Value(IndexedKey("CustomScale_", i, "BackColor")), clNone));
            range->SetFrameColor(StyleColor(P.Value(IndexedKey("CustomScale_", i, "FrameColor")), clNone));
        }
    } else if (keyed) {
        for (Integer n = 0;; ++n) {
            const String f = fontSizeText(n);
            if (f.isEmpty())
                break;
            // The default lower bound is one above the smallest 32-bit integer.
            scale->AddRange(StyleBound(P.Value(IndexedKey("CustomScale_", n, "ValueFrom")), -2147483647),
                            StyleBound(P.Value(IndexedKey("CustomScale_", n, "ValueTo")), 2147483647),
                            StyleInteger(f, fontSize),
                            StyleColor(P.Value(IndexedKey("CustomScale_", n, "Color")), fontColor),
                            StyleColor(P.Value(IndexedKey("CustomScale_", n, "BackColor")), clNone),
                            StyleColor(P.Value(IndexedKey("CustomScale_", n, "FrameColor")), clNone));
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

    // 13.
    TCustomWordSwarmStyler::DoApplyStyle(Control);
}
