// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Small helpers shared by the tests.
#include <QString>
#include <cstdlib>
#include <ostream>

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Root of the source tree (for test data files): the tree the tests were
// built from, unless the environment names another.
inline QString SourceDir()
{
    const char *d = std::getenv("WS_SOURCE_DIR");
    return QString::fromUtf8(d && *d ? d : WS_SOURCE_DIR);
}
