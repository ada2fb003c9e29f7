/*
 * Replays file operations on two views at once, the one the program sees and the one storage
 * holds. An operation changes the program's view immediately and is queued as pending; a sync of a
 * file or of its folder moves the queued changes into the durable view. A power cut is worked out
 * from the durable view plus some of what is still pending. Names map to indexes into files_,
 * which only grows, so a durable name still finds its file after the program has removed or
 * replaced that name.
 */
#include "file_system_model.h"

#include <filesystem>
#include <stdexcept>

namespace odovo::testing {

void FileSystemModel::putDurable(const std::string& path, const std::string& bytes) {
    files_.push_back({bytes, bytes, {}});
    names_[path] = durableNames_[path] = static_cast<int>(files_.size() - 1);
}

// Serves both the program's view and the replay after a power cut, so a write has the same effect
// in both.
void FileSystemModel::applyWrite(std::string& bytes, const Write& write) {
    if (write.truncate) {
        bytes.clear();
        return;
    }
    // A gap before the offset is filled with zero bytes: 3 bytes at offset 5 of a 2-byte file give
    // 8 bytes, with zeros at 2 to 4. This also happens when an earlier write was dropped.
    if (bytes.size() < write.offset + write.bytes.size()) bytes.resize(write.offset + write.bytes.size(), '\0');
    bytes.replace(write.offset, write.bytes.size(), write.bytes);
}

int FileSystemModel::fileAt(const std::string& path) const {
    const auto found = names_.find(path);
    if (found == names_.end()) throw std::logic_error("no file " + path);
    return found->second;
}

void FileSystemModel::changeName(const std::string& path, std::optional<int> file) {
    if (file) {
        names_[path] = *file;
    } else {
        names_.erase(path);
    }
    pendingNames_.push_back({path, file});
}

void FileSystemModel::apply(const ce::FileOperation& op) {
    using Kind = ce::FileOperation::Kind;
    switch (op.kind) {
        case Kind::Open:
            if (op.created) {
                files_.push_back({});
                changeName(op.path, static_cast<int>(files_.size() - 1));
            } else if (op.truncated) {
                File& file = files_[static_cast<std::size_t>(fileAt(op.path))];
                file.bytes.clear();
                // The truncation is queued like a write, so the former content may still come back
                // after a power cut.
                file.pending.push_back({true, 0, {}});
            }
            break;
        case Kind::Write: {
            File& file = files_[static_cast<std::size_t>(fileAt(op.path))];
            const Write write{false, op.offset, op.bytes};
            applyWrite(file.bytes, write);
            file.pending.push_back(write);
            break;
        }
        case Kind::Sync: {
            File& file = files_[static_cast<std::size_t>(fileAt(op.path))];
            // Only the content becomes durable here; a new name still waits for the sync of its
            // folder.
            file.durable = file.bytes;
            file.pending.clear();
            break;
        }
        case Kind::Unlink: changeName(op.path, std::nullopt); break;
        case Kind::Rename: {
            // Looked up before the old name goes, since fileAt throws for a name that is gone. The
            // rename is queued as two changes, so a cut between them leaves the old name missing
            // and the target as it was.
            const int file = fileAt(op.path);
            changeName(op.path, std::nullopt);
            changeName(op.target, file);
            break;
        }
        case Kind::SyncFolder: {
            // The changes of names in that folder become durable, in their order.
            std::vector<NameChange> rest;
            for (const NameChange& change : pendingNames_) {
                if (std::filesystem::path(change.path).parent_path() != op.path) {
                    rest.push_back(change);
                } else if (change.file) {
                    durableNames_[change.path] = *change.file;
                } else {
                    durableNames_.erase(change.path);
                }
            }
            pendingNames_ = rest;
            break;
        }
        case Kind::Close:
        case Kind::Chmod: break;
    }
}

std::set<std::optional<std::string>> FileSystemModel::statesAfterPowerCut(const std::string& path) const {
    std::set<std::optional<std::string>> states;
    // With n pending names there are n + 1 prefixes, from none kept to all kept.
    for (std::size_t kept = 0; kept <= pendingNames_.size(); ++kept) {
        std::map<std::string, int> names = durableNames_;
        for (std::size_t i = 0; i < kept; ++i) {
            if (pendingNames_[i].file) {
                names[pendingNames_[i].path] = *pendingNames_[i].file;
            } else {
                names.erase(pendingNames_[i].path);
            }
        }
        const auto found = names.find(path);
        if (found == names.end()) {
            states.insert(std::nullopt);
            continue;
        }
        const File& file = files_[static_cast<std::size_t>(found->second)];
        // Each pending write doubles the subsets; 16 already give 65536 for one prefix.
        if (file.pending.size() > 16) throw std::logic_error("too many unsynced writes to enumerate");
        for (unsigned subset = 0; subset < (1u << file.pending.size()); ++subset) {
            std::string bytes = file.durable;
            for (std::size_t i = 0; i < file.pending.size(); ++i) {
                // Bit i keeps write i, in the original order: subset 5 applies writes 0 and 2 and
                // drops write 1.
                if (subset & (1u << i)) applyWrite(bytes, file.pending[i]);
            }
            states.insert(bytes);
        }
    }
    return states;
}

}  // namespace odovo::testing
