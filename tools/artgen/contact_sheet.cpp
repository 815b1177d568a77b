/*
 * Lays the pictures of pictureList() out on one sheet, reading each back from its PNG in assetsDir
 * instead of drawing it again. The list's length sets the sheet's height, then each cell gets its
 * checks, picture and name in list order, and the sheet is written once at the end. A picture that
 * cannot be read is reported on stderr and leaves its cell without a picture; only the writing of
 * the sheet decides the result.
 */
#include "tools/artgen/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"

namespace artgen {

namespace {
constexpr int kCell = 200, kLabel = 18, kColumns = 16;

void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int j = 0; j * 10 < h; ++j)
    for (int i = 0; i * 10 < w; ++i) {
      const double v = (i + j) % 2 ? 0.78 : 0.9;
      cairo_set_source_rgb(cr, v, v, v);
      // Squares at the far edges are cut to fit: in a cell's 196-pixel area the last one starts at
      // 190 and is 6 wide.
      cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10),
                      std::min(10.0, h - j * 10));
      cairo_fill(cr);
    }
}
}  // namespace

bool writeContactSheet(const std::string& assetsDir, const std::string& sheetPath) {
  const std::vector<Picture>& list = pictureList();
  // Rounds up so that a part-filled last row counts: 17 pictures give (17 + 15) / 16 = 2 rows.
  const int rows = int((list.size() + kColumns - 1) / kColumns);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell,
                                                      rows * (kCell + kLabel));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t column = i % kColumns, row = i / kColumns;
    const double x = double(column) * kCell, y = double(row) * (kCell + kLabel);
    checker(cr, x + 2, y + 2, kCell - 4, kCell - 4);
    const std::string path = assetsDir + "/" + list[i].name;
    cairo_surface_t* pic = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
      const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
      // The smaller factor fits both sides and keeps the proportions: a 400 by 100 picture gets
      // 0.48 and becomes 192 by 48. Small pictures are enlarged the same way.
      const double s = std::min((kCell - 8) / w, (kCell - 8) / h);
      cairo_save(cr);
      cairo_translate(cr, x + (kCell - w * s) / 2, y + (kCell - h * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, pic, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      std::fprintf(stderr, "artgen: contact sheet: cannot read %s\n", path.c_str());
    }
    cairo_surface_destroy(pic);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x + 4, y + kCell + 13);
    cairo_show_text(cr, list[i].name.c_str());
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, sheetPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  if (!ok) std::fprintf(stderr, "artgen: cannot write the contact sheet %s\n", sheetPath.c_str());
  return ok;
}

}  // namespace artgen
