/*
 * Implements the byte buffer on malloc-family storage. grow is where memory is obtained: Reserve
 * asks for an exact capacity, Resize grows geometrically, and Append builds on Resize. The move
 * operations hand the pointer over and leave the source empty.
 */
#include "KeldByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TKeldByteBuffer::~TKeldByteBuffer() {
    std::free(m_data);
}

TKeldByteBuffer::TKeldByteBuffer(TKeldByteBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0)) {}

TKeldByteBuffer& TKeldByteBuffer::operator=(TKeldByteBuffer&& other) noexcept {
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void TKeldByteBuffer::grow(size_t capacity) {
    // realloc leaves the old block in place when it fails, so the buffer keeps its contents when
    // bad_alloc is thrown.
    void* data = std::realloc(m_data, capacity);
    if (!data)
        throw std::bad_alloc();
    m_data = static_cast<char*>(data);
    m_capacity = capacity;
}

void TKeldByteBuffer::Reserve(size_t capacity) {
    if (capacity > m_capacity)
        grow(capacity);
}

void TKeldByteBuffer::Resize(size_t size, bool zeroFill) {
    if (size > m_capacity)
        grow(std::max(size, m_capacity + m_capacity / 2 + 64));
    if (zeroFill && size > m_size)
        std::memset(m_data + m_size, 0, size - m_size);
    m_size = size;
}

size_t TKeldByteBuffer::Append(const void* bytes, size_t count) {
    const size_t at = m_size;
    // No zero fill here, since memcpy overwrites the new bytes at once.
    Resize(m_size + count, false);
    if (count > 0)
        std::memcpy(m_data + at, bytes, count);
    return at;
}

void TKeldByteBuffer::Clear() {
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}
