// MyFavLayer: the favourites gallery, "My Favorites": a scrolling grid of thumbnails of every
// favourite the result screen stored, oldest first. A tapped thumbnail opens large on a white
// panel with a close and an album button; the edit switch turns the grid into a delete mode in
// which every cell carries a delete mark; the home button and the back key go home.
//
// DOES: list the favourites once per build of the grid (on entry, on every switch of mode and
// after every deletion); show each as its thumbnail (FavouriteThumbnail: decoded small and
// cached under a key of its own), made only for the cells the grid builds near its window and
// decoded on a helper thread ahead of their rows (ThumbnailLoader), so that a gallery of
// thousands opens, scrolls and holds memory like one of a screenful; let the last row scroll
// fully into view above the screen's bottom edge, which the grid's window reaches below; show
// a favourite that cannot be read as an empty white cell that still opens (an empty large
// view) and can still be deleted; hold every touch under the large view while it is
// open; copy the shown picture into the album through the host and say whether that worked;
// start in the normal view on every entry; give the gallery's textures back to the cache's
// keeping when it goes (thumbnails on leaving, the full picture when the large view closes).
// DOES NOT: renumber favourites, touch "fileNumb", or write favourites (the result screen
// does).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/flow/Screen.h"
#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class Image;
class MenuItemToggle;
class Scene;
class Sprite;
}  // namespace engine

class ThumbnailLoader;

class MyFavLayer : public engine::Layer {
public:
    /// Tags of the grid, the title bar, the large view, its menu and its picture.
    static constexpr int kGridTag = 99;
    static constexpr int kBarTag = 30;
    static constexpr int kLargeViewTag = 110;
    static constexpr int kLargeMenuTag = 119;
    static constexpr int kLargePictureTag = 120;
    /// The album the copies go to, and what the child is told after a copy.
    static const char* const kAlbumName;
    static const char* const kSavedMessage;
    static const char* const kNotSavedMessage;
    /// Seconds between the album button and the copy.
    static constexpr float kAlbumDelaySeconds = 0.5f;

    /// create() (a new autoreleased gallery, or null) and CreateScence() (a new scene holding one).
    SCREEN_FACTORIES(MyFavLayer, CreateScence)

    bool init() override;
    MyFavLayer();
    ~MyFavLayer() override;
    /// Puts the thumbnails decoded meanwhile on their cells; runs while some are on their way.
    void update(float dt) override;

    /// Fills the path list with the favourites that exist, in ascending number order.
    void initHotdogVector();
    /// Builds the grid of thumbnails (tag 99) from a fresh listing.
    void addSmallImage();
    /// Opens the favourite at index of the path list in the large view.
    /// Opens the large view of the favourite at index once its picture can be read.
    void openBigImageOnceInReach(int index);
    void toBigImage(int index);

    /// Home: to the home screen (move in from the right, 0.1 s).
    void menuHomeCallback(engine::Ref* sender);
    /// The edit switch: between the normal view and the delete mode; rebuilds the grid.
    void menuEditCallback(engine::Ref* sender);
    /// Closes the large view.
    void menuScenceCallback(engine::Ref* sender);
    /// Copies the picture of the large view into the album after kAlbumDelaySeconds (also when
    /// the child has left the gallery by then) and tells the child how it went; a favourite that
    /// cannot be read is told as not saved.
    void menuAlbumCallback(engine::Ref* sender);

    /// Position in the path list of the picture in the large view.
    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }

    /// The large view's listener claims every touch so nothing beneath it reacts.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The back key goes home, also while the large view or a question is open.
    virtual void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

    /// Full paths of the favourites shown, in cell order.
    const std::vector<std::string>& getPaths() const { return _paths; }
    /// True in the normal view, false in the delete mode.
    bool isEditFlag() const { return _edit; }
    /// The edit switch (shows "done" in the delete mode).
    engine::MenuItemToggle* getEditSwitch() const { return _editSwitch; }
    /// True while some thumbnail of a cell near the window is still being decoded.
    bool isLoadingThumbnails() const;

private:
    void buildTitle();
    /// Scales and places the large picture (panel space) whole, in its own shape, as large as
    /// it goes beside or between the close and album buttons' boxes.
    static void fitPicture(engine::Sprite* picture, const engine::Size& panel, const engine::Rect& close,
                           const engine::Rect& album);
    void buildMenu();

    engine::Size _visibleSize;
    float _menuBottom = 0.f;  // lowest edge of the home button and the edit switch
    std::vector<std::string> _paths;
    bool _edit = true;
    int _index = 0;
    engine::MenuItemToggle* _editSwitch = nullptr;
    std::unique_ptr<ThumbnailLoader> _thumbnails;
};
