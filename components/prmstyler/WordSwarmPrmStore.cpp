// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// StoreStyle: a control's look written into the parameter list, key by key
// in the order of the style key table (WordSwarmPrmKeys.cpp), or, without a
// control, the template that a style file can start from: every key of the
// table but the numbered entries, with the value the table gives it. The
// list is rewritten inside one update bracket, so the change is applied
// once, when it closes.
#include "components/prmstyler/WordSwarmPrmKeys.h"
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/core/UpdateBracket.h"

namespace {

// The lines of one style, each "key=value".
class TStyleWriter
{
public:
    explicit TStyleWriter(TStrings &List) : list_(List) {}

    void Text(const String &Key, const String &Value) { list_.Add(Key + u'=' + Value); }
    void Number(const String &Key, Int64 Value) { Text(Key, QString::number(Value)); }
    void Color(const String &Key, TColor Value) { Text(Key, StyleColorText(Value)); }

private:
    TStrings &list_;
};

void WriteColorLevels(TStyleWriter &W, const TCustomWordSwarm &C)
{
    const TWordSwarmColors *levels = C.Colors();
    for (Integer n = 0; n < levels->Count(); ++n) {
        const TTagColorItem *level = levels->GetItem(n);
        W.Color(NumberedKey(LevelKeys[slfColor], n), level->Color());
        W.Color(NumberedKey(LevelKeys[slfBackColor], n), level->BackColor());
        W.Color(NumberedKey(LevelKeys[slfFrameColor], n), level->FrameColor());
    }
}

void WriteCustomScale(TStyleWriter &W, const TCustomWordSwarm &C)
{
    const TWordSwarmCustomScale *scale = C.CustomScale();
    for (Integer n = 0; n < scale->Count(); ++n) {
        const TTagCustomScaleItem *range = scale->GetItem(n);
        W.Number(NumberedKey(RangeKeys[srfValueFrom], n), range->ValueFrom());
        W.Number(NumberedKey(RangeKeys[srfValueTo], n), range->ValueTo());
        W.Number(NumberedKey(RangeKeys[srfFontSize], n), range->FontSize());
        W.Color(NumberedKey(RangeKeys[srfColor], n), range->Color());
        W.Color(NumberedKey(RangeKeys[srfBackColor], n), range->BackColor());
        W.Color(NumberedKey(RangeKeys[srfFrameColor], n), range->FrameColor());
    }
}

// One key with the control's value, as its codec writes it.
void WriteKey(TStyleWriter &W, const TStyleKey &K, TCustomWordSwarm &C)
{
    const String key = QString::fromLatin1(K.Key);
    switch (K.Codec) {
    case TStyleCodec::Boolean:
        W.Text(key, StyleBooleanText(std::get<TStyleAccessor<bool>>(K.Property).Get(C)));
        break;
    case TStyleCodec::Color:
        W.Color(key, std::get<TStyleAccessor<Integer>>(K.Property).Get(C));
        break;
    case TStyleCodec::Integer:
    case TStyleCodec::Ordinal:
    case TStyleCodec::Cursor:
        W.Number(key, std::get<TStyleAccessor<Integer>>(K.Property).Get(C));
        break;
    case TStyleCodec::FontName:
        W.Text(key, std::get<TStyleAccessor<String>>(K.Property).Get(C));
        break;
    case TStyleCodec::FontStyles:
        W.Text(key, StyleFontStylesText(std::get<TStyleAccessor<TFontStyles>>(K.Property).Get(C)));
        break;
    case TStyleCodec::ColorLevels:
        WriteColorLevels(W, C);
        break;
    case TStyleCodec::CustomScale:
        WriteCustomScale(W, C);
        break;
    }
}

} // namespace

void TWordSwarmPrmStyler::StoreStyle(TCustomWordSwarm *Control)
{
    TUpdateBracket bracket(params_.get());
    params_->Clear();
    TStyleWriter writer(*params_);
    for (const TStyleKey &k : StyleKeys()) {
        if (Control)
            WriteKey(writer, k, *Control);
        else if (k.Template)
            writer.Text(QString::fromLatin1(k.Key), QString::fromLatin1(k.Template));
    }
    bracket.End();
}
