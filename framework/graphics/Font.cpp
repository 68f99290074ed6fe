// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/Font.h"
#include "framework/core/Arithmetic.h"
#include "framework/core/Colors.h"
#include "framework/graphics/FontSubstitution.h"
#include "framework/graphics/TextMetrics.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- engine cache

namespace {
struct EngineKey
{
    // The family after substitution, so names that map to the same installed family share one
    // engine.
    QString family;
    int pixelSize;
    // The style set as its raw bits, so equal style sets compare and hash alike.
    quint64 style;
    bool operator==(const EngineKey &) const = default;
};

// Found by QHash through argument-dependent lookup; it hashes every field that operator==
// compares.
size_t qHash(const EngineKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.pixelSize, k.style);
}

// Process-wide and never freed: engines are handed out by reference, and
// fonts must not be destroyed after the Qt application object.
QHash<EngineKey, TFontEngine *> &engines()
{
    static auto *cache = new QHash<EngineKey, TFontEngine *>;
    return *cache;
}

// Returns the cached engine for the key, or builds one and caches it; each engine lives as long as
// the process, so the reference stays valid.
const TFontEngine &engineFor(const QString &family, int pixelSize, TFontStyles style)
{
    const EngineKey key{family, pixelSize, style.Bits()};
    auto &cache = engines();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return **it;
    auto *e = new TFontEngine;
    e->Font = QFont(family);
    e->Font.setPixelSize(pixelSize);
    e->Font.setBold(style.Contains(fsBold));
    e->Font.setItalic(style.Contains(fsItalic));
    e->Font.setUnderline(style.Contains(fsUnderline));
    e->Font.setStrikeOut(style.Contains(fsStrikeOut));
    // With kerning and shaping off, a string's width is close to the sum of its characters'
    // advances, which TextWidth adds up.
    e->Font.setKerning(false);
    e->Font.setStyleStrategy(QFont::PreferNoShaping);
    e->Metrics = QFontMetrics(e->Font);
    e->PixelSize = pixelSize;
    TTextMetric &tm = e->TextMetric;
    tm.tmAscent = e->Metrics.ascent();
    tm.tmDescent = e->Metrics.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell above the em: for example, an ascent of 11 and a descent of 3 at pixel
    // size 11 give a leading of 3.
    tm.tmInternalLeading = tm.tmHeight - pixelSize;
    // Negative leadings from Qt are reported as 0.
    tm.tmExternalLeading = std::max(0, e->Metrics.leading());
    tm.tmAveCharWidth = e->Metrics.averageCharWidth();
    tm.tmMaxCharWidth = e->Metrics.maxWidth();
    cache.insert(key, e);
    return *e;
}
} // namespace

Integer TFontEngine::TextWidth(const String &text) const
{
    if (text.isEmpty())
        return 0;
    // The advance table is filled on demand: -1 marks a character not yet measured.
    if (advances_.empty())
        advances_.assign(kCachedChars, -1);
    qreal sum = 0;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Control characters and code units past the table (including surrogate halves) make the
        // whole string be measured by Qt at once instead.
        if (u < 0x20 || u >= kCachedChars)
            return Metrics.horizontalAdvance(text);
        qreal &a = advances_[u];
        if (a < 0)
            a = QFontMetricsF(Font).horizontalAdvance(ch);
        sum += a;
    }
    // A run of glyphs wider than any coordinate saturates instead of wrapping.
    return static_cast<Integer>(std::lround(std::min<qreal>(sum, std::numeric_limits<Integer>::max())));
}

// ---------------------------------------------------------------- TFont

TFont::TFont()
    : name_(DefaultFontName), family_(SubstituteFontFamily(name_)), height_(DefaultFontHeight),
      color_(clWindowText)
{}

TFont::~TFont() = default;

void TFont::Assign(TPersistent *Source)
{
    if (auto *f = dynamic_cast<TFont *>(Source)) {
        if (f == this)
            return;
        // family_ is left out because it is derived from name_; an identical font raises no change
        // notice.
        if (name_ == f->name_ && height_ == f->height_ && style_ == f->style_ && color_ == f->color_ &&
            pitch_ == f->pitch_ && charset_ == f->charset_)
            return;
        name_ = f->name_;
        family_ = f->family_;
        height_ = f->height_;
        style_ = f->style_;
        color_ = f->color_;
        pitch_ = f->pitch_;
        charset_ = f->charset_;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TFont::SetName(const String &value)
{
    // An empty name is ignored, so a font always keeps a family to substitute.
    if (value.isEmpty() || value == name_)
        return;
    name_ = value;
    family_ = SubstituteFontFamily(value);
    Changed();
}

Integer TFont::Size() const
{
    // The default height of -11 gives 11 × 72 / 96 = 8.25, which is 8 points.
    return -MulDiv(height_, 72, PixelsPerInch());
}

void TFont::SetSize(Integer value)
{
    // Goes through SetHeight, so a size that maps to the current height raises no notice.
    SetHeight(-MulDiv(value, PixelsPerInch(), 72));
}

void TFont::SetHeight(Integer value)
{
    if (value == height_)
        return;
    height_ = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    if (value == style_)
        return;
    style_ = value;
    Changed();
}

void TFont::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    // Colour does not change the engine, but listeners need to repaint.
    if (onChange_)
        onChange_(this);
}

void TFont::SetPitch(TFontPitch value)
{
    if (value == pitch_)
        return;
    pitch_ = value;
    Changed();
}

void TFont::SetCharset(TFontCharset value)
{
    if (value == charset_)
        return;
    charset_ = value;
    Changed();
}

void TFont::Changed()
{
    // Dropping the pointer makes the next Engine call look up the engine for the new description.
    engine_ = nullptr;
    if (onChange_)
        onChange_(this);
}

Integer TFont::PixelSize() const
{
    // Limits keep absurd heights from asking the font system for glyphs of
    // millions of pixels.
    constexpr Integer kMaxPixels = 4096;
    if (height_ < 0)
        return std::min(-height_, kMaxPixels);
    if (height_ == 0)
        return -DefaultFontHeight;
    // A positive height is the cell height: scale the em so that ascent +
    // descent comes out at the requested height.
    const Integer cell = std::min(height_, kMaxPixels);
    const TFontEngine &ref = engineFor(family_, 100, style_);
    const int refCell = std::max(1, ref.TextMetric.tmHeight);
    // The reference engine at 100 pixels gives the cell-to-em ratio: a requested cell of 20 with a
    // reference tmHeight of 120 gives round(20 × 100 / 120) = 17.
    return std::max(1, static_cast<Integer>(std::lround(cell * 100.0 / refCell)));
}

const TFontEngine &TFont::Engine() const
{
    // The engine is found once per description and kept until Changed clears it.
    if (!engine_)
        engine_ = &engineFor(family_, PixelSize(), style_);
    return *engine_;
}

const QFont &TFont::Handle() const
{
    return Engine().Font;
}

const QFontMetrics &TFont::Metrics() const
{
    return Engine().Metrics;
}
