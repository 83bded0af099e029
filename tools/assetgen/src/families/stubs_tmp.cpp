#include "Families.h"
namespace assetgen {
static ItemArt stub(int w, int h, uint32_t c) { return {w, h, [w, h, c](cairo_t* cr) { roundedRect(cr, 8, 8, w - 16, h - 16, 30); paint(cr, Color::hex(c)); }}; }
ItemArt plateArt(int i) { return stub(560, 380, 0xffffff - i * 0x101010); }
ItemArt bunArt(int i) { return stub(470, 190, 0xE0A050 + i); }
ItemArt meatArt(int i) { return stub(380, 120, 0xE05050 + i); }
ItemArt sauceArt(int i) { return stub(380, 110, 0xF03030 + i); }
ItemArt veggieArt(int i) { return stub(360, 120, 0x50C050 + i); }
ItemArt extraArt(int i) { return stub(180, 180, 0xA050E0 + i); }
ItemArt sideArt(int i) { return stub(240, 240, 0xF09030 + i); }
ItemArt backgroundArt(int i) { return {1400, 800, [i](cairo_t* cr) { cairo_set_source_rgb(cr, 0.5, 0.8, 1.0 - i * 0.05); cairo_paint(cr); }}; }
void addPlates(Registry& r) { addCategoryPictures(r, Category::Plates); }
void addBuns(Registry& r) { addCategoryPictures(r, Category::Buns); }
void addMeat(Registry& r) { addCategoryPictures(r, Category::Meat); }
void addSauce(Registry& r) { addCategoryPictures(r, Category::Sauce); }
void addVeggies(Registry& r) { addCategoryPictures(r, Category::Veggies); }
void addExtras(Registry& r) { addCategoryPictures(r, Category::Extras); }
void addSides(Registry& r) { addCategoryPictures(r, Category::Sides); }
void addBackgrounds(Registry& r) {
  addCategoryPictures(r, Category::Backgrounds);
  for (const char* p : {"UI/default_background@2x.jpg", "UI/startPage 1136x768.jpg", "loading/loading_1136x768.jpg", "UI/cook_background@2x.jpg"})
    r.picture(p, 1400, 800, [](cairo_t* cr) { cairo_set_source_rgb(cr, 0.5, 0.8, 1.0); cairo_paint(cr); });
}
}
