// DecorationCatalogue: everything the child can put on the dish, as fixed tables: the eight
// categories (plates, buns, meat, sauce, veggies, extras, sides, background), each with its
// button picture for the category bar, its icons for the item grid, its full-size pictures and
// the rule by which a chosen picture is placed.
//
// DOES: answer read-only look-ups by category number (1 to 8) and item index (0 to count − 1):
// file names of icons (always ".png") and pictures (".jpg" for backgrounds), counts, placement.
// The tables are constants, built before any scene exists and never changed.
// DOES NOT: load pictures, place anything or touch the game state (the decoration screen applies
// the rules).
#pragma once

#include <string>
#include <vector>

class DecorationCatalogue {
public:
    /// Category numbers; each is also the tag of the category's button.
    enum Category { Plates = 1, Buns, Meat, Sauce, Veggies, Extras, Sides, Background };
    /// Number of categories (1 … kCategories).
    static constexpr int kCategories = 8;

    /// Which layer of the decoration screen a picture goes into.
    enum class Target { BackgroundLayer, DishLayer, ExtrasLayer };
    /// Where a new picture is put: centred on the screen, or its bottom-left corner at (0, H/4).
    enum class Position { Centre, BottomLeftAtQuarterHeight };
    /// A plain sprite stays where it is put; a piece can be dragged.
    enum class NodeKind { Sprite, Piece };
    /// What placing a picture tells the game state.
    enum class Effect { None, SetPlate, SetHadExtras, SetBackground };

    /// How a chosen picture of a category is placed.
    struct Placement {
        Target target;
        int z;
        int tag;
        /// True: an earlier picture with this tag is removed first (one plate, bun, background).
        bool replacesEarlier;
        Position position;
        NodeKind node;
        Effect effect;
    };

    /// One category's row of the tables.
    struct Entry {
        const char* key;
        const char* buttonPicture;
        const char* iconPrefix;
        const char* picturePrefix;
        const char* pictureExtension;
        int items;
        Placement placement;
    };

    /// True for 1 … kCategories.
    static bool isCategory(int category);
    /// True when category is valid and 0 ≤ index < its item count.
    static bool isItem(int category, int index);
    /// The row of category; null (and an assertion message) when category is not 1 … 8.
    static const Entry* entry(int category);
    /// The button picture of category, or "" when category is invalid.
    static std::string buttonPicture(int category);
    /// Number of items of category, 0 when category is invalid.
    static int itemCount(int category);
    /// Icon file of item index ("%d.png" after the icon prefix); "" when not an item.
    static std::string iconFile(int category, int index);
    /// Full-size picture of item index (".jpg" for backgrounds, ".png" else); "" when not an item.
    static std::string pictureFile(int category, int index);
    /// The texture atlas the pictures of category are packed into, or "" for none: a category
    /// that piles up pieces (one that does not replace the earlier picture) has one of its own,
    /// and since the dish orders pieces by category (its z order), a category's pieces are drawn
    /// one after another from shared pages, in one draw call however many there are.
    static std::string atlasName(int category);
    /// The asset folders of category's icons and pictures ("icons/icon_sauce/",
    /// "decorate/sauce/"), each ending in '/'; none when category is invalid.
    static std::vector<std::string> folders(int category);
    /// Names the categories' folders to PictureSupply as wanted soon: every category's icons,
    /// then the pieces, in the bar's order; the decoration screen does as it opens, and the
    /// grill before it.
    static void askAhead();
    /// Tag every icon sprite of category carries in the item grid: category × 10.
    static int iconTag(int category) { return category * 10; }
};
