// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/Picture.h"

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent *Source)
{
    if (auto *p = dynamic_cast<TPicture *>(Source)) {
        SetGraphic(p->Graphic());
        return;
    }
    if (auto *g = dynamic_cast<TGraphic *>(Source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::SetGraphic(TGraphic *value)
{
    if (value == graphic_.get())
        return;
    if (!value) {
        graphic_.reset();
    } else {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(value);
        graphic_ = std::move(copy);
        graphic_->SetOnChange([this](TObject *) { Changed(); });
    }
    Changed();
}

TBitmap *TPicture::Bitmap()
{
    if (!graphic_) {
        graphic_ = std::make_unique<TBitmap>();
        graphic_->SetOnChange([this](TObject *) { Changed(); });
    }
    return graphic_.get();
}

void TPicture::LoadFromFile(const String &fileName)
{
    auto next = std::make_unique<TBitmap>();
    next->LoadFromFile(fileName); // throws before the old picture is touched
    // A picture from a file shows what the file shows: alpha when it has
    // one, else the file's pixels as they are.
    graphic_ = std::move(next);
    graphic_->SetOnChange([this](TObject *) { Changed(); });
    Changed();
}

void TPicture::SaveToFile(const String &fileName)
{
    if (graphic_)
        graphic_->SaveToFile(fileName);
}

void TPicture::Changed()
{
    if (onChange_)
        onChange_(this);
}
