#pragma once
// Intrusive reference counting. Everything the tree or a list holds (nodes, actions, listeners,
// textures) derives from RefCounted and is held by RefPtr. A new object starts with no owner; the
// first RefPtr to it takes ownership, and it is deleted when the last one lets go. Raw pointers
// are fine for things a screen knows are in its tree (member pointers to its sprites). A member
// that may leave the tree on its own (a dragged copy that removes itself, a popup) is kept in a
// WeakRef, which reads null once the object is gone; one the screen must keep using after it has
// left is kept in a RefPtr.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace bw {

// What a WeakRef reads to know whether its object still lives. The object and each of its weak
// handles hold it; the last one to let go frees it.
class WeakFlag {
 public:
  bool alive = true;
  void hold() { ++holders_; }
  // Out of line, so the compiler does not follow one handle's drop into the next and warn of a
  // use after the free it cannot prove never happens.
  void drop();

 private:
  uint32_t holders_ = 1;  // the object's own hold
};

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain() const { ++refs_; }
  void release() const {
    if (--refs_ != 0) return;
    // Weak handles read null from here on, also while the destructors run.
    if (weak_) weak_->alive = false;
    delete this;
  }
  // Number of RefPtrs (and manual retains) currently holding the object.
  uint32_t referenceCount() const { return refs_; }

  // The flag weak handles share, made on first use.
  WeakFlag* weakFlag() const {
    if (!weak_) weak_ = new WeakFlag;
    return weak_;
  }

 protected:
  virtual ~RefCounted() {
    if (!weak_) return;
    weak_->alive = false;
    weak_->drop();
  }

 private:
  mutable uint32_t refs_ = 0;
  mutable WeakFlag* weak_ = nullptr;
};

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  template <typename U>
  RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
  ~RefPtr() {
    if (p_) p_->release();
  }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // Gives up ownership without releasing; the caller now holds the reference.
  T* detach() { return std::exchange(p_, nullptr); }

  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }
  friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// A handle that does not own its object and reads null once the object is gone, so it never
// dangles. Use it for a member that may leave the tree and be freed while the screen lives:
//
//   bw::WeakRef<bw::Sprite> draggedCopy;   // the copy removes itself when its flight ends
//   ...
//   if (bw::Sprite* copy = draggedCopy.get()) copy->setPosition(touchPoint);
//
// Single-threaded, as the tree is.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* p) : p_(p), flag_(p ? p->weakFlag() : nullptr) {
    if (flag_) flag_->hold();
  }
  template <typename U>
  WeakRef(const RefPtr<U>& p) : WeakRef(static_cast<T*>(p.get())) {}
  WeakRef(const WeakRef& o) : p_(o.p_), flag_(o.flag_) {
    if (flag_) flag_->hold();
  }
  WeakRef(WeakRef&& o) noexcept
      : p_(std::exchange(o.p_, nullptr)), flag_(std::exchange(o.flag_, nullptr)) {}
  ~WeakRef() {
    if (flag_) flag_->drop();
  }
  WeakRef& operator=(WeakRef o) noexcept {
    std::swap(p_, o.p_);
    std::swap(flag_, o.flag_);
    return *this;
  }

  // The object, or null once it is gone.
  T* get() const { return flag_ && flag_->alive ? p_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // A strong handle, to keep the object alive across a call that may free it.
  RefPtr<T> lock() const { return RefPtr<T>(get()); }

 private:
  T* p_ = nullptr;
  WeakFlag* flag_ = nullptr;
};

// Makes a new T owned by the returned handle.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace bw
