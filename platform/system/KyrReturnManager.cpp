#include "KyrReturnManager.h"

#include "KyrError.h"

// The error being handled is kept when it is the very object handed over, so that the caller
// meets it with its own class; any other error is kept as a copy of its platform part.
void KyrReturnManager::SetError(const KyrError& error) {
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const KyrError& handled) {
      if (&handled == &error) {
        error_ = current;
        return;
      }
    } catch (...) {
    }
  }
  error_ = std::make_exception_ptr(KyrError(error));
}

long KyrReturnManager::Return(long status) {
  if (!error_) return status;
  std::exception_ptr error = error_;
  error_ = nullptr;
  std::rethrow_exception(error);
}
