#include "companion/forms/formblocks.h"

#include <cstdint>
#include <new>

// Under an address sanitizer every block goes back to the general allocator
// at once, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VR_KEEP_FORM_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_KEEP_FORM_BLOCKS 0
#endif
#endif
#ifndef VR_KEEP_FORM_BLOCKS
#define VR_KEEP_FORM_BLOCKS 1
#endif

namespace formblocks {
namespace {

// A few returns' worth: a coupled return with sixty slips is some 700 KB.
constexpr std::size_t kKeptBytesLimit = 16u << 20;
// Shelves of one thread, one a size; a return takes a few dozen sizes. A
// size that finds no shelf within a few probes is not kept.
constexpr unsigned kShelfBits = 8;
constexpr std::size_t kShelfCount = std::size_t(1) << kShelfBits;
constexpr std::size_t kProbes = 8;

// A kept block holds the link to the next kept block of its size.
struct FreeBlock
{
    FreeBlock* next;
};

struct Shelf
{
    std::size_t bytes; // 0: not claimed yet
    FreeBlock* top;
};

// Each thread keeps the blocks it is given back, without a lock: taking and
// giving cost a few instructions rather than a lock and a map lookup on
// every form made or freed. Plain data, zero at the thread's start and
// never destroyed, so that it can still be asked after the thread's other
// objects are gone (see Release).
struct ThreadShelves
{
    Shelf shelves[kShelfCount];
    std::size_t kept;
    bool releaseArmed;
    bool closed; // the thread is ending: nothing more is kept
};

// Initial-exec: the library is loaded with the program (the plug-ins that
// use it load it with the program too), so its thread data sits at a fixed
// offset from the thread pointer and is reached without a call into the
// loader on every block taken and given.
__attribute__((tls_model("initial-exec"))) thread_local ThreadShelves t_shelves;

// Gives a thread's kept blocks back to the general allocator when the thread
// ends. A form freed by another of the thread's objects after that (one
// destroyed later in the thread's or the program's end) goes straight back.
struct Release
{
    ~Release()
    {
        ThreadShelves& s = t_shelves;
        s.closed = true;
        for (Shelf& shelf : s.shelves) {
            while (FreeBlock* block = shelf.top) {
                shelf.top = block->next;
                ::operator delete(block);
            }
        }
        s.kept = 0;
    }
};

void armRelease(ThreadShelves& s)
{
    thread_local Release release;
    (void)release;
    s.releaseArmed = true;
}

std::size_t firstSlot(std::size_t bytes)
{
    // Sizes are mostly multiples of eight: Fibonacci hashing of size / 8
    // spreads neighbouring sizes over the shelves.
    return std::size_t((std::uint32_t(bytes >> 3) * 2654435769u) >> (32 - kShelfBits));
}

// The shelf of that size; when claim is set, a free slot is claimed for a
// size that has none. Null when there is none, or when the probes find
// every slot taken by other sizes.
Shelf* shelfOf(ThreadShelves& s, std::size_t bytes, bool claim)
{
    std::size_t slot = firstSlot(bytes);
    for (std::size_t probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & (kShelfCount - 1)) {
        Shelf& shelf = s.shelves[slot];
        if (shelf.bytes == bytes)
            return &shelf;
        if (shelf.bytes == 0) {
            if (!claim)
                return nullptr;
            shelf.bytes = bytes;
            return &shelf;
        }
    }
    return nullptr;
}

}  // namespace

void* take(std::size_t bytes)
{
    if (VR_KEEP_FORM_BLOCKS) {
        ThreadShelves& s = t_shelves;
        if (Shelf* shelf = shelfOf(s, bytes, false); shelf && shelf->top) {
            FreeBlock* block = shelf->top;
            shelf->top = block->next;
            s.kept -= bytes;
            return block;
        }
    }
    return ::operator new(bytes);
}

void give(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (VR_KEEP_FORM_BLOCKS && bytes >= sizeof(FreeBlock)) {
        ThreadShelves& s = t_shelves;
        if (!s.closed && s.kept + bytes <= kKeptBytesLimit) {
            if (Shelf* shelf = shelfOf(s, bytes, true)) {
                if (!s.releaseArmed)
                    armRelease(s);
                auto* kept = static_cast<FreeBlock*>(block);
                kept->next = shelf->top;
                shelf->top = kept;
                s.kept += bytes;
                return;
            }
        }
    }
    ::operator delete(block);
}

std::size_t keptBytes()
{
    return t_shelves.kept;
}

}  // namespace formblocks
