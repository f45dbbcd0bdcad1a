/*
 * Stores one chamfer ribbon as a seed: faces, two support lists, a type with two values, and
 * by-products of recognition. Convexity is computed on demand and cached for one body; the same
 * call fills the solid angles, so GetSolidAngle can answer true only after GetConvexity. A second
 * type and value pair can be parked and later made current, and the comparison methods match a
 * piece with other seeds. The transversal edge lists, the cached convexity and the limits copies
 * are heap objects that the piece frees.
 */
#include "KyrGMLiveChamferRibbonPortion.h"

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveRibbonEdgeLists.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

KyrGMLiveChamferRibbonPiece::KyrGMLiveChamferRibbonPiece(
    KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& faces, short type,
    double first, double second, const KyrListPtrKyrFace& supports1,
    const KyrListPtrKyrFace& supports2, int logical, const double* chord, bool untwist,
    SignatureType signature)
    : KyrDRepSeed(faces),
      configuration_(configuration),
      supports_{supports1, supports2},
      type_(type),
      first_(first),
      second_(second),
      detection_(logical == 1 ? kLogical : kNotSet),
      chord_(chord ? *chord : -1.0),
      untwist_(untwist),
      signature_(signature) {}

KyrGMLiveChamferRibbonPiece::~KyrGMLiveChamferRibbonPiece() {
  ClearOwned();
  FreeLimits();
}

// The pointers are reset as well as deleted because SetData calls this on a piece that lives on,
// and the destructor will run it again.
void KyrGMLiveChamferRibbonPiece::ClearOwned() {
  delete convexity_;
  convexity_ = nullptr;
  delete transversal1_;
  transversal1_ = nullptr;
  delete transversal2_;
  transversal2_ = nullptr;
}

// The flag makes a second call harmless and is set only by SetDataForGeometricRecognization, the
// one place where the limits are allocated.
void KyrGMLiveChamferRibbonPiece::FreeLimits() {
  if (!ownsLimits_) return;
  for (KyrListPtrKyrCrvLimits* list : {&limits1_, &limits2_, &edgeLimits_}) {
    for (int i = 1; i <= list->Size(); ++i) delete (*list)[i];
    list->RemoveAll();
  }
  ownsLimits_ = false;
}

// The signature, the crossed faces, the surface type and the geometric recognition data keep their
// earlier state. The remembered convexity body also stays, but with the cached value gone the next
// GetConvexity computes anew even for that body.
void KyrGMLiveChamferRibbonPiece::SetData(const KyrListPtrKyrFace& faces, short type,
                                          double first, double second,
                                          const KyrListPtrKyrFace& supports1,
                                          const KyrListPtrKyrFace& supports2, int logical,
                                          const double* chord, bool untwist) {
  SetRep(faces);
  type_ = type;
  first_ = first;
  second_ = second;
  supports_[0] = supports1;
  supports_[1] = supports2;
  chord_ = chord ? *chord : -1.0;
  otherType_ = -1;
  otherFirst_ = -1.0;
  otherSecond_ = -1.0;
  untwist_ = untwist;
  reversible_ = false;
  solidAngles_[0] = solidAngles_[1] = 0.0;
  solidAnglesKnown_ = false;
  active_ = true;
  ClearOwned();
  if (logical == 1) detection_ = kLogical;
}

void KyrGMLiveChamferRibbonPiece::GetParameters(short& type, double& first, double& second) const {
  type = type_;
  first = first_;
  second = second_;
}

void KyrGMLiveChamferRibbonPiece::GetSupports(KyrListPtrKyrFace& supports1,
                                              KyrListPtrKyrFace& supports2) const {
  supports1.RemoveAll();
  supports1.Append(supports_[0]);
  supports2.RemoveAll();
  supports2.Append(supports_[1]);
}

// Only the two lists change places; values, edges, angles and cached convexity stay with their old
// sides. This suits a reversible piece, whose two values read the same from either side.
void KyrGMLiveChamferRibbonPiece::SwapSupports() { std::swap(supports_[0], supports_[1]); }

bool KyrGMLiveChamferRibbonPiece::HasInSupport(int side, KyrFace* face) const {
  if (side < 0 || side > 1) return false;
  return supports_[side].Locate(face) != 0;
}

bool KyrGMLiveChamferRibbonPiece::HasRepAndSupport(KyrFace* face, KyrFace* support) const {
  return HoldsFace(face) && (HasInSupport(0, support) || HasInSupport(1, support));
}

void KyrGMLiveChamferRibbonPiece::SetOtherSolutionData(short type, double first, double second) {
  otherType_ = type;
  otherFirst_ = first;
  otherSecond_ = second;
}

// Needs an earlier SetOtherSolutionData: with nothing parked, the -1 marks would become the
// piece's own type and values.
void KyrGMLiveChamferRibbonPiece::ActivateOtherSolutionData() {
  type_ = otherType_;
  first_ = otherFirst_;
  second_ = otherSecond_;
  otherType_ = -1;
  otherFirst_ = -1.0;
  otherSecond_ = -1.0;
}

void KyrGMLiveChamferRibbonPiece::SetTransversalEdges(const KyrListPtrKyrEdge& edges1,
                                                      const KyrListPtrKyrEdge& edges2) {
  KyrGMLiveRibbonEdgeLists::Replace(transversal1_, transversal2_, edges1, edges2);
}

bool KyrGMLiveChamferRibbonPiece::GetTransversalEdges(KyrListPtrKyrEdge& edges1,
                                                      KyrListPtrKyrEdge& edges2) const {
  return KyrGMLiveRibbonEdgeLists::Read(transversal1_, transversal2_, edges1, edges2);
}

void KyrGMLiveChamferRibbonPiece::AddCrossedFace(KyrFace* face) {
  if (crossedFaces_.Locate(face) == 0) crossedFaces_.Append(face);
}

bool KyrGMLiveChamferRibbonPiece::GetChord(double& chord) const {
  // A missing chord is stored as -1.0, and the output is then left as it was.
  if (chord_ <= -1.0) return false;
  chord = chord_;
  return true;
}

bool KyrGMLiveChamferRibbonPiece::GetSolidAngle(double& angle1, double& angle2) const {
  angle1 = solidAngles_[0];
  angle2 = solidAngles_[1];
  return solidAnglesKnown_;
}

short KyrGMLiveChamferRibbonPiece::GetConvexity(KyrBody* body) {
  const int level = configuration_ ? configuration_->GetOrxLevel("GetConvexity")
                                   : KyrSoftwareConfiguration::GetCurrentLevel();
  // The cached value is a pointer so that a computed 0, undetermined, can be told from nothing
  // computed yet. A change of body drops it; the same body with a value returns at once.
  if (body != convexityBody_) {
    convexityBody_ = body;
    delete convexity_;
    convexity_ = nullptr;
  } else if (convexity_) {
    return *convexity_;
  }
  KyrListPtrKyrFace faces;
  GetRep(faces);
  KyrListPtrKyrFace supports[2] = {supports_[0], supports_[1]};
  short convexity = 0;
  // Below this level no angles are computed, so solidAnglesKnown_ stays false and GetSolidAngle
  // keeps answering false.
  if (level < KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement) {
    convexity = KyrGMLiveChamferUtilities::GetChamferBoneConvexity(configuration_, faces, supports,
                                                                   body);
  } else {
    convexity = KyrGMLiveChamferUtilities::GetChamferBoneConvexityAndAngle(
        configuration_, faces, supports, body, solidAnglesKnown_, solidAngles_[0],
        solidAngles_[1]);
  }
  convexity_ = new short(convexity);
  return convexity;
}

void KyrGMLiveChamferRibbonPiece::SetDataForGeometricRecognization(
    const KyrListPtrKyrPCurve& pcurves1, const KyrListPtrKyrCrvLimits& limits1,
    const KyrListPtrKyrPCurve& pcurves2, const KyrListPtrKyrCrvLimits& limits2,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& edgeLimits,
    const KyrListPtrKyrEdge& edges, bool healed) {
  pcurves1_ = pcurves1;
  pcurves2_ = pcurves2;
  edgeCurves_ = edgeCurves;
  edges_ = edges;
  const KyrListPtrKyrCrvLimits* sources[3] = {&limits1, &limits2, &edgeLimits};
  KyrListPtrKyrCrvLimits* targets[3] = {&limits1_, &limits2_, &edgeLimits_};
  // The copies are appended while the curve and edge lists above are replaced. A second call would
  // therefore mix old limits with new curves, which is why a piece gets this data once.
  for (int k = 0; k < 3; ++k) {
    for (int i = 1; i <= sources[k]->Size(); ++i) {
      const KyrCrvLimits* limits = (*sources[k])[i];
      if (!limits) continue;
      KyrCrvParam low, high;
      limits->GetExtremities(low, high);
      targets[k]->Append(new KyrCrvLimits(low, high));
    }
  }
  ownsLimits_ = true;
  healed_ = healed;
}

// The limits entries handed out are the piece's own objects, so a caller must neither delete them
// nor use them after the piece is gone.
void KyrGMLiveChamferRibbonPiece::GetDataForGeometricRecognization(
    KyrListPtrKyrPCurve& pcurves1, KyrListPtrKyrCrvLimits& limits1, KyrListPtrKyrPCurve& pcurves2,
    KyrListPtrKyrCrvLimits& limits2, KyrListPtrKyrEdgeCurve& edgeCurves,
    KyrListPtrKyrCrvLimits& edgeLimits, KyrListPtrKyrEdge& edges, bool& healed) const {
  pcurves1 = pcurves1_;
  limits1 = limits1_;
  pcurves2 = pcurves2_;
  limits2 = limits2_;
  edgeCurves = edgeCurves_;
  edgeLimits = edgeLimits_;
  edges = edges_;
  healed = healed_;
}

bool KyrGMLiveChamferRibbonPiece::HasSameParamsAs(KyrDRepSeed* seed, double tolerance) const {
  KyrGMLiveChamferRibbonPiece* other = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
  if (!other || other->type_ != type_) return false;
  // The comparison is strict, so a tolerance of 0 rejects even equal values. The one tolerance
  // serves lengths and, for the angled types, degrees: with 0.001, angles of 45.0 and 45.0005
  // match.
  return std::fabs(other->first_ - first_) < tolerance &&
         std::fabs(other->second_ - second_) < tolerance;
}

bool KyrGMLiveChamferRibbonPiece::HasSameOtherParamsAs(KyrDRepSeed* seed, double tolerance) const {
  KyrGMLiveChamferRibbonPiece* other = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
  // The parked values of this piece are compared with the current values of the other; a piece
  // with nothing parked, or a logical one, cannot match.
  if (!other || otherType_ == -1 || detection_ == kLogical || other->type_ != otherType_) {
    return false;
  }
  return std::fabs(other->first_ - otherFirst_) < tolerance &&
         std::fabs(other->second_ - otherSecond_) < tolerance;
}

bool KyrGMLiveChamferRibbonPiece::HasSameTypenGeometryAs(KyrDRepSeed* seed, double tolerance,
                                                         bool& same) const {
  same = false;
  KyrGMLiveChamferRibbonPiece* other = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
  if (!other) return true;
  if (other->type_ != type_ || !HasSameRepAs(other)) return false;
  // Both sides are joined before comparing, so the side of a support does not matter: {A},{B}
  // against {B},{A} gives common 2 with both sizes 2, a match.
  KyrListPtrKyrFace mine = supports_[0], theirs = other->supports_[0];
  mine.Append(supports_[1]);
  theirs.Append(other->supports_[1]);
  int common = 0;
  for (int i = 1; i <= mine.Size(); ++i) {
    if (theirs.Locate(mine[i]) != 0) ++common;
  }
  // With a first value of 3.0 and a tolerance of 0.001, another piece at 5.0 sets same and one at
  // 3.0 does not. The return value is true in both cases, so callers must look at both results.
  if (common > 0 && common == mine.Size() && common == theirs.Size() &&
      std::fabs(other->first_) >= std::fabs(first_ + tolerance)) {
    same = true;
  }
  return true;
}
