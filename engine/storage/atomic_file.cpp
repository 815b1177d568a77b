/*
 * Reads whole files up to a size limit and replaces files so that a crash leaves either the old
 * contents or the new. A write goes to a temporary file, which is synced and then renamed over the
 * target, and last the folder is synced so that the rename itself lasts. This order matters:
 * renaming before the sync could leave a file whose bytes never reached the disk. Failures come
 * back as a result with a message.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bw {
namespace {

// Reads errno, so it has to be called before a cleanup call such as close or unlink can change it.
std::string describe(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The folder holding `path`, whose entry the rename changes.
std::string folderOf(const std::string& path) {
  // "a/b" gives "a", "b" gives "." and "/b" gives "/".
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may take fewer bytes than asked, so the loop drops what was written and goes on with
    // the rest. A call interrupted by a signal is tried again.
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool syncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = describe("cannot open folder", folder);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = describe("cannot sync folder", folder);
  ::close(fd);
  return ok;
}

// Writes a fresh file and makes sure its bytes are on the disk before it is renamed into place.
bool writeDurably(const std::string& path, std::string_view data, std::string& error) {
  // Truncating clears whatever an earlier run left under this name. Mode 0600 lets the owner alone
  // read and write a newly created file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = describe("cannot create", path);
    return false;
  }
  const char* failed = nullptr;
  if (!writeAll(fd, data)) {
    failed = "cannot write";
  } else if (::fsync(fd) != 0) {
    failed = "cannot sync";
  }
  if (failed) error = describe(failed, path);
  // The file is closed even after a failure, but a close error is reported just when nothing
  // failed before it, so the first cause is kept.
  if (::close(fd) != 0 && !failed) {
    failed = "cannot close";
    error = describe(failed, path);
  }
  return failed == nullptr;
}

}  // namespace

ReadResult readWholeFile(const std::string& path, std::string& out, std::string& error,
                         size_t maxBytes) {
  out.clear();
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file has its own result and sets no message, so callers can treat it as a normal
    // case.
    if (errno == ENOENT) return ReadResult::Missing;
    error = describe("cannot open", path);
    return ReadResult::Failed;
  }
  ReadResult result = ReadResult::Ok;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = describe("cannot inspect", path);
    result = ReadResult::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    result = ReadResult::NotAFile;
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    result = ReadResult::NotAFile;
  }
  char buf[16384];
  while (result == ReadResult::Ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = describe("cannot read", path);
      result = ReadResult::Failed;
    } else if (n == 0) {
      break;
    } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
      error = "larger than " + std::to_string(maxBytes) + " bytes";  // it grew while read
      result = ReadResult::NotAFile;
    } else {
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // Drops a partly read file, so out holds data just when the result is Ok.
  if (result != ReadResult::Ok) out.clear();
  return result;
}

bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error) {
  // The temporary file sits beside the target, as a rename cannot cross file systems.
  const std::string temp = path + ".tmp";
  if (!writeDurably(temp, contents, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = describe(("cannot rename " + temp + " to").c_str(), path);
    ::unlink(temp.c_str());
    return false;
  }
  // If this fails, the new contents are already in place under the path, but the rename may not
  // survive a crash.
  return syncFolder(folderOf(path), error);
}

}  // namespace bw
