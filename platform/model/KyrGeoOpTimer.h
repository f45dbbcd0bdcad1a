#pragma once

#include <string>

/// A named timer of geometric operators: it adds up the time between each Start and the Stop
/// that follows it.
class KyrGeoOpTimer {
 public:
  /// A timer named `name` (null gives an empty name), stopped, with nothing counted.
  explicit KyrGeoOpTimer(const char* name);
  KyrGeoOpTimer(const KyrGeoOpTimer&) = delete;
  KyrGeoOpTimer& operator=(const KyrGeoOpTimer&) = delete;

  const char* GetName() const { return name_.c_str(); }
  /// Starts counting; nothing when already started.
  void Start();
  /// Stops counting and adds the time since Start; nothing when stopped.
  void Stop();
  /// The time counted so far, in seconds (a running period is not included).
  double GetElapsedSeconds() const { return elapsed_; }

 private:
  std::string name_;
  double elapsed_ = 0.0;
  long long startNs_ = -1;
};
