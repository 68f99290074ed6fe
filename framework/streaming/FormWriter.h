// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Writing text form descriptions in the format FormReader.h reads, with
// exactly the properties the stored rules ask for (see TPropInfo::IsStored),
// in the registry's order, two spaces of indent per level.
#include "framework/streaming/PropertyRegistry.h"

// The form and every component nested in it (the children hook decides the
// nesting; without one the form's owned components stand inside it).
String WriteForm(TComponent *Form);
// One component and its nested children (as the children hook gives them
// for the component's owner as root).
String WriteComponent(TComponent *Component);
