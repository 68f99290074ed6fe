// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Scopes that close on every way out (TUpdateBracket, TFinally): the normal
// way out closes explicitly and passes an error of the closing step on; a
// scope left by an error still closes, and that first error is the one that
// arrives. A closing step that cannot fail runs by itself on every way out.
#include "framework/core/UpdateBracket.h"
#include "framework/core/StringList.h"
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts its brackets; the final EndUpdate raises while `raise` is set, as
// a change handler run there would.
struct Target
{
    int updateCount = 0;
    int finalEnds = 0;
    bool raise = false;
    void BeginUpdate() { ++updateCount; }
    void EndUpdate()
    {
        if (updateCount == 0 || --updateCount > 0)
            return;
        ++finalEnds;
        if (raise)
            throw std::runtime_error("handler");
    }
};

struct FirstError : std::runtime_error
{
    FirstError() : std::runtime_error("first") {}
};

enum class Arrives { Nothing, HandlerError, FirstError };

struct Case
{
    const char *name;
    bool bodyRaises;
    bool endRaises;
    Arrives arrives;
};

const Case Cases[] = {
    {"normal end", false, false, Arrives::Nothing},
    {"handler raises at the end", false, true, Arrives::HandlerError},
    {"body raises", true, false, Arrives::FirstError},
    {"body raises, then the handler at the end", true, true, Arrives::FirstError},
};

Arrives Outcome(const std::function<void()> &run)
{
    try {
        run();
    } catch (const FirstError &) {
        return Arrives::FirstError;
    } catch (const std::runtime_error &) {
        return Arrives::HandlerError;
    }
    return Arrives::Nothing;
}

TEST(UpdateBracket, EndsOnceOnEveryWayOutAndTheFirstErrorArrives)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        Target t;
        t.raise = c.endRaises;
        const Arrives arrived = Outcome([&] {
            TUpdateBracket bracket(&t);
            EXPECT_EQ(t.updateCount, 1);
            if (c.bodyRaises)
                throw FirstError();
            bracket.End();
            EXPECT_EQ(t.updateCount, 0);
        });
        EXPECT_EQ(arrived, c.arrives);
        EXPECT_EQ(t.updateCount, 0) << "the bracket is closed";
        EXPECT_EQ(t.finalEnds, 1) << "and its change ran once";
    }
}

TEST(UpdateBracket, NestedBracketsRunTheChangeAtTheOuterEnd)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        Target t;
        t.raise = c.endRaises;
        const Arrives arrived = Outcome([&] {
            TUpdateBracket outer(&t);
            {
                TUpdateBracket inner(&t);
                if (c.bodyRaises)
                    throw FirstError();
                inner.End();
            }
            EXPECT_EQ(t.finalEnds, 0);
            outer.End();
        });
        EXPECT_EQ(arrived, c.arrives);
        EXPECT_EQ(t.updateCount, 0);
        EXPECT_EQ(t.finalEnds, 1);
    }
}

TEST(Finally, RunsTheStepOnceOnEveryWayOutAndTheFirstErrorArrives)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        const Arrives arrived = Outcome([&] {
            TFinally step([&] {
                ++runs;
                if (c.endRaises)
                    throw std::runtime_error("step");
            });
            if (c.bodyRaises)
                throw FirstError();
            step.Close();
            step.Close();
        });
        EXPECT_EQ(arrived, c.arrives);
        EXPECT_EQ(runs, 1);
    }
}

// The ways out of a scope whose closing step cannot fail.
enum class WayOut { End, CloseFirst, EarlyReturn, BodyRaises };

TEST(Finally, AStepThatCannotFailRunsOnceOnEveryWayOutByItself)
{
    const struct
    {
        const char *name;
        WayOut way;
        Arrives arrives;
    } cases[] = {
        {"end of the scope", WayOut::End, Arrives::Nothing},
        {"closed, then the end of the scope", WayOut::CloseFirst, Arrives::Nothing},
        {"early return", WayOut::EarlyReturn, Arrives::Nothing},
        {"body raises", WayOut::BodyRaises, Arrives::FirstError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool busy = false;
        int runs = 0;
        bool busyAtClose = false;
        const Arrives arrived = Outcome([&] {
            busy = true;
            TFinally done([&]() noexcept {
                ++runs;
                busy = false;
            });
            if (c.way == WayOut::EarlyReturn)
                return;
            if (c.way == WayOut::BodyRaises)
                throw FirstError();
            if (c.way == WayOut::CloseFirst) {
                done.Close();
                busyAtClose = busy;
            }
        });
        EXPECT_EQ(arrived, c.arrives);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(busy);
        EXPECT_FALSE(busyAtClose) << "Close runs the step at once";
    }
}

// Opened while an error is in flight (a catch block): the step still runs
// once when the scope is left normally, and the error being handled is not
// mistaken for one leaving the scope.
TEST(Finally, OpenedWhileAnErrorIsHandled)
{
    int runs = 0;
    try {
        throw FirstError();
    } catch (const FirstError &) {
        TFinally plain([&]() noexcept { ++runs; });
        TFinally closed([&] { ++runs; });
        closed.Close();
    }
    EXPECT_EQ(runs, 2);
}

// Lines that cannot all be read: Get raises at the line named.
class UnreadableLines : public TStringList
{
public:
    Integer unreadable = -1;
    String Get(Integer index) const override
    {
        if (index == unreadable)
            throw FirstError();
        return TStringList::Get(index);
    }
};

// The comma text borrows the list's delimiter settings and gives them back,
// also when an error passes: a line that cannot be read, a change handler
// that raises.
TEST(Finally, TheCommaTextGivesTheDelimiterSettingsBackWhenAnErrorPasses)
{
    const struct
    {
        const char *name;
        std::function<void(UnreadableLines &)> use;
    } cases[] = {
        {"CommaText, a line cannot be read",
         [](UnreadableLines &l) {
             l.unreadable = 1;
             (void)l.CommaText();
         }},
        {"SetCommaText, OnChange raises",
         [](UnreadableLines &l) {
             l.SetOnChange([](TObject *) { throw FirstError(); });
             l.SetCommaText(QStringLiteral("x y,z"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UnreadableLines list;
        list.SetText(QStringLiteral("a b\nc;d\n"));
        list.SetDelimiter(u';');
        list.SetQuoteChar(u'\'');
        list.SetStrictDelimiter(true);
        EXPECT_EQ(Outcome([&] { c.use(list); }), Arrives::FirstError);
        EXPECT_EQ(list.Delimiter(), QChar(u';'));
        EXPECT_EQ(list.QuoteChar(), QChar(u'\''));
        EXPECT_TRUE(list.StrictDelimiter());
    }
}

} // namespace
