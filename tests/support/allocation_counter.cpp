/*
 * Replaces the global operator new and delete so that a test can count heap allocations. The forms
 * of new go through Allocate or AllocateAligned, which raise the calling thread's counter and take
 * memory from the C heap. The throwing forms then pass the result through OrThrow, while the
 * nothrow forms hand a null back. Nothing resets the counter, so a caller reads AllocationCount
 * before and after the code it measures and takes the difference.
 */
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// A constant start value needs no code to run first, so allocations made during static
// initialisation are counted too.
thread_local std::uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which OrThrow would report as out of memory, so a request for 0
  // bytes takes 1.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  // Size 20 with alignment 16 gives (20 + 15) / 16 * 16 = 32.
  auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace quib::test {
std::uint64_t AllocationCount() {
  return allocations;
}
}  // namespace quib::test

void* operator new(std::size_t n) {
  return OrThrow(Allocate(n));
}
void* operator new[](std::size_t n) {
  return OrThrow(Allocate(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return OrThrow(AllocateAligned(n, a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return OrThrow(AllocateAligned(n, a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}

// Memory from malloc and from aligned_alloc both goes back through free, which accepts null and
// needs neither size nor alignment. The forms below can therefore ignore their other arguments.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
