// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TWaitCursor: the hourglass for the life of one long operation, the default
// cursor again on every way out, errors included.
#include "framework/controls/Screen.h"

class TWaitCursor
{
public:
    TWaitCursor() { Screen->SetCursor(crHourGlass); }
    ~TWaitCursor() { Screen->SetCursor(crDefault); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
