#pragma once

#include "KyrCheckDiagnosisForward.h"
#include "KyrIntersectionCheckDiagnosis_Embed.h"

/// An intersection diagnosis between two domains (type 2); forwards to its record.
class KyrIntersectionCheckDiagnosisImpl
    : public KyrCheckDiagnosisForward<KyrIntersectionCheckDiagnosis,
                                      KyrIntersectionCheckDiagnosis_Embed> {
 public:
  /// An empty diagnosis for the record reader.
  KyrIntersectionCheckDiagnosisImpl();
  /// A diagnosis of `location` between `first` and `second`, `topology` being the associated
  /// object. A null domain raises the engine's internal error.
  KyrIntersectionCheckDiagnosisImpl(KyrCheckDiagnosisLocation location, KyrDomain* first,
                                    KyrDomain* second, KyrTopology* topology);
  ~KyrIntersectionCheckDiagnosisImpl() override;

  KyrCheckDiagnosisLocation GetCheckDiagnosisLocation() const override;
  const char* GetCheckDiagnosisLocationAsString() const override;
  void GetIntersectedDomains(KyrDomain*& first, KyrDomain*& second) const override;
  void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const override;
};
