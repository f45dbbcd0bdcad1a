/*
 * Places one use of an edge in the circular chain of its edge domain, and answers from there which
 * loop, wire or face it lies on and how it is oriented. The queries start from `edgeDomain_` and,
 * when that is a loop, go on to its face; sides and orientations are products of signs gathered on
 * that path. Neighbours are reached through Walk, which steps over gaps as the domain's hermetic
 * state asks. An edge leaves its domain through SetEdgeDomain, which also moves the support's
 * attachment, before the base class drops its own links.
 */
#include "KyrSubdBoundingEdge.h"

#include <algorithm>
#include <vector>

#include "KyrCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kOrientationError = 0x20006;
constexpr int kOriVsEdgeDomainShift = 16;

// Reads the type through the pointer, so a null link must be ruled out before the call, as both
// callers do.
bool IsGap(const KyrSubdOccurence* occurrence) {
  return occurrence->GetSubdType() == KyrSubdOccurence::kVirtualEdgeType;
}

}  // namespace

KyrSubdBoundingEdge::KyrSubdBoundingEdge() = default;

KyrSubdBoundingEdge::KyrSubdBoundingEdge(KyrCurve* support, KyrPointOnEdgeCurve* start,
                                         KyrPointOnEdgeCurve* end)
    : KyrSubdEdge(support, start, end) {}

KyrSubdBoundingEdge::~KyrSubdBoundingEdge() {
  // The domain is not told anything here: the support's attachment is given up only through
  // SetEdgeDomain, which DeleteFromArrays calls.
  previousInEdgeDomain_ = nullptr;
  nextInEdgeDomain_ = nullptr;
}

uint32_t KyrSubdBoundingEdge::GetSubdType() const { return kBoundingEdgeType; }

const char* KyrSubdBoundingEdge::IsA() const { return "KyrSubdBoundingEdge"; }

KyrSubdBoundingEdge* KyrSubdBoundingEdge::CastToBoundingEdge() { return this; }

// ---- Edge domain and chain -----------------------------------------------------------------

KyrVqEdgeDomain* KyrSubdBoundingEdge::RetrieveEdgeDomain() { return edgeDomain_; }

void KyrSubdBoundingEdge::SetEdgeDomain(KyrVqEdgeDomain* domain) {
  if (edgeDomain_ == domain) return;
  // The comparison with TRUE is needed because FALSE is -1, which a bare condition would take as
  // true. The old domain has to release the support before the field is overwritten, since nothing
  // here could reach it afterwards.
  if (IsInsertedInDomain() && IsEC() == KyrSubdBooleanTrue && GetSupportCurve()) {
    if (edgeDomain_) edgeDomain_->DetachSupport(GetSupportCurve());
    edgeDomain_ = domain;
    if (edgeDomain_) edgeDomain_->AttachSupport(GetSupportCurve());
    return;
  }
  edgeDomain_ = domain;
}

// A gap is skipped only in a domain that is hermetic without being frozen and naturally
// hermetic; walking a domain therefore needs the domain's hermetic state. Outside any domain the
// chain is walked with its gaps skipped.
KyrSubdBoundingEdge* KyrSubdBoundingEdge::Walk(bool forward) const {
  const KyrSubdBoundingEdge* current = this;
  for (;;) {
    KyrSubdBoundingEdge* link =
        forward ? current->nextInEdgeDomain_ : current->previousInEdgeDomain_;
    // Only the first link has to be live; once a gap has been stepped over, a null link ends the
    // walk with null instead of raising.
    if (current == this && !IsLive(link)) KyrSubdBlockThrowInternalError();
    const KyrVqEdgeDomain* domain = current->edgeDomain_;
    // The state is read again from the domain of each edge reached, not just from that of the
    // starting edge. When it forbids skipping, the link is answered as stored, even if it is a
    // gap.
    if (domain && (domain->IsHermetic() != KyrSubdBooleanTrue ||
                   domain->IsFrozenAndNaturalyHermetic() == KyrSubdBooleanTrue))
      return link;
    if (!link) return nullptr;
    // In a circle of one real edge A and one gap G, the walk from A passes G and answers A itself.
    // A caller looping over a domain must therefore compare with its starting edge and not wait
    // for null.
    if (!IsGap(link)) return link;
    current = link;
    // Reached when the start is itself a gap and the circle holds nothing but gaps; without this
    // stop the loop would not end.
    if (current == this) return nullptr;
  }
}

KyrSubdBoundingEdge* KyrSubdBoundingEdge::GetNextInEdgeDomain() const {
  // The shortcut avoids the walk when the stored link is already the answer. Without a domain it
  // answers the link even when it is a gap, while GetNextInEdgeDomainBis and
  // GetPreviousInEdgeDomain skip gaps there. A null link falls through to the walk, which raises.
  if (nextInEdgeDomain_ && (!edgeDomain_ || edgeDomain_->IsHermetic() != KyrSubdBooleanTrue ||
                            edgeDomain_->IsFrozenAndNaturalyHermetic() == KyrSubdBooleanTrue ||
                            !IsGap(nextInEdgeDomain_)))
    return nextInEdgeDomain_;
  return GetNextInEdgeDomainBis();
}

KyrSubdBoundingEdge* KyrSubdBoundingEdge::GetNextInEdgeDomainBis() const { return Walk(true); }

KyrSubdBoundingEdge* KyrSubdBoundingEdge::GetPreviousInEdgeDomain() const { return Walk(false); }

KyrVqLoop* KyrSubdBoundingEdge::ReturnLoop() {
  return edgeDomain_ ? edgeDomain_->CastToLoop() : nullptr;
}

KyrVqWire* KyrSubdBoundingEdge::ReturnWire() {
  return edgeDomain_ ? edgeDomain_->CastToWire() : nullptr;
}

KyrVqLoop* KyrSubdBoundingEdge::RetrieveLoop() {
  if (!edgeDomain_) return nullptr;
  // An edge that points to a domain without being inserted in it is refused here, whereas
  // ReturnLoop does not look at the insertion.
  KyrVqLoop* loop = IsInsertedInDomain() ? edgeDomain_->CastToLoop() : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError();
  return loop;
}

KyrVqWire* KyrSubdBoundingEdge::RetrieveWire() {
  if (!edgeDomain_) return nullptr;
  KyrVqWire* wire = IsInsertedInDomain() ? edgeDomain_->CastToWire() : nullptr;
  if (!wire) KyrSubdBlockThrowInternalError();
  return wire;
}

KyrSubdBoundingFace* KyrSubdBoundingEdge::RetrieveFace() {
  if (!edgeDomain_ || !edgeDomain_->CastToLoop()) return nullptr;
  return edgeDomain_->RetrieveFace();
}

KyrSubdFace* KyrSubdBoundingEdge::RetrieveLoopFace() {
  KyrVqLoop* loop = edgeDomain_ ? edgeDomain_->CastToLoop() : nullptr;
  if (!loop) return nullptr;
  if (KyrSubdBoundingFace* face = loop->RetrieveFace()) return face;
  return loop->GetOwningSubdFace();
}

namespace {

// The threshold of the walk around an edge through both shells of its face: its override when
// one is set, else its exported constant. Read once per process.
int InternalWallsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_InternalWallsBetweenVolumes");
    // The answer -2 means no override; any other value, 0 and -1 included, becomes the threshold.
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes;
  });
}

// The shell of `face` on the other side than `shell`, null when `shell` is neither side.
KyrVqShell* OtherShell(KyrSubdBoundingFace* face, KyrVqShell* shell) {
  // A face with one shell on both sides answers that same shell, so the walk stays in it and
  // crosses to the next face. A side without shell answers null, which ends the walk.
  if (shell == face->GetLeftShell()) return face->GetRightShell();
  if (shell == face->GetRightShell()) return face->GetLeftShell();
  return nullptr;
}

// Walks around `edge` from `shell` towards `target`, appending the faces met to `faces`. Answers
// true when the walk reached the target. Adjacencies that turn in a circle without reaching the
// target end the walk at the first face met twice, which is not appended again.
bool WalkAround(KyrSubdBoundingEdge* edge, KyrVqShell* shell, KyrVqShell* target,
                KyrSubdArrayFaceP& faces) {
  KyrSubdEdge* current = edge;
  std::vector<KyrSubdBoundingFace*> met;
  // A null start answers false and a start equal to the target answers true, both without
  // appending a face.
  while (shell && shell != target) {
    // Each step crosses to the edge adjacent in the current shell, then passes through its face to
    // the other side. From shell A towards B, an adjacent face with sides A and B is appended, the
    // shell becomes B and the walk succeeds after one step.
    current = current->GetAdjacentEdge(shell, 1);
    KyrSubdBoundingFace* face = current ? current->RetrieveFace() : nullptr;
    if (!face || std::find(met.begin(), met.end(), face) != met.end()) return false;
    met.push_back(face);
    faces.Add(face);
    shell = OtherShell(face, shell);
  }
  return shell && shell == target;
}

}  // namespace

KyrSubdFace* KyrSubdBoundingEdge::RetrieveContainerFace(KyrSubdArrayFaceP* faces) {
  if (!ReturnLoop()) return nullptr;
  // The loop's engine face, also when it is no bounding face (the confused face that holds the
  // confused loop of a limit edge).
  KyrSubdFace* face = RetrieveLoopFace();
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
  if (!faces || !bounding) return face;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  // Outside a session, or without configuration, the level is 0, so any positive threshold then
  // selects the single-step search below.
  const int level = parameters && parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(
                              "Orx_Versionning_IntersectShell_Orientation")
                        : 0;
  if (level < InternalWallsThreshold()) {
    // Below the threshold at most one face is appended: the one directly across the operand shell.
    if (KyrVqShell* shell = bounding->SelectOperandShell())
      if (KyrSubdEdge* adjacent = GetAdjacentEdge(shell, 1))
        if (KyrSubdBoundingFace* other = adjacent->RetrieveFace()) faces->Add(other);
    return face;
  }
  KyrVqShell* left = bounding->GetLeftShell();
  KyrVqShell* right = bounding->GetRightShell();
  // When the walk from the left is interrupted, the faces it met stay in `faces` and the walk from
  // the right adds those on the other side of the break. Each walk keeps its own list of faces
  // met, so the second does not know what the first appended.
  if (WalkAround(this, left, right, *faces)) return face;
  WalkAround(this, right, left, *faces);
  return face;
}

// ---- Orientations and sides ----------------------------------------------------------------

KyrSubdBoolean KyrSubdBoundingEdge::GetOriVsEdgeDomain() {
  const KyrSubdBoolean value = GetNibble(kOriVsEdgeDomainShift);
  if (value == KyrSubdBooleanTrue || value == KyrSubdBooleanFalse || value == 0) return value;
  return KyrSubdBooleanUnset;
}

void KyrSubdBoundingEdge::SetOriVsEdgeDomain(KyrSubdBoolean orientation) {
  SetNibble(kOriVsEdgeDomainShift, orientation);
}

KyrSubdBoolean KyrSubdBoundingEdge::RetrieveOriVsMaterial() {
  if (!edgeDomain_) return KyrSubdBooleanTrue;
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  if (!edgeDomain_->CastToLoop()) return orientation;
  if (edgeDomain_->GetLocation() == 2) {
    // Unset is 2, and its negation -2 is no orientation, so it is passed on unchanged; 0 is
    // unaffected by the negation.
    if (orientation == KyrSubdBooleanUnset) return orientation;
    return static_cast<KyrSubdBoolean>(-orientation);
  }
  if (!edgeDomain_->RetrieveFace()) return orientation;
  if (orientation == KyrSubdBooleanUnset) return orientation;
  return edgeDomain_->IsReversedInFace() ? static_cast<KyrSubdBoolean>(-orientation) : orientation;
}

namespace {

/// The geometry orientation of the class of `face`; a face without class raises 0x2000d.
short FaceClassOrientation(KyrSubdBoundingFace* face) {
  KyrVqCell* cell = face->GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell->GetGeometryOrientation();
}

}  // namespace

void KyrSubdBoundingEdge::SetSide(short side) {
  // This is the inverse of GetSubdSide without shell, for a loop on a face and not located 2. With
  // side 1, edge class 1, face class -1, orientation against the class TRUE and a reversed loop, s
  // becomes -1 and 1 is stored. Reading back, the material orientation is -1 and -1 * (1 * -1)
  // gives 1 again.
  int loopFactor = 1;
  if (KyrVqLoop* loop = ReturnLoop()) {
    // The factor 0 makes the stored orientation 0 for such a loop whatever the side, though the
    // side is still checked.
    if (loop->GetLocation() == 2)
      loopFactor = 0;
    else
      loopFactor = loop->IsReversedInFace() ? -1 : 1;
  }
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError(kOrientationError);
  int s = side;
  const short faceFactor = RetrieveFace() ? FaceClassOrientation(RetrieveFace()) : 1;
  KyrVqCell* edge = RetrieveClass();
  if (!edge) KyrSubdBlockThrowInternalError();
  if (edge->GetGeometryOrientation() * faceFactor == -1) s = -s;
  if (GetOriVsClass() == KyrSubdBooleanFalse) s = -s;
  SetOriVsEdgeDomain(static_cast<KyrSubdBoolean>(s * loopFactor));
}

// The side of the edge on a shell combines its side on the face with the face's side in the
// shell: read from the face's upward entries (mode 0) or from its left and right shells.
short KyrSubdBoundingEdge::GetSubdSide(KyrVqShell* shell, int mode) {
  const KyrSubdBoolean material = RetrieveOriVsMaterial();
  // A material orientation of 0 becomes 2, so the result without shell is then 2 or -2; an unset
  // one raises.
  int m = 0;
  if (material == KyrSubdBooleanTrue)
    m = 1;
  else if (material == KyrSubdBooleanFalse)
    m = -1;
  else if (material == 0)
    m = 2;
  else
    KyrSubdBlockThrowInternalError(kOrientationError);
  KyrVqCell* edge = RetrieveClass();
  if (!edge) KyrSubdBlockThrowInternalError();
  const int c = edge->GetGeometryOrientation();
  int f = 1;
  // The value 2 stays when the edge has no face or the shell is on neither side, and leads to the
  // final answer 2.
  int t = 2;
  if (KyrSubdBoundingFace* face = RetrieveFace()) {
    f = FaceClassOrientation(face);
    if (shell && mode == 0) {
      const KyrSubdBoundingFace::UpwardTopology& upward = face->GetUpwardTopology();
      const int index = upward.Find(shell);
      if (index >= 0) {
        const int tag = upward.GetTag(index);
        if (tag == 0)
          t = -1;
        else if (tag == 1)
          t = 1;
        else
          KyrVqTopology::InvalidUpwardModelisation();
      }
    } else if (shell) {
      // The left side is tested first, so a face with the same shell on both sides counts as left.
      t = shell == face->GetLeftShell() ? 1 : shell == face->GetRightShell() ? -1 : 2;
    }
  }
  // With m 1, edge class -1 and face class 1, r is -1; an orientation FALSE against the class
  // turns it to 1, and a shell on the right side gives -1.
  int r = m * (c * f);
  if (GetOriVsClass() == KyrSubdBooleanFalse) r = -r;
  if (!shell) return static_cast<short>(r);
  if (t == -1) return static_cast<short>(-r);
  if (t == 1) return static_cast<short>(r);
  return 2;
}

void KyrSubdBoundingEdge::DetectDegeneratedEdge() {
  // In a domain whose only real edge is this one, the previous edge is the edge itself and the
  // detection runs on it twice.
  KyrSubdBoundingEdge* previous = GetPreviousInEdgeDomain();
  if (!previous) KyrSubdBlockThrowInternalError();
  previous->_DetectDegeneratedEdge();
  _DetectDegeneratedEdge();
}

// ---- Life and dumps ------------------------------------------------------------------------

void KyrSubdBoundingEdge::DeleteFromArrays() {
  // Going through SetEdgeDomain, not just clearing the field, detaches the support of an inserted
  // edge curve. It comes first because the base call forgets links of the edge. Only this edge's
  // own chain links are cleared here, not those its neighbours hold to it.
  SetEdgeDomain(nullptr);
  previousInEdgeDomain_ = nullptr;
  nextInEdgeDomain_ = nullptr;
  KyrSubdEdge::DeleteFromArrays();
}

void KyrSubdBoundingEdge::Isolate() {
  KyrSubdEdge::Isolate();
  // Checked after the base isolation, which is thus required to have taken the edge out of its
  // domain.
  if (edgeDomain_) KyrSubdBlockThrowInternalError();
}

void KyrSubdBoundingEdge::PreDeleteClean() {
  // DeleteFromArrays forgets the start and end links: the vertices this edge still owns (an
  // edge deleted without being isolated first) are given back before, or they would leak.
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()}) {
    // GetEdge is the ownership test: an extremity bound to another edge is left to that edge.
    if (!vertex || vertex->GetEdge() != this) continue;
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  DeleteFromArrays();
  KyrSubdEdge::PreDeleteClean();
}

void KyrSubdBoundingEdge::RemoveBackwardLinks() {
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()})
    if (vertex && vertex->GetEdge() == this && vertex->GetClass())
      vertex->GetClass()->RemoveUpwardLink(vertex);
  if (KyrVqCell* edge = GetClass()) edge->RemoveUpwardLink(this);
  // The edge curve cast is evaluated only once IsEC has answered TRUE.
  if (IsEC() == KyrSubdBooleanTrue && CastToEdgeCurve()->GetAdjacentLinks())
    KyrSubdEdgeRemoveAdjacentLinks(CastToEdgeCurve());
}

void KyrSubdBoundingEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdEdge::SubdDumpDebug(inLine);
  // Any value other than FALSE stops at the short form, 0 and unset included.
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _EdgeDomain           :  ";
  if (edgeDomain_) {
    // The rank is printed from 1, and (-) stands for every orientation other than TRUE, so 0 and
    // unset also show as (-).
    out << edgeDomain_->GetPosition(this) + 1 << "eme BE de VqEdgDomain["
        << static_cast<unsigned>(edgeDomain_->GetTag()) << "] ("
        << static_cast<const void*>(edgeDomain_) << ")"
        << (GetOriVsEdgeDomain() == KyrSubdBooleanTrue ? " (+)" : " (-)");
    if (KyrSubdBoundingFace* face = RetrieveFace()) {
      out << " ( Face : ";
      face->SubdDumpDebug(KyrSubdBooleanTrue);
      out << ")";
    }
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;
  out << "  _PreviousInEdgeDomain :  ";
  // The stored links are printed instead of the walk's answers, so gaps show up and a null link
  // does not raise. Neighbours take the short form, as the full one would go round the circular
  // chain without end.
  if (previousInEdgeDomain_)
    previousInEdgeDomain_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _NextInEdgeDomain     :  ";
  if (nextInEdgeDomain_)
    nextInEdgeDomain_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
}
