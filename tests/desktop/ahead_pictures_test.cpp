// The window's first-frame pictures decoded ahead, side by side: each texture gets exactly the
// pixels the draw pass would decode, and a picture that does not decode is left to the pass.
#include "desktop/ahead_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/image/png.h"

namespace brimwash {
namespace {

namespace fs = std::filesystem;

TEST(AheadPictures, EachPictureGetsItsOwnPixelsAndABrokenOneIsLeftToTheDrawPass) {
  const fs::path dir = fs::temp_directory_path() / ("brimwash-ahead-" + std::to_string(getpid()));
  fs::create_directories(dir);
  constexpr int kPictures = 7;  // more than the threads, so one thread decodes several
  for (int i = 0; i < kPictures; ++i) {
    bw::Image image{8 + i, 3 + i, {}};
    for (int p = 0; p < image.width * image.height; ++p)
      image.rgba.insert(image.rgba.end(), {uint8_t(30 * i), uint8_t(p), 200, uint8_t(255 - i)});
    ASSERT_TRUE(bw::savePngRgba((dir / ("p" + std::to_string(i) + ".png")).string(), image));
  }
  {  // its header whole, so the texture is made; its pixels cut off
    std::ifstream in(dir / "p0.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir / "broken.png", std::ios::binary) << bytes.substr(0, 40);
  }
  const std::vector<std::string> dirsBefore = bw::assetDirs();
  bw::setAssetDirs({dir.string()});
  bw::TextureStore::instance().clear();

  bw::RefPtr<bw::Scene> scene = bw::Scene::create();
  std::vector<bw::RefPtr<bw::Sprite>> sprites;
  for (int i = 0; i < kPictures; ++i) sprites.push_back(bw::Sprite::create("p" + std::to_string(i) + ".png"));
  for (size_t i = 0; i < sprites.size(); ++i)  // every other one a level down, p0 twice
    (i % 2 ? static_cast<bw::Node&>(*sprites[i - 1]) : static_cast<bw::Node&>(*scene)).addChild(sprites[i]);
  scene->addChild(bw::Sprite::create("p0.png"));
  bw::RefPtr<bw::Sprite> broken = bw::Sprite::create("broken.png");
  ASSERT_NE(broken->texture(), nullptr);
  scene->addChild(broken);

  decodePicturesAhead(*scene);
  for (int i = 0; i < kPictures; ++i) {
    bw::Texture& texture = *sprites[size_t(i)]->texture();
    ASSERT_TRUE(texture.hasPixelsLoaded()) << i;
    bw::Image expected;
    ASSERT_TRUE(bw::decodePng((dir / ("p" + std::to_string(i) + ".png")).string(), expected));
    EXPECT_EQ(texture.pixels().rgba, expected.rgba) << i;
  }
  EXPECT_FALSE(broken->texture()->hasPixelsLoaded());

  bw::TextureStore::instance().clear();
  bw::setAssetDirs(dirsBefore);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brimwash
