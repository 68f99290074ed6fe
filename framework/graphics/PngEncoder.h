// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TPngEncoder: a PNG image written row by row, so that a picture painted in
// bands never has to exist whole. The rows come from 32-bit images
// (QImage::Format_ARGB32_Premultiplied or Format_RGB32) and become 8-bit
// RGB, or RGBA (straight alpha) for a picture that is not opaque; the file
// is built in memory (it is a small fraction of the pixels) and returned by
// Finish.
//
//   TPngEncoder png(800, 600, false);
//   for (each band) if (!png.AddRows(band, rows)) ... a pixel was not opaque ...
//   QByteArray bytes = png.Finish();
//
// Every row gets the same filter (none) and zlib runs at its fastest level:
// for pictures of flat backgrounds and text that is as small as the adaptive
// filters make it, in a fraction of the time.
//
// Bands can also be compressed on other threads, two at a time, as pigz
// does: each band is deflated on its own (a fresh window, ending on a byte
// boundary) into one of two lanes, and the lanes' output joined in order.
// PrepareRows and AppendLane belong to the thread that owns the encoder;
// CompressLane may run on any thread, for each lane on one at a time.
#include "framework/core/Types.h"
#include <QByteArray>
#include <memory>

class QImage;

class TPngEncoder
{
public:
    // Width and Height in pixels (at least 1); Alpha writes RGBA, else RGB.
    TPngEncoder(Integer Width, Integer Height, bool Alpha);
    ~TPngEncoder();
    TPngEncoder(const TPngEncoder &) = delete;
    TPngEncoder &operator=(const TPngEncoder &) = delete;

    bool Alpha() const { return alpha_; }
    // Rows written so far.
    Integer RowCount() const { return rows_; }

    // Appends the first Rows rows of Band (at least Width pixels wide) to
    // the picture; rows beyond its Height are ignored. Returns false, and
    // takes nothing of the band, when the encoder writes no alpha and one
    // of those pixels is not opaque.
    bool AddRows(const QImage &Band, Integer Rows);
    // AddRows in three steps: the rows converted into Lane (0 or 1; false
    // as AddRows), deflated there, and appended to the picture. Lanes are
    // appended in the order their rows were prepared.
    static constexpr int LaneCount = 2;
    bool PrepareRows(int Lane, const QImage &Band, Integer Rows);
    void CompressLane(int Lane);
    void AppendLane(int Lane);
    // The PNG file. Rows never added are written blank (transparent, or
    // black without alpha). The encoder takes no rows afterwards.
    QByteArray Finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
    Integer width_;
    Integer height_;
    bool alpha_;
    Integer rows_ = 0;
};
