#pragma once

/// A request about the limits of a geometric or topological object, handed to the object with a
/// query manager. Its kind says what is asked; the kind 2 asks about the object's cached box on
/// its support. The request holds nothing else: what an object does for it is the object's.
class KyrOrxLimitsRequest {
 public:
  /// A request of `kind`.
  explicit KyrOrxLimitsRequest(int kind) : kind_(kind) {}
  /// The kind of the request.
  int GetKind() const { return kind_; }

 private:
  int kind_;
};
