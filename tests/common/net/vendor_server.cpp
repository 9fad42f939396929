/*
 * Plays the vendor's web site for a test: the server's threads record requests and answer from the
 * stored catalogue and files, while the test fills that store and reads copies of the records.
 * mutex_ guards both sides. Content can be replaced while the server runs, since the handlers look
 * it up at each request.
 */
#include "common/net/vendor_server.h"

namespace vantrel::testing {
namespace {

// A query without the key gives an empty query_value, not an error.
VendorServer::Request Record(const httplib::Request& request, const char* query_key) {
  return {request.target, request.get_param_value(query_key), request.get_header_value("User-Agent")};
}

}  // namespace

VendorServer::VendorServer() {
  auto& routes = server_.Routes();
  routes.Get(kCataloguePath, [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    catalogue_requests_.push_back(Record(request, "client"));
    if (catalogue_) {
      response.set_content(*catalogue_, "text/xml");
    } else {
      response.status = 404;
    }
  });
  // Sets neither status nor body, which httplib answers with 200.
  routes.Get(kLogPath, [this](const httplib::Request& request, httplib::Response&) {
    std::lock_guard lock(mutex_);
    log_requests_.push_back(Record(request, "log"));
  });
  // Registered last because httplib takes the first route that matches; placed earlier, this
  // pattern would swallow the catalogue and log requests.
  routes.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    file_requests_.push_back(request.path);
    if (const auto file = files_.find(request.path); file != files_.end()) {
      response.set_content(file->second, "application/octet-stream");
    } else {
      response.status = 404;
    }
  });
  server_.Start();
}

void VendorServer::SetCatalogue(std::string bytes) {
  std::lock_guard lock(mutex_);
  catalogue_ = std::move(bytes);
}

std::string VendorServer::ServeFile(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
  return server_.Url(path);
}

std::vector<VendorServer::Request> VendorServer::CatalogueRequests() const {
  std::lock_guard lock(mutex_);
  return catalogue_requests_;
}

std::vector<VendorServer::Request> VendorServer::LogRequests() const {
  std::lock_guard lock(mutex_);
  return log_requests_;
}

std::vector<std::string> VendorServer::FileRequests() const {
  std::lock_guard lock(mutex_);
  return file_requests_;
}

}  // namespace vantrel::testing
