#include "Classes/result/ShareLayer.h"

#include <cstdio>

#include "Classes/saved/AlbumCopy.h"
#include "Classes/saved/DataManager.h"
#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/base/Markers.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/flow/Screen.h"
#include "Classes/widgets/SetPosition.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "Classes/module/CFSystemFunction.h"
#include "Classes/scribble/ScribbleTouchNode.h"

const char* const ShareLayer::kAlbumName = "hot dog";
const char* const ShareLayer::kAlbumSavedText = " Your hot dog image has been saved to Photo!";
const char* const ShareLayer::kAlbumFailedText = " Sorry, your hot dog image could not be saved to Photo.";
const char* const ShareLayer::kFavouriteQuestion = "  Do you want to add this hot dog to your favorites?";
const char* const ShareLayer::kFavouriteAddedText = "Your hot dog has been added to your favorites.";
const char* const ShareLayer::kFavouriteFailedText = "Sorry, your hot dog could not be added to your favorites.";
const char* const ShareLayer::kNewGameQuestion = "  Do you want to start over with a new hot dog?";
const char* const ShareLayer::kBackKeyQuestion = "Do you want to start over with a new game?";

namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);
const int kMenuZ = 0;
const char* const kBannerPicture = "UI/bite@2x.png";
const char* const kBackPicture = "UI/btn_pre@2x.png";
const char* const kBitePicture = "UI/solid_brush.png";
const char* const kBackEffect = "Audios/next.mp3";
const char* const kBiteEffect = "Audios/eat.mp3";

// The action buttons' pictures, by position (tag − 1).
const char* const kActionPictures[3] = {"UI/btn_save@2x.png", "UI/btn_favorite@2x.png", "UI/btn_new@2x.png"};

std::string numbered(const char* format, int number) {
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

void tellTheChild(const char* text) { CFSystemFunction().popAlertDialog(text); }

}  // namespace

ShareLayer::ShareLayer()
    : _visibleSize(engine::Director::getInstance()->getVisibleSize()),
      _muted(GameSettings::isSoundOff()),
      _nextFavouriteNumber(StoredPictures::nextFavouriteNumber()),
      _writablePath(engine::FileUtils::getInstance()->getWritablePath()) {}

ShareLayer::~ShareLayer() {
    Markers::log(Marker::ResultFreed);
    if (_captureTexture) _captureTexture->release();
    // The captures shown here are never shown again: let their textures go.
    if (engine::Director::peekInstance()) engine::TextureCache::getInstance()->removeUnusedTextures();
}

std::vector<engine::Texture2D*> ShareLayer::texturesKeptForWork() const {
    if (!_captureTexture || !_captureTexture->getTexture()) return {};
    return {_captureTexture->getTexture()};
}

bool ShareLayer::init() {
    if (!Layer::init()) return false;
    _captureTexture = engine::RenderTexture::create(static_cast<int>(_visibleSize.width),
                                                    static_cast<int>(_visibleSize.height));
    // Without it the dish can still be eaten; saving and favourites then say they failed.
    if (_captureTexture) _captureTexture->retain();
    else engine::log("ShareLayer: no capture texture; album copies and favourites cannot be made");
    Screen::listenToKeys(this, [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); });
    initContainer();
    initScence();
    addHotdog();
    return true;
}

void ShareLayer::onEnter() {
    Layer::onEnter();
    if (!isTouchEnabled()) setTouchEnabled(true);
}

void ShareLayer::onExit() {
    Markers::log(Marker::ResultLeaves);
    Layer::onExit();
}

// ---- Construction ------------------------------------------------------------------------------

void ShareLayer::initContainer() {
    _containerLayer = engine::Layer::create();
    _containerLayer->setPosition(0, 0);
    addChild(_containerLayer, kContainerZ, kContainerTag);
    _topLayer = engine::Layer::create();
    _topLayer->setPosition(0, 0);
    addChild(_topLayer, kTopZ);
}

void ShareLayer::initScence() {
    addBackground();
    addBanner();
    addButtons();
    addExtras();
}

void ShareLayer::addBackground() {
    const std::string path = numbered("decorate/background/background%d.jpg", DataManager::getInstance()->getBgIndex());
    // Only the part of the picture this screen shows is decoded (it is made for every shape).
    engine::Sprite* background = engine::Sprite::createCentredPart(path, _visibleSize);
    if (!background) {
        engine::log("ShareLayer: no background %s", path.c_str());
        return;
    }
    _G_SetPosition(background, _visibleSize.width / 2, _visibleSize.height / 2, kCentre, BorderNone, BorderNone);
    _containerLayer->addChild(background, kBackgroundZ);
}

void ShareLayer::addBanner() {
    engine::Sprite* banner = engine::Sprite::create(kBannerPicture);
    if (!banner) return;
    _G_SetPosition(banner, _visibleSize.width / 2, _visibleSize.height - banner->getContentSize().height, kCentre,
                   BorderNone, BorderNone);
    _topLayer->addChild(banner, kMenuZ);
}

void ShareLayer::addButtons() {
    // The switch first shows the state the player left it in.
    _soundToggle = Screen::addSoundSwitch(_topLayer, kMenuZ, _muted,
                                          [this](engine::Ref* sender) { menuMusicCallback(sender); }, "ShareLayer");

    _backButton = MenuImage::create(kBackPicture, kBackPicture, [this](engine::Ref* sender) { menuPreCallback(sender); });
    if (_backButton) {
        _G_SetPosition(_backButton, _backButton->getContentSize().width, _visibleSize.height / 4, kCentre, BorderNone,
                       BorderNone);
        engine::Menu* backMenu = engine::Menu::create(_backButton);
        backMenu->setPosition(0, 0);
        _topLayer->addChild(backMenu, kMenuZ);
    }

    // A quarter of the screen in, so that the first button clears the back button.
    engine::Menu* actions = engine::Menu::create();
    _G_SetPosition(actions, _visibleSize.width / 4, 0, kCentre, BorderNone, BorderNone);
    _topLayer->addChild(actions, kMenuZ);
    for (int i = 0; i < 3; ++i) {
        MenuImage* button = MenuImage::create(kActionPictures[i], kActionPictures[i],
                                              [this](engine::Ref* sender) { menuModeCallback(sender); });
        if (!button) {
            engine::log("ShareLayer: no button %s", kActionPictures[i]);
            continue;
        }
        // 1, 4 and 7 button widths from the menu's origin.
        _G_SetPosition(button, button->getContentSize().width / 2 * (6 * i + 2), _visibleSize.height / 4, kCentre,
                       BorderNone, BorderNone);
        actions->addChild(button, kMenuZ);
        button->setTag(i + 1);
        _actionButtons.pushBack(button);
    }
}

void ShareLayer::addExtras() {
    DataManager* state = DataManager::getInstance();
    if (!state->getIsHadExtras()) return;
    const int number = state->getExtrasNum();
    // Only the newest extras capture of a run is kept.
    if (number > 0) StoredPictures::removePicture(_writablePath + StoredPictures::extrasName(number - 1));
    const std::string path = _writablePath + StoredPictures::extrasName(number);
    engine::Sprite* extras = engine::Sprite::create(path);
    if (!extras) {
        engine::log("ShareLayer: no extras picture %s", path.c_str());
        return;
    }
    // Above the canvas, so the extras are never bitten.
    extras->setAnchorPoint(engine::Vec2(0, 0));
    extras->setPosition(0, 0);
    _containerLayer->addChild(extras, kExtrasZ);
}

void ShareLayer::addHotdog() {
    _canvas = ScribbleTouchNode::create(_visibleSize);
    if (!_canvas) {
        engine::log("ShareLayer: no eating canvas");
        return;
    }
    _canvas->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
    _containerLayer->addChild(_canvas, kCanvasZ);

    const int number = DataManager::getInstance()->getImageNum();
    const std::string name = StoredPictures::dishName(number);
    engine::logDetail("hotNum = %d", number);
    // Only the newest dish capture of a run is kept.
    if (number > 0) StoredPictures::removePicture(_writablePath + StoredPictures::dishName(number - 1));

    // The capture is both target and brush: one stamp at the canvas's own place copies it in.
    const std::string path = _writablePath + name;
    if (_canvas->useTarget(path) && _canvas->useBrush(path, Scribble::Paint))
        _canvas->paint(_containerLayer->convertToWorldSpace(_canvas->getPosition()));
    else engine::log("ShareLayer: the dish capture %s cannot be shown", path.c_str());
    drawPlate();
    forgetCapture(path);
}

void ShareLayer::forgetCapture(const std::string& path) {
    // Its pixels are in the canvas now, and the bites paint from the plate: the full-screen
    // picture would only sit in memory until the screen goes.
    _canvas->forgetTarget(path);
    engine::TextureCache::getInstance()->removeTextureForKey(path);
}

void ShareLayer::drawPlate() {
    if (!_canvas) return;
    const std::string plate = numbered("decorate/plates/plate%d.png", DataManager::getInstance()->getPlateIndex());
    _canvas->useTarget(plate);
    _canvas->useBrush(kBitePicture, Scribble::Paint);
}

MenuImage* ShareLayer::getActionButton(Action action) const {
    for (MenuImage* button : _actionButtons)
        if (button->getTag() == action) return button;
    return nullptr;
}

// ---- Buttons -----------------------------------------------------------------------------------

void ShareLayer::menuMusicCallback(engine::Ref*) {
    _muted = !_muted;
    GameSettings::setSoundOff(_muted);
}

void ShareLayer::menuPreCallback(engine::Ref*) {
    // A second press before the pop takes effect would pop the decoration screen too.
    if (_leaving) return;
    _leaving = true;
    playEffect(kBackEffect);
    SceneFlow::go(SceneFlow::Way::ResultBack);
}

void ShareLayer::menuModeCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case Save: saveToPhoto(); break;
        case Favourite: favorite(); break;
        case NewGame: newGame(); break;
        default: break;
    }
}

// ---- Album copy --------------------------------------------------------------------------------

void ShareLayer::drawDishInto(engine::RenderTexture* texture) const {
    // Cleared first, so that nothing of an earlier capture shows where the dish is transparent.
    texture->clear(0, 0, 0, 0);
    texture->begin();
    texture->drawNode(_containerLayer);
    texture->end();
}

void ShareLayer::saveToPhoto() {
    if (!_captureTexture) {
        tellTheChild(kAlbumFailedText);
        return;
    }
    drawDishInto(_captureTexture);
    // Read out at the tap and written a moment later even when the child has left the screen by
    // then (a quick back): the copy asked for is never dropped.
    engine::Image* image = _captureTexture->newImage(true);
    if (!image) engine::log("ShareLayer: the album capture cannot be read back");
    AlbumCopy::saveAfter(kAlbumDelaySeconds, image, kAlbumName, kAlbumSavedText, kAlbumFailedText);
    if (image) image->release();
}

// ---- Favourites --------------------------------------------------------------------------------

PopLayer* ShareLayer::ask(int z, const char* text, std::function<void(PopLayer*)> onYes) {
    PopLayer* dialog = PopLayer::create();
    if (!dialog) return nullptr;
    addChild(dialog, z);
    dialog->setContent(text);
    dialog->setClickCallback([dialog, onYes] { onYes(dialog); });
    // The back key waits until this question is answered (the dialog clears the flag again).
    DataManager::getInstance()->setIsHadPop(false);
    return dialog;
}

void ShareLayer::favorite() {
    ask(kFavouriteDialogZ, kFavouriteQuestion, [this](PopLayer* dialog) {
        const int number = saveHotdog();
        if (number == 0) {
            tellTheChild(kFavouriteFailedText);
        } else {
            // Told once the store has kept it for good (at once on the desktop, whose write is on
            // disk when it returns); a favourite the store refused is taken back, so that the
            // gallery never shows one the child was told could not be added.
            const std::string path = StoredPictures::fullPath(StoredPictures::favouriteName(number));
            engine::FileStore::whenKept([path](bool kept) {
                if (!kept) StoredPictures::deleteFavourite(path);
                tellTheChild(kept ? kFavouriteAddedText : kFavouriteFailedText);
            });
        }
        dialog->removeFromParentAndCleanup(true);
    });
}

int ShareLayer::saveHotdog() {
    if (!_captureTexture) return 0;
    // The dialog is a child of this layer, not of the container: it is not in the picture.
    drawDishInto(_captureTexture);
    engine::Image* picture = _captureTexture->newImage(true);
    const int number = StoredPictures::saveNewFavourite(picture, _nextFavouriteNumber);
    if (number == 0) {
        // "fileNumb" stays where it was: the gallery lists no picture that is not there.
        engine::log("ShareLayer: favourite %s was not written", StoredPictures::favouriteName(_nextFavouriteNumber).c_str());
        if (picture) picture->release();
        return 0;
    }
    const std::string name = StoredPictures::favouriteName(number);
    writeFavouriteThumbnail(name, *picture);
    picture->release();
    // The number is taken from here on (at the last one, none is left).
    _nextFavouriteNumber = number + 1;
    // The picture is on disk, so the favourite is kept even when the settings cannot record its
    // number: the next start raises "fileNumb" from the files.
    if (!StoredPictures::recordFavouriteNumber(number))
        engine::log("ShareLayer: favourite %s kept, but \"fileNumb\" could not be written; the next start raises it "
                    "from the files",
                    name.c_str());
    return number;
}

void ShareLayer::writeFavouriteThumbnail(const std::string& name, const engine::Image& picture) {
    if (!FavouriteThumbnail::writeFor(StoredPictures::fullPath(name), picture))
        engine::log("ShareLayer: no thumbnail written for %s; the gallery makes it", name.c_str());
}

// ---- Starting over -----------------------------------------------------------------------------

void ShareLayer::newGame() {
    ask(kNewGameDialogZ, kNewGameQuestion, [this](PopLayer*) {
        if (_leaving) return;
        _leaving = true;
        DataManager::getInstance()->setIsHadExtras(false);
        // Home becomes the only scene: the decoration screen beneath is never shown again.
        SceneFlow::go(SceneFlow::Way::ResultNewGame);
    });
}

void ShareLayer::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    Markers::log(Marker::ResultKey);
    if (code != engine::KeyCode::BACK || !DataManager::getInstance()->getIsHadPop()) return;
    Screen::askOnce(this, kBackKeyDialogTag, kBackKeyDialogZ, kBackKeyQuestion, [this] {
        if (_leaving) return;
        _leaving = true;
        DataManager::getInstance()->setIsHadExtras(false);
        SceneFlow::go(SceneFlow::Way::ResultStartOver);
    });
}

// ---- Eating ------------------------------------------------------------------------------------

bool ShareLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ShareLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void ShareLayer::onTouchEnded(engine::Touch* touch, engine::Event*) { bite(touch->getLocation()); }

void ShareLayer::bite(const engine::Vec2& worldPoint) {
    if (!_canvas) return;
    _canvas->paint(worldPoint);
    playEffect(kBiteEffect);
}

void ShareLayer::playEffect(const char* path) const {
    if (!_muted) engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}
