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
class KyrSurface;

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
};
