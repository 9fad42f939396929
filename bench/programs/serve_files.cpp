// Serves the files of one folder over HTTP on 127.0.0.1 for bench/whole_run.sh:
// GET /NAME answers with the file NAME, held in memory from the start so that
// serving costs no disk reads. Prints its port on standard output, then serves
// until it is ended by a signal.
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/files/file_reading.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (!entry.is_regular_file()) continue;
    files[entry.path().filename().string()] = vantrel::ReadWholeFile(entry.path().string());
  }
  httplib::Server server;
  server.Get(R"(/([^/]+))", [&files](const httplib::Request& request, httplib::Response& response) {
    const auto file = files.find(request.matches[1]);
    if (file == files.end()) {
      response.status = 404;
      return;
    }
    const std::string& bytes = file->second;
    response.set_content_provider(bytes.size(), "application/octet-stream",
                                  [&bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    constexpr std::size_t kSlice = std::size_t{1} << 20;
                                    return sink.write(bytes.data() + offset, std::min(length, kSlice));
                                  });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::printf("%d\n", port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
