// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The streaming layer in one include: the published-property registry,
// generic property access by name, and the text form reader and writer.
#include "framework/streaming/FormReader.h"
#include "framework/streaming/FormWriter.h"
#include "framework/streaming/PropertyAccess.h"
#include "framework/streaming/PropertyRegistry.h"
