/*
 * Decodes pictures on other threads so that frames need not wait for them, then has the draw pass
 * upload them a few per frame. Names given to prefetch become jobs for one worker, whose results
 * wait under a mutex until step, run as a frame observer, moves them into their textures.
 * decodeSceneTogether prepares a whole scene at once: it takes what was decoded early, claims what
 * the worker has, and decodes the rest on several threads. Decoding threads see only paths and
 * results; textures are changed on the calling thread. The web build works through the same queues
 * without threads.
 */
#include "engine/render/picture_loader.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/render/draw_pass.h"

namespace bw {
namespace {

// Pixels in either form, or an upload by a pass, mean there is nothing left to decode.
bool needsDecoding(const Texture& texture) {
  return !texture.hasPixelsLoaded() && texture.premultipliedPixels() == nullptr &&
         texture.uploadedBy == nullptr;
}

// Whether any of the node's box lies in the visible world (a box of no area never does).
bool onScreen(const Node& node) {
  const Size size = node.contentSize();
  const Vec2 corners[] = {node.localToWorld({0, 0}), node.localToWorld({size.width, 0}),
                          node.localToWorld({size.width, size.height}),
                          node.localToWorld({0, size.height})};
  // The corners are already in world points, so a rotated node is judged by its upright bounding
  // box, which may reach the view where the node itself does not.
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const Stage& stage = Stage::instance();
  const Vec2 low = stage.visibleBottomLeft();
  const Size seen = stage.visibleSize();
  return minX < maxX && minY < maxY && maxX > low.x && minX < low.x + seen.width && maxY > low.y &&
         minY < low.y + seen.height;
}

// The pictures the first frame will draw: visible sprites' on screen, not decoded yet.
void collectUndecoded(Node& node, std::vector<Texture*>& out) {
  // An invisible node ends the walk for its subtree; one merely off screen does not, as its
  // children may lie elsewhere.
  if (!node.isVisible()) return;
  if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
    Texture* texture = sprite->texture();
    if (texture != nullptr && needsDecoding(*texture) && onScreen(node) &&
        std::find(out.begin(), out.end(), texture) == out.end())
      out.push_back(texture);
  }
  for (const RefPtr<Node>& child : node.children()) collectUndecoded(*child, out);
}

// Every sprite's picture not decoded yet, shown or not (a title popping in from nothing).
void collectAllUndecoded(Node& node, std::vector<Texture*>& out) {
  if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
    Texture* texture = sprite->texture();
    if (texture != nullptr && needsDecoding(*texture)) out.push_back(texture);
  }
  for (const RefPtr<Node>& child : node.children()) collectAllUndecoded(*child, out);
}

}  // namespace

void decodeSceneTogether(Node& root) {
  PictureLoader& loader = PictureLoader::instance();
  if (!loader.decodingAhead()) return;
  // Comes before the collecting, so that pictures decoded early no longer count as undecoded.
  loader.takeDecodedBeforeLaunch(root);
  std::vector<Texture*> pictures;
  collectUndecoded(root, pictures);
  // May shorten the list, so the paths and results below, matched to it by index, are made
  // afterwards.
  loader.claim(pictures);
  std::vector<std::string> paths;
  for (Texture* texture : pictures) paths.push_back(fullPathForAsset(texture->name()));
  // Sized before the threads start: each index from `next` goes to one thread, which writes that
  // element alone, so no lock is needed.
  std::vector<Texture::Decoded> decoded(pictures.size());
  std::atomic<size_t> next{0};
  auto decodeSome = [&] {
    for (size_t i = next++; i < paths.size(); i = next++)
      if (!paths[i].empty()) decoded[i] = Texture::decodeAhead(paths[i]);
  };
#ifdef __EMSCRIPTEN__
  decodeSome();
#else
  std::vector<std::thread> helpers;
  // This thread decodes too, hence the minus one: three pictures with at least three threads
  // allowed give two helpers. Without the size check, no pictures would give 0 - 1, which wraps to
  // a huge unsigned count.
  const size_t helperCount = pictures.size() > 1
                                 ? std::min<size_t>(kDecodingThreads, pictures.size()) - 1
                                 : 0;
  for (size_t i = 0; i < helperCount; ++i) helpers.emplace_back(decodeSome);
  decodeSome();  // this thread is one of them
  for (std::thread& helper : helpers) helper.join();
#endif
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i]->takeDecoded(std::move(decoded[i]));
}

PictureLoader& PictureLoader::instance() {
  static PictureLoader loader;
  return loader;
}

// Both kinds of thread use members of the loader, and destroying a std::thread that is still
// joinable ends the program.
PictureLoader::~PictureLoader() {
  stopWorker();
  joinEarlyDecoding();
}

void PictureLoader::takeDecodedBeforeLaunch(Node& root) {
  if (early_.empty()) return;
  joinEarlyDecoding();
  std::vector<Texture*> textures;
  collectAllUndecoded(root, textures);
  for (Texture* texture : textures) {
    for (Early& picture : early_) {
      if (picture.name != texture->name() || picture.decoded.premultiplied.rgba.empty()) continue;
      // The early decode built its path from a directory it was given; if the asset now resolves
      // to another file, those pixels are not used.
      if (picture.path == fullPathForAsset(picture.name))
        texture->takeDecoded(std::move(picture.decoded));
      break;
    }
  }
  early_.clear();
}

// The order matters: `before` keeps the old textures referenced while drop clears their
// keepUploaded flags, hold sets the flag again on those still wanted, and letGo frees from the
// rest what nobody else holds.
void PictureLoader::prefetch(const std::string& screen, const std::vector<std::string>& names) {
  const std::vector<RefPtr<Texture>> before = held_;
  drop();
  hold(screen, names);
  letGo(before);
}

void PictureLoader::hold(const std::string& screen, const std::vector<std::string>& names) {
  if (!decodingAhead_ || !DrawPass::hasActive()) return;
  TextureStore& store = TextureStore::instance();
  storeGeneration_ = store.generation();
  screen_ = screen;
  askedDuring_ = Stage::instance().runningScene();
  for (const std::string& name : names) {
    RefPtr<Texture> texture = store.get(name);
    if (!texture || texture->keepUploaded) continue;  // missing (logged), or named twice
    texture->keepUploaded = true;
    held_.push_back(texture);
    std::string path = needsDecoding(*texture) ? fullPathForAsset(name) : std::string();
    // A job names its picture by position in held_, so held_ may grow but must not be reordered or
    // shortened while jobs or results are pending.
    if (!path.empty()) jobs_.push_back(Job{held_.size() - 1, std::move(path)});
    // Decoded for an earlier call (the screen asked for again, with more) and not up yet.
    else if (texture->premultipliedPixels() != nullptr)
      toUpload_.push_back(texture);
  }
  // Counted before the worker starts, since it takes jobs off the queue at once.
  jobCount_ = jobs_.size();
  if (held_.empty()) return;
  startWorker();
  observer_ = Stage::instance().addFrameObserver([this] { step(); });
}

void PictureLoader::letGo(const std::vector<RefPtr<Texture>>& before) {
  DrawPass* pass = DrawPass::hasActive() ? &DrawPass::active() : nullptr;
  for (const RefPtr<Texture>& texture : before) {
    if (texture->keepUploaded) continue;  // asked for again
    const bool uploadedHere = pass != nullptr && texture->uploadedBy == pass;
    // Nothing but the store, `before` and the pass's record of the upload holds it: no sprite
    // shows it, not even one of a screen being made.
    const uint32_t holders = 2 + (uploadedHere ? 1 : 0);
    // An uploaded picture has three holders: the store, `before` and the upload record. A sprite
    // showing it makes four, and it is left alone.
    if (texture->referenceCount() != holders) continue;
    if (uploadedHere) pass->releaseUpload(*texture);
    texture->releasePixels();
  }
}

void PictureLoader::drop() {
  // After a fresh engine the stage has no observer of ours any more, and its ids start again.
  if (observer_ >= 0 && TextureStore::instance().generation() == storeGeneration_)
    Stage::instance().removeFrameObserver(observer_);
  forgetEverything();
}

// Stopping the worker comes first: it also clears the jobs and results, whose indexes would mean
// nothing once held_ is empty.
void PictureLoader::forgetEverything() {
  stopWorker();
  for (const RefPtr<Texture>& texture : held_) texture->keepUploaded = false;
  held_.clear();
  toUpload_.clear();
  screen_.clear();
  askedDuring_ = arrivedAt_ = nullptr;
  observer_ = -1;
  jobCount_ = handedOver_ = uploaded_ = 0;
}

// Counts jobs handed over, including failed and claimed ones, so uploads may still be waiting.
// With nothing asked for it is true, as 0 == 0.
bool PictureLoader::isDone() const { return handedOver_ == jobCount_; }

void PictureLoader::step() {
  if (TextureStore::instance().generation() != storeGeneration_) {
    forgetEverything();
    return;
  }
  const Scene* running = Stage::instance().runningScene();
  // Work goes on while the asking scene runs and through the first scene after it, if that has the
  // name asked for. Asked in A for B: A, then B continue; C instead of B, or any other scene after
  // B, drops everything.
  if (running != askedDuring_ && running != arrivedAt_) {
    if (arrivedAt_ != nullptr || sceneNameOf(running) != screen_) {
      drop();  // the screen asked for is over, or another came first
      return;
    }
    arrivedAt_ = running;
    askedDuring_ = nullptr;  // gone now: a later scene may take its address
  }
#ifdef __EMSCRIPTEN__
  decodeOneHere();
#endif
  // Taken before uploading, so a picture that has just finished can go up in the same frame.
  takeFinished();
  uploadSome(kUploadsPerFrame);
}

void PictureLoader::claim(std::vector<Texture*>& pictures) {
  if (held_.empty()) return;
  auto wanted = [&](size_t index) {
    return std::find(pictures.begin(), pictures.end(), held_[index].get()) != pictures.end();
  };
  {
    std::unique_lock<std::mutex> lock(mutex_);
    const size_t before = jobs_.size();
    auto isWanted = [&](const Job& job) { return wanted(job.index); };
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), isWanted), jobs_.end());
    // Keeps isDone reachable: with five jobs of which two are claimed, the worker hands over three
    // and these two are added here.
    handedOver_ += before - jobs_.size();  // whoever wants them decodes them
    // The wait releases the mutex so the worker can finish. It clears decoding_ and stores its
    // result under one lock, so the picture is in done_ when the wait ends; no later job can be a
    // wanted one, as those were just removed.
    finished_.wait(lock, [&] { return !decoding_ || !wanted(*decoding_); });
  }
  // Outside the block above because takeFinished locks the same mutex, which cannot be locked
  // twice by one thread.
  takeFinished();
  pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                [](const Texture* texture) { return !needsDecoding(*texture); }),
                 pictures.end());
}

void PictureLoader::takeFinished() {
  std::vector<Done> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping keeps the lock short, so the worker is not held up while textures take their
    // pixels.
    done.swap(done_);
  }
  for (Done& picture : done) {
    ++handedOver_;
    RefPtr<Texture>& texture = held_[picture.index];
    // Drawn meanwhile, or broken: the draw pass has it or decodes it itself.
    if (texture->takeDecoded(std::move(picture.decoded))) toUpload_.push_back(texture);
  }
}

void PictureLoader::uploadSome(int budget) {
  if (!DrawPass::hasActive()) return;
  DrawPass& pass = DrawPass::active();
  while (budget > 0 && !toUpload_.empty()) {
    RefPtr<Texture> texture = std::move(toUpload_.front());
    toUpload_.erase(toUpload_.begin());
    // Skipping costs no budget: with a budget of two and a queue of one drawn and three undrawn
    // pictures, two still go up and one waits.
    if (texture->premultipliedPixels() == nullptr) continue;  // drawn already
    pass.textureFor(*texture);
    ++uploaded_;
    --budget;
  }
}

// The web build has no threads: its pictures are decoded on the main thread, one a frame.
#ifdef __EMSCRIPTEN__
void PictureLoader::startWorker() {}
void PictureLoader::stopWorker() {
  jobs_.clear();
  done_.clear();
}
void PictureLoader::work() {}
void PictureLoader::finishDecoding() {
  while (!jobs_.empty()) decodeOneHere();
}
void PictureLoader::decodeBeforeLaunch(const std::string&, const std::vector<std::string>&) {}
void PictureLoader::joinEarlyDecoding() {}
// Fills done_ just as the worker would, so takeFinished serves both builds.
void PictureLoader::decodeOneHere() {
  if (jobs_.empty()) return;
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  done_.push_back(Done{job.index, Texture::decodeAhead(job.path)});
}
#else
// The previous worker must have been joined, as drop does through stopWorker: assigning over a
// joinable thread ends the program.
void PictureLoader::startWorker() {
  if (!jobs_.empty()) worker_ = std::thread([this] { work(); });
}

// Unlike stopWorker, this discards nothing: the remaining jobs are decoded and their results stay
// in done_ for takeFinished.
void PictureLoader::finishDecoding() {
  if (worker_.joinable()) worker_.join();  // it ends once no job is left
  joinEarlyDecoding();
}

namespace {
std::string fileIn(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

void PictureLoader::decodeBeforeLaunch(const std::string& assetsDir,
                                       const std::vector<std::string>& names) {
  // Earlier threads write into early_, so they are joined before it is cleared and refilled. It
  // must also keep its size while the new ones run.
  joinEarlyDecoding();
  early_.clear();
  if (!decodingAhead_ || assetsDir.empty()) return;
  for (const std::string& name : names) early_.push_back(Early{name, fileIn(assetsDir, name), {}});
  earlyNext_ = 0;
  auto decodeSome = [this] {
    for (size_t i = earlyNext_++; i < early_.size(); i = earlyNext_++)
      early_[i].decoded = Texture::decodeAhead(early_[i].path);
  };
  const size_t threads = std::min<size_t>(kDecodingThreads, early_.size());
  for (size_t i = 0; i < threads; ++i) earlyThreads_.emplace_back(decodeSome);
}

void PictureLoader::joinEarlyDecoding() {
  for (std::thread& thread : earlyThreads_) thread.join();
  earlyThreads_.clear();
}

// Waits for at most the decode in progress: the worker sees stopping_ under the lock, drops that
// result and takes no further job. After the join the queues need no lock, and the flag is reset
// for the next worker.
void PictureLoader::stopWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (worker_.joinable()) worker_.join();
  jobs_.clear();
  done_.clear();
  decoding_.reset();
  stopping_ = false;
}

void PictureLoader::work() {
  for (;;) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_ || jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Set under the same lock as the pop, so claim finds a picture either still queued or being
      // decoded, with no gap between.
      decoding_ = job.index;
    }
    Done picture{job.index, Texture::decodeAhead(job.path)};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      decoding_.reset();
      if (!stopping_) done_.push_back(std::move(picture));
    }
    finished_.notify_all();
  }
}

void PictureLoader::decodeOneHere() {}
#endif

}  // namespace bw
