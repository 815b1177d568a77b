#pragma once
// Intrusive reference counting. Everything the tree or a list holds (nodes, actions, listeners,
// textures) derives from RefCounted and is held by RefPtr. A new object starts with no owner; the
// first RefPtr to it takes ownership, and it is deleted when the last one lets go. Raw pointers
// are fine for things a screen knows are in its tree (member pointers to its sprites); anything
// that may leave the tree and still be used is kept in a RefPtr.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace bw {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain() const { ++refs_; }
  void release() const {
    if (--refs_ == 0) delete this;
  }
  // Number of RefPtrs (and manual retains) currently holding the object.
  uint32_t referenceCount() const { return refs_; }

 protected:
  virtual ~RefCounted() = default;

 private:
  mutable uint32_t refs_ = 0;
};

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  template <typename U>
  RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
  ~RefPtr() { if (p_) p_->release(); }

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

// Makes a new T owned by the returned handle.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace bw
