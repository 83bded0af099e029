// What the picture families share: their registration functions, the drawings one family lends
// another (the hot dog on the title picture, a plate on its category button), and the catalogue
// art from which both the full-size pictures and their icons are made.
#pragma once

#include "Registry.h"
#include "Toolkit.h"

#include <string>

namespace assetgen {

// Registration, one per family.
void addUiButtons(Registry& r);
void addWords(Registry& r);
void addHotdogs(Registry& r);
void addFire(Registry& r);
void addFork(Registry& r);
void addPlates(Registry& r);
void addBuns(Registry& r);
void addMeat(Registry& r);
void addSauce(Registry& r);
void addVeggies(Registry& r);
void addExtras(Registry& r);
void addSides(Registry& r);
void addBackgrounds(Registry& r);
void addIcons(Registry& r);
void addPopup(Registry& r);
void addSounds(Registry& r);
void addFonts(Registry& r);

// One catalogue item: the size of its full picture and how to draw it into that box.
struct ItemArt {
    int w = 0, h = 0;
    DrawFn draw;
};

// The eight catalogue categories, in the game's category order.
enum class Category { Plates, Buns, Meat, Sauce, Veggies, Extras, Sides, Backgrounds };

struct CategoryInfo {
    Category cat;
    int count;
    const char* picPrefix;    // "decorate/plates/plate"
    const char* picExt;       // ".png" or ".jpg"
    const char* iconPrefix;   // "icons/icon_plates/icon_plate"
    ItemArt (*art)(int index);
};
const CategoryInfo& categoryInfo(Category c);

ItemArt plateArt(int i);
ItemArt bunArt(int i);
ItemArt meatArt(int i);
ItemArt sauceArt(int i);
// A sauce's icon: its squeeze close up in a badge whose outline tells its finish, 150 × 150.
ItemArt sauceIconArt(int i);
ItemArt veggieArt(int i);
// A veggie's icon: a row shows three of its pieces, whole and larger; piles and trios as they are.
ItemArt veggieIconArt(int i);
ItemArt extraArt(int i);
ItemArt sideArt(int i);
ItemArt backgroundArt(int i);

// The hot dog itself: kind 0..5, stage 0 (raw) .. 4 (burnt), drawn into a 600 × 220 box.
constexpr int kSausageW = 600, kSausageH = 220;
void drawSausage(cairo_t* cr, int kind, int stage);

// Bun i of the catalogue in a 470 × 190 box (also under the hot dog on the title picture).
void drawBun(cairo_t* cr, int i);

// The campfire's logs and stones in a 420 × 400 box, and one frame (0..9) of its flames in a
// 260 × 420 box.
constexpr int kCampfireW = 420, kCampfireH = 400, kFireW = 260, kFireH = 420;
constexpr int kPuffW = 64, kPuffH = 56;  // a puff of steam or smoke off the hot dog
void drawCampfire(cairo_t* cr);
void drawFlames(cairo_t* cr, int frame);

// The game's mascot, a smiling hot dog in its bun with mustard, centred on (cx, cy): about
// 470 × 200 drawing units times scale (the title and loading pictures, the program's icon).
void bunnedHotdog(cairo_t* cr, double cx, double cy, double scale);

// The roasting fork in a 300 × 84 box (tall enough to grab, the hot dog on its upper right corner).
constexpr int kForkW = 300, kForkH = 84;
void drawFork(cairo_t* cr);

// Registers the full-size pictures of one catalogue category (its icons come from addIcons).
void addCategoryPictures(Registry& r, Category c);

// Draws `fn`, made for a srcW × srcH box, scaled to fit and centred in (x, y, w, h), keeping the
// outline as wide on screen as it would be unscaled.
void drawFitted(cairo_t* cr, double x, double y, double w, double h, int srcW, int srcH,
                const DrawFn& fn);

}  // namespace assetgen
