// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The table of style keys, the order in which they are applied, and the
// checks that keep the table sound at compile time.
//
// Sections: accessors - the table - apply order and checks - numbered keys
#include "components/prmstyler/WordSwarmPrmKeys.h"
#include "framework/graphics/GlowText.h"
#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

// ---------------------------------------------------------------- accessors

namespace {

using W = TCustomWordSwarm;

// The parts of a control a key can belong to.
W &OfControl(W &Control)
{
    // The control itself counts as a part, so keys on the control's own properties go through the
    // same Access template as keys on its font, padding or frames.
    return Control;
}
// Font, padding and frames are reached through the control's getters and dereferenced, so the
// accessors built by Access read and write the control's live part.
TFont &OfFont(W &Control)
{
    return *Control.Font();
}
TPadding &OfPadding(W &Control)
{
    return *Control.Padding();
}
TTagItemFrame &OfItemFrame(W &Control)
{
    return *Control.ItemFrame();
}
// Item, hover and selected frames are all TTagItemFrame, so the frame keys share one set of F::
// member pointers and differ only in the part function.
TTagItemFrame &OfHoverFrame(W &Control)
{
    return *Control.HoverFrame();
}
TTagItemFrame &OfSelectedFrame(W &Control)
{
    return *Control.SelectedFrame();
}

// The type a property is handled as: enumerations, colours and cursors as
// Integer, the rest as they are.
template <class T>
using TStyleValueOf =
    std::conditional_t<std::is_same_v<T, bool> || std::is_same_v<T, TFontStyles> || std::is_same_v<T, String>,
                       T, Integer>;

// The property that Get and Set of the part Part of a control read and write.
template <auto Part, auto Get, auto Set> constexpr TStyleProperty Access()
{
    using Native =
        std::remove_cvref_t<std::invoke_result_t<decltype(Get), decltype(Part(std::declval<W &>()))>>;
    using Value = TStyleValueOf<Native>;
    // Get casts the property's native value to Value, so an enumeration such as Alignment travels
    // as its ordinal, and Set casts the Integer back. For Ordinal keys, ReadOrdinal has already
    // checked the number against the key's limits before this cast. Part, Get and Set are template
    // arguments, so the lambdas capture nothing and the accessor can sit in the constexpr table.
    return TStyleAccessor<Value>{
        [](W &Control) -> Value { return static_cast<Value>(std::invoke(Get, Part(Control))); },
        [](W &Control, Value V) { std::invoke(Set, Part(Control), static_cast<Native>(V)); }};
}

// Conditions of keys that depend on keys set before them.
bool OwnColor(const W &Control)
{
    // Color is at OwnColor place 2, after ParentColor at place 1, so this reads the ParentColor
    // the style has just set. A control that keeps its parent's colour skips Color.
    return !Control.ParentColor();
}
bool OwnFont(const W &Control)
{
    // The Font_ keys sit at OwnFont places 2 to 5, after ParentFont at place 1, so a style that
    // sets ParentFont to true leaves the font untouched.
    return !Control.ParentFont();
}
bool NoFixedColumns(const W &Control)
{
    // FixedColWidth (Sizes 6) comes after FixedColCount (Sizes 5). With FixedColCount 3 the width
    // key is skipped; with 0 it is applied.
    return Control.FixedColCount() < 1;
}

// ---------------------------------------------------------------- the table

using C = TStyleCodec;
using S = TStyleStep;
using F = TTagItemFrame;

// Only keys whose codec ignores limits get NoLimits in this table: booleans, colours, the cursor,
// font name and styles, and the numbered entries.
constexpr TStyleLimits NoLimits{};
// Negative lengths pass the table and reach the setters, which clamp them further.
constexpr TStyleLimits Lengths{-MaxTagExtent, MaxTagExtent};
constexpr TStyleLimits FontSizes{0, MaxTagFontSize};
constexpr TStyleLimits GlowSizes{0, MaxGlowSize};
// An ordinal outside this range throws TStyleValueOutOfRange, which ends the guarded Choices step.
constexpr TStyleLimits PenStyles{psSolid, psAlternate};

// ApplyStep skips keys marked Dimensional when the styler ignores dimensions.
constexpr bool Dimensional = true;
constexpr bool AnySize = false;
// ApplyStep treats a null condition as always met.
constexpr decltype(TStyleKey::When) Always = nullptr;

// clang-format off
constexpr TStyleKey Keys[] = {
    // key, codec, step and place, limits, dimensional, condition, template value, property
    {"Alignment", C::Ordinal, {S::Choices, 1}, {taLeftJustify, taCenter}, Dimensional, Always, "2",
     Access<OfControl, &W::Alignment, &W::SetAlignment>()},
    {"Arrangement", C::Ordinal, {S::Choices, 7}, {waFlow, waPacked}, Dimensional, Always, "",
     Access<OfControl, &W::Arrangement, &W::SetArrangement>()},
    {"AutoShrinkRows", C::Boolean, {S::Switches, 1}, NoLimits, AnySize, Always, "",
     Access<OfControl, &W::AutoShrinkRows, &W::SetAutoShrinkRows>()},
    {"Color", C::Color, {S::OwnColor, 2}, NoLimits, AnySize, OwnColor, "",
     Access<OfControl, &W::Color, &W::SetColor>()},
    {"Colors", C::ColorLevels, {S::ColorLevels, 1}, NoLimits, AnySize, Always, nullptr, {}},
    {"CustomScale", C::CustomScale, {S::CustomScale, 1}, NoLimits, AnySize, Always, nullptr, {}},
    {"ColSpacing", C::Integer, {S::Sizes, 3}, Lengths, Dimensional, Always, "",
     Access<OfControl, &W::ColSpacing, &W::SetColSpacing>()},
    {"Direction", C::Ordinal, {S::Choices, 2}, {wsdHorizontal, wsdVertical}, Dimensional, Always, "",
     Access<OfControl, &W::Direction, &W::SetDirection>()},
    {"FixedColCount", C::Integer, {S::Sizes, 5}, Lengths, Dimensional, Always, "0",
     Access<OfControl, &W::FixedColCount, &W::SetFixedColCount>()},
    {"FixedColFullFrame", C::Boolean, {S::FullFrameGlow, 1}, NoLimits, AnySize, Always, "0",
     Access<OfControl, &W::FixedColFullFrame, &W::SetFixedColFullFrame>()},
    {"FixedColWidth", C::Integer, {S::Sizes, 6}, Lengths, Dimensional, NoFixedColumns, "0",
     Access<OfControl, &W::FixedColWidth, &W::SetFixedColWidth>()},
    {"Font_Color", C::Color, {S::OwnFont, 4}, NoLimits, AnySize, OwnFont, "",
     Access<OfFont, &TFont::Color, &TFont::SetColor>()},
    {"Font_Name", C::FontName, {S::OwnFont, 2}, NoLimits, AnySize, OwnFont, "",
     Access<OfFont, &TFont::Name, &TFont::SetName>()},
    {"Font_Size", C::Integer, {S::OwnFont, 3}, FontSizes, Dimensional, OwnFont, "",
     Access<OfFont, &TFont::Size, &TFont::SetSize>()},
    {"Font_Style", C::FontStyles, {S::OwnFont, 5}, NoLimits, AnySize, OwnFont, "",
     Access<OfFont, &TFont::Style, &TFont::SetStyle>()},
    {"GlowSize", C::Integer, {S::FullFrameGlow, 2}, GlowSizes, AnySize, Always, "",
     Access<OfControl, &W::GlowSize, &W::SetGlowSize>()},
    {"HoverColor", C::Color, {S::HoverColor, 1}, NoLimits, AnySize, Always, "",
     Access<OfControl, &W::HoverColor, &W::SetHoverColor>()},
    {"HoverCursor", C::Cursor, {S::Choices, 3}, NoLimits, AnySize, Always, "-21",
     Access<OfControl, &W::HoverCursor, &W::SetHoverCursor>()},
    {"HoverEnlarge", C::Boolean, {S::Switches, 2}, NoLimits, AnySize, Always, "",
     Access<OfControl, &W::HoverEnlarge, &W::SetHoverEnlarge>()},
    {"HoverFrame_BackColor", C::Color, {S::Frames, 6}, NoLimits, AnySize, Always, "",
     Access<OfHoverFrame, &F::BackColor, &F::SetBackColor>()},
    {"HoverFrame_FrameColor", C::Color, {S::Frames, 7}, NoLimits, AnySize, Always, "",
     Access<OfHoverFrame, &F::FrameColor, &F::SetFrameColor>()},
    {"HoverFrame_FrameMargin", C::Integer, {S::Frames, 8}, Lengths, AnySize, Always, "",
     Access<OfHoverFrame, &F::FrameMargin, &F::SetFrameMargin>()},
    {"HoverFrame_FrameSize", C::Integer, {S::Frames, 9}, Lengths, AnySize, Always, "",
     Access<OfHoverFrame, &F::FrameSize, &F::SetFrameSize>()},
    {"HoverFrame_FrameStyle", C::Ordinal, {S::Choices, 5}, PenStyles, AnySize, Always, "",
     Access<OfHoverFrame, &F::FrameStyle, &F::SetFrameStyle>()},
    {"HoverFrame_RoundedSize", C::Integer, {S::Frames, 10}, Lengths, AnySize, Always, "",
     Access<OfHoverFrame, &F::RoundedSize, &F::SetRoundedSize>()},
    {"HoverStyle", C::FontStyles, {S::HoverStyle, 1}, NoLimits, AnySize, Always, "bold,underline",
     Access<OfControl, &W::HoverStyle, &W::SetHoverStyle>()},
    {"ItemFrame_BackColor", C::Color, {S::Frames, 1}, NoLimits, AnySize, Always, "",
     Access<OfItemFrame, &F::BackColor, &F::SetBackColor>()},
    {"ItemFrame_FrameColor", C::Color, {S::Frames, 2}, NoLimits, AnySize, Always, "",
     Access<OfItemFrame, &F::FrameColor, &F::SetFrameColor>()},
    {"ItemFrame_FrameMargin", C::Integer, {S::Frames, 3}, Lengths, AnySize, Always, "",
     Access<OfItemFrame, &F::FrameMargin, &F::SetFrameMargin>()},
    {"ItemFrame_FrameSize", C::Integer, {S::Frames, 4}, Lengths, AnySize, Always, "",
     Access<OfItemFrame, &F::FrameSize, &F::SetFrameSize>()},
    {"ItemFrame_FrameStyle", C::Ordinal, {S::Choices, 4}, PenStyles, AnySize, Always, "",
     Access<OfItemFrame, &F::FrameStyle, &F::SetFrameStyle>()},
    {"ItemFrame_RoundedSize", C::Integer, {S::Frames, 5}, Lengths, AnySize, Always, "",
     Access<OfItemFrame, &F::RoundedSize, &F::SetRoundedSize>()},
    {"LogScale", C::Boolean, {S::Sizes, 2}, NoLimits, Dimensional, Always, "true",
     Access<OfControl, &W::LogScale, &W::SetLogScale>()},
    {"MaxFontSize", C::Integer, {S::Sizes, 7}, FontSizes, Dimensional, Always, "",
     Access<OfControl, &W::MaxFontSize, &W::SetMaxFontSize>()},
    {"Padding_Bottom", C::Integer, {S::Sizes, 11}, Lengths, Dimensional, Always, "",
     Access<OfPadding, &TPadding::Bottom, &TPadding::SetBottom>()},
    {"Padding_Left", C::Integer, {S::Sizes, 8}, Lengths, Dimensional, Always, "",
     Access<OfPadding, &TPadding::Left, &TPadding::SetLeft>()},
    {"Padding_Right", C::Integer, {S::Sizes, 10}, Lengths, Dimensional, Always, "",
     Access<OfPadding, &TPadding::Right, &TPadding::SetRight>()},
    {"Padding_Top", C::Integer, {S::Sizes, 9}, Lengths, Dimensional, Always, "",
     Access<OfPadding, &TPadding::Top, &TPadding::SetTop>()},
    {"ParentColor", C::Boolean, {S::OwnColor, 1}, NoLimits, AnySize, Always, "true",
     Access<OfControl, &W::ParentColor, &W::SetParentColor>()},
    {"ParentFont", C::Boolean, {S::OwnFont, 1}, NoLimits, AnySize, Always, "true",
     Access<OfControl, &W::ParentFont, &W::SetParentFont>()},
    {"RowSpacing", C::Integer, {S::Sizes, 4}, Lengths, Dimensional, Always, "",
     Access<OfControl, &W::RowSpacing, &W::SetRowSpacing>()},
    {"SelectedColor", C::Color, {S::SelectedColor, 1}, NoLimits, AnySize, Always, "",
     Access<OfControl, &W::SelectedColor, &W::SetSelectedColor>()},
    {"SelectedFrame_BackColor", C::Color, {S::Frames, 11}, NoLimits, AnySize, Always, "",
     Access<OfSelectedFrame, &F::BackColor, &F::SetBackColor>()},
    {"SelectedFrame_FrameColor", C::Color, {S::Frames, 12}, NoLimits, AnySize, Always, "",
     Access<OfSelectedFrame, &F::FrameColor, &F::SetFrameColor>()},
    {"SelectedFrame_FrameMargin", C::Integer, {S::Frames, 13}, Lengths, AnySize, Always, "",
     Access<OfSelectedFrame, &F::FrameMargin, &F::SetFrameMargin>()},
    {"SelectedFrame_FrameSize", C::Integer, {S::Frames, 14}, Lengths, AnySize, Always, "",
     Access<OfSelectedFrame, &F::FrameSize, &F::SetFrameSize>()},
    {"SelectedFrame_FrameStyle", C::Ordinal, {S::Choices, 6}, PenStyles, AnySize, Always, "",
     Access<OfSelectedFrame, &F::FrameStyle, &F::SetFrameStyle>()},
    {"SelectedFrame_RoundedSize", C::Integer, {S::Frames, 15}, Lengths, AnySize, Always, "",
     Access<OfSelectedFrame, &F::RoundedSize, &F::SetRoundedSize>()},
    {"ShrinkDiacritic", C::Boolean, {S::Sizes, 1}, NoLimits, Dimensional, Always, "",
     Access<OfControl, &W::ShrinkDiacritic, &W::SetShrinkDiacritic>()},
    {"Transparent", C::Boolean, {S::Switches, 3}, NoLimits, AnySize, Always, "",
     Access<OfControl, &W::Transparent, &W::SetTransparent>()},
};
// clang-format on

// ---------------------------------------------------------------- apply order and checks

constexpr std::size_t KeyCount = std::size(Keys);

// Built at compile time: pointers into Keys sorted by (step, place). Keys of one step then lie
// next to each other, which lets DoApplyStyle cut each step off with find_if.
constexpr std::array<const TStyleKey *, KeyCount> ApplyOrder = [] {
    std::array<const TStyleKey *, KeyCount> order{};
    for (std::size_t i = 0; i < KeyCount; ++i)
        order[i] = &Keys[i];
    // std::sort is not stable, so this order is fixed only because TableIsSound forbids two keys
    // at one place.
    std::sort(order.begin(), order.end(),
              [](const TStyleKey *A, const TStyleKey *B) { return A->Apply < B->Apply; });
    return order;
}();

// Folds only A to Z, which covers the ASCII key names of the table.
constexpr char LowerAscii(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// Compares key names case-insensitively. TStyleParams stores keys in lower case, so "Color" and
// "color" would collide at lookup and must count as one key here.
constexpr bool SameKey(const char *A, const char *B)
{
    for (; *A && *B; ++A, ++B)
        if (LowerAscii(*A) != LowerAscii(*B))
            return false;
    // Reached when either text ends. For "Color" against "Colors", A is at its end while B is at
    // 's', so the result is false.
    return *A == *B;
}

// The property's type is the one the codec reads and writes.
constexpr bool CodecFitsProperty(const TStyleKey &K)
{
    switch (K.Codec) {
    case C::Boolean:
        return std::holds_alternative<TStyleAccessor<bool>>(K.Property);
    case C::Color:
    case C::Integer:
    case C::Ordinal:
    case C::Cursor:
        // Colours, ordinals and cursors all travel as Integer, matching TStyleValueOf.
        return std::holds_alternative<TStyleAccessor<Integer>>(K.Property);
    case C::FontName:
        return std::holds_alternative<TStyleAccessor<String>>(K.Property);
    case C::FontStyles:
        return std::holds_alternative<TStyleAccessor<TFontStyles>>(K.Property);
    case C::ColorLevels:
    case C::CustomScale:
        // Numbered-entry keys carry no property and no template value, because ApplyColorLevels
        // and ApplyCustomScale handle them directly.
        return std::holds_alternative<std::monostate>(K.Property) && !K.Template;
    }
    // A codec without a case here fails the check.
    return false;
}

constexpr bool TableIsSound()
{
    for (std::size_t i = 0; i < KeyCount; ++i) {
        // Min above Max would make std::clamp in ReadInteger undefined, so the build rejects it.
        if (!CodecFitsProperty(Keys[i]) || Keys[i].Limits.Min > Keys[i].Limits.Max)
            return false;
        // Each pair is compared once (j > i), catching a repeated name in any case and a repeated
        // place in the apply order.
        for (std::size_t j = i + 1; j < KeyCount; ++j)
            if (SameKey(Keys[i].Key, Keys[j].Key) || Keys[i].Apply == Keys[j].Apply)
                return false;
    }
    return true;
}

// A table that breaks any of these rules stops the build instead of misbehaving at run time.
static_assert(TableIsSound(), "every key once, every place in the apply order once, codecs fit properties");

} // namespace

// The keys in table order, as they are declared.
std::span<const TStyleKey> StyleKeys()
{
    return Keys;
}

// The same keys in apply order, as DoApplyStyle walks them.
std::span<const TStyleKey *const> StyleKeysInApplyOrder()
{
    return ApplyOrder;
}

// ---------------------------------------------------------------- numbered keys

namespace {

// Copies Pattern and puts Index in decimal for each '#'. Every other character goes through Char.
// For example, "A#b" with 12 gives "A12b"; with the lowering map it gives "a12b".
template <class Map> String BuildNumberedKey(const char *Pattern, Integer Index, Map Char)
{
    String key;
    key.reserve(40);
    // Each byte of Pattern is taken as one Latin-1 character.
    for (const char *c = Pattern; *c; ++c) {
        // Every '#' is replaced, not only the first.
        if (*c == '#')
            key += QString::number(Index);
        else
            key += Char(QChar(QLatin1Char(*c)));
    }
    return key;
}

} // namespace

String NumberedKey(const char *Pattern, Integer Index)
{
    // Keeps the pattern's case.
    return BuildNumberedKey(Pattern, Index, [](QChar C) { return C; });
}

String LowerNumberedKey(const char *Pattern, Integer Index)
{
    // Gives the lower-case form TStyleParams stores. A lowered ASCII key is returned unchanged by
    // LowerKey, so lookups with it need no second mapping.
    return BuildNumberedKey(Pattern, Index, [](QChar C) { return C.toLower(); });
}
