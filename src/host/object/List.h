#pragma once

#include "host/object/Error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Host {

/// A vector whose indices are checked: one out of range throws. It is a value, and is copied as one.
template <class T, class Allocator = std::allocator<T>>
class List : public std::vector<T, Allocator> {
    using Base = std::vector<T, Allocator>;

public:
    using Base::Base;
    List() = default;
    List(Base items) : Base(std::move(items)) {}

    int Count() const { return static_cast<int>(this->size()); }
    bool HasIndex(std::ptrdiff_t index) const { return static_cast<std::size_t>(index) < this->size(); }

    typename Base::reference operator[](std::ptrdiff_t index) { return Base::operator[](Checked(index)); }
    typename Base::const_reference operator[](std::ptrdiff_t index) const { return Base::operator[](Checked(index)); }
    typename Base::reference front() { return (*this)[0]; }
    typename Base::const_reference front() const { return (*this)[0]; }
    typename Base::reference back() { return (*this)[Count() - 1]; }
    typename Base::const_reference back() const { return (*this)[Count() - 1]; }

    void Add(T item) { this->push_back(std::move(item)); }
    /// `items` may be this list.
    void AddRange(List items) {
        this->insert(this->end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
    void Insert(int index, T item) {
        if (index != Count())
            Checked(index);
        this->insert(this->begin() + index, std::move(item));
    }

    /// The item is destroyed only after the list is whole again, since its destructor may use the list.
    void RemoveAt(int index) { TakeAt(index); }
    T TakeAt(int index) {
        T item = std::move((*this)[index]);
        this->erase(this->begin() + index);
        return item;
    }
    T TakeLast() { return TakeAt(Count() - 1); }
    void Clear() { this->clear(); }

    /// The index of the first equal item, or -1.
    template <class U>
    int IndexOf(const U& item) const {
        for (std::size_t i = 0; i < this->size(); ++i) {
            if (Base::operator[](i) == item)
                return static_cast<int>(i);
        }
        return -1;
    }
    template <class U>
    bool Contains(const U& item) const {
        return IndexOf(item) >= 0;
    }
    /// Removes the first equal item, and answers whether there was one.
    template <class U>
    bool Remove(const U& item) {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }
    template <class Predicate>
    int RemoveAll(Predicate predicate) {
        return static_cast<int>(std::erase_if(static_cast<Base&>(*this), predicate));
    }

private:
    std::size_t Checked(std::ptrdiff_t index) const {
        if (!HasIndex(index))
            ThrowIndexOutOfRange(index, this->size());
        return static_cast<std::size_t>(index);
    }
};

using Bytes = List<uint8_t>;

} // namespace Host
