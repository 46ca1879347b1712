#include "analysis/repeated_replace.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quenlor::analysis {
namespace {

// The text as a list of pieces, each a view into the text of the first round
// (or of the last compaction) or into the new text of the pair: a
// replacement moves no bytes, and its place is found from a nearby piece.
class PieceText {
public:
    static constexpr uint32_t kEnd = 0;  // the sentinel of the circular list

    struct Place {
        uint32_t piece;
        size_t offset;
    };

    explicit PieceText(std::string flat) { reset(std::move(flat)); }

    // One piece holding all of `flat`.
    void reset(std::string flat) {
        flat_ = std::move(flat);
        pieces_.assign(1, Piece{});
        free_.clear();
        live_ = 0;
        size_ = 0;
        if (!flat_.empty()) insertAfter(kEnd, flat_);
    }

    uint32_t first() const { return pieces_[kEnd].next; }
    size_t size() const { return size_; }
    size_t pieces() const { return live_; }

    std::string flatten() const {
        std::string s;
        s.reserve(size_);
        for (uint32_t p = first(); p != kEnd; p = pieces_[p].next)
            s.append(pieces_[p].data, pieces_[p].size);
        return s;
    }

    // Where position `pos` (below size()) lies, walking from `piece`, which
    // begins at position `start`.
    Place locate(uint32_t piece, size_t start, size_t pos) const {
        if (pos >= start) {
            size_t offset = pos - start;
            while (offset >= pieces_[piece].size) {
                offset -= pieces_[piece].size;
                piece = pieces_[piece].next;
            }
            return {piece, offset};
        }
        size_t back = start - pos;
        piece = pieces_[piece].prev;
        while (back > pieces_[piece].size) {
            back -= pieces_[piece].size;
            piece = pieces_[piece].prev;
        }
        return {piece, pieces_[piece].size - back};
    }

    // The `n` bytes from `at` into `out`.
    void read(Place at, size_t n, std::string& out) const {
        out.clear();
        for (uint32_t p = at.piece; n > 0; p = pieces_[p].next) {
            const size_t take = std::min(n, pieces_[p].size - at.offset);
            out.append(pieces_[p].data + at.offset, take);
            n -= take;
            at.offset = 0;
        }
    }

    // Replaces the `n` bytes from `at` by `with` (which outlives the list).
    // Pieces before `at` keep their place and bytes. Returns the piece that
    // now begins there: that of `with`, or when `with` is empty the one that
    // follows (kEnd at the end).
    uint32_t replace(Place at, size_t n, std::string_view with) {
        uint32_t p = at.offset > 0 ? split(at.piece, at.offset) : at.piece;
        const uint32_t before = pieces_[p].prev;
        size_ -= n;
        while (n > 0) {
            Piece& piece = pieces_[p];
            if (piece.size > n) {
                piece.data += n;
                piece.size -= n;
                break;
            }
            n -= piece.size;
            const uint32_t next = piece.next;
            remove(p);
            p = next;
        }
        return with.empty() ? pieces_[before].next : insertAfter(before, with);
    }

private:
    struct Piece {
        const char* data = nullptr;
        size_t size = 0;
        uint32_t prev = kEnd, next = kEnd;
    };

    uint32_t insertAfter(uint32_t after, std::string_view bytes) {
        uint32_t p;
        if (free_.empty()) {
            p = static_cast<uint32_t>(pieces_.size());
            pieces_.emplace_back();
        } else {
            p = free_.back();
            free_.pop_back();
        }
        const uint32_t next = pieces_[after].next;
        pieces_[p] = Piece{bytes.data(), bytes.size(), after, next};
        pieces_[after].next = p;
        pieces_[next].prev = p;
        ++live_;
        size_ += bytes.size();
        return p;
    }

    // Cuts `p` at `offset` (inside it); returns the second part.
    uint32_t split(uint32_t p, size_t offset) {
        const Piece whole = pieces_[p];
        pieces_[p].size = offset;
        size_ -= whole.size - offset;
        return insertAfter(p, {whole.data + offset, whole.size - offset});
    }

    void remove(uint32_t p) {
        pieces_[pieces_[p].prev].next = pieces_[p].next;
        pieces_[pieces_[p].next].prev = pieces_[p].prev;
        free_.push_back(p);
        --live_;
    }

    std::string flat_;
    std::vector<Piece> pieces_;
    std::vector<uint32_t> free_;
    size_t live_ = 0, size_ = 0;
};

// A replacement of the last round: it begins at `start`, and `anchor` is a
// piece near it that begins at `anchorStart`.
struct Region {
    uint32_t anchor;
    size_t anchorStart, start;
};

struct Occurrence {
    size_t start;
    uint32_t region;  // whose replacement it overlaps
};

}  // namespace

Repetition replaceRepeatedly(std::string& text, std::string_view from, std::string_view to) {
    size_t found = text.find(from);
    if (found == std::string::npos) return Repetition::Done;
    const size_t m = from.size(), t = to.size();

    // The first round on the whole text.
    std::string first;
    first.reserve(text.size());
    std::vector<size_t> starts;
    size_t pos = 0;
    for (size_t f = found; f != std::string::npos; f = text.find(from, pos)) {
        first.append(text, pos, f - pos);
        starts.push_back(first.size());
        first.append(to);
        pos = f + m;
    }
    first.append(text, pos);
    const size_t base = std::max(text.size(), first.size());
    const size_t maxLength = kRepeatGrowth * base;
    const size_t maxWork = kRepeatWork * base + kRepeatWorkFloor;

    PieceText list(std::move(first));
    std::vector<Region> regions, next;
    regions.reserve(starts.size());
    for (size_t q : starts) regions.push_back({list.first(), 0, q});
    std::vector<size_t>().swap(starts);

    size_t work = 0;
    std::string window;
    std::vector<Occurrence> occurrences;
    std::vector<PieceText::Place> places;
    for (;;) {
        // The occurrences of the text as it stands: each overlaps a
        // replacement of the last round, so it begins in its window.
        occurrences.clear();
        const size_t length = list.size();
        for (uint32_t r = 0; r < regions.size(); ++r) {
            const Region& g = regions[r];
            const size_t lo = g.start >= m ? g.start + 1 - m : 0;
            const size_t hi = std::min(length, g.start + t + m - 1);
            if (hi < lo + m) continue;
            list.read(list.locate(g.anchor, g.anchorStart, lo), hi - lo, window);
            work += hi - lo;
            for (size_t p = window.find(from); p != std::string::npos; p = window.find(from, p + 1))
                occurrences.push_back({lo + p, r});
        }
        auto byStart = [](const Occurrence& a, const Occurrence& b) { return a.start < b.start; };
        std::stable_sort(occurrences.begin(), occurrences.end(), byStart);
        occurrences.erase(std::unique(occurrences.begin(), occurrences.end(),
                                      [](const Occurrence& a, const Occurrence& b) {
                                          return a.start == b.start;
                                      }),
                          occurrences.end());

        // The loop's test: found again after the last find?
        const auto again = std::lower_bound(occurrences.begin(), occurrences.end(),
                                            Occurrence{found + 1, 0}, byStart);
        if (again == occurrences.end()) break;
        found = again->start;

        // The next round replaces what a scan from the left takes: each
        // occurrence that does not overlap the one taken before it.
        size_t k = 0, end = 0;
        for (const Occurrence& o : occurrences) {
            if (o.start < end) continue;
            occurrences[k++] = o;
            end = o.start + m;
        }
        occurrences.resize(k);
        work += k * (m + t);
        if (length + k * t - k * m > maxLength) return Repetition::TooLong;
        if (work > maxWork) return Repetition::TooMuchWork;

        // Every place is found before any changes; replacing from the right
        // leaves the pieces before each place as they were.
        places.clear();
        for (const Occurrence& o : occurrences) {
            const Region& g = regions[o.region];
            places.push_back(list.locate(g.anchor, g.anchorStart, o.start));
        }
        next.resize(k);
        for (size_t i = k; i-- > 0;) {
            const uint32_t piece = list.replace(places[i], m, to);
            const size_t start = occurrences[i].start + i * t - i * m;
            next[i] = {piece, start, start};
        }
        regions.swap(next);

        // Many small pieces are joined again now and then: at most a few
        // bytes copied for each piece a replacement made, so not counted.
        if (list.pieces() > 64 + list.size() / 8) {
            list.reset(list.flatten());
            for (Region& g : regions) g = {list.first(), 0, g.start};
        }
    }
    text = list.flatten();
    return Repetition::Done;
}

}  // namespace quenlor::analysis
