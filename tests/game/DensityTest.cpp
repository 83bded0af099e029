// Dense screens: the game is laid out in design points, so a 2560 x 1600 frame (2.5 pixels a
// point) shows the very tree of a 1024 x 640 frame, only with the 3x pictures behind it.
#include <gtest/gtest.h>

#include "Classes/chooser/StartLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace {

GameHost::Options frame(int w, int h) {
    GameHost::Options o;
    o.width = w;
    o.height = h;
    return o;
}

float densityOf(const engine::Node* item) {
    auto* menuItem = dynamic_cast<const engine::MenuItemSprite*>(item);
    auto* sprite = menuItem ? dynamic_cast<const engine::Sprite*>(menuItem->getNormalImage()) : nullptr;
    return sprite && sprite->getTexture() ? sprite->getTexture()->getContentScale() : 0.f;
}

// The trees of home and grill and the density of the start button's picture, on one frame.
struct Seen {
    std::string home, grill;
    float startDensity = 0;
};

Seen walk(int w, int h) {
    Seen seen;
    GameHost host(frame(w, h));  // one game at a time: the engine is one per process
    EXPECT_TRUE(host.started());
    host.wait(2.1);
    seen.home = host.tree();
    seen.startDensity = densityOf(host.find("HomeLayer/Menu/MenuImage[0]"));
    EXPECT_NE(flow::openGrill(host, 2), nullptr);
    seen.grill = host.tree();
    return seen;
}

TEST(Density, ADenseScreenShowsTheSameTreeWithDenserPictures) {
    const Seen flat = walk(1024, 640), dense = walk(2560, 1600);
    EXPECT_EQ(flat.startDensity, 1.f);
    EXPECT_EQ(dense.startDensity, 3.f);
    EXPECT_EQ(dense.home, flat.home);
    EXPECT_EQ(dense.grill, flat.grill);
    EXPECT_NE(flat.grill.find("image=other/fork.png"), std::string::npos);
}

}  // namespace
