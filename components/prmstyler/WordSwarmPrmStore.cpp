// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// StoreStyle: a control's look written into the parameter list in a fixed
// order of fifteen groups, or, without a control, the template of 47 lines
// that a style file can start from. The list is rewritten inside one update
// bracket, so the change is applied once, when it closes.
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/core/SysUtils.h"
#include "framework/core/UpdateBracket.h"

namespace {

// The lines of one style, each "key=value".
class TStyleWriter
{
public:
    explicit TStyleWriter(TStrings &List) : list_(List) {}

    void Text(const String &Key, const String &Value) { list_.Add(Key + u'=' + Value); }
    void Text(const char *Key, const String &Value) { Text(QString::fromLatin1(Key), Value); }
    void Text(const char *Key, const char *Value) { Text(Key, QString::fromLatin1(Value)); }
    void Number(const String &Key, Int64 Value) { Text(Key, QString::number(Value)); }
    void Number(const char *Key, Int64 Value) { Text(Key, QString::number(Value)); }
    void Boolean(const char *Key, bool Value) { Text(Key, StyleBooleanText(Value)); }
    void Color(const String &Key, TColor Value) { Text(Key, StyleColorText(Value)); }
    void Color(const char *Key, TColor Value) { Text(Key, StyleColorText(Value)); }

    void Frame(const char *Prefix, const TTagItemFrame *Frame)
    {
        const String p = QString::fromLatin1(Prefix);
        Color(p + QLatin1String("BackColor"), Frame->BackColor());
        Color(p + QLatin1String("FrameColor"), Frame->FrameColor());
        Number(p + QLatin1String("FrameMargin"), Frame->FrameMargin());
        Number(p + QLatin1String("FrameSize"), Frame->FrameSize());
        Number(p + QLatin1String("FrameStyle"), Frame->FrameStyle());
        Number(p + QLatin1String("RoundedSize"), Frame->RoundedSize());
    }

private:
    TStrings &list_;
};

String Indexed(const char *Prefix, Integer Index, const char *Field)
{
    return QString::fromLatin1(Prefix) + QString::number(Index) + u'_' + QString::fromLatin1(Field);
}

void WriteControl(TStyleWriter &W, TCustomWordSwarm *C)
{
    W.Number("Alignment", C->Alignment());
    W.Boolean("AutoShrinkRows", C->AutoShrinkRows());
    W.Color("Color", C->Color());

    const TWordSwarmColors *levels = C->Colors();
    for (Integer n = 0; n < levels->Count(); ++n) {
        const TTagColorItem *level = levels->GetItem(n);
        W.Color(Indexed("Colors_", n, "Color"), level->Color());
        W.Color(Indexed("Colors_", n, "BackColor"), level->BackColor());
        W.Color(Indexed("Colors_", n, "FrameColor"), level->FrameColor());
    }

    const TWordSwarmCustomScale *scale = C->CustomScale();
    for (Integer n = 0; n < scale->Count(); ++n) {
        const TTagCustomScaleItem *range = scale->GetItem(n);
        W.Number(Indexed("CustomScale_", n, "ValueFrom"), range->ValueFrom());
        W.Number(Indexed("CustomScale_", n, "ValueTo"), range->ValueTo());
        W.Number(Indexed("CustomScale_", n, "Font_Size"), range->FontSize());
        W.Color(Indexed("CustomScale_", n, "Color"), range->Color());
        W.Color(Indexed("CustomScale_", n, "BackColor"), range->BackColor());
        W.Color(Indexed("CustomScale_", n, "FrameColor"), range->FrameColor());
    }

    W.Number("ColSpacing", C->ColSpacing());
    W.Number("Direction", C->Direction());
    W.Number("FixedColCount", C->FixedColCount());
    W.Boolean("FixedColFullFrame", C->FixedColFullFrame());
    W.Number("FixedColWidth", C->FixedColWidth());

    TFont *font = C->Font();
    W.Color("Font_Color", font->Color());
    W.Text("Font_Name", font->Name());
    W.Number("Font_Size", font->Size());
    W.Text("Font_Style", StyleFontStylesText(font->Style()));

    W.Number("GlowSize", C->GlowSize());
    W.Color("HoverColor", C->HoverColor());
    W.Number("HoverCursor", C->HoverCursor());
    W.Boolean("HoverEnlarge", C->HoverEnlarge());
    W.Frame("HoverFrame_", C->HoverFrame());
    W.Text("HoverStyle", StyleFontStylesText(C->HoverStyle()));
    W.Frame("ItemFrame_", C->ItemFrame());

    W.Boolean("LogScale", C->LogScale());
    W.Number("MaxFontSize", C->MaxFontSize());
    TPadding *padding = C->Padding();
    W.Number("Padding_Bottom", padding->Bottom());
    W.Number("Padding_Left", padding->Left());
    W.Number("Padding_Right", padding->Right());
    W.Number("Padding_Top", padding->Top());
    W.Boolean("ParentColor", C->ParentColor());
    W.Boolean("ParentFont", C->ParentFont());
    W.Number("RowSpacing", C->RowSpacing());
    W.Color("SelectedColor", C->SelectedColor());
    W.Frame("SelectedFrame_", C->SelectedFrame());
    W.Boolean("ShrinkDiacritic", C->ShrinkDiacritic());
    W.Boolean("Transparent", C->Transparent());
}

// A style to start from: centred, no fixed columns, the hand cursor, bold
// and underlined hover, logarithmic scale, colour and font of the parent.
// Empty values leave the control's own.
void WriteTemplate(TStyleWriter &W)
{
    static const char *const lines[][2] = {
        {"Alignment", "2"},
        {"AutoShrinkRows", ""},
        {"Color", ""},
        {"ColSpacing", ""},
        {"Direction", ""},
        {"FixedColCount", "0"},
        {"FixedColFullFrame", "0"},
        {"FixedColWidth", "0"},
        {"Font_Color", ""},
        {"Font_Name", ""},
        {"Font_Size", ""},
        {"Font_Style", ""},
        {"GlowSize", ""},
        {"HoverColor", ""},
        {"HoverCursor", "-21"},
        {"HoverEnlarge", ""},
        {"HoverFrame_BackColor", ""},
        {"HoverFrame_FrameColor", ""},
        {"HoverFrame_FrameMargin", ""},
        {"HoverFrame_FrameSize", ""},
        {"HoverFrame_FrameStyle", ""},
        {"HoverFrame_RoundedSize", ""},
        {"HoverStyle", "bold,underline"},
        {"ItemFrame_BackColor", ""},
        {"ItemFrame_FrameColor", ""},
        {"ItemFrame_FrameMargin", ""},
        {"ItemFrame_FrameSize", ""},
        {"ItemFrame_FrameStyle", ""},
        {"ItemFrame_RoundedSize", ""},
        {"LogScale", "true"},
        {"MaxFontSize", ""},
        {"Padding_Bottom", ""},
        {"Padding_Left", ""},
        {"Padding_Right", ""},
        {"Padding_Top", ""},
        {"ParentColor", "true"},
        {"ParentFont", "true"},
        {"RowSpacing", ""},
        {"SelectedColor", ""},
        {"SelectedFrame_BackColor", ""},
        {"SelectedFrame_FrameColor", ""},
        {"SelectedFrame_FrameMargin", ""},
        {"SelectedFrame_FrameSize", ""},
        {"SelectedFrame_FrameStyle", ""},
        {"SelectedFrame_RoundedSize", ""},
        {"ShrinkDiacritic", ""},
        {"Transparent", ""},
    };
    for (const auto &line : lines)
        W.Text(line[0], line[1]);
}

} // namespace

void TWordSwarmPrmStyler::StoreStyle(TCustomWordSwarm *Control)
{
    TUpdateBracket bracket(params_.get());
    params_->Clear();
    TStyleWriter writer(*params_);
    if (Control)
        WriteControl(writer, Control);
    else
        WriteTemplate(writer);
    bracket.End();
}
