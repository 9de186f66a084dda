#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quibtool {
namespace {

std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

}  // namespace

InputFile ReadInputFile(const std::string& path, std::uintmax_t limit) {
  InputFile result;
  // Without O_NONBLOCK the open of a pipe would wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.missing = errno == ENOENT;
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat info = {};
  if (fstat(fd, &info) != 0) {
    result.reason = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.reason = Kind(info.st_mode);
  } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    result.reason = "is larger than " + std::to_string(limit >> 20) + " MB";
  } else {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= limit) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (n < 0) {
      result.reason = std::strerror(errno);
    } else if (bytes.size() > limit) {
      result.reason = "is larger than " + std::to_string(limit >> 20) + " MB";  // it grew
    } else {
      result.bytes = std::move(bytes);
    }
  }
  close(fd);
  return result;
}

}  // namespace quibtool
