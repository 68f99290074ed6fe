// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Capturing a control's look: the order of the written keys, the round trip
// (captured, applied to a fresh control, saved to a file and loaded again
// gives the same look, property by property and pixel by pixel), and what a
// capture does to the controls linked to the styler.
#include "PrmTestSupport.h"
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

// Every property a style carries, as text, for one comparison with a
// readable failure.
QStringList LookOf(TCustomWordSwarm *c)
{
    // Each property becomes one "name=value" entry, so when two looks are compared with EXPECT_EQ,
    // the failure shows which property differs. Levels and ranges add entries by index, so a
    // differing count also makes the lists unequal.
    QStringList out;
    // Every value is widened to Int64 and printed as a number: booleans, enums, colours and the
    // 64-bit range bounds all go through this one formatter.
    auto add = [&](const char *name, Int64 v) {
        out << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(v);
    };
    add("ParentColor", c->ParentColor());
    add("Color", c->Color());
    add("ParentFont", c->ParentFont());
    // The family name is text, so it is added directly rather than through add.
    out << QStringLiteral("Font.Name=") + c->Font()->Name();
    add("Font.Size", c->Font()->Size());
    add("Font.Color", c->Font()->Color());
    // Style sets are compared through Bits(), so each set counts as one integer entry.
    add("Font.Style", c->Font()->Style().Bits());
    add("HoverStyle", c->HoverStyle().Bits());
    add("HoverColor", c->HoverColor());
    add("HoverCursor", c->HoverCursor());
    add("SelectedColor", c->SelectedColor());
    add("AutoShrinkRows", c->AutoShrinkRows());
    add("HoverEnlarge", c->HoverEnlarge());
    add("Transparent", c->Transparent());
    add("ShrinkDiacritic", c->ShrinkDiacritic());
    add("LogScale", c->LogScale());
    add("ColSpacing", c->ColSpacing());
    add("RowSpacing", c->RowSpacing());
    add("FixedColCount", c->FixedColCount());
    add("FixedColWidth", c->FixedColWidth());
    add("FixedColFullFrame", c->FixedColFullFrame());
    add("MaxFontSize", c->MaxFontSize());
    add("Padding.Left", c->Padding()->Left());
    add("Padding.Top", c->Padding()->Top());
    add("Padding.Right", c->Padding()->Right());
    add("Padding.Bottom", c->Padding()->Bottom());
    add("GlowSize", c->GlowSize());
    add("Alignment", c->Alignment());
    add("Direction", c->Direction());
    // All three frames use the same labels, so only their fixed order (item, hover, selected)
    // tells them apart in the list.
    for (const TTagItemFrame *f : {c->ItemFrame(), c->HoverFrame(), c->SelectedFrame()}) {
        add("Frame.BackColor", f->BackColor());
        add("Frame.FrameColor", f->FrameColor());
        add("Frame.FrameMargin", f->FrameMargin());
        add("Frame.FrameSize", f->FrameSize());
        add("Frame.FrameStyle", f->FrameStyle());
        add("Frame.RoundedSize", f->RoundedSize());
    }
    for (Integer i = 0; i < c->Colors()->Count(); ++i) {
        const TTagColorItem *l = c->Colors()->GetItem(i);
        add("Level.Color", l->Color());
        add("Level.BackColor", l->BackColor());
        add("Level.FrameColor", l->FrameColor());
    }
    for (Integer i = 0; i < c->CustomScale()->Count(); ++i) {
        const TTagCustomScaleItem *r = c->CustomScale()->GetItem(i);
        add("Range.ValueFrom", r->ValueFrom());
        add("Range.ValueTo", r->ValueTo());
        add("Range.FontSize", r->FontSize());
        add("Range.Color", r->Color());
        add("Range.BackColor", r->BackColor());
        add("Range.FrameColor", r->FrameColor());
    }
    return out;
}

// The arguments come in the same order as the getters that LookOf reads for a frame.
void SetFrame(TTagItemFrame *f, TColor back, TColor frame, Integer margin, Integer size, TPenStyle style,
              Integer rounded)
{
    f->SetBackColor(back);
    f->SetFrameColor(frame);
    f->SetFrameMargin(margin);
    f->SetFrameSize(size);
    f->SetFrameStyle(style);
    f->SetRoundedSize(rounded);
}

// A look far from the defaults in every property a style carries.
void Decorate(TCustomWordSwarm *c, Integer fixedColCount)
{
    // The parent flags are turned off so that the control's own colour and font, set below, are
    // part of the look.
    c->SetParentColor(false);
    c->SetColor(0x00F0E8E0);
    c->SetParentFont(false);
    c->Font()->SetName(QStringLiteral("Liberation Serif"));
    c->Font()->SetSize(9);
    c->Font()->SetColor(clMaroon);
    c->Font()->SetStyle({fsBold, fsItalic});
    c->SetHoverStyle({fsUnderline, fsStrikeOut});
    c->SetHoverColor(clRed);
    c->SetHoverCursor(crCross);
    c->SetSelectedColor(clBlue);
    c->SetAutoShrinkRows(true);
    c->SetHoverEnlarge(true);
    c->SetTransparent(false);
    c->SetShrinkDiacritic(false);
    c->SetLogScale(true);
    c->SetColSpacing(5);
    c->SetRowSpacing(7);
    // The round trip runs this twice, with 0 and with 3 fixed columns.
    c->SetFixedColCount(fixedColCount);
    c->SetFixedColWidth(90);
    c->SetFixedColFullFrame(true);
    c->SetMaxFontSize(19);
    c->Padding()->SetBounds(1, 2, 3, 4);
    c->SetGlowSize(3);
    c->SetAlignment(taRightJustify);
    c->SetDirection(wsdVertical);
    SetFrame(c->ItemFrame(), clYellow, clGreen, 2, 1, psDash, 3);
    SetFrame(c->HoverFrame(), clAqua, clNavy, 4, 2, psDot, 5);
    SetFrame(c->SelectedFrame(), clSilver, clPurple, 2, 1, psDashDot, 2);
    // The three levels put clDefault and clNone in different back and frame slots, so the capture
    // has to keep each slot apart.
    c->Colors()->AddColor(clOlive, clDefault, clNone);
    c->Colors()->AddColor(clTeal, clWebLinen, clGreen);
    c->Colors()->AddColor(0x00102030, clNone, clDefault);
    // Both ranges have one bound outside 32 bits, so a bound cut to 32 bits anywhere between
    // capture, file and load would break the round trip.
    c->CustomScale()->AddRange(-5000000000LL, 15, 10, clFuchsia, clNone, clRed);
    c->CustomScale()->AddRange(100, 9000000000LL, 21, clGreen, clWebLavender, clDefault);
}

class StoreStyleTest : public StylerFixture
{
protected:
    // The control's part of the form as painted now.
    QImage Shot(TWordSwarm *ws)
    {
        // The whole form is grabbed and converted to one pixel format, so that two shots compare
        // byte for byte. The control's Left and Top are then used as coordinates in the form.
        const QImage all = form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return all.copy(ws->Left(), ws->Top(), ws->Width(), ws->Height());
    }
};

} // namespace

TEST_F(StoreStyleTest, KeysComeInFifteenGroupsInAFixedOrder)
{
    // One level and one range make the indexed Colors_0 and CustomScale_0 keys appear among the
    // captured keys.
    a->Colors()->AddColor(clRed);
    a->CustomScale()->AddRange(1, 2, 9, clRed);
    styler->StoreStyle(a);
    QStringList keys;
    // A key is the text before the first '='.
    for (const QString &line : Lines(*styler->Params()))
        keys << line.section(u'=', 0, 0);
    const QStringList expected =
        QStringLiteral(
            "Alignment Arrangement AutoShrinkRows Color Colors_0_Color Colors_0_BackColor "
            "Colors_0_FrameColor "
            "CustomScale_0_ValueFrom CustomScale_0_ValueTo CustomScale_0_Font_Size CustomScale_0_Color "
            "CustomScale_0_BackColor CustomScale_0_FrameColor ColSpacing Direction FixedColCount "
            "FixedColFullFrame "
            "FixedColWidth Font_Color Font_Name Font_Size Font_Style GlowSize HoverColor HoverCursor "
            "HoverEnlarge "
            "HoverFrame_BackColor HoverFrame_FrameColor HoverFrame_FrameMargin HoverFrame_FrameSize "
            "HoverFrame_FrameStyle HoverFrame_RoundedSize HoverStyle ItemFrame_BackColor "
            "ItemFrame_FrameColor "
            "ItemFrame_FrameMargin ItemFrame_FrameSize ItemFrame_FrameStyle ItemFrame_RoundedSize LogScale "
            "MaxFontSize Padding_Bottom Padding_Left Padding_Right Padding_Top ParentColor ParentFont "
            "RowSpacing "
            "SelectedColor SelectedFrame_BackColor SelectedFrame_FrameColor SelectedFrame_FrameMargin "
            "SelectedFrame_FrameSize SelectedFrame_FrameStyle SelectedFrame_RoundedSize ShrinkDiacritic "
            "Transparent")
            .split(u' ');
    EXPECT_EQ(keys, expected);

    // Values as the codecs write them.
    const TStyleParams p(*styler->Params());
    // A fresh control's defaults in written form: the boolean writer emits "1", a level added with
    // only a colour has clDefault as its back colour, and the hover style is written as a word.
    EXPECT_EQ(p.Value(QStringLiteral("Alignment")), QStringLiteral("2"));
    EXPECT_EQ(p.Value(QStringLiteral("ShrinkDiacritic")), QStringLiteral("1"));
    EXPECT_EQ(p.Value(QStringLiteral("Colors_0_Color")), QStringLiteral("clRed"));
    EXPECT_EQ(p.Value(QStringLiteral("Colors_0_BackColor")), QStringLiteral("clDefault"));
    EXPECT_EQ(p.Value(QStringLiteral("HoverCursor")), QStringLiteral("-21"));
    EXPECT_EQ(p.Value(QStringLiteral("Font_Name")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(p.Value(QStringLiteral("HoverStyle")), QStringLiteral("underline"));
}

TEST_F(StoreStyleTest, TemplateHasItsFortyEightLines)
{
    // With no control, StoreStyle writes a fixed template. Some of its lines have an empty value,
    // for example Color=, Font_Style= and Transparent=.
    styler->StoreStyle(nullptr);
    const QStringList lines = Lines(*styler->Params());
    ASSERT_EQ(lines.size(), 48);
    EXPECT_EQ(lines.first(), QStringLiteral("Alignment=2"));
    EXPECT_EQ(lines.last(), QStringLiteral("Transparent="));
    for (const char *line : {"FixedColCount=0", "FixedColFullFrame=0", "FixedColWidth=0", "HoverCursor=-21",
                             "HoverStyle=bold,underline", "LogScale=true", "ParentColor=true",
                             "ParentFont=true", "Font_Style=", "Color="})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    // Index 23 is the 24th line of the template.
    EXPECT_EQ(lines.indexOf(QStringLiteral("HoverStyle=bold,underline")), 23);
}

// A captured look applied to a fresh control gives that look, and so does
// the same style saved to a file and loaded by another styler.
TEST_F(StoreStyleTest, RoundTripThroughParamsAndAFile)
{
    // TearDown and SetUp rebuild the fixture, so the second pass starts from fresh controls and a
    // fresh styler.
    for (Integer fixedColCount : {0, 3}) {
        SCOPED_TRACE(fixedColCount);
        TearDown();
        SetUp();
        form->Show();
        // Shot grabs what is painted, so the form must be exposed before the first grab.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        Decorate(a, fixedColCount);
        const QStringList look = LookOf(a);
        // Without this precondition, b could already look like a, and the equality checks below
        // would pass without testing anything.
        ASSERT_NE(look, LookOf(b));

        styler->StoreStyle(a);
        // Linking b to the styler applies the captured Params to b.
        b->SetStyler(styler);
        EXPECT_EQ(LookOf(b), look);
        EXPECT_EQ(LookOf(a), look) << "capturing changes nothing in the source";
        EXPECT_EQ(Shot(a), Shot(b)) << "the same look, pixel for pixel";

        // The temporary directory and the saved file are removed at the end of each pass.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("captured.prm"));
        styler->Params()->SaveToFile(path);
        auto *other = new TWordSwarmPrmStyler(form.get());
        ASSERT_TRUE(other->LoadFromFile(path));
        // Saving and loading must give the same lines, in the same order, that the first styler
        // holds.
        EXPECT_EQ(Lines(*other->Params()), Lines(*styler->Params()));
        TWordSwarm *c = MakeCloud(250);
        b->SetParent(nullptr);
        c->SetStyler(other);
        EXPECT_EQ(LookOf(c), look);
        // The new control is compared with a, the control the look was captured from.
        EXPECT_EQ(Shot(a), Shot(c));
    }
}

TEST_F(StoreStyleTest, CapturingFromALinkedControlStylesTheOthers)
{
    // The list starts with a style name. After the capture the name is empty, so the captured list
    // replaces the whole list, name line included.
    SetLines(*styler->Params(), {"_stylename=Before", "ColSpacing=2"});
    Link({a, b});
    a->SetColSpacing(11);
    a->SetHoverColor(clLime);
    a->Colors()->AddColor(clRed);
    const QStringList look = LookOf(a);
    styler->StoreStyle(a);
    EXPECT_EQ(styler->StyleName(), QString());
    // The capture triggers one apply per linked control, in link order, and this includes a
    // itself.
    EXPECT_EQ(applied, (std::vector<TObject *>{a, b})) << "applied at once, to every linked control";
    EXPECT_EQ(LookOf(a), look);
    EXPECT_EQ(LookOf(b), look);
}
