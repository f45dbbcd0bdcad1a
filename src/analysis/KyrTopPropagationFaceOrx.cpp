// The face propagation operator: tangency and point propagation of faces across a shell, the
// result body of the selected faces, its journal and the diagnoses of where tangency stopped.

#include "KyrTopPropagationFaceOrx.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "KyrBody.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessAroundVertex.h"
#include "KyrSharpness_Owed.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "TopologicalBasic.h"
#include "KyrWeekVersioning.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";

[[noreturn]] void InvalidInput() { KYR_THROW(KyrTopOpInError("TopOpIntInvalidInput", kCatalog)); }

// The level of the point propagation: the boolean versioning service's level of
// "PropagationFace_OptionsForPointPropagation", read once; -2 (none) stands for 32000.
int PointPropagationLevel() {
  // The level is read under call_once, so operators starting in several threads share a single
  // read and then see the same value.
  static std::once_flag once;
  static int level = 32000;
  std::call_once(once, [] {
    const int read = Get_BOO_Versionning_OrxLevel("PropagationFace_OptionsForPointPropagation");
    level = read == -2 ? 32000 : read;
  });
  return level;
}

KyrVqEdge* Vq(KyrEdge* edge) {
  return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
}

// The two faces `edge` bounds in `shell` of `body`, or false when it does not bound exactly two.
bool TwoFaces(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace* faces[2]) {
  faces[0] = faces[1] = nullptr;
  KyrFace* found[3] = {nullptr, nullptr, nullptr};
  // Three slots are offered so that an edge with three or more faces is told apart from one with
  // exactly two. On failure both output faces stay null.
  if (KyrTopTools::GetBnddFacesOnShell(edge, shell, body, found, 3) != 2) return false;
  faces[0] = found[0];
  faces[1] = found[1];
  return true;
}

// The edges of `face` (each once).
KyrListPtrKyrEdge EdgesOf(KyrFace* face) {
  KyrListPtrKyrCell cells;
  KyrTopTools::GetAllEdges(face, cells);
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Append(edge);
  edges.RemoveDuplicates();
  return edges;
}
}  // namespace

// The set answers membership and the vector keeps the insertion order, so a cell has to leave
// both. The search in `order_` relies on the two holding the same cells, and it takes linear time.
bool KyrSharpnessCellSet::Remove(const void* cell) {
  if (!members_.erase(cell)) return false;
  order_.erase(std::find(order_.begin(), order_.end(), cell));
  return true;
}

// Construction and settings ---------------------------------------------------------------------

KyrTopPropagationFaceOrx::KyrTopPropagationFaceOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrBody* body, KyrListPtrKyrFace* startFaces)
    : KyrTopPropagationFace(factory, data, new KyrSharpnessRunExt(nullptr, nullptr, true),
                            GetDefaultOperatorId()),
      body_(body) {
  // The extension is made in the initializer list, before this object is complete, so it can be
  // tied to the operator only here.
  KyrSharpnessRunExt::BindTo(this);
  if (!body || !startFaces || body->GetFactory() != GetFactory()) InvalidInput();
  for (KyrFace* face : *startFaces) {
    // Locate gives a position counted from 1 and 0 for an absent face, so any other value means a
    // repeated start face.
    if (!face || startFaces_.Locate(face)) InvalidInput();
    startFaces_.Append(face);
    // Each start face begins as a tangency seed, because tangency is the mode when no choices are
    // set. The run later takes out those with another choice.
    tangency_.Insert(face);
  }
  // The level is stored once. The run, the propagated faces and the result all test this copy and
  // so agree on which algorithm was used.
  level_ = static_cast<short>(Level(" "));
}

KyrTopPropagationFaceOrx::~KyrTopPropagationFaceOrx() = default;

const char* KyrTopPropagationFaceOrx::GetDefaultOperatorId() { return "TopPropagationFace"; }

const char* KyrTopPropagationFaceOrx::GetOperatorId() const { return GetDefaultOperatorId(); }

int KyrTopPropagationFaceOrx::Level(const char* name) const {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

void KyrTopPropagationFaceOrx::SetChoicesOfPropagation(KyrRawCollint* choices) {
  if (!choices) return;
  // A choice belongs to the start face of the same index, so the sizes have to agree.
  if (choices->Size() != startFaces_.Size()) InvalidInput();
  bool tangency = false;
  for (int i = 1; i <= choices->Size(); ++i) {
    const int choice = (*choices)[i];
    if (choice < -1 || choice > 1) InvalidInput();
    choices_.Append(choice);
    if (choice == -1) keptFlag_ = true;
    if (choice == 0) pointFlag_ = true;
    if (choice == 1) tangency = true;
  }
  // The tangency pass is switched off only when no start face asks for it. Choices {-1, 0} set the
  // kept and point flags and clear the seeds; {0, 1} leaves the tangency pass on.
  if (!tangency) {
    tangencyFlag_ = false;
    tangency_.Clear();
  }
}

void KyrTopPropagationFaceOrx::SetAllowedFaces(KyrListPtrKyrFace& faces) {
  // The flag is held apart from the set, so an empty list means that no neighbour may be entered,
  // not that there is no limit.
  hasAllowed_ = true;
  allowed_.Clear();
  for (KyrFace* face : faces) allowed_.Insert(face);
}

void KyrTopPropagationFaceOrx::SetPropagationBox(const KyrMathBox& box) {
  box_ = box;
  hasBox_ = true;
}

void KyrTopPropagationFaceOrx::SetCellManifoldCreationRule(unsigned char flag, short mode) {
  ruleFlag_ = flag;
  ruleMode_ = mode;
  referenceSurface_ = nullptr;
  // A reference surface exists only with a single start face. With several it stays null, and
  // PropagateFrom then crosses no edge while the rule is on.
  if (flag && startFaces_.Size() == 1) referenceSurface_ = startFaces_[1]->GetSurface();
}

// Run -------------------------------------------------------------------------------------------

KyrShell* KyrTopPropagationFaceOrx::ShellOf(KyrFace* face) {
  // A predefined shell is returned for whatever face is asked, without checking that the face
  // belongs to it.
  return predefinedShell_ ? predefinedShell_ : KyrTopTools::GetShell(body_, face);
}

// Propagates once; later calls return 1 and leave the sets as they are. The passes run in a fixed
// order: kept faces, then points, then tangency, since the first two take seeds away from the
// last. Only the sets of faces are filled here; the body is built on demand by GetResult.
int KyrTopPropagationFaceOrx::RunSharpnessOperator() {
  if (run_) return 1;
  run_ = true;
  KyrVqBody* vqBody = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (!vqBody || vqBody->IsBeingRemoved()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (level_ < KyrOrxVersionLevel_New_Extract_Face) {
    for (KyrFace* face : startFaces_) {
      KyrShell* shell = ShellOf(face);
      if (shell) OldTangencyWalk(face, shell);
    }
    // The walk comes back to start faces through their neighbours and lists them, which also stops
    // it from entering them again. They can therefore be taken out only after all the walks are
    // done.
    for (KyrFace* face : startFaces_) oldResult_.RemoveValue(face);
    return 1;
  }
  KyrSharpnessCellSet work;
  if (keptFlag_) {
    keptMade_ = true;
    for (int i = 1; i <= startFaces_.Size() && i <= choices_.Size(); ++i) {
      if (choices_[i] != -1) continue;
      kept_.Insert(startFaces_[i]);
      // A face of mode -1 starts no propagation but can still be reached from another seed. It
      // then moves from `kept_` to the set of that propagation.
      tangency_.Remove(startFaces_[i]);
    }
  }
  if (pointFlag_) {
    pointMade_ = true;
    for (int i = 1; i <= startFaces_.Size() && i <= choices_.Size(); ++i) {
      if (choices_[i] != 0) continue;
      // At the newer level the seed must not be in `point_` yet: PointPropagation takes membership
      // there as a sign that the face is already covered, and would drop it without propagating.
      if (level_ < PointPropagationLevel()) point_.Insert(startFaces_[i]);
      work.Insert(startFaces_[i]);
      tangency_.Remove(startFaces_[i]);
    }
    PointPropagation(work);
  }
  if (tangencyFlag_) {
    work.Clear();
    // The seeds are copied because `tangency_` is also the target and grows during the walk. Faces
    // reached from a seed need not become seeds themselves.
    for (KyrFace* face : tangency_.Items()) work.Insert(face);
    bool progress = true;
    // Each turn handles the seeds of one shell. With seeds A and B in one shell and C in another,
    // the first turn takes A and B, the second C, and the third finds no shell and ends. Seeds
    // without a shell stay in `work` and do not keep the loop going.
    while (progress) {
      progress = false;
      KyrShell* current = nullptr;
      for (KyrFace* face : work.Items()) {
        current = ShellOf(face);
        if (current) break;
      }
      if (!current) break;
      // The visited edges are shared by the seeds of this shell only, so an edge tested from one
      // seed is not tested again from the next.
      std::unordered_set<const void*> visited;
      // A copy is walked because `work` loses faces inside the loop.
      const std::vector<KyrFace*> faces = work.Items();
      for (KyrFace* face : faces) {
        if (ShellOf(face) != current) continue;
        PropagateFrom(face, current, visited, tangency_, true);
        work.Remove(face);
        progress = true;
      }
    }
  }
  return 1;
}

// Older walk, depth first: each smooth neighbour is listed before the recursion enters it, so
// `oldResult_` is both the result and the guard that ends the recursion. It looks at sharpness
// alone and ignores stopping cells, allowed faces, the box and the rule flag.
void KyrTopPropagationFaceOrx::OldTangencyWalk(KyrFace* face, KyrShell* shell) {
  for (KyrEdge* edge : EdgesOf(face)) {
    KyrFace* faces[2];
    if (!TwoFaces(edge, shell, body_, faces)) continue;
    KyrFace* other = faces[0] == face ? faces[1] : faces[0];
    if (oldResult_.Locate(other)) continue;
    KyrTopSharpness sharpness;
    Vq(edge)->EvalGlobalSharpness(face, other, sharpness, nullptr, nullptr, nullptr);
    if (sharpness.sharpness != KyrTopSharpness::kSmooth) continue;
    oldResult_.Append(other);
    OldTangencyWalk(other, shell);
  }
}

// Spreads from `face` to its neighbours in breadth, through the edges that pass every filter, and
// adds the faces reached to `target`. The start face itself is not added; the callers put it there
// first. With `tangency` false the sharpness is not evaluated, so any edge between two faces can
// be crossed.
void KyrTopPropagationFaceOrx::PropagateFrom(KyrFace* face, KyrShell* shell,
                                             std::unordered_set<const void*>& visited,
                                             KyrSharpnessCellSet& target, bool tangency) {
  if (!face || !shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSharpnessCellSet work;
  work.Insert(face);
  while (!work.Empty()) {
    // The face stays at the front of `work` until all its edges are done, while its neighbours
    // queue up behind it.
    KyrFace* c = work.Items().front();
    for (KyrEdge* e : EdgesOf(c)) {
      if (stoppingEdges_.Size() > 0 && (visited.count(e) || stoppingEdges_.Locate(e))) continue;
      // The edge is marked before the filters, so it is judged once, from the side that comes
      // first, and a refusal holds for the other side too.
      if (!visited.insert(e).second) continue;
      KyrFace* faces[2];
      if (!TwoFaces(e, shell, body_, faces)) continue;
      KyrFace* g = faces[0] == c ? faces[1] : faces[0];
      // Faces already in the target are not entered again, which ends the walk on closed shells.
      // The sharpness test comes last, so edges refused by these filters are never evaluated.
      if (target.Contains(g) || stoppingFaces_.Locate(g)) continue;
      if (hasAllowed_ && !allowed_.Contains(g)) continue;
      if (ruleFlag_) {
        if (!referenceSurface_) continue;
        if (ruleMode_ == 1 && KyrSharpnessTFOProjectStatus(15) &&
            Level("NewCanonicDRep") >= KyrOrxVersionLevel_NewCanonicDRep) {
          if (!g->GetSurface() ||
              KyrSharpnessRelatedSurfacesDisqualify(g->GetSurface(), referenceSurface_))
            continue;
        }
        // An explicit list of allowed faces replaces this comparison. Without one, a shared
        // surface object is accepted at once, and the two faces are compared only when the objects
        // differ.
        if (!hasAllowed_ && g->GetSurface() != referenceSurface_) {
          KyrFace* reference = startFaces_[1];
          if (!KyrSharpnessSameSurfaces(g, reference)) continue;
        }
      }
      if (hasBox_) {
        const KyrMathBox* faceBox = g->Get3DBoundingBox();
        // A face without a bounding box is not rejected; the box filter removes only faces known
        // to lie apart from it.
        if (faceBox && !faceBox->Intersects(box_)) continue;
      }
      if (stoppedByImprint_ && KyrSharpnessIsImprintCell(e)) continue;
      if (tangency) {
        KyrTopSharpness s;
        // The shell is handed to the evaluation only when a convexity is asked for, the one case
        // where `s.convexity` is read below.
        KyrShell* given = sharpConvexity_ != 0 ? shell : nullptr;
        if (level_ >= KyrOrxVersionLevel_Fillet_ConfigSharpness)
          TopologicalBasic::GetGlobalSharpness(GetSoftwareConfiguration(), e, c, g, s, nullptr,
                                               given);
        else
          Vq(e)->EvalGlobalSharpness(c, g, s, nullptr, given, nullptr);
        // A sharp edge is crossed only when a convexity is asked and it is that one.
        const bool cross = s.sharpness == KyrTopSharpness::kSmooth ||
                           (s.sharpness == KyrTopSharpness::kSharp && sharpConvexity_ != 0 &&
                            s.convexity == sharpConvexity_);
        if (!cross) continue;
      }
      target.Insert(g);
      work.Insert(g);
      // A face reached by propagation is no longer merely kept, so it belongs to the target set
      // alone.
      if (keptFlag_) kept_.Remove(g);
    }
    work.Remove(c);
  }
}

// Takes the faces linked to the seeds in `work` whatever the sharpness between them. The newer
// level spreads with PropagateFrom and so respects the stopping cells and the other filters; the
// older one takes the whole shell of each seed. Faces gathered here are then withdrawn from the
// kept faces and the tangency seeds.
void KyrTopPropagationFaceOrx::PointPropagation(KyrSharpnessCellSet& work) {
  std::unordered_set<const void*> visited;
  const bool newer = level_ >= PointPropagationLevel();
  bool changed = true;
  while (changed && !work.Empty()) {
    changed = false;
    for (KyrFace* face : work.Items()) {
      KyrShell* shell = ShellOf(face);
      if (newer) {
        if (point_.Contains(face)) {
          // The loop is left right after the removal because `work` has changed under it; the
          // outer loop then starts again on what remains.
          work.Remove(face);
          changed = true;
          break;
        }
        point_.Insert(face);
        // Counted after the seed went in, so only other faces make a difference. A seed that
        // reaches two faces goes from 1 to 3 and restarts the loop, where it is found in `point_`
        // and dropped. A seed that reaches none lets the loop pass to the next seed.
        const int before = point_.Size();
        if (shell) PropagateFrom(face, shell, visited, point_, false);
        if (point_.Size() > before) {
          changed = true;
          break;
        }
      } else if (shell) {
        KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
        for (int i = 1; vqShell && i <= vqShell->GetNbCellUses(); ++i) {
          auto* other = dynamic_cast<KyrFace*>(vqShell->GetCell(i));
          if (!other || other == face) continue;
          point_.Insert(other);
          // Another seed of the same shell has nothing left to add, as the whole shell is taken,
          // so it leaves the work list.
          if (work.Remove(other)) changed = true;
        }
        if (changed) break;
      }
    }
  }
  // This has to happen before the tangency pass copies its seeds, or a face already taken by
  // points would also start a tangency walk.
  for (KyrFace* face : point_.Items()) {
    if (keptFlag_) kept_.Remove(face);
    if (tangencyFlag_) tangency_.Remove(face);
  }
}

// Results ---------------------------------------------------------------------------------------

void KyrTopPropagationFaceOrx::GetPropagatedFaces(KyrListPtrKyrFace& faces) {
  if (level_ < KyrOrxVersionLevel_New_Extract_Face) {
    // The older level replaces the caller's list, while the newer one below appends to it.
    faces = oldResult_;
    return;
  }
  // The start faces leave the sets themselves, so what is handed out is just the faces the
  // propagation reached.
  for (KyrFace* face : startFaces_) {
    if (tangencyFlag_) tangency_.Remove(face);
    if (pointFlag_) point_.Remove(face);
  }
  for (KyrFace* face : tangency_.Items()) faces.Append(face);
  for (KyrFace* face : point_.Items()) faces.Append(face);
}

KyrBody* KyrTopPropagationFaceOrx::CreateDomainsBody(const KyrListPtrKyrCell& cells,
                                                     const KyrRawCollint& orientations) {
  // The new body has the type of the input body but is made in the operator's factory.
  KyrBody* made = KyrTopTools::CreateBodyWithTheSameTypeOf(body_, GetFactory(), 1);
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The tool runs with the operator's configuration from the week of "TopPropagationFace_Config"
  // on, or when the configuration deploys itself; otherwise without one.
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const bool withConfiguration =
      configuration && (GetWeekVersioning("TopPropagationFace_Config", 15, true) ||
                        configuration->GetOrxLevel("") >=
                            KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2);
  KyrTopData data(withConfiguration ? configuration : nullptr);
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(made, cells, orientations, nullptr, data);
  try {
    if (tool) tool->Run();
  } catch (...) {
    // The tool is released on both paths. On failure the half-built body is also removed from the
    // factory, so that it does not stay there once the error has gone on to the caller.
    if (tool) tool->Release();
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(made)) GetFactory()->Remove(vq);
    throw;
  }
  if (tool) tool->Release();
  return made;
}

KyrBody* KyrTopPropagationFaceOrx::BodyFromFaces(const std::vector<KyrFace*>& faces) {
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  for (KyrFace* face : faces) {
    // The orientation is looked up in the input body only without a predefined shell; otherwise
    // this initial value is passed on. Each entry pairs with the cell of the same index.
    short orientation = 2;
    if (!predefinedShell_) KyrTopTools::GetShell(body_, face, &orientation);
    cells.Append(face);
    orientations.Append(orientation);
  }
  return CreateDomainsBody(cells, orientations);
}

// Builds the body on the first call after the run and keeps it for the next ones. Before the run,
// or when no face is selected, nothing is built and the base class answers with what it has.
KyrBody* KyrTopPropagationFaceOrx::GetResult() {
  if (level_ >= KyrOrxVersionLevel_New_Extract_Face && !result_ && run_) {
    std::vector<KyrFace*> selected;
    auto selectedSets = [this](KyrFace* face) {
      return (tangencyFlag_ && tangency_.Contains(face)) || (pointFlag_ && point_.Contains(face)) ||
             (keptFlag_ && kept_.Contains(face));
    };
    // In complementary mode the result is what the propagation left out: of faces A, B, C and D
    // with A and B selected, it holds C and D.
    if (complementary_) {
      KyrListPtrKyrCell all;
      body_->GetAllCells(all, 2);
      for (KyrCell* cell : all)
        if (auto* face = dynamic_cast<KyrFace*>(cell); face && !selectedSets(face))
          selected.push_back(face);
    } else {
      // The sets can overlap, so they are merged through another set, which lets a face enter the
      // result once and keeps the order in which it was met.
      KyrSharpnessCellSet all;
      for (auto* set : {&tangency_, &point_, &kept_})
        for (KyrFace* face : set->Items())
          if (selectedSets(face)) all.Insert(face);
      selected = all.Items();
    }
    if (!selected.empty()) {
      result_ = BodyFromFaces(selected);
      if (result_) {
        SetResult(result_);
        // The border edges noted here are the input of ComputeDiagnoses, so this step belongs to
        // making the result and not only to the journal.
        FillJournal(result_);
      }
    }
  }
  return KyrTopPropagationFace::GetResult();
}

// Journal and border edges: every face of the result kept; every edge bounding the result's
// domains kept when it borders one face of the input body, else created from the faces it
// borders there and recorded as a border edge. The border edges are recorded with or without a
// journal: the diagnoses need them.
void KyrTopPropagationFaceOrx::FillJournal(KyrBody* result) {
  KyrOrxJournalList* journal = GetJournal();
  if (journal) {
    KyrListPtrKyrCell faces;
    result->GetAllCells(faces, 2);
    for (KyrCell* face : faces) journal->ReportKeeping(face);
  }
  KyrListPtrKyrCell edges;
  KyrTopDomainBoundingCells(result, edges, 1, nullptr);
  for (KyrCell* cell : edges) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (!edge) continue;
    KyrFace* around[8] = {};
    const int count = KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body_, around, 8);
    if (count == 1) {
      if (journal) journal->ReportKeeping(edge);
      continue;
    }
    borderEdges_.Append(edge);
    if (journal) {
      KyrListPtrKyrIOrxObject parents;
      // The count may exceed the eight slots, hence the second bound on the index.
      for (int i = 0; i < count && i < 8; ++i) parents.Append(around[i]);
      journal->ReportCreation(parents, edge);
    }
  }
}

bool KyrTopPropagationFaceOrx::IsTangencyStartFace(KyrFace* face) const {
  const int i = startFaces_.Locate(face);
  if (i == 0) return false;
  // A face without a choice counts as tangency. With no choices every start face passes; with {0,
  // 1} only the second does.
  return choices_.Size() < i || choices_[i] == 1;
}

// Finds the border edges where tangency stopped, chains them into wires and makes one diagnosis
// body with code 1 per wire. It needs the body built by GetResult and gives no diagnosis without
// it. The flag is set first, so an early return also counts as computed.
void KyrTopPropagationFaceOrx::ComputeDiagnoses() {
  diagnosesComputed_ = true;
  if (!result_ || !tangencyFlag_) return;
  KyrListPtrKyrCell stopped;
  for (KyrEdge* edge : borderEdges_) {
    KyrFace* inResult[3] = {};
    const int n = KyrTopTools::GetBnddFacesOnShell(edge, nullptr, result_, inResult, 3);
    // A border edge of the result should have a face of the result on one side only; any other
    // count is reported and the edge skipped.
    if (n != 1) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrShell* shell = ShellOf(inResult[0]);
    KyrFace* faces[2];
    if (!shell || !TwoFaces(edge, shell, body_, faces)) continue;
    KyrFace* outside = faces[0] == inResult[0] ? faces[1] : faces[0];
    // The start faces of tangency count as tangency faces even after GetPropagatedFaces took
    // them out of the set: the diagnoses do not depend on the order of the queries.
    KyrFace* tested = complementary_ ? outside : inResult[0];
    if (tangency_.Contains(tested) || IsTangencyStartFace(tested)) stopped.Append(edge);
  }
  if (stopped.Size() == 0) return;
  KyrBody* wires = nullptr;
  try {
    // This body is only a means to sort the edges into connected wires; it is removed from the
    // factory after the loop.
    wires = CreateDomainsBody(stopped, KyrRawCollint());
  } catch (KyrError& error) {
    // A member not built yet is not an invalid profile: it goes on as it is.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    KYR_THROW(KyrTopOpInError(2, "TopOpInInvalidProfileBody", kCatalog));
  }
  if (!wires) return;
  const int domains = wires->GetNbDomains();
  for (int d = 1; d <= domains; ++d) {
    auto* wire = dynamic_cast<KyrWire*>(wires->GetDomain(d));
    KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
    if (!vqWire || vqWire->GetNbCells() == 0) continue;
    short firstOrientation = 1;
    auto* first = dynamic_cast<KyrEdge*>(vqWire->GetCell(1, &firstOrientation));
    KyrFace* inResult[3] = {};
    KyrTopTools::GetBnddFacesOnShell(first, nullptr, result_, inResult, 3);
    short faceOrientation = 1;
    if (inResult[0]) KyrTopTools::GetShell(result_, inResult[0], &faceOrientation);
    const short side = inResult[0] ? Vq(first)->GetSideOnFace(inResult[0]) : 1;
    // The first edge decides for the whole wire, which is turned to run as the result's face uses
    // that edge. Edge orientation 1, face orientation -1 and side 1 give 1 != -1, so the wire is
    // reversed; with side -1 the product is 1 and it is kept.
    const bool reverse = firstOrientation != faceOrientation * side;
    KyrBody* diagnosis = KyrTopTools::CreateBodyWithTheSameTypeOf(body_, GetFactory(), 1);
    KyrVqBody* vqDiagnosis =
        diagnosis ? KyrOrxTopologyImpl::GetImplementVqBody(diagnosis) : nullptr;
    if (!vqDiagnosis) continue;
    KyrWire* copy = diagnosis->CreateWire();
    KyrVqWire* vqCopy = KyrOrxTopologyImpl::GetImplementVqWire(copy);
    if (vqCopy) vqCopy->Concat(vqWire, reverse ? -1 : 1);
    diagnosis->AddDomain(copy, 3);
    vqDiagnosis->Completed(1, GetDefaultOperatorId(), nullptr);
    // Body and code are appended together, so the two lists keep the same size, as the dump
    // requires.
    diagnosisBodies_.Append(diagnosis);
    diagnosisCodes_.Append(1);
  }
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(wires)) GetFactory()->Remove(vq);
}

void KyrTopPropagationFaceOrx::GetDiagnoses(KyrRawCollint& codes, KyrListPtrKyrBody& bodies) {
  if (!diagnosesComputed_ && diagnosisCodes_.Size() == 0) ComputeDiagnoses();
  // The diagnoses are added to the caller's lists without clearing them, so a second call with the
  // same lists doubles the entries.
  for (int i = 1; i <= diagnosisCodes_.Size(); ++i) codes.Append(diagnosisCodes_[i]);
  for (KyrBody* body : diagnosisBodies_) bodies.Append(body);
}

KyrTopPropagationFace* KyrCreatePropagationFace(KyrGeoFactory* factory, KyrTopData* data,
                                                KyrBody* body, KyrListPtrKyrFace* startFaces) {
  if (!body || !startFaces) {
    KyrOrxnull("KyrCreatePropagationFace", __LINE__);
    return nullptr;
  }
  // The caller receives a new operator that has not run yet; the constructor checks the faces and
  // can throw.
  return new KyrTopPropagationFaceOrx(factory, data, body, startFaces);
}
