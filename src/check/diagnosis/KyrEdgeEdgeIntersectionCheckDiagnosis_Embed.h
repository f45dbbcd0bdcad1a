#pragma once

#include "KyrIntersectionCheckDiagnosis_Embed.h"

class KyrEdge;
class KyrVqEdge;

/// The record of an edge-edge intersection diagnosis (type 3,
/// "KyrEdgeEdgeIntersectionCheckDiagnosis"): the two intersected edges. The one-argument writer
/// adds a third part: "iVersion" (1), "BothIntersectedEdgesDefined", "IntersectedEdges0" and
/// "IntersectedEdges1" (only when both exist); the two-argument writer writes only the first two
/// parts.
class KyrEdgeEdgeIntersectionCheckDiagnosis_Embed : public KyrIntersectionCheckDiagnosis_Embed {
 public:
  KyrEdgeEdgeIntersectionCheckDiagnosis_Embed();
  KyrEdgeEdgeIntersectionCheckDiagnosis_Embed(KyrCheckDiagnosisLocation location, KyrEdge* first,
                                              KyrEdge* second, KyrDomain* firstDomain,
                                              KyrDomain* secondDomain, KyrTopology* topology);
  ~KyrEdgeEdgeIntersectionCheckDiagnosis_Embed() override;

  /// Writes an output only for an edge that exists.
  void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const override;
  KyrVqEdge* GetFirstEdge() const { return firstEdge_; }
  KyrVqEdge* GetSecondEdge() const { return secondEdge_; }

  using KyrIntersectionCheckDiagnosis_Embed::ValidateOutput;
  using KyrIntersectionCheckDiagnosis_Embed::WriteOutput;
  void WriteOutput(KyrOrxStream& stream) override;
  unsigned char ReadReferenceOutput(KyrOrxStream& stream, KyrRawCollint& versions) override;
  /// The reference must be an edge-edge diagnosis that validates at the intersection level (with
  /// geometry) and whose edges, when it has them, have the tags of this one's in either order.
  unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                               KyrSoftwareConfiguration* configuration,
                               const KyrRawCollint& versions) override;
  /// One line: the checked topology's prefix, the location, the associated vertex or edge, the
  /// edges and their wires or loops.
  void Dump(KyrOrxOutput& out) const override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;

 private:
  KyrVqEdge* firstEdge_ = nullptr;
  KyrVqEdge* secondEdge_ = nullptr;
};
