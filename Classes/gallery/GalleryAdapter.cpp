#include "Classes/gallery/GalleryAdapter.h"

#include <new>

#include "Classes/saved/DataManager.h"
#include "Classes/widgets/ItemButton.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"

namespace {
const char* const kDeleteMarkPicture = "UI/X@2x.png";
// Drawing order inside a cell: the thumbnail over the white, the mark over both.
constexpr int kThumbnailZ = 5;
constexpr int kDeleteMarkZ = 10;
}  // namespace

GalleryAdapter::GalleryAdapter() : m_ScreenSize(engine::Director::getInstance()->getVisibleSize()) {}

GalleryAdapter* GalleryAdapter::create(const std::vector<std::string>& paths, const ThumbnailMaker& makeThumbnail) {
    auto* adapter = new (std::nothrow) GalleryAdapter();
    if (!adapter) return nullptr;
    adapter->m_Paths = paths;
    adapter->m_MakeThumbnail = makeThumbnail;
    adapter->autorelease();
    return adapter;
}

int GalleryAdapter::getCount() { return static_cast<int>(m_Paths.size()); }

bool GalleryAdapter::isEmpty() { return getCount() == 0; }

float GalleryAdapter::getItemWidth() { return cellSize(m_ScreenSize).width; }

float GalleryAdapter::getItemHeight() { return cellSize(m_ScreenSize).height; }

engine::MenuItem* GalleryAdapter::getView(int index, engine::MenuItem*, engine::Node*) {
    if (index < 0 || index >= getCount() || !m_MakeThumbnail) return nullptr;
    engine::Node* thumbnail = m_MakeThumbnail(index);
    if (!thumbnail) return nullptr;
    auto* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), getItemWidth(), getItemHeight());
    auto* cell = engine::MenuItemSprite::create(white, nullptr);
    if (!cell) return nullptr;
    const engine::Size size = cell->getContentSize();
    thumbnail->setPosition(size.width / 2.f, size.height / 2.f);
    takeOffEarlierCell(thumbnail);
    cell->addChild(thumbnail, kThumbnailZ);
    // The edit flag is false while the gallery is in delete mode.
    if (!DataManager::getInstance()->getIsEdit()) addDeleteMark(cell, size, index);
    return cell;
}

void GalleryAdapter::addDeleteMark(engine::Node* cell, const engine::Size& size, int index) {
    ItemButton* mark = ItemButton::create(kDeleteMarkPicture, m_Paths);
    if (!mark) {
        engine::log("GalleryAdapter: no delete mark picture %s", kDeleteMarkPicture);
        return;
    }
    const engine::Size markSize = mark->getContentSize();
    mark->setPosition(size.width - markSize.width / 2.f, size.height - markSize.height / 2.f);
    // The index into the paths of the picture this mark deletes: the grid asks for cells as they
    // come near its window, in any order and again after they went.
    mark->setTag(index);
    cell->addChild(mark, kDeleteMarkZ);
    // The mark may outlive the grid's hold on this adapter (the delete call rebuilds the grid,
    // which releases it), so the call keeps the adapter alive while it runs.
    engine::RefPtr<GalleryAdapter> self(this);
    mark->clickDeleteItemCall([self] {
        const std::function<void()> call = self->m_DeleteCall;
        if (call) call();
    });
}
