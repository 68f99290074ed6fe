// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The styler base: linking and unlinking controls, applying to one or all,
// what the free notification clears, and an OnStyleApplied handler that
// raises or changes the linked controls while a style goes round.
#include "PrmTestSupport.h"
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

using StylerLinkTest = StylerFixture;

TEST_F(StylerLinkTest, LinkingAppliesAtOnceInOneLayoutPass)
{
    SetLines(*styler->Params(), {"ColSpacing=3", "RowSpacing=9", "Alignment=0", "GlowSize=2"});
    ResetCounters();
    a->SetStyler(styler);
    EXPECT_EQ(applied, std::vector<TObject *>{a});
    EXPECT_EQ(shows[a], 1) << "a whole style costs one layout pass";
    EXPECT_EQ(a->ColSpacing(), 3);
    EXPECT_EQ(a->RowSpacing(), 9);
    EXPECT_EQ(a->Alignment(), taLeftJustify);
    EXPECT_EQ(styler->LinkedControls, std::vector<TCustomWordSwarm *>{a});

    a->SetStyler(styler);
    EXPECT_EQ(applied.size(), 1u) << "the styler it already has: not applied again";
}

TEST_F(StylerLinkTest, ApplyToAllGoesInLinkOrder)
{
    Link({b, a});
    styler->ApplyStyle(nullptr);
    EXPECT_EQ(applied, (std::vector<TObject *>{b, a}));
    EXPECT_EQ(shows[a], 1);
    EXPECT_EQ(shows[b], 1);
}

TEST_F(StylerLinkTest, UnlinkingKeepsTheLookAndLaysOutOnce)
{
    SetLines(*styler->Params(), {"ColSpacing=1", "HoverColor=clRed"});
    Link({a, b});
    a->SetStyler(nullptr);
    EXPECT_EQ(shows[a], 1);
    EXPECT_EQ(a->ColSpacing(), 1);
    EXPECT_EQ(a->HoverColor(), clRed);
    EXPECT_EQ(styler->LinkedControls, std::vector<TCustomWordSwarm *>{b});
    EXPECT_TRUE(applied.empty());
}

TEST_F(StylerLinkTest, FreeingEitherSideClearsTheLink)
{
    Link({a, b});
    delete a;
    EXPECT_EQ(styler->LinkedControls, std::vector<TCustomWordSwarm *>{b});
    delete styler;
    EXPECT_EQ(b->Styler(), nullptr);

    // A styler with no owner, freed while linked, is forgotten too.
    auto *loose = new TWordSwarmPrmStyler(nullptr);
    b->SetStyler(loose);
    delete loose;
    EXPECT_EQ(b->Styler(), nullptr);
}

TEST_F(StylerLinkTest, HandlerErrorClosesTheBracketAndStopsTheRound)
{
    Link({a, b});
    styler->SetOnStyleApplied([&](TObject *sender) {
        applied.push_back(sender);
        throw std::runtime_error("handler");
    });
    EXPECT_THROW(styler->ApplyStyle(nullptr), std::runtime_error);
    EXPECT_EQ(applied, std::vector<TObject *>{a}) << "the remaining controls are not styled";
    EXPECT_EQ(a->Items()->UpdateCount(), 0);
    EXPECT_EQ(shows[a], 1) << "the closed bracket ran its layout pass";
    EXPECT_EQ(b->Items()->UpdateCount(), 0);
}

// A new style reaches the styler through its list, whose update bracket
// applies the style when it ends; an OnStyleApplied handler that raises
// there reaches the caller, and the list and both clouds are left closed and
// working.
struct ListChange
{
    const char *name;
    std::function<void(TWordSwarmPrmStyler &, const QString &file)> change;
};

void PrintTo(const ListChange &c, std::ostream *os)
{
    *os << c.name;
}

const ListChange ListChanges[] = {
    {"SetParams",
     [](TWordSwarmPrmStyler &s, const QString &) {
         TStringList lines;
         SetLines(lines, {"_stylename=Raised", "ColSpacing=4"});
         s.SetParams(&lines);
     }},
    {"LoadFromFile", [](TWordSwarmPrmStyler &s, const QString &file) { s.LoadFromFile(file); }},
    {"SetFileName", [](TWordSwarmPrmStyler &s, const QString &file) { s.SetFileName(file); }},
    {"ParamsSetText",
     [](TWordSwarmPrmStyler &s, const QString &) {
         s.Params()->SetText(QStringLiteral("_stylename=Raised\nColSpacing=4"));
     }},
};

class StylerHandlerError : public StylerFixture, public ::testing::WithParamInterface<ListChange>
{
};

TEST_P(StylerHandlerError, ReachesTheCallerAndLeavesAllClosed)
{
    Link({a, b});
    QTemporaryDir dir;
    const QString file = WriteFile(dir, QStringLiteral("raised.prm"), "_stylename=Raised\nColSpacing=4\n");
    bool raise = true;
    styler->SetOnStyleApplied([&](TObject *sender) {
        applied.push_back(sender);
        if (raise)
            throw std::runtime_error("OnStyleApplied");
    });
    EXPECT_THROW(GetParam().change(*styler, file), std::runtime_error);
    EXPECT_EQ(applied, std::vector<TObject *>{a}) << "the round stops at the error";
    EXPECT_EQ(styler->Params()->UpdateCount(), 0);
    EXPECT_EQ(a->Items()->UpdateCount(), 0);
    EXPECT_EQ(b->Items()->UpdateCount(), 0);
    EXPECT_EQ(a->ColSpacing(), 4);

    raise = false;
    ResetCounters();
    SetLines(*styler->Params(), {"_stylename=After", "ColSpacing=2"});
    EXPECT_EQ(styler->StyleName(), QStringLiteral("After"));
    EXPECT_EQ(applied, (std::vector<TObject *>{a, b}));
    EXPECT_EQ(a->ColSpacing(), 2);
    EXPECT_EQ(b->ColSpacing(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, StylerHandlerError, ::testing::ValuesIn(ListChanges),
                         [](const auto &info) { return std::string(info.param.name); });

// A handler that unlinks or frees the next control, or links a new one,
// while the style goes to all: the controls linked at the start that are
// still linked are styled, once each, and nothing is read past the list.
TEST_F(StylerLinkTest, HandlerThatChangesTheLinksDuringARound)
{
    struct Case
    {
        const char *name;
        std::function<void(StylerLinkTest &)> onFirst;
        std::function<std::vector<TObject *>(StylerLinkTest &)> expected;
    };
    TWordSwarm *c = nullptr;
    const Case cases[] = {
        {"unlink the next", [](StylerLinkTest &t) { t.b->SetStyler(nullptr); },
         [](StylerLinkTest &t) { return std::vector<TObject *>{t.a}; }},
        {"free the next",
         [](StylerLinkTest &t) {
             delete t.b;
             t.b = nullptr;
         },
         [](StylerLinkTest &t) { return std::vector<TObject *>{t.a}; }},
        {"unlink itself", [](StylerLinkTest &t) { t.a->SetStyler(nullptr); },
         [](StylerLinkTest &t) {
             return std::vector<TObject *>{t.a, t.b};
         }},
        {"link a third",
         [&c](StylerLinkTest &t) {
             c = t.MakeCloud(100);
             c->SetStyler(t.styler);
         },
         [&c](StylerLinkTest &t) {
             return std::vector<TObject *>{t.a, c, t.b};
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TearDown();
        SetUp();
        Link({a, b});
        bool first = true;
        styler->SetOnStyleApplied([&](TObject *sender) {
            applied.push_back(sender);
            if (std::exchange(first, false))
                k.onFirst(*this);
        });
        styler->ApplyStyle(nullptr);
        EXPECT_EQ(applied, k.expected(*this));
    }
}

TEST_F(StylerLinkTest, ApplyingWithoutAControlOnlyRaisesTheEvent)
{
    TWordSwarmPrmStyler alone(nullptr);
    std::vector<TObject *> seen;
    alone.SetOnStyleApplied([&](TObject *sender) { seen.push_back(sender); });
    alone.DoApplyStyle(nullptr);
    EXPECT_EQ(seen, std::vector<TObject *>{nullptr});
}
