// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// One run of wordswarm-render: builds the tag cloud the options describe on
// a hidden form, lays it out and writes the pages asked for.
#include "tools/render/RenderOptions.h"
#include <functional>

// Does the work; on failure raises the framework's Exception with a message
// for the user (nothing is written then). Diagnostics that do not stop the
// run (an empty cloud) go to Warning.
void RunRender(const TRenderOptions &Options, const std::function<void(const String &)> &Warning);
