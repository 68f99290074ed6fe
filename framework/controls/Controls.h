// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// All of the control layer: controls, graphic and windowed controls,
// labels, forms, the application and screen objects, hints, timers,
// messages and platform questions.
#include "framework/controls/Accessibility.h"
#include "framework/controls/Application.h"
#include "framework/controls/Control.h"
#include "framework/controls/ControlPicture.h"
#include "framework/controls/ControlsRegistry.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/FileWatcher.h"
#include "framework/controls/FocusChain.h"
#include "framework/controls/Form.h"
#include "framework/controls/GraphicControl.h"
#include "framework/controls/HintWindow.h"
#include "framework/controls/KeyCodes.h"
#include "framework/controls/Label.h"
#include "framework/controls/Screen.h"
#include "framework/controls/SystemInfo.h"
#include "framework/controls/Timer.h"
#include "framework/controls/WinControl.h"
#include "framework/graphics/Graphics.h"
