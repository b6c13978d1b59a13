// FileSystem: the file operations every reader and writer of the program goes through.
// None throws. Reads refuse what is not a regular file (a FIFO, a device, a folder) before
// opening it and never take more than a cap; writes replace a file atomically through a
// temporary file of their own, so two writers of one folder never leave a broken file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Why a read failed. Missing and Unreadable are not damage: the bytes were never seen.
enum class FileStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

class FileSystem {
 public:
  // The whole file in out, at most maxBytes. On failure out is empty and error says why
  // in words (naming the path and the system's reason).
  static FileStatus ReadWhole(const std::string& path, size_t maxBytes, std::string& out, std::string& error);
  static FileStatus ReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string& error);

  // Replaces path with data as a whole: a uniquely named temporary file created
  // exclusively beside it (never through a link), flushed, renamed over, folder flushed.
  // On failure the old file is untouched and error says why.
  static bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string& error);

  // Renames path to the first free name of path.bad, path.bad.1, path.bad.2, ...; an
  // earlier set-aside file is never replaced. Returns the new name, or empty with error.
  static std::string SetAside(const std::string& path, std::string& error);

  // True when something (of any kind) is at path; false also when it cannot be examined.
  static bool Exists(const std::string& path);
  // Creates the folder and its parents as needed; false with error when it is not a
  // usable folder afterwards (a loop of links, a name too long, no permission).
  static bool MakeFolder(const std::string& path, std::string& error);
};

}  // namespace eng
