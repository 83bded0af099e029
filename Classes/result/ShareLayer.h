// ShareLayer: the result screen. The finished dish, copied from the decoration screen's
// capture into a brush canvas, lies on the chosen background with the extras on top; every tap
// bites into it, showing the plate beneath or, beyond the plate, the background. Three buttons
// copy the dish into the photo album, add it to the favourites or start a new game; a back
// button returns to the decoration screen, and a sound switch mutes the effects.
//
// DOES: read what the decoration screen leaves (the capture numbers, the plate, the background
// and the extras flag in DataManager; the capture files in the writable folder) and delete the
// previous captures; bite with the plate as target and the solid brush (with the bite sound);
// write the album copy through the host and the favourites as "hotdoged%d.png" numbered by
// "fileNumb", telling the child whether each worked; ask before starting over (button or back
// key, one question at a time) and then make home the only scene.
// DOES NOT: count bites or end by itself, change the decoration screen beneath it (back pops
// to it unchanged), or show the dialogs in the pictures it saves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/flow/Screen.h"
#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/nodes/TextureKeeper.h"
#include "engine/scene/Layer.h"

namespace engine {
class Image;
class MenuItemToggle;
class RenderTexture;
class Scene;
class Touch;
}  // namespace engine

class MenuImage;
class PopLayer;
class ScribbleTouchNode;

class ShareLayer : public engine::Layer, public engine::TextureKeeper {
public:
    /// Tag and z of the container layer (background, canvas, extras: what the pictures show).
    static constexpr int kContainerTag = 99;
    static constexpr int kContainerZ = 10;
    /// Z of the layer of banner and buttons.
    static constexpr int kTopZ = 20;
    /// Z-orders inside the container.
    static constexpr int kBackgroundZ = 0;
    static constexpr int kCanvasZ = 13;
    static constexpr int kExtrasZ = 15;
    /// Z-orders of the three questions on this layer, and the back-key question's tag.
    static constexpr int kFavouriteDialogZ = 1002;
    static constexpr int kNewGameDialogZ = 1007;
    static constexpr int kBackKeyDialogZ = 1011;
    static constexpr int kBackKeyDialogTag = 999;
    /// Tags of the action buttons.
    enum Action { Save = 1, Favourite = 2, NewGame = 3 };
    /// Seconds between drawing the album capture and reading it out.
    static constexpr float kAlbumDelaySeconds = 0.5f;

    /// The album the copies go to.
    static const char* const kAlbumName;
    /// What the child is told and asked.
    static const char* const kAlbumSavedText;
    static const char* const kAlbumFailedText;
    static const char* const kFavouriteQuestion;
    static const char* const kFavouriteAddedText;
    static const char* const kFavouriteFailedText;
    static const char* const kNewGameQuestion;
    static const char* const kBackKeyQuestion;

    /// create() and CreateScence(): a new autoreleased result screen, or a new scene holding one
    /// at z 0 (null when it cannot be built).
    SCREEN_FACTORIES(ShareLayer, CreateScence)

    /// Reads the visible size, the sound setting, the next favourite number and the writable folder.
    ShareLayer();
    /// Releases the capture texture and drops the textures nothing uses any more.
    ~ShareLayer() override;
    /// The capture texture, kept for the album copies and favourites.
    std::vector<engine::Texture2D*> texturesKeptForWork() const override;

    /// Capture texture, key listener, then the container, the buttons and the eating canvas.
    bool init() override;
    /// The bite listener joins once.
    void onEnter() override;
    /// Logs the screen's leaving.
    void onExit() override;

    /// The container layer (tag 99) and the layer of banner and buttons.
    void initContainer();
    /// Background, banner, sound switch, back button, action buttons, extras.
    void initScence();
    /// The eating canvas: the dish capture copied in, then the plate as bite target.
    void addHotdog();
    /// The plate becomes the bite target and the solid brush the bite brush.
    void drawPlate();
    /// Lets the dish capture at path go once the canvas holds its pixels: the painter's cached
    /// target and the texture cache's entry.
    void forgetCapture(const std::string& path);

    /// The sound switch: flips and stores the setting.
    void menuMusicCallback(engine::Ref* sender);
    /// Back to the decoration screen, once.
    void menuPreCallback(engine::Ref* sender);
    /// An action button, told apart by its tag.
    void menuModeCallback(engine::Ref* sender);

    /// Draws the dish into the capture texture, reads it out and, after a moment, copies it into
    /// the album, also when the screen has gone by then.
    void saveToPhoto();
    /// Asks whether to add the dish to the favourites; the answer is told once the favourite is
    /// kept (engine::FileStore).
    void favorite();
    /// Writes the dish as a new favourite under the next free number; the number when its
    /// picture is written (a "fileNumb" that cannot be written is only logged: the next start
    /// raises it from the files). 0 when nothing was written, also when the numbers have run out.
    int saveHotdog();
    /// Writes the thumbnail of the favourite just saved as name from its picture, so that the
    /// gallery shows it without decoding the whole picture; a failure is logged only (the
    /// gallery then makes the thumbnail itself).
    void writeFavouriteThumbnail(const std::string& name, const engine::Image& picture);
    /// Asks whether to start over.
    void newGame();
    /// The back key asks whether to start over (not while another question is open).
    void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

    /// Every touch that reaches the screen is claimed; it bites where it ends.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The container layer (tag 99).
    engine::Layer* getContainer() const { return _containerLayer; }
    /// The layer of banner and buttons.
    engine::Layer* getTopLayer() const { return _topLayer; }
    /// The eating canvas, or null when it could not be made.
    ScribbleTouchNode* getCanvas() const { return _canvas; }
    /// The action button with tag action, or null.
    MenuImage* getActionButton(Action action) const;
    /// The back button, or null when its picture is missing.
    MenuImage* getBackButton() const { return _backButton; }
    /// The sound switch, or null when its pictures are missing.
    engine::MenuItemToggle* getSoundToggle() const { return _soundToggle; }
    /// The number the next favourite will get.
    int getNextFavouriteNumber() const { return _nextFavouriteNumber; }

private:
    /// Opens a question on this layer at z (no tag) whose yes runs onYes; null when it cannot.
    PopLayer* ask(int z, const char* text, std::function<void(PopLayer*)> onYes);
    void addBackground();
    void addBanner();
    void addButtons();
    void addExtras();
    void bite(const engine::Vec2& worldPoint);
    void playEffect(const char* path) const;
    void drawDishInto(engine::RenderTexture* texture) const;

    engine::Size _visibleSize;
    engine::Layer* _topLayer = nullptr;
    engine::Layer* _containerLayer = nullptr;
    engine::Vector<MenuImage> _actionButtons;
    MenuImage* _backButton = nullptr;
    engine::MenuItemToggle* _soundToggle = nullptr;
    bool _muted = false;
    int _nextFavouriteNumber = 1;
    engine::RenderTexture* _captureTexture = nullptr;  // one reference
    ScribbleTouchNode* _canvas = nullptr;
    std::string _writablePath;
    // Set by the first accepted way out (back button, a confirmed start over).
    bool _leaving = false;
};
