#pragma once

#include <cstdint>

#include "KyrOrxAttribute.h"
#include "KyrSubdTypes.h"

class KyrFace;

/// The attribute that records, on a face made by an operation, the input face it was made from
/// and on which side of that face's volume it lies (1 or 2). Two such records of one input face
/// give the position of one face against the other's volume without any geometry. The session
/// parameters hold the key under which the attribute is hung on model faces (0 when unused).
///
/// Errors: GetPositionVs without another record raises the engine internal error 0x2000d.
class KyrSubdPosFaceVsVolAtt : public KyrOrxAttribute {
 public:
  /// A record of `face` (not owned; may be null) with the side `inOrOut` (1 or 2).
  KyrSubdPosFaceVsVolAtt(KyrFace* face, int16_t inOrOut);
  /// Forgets the face.
  ~KyrSubdPosFaceVsVolAtt() override;

  /// The input face.
  KyrFace* GetInitFace() const { return initFace_; }
  /// The side, 1 or 2.
  int16_t GetInOrOut() const { return inOrOut_; }
  /// The position of this record's face against the volume of `other`'s: with the same input
  /// face set on both, 1 (inside) when other's side is 2 and this one's 1, -1 (outside) when
  /// other's is 1 and this one's 2; 2 (unknown) in every other case. Null `other`: 0x2000d.
  KyrSubdPosition GetPositionVs(const KyrSubdPosFaceVsVolAtt* other) const;

 private:
  KyrFace* initFace_;
  int16_t inOrOut_;
};
