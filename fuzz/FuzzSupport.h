// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the fuzz targets: a checked assertion that stops the
// run with a message (so that a broken property counts as a crash), and a
// reader that takes option values from the front of the input, so that one
// byte string drives both the options and the data.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                    \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    // One byte from the front (0 once the input is used up).
    uint8_t Byte()
    {
        if (pos_ >= size_)
            return 0;
        return data_[pos_++];
    }
    bool Bool() { return Byte() & 1; }
    // A value in lo .. hi (inclusive), from one byte.
    int Range(int lo, int hi) { return lo + Byte() % (hi - lo + 1); }
    // Everything not consumed yet.
    const char *Rest() const { return reinterpret_cast<const char *>(data_ + pos_); }
    size_t RestSize() const { return size_ - pos_; }
    // The rest as UTF-16 units, two bytes each (little-endian), so that any
    // unit (lone surrogates and NUL included) can reach the code under test.
    QString RestAsUtf16() const
    {
        QString s;
        s.reserve(qsizetype(RestSize() / 2));
        for (size_t i = pos_; i + 1 < size_; i += 2)
            s.append(QChar(char16_t(data_[i] | (data_[i + 1] << 8))));
        return s;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};
