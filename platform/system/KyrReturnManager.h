#pragma once

#include <exception>

class KyrError;

/// The return manager of a call: a handler of the call that cannot deal with a platform error
/// hands it over (SetError) and goes on with its cleanup; when the call returns (Return), the
/// kept error is raised again, with its own class, so that it reaches the caller instead of the
/// call's status. A manager that was handed nothing lets the call return its status.
///
/// What a manager does with an error it still holds when it is destroyed without Return (a call
/// left by another exception): it lets the error go, since that other exception is already on
/// its way to the caller.
class KyrReturnManager {
 public:
  KyrReturnManager() = default;
  KyrReturnManager(const KyrReturnManager&) = delete;
  KyrReturnManager& operator=(const KyrReturnManager&) = delete;

  /// Keeps `error` for the rest of the call; a later error replaces an earlier one (the last
  /// handed over reaches the caller). Called from inside the handler of `error`, the manager
  /// keeps the very error being handled (its class, message and source position); outside such
  /// a handler it keeps a copy of its platform part (a KyrError with its message, parameters and
  /// source position).
  void SetError(const KyrError& error);
  /// Whether an error was handed over and not raised yet.
  bool HasError() const { return static_cast<bool>(error_); }
  /// Ends the call: raises the kept error (the manager forgets it) when there is one, otherwise
  /// answers `status`.
  long Return(long status);

 private:
  std::exception_ptr error_;
};
