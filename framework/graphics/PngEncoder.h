// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TPngEncoder: a PNG image written band by band, so that a picture painted
// in bands never has to exist whole. The rows come from 32-bit images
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
// The encoder deflates on threads of its own, as pigz does: AddRows takes
// the band's rows at once (the caller may paint the band image over as soon
// as it returns) and leaves them to a worker, which deflates the band on its
// own (a fresh window, ending on a byte boundary) while the caller paints
// the next one. At most two bands are in flight; their output joins the
// picture in the order they were added, so the file does not depend on the
// timing. An error of a worker reaches the caller from the next AddRows or
// from Finish. An encoder belongs to one thread, as any object.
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
    // Rows added so far.
    Integer RowCount() const { return rows_; }

    // Appends the first Rows rows of Band (at least Width pixels wide) to
    // the picture; rows beyond its Height are ignored. Returns false, and
    // takes nothing of the band, when the encoder writes no alpha and one
    // of those pixels is not opaque.
    bool AddRows(const QImage &Band, Integer Rows);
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
