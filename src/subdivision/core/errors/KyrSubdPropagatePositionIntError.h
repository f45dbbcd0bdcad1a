#pragma once

#include "KyrSubdInternalError.h"

class KyrVqBody;

/// Engine internal error raised when the propagation of positions fails (8 codes, from
/// 0x20001; 0x20006 "Incompatible": an occurrence is in and out at the same time). It may hold
/// a body of the edges found both in and out and a body of the edges of single signature, one
/// reference on each; the engine raises it with its code only, so both stay null there.
class KyrSubdPropagatePositionIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdPropagatePositionIntError);

 public:
  /// A copy built from the source's code alone, holding the same bodies (a reference each).
  KyrSubdPropagatePositionIntError(const KyrSubdPropagatePositionIntError& other);
  /// The base's assignment, then the bodies held are released and the source's taken.
  /// Assigning an error to itself changes nothing.
  KyrSubdPropagatePositionIntError& operator=(const KyrSubdPropagatePositionIntError& other);
  /// Releases the bodies held.
  ~KyrSubdPropagatePositionIntError() override;

  /// The body of the edges found both in and out, null when none.
  KyrVqBody* GetInAndOutEdgesBody() const { return inAndOutEdges_; }
  /// The body of the edges of single signature, null when none.
  KyrVqBody* GetSingleSignatureEdgesBody() const { return singleSignatureEdges_; }

 private:
  KyrVqBody* inAndOutEdges_ = nullptr;
  KyrVqBody* singleSignatureEdges_ = nullptr;
};
