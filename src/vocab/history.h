#pragma once
// The history of the edits of a vocabulary, for undo and redo. A step is the
// list of the changes that the store (vocab::Store, while the history is
// attached to it) and the window report while the step is open: an entry
// put in a slot with the one it replaced, the count grown or shrunk, and the
// entries that a sort or a save's rewrite took out and put back, with their
// places before and after. Undo applies the inverses from the last change
// back, so every place is read in the table exactly as it stood when it was
// recorded, and checked against the content recorded there; redo applies the
// changes again. Only what changed is kept, never a copy of the table.
//
// A second list, the window's pronunciation fragments, takes part in the
// same steps through the list members.
//
// Changes reported while no step is open (the sort that a later command
// runs, the save's rewrite) join the last step done, so that the steps before
// it still undo onto the table as it is; they drop the steps undone.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vocab/store.h"

namespace quenlor::vocab {

class History {
public:
    // The steps' memory past which the oldest ones go (the last one done
    // always stays).
    static constexpr uint64_t kBudget = uint64_t(64) << 20;

    explicit History(uint64_t budget = kBudget) : budget_(budget) {}

    // ---- Steps
    // Opens a step named `name`; a step opened inside another joins it. The
    // step closes with the outermost end(); one that changed nothing leaves
    // no trace.
    void begin(std::string name);
    void rename(std::string name);
    void end();
    bool open() const { return depth_ > 0; }

    // ---- Changes, as the store and the window report them
    // A change reported now is kept (or drops the steps undone); reporters
    // may skip building one otherwise. An entry's change is reported even
    // then (put, resize), as it moves the table off its save point.
    bool listening() const;
    void put(int32_t slot, std::string_view before, std::string_view after);
    void resize(int32_t before, int32_t after);
    // `removed` at their places in the table before (ascending), `inserted`
    // at their places after (ascending), the other entries keeping their
    // order. `edit` is false for a reordering, which changes no entry.
    void splice(std::vector<Placed> removed, std::vector<Placed> inserted, bool edit);
    // The table changed as a whole (opened, inverted): nothing before can be
    // undone.
    void lost() { clear(); }
    // The other list: an item changed, inserted, or the list rewritten.
    void listSet(int32_t row, std::string before, std::string after);
    void listInsert(int32_t row, std::string item);
    void listReplace(std::vector<std::string> before, std::vector<std::string> after);

    // ---- Undo and redo
    bool canUndo() const { return depth_ == 0 && cursor_ > 0; }
    bool canRedo() const { return depth_ == 0 && cursor_ < steps_.size(); }
    // The name of the step that undo or redo would take (empty when none).
    const std::string& undoName() const;
    const std::string& redoName() const;
    // False when there was nothing to do, or when the table or the list
    // does not hold what the step recorded (then nothing changes and the
    // history is emptied).
    bool undo(Store& store, std::vector<std::string>& list);
    bool redo(Store& store, std::vector<std::string>& list);

    // ---- The save point
    // The entries as they stand are those of the file (just read or written).
    void markSaved() { saved_ = cursor_; }
    // The entries are those of the file again: only steps that changed no
    // entry lie between here and the save point.
    bool entriesAsSaved() const;

    void clear();
    size_t size() const { return steps_.size(); }
    // Steps done (those before it undo, those from it redo).
    size_t position() const { return cursor_; }
    uint64_t bytes() const { return bytes_; }

private:
    // An entry put in a slot: the entries before and after it lie one
    // after the other in the step's bytes from `at` (a step that rewrites
    // many entries takes no allocation an entry).
    struct Put {
        int32_t slot;
        uint32_t before, after;  // lengths
        uint64_t at;
    };
    struct Resize {
        int32_t before, after;
    };
    // The rarer changes lie apart, so that a change takes little room.
    struct Splice {
        std::vector<Placed> removed, inserted;
        bool edit;
    };
    struct ListSet {
        int32_t row;
        std::string before, after;
    };
    struct ListInsert {
        int32_t row;
        std::string item;
    };
    struct ListReplace {
        std::vector<std::string> before, after;
    };
    using Change = std::variant<Put, Resize, std::unique_ptr<Splice>, std::unique_ptr<ListSet>,
                                std::unique_ptr<ListInsert>, std::unique_ptr<ListReplace>>;
    struct Step {
        std::string name;
        std::vector<Change> changes;
        std::string entries;  // of the Puts
        uint64_t bytes = 0;
        bool edits = false;  // some change of an entry (not only order or the list)
    };

    // Whether a change reported now is kept.
    bool keep(bool edit);
    // The step that takes a change: the one open, or else the last one done
    // (the steps undone dropped); null when there is none.
    Step* target(bool edit);
    // `change` into `step`, with `extra` bytes it holds in the step's own.
    void add(Step& step, Change change, uint64_t extra, bool edit);
    void record(Change change, bool edit);
    void dropRedo();
    void trim();
    static uint64_t cost(const Change& change);
    // One change of `step` applied forward (redo) or backward (undo);
    // false, nothing changed, when the table or the list does not hold what
    // it recorded.
    static bool apply(const Step& step, const Change& change, bool forward, Store& store,
                      std::vector<std::string>& list);
    template <class T>
    static bool applyHeld(const T& change, bool forward, Store& store,
                          std::vector<std::string>& list);
    bool run(Step& step, bool forward, Store& store, std::vector<std::string>& list);

    std::deque<Step> steps_;
    size_t cursor_ = 0;
    std::optional<size_t> saved_;
    Step open_;
    int depth_ = 0;
    bool applying_ = false;
    uint64_t bytes_ = 0;
    uint64_t budget_;
};

}  // namespace quenlor::vocab
