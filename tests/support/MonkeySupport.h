// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Shared parts of the seeded monkey tests: a random generator that gives the
// same numbers on every platform, operations drawn by weight, the settings
// the environment gives, a replayable operation list and its shrinking by
// delta debugging.
//
// Environment (read by every monkey built on this header):
//   WS_MONKEY_OPS=N      operations per seed (each monkey has its default)
//   WS_MONKEY_SEED=S     runs one extra seed S
//   WS_MONKEY_TRACE=1    prints every operation before it runs
//   WS_MONKEY_REPLAY=... replays a printed sequence "kind,a,b,c;kind,a,b,c"
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Monkey {

// SplitMix64: deterministic on every platform (the standard distributions
// are not).
class SplitMix
{
public:
    explicit SplitMix(uint64_t seed) : s_(seed) {}
    uint64_t Next()
    {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t n) { return uint32_t(Next() % n); }

private:
    uint64_t s_;
};

// One operation: its kind and three random words the operation reads its
// choices from.
struct Op
{
    int kind;
    uint32_t a, b, c;
};

// count operations of kinds 0 .. weights.size()-1, drawn by weight.
inline std::vector<Op> GenerateOps(uint64_t seed, int count, const std::vector<int> &weights)
{
    SplitMix rng(seed);
    int total = 0;
    for (int w : weights)
        total += w;
    std::vector<Op> ops;
    ops.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        int pick = int(rng.Below(uint32_t(total)));
        int k = 0;
        while (pick >= weights[size_t(k)])
            pick -= weights[size_t(k++)];
        ops.push_back({k, uint32_t(rng.Next()), uint32_t(rng.Next()), uint32_t(rng.Next())});
    }
    return ops;
}

template <typename T, size_t N> const T &Pick(const T (&pool)[N], uint32_t k)
{
    return pool[k % N];
}

inline int OpsPerSeed(int fallback)
{
    if (const char *s = std::getenv("WS_MONKEY_OPS"))
        return std::max(1, std::atoi(s));
    return fallback;
}

inline bool Tracing()
{
    const char *s = std::getenv("WS_MONKEY_TRACE");
    return s && std::string(s) == "1";
}

inline std::optional<uint64_t> ExtraSeed()
{
    if (const char *s = std::getenv("WS_MONKEY_SEED"))
        return std::strtoull(s, nullptr, 10);
    return std::nullopt;
}

// The operations of WS_MONKEY_REPLAY; false when it is not set or does not
// read (Error says why).
inline bool ReplayOps(std::vector<Op> &Ops, std::string &Error)
{
    const char *s = std::getenv("WS_MONKEY_REPLAY");
    if (!s) {
        Error = "set WS_MONKEY_REPLAY to replay a sequence";
        return false;
    }
    for (const QString &part : QString::fromUtf8(s).split(u';', Qt::SkipEmptyParts)) {
        const QStringList n = part.split(u',');
        if (n.size() != 4) {
            Error = "not kind,a,b,c: " + part.toStdString();
            return false;
        }
        Ops.push_back({n[0].trimmed().toInt(), n[1].trimmed().remove(u'u').toUInt(),
                       n[2].trimmed().remove(u'u').toUInt(), n[3].trimmed().remove(u'u').toUInt()});
    }
    return true;
}

// Delta debugging (ddmin) over an operation list: the smallest list found
// for which Fails still holds. Bounded, so that a hard case still ends.
inline std::vector<Op> Shrink(std::vector<Op> ops, const std::function<bool(const std::vector<Op> &)> &Fails,
                              int budget = 2000)
{
    size_t parts = 2;
    while (ops.size() >= 2 && budget > 0) {
        const size_t chunk = (ops.size() + parts - 1) / parts;
        bool reduced = false;
        for (size_t start = 0; start < ops.size() && budget > 0; start += chunk) {
            std::vector<Op> rest(ops.begin(), ops.begin() + std::ptrdiff_t(start));
            rest.insert(rest.end(), ops.begin() + std::ptrdiff_t(std::min(start + chunk, ops.size())),
                        ops.end());
            --budget;
            if (!rest.empty() && Fails(rest)) {
                ops = std::move(rest);
                parts = std::max<size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (parts >= ops.size())
                break;
            parts = std::min(parts * 2, ops.size());
        }
    }
    return ops;
}

// While it lives, the toolkit's messages that contain one of the texts are
// dropped (the test tool's note on every press a disabled control ignores,
// say, which a long run would print thousands of times); others pass on.
class MutedMessages
{
public:
    explicit MutedMessages(QStringList Texts)
    {
        texts() = std::move(Texts);
        previous_ = qInstallMessageHandler(&MutedMessages::handle);
        if (previous_ != &MutedMessages::handle) // not nested in another
            previous() = previous_;
    }
    ~MutedMessages() { qInstallMessageHandler(previous_); }
    MutedMessages(const MutedMessages &) = delete;
    MutedMessages &operator=(const MutedMessages &) = delete;

private:
    static QStringList &texts()
    {
        static QStringList t;
        return t;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        for (const QString &t : texts())
            if (message.contains(t))
                return;
        if (previous())
            previous()(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    QtMessageHandler previous_;
};

// A check that failed: after which operation, which check, and the details.
struct Failure
{
    size_t index = 0;
    std::string check;
    std::string detail;
};

using RunFn = std::function<std::optional<Failure>(const std::vector<Op> &, bool trace)>;
using DescribeFn = std::function<std::string(const Op &)>;

// The report of a failed seed: the failing prefix shrunk to the shortest
// sequence found that fails the same check, one operation a line with the
// numbers WS_MONKEY_REPLAY takes.
inline std::string FailureReport(uint64_t seed, const std::vector<Op> &ops, const Failure &failure,
                                 const RunFn &run, const DescribeFn &describe)
{
    const std::vector<Op> prefix(ops.begin(), ops.begin() + std::ptrdiff_t(failure.index + 1));
    const std::vector<Op> shrunk = Shrink(prefix, [&](const std::vector<Op> &list) {
        const std::optional<Failure> f = run(list, false);
        return f && f->check == failure.check;
    });
    std::ostringstream out;
    out << "seed " << seed << " failed check '" << failure.check << "' after operation " << failure.index
        << ": " << failure.detail << "\nshortest sequence found (" << shrunk.size() << " operations):\n";
    std::string replay;
    for (const Op &op : shrunk) {
        out << "  " << describe(op) << "\n";
        replay += std::to_string(op.kind) + "," + std::to_string(op.a) + "," + std::to_string(op.b) + "," +
                  std::to_string(op.c) + ";";
    }
    out << "replay with WS_MONKEY_REPLAY=\"" << replay << "\"\n";
    if (const std::optional<Failure> f = run(shrunk, false))
        out << "which fails with: " << f->detail << "\n";
    return out.str();
}

} // namespace Monkey
