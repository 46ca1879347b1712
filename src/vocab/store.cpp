#include "vocab/store.h"

#include <algorithm>
#include <atomic>
#include <cstring>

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
    ++count_;
    if (entry.empty()) {
        recordChange(true);  // an empty slot more
        return true;
    }
    return write(count_, entry);
}

bool Store::write(int32_t i, std::string_view entry) {
    Slot& s = slots_[size_t(i)];
    if (bytes(s) == entry) return true;
    if (entry.size() <= s.length) {
        // In place: what the entry no longer uses is dead.
        if (!entry.empty()) std::memmove(arena_.data() + s.offset, entry.data(), entry.size());
        if (entry.size() < s.length) ordered_ = false;
        dead_ += s.length - entry.size();
        s.length = static_cast<uint32_t>(entry.size());
        if (entry.empty()) s.offset = 0;
    } else {
        if (!room(entry.size())) return false;
        Slot& t = slots_[size_t(i)];  // room() may have compacted
        // Appended: still in slot order only when nothing stood there and
        // no entry follows it.
        if (t.length != 0 || i != count_) ordered_ = false;
        dead_ += t.length;
        t.offset = put(entry);
        t.length = static_cast<uint32_t>(entry.size());
    }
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
    arena_ = std::move(loaded.arena_);
    slots_ = std::move(loaded.slots_);
    count_ = loaded.count_;
    dead_ = loaded.dead_;
    ordered_ = loaded.ordered_;
    loaded.clear();
    recordChange(false);
}

bool Store::transformAll(const std::function<void(std::string_view, std::string&)>& transform) {
    const bool edited = modified_;
    std::string out;
    bool fits = true;
    for (int32_t i = 1; i <= count_ && fits; ++i) {
        out.clear();
        transform(bytes(slots_[size_t(i)]), out);
        if (!out.empty()) fits = write(i, out);
    }
    modified_ = edited;  // a rewriting is no edit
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

Store::Snapshot Store::snapshot() const {
    Snapshot s;
    s.arena = arena_;
    s.places.assign(slots_.begin(),
                    slots_.begin() + std::min<ptrdiff_t>(ptrdiff_t(slots_.size()), count_ + 1));
    s.count = count_;
    s.dead = dead_;
    s.ordered = ordered_;
    s.modified = modified_;
    return s;
}

void Store::restore(Snapshot&& before) {
    arena_ = std::move(before.arena);
    slots_ = std::move(before.places);
    count_ = before.count;
    dead_ = before.dead;
    ordered_ = before.ordered;
    modified_ = before.modified;
    recordChange(false);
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
