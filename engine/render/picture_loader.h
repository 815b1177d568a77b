#pragma once
// The picture loader: gets the pictures of a screen about to start ready before its first frame.
//
// A screen that knows which one follows it (the loading screen, a menu) asks for that screen's
// pictures by name. Then:
//   1. the pictures' headers are read at once (the texture store's textures, logged once if
//      missing, as a screen's own load would be);
//   2. a worker thread decodes, measures and premultiplies each file into plain images that no
//      engine object sees (the web build has no threads: there a few are decoded per frame);
//   3. each frame, after the scene change and before drawing, finished pictures are handed to
//      their textures and at most kUploadsPerFrame of them uploaded through the active draw pass;
//   4. the pictures stay held, and their uploads outlive the sweep of a scene change, until the
//      screen they were asked for has started and is left again. Reaching any other screen
//      first drops them at once, and so does a fresh engine (the texture store's clear); asking
//      for others meanwhile frees those no sprite shows (their uploads and pixels) at once.
// A held picture wanted before the worker got to it (the screen came sooner, a canvas draws it
// while its screen is made) is decoded once: the worker's queue lets it go to whoever wants it,
// and a decode already under way is waited for.
// Nothing is done while no draw pass is active: headless runs that draw nothing decode nothing.
// The first screen of a launch, which nothing runs before, has its pictures decoded before the
// engine exists instead (decodeBeforeLaunch), while the platform makes its window.
// A picture the worker cannot decode is left to the draw pass, which decodes it and logs it once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/texture.h"

namespace bw {

class Node;

// The pictures a new scene shows that are neither decoded nor uploaded yet (a screen nobody
// asked ahead for, such as the title at launch): decoded, measured and premultiplied at once on
// up to kDecodingThreads threads, and handed to their textures, so the scene's first frame waits
// for the slowest of them rather than for their sum. Only the pictures, read from files, of
// visible sprites whose box lies partly on screen count (a page scrolled away, a popup scaled to
// nothing wait for their own first draw). The web build decodes them one after another.
// Pictures decoded before the launch are handed over first, to every sprite showing them.
inline constexpr int kDecodingThreads = 4;
void decodeSceneTogether(Node& root);

class PictureLoader {
 public:
  // Uploads made per frame while a screen waits: a large picture costs a few milliseconds.
  static constexpr int kUploadsPerFrame = 2;

  static PictureLoader& instance();
  ~PictureLoader();

  // Gets the pictures `names` ready for the screen whose class is `screen`, from now on, while
  // the running screen shows. Drops what an earlier call held.
  void prefetch(const std::string& screen, const std::vector<std::string>& names);
  // `pictures` are wanted now, by a new scene or a draw, which decodes them itself rather than
  // wait for the worker: those still queued leave its queue, the one it is decoding is waited for
  // and taken with any it has finished, and `pictures` keeps only those still to decode.
  void claim(std::vector<Texture*>& pictures);
  // Waits until every picture asked for is decoded (tests and benchmarks, whose frames come
  // faster than real time); the frames after still hand them over and upload them.
  void finishDecoding();

  // Starts decoding the first screen's pictures (`names`, files in `assetsDir`) on up to
  // kDecodingThreads threads before the engine is made, so that the window and its GL context
  // are made meanwhile and the first frame only uploads: the first decodeSceneTogether() takes
  // them (a file the launch finds elsewhere is not taken) and forgets the rest. Drops an
  // earlier batch nobody took. The web build, without threads, does nothing here.
  void decodeBeforeLaunch(const std::string& assetsDir, const std::vector<std::string>& names);
  // How many pictures decoded before the launch are waiting to be taken: for tests.
  size_t decodedBeforeLaunchCount() const { return early_.size(); }
  // Drops every picture held and every decode not yet done (waits for the worker's current one).
  void drop();
  // On by default. Off, prefetch() and decodeSceneTogether() do nothing, and every picture is
  // decoded and premultiplied by the frame that first draws it (a benchmark's side without them).
  void setDecodingAhead(bool on) { decodingAhead_ = on; }
  bool decodingAhead() const { return decodingAhead_; }

  // What is held for the screen asked for, and how far it got: for tests and benchmarks.
  const std::string& screen() const { return screen_; }
  size_t heldCount() const { return held_.size(); }
  size_t uploadedCount() const { return uploaded_; }
  // Whether every held picture has been decoded and handed over.
  bool isDone() const;

 private:
  struct Job {
    size_t index;  // into held_
    std::string path;
  };
  struct Done {
    size_t index;
    Texture::Decoded decoded;
  };

  // The frame's work: follows the scene changes, takes finished pictures, uploads a few.
  void step();
  void takeFinished();

  void uploadSome(int budget);
  void startWorker();
  void stopWorker();
  void work();
  void decodeOneHere();
  void forgetEverything();
  void hold(const std::string& screen, const std::vector<std::string>& names);
  // The pictures of `before` not asked for again that no sprite shows lose their uploads and
  // decoded pixels now, not at the next scene change: paging through vehicles would pile them up.
  void letGo(const std::vector<RefPtr<Texture>>& before);
  friend void decodeSceneTogether(Node& root);
  void takeDecodedBeforeLaunch(Node& root);
  void joinEarlyDecoding();

  bool decodingAhead_ = true;
  std::string screen_;
  std::vector<RefPtr<Texture>> held_;
  std::vector<RefPtr<Texture>> toUpload_;  // handed over, not uploaded yet
  size_t jobCount_ = 0;
  size_t handedOver_ = 0;
  size_t uploaded_ = 0;
  const void* askedDuring_ = nullptr;  // the running scene when asked; compared only
  const void* arrivedAt_ = nullptr;    // the screen asked for, once it runs; compared only
  uint64_t storeGeneration_ = 0;
  int observer_ = -1;  // the stage's frame observer, while anything is held

  // Shared with the worker, under mutex_. The worker takes jobs until none is left, then ends.
  std::mutex mutex_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  std::optional<size_t> decoding_;  // the job the worker is on
  std::condition_variable finished_;
  bool stopping_ = false;
  std::thread worker_;

  // The pictures decoded before the launch, until the first scene's first frame takes them.
  struct Early {
    std::string name;
    std::string path;
    Texture::Decoded decoded;
  };
  std::vector<Early> early_;
  std::vector<std::thread> earlyThreads_;
  std::atomic<size_t> earlyNext_{0};
};

}  // namespace bw
