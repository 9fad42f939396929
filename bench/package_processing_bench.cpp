// A package with one 200 MiB member of incompressible bytes: package processing
// from the package in memory to the file in the update folder, against `7z x`
// of the same archive to disk, in the same run. Counters: the peak resident
// memory of each, against the package size. Executables stream from the
// library into their files, so the stage adds a few MiB to the package it is
// given, and its time is unpacking plus writing the page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/package_processing.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMemberSize = std::size_t{200} << 20;
constexpr char kArchiveLibrary[] = "/usr/lib/p7zip/7z.so";
constexpr char kPassword[] = "bench package password";
constexpr char kCipherKey[] = "00112233445566778899AABBCCDDEEFF";
constexpr double kMiB = 1024.0 * 1024.0;

// Runs a program without a shell, its output discarded; returns its peak
// resident memory in bytes. Throws when it fails.
long RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
  return usage.ru_maxrss * 1024L;
}

// A kB figure of /proc/self/status, in bytes.
long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1)) * 1024L;
  }
  return 0;
}

// Starts a new peak for VmHWM at the present resident size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Each run of either case starts without the previous run's output and with
// its data on disk, so that neither pays for the other's cache writeback.
void StartQuiet(const fs::path& output_folder) {
  fs::remove_all(output_folder);
  sync();
}

// The package, made once for both cases, and a folder to extract into.
class BenchPackage {
 public:
  BenchPackage() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    fs::create_directories(folder_ / "source");
    {
      // xorshift64: bytes that no compressor shrinks, made fast.
      std::string bytes(kMemberSize, '\0');
      std::uint64_t state = 0x9E3779B97F4A7C15u;
      for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(bytes.data() + i, &state, 8);
      }
      std::ofstream(folder_ / "source" / "Tool.exe", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    archive_ = (folder_ / "package.qvr").string();
    RunProgram({"7z", "a", "-t7z", "-mx=1", "-mhe=on", std::string("-p") + kPassword, "-bd", "-y", archive_,
                (folder_ / "source" / "Tool.exe").string()});
    fs::remove_all(folder_ / "source");
  }
  ~BenchPackage() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  const std::string& archive() const { return archive_; }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
  std::string archive_;
};

const BenchPackage& Package() {
  static const BenchPackage package;
  return package;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_PackageProcessing_200MiBMember(benchmark::State& state) {
  const BenchPackage& package = Package();
  Settings settings;
  settings.CipherKey = kCipherKey;
  settings.PackagePasswordText = EncipherText(kPassword, ParseCipherKey(kCipherKey));
  UseSettings(settings);
  setenv("VANTREL_REGISTRY", (package.folder() / "registry.reg").c_str(), 1);

  const std::string bytes = ReadFile(package.archive());
  const std::string update_dir = (package.folder() / "update").string() + "/";
  TextLines init, final;
  std::optional<SignedVersionRange> signed_range;
  std::vector<std::string> handled;
  long peak_extra = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartQuiet(update_dir);
    handled.clear();
    state.ResumeTiming();
    ResetPeakMemory();
    const long before = StatusBytes("VmRSS");
    const StageOutcome outcome = RunPackageProcessing({.package = bytes,
                                                       .archive_library = kArchiveLibrary,
                                                       .update_dir = update_dir,
                                                       .server_ini = (package.folder() / "server.ini").string(),
                                                       .process_messages = {},
                                                       .init_statements = init,
                                                       .final_statements = final,
                                                       .signed_range = signed_range,
                                                       .add_script_file = {},
                                                       .handled_files = handled,
                                                       .settings = AppSettings()});
    if (!outcome.Succeeded()) state.SkipWithError(("package processing failed: " + outcome.last_error).c_str());
    peak_extra = std::max(peak_extra, StatusBytes("VmHWM") - before);
  }
  if (fs::file_size(update_dir + "Tool.exe") != kMemberSize) state.SkipWithError("the member was not written whole");
  const double package_size = static_cast<double>(bytes.size());
  state.counters["package_MiB"] = package_size / kMiB;
  // The package itself is in memory before the stage starts; what the stage
  // adds comes on top of it.
  state.counters["peak_extra_MiB"] = static_cast<double>(peak_extra) / kMiB;
  state.counters["peak_total_per_package"] = (package_size + static_cast<double>(peak_extra)) / package_size;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberSize));
}
BENCHMARK(BM_PackageProcessing_200MiBMember)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SevenZipExtractToDisk_200MiBMember(benchmark::State& state) {
  const BenchPackage& package = Package();
  const std::string output = "-o" + (package.folder() / "7z-out").string();
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartQuiet(package.folder() / "7z-out");
    state.ResumeTiming();
    peak = std::max(peak, RunProgram({"7z", "x", std::string("-p") + kPassword, "-bd", "-y", output, package.archive()}));
  }
  const double package_size = static_cast<double>(fs::file_size(package.archive()));
  state.counters["package_MiB"] = package_size / kMiB;
  state.counters["peak_7z_MiB"] = static_cast<double>(peak) / kMiB;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberSize));
}
BENCHMARK(BM_SevenZipExtractToDisk_200MiBMember)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Unpacking alone, into nothing: how much of the stage's time is the
// library's, and the chunk size it hands out.
void BM_UnpackOnly_200MiBMember(benchmark::State& state) {
  const std::string bytes = ReadFile(Package().archive());
  std::size_t chunks = 0, total = 0;
  for (auto _ : state) {
    ArchiveReader reader(kArchiveLibrary);
    reader.SetPassword(kPassword);
    reader.Open(bytes);
    const std::uint32_t member[] = {0};
    reader.Extract(member, [&](std::uint32_t, std::string_view chunk) {
      ++chunks;
      total += chunk.size();
    });
  }
  state.counters["chunk_KiB"] = static_cast<double>(total) / 1024.0 / static_cast<double>(chunks);
}
BENCHMARK(BM_UnpackOnly_200MiBMember)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace vantrel
