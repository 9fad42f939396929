#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/net/loopback_http_server.h"

namespace vantrel::testing {

// The vendor's side of a run on loopback HTTP: the catalogue endpoint, package
// files, and the log endpoint, which records what it is sent. Paths are those
// of the real endpoints. Thread-safe: the server answers on its own threads.
class VendorServer {
 public:
  static constexpr char kCataloguePath[] = "/update/getupdate.php";
  static constexpr char kLogPath[] = "/update/logging.php";

  VendorServer();

  std::string CatalogueEndpoint() const { return server_.Url(kCataloguePath); }
  std::string LogEndpoint() const { return server_.Url(kLogPath); }

  // The bytes the catalogue endpoint answers with; until set it answers 404.
  void SetCatalogue(std::string bytes);
  // Serves `bytes` at `path` (starting with "/") and gives its URL.
  std::string ServeFile(const std::string& path, std::string bytes);

  struct Request {
    std::string target;      // path and query as they came, undecoded
    std::string query_value; // the query's "client" (catalogue) or "log" (log) value, decoded
    std::string user_agent;
  };
  std::vector<Request> CatalogueRequests() const;
  std::vector<Request> LogRequests() const;
  // Paths of the files fetched, in order.
  std::vector<std::string> FileRequests() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> catalogue_;
  std::map<std::string, std::string> files_;
  std::vector<Request> catalogue_requests_;
  std::vector<Request> log_requests_;
  std::vector<std::string> file_requests_;
  LoopbackHttpServer server_;  // last: it stops before the state its handlers use goes
};

}  // namespace vantrel::testing
