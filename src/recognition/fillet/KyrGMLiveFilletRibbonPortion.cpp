/*
 * Holds what recognition learns about one fillet ribbon and works out on which side the ribbon
 * curves. The setters copy lists and values, while the attached object and the border analyzer are
 * taken over and deleted with the piece. GetConvexity first measures across the first fillet face,
 * then falls back on the supports, and keeps the answer for the body it was asked for. Faces,
 * edges and bodies are referenced, not owned.
 */
#include "KyrGMLiveFilletRibbonPortion.h"

#include "KyrFace.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonEdgeLists.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"

namespace {
// The geometry type of spherical surfaces.
constexpr unsigned kSphereType = 0x6052005u;

// A missing face, surface or underlying surface answers false.
bool IsOnSphere(KyrFace* face) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  KyrSurface* underlying = surface ? surface->GetUnderlyingSurface() : nullptr;
  return underlying && underlying->IsATypeOf(kSphereType);
}
}  // namespace

KyrGMLiveFilletRibbonPiece::KyrGMLiveFilletRibbonPiece(const KyrListPtrKyrFace& faces,
                                                       const KyrListPtrKyrFace& supports1,
                                                       const KyrListPtrKyrFace& supports2,
                                                       const KyrGMLiveFilletRadiusData& radii,
                                                       const double* optional)
    : KyrGMLiveFilletPiece(faces),
      supports_{supports1, supports2},
      optional_(optional ? new double(*optional) : nullptr),
      radii_(radii),
      kind_(radii.IsConstant() ? 1 : 2) {
  // Several faces keep the default type 6, even when each lies on a sphere.
  if (faces.Size() == 1 && IsOnSphere(faces[1])) filletType_ = 2;
}

// Each of these pointers is either null or owned by this piece, which is also why copying the
// class is disabled.
KyrGMLiveFilletRibbonPiece::~KyrGMLiveFilletRibbonPiece() {
  delete convexity_;
  delete optional_;
  delete tracks1_;
  delete tracks2_;
  delete attached_;
  delete borderAnalyzer_;
}

void KyrGMLiveFilletRibbonPiece::SetRepAndSupports(const KyrListPtrKyrFace& faces,
                                                   const KyrListPtrKyrFace& supports1,
                                                   const KyrListPtrKyrFace& supports2) {
  SetRep(faces);
  supports_[0] = supports1;
  supports_[1] = supports2;
}

void KyrGMLiveFilletRibbonPiece::GetSupportFaces(KyrListPtrKyrFace& supports1,
                                                 KyrListPtrKyrFace& supports2) const {
  supports1.RemoveAll();
  supports1.Append(supports_[0]);
  supports2.RemoveAll();
  supports2.Append(supports_[1]);
}

bool KyrGMLiveFilletRibbonPiece::HasSupportFace(const KyrListPtrKyrFace& faces) const {
  for (int i = 1; i <= faces.Size(); ++i) {
    // Locate gives a position counted from 1, and 0 when the face is absent, so it can serve as a
    // truth value.
    if (supports_[0].Locate(faces[i]) || supports_[1].Locate(faces[i])) return true;
  }
  return false;
}

void KyrGMLiveFilletRibbonPiece::SetTrackEdges(const KyrListPtrKyrEdge& edges1,
                                               const KyrListPtrKyrEdge& edges2) {
  KyrGMLiveRibbonEdgeLists::Replace(tracks1_, tracks2_, edges1, edges2);
}

bool KyrGMLiveFilletRibbonPiece::GetTrackEdges(KyrListPtrKyrEdge& edges1,
                                               KyrListPtrKyrEdge& edges2) const {
  return KyrGMLiveRibbonEdgeLists::Read(tracks1_, tracks2_, edges1, edges2);
}

void KyrGMLiveFilletRibbonPiece::SetEdges(const KyrListPtrKyrEdge& edges) {
  // The copy is taken first because `edges` may be the piece's own list, which RemoveAll would
  // empty before it is read.
  const KyrListPtrKyrEdge copy(edges);
  edges_.RemoveAll();
  edges_.Append(copy);
}

bool KyrGMLiveFilletRibbonPiece::GetEdges(KyrListPtrKyrEdge& edges) const {
  // The output is not emptied first, unlike those of GetSupportFaces.
  edges.Append(edges_);
  return true;
}

double KyrGMLiveFilletRibbonPiece::GetConstantRadius() const {
  KyrListPtrKyrGMLiveFilletRadiusSample samples;
  // On a variable ribbon this still answers the radius of the first sample; callers that need the
  // range must use the radius data.
  if (radii_.GetSamples(samples) != 0 || !samples[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return samples[1]->radius;
}

void KyrGMLiveFilletRibbonPiece::SetOptionalValue(double value) {
  delete optional_;
  optional_ = new double(value);
}

bool KyrGMLiveFilletRibbonPiece::GetOptionalValue(double& value) const {
  value = optional_ ? *optional_ : 0.0;
  return optional_ != nullptr;
}

void KyrGMLiveFilletRibbonPiece::AddCrossingFace(KyrFace* face) {
  // Null is not filtered here; AddCrossingFaces does that before it calls.
  if (crossingFaces_.Locate(face) == 0) crossingFaces_.Append(face);
}

void KyrGMLiveFilletRibbonPiece::AddCrossingFaces(const KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= faces.Size(); ++i) {
    if (faces[i]) AddCrossingFace(faces[i]);
  }
}

void KyrGMLiveFilletRibbonPiece::AddJoinedFaces(const KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= faces.Size(); ++i) {
    if (faces[i] && joinedFaces_.Locate(faces[i]) == 0) joinedFaces_.Append(faces[i]);
  }
}

void KyrGMLiveFilletRibbonPiece::SetAttachedObject(KyrGMLiveFilletPieceAttachment* object) {
  // Setting the object already held must do nothing, or it would be deleted and then kept. Passing
  // null drops the current one.
  if (object == attached_) return;
  delete attached_;
  attached_ = object;
}

void KyrGMLiveFilletRibbonPiece::SetConvexity(short convexity, KyrBody* body) {
  // The cached value belongs to one body pointer; another body replaces it.
  if (body == convexityBody_ && convexity_ && *convexity_ == convexity) return;
  convexityBody_ = body;
  delete convexity_;
  convexity_ = new short(convexity);
}

// Moves two points across the face along their normals by the smallest radius and sees on which
// side they come closer, which is the side of the section's centre. It answers 0 when the circular
// parameter, first face, surface, limits or radii are missing.
short KyrGMLiveFilletRibbonPiece::ComputeConvexityAcross(KyrBody* body) const {
  const KyrIsoParameter iso = radii_.GetIsoParameter();
  KyrListPtrKyrFace faces;
  GetRep(faces);
  if ((iso != KyrIsoParameterU && iso != KyrIsoParameterV) || faces.Size() == 0 || !faces[1]) {
    return 0;
  }
  KyrFace* face = faces[1];
  short faceOrientation = 1;
  KyrSurface* surface = face->GetSurface(&faceOrientation);
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  if (!surface || !limits) return 0;
  double largest = 0.0, smallest = 0.0;
  if (radii_.GetMinMaxRadius(largest, smallest) != 0) return 0;
  // Two points across the fillet: the corners of the limits, moved to the middle of the
  // parameter that runs along it.
  KyrSurParam p1 = limits->GetLow(), p2 = limits->GetHigh();
  const KyrSurParam middle = limits->GetParamAt(0.5, 0.5);
  // With limits (0,0) to (2,1), U gives the points (1,0) and (1,1), and V gives (0,0.5) and
  // (2,0.5).
  if (iso == KyrIsoParameterU) {
    p1 = KyrSurParam(middle.GetU(), p1.GetV());
    p2 = KyrSurParam(middle.GetU(), p2.GetV());
  } else {
    p1 = KyrSurParam(p1.GetU(), middle.GetV());
    p2 = KyrSurParam(p2.GetU(), middle.GetV());
  }
  auto normalAt = [surface](const KyrSurParam& p) {
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(p, du, dv);
    // The order of the product fixes the sign of the normal, and with it the sign of the
    // convexity; swapping du and dv would invert every answer.
    KyrMathVector normal = du ^ dv;
    normal.Normalize();
    return normal;
  };
  const KyrMathPoint P1 = surface->EvalPoint(p1), P2 = surface->EvalPoint(p2);
  const KyrMathVector N1 = normalAt(p1), N2 = normalAt(p2);
  const double r = smallest;
  // On a unit quarter circle with outward normals at (1,0) and (0,1), `minus` brings both points
  // to the origin and is 0, while `plus` compares (2,0) with (0,2) and is 8. The result is then -1
  // before the orientations are applied.
  const double plus = (P1 + N1 * r).SquareDistanceTo(P2 + N2 * r);
  const double minus = (P1 - N1 * r).SquareDistanceTo(P2 - N2 * r);
  const double resolution = surface->GetTolerance().GetResolution();
  short convexity = 0;
  // The margin leaves nearly equal distances at 0, as on a flat face, so that GetConvexity turns
  // to its fallback.
  if (minus > plus + resolution) {
    convexity = 1;
  } else if (plus > minus + resolution) {
    convexity = -1;
  }
  if (convexity != 0) {
    short shellOrientation = 1;
    KyrTopTools::GetShell(body, face, &shellOrientation);
    // Any other orientation counts as 1 here, so a sign found from the normals is not lost.
    if (shellOrientation != 1 && shellOrientation != -1) shellOrientation = 1;
    convexity = static_cast<short>(convexity * faceOrientation * shellOrientation);
  }
  return convexity;
}

short KyrGMLiveFilletRibbonPiece::GetConvexity(KyrBody* body) {
  if (body == convexityBody_ && convexity_) return *convexity_;
  convexityBody_ = body;
  delete convexity_;
  convexity_ = nullptr;
  short convexity = ComputeConvexityAcross(body);
  // The fallback asks the surface types of all the fillet faces and then the supports. It gets the
  // first sample's radius, or 0 after a null report.
  if (convexity == 0) {
    KyrListPtrKyrFace faces;
    GetRep(faces);
    KyrListPtrKyrFace supports[2] = {supports_[0], supports_[1]};
    KyrListPtrKyrGMLiveFilletRadiusSample samples;
    double radius = 0.0;
    if (radii_.GetSamples(samples) == 0 && samples[1]) {
      radius = samples[1]->radius;
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
    convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(faces, supports, radius, body, 1);
  }
  // A 0 is cached too, so an undetermined ribbon is not computed again for the same body.
  convexity_ = new short(convexity);
  return convexity;
}
