// TPngEncoder: rows converted to RGB or RGBA bytes, deflated as they come,
// and the PNG chunks around the stream made by Finish.
//
// Sections: rows - the file
#include "framework/graphics/PngEncoder.h"
#include "framework/core/Exceptions.h"
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

struct TPngEncoder::Private
{
    z_stream zs{};
    bool open = false;
    bool finished = false;
    // Filtered rows waiting for zlib (one band at a time) and the deflated
    // stream so far.
    std::vector<unsigned char> raw;
    QByteArray stream;

    ~Private()
    {
        if (open)
            deflateEnd(&zs);
    }

    // Deflates raw's first Size bytes onto the stream.
    void deflateBytes(size_t size, int flush)
    {
        zs.next_in = raw.data();
        zs.avail_in = uInt(size);
        do {
            const qsizetype used = stream.size();
            // Room for what the input can become, at least a little.
            const qsizetype room = qsizetype(deflateBound(&zs, zs.avail_in)) + 64;
            stream.resize(used + room);
            zs.next_out = reinterpret_cast<Bytef *>(stream.data() + used);
            zs.avail_out = uInt(room);
            const int rc = deflate(&zs, flush);
            stream.resize(used + room - qsizetype(zs.avail_out));
            if (rc == Z_STREAM_END)
                break;
            if (rc != Z_OK && rc != Z_BUF_ERROR)
                throw EInvalidGraphic(QStringLiteral("The picture cannot be compressed"));
        } while (zs.avail_in > 0 || (flush == Z_FINISH));
    }
};

TPngEncoder::TPngEncoder(Integer Width, Integer Height, bool Alpha)
    : d(std::make_unique<Private>()), width_(std::max(1, Width)), height_(std::max(1, Height)), alpha_(Alpha)
{
    // zlib's fastest level: the pictures are mostly flat colour, where the
    // higher levels gain a few percent for several times the time.
    if (deflateInit2(&d->zs, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EInvalidGraphic(QStringLiteral("The picture cannot be compressed"));
    d->open = true;
}

TPngEncoder::~TPngEncoder() = default;

// ---------------------------------------------------------------- rows

bool TPngEncoder::AddRows(const QImage &Band, Integer Rows)
{
    if (d->finished)
        return false;
    Rows = std::min({Rows, height_ - rows_, Integer(Band.height())});
    if (Rows <= 0)
        return true;
    const QImage::Format format = Band.format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32 &&
        format != QImage::Format_ARGB32)
        return AddRows(Band.convertToFormat(QImage::Format_ARGB32_Premultiplied), Rows);

    const Integer width = std::min(width_, Integer(Band.width()));
    const size_t channels = alpha_ ? 4 : 3;
    const size_t rowBytes = 1 + size_t(width_) * channels;
    d->raw.assign(rowBytes * size_t(Rows), 0);
    const bool opaqueSource = format == QImage::Format_RGB32;
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    unsigned char *out = d->raw.data();
    for (Integer y = 0; y < Rows; ++y, out += rowBytes) {
        const auto *line = reinterpret_cast<const QRgb *>(Band.constScanLine(y));
        // Filter type 0 (none) leads every row.
        unsigned char *px = out + 1;
        if (!alpha_) {
            // Every alpha of the row ANDed: 255 when all are opaque.
            QRgb all = 0xff000000u;
            for (Integer x = 0; x < width; ++x, px += 3) {
                const QRgb c = line[x];
                all &= c;
                px[0] = uchar(c >> 16);
                px[1] = uchar(c >> 8);
                px[2] = uchar(c);
            }
            if (!opaqueSource && (all >> 24) != 0xff)
                return false;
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
    d->deflateBytes(d->raw.size(), Z_NO_FLUSH);
    rows_ += Rows;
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
    to.append(data, size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(to.constData() + start), uInt(size + 4));
    putUInt32(to, quint32(crc));
}
} // namespace

QByteArray TPngEncoder::Finish()
{
    if (d->finished)
        return QByteArray();
    // Rows never given are blank.
    if (rows_ < height_) {
        const size_t rowBytes = 1 + size_t(width_) * (alpha_ ? 4 : 3);
        d->raw.assign(rowBytes, 0);
        for (; rows_ < height_; ++rows_)
            d->deflateBytes(rowBytes, Z_NO_FLUSH);
    }
    d->deflateBytes(0, Z_FINISH);
    d->finished = true;

    QByteArray file;
    file.reserve(d->stream.size() + d->stream.size() / 16 + 128);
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
    constexpr qsizetype ChunkSize = 1 << 18;
    for (qsizetype at = 0; at < d->stream.size(); at += ChunkSize)
        putChunk(file, "IDAT", d->stream.constData() + at, std::min(ChunkSize, d->stream.size() - at));
    putChunk(file, "IEND", nullptr, 0);
    d->stream = QByteArray();
    d->raw = std::vector<unsigned char>();
    return file;
}
