#pragma once

class KyrOrxObject;

/// The platform's check-up service: a check-up made for a body (by a completion, a box check...)
/// and whether it is active for that body. No check-up exists at first.
class KyrVq_CHECKUP {
 public:
  /// Whether a check-up exists.
  static bool Exists();
  /// Whether the check-up is active for `body` (false for null or without check-up).
  static bool IsActive(const KyrOrxObject* body);
  /// Deletes the check-up made for a completion (nothing without check-up).
  static void DeleteCompletionCheckUp();

  /// Makes a check-up that is active for `body` (null: for every body) (test hook).
  static void Create(const KyrOrxObject* body);
  /// Number of check-ups deleted (test hook).
  static int GetDeletedCount();
  /// No check-up and no record.
  static void Reset();
};
