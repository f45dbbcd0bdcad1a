#pragma once

#include "KyrGMLiveInputDataManager.h"

class KyrDraftManifold;

/// The input-data manager of a draft: its new pulling direction and angle.
class KyrGMLiveInputDataDraftManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataDraftManager() = default;
  KyrGMLiveInputDataDraftManager(KyrCellManifoldsManager* manager, KyrDraftManifold* draft,
                                 const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager (for the draft as a declarative manifold).
  KyrGMLiveInputDataDraftManager(KyrPersistentCellInfra* infra,
                                 const KyrtfoAgentInputDataCarrier* carrier,
                                 KyrPersistentBody* output, KyrDeclarativeManifold* draft,
                                 const KyrListPtrKyrEdge& edges)
      : KyrGMLiveInputDataManager(infra, carrier, output, draft, edges) {}

  /// The pulling direction moved by the feature's transformation, made unit length; the angle
  /// is kept. False (with the line "DRAFTMANIFOLD TRANSO ERROR" on the trace output) for a
  /// transformation that is neither a similitude nor a scaling. Throws without a draft.
  bool GetNewValues(const double direction[3], double angle, double newDirection[3],
                    double& newAngle);
};
