// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TUpdateBracket: BeginUpdate now, EndUpdate on every way out of the scope,
// errors included. Works with any class that has the two (string lists,
// collections, controls).
//
// The normal way out ends the bracket with End(): the change the bracket
// held back runs there, and an error of its handlers reaches the caller.
// Left by an error, the bracket still ends, and an error of that end is
// dropped so that the first error arrives (see TFinally).
//
//   TUpdateBracket bracket(items);
//   ... changes ...
//   bracket.End();
#include "framework/core/Finally.h"

template <class T> class TUpdateBracket
{
public:
    explicit TUpdateBracket(T *target) : end_(Begin(target)) {}

    // Ends the bracket now, once.
    void End() { end_.Close(); }

private:
    struct EndStep
    {
        T *target;
        void operator()() const { target->EndUpdate(); }
    };
    static EndStep Begin(T *target)
    {
        target->BeginUpdate();
        return EndStep{target};
    }

    TFinally<EndStep> end_;
};
