#include "KSSimpleAdapter.h"

#include <algorithm>
#include <new>

#include "DataManager.h"
#include "ItemButton.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"

namespace {
// The decoration cell: its background picture and the nominal size the grid lays out with,
// whatever the picture's own size.
const char* const kIconCellPicture = "UI/unit_bg@2x.png";
constexpr float kIconCellWidth = 126.f;
constexpr float kIconCellHeight = 128.f;
const char* const kDeleteMarkPicture = "UI/X@2x.png";
// Drawing order inside a gallery cell: the thumbnail over the white, the mark over both.
constexpr int kThumbnailZ = 5;
constexpr int kDeleteMarkZ = 10;
}  // namespace

KSSimpleAdapter::KSSimpleAdapter() : m_ScreenSize(engine::Director::getInstance()->getVisibleSize()) {}

KSSimpleAdapter* KSSimpleAdapter::create(const engine::Vector<engine::Ref>& data) { return create(data, {}); }

KSSimpleAdapter* KSSimpleAdapter::create(const engine::Vector<engine::Ref>& data,
                                         const std::vector<std::string>& paths) {
    auto* adapter = new (std::nothrow) KSSimpleAdapter();
    if (!adapter) return nullptr;
    adapter->m_Data = data;
    adapter->m_Paths = paths;
    adapter->autorelease();
    return adapter;
}

KSSimpleAdapter* KSSimpleAdapter::createGallery(const std::vector<std::string>& paths,
                                                const ThumbnailMaker& makeThumbnail) {
    KSSimpleAdapter* adapter = create(engine::Vector<engine::Ref>(), paths);
    if (adapter) adapter->m_MakeThumbnail = makeThumbnail;
    return adapter;
}

int KSSimpleAdapter::getCount() {
    if (m_MakeIcon) return m_IconCount;
    return static_cast<int>(m_MakeThumbnail ? m_Paths.size() : m_Data.size());
}

void KSSimpleAdapter::setIcons(int count, const IconMaker& makeIcon) {
    m_Data.clear();
    m_MakeIcon = makeIcon;
    m_IconCount = makeIcon ? std::max(0, count) : 0;
}

bool KSSimpleAdapter::isEmpty() { return getCount() == 0; }

bool KSSimpleAdapter::isGallery() {
    if (m_MakeThumbnail) return true;
    if (m_Data.empty()) return false;
    auto* first = dynamic_cast<engine::Node*>(m_Data.front());
    return first && first->getTag() == kGalleryTag;
}

float KSSimpleAdapter::getItemWidth() { return isGallery() ? m_ScreenSize.width / 4.f : kIconCellWidth; }

float KSSimpleAdapter::getItemHeight() { return isGallery() ? m_ScreenSize.height / 5.f : kIconCellHeight; }

void KSSimpleAdapter::setData(const engine::Vector<engine::Ref>& data) {
    m_MakeIcon = nullptr;
    m_IconCount = 0;
    m_Data.clear();
    m_Data.pushBack(data);
}

engine::MenuItem* KSSimpleAdapter::getView(int index, engine::MenuItem*, engine::Node*) {
    if (index < 0 || index >= getCount()) return nullptr;
    if (m_MakeIcon) {
        engine::Node* icon = m_MakeIcon(index);
        return icon ? makeIconCell(icon) : nullptr;
    }
    if (m_MakeThumbnail) {
        engine::Node* thumbnail = m_MakeThumbnail(index);
        return thumbnail ? makeThumbnailCell(thumbnail, index) : nullptr;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(m_Data.at(static_cast<std::size_t>(index)));
    if (!sprite) return nullptr;
    return sprite->getTag() == kGalleryTag ? makeThumbnailCell(sprite, index) : makeIconCell(sprite);
}

void KSSimpleAdapter::takeOffEarlierCell(engine::Node* sprite) {
    // The cells of an earlier layout are freed only when the frame ends; a layout again within
    // the same frame finds the sprite still on its old cell, which no longer shows anywhere.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
}

engine::MenuItem* KSSimpleAdapter::makeThumbnailCell(engine::Node* thumbnail, int index) {
    auto* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), m_ScreenSize.width / 4.f,
                                             m_ScreenSize.height / 5.f);
    auto* cell = engine::MenuItemSprite::create(white, nullptr);
    if (!cell) return nullptr;
    const engine::Size size = cell->getContentSize();
    thumbnail->setPosition(size.width / 2.f, size.height / 2.f);
    takeOffEarlierCell(thumbnail);
    cell->addChild(thumbnail, kThumbnailZ);

    // The edit flag is false while the gallery is in delete mode.
    if (!DataManager::getInstance()->getIsEdit()) {
        ItemButton* mark = ItemButton::create(kDeleteMarkPicture, m_Paths);
        if (!mark) {
            engine::log("KSSimpleAdapter: no delete mark picture %s", kDeleteMarkPicture);
            return cell;
        }
        const engine::Size markSize = mark->getContentSize();
        mark->setPosition(size.width - markSize.width / 2.f, size.height - markSize.height / 2.f);
        // The index into the paths of the picture this mark deletes: the grid asks for cells
        // as they come near its window, in any order and again after they went.
        mark->setTag(index);
        cell->addChild(mark, kDeleteMarkZ);
        // The mark may outlive the grid's hold on this adapter (the delete call rebuilds the
        // grid, which releases it), so the call keeps the adapter alive while it runs.
        engine::RefPtr<KSSimpleAdapter> self(this);
        mark->clickDeleteItemCall([self] {
            const std::function<void()> call = self->m_DeleteCall;
            if (call) call();
        });
    }
    return cell;
}

engine::MenuItem* KSSimpleAdapter::makeIconCell(engine::Node* icon) {
    auto* background = engine::Sprite::create(kIconCellPicture);
    auto* cell = engine::MenuItemSprite::create(background, nullptr);
    if (!cell) return nullptr;
    // Without its background picture the cell still has its nominal size, so the icon stays
    // in its place and tappable.
    if (!background) cell->setContentSize(engine::Size(kIconCellWidth, kIconCellHeight));
    const engine::Size size = cell->getContentSize();
    icon->setPosition(size.width / 2.f, size.height / 2.f);
    takeOffEarlierCell(icon);
    cell->addChild(icon);
    return cell;
}
