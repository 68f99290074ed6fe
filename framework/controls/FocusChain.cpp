// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/FocusChain.h"
#include <QWidget>
#include <algorithm>

namespace {

// Only Root's direct children are looked at, in Controls order; windowed descendants reach the
// chain through GetTabOrderList instead.
void AddGraphicStops(const TWinControl *parent, std::vector<TControl *> &chain)
{
    for (Integer i = 0; i < parent->ControlCount(); ++i)
        if (auto *g = dynamic_cast<TGraphicControl *>(parent->Controls(i)); g && g->TabStop())
            chain.push_back(g);
}

bool IsStop(TControl *c)
{
    // Windowed controls need both TabStop and CanFocus; for graphic ones CanFocus is enough,
    // because AddGraphicStops kept only those with TabStop.
    if (auto *w = dynamic_cast<TWinControl *>(c))
        return w->TabStop() && w->CanFocus();
    if (auto *g = dynamic_cast<TGraphicControl *>(c))
        return g->CanFocus();
    return false;
}

} // namespace

std::vector<TControl *> FocusChain(const TWinControl *Root)
{
    std::vector<TWinControl *> windowed;
    Root->GetTabOrderList(windowed);
    std::vector<TControl *> chain;
    AddGraphicStops(Root, chain);
    for (TWinControl *w : windowed) {
        chain.push_back(w);
        AddGraphicStops(w, chain);
    }
    return chain;
}

TControl *FindNextFocusStop(const TWinControl *Root, TControl *Current, bool GoForward)
{
    const std::vector<TControl *> chain = FocusChain(Root);
    const size_t n = chain.size();
    if (n == 0)
        return nullptr;
    // Without a current control inside, the search starts before the first
    // (forward) or after the last (backward) control.
    const auto found = std::find(chain.begin(), chain.end(), Current);
    // Outside the chain, forward starts at n - 1 so the first step wraps to 0, and backward starts
    // at 0 so it steps to n - 1; with n = 4 these reach index 0 and index 3.
    const size_t start = found != chain.end() ? static_cast<size_t>(found - chain.begin())
                         : GoForward          ? n - 1
                                              : 0;
    size_t i = start;
    // Each other entry is tried once and the start entry last, so Current is returned when it is
    // the only stop.
    do {
        // Adding n before subtracting keeps the unsigned index from going below zero.
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        if (IsStop(chain[i]))
            return chain[i];
    } while (i != start);
    return nullptr;
}

bool SelectNextFocusStop(const TWinControl *Root, TControl *Current, bool GoForward)
{
    TControl *next = FindNextFocusStop(Root, Current, GoForward);
    if (!next)
        return false;
    QWidget *w = next->Widget();
    // A widget with no focus policy ignores setFocus, so one is given strong focus first.
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::StrongFocus);
    w->setFocus(GoForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
