// Downloads a 256 MiB body from a loopback server with THTTPClient (into a fresh
// memory stream, on its worker thread) and with the curl command line, to
// /dev/null and, for a like-for-like reference, into memory (a file on the
// /dev/shm memory file system), one after the other in each iteration. With owner:1 the client
// also sends its per-chunk notices to an owner on the main thread that ignores
// them, as the run controller does. Counters: the best time of each, the
// client's time over curl's, and the client's peak memory beyond the body.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "../tests/common/net/loopback_http_server.h"
#include "../tests/common/net/main_thread_loop.h"
#include "net/http_client.h"
#include "support/files/memory_stream.h"

namespace vantrel {
namespace {

constexpr std::size_t kBodySize = std::size_t{256} << 20;
constexpr std::size_t kPatternSize = std::size_t{1} << 20;

// The body repeats one 1 MiB block, so the server holds no copy of it.
class BigBodyServer {
 public:
  BigBodyServer() : pattern_(kPatternSize, '\0') {
    for (std::size_t i = 0; i < kPatternSize; ++i) {
      pattern_[i] = static_cast<char>(i * 31 % 251);
    }
    server_.Routes().Get("/big", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(
          kBodySize, "application/octet-stream",
          [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t start = offset % kPatternSize;
            const std::size_t count = std::min(length, kPatternSize - start);
            return sink.write(pattern_.data() + start, count);
          });
    });
    server_.Start();
  }

  std::string Url() const { return server_.Url("/big"); }

 private:
  std::string pattern_;
  LoopbackHttpServer server_;
};

class IgnoringOwner : public HttpClientOwner {
 public:
  void HttpProgress(std::uint32_t, std::int32_t) override {}
  void HttpTimeLeft(std::uint16_t) override {}
};

// A field of /proc/self/status in KiB, such as "VmRSS" or "VmHWM".
std::int64_t StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field + ":")) {
      return std::stoll(line.substr(field.size() + 1));
    }
  }
  throw std::runtime_error("no " + field + " in /proc/self/status");
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_Download256MiB(benchmark::State& state) {
  static BigBodyServer server;
  const std::string shm_file = "/dev/shm/vantrel-bench-" + std::to_string(getpid());
  const std::string curl_command = "curl -s -o /dev/null " + server.Url();
  const std::string curl_to_memory_command = "curl -s -o " + shm_file + " " + server.Url();
  const bool with_owner = state.range(0) != 0;
  double client_best = 1e9;
  double curl_best = 1e9;
  double curl_to_memory_best = 1e9;
  std::int64_t extra_peak_kib = 0;

  for (auto _ : state) {
    MainThreadLoop loop;
    IgnoringOwner owner;
    MemoryStream body;
    THTTPClient client(with_owner ? &owner : nullptr, loop);
    bool completed = false;
    client.OnComplete = [&] {
      completed = true;
      loop.Terminate();
    };
    client.OnFailure = [&] { loop.Terminate(); };

    ResetPeakMemory();
    const std::int64_t rss_before = StatusKiB("VmRSS");
    const auto client_start = std::chrono::steady_clock::now();
    client.Download(server.Url(), body);
    loop.Run(std::chrono::minutes(5));
    const double client_time = Seconds(std::chrono::steady_clock::now() - client_start);
    extra_peak_kib = std::max(extra_peak_kib, StatusKiB("VmHWM") - rss_before -
                                                  static_cast<std::int64_t>(kBodySize >> 10));
    if (!completed || body.Size() != kBodySize) {
      state.SkipWithError(("client download failed: " + client.ErrorText()).c_str());
      return;
    }
    body.Clear();

    const auto curl_start = std::chrono::steady_clock::now();
    if (std::system(curl_command.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
    const double curl_time = Seconds(std::chrono::steady_clock::now() - curl_start);

    const auto curl_to_memory_start = std::chrono::steady_clock::now();
    const int curl_to_memory_status = std::system(curl_to_memory_command.c_str());
    const double curl_to_memory_time = Seconds(std::chrono::steady_clock::now() - curl_to_memory_start);
    std::remove(shm_file.c_str());
    if (curl_to_memory_status != 0) {
      state.SkipWithError("curl into /dev/shm failed");
      return;
    }

    state.SetIterationTime(client_time);
    client_best = std::min(client_best, client_time);
    curl_best = std::min(curl_best, curl_time);
    curl_to_memory_best = std::min(curl_to_memory_best, curl_to_memory_time);
  }
  state.counters["client_s"] = client_best;
  state.counters["curl_s"] = curl_best;
  state.counters["client_per_curl"] = client_best / curl_best;
  state.counters["curl_to_memory_s"] = curl_to_memory_best;
  state.counters["client_per_curl_to_memory"] = client_best / curl_to_memory_best;
  state.counters["extra_peak_MiB"] = static_cast<double>(extra_peak_kib) / 1024;
  state.SetBytesProcessed(static_cast<std::int64_t>(kBodySize) * state.iterations());
}
BENCHMARK(BM_Download256MiB)->ArgName("owner")->Arg(0)->Arg(1)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
