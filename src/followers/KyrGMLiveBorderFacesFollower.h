#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellInfra;

/// The border faces of a live operation, kept as persistent faces of the initial body with the
/// number of the operator that made them, and a second body returned as given (never streamed).
/// The faces and bodies belong to the persistent-cell infrastructure.
class KyrGMLiveBorderFacesFollower {
 public:
  /// The version of the record the follower writes.
  static constexpr short kStreamVersion = 1;

  KyrGMLiveBorderFacesFollower(KyrPersistentCellInfra* infra, KyrPersistentBody* initialBody,
                               const KyrListPtrKyrPersistentFace& faces,
                               KyrPersistentBody* otherBody, int32_t operatorNumber);
  KyrGMLiveBorderFacesFollower(const KyrGMLiveBorderFacesFollower& other) = default;
  KyrGMLiveBorderFacesFollower& operator=(const KyrGMLiveBorderFacesFollower& other) = default;
  virtual ~KyrGMLiveBorderFacesFollower();

  void GetBorderPersistentFaceList(KyrListPtrKyrPersistentFace& faces) const { faces = faces_; }
  KyrPersistentCellInfra* GetPersistentInfra() const { return infra_; }
  KyrPersistentBody* GetOtherPersistentBody() const { return otherBody_; }
  int32_t GetNumOperatorIdForFollowers() const { return operatorNumber_; }
  KyrPersistentBody* GetInitialPersistentBody() const { return initialBody_; }
  void SetInitialPersistentBody(KyrPersistentBody* body) { initialBody_ = body; }

  /// Version 1, the initial body's tag, "NbBorderFaces" and the tags of the faces that represent
  /// the border faces in it, "NumOperatorIDForFollower". Without infrastructure (and for a null
  /// face) the null report is told and writing goes on.
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const;
  /// Reads the record: a tag that is no face reads as a null entry; the faces become persistent
  /// faces of the initial body.
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);

  KYR_DECLARE_POOL();

 private:
  KyrPersistentCellInfra* infra_ = nullptr;
  int32_t operatorNumber_ = 0;
  KyrListPtrKyrPersistentFace faces_;
  KyrPersistentBody* initialBody_ = nullptr;
  KyrPersistentBody* otherBody_ = nullptr;
};
