/*
 * Checks how sprites find and load their pictures through an ordered list of asset folders, what
 * is logged when that fails, and the file lookup and writable folder used alongside. Each test
 * gets a fresh folder tree on the real disk, registered with a before b, so a name present in both
 * resolves to a. Tests add damaged files or change the environment as they need, then compare
 * sprite state and the inherited log lines with exact expectations. Repeated creation of the same
 * sprite is deliberate: it shows that textures are shared and failures are reported once.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/texture.h"
#include "engine/image/png.h"
#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Two asset directories in a fresh temporary folder, with a few pictures.
class SpriteTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test programs running at the same time out of each other's folders. Ids
    // are reused, so leftovers under the same name are deleted before the tree is built.
    root = fs::path(testing::TempDir()) / ("bw_core_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    writePng(root / "a" / "car.png", 40, 20);
    writePng(root / "b" / "car.png", 8, 8);  // hidden behind a/car.png
    writePng(root / "b" / "wheel.png", 16, 12);
    std::ofstream(root / "b" / "broken.png") << "not a picture";
    setAssetDirs({(root / "a").string(), (root / "b").string()});
  }
  // Undoes the setup in reverse: the asset folders are unregistered before their files go, and the
  // base fixture ends last.
  void TearDown() override {
    setAssetDirs({});
    fs::remove_all(root);
    EngineTest::TearDown();
  }
  // Writes a plain picture with all four channel bytes at 200; 40 x 20 takes 3200 bytes. It
  // returns void because ASSERT_TRUE leaves the function with a bare return.
  static void writePng(const fs::path& path, int w, int h) {
    Image image{w, h, std::vector<uint8_t>(size_t(w * h * 4), 200)};
    ASSERT_TRUE(savePngRgba(path.string(), image));
  }
  // Counts the log lines that contain the name anywhere, so a test can ask for one line per file
  // without fixing its wording.
  int logsNaming(const std::string& file) const {
    int n = 0;
    for (const auto& line : logs) n += line.find(file) != std::string::npos;
    return n;
  }

  fs::path root;
};

TEST_F(SpriteTest, ASpriteTakesItsPicturesSizeFromTheFirstAssetDirectoryHoldingIt) {
  RefPtr<Sprite> car = Sprite::create("car.png");
  EXPECT_EQ(car->contentSize(), Size(40, 20));
  EXPECT_EQ(car->imageFile(), "car.png");
  EXPECT_EQ(car->anchorPoint(), Vec2(0.5f, 0.5f));
  // Must come before the pixels() call below, which needs the decoded picture.
  EXPECT_FALSE(car->texture()->hasPixelsLoaded());  // the size comes from the header alone
  EXPECT_EQ(car->texture()->pixels().width, 40);

  RefPtr<Sprite> again = Sprite::create("car.png");
  EXPECT_EQ(again->texture(), car->texture());  // cached by name

  car->setImage("wheel.png");
  EXPECT_EQ(car->contentSize(), Size(16, 12));
  EXPECT_EQ(car->imageFile(), "wheel.png");

  RefPtr<Sprite> copy = Sprite::createWithTexture(car->texture());
  EXPECT_EQ(copy->imageFile(), "wheel.png");
  // The size comes from the given rectangle, 8 x 6, not from the 16 x 12 texture.
  RefPtr<Sprite> part = Sprite::createWithTexture(car->texture(), {0, 0, 8, 6});
  EXPECT_EQ(part->contentSize(), Size(8, 6));
}

TEST_F(SpriteTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndOneLogLinePerFile) {
  for (const char* file : {"nowhere.png", "broken.png"}) {
    SCOPED_TRACE(file);
    RefPtr<Sprite> s = Sprite::create(file);
    RefPtr<Sprite> t = Sprite::create(file);
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), Size(0, 0));
    EXPECT_EQ(s->imageFile(), file);
    EXPECT_TRUE(s->boundingBox().isEmpty());
    EXPECT_EQ(logsNaming(file), 1);
  }
  // Changing a good sprite to a missing picture empties it as well.
  RefPtr<Sprite> s = Sprite::create("car.png");
  // Starts from a sprite that already has a 40 x 20 picture, so a failed change that kept the old
  // size would show here.
  s->setImage("gone.png");
  EXPECT_EQ(s->contentSize(), Size(0, 0));
  EXPECT_EQ(logsNaming("gone.png"), 1);
}

// Each way a picture fails says which, once per picture, naming the file and where the game
// looked, so a broken install is told from the log alone.
TEST_F(SpriteTest, EachFailureToLoadAPictureSaysWhatIsWrongWithIt) {
  const std::string a = (root / "a").string(), b = (root / "b").string();
  fs::create_directory(root / "a" / "folder.png");
  // Opening a pipe that has no writer blocks, so a loader that opened this one plainly for reading
  // would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((root / "b" / "fifo.png").c_str(), 0600), 0);
  std::ofstream(root / "b" / "empty.png");
  writePng(root / "b" / "good.png", 64, 64);
  std::ifstream in(root / "b" / "good.png", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), {});
  // A PNG has an 8-byte signature, then 8 bytes of chunk length and type, then width and height of
  // 4 bytes each. Twenty bytes therefore hold the width but none of the height.
  std::ofstream(root / "b" / "cut.png", std::ios::binary) << good.substr(0, 20);
  std::string huge = good;
  // Overwrites width and height, big-endian at bytes 16 to 23: 0x1388 is 5000. The explicit length
  // 8 is needed because the text starts with a zero byte. The header's checksum is left unchanged,
  // and the expected line still speaks of the size.
  huge.replace(16, 8, std::string("\0\0\x13\x88\0\0\x13\x88", 8));  // 5000 x 5000
  std::ofstream(root / "b" / "huge.png", std::ios::binary) << huge;
  // Drops the 12-byte end chunk and the last four bytes of the chunk before it, leaving the header
  // intact.
  std::ofstream(root / "b" / "liar.png", std::ios::binary) << good.substr(0, good.size() - 16);

  const struct {
    const char* file;
    std::string line;
  } cases[] = {
      {"nowhere.png", "cannot load image \"nowhere.png\": missing (looked in the asset folders " +
                          a + "/, " + b + "/)"},
      {"folder.png",
       "cannot load image \"folder.png\": " + a + "/folder.png is not a regular file"},
      {"fifo.png", "cannot load image \"fifo.png\": " + b + "/fifo.png is not a regular file"},
      {"empty.png", "cannot load image \"empty.png\": " + b + "/empty.png is empty"},
      {"broken.png", "cannot load image \"broken.png\": " + b + "/broken.png is not a PNG"},
      {"cut.png", "cannot load image \"cut.png\": " + b + "/cut.png is cut short before its size"},
      {"huge.png", "cannot load image \"huge.png\": " + b +
                       "/huge.png claims 5000x5000 pixels (at most 4096x4096)"},
      // Its header is whole: the size is known, and its pixels fail when first decoded.
      {"liar.png", "cannot decode image \"liar.png\": " + b +
                       "/liar.png does not hold the 64x64 pixels its header claims (damaged or "
                       "cut short)"},
  };
  // Each case starts with an empty log and loads its picture twice. Comparing the whole log with a
  // single line proves both the wording and that the second attempt adds nothing. Only a picture
  // with a readable header gets a texture, so pixels() is called just for those.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    logs.clear();
    for (int twice = 0; twice < 2; ++twice) {
      RefPtr<Sprite> s = Sprite::create(c.file);
      if (s->texture()) s->texture()->pixels();
    }
    EXPECT_EQ(logs, std::vector<std::string>{c.line});
  }
}

TEST_F(SpriteTest, MirroringKeepsTheBoxWhereItIs) {
  RefPtr<Sprite> s = Sprite::create("car.png");
  s->setPosition(100, 100);
  // With the anchor at the centre, the 40 x 20 picture at (100, 100) covers x 80 to 120 and y 90
  // to 110, and flipping must not shift that.
  Rect before = s->boundingBox();
  s->setFlipX(true);
  EXPECT_TRUE(s->flipX());
  EXPECT_EQ(s->boundingBox(), before);
  s->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcColor});
  EXPECT_EQ(s->blendFunc().dst, BlendFactor::OneMinusSrcColor);
}

TEST_F(SpriteTest, FilesAreFoundByAssetNameOrFullPathAndRead) {
  EXPECT_EQ(fullPathForAsset("wheel.png"), (root / "b" / "wheel.png").string());
  EXPECT_EQ(fullPathForAsset("car.png"), (root / "a" / "car.png").string());
  EXPECT_EQ(fullPathForAsset("nothing.png"), "");
  EXPECT_TRUE(fileExists((root / "b" / "broken.png").string()));
  EXPECT_FALSE(fileExists((root / "a").string()));  // a directory is not a file
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFile("broken.png", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "not a picture");
  EXPECT_FALSE(readFile("nothing.png", bytes));
  // The buffer still held the 13 bytes of the previous read, so a failed read has to clear it.
  EXPECT_TRUE(bytes.empty());
}

TEST_F(SpriteTest, TheWritableDirectoryFollowsXdgAndCanBeOverridden) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned. The
  // pointer itself is later used only to tell an unset variable from an empty one.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
  setWritableDir("");
  EXPECT_EQ(writableDir(), (root / "xdg" / "brimwash").string() + "/");
  EXPECT_TRUE(fs::is_directory(root / "xdg" / "brimwash"));
  setWritableDir((root / "mine").string());
  EXPECT_EQ(writableDir(), (root / "mine").string() + "/");
  // One that cannot be made says why.
  const std::string underAFile = (root / "b" / "broken.png" / "data").string() + "/";
  // broken.png is a regular file, so no folder can be created beneath it, and the system's reason
  // is "Not a directory".
  setWritableDir(underAFile);
  writableDir();
  EXPECT_EQ(logs, std::vector<std::string>{"cannot create the writable directory " + underAFile +
                                           ": Not a directory"});
  // Both settings belong to the whole process, so the override and the environment variable are
  // put back for the tests that follow.
  setWritableDir("");
  if (oldXdg)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace bw
