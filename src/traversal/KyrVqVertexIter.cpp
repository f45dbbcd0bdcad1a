/*
 * Lists the cells around a vertex in radial order, fan by fan as edge, face, edge, face, then the
 * wire edges with the cell that owns each wire. SetVertex fixes the vertex and body, Init may
 * choose the start, and the first Next calls Build, which fills the parallel arrays cells_ and
 * domains_ through Walk; later calls advance index_. Walk alternates NextInFace, which crosses a
 * face to its other edge at the vertex, with Partner, which crosses that edge to the next face of
 * the shell. Version levels of the configuration choose between several behaviours.
 */
#include "KyrVqVertexIter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "KyrActivateAndTestOwnership.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrObjectModel.h"
#include "KyrOrxFatal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRadialSortOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSortEdges.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopoDebug.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// This helper and the two after it pass null through, so a chain such as FaceOf(CoedgeOf(use))
// gives null when a link is missing and the caller tests just the last result.
KyrSubdBoundingEdge* CoedgeOf(KyrSubdBoundingVertex* use) {
  KyrSubdEdge* edge = use ? use->GetEdge() : nullptr;
  return edge ? edge->CastToBoundingEdge() : nullptr;
}

KyrVqEdge* EdgeOf(KyrSubdBoundingEdge* coedge) {
  return coedge ? dynamic_cast<KyrVqEdge*>(coedge->GetClass()) : nullptr;
}

KyrVqFace* FaceOf(KyrSubdBoundingEdge* coedge) {
  KyrSubdBoundingFace* face = coedge ? coedge->RetrieveFace() : nullptr;
  return face ? dynamic_cast<KyrVqFace*>(face->GetClass()) : nullptr;
}

// The loop sign of a coedge's loop: its sense in the face, 0 for a loop located full, -1 for a
// loop turned over in its face (a face turned over on its surface turns its loops), else 1; a
// coedge without loop counts as 1.
short LoopSign(KyrVqLoop* loop) { return loop ? loop->GetSense() : 1; }

// Turns true into 1, false into -1 and anything else into 0, so that orientations can be
// multiplied; one undetermined factor makes the whole product 0.
short AsSign(KyrSubdBoolean value) {
  return value == KyrSubdBooleanTrue ? 1 : value == KyrSubdBooleanFalse ? -1 : 0;
}

// Takes out one occurrence, not all of them: Walk queues a use once per parent shell, and the
// remaining copies must stay for the other shells. An absent item is ignored.
template <typename T>
void RemoveFirst(std::vector<T*>& list, T* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

KyrVqVertexIter::KyrVqVertexIter(const KyrTopData& data)
    : configuration_(data.GetSoftwareConfiguration()) {
  if (configuration_) {
    // The iterator holds its own reference on the configuration and gives it back in the
    // destructor; the copy constructor and the assignment keep the same balance.
    configuration_->AddRef();
    const int level = configuration_->GetOrxLevel("Orx_Versionning_NonManifoldVertexIterator");
    nonManifold_ = level >= KyrOrxVersionLevel_NonManifoldVertexIterator;
    faceMultipleShells_ = level >= KyrOrxVersionLevel_GMODEL_VertexIterator_FaceMultipleShells;
  }
}

// The copy takes over the built order and the index, so when the source has already been walked
// the copy goes on from the same cell without a new walk, and the two then advance independently.
KyrVqVertexIter::KyrVqVertexIter(const KyrVqVertexIter& other)
    : vertex_(other.vertex_),
      body_(other.body_),
      starter_(other.starter_),
      initEdge_(other.initEdge_),
      initFace_(other.initFace_),
      configuration_(other.configuration_),
      built_(other.built_),
      cells_(other.cells_),
      domains_(other.domains_),
      index_(other.index_),
      nonManifold_(other.nonManifold_),
      faceMultipleShells_(other.faceMultipleShells_),
      stabilize_(false) {
  if (configuration_) configuration_->AddRef();
}

KyrVqVertexIter& KyrVqVertexIter::operator=(const KyrVqVertexIter& other) {
  if (this == &other) return *this;
  // The incoming configuration is referenced before the old one is released, so that it survives
  // when both iterators share the same object.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  vertex_ = other.vertex_;
  body_ = other.body_;
  starter_ = other.starter_;
  initEdge_ = other.initEdge_;
  initFace_ = other.initFace_;
  built_ = other.built_;
  cells_ = other.cells_;
  domains_ = other.domains_;
  index_ = other.index_;
  nonManifold_ = other.nonManifold_;
  faceMultipleShells_ = other.faceMultipleShells_;
  stabilize_ = other.stabilize_;
  return *this;
}

KyrVqVertexIter::~KyrVqVertexIter() {
  if (configuration_) configuration_->Release();
}

const KyrOrxVirtualMetaClass* KyrVqVertexIter::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrVqVertexIter", KyrOrxVirtualMetaClass::OrxVirtual());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrVqVertexIter::GetMetaClass() const { return StaticMetaClass(); }

KyrBody* KyrVqVertexIter::GetBody() {
  return body_ ? dynamic_cast<KyrBody*>(body_->GetInterface()) : nullptr;
}

KyrVertex* KyrVqVertexIter::GetVertex() {
  return vertex_ ? dynamic_cast<KyrVertex*>(vertex_->GetInterface()) : nullptr;
}

// Members change only after both objects are resolved and the vertex is known to belong to the
// body. A null argument or a thrown error therefore leaves the previous vertex, order and index as
// they were.
void KyrVqVertexIter::SetVertex(KyrVertex* vertex, KyrBody* body) {
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqVertex || !vqBody) {
    KyrOrxnull();
    return;
  }
  // The vertex finds its body through upward links, so these are brought up to date first. A
  // vertex that still points to another body afterwards is not part of this one and raises
  // 0x20010.
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "VertexIter", 1, vqVertex);
  if (vqVertex->GetUpwardLinksBody() != vqBody)
    KyrVqThrowModelError(0x20010, "VertexIter", __LINE__);
  vertex_ = vqVertex;
  body_ = vqBody;
  // The starter belongs to the previous vertex and is dropped with the order built from it. Init
  // must therefore be called after SetVertex, or its choice of start is lost.
  starter_ = nullptr;
  initEdge_ = nullptr;
  initFace_ = nullptr;
  built_ = false;
  cells_.clear();
  domains_.clear();
  index_ = 0;
}

// Answers the next cell, or null at the end. For an edge the orientation is the side of the vertex
// on it; for a face it is the orientation in the shell through which the face was reached. The
// value 2 stays when neither could be determined. Both output pointers may be null.
KyrCell* KyrVqVertexIter::Next(short* orientation, KyrDomain** domain) {
  if (!vertex_ || !body_) KyrVqThrowModelError(0x20012, "VertexIter", __LINE__);
  // Once the body's upward links no longer lead to itself the iteration gives null, and it does so
  // before the outputs are reset, so they keep the caller's values.
  if (body_->GetUpwardLinksBody() != body_) return nullptr;
  if (!built_) Build();
  if (domain) *domain = nullptr;
  if (orientation) *orientation = 2;
  if (!built_) return nullptr;
  while (index_ < static_cast<int>(cells_.size()) && !cells_[static_cast<size_t>(index_)]) ++index_;
  // The loop above has stepped over null slots, which Walk leaves for a wire without an owning
  // cell. A null answer from here thus means the end, not a gap in the order.
  if (index_ >= static_cast<int>(cells_.size())) return nullptr;
  KyrVqCell* cell = cells_[static_cast<size_t>(index_)];
  KyrVqTopology* owner = domains_[static_cast<size_t>(index_)];
  ++index_;
  auto* cellItf = dynamic_cast<KyrCell*>(cell->GetInterface());
  if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) {
    if (orientation) *orientation = edge->GetVertexSide(vertex_);
  } else if (owner && dynamic_cast<KyrVqFace*>(cell)) {
    auto* shell = dynamic_cast<KyrVqShell*>(owner);
    short side = 2;
    if (shell && shell->GetCellOrientation(cellItf, side, GetBody()) && orientation)
      *orientation = side;
  }
  // A wire edge and the cell owning its wire are stored without an owner, so for them the domain
  // stays null.
  if (domain && owner) *domain = dynamic_cast<KyrDomain*>(owner->GetInterface());
  return cellItf;
}

void KyrVqVertexIter::Build() {
  // The lists of these faces must be filled before anything else, because both StabilizedSequence
  // and Walk reach NextInFace, which consults them.
  if (nonManifold_) CollectNonManifoldFaces();
  std::vector<KyrSubdBoundingVertex*> uses;
  if (nonManifold_ && configuration_ && stabilize_) {
    uses = StabilizedSequence();
  } else {
    KyrSubdArrayMemVertexP& own = vertex_->GetSubdVertices();
    for (int i = 0; i < own.GetCount(); ++i) {
      KyrSubdVertex* use = own[i];
      if (!use) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubdBoundingVertex* bounding = use->CastToBoundingVertex()) uses.push_back(bounding);
    }
  }
  try {
    Walk(uses);
  } catch (...) {
    // A failed walk leaves an empty order marked as built, so the following Next answers null
    // instead of throwing again, until SetVertex or Init asks for a new walk. An error raised
    // before this try block leaves built_ false, and the next call then starts over.
    cells_.clear();
    domains_.clear();
    built_ = true;
    throw;
  }
  built_ = true;
  // The topology debug object, when debugging made one and it is not muted, sees the order.
  KyrTopoDebug::CallDebugVertexIter(this);
}

void KyrTopoDebug::CallDebugVertexIter(KyrVqVertexIter* iterator) {
  if (IsActive() && !_TemporaryInactivated && _Debug) _Debug->DebugVertexIter(iterator);
}

// Tests by pointer identity against the uses stored on the current vertex; a use of another vertex
// does not count, even at the same position in space.
bool KyrVqVertexIter::OwnUse(KyrSubdBoundingVertex* use) const {
  KyrSubdArrayMemVertexP& own = vertex_->GetSubdVertices();
  for (int i = 0; i < own.GetCount(); ++i)
    if (own[i] == use) return true;
  return false;
}

bool KyrVqVertexIter::IsParent(KyrVqFace* face, KyrVqShell* shell) const {
  KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
  if (!subd || !shell) return false;
  const auto& upward = subd->GetUpwardTopology();
  for (int i = 0; i < upward.GetCount(); ++i)
    if (upward.GetShell(i) == shell) return true;
  return false;
}

// The first parent shell of the face: the first one met from the last link down to the first,
// skipping the visited shells when a list is given.
KyrVqShell* KyrVqVertexIter::FirstParent(KyrVqFace* face,
                                         const std::vector<KyrVqShell*>* visited) const {
  KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
  if (!subd) return nullptr;
  const auto& upward = subd->GetUpwardTopology();
  // The direction decides which shell wins for a face with several parents. With links A then B
  // the answer is B; with B already in the visited list it is A; with both visited it is null.
  for (int i = upward.GetCount() - 1; i >= 0; --i) {
    KyrVqShell* shell = upward.GetShell(i);
    if (!shell) continue;
    if (visited && std::find(visited->begin(), visited->end(), shell) != visited->end()) continue;
    return shell;
  }
  return nullptr;
}

// Faces that meet the vertex through two or more different loops keep every (face, loop,
// coedge) of theirs; the other faces are dropped.
void KyrVqVertexIter::CollectNonManifoldFaces() {
  nonManifoldFaces_.clear();
  nonManifoldLoops_.clear();
  nonManifoldCoedges_.clear();
  std::vector<KyrVqFace*> faces;
  std::vector<KyrVqLoop*> loops;
  std::vector<KyrSubdBoundingEdge*> coedges;
  KyrSubdArrayMemVertexP& own = vertex_->GetSubdVertices();
  for (int i = 0; i < own.GetCount(); ++i) {
    KyrSubdBoundingVertex* use = own[i] ? own[i]->CastToBoundingVertex() : nullptr;
    KyrSubdBoundingEdge* coedge = CoedgeOf(use);
    KyrVqLoop* loop = coedge ? coedge->ReturnLoop() : nullptr;
    KyrVqFace* face = FaceOf(coedge);
    // Uses without a loop or a face take no part, so the three local arrays stay parallel and free
    // of nulls.
    if (!loop || !face) continue;
    faces.push_back(face);
    loops.push_back(loop);
    coedges.push_back(coedge);
  }
  std::vector<KyrVqFace*> seen;
  // Each distinct face is judged once, at its first appearance. A face met through loops L1, L1
  // and L2 sets the flag at the third entry and keeps all three entries; a face met through L1 and
  // L1 only is dropped.
  for (KyrVqFace* face : faces) {
    if (std::find(seen.begin(), seen.end(), face) != seen.end()) continue;
    seen.push_back(face);
    KyrVqLoop* firstLoop = nullptr;
    bool several = false;
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i] == face) {
        if (!firstLoop) firstLoop = loops[i];
        if (loops[i] != firstLoop) several = true;
      }
    if (!several) continue;
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i] == face) {
        nonManifoldFaces_.push_back(face);
        nonManifoldLoops_.push_back(loops[i]);
        nonManifoldCoedges_.push_back(coedges[i]);
      }
  }
}

// The step inside a face whose loops meet at the vertex: the coedge of another loop whose use
// has the other signed orientation when there is exactly one; otherwise the neighbour in another
// loop in the radial order of the face's coedges at the vertex.
bool KyrVqVertexIter::NonManifoldStep(KyrSubdBoundingEdge* coedge, KyrSubdBoundingVertex* use,
                                      Step& step) {
  KyrVqLoop* loop = coedge->ReturnLoop();
  KyrVqFace* face = FaceOf(coedge);
  if (!loop || std::find(nonManifoldFaces_.begin(), nonManifoldFaces_.end(), face) ==
                   nonManifoldFaces_.end())
    return false;
  // The start is tried before the end, so a coedge with both ends at the vertex gives its start
  // use.
  auto useAtVertex = [&](KyrSubdBoundingEdge* other) -> KyrSubdBoundingVertex* {
    KyrSubdBoundingVertex* start = other->GetStart();
    KyrSubdBoundingVertex* end = other->GetEnd();
    if (start && OwnUse(start)) return start;
    if (end && OwnUse(end)) return end;
    return nullptr;
  };
  // Multiplies the end of the coedge at the vertex (1 for the start, -1 otherwise), its sense in
  // the edge domain and the sign of its loop. A start use on a reversed coedge of a loop with sign
  // 1 gives 1 * -1 * 1 = -1. A full loop, with sign 0, makes the result 0.
  auto signedOrientation = [&](KyrSubdBoundingEdge* other, KyrSubdBoundingVertex* at) {
    const short side = at == other->GetStart() ? 1 : -1;
    return static_cast<short>(side * AsSign(other->GetOriVsEdgeDomain()) *
                              LoopSign(other->ReturnLoop()));
  };
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (level >= KyrOrxVersionLevel_VertexIterator_FixRadialSort) {
    const short current = signedOrientation(coedge, use);
    KyrSubdBoundingEdge* only = nullptr;
    int candidates = 0;
    for (size_t i = 0; i < nonManifoldFaces_.size(); ++i) {
      if (nonManifoldFaces_[i] != face || nonManifoldLoops_[i] == loop) continue;
      KyrSubdBoundingEdge* other = nonManifoldCoedges_[i];
      KyrSubdBoundingVertex* at = useAtVertex(other);
      if (at && signedOrientation(other, at) != current) {
        only = other;
        ++candidates;
      }
    }
    // A single candidate leaves no ambiguity and needs no sorting. With none or several, the
    // radial order below decides.
    if (candidates == 1) {
      step.coedge = only;
      step.use = useAtVertex(only);
      // useAtVertex returns only uses of this vertex, so Walk need not repeat the ownership test
      // on this step.
      step.mustBeOwn = false;
      return step.use != nullptr;
    }
  }
  // Radial order of the face's coedges at the vertex.
  std::vector<KyrSubdBoundingEdge*> ring;
  KyrRadialSortOperator sort(configuration_, face->GetSurface());
  for (size_t i = 0; i < nonManifoldFaces_.size(); ++i) {
    if (nonManifoldFaces_[i] != face) continue;
    KyrSubdBoundingEdge* other = nonManifoldCoedges_[i];
    KyrVqEdge* edge = EdgeOf(other);
    // ring and the sort operator must receive the same coedges in the same order, because the
    // sorted list comes back as indices into ring. A coedge without an edge is therefore left out
    // of both.
    if (!edge) continue;
    ring.push_back(other);
    sort.AppendEdge(dynamic_cast<KyrEdge*>(edge->GetInterface()),
                    edge->GetVertexSide(vertex_) == 1 ? 1 : -1);
  }
  if (level >= KyrOrxVersionLevel_NonManifoldVertexIteratorRadialSortOperatorWithCheckTangency)
    sort.SetCheckTangency();
  // A single coedge has no neighbour. Answering false sends NextInFace back to the ordinary step
  // along the loop.
  if (ring.size() < 2) return false;
  sort.Run();
  std::vector<int> order(ring.size());
  // The operator writes its result through this pointer, so the vector is sized to the ring
  // beforehand.
  int* out = order.data();
  sort.GetList(out);
  std::vector<KyrSubdBoundingEdge*> sorted;
  for (int index : order) sorted.push_back(ring[static_cast<size_t>(index)]);
  const size_t n = sorted.size();
  // Each coedge must have at least one neighbour of its own loop. The ring A A B B passes; in A B
  // A B the first entry has only foreign neighbours, so the order is refused and the ordinary step
  // is used.
  if (level >= KyrOrxVersionLevel_VertexIterator_FixRadialSort)
    for (size_t i = 0; i < n; ++i) {
      KyrVqLoop* mine = sorted[i]->ReturnLoop();
      if (sorted[(i + 1) % n]->ReturnLoop() != mine &&
          sorted[(i + n - 1) % n]->ReturnLoop() != mine)
        return false;
    }
  const auto at = std::find(sorted.begin(), sorted.end(), coedge);
  if (at == sorted.end()) return false;
  // The successor is tried first, then the predecessor, both with wrap-around: from position 0 of
  // 4 these are 1 and 3. A neighbour in the same loop is passed over, since only a change of loop
  // counts here.
  const size_t position = static_cast<size_t>(at - sorted.begin());
  for (KyrSubdBoundingEdge* other : {sorted[(position + 1) % n], sorted[(position + n - 1) % n]}) {
    if (other->ReturnLoop() == loop) continue;
    KyrSubdBoundingVertex* found = useAtVertex(other);
    if (!found) return false;
    step.coedge = other;
    step.use = found;
    step.mustBeOwn = false;
    return true;
  }
  return false;
}

// The next coedge around the vertex inside the coedge's face, and its use at the vertex.
KyrVqVertexIter::Step KyrVqVertexIter::NextInFace(KyrSubdBoundingEdge* coedge,
                                                  KyrSubdBoundingVertex* use) {
  Step step;
  if (nonManifold_ && NonManifoldStep(coedge, use, step)) return step;
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  coedge->RetrieveLimitsVsEdgeDomain(start, end);
  // At the start of the coedge the neighbour sharing the vertex is the previous coedge, met at its
  // end; at the end it is the next coedge, met at its start. Both limits are read relative to the
  // edge domain, as the previous and next links are, so reversed coedges need no special case.
  if (use == start) {
    step.coedge = coedge->GetPreviousInEdgeDomain();
    if (step.coedge) {
      KyrSubdBoundingVertex* s = nullptr;
      step.coedge->RetrieveLimitsVsEdgeDomain(s, step.use);
    }
  } else if (use == end) {
    step.coedge = coedge->GetNextInEdgeDomain();
    if (step.coedge) {
      KyrSubdBoundingVertex* e = nullptr;
      step.coedge->RetrieveLimitsVsEdgeDomain(step.use, e);
    }
  } else {
    // A use that is neither limit does not belong to this coedge, so there is no direction to step
    // in.
    KyrVqThrowModelError(0x20007, "KyrVertexIteratorTools", __LINE__);
  }
  // This step just follows links, so Walk has to verify that the use reached is one of the
  // vertex's own. A null coedge in the step means that the loop has no neighbour there.
  step.mustBeOwn = true;
  return step;
}

// The other coedge of the edge in `shell`, and its use at the vertex: the use at the same end
// of the edge.
KyrVqVertexIter::Step KyrVqVertexIter::Partner(KyrSubdBoundingVertex* use,
                                               KyrSubdBoundingEdge* coedge, KyrVqShell* shell) {
  Step step;
  KyrVqEdge* edge = EdgeOf(coedge);
  if (!edge) return step;
  KyrSubdArrayMemEdgeP& coedges = edge->GetSubdEdges();
  for (int i = 0; i < coedges.GetCount(); ++i) {
    KyrSubdBoundingEdge* candidate = coedges[i] ? coedges[i]->CastToBoundingEdge() : nullptr;
    if (!candidate || candidate == coedge) continue;
    KyrVqLoop* loop = candidate->ReturnLoop();
    KyrVqFace* face = FaceOf(candidate);
    if (!loop || !face) continue;
    // With multiple shells on, any parent link to the shell is enough. Otherwise the first parent
    // alone is compared, which matches the way Walk picks the shell in that mode.
    if (faceMultipleShells_ ? !IsParent(face, shell) : FirstParent(face, nullptr) != shell)
      continue;
    // The choice is -1 for the start and 1 for the end, and it flips once for each of the two
    // coedges that runs against the edge. A start use on a forward coedge with a reversed
    // candidate goes from -1 to 1, so the candidate's end is taken, which is the same end of the
    // edge.
    short choice = use == coedge->GetStart() ? -1 : 1;
    if (AsSign(coedge->GetOriVsClass()) == -1) choice = static_cast<short>(-choice);
    if (AsSign(candidate->GetOriVsClass()) == -1) choice = static_cast<short>(-choice);
    step.coedge = candidate;
    step.use = choice == 1 ? candidate->GetEnd() : candidate->GetStart();
    // The first matching coedge wins, so when three or more faces of the shell meet at the edge,
    // the stored order decides which one is crossed into.
    return step;
  }
  return step;
}

// From the level FixNonManifold on, coedges on a border edge of their shell come first, so that
// an open fan starts at its free border; below it, the first use of an edge used once.
KyrSubdBoundingVertex* KyrVqVertexIter::ChooseStarter(
    const std::vector<KyrSubdBoundingVertex*>& uses) {
  if (uses.empty()) return nullptr;
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (!stabilize_ && level < KyrOrxVersionLevel_VertexIterator_FixNonManifold) {
    for (KyrSubdBoundingVertex* use : uses) {
      KyrVqEdge* edge = EdgeOf(CoedgeOf(use));
      if (!edge) continue;
      int withFace = 0;
      KyrSubdArrayMemEdgeP& coedges = edge->GetSubdEdges();
      for (int i = 0; i < coedges.GetCount(); ++i) {
        KyrSubdBoundingEdge* other = coedges[i] ? coedges[i]->CastToBoundingEdge() : nullptr;
        if (other && FirstParent(FaceOf(other), nullptr)) ++withFace;
      }
      // Exactly one coedge with a face in a shell marks the edge as a free border. Starting there
      // lets the walk cover an open fan in one run instead of beginning in its middle.
      if (withFace == 1) return use;
    }
    return uses.front();
  }
  // With stabilisation the order of the incoming uses is taken as it stands, so the first one
  // starts.
  if (stabilize_) return uses.front();
  for (KyrSubdBoundingVertex* use : uses) {
    KyrSubdBoundingEdge* coedge = CoedgeOf(use);
    KyrVqFace* face = FaceOf(coedge);
    KyrVqEdge* edge = EdgeOf(coedge);
    KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
    if (!subd || !edge) continue;
    const auto& upward = subd->GetUpwardTopology();
    for (int p = 0; p < upward.GetCount(); ++p) {
      KyrVqShell* shell = upward.GetShell(p);
      if (!shell) continue;
      // Sharing is judged separately for each parent shell: an edge that meets another face only
      // through a different shell still counts as a border of this one.
      bool shared = false;
      KyrSubdArrayMemEdgeP& coedges = edge->GetSubdEdges();
      for (int i = 0; i < coedges.GetCount() && !shared; ++i) {
        KyrSubdBoundingEdge* other = coedges[i] ? coedges[i]->CastToBoundingEdge() : nullptr;
        if (other && other != coedge && IsParent(FaceOf(other), shell)) shared = true;
      }
      if (!shared) return use;
    }
  }
  return uses.front();
}

void KyrVqVertexIter::Walk(const std::vector<KyrSubdBoundingVertex*>& uses) {
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  // Whether `cell` is in the order built so far, reached through `shell`.
  auto isListed = [this](const KyrVqCell* cell, const KyrVqShell* shell) {
    if (!cell) return false;
    for (size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] == cell && domains_[i] == shell) return true;
    return false;
  };
  ActivateAndTestOwnership(vertex_, body_);
  cells_.clear();
  domains_.clear();
  index_ = 0;
  std::vector<KyrSubdBoundingVertex*> loopUses;
  std::vector<KyrSubdBoundingVertex*> wireUses;
  for (KyrSubdBoundingVertex* use : uses) {
    KyrSubdBoundingEdge* coedge = CoedgeOf(use);
    if (!coedge || coedge->IsEC() != KyrSubdBooleanTrue) continue;
    if (!coedge->ReturnWire()) {
      // A face bounding several shells is visited once for each of them, so its use is queued that
      // many times. Two parents give two copies, and a fan in one shell takes out one, leaving the
      // other for the second shell.
      int copies = 1;
      if (faceMultipleShells_) {
        KyrVqFace* face = FaceOf(coedge);
        KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
        if (subd && subd->GetUpwardTopology().GetCount() > 1)
          copies = subd->GetUpwardTopology().GetCount();
      }
      for (int c = 0; c < copies; ++c) loopUses.push_back(use);
    } else if (std::find(wireUses.begin(), wireUses.end(), use) == wireUses.end()) {
      wireUses.push_back(use);
    }
  }
  // From the level FixNonManifold on (without stabilisation) the uses on a border edge of one
  // of their face's shells come first, in their order, so that every fan, and not only the
  // first, starts at a free border when it has one.
  if (!stabilize_ && level >= KyrOrxVersionLevel_VertexIterator_FixNonManifold) {
    auto onBorder = [this](KyrSubdBoundingVertex* use) {
      KyrSubdBoundingEdge* coedge = CoedgeOf(use);
      KyrVqFace* face = FaceOf(coedge);
      KyrVqEdge* edge = EdgeOf(coedge);
      KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
      if (!subd || !edge) return false;
      const auto& upward = subd->GetUpwardTopology();
      KyrSubdArrayMemEdgeP& coedges = edge->GetSubdEdges();
      for (int p = 0; p < upward.GetCount(); ++p) {
        KyrVqShell* parent = upward.GetShell(p);
        if (!parent) continue;
        bool shared = false;
        for (int i = 0; i < coedges.GetCount() && !shared; ++i) {
          KyrSubdBoundingEdge* other = coedges[i] ? coedges[i]->CastToBoundingEdge() : nullptr;
          if (other && other != coedge && IsParent(FaceOf(other), parent)) shared = true;
        }
        if (!shared) return true;
      }
      return false;
    };
    // The partition keeps the incoming order inside both groups: with border uses b and others a,
    // the queue a1 b1 a2 b2 becomes b1 b2 a1 a2.
    std::stable_partition(loopUses.begin(), loopUses.end(), onBorder);
  }
  // A starter set by Init takes precedence. One chosen here is kept and serves later walks until
  // SetVertex clears it or Init replaces it.
  if (!starter_) starter_ = ChooseStarter(loopUses);
  std::vector<KyrVqShell*> visited;
  KyrVqShell* shell = nullptr;
  KyrSubdBoundingVertex* current = starter_;
  // A starter that is not among the loop uses, for instance one on a wire, cannot open a fan, so
  // the walk falls back to the front of the queue.
  if (std::find(loopUses.begin(), loopUses.end(), current) == loopUses.end()) current = nullptr;
  // One pass lists one fan. When the previous fan has left a use in current, the new fan starts
  // there and stays in the same shell; otherwise it starts at the front of the queue.
  while (!loopUses.empty()) {
    KyrSubdBoundingVertex* use = current ? current : loopUses.front();
    current = nullptr;
    KyrVqEdge* firstEdge = nullptr;
    for (;;) {
      // The use leaves the queue before any of the exits below, so each pass shortens the queue
      // and the outer loop ends even when a use contributes no cell.
      RemoveFirst(loopUses, use);
      KyrSubdBoundingEdge* coedge = CoedgeOf(use);
      KyrVqLoop* loop = coedge ? coedge->ReturnLoop() : nullptr;
      KyrVqEdge* edge = EdgeOf(coedge);
      KyrVqFace* face = FaceOf(coedge);
      // An incomplete use, or one whose edge or face belongs to another body, ends the fan and
      // adds nothing to the order.
      if (!loop || !edge || !face || edge->GetUpwardLinksBody() != body_ ||
          face->GetUpwardLinksBody() != body_)
        break;
      if (!firstEdge) firstEdge = edge;
      // In single-parent mode the shell is looked up anew for each face. With multiple shells it
      // is kept as long as the face has it as a parent; otherwise it is retired into the visited
      // list and an unvisited parent replaces it, or null when none is left.
      if (!faceMultipleShells_) {
        shell = FirstParent(face, nullptr);
      } else if (!shell || !IsParent(face, shell)) {
        if (shell) visited.push_back(shell);
        shell = FirstParent(face, &visited);
      }
      // Next reads both arrays at the same index, so each push to cells_ needs its push to
      // domains_.
      cells_.push_back(edge);
      domains_.push_back(shell);
      cells_.push_back(face);
      domains_.push_back(shell);
      const Step next = NextInFace(coedge, use);
      if (!next.coedge || !next.use) break;
      // The use across the face belongs to the same corner, which has just been listed. If it
      // stayed in the queue it would later open a fan of its own and list the face again.
      RemoveFirst(loopUses, next.use);
      if (next.mustBeOwn && !OwnUse(next.use))
        KyrVqThrowModelError(0x20007, "VertexIter", __LINE__);
      KyrVqEdge* nextEdge = EdgeOf(next.coedge);
      // Coming back to the first edge closes the fan. With three edges around the vertex the order
      // is E1 F1 E2 F2 E3 F3, and E1 is not repeated.
      if (nextEdge == firstEdge) {
        if (faceMultipleShells_ && shell) {
          // A closed fan finishes with its shell, so the next fan has to find another parent.
          visited.push_back(shell);
          shell = nullptr;
        }
        break;
      }
      if (!shell) {
        use = next.use;
        continue;
      }
      const Step partner = Partner(next.use, next.coedge, shell);
      if (partner.coedge && partner.use) {
        use = partner.use;
        continue;
      }
      // An open fan: it ends with the edge on its free border.
      if (nextEdge) {
        cells_.push_back(nextEdge);
        domains_.push_back(shell);
      }
      if (faceMultipleShells_) {
        // The next fan stays in the shell when a use of one of its faces is left. From the level
        // FixNonManifold on (or when stabilised) a use whose edge and face the shell lists
        // already is passed over: the other copy of a use of a face shared by several shells,
        // left for another shell, would list that face a second time in this one.
        const bool skipListed =
            stabilize_ || level >= KyrOrxVersionLevel_VertexIterator_FixNonManifold;
        for (KyrSubdBoundingVertex* candidate : loopUses) {
          KyrSubdBoundingEdge* coedge = CoedgeOf(candidate);
          KyrVqFace* candidateFace = FaceOf(coedge);
          if (!IsParent(candidateFace, shell)) continue;
          if (skipListed && isListed(EdgeOf(coedge), shell) && isListed(candidateFace, shell))
            continue;
          // Makes the next pass start at this use while shell keeps its value, so that the fans of
          // one shell follow each other in the order.
          current = candidate;
          break;
        }
        // No suitable use of this shell is left, so it is retired and the next fan picks its own.
        if (!current) {
          visited.push_back(shell);
          shell = nullptr;
        }
      }
      break;
    }
  }
  // Wire edges, each followed by the volume that owns its wire.
  for (KyrSubdBoundingVertex* use : wireUses) {
    KyrVqEdge* edge = EdgeOf(CoedgeOf(use));
    if (!edge) continue;
    KyrSubdArrayMemEdgeP& coedges = edge->GetSubdEdges();
    // Coedges are taken from last to first, and an edge lying on several wire coedges gives one
    // pair of entries for each of them.
    for (int i = coedges.GetCount() - 1; i >= 0; --i) {
      KyrSubdBoundingEdge* coedge = coedges[i] ? coedges[i]->CastToBoundingEdge() : nullptr;
      KyrVqWire* wire = coedge ? coedge->ReturnWire() : nullptr;
      if (!wire) continue;
      cells_.push_back(edge);
      domains_.push_back(nullptr);
      KyrCell* owner = wire->GetOwningCell(GetBody());
      // The slot is filled even when the wire has no owning cell, which keeps the entries in
      // pairs; Next passes over the null.
      cells_.push_back(owner ? KyrOrxTopologyImpl::GetImplementVqCell(owner) : nullptr);
      domains_.push_back(nullptr);
    }
  }
}

// The vertex uses in an order that does not depend on how they are stored: a wire vertex by
// the orientation of its two end coedges in the wire; otherwise by the geometric order of the
// edges at the vertex, the coedges of one edge by the shells on their sides and by the edge they
// lead to. Impossible states raise the engine's internal error.
std::vector<KyrSubdBoundingVertex*> KyrVqVertexIter::StabilizedSequence() {
  std::vector<KyrSubdBoundingVertex*> own;
  KyrSubdArrayMemVertexP& stored = vertex_->GetSubdVertices();
  for (int i = 0; i < stored.GetCount(); ++i) {
    if (!stored[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdBoundingVertex* use = stored[i]->CastToBoundingVertex()) own.push_back(use);
  }
  if (useDomainOrientation_) {
    if (vertex_->GetUpwardLinksBody() != body_)
      body_->EnsureInverseCache(body_, "KyrVertexIteratorTools", 1, vertex_);
    if (vertex_->GetUpwardLinksBody() != body_) KyrOrxnull();
    // A single use has only one possible order, so the sorting is not needed.
    if (own.size() == 1) return own;
    KyrVqDomain* top = nullptr;
    bool single = !own.empty();
    std::vector<KyrSubdBoundingVertex*> ends;
    for (KyrSubdBoundingVertex* use : own) {
      KyrSubdBoundingEdge* coedge = CoedgeOf(use);
      KyrVqDomain* domain = coedge ? coedge->RetrieveSingleTopLevelDomain() : nullptr;
      // The shortcut holds only when all uses lie in one and the same top domain; a missing or a
      // second domain sends the work to the geometric sort.
      if (!domain || (top && domain != top)) {
        single = false;
        break;
      }
      top = domain;
      KyrVqEdge* edge = EdgeOf(coedge);
      // Edges with a single coedge are the candidates for ends. Exactly two of them can be ordered
      // by direction alone, without geometry.
      if (edge && edge->GetSubdEdgesCount() == 1) ends.push_back(use);
    }
    if (single && ends.size() == 2) {
      auto index = [](KyrSubdBoundingVertex* use) {
        return AsSign(use->GetOriVsEdge()) * AsSign(CoedgeOf(use)->GetOriVsEdgeDomain());
      };
      // One end must give -1 and the other 1, the product of the use's sense on its edge and the
      // coedge's sense in its domain. Equal or zero values cannot come from a consistent wire and
      // are fatal.
      const int first = index(ends[0]), second = index(ends[1]);
      if (first == second || first == 0 || second == 0) KyrOrxFatalError("AssertionFailed:0");
      std::vector<KyrSubdBoundingVertex*> ordered;
      // The end with -1 goes first, then the one with 1; the remaining uses follow in stored
      // order.
      ordered.push_back(first < second ? ends[0] : ends[1]);
      ordered.push_back(first < second ? ends[1] : ends[0]);
      for (KyrSubdBoundingVertex* use : own)
        if (use != ends[0] && use != ends[1]) ordered.push_back(use);
      return ordered;
    }
  }
  // Supplies both the geometric rank of the edges at the vertex and the pairwise comparison used
  // further down. The smart pointer frees it on each exit, including the errors thrown below.
  std::unique_ptr<KyrSortEdges> sorter(
      KyrSortEdges::CreateAndRun(configuration_, GetBody(), GetVertex()));
  if (!sorter) KyrSubdBlockThrowInternalError();
  // One coedge at the vertex, with the domains it bounds: up to two shells for a coedge in a face,
  // or its wire. In sign, 2 stands for undetermined. In sharing, -1 marks an unused slot;
  // otherwise it is the number of other coedges of the same edge in that domain.
  struct Unit {
    KyrVqEdge* edge = nullptr;
    KyrSubdBoundingEdge* coedge = nullptr;
    KyrVqDomain* top[2] = {nullptr, nullptr};
    int nbTop = 0;
    short sign[2] = {2, 2};
    int sharing[2] = {-1, -1};
  };
  auto asSide = [](int value) { return value == 1 || value == -1 || value == 0 ? value : 2; };
  std::vector<Unit> units;
  for (int rank = 1; rank <= sorter->GetNbEdges(); ++rank) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(sorter->GetOrderedEdge(rank));
    if (!edge) continue;
    KyrSubdArrayMemEdgeP& coedges = edge->GetSubdEdges();
    for (int i = 0; i < coedges.GetCount(); ++i) {
      if (!coedges[i]) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingEdge* coedge = coedges[i]->CastToBoundingEdge();
      if (!coedge) continue;
      // The units may not outnumber the vertex's own uses; an excess means that the edges and the
      // vertex disagree.
      if (units.size() >= own.size()) KyrOrxFatalError("AssertionFailed:_Size < _MaxSize");
      Unit unit;
      unit.edge = edge;
      unit.coedge = coedge;
      KyrSubdBoundingVertex* at = coedge->GetRepresenter(vertex_);
      const int side = at ? asSide(AsSign(at->GetOriVsEdge())) : 2;
      KyrVqLoop* loop = coedge->ReturnLoop();
      KyrVqFace* face = FaceOf(coedge);
      if (loop && face && face->GetSubdFace()) {
        // Without a use at the vertex side is 2, so the product is 2, -2 or 0, and asSide turns
        // the first two back into 2. With real signs, a turned loop on a forward coedge at side 1
        // gives -1 * 1 * 1 = -1.
        const int s = asSide(LoopSign(loop) * AsSign(coedge->GetOriVsEdgeDomain()) * side);
        const auto& upward = face->GetSubdFace()->GetUpwardTopology();
        KyrVqShell* left = nullptr;
        KyrVqShell* right = nullptr;
        for (int p = 0; p < upward.GetCount(); ++p) {
          // Tag 1 puts the shell on the left and any other tag on the right; on each side the
          // first shell met is kept.
          if (upward.GetTag(p) == 1 && !left) left = upward.GetShell(p);
          if (upward.GetTag(p) != 1 && !right) right = upward.GetShell(p);
        }
        // The right shell sees the coedge from the opposite side of the face, hence the negated
        // sign. An undetermined 2 becomes -2 here and asSide restores it to 2.
        for (auto [shell, sign] : {std::pair<KyrVqShell*, int>{left, s}, {right, -s}}) {
          if (!shell) continue;
          if (unit.nbTop >= 2) KyrOrxFatalError("AssertionFailed:_NbTopDomains < 2");
          unit.top[unit.nbTop] = shell;
          unit.sign[unit.nbTop] = static_cast<short>(asSide(sign));
          ++unit.nbTop;
        }
      } else if (KyrVqWire* wire = coedge->ReturnWire()) {
        unit.top[0] = wire;
        unit.sign[0] = static_cast<short>(asSide(AsSign(coedge->GetOriVsEdgeDomain()) * side));
        unit.nbTop = 1;
      }
      units.push_back(unit);
    }
  }
  // Counts the other coedges of the same edge in the same domain. A coedge alone in its shell gets
  // 0, which marks a free border; two coedges get 1 each and three get 2 each. The unit itself is
  // excluded by address, so both loops must go by reference.
  for (Unit& unit : units)
    for (int t = 0; t < unit.nbTop; ++t) {
      unit.sharing[t] = 0;
      for (const Unit& other : units)
        if (&other != &unit && other.edge == unit.edge &&
            (other.top[0] == unit.top[t] || other.top[1] == unit.top[t]) && unit.top[t])
          ++unit.sharing[t];
    }
  // Units alone on a side come first, each group in edge order.
  std::vector<Unit> grouped;
  std::vector<int> group;
  // Two passes over the same sequence split the units without disturbing the edge order inside
  // each group. The pass number is recorded so that the sort below does not mix the groups.
  for (int pass = 0; pass < 2; ++pass)
    for (const Unit& unit : units) {
      bool alone = false;
      for (int t = 0; t < unit.nbTop; ++t) alone = alone || unit.sharing[t] == 0;
      if (alone == (pass == 0)) {
        grouped.push_back(unit);
        group.push_back(pass);
      }
    }
  if (grouped.size() != units.size()) KyrSubdBlockThrowInternalError();
  // Compares two units of one edge through a domain that only these two share there. The unit with
  // the smaller sign comes first; 0 means that there is no such domain, or two, and leaves the
  // decision to the other criterion. Equal signs are an impossible state, as the two must lie on
  // opposite sides.
  auto sharedTop = [](const Unit& a, const Unit& b) {
    int found = -1, count = 0;
    for (int t = 0; t < a.nbTop; ++t)
      if (a.sharing[t] == 1 && (b.top[0] == a.top[t] || b.top[1] == a.top[t])) {
        found = t;
        ++count;
      }
    if (count != 1) return 0;
    const short theirs = b.top[0] == a.top[found] ? b.sign[0] : b.sign[1];
    if (a.sign[found] == theirs) KyrSubdBlockThrowInternalError(0x2000d);
    return a.sign[found] < theirs ? -1 : 1;
  };
  // Takes one NextInFace step from each unit and compares the edges reached. The answer is 0 when
  // either step leads nowhere or both reach the same edge.
  auto nextEdge = [&](const Unit& a, const Unit& b) {
    KyrEdge* ends[2] = {nullptr, nullptr};
    const Unit* both[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
      KyrSubdBoundingVertex* at = both[k]->coedge->GetRepresenter(vertex_);
      if (!at) continue;
      const Step next = NextInFace(both[k]->coedge, at);
      KyrVqEdge* edge = EdgeOf(next.coedge);
      ends[k] = edge ? dynamic_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
    }
    if (!ends[0] || !ends[1] || ends[0] == ends[1]) return 0;
    return sorter->Compare2Edges(ends[0], ends[1]);
  };
  auto compare = [&](const Unit& a, const Unit& b) {
    if (a.edge != b.edge)
      return sorter->Compare2Edges(dynamic_cast<KyrEdge*>(a.edge->GetInterface()),
                                   dynamic_cast<KyrEdge*>(b.edge->GetInterface()));
    // The flag changes only which criterion is asked first; the other one is consulted when the
    // first answers 0. If both answer 0 the units tie and keep their order.
    int first = useDomainOrientation_ ? sharedTop(a, b) : nextEdge(a, b);
    if (first == 0) first = useDomainOrientation_ ? nextEdge(a, b) : sharedTop(a, b);
    return first;
  };
  // Handles one run of equal edge and equal group at a time, by insertion. Swapping only on a
  // strictly positive result keeps tied units in place, and the bounded loops end even if the
  // pairwise answers are not consistent with each other, which std::sort would not tolerate.
  for (size_t from = 0; from < grouped.size();) {
    size_t to = from + 1;
    while (to < grouped.size() && grouped[to].edge == grouped[from].edge &&
           group[to] == group[from])
      ++to;
    for (size_t i = from + 1; i < to; ++i)
      for (size_t j = i; j > from && compare(grouped[j - 1], grouped[j]) > 0; --j)
        std::swap(grouped[j - 1], grouped[j]);
    from = to;
  }
  std::vector<KyrSubdBoundingVertex*> sequence;
  // A unit whose coedge has no use at the vertex drops out, so the sequence holds no nulls.
  for (const Unit& unit : grouped)
    if (KyrSubdBoundingVertex* at = unit.coedge->GetRepresenter(vertex_)) sequence.push_back(at);
  return sequence;
}

// Makes the iteration begin at `edge`, with the face across it from `face` first.
void KyrVqVertexIter::Init(KyrEdge* edge, KyrFace* face) {
  // SetVertex must have run before, since the uses below are tested against the current vertex.
  if (!vertex_) {
    KyrOrxnull();
    return;
  }
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) {
    if (!vqFace) return;
    // The first edge at the vertex bounding the face.
    KyrSubdArrayMemVertexP& own = vertex_->GetSubdVertices();
    for (int i = 0; i < own.GetCount() && !vqEdge; ++i) {
      KyrSubdBoundingEdge* coedge = CoedgeOf(own[i] ? own[i]->CastToBoundingVertex() : nullptr);
      if (coedge && FaceOf(coedge) == vqFace) vqEdge = EdgeOf(coedge);
    }
    if (!vqEdge) return;
    // The edge found replaces the missing argument, so that the edge recorded below is the one
    // actually used. With neither an edge nor a face, the method has already returned without
    // changing anything.
    edge = dynamic_cast<KyrEdge*>(vqEdge->GetInterface());
  }
  initEdge_ = edge;
  initFace_ = face;
  KyrSubdArrayMemEdgeP& coedges = vqEdge->GetSubdEdges();
  KyrSubdBoundingEdge* chosen = nullptr;
  for (int i = 0; i < coedges.GetCount() && !chosen; ++i) {
    KyrSubdBoundingEdge* coedge = coedges[i] ? coedges[i]->CastToBoundingEdge() : nullptr;
    if (coedge && (!vqFace || FaceOf(coedge) == vqFace)) chosen = coedge;
  }
  if (!chosen) {
    // A face that the edge does not bound is a caller's error and raises 0x20007. An edge given
    // alone that has no coedge is passed over, and the starter and the built order stay as they
    // are.
    if (vqFace) KyrVqThrowModelError(0x20007, "VertexIter", __LINE__);
    return;
  }
  KyrSubdBoundingVertex* use = nullptr;
  // The end is tried before the start, so an edge with both ends at the vertex begins at its end
  // use.
  if (chosen->GetEnd() && OwnUse(chosen->GetEnd()))
    use = chosen->GetEnd();
  else if (chosen->GetStart() && OwnUse(chosen->GetStart()))
    use = chosen->GetStart();
  if (!use) {
    if (vqFace) KyrVqThrowModelError(0x20007, "VertexIter", __LINE__);
    return;
  }
  if (!vqFace) {
    starter_ = use;
    // Makes the following Next walk again from the new starter; Walk also puts the index back to
    // 0, so an iteration under way starts over.
    built_ = false;
    return;
  }
  starter_ = use;
  if (KyrVqShell* parent = FirstParent(vqFace, nullptr)) {
    // Walk lists the starter's edge and then the starter's face, so starting from the partner use
    // puts the face across the edge first. When the edge has no partner in the parent shell, the
    // start stays in the given face.
    const Step partner = Partner(use, chosen, parent);
    if (partner.use) starter_ = partner.use;
  }
  built_ = false;
}

KyrVertexIterator* KyrVqVertex::CreateRadialIterator(KyrBody* body, const KyrTopData& data) {
  auto* iterator = new KyrVqVertexIter(data);
  try {
    // With a null body, or a vertex without a model vertex, SetVertex only reports the null, and
    // the iterator returned has no vertex: its first Next then raises 0x20012.
    iterator->SetVertex(dynamic_cast<KyrVertex*>(GetInterface()), body);
  } catch (const KyrError&) {
    // The iterator has not been handed to anyone yet, so it is deleted here before the error goes
    // on. On success it belongs to the caller.
    delete iterator;
    throw;
  }
  return iterator;
}
