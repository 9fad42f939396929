#pragma once

#include <firebird/Interface.h>

#include <memory>
#include <string>

#include "support/error.h"

namespace vantrel::fb {

// A failure of the database layer. For errors of the client library the message
// is the server's text as the client formats it, lines joined by "\n-".
class FbError : public VantrelError {
 public:
  using VantrelError::VantrelError;
};

// The Firebird client library, loaded from a path the caller gives. A library is
// loaded once per process and never unloaded: the client starts threads and
// registers exit handlers of its own, which must not outlive its code.
class ClientLibrary {
 public:
  // Loads (or finds already loaded) the client at `path`. Throws FbError when the
  // file cannot be loaded or is no Firebird client.
  static std::shared_ptr<const ClientLibrary> Load(const std::string& path);

  const std::string& Path() const { return path_; }
  Firebird::IMaster* Master() const { return master_; }
  Firebird::IProvider* Provider() const { return provider_; }
  Firebird::IUtil* Util() const { return util_; }

  // The client's own rendering of an error status.
  std::string FormatStatus(Firebird::IStatus* status) const;

  ClientLibrary(std::string path, Firebird::IMaster* master);

 private:
  std::string path_;
  Firebird::IMaster* master_;
  Firebird::IProvider* provider_;
  Firebird::IUtil* util_;
};

// A status vector for calls into the client: pass Get() to a call, then Check()
// turns an error into FbError.
class Status {
 public:
  explicit Status(const ClientLibrary& client);
  ~Status();
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;

  Firebird::CheckStatusWrapper* Get() { return &wrapper_; }
  bool Failed() const;
  // Throws FbError with the client's text when the last call failed.
  void Check();
  // The client's text of the last failure, and a fresh status for the next call.
  std::string TakeErrorText();

 private:
  const ClientLibrary& client_;
  Firebird::IStatus* raw_;
  Firebird::CheckStatusWrapper wrapper_;
};

// Interfaces of the client are reference counted; these hold one reference.
struct ReleaseInterface {
  template <class T>
  void operator()(T* object) const {
    object->release();
  }
};
template <class T>
using Ref = std::unique_ptr<T, ReleaseInterface>;

struct DisposeInterface {
  template <class T>
  void operator()(T* object) const {
    object->dispose();
  }
};
template <class T>
using Owned = std::unique_ptr<T, DisposeInterface>;

}  // namespace vantrel::fb
