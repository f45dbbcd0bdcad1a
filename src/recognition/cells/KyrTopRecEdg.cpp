/*
 * Holds the links of one edge to its vertex and face objects and answers geometric questions about
 * it. The setters, AddFace and Complete fill the links, and each accepted change recomputes the
 * completeness flag. Free border, sharpness, angles and start tangent are worked out on first
 * demand and kept in mutable members. Apart from the free-border flag, which a seam resets, kept
 * answers are not renewed when the faces change, so the faces should be in place before sharpness
 * or angles are asked for.
 */
#include "KyrTopRecEdg.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrTopOpInError.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecVtx.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "TopologicalBasic.h"

KYR_DEFINE_POOL(KyrTopRecEdg, kyrorxPoolTEMP, 16)

namespace {
constexpr double kPi = 3.14159265358979323846;

unsigned TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

// The angle between two vectors, 0 to pi.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return 0.0;
  // Rounding can push the quotient just past 1, for example to 1.0000000000000002, where acos
  // gives NaN; the clamp prevents that.
  const double c = std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0);
  return std::acos(c);
}
}  // namespace

KyrTopRecEdg::KyrTopRecEdg(KyrEdge* edge, KyrTopRecContainer* container)
    : KyrTopRecObj(container, 2), edgeTag_(TagOf(edge)), edge_(edge) {
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Fetched once with its orientation; GetCurve later hands out this stored pair.
  curve_ = edge->GetCurve(&curveOrientation_);
}

// Only the two lazily made results are owned here; the vertex and face objects belong to the
// container.
KyrTopRecEdg::~KyrTopRecEdg() {
  delete sharpness_;
  delete startTangent_;
}

// Topology ------------------------------------------------------------------------------------

KyrTopRecVtx* KyrTopRecEdg::GetStartVertex() const {
  if (!start_) KyrOrxnull(__FILE__, __LINE__);
  return start_;
}

KyrTopRecVtx* KyrTopRecEdg::GetEndVertex() const {
  if (!end_) KyrOrxnull(__FILE__, __LINE__);
  return end_;
}

void KyrTopRecEdg::SetStartVertex(KyrTopRecVtx* vertex) {
  start_ = vertex;
  UpdateComplete();
}

void KyrTopRecEdg::SetEndVertex(KyrTopRecVtx* vertex) {
  end_ = vertex;
  UpdateComplete();
}

void KyrTopRecEdg::UpdateComplete() {
  // The order matters for cost: the shell is asked about a free border only when both vertices and
  // face 1 are known and face 2 is missing.
  complete_ = start_ && end_ && face1_ && (face2_ || IsFreeBorder());
}

void KyrTopRecEdg::SetFaces(KyrTopRecFac* face1, KyrTopRecFac* face2) {
  // Once both sides are settled the call is silently ignored. A lone face 1 on an edge that is no
  // free border can still be replaced.
  if (face1_ && (face2_ || IsFreeBorder())) return;
  face1_ = face1;
  face2_ = face2;
  UpdateComplete();
}

void KyrTopRecEdg::AddFace(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!face1_) {
    face1_ = face;
    UpdateComplete();
    return;
  }
  // A seam: the face's second use of the edge. The edge bounds that one face on both sides, so
  // it is no free border although the shell counts one face along it.
  if (face == face1_ && !face2_ && further_.Size() == 0) {
    face2_ = face;
    // The first AddFace may already have kept 1 here through UpdateComplete. Left at 1, the edge
    // would go on answering as a free border, with neither convexity nor a minimum or maximum
    // angle.
    freeBorder_ = 0;
    UpdateComplete();
    return;
  }
  // A free border does not take a different second face into this slot; such a face goes on to the
  // non-manifold branch.
  if (!face2_ && !IsFreeBorder()) {
    face2_ = face;
    UpdateComplete();
    return;
  }
  if (!IsNonManifoldMode()) RaiseInvalidInput();
  // With faces A and B held, a third face C becomes further_[1]: GetNbFaces then gives 3 and
  // GetFace(3) returns C.
  further_.Append(face);
  SetRejected();
  face->SetRejected();
  if (!face1_->IsRejected()) {
    face1_->SetRejected();
    if (face2_) face2_->SetRejected();
  }
}

void KyrTopRecEdg::Complete() {
  KyrVertex* v1 = nullptr;
  KyrVertex* v2 = nullptr;
  if (edge_) edge_->GetVertices(&v1, &v2);
  if (!start_ && v1) {
    start_ = container_->GetOrCreateRecVtx(v1);
    // The look-up keeps the vertex from listing the edge twice. On a closed edge both ends lead to
    // the same vertex object, so the end step below finds the edge already listed and adds
    // nothing.
    if (start_ && start_->GetEdges().Locate(this) == 0) start_->AddEdge(this);
  }
  if (!end_ && v2) {
    end_ = container_->GetOrCreateRecVtx(v2);
    if (end_ && end_->GetEdges().Locate(this) == 0) end_->AddEdge(this);
  }
  UpdateComplete();
}

int KyrTopRecEdg::GetNbFaces() const {
  // Once there is a further face, slots 1 and 2 are both counted, so the result equals the highest
  // index that GetFace accepts.
  if (further_.Size() == 0) return face2_ ? 2 : 1;
  return 2 + further_.Size();
}

// Faces 1 and 2 can always be asked for: a missing one (face 2 of a free border, a face not yet
// known) is the warning below and null, not a refusal; the further faces follow them.
KyrTopRecFac* KyrTopRecEdg::GetFace(int i) const {
  if (i < 1 || i > 2 + further_.Size()) RaiseInvalidInput();
  KyrTopRecFac* face = i == 1 ? face1_ : i == 2 ? face2_ : further_[i - 2];
  if (!face) {
    KyrTopOpInError warning("TopOpInExtrusionRecognition_WNG_8741", "KyrTopologicalOperators");
    ReportError(&warning);
    KyrOrxnull(__FILE__, __LINE__);
  }
  return face;
}

KyrTopRecFac* KyrTopRecEdg::GetOtherFace(KyrTopRecFac* face) const {
  // Both sides must be settled first; otherwise a null result could not be told from the null that
  // means a free border.
  if (!face1_ || !(face2_ || IsFreeBorder())) RaiseBadTopology();
  if (face == face1_) return face2_;
  if (face == face2_) return face1_;
  // Reached only for a face that is neither of the two. No value is returned after this, so the
  // throw has to leave the method.
  NoteError();
  ThrowBadTopology();
}

bool KyrTopRecEdg::GetCommonFaces(KyrTopRecEdg* other, KyrTopRecFac* pair[2]) const {
  pair[0] = pair[1] = nullptr;
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Missing vertices alone are tolerated: an incomplete edge is refused only when its faces are
  // not settled.
  if (!(complete_ && other->complete_)) {
    if (!face1_ || !(face2_ || IsFreeBorder())) RaiseBadTopology();
    if (!other->face1_ || !(other->face2_ || other->IsFreeBorder())) RaiseBadTopology();
  }
  KyrTopRecFac* f1 = other->GetFace(1);
  if (IsBoundedBy(f1)) pair[0] = f1;
  // Face 2 of a free border is not asked for, because GetFace would report a warning for it. The
  // pair then stays half empty and the answer is false.
  if (!other->IsFreeBorder()) {
    KyrTopRecFac* f2 = other->GetFace(2);
    if (IsBoundedBy(f2)) pair[1] = f2;
  }
  if (pair[0] && pair[1]) return true;
  pair[0] = pair[1] = nullptr;
  return false;
}

KyrPCurve* KyrTopRecEdg::GetPCurve(int side, short* orientation, double* start, double* end) {
  if (side != 1 && side != 2) RaiseBadTopology();
  KyrTopRecFac* face = side == 1 ? face1_ : face2_;
  KyrVqEdge* vqEdge = edge_ ? KyrOrxTopologyImpl::GetImplementVqEdge(edge_) : nullptr;
  if (!face || !vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The curve is looked up by the side the edge takes on the face. On a seam one query gives one
  // side, so a 1 found for side 2 is turned into -1 to reach the other use.
  short edgeSide = vqEdge->GetSideOnFace(face->GetFace());
  // The two sides of a seam are its two uses on the one face.
  if (side == 2 && IsSeam() && (edgeSide == 1 || edgeSide == -1)) edgeSide = -edgeSide;
  KyrCrvParam low, high;
  KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face->GetFace(), edgeSide, orientation, &low, &high);
  // The limits are written only when asked for; on the null return above, the caller's variables
  // keep their values.
  if (start) *start = low.GetParam();
  if (end) *end = high.GetParam();
  return pcurve;
}

KyrPCurve* KyrTopRecEdg::GetPCurveOnFace(KyrTopRecFac* face, short* orientation, double* start,
                                         double* end) {
  if (!face || (face != face1_ && face != face2_)) RaiseBadTopology();
  // On a seam both faces match, so this gives side 1; the second use is reached through GetPCurve
  // with side 2.
  return GetPCurve(face == face1_ ? 1 : 2, orientation, start, end);
}

KyrEdgeCurve* KyrTopRecEdg::GetCurve(short* orientation) const {
  if (orientation) *orientation = curveOrientation_;
  return curve_;
}

// Convexity -----------------------------------------------------------------------------------

bool KyrTopRecEdg::IsFreeBorder() const {
  if (freeBorder_ < 0) {
    KyrFace* faces[2] = {nullptr, nullptr};
    // One face along the edge in this shell means a free border, two mean an inner edge. A count
    // of 0 is reported but not kept, so the next call asks again.
    const int count = KyrTopTools::GetBnddFacesOnShell(edge_, GetShell(), GetBody(), faces, 2);
    if (count == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    freeBorder_ = count == 1 ? 1 : 0;
  }
  return freeBorder_ == 1;
}

const KyrTopSharpness& KyrTopRecEdg::Sharpness() const {
  if (!sharpness_) {
    sharpness_ = new KyrTopSharpness;
    // The default-made result stays kept even when a face is missing, and later calls return it
    // unchanged. The convexity methods test for a free border first, so an edge with rightly no
    // face 2 does not get here.
    if (!face1_ || !face2_) {
      KyrOrxnull(__FILE__, __LINE__);
      return *sharpness_;
    }
    // A seam joins its face to itself: the surface runs on across it.
    if (IsSeam()) {
      sharpness_->sharpness = KyrTopSharpness::kSmooth;
      return *sharpness_;
    }
    TopologicalBasic::GetGlobalSharpness(GetConfiguration(), edge_, face1_->GetFace(),
                                         face2_->GetFace(), *sharpness_, nullptr, GetShell());
  }
  return *sharpness_;
}

bool KyrTopRecEdg::IsSeam() const { return face1_ && face1_ == face2_; }

bool KyrTopRecEdg::IsSmooth() const {
  // A free border counts as smooth, and is therefore neither convex, concave nor of unknown
  // convexity.
  return IsFreeBorder() || Sharpness().sharpness == KyrTopSharpness::kSmooth;
}
bool KyrTopRecEdg::IsConvex() const {
  return !IsFreeBorder() && Sharpness().convexity == KyrTopSharpness::kConvex;
}
bool KyrTopRecEdg::IsConcave() const {
  return !IsFreeBorder() && Sharpness().convexity == KyrTopSharpness::kConcave;
}
bool KyrTopRecEdg::HasUnknownConvexity() const {
  if (IsFreeBorder()) return false;
  const KyrTopSharpness& s = Sharpness();
  return s.sharpness != KyrTopSharpness::kSmooth && s.convexity == 0;
}

// Angles --------------------------------------------------------------------------------------

// The signed angle between the two face normals, each turned by the face's orientation in the
// shell, at fraction `t` of the edge (the evaluation runs in the edge's direction).
double KyrTopRecEdg::GetAngleAt(double t) const {
  if (t < 0.0 || t > 1.0) RaiseInvalidInput();
  if (!face1_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  if (!face2_) return 0.0;
  KyrMathVector normals[2];
  KyrTopRecFac* faces[2] = {face1_, face2_};
  for (int k = 0; k < 2; ++k) {
    // The start value 2 is no valid orientation, so a query that leaves it unset is caught by the
    // test below.
    short orientation = 2;
    if (!KyrTopTools::GetShell(GetBody(), faces[k]->GetFace(), &orientation) ||
        (orientation != 1 && orientation != -1))
      RaiseBadTopology();
    KyrMathVector normal;
    if (TopologicalBasic::Eval(t, edge_, faces[k]->GetFace(), nullptr, nullptr, &normal, nullptr,
                               nullptr) != 0)
      RaiseBadTopology();
    // Turning by the orientation makes both normals follow the shell rather than their own
    // surfaces, so that the two can be compared.
    normal = normal * static_cast<double>(orientation);
    if (normal.Norm() == 0.0)
      normal = KyrMathVector(1.0, 0.0, 0.0);
    else
      normal.Normalize();
    normals[k] = normal;
  }
  // Normals (0,0,1) and (1,0,0) have dot product 0, hence pi/2, about 1.571; on a concave edge the
  // result is -1.571. The sign comes from the one kept convexity, so it is the same at each
  // fraction of the edge.
  const double angle = AngleBetween(normals[0], normals[1]);
  return IsConcave() ? -angle : angle;
}

double KyrTopRecEdg::GetAngle() const {
  // Real angles lie between -pi and pi, so a value of -90 or less can only be the unset mark -99.
  if (midAngle_ <= -90.0) midAngle_ = GetAngleAt(0.5);
  return midAngle_;
}

bool KyrTopRecEdg::IsConstantAngle() const {
  if (constantAngle_ >= 0) return constantAngle_ == 1;
  if (IsFreeBorder()) {
    constantAngle_ = 0;
    return false;
  }
  if (!face1_ || !face2_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The normal of a plane does not change along the edge, so no sampling is needed.
  if (face1_->IsPlanar() && face2_->IsPlanar()) {
    constantAngle_ = 1;
    return true;
  }
  const double a = GetAngle();
  minAngle_ = maxAngle_ = a;
  constantAngle_ = 1;
  // Fraction 0.5 is left out because it is the reference itself. Each sample is compared with the
  // mid angle, not with its neighbours: at a tolerance of 0.01 around 0.5, samples of 0.491 and
  // 0.509 both pass although they lie 0.018 apart.
  for (double t : {0.0, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 1.0}) {
    const double b = GetAngleAt(t);
    minAngle_ = std::min(minAngle_, b);
    maxAngle_ = std::max(maxAngle_, b);
    if (std::fabs(b - a) > GetAngularTol()) {
      constantAngle_ = 0;
      break;
    }
  }
  return constantAngle_ == 1;
}

double KyrTopRecEdg::GetMinAngle() const {
  if (IsFreeBorder()) return 0.0;
  IsConstantAngle();
  return minAngle_;
}

double KyrTopRecEdg::GetMaxAngle() const {
  if (IsFreeBorder()) return 0.0;
  IsConstantAngle();
  return maxAngle_;
}

double KyrTopRecEdg::GetConstantAngle() const {
  // A free border counts as not constant, so it raises here, whereas GetMinAngle and GetMaxAngle
  // give 0 for it.
  if (!IsConstantAngle()) RaiseInvalidInput();
  return GetAngle();
}

void KyrTopRecEdg::GetStartTangent(KyrMathVector& tangent) const {
  if (!complete_) RaiseBadTopology();
  if (!startTangent_) {
    KyrMathVector computed;
    // Evaluated at fraction 0 on face 1 and kept after normalizing, so later calls only copy the
    // stored vector.
    if (!face1_ || TopologicalBasic::Eval(0.0, edge_, face1_->GetFace(), nullptr, &computed,
                                          nullptr, nullptr, nullptr) != 0)
      RaiseBadTopology();
    if (computed.Norm() == 0.0)
      computed = KyrMathVector(1.0, 0.0, 0.0);
    else
      computed.Normalize();
    startTangent_ = new KyrMathVector(computed);
  }
  tangent = *startTangent_;
}

bool KyrTopRecEdg::GetLineDirection(KyrMathVector& direction) const {
  KyrVertex* v1 = nullptr;
  KyrVertex* v2 = nullptr;
  if (edge_) edge_->GetVertices(&v1, &v2);
  KyrPoint* p1 = v1 ? v1->GetPoint() : nullptr;
  KyrPoint* p2 = v2 ? v2->GetPoint() : nullptr;
  if (!p1 || !p2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Only the end points are used, so a curved edge gives its chord. From (0,0,0) to (3,4,0) the
  // length is 5 and the result (0.6, 0.8, 0); a closed edge has length 0 and gives false.
  direction = p2->GetMathPoint() - p1->GetMathPoint();
  if (direction.Norm() == 0.0) return false;
  direction.Normalize();
  return true;
}

// Dumps ---------------------------------------------------------------------------------------

void KyrTopRecEdg::DumpTag() const {
  // The flag is 0 until Dump has run on this edge with a non-zero level, so before that nothing is
  // printed.
  if (dumpFlag_) KyrOrxOutput::GetOut() << "\n Edge[" << static_cast<int>(edgeTag_) << "]";
}

void KyrTopRecEdg::Dump() {
  dumpFlag_ = GetDumpLevel();
  if (!dumpFlag_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << "\n---------------------- Dump KyrTopRecEdg ----------------------"
      << "\n  tag objet   : " << static_cast<int>(GetTag())
      << "\n  tag KyrEdge : " << static_cast<int>(edgeTag_);
  if (start_) start_->DumpTag(); else out << "\n  _StVertex = NULL";
  if (end_) end_->DumpTag(); else out << "\n  _EnVertex = NULL";
  if (face1_) face1_->DumpTag(); else out << "\n  _Face1 = NULL";
  if (face2_) face2_->DumpTag(); else out << "\n  _Face2 = NULL";
  // Prints the kept value as it is, -1 when not yet determined, so that dumping does not start a
  // shell query.
  out << "\n  _IsFreeBorder            : " << freeBorder_;
}
