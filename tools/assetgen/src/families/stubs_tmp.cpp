/*
 * Draws a meat item as a rounded box tinted by its index, and registers the Meat pictures.
 */
#include "Families.h"
namespace assetgen {
static ItemArt stub(int w, int h, uint32_t c) { return {w, h, [w, h, c](cairo_t* cr) { roundedRect(cr, 8, 8, w - 16, h - 16, 30); paint(cr, Color::hex(c)); }}; }
ItemArt meatArt(int i) { return stub(380, 120, 0xE05050 + i); }
void addMeat(Registry& r) { addCategoryPictures(r, Category::Meat); }
}
