#pragma once

#include <memory>

#include "KyrIntersectionCheckDiagnosis_Embed.h"
#include "KyrListTypes.h"

class KyrFace;
class KyrShell;
class KyrVqFace;

/// The record of a face-face intersection diagnosis (type 4,
/// "KyrFaceFaceIntersectionCheckDiagnosis"): the two faces, their shells as the domains, and the
/// objects where they meet (the topology given at construction, or a list of modeler objects).
/// Its check-diagnosis part is written without associated object; the one-argument writer adds
/// "iVersion" (1), "BothIntersectedFacesDefined", "IntersectedFaces0", "IntersectedFaces1",
/// "NbAssociatedObjects" (long) and "AssociatedObject1"... (one reference each). The reader
/// appends the objects read to the list; a count larger than the bytes left is damage and ends
/// the reading with FALSE.
class KyrFaceFaceIntersectionCheckDiagnosis_Embed : public KyrIntersectionCheckDiagnosis_Embed {
 public:
  KyrFaceFaceIntersectionCheckDiagnosis_Embed();
  /// `objects` may be null; when given, the list receives the modeler object of each, in order.
  KyrFaceFaceIntersectionCheckDiagnosis_Embed(KyrCheckDiagnosisLocation location, KyrFace* first,
                                              KyrFace* second, KyrShell* firstShell,
                                              KyrShell* secondShell, KyrTopology* topology,
                                              const KyrListPtrKyrOrxObject* objects);
  ~KyrFaceFaceIntersectionCheckDiagnosis_Embed() override;

  /// Both outputs are written (null for a missing face).
  void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const override;
  /// The single associated object when there is one (answers 1), else the list's objects in
  /// order (answers their number, 0 without a list).
  int GetAssociatedObjects(KyrListPtrKyrOrxObject& objects) const;
  KyrVqFace* GetFirstFace() const { return firstFace_; }
  KyrVqFace* GetSecondFace() const { return secondFace_; }

  /// Raises the engine's internal error: the face-face record answers GetAssociatedObjects.
  KyrIOrxObject* GetAssociatedObject() const override;
  using KyrIntersectionCheckDiagnosis_Embed::ValidateOutput;
  using KyrIntersectionCheckDiagnosis_Embed::WriteOutput;
  void WriteOutput(KyrOrxStream& stream) override;
  unsigned char ReadReferenceOutput(KyrOrxStream& stream, KyrRawCollint& versions) override;
  /// The reference must be a face-face diagnosis that validates at the intersection level
  /// (without geometry), with the same number of associated objects, each matched once.
  unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                               KyrSoftwareConfiguration* configuration,
                               const KyrRawCollint& versions) override;
  /// One line: the location, the objects, the faces and their shells.
  void Dump(KyrOrxOutput& out) const override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;

 private:
  std::unique_ptr<KyrListPtrKyrOrxObject> objects_;
  KyrVqFace* firstFace_ = nullptr;
  KyrVqFace* secondFace_ = nullptr;
};
