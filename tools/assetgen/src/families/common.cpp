// The catalogue table and the helpers every family uses.
#include "Families.h"

#include <algorithm>

namespace assetgen {

// Ties each catalogue category to its item count, file name prefixes and drawing function, and
// offers the steps built on that table. registerAll runs the families in turn; those with a
// category call addCategoryPictures, which looks up the row and registers its items. The rows must
// stand in the order of the enum's values, because the value is used as the index.
const CategoryInfo& categoryInfo(Category c) {
    static const CategoryInfo table[] = {
        {Category::Plates, 15, "decorate/plates/plate", ".png", "icons/icon_plates/icon_plate", plateArt},
        {Category::Buns, 22, "decorate/buns/buns", ".png", "icons/icon_buns/icon_buns", bunArt},
        {Category::Meat, 18, "decorate/meat/meat", ".png", "icons/icon_meat/icon_meat", meatArt},
        {Category::Sauce, 33, "decorate/sauce/sauce", ".png", "icons/icon_sauce/icon_sauce", sauceArt},
        {Category::Veggies, 78, "decorate/veggies/veggies", ".png", "icons/icon_veggies/icon_veggies", veggieArt},
        {Category::Extras, 82, "decorate/extras/extras", ".png", "icons/icon_extras/icon_extras", extraArt},
        {Category::Sides, 93, "decorate/sides/sides", ".png", "icons/icon_sides/icon_sides", sideArt},
        {Category::Backgrounds, 12, "decorate/background/background", ".jpg",
         "icons/icon_background/icon_background", backgroundArt},
    };
    return table[static_cast<int>(c)];
}

void drawFitted(cairo_t* cr, double x, double y, double w, double h, int srcW, int srcH,
                const DrawFn& fn) {
    // The smaller ratio keeps the proportions and fits both sides: 1480 by 800 in a 100 by 100 box
    // becomes 100 by 54, with 23 free above and below. Source sizes must not be zero.
    const double k = std::min(w / srcW, h / srcH);
    Saved saved(cr);
    cairo_translate(cr, x + (w - srcW * k) / 2, y + (h - srcH * k) / 2);
    cairo_scale(cr, k, k);
    // Cancels the scaling, so outlines keep their thickness in small pictures.
    OutlineScope ol(OL() / k);
    fn(cr);
}

// Registers the full-size pictures of one catalogue category.
void addCategoryPictures(Registry& r, Category c) {
    const CategoryInfo& info = categoryInfo(c);
    for (int i = 0; i < info.count; ++i) {
        ItemArt art = info.art(i);
        r.picture(std::string(info.picPrefix) + std::to_string(i) + info.picExt, art.w, art.h,
                  art.draw);
    }
}

void registerAll(Registry& r) {
    addUiButtons(r);
    addWords(r);
    addHotdogs(r);
    addFire(r);
    addFork(r);
    addPlates(r);
    addBuns(r);
    addMeat(r);
    addSauce(r);
    addVeggies(r);
    addExtras(r);
    addSides(r);
    addBackgrounds(r);
    addIcons(r);
    addPopup(r);
    addSounds(r);
    addFonts(r);
}

}  // namespace assetgen
