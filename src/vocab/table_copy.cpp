#include "vocab/table_copy.h"

#include "vocab/save_file.h"

namespace quenlor::vocab {

std::string copyPath(const std::string& vocabularyPath) {
    const size_t keep = vocabularyPath.size() >= 3 ? vocabularyPath.size() - 3 : 0;
    return vocabularyPath.substr(0, keep) + "COP";
}

bool writeTableCopy(const std::string& path, View slots, std::string& error,
                    text::Progress& progress) {
    ReplacingWriter out;
    bool ok = out.open(path);
    out.refuseUnreadableLines();
    for (int32_t i = 1; ok && i <= slots.count(); ++i) {
        if (progress.at(i, slots.count())) return false;  // the writer removes the new file
        ok = out.write(slots[i]);
    }
    ok = ok && out.commit();
    if (!ok) error = out.error();
    return ok;
}

}  // namespace quenlor::vocab
