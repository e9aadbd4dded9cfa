#pragma once

#include <QtGlobal>
#include <cstddef>

// A growable block of raw bytes for the column storage of tables. It grows through realloc, which
// for large blocks remaps pages instead of copying them, so a column of a million values does not
// briefly need twice its memory while it grows. Bytes added by Resize are zero unless told not to
// be. Allocation failure throws std::bad_alloc.
class TKeldByteBuffer {
public:
    TKeldByteBuffer() = default;
    ~TKeldByteBuffer();
    TKeldByteBuffer(TKeldByteBuffer&& other) noexcept;
    TKeldByteBuffer& operator=(TKeldByteBuffer&& other) noexcept;
    TKeldByteBuffer(const TKeldByteBuffer&) = delete;
    TKeldByteBuffer& operator=(const TKeldByteBuffer&) = delete;

    char* Data() { return m_data; }
    const char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    size_t Capacity() const { return m_capacity; }

    // Changes the size, growing the capacity by half again when it is short.
    void Resize(size_t size, bool zeroFill = true);
    void Reserve(size_t capacity);
    // Appends `count` bytes and returns where they start.
    size_t Append(const void* bytes, size_t count);
    void Clear();

private:
    void grow(size_t capacity);

    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
