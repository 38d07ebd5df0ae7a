#pragma once

#include "core/Prelude.h"

#include <bit>
#include <span>

namespace RUDavado {

/// A growable list over one array that it hands out without copying. For one thread at a time.
template <class T>
class BufferedList {
public:
    static constexpr int MinimumBufferSize = 32;
    static constexpr int ApproximateBufferLevels = 17;

    /// The storage, whose length is the capacity. The slots from `size` on hold default values.
    List<T> buffer;
    int size = 0;

    int Count() const { return size; }
    /// Checked against the capacity, not against `Count`.
    T& operator[](int i) { return buffer[i]; }
    const T& operator[](int i) const { return buffer[i]; }

    void Add(T item) { Insert(size, std::move(item)); }
    /// An index at or beyond the end appends.
    void Insert(int index, T item) {
        if (index < 0)
            ThrowIndexOutOfRange(index, size);
        if (size == buffer.Count())
            Allocate();
        index = std::min(index, size);
        Shift(index, 1);
        buffer[index] = std::move(item);
    }

    /// References match by identity.
    int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i) {
            if (buffer[i] == item)
                return i;
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index != -1;
    }
    /// Does nothing for an index out of range.
    void RemoveAt(int index) {
        if (index >= 0 && index < size)
            Shift(index, -1);
    }
    /// Answers how many were removed.
    int RemoveAll(const Delegate<bool(const T&)>& match) {
        const std::span<T> live = Live();
        const auto removed = static_cast<int>(live.end() - std::remove_if(live.begin(), live.end(), match));
        Truncate(size - removed);
        return removed;
    }
    /// The default value for an empty list.
    T Pop() { return size > 0 ? std::exchange(buffer[--size], T()) : T(); }
    /// Keeps the storage.
    void Clear() { Truncate(0); }
    void Release() {
        size = 0;
        buffer = List<T>();
    }

    void MakeLargerThan(int numberOfElements) {
        const int needed = std::max({size, MinimumBufferSize, numberOfElements});
        if (buffer.Count() < needed)
            buffer.resize(std::bit_ceil(static_cast<size_t>(needed)));
    }

    /// The whole storage, not only the first `Count` slots.
    std::span<T> ToArray() { return buffer; }
    /// The elements, padded with default values to a power of two, in an array that the next call may reuse.
    std::span<T> ToApproximateArray() {
        if (size < 1)
            return {};
        const int level = std::max<int>(std::bit_width(static_cast<unsigned>(size - 1)), 1);
        if (level >= ApproximateBufferLevels)
            return ToArray();
        approximateBuffers.resize(ApproximateBufferLevels);
        List<T>& scratch = approximateBuffers[level];
        scratch.assign(buffer.begin(), buffer.begin() + size);
        scratch.resize(size_t{1} << level);
        return scratch;
    }

    /// Sorts by an object whose `Compare(a, b)` is negative when `a` goes first.
    template <class Comparer>
        requires requires(Comparer comparer, const T& item) { comparer.Compare(item, item); }
    void Sort(Comparer comparer) {
        std::stable_sort(buffer.begin(), buffer.begin() + size,
                         [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
    }
    /// A bubble sort: stable, and a single pass over a list that is already in order.
    template <std::invocable<const T&, const T&> Comparison>
    void Sort(Comparison comparer) {
        // A consistent comparison never needs `size` passes; the limit ends the sort under any other.
        bool changed = true;
        for (int pass = 0; changed && pass < size; ++pass) {
            changed = false;
            for (int i = 1; i < size; ++i) {
                if (comparer(buffer[i - 1], buffer[i]) > 0) {
                    std::swap(buffer[i - 1], buffer[i]);
                    changed = true;
                }
            }
        }
    }

    /// Walks by index up to the size of the moment, so the list may change meanwhile.
    struct Enumerator {
        BufferedList* list;
        int index = 0;

        T& operator*() const { return (*list)[index]; }
        void operator++() { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= list->size; }
    };
    Enumerator GetEnumerator() { return {this}; }
    Enumerator begin() { return GetEnumerator(); }
    std::default_sentinel_t end() { return {}; }

    /// Cuts the storage to the elements.
    void Trim() {
        buffer.resize(size);
        buffer.shrink_to_fit();
    }

private:
    std::span<T> Live() { return ToArray().first(size); }

    void Allocate() { buffer.resize(std::max(2 * buffer.Count(), MinimumBufferSize)); }

    /// Opens a gap of `delta` slots at `start`, or closes one of `-delta` slots there.
    void Shift(int start, int delta) {
        const auto first = buffer.begin();
        if (delta > 0) {
            std::move_backward(first + start, first + size, first + size + delta);
            size += delta;
        } else {
            std::move(first + start - delta, first + size, first + start);
            Truncate(size + delta);
        }
    }

    void Truncate(int newSize) {
        while (size > newSize)
            Pop();
    }

    List<List<T>> approximateBuffers;
};

} // namespace RUDavado
