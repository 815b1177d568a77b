#pragma once
// Whole-file reads and crash-safe whole-file writes for small files such as the settings.
#include <string>
#include <string_view>

namespace bw {

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file into `out`. On Failed, `error` says why.
ReadResult readWholeFile(const std::string& path, std::string& out, std::string& error);

// Replaces the file with `contents` so that a crash or power loss at any moment leaves either the
// old contents or the new, never a mix: the bytes go to "<path>.tmp", which is synced, renamed
// over the file, and the folder synced so the rename itself is durable. On failure `error` says
// why; the old file is untouched unless only that last folder sync failed.
bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error);

}  // namespace bw
