#include "Classes/gallery/MyFavLayer.h"

#include <algorithm>

#include "Classes/widgets/BaseLayer.h"
#include "Classes/saved/AlbumCopy.h"
#include "Classes/saved/DataManager.h"
#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/gallery/GalleryAdapter.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/FingerTarget.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/flow/Screen.h"
#include "Classes/widgets/SetPosition.h"
#include "Classes/saved/StoredPictures.h"
#include "Classes/gallery/ThumbnailLoader.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "Classes/module/CFSystemFunction.h"

const char* const MyFavLayer::kAlbumName = "hot dog";
const char* const MyFavLayer::kSavedMessage = "Your picture has been saved!";
const char* const MyFavLayer::kNotSavedMessage = "Sorry, your picture could not be saved.";

namespace {

const int kBackgroundZ = 0;
const int kGridZ = 9;
const int kBarZ = 10;
const int kTitleZ = 30;
const int kMenuZ = 30;
const int kLargeViewZ = 100;
const int kPanelZ = 12;
const int kLargePictureZ = 1;
const int kLargeMenuZ = 20;
// The large view's white panel, shrunk so the gallery shows round it.
const float kPanelScale = 0.9f;
// White kept round the large picture inside the panel.
const float kPictureMargin = 12.f;
const engine::Vec2 kCentre(0.5f, 0.5f);
const int kColumns = 3;
const float kColumnSpace = 30;
const float kRowSpace = 60;

const char* const kBarPicture = "UI/bar@2x.png";
const char* const kHomePicture = "UI/btn_home@2x.png";
const char* const kEditPicture = "UI/btn_edit@2x.png";
const char* const kDonePicture = "UI/btn_done@2x.png";
const char* const kClosePicture = "UI/X@2x.png";
const char* const kAlbumPicture = "UI/album@2x.png";
const char* const kTitleFont = "fonts/arial.ttf";
const engine::Color3B kHomePressedTint(155, 155, 155);

}  // namespace

// The loader's updates run only while thumbnails are on their way: a gallery at rest is still.
MyFavLayer::MyFavLayer() : _thumbnails(std::make_unique<ThumbnailLoader>([this] { scheduleUpdate(); })) {}

MyFavLayer::~MyFavLayer() {
    // The thumbnails are only needed while the gallery is open: the loader drops its own, and
    // the full picture of a large view left open goes too.
    _thumbnails.reset();
    if (_index >= 0 && _index < static_cast<int>(_paths.size()))
        engine::TextureCache::getInstance()->removeTextureForKey(_paths[static_cast<std::size_t>(_index)]);
}

void MyFavLayer::update(float) {
    _thumbnails->update();
    if (!_thumbnails->isBusy()) unscheduleUpdate();
}

bool MyFavLayer::isLoadingThumbnails() const { return _thumbnails->isBusy(); }

bool MyFavLayer::init() {
    if (!Layer::init()) return false;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    _edit = true;
    Screen::listenToKeys(this, [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); });
    // Every visit starts in the normal view, however the last one was left.
    DataManager::getInstance()->setIsEdit(true);

    if (BaseLayer* background = BaseLayer::create()) {
        background->setPosition(0, 0);
        addChild(background, kBackgroundZ);
    }
    buildTitle();
    buildMenu();
    addSmallImage();
    return true;
}

void MyFavLayer::buildTitle() {
    const float W = _visibleSize.width, H = _visibleSize.height;
    if (engine::Sprite* bar = engine::Sprite::create(kBarPicture)) {
        bar->setScaleX(1.5f);
        _G_SetPosition(bar, W / 2, H - bar->getContentSize().height / 2, kCentre, BorderNone, BorderNone);
        addChild(bar, kBarZ, kBarTag);
    }
    engine::Label* title = engine::Label::createWithTTF("My Favorites", kTitleFont, 45, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (title) {
        title->setPosition(W / 2, H - title->getContentSize().height);
        addChild(title, kTitleZ);
    }
}

void MyFavLayer::buildMenu() {
    const float W = _visibleSize.width, H = _visibleSize.height;
    engine::Sprite* homeNormal = engine::Sprite::create(kHomePicture);
    engine::Sprite* homePressed = engine::Sprite::create(kHomePicture);
    engine::MenuItemSprite* home = nullptr;
    if (homeNormal && homePressed) {
        homePressed->setColor(kHomePressedTint);
        home = engine::MenuItemSprite::create(homeNormal, homePressed,
                                              [this](engine::Ref* sender) { menuHomeCallback(sender); });
    }
    float homeHeight = 0.f;
    if (home) {
        const engine::Size size = home->getContentSize();
        home->setPosition(size.width / 2, H - size.height);
        homeHeight = size.height;
    } else {
        engine::log("MyFavLayer: no home button picture %s", kHomePicture);
    }

    engine::MenuItemImage* edit = engine::MenuItemImage::create(kEditPicture, kEditPicture);
    engine::MenuItemImage* done = engine::MenuItemImage::create(kDonePicture, kDonePicture);
    _editSwitch = nullptr;
    if (edit && done) {
        _editSwitch = engine::MenuItemToggle::createWithCallback(
            [this](engine::Ref* sender) { menuEditCallback(sender); }, edit, done);
    }
    if (_editSwitch) {
        _editSwitch->setPosition(W - _editSwitch->getContentSize().width / 2, H - homeHeight);
    } else {
        engine::log("MyFavLayer: no edit switch pictures, the gallery has no delete mode");
    }

    _menuBottom = H;
    if (home) _menuBottom = std::min(_menuBottom, home->getPositionY() - home->getContentSize().height / 2);
    if (_editSwitch)
        _menuBottom = std::min(_menuBottom, _editSwitch->getPositionY() - _editSwitch->getContentSize().height / 2);

    engine::Menu* menu = engine::Menu::create(home, _editSwitch);
    if (!menu) return;
    _G_SetPosition(menu, 0, 0, kCentre, BorderNone, BorderNone);
    addChild(menu, kMenuZ);
}

void MyFavLayer::initHotdogVector() { _paths = StoredPictures::favouritePaths(); }

void MyFavLayer::addSmallImage() {
    const float W = _visibleSize.width, H = _visibleSize.height;
    KDGridView* grid = KDGridView::create(engine::Size(W / 8 * 7, H / 8 * 7));
    if (!grid) return;
    grid->setAnchorPoint(kCentre);
    grid->m_Columns = kColumns;
    grid->m_ColumnSpace = kColumnSpace;
    grid->m_RowSpace = kRowSpace;
    // The columns stand in the middle of the grid, not against its left edge.
    const float columnsWidth = kColumns * GalleryAdapter::cellSize(_visibleSize).width + (kColumns - 1) * kColumnSpace;
    grid->m_LeftMargin = std::max(0.f, (grid->getContentSize().width - columnsWidth) / 2);
    // The first row starts below the home button and the edit switch, whose lower edges reach
    // into the grid's window: a mark under the switch would turn the mode instead of asking.
    const float gridTop = H / 8 * 3 + grid->getContentSize().height / 2;
    grid->m_TopMargin = std::max(0.f, gridTop - _menuBottom);
    grid->setDirection(engine::ScrollView::Direction::VERTICAL);
    grid->setCellsNearWindowOnly(true);  // a gallery of thousands holds a screenful of cells
    _G_SetPosition(grid, W / 2, H / 8 * 3, kCentre, BorderNone, BorderNone);
    addChild(grid, kGridZ, kGridTag);

    // The window reaches below the screen's bottom edge: the content ends that far lower, and
    // half a row's gap more, so that the last row scrolls fully into view, clear of the edge.
    const float gridBottom = H / 8 * 3 - grid->getContentSize().height / 2;
    grid->m_BottomMargin = std::max(0.f, -gridBottom) + kRowSpace / 2;

    initHotdogVector();
    // One cell per favourite; a thumbnail is made when the grid builds its cell near the window.
    GalleryAdapter* adapter = GalleryAdapter::create(
        _paths, [this](int index) -> engine::Node* { return _thumbnails->spriteFor(_paths[static_cast<std::size_t>(index)]); });
    if (!adapter) return;
    adapter->adapterDeleteCall([this] {
        removeChildByTag(kGridTag, true);
        addSmallImage();
    });
    grid->setScrollCallback(_thumbnails.get());
    grid->setAdapter(adapter);
    grid->setItemClickCall([this](int, engine::MenuItem*, int index) { openBigImageOnceInReach(index); });
    // The cells in view show their thumbnails from the first frame on.
    _thumbnails->update();
}

void MyFavLayer::openBigImageOnceInReach(int index) {
    if (index < 0 || index >= static_cast<int>(_paths.size())) return toBigImage(index);
    // The store may keep the picture away from memory until asked (at once on the desktop); the
    // gallery is held until then, so the large view opens on a screen still there.
    engine::RefPtr<MyFavLayer> self(this);
    engine::FileStore::bringIntoReach({_paths[static_cast<std::size_t>(index)]}, [self, index] {
        if (self->getParent()) self->toBigImage(index);
    });
}

void MyFavLayer::toBigImage(int index) {
    if (index < 0 || index >= static_cast<int>(_paths.size())) {
        engine::log("MyFavLayer: no favourite at %d of %zu", index, _paths.size());
        return;
    }
    removeChildByTag(kLargeViewTag, true);  // one large view at a time
    const float W = _visibleSize.width, H = _visibleSize.height;
    engine::Layer* view = engine::Layer::create();
    if (!view) return;
    view->setPosition(0, 0);
    addChild(view, kLargeViewZ, kLargeViewTag);

    // Every touch under the open picture is held here; its own buttons lie above and still work.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(listener, view);

    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), W, H);
    if (!panel) return;
    panel->setAnchorPoint(kCentre);
    panel->setPosition(0, 0);
    const engine::Size panelSize = panel->getContentSize();
    panel->setScale(kPanelScale);
    view->addChild(panel, kPanelZ);

    // The close mark and the album button answer over a finger's width on the screen, however
    // small their pictures are drawn on the shrunk panel.
    const engine::Size target(kFingerTarget / kPanelScale, kFingerTarget / kPanelScale);
    MenuImage* close = MenuImage::create(kClosePicture, kClosePicture, [this](engine::Ref* s) { menuScenceCallback(s); });
    if (close) {
        const engine::Size size = close->getContentSize();
        close->setAnchorPoint(kCentre);
        close->setPosition(panelSize.width - size.width / 2, panelSize.height - size.height / 2);
        close->setTouchSize(target);
    }
    MenuImage* album = MenuImage::create(kAlbumPicture, kAlbumPicture, [this](engine::Ref* s) { menuAlbumCallback(s); });
    if (album) {
        album->setPosition(album->getContentSize().width, album->getContentSize().height);
        album->setTouchSize(target);
    }
    if (engine::Menu* menu = engine::Menu::create(close, album)) {
        menu->setPosition(0, 0);
        panel->addChild(menu, kLargeMenuZ, kLargeMenuTag);
    }

    // A favourite that cannot be read opens as an empty panel: it can still be closed.
    engine::Sprite* picture = engine::Sprite::create(_paths[index]);
    if (!picture) picture = engine::Sprite::create();
    if (picture) {
        fitPicture(picture, panelSize, close ? close->getBoundingBox() : engine::Rect(),
                   album ? album->getBoundingBox() : engine::Rect());
        panel->addChild(picture, kLargePictureZ, kLargePictureTag);
    }
    setIndex(index);
}

void MyFavLayer::fitPicture(engine::Sprite* picture, const engine::Size& panel, const engine::Rect& close,
                            const engine::Rect& album) {
    const engine::Size size = picture->getContentSize();
    // Two rooms clear of the buttons (close at the top right, album at the bottom left): the
    // band between their columns, or the band between their rows; the picture takes the one it
    // fills larger, whole and in its own shape, whatever screen it was kept on.
    const float m = kPictureMargin;
    const float leftOfClose = close.size.width > 0 ? close.getMinX() : panel.width;
    const float belowClose = close.size.height > 0 ? close.getMinY() : panel.height;
    const float rightOfAlbum = album.size.width > 0 ? album.getMaxX() : 0.f;
    const float aboveAlbum = album.size.height > 0 ? album.getMaxY() : 0.f;
    const engine::Rect rooms[] = {
        engine::Rect(rightOfAlbum + m, m, leftOfClose - rightOfAlbum - 2 * m, panel.height - 2 * m),
        engine::Rect(m, aboveAlbum + m, panel.width - 2 * m, belowClose - aboveAlbum - 2 * m),
    };
    float best = 0.f;
    engine::Rect chosen = rooms[0];
    for (const engine::Rect& room : rooms) {
        if (size.width <= 0 || size.height <= 0) break;
        const float scale = std::min(room.size.width / size.width, room.size.height / size.height);
        if (scale > best) best = scale, chosen = room;
    }
    picture->setScale(best > 0.f ? best : 1.f);
    picture->setPosition(chosen.getMidX(), chosen.getMidY());
}

void MyFavLayer::menuScenceCallback(engine::Ref*) {
    removeChildByTag(kLargeViewTag, true);
    // The full picture is only kept while it is shown; the next opening reads it again.
    if (_index >= 0 && _index < static_cast<int>(_paths.size())) {
        engine::TextureCache::getInstance()->removeTextureForKey(_paths[_index]);
        engine::FileStore::letGo({_paths[_index]});
    }
}

void MyFavLayer::menuAlbumCallback(engine::Ref*) {
    const int index = getIndex();
    if (index < 0 || index >= static_cast<int>(_paths.size())) return;
    // The whole favourite as it was kept, whatever the shape of this screen; read now, so a
    // second copy before this one is written is a whole file of its own.
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the RefPtr holds the one reference
    if (!image->initWithImageFile(_paths[index])) image = engine::RefPtr<engine::Image>();
    // Written a moment later even when the child has left the gallery by then.
    AlbumCopy::saveAfter(kAlbumDelaySeconds, image.get(), kAlbumName, kSavedMessage, kNotSavedMessage);
}

void MyFavLayer::menuEditCallback(engine::Ref*) {
    _edit = !_edit;
    removeChildByTag(kGridTag, true);
    DataManager::getInstance()->setIsEdit(_edit);
    addSmallImage();
}

void MyFavLayer::menuHomeCallback(engine::Ref*) {
    SceneFlow::go(SceneFlow::Way::GalleryHome);
    _edit = true;
    DataManager::getInstance()->setIsEdit(true);
}

bool MyFavLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void MyFavLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void MyFavLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void MyFavLayer::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    if (code != engine::KeyCode::BACK) return;
    SceneFlow::go(SceneFlow::Way::GalleryBackKey);
}
