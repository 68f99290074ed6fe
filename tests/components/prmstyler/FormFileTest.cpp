// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Form files: a styler read from a form with two clouds linked to it, its
// Params as a string list, written and read back unchanged; AutoReload and
// FileName as a form gives them.
#include "PrmTestSupport.h"
#include "framework/streaming/Streaming.h"

using namespace Qt::StringLiterals;

namespace {

// A form that registers the styler classes in its constructor, before any form text is read. It
// records the senders of OnStyleApplied in order.
class TStyledForm : public TForm
{
public:
    explicit TStyledForm(TComponent *owner) : TForm(owner) { RegisterWordSwarmPrmStylerClasses(); }
    std::vector<TObject *> applied;
    void StyleApplied(TObject *Sender) { applied.push_back(Sender); }
    // Maps the name "StyleApplied" used in the form text to the method, so ReadForm can connect
    // OnStyleApplied.
    THandlerTable Handlers()
    {
        THandlerTable h;
        h.Add("StyleApplied", this, &TStyledForm::StyleApplied);
        return h;
    }
    template <class T> T *Find(const char *name)
    {
        // dynamic_cast gives null for a missing name or another type, which the callers assert
        // against.
        return dynamic_cast<T *>(FindComponent(QString::fromLatin1(name)));
    }
};

// Both clouds name wsStyler before it is declared. Params holds an empty line as one of its six
// lines.
const String kForm = uR"(object StyledForm: TStyledForm
  Caption = 'Styles'
  ClientWidth = 400
  ClientHeight = 200
  object Big: TWordSwarm
    Left = 0
    Top = 0
    Width = 200
    Height = 200
    ParentColor = False
    ParentFont = False
    Styler = wsStyler
  end
  object Small: TWordSwarm
    Left = 200
    Top = 0
    Width = 200
    Height = 200
    ParentColor = False
    ParentFont = False
    Styler = wsStyler
  end
  object wsStyler: TWordSwarmPrmStyler
    Tag = 3
    IgnoreDimensions = True
    OnStyleApplied = StyleApplied
    Params.Strings = (
      '_stylename=Mustang'
      'Color=#2E2A1E'
      'Colors_0_Color=#8C8361'
      'Font_Name=Trebuchet MS'
      ''
      'ColSpacing=6')
    StyleName = 'Mustang'
  end
end
)"_s;

} // namespace

TEST(StylerFormFile, TwoCloudsOneStylerReadWriteReadBack)
{
    TStyledForm form(nullptr);
    ReadForm(&form, kForm, u"Styles.dfm"_s, form.Handlers());
    auto *styler = form.Find<TWordSwarmPrmStyler>("wsStyler");
    auto *big = form.Find<TWordSwarm>("Big");
    auto *small = form.Find<TWordSwarm>("Small");
    ASSERT_TRUE(styler && big && small);
    EXPECT_EQ(styler->Tag(), 3);
    EXPECT_TRUE(styler->IgnoreDimensions());
    // The form gives no AutoReload, so it stays off.
    EXPECT_FALSE(styler->AutoReload());
    EXPECT_EQ(styler->StyleName(), u"Mustang"_s);
    EXPECT_EQ(styler->Params()->Count(), 6);
    // The empty line stays a line of its own, at index 4.
    EXPECT_EQ(styler->Params()->Get(4), QString());
    // Linked in the order the clouds appear in the form, and styled in that same order.
    EXPECT_EQ(styler->LinkedControls, (std::vector<TCustomWordSwarm *>{big, small}));
    EXPECT_EQ(form.applied, (std::vector<TObject *>{big, small}));
    for (TWordSwarm *ws : {big, small}) {
        EXPECT_EQ(ws->Color(), 0x001E2A2E);
        EXPECT_EQ(ws->Font()->Name(), u"Trebuchet MS"_s);
        EXPECT_EQ(ws->Colors()->Count(), 1);
        // The control keeps its ColSpacing of 8 rather than the style's 6.
        EXPECT_EQ(ws->ColSpacing(), 8) << "IgnoreDimensions was read before the link";
    }

    const String written = WriteForm(&form);
    EXPECT_TRUE(written.contains(u"  object wsStyler: TWordSwarmPrmStyler\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"    Styler = wsStyler\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"      'Font_Name=Trebuchet MS'\n"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"    OnStyleApplied = StyleApplied\n"_s)) << written.toStdString();
    // Only values that differ from the defaults are written.
    EXPECT_FALSE(written.contains(u"AutoReload"_s)) << "the default is not written";
    EXPECT_FALSE(written.contains(u"FileName"_s));

    TStyledForm again(nullptr);
    ReadForm(&again, written, u"written.dfm"_s, again.Handlers());
    // Reading the written text and writing it again gives the same text, so the round trip is
    // stable.
    EXPECT_EQ(WriteForm(&again), written);
    auto *styler2 = again.Find<TWordSwarmPrmStyler>("wsStyler");
    ASSERT_TRUE(styler2);
    EXPECT_EQ(styler2->LinkedControls.size(), 2u);
    EXPECT_EQ(Lines(*styler2->Params()), Lines(*styler->Params()));
}

// Inserts FileName and AutoReload after StyleName, so the form's Params are replaced by the file's
// lines.
TEST(StylerFormFile, FileNameIsLoadedAndAutoReloadRead)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, u"look.prm"_s, "_stylename=FromFile\nColSpacing=2\n");
    String text = kForm;
    text.replace(u"    StyleName = 'Mustang'\n"_s,
                 u"    StyleName = 'Mustang'\n    FileName = '"_s + path + u"'\n    AutoReload = True\n"_s);
    TStyledForm form(nullptr);
    ReadForm(&form, text, u"Styles.dfm"_s, form.Handlers());
    auto *styler = form.Find<TWordSwarmPrmStyler>("wsStyler");
    ASSERT_TRUE(styler);
    EXPECT_TRUE(styler->AutoReload());
    EXPECT_EQ(styler->FileName(), path);
    // The file's lines win over both the Params and the StyleName read from the form.
    EXPECT_EQ(styler->StyleName(), u"FromFile"_s) << "Loaded read the file again";
    EXPECT_EQ(Lines(*styler->Params()), (QStringList{u"_stylename=FromFile"_s, u"ColSpacing=2"_s}));
    // The file has no Colors keys, so the form's one level is gone.
    EXPECT_EQ(form.Find<TWordSwarm>("Big")->Colors()->Count(), 0);

    const String written = WriteForm(&form);
    EXPECT_TRUE(written.contains(u"    AutoReload = True\n"_s)) << written.toStdString();
    TStyledForm again(nullptr);
    ReadForm(&again, written, u"written.dfm"_s, again.Handlers());
    EXPECT_EQ(WriteForm(&again), written);
}
