#pragma once

#include <string>

/// A named trace channel: a name, a comment saying what it shows, the name of its output
/// ("STDOUT", "STDERR", "V_OUT" or a file name), a buffer size and an activation mode. Code that
/// traces tests IsActive() before writing. The channel only carries these data: where the output
/// goes is decided by the code that writes to it.
class KyrTrace {
 public:
  /// A channel named `name` with `comment`, active when `activeMode` is not 0, writing to
  /// `output` through a buffer of `bufferSize` bytes. Null texts give empty ones.
  KyrTrace(const char* name, const char* comment, int activeMode, const char* output,
           int bufferSize);
  KyrTrace(const KyrTrace&) = delete;
  KyrTrace& operator=(const KyrTrace&) = delete;
  ~KyrTrace();

  /// Whether the channel is on.
  bool IsActive() const { return active_ != 0; }
  /// Switches the channel on (not 0) or off (0).
  void SetActive(int mode) { active_ = mode; }
  const char* GetName() const { return name_.c_str(); }
  const char* GetComment() const { return comment_.c_str(); }
  const char* GetOutputName() const { return output_.c_str(); }
  int GetBufferSize() const { return bufferSize_; }

  /// Number of channels alive in the process (made and not yet destroyed).
  static int AliveCount();

 private:
  std::string name_;
  std::string comment_;
  std::string output_;
  int bufferSize_;
  int active_;
};
