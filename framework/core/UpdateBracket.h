// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TUpdateBracket: BeginUpdate now, EndUpdate on every way out of the scope,
// errors included. Works with any class that has the two (string lists,
// collections, controls).

template <class T> class TUpdateBracket
{
public:
    explicit TUpdateBracket(T *target) : target_(target) { target_->BeginUpdate(); }
    ~TUpdateBracket() { target_->EndUpdate(); }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    T *target_;
};
