#include "engine/parallel_translation.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "text/lines.h"

namespace quenlor::engine {
namespace {

// Groups per batch: enough work to outweigh the hand-over (a group of prose
// is about 60 words), few enough to share the text out evenly; and a batch
// of long lines ends at this many bytes of text, so that the batches ahead
// hold a few megabytes, not the text.
constexpr size_t kBatchGroups = 32;
constexpr size_t kBatchBytes = 128 << 10;

// A worker's lines, kept in order with the end of each group's.
class BatchSink final : public LineSink {
public:
    void setEncoding(text::Encoding) override {}
    bool write(std::string_view line) override {
        lines.emplace_back(line);
        return true;
    }
    std::vector<std::string> lines;
};

struct Batch {
    std::vector<std::vector<std::string>> groups;
    std::vector<text::Encoding> encodings;  // as the reader knew it after each group
    BatchSink sink;
    std::vector<size_t> ends;  // after each group, its lines' end in sink.lines
    // What a group's steps threw; ends then holds the lines that group
    // wrote before it, as its last end.
    std::exception_ptr failure;
    bool done = false;
};

// The workers and the batches handed to them, in the text's order.
class Pool {
public:
    Pool(std::span<SentenceTranslator* const> workers, const FileLayout& layout) : layout_(layout) {
        for (SentenceTranslator* steps : workers)
            threads_.emplace_back([this, steps] { work(*steps); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    size_t workers() const { return threads_.size(); }
    size_t inFlight() const { return batches_.size(); }

    void submit(std::unique_ptr<Batch> b) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(b.get());
            batches_.push_back(std::move(b));
        }
        ready_.notify_one();
    }
    // The oldest batch once translated, taken out of the pool.
    std::unique_ptr<Batch> takeOldest() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return batches_.front()->done; });
        std::unique_ptr<Batch> b = std::move(batches_.front());
        batches_.pop_front();
        return b;
    }

private:
    void work(SentenceTranslator& steps) {
        for (;;) {
            Batch* b = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
                if (stopping_) return;
                b = pending_.front();
                pending_.pop_front();
            }
            try {
                for (auto& rows : b->groups) {
                    translateGroup(rows, b->sink, steps, layout_);
                    b->ends.push_back(b->sink.lines.size());
                }
            } catch (...) {
                b->failure = std::current_exception();
                b->ends.push_back(b->sink.lines.size());
            }
            {
                std::lock_guard lock(mutex_);
                b->done = true;
            }
            finished_.notify_all();
        }
    }

    const FileLayout& layout_;
    std::mutex mutex_;
    std::condition_variable ready_, finished_;
    std::deque<std::unique_ptr<Batch>> batches_;  // not yet written, oldest first
    std::deque<Batch*> pending_;                  // not yet taken by a worker
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The lines of a translated batch into `out`, group by group; false when
// the sink refused one. A group whose steps failed ends the batch as it
// would have ended one thread's translation: its lines before the failure
// written, then the failure thrown.
bool writeBatch(const Batch& b, LineSink& out) {
    size_t line = 0;
    for (size_t g = 0; g < b.ends.size(); ++g) {
        out.setEncoding(b.encodings[g]);
        for (; line < b.ends[g]; ++line)
            if (!out.write(b.sink.lines[line])) return false;
        if (b.failure && g + 1 == b.ends.size()) std::rethrow_exception(b.failure);
        if (!out.groupDone()) return false;
    }
    return true;
}

}  // namespace

FileTranslationEnd translateTextInParallel(text::LineReader& reader, LineSink& out,
                                           std::span<SentenceTranslator* const> workers,
                                           const FileLayout& layout) {
    using Kind = FileTranslationEnd::Kind;
    if (workers.empty()) throw std::invalid_argument("translateTextInParallel: no worker");
    Pool pool(workers, layout);
    // Enough batches ahead to keep every worker busy while the oldest is
    // written, and no more: a long text is never held whole.
    const size_t ahead = 4 * pool.workers();
    FileTranslationEnd end{Kind::Done};
    bool reading = true;
    auto readBatch = [&] {
        auto b = std::make_unique<Batch>();
        size_t bytes = 0;
        while (b->groups.size() < kBatchGroups && bytes < kBatchBytes && !reader.atEnd()) {
            std::vector<std::string> rows;
            const GroupRead got = readGroup(reader, rows, groupLinesOf(layout));
            if (got == GroupRead::End) break;
            if (got != GroupRead::Ok) {
                end = got == GroupRead::Failed ? FileTranslationEnd{Kind::ReadFailed}
                                               : FileTranslationEnd{Kind::Refused, got};
                reading = false;
                break;
            }
            for (const std::string& row : rows) bytes += row.size();
            b->groups.push_back(std::move(rows));
            b->encodings.push_back(reader.encoding());
        }
        if (reading && (reader.atEnd() || b->groups.empty())) reading = false;
        if (!b->groups.empty()) pool.submit(std::move(b));
    };
    for (;;) {
        while (reading && pool.inFlight() < ahead) readBatch();
        if (pool.inFlight() == 0) break;
        const std::unique_ptr<Batch> b = pool.takeOldest();
        if (!writeBatch(*b, out)) return {Kind::WriteFailed};
    }
    if (end.kind != Kind::Done) return end;
    if (!reader.error().empty()) return {Kind::ReadFailed};
    out.setEncoding(reader.encoding());
    return {Kind::Done};
}

}  // namespace quenlor::engine
