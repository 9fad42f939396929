/*
 * Loads a client library by path and turns its error statuses into FbError. Load finds the
 * library's entry point by name and keeps one ClientLibrary per path in a map that lives as long
 * as the process. A Status borrows such an object to obtain its vector and to format error text,
 * so it must not outlive it.
 */
#include "platform/firebird/client_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <vector>

namespace vantrel::fb {

using Firebird::IMaster;
using Firebird::IStatus;

ClientLibrary::ClientLibrary(std::string path, IMaster* master)
    : path_(std::move(path)),
      master_(master),
      provider_(master->getDispatcher()),
      util_(master->getUtilInterface()) {}

std::shared_ptr<const ClientLibrary> ClientLibrary::Load(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const ClientLibrary>> loaded;
  // Held during the load too, so two threads asking for one path cannot both load it.
  std::lock_guard lock(mutex);
  if (auto found = loaded.find(path); found != loaded.end()) return found->second;

  if (path.empty()) throw FbError("The Firebird client library is not named.");
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    throw FbError("The Firebird client library \"" + path + "\" cannot be loaded: " +
                  (reason != nullptr ? reason : "unknown reason"));
  }
  using GetMaster = IMaster* (*)();
  auto get_master = reinterpret_cast<GetMaster>(dlsym(handle, "fb_get_master_interface"));
  IMaster* master = get_master != nullptr ? get_master() : nullptr;
  if (master == nullptr) {
    dlclose(handle);
    throw FbError("\"" + path + "\" is not a Firebird client library.");
  }
  auto client = std::make_shared<const ClientLibrary>(path, master);
  // Only a success is remembered, so a path that failed is tried afresh on the next call.
  loaded.emplace(path, client);
  return client;
}

std::string ClientLibrary::FormatStatus(IStatus* status) const {
  std::vector<char> buffer(1024);
  for (;;) {
    const unsigned length = util_->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size()), status);
    // The text fills the buffer only when it may have been cut short.
    if (length + 1 < buffer.size()) return std::string(buffer.data(), length);
    // The sizes run 1024, 4096, 16384, 65536; at the last one the text is returned even if cut
    // short.
    if (buffer.size() >= 65536) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 4);
  }
}

// wrapper_ is built from raw_, so raw_ must stay declared before it.
Status::Status(const ClientLibrary& client)
    : client_(client), raw_(client.Master()->getStatus()), wrapper_(raw_) {}

Status::~Status() { raw_->dispose(); }

bool Status::Failed() const { return (wrapper_.getState() & IStatus::STATE_ERRORS) != 0; }

void Status::Check() {
  if (Failed()) throw FbError(TakeErrorText());
}

std::string Status::TakeErrorText() {
  // The text is taken first, because init() clears the error it comes from.
  std::string text = client_.FormatStatus(&wrapper_);
  wrapper_.init();
  return text;
}

}  // namespace vantrel::fb
