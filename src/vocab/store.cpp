#include "vocab/store.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "text/cp1252.h"
#include "vocab/history.h"

namespace quenlor::vocab {
namespace {

// Each store counts its generations from a block of its own, so that no
// two stores (nor one store before and after a move) share one.
uint64_t freshGeneration() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1) << 32;
}

// Dead bytes below this are never worth a rebuild.
constexpr uint64_t kSmallWaste = 4096;

}  // namespace

Store::Store(uint64_t arenaLimit)
    : limit_(std::min(arenaLimit, kArenaLimit)), generation_(freshGeneration()) {}

Store::Store(std::span<const std::string> entries) : Store() {
    assign(entries);
}

Store::Store(Store&& other) noexcept
    : arena_(std::move(other.arena_)),
      slots_(std::move(other.slots_)),
      count_(other.count_),
      dead_(other.dead_),
      ordered_(other.ordered_),
      limit_(other.limit_),
      generation_(other.generation_),
      path_(std::move(other.path_)),
      stamp_(other.stamp_),
      encoding_(other.encoding_),
      truncated_(other.truncated_),
      modified_(other.modified_) {
    other.forget();
}

Store& Store::operator=(Store&& other) noexcept {
    if (this == &other) return *this;
    // The history stays with this store, which now holds other entries.
    reportLost();
    arena_ = std::move(other.arena_);
    slots_ = std::move(other.slots_);
    count_ = other.count_;
    dead_ = other.dead_;
    ordered_ = other.ordered_;
    limit_ = other.limit_;
    generation_ = other.generation_;
    path_ = std::move(other.path_);
    stamp_ = other.stamp_;
    encoding_ = other.encoding_;
    truncated_ = other.truncated_;
    modified_ = other.modified_;
    other.forget();
    return *this;
}

void Store::forget() noexcept {
    arena_ = {};
    slots_ = {};
    count_ = 0;
    dead_ = 0;
    ordered_ = true;
    generation_ = freshGeneration();
    path_.clear();
    stamp_ = {};
    encoding_ = text::Encoding::Cp1252;
    truncated_ = modified_ = false;
}

void Store::recordChange(bool edit) {
    ++generation_;
    if (edit) modified_ = true;
}

bool Store::reporting() const {
    return history_ && history_->listening();
}

void Store::reportLost() {
    if (history_) history_->lost();
}

bool Store::room(uint64_t n) {
    if (arena_.size() + n <= limit_) return true;
    if (dead_ == 0) return false;
    compact();
    return arena_.size() + n <= limit_;
}

uint32_t Store::put(std::string_view bytes) {
    const auto offset = static_cast<uint32_t>(arena_.size());
    arena_.insert(arena_.end(), bytes.begin(), bytes.end());
    return offset;
}

bool Store::set(int32_t i, std::string_view entry) {
    if (i < 1) return false;
    if (inArena(entry)) {
        // The arena may move while the entry is written: a copy of it first.
        const std::string copy(entry);
        return set(i, copy);
    }
    if (i > count_) {
        if (entry.empty()) return true;
        if (!room(entry.size())) return false;
        if (slots_.size() <= size_t(i)) slots_.resize(size_t(i) + 1);
        if (history_) history_->resize(count_, i);
        count_ = i;
    }
    return write(i, entry);
}

bool Store::append(std::string_view entry) {
    if (inArena(entry)) {
        const std::string copy(entry);
        return append(copy);
    }
    if (!room(entry.size())) return false;
    if (slots_.size() <= size_t(count_) + 1) slots_.resize(size_t(count_) + 2);
    if (history_) history_->resize(count_, count_ + 1);
    ++count_;
    if (entry.empty()) {
        recordChange(true);  // an empty slot more
        return true;
    }
    return write(count_, entry);
}

bool Store::write(int32_t i, std::string_view entry) {
    if (bytes(slots_[size_t(i)]) == entry) return true;
    const bool inPlace = entry.size() <= slots_[size_t(i)].length;
    if (!inPlace && !room(entry.size())) return false;
    Slot& s = slots_[size_t(i)];  // room() may have compacted
    // The history copies the entry it replaces before it is written over.
    if (history_) history_->put(i, bytes(s), entry);
    if (inPlace) {
        // In place: what the entry no longer uses is dead.
        if (!entry.empty()) std::memmove(arena_.data() + s.offset, entry.data(), entry.size());
        if (entry.size() < s.length) ordered_ = false;
        dead_ += s.length - entry.size();
        s.length = static_cast<uint32_t>(entry.size());
        if (entry.empty()) s.offset = 0;
    } else {
        // Appended: still in slot order only when nothing stood there and
        // no entry follows it.
        if (s.length != 0 || i != count_) ordered_ = false;
        dead_ += s.length;
        s.offset = put(entry);
        s.length = static_cast<uint32_t>(entry.size());
    }
    recordChange(true);
    compactIfWasteful();
    return true;
}

void Store::resize(int32_t n) {
    n = std::max(n, 0);
    if (n == count_) return;
    if (history_) history_->resize(count_, n);
    if (n > count_) {
        if (slots_.size() <= size_t(n)) slots_.resize(size_t(n) + 1);
    } else {
        for (int32_t i = n + 1; i <= count_; ++i) {
            Slot& s = slots_[size_t(i)];
            if (s.length) ordered_ = false;
            dead_ += s.length;
            s = {};
        }
    }
    count_ = n;
    recordChange(true);
    compactIfWasteful();
}

bool Store::splice(std::span<const int32_t> removed, std::span<const Placed> inserted) {
    if (removed.empty() && inserted.empty()) return true;
    const int64_t after = int64_t(count_) - int64_t(removed.size()) + int64_t(inserted.size());
    for (size_t k = 0; k < removed.size(); ++k)
        if (removed[k] < 1 || removed[k] > count_ || (k > 0 && removed[k] <= removed[k - 1]))
            return false;
    uint64_t added = 0;
    for (size_t k = 0; k < inserted.size(); ++k) {
        if (inserted[k].place < 1 || inserted[k].place > after ||
            (k > 0 && inserted[k].place <= inserted[k - 1].place))
            return false;
        added += inserted[k].entry.size();
    }
    if (after > INT32_MAX || !room(added)) return false;
    if (reporting()) {
        std::vector<Placed> out;
        out.reserve(removed.size());
        for (int32_t r : removed) out.push_back({r, std::string(bytes(slots_[size_t(r)]))});
        history_->splice(std::move(out), {inserted.begin(), inserted.end()}, true);
    }
    auto slotOf = [this](const std::string& e) {
        return e.empty() ? Slot{} : Slot{put(e), static_cast<uint32_t>(e.size())};
    };
    for (int32_t r : removed) dead_ += slots_[size_t(r)].length;
    const auto n = static_cast<int32_t>(after);
    if (slots_.size() <= size_t(std::max(n, count_)) + 1)
        slots_.resize(size_t(std::max(n, count_)) + 2);
    if (removed.size() + inserted.size() <= 8) {
        // A few: each slot closed up or opened where it is, so that undoing
        // one entry moves no more than the slots after it.
        Slot* v = slots_.data();
        for (size_t k = removed.size(); k-- > 0;) {
            const int32_t r = removed[k];
            std::memmove(v + r, v + r + 1, size_t(count_ - r) * sizeof(Slot));
            v[count_--] = {};
        }
        for (const Placed& p : inserted) {
            std::memmove(v + p.place + 1, v + p.place, size_t(count_ - p.place + 1) * sizeof(Slot));
            v[p.place] = slotOf(p.entry);
            ++count_;
        }
    } else {
        // Many: the slots laid out anew in one pass.
        std::vector<Slot> fresh(slots_.size());
        size_t r = 0, k = 0;
        int32_t from = 1;
        for (int32_t to = 1; to <= n; ++to) {
            if (k < inserted.size() && inserted[k].place == to) {
                fresh[size_t(to)] = slotOf(inserted[k++].entry);
                continue;
            }
            while (r < removed.size() && removed[r] == from) {
                ++r;
                ++from;
            }
            fresh[size_t(to)] = slots_[size_t(from++)];
        }
        slots_.swap(fresh);
        count_ = n;
    }
    ordered_ = false;
    recordChange(true);
    compactIfWasteful();
    return true;
}

void Store::erase(int32_t i) {
    if (i < 1 || i > count_ || slots_[size_t(i)].length == 0) return;
    write(i, {});
}

void Store::compactIfWasteful() {
    if (dead_ > kSmallWaste && dead_ > arena_.size() - dead_) compact();
}

void Store::clear() {
    reportLost();
    std::vector<char>().swap(arena_);
    std::vector<Slot>().swap(slots_);
    count_ = 0;
    dead_ = 0;
    ordered_ = true;
    recordChange(false);
}

bool Store::assign(std::span<const std::string> entries) {
    uint64_t total = 0;
    for (const auto& e : entries) total += e.size();
    clear();
    if (total > limit_) return false;
    arena_.reserve(total);
    slots_.reserve(entries.size() + 1);
    slots_.emplace_back();  // slot 0
    for (const auto& e : entries) slots_.push_back({put(e), static_cast<uint32_t>(e.size())});
    count_ = static_cast<int32_t>(entries.size());
    return true;
}

void Store::replaceAll(Store&& loaded) {
    if (&loaded == this) return;
    reportLost();
    arena_ = std::move(loaded.arena_);
    slots_ = std::move(loaded.slots_);
    count_ = loaded.count_;
    dead_ = loaded.dead_;
    ordered_ = loaded.ordered_;
    loaded.clear();
    recordChange(false);
}

void Store::replaceAll(Store&& loaded, std::vector<Placed> removed, std::vector<Placed> inserted) {
    if (&loaded == this) return;
    History* history = history_;
    history_ = nullptr;
    replaceAll(std::move(loaded));
    history_ = history;
    if (!removed.empty() || !inserted.empty()) modified_ = true;
    if (history_) history_->splice(std::move(removed), std::move(inserted), true);
}

bool Store::transformAll(const std::function<void(std::string_view, std::string&)>& transform) {
    // A rewriting of every entry is not recorded: the history starts again.
    reportLost();
    History* history = history_;
    history_ = nullptr;
    const bool edited = modified_;
    std::string out;
    bool fits = true;
    for (int32_t i = 1; i <= count_ && fits; ++i) {
        out.clear();
        transform(bytes(slots_[size_t(i)]), out);
        if (!out.empty()) fits = write(i, out);
    }
    modified_ = edited;  // a rewriting is no edit
    history_ = history;
    return fits;
}

void Store::compact() {
    if (ordered_) return;
    std::vector<char> fresh;
    const uint64_t live = arena_.size() - dead_;
    fresh.reserve(live + live / 16);
    for (int32_t i = 1; i <= count_; ++i) {
        Slot& s = slots_[size_t(i)];
        const auto offset = static_cast<uint32_t>(fresh.size());
        fresh.insert(fresh.end(), arena_.data() + s.offset, arena_.data() + s.offset + s.length);
        s.offset = s.length ? offset : 0;
    }
    arena_.swap(fresh);
    dead_ = 0;
    ordered_ = true;
    recordChange(false);
}

std::vector<Placed> Store::outOfOrder(int32_t min, int32_t max) const {
    // The longest run in order (equal entries allowed), by patience: `tails`
    // holds, for each length, the slot ending the run of that length with
    // the smallest last entry.
    auto less = [this](int32_t a, int32_t b) {
        return text::compareEntries(bytes(slots_[size_t(a)]), bytes(slots_[size_t(b)])) < 0;
    };
    std::vector<int32_t> tails, before(size_t(max - min + 1), 0);
    for (int32_t i = min; i <= max; ++i) {
        if (tails.empty() || !less(i, tails.back())) {
            before[size_t(i - min)] = tails.empty() ? 0 : tails.back();
            tails.push_back(i);
            continue;
        }
        auto it = std::upper_bound(tails.begin(), tails.end(), i, less);
        before[size_t(i - min)] = it == tails.begin() ? 0 : *(it - 1);
        *it = i;
    }
    std::vector<bool> kept(before.size());
    for (int32_t i = tails.empty() ? 0 : tails.back(); i != 0; i = before[size_t(i - min)])
        kept[size_t(i - min)] = true;
    std::vector<Placed> moved;
    for (int32_t i = min; i <= max; ++i)
        if (!kept[size_t(i - min)]) moved.push_back({i, std::string(bytes(slots_[size_t(i)]))});
    return moved;
}

void Store::reportReorder(int32_t min, int32_t max, std::vector<Placed> before) {
    if (!reporting() || before.empty()) return;
    // Where each entry went: the sorted range holds equal entries side by
    // side, and any of them stands for the others.
    std::vector<Placed> after = before;
    std::sort(after.begin(), after.end(), [](const Placed& a, const Placed& b) {
        return text::compareEntries(a.entry, b.entry) < 0;
    });
    const Slot* v = slots_.data();
    for (size_t k = 0; k < after.size(); ++k) {
        if (k > 0 && after[k].entry == after[k - 1].entry) {
            after[k].place = after[k - 1].place + 1;
            continue;
        }
        const std::string& e = after[k].entry;
        after[k].place =
            static_cast<int32_t>(std::lower_bound(v + min, v + max + 1, e,
                                                  [this](Slot s, const std::string& x) {
                                                      return text::compareEntries(bytes(s), x) < 0;
                                                  }) -
                                 v);
    }
    std::sort(after.begin(), after.end(),
              [](const Placed& a, const Placed& b) { return a.place < b.place; });
    bool moved = false;
    for (size_t k = 0; k < after.size() && !moved; ++k)
        moved = after[k].place != before[k].place || after[k].entry != before[k].entry;
    if (moved) history_->splice(std::move(before), std::move(after), false);
}

void Store::setFile(std::string path, const FileStamp& stamp, text::Encoding encoding) {
    path_ = std::move(path);
    stamp_ = stamp;
    encoding_ = encoding;
}

void Store::reserve(uint64_t bytes) {
    const uint64_t wanted = std::min(arena_.size() + bytes, limit_);
    if (wanted > arena_.capacity()) arena_.reserve(wanted);
}

}  // namespace quenlor::vocab
