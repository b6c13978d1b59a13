#include "game/profile/SavingSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/platform/Settings.h"

namespace game {

std::string SavingSystem::MakePersistentFilePath(const std::string& name) {
  return (std::filesystem::path(eng::Application::PersistentDataPath()) / (name + ".dat")).string();
}

bool SavingSystem::LoadFile(const std::string& filePath, std::vector<uint8_t>& out, std::string& error, size_t maxBytes) {
  out.clear();
  const int fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? "File " + filePath + " not exist" : "cannot open " + filePath + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = filePath + " is not a regular file";
    ::close(fd);
    return false;
  }
  // Sized before reading: an oversized file is refused without touching its bytes.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = filePath + " is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // shrank while reading: what we have is not the whole file
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got != out.size()) {
    error = "cannot read all of " + filePath;
    out.clear();
    return false;
  }
  return true;
}

bool SavingSystem::SaveFile(const std::string& filePath, std::span<const uint8_t> data, std::string& error) {
  const std::filesystem::path target(filePath);
  if (!target.has_parent_path()) {
    error = "Can't get directory from " + filePath;
    return false;
  }
  return eng::WriteFileAtomic(filePath, data.data(), data.size(), error);
}

bool SavingSystem::FileExists(const std::string& filePath) {
  std::error_code ec;
  return std::filesystem::exists(filePath, ec);
}

}  // namespace game
