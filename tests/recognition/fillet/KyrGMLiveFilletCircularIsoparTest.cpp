// The circular iso-parameter of fillet faces: from the canonical form of their surface, and else
// from the direction of their support edges.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletSupportCurves.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// A surface of any type code laid on a plane, with a chosen canonical form.
using TypedSurface = KyrTestTypedSurface<KyrSurface>;

constexpr unsigned kPlane = 0x6090004, kCylinder = 0x6051005, kSphere = 0x6052005,
                   kCone = 0x6053005, kTorus = 0x6054005, kTube = 0x60F0004, kFillet = 0x6060004;

struct SurfaceRow {
  const char* name;
  unsigned type;
  unsigned canonicalType;  // 0: the surface is its own canonical form
  bool noCanonical;
  int expected;
};

void PrintTo(const SurfaceRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletCircularIsoparTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  TypedSurface* Surface(unsigned type) { return new TypedSurface(&factory_, plane_, type); }
  KyrFace* FaceOn(KyrSurface* surface) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(surface, 1);
    return static_cast<KyrFace*>(face->GetInterface());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* EdgeItf(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
};

class KyrGMLiveFilletCircularIsoparSurfaceTest : public KyrGMLiveFilletCircularIsoparTest,
                                                 public ::testing::WithParamInterface<SurfaceRow> {
};

TEST_P(KyrGMLiveFilletCircularIsoparSurfaceTest, ReadsTheCanonicalForm) {
  const SurfaceRow& row = GetParam();
  TypedSurface* surface = Surface(row.type);
  if (row.canonicalType) surface->canonical_ = Surface(row.canonicalType);
  surface->hasCanonical_ = !row.noCanonical;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(surface, nullptr), row.expected);
  // A face answers for its surface, with or without support edges.
  KyrFace* face = FaceOn(surface);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(face, nullptr), row.expected);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(face, KyrListPtrKyrEdge(), nullptr),
            row.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrGMLiveFilletCircularIsoparSurfaceTest,
    ::testing::Values(
        SurfaceRow{"Torus", kTorus, 0, false, 1}, SurfaceRow{"Tube", kTube, 0, false, 1},
        SurfaceRow{"Cylinder", kCylinder, 0, false, 2}, SurfaceRow{"Cone", kCone, 0, false, 2},
        SurfaceRow{"Plane", kPlane, 0, false, 0}, SurfaceRow{"Sphere", kSphere, 0, false, 0},
        SurfaceRow{"FilletOnCylinder", kFillet, kCylinder, false, 2},
        SurfaceRow{"FilletOnTorus", kFillet, kTorus, false, 1},
        SurfaceRow{"FilletOfItsOwn", kFillet, 0, false, 0},
        SurfaceRow{"FilletWithoutCanonicalForm", kFillet, 0, true, 0},
        // The surface's own type is not read: only its canonical form.
        SurfaceRow{"CylinderWithPlaneForm", kCylinder, kPlane, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrGMLiveFilletCircularIsoparTest, NoFaceOrNoSurface_IsNone) {
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(static_cast<KyrFace*>(nullptr), nullptr),
            0);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(static_cast<KyrSurface*>(nullptr), nullptr),
            0);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(FaceOn(nullptr), nullptr), 0);
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetCircularIsopar(FaceOn(nullptr), KyrListPtrKyrEdge(), nullptr),
      0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A fillet surface whose contact curves with its supports are known.
class ContactedFillet : public TypedSurface, public KyrFilletSupportCurves {
 public:
  ContactedFillet(KyrOrxContainer* container, KyrSurface* plane)
      : TypedSurface(container, plane, kFillet) {}
  KyrPCurve* GetSupportCurve(int index) const override { return contacts_[index]; }
  KyrPCurve* contacts_[2] = {nullptr, nullptr};
};

// The contact lines of a spherical fillet tell its direction: a line at constant u gives the
// iso-v sections (2), one at constant v the iso-u sections (1); the second contact replaces the
// first unless the first gave 1 and the second 2, which leaves no direction. The rule is
// ordered: each pair of contacts is also read the other way round, and only a missing or
// slanted contact, or two that agree, answer the same both ways.
struct ContactRow {
  const char* name;
  // Each contact: 'u' a line at constant u, 'v' one at constant v, 'd' a slanted line, '-' none.
  char first, second;
  int expected;
};

void PrintTo(const ContactRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletSphericalContactTest : public KyrGMLiveFilletCircularIsoparTest,
                                            public ::testing::WithParamInterface<ContactRow> {
 protected:
  KyrPCurve* Contact(char kind) {
    switch (kind) {
      case 'u':
        return factory_.CreatePLine(plane_, KyrSurParam(1, 0), KyrSurParam(1, 2));
      case 'v':
        return factory_.CreatePLine(plane_, KyrSurParam(0, 1), KyrSurParam(2, 1));
      case 'd':
        return factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(1, 1));
      default:
        return nullptr;
    }
  }
};

TEST_P(KyrGMLiveFilletSphericalContactTest, TheContactLinesGiveTheDirection) {
  const ContactRow& row = GetParam();
  auto* fillet = new ContactedFillet(&factory_, plane_);
  fillet->canonical_ = Surface(kSphere);
  fillet->contacts_[0] = Contact(row.first);
  fillet->contacts_[1] = Contact(row.second);
  KyrSoftwareConfiguration newer(KyrOrxVersionLevel_FilletRecog_BoneSupportSiding);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(fillet, &newer), row.expected);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(FaceOn(fillet), &newer), row.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Contacts, KyrGMLiveFilletSphericalContactTest,
                         ::testing::Values(ContactRow{"BothAtConstantU", 'u', 'u', 2},
                                           ContactRow{"BothAtConstantV", 'v', 'v', 1},
                                           ContactRow{"ConstantVThenConstantU", 'v', 'u', 0},
                                           ContactRow{"ConstantUThenConstantV", 'u', 'v', 1},
                                           ContactRow{"OnlyTheSecond", '-', 'v', 1},
                                           ContactRow{"OnlyTheFirst", 'v', '-', 1},
                                           ContactRow{"ASlantedLineGivesNothing", 'd', 'u', 2},
                                           ContactRow{"ASlantedLineSecond", 'u', 'd', 2},
                                           ContactRow{"NoContact", '-', '-', 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The contacts are read only from the level of support siding on, with a configuration, for a
// fillet surface on a sphere.
TEST_F(KyrGMLiveFilletCircularIsoparTest, SphericalFillet_OnlyAtNewerLevelsWithAConfiguration) {
  auto* fillet = new ContactedFillet(&factory_, plane_);
  fillet->canonical_ = Surface(kSphere);
  fillet->contacts_[0] = factory_.CreatePLine(plane_, KyrSurParam(1, 0), KyrSurParam(1, 2));
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(fillet, nullptr), 0);
  KyrSoftwareConfiguration older(KyrOrxVersionLevel_FilletRecog_BoneSupportSiding - 1);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(fillet, &older), 0);
  KyrSoftwareConfiguration newer(KyrOrxVersionLevel_FilletRecog_BoneSupportSiding);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(fillet, &newer), 2);
  // A fillet on another canonical form, or a sphere that is no fillet, reads no contact.
  fillet->canonical_ = Surface(kPlane);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(fillet, &newer), 0);
  TypedSurface* sphere = Surface(kSphere);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(sphere, &newer), 0);
  // A spherical fillet that knows no contacts gives none.
  TypedSurface* bare = Surface(kFillet);
  bare->canonical_ = Surface(kSphere);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(bare, &newer), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A plane face [0, 2] x [0, 1] (its surface gives no direction) and its neighbour [2, 3] x [0, 1]
// sharing the edge x = 2.
class KyrGMLiveFilletCircularIsoparEdgesTest : public KyrGMLiveFilletCircularIsoparTest {
 protected:
  void SetUp() override {
    KyrGMLiveFilletCircularIsoparTest::SetUp();
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    face_ = Itf(brep_.MakeFaceOnPlane(plane_, o, u, v, {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}));
    neighbour_ = Itf(brep_.MakeFaceOnPlane(plane_, o, u, v, {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}}));
    alongU_ = EdgeItf(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    alongV_ = EdgeItf(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0));
    foreign_ = EdgeItf(KyrMathPoint(3, 0, 0), KyrMathPoint(3, 1, 0));
  }
  KyrFace* face_ = nullptr;
  KyrFace* neighbour_ = nullptr;
  KyrEdge *alongU_ = nullptr, *alongV_ = nullptr, *foreign_ = nullptr;
};

TEST_F(KyrGMLiveFilletCircularIsoparEdgesTest, SupportEdgeDirection_GivesTheCrossingIsoCurves) {
  KyrListPtrKyrEdge edges;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(face_, edges, nullptr), 0);
  edges.Append(foreign_);  // not a border of the face: not read
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(face_, edges, nullptr), 0);
  KyrListPtrKyrEdge u = edges, v = edges;
  u.Append(alongU_);
  v.Append(alongV_);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(face_, u, nullptr), 1);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(face_, v, nullptr), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveFilletCircularIsoparEdgesTest, FaceSet_ReadsTheBordersSharedWithSupports) {
  KyrListPtrKyrFace faces, supports, none;
  faces.Append(nullptr);
  faces.Append(face_);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(faces, none, nullptr), 0);
  supports.Append(nullptr);
  supports.Append(neighbour_);
  // The only border shared with the neighbour is the edge x = 2, along v.
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(faces, supports, nullptr), 2);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(none, supports, nullptr), 0);
  // A face whose surface answers is taken first, whatever the edges.
  KyrListPtrKyrFace torusFirst;
  torusFirst.Append(FaceOn(Surface(kTorus)));
  torusFirst.Append(face_);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(torusFirst, supports, nullptr), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Sections through three points with their normals: +1 when the normals point towards the
// centre where their lines meet, -1 away from it, 2 (radii untouched) when undecided.
struct FitRow {
  const char* name;
  double radius;       // of the circle the points lie on, centre at the origin
  double normalSign;   // 1: normals point away from the centre, -1: towards it, 0: all along z
  double normalScale;  // the normals' length
  short convexity;
  double expected;  // both radii
};

void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletCircleFitTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(KyrGMLiveFilletCircleFitTest, ThreeNormals_GiveConvexityAndRadii) {
  ForgetOwedMembersMet();
  const FitRow& row = GetParam();
  const double angles[3] = {0.1, 0.6, 1.3};
  KyrMathPoint points[3];
  KyrMathVector normals[3];
  for (int i = 0; i < 3; ++i) {
    const double c = std::cos(angles[i]), s = std::sin(angles[i]);
    points[i] = KyrMathPoint(row.radius * c, row.radius * s, 0.0);
    normals[i] = row.normalSign == 0.0
                     ? KyrMathVector(0, 0, row.normalScale)
                     : KyrMathVector(c, s, 0) * (row.normalSign * row.normalScale);
  }
  double r1 = -1.0, r2 = -1.0;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(points, normals, 0, r1, r2),
      row.convexity);
  EXPECT_NEAR(r1, row.expected, 1e-9);
  EXPECT_NEAR(r2, row.expected, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Circles, KyrGMLiveFilletCircleFitTest,
                         ::testing::Values(FitRow{"NormalsAwayFromCentre", 5.0, 1.0, 1.0, -1, 5.0},
                                           FitRow{"NormalsTowardsCentre", 5.0, -1.0, 1.0, 1, 5.0},
                                           FitRow{"UnnormalisedNormals", 2.5, 1.0, 3.0, -1, 2.5},
                                           FitRow{"ParallelNormals", 5.0, 0.0, 1.0, 2, -1.0},
                                           FitRow{"NullNormals", 5.0, 1.0, 0.0, 2, -1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrGMLiveFilletCircleFitTest, MixedSidesAndOtherRadiusTypes) {
  ForgetOwedMembersMet();
  // The first normal turned back: one closest-point parameter of four is positive, the normals
  // disagree on the centre's side and nothing is decided or written.
  const KyrMathPoint points[3] = {KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0),
                                  KyrMathPoint(-1, 0, 0)};
  const KyrMathVector normals[3] = {KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                    KyrMathVector(-1, 0, 0)};
  double r1 = -1.0, r2 = -1.0;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(points, normals, 0, r1, r2),
      2);
  EXPECT_EQ(r1, -1.0);
  EXPECT_EQ(r2, -1.0);
  // The middle normal turned back lies on the same line: still decided by the first normal.
  const KyrMathVector middleBack[3] = {KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                                       KyrMathVector(-1, 0, 0)};
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(points, middleBack, 0,
                                                                            r1, r2),
            -1);
  EXPECT_NEAR(r1, 1.0, 1e-12);
  EXPECT_NEAR(r2, 1.0, 1e-12);
  // Three collinear points span no plane: undecided.
  const KyrMathPoint inLine[3] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                  KyrMathPoint(2, 0, 0)};
  const KyrMathVector up[3] = {KyrMathVector(0, 1, 0), KyrMathVector(0, 1, 1),
                               KyrMathVector(0, 0, 1)};
  r1 = r2 = -1.0;
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(inLine, up, 0, r1, r2),
            2);
  EXPECT_EQ(r1, -1.0);
  // A chordal section: measured like a circular one at the newer levels, by its chord from the
  // first point to the last below the level of constant chordal fillet detection.
  const double angles[3] = {0.1, 0.6, 1.3};
  KyrMathPoint arc[3];
  KyrMathVector outwards[3];
  for (int i = 0; i < 3; ++i) {
    arc[i] = KyrMathPoint(4.0 * std::cos(angles[i]), 4.0 * std::sin(angles[i]), 0.0);
    outwards[i] = KyrMathVector(std::cos(angles[i]), std::sin(angles[i]), 0.0);
  }
  KyrSoftwareConfiguration newest;
  KyrSoftwareConfiguration older(
      KyrOrxVersionLevel_FilletRecognizer_ConstantChordalFilletDetection - 1);
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(arc, outwards, 1, r1,
                                                                            r2, &newest),
            -1);
  EXPECT_NEAR(r1, 4.0, 1e-9);
  EXPECT_NEAR(r2, 4.0, 1e-9);
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(arc, outwards, 1, r1,
                                                                            r2, &older),
            -1);
  const double chord = arc[0].DistanceTo(arc[2]);
  EXPECT_NEAR(r1, chord, 1e-12);
  EXPECT_NEAR(r2, chord, 1e-12);
  // Undecided, no chord either.
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(points, normals, 1, r1,
                                                                            r2, &older),
            2);
  EXPECT_NEAR(r1, chord, 1e-12) << "left as it was";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
