#pragma once

#include <vector>

#include "KyrSharpnessRunExt.h"
#include "KyrTopEdgePropagation.h"

class KyrDomain;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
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

  /// "TopEdgePropagation", the identifier of its record.
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  void SetReferenceFace(KyrFace* face, short side) override;
  void SetBoundaryMode(unsigned char mode) override { boundaryMode_ = mode; }
  void SetContinuity(int continuity) override { continuity_ = continuity; }
  void SetTolerance(int kind, double value) override;
  void GetDiagnosis(int& start, int& end, double* startValue, double* endValue) override;

  int RunSharpnessOperator() override;

  // KyrTopEdgePropagationCx3_Record.cpp
  bool IsRecordable() const override { return true; }
  /// The body, the start edge and, when given, the reference face, all as inputs used as they
  /// are (kind 32); then the common definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then a header block with "iVersion" 2 and the options.
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then a header block with "iVersion" 4 and the two diagnoses
  /// with their values.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then the recorded diagnoses, kept as the reference ones.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The common validation, then the diagnoses against the reference ones: the codes, and the
  /// values within the factory's relative tolerance; each verdict is a line of `out`.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// From stream version 3: reads the operator's own output block at the position of `stream`
  /// (as ReadTopOutput does after the common section), keeps its diagnoses as the reference ones
  /// and dumps them.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int version);
  /// The point, tangency or curvature tolerance (`kind` 0, 1 or 2).
  double GetToleranceOf(int kind) const;
  unsigned char GetBoundaryMode() const { return boundaryMode_; }
  int GetContinuity() const { return continuity_; }
  KyrFace* GetReferenceFace() const { return referenceFace_; }
  short GetReferenceOrientation() const { return referenceOrientation_; }
  KyrBody* GetInputBody() const { return body_; }
  KyrEdge* GetStartEdge() const { return startEdge_; }
  /// Whether an output record was read, and the diagnoses it gave.
  bool HasReferenceDiagnoses() const { return referenceRead_ != 0; }
  void GetReferenceDiagnoses(int& start, int& end, double& startValue, double& endValue) const;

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
  /// Reads the own output block of an output record into the reference diagnoses.
  void ReadReferenceDiagnoses(KyrOrxStream& stream);
  // The diagnoses an output record gave (KyrTopEdgePropagationCx3_Record.cpp).
  unsigned char referenceRead_ = 0;
  // The version of the own block read: its values are compared from version 4 only.
  short referenceVersion_ = -1;
  int referenceStart_ = 0;
  int referenceEnd_ = 0;
  double referenceStartValue_ = 0.0;
  double referenceEndValue_ = 0.0;
};
