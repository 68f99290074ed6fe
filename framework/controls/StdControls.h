// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The standard controls in one include, and their registration with the
// published-property registry (form files).
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/FileDialogs.h"
#include "framework/controls/Image.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/RichEdit.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "framework/controls/Tabs.h"
#include "framework/controls/TrackBar.h"
#include "framework/controls/TreeView.h"

// Registers the standard controls, their sub-objects and enumerations.
// Idempotent; call it before reading a form that holds them.
void RegisterStdControls();
