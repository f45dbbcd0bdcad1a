#pragma once

#include "KyrIntersectionCheckDiagnosis.h"
#include "KyrListTypes.h"

class KyrFace;

/// An intersection diagnosis between two faces of shells (type 4).
class KyrFaceFaceIntersectionCheckDiagnosis : public KyrIntersectionCheckDiagnosis {
 public:
  KyrFaceFaceIntersectionCheckDiagnosis();
  ~KyrFaceFaceIntersectionCheckDiagnosis() override;

  /// Both outputs are written (null for a missing face).
  virtual void GetIntersectedFaces(KyrFace*& first, KyrFace*& second) const = 0;
  /// Appends the modeler objects where the faces meet to `objects` and answers their number.
  virtual int GetAssociatedObjects(KyrListPtrKyrOrxObject& objects) const = 0;
  /// A new diagnosis with the same location, faces and shells, and nothing else.
  virtual KyrFaceFaceIntersectionCheckDiagnosis* Clone() const = 0;
};
