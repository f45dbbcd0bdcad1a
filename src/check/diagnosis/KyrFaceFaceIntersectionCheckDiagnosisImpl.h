#pragma once

#include "KyrCheckDiagnosisForward.h"
#include "KyrFaceFaceIntersectionCheckDiagnosis.h"
#include "KyrFaceFaceIntersectionCheckDiagnosis_Embed.h"

/// An intersection diagnosis between two faces of shells (type 4); forwards to its record.
class KyrFaceFaceIntersectionCheckDiagnosisImpl
    : public KyrCheckDiagnosisForward<KyrFaceFaceIntersectionCheckDiagnosis,
                                      KyrFaceFaceIntersectionCheckDiagnosis_Embed> {
 public:
  /// An empty diagnosis for the record reader.
  KyrFaceFaceIntersectionCheckDiagnosisImpl();
  /// A diagnosis of `location` (0 to 5, or 7) between `first` and `second` (both required) of
  /// the shells `firstShell` and `secondShell`, `topology` being the associated object and
  /// `objects` (may be null) the objects where they meet. Otherwise the engine's internal error
  /// is raised.
  KyrFaceFaceIntersectionCheckDiagnosisImpl(KyrCheckDiagnosisLocation location, KyrFace* first,
                                            KyrFace* second, KyrShell* firstShell,
                                            KyrShell* secondShell, KyrTopology* topology,
                                            const KyrListPtrKyrOrxObject* objects);
  ~KyrFaceFaceIntersectionCheckDiagnosisImpl() override;

  KyrCheckDiagnosisLocation GetCheckDiagnosisLocation() const override;
  const char* GetCheckDiagnosisLocationAsString() const override;
  void GetIntersectedDomains(KyrDomain*& first, KyrDomain*& second) const override;
  void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const override;
  void GetIntersectedFaces(KyrFace*& first, KyrFace*& second) const override;
  int GetAssociatedObjects(KyrListPtrKyrOrxObject& objects) const override;
  KyrFaceFaceIntersectionCheckDiagnosis* Clone() const override;
};
