// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TPngEncoder: rows converted to RGB or RGBA bytes and deflated band by
// band on worker threads, each band on its own, the bands' output joined in
// order into one zlib stream and the PNG chunks around it made by Finish.
//
// Sections: lanes - workers - rows - the file
#include "framework/graphics/PngEncoder.h"
#include "framework/core/Exceptions.h"
#include <QImage>
#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <zlib.h>

// ---------------------------------------------------------------- lanes

namespace {
// Bytes that are all written before they are read: grown without being
// cleared first.
struct Buffer
{
    std::unique_ptr<unsigned char[]> bytes;
    size_t capacity = 0;

    unsigned char *reserve(size_t size)
    {
        if (size > capacity) {
            bytes.reset(new unsigned char[size]);
            capacity = size;
        }
        return bytes.get();
    }
    void release()
    {
        bytes.reset();
        capacity = 0;
    }
};

// One band's filtered rows, their deflated form and checksum, with the
// zlib state that deflates them (kept from band to band: making one costs
// half a megabyte of fresh memory).
struct Lane
{
    z_stream zs{};
    bool open = false;
    Buffer raw;
    size_t rawSize = 0;
    Buffer out;
    size_t outSize = 0;
    uLong adler = 1;

    Lane()
    {
        // zlib's fastest level: the pictures are mostly flat colour, where
        // the higher levels gain a few percent for several times the time.
        // A raw deflate stream: the zlib header and checksum are the
        // picture's, around all the bands.
        if (deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw EInvalidGraphic(QStringLiteral("The picture cannot be compressed"));
        open = true;
    }
    ~Lane()
    {
        if (open)
            deflateEnd(&zs);
    }
    Lane(const Lane &) = delete;
    Lane &operator=(const Lane &) = delete;

    // Deflates raw into out, ending on a byte boundary with the stream not
    // finished (a sync flush), so that the next band's output follows it.
    void compress()
    {
        if (deflateReset(&zs) != Z_OK)
            throw EInvalidGraphic(QStringLiteral("The picture cannot be compressed"));
        adler = adler32(adler32(0L, Z_NULL, 0), raw.bytes.get(), uInt(rawSize));
        // The bound of the input plus the flush's marker.
        const size_t room = size_t(deflateBound(&zs, uLong(rawSize))) + 16;
        zs.next_in = raw.bytes.get();
        zs.avail_in = uInt(rawSize);
        zs.next_out = out.reserve(room);
        zs.avail_out = uInt(room);
        const int rc = deflate(&zs, Z_SYNC_FLUSH);
        if ((rc != Z_OK && rc != Z_BUF_ERROR) || zs.avail_in != 0 || zs.avail_out == 0)
            throw EInvalidGraphic(QStringLiteral("The picture cannot be compressed"));
        outSize = room - zs.avail_out;
    }
};
} // namespace

// ---------------------------------------------------------------- workers

struct TPngEncoder::Private
{
    // Two bands in flight: one deflated while the next is converted, or
    // both deflated while the caller paints.
    static constexpr int LaneCount = 2;
    Lane lanes[LaneCount];
    // The worker of each lane; the lanes from oldest on hold the bands in
    // flight, in the order they were added.
    std::future<void> jobs[LaneCount];
    int oldest = 0;
    int pending = 0;
    bool finished = false;
    // The zlib stream so far and the checksum of the rows in it.
    QByteArray stream;
    uLong adler = 1;

    ~Private()
    {
        // A worker may still deflate into its lane (the caller gave up after
        // an error): the lanes go only after it.
        for (std::future<void> &job : jobs)
            if (job.valid())
                job.wait();
    }

    // The lane the next band goes to, free once its last band has joined.
    int nextLane()
    {
        if (pending == LaneCount)
            joinOldest();
        return (oldest + pending) % LaneCount;
    }
    void start(int index)
    {
        Lane *lane = &lanes[index];
        jobs[index] = std::async(std::launch::async, [lane] { lane->compress(); });
        ++pending;
    }
    // Waits for the oldest band in flight (passing on its worker's error)
    // and appends its output to the stream.
    void joinOldest()
    {
        jobs[oldest].get();
        append(lanes[oldest]);
        oldest = (oldest + 1) % LaneCount;
        --pending;
    }
    void joinAll()
    {
        while (pending > 0)
            joinOldest();
    }
    void append(Lane &lane)
    {
        if (lane.outSize == 0)
            return;
        stream.append(reinterpret_cast<const char *>(lane.out.bytes.get()), qsizetype(lane.outSize));
        adler = adler32_combine(adler, lane.adler, z_off_t(lane.rawSize));
        lane.outSize = 0;
    }
};

TPngEncoder::TPngEncoder(Integer Width, Integer Height, bool Alpha)
    : d(std::make_unique<Private>()), width_(std::max(1, Width)), height_(std::max(1, Height)), alpha_(Alpha)
{
    // A zlib header: deflate with a 32 KiB window, the fastest level.
    d->stream.append("\x78\x01", 2);
}

TPngEncoder::~TPngEncoder() = default;

// ---------------------------------------------------------------- rows

namespace {
// The first Rows rows of Band as the picture's rows in lane: a filter byte
// and Width pixels of RGB, or RGBA with Alpha. False, with nothing taken,
// when Alpha is off and one of the pixels is not opaque.
bool convertRows(Lane &lane, const QImage &Band, Integer Rows, Integer Width, bool Alpha)
{
    lane.rawSize = 0;
    const QImage::Format format = Band.format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32 &&
        format != QImage::Format_ARGB32)
        return convertRows(lane, Band.convertToFormat(QImage::Format_ARGB32_Premultiplied), Rows, Width,
                           Alpha);
    const Integer width = std::min(Width, Integer(Band.width()));
    const size_t channels = Alpha ? 4 : 3;
    const size_t rowBytes = 1 + size_t(Width) * channels;
    lane.rawSize = rowBytes * size_t(Rows);
    unsigned char *out = lane.raw.reserve(lane.rawSize);
    const bool opaqueSource = format == QImage::Format_RGB32;
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    for (Integer y = 0; y < Rows; ++y, out += rowBytes) {
        const auto *line = reinterpret_cast<const QRgb *>(Band.constScanLine(y));
        // Filter type 0 (none) leads every row; a band narrower than the
        // picture leaves the rest of the row blank.
        out[0] = 0;
        unsigned char *px = out + 1;
        std::memset(px + size_t(width) * channels, 0, size_t(Width - width) * channels);
        if (!Alpha) {
            // Every alpha of the row ANDed: 255 when all are opaque.
            QRgb all = 0xff000000u;
            for (Integer x = 0; x < width; ++x, px += 3) {
                const QRgb c = line[x];
                all &= c;
                px[0] = uchar(c >> 16);
                px[1] = uchar(c >> 8);
                px[2] = uchar(c);
            }
            if (!opaqueSource && (all >> 24) != 0xff) {
                lane.rawSize = 0;
                return false;
            }
        } else {
            for (Integer x = 0; x < width; ++x, px += 4) {
                QRgb c = line[x];
                if (opaqueSource)
                    c |= 0xff000000u;
                else if (premultiplied)
                    c = qUnpremultiply(c);
                px[0] = uchar(c >> 16);
                px[1] = uchar(c >> 8);
                px[2] = uchar(c);
                px[3] = uchar(c >> 24);
            }
        }
    }
    return true;
}
} // namespace

bool TPngEncoder::AddRows(const QImage &Band, Integer Rows)
{
    if (d->finished)
        return false;
    Rows = std::min({Rows, height_ - rows_, Integer(Band.height())});
    if (Rows <= 0)
        return true;
    const int index = d->nextLane();
    if (!convertRows(d->lanes[index], Band, Rows, width_, alpha_))
        return false;
    rows_ += Rows;
    d->start(index);
    return true;
}

// ---------------------------------------------------------------- the file

namespace {
void putUInt32(QByteArray &to, quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    to.append(b, 4);
}

void putChunk(QByteArray &to, const char *type, const char *data, qsizetype size)
{
    putUInt32(to, quint32(size));
    const qsizetype start = to.size();
    to.append(type, 4);
    if (size > 0)
        to.append(data, size);
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(to.constData() + start), uInt(size + 4));
    putUInt32(to, quint32(crc));
}
} // namespace

QByteArray TPngEncoder::Finish()
{
    if (d->finished)
        return QByteArray();
    d->joinAll();
    // Rows never given are blank.
    while (rows_ < height_) {
        const Integer rows = std::min(height_ - rows_, Integer(256));
        Lane &lane = d->lanes[0];
        lane.rawSize = (1 + size_t(width_) * (alpha_ ? 4 : 3)) * size_t(rows);
        std::memset(lane.raw.reserve(lane.rawSize), 0, lane.rawSize);
        rows_ += rows;
        lane.compress();
        d->append(lane);
    }
    d->finished = true;
    // The last block: empty, stored, marked final; then the checksum.
    d->stream.append("\x01\x00\x00\xff\xff", 5);
    putUInt32(d->stream, quint32(d->adler));

    QByteArray file;
    constexpr qsizetype ChunkSize = 1 << 18;
    file.reserve(d->stream.size() + (d->stream.size() / ChunkSize + 1) * 12 + 128);
    file.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putUInt32(header, quint32(width_));
    putUInt32(header, quint32(height_));
    // 8 bits a channel, truecolour with or without alpha, deflate, the
    // standard filters, no interlace.
    const char rest[5] = {8, char(alpha_ ? 6 : 2), 0, 0, 0};
    header.append(rest, 5);
    putChunk(file, "IHDR", header.constData(), header.size());
    // 96 pixels per inch, as pictures of the screen have.
    QByteArray density;
    putUInt32(density, 3780);
    putUInt32(density, 3780);
    density.append(char(1));
    putChunk(file, "pHYs", density.constData(), density.size());
    for (qsizetype at = 0; at < d->stream.size(); at += ChunkSize)
        putChunk(file, "IDAT", d->stream.constData() + at, std::min(ChunkSize, d->stream.size() - at));
    putChunk(file, "IEND", nullptr, 0);
    d->stream = QByteArray();
    for (Lane &lane : d->lanes) {
        lane.raw.release();
        lane.out.release();
    }
    return file;
}
