// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The parameter-list styler's published properties for form files: Params
// is written as a string list, the rest with their declared defaults
// (AutoReload false, so forms written without it read as before).
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/streaming/Streaming.h"

void RegisterWordSwarmPrmStylerClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterWordSwarmClasses();
    using S = TWordSwarmPrmStyler;
    RegisterClass<S, TCustomWordSwarmStyler>("TWordSwarmPrmStyler")
        .Property("Params", &S::Params)
        .Property("FileName", &S::FileName, &S::SetFileName, String())
        .Property("StyleName", &S::StyleName, &S::SetStyleName, String())
        .Property("AutoReload", &S::AutoReload, &S::SetAutoReload, false);
}
