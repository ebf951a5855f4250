#include "platform/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

RegularFile::Result RegularFile::Read(const std::string& path, size_t maxBytes, Links links, std::string& out,
                                      int& error) {
  error = 0;
  // Not blocking: opening a pipe for reading would otherwise wait for a writer. Refusing
  // links makes a file swapped for a link after it was listed fail here.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    error = errno;
    return errno == ELOOP && links == Links::Refuse ? Result::NotRegular : Result::Failed;
  }
  struct stat st {};
  Result result = Result::Ok;
  if (::fstat(fd, &st) != 0) {
    error = errno;
    result = Result::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    result = Result::NotRegular;
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    result = Result::TooLarge;
  } else {
    out.clear();
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        result = Result::Failed;
        break;
      }
      if (n == 0) break;
      out.append(buffer, static_cast<size_t>(n));
      if (out.size() > maxBytes) {
        result = Result::TooLarge;
        break;
      }
    }
  }
  ::close(fd);
  return result;
}
