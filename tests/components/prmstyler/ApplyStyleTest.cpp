// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Applying a parameter list to a control: the worked example, what
// IgnoreDimensions and the parent flags hold back, colour levels and the
// three ways of the custom scale, the guarded block of enumerations and
// cursor, and absurd numbers.
#include "PrmTestSupport.h"
#include "framework/graphics/GlowText.h"
#include <QImage>
#include <QWidget>
#include <limits>

using ApplyStyleTest = StylerFixture;

namespace {

// Gathers the Color of each colour level in index order, so a whole level list can be compared
// with a single vector; a control without levels gives an empty vector.
std::vector<TColor> LevelColors(TCustomWordSwarm *ws)
{
    std::vector<TColor> out;
    for (Integer i = 0; i < ws->Colors()->Count(); ++i)
        out.push_back(ws->Colors()->GetItem(i)->Color());
    return out;
}

// Checks one frame against what the frame keys of MustangLines set: no back or frame colour, zero
// margin, size and rounding, and a solid pen.
void ExpectPlainFrame(const TTagItemFrame *f)
{
    EXPECT_EQ(f->BackColor(), clNone);
    EXPECT_EQ(f->FrameColor(), clNone);
    EXPECT_EQ(f->FrameMargin(), 0);
    EXPECT_EQ(f->FrameSize(), 0);
    EXPECT_EQ(f->FrameStyle(), psSolid);
    EXPECT_EQ(f->RoundedSize(), 0);
}

} // namespace

// Applies the worked style twice, once with every key and once with IgnoreDimensions. Each round
// first gives the control non-default font, spacings, direction, hover colour, frames and two
// ranges, so every expectation shows whether the style overwrote a value or held it back.
TEST_F(ApplyStyleTest, MustangWorkedExample)
{
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "IgnoreDimensions" : "all keys");
        // TearDown and SetUp rebuild form, clouds and styler, so the second round does not start
        // from the style the first round applied.
        TearDown();
        SetUp();
        // With either parent flag left on, the style's colour or font would be held back, and the
        // colour and font checks below would see the parent's values.
        a->SetParentColor(false);
        a->SetParentFont(false);
        a->Font()->SetSize(11);
        a->Font()->SetStyle({fsItalic});
        a->SetColSpacing(2);
        a->SetRowSpacing(5);
        a->SetDirection(wsdVertical);
        a->SetMaxFontSize(30);
        a->SetHoverColor(clRed);
        a->ItemFrame()->SetFrameSize(2);
        a->ItemFrame()->SetFrameMargin(3);
        a->HoverFrame()->SetFrameStyle(psDot);
        a->SelectedFrame()->SetRoundedSize(4);
        a->CustomScale()->AddRange(0, 50, 12, clRed);
        a->CustomScale()->AddRange(50, 200, 20, clBlue);
        // Set before the lines are filled and before the control is linked, so the single
        // application at SetStyler already follows it.
        styler->SetIgnoreDimensions(ignore);
        SetLines(*styler->Params(), MustangLines);
        EXPECT_EQ(styler->StyleName(), QStringLiteral("Mustang"));

        // The counters are cleared just before linking, so shows[a] == 1 proves that linking
        // applies the style with exactly one layout pass.
        ResetCounters();
        a->SetStyler(styler);
        EXPECT_EQ(shows[a], 1);
        // "Color=#2E2A1E" lands as 0x001E2A2E: the last pair of hex digits goes to the high byte
        // and the first pair to the low byte.
        EXPECT_EQ(a->Color(), 0x001E2A2E);
        EXPECT_EQ(LevelColors(a),
                  (std::vector<TColor>{6390668, 7902621, 8625828, 11321023, 14147810, 16251385}));
        for (Integer i = 0; i < a->Colors()->Count(); ++i) {
            EXPECT_EQ(a->Colors()->GetItem(i)->BackColor(), clNone);
            EXPECT_EQ(a->Colors()->GetItem(i)->FrameColor(), clNone);
        }
        EXPECT_EQ(a->Font()->Name(), QStringLiteral("Trebuchet MS"));
        EXPECT_EQ(a->Font()->Color(), 0x0061838C);
        // "Font_Style=" is present but empty, so the italic set above is cleared.
        EXPECT_EQ(a->Font()->Style(), TFontStyles());
        EXPECT_EQ(a->HoverStyle(), TFontStyles{fsUnderline});
        // "HoverColor=clNone" replaces the clRed set above.
        EXPECT_EQ(a->HoverColor(), clNone);
        EXPECT_EQ(a->SelectedColor(), clNone);
        ExpectPlainFrame(a->ItemFrame());
        ExpectPlainFrame(a->HoverFrame());
        ExpectPlainFrame(a->SelectedFrame());
        EXPECT_TRUE(a->AutoShrinkRows());
        // The values set above survive only with IgnoreDimensions. Otherwise the style's
        // Font_Size=8, ColSpacing=6, RowSpacing=0, Direction=0 and MaxFontSize=26 replace them.
        EXPECT_EQ(a->Font()->Size(), ignore ? 11 : 8);
        EXPECT_EQ(a->ColSpacing(), ignore ? 2 : 6);
        EXPECT_EQ(a->RowSpacing(), ignore ? 5 : 0);
        EXPECT_EQ(a->Direction(), ignore ? wsdVertical : wsdHorizontal);
        EXPECT_EQ(a->MaxFontSize(), ignore ? 30 : 26);
        // The ranges keep bounds and sizes and take the colours of the levels.
        ASSERT_EQ(a->CustomScale()->Count(), 2);
        // MustangLines has no CustomScale keys, so each range keeps its size (12, then 20) and
        // takes the colour of the level with its index.
        for (Integer i = 0; i < 2; ++i) {
            const TTagCustomScaleItem *r = a->CustomScale()->GetItem(i);
            EXPECT_EQ(r->Color(), a->Colors()->GetItem(i)->Color());
            EXPECT_EQ(r->BackColor(), clNone);
            EXPECT_EQ(r->FontSize(), i == 0 ? 12 : 20);
        }
        // The upper bound of the second range is still 200, so the style left the bounds alone.
        EXPECT_EQ(a->CustomScale()->GetItem(1)->ValueTo(), 200);
    }
}

// IgnoreDimensions holds back exactly the size-related keys.
TEST_F(ApplyStyleTest, IgnoreDimensionsSkipsOnlySizes)
{
    // Without this, Font_Color=clMaroon would be held back by the parent font.
    a->SetParentFont(false);
    // An existing range, so the CustomScale_0 keys restyle it rather than create one.
    a->CustomScale()->AddRange(0, 50, 12, clRed);
    // A width the control already has, so keeping it shows FixedColWidth=99 was skipped.
    a->SetFixedColWidth(40);
    styler->SetIgnoreDimensions(true);
    SetLines(*styler->Params(),
             {"Font_Size=20", "ShrinkDiacritic=0", "LogScale=1", "ColSpacing=30", "RowSpacing=30",
              "FixedColCount=3", "FixedColWidth=99", "MaxFontSize=40", "Padding_Left=9", "Padding_Top=9",
              "Padding_Right=9", "Padding_Bottom=9", "Alignment=0", "Direction=1",
              "CustomScale_0_Font_Size=30", "CustomScale_0_Color=clLime",
              // still applied
              "ItemFrame_FrameMargin=5", "ItemFrame_FrameSize=2", "ItemFrame_RoundedSize=3", "GlowSize=4",
              "AutoShrinkRows=1", "HoverEnlarge=1", "Font_Color=clMaroon", "ItemFrame_FrameStyle=2"});
    a->SetStyler(styler);
    // Every value from here to the custom scale is the one the control had before styling,
    // although the style names a different one for each.
    EXPECT_EQ(a->Font()->Size(), 8);
    EXPECT_TRUE(a->ShrinkDiacritic());
    EXPECT_FALSE(a->LogScale());
    EXPECT_EQ(a->ColSpacing(), 8);
    EXPECT_EQ(a->RowSpacing(), 4);
    EXPECT_EQ(a->FixedColCount(), 0);
    EXPECT_EQ(a->FixedColWidth(), 40);
    EXPECT_EQ(a->MaxFontSize(), 17);
    EXPECT_EQ(a->Padding()->Left(), 0);
    EXPECT_EQ(a->Padding()->Bottom(), 0);
    EXPECT_EQ(a->Alignment(), taCenter);
    EXPECT_EQ(a->Direction(), wsdHorizontal);
    // Only the range's size is held back. Its colour key is still applied.
    EXPECT_EQ(a->CustomScale()->GetItem(0)->FontSize(), 12);
    EXPECT_EQ(a->CustomScale()->GetItem(0)->Color(), clLime);

    EXPECT_EQ(a->ItemFrame()->FrameMargin(), 5);
    EXPECT_EQ(a->ItemFrame()->FrameSize(), 2);
    EXPECT_EQ(a->ItemFrame()->RoundedSize(), 3);
    // "ItemFrame_FrameStyle=2" reads as psDot, the same value the guarded-block test expects for
    // "2".
    EXPECT_EQ(a->ItemFrame()->FrameStyle(), psDot) << "the guarded block goes on past the skipped ordinals";
    EXPECT_EQ(a->GlowSize(), 4);
    EXPECT_TRUE(a->AutoShrinkRows());
    EXPECT_TRUE(a->HoverEnlarge());
    EXPECT_EQ(a->Font()->Color(), clMaroon);

    // Ranges made by the style take its font sizes whatever IgnoreDimensions says.
    b->SetStyler(styler);
    ASSERT_EQ(b->CustomScale()->Count(), 1);
    EXPECT_EQ(b->CustomScale()->GetItem(0)->FontSize(), 30);
}

TEST_F(ApplyStyleTest, ParentFlagsHoldBackColourAndFont)
{
    // Keys that reach the control only when its parent flags are off at application time.
    const char *fontKeys[] = {"Color=clRed", "Font_Name=Liberation Serif", "Font_Size=20", "Font_Color=clRed",
                              "Font_Style=bold"};
    struct Case
    {
        const char *name;
        const char *parentKey; // empty: the style leaves the flags alone
        // The flags the control has before the style is applied.
        bool controlParent;
        // Whether the style's colour and font keys are expected to land.
        bool applied;
    } cases[] = {
        {"style sets the parent flags", "1", false, false},
        {"control has them, style says nothing", nullptr, true, false},
        {"style clears them", "0", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        a->SetParentColor(c.controlParent);
        a->SetParentFont(c.controlParent);
        // The bracket turns all the additions into one change of the list. The styler is not
        // linked yet, so nothing is applied before SetStyler.
        styler->Params()->BeginUpdate();
        for (const char *k : fontKeys)
            styler->Params()->Add(QString::fromLatin1(k));
        if (c.parentKey) {
            styler->Params()->Add(QStringLiteral("ParentColor=") + QString::fromLatin1(c.parentKey));
            styler->Params()->Add(QStringLiteral("ParentFont=") + QString::fromLatin1(c.parentKey));
        }
        styler->Params()->EndUpdate();
        a->SetStyler(styler);
        // The style's "1" sets the flags and its "0" clears them. With no key, the control's own
        // flags decide.
        EXPECT_EQ(a->ParentFont(), !c.applied);
        // Color=clRed lands only in the case where the flags end up cleared.
        EXPECT_EQ(a->Color() == clRed, c.applied);
        if (!c.applied) {
            // The parent's font, none of the style's.
            EXPECT_EQ(a->Font()->Name(), form->Font()->Name());
            EXPECT_EQ(a->Font()->Size(), form->Font()->Size());
            EXPECT_NE(a->Font()->Color(), clRed);
            EXPECT_FALSE(a->Font()->Style().Contains(fsBold));
        } else {
            EXPECT_EQ(a->Font()->Name(), QStringLiteral("Liberation Serif"));
            EXPECT_EQ(a->Font()->Size(), 20);
            EXPECT_EQ(a->Font()->Color(), clRed);
            EXPECT_EQ(a->Font()->Style(), TFontStyles{fsBold});
        }
    }
}

TEST_F(ApplyStyleTest, MissingAndEmptyValuesKeepOrClear)
{
    a->SetParentColor(false);
    a->SetParentFont(false);
    a->SetColor(clYellow);
    a->Font()->SetStyle({fsBold});
    a->SetHoverStyle({fsItalic});
    a->SetLogScale(true);
    // One line each for an empty colour, an empty Boolean and an empty style list, plus an unknown
    // colour name. HoverStyle has no line at all.
    SetLines(*styler->Params(), {"Color=", "LogScale=", "Font_Style=", "HoverColor=Bogus"});
    a->SetStyler(styler);
    EXPECT_EQ(a->Color(), clYellow) << "an empty colour keeps the control's";
    EXPECT_TRUE(a->LogScale()) << "an empty Boolean keeps the control's";
    EXPECT_EQ(a->Font()->Style(), TFontStyles()) << "an empty style list present clears the styles";
    EXPECT_EQ(a->HoverStyle(), TFontStyles{fsItalic}) << "a missing style list keeps them";
    EXPECT_EQ(a->HoverColor(), clBlack) << "an unknown colour name is black";

    // Two lines of one key: the first counts.
    SetLines(*styler->Params(), {"ColSpacing=3", "colspacing=12"});
    EXPECT_EQ(a->ColSpacing(), 3);
}

// The colour levels are rebuilt from the style at every application, even when it has no Colors
// keys. Unlinking afterwards does not bring the old levels back.
TEST_F(ApplyStyleTest, ColourLevelsAreAlwaysReplaced)
{
    a->SetParentFont(false);
    a->Font()->SetColor(clNavy);
    // Two levels exist before the first case, so the empty result of a style without Colors keys
    // shows them dropped.
    a->Colors()->AddColor(clRed);
    a->Colors()->AddColor(clGreen);
    struct Case
    {
        std::initializer_list<const char *> lines;
        std::vector<TColor> colors;
    } cases[] = {
        {{"Color=clRed"}, {}},
        {{"Colors_0_Color=clLime", "Colors_2_Color=clRed"}, {clLime}},
        {{"Colors_0_Color=", "Colors_1_Color=$00010203", "Colors_1_BackColor=clDefault"}, {clNavy, 0x010203}},
        {{"Font_Color=clTeal", "Colors_0_Color="}, {clTeal}},
    };
    for (const Case &c : cases) {
        SetLines(*styler->Params(), c.lines);
        a->SetStyler(styler);
        // Unlinking lets the next SetLines change the list without applying it, so each case is
        // applied once, by SetStyler.
        a->SetStyler(nullptr);
        EXPECT_EQ(LevelColors(a), c.colors) << Lines(*styler->Params()).join(u' ').toStdString();
    }
    // Only the last case is left: one level, whose back colour is clNone.
    EXPECT_EQ(a->Colors()->Count(), 1);
    EXPECT_EQ(a->Colors()->GetItem(0)->BackColor(), clNone);
}

TEST_F(ApplyStyleTest, CustomScaleIsRestyledCreatedOrRecoloured)
{
    // Three ranges, keys for two: those two are restyled, the third kept,
    // all bounds kept.
    a->SetParentFont(false);
    // Three ranges, the third with a back colour of clYellow, so the range without keys can be
    // told apart.
    a->CustomScale()->AddRange(0, 10, 9, clRed);
    a->CustomScale()->AddRange(10, 20, 10, clRed);
    a->CustomScale()->AddRange(20, 30, 11, clRed, clYellow);
    // Keys for ranges 0, 1 and 3. No range 3 exists, and none is created while ranges are present.
    SetLines(*styler->Params(), {"CustomScale_0_Font_Size=14", "CustomScale_0_Color=clBlue",
                                 "CustomScale_0_ValueFrom=500", "CustomScale_1_Font_Size= 15 ",
                                 "CustomScale_1_BackColor=clLime", "CustomScale_3_Font_Size=40"});
    a->SetStyler(styler);
    ASSERT_EQ(a->CustomScale()->Count(), 3);
    const TWordSwarmCustomScale *s = a->CustomScale();
    EXPECT_EQ(s->GetItem(0)->FontSize(), 14);
    EXPECT_EQ(s->GetItem(0)->Color(), clBlue);
    // CustomScale_0_ValueFrom=500 is ignored on an existing range, so its lower bound stays 0.
    EXPECT_EQ(s->GetItem(0)->ValueFrom(), 0);
    // " 15 " has spaces around it and is still read as 15.
    EXPECT_EQ(s->GetItem(1)->FontSize(), 15);
    // Range 1 has no Color key, so it takes the font colour, and its frame colour is reset to
    // clNone.
    EXPECT_EQ(s->GetItem(1)->Color(), a->Font()->Color());
    EXPECT_EQ(s->GetItem(1)->BackColor(), clLime);
    EXPECT_EQ(s->GetItem(1)->FrameColor(), clNone);
    // Range 2 had no keys and keeps its size, back colour and bounds.
    EXPECT_EQ(s->GetItem(2)->FontSize(), 11);
    EXPECT_EQ(s->GetItem(2)->BackColor(), clYellow);
    EXPECT_EQ(s->GetItem(2)->ValueTo(), 30);

    // No ranges: created in key order, with default bounds where a key is
    // missing and 64-bit bounds read in full.
    SetLines(*styler->Params(),
             {"CustomScale_0_Font_Size=12", "CustomScale_0_ValueTo=100", "CustomScale_1_Font_Size=x",
              "CustomScale_1_ValueFrom=100", "CustomScale_1_ValueTo=9000000000", "CustomScale_1_Color=clRed",
              "CustomScale_2_Color=clLime"});
    b->SetStyler(styler);
    // Index 2 has only a Color key and gives no range, so two are created.
    ASSERT_EQ(b->CustomScale()->Count(), 2);
    const TWordSwarmCustomScale *t = b->CustomScale();
    // Range 0 has no ValueFrom key and gets -2147483647 as its lower bound.
    EXPECT_EQ(t->GetItem(0)->ValueFrom(), -2147483647);
    EXPECT_EQ(t->GetItem(0)->ValueTo(), 100);
    EXPECT_EQ(t->GetItem(0)->FontSize(), 12);
    EXPECT_EQ(t->GetItem(0)->Color(), b->Font()->Color());
    EXPECT_EQ(t->GetItem(1)->ValueFrom(), 100);
    // 9000000000 does not fit in 32 bits and is kept whole, so bounds are read as 64-bit.
    EXPECT_EQ(t->GetItem(1)->ValueTo(), 9000000000LL);
    EXPECT_EQ(t->GetItem(1)->FontSize(), b->Font()->Size()) << "an unreadable size is the font's";
    EXPECT_EQ(t->GetItem(1)->Color(), clRed);
    EXPECT_EQ(t->GetItem(1)->BackColor(), clNone);
}

TEST_F(ApplyStyleTest, WithoutScaleKeysRangesTakeTheLevelColours)
{
    // Four ranges at size 9 in black, against six levels in the style.
    for (Integer i = 0; i < 4; ++i)
        a->CustomScale()->AddRange(i * 10, i * 10 + 10, 9, clBlack);
    SetLines(*styler->Params(),
             {"Colors_0_Color=clRed", "Colors_1_Color=clLime", "Colors_1_FrameColor=clBlue",
              "Colors_2_Color=clNavy", "Colors_3_Color=clTeal", "Colors_3_BackColor=clYellow",
              "Colors_4_Color=clGray", "Colors_5_Color=clWhite"});
    a->SetStyler(styler);
    ASSERT_EQ(a->CustomScale()->Count(), 4);
    for (Integer i = 0; i < 4; ++i) {
        const TTagCustomScaleItem *r = a->CustomScale()->GetItem(i);
        const TTagColorItem *l = a->Colors()->GetItem(i);
        // Range i copies colour, back colour and frame colour from level i. Levels 4 and 5 have no
        // range, and none is made for them.
        EXPECT_EQ(r->Color(), l->Color()) << i;
        EXPECT_EQ(r->BackColor(), l->BackColor()) << i;
        EXPECT_EQ(r->FrameColor(), l->FrameColor()) << i;
        EXPECT_EQ(r->FontSize(), 9);
    }
    EXPECT_EQ(a->CustomScale()->GetItem(1)->FrameColor(), clBlue);
    EXPECT_EQ(a->CustomScale()->GetItem(3)->BackColor(), clYellow);
}

TEST_F(ApplyStyleTest, FixedColumnWidthOnlyWithoutAColumnCount)
{
    // With a column count of 2, the width key is not applied.
    SetLines(*styler->Params(), {"FixedColCount=2", "FixedColWidth=150"});
    a->SetStyler(styler);
    EXPECT_EQ(a->FixedColCount(), 2);
    EXPECT_NE(a->FixedColWidth(), 150) << "the layout computes the width of two columns";
    // a stays linked, so this change of lines is applied at once. With no column count, the width
    // of 150 lands.
    SetLines(*styler->Params(), {"FixedColCount=0", "FixedColWidth=150"});
    EXPECT_EQ(a->FixedColCount(), 0);
    EXPECT_EQ(a->FixedColWidth(), 150);
}

// The block of enumerations and cursor: the first value its property cannot
// take ends the block (nothing is cast into an enumeration), and the style
// goes on with the colour levels and the event.
TEST_F(ApplyStyleTest, GuardedBlockEndsAtTheFirstValueThatDoesNotFit)
{
    struct Case
    {
        // The raw text of the value for each key of the block.
        const char *alignment, *direction, *cursor, *itemStyle, *hoverStyle;
        // How far the block got: 0 nothing, 1 alignment, 2 direction,
        // 3 cursor, 4.. the frame styles.
        int reached;
    } cases[] = {
        {"0", "1", "-3", "2", "3", 5},
        {"7", "1", "-3", "2", "3", 0},
        {"-1", "1", "-3", "2", "3", 0},
        {"0", "2", "-3", "2", "3", 1},
        {"0", "1", "-5", "2", "3", 2},
        {"0", "1", "70000", "2", "3", 2},
        {"0", "1", "1", "2", "3", 2},
        {"0", "1", "-3", "9", "3", 3},
        {"0", "1", "-3", "2", "-1", 4},
        {"left", "vertical", "hand", "dot", "dash", 5}, // unreadable: kept, no failure
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        styler->Params()->BeginUpdate();
        for (auto [k, v] : {std::pair{"Alignment", c.alignment},
                            {"Direction", c.direction},
                            {"HoverCursor", c.cursor},
                            {"ItemFrame_FrameStyle", c.itemStyle},
                            {"HoverFrame_FrameStyle", c.hoverStyle},
                            {"SelectedFrame_FrameStyle", "4"},
                            {"Colors_0_Color", "clRed"}})
            styler->Params()->Add(QString::fromLatin1(k) + u'=' + QString::fromLatin1(v));
        styler->Params()->EndUpdate();
        const std::string trace = Lines(*styler->Params()).join(u' ').toStdString();
        SCOPED_TRACE(trace);
        a->SetStyler(styler);
        // Only the last case starts with a letter. Its unreadable values leave those properties at
        // their defaults even though the block ran to the end.
        const bool readable = c.alignment[0] != 'l';
        EXPECT_EQ(a->Alignment(), c.reached >= 1 && readable ? taLeftJustify : taCenter);
        EXPECT_EQ(a->Direction(), c.reached >= 2 && readable ? wsdVertical : wsdHorizontal);
        EXPECT_EQ(a->HoverCursor(), c.reached >= 3 && readable ? crCross : crHandPoint);
        EXPECT_EQ(a->ItemFrame()->FrameStyle(), c.reached >= 4 && readable ? psDot : psSolid);
        EXPECT_EQ(a->HoverFrame()->FrameStyle(), c.reached >= 5 && readable ? psDashDot : psSolid);
        EXPECT_EQ(a->SelectedFrame()->FrameStyle(), c.reached >= 5 ? psDashDotDot : psSolid);
        // The colour levels and the OnStyleApplied event come after the block and happen however
        // far it got.
        EXPECT_EQ(LevelColors(a), std::vector<TColor>{clRed});
        EXPECT_EQ(applied, std::vector<TObject *>{a});
    }
}

// Numbers no screen needs are clamped to what the control enforces, so
// the style lays out and paints like any other.
TEST_F(ApplyStyleTest, AbsurdNumbersAreClampedAndStillLayOutAndPaint)
{
    a->SetParentFont(false);
    // A shown form makes layout and painting actually run with the clamped values.
    form->Show();
    // The 32-bit extremes, written as text for the lines below.
    const char *huge = "2147483647";
    const char *tiny = "-2147483648";
    styler->Params()->BeginUpdate();
    for (const char *k :
         {"GlowSize", "Font_Size", "MaxFontSize", "ColSpacing", "FixedColWidth", "Padding_Left",
          "ItemFrame_FrameSize", "ItemFrame_FrameMargin", "ItemFrame_RoundedSize", "HoverFrame_FrameSize",
          "HoverFrame_FrameMargin", "SelectedFrame_FrameSize", "CustomScale_0_Font_Size"})
        styler->Params()->Add(QString::fromLatin1(k) + u'=' + QString::fromLatin1(huge));
    for (const char *k : {"RowSpacing", "Padding_Top", "Padding_Right"})
        styler->Params()->Add(QString::fromLatin1(k) + u'=' + QString::fromLatin1(tiny));
    // A back colour, so the item frame has something to paint at its clamped size.
    styler->Params()->Add(QStringLiteral("ItemFrame_BackColor=clYellow"));
    styler->Params()->EndUpdate();
    a->SetStyler(styler);
    // Each huge value is clamped to the limit of its kind: glow to MaxGlowSize, font sizes to
    // MaxTagFontSize, lengths to MaxTagExtent.
    EXPECT_EQ(a->GlowSize(), MaxGlowSize);
    EXPECT_EQ(a->Font()->Size(), MaxTagFontSize);
    EXPECT_EQ(a->MaxFontSize(), MaxTagFontSize);
    EXPECT_EQ(a->ColSpacing(), MaxTagExtent);
    EXPECT_EQ(a->FixedColWidth(), MaxTagExtent);
    EXPECT_EQ(a->Padding()->Left(), MaxTagExtent);
    EXPECT_GE(a->RowSpacing(), -MaxTagExtent) << "the layout raises it further";
    EXPECT_EQ(a->ItemFrame()->FrameSize(), MaxTagExtent);
    EXPECT_EQ(a->CustomScale()->GetItem(0)->FontSize(), MaxTagFontSize);
    // The clamped style still leads to at least one layout pass, at least one page and a grab of
    // the form that is not a null image.
    EXPECT_GE(shows[a], 1);
    EXPECT_GE(a->PageCount(), 1);
    const QImage shot = form->Widget()->grab().toImage();
    EXPECT_FALSE(shot.isNull());

    // A negative glow is none.
    SetLines(*styler->Params(), {"GlowSize=-40", "Font_Size=-3"});
    EXPECT_EQ(a->GlowSize(), 0);
    EXPECT_EQ(a->Font()->Size(), 0);
}

TEST_F(ApplyStyleTest, EveryChangeOfTheListAppliesOnceAndNamesTheStyle)
{
    // Link clears the counters after linking, so only the changes below are counted.
    Link({a, b});
    // A single Add outside a bracket applies at once to each linked control. The name is trimmed
    // of spaces and the tab.
    styler->Params()->Add(QStringLiteral("_stylename=  Calm \t"));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Calm"));
    EXPECT_EQ(applied, (std::vector<TObject *>{a, b}));
    EXPECT_EQ(shows[a], 1);

    ResetCounters();
    // Three changes in one bracket: nothing is applied until EndUpdate. Delete(0) removes the
    // "_stylename" line.
    styler->Params()->BeginUpdate();
    styler->Params()->Add(QStringLiteral("ColSpacing=1"));
    styler->Params()->Add(QStringLiteral("RowSpacing=1"));
    styler->Params()->Delete(0);
    EXPECT_TRUE(applied.empty());
    styler->Params()->EndUpdate();
    EXPECT_EQ(applied, (std::vector<TObject *>{a, b})) << "one application per bracket";
    EXPECT_EQ(styler->StyleName(), QString()) << "no \"_stylename\" line: no name";
    EXPECT_EQ(b->RowSpacing(), 1);

    // Setting the name changes no line, and the control count of 2 stays from the last bracket.
    styler->SetStyleName(QStringLiteral("Mine"));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Mine"));
    EXPECT_EQ(applied.size(), 2u) << "naming the style applies nothing";

    ResetCounters();
    TStringList other;
    SetLines(other, {"_stylename=Other", "ColSpacing=5"});
    // SetParams copies the other list, takes the name from its lines and applies once to each
    // linked control.
    styler->SetParams(&other);
    EXPECT_EQ(Lines(*styler->Params()), Lines(other));
    EXPECT_EQ(styler->StyleName(), QStringLiteral("Other"));
    EXPECT_EQ(a->ColSpacing(), 5);
    EXPECT_EQ(applied.size(), 2u);
    // Clearing the source afterwards leaves the styler's two copied lines in place.
    other.Clear();
    EXPECT_EQ(styler->Params()->Count(), 2) << "the lines were copied";
}

// An OnStyleApplied handler that edits Params or captures a style: one more
// application after the round, not endless recursion.
TEST_F(ApplyStyleTest, HandlerThatChangesTheStyleEndsInOneMoreApplication)
{
    struct Case
    {
        const char *name;
        std::function<void(StylerFixture &)> handler;
    } cases[] = {
        {"edits Params",
         [](StylerFixture &t) {
             TStrings *p = t.styler->Params();
             // Each call adds a line with a different number, so every call really changes the
             // list.
             p->Add(QStringLiteral("ColSpacing=%1").arg(p->Count()));
         }},
        {"captures a style", [](StylerFixture &t) { t.styler->StoreStyle(t.a); }},
        {"captures the template", [](StylerFixture &t) { t.styler->StoreStyle(nullptr); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Link({a, b});
        // Replaces the fixture's handler. It records the sender and then runs the case's change
        // while the round is still going.
        styler->SetOnStyleApplied([&](TObject *sender) {
            applied.push_back(sender);
            c.handler(*this);
        });
        // One round over a and b. The change made in the handler causes exactly one more round,
        // not a new round from each event.
        styler->ApplyStyle(nullptr);
        EXPECT_EQ(applied, (std::vector<TObject *>{a, b, a, b}));
        // Applications leave no open update bracket on the items.
        EXPECT_EQ(a->Items()->UpdateCount(), 0);

        ResetCounters();
        // After relinking, the link order is b then a. a's own application fires first, and the
        // handler's change then reapplies to b and a.
        a->SetStyler(nullptr);
        a->SetStyler(styler);
        EXPECT_EQ(applied, (std::vector<TObject *>{a, b, a})) << "a was linked again after b";
    }
}

TEST_F(ApplyStyleTest, TemplateSetsItsFewValuesAndKeepsTheRest)
{
    a->SetParentColor(false);
    a->SetParentFont(false);
    a->SetAlignment(taRightJustify);
    a->SetFixedColFullFrame(true);
    a->SetHoverCursor(crCross);
    a->SetColSpacing(3);
    a->SetGlowSize(2);
    a->Colors()->AddColor(clRed);
    a->ItemFrame()->SetFrameSize(2);
    Link({a});
    // StoreStyle(nullptr) writes a template of 48 lines with no name and applies it to the linked
    // control.
    styler->StoreStyle(nullptr);
    EXPECT_EQ(styler->Params()->Count(), 48);
    EXPECT_EQ(styler->StyleName(), QString());
    EXPECT_EQ(applied, std::vector<TObject *>{a});
    // The template sets alignment, fixed columns, hover cursor and style, log scale and the parent
    // flags, and leaves no colour levels.
    EXPECT_EQ(a->Alignment(), taCenter);
    EXPECT_EQ(a->FixedColCount(), 0);
    EXPECT_EQ(a->FixedColWidth(), 0);
    EXPECT_FALSE(a->FixedColFullFrame());
    EXPECT_EQ(a->HoverCursor(), crHandPoint);
    EXPECT_EQ(a->HoverStyle(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_TRUE(a->LogScale());
    EXPECT_TRUE(a->ParentColor());
    EXPECT_TRUE(a->ParentFont());
    EXPECT_EQ(a->Colors()->Count(), 0);
    // Spacing, glow and frame size keep the values set above.
    EXPECT_EQ(a->ColSpacing(), 3);
    EXPECT_EQ(a->GlowSize(), 2);
    EXPECT_EQ(a->ItemFrame()->FrameSize(), 2);
}

// The arrangement: 0 rows, 1 packed; any other value leaves the control's
// arrangement as it is. StoreStyle writes it back, and the stored style
// gives a fresh control the same arrangement.
TEST_F(ApplyStyleTest, ArrangementIsSetOnlyByItsTwoValues)
{
    struct Case
    {
        TWordSwarmArrangement before;
        const char *value;
        TWordSwarmArrangement after;
    } cases[] = {
        {waFlow, "1", waPacked},    {waPacked, "0", waFlow},        {waFlow, "2", waFlow},
        {waPacked, "-1", waPacked}, {waPacked, "packed", waPacked}, {waPacked, "", waPacked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        a->SetArrangement(c.before);
        // QByteArray's operator+ builds the whole line, so the empty value gives "Arrangement=".
        const QByteArray line = "Arrangement=" + QByteArray(c.value);
        SetLines(*styler->Params(), {line.constData()});
        a->SetStyler(styler);
        EXPECT_EQ(a->Arrangement(), c.after);
    }
    // StoreStyle(a) writes the control's arrangement back into the style as "Arrangement=1".
    a->SetArrangement(waPacked);
    styler->StoreStyle(a);
    EXPECT_TRUE(Lines(*styler->Params()).contains(QStringLiteral("Arrangement=1")));
    // Unlinking and relinking applies the stored style once more, turning the flow arrangement set
    // here back to packed.
    a->SetStyler(nullptr);
    a->SetArrangement(waFlow);
    a->SetStyler(styler);
    EXPECT_EQ(a->Arrangement(), waPacked);
}
