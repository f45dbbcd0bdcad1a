// The edge propagation engine: chains of sharp edges of one convexity across a shell.

#include "KyrTopPropagationEdgeEngine.h"

#include <cstdio>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeChainPlace.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrShell.h"
#include "KyrSharpnessAroundVertex.h"
#include "KyrTolerance.h"
#include "KyrTopPropagationEdgeSteps.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"
#include "KyrWire.h"
#include "KyrVqWire.h"

namespace {
// Raised when a rolling edge would enter the chain, when a chain is restarted without a body, or
// when a wire is asked for before the lists exist.
constexpr uint32_t kInconsistent = 0x20007;

// The level of the curvature criterion: 1, or 2 (or 1 again) from the debug switch
// "KyrMinPropagCriterionStep" when debugging is available.
int CriterionLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    if (!KyrOrxDebugAvailable()) return 1;
    const char* text = KyrGetEnv("KyrMinPropagCriterionStep");
    int value = 0;
    // Text that is no number, or a number such as 3, falls back to level 1.
    if (text && std::sscanf(text, "%d", &value) == 1 && (value == 1 || value == 2)) return value;
    return 1;
  });
}

// The debug switch that makes rolling edges never admissible.
bool EveryKeepEdgeConvexity() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrOrxDebugAvailable() && KyrGetEnv("EveryKeepEdgeConvexitySA"); });
}

// A null edge gives null, which FacesOfEdge relies on to refuse it.
KyrVqEdge* Vq(KyrEdge* edge) { return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr; }
}  // namespace

// Orders the two faces of the edge in the shell: f1 is the one where the side of the edge times
// the orientation of the face in the shell is 1. With side 1 and orientation -1 on the first face
// the product is -1, so the second face becomes f1. On false both faces are null.
bool KyrPropagationEdge::FacesOfEdge(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace*& f1,
                                     KyrFace*& f2) {
  f1 = f2 = nullptr;
  KyrVqEdge* vq = Vq(edge);
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vq || !vqShell) return false;
  KyrFace* faces[2] = {nullptr, nullptr};
  if (KyrTopTools::GetBnddFacesOnShell(edge, shell, body, faces, 2) != 2 || !faces[0] || !faces[1])
    return false;
  short orientation = 0;
  vqShell->Owns(faces[0], &orientation);
  if (vq->GetSideOnFace(faces[0]) * orientation == 1) {
    f1 = faces[0];
    f2 = faces[1];
  } else {
    f1 = faces[1];
    f2 = faces[0];
  }
  return true;
}

// Each object takes its own attribute key, so the marks of two chains on the same edge do not mix.
KyrPropagationEdge::KyrPropagationEdge()
    : key_(static_cast<unsigned int>(KyrGiveUniqueAttributeKey())) {}

KyrPropagationEdge::KyrPropagationEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge,
                                       KyrBody::KyrPropagationTypePr3 type)
    : key_(static_cast<unsigned int>(KyrGiveUniqueAttributeKey())),
      type_(type),
      body_(body),
      shell_(shell) {
  // The lists must exist before the seed edge is appended. The shell given here is already in
  // shell_, and the null passed on makes AddFirstEdge go through InitShell.
  MakeLists();
  AddFirstEdge(body, edge, type, nullptr);
}

// The lists are duplicated, so either chain can grow or shrink alone, while the edges and faces
// they point to are shared. The key is new and the rolling edges are not taken over.
KyrPropagationEdge::KyrPropagationEdge(const KyrPropagationEdge* other)
    : key_(static_cast<unsigned int>(KyrGiveUniqueAttributeKey())) {
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  body_ = other->body_;
  shell_ = other->shell_;
  wire_ = other->wire_;
  type_ = other->type_;
  sharpness_ = other->sharpness_;
  if (other->edges_) edges_ = new KyrListPtrKyrEdge(*other->edges_);
  if (other->faces1_) faces1_ = new KyrListPtrKyrFace(*other->faces1_);
  if (other->faces2_) faces2_ = new KyrListPtrKyrFace(*other->faces2_);
  if (other->orientations_) orientations_ = new KyrRawCollint(*other->orientations_);
}

KyrPropagationEdge& KyrPropagationEdge::operator=(const KyrPropagationEdge& other) {
  // The copy below deletes the own lists first, which on self-assignment would destroy the source.
  if (this == &other) return *this;
  auto copy = [](auto*& mine, auto* theirs) {
    using List = std::remove_pointer_t<std::remove_reference_t<decltype(mine)>>;
    delete mine;
    mine = theirs ? new List(*theirs) : nullptr;
  };
  copy(edges_, other.edges_);
  copy(faces1_, other.faces1_);
  copy(faces2_, other.faces2_);
  copy(orientations_, other.orientations_);
  body_ = other.body_;
  shell_ = other.shell_;
  type_ = other.type_;
  sharpness_ = other.sharpness_;
  return *this;
}

// The lists belong to this object; the body, shell and wire do not and are merely forgotten.
KyrPropagationEdge::~KyrPropagationEdge() {
  body_ = nullptr;
  shell_ = nullptr;
  wire_ = nullptr;
  delete edges_;
  delete faces1_;
  delete faces2_;
  delete orientations_;
  delete rolling_;
}

void KyrPropagationEdge::MakeLists() {
  if (!edges_) edges_ = new KyrListPtrKyrEdge;
  if (!faces1_) faces1_ = new KyrListPtrKyrFace;
  if (!faces2_) faces2_ = new KyrListPtrKyrFace;
  if (!orientations_) orientations_ = new KyrRawCollint;
}

void KyrPropagationEdge::SetRollingEdges(const KyrListPtrKyrEdge* edges) {
  // A private copy is kept, so the caller's list may change afterwards. A null or empty list
  // removes the restriction, since IsRolling then answers false.
  delete rolling_;
  rolling_ = edges && edges->Size() > 0 ? new KyrListPtrKyrEdge(*edges) : nullptr;
}

bool KyrPropagationEdge::IsRolling(KyrEdge* edge) const {
  return rolling_ && rolling_->Locate(edge) != 0;
}

int KyrPropagationEdge::Size() const { return edges_ ? edges_->Size() : 0; }

// The argument works both ways: it brings a position from 1 and returns holding the orientation of
// that edge. A loop must therefore pass a copy of its counter. A position out of range is reported
// and left unchanged.
KyrEdge* KyrPropagationEdge::getEdgeAt(int* index) const {
  if (!index || !edges_ || *index < 1 || *index > edges_->Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrEdge* edge = (*edges_)[*index];
  *index = (*orientations_)[*index];
  return edge;
}

KyrVertex* KyrPropagationEdge::getStartVertex() const {
  if (Size() == 0) return nullptr;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  (*edges_)[1]->GetVertices(&start, &end);
  // Orientation 1 means the chain runs along the edge from its start to its end vertex; otherwise
  // the roles swap.
  return (*orientations_)[1] == 1 ? start : end;
}

KyrVertex* KyrPropagationEdge::getEndVertex() const {
  if (Size() == 0) return nullptr;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  const int last = edges_->Size();
  (*edges_)[last]->GetVertices(&start, &end);
  return (*orientations_)[last] == 1 ? end : start;
}

void KyrPropagationEdge::GetResult(KyrListPtrKyrEdge& edges) const {
  // Appends, so edges already in the caller's list stay.
  if (edges_) edges.Append(*edges_);
}

KyrWire* KyrPropagationEdge::GetResult(KyrBody* body) {
  // The wire is built once; later calls return it whatever body they pass, even when the chain has
  // changed since.
  if (wire_) return wire_;
  if (!edges_) KyrVqThrowModelError(kInconsistent);
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrWire* wire = body->CreateWire();
  KyrVqWire* vq = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrEdge* edge : *edges_) vq->AddCell(edge, 1);
  body->AddDomain(wire, 3);
  wire_ = wire;
  return wire_;
}

void KyrPropagationEdge::Remove(KyrEdge* edge) {
  // The four lists are parallel, one entry per chain edge, so the same position has to leave each
  // of them.
  const int pos = edges_ ? edges_->Locate(edge) : 0;
  if (pos == 0) return;
  edges_->RemovePosition(pos);
  faces1_->RemovePosition(pos);
  faces2_->RemovePosition(pos);
  orientations_->RemovePosition(pos);
}

// Shell -----------------------------------------------------------------------------------------

void KyrPropagationEdge::InitShell() {
  // The shell is derived from the first edge, so AddFirstEdge appends that edge before it calls
  // this.
  if (Size() == 0 || !body_) return;
  KyrPropagationEdgeSteps::SetShellOfFirstEdge((*edges_)[1], body_, shell_);
}

void KyrPropagationEdge::AddFirstEdge(KyrBody* body, KyrEdge* edge,
                                      KyrBody::KyrPropagationTypePr3 type, KyrShell* shell) {
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Tested before anything is changed, so a refused edge leaves the chain as it was.
  if (IsRolling(edge)) KyrVqThrowModelError(kInconsistent);
  body_ = body;
  type_ = type;
  MakeLists();
  edges_->Append(edge);
  orientations_->Append(1);
  if (shell)
    shell_ = shell;
  else
    InitShell();
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  if (shell_ && FacesOfEdge(edge, shell_, body_, f1, f2)) {
    faces1_->Append(f1);
    faces2_->Append(f2);
    // The sharpness of the seed becomes the reference of the whole chain: GetNextEdgeOnSA compares
    // the convexity of later edges with it.
    Vq(edge)->EvalGlobalSharpness(f1, f2, sharpness_, nullptr, shell_, nullptr);
  } else {
    // Null entries keep the face lists as long as the edge list; StepPropagation evaluates a
    // sharpness that is still undetermined.
    faces1_->Append(nullptr);
    faces2_->Append(nullptr);
  }
}

void KyrPropagationEdge::AddFirstEdge(KyrEdge* edge) {
  if (!body_) KyrVqThrowModelError(kInconsistent);
  MakeLists();
  // Body, type and rolling edges survive a restart; the lists, shell and sharpness are cleared
  // because they depend on the old seed. Without the clearing the new edge would be appended to
  // the old chain.
  edges_->RemoveAll();
  faces1_->RemoveAll();
  faces2_->RemoveAll();
  orientations_->RemoveAll();
  sharpness_ = KyrTopSharpness();
  shell_ = nullptr;
  AddFirstEdge(body_, edge, type_, nullptr);
}

// Placement -------------------------------------------------------------------------------------

int KyrPropagationEdge::AddEdge(KyrEdge* edge, int position) {
  // The result is 0 for the front of the chain, 1 for its end and -1 for a position outside 0 to
  // 2. A null edge or a missing shell also gives 0, with a report.
  if (position < 0 || position > 2) return -1;
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (IsRolling(edge)) KyrVqThrowModelError(kInconsistent);
  MakeLists();
  const int already = edges_->Locate(edge);
  // An edge already present is not inserted again. StepPropagation needs this, as it passes the
  // seed through here too.
  if (already != 0) return already == 1 ? 0 : 1;
  KyrVertex* s = getStartVertex();
  KyrVertex* t = getEndVertex();
  KyrVertex* a = nullptr;
  KyrVertex* b = nullptr;
  edge->GetVertices(&a, &b);
  // The place and orientation come from comparing the two end vertices of the chain with those of
  // the new edge, so the vertices are read before any insertion.
  const KyrEdgeChainPlace joined = KyrPlaceEdgeInChain(s, t, a, b, position, 1);
  int place = joined.place;
  const int orientation = joined.orientation;
  if (!shell_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  FacesOfEdge(edge, shell_, body_, f1, f2);
  // For an edge run against its own direction the faces are exchanged, so that each face list
  // stays on one side along the chain.
  KyrFace* first = orientation == 1 ? f1 : f2;
  KyrFace* second = orientation == 1 ? f2 : f1;
  if (place == 0) {
    edges_->InsertAt(1, edge);
    orientations_->InsertAt(1, orientation);
    faces1_->InsertAt(1, first);
    faces2_->InsertAt(1, second);
  } else {
    edges_->Append(edge);
    orientations_->Append(orientation);
    faces1_->Append(first);
    faces2_->Append(second);
  }
  return place;
}

// Marks -----------------------------------------------------------------------------------------

void KyrPropagationEdge::MarquageEdge(KyrEdge* edge) {
  KyrPropagationEdgeSteps::MarkEdge(edge, key_, mark_);
}

bool KyrPropagationEdge::IsMarked(KyrEdge* edge) const {
  return KyrPropagationEdgeSteps::IsMarked(edge, key_);
}

void KyrPropagationEdge::RetireAttribut() {
  if (!edges_) return;
  // Marks are removed through the edge list, so an edge taken out by Remove beforehand would keep
  // its mark.
  for (KyrEdge* edge : *edges_) KyrPropagationEdgeSteps::RemoveMark(edge, key_);
}

// Growth ----------------------------------------------------------------------------------------

int KyrPropagationEdge::StepPropagation(int direction) {
  // Grows the chain from one end, the front for direction 0 and the back otherwise, and returns 1
  // when at least one edge was found.
  if (!shell_) return 0;
  if (Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrEdge* seed = direction == 0 ? (*edges_)[1] : (*edges_)[edges_->Size()];
  if (sharpness_.sharpness == KyrTopSharpness::kUndetermined) {
    KyrFace* faces[2] = {nullptr, nullptr};
    KyrTopTools::GetBnddFacesOnShell(seed, shell_, body_, faces, 2);
    Vq(seed)->EvalGlobalSharpness(faces[0], faces[1], sharpness_, nullptr, shell_, nullptr);
  }
  // A smooth seed has no convexity that a continuation could match.
  if (sharpness_.sharpness == KyrTopSharpness::kSmooth) return 0;
  std::vector<KyrEdge*> stack{seed};
  // Marking the seed closes loops: from e1 around e2, e3 and e4 the next edge would be e1 again,
  // which is marked, so the walk ends with three edges counted.
  MarquageEdge(seed);
  int counted = 0;
  // Each pass takes one edge and pushes at most one, so this is a walk along a single path without
  // branches.
  while (!stack.empty()) {
    KyrEdge* c = stack.back();
    stack.pop_back();
    KyrFace* f1 = nullptr;
    KyrFace* f2 = nullptr;
    FacesOfEdge(c, shell_, body_, f1, f2);
    // Must precede the reading of the end vertex, because adding the edge moves the end of the
    // chain to its far vertex.
    AddEdge(c, 2);
    KyrVertex* v = direction == 0 ? getStartVertex() : getEndVertex();
    if (!v) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrTopSharpness local;
    Vq(c)->EvalSharpness(KyrPropagationEdgeSteps::ParamAtVertex(c, v), f1, f2, local, nullptr,
                         shell_);
    // The edge itself stays in the chain, but where it runs out smoothly at the far vertex nothing
    // is sought beyond it, and the empty stack ends the loop.
    if (local.sharpness == KyrTopSharpness::kSmooth) continue;
    KyrEdge* next = nullptr;
    GetNextEdgeOnSA(v, c, next);
    if (next && !IsMarked(next)) {
      stack.push_back(next);
      MarquageEdge(next);
      ++counted;
    }
  }
  return counted > 0 ? 1 : 0;
}

// Whether the surfaces of the two faces are the same geometry (the same object, or two planes
// that coincide within the resolution).
bool KyrSharpnessSameSurfaces(KyrFace* a, KyrFace* b);

void KyrPropagationEdge::GetNextEdgeOnSA(KyrVertex* vertex, KyrEdge* current, KyrEdge*& next) {
  // Stays null on every early return; it is set in the last statement, after the edge has passed
  // all the tests. The cells around the vertex are sorted into sharp candidates and smooth edges,
  // and a continuation needs an unambiguous choice among the former.
  next = nullptr;
  if (!shell_) return;
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  FacesOfEdge(current, shell_, body_, f1, f2);
  // The faces beside the current edge serve to order those of a neighbour.
  KyrListPtrKyrFace known;
  known.Append(f1);
  known.Append(f2);
  KyrPropagationEdgeSteps::CandidateCount count;
  bool curvatureStop = false;
  KyrDomain* gate = nullptr;
  bool gateSet = false;
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell_);
  for (const KyrSharpnessRadialCell& around :
       KyrSharpnessCellsAroundVertex(vertex, body_, current, f1)) {
    if (around.cell == current) {
      // Once the current edge has been met with a domain, cells of other domains are passed over.
      gate = around.domain;
      gateSet = gate != nullptr;
      continue;
    }
    auto* c = dynamic_cast<KyrEdge*>(around.cell);
    if (!c || (gateSet && around.domain != gate)) continue;
    KyrFace* g1 = nullptr;
    KyrFace* g2 = nullptr;
    // An edge without two faces in this shell has no sharpness to judge.
    if (!FacesOfEdge(c, shell_, body_, g1, g2)) continue;
    // With F1 and F2 known, an edge between F3 and F1 gives a = F1 and b = F3. If g1 is not known,
    // g2 is taken without a further test.
    KyrFace* a = known.Locate(g1) ? g1 : g2;
    KyrFace* b = a == g1 ? g2 : g1;
    KyrTopSharpness s;
    short auxiliary = 0;
    Vq(c)->EvalGlobalSharpness(a, b, s, &auxiliary, shell_, nullptr);
    if (s.sharpness == KyrTopSharpness::kSmooth) {
      // Smooth edges are not candidates. For type 0 they can still stop the chain through a
      // curvature jump; the other types ignore them.
      if (static_cast<int>(type_) != 0) continue;
      // An edge that merely divides one surface brings no change of curvature.
      if (a->GetSurface() == b->GetSurface() || KyrSharpnessSameSurfaces(a, b)) continue;
      if (KyrPropagationEdgeSteps::CurvatureStops(
              vertex, c, a, b, vqShell, sharpness_.convexity == KyrTopSharpness::kConcave, body_,
              known, [](double k0, double k1, KyrGeoFactory* factory) {
                return CurvaturePermitsRelimitation(k0, k1, factory);
              })) {
        // The scan ends here, so the choice below rests on the candidates counted so far, and the
        // flag adds the condition on the surfaces.
        curvatureStop = true;
        break;
      }
      continue;
    }
    // A rolling edge is admissible when its convexity is that of the chain and the debug switch is
    // off; other edges are admissible as they are.
    const bool rolling = IsRolling(c);
    const bool isAdmissible =
        !rolling || (!EveryKeepEdgeConvexity() && s.convexity == sharpness_.convexity);
    if (count.Add(c, s, isAdmissible)) break;
  }
  KyrEdge* chosen = nullptr;
  KyrTopSharpness chosenSharpness;
  // A single candidate is taken whether admissible or not. Among several, one admissible edge
  // decides; two admissible edges leave the choice open and the chain ends.
  if (count.candidates == 1) {
    chosen = count.lastCandidate;
    chosenSharpness = count.candidateSharpness;
  } else if (count.admissible == 1) {
    chosen = count.lastAdmissible;
    chosenSharpness = count.admissibleSharpness;
  }
  // The comparison is with the seed's convexity, not with that of the current edge, so the chain
  // cannot drift.
  if (!chosen || chosenSharpness.convexity != sharpness_.convexity) return;
  const int type = static_cast<int>(type_);
  if (type == 0) {
    if (curvatureStop) {
      KyrFace* r1 = nullptr;
      KyrFace* r2 = nullptr;
      FacesOfEdge(chosen, shell_, body_, r1, r2);
      if (!r1 || !r2 || !f1 || !f2) return;
      KyrSurface* rs1 = r1->GetSurface();
      KyrSurface* rs2 = r2->GetSurface();
      KyrSurface* es1 = f1->GetSurface();
      KyrSurface* es2 = f2->GetSurface();
      // After a curvature stop the chain goes on only between the same two surface objects as the
      // current edge, in either order.
      if (!((rs1 == es1 && rs2 == es2) || (rs1 == es2 && rs2 == es1))) return;
    }
  } else if (type != 1 && type != 2) {
    return;
  }
  // A rolling edge can win the choice above, but it may not join the chain; this raises the error
  // that AddEdge would raise too.
  if (IsRolling(chosen)) KyrVqThrowModelError(kInconsistent);
  next = chosen;
}

void KyrPropagationEdge::Run() {
  // Both directions share the marks, so the second pass does not take edges the first has reached;
  // they are removed after both. Without a shell neither pass marks anything.
  StepPropagation(0);
  StepPropagation(1);
  if (shell_) RetireAttribut();
}

bool KyrPropagationEdge::CurvaturePermitsRelimitation(double k0, double k1,
                                                      KyrGeoFactory* factory) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const KyrTolerance& tolerance = factory->GetTolerance();
  // Level 2 asks for a plain difference: with an infinite length of 1000000, k0 must exceed k1 by
  // more than 0.000002.
  if (CriterionLevel() == 2) return k0 - k1 > 2.0 * (1.0 / tolerance.GetInfiniteLength());
  // The same three scalars as the oldest condition of the boolean's relimitation criterion:
  // a threshold curvature of resolution over model size, and a jump growing with the square of
  // the known curvature scaled by the resolution.
  const double ta = tolerance.GetModelSize();
  const double tb = tolerance.GetResolution();
  const double tc = tolerance.GetResolution();
  // With resolution 0.001 and model size 10000, k0 must exceed 0.0000001 and, for k1 = 0.1, also
  // 1.0001 * 0.1 = 0.10001. So k0 = 0.2 passes and 0.1 fails. For k1 = 0 the second bound is 0 and
  // the first decides.
  return k0 > tb / ta && k0 > (tc * k1 + 1.0) * k1;
}
