/*
 * Builds a toggle from two picture items, the muted flag deciding which goes first, so the
 * toggle's index alone does not tell on from off.
 */
#include "Classes/widgets/SoundSwitch.h"

#include "engine/ui/MenuItemImage.h"

const char* const SoundSwitch::kOnPicture = "UI/btn_on@2x.png";
const char* const SoundSwitch::kOffPicture = "UI/btn_off@2x.png";

engine::MenuItemToggle* SoundSwitch::create(bool muted, const engine::MenuItem::Callback& callback,
                                            engine::Size* onItemSize) {
    engine::MenuItemImage* on = engine::MenuItemImage::create(kOnPicture, kOnPicture);
    engine::MenuItemImage* off = engine::MenuItemImage::create(kOffPicture, kOffPicture);
    // Returns before onItemSize is written, so on failure the caller's size keeps its old value.
    if (!on || !off) return nullptr;
    if (onItemSize) *onItemSize = on->getContentSize();
    return muted ? engine::MenuItemToggle::createWithCallback(callback, off, on)
                 : engine::MenuItemToggle::createWithCallback(callback, on, off);
}
