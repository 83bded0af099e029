#include "Classes/decoration/DecorateLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/base/Pictures.h"
#include "Classes/widgets/BaseLayer.h"
#include "Classes/saved/DataManager.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/base/Markers.h"
#include "Classes/base/PictureSupply.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/decoration/IconShelf.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/decoration/KSSimpleAdapter.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/MyButton.h"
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
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "Classes/module/CFSystemFunction.h"

namespace {

const int kBackgroundLayerZ = 0;
const int kDishLayerZ = 10;
const int kExtrasLayerZ = 15;
const int kTopLayerZ = 20;
const int kGridZ = 110;
const int kButtonMenuZ = 40;
const int kCategoryBarZ = 200;
// The timer that opens a category tapped before its pictures were in.
const char* const kHeldCategoryTimer = "DecorateLayer.heldCategory";
// The timer that places a piece chosen before its picture was in.
const char* const kHeldPieceTimer = "DecorateLayer.heldPiece";
const int kSoundMenuZ = 100;
const int kResetDialogZ = 1010;
const int kPlateZ = 10;
const int kHotdogZ = 25;
// The background index the result screen draws when no background was chosen.
const int kDefaultBackground = 2;
// Kinds 4 and 5 are cooked like kind 3 and look like it.
const int kLastCookedKind = 3;

const char* const kDefaultPlate = "decorate/plates/plate0.png";
const char* const kResetPicture = "UI/btn_reset@2x.png";
const char* const kBackPicture = "UI/btn_pre@2x.png";
const char* const kNextPicture = "UI/btn_next@2x.png";
const char* const kAddEffect = "Audios/add.mp3";
const char* const kResetEffect = "Audios/reset.mp3";
const char* const kNextEffect = "Audios/next.mp3";

const engine::Vec2 kCentre(0.5f, 0.5f);

std::string cookedHotdogPicture(int kind) {
    char path[64];
    std::snprintf(path, sizeof path, "other/hotdog/hotdog%d_.png", std::min(kind, kLastCookedKind));
    return path;
}

}  // namespace

const char* const DecorateLayer::kResetQuestion = "  Are you sure you want to reset your hot dog?";
const char* const DecorateLayer::kDishFailedText = " Sorry, your hot dog could not be saved, so it cannot be eaten yet.";

engine::Scene* DecorateLayer::createScene() { return Screen::sceneWith<DecorateLayer>(); }

void DecorateLayer::decodeAhead() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* picture : {kDefaultPlate, kResetPicture, kBackPicture, kNextPicture}) cache->decodeAhead(picture);
    for (int c = 1; c <= DecorationCatalogue::kCategories; ++c) cache->decodeAhead(DecorationCatalogue::buttonPicture(c));
    cache->decodeAheadCentre(BaseLayer::kDefaultBackground, engine::Director::getInstance()->getVisibleSize());
}

DecorateLayer::DecorateLayer()
    : _iconShelf(std::make_unique<IconShelf>()), _screenSize(engine::Director::getInstance()->getVisibleSize()) {
    DataManager* state = DataManager::getInstance();
    state->setBgIndex(kDefaultBackground);
    state->setPlate(0, 0, 0);
    state->setIsHadPop(true);
    // A new dish has an empty extras layer; a flag left from an earlier dish (a game left
    // through the grill's start-over) would write and show an empty extras picture.
    state->setIsHadExtras(false);
}

DecorateLayer::~DecorateLayer() {
    Markers::log(Marker::DecorationFreed);
}

bool DecorateLayer::init() {
    if (!Layer::init()) return false;
    Screen::listenToKeys(this, [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); });
    // The icons decode while the child looks at the dish: a grid that opens then only uploads.
    _iconShelf->fillAhead();
    scheduleUpdate();
    initLayer();
    initScence();
    _listPage = 0;
    _muted = GameSettings::isSoundOff();
    _mutedAtStart = _muted;
    _soundToggle = Screen::addSoundSwitch(this, kSoundMenuZ, _muted,
                                          [this](engine::Ref* sender) { menuMusicCallback(sender); }, "DecorateLayer");
    return true;
}

void DecorateLayer::onEnter() {
    Layer::onEnter();
    _muted = GameSettings::isSoundOff();
    if (_soundToggle) _soundToggle->setSelectedIndex(_muted == _mutedAtStart ? 0 : 1);
}

void DecorateLayer::initLayer() {
    _backgroundLayer = BaseLayer::create();
    if (_backgroundLayer) {
        _backgroundLayer->setPosition(0, 0);
        addChild(_backgroundLayer, kBackgroundLayerZ);
    } else {
        engine::log("DecorateLayer: no background layer; backgrounds cannot be shown");
    }
    _topLayer = engine::Layer::create();
    _topLayer->setPosition(0, 0);
    addChild(_topLayer, kTopLayerZ);
    m_pGridLayer = engine::Layer::create();
    m_pGridLayer->setPosition(0, 0);
    addChild(m_pGridLayer, kDishLayerZ);
    _extrasLayer = engine::Layer::create();
    _extrasLayer->setPosition(0, 0);
    addChild(_extrasLayer, kExtrasLayerZ);

    _grid = KDGridView::create(engine::Size(kGridWidth, kGridHeight));
    if (!_grid) {
        engine::log("DecorateLayer: no item grid; nothing can be chosen");
        return;
    }
    _G_SetPosition(_grid, _screenSize.width / 2, _screenSize.height / 8 * 5, kCentre, BorderNone, BorderNone);
    _grid->m_Columns = kGridColumns;
    _grid->setDirection(engine::ScrollView::Direction::VERTICAL);
    _topLayer->addChild(_grid, kGridZ, kGridTag);
    _grid->setVisible(false);

    // Only the rows in the window and a few ahead have cells: an opening builds a screenful.
    _grid->setCellsNearWindowOnly(true);
    _adapter = KSSimpleAdapter::create(engine::Vector<engine::Ref>());
    _grid->setAdapter(_adapter);
}

MenuImage* DecorateLayer::addButton(engine::Vector<engine::MenuItem>& items, const char* picture,
                                    void (DecorateLayer::*callback)(engine::Ref*)) {
    MenuImage* button = MenuImage::create(picture, picture, [this, callback](engine::Ref* s) { (this->*callback)(s); });
    if (!button) {
        engine::log("DecorateLayer: no button without %s", picture);
        return nullptr;
    }
    items.pushBack(button);
    return button;
}

void DecorateLayer::initScence() {
    const float w = _screenSize.width, h = _screenSize.height;
    engine::Vector<engine::MenuItem> items;
    _resetButton = addButton(items, kResetPicture, &DecorateLayer::menuResetCallback);
    _backButton = addButton(items, kBackPicture, &DecorateLayer::menuPreCallback);
    _nextButton = addButton(items, kNextPicture, &DecorateLayer::menuNextCallback);
    if (_resetButton) {
        const engine::Size size = _resetButton->getContentSize();
        _G_SetPosition(_resetButton, w - size.width, h - size.height, kCentre, BorderNone, BorderNone);
    }
    // Next mirrors back, one back-button width in from the right edge.
    const float backWidth = _backButton ? _backButton->getContentSize().width : 0.f;
    if (_backButton) _G_SetPosition(_backButton, backWidth, h / 4, kCentre, BorderNone, BorderNone);
    if (_nextButton) _G_SetPosition(_nextButton, w - backWidth, h / 4, kCentre, BorderNone, BorderNone);
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    _topLayer->addChild(menu, kButtonMenuZ);

    initHotdog();
    createListView();
}

void DecorateLayer::initHotdog() {
    const engine::Vec2 middle(_screenSize.width / 2, _screenSize.height / 2);
    engine::Sprite* plate = engine::Sprite::create(kDefaultPlate);
    if (!plate) engine::log("platenull");
    if (!m_pGridLayer) engine::log("m_pGridLayer null");
    if (plate && m_pGridLayer) {
        plate->setPosition(middle);
        m_pGridLayer->addChild(plate, kPlateZ, kPlateTag);
    }

    _hotdog = MyButton::create(cookedHotdogPicture(DataManager::getInstance()->getHotdogIndex()));
    if (!_hotdog) {
        engine::log("button null");
        return;
    }
    _hotdog->setPosition(middle);
    if (m_pGridLayer) m_pGridLayer->addChild(_hotdog, kHotdogZ);
}

void DecorateLayer::createListView() {
    _categoryBar = engine::ListView::create();
    if (!_categoryBar) {
        engine::log("DecorateLayer: no category bar");
        return;
    }
    _categoryBar->setContentSize(engine::Size(kBarWidth, kBarHeight));
    _G_SetPosition(_categoryBar, _screenSize.width / 2, _screenSize.height / 4, kCentre, BorderNone, BorderNone);
    _categoryBar->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _categoryBar->addEventListener(
        [this](engine::Ref* sender, engine::ListView::EventType type) { listViewScrollCallback(sender, type); });
    _topLayer->addChild(_categoryBar, kCategoryBarZ);
    createListButton();
    DecorationCatalogue::askAhead();
}

void DecorateLayer::createListButton() {
    for (int c = 1; c <= DecorationCatalogue::kCategories; ++c) {
        const std::string picture = DecorationCatalogue::buttonPicture(c);
        engine::ImageView* button = engine::ImageView::create(picture);
        if (!button) {
            engine::log("DecorateLayer: no category button %s", picture.c_str());
            continue;
        }
        button->setAnchorPoint(engine::Vec2(0, 0));
        button->setTouchEnabled(true);
        button->setTag(c);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) { menuToolCallback(sender, type); });
        _categoryBar->pushBackCustomItem(button);
    }
}

void DecorateLayer::menuToolCallback(engine::Ref* sender, engine::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Widget*>(sender);
    if (!button) return;
    switch (type) {
        case engine::Widget::TouchEventType::CANCELED:
            // The bar took the touch over: the finger drags the bar from this button.
            _dragStartX = button->getPositionX();
            break;
        case engine::Widget::TouchEventType::ENDED:
            switchCategory(button->getTag());
            break;
        case engine::Widget::TouchEventType::BEGAN:
        case engine::Widget::TouchEventType::MOVED:
            break;
    }
}

void DecorateLayer::listViewScrollCallback(engine::Ref*, engine::ListView::EventType type) {
    if (type == engine::ListView::EventType::SCROLL_TO_LEFT) {
        engine::logDetail("SCROLL_TO_Left");
        _dragStartX = 0;
        _listPage = 0;
    } else if (type == engine::ListView::EventType::SCROLL_TO_RIGHT) {
        engine::logDetail("SCROLL_TO_right");
        _dragStartX = 0;
        _listPage = 1;
    } else if (type == engine::ListView::EventType::DRAG_ENDED) {
        restBarAfterDrag();
    }
    ListViewPosition();
}

void DecorateLayer::ListViewPosition() {
    if (_dragStartX <= 0 || !_categoryBar) return;
    showBarEnd(_dragStartX > kPagingThreshold ? 0 : 1);
    _dragStartX = 0;
}

void DecorateLayer::restBarAfterDrag() {
    if (!_categoryBar) return;
    // A drag no button paged (it began on the first button or beside the buttons) pages the bar
    // when it carried it toward the other end, and lets it spring back to its end otherwise.
    const engine::ScrollView* view = _categoryBar->getScrollView();
    const float x = view->getContentOffset().x;
    const float rightEnd = std::min(view->minContainerOffset().x, 0.f);
    if (_listPage == 1) showBarEnd(x - rightEnd > kPagingDragDistance ? 0 : 1);
    else showBarEnd(-x > kPagingDragDistance ? 1 : 0);
}

void DecorateLayer::showBarEnd(int page) {
    if (_categoryBar) {
        if (page == 0) _categoryBar->scrollToLeft(kPagingSeconds);
        else _categoryBar->scrollToRight(kPagingSeconds);
    }
    _listPage = page;
}

bool DecorateLayer::picturesIn(int category) {
    // The grid shows the icons; the pieces are waited for when one is chosen (addPicture).
    const std::vector<std::string> folders = DecorationCatalogue::folders(category);
    return folders.empty() || PictureSupply::ready(folders.front());
}

void DecorateLayer::holdCategory(int category) {
    schedule(
        [this, category](float) {
            if (!picturesIn(category)) return;
            const int held = category;  // the timer and its copy of category go with unschedule
            unschedule(kHeldCategoryTimer);
            switchCategory(held);
        },
        0.f, kHeldCategoryTimer);
}

void DecorateLayer::switchCategory(int category) {
    if (!_grid || !_adapter || !DecorationCatalogue::isCategory(category)) return;
    // A category whose pictures are still coming opens when they are in (the latest tapped
    // wins); one that is in opens now, and nothing held opens after it.
    if (!picturesIn(category)) {
        holdCategory(category);
        return;
    }
    unschedule(kHeldCategoryTimer);
    _tapPair[_tapWriteIndex] = category;
    _tapWriteIndex = (_tapWriteIndex + 1) % 2;
    if (_tapPair[0] == _tapPair[1]) {
        // The same category twice in a row: the second tap closes its grid.
        _grid->setVisible(false);
        _tapPair[0] = _tapPair[1] = 0;
        return;
    }
    _grid->setVisible(true);
    const int earlier = _iconsCategory;
    addData(category);
    _iconsCategory = category;
    _grid->refresh();
    // The earlier grid's cells are gone: its icons come back from their files when it opens again.
    if (earlier != category) letIconsGo(earlier);
    _grid->setItemClickCall([this, category](int tag, engine::MenuItem* cell, int index) {
        addPicture(category, tag, cell, index);
        _tapPair[0] = _tapPair[1] = 0;
    });
}

void DecorateLayer::addData(int category) {
    _iconShelf->open(category);
    if (_iconShelf->isBusy()) scheduleUpdate();
    _adapter->setIcons(DecorationCatalogue::itemCount(category), [this, category](int i) -> engine::Node* {
        engine::Sprite* icon = _iconShelf->iconSprite(category, i);
        if (!icon) {
            // An empty cell keeps the place, so every other cell still places its own item.
            engine::log("DecorateLayer: no icon %s", DecorationCatalogue::iconFile(category, i).c_str());
            icon = engine::Sprite::create();
        }
        icon->setTag(DecorationCatalogue::iconTag(category));
        return icon;
    });
}

void DecorateLayer::update(float) {
    _iconShelf->collect();
    if (!_iconShelf->isBusy()) unscheduleUpdate();
}

void DecorateLayer::letIconsGo(int category) const {
    if (!DecorationCatalogue::isCategory(category)) return;
    for (int i = 0; i < DecorationCatalogue::itemCount(category); ++i)
        Pictures::letGo(DecorationCatalogue::iconFile(category, i));
}

std::vector<std::string> DecorateLayer::picturesOf(const engine::Node* node) {
    std::vector<std::string> paths;
    if (!node) return paths;
    for (const engine::Node* child : node->getChildren())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child)) paths.push_back(sprite->getFilePath());
    return paths;
}

std::vector<engine::Texture2D*> DecorateLayer::texturesKeptForWork() const {
    if (!_renderTexture || !_renderTexture->getTexture()) return {};
    return {_renderTexture->getTexture()};
}

engine::Node* DecorateLayer::layerFor(int category) const {
    switch (DecorationCatalogue::entry(category)->placement.target) {
        case DecorationCatalogue::Target::BackgroundLayer: return _backgroundLayer;
        case DecorationCatalogue::Target::DishLayer: return m_pGridLayer;
        case DecorationCatalogue::Target::ExtrasLayer: return _extrasLayer;
    }
    return nullptr;
}

engine::Vec2 DecorateLayer::freePlaceForSide(MyButton* side, const engine::Node* layer, int tag) const {
    // Sides stand apart by this much of what they show.
    constexpr float kGap = 8.f;
    const float y = _screenSize.height / 4;
    const engine::Rect shown = side->shownPart();
    std::vector<engine::Rect> taken;
    for (engine::Node* child : layer->getChildren()) {
        auto* other = dynamic_cast<MyButton*>(child);
        if (other && child->getTag() == tag && other != side)
            taken.push_back(other->getNodeToParentTransform().apply(other->shownPart()));
    }
    // The picture at the left edge (where the first side has always stood) and at the right
    // edge first, then what it shows beside each side already there.
    std::vector<float> places{0.f, _screenSize.width - side->getContentSize().width};
    for (const engine::Rect& t : taken) {
        places.push_back(t.getMaxX() + kGap - shown.getMinX());
        places.push_back(t.getMinX() - kGap - shown.getMaxX());
    }
    for (float x : places) {
        const engine::Rect at(x + shown.getMinX(), y + shown.getMinY(), shown.size.width, shown.size.height);
        if (at.getMinX() < 0.f || at.getMaxX() > _screenSize.width) continue;
        const bool free = std::none_of(taken.begin(), taken.end(), [&](const engine::Rect& t) {
            return at.getMinX() < t.getMaxX() + kGap && t.getMinX() < at.getMaxX() + kGap &&
                   at.getMinY() < t.getMaxY() && t.getMinY() < at.getMaxY();
        });
        if (free) return engine::Vec2(x, y);
    }
    return engine::Vec2(0, y);
}

void DecorateLayer::addPicture(int category, int, engine::MenuItem*, int index) {
    if (_grid) _grid->setVisible(false);
    // A piece whose picture is still coming is placed once it is in (the grid closes at once).
    const std::vector<std::string> folders = DecorationCatalogue::folders(category);
    if (!folders.empty() && !PictureSupply::ready(folders.back())) {
        schedule(
            [this, category, index, folders](float) {
                if (!PictureSupply::ready(folders.back())) return;
                const int held = category, item = index;  // the timer and its copies go with unschedule
                unschedule(kHeldPieceTimer);
                addPicture(held, 0, nullptr, item);
            },
            0.f, kHeldPieceTimer);
        return;
    }
    if (!DecorationCatalogue::isItem(category, index)) {
        engine::log("DecorateLayer: no item %d in category %d", index, category);
        return;
    }
    const DecorationCatalogue::Placement& rule = DecorationCatalogue::entry(category)->placement;
    engine::Node* layer = layerFor(category);
    if (!layer) return;
    const std::string path = DecorationCatalogue::pictureFile(category, index);
    engine::Sprite* picture = nullptr;
    if (rule.node == DecorationCatalogue::NodeKind::Piece)
        picture = MyButton::create(path, DecorationCatalogue::atlasName(category));
    else if (rule.target == DecorationCatalogue::Target::BackgroundLayer)
        // Centred on the screen and larger than it: only what shows is decoded and kept.
        picture = engine::Sprite::createCentredPart(path, _screenSize);
    else
        picture = engine::Sprite::create(path);
    if (!picture) {
        // The earlier plate, bun or background stays: a missing picture changes nothing.
        engine::log("DecorateLayer: no picture %s; nothing placed", path.c_str());
        return;
    }
    if (rule.replacesEarlier) {
        if (engine::Node* earlier = layer->getChildByTag(rule.tag)) {
            auto* sprite = dynamic_cast<engine::Sprite*>(earlier);
            const std::string earlierPath = sprite ? sprite->getFilePath() : std::string();
            earlier->removeFromParentAndCleanup(true);
            // The replaced plate, bun or background is not shown again unless chosen again.
            Pictures::letGo(earlierPath);
        }
    }
    if (rule.position == DecorationCatalogue::Position::BottomLeftAtQuarterHeight) {
        picture->setAnchorPoint(engine::Vec2(0, 0));
        auto* side = dynamic_cast<MyButton*>(picture);
        picture->setPosition(side ? freePlaceForSide(side, layer, rule.tag) : engine::Vec2(0, _screenSize.height / 4));
    } else {
        picture->setPosition(_screenSize.width / 2, _screenSize.height / 2);
    }
    layer->addChild(picture, rule.z, rule.tag);
    // A chosen background covers the default one, which goes until a reset shows it again.
    if (layer == _backgroundLayer && _backgroundLayer) _backgroundLayer->showDefault(false);

    DataManager* state = DataManager::getInstance();
    switch (rule.effect) {
        case DecorationCatalogue::Effect::SetPlate: state->setPlate(index, 0, 0); break;
        case DecorationCatalogue::Effect::SetHadExtras: state->setIsHadExtras(true); break;
        case DecorationCatalogue::Effect::SetBackground: state->setBgIndex(index); break;
        case DecorationCatalogue::Effect::None: break;
    }
    playEffect(kAddEffect);
}

void DecorateLayer::menuResetCallback(engine::Ref*) {
    DataManager::getInstance()->setIsHadPop(false);
    PopLayer* dialog = Screen::askOnce(this, kResetDialogTag, kResetDialogZ, kResetQuestion, [this] { resetDish(); });
    if (!dialog) engine::log("DecorateLayer: the reset question could not be opened");
}

void DecorateLayer::resetDish() {
    DataManager* state = DataManager::getInstance();
    std::vector<std::string> placed = picturesOf(m_pGridLayer);
    for (const engine::Node* layer : {static_cast<engine::Node*>(_extrasLayer), static_cast<engine::Node*>(_backgroundLayer)})
        for (const std::string& path : picturesOf(layer)) placed.push_back(path);
    if (m_pGridLayer) m_pGridLayer->removeAllChildrenWithCleanup(true);
    _hotdog = nullptr;
    initHotdog();
    state->setPlate(0, 0, 0);
    if (_extrasLayer && _extrasLayer->getChildByTag(DecorationCatalogue::entry(DecorationCatalogue::Extras)->placement.tag)) {
        _extrasLayer->removeAllChildrenWithCleanup(true);
        state->setIsHadExtras(false);
    }
    if (_backgroundLayer && _backgroundLayer->getChildByTag(kBackgroundTag)) {
        _backgroundLayer->removeChildByTag(kBackgroundTag, true);
        _backgroundLayer->showDefault(true);
        state->setBgIndex(kDefaultBackground);
    }
    // What the new dish shows (the plate, the hot dog) stays cached; the rest goes.
    for (const std::string& path : placed) Pictures::letGo(path);
    // The dialog runs this very callback and keeps itself alive until it returns.
    if (engine::Node* dialog = getChildByTag(kResetDialogTag)) dialog->removeFromParent();
    playEffect(kResetEffect);
}

void DecorateLayer::menuPreCallback(engine::Ref*) {
    if (!_navigationEnabled) return;
    _navigationEnabled = false;
    if (_listPage == 1) {
        showBarEnd(0);
    } else {
        if (!_muted) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        DataManager::getInstance()->setIsBake(false);
        // The campfire, view only; its next pops back to this very dish.
        SceneFlow::go(SceneFlow::Way::DishBack);
    }
    playEffect(kNextEffect);
    holdNavigation();
}

void DecorateLayer::menuNextCallback(engine::Ref*) {
    if (!_navigationEnabled) return;
    _navigationEnabled = false;
    if (_listPage <= 0) {
        // The first press shows the other end of the bar.
        showBarEnd(1);
    } else if (writeCaptures()) {
        openResult();
    } else {
        // The child stays with the dish, and is told why next did not lead on.
        CFSystemFunction().popAlertDialog(kDishFailedText);
    }
    playEffect(kNextEffect);
    holdNavigation();
}

bool DecorateLayer::capture(engine::Node* node, const std::string& name) {
    if (!node) return false;
    if (!_renderTexture) {
        // Made for the captures of one next press and let go after them: the screen does not
        // hold a screenful of texture memory for a moment the child may never reach.
        // As big as the visible area, one pixel a design point.
        _renderTexture = engine::RenderTexture::create(static_cast<int>(_screenSize.width),
                                                       static_cast<int>(_screenSize.height));
        if (!_renderTexture) {
            engine::log("DecorateLayer: no render texture; the dish cannot be captured");
            return false;
        }
    }
    _renderTexture->clear(0, 0, 0, 0);
    _renderTexture->begin();
    _renderTexture->drawNode(node);
    _renderTexture->end();
    return StoredPictures::saveCapture(_renderTexture.get(), name);
}

bool DecorateLayer::writeCaptures() {
    DataManager* state = DataManager::getInstance();
    const int dish = state->takeDishCaptureNumber();
    state->setImageNum(dish);
    if (!capture(m_pGridLayer, StoredPictures::dishName(dish))) {
        // The result screen would show an empty plate; the child stays with the dish instead.
        engine::log("DecorateLayer: the dish could not be written; the result screen stays closed");
        return false;
    }
    if (state->getIsHadExtras()) {
        const int extras = state->takeExtrasCaptureNumber();
        state->setExtrasNum(extras);
        if (!capture(_extrasLayer, StoredPictures::extrasName(extras)))
            engine::log("DecorateLayer: the extras could not be written; the dish goes on without them");
    }
    return true;
}

void DecorateLayer::openResult() {
    _renderTexture = nullptr;  // the captures are on disk
    // Pushed, not replaced: the result screen's back button pops back to this very dish.
    SceneFlow::go(SceneFlow::Way::DishNext);
}

void DecorateLayer::holdNavigation() {
    runAction(engine::Sequence::create({engine::DelayTime::create(kNavigationGuardSeconds),
                                        engine::CallFunc::create([this] { _navigationEnabled = true; })}));
}

void DecorateLayer::menuMusicCallback(engine::Ref*) {
    _muted = !_muted;
    GameSettings::setSoundOff(_muted);
}

void DecorateLayer::onKeyReleasedCallback(engine::KeyCode, engine::Event*) {
    Markers::log(Marker::DecorationKey);
}

void DecorateLayer::playEffect(const char* path) const {
    if (!_muted) engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}
