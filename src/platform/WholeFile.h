// Whole-file reads and crash-safe whole-file writes, for the small files the
// port keeps of its own (the settings, the saved game).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

enum class ReadStatus : uint8_t { Ok, Missing, Failed };

// Reads at most limit bytes of file into bytes, replacing what they held. A
// folder or any read error is Failed; bytes then holds what was read.
ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                         size_t limit = std::numeric_limits<size_t>::max());

// What becomes of the file's previous contents on a write.
enum class PreviousContents : uint8_t { Drop, KeepAsBackup };

// The backup a KeepAsBackup write leaves beside file: its name + ".bak".
std::filesystem::path BackupPathOf(const std::filesystem::path& file);

// Writes through a temporary file beside the target, flushed to the disk and
// renamed over it, making missing folders first. A process killed at any
// moment leaves the old contents or the new ones, never a part. With
// KeepAsBackup the old contents, when there were any, replace the backup,
// also in one step, before the new ones replace the file.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         PreviousContents previous = PreviousContents::Drop);

} // namespace platform
