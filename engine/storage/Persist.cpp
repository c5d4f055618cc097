/*
 * Holds one process-wide flag that Note raises and Take clears.
 */
#include "engine/storage/Persist.h"

#include <atomic>

namespace Engine::Persist {
namespace {

std::atomic<bool> written{false};

}  // namespace

void Note() { written.store(true, std::memory_order_release); }

// Reads and clears in one step, so a concurrent Note is not lost.
bool Take() { return written.exchange(false, std::memory_order_acq_rel); }

}  // namespace Engine::Persist
