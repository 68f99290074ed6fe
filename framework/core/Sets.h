// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TSet<E>: a set of enumeration values (up to 64), the C++ form of the
// component model's set types (font styles, component state, control style).
#include <cstdint>
#include <initializer_list>

template <typename E> class TSet
{
public:
    constexpr TSet() = default;
    constexpr TSet(E e) : bits_(bit(e)) {}
    constexpr TSet(std::initializer_list<E> es)
    {
        for (E e : es)
            bits_ |= bit(e);
    }

    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(E e) { bits_ |= bit(e); }
    constexpr void Exclude(E e) { bits_ &= ~bit(e); }
    constexpr uint64_t Bits() const { return bits_; }
    static constexpr TSet FromBits(uint64_t b)
    {
        TSet s;
        s.bits_ = b;
        return s;
    }

    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr TSet &operator+=(TSet o) { bits_ |= o.bits_; return *this; }
    constexpr TSet &operator-=(TSet o) { bits_ &= ~o.bits_; return *this; }
    constexpr bool operator==(const TSet &) const = default;

private:
    static constexpr uint64_t bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
    uint64_t bits_ = 0;
};
