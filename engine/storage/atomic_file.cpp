#include "engine/storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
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

// Older builds wrote every file through this one fixed name; a fresh name adds a dash and six
// random characters to it.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kRandomPart = "-XXXXXX";

// Makes a fresh, empty regular file beside `path` and opens it for writing. mkstemp creates the
// name exclusively (O_CREAT | O_EXCL: a name already there, a link to a user's file or a FIFO,
// is never opened, a link not even followed), so nothing but the file we made is ever written.
// -1 (and `error`) when none could be made.
int createTemporary(const std::string& path, std::string& temp, std::string& error) {
  temp = path;
  temp.append(kTemporarySuffix).append(kRandomPart);
  const int fd = ::mkstemp(temp.data());  // mkostemp would need Android 6
  if (fd < 0) {
    error = describe("cannot create a temporary file beside", path);
    return -1;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

// Whether `name` is one of the temporary names a write of the file `base` uses.
bool isTemporaryName(std::string_view name, std::string_view base) {
  if (name.substr(0, base.size()) != base) return false;
  name.remove_prefix(base.size());
  if (name == kTemporarySuffix) return true;
  if (name.substr(0, kTemporarySuffix.size() + 1) != ".tmp-") return false;
  name.remove_prefix(kTemporarySuffix.size() + 1);
  return name.size() == kRandomPart.size() - 1 &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(uint8_t(c)); });
}

// Writes the data to the fresh file and makes sure its bytes are on the disk before it is
// renamed into place; closes the file either way.
bool writeDurably(int fd, const std::string& path, std::string_view data, std::string& error) {
  const char* failed = nullptr;
  if (!writeAll(fd, data)) {
    failed = "cannot write";
  } else if (::fsync(fd) != 0) {
    failed = "cannot sync";
  }
  if (failed) error = describe(failed, path);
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
  std::string temp;
  const int fd = createTemporary(path, temp, error);
  if (fd < 0) return false;
  if (!writeDurably(fd, temp, contents, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = describe(("cannot rename " + temp + " to").c_str(), path);
    ::unlink(temp.c_str());
    return false;
  }
  return syncFolder(folderOf(path), error);
}

std::string folderProblem(const std::string& path) {
  struct stat st;
  if (::stat(folderOf(path).c_str(), &st) != 0) return std::strerror(errno);
  return S_ISDIR(st.st_mode) ? "" : std::strerror(ENOTDIR);
}

void removeLeftoverTemporaries(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string base = path.substr(path.find_last_of('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryName(entry->d_name, base)) continue;
    const std::string leftover = folder + "/" + entry->d_name;
    struct stat st;
    if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(leftover.c_str());
  }
  ::closedir(dir);
}

}  // namespace bw
