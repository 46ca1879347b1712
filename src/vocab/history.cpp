#include "vocab/history.h"

#include <algorithm>

#include "vocab/store.h"

namespace quenlor::vocab {
namespace {

const std::string kNoName;

uint64_t placedCost(const std::vector<Placed>& v) {
    uint64_t n = v.capacity() * sizeof(Placed);
    for (const auto& p : v) n += p.entry.capacity();
    return n;
}

uint64_t linesCost(const std::vector<std::string>& v) {
    uint64_t n = v.capacity() * sizeof(std::string);
    for (const auto& s : v) n += s.capacity();
    return n;
}

}  // namespace

void History::begin(std::string name) {
    if (depth_++ == 0) {
        open_ = Step{};
        open_.name = std::move(name);
    }
}

void History::rename(std::string name) {
    if (depth_ > 0) open_.name = std::move(name);
}

void History::end() {
    if (depth_ == 0 || --depth_ > 0) return;
    Step done = std::move(open_);
    open_ = Step{};
    if (done.changes.empty()) return;
    dropRedo();
    bytes_ += done.bytes;
    steps_.push_back(std::move(done));
    ++cursor_;
    trim();
}

bool History::listening() const {
    return !applying_ && (depth_ > 0 || !steps_.empty());
}

History::Step* History::target(bool edit) {
    if (depth_ > 0) return &open_;
    // No step open: the change joins the last step done, and the steps
    // undone no longer fit the table.
    dropRedo();
    if (edit && saved_ == cursor_) saved_.reset();
    return cursor_ == 0 ? nullptr : &steps_[cursor_ - 1];
}

void History::add(Step& step, Change change, uint64_t extra, bool edit) {
    const uint64_t n = cost(change) + extra;
    step.changes.push_back(std::move(change));
    step.bytes += n;
    step.edits |= edit;
    if (&step == &open_) return;
    bytes_ += n;
    trim();
}

void History::record(Change change, bool edit) {
    if (Step* step = target(edit)) add(*step, std::move(change), 0, edit);
}

bool History::keep(bool edit) {
    if (applying_) return false;
    if (listening()) return true;
    // Nothing to join: an edit only moves the table off its save point.
    if (edit && saved_ == cursor_) saved_.reset();
    return false;
}

void History::put(int32_t slot, std::string_view before, std::string_view after) {
    if (!keep(true)) return;
    Step* step = target(true);
    if (!step) return;
    const uint64_t at = step->entries.size();
    step->entries.append(before).append(after);
    add(*step,
        Put{slot, static_cast<uint32_t>(before.size()), static_cast<uint32_t>(after.size()), at},
        before.size() + after.size(), true);
}

void History::resize(int32_t before, int32_t after) {
    if (before == after || !keep(true)) return;
    record(Resize{before, after}, true);
}

void History::splice(std::vector<Placed> removed, std::vector<Placed> inserted, bool edit) {
    if ((removed.empty() && inserted.empty()) || !keep(edit)) return;
    record(std::make_unique<Splice>(Splice{std::move(removed), std::move(inserted), edit}), edit);
}

void History::listSet(int32_t row, std::string before, std::string after) {
    if (!listening() || before == after) return;
    record(std::make_unique<ListSet>(ListSet{row, std::move(before), std::move(after)}), false);
}

void History::listInsert(int32_t row, std::string item) {
    if (!listening()) return;
    record(std::make_unique<ListInsert>(ListInsert{row, std::move(item)}), false);
}

void History::listReplace(std::vector<std::string> before, std::vector<std::string> after) {
    if (!listening() || before == after) return;
    record(std::make_unique<ListReplace>(ListReplace{std::move(before), std::move(after)}), false);
}

const std::string& History::undoName() const {
    return canUndo() ? steps_[cursor_ - 1].name : kNoName;
}

const std::string& History::redoName() const {
    return canRedo() ? steps_[cursor_].name : kNoName;
}

bool History::undo(Store& store, std::vector<std::string>& list) {
    if (!canUndo() || !run(steps_[cursor_ - 1], false, store, list)) return false;
    --cursor_;
    if (entriesAsSaved()) store.markSaved();
    return true;
}

bool History::redo(Store& store, std::vector<std::string>& list) {
    if (!canRedo() || !run(steps_[cursor_], true, store, list)) return false;
    ++cursor_;
    if (entriesAsSaved()) store.markSaved();
    return true;
}

bool History::run(Step& step, bool forward, Store& store, std::vector<std::string>& list) {
    applying_ = true;
    const size_t n = step.changes.size();
    size_t done = 0;
    for (; done < n; ++done)
        if (!apply(step, step.changes[forward ? done : n - 1 - done], forward, store, list)) break;
    if (done < n) {
        // What was applied is put back, and a history that does not fit the
        // table is of no more use.
        while (done > 0) {
            --done;
            apply(step, step.changes[forward ? done : n - 1 - done], !forward, store, list);
        }
        applying_ = false;
        clear();
        return false;
    }
    applying_ = false;
    return true;
}

template <class T>
bool History::applyHeld(const T& c, bool forward, Store& store, std::vector<std::string>& list) {
    auto row = [&](int32_t r) { return r >= 0 && size_t(r) < list.size(); };
    if constexpr (std::is_same_v<T, Splice>) {
        // The entries that go are found at their places as recorded.
        const std::vector<Placed>& out = forward ? c.removed : c.inserted;
        std::vector<int32_t> places;
        places.reserve(out.size());
        for (const auto& p : out) {
            if (p.place < 1 || p.place > store.count() || store[p.place] != p.entry) return false;
            places.push_back(p.place);
        }
        return store.splice(places, forward ? c.inserted : c.removed);
    } else if constexpr (std::is_same_v<T, ListSet>) {
        const std::string& from = forward ? c.before : c.after;
        if (!row(c.row) || list[size_t(c.row)] != from) return false;
        list[size_t(c.row)] = forward ? c.after : c.before;
        return true;
    } else if constexpr (std::is_same_v<T, ListInsert>) {
        if (forward) {
            if (c.row < 0 || size_t(c.row) > list.size()) return false;
            list.insert(list.begin() + c.row, c.item);
            return true;
        }
        if (!row(c.row) || list[size_t(c.row)] != c.item) return false;
        list.erase(list.begin() + c.row);
        return true;
    } else {
        if (list != (forward ? c.before : c.after)) return false;
        list = forward ? c.after : c.before;
        return true;
    }
}

bool History::apply(const Step& step, const Change& change, bool forward, Store& store,
                    std::vector<std::string>& list) {
    return std::visit(
        [&](const auto& held) -> bool {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, Put>) {
                const std::string_view before(step.entries.data() + held.at, held.before);
                const std::string_view after(step.entries.data() + held.at + held.before,
                                             held.after);
                if (held.slot < 1 || held.slot > store.count() ||
                    store[held.slot] != (forward ? before : after))
                    return false;
                return store.set(held.slot, forward ? after : before);
            } else if constexpr (std::is_same_v<T, Resize>) {
                const int32_t from = forward ? held.before : held.after;
                const int32_t to = forward ? held.after : held.before;
                if (store.count() != from) return false;
                for (int32_t i = to + 1; i <= from; ++i)
                    if (!store[i].empty()) return false;  // only empty slots go
                store.resize(to);
                return true;
            } else {
                return applyHeld(*held, forward, store, list);
            }
        },
        change);
}

bool History::entriesAsSaved() const {
    if (!saved_) return false;
    const size_t from = std::min(*saved_, cursor_), to = std::max(*saved_, cursor_);
    for (size_t i = from; i < to; ++i)
        if (steps_[i].edits) return false;
    return true;
}

void History::clear() {
    steps_.clear();
    cursor_ = 0;
    saved_.reset();
    bytes_ = 0;
    // A step open keeps its name; what it recorded before went with the table.
    if (depth_ > 0) {
        std::string name = std::move(open_.name);
        open_ = Step{};
        open_.name = std::move(name);
    }
}

void History::dropRedo() {
    while (steps_.size() > cursor_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    if (saved_ && *saved_ > cursor_) saved_.reset();
}

void History::trim() {
    // The oldest steps go first; the last one done always stays.
    while (bytes_ > budget_ && cursor_ > 1) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --cursor_;
        if (saved_) {
            if (*saved_ == 0)
                saved_.reset();
            else
                --*saved_;
        }
    }
}

uint64_t History::cost(const Change& change) {
    return sizeof(Change) +
           std::visit(
               [](const auto& held) -> uint64_t {
                   using T = std::decay_t<decltype(held)>;
                   if constexpr (std::is_same_v<T, Put> || std::is_same_v<T, Resize>) {
                       return 0;  // a Put's entries are counted as they are copied
                   } else {
                       const auto& c = *held;
                       using H = std::decay_t<decltype(c)>;
                       if constexpr (std::is_same_v<H, Splice>)
                           return sizeof(H) + placedCost(c.removed) + placedCost(c.inserted);
                       else if constexpr (std::is_same_v<H, ListSet>)
                           return sizeof(H) + c.before.capacity() + c.after.capacity();
                       else if constexpr (std::is_same_v<H, ListInsert>)
                           return sizeof(H) + c.item.capacity();
                       else
                           return sizeof(H) + linesCost(c.before) + linesCost(c.after);
                   }
               },
               change);
}

}  // namespace quenlor::vocab
