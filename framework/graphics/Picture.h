// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TPicture: holds one graphic (a TBitmap here), loads it from files and
// reports changes.
#include "framework/graphics/Bitmap.h"

class TPicture : public TPersistent
{
public:
    TPicture();
    ~TPicture() override;
    void Assign(TPersistent *Source) override;

    // The graphic, or null when the picture is empty.
    TGraphic *Graphic() const { return graphic_.get(); }
    // Copies the given graphic (null empties the picture).
    void SetGraphic(TGraphic *value);
    // The graphic as a bitmap; an empty picture gets a new empty bitmap.
    TBitmap *Bitmap();
    void SetBitmap(TBitmap *value) { SetGraphic(value); }
    Integer Width() const { return graphic_ ? graphic_->Width() : 0; }
    Integer Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Errors as TGraphic::LoadFromFile; the old picture stays on failure.
    void LoadFromFile(const String &fileName);
    void SaveToFile(const String &fileName);

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    void Changed();
    std::unique_ptr<TBitmap> graphic_;
    TNotifyEvent onChange_;
};
