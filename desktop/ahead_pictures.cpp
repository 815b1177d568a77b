/*
 * Walks the node tree for textures without pixels, sorts the finds by size, then lets the calling
 * thread and up to three helpers take them from one shared counter. The list is complete before
 * the first helper starts and does not grow afterwards, so references into it stay valid. All
 * helpers are joined before a texture receives its pixels.
 */
#include "desktop/ahead_pictures.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/sprite.h"
#include "engine/image/png.h"

namespace brimwash {
namespace {

// A picture of the first frame to decode ahead, and what it decoded to.
struct AheadPicture {
  bw::Texture* texture;
  std::string path;
  bw::Image image;
  bool decoded = false;
};

void collectUndecoded(bw::Node& node, std::vector<AheadPicture>& out) {
  if (auto* sprite = dynamic_cast<bw::Sprite*>(&node); sprite && sprite->texture()) {
    bw::Texture* texture = sprite->texture();
    // Several sprites may share a texture; listing it twice would decode the same picture twice.
    const bool listed = std::any_of(out.begin(), out.end(),
                                    [texture](const AheadPicture& p) { return p.texture == texture; });
    if (!texture->hasPixelsLoaded() && !listed) {
      std::string path = bw::fullPathForAsset(texture->name());
      if (!path.empty()) out.push_back({texture, std::move(path), {}});
    }
  }
  for (const bw::RefPtr<bw::Node>& child : node.children()) collectUndecoded(*child, out);
}

}  // namespace

void decodePicturesAhead(bw::Node& root) {
  std::vector<AheadPicture> pictures;
  collectUndecoded(root, pictures);
  if (pictures.size() < 2) return;
  // Largest area first, so that a big picture is not begun last while the other threads have run
  // out of work.
  std::sort(pictures.begin(), pictures.end(), [](const AheadPicture& a, const AheadPicture& b) {
    return a.texture->width() * a.texture->height() > b.texture->width() * b.texture->height();
  });
  // Each increment hands out a different index, so no two threads write the same entry.
  std::atomic<size_t> next{0};
  auto decodeSome = [&] {
    for (size_t i = next++; i < pictures.size(); i = next++)
      pictures[i].decoded = bw::decodePng(pictures[i].path, pictures[i].image);
  };
  // hardware_concurrency may return 0, which the clamp raises to 1, giving no helpers. With 8
  // cores and 3 pictures it is min(2, 4 - 1) = 2 helpers beside this thread.
  const size_t helpers = std::min<size_t>(pictures.size() - 1,
                                          std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1);
  std::vector<std::thread> threads;
  try {
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(decodeSome);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one decode the rest.
  }
  decodeSome();
  for (std::thread& thread : threads) thread.join();
  for (AheadPicture& picture : pictures) {
    // An image whose size differs from its texture's is dropped.
    const bool sameSize = picture.image.width == picture.texture->width() &&
                          picture.image.height == picture.texture->height();
    if (picture.decoded && sameSize) picture.texture->setPixels(std::move(picture.image));
  }
}

}  // namespace brimwash
