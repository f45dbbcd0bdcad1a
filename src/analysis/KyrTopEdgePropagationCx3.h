#pragma once

#include <vector>

#include "KyrSharpnessRunExt.h"
#include "KyrTopEdgePropagation.h"

class KyrDomain;
class KyrShell;
class KyrVertex;
class KyrWire;

/// The continuous edge chain. Diagnoses per end: 0 free end, 1 closed, 2 gap (value: the
/// smallest gap), 3 tangency break (the smallest angle), 4 curvature break (the smallest
/// curvature ratio), 5 ambiguous (several edges continue), 6 edges only outside the domain.
/// Gaps up to the point tolerance and edges shorter than it are bridged.
///
/// Errors (KyrTopOpIntError, "KyrTopologicalOperators"): "TopOpIntInvalidInput" (no factory,
/// edge not in the body, no domain, bad reference face or side), "TopOpIntRefFaceNeeded_ERR_8000"
/// (several faces at the start edge and no reference face), "TopOpIntInitialEdgeNotOnBorder_ERR_8001"
/// (boundary mode on an edge between two faces), "TopOpIntInvalidTolerance_ERR_8002" (a
/// tolerance out of its window).
class KyrTopEdgePropagationCx3 : public KyrTopEdgePropagation, public KyrSharpnessRunnable {
 public:
  KyrTopEdgePropagationCx3(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                           KyrEdge* startEdge);
  /// Removes a result body never handed over as the result.
  ~KyrTopEdgePropagationCx3() override;

  /// "KyrTopEdgePropagation".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  void SetReferenceFace(KyrFace* face, short side) override;
  void SetBoundaryMode(unsigned char mode) override { boundaryMode_ = mode; }
  void SetContinuity(int continuity) override { continuity_ = continuity; }
  void SetTolerance(int kind, double value) override;
  void GetDiagnosis(int& start, int& end, double* startValue, double* endValue) override;

  int RunSharpnessOperator() override;

 private:
  struct Candidate {
    KyrEdge* edge = nullptr;
    short orientation = 1;
    bool small = false;
    double length = 0.0;
  };
  struct Measure {
    std::vector<Candidate> accepted;
    int diagnosis = 0;
    double value = 0.0;
  };
  struct Chained {
    KyrEdge* edge;
    short orientation;
  };

  void AnalyseDomain();
  bool InDomain(KyrEdge* edge);
  bool InChain(KyrEdge* edge) const;
  Measure Candidates(KyrVertex* v, KyrEdge* e, short eOrientation,
                     const std::vector<KyrEdge*>* exploring);
  bool ContinuityTest(KyrEdge* e, short eOrientation, KyrEdge* c, short cOrientation,
                      KyrVertex* v, double& minAngle, double& minRatio, bool& curvatureRan);
  /// One step from (v, e) at the end `atStart`; answers the next vertex (null: stop) and sets
  /// the end's diagnosis.
  KyrVertex* Step(KyrVertex* v, KyrEdge*& e, short& eOrientation, bool atStart, int& diagnosis,
                  double& value);
  void Place(KyrEdge* edge, short orientation, bool atStart);
  KyrVertex* Other(KyrEdge* edge, KyrVertex* v) const;
  void Journal();

  KyrBody* body_;
  KyrBody* resultBody_ = nullptr;
  bool resultHandedOver_ = false;
  KyrEdge* startEdge_;
  KyrFace* referenceFace_ = nullptr;
  KyrFace* referenceFaceUsed_ = nullptr;
  KyrShell* shellDomain_ = nullptr;
  KyrWire* wireDomain_ = nullptr;
  KyrWire* resultWire_ = nullptr;
  short startOrientation_ = 1;
  short referenceOrientation_ = 1;
  unsigned char boundaryMode_ = 0;
  int continuity_ = 0;
  short level_ = 0;
  int bodyDimension_ = 0;
  double pointTolerance_ = 0.001;
  double tangentTolerance_ = 0.0087266;
  double curvatureTolerance_ = 0.98;
  int startDiagnosis_ = 0;
  int endDiagnosis_ = 0;
  double startDiagnosisValue_ = 0.0;
  double endDiagnosisValue_ = 0.0;
  unsigned char polyhedral_ = 0;
  std::vector<Chained> chain_;
  double largeBound_ = 1.0e7;
};
