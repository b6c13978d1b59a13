#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

template <class Buffer>
FileStatus ReadInto(const std::string& path, size_t maxBytes, Buffer& out, std::string& error) {
  out.clear();
  struct stat st {};
  // Examined before opening: opening a FIFO for reading blocks until a writer comes.
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) {
      error = "File " + path + " not exist";
      return FileStatus::Missing;
    }
    error = "cannot examine " + path + ": " + std::strerror(err);
    return FileStatus::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + " is " + KindOf(st.st_mode) + ", not a file to read";
    return FileStatus::NotRegular;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return FileStatus::TooLarge;
  }
  // Non-blocking in case something else was put there since the look: a regular file
  // reads the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    error = "cannot open " + path + ": " + std::strerror(err);
    return err == ENOENT ? FileStatus::Missing : FileStatus::Unreadable;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is " + KindOf(st.st_mode) + ", not a file to read";
    ::close(fd);
    return FileStatus::NotRegular;
  }
  // Read to the cap plus one byte: a file that grows while read is still refused.
  out.resize(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), maxBytes) + 1);
  size_t got = 0;
  FileStatus status = FileStatus::Ok;
  for (;;) {
    if (got == out.size()) {
      if (out.size() > maxBytes) {
        status = FileStatus::TooLarge;
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = FileStatus::Unreadable;
      error = "cannot read " + path + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (status != FileStatus::Ok) {
    out.clear();
    return status;
  }
  out.resize(got);
  return FileStatus::Ok;
}

// A name no other writer of this folder uses now: process, thread-shared counter, clock.
std::string TemporaryName(const std::string& path) {
  static std::atomic<uint64_t> counter{0};
  const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++) + "." + std::to_string(ticks % 1000000007u);
}

// Writes every byte, retrying interrupted and short writes; false with errno set on failure.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileStatus FileSystem::ReadWhole(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  return ReadInto(path, maxBytes, out, error);
}

FileStatus FileSystem::ReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string& error) {
  return ReadInto(path, maxBytes, out, error);
}

bool FileSystem::Append(const std::string& path, const void* data, size_t size, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  if (target.has_parent_path() && !MakeFolder(target.parent_path().string(), error)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  const bool examined = ::fstat(fd, &st) == 0;
  if (!examined || !S_ISREG(st.st_mode)) {
    error = examined ? path + " is " + KindOf(st.st_mode) + ", not a file to append to"
                     : "cannot examine " + path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!WriteAll(fd, data, size)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot flush " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool FileSystem::WriteAtomic(const std::string& path, const void* data, size_t size, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!MakeFolder(folder.string(), error)) return false;
  std::string tmp;
  int fd = -1;
  // O_EXCL refuses anything already at the name, a link included, so nothing planted at
  // the temporary path is ever written through.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = TemporaryName(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  if (!WriteAll(fd, data, size)) {
    error = "cannot write " + tmp + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + tmp + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot flush " + tmp + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // rename replaces the name itself: a link at path is replaced, never followed.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk, or a crash can bring the old file back.
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string FileSystem::SetAside(const std::string& path, std::string& error) {
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (errno != ENOENT) {
      error = "cannot examine " + aside + ": " + std::strerror(errno);
      return {};
    }
    // link + unlink never replaces: a name taken between the look and the link fails
    // with EEXIST and the next number is tried.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        error = "cannot remove " + path + " after copying it to " + aside + ": " + std::strerror(errno);
        return {};
      }
      return aside;
    }
    if (errno == EEXIST) continue;
    // Folders without hard links: a rename after the look, the best there is.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    error = "cannot rename " + path + " to " + aside + ": " + std::strerror(errno);
    return {};
  }
  error = "cannot set " + path + " aside: a thousand set-aside files are already there";
  return {};
}

bool FileSystem::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool FileSystem::MakeFolder(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = "cannot use folder " + path + ": " + (ec ? ec.message() : std::string(std::strerror(errno)));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = "cannot use folder " + path + ": it is " + KindOf(st.st_mode);
    return false;
  }
  return true;
}

}  // namespace eng
