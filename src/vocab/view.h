#pragma once
// How the algorithms read a vocabulary table: entries in slots 1 to count(),
// each a run of Windows-1252 bytes in one arena. Slot 0 and the slots past
// the count read as empty. A view is a few pointers: it stays valid until
// the store it came from (vocab::Store) changes.
#include <cstdint>
#include <string_view>

namespace quenlor::vocab {

// Where a slot's entry lies in the arena of its store.
struct Slot {
    uint32_t offset = 0, length = 0;
};

class View {
public:
    View() = default;
    // (`table`, not `slots`: Qt's headers make that word a macro.)
    View(const char* arena, uint64_t arenaSize, const Slot* table, int32_t count,
         uint64_t generation)
        : arena_(arena),
          arenaSize_(arenaSize),
          slots_(table ? table : &kNoSlot),
          count_(count),
          generation_(generation) {}

    int32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](int32_t i) const {
        // One comparison rejects both negative slots and those past the count.
        if (static_cast<uint32_t>(i) > static_cast<uint32_t>(count_)) return {};
        const Slot s = slots_[i];
        return {arena_ + s.offset, s.length};
    }
    // Asks the memory for slot i ahead of its reading.
    void prefetch(int32_t i) const {
        if (static_cast<uint32_t>(i) <= static_cast<uint32_t>(count_))
            __builtin_prefetch(slots_ + i);
    }
    // Bytes that may be read from the start of entry i: its own and those
    // that follow it in the arena (for reads of whole blocks); 0 for an
    // empty slot.
    uint64_t readableBytes(int32_t i) const {
        const std::string_view e = (*this)[i];
        return e.empty() ? 0 : arenaSize_ - slots_[i].offset;
    }
    // Slots 1 to n alone (n kept within 0 .. count()).
    View first(int32_t n) const {
        View v = *this;
        v.count_ = n < 0 ? 0 : n > count_ ? count_ : n;
        return v;
    }
    // The store's change counter when the view was taken: two views with the
    // same generation and count show the same entries.
    uint64_t generation() const { return generation_; }

private:
    static constexpr Slot kNoSlot{};
    const char* arena_ = "";
    uint64_t arenaSize_ = 0;
    const Slot* slots_ = &kNoSlot;
    int32_t count_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace quenlor::vocab
