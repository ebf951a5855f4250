#pragma once
// Internal to the physics room: fixed-size blocks for the records made per body and per
// collider. Made one after another (a skeleton, a ragdoll), they lie side by side, so the
// step's walk over them reads memory in order instead of all over the heap. Main thread only.
// Under the address sanitizer each record comes from the heap, so misuse is still caught.
#include <cstddef>
#include <new>
#include <vector>

#if defined(STICK_BLOCK_POOL_OFF)
#define STICK_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STICK_BLOCK_POOL_OFF 1
#endif
#endif

template <class T, size_t kPerChunk = 128>
class BlockPool {
 public:
  static void* Take() {
#if defined(STICK_BLOCK_POOL_OFF)
    return ::operator new(sizeof(T));
#else
    BlockPool& p = Instance();
    if (p.free_ == nullptr) p.Grow();
    Block* b = p.free_;
    p.free_ = b->next;
    return b;
#endif
  }
  static void Give(void* at) {
#if defined(STICK_BLOCK_POOL_OFF)
    ::operator delete(at);
#else
    // Blocks go back to the front: the next record made reuses the one just freed.
    BlockPool& p = Instance();
    Block* b = static_cast<Block*>(at);
    b->next = p.free_;
    p.free_ = b;
#endif
  }

 private:
  // Whole cache lines each, so a record's first fields share a line with nothing else.
  union alignas(64) Block {
    Block* next;
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  static BlockPool& Instance() {
    static BlockPool& pool = *new BlockPool;  // never freed: records may go after static destruction
    return pool;
  }
  void Grow() {
    // Chained in address order, so records made in a row lie in a row.
    Block* chunk = static_cast<Block*>(::operator new(sizeof(Block) * kPerChunk, std::align_val_t{64}));
    for (size_t i = kPerChunk; i-- > 0;) {
      chunk[i].next = free_;
      free_ = &chunk[i];
    }
  }
  Block* free_ = nullptr;
};
