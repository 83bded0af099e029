#include "Classes/decoration/KSSimpleAdapter.h"

#include <algorithm>
#include <new>

#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace {
// The decoration cell: its background picture and the nominal size the grid lays out with,
// whatever the picture's own size.
const char* const kIconCellPicture = "UI/unit_bg@2x.png";
constexpr float kIconCellWidth = 126.f;
constexpr float kIconCellHeight = 128.f;
}  // namespace

KSSimpleAdapter* KSSimpleAdapter::create(const engine::Vector<engine::Ref>& data) {
    auto* adapter = new (std::nothrow) KSSimpleAdapter();
    if (!adapter) return nullptr;
    adapter->m_Data = data;
    adapter->autorelease();
    return adapter;
}

int KSSimpleAdapter::getCount() { return m_MakeIcon ? m_IconCount : static_cast<int>(m_Data.size()); }

void KSSimpleAdapter::setIcons(int count, const IconMaker& makeIcon) {
    m_Data.clear();
    m_MakeIcon = makeIcon;
    m_IconCount = makeIcon ? std::max(0, count) : 0;
}

bool KSSimpleAdapter::isEmpty() { return getCount() == 0; }

float KSSimpleAdapter::getItemWidth() { return kIconCellWidth; }

float KSSimpleAdapter::getItemHeight() { return kIconCellHeight; }

void KSSimpleAdapter::setData(const engine::Vector<engine::Ref>& data) {
    m_MakeIcon = nullptr;
    m_IconCount = 0;
    m_Data.clear();
    m_Data.pushBack(data);
}

engine::MenuItem* KSSimpleAdapter::getView(int index, engine::MenuItem*, engine::Node*) {
    if (index < 0 || index >= getCount()) return nullptr;
    engine::Node* icon = m_MakeIcon ? m_MakeIcon(index)
                                    : dynamic_cast<engine::Sprite*>(m_Data.at(static_cast<std::size_t>(index)));
    if (!icon) return nullptr;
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
