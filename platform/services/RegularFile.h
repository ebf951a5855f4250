#pragma once
// Reads a whole file from outside (an inbox message, a file: address) only when it is a
// regular file at the moment it is opened: a pipe, a device or a folder is never read, and
// the open never waits on one. A file over the size limit is not read either.
#include <cstddef>
#include <string>

class RegularFile {
 public:
  enum class Result { Ok, NotRegular, TooLarge, Failed };
  enum class Links { Follow, Refuse };

  // `error` receives the errno of a failure (0 otherwise).
  static Result Read(const std::string& path, size_t maxBytes, Links links, std::string& out, int& error);
};
