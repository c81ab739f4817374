// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points, which the replacements below forward to.
extern "C" {
// Replaces malloc, calloc, realloc and the global operator new, so that heap requests add to one
// shared atomic counter that allocationCount() reads. The replacements take memory from glibc
// directly, so a new is not counted a second time as a malloc. The delete operators pass blocks to
// free, which is not replaced here and takes both plain and aligned blocks; releases are not
// counted.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
}

namespace {

// Qt may allocate from its own threads too.
std::atomic<std::size_t> allocations{0};

// Counts the call whatever the pointer is: a malloc that returned null still adds one, while a new
// that throws does not get this far.
void* counted(void* pointer)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return pointer;
}

void* newOrThrow(std::size_t size)
{
    // malloc(0) may return null, which the next check would take for exhausted memory, so an empty
    // request asks for one byte.
    void* pointer = __libc_malloc(size == 0 ? 1 : size);
    if (!pointer)
        throw std::bad_alloc();
    return counted(pointer);
}

void* alignedNewOrThrow(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64
    // = 128.
    void* pointer = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!pointer)
        throw std::bad_alloc();
    return counted(pointer);
}

} // namespace

std::size_t allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

extern "C" void* malloc(std::size_t size) noexcept
{
    return counted(__libc_malloc(size));
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    return counted(__libc_calloc(count, size));
}

extern "C" void* realloc(void* pointer, std::size_t size) noexcept
{
    return counted(__libc_realloc(pointer, size));
}

void* operator new(std::size_t size)
{
    return newOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return newOrThrow(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return alignedNewOrThrow(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return alignedNewOrThrow(size, alignment);
}

void operator delete(void* pointer) noexcept
{
    std::free(pointer);
}

void operator delete[](void* pointer) noexcept
{
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    std::free(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    std::free(pointer);
}

void operator delete(void* pointer, std::align_val_t) noexcept
{
    std::free(pointer);
}

void operator delete[](void* pointer, std::align_val_t) noexcept
{
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    std::free(pointer);
}

void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    std::free(pointer);
}
