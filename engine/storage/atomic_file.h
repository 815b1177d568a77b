#pragma once
// Whole-file reads and crash-safe whole-file writes for small files such as the settings.
#include <string>
#include <string_view>

namespace bw {

enum class ReadResult {
  Ok,
  Missing,
  NotAFile,  // not a regular file (a FIFO, a device, a folder), or larger than the limit
  Failed,    // it is there but could not be read (permission, I/O error)
};

// Reads the whole of a regular file of at most `maxBytes` into `out`, without ever blocking
// (a FIFO is not waited on) and without reading more than `maxBytes` + 1 bytes whatever the
// file claims or becomes. On NotAFile and Failed, `error` says why.
ReadResult readWholeFile(const std::string& path, std::string& out, std::string& error,
                         size_t maxBytes);

// Replaces the file with `contents` so that a crash or power loss at any moment leaves either the
// old contents or the new, never a mix: the bytes go to a fresh temporary file beside it
// ("<path>.tmp-" and six random characters, made exclusively: whatever already stands at a name,
// a link or a FIFO, is never opened), which is synced, renamed over the file, and the folder
// synced so the rename itself is durable. On failure `error` says why; the old file is untouched
// unless only that last folder sync failed.
bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error);

// Why the folder that holds `path` cannot hold a file (it is missing, or not a folder, as when a
// writable folder could not be made), or "" when it can.
std::string folderProblem(const std::string& path);

// Removes the temporary files that writes of `path` cut short (a kill, a power loss) left in its
// folder, and "<path>.tmp", the one fixed name older builds wrote to. Only regular files go:
// anything else at such a name (a link, a FIFO) was not made by us and stays as it is.
void removeLeftoverTemporaries(const std::string& path);

}  // namespace bw
