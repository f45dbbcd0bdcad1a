/*
 * Marks a manifold group as a bend and answers geometric questions about it. The group's leaves
 * are split by code into two sides, 0 and 1; each side's first face gives a cylinder, and the
 * edges shared with neighbouring wall groups tell which wall side continues which bend side.
 * GetBendData combines these steps into thickness, radii and opening angle. The queries work from
 * the group passed in, not from state in the attribute, and report failure through a nonzero
 * status.
 */
#include "KyrBendManifoldAttribute.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldBendNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrFeatureImages.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrWallManifoldAttribute.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrBendManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrBendManifoldAttribute";
constexpr long kFailure = 0x80004005L;

// A null group, or one without an attribute, counts as no bend, so callers may pass either.
bool IsBend(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute && attribute->GetAsBendManifoldAttribute();
}

// The edges bounding the faces of `manifolds`, each once.
KyrListPtrKyrEdge BorderOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(manifolds, faces);
  KyrListPtrKyrEdge border;
  for (KyrFace* face : faces) {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    border.Append(edges);
  }
  // An edge between two faces of the same side is collected from both of them; one copy is kept.
  // Such inner edges stay in the list along with the outer outline.
  border.RemoveDuplicates();
  return border;
}

// Edges are matched as objects, not by geometry: two sides meet when both lists hold the same
// edge. Locate gives a position from 1, so a result above 0 means found.
bool Meet(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second) {
  for (KyrEdge* edge : first)
    if (second.Locate(edge) > 0) return true;
  return false;
}
}  // namespace

KyrBendManifoldAttribute::KyrBendManifoldAttribute()
    : KyrManifoldAttribute(kName), configuration_(new KyrSoftwareConfiguration) {}

KyrBendManifoldAttribute::KyrBendManifoldAttribute(const KyrBendManifoldAttribute& other)
    : KyrManifoldAttribute(kName), configuration_(other.configuration_) {
  if (configuration_) configuration_->AddRef();
}

KyrBendManifoldAttribute& KyrBendManifoldAttribute::operator=(
    const KyrBendManifoldAttribute& other) {
  // Reference first, release second, so that assigning an attribute to itself cannot free the
  // configuration in between.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  return *this;
}

KyrBendManifoldAttribute::~KyrBendManifoldAttribute() {
  if (configuration_) configuration_->Release();
}

const KyrOrxAttrId& KyrBendManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrBendManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrBendManifoldAttribute::Stream(KyrOrxStream& stream) const { stream.WriteShort(0, ""); }

void KyrBendManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
}

// Null means no image at manifold level; the image of a bend is made for the group, in
// CreateImageAttribute.
KyrManifoldAttribute* KyrBendManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

KyrManifoldAttribute* KyrBendManifoldAttribute::Clone(KyrCloneManager&) {
  // A clone gets its own new configuration, whereas the copy constructor shares the existing one.
  return new KyrBendManifoldAttribute;
}

void KyrBendManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 0;
  green = 15;
  blue = 0;
}

// The image is a new attribute of the kind whenever the live operation has a journal; the
// parents and the image group are not consulted.
long KyrBendManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& image) {
  if (!manager || !manager->GetJournal())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  image = new KyrBendManifoldAttribute;
  return KYR_S_OK;
}

void KyrBendManifoldAttribute::Dump(KyrOrxOutput& out) const { KyrManifoldAttribute::Dump(out); }

bool KyrBendManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory*) {
  // The kind alone decides, as a bend has no values to compare; the const_cast is there because
  // the kind query is not a const method.
  if (const_cast<KyrManifoldAttribute&>(other).GetAsBendManifoldAttribute()) return true;
  KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a KyrBendManifoldAttribute"
                         << "\n";
  return false;
}

bool KyrBendManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsBendManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrBendManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldBendNavigator(liveBody, group);
}

long KyrBendManifoldAttribute::GetRepByWallSide(KyrCellManifoldGroup* group,
                                                KyrSoftwareConfiguration*,
                                                KyrListPtrKyrCellManifold sides[2]) {
  if (!IsBend(group)) return kFailure;
  KyrListPtrKyrCellManifold leaves;
  KyrListValShort codes;
  group->GetLeaves(leaves, codes);
  // Leaves and codes run in parallel from position 1, and the shorter list ends the loop. With
  // codes 0, 1, 1, 2 the first leaf goes to side 0, the next two to side 1 and the last is
  // dropped. `sides` is appended to, so callers pass empty lists.
  for (int i = 1; i <= leaves.Size() && i <= codes.Size(); ++i) {
    if (!leaves[i] || (codes[i] != 0 && codes[i] != 1)) continue;
    sides[codes[i]].Append(leaves[i]);
  }
  return 0;
}

long KyrBendManifoldAttribute::GetCylinderData(KyrCellManifoldGroup* group,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrMathLine lines[2], double radii[2]) {
  KyrListPtrKyrCellManifold sides[2];
  if (long status = GetRepByWallSide(group, configuration, sides); status != 0) return status;
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrFace faces;
    KyrFeatureImages::FacesOf(sides[i], faces);
    // The first face stands for the whole side; a side without faces makes the query fail, since
    // both cylinders are needed.
    if (faces.Size() == 0 || !faces[1]) return kFailure;
    std::unique_ptr<KyrFaceAnalyzer> analyzer(KyrCreateFaceAnalyzer(configuration, faces[1], 0));
    if (!analyzer) return kFailure;
    KyrMathPoint point;
    KyrMathVector axis;
    double radius = 0.0;
    // A nonzero answer means the face is not a cylinder. If this happens on side 1, the line and
    // radius of side 0 have already been written.
    if (analyzer->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) != 0)
      return kFailure;
    lines[i] = KyrMathLine(point, KyrMathDirection(axis));
    radii[i] = radius;
  }
  return 0;
}

long KyrBendManifoldAttribute::GetConnectedWallsByBendSide(KyrCellManifoldGroup* group,
                                                           KyrSoftwareConfiguration* configuration,
                                                           KyrLiveBody* liveBody,
                                                           KyrListPtrKyrCellManifoldGroup walls[2],
                                                           KyrListValShort* wallSides) {
  KyrListPtrKyrCellManifold sides[2];
  if (long status = GetRepByWallSide(group, configuration, sides); status != 0) return status;
  if (!liveBody) return kFailure;
  KyrListPtrKyrEdge bendBorder[2];
  // Borders serve the side matching alone, so they are not computed when the caller wants just the
  // walls.
  if (wallSides) {
    bendBorder[0] = BorderOf(sides[0]);
    bendBorder[1] = BorderOf(sides[1]);
  }
  // Results gather in local lists and reach the caller's lists after the loop, so a failure midway
  // leaves those untouched.
  KyrListPtrKyrCellManifoldGroup found[2];
  KyrListValShort foundSides[2];
  KyrListPtrKyrCellManifold contexts;
  KyrListValShort codes;
  group->GetContexts(contexts, codes);
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer();
  for (int i = 1; i <= contexts.Size() && i <= codes.Size(); ++i) {
    // The context's code is the index under which its wall is filed; contexts with other codes are
    // passed over.
    const short s = codes[i];
    if (s != 0 && s != 1) continue;
    KyrCellManifoldGroup* wall =
        contexts[i] ? liveBody->GetCellManifoldGroupFromCellManifold(contexts[i], layer) : nullptr;
    KyrManifoldAttribute* attribute = wall ? wall->GetManifoldAttribute() : nullptr;
    // Several contexts may belong to one wall group, which is listed once per index. Groups that
    // are not walls are ignored.
    if (!attribute || !attribute->GetAsWallManifoldAttribute() || found[s].Locate(wall) > 0)
      continue;
    found[s].Append(wall);
    if (!wallSides) continue;
    KyrListPtrKyrCellManifold wallRep[2];
    if (long status = KyrWallManifoldAttribute::GetRepByWallSide(wall, configuration, wallRep);
        status != 0)
      return status;
    const KyrListPtrKyrEdge wallBorder[2] = {BorderOf(wallRep[0]), BorderOf(wallRep[1])};
    const bool a = Meet(bendBorder[0], wallBorder[0]);
    const bool b = Meet(bendBorder[0], wallBorder[1]);
    const bool c = Meet(bendBorder[1], wallBorder[0]);
    const bool d = Meet(bendBorder[1], wallBorder[1]);
    // Code 0 means the numbering agrees: bend side 0 touches wall side 0 and bend side 1 touches
    // wall side 1, with no crossing. Code 1 means the two are swapped. A partial or mixed contact,
    // such as a and b together, fits neither and fails the whole call.
    if (a && d && !b && !c) {
      foundSides[s].Append(0);
    } else if (b && c && !a && !d) {
      foundSides[s].Append(1);
    } else {
      return kFailure;
    }
  }
  // Each wall found received exactly one code or the call has failed, so walls[i] and wallSides[i]
  // grow in step and share positions.
  for (int i = 0; i < 2; ++i) {
    walls[i].Append(found[i]);
    if (wallSides)
      for (int k = 1; k <= foundSides[i].Size(); ++k) wallSides[i].Append(foundSides[i][k]);
  }
  return 0;
}

long KyrBendManifoldAttribute::GetGroupOfWallAndBend(KyrCellManifoldGroup* group,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrLiveBody* liveBody,
                                                     KyrListPtrKyrCellManifoldGroup& groups,
                                                     KyrListValShort* codes) {
  KyrListPtrKyrCellManifoldGroup walls[2];
  if (GetConnectedWallsByBendSide(group, configuration, liveBody, walls, nullptr) != 0)
    return kFailure;
  KyrCellManifoldGroup* wall = nullptr;
  // Any connected wall can serve as the entry point, so the first one is taken, looking through
  // index 0 before index 1.
  for (int i = 0; i < 2 && !wall; ++i)
    for (int k = 1; k <= walls[i].Size() && !wall; ++k) wall = walls[i][k];
  if (!wall) return kFailure;
  KyrListPtrKyrCellManifoldGroup network;
  KyrListValShort networkCodes;
  // The status of the wall query is passed on as it is, and the results are appended after it
  // succeeds.
  const long status = KyrWallManifoldAttribute::GetGroupOfWallAndBend(
      wall, configuration, liveBody, network, codes ? &networkCodes : nullptr);
  if (status != 0) return status;
  groups.Append(network);
  if (codes)
    for (int k = 1; k <= networkCodes.Size(); ++k) codes->Append(networkCodes[k]);
  return 0;
}

long KyrBendManifoldAttribute::GetBendData(KyrCellManifoldGroup* group,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrLiveBody* liveBody, double& thickness,
                                           double& innerRadius, double& outerRadius,
                                           double& angle) {
  if (!liveBody || !liveBody->GetBody()) return kFailure;
  KyrMathLine lines[2];
  double radii[2] = {0.0, 0.0};
  if (long status = GetCylinderData(group, configuration, lines, radii); status != 0) return status;
  // Radii 3 and 5 give thickness 2, inner radius 3 and outer radius 5. These three outputs are set
  // before the later steps, so they may hold values even when the call fails; `angle` is set last.
  thickness = radii[0] > radii[1] ? radii[0] - radii[1] : radii[1] - radii[0];
  innerRadius = radii[0] < radii[1] ? radii[0] : radii[1];
  outerRadius = radii[0] < radii[1] ? radii[1] : radii[0];
  // Index of the bend side with the smaller radius: 0 for radii 3 and 5, 1 for 5 and 3. Equal
  // radii give 1.
  const int inner = radii[1] > radii[0] ? 0 : 1;
  KyrListPtrKyrCellManifoldGroup walls[2];
  KyrListValShort wallSides[2];
  if (GetConnectedWallsByBendSide(group, configuration, liveBody, walls, wallSides) != 0)
    return kFailure;
  KyrListPtrKyrCellManifold sides[2];
  if (GetRepByWallSide(group, configuration, sides) != 0) return kFailure;
  KyrBody* body = liveBody->GetBody();
  // The normal of the shell at the middle of the first face of `manifolds`.
  auto normalOf = [&](const KyrListPtrKyrCellManifold& manifolds, KyrMathVector& normal) {
    KyrListPtrKyrFace faces;
    KyrFeatureImages::FacesOf(manifolds, faces);
    KyrFace* face = faces.Size() > 0 ? faces[1] : nullptr;
    KyrShell* shell = face ? KyrTopTools::GetShell(body, face) : nullptr;
    if (!shell) return false;
    KyrMathPoint point;
    KyrTopTools::EvalNormalOnShell(shell, point, normal, face);
    return true;
  };
  KyrMathVector bendNormal, wallNormals[2];
  if (!normalOf(sides[inner], bendNormal)) return kFailure;
  for (int i = 0; i < 2; ++i) {
    // The angle needs a wall at both ends of the bend; the first one of each list is used.
    if (walls[i].Size() == 0 || !walls[i][1] || wallSides[i].Size() == 0) return kFailure;
    // Translates the inner side into the wall's own numbering: with inner 1, code 0 picks wall
    // side 1 and code 1 picks wall side 0. The normals compared then belong to the same skin of
    // the sheet.
    const int wallSide = wallSides[i][1] == 0 ? inner : 1 - inner;
    KyrListPtrKyrCellManifold wallRep[2];
    if (KyrWallManifoldAttribute::GetRepByWallSide(walls[i][1], configuration, wallRep) != 0 ||
        !normalOf(wallRep[wallSide], wallNormals[i]))
      return kFailure;
  }
  const double alpha = KyrMathGetAngle(wallNormals[0], wallNormals[1]);
  const double beta0 = KyrMathGetAngle(bendNormal, wallNormals[0]);
  const double beta1 = KyrMathGetAngle(bendNormal, wallNormals[1]);
  // The angle between the wall normals cannot by itself tell a turn from its complement to a full
  // circle, so the bend normal, lying between them, decides. At 45 degrees from both walls the sum
  // is 90 and alpha, 90, stands; at 135 from both the sum is 270, alpha is again 90, and the
  // result is 270.
  angle = beta0 + beta1 > KyrPI ? 2.0 * KyrPI - alpha : alpha;
  return 0;
}
