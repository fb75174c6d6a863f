// StoragePool.hpp - per-thread recycling of small blocks for change records (internal).
//
// Every transaction makes and frees change storages; the pool keeps freed blocks per size class
// (16-byte steps up to 512 bytes, at most 256 blocks a class) for the next ones on the same
// thread. A block freed on another thread joins that thread's pool. Under AddressSanitizer blocks
// are not recycled, so that stale uses stay visible.
#pragma once

#include <cstddef>

namespace orv::detail {

void* allocateStorageBlock(std::size_t size);
void releaseStorageBlock(void* block, std::size_t size) noexcept;

} // namespace orv::detail
