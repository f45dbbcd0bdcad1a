#pragma once

#include "KyrCheckDiagnosisForward.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosis.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosis_Embed.h"

/// An intersection diagnosis between two edges (type 3); forwards to its record.
class KyrEdgeEdgeIntersectionCheckDiagnosisImpl
    : public KyrCheckDiagnosisForward<KyrEdgeEdgeIntersectionCheckDiagnosis,
                                      KyrEdgeEdgeIntersectionCheckDiagnosis_Embed> {
 public:
  /// An empty diagnosis for the record reader.
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl();
  /// A diagnosis of `location` (2 to 10) between `first` and `second` (both required) of the
  /// domains `firstDomain` and `secondDomain` (may be null), `topology` being the associated
  /// object. Otherwise the engine's internal error is raised.
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl(KyrCheckDiagnosisLocation location, KyrEdge* first,
                                            KyrEdge* second, KyrDomain* firstDomain,
                                            KyrDomain* secondDomain, KyrTopology* topology);
  ~KyrEdgeEdgeIntersectionCheckDiagnosisImpl() override;

  KyrCheckDiagnosisLocation GetCheckDiagnosisLocation() const override;
  const char* GetCheckDiagnosisLocationAsString() const override;
  void GetIntersectedDomains(KyrDomain*& first, KyrDomain*& second) const override;
  void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const override;
  void GetIntersectedEdges(KyrEdge*& first, KyrEdge*& second) const override;
};
