#pragma once

class KyrTopOpInError;

/// Queries on the errors of the face-editing layer. Static members only: never instantiated.
class KyrtfoErrorUtilities {
 public:
  KyrtfoErrorUtilities() = delete;

  /// Whether one of the diagnoses of `error` carries the message identifier `messageId`
  /// (exact, case-sensitive comparison; a prefix does not match). False for a null identifier
  /// and for an error without diagnoses.
  static unsigned char IsTopErrorContains(const KyrTopOpInError& error, const char* messageId);
};
