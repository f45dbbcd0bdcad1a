#pragma once

/// The modeler's nick-naming service, made by the library on first use and deleted at the end
/// of the process.
class KyrOrxNickNaming {
 public:
  /// The service, made on the first request.
  static KyrOrxNickNaming* Get();
  /// Whether the service exists now.
  static bool Exists();
};

/// Deletes the nick-naming service when it exists and forgets it, so that the next use makes a
/// new one.
void DeleteNickNaming();
