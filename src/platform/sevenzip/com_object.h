#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/sevenzip/com_abi.h"

namespace vantrel::sevenzip {

// Base of the objects we hand to the library. Their lifetime is ours, not the
// reference count's: an owner keeps each one alive for as long as the library
// may hold it (the input stream until the archive is released, the callbacks
// for the call they are passed to), so the count is kept only to answer
// AddRef and Release truthfully. The library may call from its worker threads,
// hence the atomic count.
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HResult QueryInterface(const Guid& iid, void** object) noexcept final {
    if (object == nullptr) return kInvalidPointer;
    *object = Find<Interfaces...>(iid);
    if (*object == nullptr) return kNoInterface;
    AddRef();
    return kOk;
  }
  std::uint32_t AddRef() noexcept final { return ++references_; }
  std::uint32_t Release() noexcept final { return --references_; }

 protected:
  ~ComObject() = default;

 private:
  // The first listed interface that answers to `iid` also stands for IUnknown;
  // the casts adjust the pointer to that interface's part of the object.
  template <class First, class... Rest>
  void* Find(const Guid& iid) {
    if (First::Answers(iid)) return static_cast<First*>(this);
    if constexpr (sizeof...(Rest) > 0) {
      return Find<Rest...>(iid);
    } else {
      return nullptr;
    }
  }

  std::atomic<std::uint32_t> references_{0};
};

// Holds one reference to an object the library created, and releases it.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~ComPtr() { Reset(); }

  void Reset() {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }
  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Where a creating call stores a reference that this pointer then owns.
  void** Receive() {
    Reset();
    return reinterpret_cast<void**>(&object_);
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace vantrel::sevenzip
