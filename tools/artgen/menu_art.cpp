// The menus' and popups' pictures: title, category, vehicle selection, loading screen, the
// activity settings panel, the watch-video popup and the exit popup.
#include <cmath>
#include <string>
#include <tuple>

#include "tools/artgen/backgrounds.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"

namespace artgen {

namespace {

// The settings panel's buttons: 96 points across, so the fan items (spaced by their height)
// and the next button (135 points from the settings button in the jigsaw) never overlap, and
// the settings button 200 below the top of a 16:9 screen keeps clear of the repair's first tool
// and the next button of the colour panel and the air pump's dial.
constexpr int kSmallButton = 96;

// The category cards: small enough that on a 4:3 screen the menu button, 60 points from the left
// edge, stands clear of the car card at x 351.
constexpr int kCategoryCardWidth = 456, kCategoryCardHeight = 404;

Picture button(std::string name, int size, Colour c, Symbol s) {
  return {std::move(name), size, size, [size, c, s](cairo_t* cr) {
            roundButton(cr, size / 2.0, size / 2.0, size / 2.0 - 2, c, s);
          }};
}

// A wide rounded button with a symbol, like the popups' yes, no and more.
void pillButton(cairo_t* cr, double w, double h, Colour c, Symbol s) {
  const double ow = 6;
  roundRectPath(cr, ow, ow + 6, w - 2 * ow, h - 2 * ow - 6, (h - 2 * ow) / 2);
  fillOutlined(cr, tint(c, -0.35), ow);
  roundRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow - 8, (h - 2 * ow) / 2);
  fillShaded(cr, c, ow);
  drawSymbol(cr, s, w / 2, h / 2 - 4, h * 0.33, ink::white, 5);
}

Picture pill(std::string name, int w, int h, Colour c, Symbol s) {
  return {std::move(name), w, h, [w, h, c, s](cairo_t* cr) { pillButton(cr, w, h, c, s); }};
}

void rays(cairo_t* cr, double size, Colour c) {
  const double r = size / 2;
  cairo_pattern_t* fade = cairo_pattern_create_radial(r, r, 0, r, r, r);
  cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0.0);
  for (int i = 0; i < 16; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, r, r);
    cairo_arc(cr, r, r, r, i * M_PI / 8, i * M_PI / 8 + M_PI / 16);
    cairo_close_path(cr);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(fade);
}

// "Brimwash", each letter in its own colour, on a cloud-shaped banner.
void title(cairo_t* cr) {
  const double w = 600, h = 240;
  cairo_new_path(cr);
  for (int i = 0; i < 7; ++i) {
    const double x = 96 + i * 68, y = h / 2 + ((i % 2) ? -14 : 12);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 86, 0, 2 * M_PI);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_path_t* banner = cairo_copy_path(cr);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  cairo_append_path(cr, banner);
  setColour(cr, ink::white);
  cairo_fill(cr);
  cairo_path_destroy(banner);
  const std::string word = "Brimwash";
  const Colour colours[] = {ink::red,  ink::orange, ink::yellow, ink::green,
                            ink::teal, ink::blue,   ink::purple, ink::pink};
  cairo_save(cr);
  setBoldFont(cr, 104);
  cairo_text_extents_t all;
  cairo_text_extents(cr, word.c_str(), &all);
  double x = (w - all.x_advance) / 2;
  const double baseline = h / 2 + 38;
  for (size_t i = 0; i < word.size(); ++i) {
    // The "i" is a dotless stem with a dot of its own, raised clear of it: the thick outline
    // would otherwise close the font's small gap and make the letter a bar.
    const bool dotted = word[i] == 'i';
    const std::string letter = dotted ? "\xc4\xb1" : std::string(1, word[i]);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, letter.c_str(), &ext);
    const double y = baseline + ((i % 2) ? -8 : 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, letter.c_str());
    if (dotted) {
      const double r = ext.width * 0.62;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + ext.x_bearing + ext.width / 2, y + ext.y_bearing - 22 - r, r, 0, 2 * M_PI);
    }
    setColour(cr, ink::outline);
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, colours[i]);
    cairo_fill(cr);
    x += ext.x_advance;
  }
  cairo_restore(cr);
}

void soapCar(cairo_t* cr, double w, double h) {
  fitVehicle(cr, vehicleModel(true, 1), 10, 10, w - 20, h - 20, true);
  drawVehicle(cr, vehicleModel(true, 1));
}

// The window's icon: car 1 on a round sky-blue badge with soap bubbles.
void windowIcon(cairo_t* cr) {
  circlePath(cr, 128, 128, 120);
  fillShaded(cr, ink::sky, 8);
  cairo_save(cr);
  fitVehicle(cr, vehicleModel(true, 1), 34, 60, 188, 130, true);
  drawVehicle(cr, vehicleModel(true, 1));
  cairo_restore(cr);
  for (auto [x, y, r] : {std::tuple{70.0, 60.0, 18.0}, {110.0, 44.0, 11.0}, {190.0, 70.0, 14.0}}) {
    circlePath(cr, x, y, r);
    setColour(cr, withAlpha(ink::white, 0.35));
    cairo_fill_preserve(cr);
    setColour(cr, ink::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

// A category card: a big framed picture of one vehicle of the set.
void categoryCard(cairo_t* cr, bool cars) {
  const double w = kCategoryCardWidth, h = kCategoryCardHeight, ow = 8;
  roundRectPath(cr, ow, ow + 10, w - 2 * ow, h - 2 * ow - 10, 50);
  fillOutlined(cr, tint(cars ? ink::orange : ink::teal, -0.35), ow);
  roundRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow - 14, 50);
  fillShaded(cr, cars ? ink::orange : ink::teal, ow);
  roundRectPath(cr, 40, 40, w - 80, h - 94, 34);
  fillOutlined(cr, ink::cream, 6);
  cairo_save(cr);
  const VehicleModel& m = vehicleModel(cars, cars ? 2 : 1);
  fitVehicle(cr, m, 60, 64, w - 120, h - 150, false);
  drawVehicle(cr, m);
  cairo_restore(cr);
}

// A vehicle of the selection on its round stand (the showroom's background has none, as the
// category screen shows it too). The stand's middle line is the picture's bottom 40 points up.
void vehiclePage(cairo_t* cr, bool isCar, int number, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h - 40);
  cairo_scale(cr, 1, 0.09);
  circlePath(cr, 0, 0, w / 2 - 30);
  cairo_restore(cr);
  fillOutlined(cr, Colour{1.0, 0.88, 0.6}, 6);
  const VehicleModel& m = vehicleModel(isCar, number);
  fitVehicle(cr, m, 40, 10, w - 80, h - 50, true);
  drawVehicle(cr, m);
}

void lockBadge(cairo_t* cr) {
  circlePath(cr, 75, 90, 70);
  setColour(cr, withAlpha(ink::white, 0.7));
  cairo_fill(cr);
  drawSymbol(cr, Symbol::Lock, 75, 88, 72, ink::yellow, 6);
}

void videoBoard(cairo_t* cr) {
  const double w = 640, h = 460, ow = 10;
  roundRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow, 46);
  fillShaded(cr, ink::sky, ow);
  roundRectPath(cr, 46, 46, w - 92, h - 130, 30);
  fillOutlined(cr, ink::cream, 6);
  // Watch a video, and the lock opens.
  drawSymbol(cr, Symbol::Video, 230, 205, 120, ink::purple, 6);
  drawSymbol(cr, Symbol::Next, 382, 205, 40, ink::green, 5);
  drawSymbol(cr, Symbol::Lock, 480, 205, 70, ink::yellow, 6);
  for (int i = 0; i < 5; ++i) {
    starPath(cr, 170 + i * 75, h - 50, 20, 9, 5);
    fillOutlined(cr, ink::yellow, 4);
  }
}

void watchButton(cairo_t* cr) { pillButton(cr, 300, 110, ink::green, Symbol::Video); }

// The loading screen's car: a small car 1 whose wheels are separate pictures. Its body picture
// stands at (899, 299) and the wheels turn at (817, 271) and (982, 271).
constexpr double kLoadingScale = 165.0 / 537.6;
constexpr Pt kLoadingBody{899, 299}, kLoadingRearWheel{817, 271};

void loadingBody(cairo_t* cr, double w, double h) {
  VehicleModel body = vehicleModel(true, 1);
  for (Shape& s : body.shapes)
    if (s.kind == ShapeKind::Wheel)
      s = {Part::Detail, ShapeKind::Circle, Paint::Dark, s.pts, s.size * 1.13, true};
  const Wheel rear = vehicleModel(true, 1).wheels().front();
  // Design point of the screen = kLoadingRearWheel + (model point - rear wheel) * scale.
  cairo_translate(cr, w / 2 - kLoadingBody.x, h / 2 + kLoadingBody.y);
  cairo_scale(cr, 1, -1);
  cairo_translate(cr, kLoadingRearWheel.x, kLoadingRearWheel.y);
  cairo_scale(cr, kLoadingScale, kLoadingScale);
  cairo_translate(cr, -rear.centre.x, -rear.centre.y);
  drawVehicle(cr, body);
}

void loadingWheel(cairo_t* cr, double size) {
  cairo_translate(cr, size / 2, size / 2);
  cairo_scale(cr, kLoadingScale * 1.1, kLoadingScale * 1.1);
  drawWheel(cr, 0, 0, 88, tint(vehicleModel(true, 1).trim, 0.35));
}

// The strip of road the loading car stands on.
void loadingRoad(cairo_t* cr, double w, double h) {
  roundRectPath(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
  fillShaded(cr, ink::darkGrey, 4);
  setColour(cr, ink::white);
  for (double x = 40; x < w - 40; x += 60) {
    roundRectPath(cr, x, h / 2 - 2, 30, 4, 2);
    cairo_fill(cr);
  }
}

void progressBack(cairo_t* cr, double w, double h) {
  roundRectPath(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
  fillShaded(cr, Colour{0.33, 0.25, 0.45}, 6);
}

void progressFill(cairo_t* cr, double w, double h) {
  roundRectPath(cr, 0, 0, w, h, h / 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.6, 0.95, 0.4);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.7, 0.25);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  setColour(cr, withAlpha(ink::white, 0.5));
  for (double x = 10; x < w; x += 36) {
    cairo_move_to(cr, x, h), cairo_line_to(cr, x + 14, h), cairo_line_to(cr, x + 30, 0),
        cairo_line_to(cr, x + 16, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

}  // namespace

void addMenuPictures(std::vector<Picture>& out) {
  const int bw = kBackgroundWidth, bh = kBackgroundHeight;
  // Title screen.
  out.push_back({"MainScreen_Backgrouns.png", bw, bh,
                 [](cairo_t* cr) { drawBackground(cr, Scene::Meadow); }});
  out.push_back({"MainScreen_Title.png", 600, 240, title});
  out.push_back({"MainScreen_Play1.png", 640, 640, [](cairo_t* cr) { rays(cr, 640, ink::white); }});
  out.push_back(button("MainScreen_Play.png", 240, ink::green, Symbol::Play));
  out.push_back(button("MS_SoundOn.png", 130, ink::blue, Symbol::SoundOn));
  out.push_back(button("MS_SoundOff.png", 130, ink::grey, Symbol::SoundOff));
  out.push_back({"MS_Car.png", 800, 420, [](cairo_t* cr) { soapCar(cr, 800, 420); }});
  // The desktop window's and launcher's icon (the game itself never loads it).
  out.push_back({"Brimwash_Icon.png", 256, 256, windowIcon});

  // Category and vehicle selection.
  out.push_back({"LS_BG.png", bw, bh, [](cairo_t* cr) { drawBackground(cr, Scene::Garage); }});
  for (bool cars : {true, false})
    out.push_back({cars ? "LS_Main_1.png" : "LS_Main_2.png", kCategoryCardWidth,
                   kCategoryCardHeight, [cars](cairo_t* cr) { categoryCard(cr, cars); }});
  for (int n = 1; n <= 10; ++n)
    out.push_back({"LS_Car_" + std::to_string(n) + ".png", 800, 440,
                   [n](cairo_t* cr) { vehiclePage(cr, true, n, 800, 440); }});
  for (int n = 1; n <= 11; ++n)
    out.push_back({"LS_Bike" + std::to_string(n) + ".png", 800, 440,
                   [n](cairo_t* cr) { vehiclePage(cr, false, n, 800, 440); }});
  out.push_back({"VideoPopupLock.png", 150, 170, lockBadge});

  // Loading screen.
  out.push_back(
      {"Loading_BG.png", bw, bh, [](cairo_t* cr) { drawBackground(cr, Scene::Roadside); }});
  out.push_back({"Loading_Rays.png", 640, 640, [](cairo_t* cr) { rays(cr, 640, ink::white); }});
  out.push_back({"Loading_Car1.png", 380, 20, [](cairo_t* cr) { loadingRoad(cr, 380, 20); }});
  out.push_back({"Loading_Car2.png", 300, 150, [](cairo_t* cr) { loadingBody(cr, 300, 150); }});
  out.push_back({"Loading_Car3.png", 72, 72, [](cairo_t* cr) { loadingWheel(cr, 72); }});
  out.push_back({"Loading_Car4.png", 72, 72, [](cairo_t* cr) { loadingWheel(cr, 72); }});
  out.push_back({"Loading_Text.png", 320, 70,
                 [](cairo_t* cr) { outlinedText(cr, "Loading...", 160, 35, 46, ink::white, 5); }});
  out.push_back(
      {"Loading_ProgressBack.png", 360, 44, [](cairo_t* cr) { progressBack(cr, 360, 44); }});
  out.push_back({"Loading_Progress.png", 338, 24, [](cairo_t* cr) { progressFill(cr, 338, 24); }});

  // The activity settings panel.
  out.push_back(button("Setting_Setting.png", kSmallButton, ink::orange, Symbol::Cog));
  out.push_back(button("Setting_Menu.png", kSmallButton, ink::purple, Symbol::Menu));
  out.push_back(button("Setting_SoundOn.png", kSmallButton, ink::blue, Symbol::SoundOn));
  out.push_back(button("Setting_SoundOff.png", kSmallButton, ink::grey, Symbol::SoundOff));
  out.push_back(button("Setting_MoreApp.png", kSmallButton, ink::pink, Symbol::MoreApps));
  out.push_back(button("Setting_Next.png", kSmallButton, ink::green, Symbol::Next));

  // Watch-video popup.
  out.push_back({"VideoPopupPopup.png", 640, 460, videoBoard});
  out.push_back(button("VideoPopupClose.png", 100, ink::red, Symbol::Close));
  out.push_back({"VideoPopupWatchButton.png", 300, 110, watchButton});

  // Exit popup: three buttons 150 points apart at the right edge.
  out.push_back(pill("Exit_Yes.png", 230, 130, ink::green, Symbol::Yes));
  out.push_back(pill("Exit_No.png", 230, 130, ink::red, Symbol::No));
  out.push_back(pill("Exit_More.png", 230, 130, ink::blue, Symbol::MoreApps));
}

}  // namespace artgen
