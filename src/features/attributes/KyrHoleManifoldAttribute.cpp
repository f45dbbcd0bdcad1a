/*
 * Describes a drilled hole on top of the extrusion attribute: its type, diameters, cone angles,
 * bottom shape, axis and added depth. Dimensions are derived on demand rather than stored, either
 * from declarative manifolds or by analysing faces, and ReadsFaces picks the route from the
 * configuration's level. GetRadius and GetSteppedDiameters supply the per-type getters, which Dump
 * and IsEquivalentTo call according to the hole type. A cylindrical-utilities companion, owned by
 * the attribute, answers axis, length and conical-diameter questions. The added depth is the one
 * measured value that is cached. Angles are in radians, and lists count from 1.
 */
#include "KyrHoleManifoldAttribute.h"

#include <cmath>

#include "KyrBoneChamfer.h"
#include "KyrAskUtilities.h"
#include "KyrCellManifoldHoleNavigator.h"
#include "KyrCylindricalExtrusionUtilities.h"
#include "KyrError.h"
#include "KyrExtrusionImageLists.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrFeatureImages.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrPlane.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrFeaturePortion.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"

// The first argument secures the parent kind before this one, so registration does not depend on
// the order in which source files are initialised.
KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrHoleManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrHoleManifoldAttribute";
// Callers in this code test status values against 0, so what matters here is that the value is not
// 0.
constexpr long kFailure = 0x80004005L;
constexpr double kPi = 3.14159265358979323846;

// The opening angle of a cone whose analysed cone angle is `a`.
double OpeningAngle(double a) { return 2.0 * (kPi / 2.0 - a); }

// The distinct declarative manifolds of the cell manifolds, in their order.
KyrListPtrKyrDeclarativeManifold DeclarativesOf(const KyrListPtrKyrCellManifold& manifolds) {
  // Several cell manifolds can come from one declarative manifold, so this list may be shorter
  // than the input; code that looks for two radii relies on that.
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrGMTessformUtilities::GetDeclManifolds(manifolds, declaratives);
  return declaratives;
}

// The radius of a cylinder manifold; 0 after a report for any other manifold.
double CylinderRadius(KyrDeclarativeManifold* declarative) {
  KyrCylinderManifold* cylinder = declarative ? declarative->GetAsCylinderManifold() : nullptr;
  if (!cylinder) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return cylinder->GetRadius();
}

// The radius when `face` analyses as a cylinder.
bool CylindricalRadius(KyrSoftwareConfiguration* configuration, KyrFace* face, double& radius) {
  // The analyser answers 0 for a match, hence the comparison. The radius is meaningful to the
  // caller after a true result.
  KyrFaceAnalyzerImpl analyzer(configuration, face, 1, nullptr);
  KyrMathPoint point;
  KyrMathVector axis;
  return analyzer.IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) == 0;
}

// The cone angle when `face` analyses as a cone.
bool ConeAngle(KyrSoftwareConfiguration* configuration, KyrFace* face, double& angle) {
  // The angle delivered here is the analysed cone angle, not the opening angle; callers pass it
  // through OpeningAngle before handing it out.
  KyrFaceAnalyzerImpl analyzer(configuration, face, 1, nullptr);
  KyrMathPoint apex;
  KyrMathVector axis;
  return analyzer.IsConical(apex, axis, angle, nullptr, nullptr, nullptr, nullptr) == 0;
}

// Whether the two lists share at least one cell manifold.
bool Meet(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second) {
  // Locate gives a position counted from 1, so a value above 0 means the manifold was found. Null
  // entries are skipped, and an empty list meets nothing.
  for (KyrCellManifold* manifold : first)
    if (manifold && second.Locate(manifold) > 0) return true;
  return false;
}

// A face reached through two manifolds is kept once, so the length measure in LengthAlong receives
// it a single time.
KyrListPtrKyrFace DistinctFacesOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  faces.RemoveDuplicates();
  return faces;
}
}  // namespace

// The companion is created after the extrusion part because it takes configuration_, a member
// which that part has set by then. It receives `this` while the hole is still under construction.
KyrHoleManifoldAttribute::KyrHoleManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrCellManifold& extrusions, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& ends, const KyrListPtrKyrCellManifold& exits, KyrHoleType type)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName),
      cylindricalUtilities_(new KyrCylindricalExtrusionUtilities(configuration_, this)),
      holeType_(type) {}

KyrHoleManifoldAttribute::KyrHoleManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                                   const KyrMathVector& direction,
                                                   const KyrListPtrKyrFace& extrusions,
                                                   const KyrListPtrKyrFace& supports,
                                                   const KyrListPtrKyrFace& ends,
                                                   const KyrListPtrKyrFace& exits, KyrHoleType type)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName),
      cylindricalUtilities_(new KyrCylindricalExtrusionUtilities(configuration_, this)),
      holeType_(type) {}

// This form also takes ready prototypes and the dress-ups of supports and ends.
// CreateImageThroughJournal uses it, since an image must keep those lists apart.
KyrHoleManifoldAttribute::KyrHoleManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits,
    KyrHoleType type)
    : KyrExtrusionManifoldAttribute(configuration, direction, prototypes, supports, supportDressUps,
                                    ends, endDressUps, exits, kName),
      cylindricalUtilities_(new KyrCylindricalExtrusionUtilities(configuration_, this)),
      holeType_(type) {}

// The hole type is not given here: Clone copies it afterwards, and UnStream reads it from stream
// version 6 on.
KyrHoleManifoldAttribute::KyrHoleManifoldAttribute()
    : KyrExtrusionManifoldAttribute(kName),
      cylindricalUtilities_(new KyrCylindricalExtrusionUtilities(configuration_, this)) {}

// The companion was given a pointer to this attribute, so it goes first, while the extrusion part
// still exists; base destructors run after this body.
KyrHoleManifoldAttribute::~KyrHoleManifoldAttribute() {
  delete cylindricalUtilities_;
  cylindricalUtilities_ = nullptr;
  intermediateFaces_.RemoveAll();
}

const KyrOrxAttrId& KyrHoleManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrHoleManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

// The extrusion data comes first, then a block of its own from stream version 3 on. The type was
// added to that block at version 6, so versions 3 to 5 hold just the face list. Any change here
// needs the same change in UnStream.
void KyrHoleManifoldAttribute::Stream(KyrOrxStream& stream) const {
  KyrExtrusionManifoldAttribute::Stream(stream);
  if (streamVersion_ < 3) return;
  stream.OpenWriteStreamHeader(1);
  if (streamVersion_ >= 6) stream.WriteShort(static_cast<short>(holeType_), "");
  // The list is written empty but keeps its place in the block, because UnStream reads a face list
  // there. Faces set through SetIntermediateFaces are therefore not carried by the stream.
  StreamFaceList(stream, KyrListPtrKyrFace());
  stream.CloseWriteStreamHeader();
}

// Reads back in the order Stream wrote. The extrusion part must come first, because the tests
// below depend on streamVersion_. Below version 3 there is no block to open, and for versions 3 to
// 5 the hole type keeps the value it had.
void KyrHoleManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrExtrusionManifoldAttribute::UnStream(stream);
  if (streamVersion_ < 3) return;
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  if (streamVersion_ >= 6) {
    // The type travels as a short, so it is read into one and then converted; the value is not
    // checked against the known types here, which is why Dump tests the range.
    short type = 0;
    stream.ReadShort(type, "");
    holeType_ = static_cast<KyrHoleType>(type);
  }
  UnStreamFaceList(stream, intermediateFaces_);
  stream.CloseReadStreamHeader(mark);
}

KyrManifoldAttribute* KyrHoleManifoldAttribute::Clone(KyrCloneManager& manager) {
  auto* clone = new KyrHoleManifoldAttribute;
  if (!clone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  clone->holeType_ = holeType_;
  // The cached depth and its flag are copied together: a clone of a measured hole answers
  // GetAdditionalDepth without measuring again.
  clone->additionalDepth_ = additionalDepth_;
  clone->additionalDepthComputed_ = additionalDepthComputed_;
  // The faces go through the clone manager so that the clone refers to the cloned faces and not to
  // those of the source.
  clone->intermediateFaces_ = KyrFeatureImages::CloneFaces(manager, intermediateFaces_);
  CloneDataOrRelease(manager, *clone);
  return clone;
}

long KyrHoleManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& result) {
  // The two group arguments play no part: the journal taken from the manager is enough to find the
  // images.
  result = CreateImageThroughJournal(JournalOf(manager));
  return 0;
}

KyrHoleManifoldAttribute* KyrHoleManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  KyrExtrusionImageLists images;
  // Fills the six lists with the images of this attribute's prototypes, supports, dress-ups, ends
  // and exits. The new hole keeps the configuration, direction and type, but gets neither the
  // cached depth nor the stored intermediate faces, so its depth is measured on the image's own
  // geometry.
  ImageThroughJournal(journal, images.prototypes, images.supports, images.supportDressUps,
                      images.ends, images.endDressUps, images.exits);
  return images.Adopt(
      new KyrHoleManifoldAttribute(configuration_, direction_, images.prototypes, images.supports,
                                   images.supportDressUps, images.ends, images.endDressUps,
                                   images.exits, holeType_),
      __FILE__, __LINE__);
}

// The stored list is a fallback: GetIntermediateFaces consults it when the attribute has no
// prototypes.
void KyrHoleManifoldAttribute::SetIntermediateFaces(const KyrListPtrKyrFace& faces) {
  intermediateFaces_ = faces;
}

// Collects the faces between the steps of the hole. With prototypes, they come from both
// transition sides of the first prototype and the stored list is ignored. Without prototypes, the
// stored list is given. The caller's previous content is dropped in either case.
void KyrHoleManifoldAttribute::GetIntermediateFaces(KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  if (prototypes_.Size() > 0) {
    KyrPrototypeExtrusion* first = prototypes_[1];
    if (!first) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      KyrListPtrKyrCellManifold transitions;
      KyrListPtrKyrFace own;
      first->GetTransitionManifolds1(transitions);
      KyrFeatureImages::FacesOf(transitions, own);
      faces.Append(own);
      first->GetTransitionManifolds2(transitions);
      KyrFeatureImages::FacesOf(transitions, own);
      faces.Append(own);
    }
  } else {
    faces.Append(intermediateFaces_);
  }
  // From stream version 11 the sink of a countersunk hole counts as intermediate, so its support
  // dress-up faces are added behind the others. The order matters, because the angle getters
  // analyse the first face of this list.
  if (streamVersion_ >= 11 && holeType_ == CounterSink) {
    KyrListPtrKyrFace own;
    KyrFeatureImages::FacesOf(supportDressUps_, own);
    faces.Append(own);
  }
}

// Gives twice the radius and turns a modelling error into a failure status. The output is cleared
// first, so a hole of another type or a failed reading leaves 0.
long KyrHoleManifoldAttribute::GetSimpleHoleParameters(double& diameter) {
  diameter = 0.0;
  if (holeType_ != Simple) return kFailure;
  try {
    diameter = 2.0 * GetRadius();
  } catch (KyrError& error) {
    // A not-yet-built error has to reach the caller. Other errors are flushed and become a status.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailure;
  }
  return 0;
}

// Chooses the route for the dimension getters: true means analysing faces, false means asking
// declarative manifolds where there are some. Without a configuration the current level decides.
bool KyrHoleManifoldAttribute::ReadsFaces() const {
  const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  return level >= KyrOrxVersionLevel_HoleRecog_GetRadiusNoThrow;
}

// The radius comes from the first extrusion manifold or the first extrusion face, so for a stepped
// hole it is the radius of whichever step is listed first. A result of 0 goes with a report and
// means that no cylinder was found.
double KyrHoleManifoldAttribute::GetRadius() {
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  if (!ReadsFaces() && extruded.Size() > 0) {
    const KyrListPtrKyrDeclarativeManifold declaratives = DeclarativesOf(extruded);
    double radius = 0.0;
    if (declaratives.Size() > 0) {
      KyrDeclarativeManifold* first = declaratives[1];
      if (!first)
        KyrOrxnull(__FILE__, __LINE__);
      else
        radius = CylinderRadius(first);
    }
    // On the manifold route a zero radius is reported and returned as it is; the face route below
    // is not tried as a second chance.
    if (radius > 0.0) return radius;
    KyrOrxnull(__FILE__, __LINE__);
    return radius;
  }
  // This route serves newer levels, and also older ones when the attribute has no extrusion
  // manifolds.
  KyrListPtrKyrFace faces;
  GetExtrFaces(faces);
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  if (!first || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  double radius = 0.0;
  if (CylindricalRadius(configuration_, first, radius)) return radius;
  KyrOrxnull(__FILE__, __LINE__);
  return 0.0;
}

// Reads the two values independently: the diameter from the companion and the angle from the first
// extrusion face. A failed diameter is remembered in the status while the angle is still worked
// out; a face that is no cone ends the call with failure and an angle of 0.
long KyrHoleManifoldAttribute::GetTaperedHoleParameters(double& diameter, double& angle) {
  diameter = angle = 0.0;
  if (holeType_ != Tapered) return kFailure;
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  if (extruded.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  long status = 0;
  try {
    double smallest = 0.0, largest = 0.0;
    if (!cylindricalUtilities_)
      KyrOrxnull(__FILE__, __LINE__);
    else
      cylindricalUtilities_->GetConicalDiameters(smallest, largest);
    // The small end of the taper is the hole's diameter; the large end is dropped.
    diameter = smallest;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    status = kFailure;
  }
  if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace faces;
  GetExtrFaces(faces);
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  double a = 0.0;
  if (!first || !ConeAngle(configuration_, first, a)) return kFailure;
  // With an analysed angle of 60 degrees (pi/3) the opening is 2 * (90 - 60) = 60 degrees; with 45
  // it is 90.
  angle = OpeningAngle(a);
  return status;
}

// The diameter comes from GetRadius and the angle from the sink. The sink is read either from the
// first intermediate face or from the declarative manifolds of the support dress-ups, which may be
// a cone or a chamfer.
long KyrHoleManifoldAttribute::GetCountersunkHoleParameters(double& primaryDiameter,
                                                            double& countersinkAngle) {
  primaryDiameter = countersinkAngle = 0.0;
  if (holeType_ != CounterSink) return kFailure;
  // Unlike GetSimpleHoleParameters, no handler surrounds this call, so an error thrown while the
  // radius is read goes straight to the caller.
  primaryDiameter = 2.0 * GetRadius();
  if (supportDressUps_.Size() == 0 || ReadsFaces()) {
    KyrListPtrKyrFace faces;
    GetIntermediateFaces(faces);
    KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
    // The diameter is already filled in when the call fails here or below, so the status has to be
    // checked before both values are used.
    if (!first) return kFailure;
    if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
    double a = 0.0;
    if (!ConeAngle(configuration_, first, a)) return kFailure;
    countersinkAngle = OpeningAngle(a);
    return 0;
  }
  const KyrListPtrKyrDeclarativeManifold declaratives = DeclarativesOf(supportDressUps_);
  if (declaratives.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  bool found = false;
  double a = 0.0;
  // The first manifold that yields an angle ends the search. Null entries, other kinds of manifold
  // and chamfers that do not touch the hole wall are reported and passed over.
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // A cone manifold gives its angle in the same convention as a face analysis, so it needs no
    // conversion before OpeningAngle.
    if (KyrConeManifold* cone = declarative->GetAsConeManifold()) {
      a = cone->GetAngle();
      found = true;
      break;
    }
    KyrBoneChamfer* chamfer = declarative->GetAsBoneChamfer();
    if (!chamfer) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    double c1 = 0.0, c2 = 0.0;
    // The meaning of the two values depends on the chamfer type: a distance and an angle in
    // degrees for the first type below, two distances for the second.
    chamfer->GetValues(c1, c2);
    KyrListPtrKyrCellManifold s1, s2;
    chamfer->GetContexts(s1, s2);
    if (s1.Size() == 0 || s2.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
    if (extruded.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
    const int type = chamfer->GetChamferType();
    if (type == KyrLiveTypeChamferd1a1) {
      // The angle lies between the chamfer and its first support: from the wall when the first
      // support is the hole's, from the plane around it otherwise; the cone angle is read from
      // the plane, as the two distances give it (arctan of the wall's distance over the plane's).
      const double c2Radians = c2 * kPi / 180.0;
      // With c2 = 30 and the wall as first support, a is 60 degrees and the opening 60. With the
      // wall as second support, a is 30 and the opening 120.
      if (Meet(s1, extruded)) {
        a = kPi / 2.0 - c2Radians;
      } else if (Meet(s2, extruded)) {
        a = c2Radians;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
    } else if (type == KyrLiveTypeChamferd1d2) {
      if (c1 == 0.0 || c2 == 0.0) KyrOrxnull(__FILE__, __LINE__);
      // A zero value gives a right or a null angle rather than a division by zero.
      if (Meet(s1, extruded)) {
        a = std::atan2(std::fabs(c1), std::fabs(c2));
      } else if (Meet(s2, extruded)) {
        a = std::atan2(std::fabs(c2), std::fabs(c1));
      } else {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
    } else {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    found = true;
    break;
  }
  if (!found) KyrOrxnull(__FILE__, __LINE__);
  countersinkAngle = OpeningAngle(a);
  return 0;
}

// Finds the two step radii and delivers the smaller diameter as primary, whatever order the steps
// are listed in. `reportOnlyZero` decides what a missing radius does on the manifold route: a
// report and a result when set, a failure otherwise. The face route ignores the flag and fails.
long KyrHoleManifoldAttribute::GetSteppedDiameters(double& primary, double& second,
                                                   bool reportOnlyZero) {
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  if (!ReadsFaces() && extruded.Size() > 0) {
    KyrGeoFactory* factory = GetFactory();
    const double t = (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
    const KyrListPtrKyrDeclarativeManifold declaratives = DeclarativesOf(extruded);
    if (declaratives.Size() < 2) KyrOrxnull(__FILE__, __LINE__);
    double r1 = 0.0, r2 = 0.0;
    for (KyrDeclarativeManifold* declarative : declaratives) {
      if (!declarative) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      const double radius = CylinderRadius(declarative);
      // A zero r1 stands for "no radius yet", so a manifold that is no cylinder, which reads as 0,
      // does not use up the first place. The next manifold after a valid first one fills r2 and
      // stops the loop.
      if (r1 == 0.0) {
        r1 = radius;
        continue;
      }
      r2 = radius;
      break;
    }
    // Two steps with equal radii are reported, yet the diameters are still delivered.
    if (r1 != 0.0 && KyrGMTessformMathUtilities::AreSameAngle(r1, r2, nullptr, &t))
      KyrOrxnull(__FILE__, __LINE__);
    if (r1 == 0.0 || r2 == 0.0) {
      if (!reportOnlyZero) return kFailure;
      KyrOrxnull(__FILE__, __LINE__);
    }
    // Radii 6 and 4 give a primary diameter of 8 and a second one of 12.
    primary = 2.0 * std::fmin(r1, r2);
    second = 2.0 * std::fmax(r1, r2);
    return 0;
  }
  KyrListPtrKyrFace faces;
  GetExtrFaces(faces);
  if (faces.Size() < 2) return kFailure;
  double r1 = 0.0, r2 = 0.0;
  // The first face fixes one step; faces without a common edge with it give the other, and the
  // last of them decides r2. Two half cylinders of radius 4 that share an edge, followed by one of
  // radius 7, give r1 = 4, skip the second half, then r2 = 7: diameters 8 and 14.
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (!face) return kFailure;
    if (i > 1) {
      // A face that touches the first lies on the same step.
      KyrListPtrKyrCell common;
      KyrPersistentUtilities::GetCommonEdges(faces[1], face, common);
      if (common.Size() > 0) continue;
    }
    if (!configuration_) return kFailure;
    double radius = 0.0;
    // A face that is neither joined to the first nor cylindrical makes the whole reading fail.
    if (!CylindricalRadius(configuration_, face, radius)) return kFailure;
    if (i == 1)
      r1 = radius;
    else
      r2 = radius;
  }
  if (r1 == 0.0 || r2 == 0.0) return kFailure;
  primary = 2.0 * std::fmin(r1, r2);
  second = 2.0 * std::fmax(r1, r2);
  return 0;
}

long KyrHoleManifoldAttribute::GetCounterboredHoleParameters(double& primaryDiameter,
                                                             double& counterboreDiameter) {
  primaryDiameter = counterboreDiameter = 0.0;
  // A hole of another type is only reported: the diameters are still computed.
  if (holeType_ != CounterBored) KyrOrxnull(__FILE__, __LINE__);
  // The flag is off, so a missing step radius on the manifold route becomes a failure status
  // instead of a zero diameter.
  return GetSteppedDiameters(primaryDiameter, counterboreDiameter, false);
}

// Takes both diameters from GetSteppedDiameters and the angle from the cone between the steps.
// That cone is read from the first intermediate face or, on the manifold route, from the
// transition manifolds. The diameters stay filled in when the angle fails.
long KyrHoleManifoldAttribute::GetCounterdrilledHoleParameters(double& primaryDiameter,
                                                               double& counterdrillDiameter,
                                                               double& angle) {
  primaryDiameter = counterdrillDiameter = angle = 0.0;
  if (holeType_ != CounterDrilled) return kFailure;
  if (GetSteppedDiameters(primaryDiameter, counterdrillDiameter, true) != 0) return kFailure;
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  double a = 0.0;
  if (extruded.Size() == 0 || ReadsFaces()) {
    KyrListPtrKyrFace faces;
    GetIntermediateFaces(faces);
    if (faces.Size() == 0) return kFailure;
    KyrFace* first = faces[1];
    if (!first) KyrOrxnull(__FILE__, __LINE__);
    if (!configuration_) return kFailure;
    if (!first || !ConeAngle(configuration_, first, a)) return kFailure;
  } else {
    KyrListPtrKyrCellManifold transitions;
    GetTransitionManifolds(transitions);
    if (transitions.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
    bool found = false;
    // The loop has no early exit, so with several cones among the transitions the last one gives
    // the angle. Anything that is no cone is reported and skipped.
    for (KyrDeclarativeManifold* declarative : DeclarativesOf(transitions)) {
      KyrConeManifold* cone = declarative ? declarative->GetAsConeManifold() : nullptr;
      if (!cone) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      a = cone->GetAngle();
      found = true;
    }
    if (!found) KyrOrxnull(__FILE__, __LINE__);
  }
  angle = OpeningAngle(a);
  return 0;
}

// Pieces are appended in the order support dress-ups, prototypes, end dress-ups, ends; empty
// groups add nothing. The caller's list is extended, not cleared.
long KyrHoleManifoldAttribute::GetHoleSignature(KyrListValKyrFeaturePiece& pieces,
                                                const KyrLiveBody& liveBody) {
  // The piece builder takes a pointer to a non-const body, so the const of the argument is removed
  // here.
  auto* live = const_cast<KyrLiveBody*>(&liveBody);
  KyrFeaturePiece piece;
  if (supportDressUps_.Size() > 0) {
    // Duplicates are removed from a copy, which leaves the attribute's own list as it was.
    KyrListPtrKyrCellManifold distinct = supportDressUps_;
    distinct.RemoveDuplicates();
    if (GetFeaturePiece(distinct, live, piece)) pieces.Append(piece);
  }
  if (prototypes_.Size() > 0) {
    KyrListPtrKyrPrototypeExtrusion distinct = prototypes_;
    distinct.RemoveDuplicates();
    GetFeaturePiece(distinct, live, pieces);
  }
  if (endDressUps_.Size() > 0 && GetFeaturePiece(endDressUps_, live, piece)) pieces.Append(piece);
  if (ends_.Size() > 0 && GetFeaturePiece(ends_, live, piece)) pieces.Append(piece);
  return 0;
}

// Classifies the bottom of the hole by its first end. The type starts as unknown and the angle as
// 0, so an end of another shape leaves both that way; the tip angle is set for a conical bottom
// alone.
void KyrHoleManifoldAttribute::GetClogType(KyrHoleClogType& type, double& tipAngle) {
  type = ClogUnknown;
  tipAngle = 0.0;
  const bool readsFaces = ReadsFaces();
  if (ends_.Size() == 0 || readsFaces) {
    KyrListPtrKyrFace ends;
    GetEnds(ends);
    // A hole without end faces has no bottom to classify, and this is the one place where that
    // answer is given.
    if (ends.Size() == 0) {
      type = ClogLess;
      return;
    }
    KyrFace* bottom = ends[1];
    if (!bottom || !configuration_) KyrOrxnull(__FILE__, __LINE__);
    KyrFaceAnalyzerImpl analyzer(configuration_, bottom, 1, nullptr);
    KyrMathPoint point;
    KyrMathVector axis;
    double a = 0.0;
    // The shapes are tried one after the other and the first match decides. The spherical test
    // depends on the level: on an older level that came here for lack of end manifolds, a
    // spherical bottom stays unknown.
    if (analyzer.IsPlanar() == 0) {
      type = Flat;
    } else if (analyzer.IsConical(point, axis, a, nullptr, nullptr, nullptr, nullptr) == 0) {
      type = Conical;
      tipAngle = OpeningAngle(a);
    } else if (readsFaces && analyzer.IsSpherical() == 0) {
      type = Spherical;
    }
    return;
  }
  // Reached on older levels with end manifolds. The manifold kind replaces the face analysis, and
  // a spherical bottom is recognised here.
  const KyrListPtrKyrDeclarativeManifold declaratives = DeclarativesOf(ends_);
  KyrDeclarativeManifold* first = declaratives.Size() > 0 ? declaratives[1] : nullptr;
  if (!first) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (first->GetAsPlaneManifold()) {
    type = Flat;
  } else if (KyrConeManifold* cone = first->GetAsConeManifold()) {
    type = Conical;
    tipAngle = OpeningAngle(cone->GetAngle());
  } else if (first->GetAsSphereManifold()) {
    type = Spherical;
  }
}

void KyrHoleManifoldAttribute::GetAxis(KyrMathLine& axis, bool& ambiguous) {
  // The axis is ambiguous when neither the type nor an end marks one side of the hole: a simple
  // hole with no ends is ambiguous, the same hole with an end is not, and a counterbored one is
  // not either way.
  ambiguous = !(holeType_ == CounterBored || holeType_ == CounterSink ||
                holeType_ == CounterDrilled || ends_.Size() != 0);
  KyrAskUtilities(cylindricalUtilities_, __FILE__, __LINE__,
                  [&](auto& utilities) { axis = utilities.GetRawAxis(); });
}

double KyrHoleManifoldAttribute::GetMaxDiameter() {
  return KyrAskUtilities(cylindricalUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetDiameter(true); });
}
double KyrHoleManifoldAttribute::GetMinDiameter() {
  return KyrAskUtilities(cylindricalUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetDiameter(false); });
}
double KyrHoleManifoldAttribute::GetDepth() {
  return KyrAskUtilities(cylindricalUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetLength(); });
}
void KyrHoleManifoldAttribute::GetConeDiameter(double& smallest, double& largest) {
  KyrAskUtilities(cylindricalUtilities_, __FILE__, __LINE__,
                  [&](auto& utilities) { utilities.GetConicalDiameters(smallest, largest); });
}
void KyrHoleManifoldAttribute::IsConicalFace(const KyrListPtrKyrFace& faces, bool& conical) {
  conical = false;
  // The first face stands for the whole list; later faces are not looked at. An empty list is
  // reported and answers false.
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  if (!first || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrFaceAnalyzerImpl analyzer(configuration_, first, 1, nullptr);
  conical = analyzer.IsConical() == 0;
}

// Measures the depth that belongs to the hole's type and keeps it. Later calls return the stored
// value, and nothing in this code clears the flag, so a change of the geometry after the first
// call does not show. Types without a case leave the stored depth as it is.
double KyrHoleManifoldAttribute::GetAdditionalDepth() {
  if (additionalDepthComputed_) return additionalDepth_;
  KyrMathLine axis;
  switch (holeType_) {
    case CounterBored:
    case CounterDrilled:
      if (cylindricalUtilities_) axis = cylindricalUtilities_->GetRawAxis();
      CalculateAdditionalDepthForBoredAndDrilled(axis);
      break;
    case CounterSink:
      if (cylindricalUtilities_) axis = cylindricalUtilities_->GetRawAxis();
      CalculateAdditionalDepthForCounterSunkHole(axis);
      break;
    case Tapered:
      if (cylindricalUtilities_) axis = cylindricalUtilities_->GetRawAxis();
      CalculateDepthForTaperedHole(axis);
      break;
    default:
      break;
  }
  // Set after the measurement, so an error thrown on the way leaves the flag down and the next
  // call measures again.
  additionalDepthComputed_ = true;
  return additionalDepth_;
}

// Common measure behind the three depth calculations; they differ in the faces they pass. An empty
// list, or one with a null first face, is reported and counts as length 0.
double KyrHoleManifoldAttribute::LengthAlong(const KyrListPtrKyrFace& faces,
                                             const KyrMathLine& axis) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  if (faces.Size() == 0 || !faces[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  // The measure gives the length of the faces along the axis (from the point where they start).
  KyrMathPoint start;
  return KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(factory, GetConfig(), faces,
                                                                     axis, start);
}

// Splits the extrusion faces into two groups by radius and measures the wider one, which is the
// bore or the counterdrill.
void KyrHoleManifoldAttribute::CalculateAdditionalDepthForBoredAndDrilled(const KyrMathLine& axis) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  const double t = (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  const KyrListPtrKyrDeclarativeManifold declaratives = DeclarativesOf(extruded);
  if (declaratives.Size() < 2) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace groupA, groupB;
  double rA = 0.0, rB = 0.0;
  for (int i = 1; i <= declaratives.Size(); ++i) {
    KyrDeclarativeManifold* declarative = declaratives[i];
    KyrListPtrKyrFace faces;
    if (declarative) KyrGMTessformUtilities::GetFaces(*declarative, faces);
    const double radius = CylinderRadius(declarative);
    // The first manifold sets the reference radius. Those equal to it within the tolerance join
    // group A and the rest go to group B, so a step made of several manifolds is measured as a
    // whole.
    if (i == 1) {
      rA = radius;
      groupA.Append(faces);
    } else if (KyrGMTessformMathUtilities::AreSameAngle(radius, rA, nullptr, &t)) {
      groupA.Append(faces);
    } else {
      rB = radius;
      groupB.Append(faces);
    }
  }
  if (rA == 0.0 || rB == 0.0) KyrOrxnull(__FILE__, __LINE__);
  // With radii 4 and then 7, group B is measured; with 7 and then 4, group A. If no second radius
  // turned up, rB is 0 and group A is taken.
  additionalDepth_ = LengthAlong(rB > rA ? groupB : groupA, axis);
}

void KyrHoleManifoldAttribute::CalculateAdditionalDepthForCounterSunkHole(const KyrMathLine& axis) {
  // The sink lies in the support dress-ups, so their extent along the axis is the added depth.
  additionalDepth_ = LengthAlong(DistinctFacesOf(supportDressUps_), axis);
}

void KyrHoleManifoldAttribute::CalculateDepthForTaperedHole(const KyrMathLine& axis) {
  KyrListPtrKyrCellManifold extruded;
  GetExtrManifolds(extruded);
  // A taper has no separate step, so the distinct faces of the whole extrusion are measured.
  additionalDepth_ = LengthAlong(DistinctFacesOf(extruded), axis);
}

void KyrHoleManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  // The names are picked by the numeric value of the type, so this table must follow the order of
  // KyrHoleType. The range test below keeps a value outside the enumeration from indexing it.
  static const char* const kTypes[] = {"Unknown",        "Simple",  "CounterBored", "CounterSink",
                                       "CounterDrilled", "General", "Tapered"};
  if (holeType_ >= Unknown && holeType_ <= Tapered)
    out << "\n      Hole Type: " << kTypes[holeType_];
  else
    out << "\n      Hole Type: UNDEFINED";
  // The getters are not const, so the const is removed to call them. Their status is not looked at
  // here: values that could not be read are printed as the getters left them.
  auto& self = const_cast<KyrHoleManifoldAttribute&>(*this);
  double a = 0.0, b = 0.0, c = 0.0;
  // Factor from radians to degrees: pi/2 prints as 90.
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  switch (holeType_) {
    case Simple:
      self.GetSimpleHoleParameters(a);
      out << "\n      Diameter: " << a;
      break;
    case Tapered:
      self.GetTaperedHoleParameters(a, b);
      out << "\n      Diameter: " << a << ", Tapered Angle: " << b;
      break;
    case CounterBored:
      self.GetCounterboredHoleParameters(a, b);
      out << "\n      Primary Diameter: " << a << ", Counterbore Diameter: " << b;
      break;
    case CounterSink:
      self.GetCountersunkHoleParameters(a, b);
      out << "\n      Primary Diameter: " << a << ", Countersink Angle: " << b * kDegrees << " deg";
      break;
    case CounterDrilled:
      self.GetCounterdrilledHoleParameters(a, b, c);
      out << "\n      Primary Diameter: " << a << ", Counterdrill Diameter=" << b
          << ", Counterdrill Angle=" << c * kDegrees << " deg";
      break;
    case General:
      out << "\n      Min Diameter: " << self.GetMinDiameter()
          << ", Max Diameter=" << self.GetMaxDiameter();
      break;
    default:
      break;
  }
  KyrHoleClogType clog = ClogUnknown;
  double tip = 0.0;
  // The bottom is worked out for every hole type, independently of the dimensions above.
  self.GetClogType(clog, tip);
  switch (clog) {
    case ClogUnknown:
      out << "\n      Clog Type: Unknown";
      break;
    case ClogLess:
      out << "\n      Clog Type: Clog-less";
      break;
    case Flat:
      out << "\n      Clog Type: Flat";
      break;
    case Conical:
      out << "\n      Clog Type: Conical"
          << "\n      Tip Angle: " << tip * kDegrees << " deg"
          << "\n";
      break;
    case Spherical:
      out << "\n      Clog Type: Spherical";
      break;
  }
}

// Compares two holes from coarse to fine: the extrusion part, the type, the dimensions of that
// type, the intermediate faces and last the bottom. The first difference ends the comparison;
// those found by the checks written here are also explained on the output.
bool KyrHoleManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& otherAttribute,
                                              KyrGeoFactory* factoryArgument) {
  if (!KyrExtrusionManifoldAttribute::IsEquivalentTo(otherAttribute, factoryArgument)) return false;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (!GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* other = const_cast<KyrManifoldAttribute&>(otherAttribute).GetAsHoleManifoldAttribute();
  // Writes the reason and gives false, so a check can report and return in one statement.
  auto fail = [&](const char* what) {
    out << "Bodies Mapping Error : " << what << "\n";
    return false;
  };
  if (!other) return fail("Attribute is not a KyrHoleManifoldAttribute");
  if (holeType_ != other->holeType_) return fail("mismatch in hole type");
  // Two tolerances are needed: `t` for diameters and `ta` for angles. Mixing them up would compare
  // an angle with a length resolution.
  const double t = GetFactory()->GetTolerance().GetResolution();
  const double ta = GetFactory()->GetTolerance().GetAngleTolerance();
  auto same = [](double a, double b, double tolerance) {
    return KyrGMTessformMathUtilities::AreSameAngle(a, b, nullptr, &tolerance);
  };
  double a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  // Both sides go through the same getter, so the values compared are derived alike. The types
  // match by now, which lets this hole's type choose the getter for both. Types that reach the
  // default are compared by the remaining checks.
  switch (holeType_) {
    case Simple:
      GetSimpleHoleParameters(a1);
      other->GetSimpleHoleParameters(a2);
      if (!same(a1, a2, t)) return fail("mismatch in Simple - diameter");
      break;
    case CounterBored:
      GetCounterboredHoleParameters(a1, b1);
      other->GetCounterboredHoleParameters(a2, b2);
      if (!same(a1, a2, t)) return fail("mismatch in CounterBored - PrimaryDiameter");
      if (!same(b1, b2, t)) return fail("mismatch in CounterBored - CounterboreDiameter");
      break;
    case CounterSink:
      GetCountersunkHoleParameters(a1, b1);
      other->GetCountersunkHoleParameters(a2, b2);
      if (!same(a1, a2, t)) return fail("mismatch in CounterSink - PrimaryDiameter");
      if (!same(b1, b2, ta)) return fail("mismatch in CounterSink - CountersinkAngle");
      break;
    case CounterDrilled:
      GetCounterdrilledHoleParameters(a1, b1, c1);
      other->GetCounterdrilledHoleParameters(a2, b2, c2);
      if (!same(a1, a2, t)) return fail("mismatch in CounterDrilled - PrimaryDiameter");
      if (!same(b1, b2, t)) return fail("mismatch in CounterDrilled - CounterboreDiameter");
      if (!same(c1, c2, ta)) return fail("mismatch in CounterDrilled - CounterdrillAngle");
      break;
    default:
      break;
  }
  KyrListPtrKyrFace mine, theirs;
  GetIntermediateFaces(mine);
  other->GetIntermediateFaces(theirs);
  // A difference in the intermediate faces returns without a message from this method.
  if (!CompareFaceLists(mine, theirs, true)) return false;
  KyrHoleClogType clog = ClogUnknown, otherClog = ClogUnknown;
  double tip = 0.0, otherTip = 0.0;
  GetClogType(clog, tip);
  other->GetClogType(otherClog, otherTip);
  if (clog != otherClog) return fail("mismatch in clog type");
  // The tip angle stays 0 for bottoms that are not conical, so it is compared for conical ones,
  // where the types are already known to agree.
  if (clog == Conical && !same(tip, otherTip, ta))
    return fail("mismatch in conical clog tip angle");
  return true;
}

KyrCellManifoldGroupNavigator* KyrHoleManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  // Replaces the group navigator with the one for holes; the topological data argument is not
  // used.
  return KyrCreateCellManifoldHoleNavigator(liveBody, group);
}
