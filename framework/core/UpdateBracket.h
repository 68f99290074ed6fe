// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TUpdateBracket: BeginUpdate now, EndUpdate on every way out of the scope,
// errors included. Works with any class that has the two (string lists,
// collections, controls).
//
// The closing EndUpdate runs the held-back follow-up (a change handler, a
// layout pass with its events): an error there goes to the caller, unless
// the scope is left by an error already, which then goes on.
#include <exception>

template <class T> class TUpdateBracket
{
public:
    explicit TUpdateBracket(T *target) : target_(target) { target_->BeginUpdate(); }
    ~TUpdateBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() == unwinding_) {
            target_->EndUpdate();
            return;
        }
        try {
            target_->EndUpdate();
        } catch (...) {
        }
    }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    T *target_;
    const int unwinding_ = std::uncaught_exceptions();
};
