#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrGMAdvancedStampLiveData;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxOutput;
class KyrOrxStream;

/// An advanced stamp described by faces of a body, as a caller states it: top faces, drafted
/// faces and filleted faces, one fillet radius and whether the fillets are represented. It makes
/// the same stamp described by cell manifolds of the body's live body.
///
/// Record (no labels, no version): the body's ULong tag; the top, then the filleted, then the
/// drafted faces (each a Long count and one ULong tag per face); Double fillet radius; Boolean
/// fillet representation.
class KyrGMAdvancedStampData {
 public:
  KYR_DECLARE_POOL();

  KyrGMAdvancedStampData(KyrBody* body, const KyrListPtrKyrFace& topFaces,
                         const KyrListPtrKyrFace& draftedFaces,
                         const KyrListPtrKyrFace& filletedFaces, bool filletRepresentation,
                         double filletRadius);
  KyrGMAdvancedStampData(const KyrGMAdvancedStampData& other);
  KyrGMAdvancedStampData& operator=(const KyrGMAdvancedStampData& other);
  virtual ~KyrGMAdvancedStampData();

  void GetTopFaceList(KyrListPtrKyrFace& faces) const { faces = topFaces_; }
  void GetDraftedFaceList(KyrListPtrKyrFace& faces) const { faces = draftedFaces_; }
  void GetFilletedFaceList(KyrListPtrKyrFace& faces) const { faces = filletedFaces_; }
  double GetFilletRadius() const { return filletRadius_; }
  bool GetFilletRepresentation() const { return filletRepresentation_; }
  KyrBody* GetBody() const { return body_; }

  /// The stamp on `liveBody` (owned by the caller): the cell manifold of each top face (role 1),
  /// then of each drafted face (3), then of each filleted face (2), one entry per face. A null or
  /// foreign live body, or a face without cell manifold, raises the invalid-internal-data error.
  KyrGMAdvancedStampLiveData* ComputeAdvancedStampLiveData(KyrLiveBody* liveBody) const;
  /// Same body, the same faces in each list in any order, radii within the absolute tolerance
  /// of `factory` plus the default relative precision times the larger, same representation.
  bool IsEqual(const KyrGMAdvancedStampData* other, KyrGeoFactory& factory) const;
  void Stream(KyrOrxStream& stream) const;
  /// A new stamp data read from `stream`, its objects found in `factory`.
  static KyrGMAdvancedStampData* UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrBody* body_;
  KyrListPtrKyrFace topFaces_;
  KyrListPtrKyrFace draftedFaces_;
  KyrListPtrKyrFace filletedFaces_;
  double filletRadius_;
  bool filletRepresentation_;
};

/// Whether two radii agree: |a - b| <= absolute tolerance of `factory` (the default tolerance
/// without factory) + the default relative precision times max(|a|, |b|).
bool KyrGMAdvancedStampSameRadius(double a, double b, const KyrGeoFactory* factory);
