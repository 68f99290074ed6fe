// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Scopes that close on every way out (TUpdateBracket, TFinally): the normal
// way out closes explicitly and passes an error of the closing step on; a
// scope left by an error still closes, and that first error is the one that
// arrives.
#include "framework/core/UpdateBracket.h"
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

} // namespace
