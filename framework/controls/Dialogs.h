// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// ShowMessage: a modal box with the message, an OK button and the
// application title as caption. Tests and headless runs can route messages
// elsewhere with SetShowMessageHandler (an empty handler restores the box).
#include "framework/core/Types.h"
#include <functional>

void ShowMessage(const String &message);

using TShowMessageHandler = std::function<void(const String &message)>;
// Returns the previous handler.
TShowMessageHandler SetShowMessageHandler(TShowMessageHandler handler);
