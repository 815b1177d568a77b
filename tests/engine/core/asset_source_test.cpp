// The assets through a source of their own, as an Android asset manager serves them: names the
// game asks for are read from the source, absolute paths stay files, and pictures get their size.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/core/texture.h"
#include "engine/image/png.h"

namespace bw {
namespace {

class MemoryAssets : public AssetSource {
 public:
  bool exists(const std::string& name) const override { return files.count(name) > 0; }
  bool read(const std::string& name, std::vector<uint8_t>& out) const override {
    auto it = files.find(name);
    out = it == files.end() ? std::vector<uint8_t>{} : it->second;
    return it != files.end();
  }
  std::map<std::string, std::vector<uint8_t>> files;
};

std::vector<uint8_t> pngBytes(int width, int height) {
  // One file per test: ctest runs the tests of this file side by side.
  const std::string path = ::testing::TempDir() + "asset_source_test_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
  Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 200)};
  EXPECT_TRUE(savePngRgba(path, image));
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(readFile(path, bytes));
  std::filesystem::remove(path);
  return bytes;
}

class AssetSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage::instance().reset();
    assets_->files["pictures/dot.png"] = pngBytes(12, 7);
    assets_->files["notes.txt"] = {'h', 'i'};
    setAssetSource(assets_);
  }
  void TearDown() override {
    setAssetSource(nullptr);
    Stage::instance().reset();
  }
  std::shared_ptr<MemoryAssets> assets_ = std::make_shared<MemoryAssets>();
};

TEST_F(AssetSourceTest, NamesAreReadFromTheSourceAndPicturesKnowTheirSize) {
  EXPECT_TRUE(fileExists("notes.txt"));
  EXPECT_FALSE(fileExists("missing.txt"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFile("notes.txt", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'h', 'i'}));
  EXPECT_EQ(fullPathForAsset("notes.txt"), "");  // no path: it is no file on disk

  RefPtr<Sprite> sprite = Sprite::create("pictures/dot.png");
  EXPECT_EQ(sprite->contentSize().width, 12);
  EXPECT_EQ(sprite->contentSize().height, 7);
  EXPECT_EQ(TextureStore::instance().get("pictures/dot.png")->pixels().width, 12);
}

TEST_F(AssetSourceTest, AbsolutePathsStayFilesAndNullGoesBackToTheFolders) {
  const std::string path = ::testing::TempDir() + "asset_source_file.txt";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("disk", f);
    std::fclose(f);
  }
  EXPECT_TRUE(fileExists(path));
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(readFile(path, bytes));
  EXPECT_EQ(bytes.size(), 4u);

  setAssetSource(nullptr);
  setAssetDirs({::testing::TempDir()});
  EXPECT_FALSE(fileExists("notes.txt"));
  EXPECT_TRUE(fileExists("asset_source_file.txt"));
  setAssetDirs({});
  std::filesystem::remove(path);
}

// A source without paths says what is wrong by the asset's name, and where it looked in its own
// words.
TEST_F(AssetSourceTest, APictureTheSourceCannotGiveSaysWhy) {
  struct Packaged : MemoryAssets {
    std::string where() const override { return "the app's packaged assets"; }
  };
  auto packaged = std::make_shared<Packaged>();
  std::vector<uint8_t> cut = pngBytes(12, 7);
  cut.resize(cut.size() - 16);
  packaged->files = {{"notes.txt", {'h', 'i'}}, {"cut.png", cut}};
  setAssetSource(packaged);
  std::vector<std::string> logs;
  setLogSink([&](std::string_view line) { logs.emplace_back(line); });
  for (const char* name : {"gone.png", "notes.txt", "cut.png"}) Sprite::create(name);
  setLogSink({});
  EXPECT_EQ(logs, (std::vector<std::string>{
                      "cannot load image \"gone.png\": missing (looked in the app's packaged "
                      "assets)",
                      "cannot load image \"notes.txt\": notes.txt is not a PNG",
                      "cannot load image \"cut.png\": cut.png does not hold the 12x7 pixels its "
                      "header claims (damaged or cut short)",
                  }));
}

}  // namespace
}  // namespace bw
