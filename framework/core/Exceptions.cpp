// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Exceptions.h"

Exception::Exception(const String &message) : message_(message), utf8_(message.toStdString()) {}
