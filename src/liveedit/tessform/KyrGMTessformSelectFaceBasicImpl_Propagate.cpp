// The face selection across edges: the shell-by-shell driver, the front propagation on one
// shell, the crossing decision (sharpness, convexity, angles, live fillets and chamfers) and the
// removal of joint fillets from the seeds.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrError.h"
#include "KyrGMTessformSelectFaceBasicImpl.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoTree.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Half a degree, the angle of the first classification with convexity angles.
constexpr double kHalfDegree = 0.0087266463;

void AppendCellsOf(KyrCellManifold* manifold, KyrListPtrKyrFace& faces) {
  if (!manifold) return;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      if (faces.Locate(face) == 0) faces.Append(face);
}

void AppendFacesOf(KyrDeclarativeManifold* manifold, KyrListPtrKyrFace& faces) {
  if (!manifold) return;
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  for (KyrCellManifold* cm : manifolds) AppendCellsOf(cm, faces);
}
}  // namespace

// The body's shell of the face answers both cases: the pass's shell when it holds the face.
KyrShell* KyrGMTessformSelectFaceBasicImpl::ShellOf(KyrFace* face, KyrShell*) const {
  return KyrTopTools::GetShell(body_, face);
}

// Gives a face only when the edge bounds two faces on this shell. An edge with a single face there
// gives null, which the walks take as nothing to cross.
KyrFace* KyrGMTessformSelectFaceBasicImpl::NeighbourAcross(KyrEdge* edge, KyrFace* face,
                                                           KyrShell* shell) const {
  KyrFace* faces[2] = {nullptr, nullptr};
  if (KyrTopTools::GetBnddFacesOnShell(edge, shell, body_, faces, 2) != 2) return nullptr;
  return faces[0] == face ? faces[1] : faces[0];
}

bool KyrGMTessformSelectFaceBasicImpl::IsStoppingCell(KyrCell* cell) const {
  return cell && stoppingCells_.Locate(cell) != 0;
}

// Tells whether stopping cells are matched against edges (1) or neighbouring faces (2), going by
// the first cell alone. An empty list, a null first cell or a leading face all give 2.
int KyrGMTessformSelectFaceBasicImpl::StoppingDimension() const {
  if (stoppingCells_.Size() == 0 || !stoppingCells_[1]) return 2;
  return dynamic_cast<KyrEdge*>(stoppingCells_[1]) ? 1 : 2;
}

// Shared gate of the tree walks and of ExhaustivePropagate; an empty filter lets every face
// through. With dimension 1 a stopping edge blocks only itself, so the face behind it can still be
// reached across another edge.
bool KyrGMTessformSelectFaceBasicImpl::MayStepOnto(KyrEdge* edge, KyrFace* neighbour,
                                                   int stoppingDimension) const {
  if (IsStoppingCell(stoppingDimension == 2 ? static_cast<KyrCell*>(neighbour) : edge))
    return false;
  return filterFaces_.Size() == 0 || filterFaces_.Locate(neighbour) != 0;
}

bool KyrGMTessformSelectFaceBasicImpl::IsSharpBetween(KyrEdge* edge, KyrFace* face,
                                                      KyrFace* neighbour, KyrShell* shell) const {
  KyrTopSharpness sharpness;
  TopologicalBasic::GetGlobalSharpness(Configuration(), edge, face, neighbour, sharpness, nullptr,
                                       shell);
  return sharpness.sharpness == KyrTopSharpness::kSharp;
}

// Grows the selection from the faces in the table, one shell per pass. The seeds are copied out
// first because Propagate inserts into the table; faces it adds need no turn as seeds, since it
// already walks on from them.
int KyrGMTessformSelectFaceBasicImpl::ClassicalPropagation() {
  // Has to come before the seeds are copied, otherwise the joint fillets taken out of the table
  // would still be walked.
  if (mode_ == DEPRESSION || mode_ == PROTRUSION) RemoveJointFilletFromInputFacelist();
  KyrCellHashTable* table = GetFacePropHT();
  KyrListPtrKyrFace seeds;
  for (int i = 0; i < table->Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(table->Get(i))) seeds.Append(face);

  bool anotherPass = true;
  while (anotherPass && needToContinue_) {
    anotherPass = false;
    // The first seed with a shell fixes the shell of the pass. With seeds A and C on one shell and
    // B on another, the first pass handles A and C, and a second one takes B.
    KyrShell* passShell = nullptr;
    bool propagated = true;
    while (propagated && needToContinue_) {
      propagated = false;
      for (int i = 1; i <= seeds.Size() && needToContinue_; ++i) {
        KyrFace* seed = seeds[i];
        KyrShell* shell = ShellOf(seed, passShell);
        if (!shell) {
          // A face without a shell cannot be walked, so it stops being a seed but stays in the
          // selection table. The scan restarts because the removal shifts the later positions.
          seeds.RemovePosition(i);
          propagated = true;
          break;
        }
        if (!passShell) passShell = shell;
        if (shell != passShell) {
          anotherPass = true;
          continue;
        }
        // Each seed gets its own table of visited edges, so an edge refused on the way from one
        // seed can be tried again from another.
        std::unique_ptr<KyrCellHashTable> visited(new KyrCellHashTable(10));
        KyrCellHashTable* visitedTable = visited.get();
        Propagate(seed, shell, visitedTable);
        seeds.RemovePosition(i);
        propagated = true;
        break;
      }
    }
    if (seeds.Size() == 0) anotherPass = false;
  }
  return 0;
}

// Breadth-first walk from one face over a single shell. An edge is marked before it is judged, so
// it is tested once per walk, from the face that reaches it first. A neighbour already in the
// table, such as another seed, is neither judged nor walked from here.
int KyrGMTessformSelectFaceBasicImpl::Propagate(KyrCell* cell, KyrShell* shell,
                                                KyrCellHashTable*& visited) {
  if (!cell || !shell || !visited) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrCellHashTable* table = GetFacePropHT();
  const int stoppingDimension = StoppingDimension();
  KyrListPtrKyrFace work;
  if (auto* start = dynamic_cast<KyrFace*>(cell)) work.Append(start);
  while (work.Size() > 0 && needToContinue_) {
    KyrFace* face = work[1];
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    for (int i = 1; i <= edges.Size() && needToContinue_; ++i) {
      KyrEdge* edge = edges[i];
      if (!edge || visited->Locate(edge)) continue;
      visited->Insert(edge);
      KyrFace* neighbour = NeighbourAcross(edge, face, shell);
      if (!neighbour) continue;
      KyrCell* tested = stoppingDimension == 2 ? static_cast<KyrCell*>(neighbour) : edge;
      if (table->Locate(neighbour) || IsStoppingCell(tested)) continue;
      if (filterFaces_.Size() > 0 && filterFaces_.Locate(neighbour) == 0) continue;
      bool cross = false;
      // The custom mode leaves the decision to the callback, after the stopping and filter tests.
      // With no callback set, no edge is crossed.
      if (mode_ == VKTSF_CUSTOM_PROPAG_FUNCTION) {
        if (!custom_) continue;
        cross = custom_(body_, edge, face, neighbour, shell);
      } else {
        cross = PropagationChoise(edge, face, neighbour, shell);
      }
      if (!cross) continue;
      table->Insert(neighbour);
      work.Append(neighbour);
      // Test-type mode only needs a verdict: a face outside the input makes it false and ends the
      // walk, and an input face ends it too as long as keptFaces_ is empty. Clearing
      // needToContinue_ also stops the loops of ClassicalPropagation.
      if (testTypeMode_) {
        if (keptFaces_.Size() == 0) needToContinue_ = false;
        if (!inputFaces_.Locate(neighbour)) testTypeIsRight_ = needToContinue_ = false;
      }
    }
    work.RemoveValue(face);
  }
  return 0;
}

// Works out the sharpness with whichever angle limits are set, then judges a smooth edge by
// tangencyFlag_ and the live fillet rules and a sharp one by wantedConvexity_. An edge that fits
// neither case is refused. The call is not a pure query: it can add faces to keptFaces_ and
// jointFaces_.
bool KyrGMTessformSelectFaceBasicImpl::PropagationChoise(KyrEdge* edge, KyrFace* current,
                                                         KyrFace* neighbour, KyrShell* shell) {
  if (pointFlag_) return true;
  KyrTopSharpness sharpness;
  KyrSoftwareConfiguration* configuration = Configuration();
  KyrTopData data(configuration, nullptr);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  const auto ask = [&](double angle, short* convexity, unsigned char first, unsigned char second) {
    if (!vqEdge) return;
    vqEdge->GetGlobalSharpness(&data, current, neighbour, sharpness, convexity, shell, first,
                               second, nullptr, angle);
  };
  if (maxAngleSet_) {
    const int level = configuration ? configuration->GetOrxLevel("SelectFace_TangencyMaxRadAngle")
                                    : KyrOrxVersionLevel_GMTessform_Lumat_10;
    if (level >= KyrOrxVersionLevel_GMTessform_Lumat_10) {
      short convexity = 0;
      ask(maxAngle_, &convexity, 0, 1);
    } else {
      short convexity = 0;
      ask(1.0, &convexity, 0, 1);
      maxAngle_ = 0;
    }
  } else if (convexityAnglesSet_) {
    // Two questions are needed because the limit depends on the convexity, known only from the
    // first answer. An edge smooth at half a degree is settled there. Otherwise, with limits 0.3
    // convex and 0.1 concave, a convex edge is asked again at 0.3, a concave one at 0.1, and one
    // of neither kind at the smaller value, 0.1.
    short convexity = 0;
    ask(kHalfDegree, &convexity, 0, 1);
    if (sharpness.sharpness == KyrTopSharpness::kSharp) {
      double angle = maxConvexAngle_ < maxConcaveAngle_ ? maxConvexAngle_ : maxConcaveAngle_;
      if (sharpness.convexity == KyrTopSharpness::kConcave) angle = maxConcaveAngle_;
      if (sharpness.convexity == KyrTopSharpness::kConvex) angle = maxConvexAngle_;
      ask(angle, &convexity, 0, 1);
    }
  } else if (GetWeekVersioning("SelectFaceSharness", 11, false)) {
    ask(Tolerance().GetAngleTolerance(), nullptr, 1, 0);
  } else {
    TopologicalBasic::GetGlobalSharpness(configuration, edge, current, neighbour, sharpness,
                                         nullptr, shell);
  }

  if (tangencyFlag_ && sharpness.sharpness == KyrTopSharpness::kSmooth) {
    // This call may itself put current into jointFaces_, which is why that list is read only after
    // it. The second call is made even when the first answer is false, for what it records about
    // the neighbour's fillet.
    const bool first = PropagationChoiseOnLiveFilletFace(current, nullptr);
    if (wantedConvexity_ != 0 && jointFaces_.Locate(current) != 0) return false;
    const bool second = PropagationChoiseOnLiveFilletFace(neighbour, current);
    return first && second;
  }
  if (wantedConvexity_ == 0 || sharpness.sharpness != KyrTopSharpness::kSharp) return false;

  // A sharp edge of the wanted convexity is normally crossed. The exception is a current face
  // whose live manifold is contextual, which lets the walk leave only if it is a chamfer or a
  // draft.
  if (sharpness.convexity == wantedConvexity_) {
    if (!liveBody_) return true;
    KyrDeclarativeManifold* manifold = liveBody_->GetDeclarativeManifoldFromCell(current);
    if (!manifold || !manifold->GetAsContextualManifold()) return true;
    return manifold->GetAsBoneChamfer() != nullptr || manifold->GetAsDraftManifold() != nullptr;
  }
  // The edge is sharp but not of the wanted convexity, so it is not crossed. A neighbour on a
  // chamfer whose contexts include current is still noted in keptFaces_.
  if (liveBody_) {
    KyrDeclarativeManifold* manifold = liveBody_->GetDeclarativeManifoldFromCell(neighbour);
    KyrBoneChamfer* chamfer = manifold ? manifold->GetAsBoneChamfer() : nullptr;
    if (chamfer) {
      KyrListPtrKyrFace supports;
      KyrListPtrKyrCellManifold lists[2];
      chamfer->GetContexts(lists);
      for (const KyrListPtrKyrCellManifold& list : lists)
        for (KyrCellManifold* support : list) AppendCellsOf(support, supports);
      if (supports.Locate(current) != 0) AppendOnce(keptFaces_, neighbour);
    }
  }
  return false;
}

// Answers true when the live fillet rules let the walk pass over this face. With no wanted
// convexity, bone and joint fillets are refused; with one, a joint fillet is refused and recorded,
// and a bone fillet passes only if its convexity matches. The previous face is null when the face
// tested is the one being left.
bool KyrGMTessformSelectFaceBasicImpl::PropagationChoiseOnLiveFilletFace(KyrFace* face,
                                                                         KyrFace* previous) {
  if (!liveBody_) return true;
  KyrDeclarativeManifold* manifold = liveBody_->GetDeclarativeManifoldFromCell(face);
  if (!manifold) return true;
  KyrBoneFillet* bone = manifold->GetAsBoneFillet();
  KyrJointFillet* joint = manifold->GetAsJointFillet();
  if (wantedConvexity_ == 0) return !bone && !joint;
  if (!bone) {
    if (!joint) return true;
    if (GetWeekVersioning("IR_653935_SelectFaceJoint", 51, false)) {
      KyrListPtrKyrFace faces;
      AppendFacesOf(manifold, faces);
      for (KyrFace* f : faces) AppendOnce(jointFaces_, f);
    } else {
      AppendOnce(jointFaces_, face);
    }
    return false;
  }
  // Zero is used when there is no body. The wanted convexity is nonzero by now, so such a fillet
  // goes on to the refusal below.
  const short convexity =
      body_ ? KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *body_, nullptr, true) : 0;
  if (convexity == wantedConvexity_) return true;
  // A fillet already noted, or one reached from a kept face, is refused without recording more, so
  // one kept fillet does not bring in the next along a chain.
  if ((previous && keptFaces_.Locate(previous) != 0) || keptFaces_.Locate(face) != 0)
    return false;
  AppendOnce(keptFaces_, face);
  if (testTypeMode_) {
    if (!inputFaces_.Locate(face)) needToContinue_ = false;
  } else {
    KyrListPtrKyrFace faces;
    AppendFacesOf(manifold, faces);
    for (KyrFace* f : faces) AppendOnce(keptFaces_, f);
  }
  KyrListPtrKyrCellManifold supports[2];
  bone->GetContexts(supports);
  // Arriving from another face, the supports connected to the fillet's own cell manifolds are
  // recorded as joint faces. For the face being left, only supports that belong to a joint fillet
  // count, and then all faces of that joint are recorded.
  if (previous && body_) {
    KyrListPtrKyrCellManifold own, connected;
    manifold->GetCellManifolds(own);
    liveBody_->GetConnectedCellManifolds(own, connected, false, Configuration());
    for (const KyrListPtrKyrCellManifold& list : supports)
      for (KyrCellManifold* support : list)
        if (support && connected.Locate(support) != 0) {
          KyrListPtrKyrFace faces;
          AppendCellsOf(support, faces);
          for (KyrFace* f : faces) AppendOnce(jointFaces_, f);
        }
  } else {
    for (const KyrListPtrKyrCellManifold& list : supports)
      for (KyrCellManifold* support : list) {
        KyrDeclarativeManifold* owner = support ? support->GetDeclarativeManifold() : nullptr;
        if (!owner || !owner->GetAsJointFillet()) continue;
        KyrListPtrKyrFace faces;
        AppendFacesOf(owner, faces);
        for (KyrFace* f : faces) AppendOnce(jointFaces_, f);
      }
  }
  return false;
}

// Moves the joint fillet faces from the selection table to jointFaces_. The input faces are left
// alone, so later tests against inputFaces_ still find them.
int KyrGMTessformSelectFaceBasicImpl::RemoveJointFilletFromInputFacelist() {
  KyrCellHashTable* table = GetFacePropHT();
  if (!liveBody_) return 0;
  // Collected first and removed afterwards, since removing while walking the table by index could
  // shift its entries and skip a face.
  KyrListPtrKyrFace joints;
  for (int i = 0; i < table->Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(table->Get(i));
    KyrDeclarativeManifold* manifold =
        face ? liveBody_->GetDeclarativeManifoldFromCell(face) : nullptr;
    if (manifold && manifold->GetAsJointFillet()) joints.Append(face);
  }
  for (KyrFace* face : joints) {
    table->Remove(face);
    jointFaces_.Append(face);
  }
  return 0;
}

// Every seed is a root of one tree; each shell's seeds grow it across smooth edges only, and
// where two branches meet across a sharp edge the deeper one is cut off.
int KyrGMTessformSelectFaceBasicImpl::NoSharpPropagation() {
  KyrCellHashTable* table = GetFacePropHT();
  KyrtfoCellTree tree;
  std::vector<std::pair<KyrShell*, KyrFaceHashTable>> byShell;
  for (int i = 0; i < table->Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(table->Get(i));
    if (!face) continue;
    // A face without a shell still becomes a root, so it comes back from the tree at the end
    // although nothing grows from it.
    tree.AddRoot(face);
    KyrShell* shell = ShellOf(face, nullptr);
    if (!shell) continue;
    auto found = std::find_if(byShell.begin(), byShell.end(),
                              [&](const auto& entry) { return entry.first == shell; });
    if (found == byShell.end()) {
      byShell.emplace_back(shell, KyrFaceHashTable());
      // The append may have moved the vector's storage, so the iterator is taken afresh.
      found = byShell.end() - 1;
    }
    found->second.KyrCellHashTable::Insert(face);
  }
  KyrCellHashTable visited(2000);
  for (auto& [shell, faces] : byShell) PropagationByTree(faces, shell, tree, visited);
  KyrCellHashTable cells;
  tree.GetAllCells(cells);
  // The table was not emptied, so a seed whose branch was cut during the walk stays selected; the
  // tree only adds to it.
  for (int i = 0; i < cells.Size(); ++i) table->Insert(cells.Get(i));
  return 0;
}

// Breadth-first growth of the tree on one shell. The given faces must already be nodes, since
// neighbours are hung under them. The visited edges are shared with the walks on other shells,
// while rejected faces are remembered for this call only.
int KyrGMTessformSelectFaceBasicImpl::PropagationByTree(KyrFaceHashTable& faces, KyrShell* shell,
                                                        KyrtfoCellTree& tree,
                                                        KyrCellHashTable& visited) {
  if (!shell || !Configuration() || !body_)
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  if (faces.Size() == 0) return 0;
  const int stoppingDimension = StoppingDimension();
  KyrListPtrKyrFace front;
  faces.ConvertTo(front);
  KyrCellHashTable rejected;
  while (front.Size() > 0 && needToContinue_) {
    KyrFace* face = front[1];
    front.RemovePosition(1);
    // Smooth neighbours wait here until the edges of the face have been seen, because a neighbour
    // can meet the face along both a smooth and a sharp edge; the sharp one then wins, whichever
    // comes first.
    KyrListPtrKyrFace smooth;
    KyrCellHashTable sharp;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    for (KyrEdge* edge : edges) {
      if (!edge || visited.Locate(edge)) continue;
      visited.Insert(edge);
      KyrFace* neighbour = NeighbourAcross(edge, face, shell);
      if (!neighbour || sharp.Locate(neighbour) || rejected.Locate(neighbour)) continue;
      if (!MayStepOnto(edge, neighbour, stoppingDimension)) continue;
      if (!IsSharpBetween(edge, face, neighbour, shell)) {
        smooth.Append(neighbour);
        continue;
      }
      sharp.Insert(neighbour);
      if (!tree.Owns(neighbour)) {
        // The neighbour is outside the tree. Next to an input face it is barred for the rest of
        // this call. Otherwise the edge is released, so that if the neighbour joins by another
        // way, the sharp edge is met again from its side and the two branches are compared.
        if (inputFaces_.Locate(face))
          rejected.Insert(neighbour);
        else
          visited.Remove(edge);
        continue;
      }
      // Two branches meet across a sharp edge: the deeper one goes (this face's on a tie).
      KyrtfoCellTreeNode* own = tree.GetCellNode(face);
      KyrtfoCellTreeNode* other = tree.GetCellNode(neighbour);
      if (!own || !other) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      // With depth 2 for this face and 5 for the neighbour, the neighbour's branch is cut; with 5
      // and 2, this face's. Equal depths, say 3 and 3, cut both: neither can lie under the other,
      // so the second needs a removal of its own.
      const bool tie = own->GetDepth() == other->GetDepth();
      KyrCell* deeper = other->GetDepth() > own->GetDepth() ? static_cast<KyrCell*>(neighbour) : face;
      KyrCellHashTable removed;
      tree.RemoveNode(deeper, 1, &removed);
      rejected.Insert(deeper);
      if (tie) {
        tree.RemoveNode(neighbour, 1, &removed);
        rejected.Insert(neighbour);
      }
      smooth.RemoveAll();
      // Cut faces must leave the front, or they would be walked without a node in the tree. Their
      // edges are released so that other branches can reach the freed area again, except for the
      // faces in rejected.
      for (int i = 0; i < removed.Size(); ++i) {
        auto* gone = dynamic_cast<KyrFace*>(removed.Get(i));
        if (!gone) continue;
        front.RemoveValue(gone);
        KyrListPtrKyrEdge goneEdges;
        KyrGMTessformUtilities::GetBorders(gone, goneEdges);
        for (KyrEdge* e : goneEdges) visited.Remove(e);
      }
      break;
    }
    for (KyrFace* next : smooth) {
      if (sharp.Locate(next) || tree.Owns(next)) continue;
      front.Append(next);
      tree.AddNode(face, next);
    }
  }
  return 0;
}

// The tree propagation depth first, from one face: the last face of the front goes first; a
// sharp edge to a face of the tree cuts that face's branch and rejects both faces.
int KyrGMTessformSelectFaceBasicImpl::PropagationByTreeMin(KyrFace* start, KyrShell* shell,
                                                           KyrtfoCellTree& tree,
                                                           KyrCellHashTable*& visited) {
  if (!start || !shell || !visited)
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  if (!Configuration() || !body_)
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  const int stoppingDimension = StoppingDimension();
  if (!tree.Owns(start)) tree.AddRoot(start);
  KyrListPtrKyrFace front;
  front.Append(start);
  KyrCellHashTable rejected;
  while (front.Size() > 0 && needToContinue_) {
    KyrFace* face = front[front.Size()];
    front.RemovePosition(front.Size());
    KyrListPtrKyrFace smooth;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    bool cut = false;
    for (KyrEdge* edge : edges) {
      if (!edge || visited->Locate(edge)) continue;
      visited->Insert(edge);
      KyrFace* neighbour = NeighbourAcross(edge, face, shell);
      if (!neighbour || rejected.Locate(neighbour)) continue;
      if (!MayStepOnto(edge, neighbour, stoppingDimension)) continue;
      if (!IsSharpBetween(edge, face, neighbour, shell)) {
        smooth.Append(neighbour);
        continue;
      }
      if (!tree.Owns(neighbour)) {
        if (inputFaces_.Locate(face))
          rejected.Insert(neighbour);
        else
          visited->Remove(edge);
        continue;
      }
      KyrCellHashTable removed;
      // Depths are not compared here as they are in PropagationByTree: both branches go. If
      // nothing came off for the neighbour, the edge is passed over and this face keeps its
      // branch.
      if (tree.RemoveNode(neighbour, 1, &removed) == 0 || removed.Size() == 0) continue;
      rejected.Insert(neighbour);
      rejected.Insert(face);
      tree.RemoveNode(face, 1, &removed);
      for (int i = 0; i < removed.Size(); ++i)
        if (auto* gone = dynamic_cast<KyrFace*>(removed.Get(i))) front.RemoveValue(gone);
      cut = true;
      break;
    }
    // The face has just left the tree, so its smooth neighbours have no node to hang under.
    if (cut) continue;
    for (KyrFace* next : smooth) {
      if (tree.Owns(next) || rejected.Locate(next)) continue;
      front.Append(next);
      tree.AddNode(face, next);
    }
  }
  return 0;
}

// A front propagation that remembers refusals: a face refused from one face is rejected for
// the rest of the walk, and a face that refuses an already selected neighbour is rejected too.
int KyrGMTessformSelectFaceBasicImpl::ExhaustivePropagate(KyrFace* start, KyrShell* shell,
                                                          KyrCellHashTable*& visited,
                                                          KyrFaceHashTable& rejected) {
  if (!start || !shell || !visited)
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  KyrCellHashTable* table = GetFacePropHT();
  const int stoppingDimension = StoppingDimension();
  KyrListPtrKyrFace front;
  front.Append(start);
  while (front.Size() > 0 && needToContinue_) {
    KyrFace* face = front[1];
    KyrListPtrKyrFace found;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    for (KyrEdge* edge : edges) {
      if (!edge) continue;
      // While the face is rejected, its edges are neither skipped as visited nor marked, so it
      // still judges neighbours whose edge was already used from the other side.
      if (!rejected.Locate(face)) {
        if (visited->Locate(edge)) continue;
        visited->Insert(edge);
      }
      KyrFace* neighbour = NeighbourAcross(edge, face, shell);
      if (!neighbour || rejected.Locate(neighbour)) continue;
      if (!MayStepOnto(edge, neighbour, stoppingDimension)) continue;
      if (PropagationChoise(edge, face, neighbour, shell)) {
        AppendOnce(found, neighbour);
        continue;
      }
      // A refusal across one edge outweighs an acceptance across another: a neighbour found first
      // and refused later is taken out of found again. Faces already in the table stay there, even
      // when rejected.
      rejected.KyrCellHashTable::Insert(neighbour);
      found.RemoveValue(neighbour);
      if (table->Locate(neighbour)) rejected.KyrCellHashTable::Insert(face);
    }
    for (KyrFace* next : found) {
      if (table->Locate(next)) continue;
      table->Insert(next);
      front.Append(next);
    }
    front.RemoveValue(face);
  }
  return 0;
}

// When the selection holds faces of `faces` beyond the inputs, it is made again by a plain
// tangency selection of the same inputs, stopping cells and filter.
int KyrGMTessformSelectFaceBasicImpl::DealWithNoSharpEdgeMode(KyrFaceHashTable& faces) {
  if (!noSharpFlag_) return 0;
  KyrCellHashTable* table = GetFacePropHT();
  bool beyond = false;
  for (int i = 0; i < table->Size() && !beyond; ++i) {
    KyrCell* cell = table->Get(i);
    beyond = faces.Locate(cell) && !inputFaces_.Locate(cell);
  }
  if (!beyond) return 0;
  table->RemoveAll();
  if (!GetFactory()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrCellHashTable stopping;
  for (KyrCell* cell : stoppingCells_)
    if (dynamic_cast<KyrFace*>(cell)) stopping.Insert(cell);
  auto* impl = new KyrGMTessformSelectFaceBasicImpl(GetFactory(), body_, Configuration(),
                                                    inputFaces_, TANGENCY, &stopping);
  impl->SetSubBodyFilterFaceList(filterFaces_);
  KyrTopData data(Configuration(), nullptr);
  auto* op = new KyrGMTessformSelectFaceBasicOpe(GetFactory(), data, impl);
  int status = 0;
  // The operator is released on the error path as well, before the error goes on to the caller.
  try {
    status = op->Run();
  } catch (KyrError&) {
    op->Release();
    throw;
  }
  // The result is copied before the release, because impl was handed to the operator and must not
  // be relied on once that is gone.
  for (int i = 0; i < impl->GetResultFaceHT().Size(); ++i)
    table->Insert(impl->GetResultFaceHT().Get(i));
  op->Release();
  return status;
}
