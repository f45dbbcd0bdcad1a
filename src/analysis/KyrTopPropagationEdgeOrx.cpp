// The edge propagation operator: chains of sharp edges grown across shells under the version
// levels, smooth runs of wire edges, and the sharpness angles of the chain.

#include "KyrTopPropagationEdgeOrx.h"

#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeChainPlace.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrShell.h"
#include "KyrSharpnessAroundVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCurvaturePermitsRelimitation.h"
#include "KyrTopPropagationEdgeEngine.h"
#include "KyrTopPropagationEdgeSteps.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"
#include "TopologicalBasic.h"

const KyrString KyrTopPropagationEdgeOrx::_OperatorId("KyrTopPropagationEdge");

namespace {
// Model error raised when a rolling edge is registered, added or picked as the next edge, and when
// a start edge is registered while no body is set.
constexpr uint32_t kInconsistent = 0x20007;
// Half a degree in radians (pi / 360), handed to the vertex sharpness evaluation and to the angle
// sampling along an edge.
constexpr double kHalfDegree = 0.0087266463;

KyrVqEdge* Vq(KyrEdge* edge) { return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr; }

// Debug switch: when it answers true, a rolling edge is not admissible in GetNextEdgeOnSA even if
// it has the chain's convexity.
bool EveryKeepEdgeConvexity() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrOrxDebugAvailable() && KyrGetEnv("EveryKeepEdgeConvexitySA"); });
}

bool HasFace(KyrFace* face, const KyrListPtrKyrFace& faces) { return faces.Locate(face) != 0; }
}  // namespace

// Makes an operator without body or start cells. They have to be supplied through AddFirstEdge,
// because a run without a body reports a null and returns 0.
KyrTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory, KyrTopData* data) {
  return new KyrTopPropagationEdgeOrx(factory, data, nullptr, nullptr,
                                      KyrBody::KyrPropagationTypePr3{}, nullptr);
}

KyrTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory, KyrTopData* data,
                                                KyrBody* body, KyrListPtrKyrCell* startCells,
                                                KyrBody::KyrPropagationTypePr3 type,
                                                KyrListPtrKyrEdge* rollingEdges) {
  // Body and start cells are mandatory here, while a null rollingEdges is accepted and means that
  // no edge is excluded.
  if (!body || !startCells) {
    KyrOrxnull("KyrCreatePropagationEdge", __LINE__);
    return nullptr;
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreatePropagationEdge", "", 0))
    dump->Save(body, nullptr, "", 1);
  return new KyrTopPropagationEdgeOrx(factory, data, body, startCells, type, rollingEdges);
}

KyrTopPropagationEdgeOrx::KyrTopPropagationEdgeOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrBody* body, KyrListPtrKyrCell* startCells,
                                                   KyrBody::KyrPropagationTypePr3 type,
                                                   KyrListPtrKyrEdge* rollingEdges)
    : KyrTopPropagationEdge(factory, data, new KyrSharpnessRunExt(nullptr, nullptr, false),
                            GetDefaultOperatorId()),
      body_(body),
      type_(type),
      key_(static_cast<unsigned int>(KyrGiveUniqueAttributeKey())) {
  // The run object is created in the base initialiser with null pointers, before this operator is
  // constructed, so the link to the operator can only be made here.
  KyrSharpnessRunExt::BindTo(this);
  if (data) data_ = *data;
  if (startCells) {
    startCells_ = *startCells;
    // Until a chain is started, chain_ holds just the start edges, with no matching faces,
    // orientations or angles. The end vertex getters therefore check the size of orientations_
    // before reading it.
    for (KyrCell* cell : *startCells)
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) chain_.Append(edge);
  }
  if (rollingEdges) rolling_ = *rollingEdges;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  level_ = static_cast<short>(configuration ? configuration->GetOrxLevel("")
                                            : KyrSoftwareConfiguration::GetCurrentLevel());
}

KyrTopPropagationEdgeOrx::~KyrTopPropagationEdgeOrx() {
  chain_.RemoveAll();
  faces1_.RemoveAll();
  faces2_.RemoveAll();
  body_ = nullptr;
  shell_ = nullptr;
}

// A null list is reported and leaves the present rolling edges in place, unlike
// KyrPropagationEdge::SetRollingEdges, where null clears them.
void KyrTopPropagationEdgeOrx::SetRollingEdges(const KyrListPtrKyrEdge* edges) {
  if (!edges) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  rolling_ = *edges;
}

void KyrTopPropagationEdgeOrx::RequireDefinitionOfInputAndOutputObjects() {
  if (body_) AddInputBody(body_, KyrTopCheckJournalType_CopyMode);
  if (shell_) AddInputObject(shell_, KyrTopCheckJournalType_CopyMode);
  for (KyrCell* cell : startCells_) AddInputObject(cell, KyrTopCheckJournalType_CopyMode);
  for (KyrEdge* edge : rolling_) AddInputObject(edge, KyrTopCheckJournalType_CopyMode);
  KyrTopPropagationEdge::RequireDefinitionOfInputAndOutputObjects();
}

// Chain ends ------------------------------------------------------------------------------------

KyrVertex* KyrTopPropagationEdgeOrx::GetStartVertex() {
  if (chain_.Size() == 0) return nullptr;
  KyrVertex* s = nullptr;
  KyrVertex* t = nullptr;
  chain_[1]->GetVertices(&s, &t);
  // Orientation -1 means that the chain runs through the edge from its end vertex to its start
  // vertex. A single edge from A to B with orientation -1 gives a chain that starts at B and ends
  // at A. A missing orientation counts as +1.
  return orientations_.Size() > 0 && orientations_[1] == -1 ? t : s;
}

KyrVertex* KyrTopPropagationEdgeOrx::GetEndVertex() {
  const int last = chain_.Size();
  if (last == 0) return nullptr;
  KyrVertex* s = nullptr;
  KyrVertex* t = nullptr;
  chain_[last]->GetVertices(&s, &t);
  return orientations_.Size() >= last && orientations_[last] == -1 ? s : t;
}

// Both branches evaluate within shell_, so the shell has to be settled before the call. The older
// branch goes through the edge's implementation and needs a non-null edge; aux may be null.
void KyrTopPropagationEdgeOrx::GlobalSharpness(KyrEdge* edge, KyrFace* f1, KyrFace* f2,
                                               KyrTopSharpness& s, short* aux) {
  if (Level() >= KyrOrxVersionLevel_Fillet_TopologicalSharpness)
    TopologicalBasic::GetGlobalSharpness(GetSoftwareConfiguration(), edge, f1, f2, s, aux, shell_);
  else
    Vq(edge)->EvalGlobalSharpness(f1, f2, s, aux, shell_, nullptr);
}

// First edge ------------------------------------------------------------------------------------

void KyrTopPropagationEdgeOrx::InitShell() {
  if (chain_.Size() == 0) return;
  KyrEdge* first = chain_[1];
  // From this level on, a shell that is already set is only checked: it stays if the first edge
  // bounds exactly two of its faces. Otherwise shell_ becomes null with no search for another one,
  // and StepPropagation then returns 0 without growing the chain.
  if (Level() >= KyrOrxVersionLevel_Fillet_KeepGivenShell && shell_ && body_) {
    KyrFace* faces[2] = {};
    if (KyrTopTools::GetBnddFacesOnShell(first, shell_, body_, faces, 2) != 2) shell_ = nullptr;
    return;
  }
  KyrPropagationEdgeSteps::SetShellOfFirstEdge(first, body_, shell_);
}

// Only queues the edge; the chain itself is built when the operator runs. The rolling check comes
// first, so a refused edge changes nothing, and a null shell keeps the one set earlier.
void KyrTopPropagationEdgeOrx::AddFirstEdge(KyrBody* body, KyrEdge* edge,
                                            KyrBody::KyrPropagationTypePr3 type, KyrShell* shell) {
  if (IsRolling(edge)) KyrVqThrowModelError(kInconsistent);
  body_ = body;
  type_ = type;
  startCells_.Append(edge);
  if (shell) shell_ = shell;
}

// Adds a further start edge to those already queued, using the stored body and type. A rolling
// edge given here is refused later, when AddFirstEdgeInternal starts its chain.
void KyrTopPropagationEdgeOrx::AddFirstEdge(KyrEdge* edge) {
  if (!body_) KyrVqThrowModelError(kInconsistent);
  startCells_.Append(edge);
}

// Restarts the chain on one edge with orientation +1. The chain, both face lists, the orientations
// and the angles are parallel lists: each receives exactly one entry, whatever happens below, so
// that one index addresses the same edge in all five.
void KyrTopPropagationEdgeOrx::AddFirstEdgeInternal(KyrEdge* edge, KyrShell* shell) {
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (IsRolling(edge)) KyrVqThrowModelError(kInconsistent);
  chain_.RemoveAll();
  faces1_.RemoveAll();
  faces2_.RemoveAll();
  orientations_.RemoveAll();
  angles_.RemoveAll();
  sharpness_ = KyrTopSharpness();
  chain_.Append(edge);
  orientations_.Append(1);
  // InitShell reads the first edge from chain_, which is why the edge is appended before this
  // point.
  if (shell)
    shell_ = shell;
  else
    InitShell();
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  if (shell_ && KyrPropagationEdge::FacesOfEdge(edge, shell_, body_, f1, f2)) {
    faces1_.Append(f1);
    faces2_.Append(f2);
    // The start edge's sharpness becomes the reference for the whole chain: its convexity is what
    // GetNextEdgeOnSA compares candidates with.
    GlobalSharpness(edge, f1, f2, sharpness_, nullptr);
    if (detailed_) AngleSamples(edge, f1, f2, detailed1_, detailed2_);
    angles_.Append(KyrTopTools::AverageAngleComputation(edge, f1, f2, 1));
  } else {
    // Without a shell or two faces, null faces and a zero angle are stored as placeholders to keep
    // the lists equally long.
    faces1_.Append(nullptr);
    faces2_.Append(nullptr);
    angles_.Append(0.0);
  }
}

void KyrTopPropagationEdgeOrx::AngleSamples(KyrEdge* edge, KyrFace* f1, KyrFace* f2,
                                            KyrRawColldouble& a, KyrRawColldouble& b) {
  KyrVqEdge* vq = Vq(edge);
  short orientation = 1;
  KyrEdgeCurve* curve = vq ? vq->GetCurve(&orientation) : nullptr;
  // With no curve or a missing face, a and b are left as they came in, so a caller passing empty
  // lists gets no samples.
  if (!curve || !f1 || !f2) return;
  KyrCrvParam start;
  KyrCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  const short sides[2] = {vq->GetSideOnFace(f1), vq->GetSideOnFace(f2)};
  KyrPCurve* pcurves[2] = {vq->GetGeometryOnFace(f1, sides[0]), vq->GetGeometryOnFace(f2, sides[1])};
  short faceOrientations[2] = {1, 1};
  KyrSurface* surfaces[2] = {f1->GetSurface(&faceOrientations[0]),
                             f2->GetSurface(&faceOrientations[1])};
  KyrTopTools::ComputeAdvancedAnglesOnEdge(kHalfDegree, 1, curve, orientation, start, end, pcurves,
                                           sides, faceOrientations, surfaces, a, b, 5);
}

// Placement -------------------------------------------------------------------------------------

short KyrTopPropagationEdgeOrx::VertexSharpness(KyrEdge* a, KyrEdge* b) {
  KyrVertex* as = nullptr;
  KyrVertex* ae = nullptr;
  a->GetVertices(&as, &ae);
  KyrVertex* bs = nullptr;
  KyrVertex* be = nullptr;
  b->GetVertices(&bs, &be);
  // The end vertex of a is preferred when b touches it, otherwise the start vertex is assumed.
  // With a from P to Q, an edge b from Q to R gives Q and one from R to P gives P. Callers must
  // pass edges that share a vertex, since this is not verified.
  KyrVertex* common = (ae == bs || ae == be) ? ae : as;
  KyrVqVertex* vq = common ? KyrOrxTopologyImpl::GetImplementVqVertex(common) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  short continuity = 0;
  vq->EvalSharpness(a, b, continuity, nullptr, nullptr, nullptr, kHalfDegree, 1);
  return continuity;
}

int KyrTopPropagationEdgeOrx::AddEdge(KyrEdge* edge, int position) {
  if (position < 0 || position > 2) return -1;
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (IsRolling(edge)) KyrVqThrowModelError(kInconsistent);
  // StepPropagation depends on this early exit: it starts with an edge that is already in the
  // chain and passes it to AddEdge like the others. An edge alone in the chain answers 0.
  const int already = chain_.Locate(edge);
  if (already != 0) return already == 1 ? 0 : 1;
  KyrVertex* s = GetStartVertex();
  KyrVertex* t = GetEndVertex();
  KyrVertex* a = nullptr;
  KyrVertex* b = nullptr;
  edge->GetVertices(&a, &b);
  const KyrEdgeChainPlace joined = KyrPlaceEdgeInChain(s, t, a, b, position, 0);
  int place = joined.place;
  const int orientation = joined.orientation;
  // An edge closing the chain automatically goes to the end where it continues smoothly.
  const bool closing = position == 2 && s && t && ((a == s && b == t) || (a == t && b == s));
  if (closing && Level() >= KyrOrxVersionLevel_Fillet_SmoothRibWithHybShell && chain_.Size() > 0) {
    // "here" is the chain edge next to the proposed place and "there" the one at the opposite end.
    // Moving the closing edge between the ends leaves its orientation valid: before the start or
    // after the end, it runs from t to s in the chain's direction.
    KyrEdge* here = place == 0 ? chain_[1] : chain_[chain_.Size()];
    KyrEdge* there = place == 0 ? chain_[chain_.Size()] : chain_[1];
    // The older rule changes ends only if the edge is sharp against its proposed neighbour and
    // smooth against the opposite one.
    if (Level() < KyrOrxVersionLevel_Fillet_UnTwistByNextEdge) {
      if (VertexSharpness(edge, here) == KyrTopSharpness::kSharp &&
          VertexSharpness(edge, there) == KyrTopSharpness::kSmooth)
        place = 1 - place;
    } else {
      // The newer rule also asks which edge the propagation itself would pick at each vertex. The
      // proposed end stays if its chain edge is picked there and the joint is not sharp. Otherwise
      // the edge moves only if the opposite chain edge is picked at its vertex and joins smoothly.
      KyrVertex* hereVertex = place == 0 ? s : t;
      KyrVertex* thereVertex = place == 0 ? t : s;
      KyrEdge* nextHere = nullptr;
      GetNextEdgeOnSA(hereVertex, edge, nextHere);
      const short sharpHere = VertexSharpness(edge, here);
      if (!(nextHere == here && sharpHere != KyrTopSharpness::kSharp)) {
        KyrEdge* nextThere = nullptr;
        GetNextEdgeOnSA(thereVertex, edge, nextThere);
        if (nextThere == there && VertexSharpness(edge, there) == KyrTopSharpness::kSmooth)
          place = 1 - place;
      }
    }
  }
  // None of the lists has been changed yet, so leaving here keeps them parallel.
  if (!shell_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  KyrPropagationEdge::FacesOfEdge(edge, shell_, body_, f1, f2);
  // FacesOfEdge orders the faces by the edge's own direction. Swapping them for an edge traversed
  // backwards keeps faces1_ on the same side all along the chain.
  KyrFace* first = orientation == -1 ? f2 : f1;
  KyrFace* second = orientation == -1 ? f1 : f2;
  const double angle = f1 && f2 ? KyrTopTools::AverageAngleComputation(edge, f1, f2, 1) : 0.0;
  if (detailed_) {
    KyrRawColldouble a1;
    KyrRawColldouble a2;
    AngleSamples(edge, f1, f2, a1, a2);
    // Older levels append all samples at the back, wherever the edge is placed.
    if (Level() < KyrOrxVersionLevel_ApproxChamferShapeDifference) {
      for (int i = 1; i <= a1.Size(); ++i) detailed1_.Append(a1[i]);
      for (int i = 1; i <= a2.Size(); ++i) detailed2_.Append(a2[i]);
    } else {
      // Newer levels take at most three samples per side and put them at the end where the edge
      // goes. Inserting at index i keeps their order: x1, x2, x3 put before an existing y1 gives
      // x1, x2, x3, y1.
      for (int i = 1; i <= 3 && i <= a1.Size(); ++i) {
        if (place == 0)
          detailed1_.InsertAt(i, a1[i]);
        else
          detailed1_.Append(a1[i]);
      }
      for (int i = 1; i <= 3 && i <= a2.Size(); ++i) {
        if (place == 0)
          detailed2_.InsertAt(i, a2[i]);
        else
          detailed2_.Append(a2[i]);
      }
    }
  }
  // All five parallel lists must be changed at the same end, since RemoveEdge and
  // GetAverageSharpnessAngle use a position in chain_ as an index into the others.
  if (place == 0) {
    chain_.InsertAt(1, edge);
    orientations_.InsertAt(1, orientation);
    faces1_.InsertAt(1, first);
    faces2_.InsertAt(1, second);
    angles_.InsertAt(1, angle);
  } else {
    chain_.Append(edge);
    orientations_.Append(orientation);
    faces1_.Append(first);
    faces2_.Append(second);
    angles_.Append(angle);
  }
  return place;
}

// The position is checked against every parallel list before anything is removed, so an edge
// leaves all five lists or none. An edge outside the chain is ignored.
void KyrTopPropagationEdgeOrx::RemoveEdge(KyrEdge* edge) {
  const int pos = chain_.Locate(edge);
  if (pos == 0 || pos > faces1_.Size() || pos > faces2_.Size() || pos > orientations_.Size() ||
      pos > angles_.Size())
    return;
  chain_.RemovePosition(pos);
  faces1_.RemovePosition(pos);
  faces2_.RemovePosition(pos);
  orientations_.RemovePosition(pos);
  angles_.RemovePosition(pos);
}

// Marks -----------------------------------------------------------------------------------------

void KyrTopPropagationEdgeOrx::MarquageEdge(KyrEdge* edge) {
  KyrPropagationEdgeSteps::MarkEdge(edge, key_, mark_);
}

bool KyrTopPropagationEdgeOrx::IsMarked(KyrEdge* edge) const {
  return KyrPropagationEdgeSteps::IsMarked(edge, key_);
}

// key_ is the same for all chains of this operator, so a mark left on a chain edge would make
// StepPropagation refuse that edge when a later start edge reaches it.
void KyrTopPropagationEdgeOrx::RetireAttribut() {
  for (KyrEdge* edge : chain_) KyrPropagationEdgeSteps::RemoveMark(edge, key_);
}

// Growth ----------------------------------------------------------------------------------------

int KyrTopPropagationEdgeOrx::StepPropagation(int direction) {
  if (!shell_) return 0;
  if (chain_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Direction 0 continues from the first edge of the chain, any other value from the last.
  KyrEdge* seed = direction == 0 ? chain_[1] : chain_[chain_.Size()];
  if (sharpness_.sharpness == KyrTopSharpness::kUndetermined) {
    KyrFace* faces[2] = {};
    KyrTopTools::GetBnddFacesOnShell(seed, shell_, body_, faces, 2);
    GlobalSharpness(seed, faces[0], faces[1], sharpness_, nullptr);
  }
  // A smooth reference edge does not propagate; the chain stays as it is.
  if (sharpness_.sharpness == KyrTopSharpness::kSmooth) return 0;
  // At most one edge waits here at a time, because each pass takes one off and pushes one or none.
  // The loop is thus a walk along a single path, not a branching search.
  std::vector<KyrEdge*> stack{seed};
  // Marking the seed ends the walk on a closed loop: when the next edge found is the seed again,
  // it is already marked and is not pushed.
  MarquageEdge(seed);
  int pushed = 0;
  const bool stopFaces =
      stoppingFaces_.Size() > 0 && Level() >= KyrOrxVersionLevel_Fillet_UpdateStopFace;
  while (!stack.empty()) {
    KyrEdge* c = stack.back();
    stack.pop_back();
    KyrFace* f1 = nullptr;
    KyrFace* f2 = nullptr;
    KyrPropagationEdge::FacesOfEdge(c, shell_, body_, f1, f2);
    // An edge reached on a stopping face ends the walk before it is added. A seed on such a face
    // remains in the chain but is not extended.
    if (stopFaces && f1 && f2 && (HasFace(f1, stoppingFaces_) || HasFace(f2, stoppingFaces_)))
      break;
    AddEdge(c, 2);
    // The vertex has to be read after AddEdge, since the edge just placed moves the end of the
    // chain to its free vertex.
    KyrVertex* v = direction == 0 ? GetStartVertex() : GetEndVertex();
    if (!v) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrTopSharpness local;
    Vq(c)->EvalSharpness(KyrPropagationEdgeSteps::ParamAtVertex(c, v), f1, f2, local, nullptr,
                         shell_);
    const bool junction =
        Level() >= KyrOrxVersionLevel_Propagation_JunctionEdge && c->GetJunctionStatus() == 1;
    // Sharpness is evaluated locally at the vertex being left. An edge that fades to smooth there
    // stays in the chain but is not continued, unless it is a junction edge at a level that
    // follows those.
    if (local.sharpness == KyrTopSharpness::kSmooth && !junction) continue;
    KyrEdge* next = nullptr;
    GetNextEdgeOnSA(v, c, next);
    if (next && !IsMarked(next)) {
      stack.push_back(next);
      MarquageEdge(next);
      ++pushed;
    }
  }
  return pushed > 0 ? 1 : 0;
}

// Scans the cells around the vertex, starting from the current edge, and counts the edges that
// could continue the chain. next is set only if the count singles out one edge that also passes
// the convexity, type and rolling tests; with no candidate or an ambiguous choice it stays null.
void KyrTopPropagationEdgeOrx::GetNextEdgeOnSA(KyrVertex* vertex, KyrEdge* current,
                                               KyrEdge*& next) {
  next = nullptr;
  if (!shell_) return;
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  KyrPropagationEdge::FacesOfEdge(current, shell_, body_, f1, f2);
  KyrListPtrKyrFace known;
  known.Append(f1);
  known.Append(f2);
  KyrPropagationEdgeSteps::CandidateCount count;
  int curvatureStops = 0;
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell_);
  const bool junctionLevel = Level() >= KyrOrxVersionLevel_Propagation_JunctionEdge;
  for (const KyrSharpnessRadialCell& around :
       KyrSharpnessCellsAroundVertex(vertex, body_, current, f1)) {
    auto* c = dynamic_cast<KyrEdge*>(around.cell);
    if (!c || c == current) continue;
    KyrFace* g1 = nullptr;
    KyrFace* g2 = nullptr;
    if (!KyrPropagationEdge::FacesOfEdge(c, shell_, body_, g1, g2)) {
      KyrFace* faces[2] = {};
      // An edge bounding just one face of the shell is counted but not recorded as a candidate
      // edge. It can make the choice ambiguous and so stop the chain, but it cannot be chosen,
      // which is one reason why lastCandidate is tested after the loop.
      if (Level() >= KyrOrxVersionLevel_Fillet_UnTwist &&
          KyrTopTools::GetBnddFacesOnShell(c, shell_, body_, faces, 2) == 1) {
        ++count.candidates;
        ++count.admissible;
      }
      continue;
    }
    // a is meant to be the face shared with the current edge and b the one beyond it; the
    // curvature test receives them in this order.
    KyrFace* a = known.Locate(g1) ? g1 : g2;
    KyrFace* b = a == g1 ? g2 : g1;
    KyrTopSharpness s;
    short auxiliary = 0;
    GlobalSharpness(c, a, b, s, &auxiliary);
    const bool junction = junctionLevel && c->GetJunctionStatus() == 1;
    // Smooth edges are not candidates. Under type 0 they can still stop the chain through a
    // curvature jump, except where both faces lie on the same surface and there is nothing to
    // compare.
    if (s.sharpness == KyrTopSharpness::kSmooth && !junction) {
      if (static_cast<int>(type_) != 0) continue;
      if (a->GetSurface() == b->GetSurface() || KyrSharpnessSameSurfaces(a, b)) continue;
      if (KyrPropagationEdgeSteps::CurvatureStops(
              vertex, c, a, b, vqShell, sharpness_.convexity == KyrTopSharpness::kConcave, body_,
              known, [this](double k0, double k1, KyrGeoFactory* factory) {
                return KyrTopCurvaturePermitsRelimitation(GetSoftwareConfiguration(), k0, k1,
                                                          factory);
              })) {
        // The break ends the scan, so edges further around the vertex are not counted. The stop
        // itself is weighed later, against the surfaces of the chosen edge.
        ++curvatureStops;
        break;
      }
      continue;
    }
    const bool rolling = IsRolling(c);
    // An ordinary edge is admissible as it is. A rolling edge is admissible only if it has the
    // chain's convexity and neither the option nor the debug switch rules it out.
    const bool isAdmissible =
        !rolling || (!sameConvexityRolling_ && !EveryKeepEdgeConvexity() &&
                     s.convexity == sharpness_.convexity);
    if (count.Add(c, s, isAdmissible)) break;
  }
  // If the plain count is ambiguous, a single admissible edge settles it: with three candidates of
  // which two are inadmissible rolling edges, the remaining one is taken as if it had been alone.
  if (count.candidates != 1 && count.admissible == 1 && count.lastAdmissible) {
    count.candidates = 1;
    count.lastCandidate = count.lastAdmissible;
    count.candidateSharpness = count.admissibleSharpness;
  }
  if (count.candidates != 1 || !count.lastCandidate) return;
  KyrEdge* chosen = count.lastCandidate;
  bool accepted = false;
  // A junction edge is accepted whatever its convexity and whatever the propagation type.
  if (junctionLevel && chosen->GetJunctionStatus() == 1) {
    accepted = true;
  } else if (count.candidateSharpness.convexity == sharpness_.convexity || differentConvexity_) {
    const int type = static_cast<int>(type_);
    if (type == 0) {
      accepted = true;
      // After a curvature stop, the chain continues only onto an edge lying between the same two
      // surfaces as the current one, in either order.
      if (curvatureStops > 0) {
        KyrFace* r1 = nullptr;
        KyrFace* r2 = nullptr;
        KyrPropagationEdge::FacesOfEdge(chosen, shell_, body_, r1, r2);
        accepted = r1 && r2 && f1 && f2 &&
                   ((r1->GetSurface() == f1->GetSurface() && r2->GetSurface() == f2->GetSurface()) ||
                    (r1->GetSurface() == f2->GetSurface() && r2->GetSurface() == f1->GetSurface()));
      }
    } else {
      // Types 1 and 2 need no curvature condition; any other non-zero type accepts nothing here.
      accepted = type == 1 || type == 2;
    }
  }
  if (!accepted) return;
  // If the unique continuation is a rolling edge, the chain ends quietly when
  // sameConvexityRolling_ is set; otherwise it is a model error.
  if (IsRolling(chosen)) {
    if (sameConvexityRolling_) return;
    KyrVqThrowModelError(kInconsistent);
  }
  next = chosen;
}

// Run -------------------------------------------------------------------------------------------

int KyrTopPropagationEdgeOrx::RunSharpnessOperator() {
  // The operator runs once; a repeated call only prints the warning and keeps the results of the
  // first.
  if (run_) {
    KyrOrxOutput::GetOut() << KyrOrxEndl
                           << " * * * WARNING : KyrTopPropagationEdgeOrx::Run() already "
                              "performed. * * *"
                           << KyrOrxEndl << KyrOrxEndl;
    return 1;
  }
  run_ = 1;
  KyrVqBody* vqBody = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (!vqBody || vqBody->IsBeingRemoved()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Finds the last start cell that is an edge. Under types 1 and 2, start edges already in the
  // result are skipped, but this one is still processed, so that chain_ and its parallel lists
  // describe it after the run.
  KyrEdge* lastStart = nullptr;
  for (int i = startCells_.Size(); i >= 1 && !lastStart; --i)
    lastStart = dynamic_cast<KyrEdge*>(startCells_[i]);
  // shell_ is overwritten for each start edge. Restoring the given value, possibly null, keeps a
  // shell found for one start edge from being used for the next.
  KyrShell* givenShell = shell_;
  for (KyrCell* cell : startCells_) {
    auto* c = dynamic_cast<KyrEdge*>(cell);
    if (!c) continue;
    const int type = static_cast<int>(type_);
    if ((type == 1 || type == 2) && resultCells_.Locate(c) && c != lastStart) continue;
    shell_ = givenShell;
    AddFirstEdgeInternal(c, givenShell);
    if (!givenShell) InitShell();
    // Both calls extend the same chain, first at its start and then at its end.
    StepPropagation(0);
    StepPropagation(1);
    // StepPropagation returns before marking anything when there is no shell, so there are no
    // marks to remove in that case.
    if (shell_) RetireAttribut();
    KyrTopology* objects[4] = {};
    KyrDomain* domains[4] = {};
    // Only the domain of the first bounded object is examined. If it is a wire, the edge is
    // followed along that wire and the chain grown above does not enter the result.
    const int count = Vq(c)->GetBoundedTopObjects(body_, objects, nullptr, 4, domains, nullptr);
    auto* wire = count > 0 ? dynamic_cast<KyrWire*>(domains[0]) : nullptr;
    if (wire) {
      if (!resultCells_.Locate(c)) PropagateEdgeOnWire(c, wire);
      continue;
    }
    for (KyrEdge* edge : chain_) resultCells_.Append(edge);
  }
  // Chains grown from different start edges can share edges, which would otherwise be listed
  // twice.
  resultCells_.RemoveDuplicates();
  return 1;
}

// Collects the unbroken run of smoothly joined edges around the given one, in rank order. In a
// wire of six cells with smooth joints only at 2-3 and 3-4, starting from edge 3 gives 2, 3, 4.
void KyrTopPropagationEdgeOrx::PropagateEdgeOnWire(KyrEdge* edge, KyrWire* wire) {
  KyrVqWire* vq = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  if (!vq) return;
  // The result is rebuilt from this wire alone. The closing step below relies on that when it
  // tests whether the first and last edges belong to the run.
  resultCells_.RemoveAll();
  const int n = vq->GetNbCellUses();
  const int r = vq->GetCellRank(edge);
  auto cellAt = [vq](int rank) { return dynamic_cast<KyrEdge*>(vq->GetCell(rank)); };
  // A cell that is not an edge comes out null and ends the run like a joint that is not smooth.
  auto continues = [this](KyrEdge* a, KyrEdge* b) {
    return a && b && VertexSharpness(a, b) == KyrTopSharpness::kSmooth;
  };
  std::vector<KyrEdge*> down;
  // Walking down finds the edges in descending rank, hence the reversed copy into the result.
  for (int k = r - 1; k >= 1 && continues(cellAt(k), cellAt(k + 1)); --k) down.push_back(cellAt(k));
  for (auto it = down.rbegin(); it != down.rend(); ++it) resultCells_.Append(*it);
  resultCells_.Append(edge);
  for (int k = r + 1; k <= n && continues(cellAt(k - 1), cellAt(k)); ++k)
    resultCells_.Append(cellAt(k));
  KyrEdge* first = cellAt(1);
  KyrEdge* last = cellAt(n);
  // A closed wire has one more joint, from its last cell to its first, which the rank loops do not
  // cross. A wire with a single cell has no such joint to examine.
  if (!vq->IsClosed() || first == last) return;
  const bool firstIn = resultCells_.Locate(first) != 0;
  const bool lastIn = resultCells_.Locate(last) != 0;
  // If both ends are in, the run already covers the whole wire; if neither is, it does not reach
  // the closing joint.
  if (firstIn == lastIn || !continues(last, first)) return;
  // Both branches leave the result in ascending rank. In a closed wire of six with smooth joints
  // 5-6, 6-1 and 1-2, starting from edge 1 extends 1, 2 with 5, 6, and starting from edge 6 puts
  // 1, 2 before 5, 6.
  if (firstIn) {
    std::vector<KyrEdge*> tail;
    for (int k = n - 1; k >= 1 && continues(cellAt(k), cellAt(k + 1)) && !resultCells_.Locate(cellAt(k));
         --k)
      tail.push_back(cellAt(k));
    for (auto it = tail.rbegin(); it != tail.rend(); ++it) resultCells_.Append(*it);
    resultCells_.Append(last);
  } else {
    KyrListPtrKyrCell front;
    front.Append(first);
    for (int k = 2; k <= n && continues(cellAt(k - 1), cellAt(k)) && !resultCells_.Locate(cellAt(k));
         ++k)
      front.Append(cellAt(k));
    front.Append(resultCells_);
    resultCells_ = front;
  }
}

// Angles, clone and dump ------------------------------------------------------------------------

double KyrTopPropagationEdgeOrx::GetAverageSharpnessAngle(KyrEdge* edge) {
  // An edge of the chain gets its own angle; a null edge or one outside the chain gets the mean,
  // so 0.2 and 0.4 give 0.3. If the two lists differ in length, the lookup would be meaningless
  // and 0 is returned.
  if (chain_.Size() != angles_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  const int at = edge ? chain_.Locate(edge) : 0;
  if (at != 0) return angles_[at];
  // The mean is kept with the number of angles it was made from and is recomputed when that number
  // differs. The test for an empty list avoids a division by zero.
  if (angles_.Size() != averaged_ && angles_.Size() != 0) {
    double sum = 0.0;
    for (int i = 1; i <= angles_.Size(); ++i) sum += angles_[i];
    average_ = sum / angles_.Size();
    averaged_ = angles_.Size();
  }
  return average_;
}

void KyrTopPropagationEdgeOrx::GetDetailedInfoAboutSharpnessAngles(KyrRawColldouble& first,
                                                                   KyrRawColldouble& second) {
  first = detailed1_;
  second = detailed2_;
}

// The constructor gives the copy its own attribute key, so its marks do not mix with those of this
// operator. It also fills chain_ with the start edges, which the assignment below replaces. Since
// run_ is copied, the clone of an operator that has run keeps the results and does not run again.
KyrTopPropagationEdge* KyrTopPropagationEdgeOrx::Clone() {
  auto* copy = new KyrTopPropagationEdgeOrx(GetFactory(), &data_, body_, &startCells_, type_,
                                            &rolling_);
  copy->shell_ = shell_;
  copy->resultCells_ = resultCells_;
  copy->sameConvexityRolling_ = sameConvexityRolling_;
  copy->differentConvexity_ = differentConvexity_;
  copy->detailed_ = detailed_;
  copy->run_ = run_;
  copy->chain_ = chain_;
  copy->faces1_ = faces1_;
  copy->faces2_ = faces2_;
  copy->orientations_ = orientations_;
  copy->sharpness_ = sharpness_;
  copy->average_ = average_;
  copy->angles_ = angles_;
  copy->averaged_ = averaged_;
  return copy;
}

void KyrTopPropagationEdgeOrx::DumpInterne(const char* title) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  auto tagOf = [](KyrIOrxObject* object) {
    KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
    return impl ? impl->GetTag() : 0;
  };
  out << " ========> DumpInterne de KyrTopPropagationEdge  _RunNumber= " << run_ << " "
      << (title ? title : "") << KyrOrxEndl;
  out << "  NbInitialEdges= " << startCells_.Size() << KyrOrxEndl;
  for (int i = 1; i <= startCells_.Size(); ++i)
    out << "   Rang= " << i << "  init(p)KyrCell= " << static_cast<const void*>(startCells_[i])
        << " Tag= " << tagOf(startCells_[i]) << KyrOrxEndl;
  out << "  NbRollingEdges= " << rolling_.Size() << KyrOrxEndl;
  for (int i = 1; i <= rolling_.Size(); ++i)
    out << "   Rang= " << i << "  rolling(p)KyrCell= " << static_cast<const void*>(rolling_[i])
        << " Tag= " << tagOf(rolling_[i]) << KyrOrxEndl;
  out << "  NbResultEdges= " << resultCells_.Size() << KyrOrxEndl;
  // Orientations belong to the chain grown last, while the result can gather several chains or a
  // run along a wire. They are printed beside the result edges only when the two counts agree.
  if (orientations_.Size() != resultCells_.Size())
    out << " =====> ayayay, bizarre:  NbOrient= " << orientations_.Size() << KyrOrxEndl;
  for (int i = 1; i <= resultCells_.Size(); ++i) {
    out << "   Rang= " << i << "  result(p)KyrCell= " << static_cast<const void*>(resultCells_[i])
        << " Tag= " << tagOf(resultCells_[i]);
    if (orientations_.Size() == resultCells_.Size())
      out << " Orient= " << orientations_[i];
    else
      out << " Orient= inconnu(donc bizarre)";
    out << KyrOrxEndl;
  }
  out << " ==================================================================== " << KyrOrxEndl;
}
