// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Reading text form descriptions:
//
//   object MainForm: TMainForm
//     Caption = 'Tags'#13#10'and more'
//     Font.Name = 'Tahoma'
//     Font.Style = [fsBold, fsUnderline]
//     object wsCloud: TWordSwarm
//       Align = alClient
//       HoverCursor = crHandPoint
//       ItemFrame.BackColor = clNone
//       Items = <
//         item
//           Caption = 'alpha'
//           Value = 10
//         end>
//       OnTagClick = wsCloudTagClick
//     end
//   end
//
// Each nested object is created through its registered class's factory with
// the form as owner (csLoading set at once), named, handed to the parent
// hook with its enclosing component, then its properties are assigned in
// file order. Component references are resolved by name once the whole file
// is read; then Loaded runs on the root and on every created component, in
// reading order, each exactly once. "inherited Name: TClass" instead of
// "object" reads into a component the owner has already (created by the
// form's code); it is not created, not given a parent, and never freed.
//
// Call ReadForm from the most derived constructor of the form (or after
// construction), so that the form's run-time class and its Loaded override
// are the final ones.
//
// Errors raise EReadError with "<file>(<line>): <message>", for example
//   "MainForm.dfm(12): Error reading Label1.Foo: Property Foo does not exist"
//   "MainForm.dfm(14): Error reading Label1.Caption: Invalid property value"
//   "MainForm.dfm(3): Class TFoo not found"
// What is guaranteed on error: the whole text is parsed before anything is
// touched, so syntax errors (truncated text, unbalanced end, bad tokens)
// change nothing; every component created by the failed read is freed
// (nothing half-built remains owned by the form); the root's csLoading is
// cleared without Loaded (so is that of "inherited" components). Properties
// of the root and of "inherited" components assigned before the failing line
// keep their new values.
#include "framework/streaming/PropertyRegistry.h"

// Limits that keep hostile input cheap: nesting of objects, collections and
// dotted paths, and the size of one text.
inline constexpr int MaxFormNesting = 64;

// Reads Text into the existing Form (its own properties come first in the
// text). The class named in the text must be the form's run-time class
// name, its registered class or one of that class's registered ancestors.
// FileName is used in error messages only.
void ReadForm(TComponent *Form, const String &Text, const String &FileName,
              const THandlerTable &Handlers = THandlerTable());
// Reads a UTF-8 form file (or a Qt resource, ":/forms/Main.dfm") into Form;
// raises EFOpenError when it cannot be read.
void ReadFormFile(TComponent *Form, const String &Path, const THandlerTable &Handlers = THandlerTable());

// Creates the component described by Text (a registered class with a
// factory), owned by Owner, with Parent as its enclosing component (may be
// nullptr); nested objects are owned by Owner too (by the new component when
// Owner is nullptr). References are resolved among Owner's components.
// Returns the new component; on error nothing is created.
TComponent *ReadComponent(const String &Text, TComponent *Owner, TComponent *Parent, const String &FileName,
                          const THandlerTable &Handlers = THandlerTable());
