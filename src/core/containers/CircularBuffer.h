#pragma once

#include "core/Prelude.h"

#include <iterator>

namespace RUDavado {

/// A ring that keeps the last `Capacity` elements added, indexed from the oldest. For one thread at a time.
template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity) {
        if (capacity < 1)
            throw std::invalid_argument("Must be greater than zero\nParameter name: capacity");
        _buffer.resize(capacity);
    }

    int Capacity() const { return _buffer.Count(); }
    int Count() const { return _count; }
    bool IsReadOnly() const { return false; }

    const T& operator[](int index) const {
        CheckIndex(index, _count);
        return _buffer[SlotOf(index)];
    }
    /// The element setter inserts; it does not replace.
    void Set(int index, T value) { Insert(index, std::move(value)); }

    /// In a full ring this overwrites the oldest element.
    void Add(T item) {
        _buffer[_position] = std::move(item);
        Advance();
        ++_version;
    }
    /// In a full ring this pushes the newest element out, unless it appends.
    void Insert(int index, T item) {
        CheckIndex(index, _count + 1);
        if (index == _count)
            return Add(std::move(item));
        if (_count < Capacity())
            Advance();
        for (int i = _count - 1; i > index; --i)
            _buffer[SlotOf(i)] = std::move(_buffer[SlotOf(i - 1)]);
        _buffer[SlotOf(index)] = std::move(item);
        ++_version;
    }
    void RemoveAt(int index) {
        CheckIndex(index, _count);
        for (int i = index + 1; i < _count; ++i)
            _buffer[SlotOf(i - 1)] = std::move(_buffer[SlotOf(i)]);
        _position = SlotOf(_count - 1);
        _buffer[_position] = T();
        --_count;
        ++_version;
    }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index != -1)
            RemoveAt(index);
        return index != -1;
    }
    void Clear() {
        _count = 0;
        _position = 0;
        ++_version;
        std::fill(_buffer.begin(), _buffer.end(), T());
    }

    int IndexOf(const T& item) const {
        for (int i = 0; i < _count; ++i) {
            if ((*this)[i] == item)
                return i;
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) != -1; }
    void CopyTo(List<T>& array, int arrayIndex) const {
        for (int i = 0; i < _count; ++i)
            array[arrayIndex + i] = (*this)[i];
    }

    /// Walks from the oldest to the newest, and throws when there is more to walk in a ring that has changed.
    struct Enumerator {
        const CircularBuffer* ring;
        int64_t version;
        int index = 0;

        const T& operator*() const {
            if (version != ring->_version)
                throw Error("Collection changed");
            return (*ring)[index];
        }
        void operator++() { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= ring->_count; }
    };
    Enumerator GetEnumerator() const { return {this, _version}; }
    Enumerator begin() const { return GetEnumerator(); }
    std::default_sentinel_t end() const { return {}; }

private:
    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit)
            ThrowIndexOutOfRange(index, limit);
    }

    int SlotOf(int index) const { return (index + _position - _count + Capacity()) % Capacity(); }

    void Advance() {
        _position = (_position + 1) % Capacity();
        _count = std::min(_count + 1, Capacity());
    }

    List<T> _buffer;
    /// The slot that the next `Add` writes.
    int _position = 0;
    int _count = 0;
    int64_t _version = 0;
};

} // namespace RUDavado
