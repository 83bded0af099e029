// ImageView: a widget showing one picture (the category buttons of the decoration screen).
//
// DOES: show the picture (a sprite child covering the widget's rectangle) and take its size;
// place itself by its anchor point like any node; report touches through Widget (touch is off
// until enabled); inside a ListView, let the list take a drag over (the image then gets the
// cancelled event).
// DOES NOT: scale the picture to another size, or keep a picture that failed to load.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

/// A picture that can be touched.
class ImageView : public Widget {
public:
    /// A new autoreleased image widget of the picture at path (empty path: no picture yet), or
    /// null when the picture cannot be loaded.
    static ImageView* create(const std::string& path = "");
    /// Two-phase initialisation with the picture at path; false when it cannot be loaded.
    bool initWithFile(const std::string& path);
    bool init() override;

    /// Shows the picture at path and takes its size; false (logged) when it cannot be loaded,
    /// and the old picture stays.
    bool loadTexture(const std::string& path);
    /// The sprite showing the picture, or null before one is loaded.
    Sprite* getRenderer() const { return _sprite; }
    /// The path of the picture shown, as given.
    const std::string& getFilePath() const { return _path; }

    /// Plain defaults; use create (two-phase creation).
    ImageView() = default;

private:
    Sprite* _sprite = nullptr;  // child of this widget
    std::string _path;
};

}  // namespace engine
