#pragma once
// The vocabulary table in memory and the file it came from. Every change of
// an entry goes through a member of the store, which bumps its generation,
// so that caches of the entries can tell, and reports it to the history
// attached (vocab::History, for undo). The algorithms read the entries
// through a View.
//
// The entries lie in one arena of Windows-1252 bytes, with the offset and
// length of each slot's entry (8 bytes a slot): a change appends its entry to
// the arena, and the arena is rebuilt in slot order when the table is sorted
// and when its dead bytes pass the live ones, so that a sorted table is read
// front to back.
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/encoding.h"
#include "vocab/file_stamp.h"
#include "vocab/view.h"

namespace quenlor::vocab {

class History;

// An entry at a place (a slot) of the table.
struct Placed {
    int32_t place;
    std::string entry;
};

class Store {
public:
    // Offsets and lengths are 32-bit: the arena never passes 4 GiB. A change
    // that would take it past its limit is refused and changes nothing.
    static constexpr uint64_t kArenaLimit = uint64_t(1) << 32;

    explicit Store(uint64_t arenaLimit = kArenaLimit);
    // `entries` in slots 1, 2, ..., as if read from a file.
    explicit Store(std::span<const std::string> entries);
    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // ---- Reading
    int32_t count() const { return count_; }
    // The count as a variable that follows every change (the window's TotVoc).
    const int32_t& countVariable() const { return count_; }
    std::string_view operator[](int32_t i) const { return view()[i]; }
    // Valid until the next change.
    View view() const {
        return View(arena_.empty() ? "" : arena_.data(), arena_.size(), slots_.data(), count_,
                    generation_);
    }
    operator View() const { return view(); }
    // Changes with every change of an entry, a sort or a load; no two
    // contents of any store share it.
    uint64_t generation() const { return generation_; }

    // ---- Changes
    // Slot i (1 or more) takes `entry`. A non-empty entry past the count
    // makes i the count, the slots in between staying empty; an empty one
    // there changes nothing. False, nothing changed, when the arena would
    // pass its limit.
    bool set(int32_t i, std::string_view entry);
    // At count() + 1.
    bool append(std::string_view entry);
    // Slot i emptied (a deleted entry); the count stays.
    void erase(int32_t i);
    // The count becomes n: slots past the old count come empty, those past
    // n go.
    void resize(int32_t n);
    // The slots `removed` (ascending, within the count) go, and `inserted`
    // come in at their places in the result (ascending), the other entries
    // keeping their order. False, nothing changed, when the places do not
    // fit or the arena would pass its limit.
    bool splice(std::span<const int32_t> removed, std::span<const Placed> inserted);
    // Every slot empty and the count 0, before a load: not an edit. The
    // file stays.
    void clear();
    // The entries become `entries`, in slots 1, 2, ..., as loaded: not an
    // edit. The file stays. False (the table empty) past the arena's limit.
    bool assign(std::span<const std::string> entries);
    // The entries of `loaded` (a table just read) take the place of these:
    // not an edit. The file stays; `loaded` is left empty.
    void replaceAll(Store&& loaded);
    // The same as an edit that the history records as the entries
    // `removed` from these and `inserted` into the result (the save's
    // rewrite of the table as written).
    void replaceAll(Store&& loaded, std::vector<Placed> removed, std::vector<Placed> inserted);
    // Every entry rewritten by transform(entry, out) (out starts empty and
    // stays so to leave the entry as it is). Rewritings that another one
    // undoes, such as the sides swapped for the direction: not an edit.
    // False when the arena would pass its limit: the entries from there on
    // stay as they were.
    bool transformAll(const std::function<void(std::string_view, std::string&)>& transform);
    // Slots min..max (within 1..count) in the vocabulary ordering
    // (quicksort.cpp); afterwards the arena holds the table in slot order.
    void quicksort(int32_t min, int32_t max, std::mt19937& rng);
    // The same when only the slots `changed` may be out of place
    // (sort_changes.cpp); `sortAll` sorts the whole range when that is
    // cheaper or the others are not in order.
    void sortAfterChanges(int32_t min, int32_t max, std::vector<int32_t> changed,
                          const std::function<void()>& sortAll);
    // The arena rebuilt in slot order without dead bytes, when it is not so.
    void compact();

    // ---- Undo
    // The history that every change is reported to from now on (null: none).
    // A moved store takes none along. A load (clear, assign, replaceAll) and
    // transformAll, which rewrite the table whole, empty it; a move into
    // this store too.
    void setHistory(History* history) { history_ = history; }

    // ---- The file the entries came from
    const std::string& path() const { return path_; }
    // The file as it was when last read or written.
    const FileStamp& stamp() const { return stamp_; }
    // The file's encoding, which a save keeps.
    text::Encoding encoding() const { return encoding_; }
    // The last load stopped at its limit with lines left in the file: the
    // file must not be written over.
    bool truncated() const { return truncated_; }
    // Entries changed (set, appended, erased) since markSaved().
    bool modified() const { return modified_; }
    void setFile(std::string path, const FileStamp& stamp, text::Encoding encoding);
    void setStamp(const FileStamp& stamp) { stamp_ = stamp; }
    void setTruncated(bool truncated) { truncated_ = truncated; }
    // The entries are those of the file now (just read or written).
    void markSaved() { modified_ = false; }

    // ---- Memory
    // Room for `bytes` more bytes of entries (a load reserves the file's size).
    void reserve(uint64_t bytes);
    uint64_t arenaBytes() const { return arena_.size(); }
    uint64_t deadBytes() const { return dead_; }
    // The arena holds the entries in slot order, without dead bytes.
    bool inSlotOrder() const { return ordered_; }

private:
    // Every change ends here: a new generation, and the modified mark for
    // an edit.
    void recordChange(bool edit);
    // Whether `n` more bytes fit under the limit, compacting first if that
    // makes them fit.
    bool room(uint64_t n);
    // `bytes` (not inside the arena) appended to the arena; their offset.
    uint32_t put(std::string_view bytes);
    // Slot i (within the count) takes `entry`, which lies outside the arena.
    bool write(int32_t i, std::string_view entry);
    void compactIfWasteful();
    // The entries of slots min..max, sorted since `before` (slots and their
    // entries that did not keep their order), reported as a reordering.
    void reportReorder(int32_t min, int32_t max, std::vector<Placed> before);
    // The slots of min..max that leave the longest run in order among
    // themselves, with their entries: those a sort moves.
    std::vector<Placed> outOfOrder(int32_t min, int32_t max) const;
    bool reporting() const;
    void reportLost();
    // Empty, with generations of its own (a moved-from store).
    void forget() noexcept;
    bool inArena(std::string_view s) const {
        return !arena_.empty() && s.data() >= arena_.data() &&
               s.data() < arena_.data() + arena_.size();
    }
    std::string_view bytes(Slot s) const { return {arena_.data() + s.offset, s.length}; }

    std::vector<char> arena_;
    // Empty, or slots 0 .. count and room to grow (slot 0 always empty).
    std::vector<Slot> slots_;
    int32_t count_ = 0;
    uint64_t dead_ = 0;    // bytes of the arena that no slot uses
    bool ordered_ = true;  // the arena is the entries of slots 1..count in order
    uint64_t limit_;
    uint64_t generation_;
    std::string path_;
    FileStamp stamp_;
    text::Encoding encoding_ = text::Encoding::Cp1252;
    bool truncated_ = false;
    bool modified_ = false;
    History* history_ = nullptr;
};

}  // namespace quenlor::vocab
