// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The order in which Tab visits the controls of a form, graphic controls
// that take the focus included.
//
// Windowed controls keep their TabOrder (TWinControl::GetTabOrderList).
// A graphic control with TabStop has no place number of its own: it is
// visited in its parent's turn, right after the parent and before the
// parent's windowed children, graphic controls of one parent in their
// z-order (for a form, before all of its windowed controls).
#include "framework/controls/GraphicControl.h"
#include "framework/controls/WinControl.h"
#include <vector>

// Every windowed control inside Root in tab order, each followed by the
// graphic controls with TabStop directly inside it (Root's own graphic
// controls first).
std::vector<TControl *> FocusChain(const TWinControl *Root);

// The control that Tab (GoForward) or Shift+Tab reaches from Current among
// the controls inside Root: the next one in FocusChain, wrapping around,
// that has TabStop and can take the focus; null when there is none.
TControl *FindNextFocusStop(const TWinControl *Root, TControl *Current, bool GoForward);

// Focuses FindNextFocusStop(Root, Current, GoForward); false when there is
// none.
bool SelectNextFocusStop(const TWinControl *Root, TControl *Current, bool GoForward);
