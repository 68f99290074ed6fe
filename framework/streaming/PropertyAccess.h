// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Published properties by name: read and write any registered property as
// text, through dotted paths into sub-objects ("Font.Name",
// "ItemFrame.BackColor").
//
// Text forms (without the form file's quoting): strings as they are;
// integers in decimal (reading also takes $hex); Boolean "True" / "False"
// (reading also takes 0 / 1); enumerations by identifier (reading also takes
// the ordinal); sets as "[fsBold,fsUnderline]"; colours by ColorToString
// (reading takes identifiers and numbers); cursors by identifier or number;
// Char as the character; floats as the shortest exact decimal; string lists
// as their lines joined by "\n"; component references and events by name.
#include "framework/streaming/PropertyRegistry.h"

WS_DECLARE_EXCEPTION(EPropertyError, Exception)

// The property at Path and the object that holds its last segment; nullptr
// when the path names no published property.
const TPropInfo *FindPropInfo(TObject *Instance, const String &Path, TObject **Holder = nullptr);
bool IsPublishedProp(TObject *Instance, const String &Path);

// Raise EPropertyError "Property <Path> does not exist" or "Invalid property value".
String GetPropValue(TObject *Instance, const String &Path);
// References are looked up among Root's components (and Root itself by
// name); events in Handlers.
void SetPropValue(TObject *Instance, const String &Path, const String &Value, TComponent *Root = nullptr,
                  const THandlerTable *Handlers = nullptr);

// Identifier tables of the framework's cursors (crDefault, crHandPoint ...).
bool CursorToIdent(Integer Cursor, String &Ident);
bool IdentToCursor(const String &Ident, Integer &Cursor);
