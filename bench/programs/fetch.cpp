// Downloads one URL into memory with the updater's download client, as a
// package download does, for bench/whole_run.sh. Prints the number of bytes and
// exits with 0 when the transfer completed; prints the client's text and exits
// with 1 otherwise.
#include <chrono>
#include <cstdio>

#include "../../tests/common/net/main_thread_loop.h"
#include "net/http_client.h"
#include "support/files/memory_stream.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s URL\n", argv[0]);
    return 2;
  }
  vantrel::MainThreadLoop loop;
  vantrel::MemoryStream body;
  vantrel::THTTPClient client(nullptr, loop);
  bool completed = false;
  client.OnComplete = [&] {
    completed = true;
    loop.Terminate();
  };
  client.OnFailure = [&] { loop.Terminate(); };
  client.Download(argv[1], body);
  loop.Run(std::chrono::hours(1));
  if (!completed) {
    std::fprintf(stderr, "%s\n", client.ErrorText().c_str());
    return 1;
  }
  std::printf("%zu\n", body.Size());
  return 0;
}
