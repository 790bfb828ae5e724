// A vector that retains what it holds. Copying it retains every element again, which is
// how the engine takes a safe snapshot of a list it is about to walk while callbacks may
// change the original.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefVector {
  public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T*> list) {
        for (T* item : list) pushBack(item);
    }
    RefVector(const RefVector& other) : items(other.items) {
        for (T* item : items) item->retain();
    }
    RefVector(RefVector&& other) noexcept : items(std::move(other.items)) { other.items.clear(); }
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            RefVector taken(std::move(other));
            swap(taken);
        }
        return *this;
    }
    void swap(RefVector& other) noexcept { items.swap(other.items); }

    // Null is ignored: the vector never holds a hole.
    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        if (!item) return;
        item->retain();
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())),
                     item);
    }
    // Removes the first occurrence; returns false when the item was not held.
    bool erase(T* item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return false;
        items.erase(it);
        item->release();
        return true;
    }
    void eraseAt(std::size_t index) {
        if (index >= items.size()) return;
        T* item = items[index];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items);
        for (T* item : old) item->release();
    }

    // Out of range gives null rather than undefined behaviour.
    T* at(std::size_t index) const { return index < items.size() ? items[index] : nullptr; }
    T* front() const { return items.empty() ? nullptr : items.front(); }
    T* back() const { return items.empty() ? nullptr : items.back(); }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    bool contains(const T* item) const {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // Position of the first occurrence, or -1.
    long getIndex(const T* item) const {
        auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? -1 : static_cast<long>(it - items.begin());
    }
    void reserve(std::size_t n) { items.reserve(n); }

    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    // Reorders without touching reference counts; equal keys keep their order. A merge
    // sort (O(n log n)) over runs sorted by insertion, with a scratch buffer kept between
    // calls, so re-sorting on the draw path allocates nothing once the buffer has grown.
    // An already sorted list costs one pass.
    template <class Less>
    void stableSort(Less less) {
        const std::size_t n = items.size();
        if (std::is_sorted(items.begin(), items.end(), less)) return;
        constexpr std::size_t RUN = 32;
        for (std::size_t start = 0; start < n; start += RUN) {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(n, start + RUN));
            for (auto it = first; it != last; ++it) {
                // After the equal ones already placed: equal keys keep their order.
                std::rotate(std::upper_bound(first, it, *it, less), it, it + 1);
            }
        }
        if (n <= RUN) return;
        static thread_local std::vector<T*> scratch;
        scratch.resize(n);
        T** from = items.data();
        T** to = scratch.data();
        for (std::size_t width = RUN; width < n; width *= 2) {
            for (std::size_t left = 0; left < n; left += 2 * width) {
                const std::size_t mid = std::min(n, left + width);
                const std::size_t right = std::min(n, left + 2 * width);
                std::size_t i = left, j = mid, k = left;
                // Ties go to the left run, which came first.
                while (i < mid && j < right)
                    to[k++] = less(from[j], from[i]) ? from[j++] : from[i++];
                while (i < mid) to[k++] = from[i++];
                while (j < right) to[k++] = from[j++];
            }
            std::swap(from, to);
        }
        if (from != items.data()) std::copy(from, from + n, items.data());
    }

  private:
    std::vector<T*> items;
};

}  // namespace engine
