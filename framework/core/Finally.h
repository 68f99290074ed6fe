// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TFinally: the closing step of a scope, written where the scope opens and
// run on every way out, errors included.
//
// A closing step may run event handlers (the end of an update bracket runs
// the change it held back; a restored selection lays out), and an error of a
// handler has to reach the caller like any other error. A destructor cannot
// pass one on, so the normal way out runs the step with an explicit Close(),
// whose errors propagate:
//
//   TFinally restore([&] { Index->SetSelectedLabel(label); });
//   ... work ...
//   restore.Close();
//
// The destructor only runs what an error already leaving the scope left
// open. The step still runs, so nothing is left half-done, and an error it
// raises then is dropped: the first error is the one that arrives.
//
// A step that cannot fail (declared noexcept: clearing a flag, closing a
// descriptor) has no error to pass on. It runs by itself on every way out,
// early returns included, and Close() is only needed to run it sooner:
//
//   sorting = true;
//   TFinally sorted([&]() noexcept { sorting = false; });
//
// A single variable that gets its old value back is QScopedValueRollback's
// job.
#include <QtGlobal>
#include <exception>
#include <type_traits>
#include <utility>

template <class F> class TFinally
{
public:
    explicit TFinally(F step) : step_(std::move(step)) {}
    ~TFinally()
    {
        if (!open_)
            return;
        open_ = false;
        if constexpr (CannotFail) {
            step_();
        } else {
            // Only an error may leave with the step open: a normal way out
            // without Close() would lose the step's errors.
            Q_ASSERT_X(std::uncaught_exceptions() > unwinding_, "TFinally", "scope left without Close()");
            try {
                step_();
            } catch (...) {
            }
        }
    }
    TFinally(const TFinally &) = delete;
    TFinally &operator=(const TFinally &) = delete;

    // Runs the step now, once; its errors reach the caller.
    void Close()
    {
        if (std::exchange(open_, false))
            step_();
    }

private:
    static constexpr bool CannotFail = std::is_nothrow_invocable_v<F &>;

    F step_;
    // Errors already in flight where the scope opened (a catch block, a
    // destructor), so that only a new one counts as leaving by an error.
    int unwinding_ = std::uncaught_exceptions();
    bool open_ = true;
};
