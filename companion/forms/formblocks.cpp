#include "companion/forms/formblocks.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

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

struct Store
{
    std::mutex lock;
    std::unordered_map<std::size_t, std::vector<void*>> bySize;
    std::size_t kept = 0;
};

// Never destroyed: objects may still be freed while the program ends.
Store& store()
{
    static Store* const s = new Store;
    return *s;
}

}  // namespace

void* take(std::size_t bytes)
{
    if (VR_KEEP_FORM_BLOCKS) {
        Store& s = store();
        std::lock_guard<std::mutex> guard(s.lock);
        const auto shelf = s.bySize.find(bytes);
        if (shelf != s.bySize.end() && !shelf->second.empty()) {
            void* block = shelf->second.back();
            shelf->second.pop_back();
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
    if (VR_KEEP_FORM_BLOCKS) {
        Store& s = store();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.kept + bytes <= kKeptBytesLimit) {
            try {
                s.bySize[bytes].push_back(block);
                s.kept += bytes;
                return;
            } catch (const std::bad_alloc&) {
                // No room to note it: it goes back below.
            }
        }
    }
    ::operator delete(block);
}

std::size_t keptBytes()
{
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.kept;
}

}  // namespace formblocks
