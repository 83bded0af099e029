#include "Classes/grid/KDGridView.h"

#include <algorithm>
#include <cmath>

#include "Classes/grid/KDAdapter.h"
#include "Classes/grid/KDGridViewScrollCallback.h"
#include "Classes/base/Markers.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Vec2;

namespace {
// A move event of at most this many points on both axes is a finger's jitter: it neither
// scrolls nor cancels the pressed cell.
constexpr float kJitter = 5.f;
// A touch whose net travel along the scroll axis stays below this is a tap.
constexpr float kClickDistance = 10.f;
// Duration of one programmatic step.
constexpr float kStepSeconds = 0.5f;
}  // namespace

KDGridView* KDGridView::create(const engine::Size& size) {
    return engine::createAutoreleased<KDGridView>(&KDGridView::initWithSize, size);
}

KDGridView::~KDGridView() {
    // The scroll view goes after this part of the grid; it must not report to it meanwhile.
    if (m_pScrollView) m_pScrollView->setDelegate(nullptr);
    if (m_pAdapter) m_pAdapter->release();
}

bool KDGridView::initWithSize(const engine::Size& size) {
    if (!Layer::init()) return false;
    setContentSize(size);
    // Screens place the grid by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    m_pMenu = engine::Menu::create();
    if (!m_pMenu) return false;
    m_pMenu->setPosition(Vec2::ZERO);
    // The grid decides what is a tap; the menu only hears what the grid hands it.
    m_pMenu->setTouchEnabled(false);

    m_pContainer = engine::Layer::create();
    if (!m_pContainer) return false;
    m_pContainer->setContentSize(size);
    m_pScrollView = engine::ScrollView::create(size, m_pContainer);
    if (!m_pScrollView) return false;
    m_pScrollView->setPosition(Vec2::ZERO);
    m_pScrollView->setDelegate(this);
    m_pScrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    addChild(m_pScrollView, 1);
    m_pScrollView->setTouchEnabled(false);

    m_pTouchLayer = engine::Layer::create();
    if (!m_pTouchLayer) return false;
    m_pTouchLayer->setContentSize(size);
    m_pTouchLayer->setPosition(Vec2::ZERO);
    addChild(m_pTouchLayer, 0);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { TouchCancelled(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_pTouchLayer);

    m_pContainer->addChild(m_pMenu);
    return true;
}

KDGridView::Axis KDGridView::axis() const {
    const auto direction = getDirection();
    return Axis{direction == engine::ScrollView::Direction::HORIZONTAL, direction != engine::ScrollView::Direction::BOTH};
}

float KDGridView::offsetAlongAxis() const { return m_pScrollView ? axis().of(m_pScrollView->getContentOffset()) : 0.f; }

int KDGridView::cellsPerLine() const { return isHorizontal() ? m_Rows : m_Columns; }

void KDGridView::setDirection(engine::ScrollView::Direction direction) {
    if (m_pScrollView) m_pScrollView->setDirection(direction);
}

engine::ScrollView::Direction KDGridView::getDirection() const {
    return m_pScrollView ? m_pScrollView->getDirection() : engine::ScrollView::Direction::VERTICAL;
}

void KDGridView::setAdapter(KDAdapter* adapter) {
    if (!adapter) return;
    adapter->retain();  // first, in case the same adapter is set again
    if (m_pAdapter) m_pAdapter->release();
    m_pAdapter = adapter;
    layoutView();
}

void KDGridView::refresh() {
    if (!m_pAdapter) {
        engine::log("KDGridView: refresh without an adapter, nothing laid out");
        return;
    }
    layoutView();
}

void KDGridView::setScrollCallback(KDGridViewScrollCallback* callback) {
    if (callback) m_pScrollCallback = callback;
}

void KDGridView::setAdjustStep(float step) {
    if (step >= 0.f) {
        m_AdjustStep = step;
        m_bAutoStep = false;
    } else {
        m_bAutoStep = true;
    }
}

void KDGridView::setBackground(engine::Node* node) {
    if (!node) return;
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(getContentSize().width / 2.f, getContentSize().height / 2.f));
    addChild(node, -1);
}

int KDGridView::calculateRow(int index) {
    if (isHorizontal()) return m_Rows > 0 ? index % m_Rows : 0;
    return m_Columns > 0 ? index / m_Columns : 0;
}

int KDGridView::calculateColumn(int index) {
    if (isHorizontal()) return m_Rows > 0 ? index / m_Rows : 0;
    return m_Columns > 0 ? index % m_Columns : 0;
}

void KDGridView::layoutView() {
    m_pMenu->removeAllChildrenWithCleanup(true);
    m_Cells.clear();
    m_CellCount = 0;
    if (!m_pContainer) return;
    if (!m_pAdapter) {
        engine::log("KDGridView: no adapter, nothing laid out");
        return;
    }
    const int n = m_pAdapter->getCount();
    if (n <= 0) return;
    const bool horizontal = isHorizontal();
    // Cells per line must be set by the screen; without it there is no grid to compute.
    if (horizontal && m_Rows < 1) {
        engine::log("KDGridView: m_Rows is %d, nothing laid out", m_Rows);
        return;
    }
    if (!horizontal && m_Columns < 1) {
        engine::log("KDGridView: m_Columns is %d, nothing laid out", m_Columns);
        return;
    }

    const float w = m_pAdapter->getItemWidth();
    const float h = m_pAdapter->getItemHeight();
    const engine::Size size = getContentSize();
    const int lines = (n + cellsPerLine() - 1) / cellsPerLine();
    engine::Size content = size;
    if (horizontal) {
        engine::logDetail("col:%d", lines);
        content.width = m_LeftMargin + lines * w + m_ColumnSpace * (lines - 1) + m_RightMargin;
        if (m_bAutoStep) m_AdjustStep = m_ColumnSpace + w;
    } else {
        content.height = m_TopMargin + lines * h + m_RowSpace * (lines - 1) + m_BottomMargin;
        if (m_bAutoStep) m_AdjustStep = m_RowSpace + h;
    }
    m_pContainer->setContentSize(content);
    m_MinOffset = axis().of(size) - axis().of(content);
    m_bContentExceeds = m_MinOffset < 0.f;
    m_CellCount = n;
    m_ItemSize = engine::Size(w, h);
    // The first row (column) in view; the cells near it are made as the offset is set.
    m_pScrollView->setContentOffset(horizontal ? Vec2(0.f, 0.f) : Vec2(0.f, m_MinOffset));
    updateCellsNearWindow();

    if (m_pScrollCallback) {
        const Vec2 offset = m_pScrollView->getContentOffset();
        m_pScrollCallback->gridViewDidStop(offset.x, offset.y);
    }
}

bool KDGridView::linesNearWindow(int& first, int& last) const {
    if (m_CellCount <= 0) return false;
    const bool horizontal = isHorizontal();
    const int perLine = cellsPerLine();
    if (perLine < 1) return false;
    const int lines = (m_CellCount + perLine - 1) / perLine;
    if (!m_bCellsNearWindowOnly) {
        first = 0;
        last = lines - 1;
        return true;
    }
    const Vec2 offset = m_pScrollView->getContentOffset();
    const engine::Size window = getContentSize();
    // The window's span along the axis, measured from where the first line starts: from the
    // left margin rightwards, or from the top margin downwards.
    float from, to, pitch, extent;
    if (horizontal) {
        from = -offset.x - m_LeftMargin;
        to = from + window.width;
        pitch = m_ItemSize.width + m_ColumnSpace;
        extent = m_ItemSize.width;
    } else {
        const float top = m_pContainer->getContentSize().height - m_TopMargin;  // first row's top
        from = top - (-offset.y + window.height);
        to = top - (-offset.y);
        pitch = m_ItemSize.height + m_RowSpace;
        extent = m_ItemSize.height;
    }
    if (pitch <= 0.f) {
        first = 0;
        last = lines - 1;
        return true;
    }
    // Line k spans [k·pitch, k·pitch + extent].
    first = static_cast<int>(std::floor((from - extent) / pitch)) + 1 - kLinesAhead;
    last = static_cast<int>(std::floor(to / pitch)) + kLinesAhead;
    first = std::max(first, 0);
    last = std::min(last, lines - 1);
    return first <= last;
}

void KDGridView::updateCellsNearWindow() {
    int first = 0, last = -1;
    if (!linesNearWindow(first, last)) last = first - 1;  // none
    const int perLine = cellsPerLine();
    const int begin = first * perLine;
    const int end = std::min(m_CellCount, (last + 1) * perLine);
    for (auto it = m_Cells.begin(); it != m_Cells.end();) {
        if (it->first >= begin && it->first < end) {
            ++it;
            continue;
        }
        if (it->second && it->second->getParent() == m_pMenu) m_pMenu->removeChild(it->second.get(), true);
        it = m_Cells.erase(it);
    }
    for (int i = begin; i < end; ++i)
        if (!m_Cells.count(i)) addCell(i);
}

void KDGridView::addCell(int i) {
    engine::MenuItem* cell = m_pAdapter->getView(i, nullptr, m_pMenu);
    // A gap stays empty until it leaves the window's neighbourhood (asked again when it is back).
    m_Cells[i] = cell;
    if (!cell) return;
    cell->setCallback([this, i](engine::Ref*) { cellTapped(i); });
    cell->setAnchorPoint(Vec2(0.f, 1.f));
    const engine::Rect box = cell->getBoundingBox();
    const int row = calculateRow(i);
    const int column = calculateColumn(i);
    const float containerHeight = m_pContainer->getContentSize().height;
    cell->setPosition(Vec2(column * box.size.width + m_LeftMargin + m_ColumnSpace * column,
                           (containerHeight - m_TopMargin) - row * box.size.height - m_RowSpace * row));
    m_pMenu->addChild(cell);
}

bool KDGridView::TouchBegan(engine::Touch* touch, engine::Event* event) {
    // A grid that is not shown takes no touches (the decoration screen hides it, and hides
    // whole layers too).
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    const Vec2 local = m_pTouchLayer->convertToNodeSpace(touch->getLocation());
    const engine::Size area = m_pTouchLayer->getContentSize();
    if (!engine::Rect(0.f, 0.f, area.width, area.height).containsPoint(local)) return false;

    m_BeginPoint = touch->getLocation();
    m_bTouchDown = true;
    // While a motion runs the content is not where this finger will find it: the offset the
    // drag is measured from is taken when the motion has come to rest (unlock).
    m_bBeginOffsetPending = m_bMoving;
    if (!m_bMoving) {
        m_BeginOffset = offsetAlongAxis();
        m_bMenuClaimed = m_pMenu->onTouchBegan(touch, event);
        if (m_bScrollEnabled) m_pScrollView->onTouchBegan(touch, event);
    }
    return true;
}

void KDGridView::TouchMoved(engine::Touch* touch, engine::Event* event) {
    const Vec2 d = touch->getDelta();
    if (!(d.x < -kJitter || d.x > kJitter || d.y < -kJitter || d.y > kJitter)) return;
    if (m_bMoving) return;
    if (m_bScrollEnabled) {
        m_pScrollView->onTouchMoved(touch, event);
        if (m_bMenuClaimed) {
            m_pMenu->onTouchCancelled(touch, event);
            m_bMenuClaimed = false;
        }
    } else {
        m_pMenu->onTouchMoved(touch, event);
    }
}

void KDGridView::TouchEnded(engine::Touch* touch, engine::Event* event) {
    // The click call may take the grid off the screen; stay alive until this touch is done.
    engine::RefPtr<KDGridView> keep(this);
    m_bTouchDown = false;
    m_bBeginOffsetPending = false;
    if (m_bMoving) {
        // The touch is ignored, but a menu or scroll view that took it before the animation
        // started must let go of it, or they would refuse every later touch.
        cancelClaimedCell(touch, event);
        m_pScrollView->onTouchCancelled(touch, event);
        return;
    }
    if (m_bScrollEnabled) m_pScrollView->onTouchEnded(touch, event);
    const float distance = axis().of(touch->getLocation()) - axis().of(m_BeginPoint);
    engine::logDetail("distance:%f", distance);
    if (!m_bScrollEnabled || std::fabs(distance) < kClickDistance) {
        clickClaimedCell(touch, event);
        return;
    }
    if (m_bMenuClaimed) engine::logDetail("cancel menu click!");
    cancelClaimedCell(touch, event);
    const float endOffset = offsetAlongAxis();
    if (axis().settles && isWithinLimits(endOffset)) adjustScrollView(endOffset - m_BeginOffset);
    engine::logDetail("m_EndOffset:%f", endOffset);
}

void KDGridView::TouchCancelled(engine::Touch* touch, engine::Event* event) {
    m_bTouchDown = false;
    if (m_bBeginOffsetPending) {
        // The finger went down during a motion that still runs and ends on a row by itself;
        // the scroll view never took this touch.
        m_bBeginOffsetPending = false;
        m_pScrollView->onTouchCancelled(touch, event);
    } else if (m_bScrollEnabled) {
        m_pScrollView->onTouchCancelled(touch, event);
        const float e = offsetAlongAxis();
        // Settled on a whole step inside the limits, snapped to the nearer end outside them.
        if (axis().settles && isWithinLimits(e))
            adjustScrollView(e - m_BeginOffset);
        else if (axis().settles)
            m_pScrollView->setContentOffset(axis().with(m_pScrollView->getContentOffset(), e < 0.f ? m_MinOffset : 0.f));
    }
    cancelClaimedCell(touch, event);
}

void KDGridView::clickClaimedCell(engine::Touch* touch, engine::Event* event) {
    if (!m_bMenuClaimed) return;
    m_bMenuClaimed = false;
    m_pMenu->onTouchEnded(touch, event);
    Markers::log(Marker::CellClicked);
}

void KDGridView::cancelClaimedCell(engine::Touch* touch, engine::Event* event) {
    if (!m_bMenuClaimed) return;
    m_bMenuClaimed = false;
    m_pMenu->onTouchCancelled(touch, event);
}

void KDGridView::adjustScrollView(float distance) {
    if (m_AdjustStep == 0.f) return;
    m_bMoving = true;
    const float step = m_AdjustStep;
    // The part of the drag beyond whole steps, with the sign of the drag.
    const float rem = distance - std::trunc(distance / step) * step;
    float cur = offsetAlongAxis();
    float travel;
    if (static_cast<int>(std::fabs(rem) / step + 0.5f) != 0) {
        // Half a step or more: complete the drag to the next whole step in its direction.
        travel = rem > 0.f ? step - rem : -(step - std::fabs(rem));
        cur += travel;
    } else {
        // Less than half a step: undo the partial step.
        travel = rem;
        cur -= rem;
    }
    // The steps count from the first row, so the one before the far end (offset 0) may leave
    // the last row cut by the screen's edge: a scroll towards that end that comes to rest
    // within a step of it goes all the way. Nor does any rest lie beyond the near end.
    const float nearEnd = m_MinOffset;
    if (cur >= m_BeginOffset && cur > -step) cur = 0.f;
    cur = std::max(nearEnd, std::min(cur, 0.f));
    travel = cur - offsetAlongAxis();
    const float duration = std::fabs(travel / step);
    const Vec2 target = axis().with(Vec2::ZERO, cur);

    m_pScrollView->unscheduleAllCallbacks();  // the glide after release
    m_pScrollView->setContentOffsetInDuration(target, duration);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(duration), engine::CallFunc::create([this] { unlock(); })}));
}

void KDGridView::unlock() {
    m_bMoving = false;
    if (m_bTouchDown && m_bBeginOffsetPending) {
        m_BeginOffset = offsetAlongAxis();
        m_bBeginOffsetPending = false;
    }
    if (m_pScrollCallback) {
        const Vec2 offset = m_pScrollView->getContentOffset();
        m_pScrollCallback->gridViewDidStop(offset.x, offset.y);
    }
}

void KDGridView::startStepAnimation(const Vec2& target) {
    m_pScrollView->setContentOffsetInDuration(target, kStepSeconds);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStepSeconds), engine::CallFunc::create([this] { unlock(); })}));
}

void KDGridView::step(float delta, bool atLimit) {
    if (m_bMoving || atLimit) return;
    m_bMoving = true;
    startStepAnimation(axis().with(Vec2::ZERO, offsetAlongAxis() + delta));
}

void KDGridView::moveNextStep() { step(-m_AdjustStep, isNearToRightBottomSide()); }

void KDGridView::movePreStep() { step(m_AdjustStep, isNearToLeftTopSide()); }

bool KDGridView::isNearToLeftTopSide() { return offsetAlongAxis() >= 0.f; }

bool KDGridView::isNearToRightBottomSide() { return offsetAlongAxis() <= m_MinOffset; }

engine::MenuItem* KDGridView::cellAt(int index) const {
    const auto it = m_Cells.find(index);
    return it == m_Cells.end() ? nullptr : it->second.get();
}

int KDGridView::indexOf(const engine::Node* cell) const {
    for (const auto& [index, made] : m_Cells)
        if (made.get() == cell && cell) return index;
    return -1;
}

void KDGridView::cellTapped(int index) {
    if (!m_ItemClickCall || !m_pAdapter || m_pAdapter->getCount() <= 0) return;
    // A copy: the call may set a new click call on this grid.
    ItemClickCall call = m_ItemClickCall;
    call(getTag(), cellAt(index), index);
}

void KDGridView::scrollViewDidScroll(engine::ScrollView* view) {
    updateCellsNearWindow();
    if (!m_pScrollCallback || !view) return;
    const Vec2 offset = view->getContentOffset();
    m_pScrollCallback->gridViewDidScroll(offset.x, offset.y);
}

