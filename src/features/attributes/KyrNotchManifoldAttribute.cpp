/*
 * Adds to the extrusion attribute what sets a notch apart: two type codes and the depth, length
 * and width. The types travel in a block after the inherited record, and a clone receives them
 * together with the measures that are ready. Depth comes straight from the extrusion utilities,
 * while length and width come from one pass over the extruded walls, which throws for a shape it
 * cannot measure. Flags remember which measures are done, so later calls return the stored values.
 */
#include "KyrNotchManifoldAttribute.h"

#include "KyrBoneFillet.h"
#include "KyrCellManifoldNotchNavigator.h"
#include "KyrError.h"
#include "KyrExtrusionUtilities.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpIntError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrPlaneManifold.h"

// The parent here is the extrusion kind and not the root, so its initialisation is called and its
// id passed on.
KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrNotchManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

KyrNotchManifoldAttribute::KyrNotchManifoldAttribute() = default;

KyrNotchManifoldAttribute::~KyrNotchManifoldAttribute() = default;

const KyrOrxAttrId& KyrNotchManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrNotchManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrNotchManifoldAttribute::Stream(KyrOrxStream& stream) const {
  KyrExtrusionManifoldAttribute::Stream(stream);
  // The reader opens the block only above version 4: an attribute read from an older record is
  // written back without it.
  if (streamVersion_ <= 4) return;
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(static_cast<short>(type_), "");
  stream.WriteShort(static_cast<short>(endWallType_), "");
  stream.CloseWriteStreamHeader();
}

void KyrNotchManifoldAttribute::UnStream(KyrOrxStream& stream) {
  // The inherited record must be read first: it precedes the block in the stream, and
  // streamVersion_, which steers the tests below, is not set by this class.
  KyrExtrusionManifoldAttribute::UnStream(stream);
  if (streamVersion_ <= 4) return;
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short type = 0;
  stream.ReadShort(type, "");
  type_ = type;
  // Records of versions 5 to 12 give only the notch type. Read from version 9, a new attribute
  // keeps end-wall type 0, and its width and length are then refused.
  if (streamVersion_ >= 13) {
    short endWall = 0;
    stream.ReadShort(endWall, "");
    endWallType_ = endWall;
  }
  stream.CloseReadStreamHeader(mark);
}

KyrManifoldAttribute* KyrNotchManifoldAttribute::Clone(KyrCloneManager& manager) {
  auto* clone = new KyrNotchManifoldAttribute;
  if (!clone) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  clone->type_ = type_;
  clone->endWallType_ = endWallType_;
  // A measure is copied only along with its flag. Otherwise the clone keeps -1 and a false flag,
  // and measures for itself on demand.
  if (widthLengthComputed_) {
    clone->widthLengthComputed_ = true;
    clone->length_ = length_;
    clone->width_ = width_;
  }
  if (depthComputed_) {
    clone->depthComputed_ = true;
    clone->depth_ = depth_;
  }
  CloneDataOrRelease(manager, *clone);
  return clone;
}

long KyrNotchManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                     KyrCellManifoldGroup*,
                                                     KyrCellManifoldsManager* manager,
                                                     KyrManifoldAttribute*& result) {
  return CreateSinglePrototypeImageAttribute(manager, result, __FILE__, __LINE__);
}

KyrNotchManifoldAttribute* KyrNotchManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  return NewSinglePrototypeImage<KyrNotchManifoldAttribute>(journal, __FILE__, __LINE__);
}

void KyrNotchManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  static const char* const kTypes[] = {"Unknown", "Notch non debouchant", "Notch debouchant"};
  // The range test guards the array index; a type outside 0 to 2 gets no line.
  if (type_ >= 0 && type_ <= 2) out << "\n      Type: " << kTypes[type_];
  // The getters store what they measure and so are not const. Dumping a notch not yet measured
  // runs the measurement, which can throw.
  auto& self = const_cast<KyrNotchManifoldAttribute&>(*this);
  out << "\n      Depth:  " << self.GetDepth();
  out << "\n      Length: " << self.GetLength();
  out << "\n      Width:  " << self.GetWidth();
}

double KyrNotchManifoldAttribute::GetDepth() {
  if (depthComputed_) return depth_;
  if (!extrusionUtilities_) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    // The depth of the notch is the length of its extrusion; GetLength() of this class is a
    // different measure, taken across the extrusion direction.
    depth_ = extrusionUtilities_->GetLength();
  }
  depthComputed_ = true;
  return depth_;
}

double KyrNotchManifoldAttribute::GetLength() {
  ComputeWidthLength();
  return length_;
}

double KyrNotchManifoldAttribute::GetWidth() {
  ComputeWidthLength();
  return width_;
}

void KyrNotchManifoldAttribute::ComputeWidthLength() {
  if (widthLengthComputed_) return;
  ComputeWidthLength_v1();
  // Set only after the measurement returns: if it throws, the flag stays false and the next call
  // tries again.
  widthLengthComputed_ = true;
}

// Sorts the extruded walls by shape, takes the width from the rounded end wall and the length
// along an axis between the two planes. Accepted are exactly two distinct planes with either one
// cylinder or one tritangent fillet; other combinations are refused.
void KyrNotchManifoldAttribute::ComputeWidthLength_v1() {
  // This lambda does not return, and the code below relies on that: past a check, the pointers it
  // covers are known to be set.
  auto refuse = []() {
    KYR_THROW(KyrTopOpIntError(51, "TopOpIntInvalidInput", "KyrTopologicalOperators"));
  };
  if (endWallType_ != 2) refuse();
  KyrListPtrKyrCellManifold extrusions;
  GetExtrManifolds(extrusions);
  if (extrusions.Size() == 0) refuse();
  // Sort the distinct declarative manifolds of the extruded walls.
  KyrListPtrKyrDeclarativeManifold seen;
  // Room for two planes, but planeCount goes on counting, so that a third one is noticed and
  // refused further down.
  KyrPlaneManifold* planes[2] = {nullptr, nullptr};
  KyrCylinderManifold* cylinder = nullptr;
  KyrBoneFillet* fillet = nullptr;
  int planeCount = 0, cylinderCount = 0, filletCount = 0, otherCount = 0;
  for (KyrCellManifold* manifold : extrusions) {
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    if (!declarative) {
      // Nothing to measure on such a wall: it is left out.
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Several cell manifolds can share one declarative manifold. A plane wall split in two then
    // counts as one plane, not two.
    if (seen.Locate(declarative) > 0) continue;
    seen.Append(declarative);
    if (KyrPlaneManifold* plane = declarative->GetAsPlaneManifold()) {
      if (planeCount < 2) planes[planeCount] = plane;
      ++planeCount;
    } else if (KyrCylinderManifold* asCylinder = declarative->GetAsCylinderManifold()) {
      cylinder = asCylinder;
      ++cylinderCount;
    } else if (KyrBoneFillet* bone = declarative->GetAsBoneFillet();
               bone && bone->GetFilletType() == KyrFilletTypeTritangent) {
      fillet = bone;
      ++filletCount;
    } else {
      // A bone fillet that is not tritangent lands here too, and a single such wall leads to
      // refusal.
      ++otherCount;
    }
  }
  if (otherCount > 0 || planeCount == 0) refuse();
  double width = 0.0;
  if (filletCount == 0) {
    if (cylinderCount != 1) refuse();
    // The end cylinder spans the notch from wall to wall, so its diameter is the width: radius 5
    // gives 10.
    width = 2.0 * cylinder->GetRadius();
  } else {
    if (cylinderCount != 0 || filletCount != 1) refuse();
    double r1 = 0.0, r2 = 0.0;
    // The level picks the way the fillet radii are obtained; without a configuration the current
    // level applies.
    const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
    if (level < KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo) {
      KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
      KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
      double third = 0.0;
      // A fillet with several local radii has no single width.
      if (KyrGMLiveFilletUtilities::GetRadius(*fillet, r1, r2, radiusType, sectionType, third))
        refuse();
    } else {
      // The radii measured over the fillet's faces: a fillet without a measured radius, or
      // whose radius varies, has no single width.
      KyrGMLiveFilletUtilities utilities(configuration_);
      bool variable = false;
      // Negative start values let the test below recognise a radius that the evaluation did not
      // fill in.
      r1 = r2 = -1.0;
      utilities.EvaluateRadius(*fillet, r1, r2, &variable);
      if (variable || r1 < 0.0 || r2 < 0.0) refuse();
    }
    // The two radii add up as the cylinder's diameter does: 3 and 3 give a width of 6.
    width = r1 + r2;
  }
  // The earlier test only ruled out zero planes; one plane or three stop here, before planes[1] is
  // used.
  if (planeCount != 2) refuse();
  KyrMathPoint o1, o2;
  KyrMathVector n1, n2;
  planes[0]->GetOriginAndNormal(o1, n1);
  planes[1]->GetOriginAndNormal(o2, n2);
  n1.Normalize();
  n2.Normalize();
  const double d = n1.Dot(n2);
  // The factor d turns n2 to the side of n1. For facing walls with normals (1,0,0) and (-1,0,0), d
  // is -1 and the mean is (1,0,0); a plain sum would cancel to zero.
  const KyrMathVector mean = (n1 + n2 * d) * 0.5;
  const KyrMathPoint middle((o1.GetX() + o2.GetX()) / 2.0, (o1.GetY() + o2.GetY()) / 2.0,
                            (o1.GetZ() + o2.GetZ()) / 2.0);
  // Crossed with the mean normal, the extrusion direction gives the measuring axis: (0,0,1) and
  // (1,0,0) give (0,1,0), perpendicular to the extrusion and parallel to the walls.
  KyrMathVector direction;
  GetDirection(direction);
  // The length is the measure of the extruded faces along the line through the middle of the
  // two walls, across them; the width is stored with it.
  const KyrMathLine axis(middle, KyrMathDirection(direction ^ mean));
  if (!GetFactory()) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(extrusions, faces);
  KyrMathPoint start;
  length_ = KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(GetFactory(), GetConfig(),
                                                                        faces, axis, start);
  // Stored only after the last refusal, so a refused notch keeps its former width_.
  width_ = width;
}

KyrCellManifoldGroupNavigator* KyrNotchManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldNotchNavigator(liveBody, group);
}
