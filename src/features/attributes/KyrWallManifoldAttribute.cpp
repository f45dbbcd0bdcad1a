/*
 * Implements the marker that identifies a wall group, plus static queries that read a wall's
 * geometry and neighbours from its group. GetRepByWallSide checks the group and splits its leaves
 * over the two sides. GetPlaneData turns that split into planes and GetWallData turns the planes
 * into a distance, while GetConnectedBends goes from the same split to the adjacent bends.
 * GetGroupOfWallAndBend repeats that step through bends and walls until nothing new is reached.
 * These queries return zero on success, and the only state an object adds is its reference-counted
 * configuration pointer.
 */
#include "KyrWallManifoldAttribute.h"

#include <memory>

#include "KyrBendManifoldAttribute.h"
#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrCellManifoldWallNavigator.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrWallManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
// Callers compare statuses with zero rather than testing the sign: where long has 64 bits this
// value is positive.
constexpr long kWallFailure = 0x80004005L;
constexpr const char* kName = "KyrWallManifoldAttribute";
}  // namespace

// The reference that comes with the new configuration is the one the destructor releases, so no
// AddRef is made here.
KyrWallManifoldAttribute::KyrWallManifoldAttribute()
    : KyrManifoldAttribute(kName), configuration_(new KyrSoftwareConfiguration) {}

// The base is built from the name, not from the other attribute, so the configuration pointer is
// all that is taken over. The extra reference balances the Release in this copy's own destructor.
KyrWallManifoldAttribute::KyrWallManifoldAttribute(const KyrWallManifoldAttribute& other)
    : KyrManifoldAttribute(kName), configuration_(other.configuration_) {
  if (configuration_) configuration_->AddRef();
}

KyrWallManifoldAttribute& KyrWallManifoldAttribute::operator=(
    const KyrWallManifoldAttribute& other) {
  // The new reference is taken before the old one is dropped. On self-assignment, or when both
  // attributes share a configuration, releasing first could destroy the object about to be kept.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  return *this;
}

KyrWallManifoldAttribute::~KyrWallManifoldAttribute() {
  if (configuration_) configuration_->Release();
}

const KyrOrxAttrId& KyrWallManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrWallManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrWallManifoldAttribute::Stream(KyrOrxStream& stream) const { stream.WriteShort(0, ""); }

// Reads back the one short that Stream writes, so that the stream is left just after this record.
// The value is not used; the configuration stays the one set at construction. A change to either
// method needs the matching change in the other.
void KyrWallManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
}

KyrManifoldAttribute* KyrWallManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

KyrManifoldAttribute* KyrWallManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrWallManifoldAttribute;
}

// The image is a new attribute of the kind whenever the live operation has a journal; the
// parents and the image group are not consulted.
long KyrWallManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& image) {
  // The check comes before the assignment, so when it throws the caller's image pointer is
  // unchanged.
  if (!manager || !manager->GetJournal())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  image = new KyrWallManifoldAttribute;
  return KYR_S_OK;
}

bool KyrWallManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsWallManifoldAttribute() != nullptr;
}

void KyrWallManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 0;
  green = 0;
  blue = 15;
}

void KyrWallManifoldAttribute::Dump(KyrOrxOutput& out) const { KyrManifoldAttribute::Dump(out); }

bool KyrWallManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory*) {
  // The cast is needed because the conversion method is not const; nothing is modified. Being of
  // the wall kind is enough for equivalence: the configurations are not compared.
  if (const_cast<KyrManifoldAttribute&>(other).GetAsWallManifoldAttribute()) return true;
  KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a KyrWallManifoldAttribute"
                         << "\n";
  return false;
}

KyrCellManifoldGroupNavigator* KyrWallManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldWallNavigator(liveBody, group);
}

// Sorts the leaves by the code stored beside each one, which serves directly as the index into the
// two lists. The lists are appended to, not emptied, so a caller wanting only this wall must pass
// empty ones. A side may end up empty while the status is still 0.
long KyrWallManifoldAttribute::GetRepByWallSide(KyrCellManifoldGroup* wall,
                                                KyrSoftwareConfiguration*,
                                                KyrListPtrKyrCellManifold sides[2]) {
  KyrManifoldAttribute* attribute = wall ? wall->GetManifoldAttribute() : nullptr;
  if (!attribute || !attribute->GetAsWallManifoldAttribute()) return kWallFailure;
  KyrListPtrKyrCellManifold leaves;
  KyrListValShort codes;
  wall->GetLeaves(leaves, codes);
  // Lists count from 1, and the leaf at position i goes with the code at position i; the loop
  // stops at the shorter list.
  for (int i = 1; i <= leaves.Size() && i <= codes.Size(); ++i) {
    // A code other than 0 or 1 would index outside the two-element array, so such a leaf is left
    // out, as is a null one.
    if (!leaves[i] || (codes[i] != 0 && codes[i] != 1)) continue;
    sides[codes[i]].Append(leaves[i]);
  }
  return 0;
}

long KyrWallManifoldAttribute::GetPlaneData(KyrCellManifoldGroup* wall,
                                            KyrSoftwareConfiguration* configuration,
                                            KyrMathPlane planes[2]) {
  KyrListPtrKyrCellManifold sides[2];
  // A status from the split is passed on before any plane is written.
  if (long status = GetRepByWallSide(wall, configuration, sides); status != 0) return status;
  long status = 0;
  for (int i = 0; i < 2 && status == 0; ++i) {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(sides[i], faces);
    // One face stands for the whole side: only the first is analysed, even when the side has
    // several.
    KyrFace* face = faces.Size() > 0 ? faces[1] : nullptr;
    std::unique_ptr<KyrFaceAnalyzer> analyzer(face ? KyrCreateFaceAnalyzer(configuration, face, 1)
                                                   : nullptr);
    KyrMathPoint point;
    KyrMathVector normal;
    // IsPlanar signals success with 0, so a non-zero result means that point and normal cannot be
    // used. If side 1 is the one that fails, planes[0] has already been written; callers must not
    // read the planes after a failure.
    if (!analyzer || analyzer->IsPlanar(point, normal, nullptr, nullptr) != 0) {
      status = kWallFailure;
    } else {
      planes[i] = KyrMathPlane(point, KyrMathDirection(normal));
    }
  }
  return status;
}

long KyrWallManifoldAttribute::GetWallData(KyrCellManifoldGroup* wall,
                                           KyrSoftwareConfiguration* configuration,
                                           double& thickness) {
  KyrMathPlane planes[2];
  if (long status = GetPlaneData(wall, configuration, planes); status != 0) return status;
  // For parallel sides this is the wall thickness: with side 0 in the plane z = 0 and the origin
  // of side 1 at z = 2, the two lie 2 apart wherever that origin sits in x and y. The output is
  // written only on success.
  thickness = planes[0].DistanceTo(planes[1].GetOrigin());
  return 0;
}

// Goes from each side's faces to the faces around them, then to the cell manifolds of those faces
// and the wall-and-bend groups that own them. Each bend found is asked in turn for its own walls,
// and that answer decides whether it is kept. A bend whose query fails is skipped without failing
// the whole call.
long KyrWallManifoldAttribute::GetConnectedBends(KyrCellManifoldGroup* wall,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrLiveBody* liveBody,
                                                 KyrListPtrKyrCellManifoldGroup& bends,
                                                 KyrListValShort* sides) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return kWallFailure;
  KyrListPtrKyrCellManifold rep[2];
  if (long status = GetRepByWallSide(wall, configuration, rep); status != 0) return status;
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer();
  // Results are gathered locally and appended at the end, so an early return leaves the caller's
  // lists as they were.
  KyrListPtrKyrCellManifoldGroup found;
  KyrListValShort foundSides;
  for (int side = 0; side < 2; ++side) {
    KyrListPtrKyrFace faces, around;
    KyrGMTessformUtilities::GetFaces(rep[side], faces);
    KyrGMTessformUtilities::GetAdjacentFaces(faces, *body, around);
    KyrListPtrKyrCellManifold manifolds;
    KyrGMTessformUtilities::GetCellManifolds(around, liveBody, manifolds);
    for (KyrCellManifold* manifold : manifolds) {
      if (!manifold) continue;
      KyrCellManifoldGroup* bend = liveBody->GetCellManifoldGroupFromCellManifold(manifold, layer);
      KyrManifoldAttribute* attribute = bend ? bend->GetManifoldAttribute() : nullptr;
      // Neighbours may belong to another kind of group or to none. Several manifolds, on either
      // side of the wall, can lead to the same bend, and Locate keeps it from being listed twice.
      if (!attribute || !attribute->GetAsBendManifoldAttribute() || found.Locate(bend) > 0)
        continue;
      KyrListPtrKyrCellManifoldGroup walls[2];
      KyrListValShort wallSides[2];
      if (KyrBendManifoldAttribute::GetConnectedWallsByBendSide(bend, configuration, liveBody,
                                                                walls, wallSides) != 0)
        continue;
      // Locate gives a position from 1, or 0 when the wall is absent, so both results at 0 also
      // rejects a bend that does not list this wall.
      const int at0 = walls[0].Locate(wall);
      const int at1 = walls[1].Locate(wall);
      // A bend that meets the wall on both of its sides is not one of its bends.
      if ((at0 > 0) == (at1 > 0)) continue;
      found.Append(bend);
      // The position in the wall list also indexes the side list of the same bend side. If the
      // wall is second in walls[1], at0 is 0 and at1 is 2, and wallSides[1][2] is recorded.
      foundSides.Append(at0 > 0 ? wallSides[0][at0] : wallSides[1][at1]);
    }
  }
  bends.Append(found);
  if (sides)
    for (int k = 1; k <= foundSides.Size(); ++k) sides->Append(foundSides[k]);
  return 0;
}

// Walks the network breadth first. Each group gets a code, 0 or 1, telling whether its orientation
// agrees with the starting wall, which has 0. A group whose neighbours cannot be obtained stays in
// the result but is not walked through.
long KyrWallManifoldAttribute::GetGroupOfWallAndBend(KyrCellManifoldGroup* wall,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrLiveBody* liveBody,
                                                     KyrListPtrKyrCellManifoldGroup& groups,
                                                     KyrListValShort* codes) {
  KyrListPtrKyrCellManifoldGroup network;
  KyrListValShort orientations;
  network.Append(wall);
  orientations.Append(0);
  // The list is also the work queue: groups appended in the body are visited later by the same
  // loop, so Size must be read again on each pass.
  for (int i = 1; i <= network.Size(); ++i) {
    KyrCellManifoldGroup* group = network[i];
    const short orientation = orientations[i];
    KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
    if (!attribute) continue;
    KyrListPtrKyrCellManifoldGroup next;
    KyrListValShort nextSides;
    if (attribute->GetAsWallManifoldAttribute()) {
      if (GetConnectedBends(group, configuration, liveBody, next, &nextSides) != 0) continue;
    } else if (attribute->GetAsBendManifoldAttribute()) {
      KyrListPtrKyrCellManifoldGroup walls[2];
      KyrListValShort wallSides[2];
      if (KyrBendManifoldAttribute::GetConnectedWallsByBendSide(group, configuration, liveBody,
                                                                walls, wallSides) != 0)
        continue;
      // Both bend sides are joined into one list, with walls and side values appended in the same
      // order so that the positions still match.
      for (int side = 0; side < 2; ++side) {
        next.Append(walls[side]);
        for (int k = 1; k <= wallSides[side].Size(); ++k) nextSides.Append(wallSides[side][k]);
      }
    } else {
      continue;
    }
    for (int k = 1; k <= next.Size() && k <= nextSides.Size(); ++k) {
      // Skipping groups already present ends the walk on closed loops of walls and bends. The
      // first path to reach a group fixes its code.
      if (!next[k] || network.Locate(next[k]) > 0) continue;
      network.Append(next[k]);
      // A side value of 0 keeps the code and any other flips it. From the first wall at 0, a bend
      // reached with value 1 gets 1 - 0 = 1, and a wall reached from that bend with value 1 gets 1
      // - 1 = 0.
      orientations.Append(static_cast<short>(nextSides[k] == 0 ? orientation : 1 - orientation));
    }
  }
  groups.Append(network);
  if (codes)
    for (int k = 1; k <= orientations.Size(); ++k) codes->Append(orientations[k]);
  return 0;
}
