// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The key of the tag cloud's own parts. The item, its collection and the
// settings keep bookkeeping that their collaborators inside the component
// share (the caption index's entry of an item, its slot in the layout table,
// stores that make no change notice); the members that reach it are public,
// but each asks for this key. The public headers only declare the key's
// class; it is defined here, in a header that is not installed, so only the
// component's own sources can show one.
#include "components/wordswarm/WordSwarmTypes.h"

class TWordSwarmInternalKey
{
public:
    constexpr TWordSwarmInternalKey() = default;
};

inline constexpr TWordSwarmInternalKey InternalKey{};
