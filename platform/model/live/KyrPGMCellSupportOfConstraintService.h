#pragma once

class KyrBody;
class KyrEdge;
class KyrVertex;

/// The modeling interface of the service that tells whether a constraint of a sketching or
/// dimensioning client may rest on an edge or a vertex of a live body.
class KyrPGMCellSupportOfConstraintService {
 public:
  virtual ~KyrPGMCellSupportOfConstraintService() = default;
  virtual bool IsEdgeSupportOfConstraint(KyrBody* body, KyrEdge* edge) = 0;
  virtual bool IsVertexSupportOfConstraint(KyrBody* body, KyrVertex* vertex) = 0;
};
