// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The tag cloud control: TWordSwarm with its items, appearance settings,
// value scaling, CSV loading and styler base. Include this header to use it.
#include "components/wordswarm/WordSwarmControl.h"
#include "components/wordswarm/WordSwarmItems.h"
#include "components/wordswarm/WordSwarmLoading.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "components/wordswarm/WordSwarmSettings.h"
#include "components/wordswarm/WordSwarmStyler.h"
#include "components/wordswarm/WordSwarmTally.h"
#include "components/wordswarm/WordSwarmTypes.h"
#include "components/wordswarm/WordSwarmWordCount.h"

// RegisterWordSwarmClasses() (WordSwarmControl.h) registers the classes for
// form files.
