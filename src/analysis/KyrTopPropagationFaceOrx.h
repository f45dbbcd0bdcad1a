#pragma once

#include <unordered_set>
#include <vector>

#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrRawColl.h"
#include "KyrSharpnessRunExt.h"
#include "KyrTopPropagationFace.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxStream;
class KyrSurface;
class KyrTopCheckJournal;

/// An ordered set of cells: constant-time membership, iteration in insertion order.
class KyrSharpnessCellSet {
 public:
  bool Contains(const void* cell) const { return members_.count(cell) != 0; }
  /// Adds `cell`; false when it was there.
  bool Insert(KyrFace* cell) {
    if (!members_.insert(cell).second) return false;
    order_.push_back(cell);
    return true;
  }
  /// Removes `cell`; false when it was not there.
  bool Remove(const void* cell);
  void Clear() {
    members_.clear();
    order_.clear();
  }
  int Size() const { return static_cast<int>(order_.size()); }
  bool Empty() const { return order_.empty(); }
  const std::vector<KyrFace*>& Items() const { return order_; }

 private:
  std::unordered_set<const void*> members_;
  std::vector<KyrFace*> order_;
};

/// The face propagation: from start faces of a body, the faces reached across edges of their
/// shell, by tangency (smooth edges, and sharp edges of one convexity when asked) or by plain
/// connection (choice 0), under the filters of stopping faces and edges, allowed faces, a box,
/// imprint edges, the start face's surface and a predefined shell. Results: the propagated
/// faces, a result body of the selected faces (or of the others in complementary mode), and one
/// diagnosis body (code 1, "Tangency propagation stopped because of sharp edge.") per wire of
/// edges at which a tangency propagation stopped.
///
/// Errors: KyrTopOpInError "TopOpIntInvalidInput" ("KyrTopologicalOperators") for bad inputs
/// or choices; "TopOpInInvalidProfileBody" when the diagnosis wires cannot be built; errors of
/// the create-domains tool building the result come back from GetResult.
class KyrTopPropagationFaceOrx : public KyrTopPropagationFace, public KyrSharpnessRunnable {
 public:
  KyrTopPropagationFaceOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                           KyrListPtrKyrFace* startFaces);
  ~KyrTopPropagationFaceOrx() override;

  /// "TopPropagationFace".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  void SetChoicesOfPropagation(KyrRawCollint* choices) override;
  void SetComplementaryMode(unsigned char mode) override { complementary_ = mode; }
  void SetPropagateOnSharpEdgesUsingConvexity(short convexity) override {
    sharpConvexity_ = convexity;
  }
  void SetStoppingFaces(KyrListPtrKyrFace& faces) override { stoppingFaces_ = faces; }
  void SetStoppingEdges(KyrListPtrKyrEdge& edges) override { stoppingEdges_ = edges; }
  void SetAllowedFaces(KyrListPtrKyrFace& faces) override;
  void SetPropagationBox(const KyrMathBox& box) override;
  void SetPredefinedShell(KyrShell* shell) override { predefinedShell_ = shell; }
  void GetPropagatedFaces(KyrListPtrKyrFace& faces) override;
  void GetDiagnoses(KyrRawCollint& codes, KyrListPtrKyrBody& bodies) override;
  void SetCellManifoldCreationRule(unsigned char flag, short mode) override;
  void SetStoppedByImprintEdge(unsigned char flag) override { stoppedByImprint_ = flag; }

  /// Builds the result body on the first call after the run (null when nothing is selected).
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  int RunSharpnessOperator() override;

  // KyrTopPropagationFaceOrx_Record.cpp
  bool IsRecordable() const override { return true; }
  /// The body, the start faces, the stopping faces and edges, the allowed faces and the
  /// predefined shell, all as inputs used as they are (kind 32); then the common definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then a header block with "iVersion" 5, the options and the
  /// counts of each group of inputs.
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then a header block with "iVersion" 2, the diagnoses and, in a
  /// factory block, their bodies.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then the recorded diagnoses and their bodies, kept as the reference.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// Reads the operator's own output block (the diagnoses and their bodies, the bodies into
  /// `factory`) as the reference diagnoses, once: a later read leaves them as they are.
  void ReadReferenceDiagnoses(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// The common validation, then the diagnoses and their bodies against the reference ones,
  /// each verdict a line of `out` and of the status output.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  // What the record reads back.
  KyrBody* GetInputBody() const { return body_; }
  const KyrListPtrKyrFace& GetStartFaces() const { return startFaces_; }
  const KyrRawCollint& GetChoices() const { return choices_; }
  unsigned char GetComplementaryMode() const { return complementary_; }
  short GetSharpConvexity() const { return sharpConvexity_; }
  const KyrListPtrKyrFace& GetStoppingFaces() const { return stoppingFaces_; }
  const KyrListPtrKyrEdge& GetStoppingEdges() const { return stoppingEdges_; }
  /// The allowed faces in the order they were given (empty without allowed faces).
  void GetAllowedFaces(KyrListPtrKyrFace& faces) const;
  unsigned char GetCellManifoldCreationRule() const { return ruleFlag_; }
  unsigned char GetStoppedByImprintEdge() const { return stoppedByImprint_; }
  KyrShell* GetPredefinedShell() const { return predefinedShell_; }
  /// Whether an output record was read, and the diagnoses and bodies it gave.
  bool HasReferenceDiagnoses() const { return referenceRead_; }
  const KyrRawCollint& GetReferenceDiagnoses() const { return referenceCodes_; }
  const KyrListPtrKyrBody& GetReferenceBodies() const { return referenceBodies_; }

 private:
  // The replay dumps of the operator's settings and diagnoses read these fields.
  friend class KyrTopPropagationFace;

  KyrShell* ShellOf(KyrFace* face);
  void PropagateFrom(KyrFace* face, KyrShell* shell, std::unordered_set<const void*>& visited,
                     KyrSharpnessCellSet& target, bool tangency);
  void PointPropagation(KyrSharpnessCellSet& work);
  void OldTangencyWalk(KyrFace* face, KyrShell* shell);
  KyrBody* BodyFromFaces(const std::vector<KyrFace*>& faces);
  KyrBody* CreateDomainsBody(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations);
  bool IsTangencyStartFace(KyrFace* face) const;
  void ComputeDiagnoses();
  void FillJournal(KyrBody* result);
  int Level(const char* name) const;

  KyrBody* body_;
  KyrListPtrKyrFace startFaces_;
  KyrRawCollint choices_;
  unsigned char complementary_ = 0;
  KyrSharpnessCellSet tangency_;
  KyrSharpnessCellSet point_;
  KyrSharpnessCellSet kept_;
  bool tangencyFlag_ = true;
  bool pointFlag_ = false;
  bool keptFlag_ = false;
  bool pointMade_ = false;
  bool keptMade_ = false;
  bool run_ = false;
  bool hasBox_ = false;
  KyrMathBox box_;
  KyrListPtrKyrFace oldResult_;
  short level_ = 0;
  KyrListPtrKyrEdge borderEdges_;
  KyrRawCollint diagnosisCodes_;
  KyrListPtrKyrBody diagnosisBodies_;
  bool diagnosesComputed_ = false;
  short sharpConvexity_ = 0;
  KyrListPtrKyrFace stoppingFaces_;
  KyrListPtrKyrEdge stoppingEdges_;
  bool hasAllowed_ = false;
  KyrSharpnessCellSet allowed_;
  KyrShell* predefinedShell_ = nullptr;
  unsigned char stoppedByImprint_ = 0;
  unsigned char ruleFlag_ = 0;
  short ruleMode_ = 1;
  KyrSurface* referenceSurface_ = nullptr;
  KyrBody* result_ = nullptr;
  // The diagnoses an output record gave (KyrTopPropagationFaceOrx_Record.cpp).
  bool referenceRead_ = false;
  KyrRawCollint referenceCodes_;
  KyrListPtrKyrBody referenceBodies_;
};
