#pragma once

#include <cstddef>

// Memory for form objects. A return is a hundred or so objects of a few
// dozen sizes, kilobytes each (the T1's tens of kilobytes), and the program
// frees and takes the same sizes again with every return it reads: Open
// after Close, the batch mode's list, the optimiser's trial copies. Blocks
// given back are kept by size, up to a bound, and handed out again, which
// costs a small part of what the general allocator spends on blocks of that
// size. Safe from any thread.
namespace formblocks {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;

// What is kept for reuse now, in bytes (for tests).
std::size_t keptBytes();

}  // namespace formblocks
