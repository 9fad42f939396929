/*
 * Lets a read of a mapped file go on after a SIGBUS. A GuardedRange claims an entry in a fixed
 * table and publishes its address bounds there; OnBusError looks up the faulting address, puts a
 * zero page in its place and sets the entry's flag, which Intact and MappedBytesIntact read later.
 * Other faults go to PassOn. Threads and the handler share the table without a lock, so the order
 * of the atomic stores matters.
 */
#include "support/files/bus_error_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "support/error.h"

namespace vantrel {
namespace {

// Everything the handler touches is a lock-free atomic or set before the
// handler is installed, so that it is safe in a signal handler.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> begin{0};  // 0 while the slot guards nothing
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> damaged{false};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);

// A run maps one or two packages at a time.
std::array<Slot, 32> slots;
struct sigaction previous_action {};
std::uintptr_t page_size = 4096;
std::once_flag installed;

void PassOn(int signal, siginfo_t* info, void* context) {
  if ((previous_action.sa_flags & SA_SIGINFO) != 0 && previous_action.sa_sigaction != nullptr) {
    previous_action.sa_sigaction(signal, info, context);
  } else if (previous_action.sa_handler != SIG_DFL && previous_action.sa_handler != SIG_IGN) {
    // SIG_DFL and SIG_IGN are special values, not functions, so they must not be called.
    previous_action.sa_handler(signal);
  } else {
    // Back to the default action: the faulting access runs again and ends the process.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
  }
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Slot& slot : slots) {
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    if (begin == 0 || address < begin || address >= slot.end.load(std::memory_order_acquire)) continue;
    // Rounds down to the start of the page, as MAP_FIXED needs an aligned address: with 4096-byte
    // pages 0x12345 becomes 0x12000.
    void* const page = reinterpret_cast<void*>(address & ~(page_size - 1));
    if (::mmap(page, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) break;
    slot.damaged.store(true, std::memory_order_release);
    return;
  }
  PassOn(signal, info, context);
}

void InstallHandler() {
  // Set before sigaction, because the handler uses it and may run as soon as it is installed.
  page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, &previous_action) != 0) throw VantrelError("cannot guard mapped files");
}

}  // namespace

GuardedRange::GuardedRange(const void* begin, std::size_t size) : slot_(-1) {
  std::call_once(installed, InstallHandler);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // The exchange tests and claims the slot in one step, so two threads cannot both get it.
    if (slots[i].taken.exchange(true)) continue;
    slot_ = static_cast<int>(i);
    Slot& slot = slots[i];
    // The flag may still be set from the slot's previous owner.
    slot.damaged.store(false);
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    // The end is stored before the begin, so a handler that sees the new nonzero begin also sees
    // its end.
    slot.end.store(first + size, std::memory_order_release);
    slot.begin.store(first, std::memory_order_release);
    return;
  }
  throw VantrelError("too many files are mapped at once");
}

GuardedRange::~GuardedRange() {
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  // A zero begin stops lookups from matching the slot. Releasing taken comes last, so that no new
  // owner fills the slot while it is being cleared.
  slot.begin.store(0, std::memory_order_release);
  slot.end.store(0, std::memory_order_release);
  slot.taken.store(false);
}

bool GuardedRange::Intact() const { return !slots[static_cast<std::size_t>(slot_)].damaged.load(); }

bool MappedBytesIntact(const void* data, std::size_t size) {
  const auto first = reinterpret_cast<std::uintptr_t>(data);
  for (const Slot& slot : slots) {
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    if (begin == 0 || !slot.damaged.load(std::memory_order_acquire)) continue;
    // Both ranges are half-open: a guarded 0x1000 to 0x3000 overlaps 16 bytes at 0x2ff8, but not
    // 16 bytes at 0x3000.
    if (first < slot.end.load(std::memory_order_acquire) && first + size > begin) return false;
  }
  return true;
}

}  // namespace vantrel
