#pragma once
// A child process that reports to the test through a pipe and is ended by SIGKILL, as a
// crash or the system would end the game: the kill tests' shared machinery. The child runs
// the body given to Start with the pipe's writing end and must never return.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class KilledChild {
 public:
  template <class Body>
  static KilledChild Start(Body body) {
    KilledChild c;
    int fds[2];
    if (::pipe(fds) != 0) return c;
    c.pid_ = ::fork();
    if (c.pid_ == 0) {
      ::close(fds[0]);
      body(fds[1]);
      ::_exit(127);  // a body that returns has broken its promise
    }
    ::close(fds[1]);
    if (c.pid_ < 0) {
      ::close(fds[0]);
      return c;
    }
    c.fd_ = fds[0];
    return c;
  }

  bool started() const { return pid_ > 0 && fd_ >= 0; }
  int fd() const { return fd_; }

  // SIGKILL, then reaped. An empty text when it died of the kill; else how it ended.
  std::string Kill() {
    if (!started()) return "never started";
    if (::kill(pid_, SIGKILL) != 0) return "could not be killed";
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return "could not be reaped";
    pid_ = -1;
    return WIFSIGNALED(status) ? std::string() : "ended by itself with " + std::to_string(WEXITSTATUS(status));
  }

  // The reading end closed once what is left in it has been read.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};
