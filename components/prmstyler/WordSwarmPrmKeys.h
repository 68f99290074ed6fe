// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The keys of a style: one table that says, for every key, how its value is
// read and written, within which limits, whether IgnoreDimensions holds it
// back, when in the application it is set, what the template gives it and
// which property of the control it stands for. DoApplyStyle, StoreStyle and
// the template all walk this table; a key is added by adding a row.
//
// Internal to the styler; not installed.
//
// Sections: the table's columns - the table - numbered entries
#include "components/wordswarm/WordSwarm.h"
#include <span>
#include <variant>

// ---------------------------------------------------------------- the table's columns

// How a key's value is read (DoApplyStyle) and written (StoreStyle). A key
// that is missing or does not read keeps the control's value.
enum class TStyleCodec : quint8 {
    Boolean,     // StyleBoolean; written "0" / "1"
    Color,       // StyleColor; written by StyleColorText
    Integer,     // a number clamped into the limits
    Ordinal,     // an enumeration value within the limits; any other number fails
    Cursor,      // a cursor the framework knows; any other number fails
    FontName,    // StyleFontName: an empty result keeps the name; written as it is
    FontStyles,  // StyleFontStyles, set only when the key is present (an empty value clears)
    ColorLevels, // the numbered colour levels (LevelKeys): always replaced
    CustomScale, // the numbered custom scale ranges (RangeKeys)
};

// True for the codecs whose values can fail to fit their property. A step
// holding such a key is guarded: the first failure in it (a value that does
// not fit, or an error raised while setting) silently ends that step, and
// the application goes on with the next.
constexpr bool CanFail(TStyleCodec Codec)
{
    return Codec == TStyleCodec::Ordinal || Codec == TStyleCodec::Cursor;
}

// The steps of DoApplyStyle, in the order they run. Some must come before
// others: Color and the font keys look at ParentColor and ParentFont as the
// style has set them, FixedColWidth at FixedColCount, and the colour levels
// and custom scale default to the font colour the style has set.
enum class TStyleStep : quint8 {
    OwnColor, // ParentColor, then Color
    OwnFont,  // ParentFont, then the font
    HoverStyle,
    HoverColor,
    SelectedColor,
    Switches,      // AutoShrinkRows, HoverEnlarge, Transparent
    Sizes,         // sizes and spacings
    FullFrameGlow, // FixedColFullFrame, GlowSize
    Frames,        // the three frames, all but their pen styles
    Choices,       // enumerations, the cursor and the frames' pen styles
    ColorLevels,
    CustomScale,
};

// When a key is set: its step, and its place within the step.
struct TStyleApplyOrder
{
    TStyleStep Step;
    quint8 Order;

    constexpr bool operator==(const TStyleApplyOrder &) const = default;
};

constexpr bool operator<(TStyleApplyOrder A, TStyleApplyOrder B)
{
    return A.Step != B.Step ? A.Step < B.Step : A.Order < B.Order;
}

// The values a number may take (Integer: clamped into them; Ordinal: others fail).
struct TStyleLimits
{
    Integer Min = 0;
    Integer Max = 0;
};

// Reads and writes one property of a control, as a value of type T:
// Integer for numbers, enumerations, colours and cursors.
template <class T> struct TStyleAccessor
{
    T (*Get)(TCustomWordSwarm &Control);
    void (*Set)(TCustomWordSwarm &Control, T Value);
};
// None for the numbered entries, which the styler walks itself.
using TStyleProperty = std::variant<std::monostate, TStyleAccessor<bool>, TStyleAccessor<Integer>,
                                    TStyleAccessor<TFontStyles>, TStyleAccessor<String>>;

struct TStyleKey
{
    // The key as written in style files (keys are read case-insensitively).
    const char *Key;
    TStyleCodec Codec;
    TStyleApplyOrder Apply;
    TStyleLimits Limits;
    // Held back while IgnoreDimensions is on.
    bool Dimensional;
    // Set only while this holds for the control (null: always).
    bool (*When)(const TCustomWordSwarm &Control);
    // The value the template gives the key; null: no line in the template.
    const char *Template;
    TStyleProperty Property;
};

// ---------------------------------------------------------------- the table

// Every key, in the order StoreStyle writes them (and the template, which
// leaves out the numbered entries).
std::span<const TStyleKey> StyleKeys();
// The same keys in the order DoApplyStyle sets them.
std::span<const TStyleKey *const> StyleKeysInApplyOrder();

// ---------------------------------------------------------------- numbered entries

// Keys of the numbered entries: '#' stands for the entry's number, counted
// from 0 without gaps. Each array is in the order StoreStyle writes an
// entry's lines.
enum TStyleLevelField { slfColor, slfBackColor, slfFrameColor };
inline constexpr const char *LevelKeys[] = {"Colors_#_Color", "Colors_#_BackColor", "Colors_#_FrameColor"};

enum TStyleRangeField { srfValueFrom, srfValueTo, srfFontSize, srfColor, srfBackColor, srfFrameColor };
inline constexpr const char *RangeKeys[] = {"CustomScale_#_ValueFrom", "CustomScale_#_ValueTo",
                                            "CustomScale_#_Font_Size", "CustomScale_#_Color",
                                            "CustomScale_#_BackColor", "CustomScale_#_FrameColor"};

// The key of entry Index from Pattern, as written ("Colors_3_Color").
String NumberedKey(const char *Pattern, Integer Index);
// The same in lower case ("colors_3_color"), as the key lookup stores keys:
// asked for once per entry, it then needs no case mapping.
String LowerNumberedKey(const char *Pattern, Integer Index);
