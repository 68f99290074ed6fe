// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TFont: a font description (family, point size or pixel height, style,
// colour) with a change notice. Sizes are at a fixed 96 pixels per inch:
// Height = -MulDiv(Size, 96, 72), so layouts do not depend on the screen.
// A negative Height is the em height in pixels; a positive one is the cell
// height (ascent + descent), the way the original text routines read it.
#include "framework/core/Classes.h"
#include "framework/core/UITypes.h"
#include <memory>

class QFont;
class QFontMetrics;
struct TFontEngine;

using TFontCharset = Byte;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont : public TPersistent
{
public:
    TFont();
    ~TFont() override;

    // Copies name, height, style, colour, pitch and charset from another
    // TFont and raises one change notice (none when nothing differs).
    void Assign(TPersistent *Source) override;

    // The family as the program names it ("Tahoma"); the installed family
    // used for drawing comes from the substitution table (FontSubstitution.h).
    const String &Name() const { return name_; }
    void SetName(const String &value);
    Integer Size() const;
    void SetSize(Integer value);
    Integer Height() const { return height_; }
    void SetHeight(Integer value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset value);

    // Fixed resolution of every font of the framework.
    static constexpr Integer PixelsPerInch() { return 96; }

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    // The Qt font and its metrics for this description. Both come from a
    // shared cache keyed by (family, pixel size, style), so switching sizes
    // back and forth costs a lookup, not a new font.
    const QFont &Handle() const;
    const QFontMetrics &Metrics() const;
    // The em height in pixels the Qt font is given (at least 1).
    Integer PixelSize() const;
    const TFontEngine &Engine() const;

protected:
    virtual void Changed();

private:
    String name_;
    String family_; // the installed family drawing uses (substituted name_)
    Integer height_;
    TFontStyles style_;
    TColor color_;
    TFontPitch pitch_ = fpDefault;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TNotifyEvent onChange_;
    mutable const TFontEngine *engine_ = nullptr;
};

// Defaults of a new TFont.
inline const String DefaultFontName = QStringLiteral("Tahoma");
inline constexpr Integer DefaultFontHeight = -11; // 8 points
