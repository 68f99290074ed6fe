// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The keyword index control: TKeyShelf with its label band, prefix filter
// and page number row. Include this header to use it.
#include "components/keyshelf/KeyShelfControl.h"
#include "components/keyshelf/KeyShelfTypes.h"

// Registers the keyword index (and the tag cloud classes it builds on) with
// the published-property registry (form files). Idempotent; call it before
// reading a form that holds a keyword index.
void RegisterKeyShelfClasses();
