// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The syntax of text form descriptions: the tree the parser builds before
// anything is created, so that a text with a syntax error changes nothing.
// Used by the reader; the writer produces the same syntax.
//
//   object   := ("object" | "inherited" | "inline") [Name ":"] Class ["[" n "]"]
//               { property | object } "end"
//   property := Path "=" value            Path: Ident { "." Ident }
//   value    := Ident | Number | string { "+" string } | "[" [elem {"," elem}] "]"
//             | "(" { value } ")" | "<" { "item" { property } "end" } ">" | "{" hex "}"
//   string   := { 'quoted ''text''' | #nnn | #$hh }   (no blanks between parts)
//
// Tokens are free as to lines; a number or string that runs directly into a
// letter, digit, '_' or '.' is an error ("#13Name", "12px").
#include "framework/core/Types.h"
#include <vector>

namespace StreamingDetail {

struct FormItem;

struct FormValue
{
    enum Type { Ident, Integer, Float, Str, Set, List, Collection, Binary };
    Type type = Ident;
    int line = 0;
    // Ident: the identifier; Integer / Float: the number as written (sign
    // included, converted by the reader so that a number too large for its
    // property is a property error); Str: the decoded text; Binary: hex digits.
    String text;
    std::vector<String> elements; // Set
    std::vector<FormValue> list;  // List
    std::vector<FormItem> items;  // Collection
};

struct FormProperty
{
    String path;
    int line = 0;
    FormValue value;
};

struct FormItem
{
    int line = 0;
    std::vector<FormProperty> properties;
};

struct FormObject
{
    // "inherited": the component exists already (made by the form's code);
    // the text only sets its properties.
    bool inherited = false;
    String name;
    String className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Parses a whole text; raises EReadError "<fileName>(<line>): <message>" on
// any syntax error. Nesting deeper than MaxFormNesting is an error.
FormObject ParseFormText(const String &text, const String &fileName);

// "<fileName>(<line>): <message>"
String LocatedMessage(const String &fileName, int line, const String &message);

} // namespace StreamingDetail
