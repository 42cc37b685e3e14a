#pragma once

#include <cstddef>

// Memory for form objects. A return is a hundred or so objects of a few
// dozen sizes, kilobytes each (the T1's tens of kilobytes), and the program
// frees and takes the same sizes again with every return it reads: Open
// after Close, the batch mode's list, the optimiser's trial copies. Blocks
// given back are kept by size, up to a bound, and handed out again, which
// costs a small part of what the general allocator spends on blocks of that
// size. Safe from any thread: each thread keeps the blocks given back on it
// (up to the bound each) and gives them to the general allocator when it
// ends; a block may be given back on another thread than the one that took
// it.
namespace formblocks {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;

// What this thread keeps for reuse now, in bytes (for tests).
std::size_t keptBytes();

// For the containers every form object holds (its field table): their
// storage is taken and given back with the object, in the same few sizes.
template <typename T>
struct Allocator
{
    using value_type = T;
    Allocator() noexcept = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { give(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const Allocator<U>&) const noexcept { return false; }
};

}  // namespace formblocks
