/*
 * Holds the categories as constant rows and builds file names, counts and placement rules from
 * them on request. A category number is checked first and then reads the row one below it; an
 * item's file name is the row's prefix, the item index and an extension. The decoration screen
 * fills its grid from the icon names, then asks for the picture and placement of the chosen item.
 * The same prefixes also yield the folders that askAhead hands to PictureSupply.
 */
#include "Classes/catalogue/DecorationCatalogue.h"

#include "Classes/base/PictureSupply.h"
#include "engine/base/Log.h"

namespace {

using C = DecorationCatalogue;
using T = C::Target;
using P = C::Position;
using N = C::NodeKind;
using E = C::Effect;

// Indexed by category number − 1. For buns to sides the z order is category × 10 and the tag
// category × 111; plates and backgrounds keep fixed pairs of their own.
const C::Entry kEntries[C::kCategories] = {
    {"plates", "UI/btn_plates@2x.png", "icons/icon_plates/icon_plate", "decorate/plates/plate", ".png", 15,
     {T::DishLayer, 10, 111, true, P::Centre, N::Sprite, E::SetPlate}},
    {"buns", "UI/btn_buns@2x.png", "icons/icon_buns/icon_buns", "decorate/buns/buns", ".png", 22,
     {T::DishLayer, 20, 222, true, P::Centre, N::Piece, E::None}},
    {"meat", "UI/btn_meats&cheeses@2x.png", "icons/icon_meat/icon_meat", "decorate/meat/meat", ".png", 18,
     {T::DishLayer, 30, 333, false, P::Centre, N::Piece, E::None}},
    {"sauce", "UI/btn_sauces@2x.png", "icons/icon_sauce/icon_sauce", "decorate/sauce/sauce", ".png", 33,
     {T::DishLayer, 40, 444, false, P::Centre, N::Piece, E::None}},
    {"veggies", "UI/btn_veggies@2x.png", "icons/icon_veggies/icon_veggies", "decorate/veggies/veggies", ".png", 78,
     {T::DishLayer, 50, 555, false, P::Centre, N::Piece, E::None}},
    {"extras", "UI/btn_extras@2x.png", "icons/icon_extras/icon_extras", "decorate/extras/extras", ".png", 82,
     {T::ExtrasLayer, 60, 666, false, P::Centre, N::Piece, E::SetHadExtras}},
    {"sides", "UI/btn_sides@2x.png", "icons/icon_sides/icon_sides", "decorate/sides/sides", ".png", 93,
     {T::DishLayer, 70, 777, false, P::BottomLeftAtQuarterHeight, N::Piece, E::None}},
    {"background", "UI/btn_backgrounds@2x.png", "icons/icon_background/icon_background",
     "decorate/background/background", ".jpg", 12,
     {T::BackgroundLayer, 0, 888, true, P::Centre, N::Sprite, E::SetBackground}},
};

}  // namespace

bool DecorationCatalogue::isCategory(int category) { return category >= 1 && category <= kCategories; }

// The category test must come first: it stops the expression before an invalid number can index
// kEntries. With 15 plates, indexes 0 to 14 are items and 15 is not.
bool DecorationCatalogue::isItem(int category, int index) {
    return isCategory(category) && index >= 0 && index < kEntries[category - 1].items;
}

const DecorationCatalogue::Entry* DecorationCatalogue::entry(int category) {
    ENGINE_CHECK_RETURN(isCategory(category), nullptr, "decoration category not in 1 to 8");
    return &kEntries[category - 1];
}

// Goes through entry, so an invalid category also leaves its message; iconFile, atlasName,
// pictureFile and folders return empty without one.
std::string DecorationCatalogue::buttonPicture(int category) {
    const Entry* e = entry(category);
    return e ? e->buttonPicture : "";
}

int DecorationCatalogue::itemCount(int category) {
    const Entry* e = entry(category);
    return e ? e->items : 0;
}

std::string DecorationCatalogue::iconFile(int category, int index) {
    if (!isItem(category, index)) return "";
    return kEntries[category - 1].iconPrefix + std::to_string(index) + ".png";
}

std::string DecorationCatalogue::atlasName(int category) {
    if (!isCategory(category)) return "";
    const Entry& e = kEntries[category - 1];
    // Plates, buns and backgrounds replace their earlier picture, so they get no atlas; meat,
    // which piles up, gets "decorate/meat".
    if (e.placement.replacesEarlier) return "";
    return std::string("decorate/") + e.key;
}

std::string DecorationCatalogue::pictureFile(int category, int index) {
    if (!isItem(category, index)) return "";
    const Entry& e = kEntries[category - 1];
    // Item 3 of category 8 gives "decorate/background/background3.jpg", while its icon from
    // iconFile ends in ".png".
    return e.picturePrefix + std::to_string(index) + e.pictureExtension;
}

// The order is fixed, icons first and pictures second: askAhead picks them by position, and the
// decoration screen takes front() for the grid and back() for a chosen piece.
std::vector<std::string> DecorationCatalogue::folders(int category) {
    if (!isCategory(category)) return {};
    const Entry& e = kEntries[category - 1];
    std::vector<std::string> found;
    // Cuts after the last slash and keeps it: "icons/icon_meat/icon_meat" becomes
    // "icons/icon_meat/".
    for (const std::string prefix : {e.iconPrefix, e.picturePrefix}) found.push_back(prefix.substr(0, prefix.rfind('/') + 1));
    return found;
}

void DecorationCatalogue::askAhead() {
    // Every category's icons (what its grid shows), then the pieces, each in the bar's order.
    for (std::size_t part : {0u, 1u})
        for (int c = 1; c <= kCategories; ++c) PictureSupply::ahead(folders(c).at(part));
}
