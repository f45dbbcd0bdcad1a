// The canonic recognizers: on the make-live road of the cell-manifolds manager, each planar face
// of a box becomes a plane manifold and two neighbouring faces on one plane merge into one; on
// hand-made cell manifolds, the exact recognition, the merge over a list and the recognition
// within tolerance by the surface recognizer; their place in the agent frame (identifiers,
// priority, clone, record).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "KyrBody.h"
#include "KyrCanonicAdvancedRecognizer.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrDomain.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrTestAgentPtr.h"
#include "KyrTestBrep.h"
#include "KyrTestEnclosedFaces.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

namespace {
constexpr int kNewCanonicDRepProject = 15;
constexpr double kPi = 3.14159265358979323846;

KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

class KyrCanonicRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    NewBody();
  }
  // A new, empty body (the manager of the previous one goes first).
  void NewBody() {
    manager_.reset();
    brep_.reset(new KyrTestBrep(factory_));
  }
  void TearDown() override {
    SetTFOProjectToDefaultLevel(
        static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject));
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The closed box [0, 2] x [0, 1] x [0, 1] whose top z = 1 is two faces, [0, 1] and [1, 2]
  // along x, each on a plane object of its own; the sides y = 0 and y = 1 hold the vertex of
  // the split. Faces in the order: bottom, top left, top right, y = 0, y = 1, x = 0, x = 2.
  std::vector<KyrVqFace*> MakeSplitTopBox() {
    using P = KyrMathPoint;
    using V = KyrMathVector;
    const V x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    std::vector<KyrVqFace*> faces = {
        brep_->MakeFace(P(0, 0, 0), y, x, {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}}),
        brep_->MakeFace(P(0, 0, 1), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
        brep_->MakeFace(P(1, 0, 1), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
        brep_->MakeFace(P(0, 0, 0), x, z, {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}}),
        brep_->MakeFace(P(0, 1, 0), z, x, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}}),
        brep_->MakeFace(P(0, 0, 0), z, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
        brep_->MakeFace(P(2, 0, 0), y, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
    };
    KyrTestEncloseFaces(*brep_, faces);
    return faces;
  }

  KyrCellManifoldsManagerImpl* MakeManager() {
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                               brep_->BodyItf(), &journal_));
    return manager_->GetCMManagerImpl();
  }

  // The make-live road of the manager in its canonic mode, to its end: the mandatory agents with
  // the name carrier, the live body, the agent context and the agent loop.
  long MakeLive() {
    KyrCellManifoldsManagerImpl* impl = MakeManager();
    long code = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { code = manager_->CreateImageManifolds(nullptr); }), "");
    EXPECT_NE(impl->GetCanonicRecognizer(), nullptr);
    return code;
  }

  KyrLiveBody* Live() const { return KyrLiveBody::GetLiveBody(brep_->BodyItf()); }

  // The body made live by hand and `agent` given to a manager on it (the manager holds it).
  template <class Agent>
  Agent* AgentOnLiveBody(Agent* agent) {
    KyrLiveBodyOrx::CreateLiveBody(brep_->BodyItf(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(MakeManager()->AddAgent(held), 0);
    return agent;
  }
  // An open shell of the body (located 3) holding `faces`.
  void Shell(std::initializer_list<KyrVqFace*> faces) {
    KyrVqShell* shell = brep_->Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep_->Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  // A cell manifold of the live body over `faces`.
  KyrCellManifold* CellManifold(std::initializer_list<KyrVqFace*> faces) {
    KyrListPtrKyrCell cells;
    for (KyrVqFace* face : faces) cells.Append(CellOf(face));
    return Live()->CreateCellManifold(cells);
  }
  // `manifold` under a datum manifold of its own.
  void GiveDatum(KyrCellManifold* manifold) {
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    Live()->CreateDatumManifold()->Init(one);
  }

  // The cells of the plane manifold's cell manifolds.
  static std::set<KyrCell*> CellsOf(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrCellManifold manifolds;
    manifold->GetCellManifolds(manifolds);
    std::set<KyrCell*> cells;
    for (int i = 1; i <= manifolds.Size(); ++i) {
      KyrListPtrKyrCell own;
      manifolds[i]->GetCells(own);
      cells.insert(own.begin(), own.end());
    }
    return cells;
  }

  // The plane manifold that holds `face`, with its plane checked against the face's.
  KyrPlaneManifold* PlaneOf(KyrVqFace* face) {
    KyrCellManifold* manifold = Live()->GetCellManifoldFromCell(CellOf(face));
    if (manifold == nullptr || manifold->GetDeclarativeManifold() == nullptr) return nullptr;
    KyrPlaneManifold* plane = manifold->GetDeclarativeManifold()->GetAsPlaneManifold();
    if (plane == nullptr) return nullptr;
    KyrMathPoint origin;
    KyrMathVector normal;
    plane->GetOriginAndNormal(origin, normal);
    KyrPlane* surface = KyrTestBrep::PlaneOf(face);
    const KyrMathVector expected = surface->GetNormal() * (1.0 / surface->GetNormal().Norm());
    EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
    EXPECT_NEAR((normal ^ expected).Norm(), 0.0, 1e-9);
    EXPECT_NEAR((origin - surface->GetOrigin()).Dot(expected), 0.0, 1e-9);
    return plane;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  std::unique_ptr<KyrTestBrep> brep_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

TEST_F(KyrCanonicRecognizerTest, MakeLive_EachPlanarFaceOfABoxIsAPlaneManifold) {
  // Both roads of the recognizer base: the table of candidates (the new canonic representation)
  // and the older one-by-one road.
  for (bool newRoad : {true, false}) {
    SCOPED_TRACE(newRoad ? "TableRoad" : "OlderRoad");
    SetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject),
                        newRoad ? 1 : 0);
    NewBody();
    const KyrTestBrep::Solid box = brep_->MakeClosedCube();
    ASSERT_EQ(MakeLive(), 0);
    KyrLiveBody* live = Live();
    ASSERT_NE(live, nullptr);
    std::set<KyrPlaneManifold*> planes;
    for (KyrVqFace* face : box.faces) {
      KyrPlaneManifold* plane = PlaneOf(face);
      ASSERT_NE(plane, nullptr);
      EXPECT_EQ(CellsOf(plane), std::set<KyrCell*>{CellOf(face)});
      planes.insert(plane);
    }
    EXPECT_EQ(planes.size(), 6u);
    EXPECT_EQ(live->GetNbDeclarativeManifolds(), 6) << "no datum manifold is left to make";
    manager_.reset();
  }
}

TEST_F(KyrCanonicRecognizerTest, MakeLive_NeighbouringFacesOnOnePlaneMergeIntoOnePlaneManifold) {
  for (bool newRoad : {true, false}) {
    SCOPED_TRACE(newRoad ? "TableRoad" : "OlderRoad");
    SetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject),
                        newRoad ? 1 : 0);
    NewBody();
    const std::vector<KyrVqFace*> faces = MakeSplitTopBox();
    ASSERT_EQ(MakeLive(), 0);
    KyrPlaneManifold* top = PlaneOf(faces[1]);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(PlaneOf(faces[2]), top);
    EXPECT_EQ(CellsOf(top), (std::set<KyrCell*>{CellOf(faces[1]), CellOf(faces[2])}));
    std::set<KyrPlaneManifold*> planes;
    for (KyrVqFace* face : faces) planes.insert(PlaneOf(face));
    EXPECT_EQ(planes.count(nullptr), 0u);
    EXPECT_EQ(planes.size(), 6u);
    manager_.reset();
  }
}

TEST_F(KyrCanonicRecognizerTest, OneCellManifold_ExactAndWithinToleranceOnTwoPlanarFaces) {
  // A cell manifold of the face z = 0 over [0, 1]^2 and a second face on its own plane object:
  // the exact recognizer asks for the same plane, the advanced one for normals parallel within
  // the factory's angle tolerance (0.0087) and an origin within the manager's length tolerance
  // (0.01) of the first plane.
  struct Row {
    const char* name;
    KyrMathPoint origin;
    double tilt;  // rotation of the second face about y, radians
    bool flip;    // the second face faces -z
    bool exact, advanced;
  };
  const std::vector<Row> rows = {
      {"SamePlaneOtherObject", KyrMathPoint(2, 0, 0), 0.0, false, true, true},
      {"OppositeNormal", KyrMathPoint(2, 0, 0), 0.0, true, true, true},
      {"OffsetWithinLengthTolerance", KyrMathPoint(2, 0, 0.005), 0.0, false, false, true},
      {"OffsetBeyondLengthTolerance", KyrMathPoint(2, 0, 0.05), 0.0, false, false, false},
      {"TiltWithinAngleTolerance", KyrMathPoint(2, 0, 0), 0.004, false, false, true},
      {"TiltBeyondAngleTolerance", KyrMathPoint(2, 0, 0), 0.03, false, false, false},
  };
  for (const Row& row : rows) {
    for (bool advanced : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (advanced ? " advanced" : " exact"));
      NewBody();
      KyrVqFace* first = brep_->MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      const KyrMathVector u(std::cos(row.tilt), 0, std::sin(row.tilt));
      const KyrMathVector y(0, 1, 0);
      KyrVqFace* second =
          row.flip ? brep_->MakeFace(row.origin, y, u, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                   : brep_->MakeFace(row.origin, u, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      Shell({first, second});
      KyrCanonicRecognizer* agent =
          advanced ? AgentOnLiveBody<KyrCanonicRecognizer>(new KyrCanonicAdvancedRecognizer)
                   : AgentOnLiveBody(new KyrCanonicRecognizer);
      KyrCellManifold* both = CellManifold({first, second});
      ASSERT_NE(both, nullptr);
      KyrDeclarativeManifold* made = agent->CreateDeclaratifManifold(both);
      EXPECT_EQ(made != nullptr, advanced ? row.advanced : row.exact);
      if (made == nullptr) {
        EXPECT_EQ(both->GetDeclarativeManifold(), nullptr) << "nothing changed";
        continue;
      }
      ASSERT_NE(made->GetAsPlaneManifold(), nullptr);
      EXPECT_EQ(both->GetDeclarativeManifold(), made);
      EXPECT_EQ(CellsOf(made), (std::set<KyrCell*>{CellOf(first), CellOf(second)}));
    }
  }
  // A null cell manifold gives nothing.
  NewBody();
  KyrCanonicRecognizer* agent = AgentOnLiveBody(new KyrCanonicAdvancedRecognizer);
  EXPECT_EQ(agent->CreateDeclaratifManifold(static_cast<KyrCellManifold*>(nullptr)), nullptr);
}

// Two faces put on canonical surfaces other than planes: one surface, or two that are exact
// images of each other, gives the manifold of its kind with the surface's data; surfaces that
// differ give nothing.
TEST_F(KyrCanonicRecognizerTest, Exact_CylinderSphereConeAndTorusManifolds) {
  const KyrMathPoint o(1, 2, 3);
  const KyrMathDirection z(0, 0, 1);
  enum Kind { kCylinder, kSphere, kCone, kTorus };
  struct Row {
    const char* name;
    Kind kind;
    std::function<KyrSurface*()> first;
    std::function<KyrSurface*()> second;  // null: the first surface again
    bool made;
  };
  KyrGeoFactory& f = factory_;
  const Row rows[] = {
      {"one cylinder", kCylinder, [&] { return f.CreateCylinder(o, z, 2.0); }, nullptr, true},
      {"two equal cylinders", kCylinder, [&] { return f.CreateCylinder(o, z, 2.0); },
       [&] { return f.CreateCylinder(o, z, 2.0); }, true},
      {"cylinders of two radii", kCylinder, [&] { return f.CreateCylinder(o, z, 2.0); },
       [&] { return f.CreateCylinder(o, z, 2.5); }, false},
      {"one sphere", kSphere, [&] { return f.CreateSphere(o, 3.0); }, nullptr, true},
      {"spheres of two centres", kSphere, [&] { return f.CreateSphere(o, 3.0); },
       [&] { return f.CreateSphere(KyrMathPoint(0, 0, 0), 3.0); }, false},
      {"one cone", kCone, [&] { return f.CreateCone(o, z, 2.0, 0.5); }, nullptr, true},
      {"one torus", kTorus, [&] { return f.CreateTorus(o, z, 4.0, 1.0); }, nullptr, true},
      {"a cylinder and a sphere", kCylinder, [&] { return f.CreateCylinder(o, z, 2.0); },
       [&] { return f.CreateSphere(o, 2.0); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    KyrVqFace* a = brep_->MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* b = brep_->MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrSurface* first = row.first();
    KyrSurface* second = row.second ? row.second() : first;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    a->SetSurface(first, a->GetGeometryOrientation());
    b->SetSurface(second, b->GetGeometryOrientation());
    Shell({a, b});
    KyrCanonicRecognizer* agent = AgentOnLiveBody(new KyrCanonicRecognizer);
    KyrCellManifold* both = CellManifold({a, b});
    ASSERT_NE(both, nullptr);
    KyrDeclarativeManifold* made = agent->CreateDeclaratifManifold(both);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_EQ(made != nullptr, row.made);
    if (made == nullptr) {
      EXPECT_EQ(both->GetDeclarativeManifold(), nullptr);
      continue;
    }
    EXPECT_EQ(both->GetDeclarativeManifold(), made);
    KyrMathPoint point;
    KyrMathVector direction;
    switch (row.kind) {
      case kCylinder: {
        KyrCylinderManifold* cylinder = made->GetAsCylinderManifold();
        ASSERT_NE(cylinder, nullptr);
        EXPECT_DOUBLE_EQ(cylinder->GetRadius(), 2.0);
        KyrMathLine axis;
        cylinder->GetAxis(axis);
        // The axis runs through the surface axis's origin.
        EXPECT_NEAR(((o - axis.GetOrigin()) ^ axis.GetDirection().GetVector()).Norm(), 0.0, 1e-12);
        EXPECT_NEAR(axis.GetDirection().GetVector().Dot(KyrMathVector(0, 0, 1)), 1.0, 1e-12);
        break;
      }
      case kSphere: {
        KyrSphereManifold* sphere = made->GetAsSphereManifold();
        ASSERT_NE(sphere, nullptr);
        EXPECT_DOUBLE_EQ(sphere->GetRadius(), 3.0);
        sphere->GetCenter(point);
        EXPECT_NEAR(point.DistanceTo(o), 0.0, 1e-12);
        break;
      }
      case kCone: {
        KyrConeManifold* cone = made->GetAsConeManifold();
        ASSERT_NE(cone, nullptr);
        // The manifold's angle is read from the base plane: the complement of the half angle.
        EXPECT_DOUBLE_EQ(cone->GetAngle(), 0.5 * kPi - 0.5);
        cone->GetSummit(point);
        // The apex lies R / tan a below the origin along the axis.
        EXPECT_NEAR(point.DistanceTo(KyrMathPoint(1, 2, 3 - 2.0 / std::tan(0.5))), 0.0, 1e-9);
        cone->GetAxisDirection(direction);
        EXPECT_NEAR(direction.Dot(KyrMathVector(0, 0, 1)), 1.0, 1e-12);
        break;
      }
      case kTorus: {
        KyrTorusManifold* torus = made->GetAsTorusManifold();
        ASSERT_NE(torus, nullptr);
        EXPECT_DOUBLE_EQ(torus->GetMajorRadius(), 4.0);
        EXPECT_DOUBLE_EQ(torus->GetMinorRadius(), 1.0);
        torus->GetCenter(point);
        EXPECT_NEAR(point.DistanceTo(o), 0.0, 1e-12);
        break;
      }
    }
  }
}

// Two faces on two cones, or two tori, that differ within the length tolerance are no exact
// match; the advanced agent samples them, finds one cone or torus and makes its manifold with
// the data of the last face. Surfaces that differ beyond the tolerance give nothing.
TEST_F(KyrCanonicRecognizerTest, Advanced_ConesAndToriWithinTheTolerance) {
  const KyrMathPoint o(1, 2, 3);
  const KyrMathDirection z(0, 0, 1);
  KyrGeoFactory& f = factory_;
  struct Row {
    const char* name;
    bool cone;
    std::function<KyrSurface*()> second;
    bool made;
  };
  const Row rows[] = {
      {"cones of nearly one angle", true, [&] { return f.CreateCone(o, z, 2.0, 0.50002); }, true},
      {"cones of two angles", true, [&] { return f.CreateCone(o, z, 2.0, 0.6); }, false},
      {"tori of nearly one major radius", false, [&] { return f.CreateTorus(o, z, 4.0002, 1.0); },
       true},
      {"tori of two minor radii", false, [&] { return f.CreateTorus(o, z, 4.0, 1.5); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    KyrVqFace* a = brep_->MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* b = brep_->MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrSurface* first = row.cone ? static_cast<KyrSurface*>(f.CreateCone(o, z, 2.0, 0.5))
                                 : static_cast<KyrSurface*>(f.CreateTorus(o, z, 4.0, 1.0));
    KyrSurface* second = row.second();
    ASSERT_TRUE(first && second);
    a->SetSurface(first, a->GetGeometryOrientation());
    b->SetSurface(second, b->GetGeometryOrientation());
    Shell({a, b});
    KyrCanonicRecognizer* agent =
        AgentOnLiveBody<KyrCanonicRecognizer>(new KyrCanonicAdvancedRecognizer);
    KyrCellManifold* both = CellManifold({a, b});
    ASSERT_NE(both, nullptr);
    // The exact test refuses two surfaces that are not one: only the sampled one can match.
    KyrDeclarativeManifold* made = agent->CreateDeclaratifManifold(both);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_EQ(made != nullptr, row.made);
    if (made == nullptr) continue;
    EXPECT_EQ(both->GetDeclarativeManifold(), made);
    KyrMathPoint point;
    if (row.cone) {
      KyrConeManifold* cone = made->GetAsConeManifold();
      ASSERT_NE(cone, nullptr);
      EXPECT_NEAR(cone->GetAngle(), 0.5 * kPi - 0.50002, 1e-6) << "the last face's";
      cone->GetSummit(point);
      EXPECT_NEAR(point.DistanceTo(KyrMathPoint(1, 2, 3 - 2.0 / std::tan(0.50002))), 0.0, 1e-6);
    } else {
      KyrTorusManifold* torus = made->GetAsTorusManifold();
      ASSERT_NE(torus, nullptr);
      EXPECT_NEAR(torus->GetMajorRadius(), 4.0002, 1e-6);
      EXPECT_NEAR(torus->GetMinorRadius(), 1.0, 1e-6);
      torus->GetCenter(point);
      EXPECT_NEAR(point.DistanceTo(o), 0.0, 1e-6);
    }
  }
}

TEST_F(KyrCanonicRecognizerTest, ListForm_MergesTheConnectedCoplanarCandidatesAndPrunesTheList) {
  // Faces on z = 0: c [0, 1], d [1, 2] (sharing an edge with c), e [3, 4] (coplanar, apart);
  // f on x = 0 (another plane); g on z = 0 [-2, -1] already under a datum manifold.
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  auto square = [&](double x0) {
    return brep_->MakeFace(KyrMathPoint(x0, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  };
  KyrVqFace* fc = square(0);
  KyrVqFace* fd = square(1);
  KyrVqFace* fe = square(3);
  KyrVqFace* fg = square(-2);
  KyrVqFace* ff =
      brep_->MakeFace(KyrMathPoint(0, 0, 0), z, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  Shell({fc, fd, fe, fg, ff});
  KyrCanonicRecognizer* agent = AgentOnLiveBody(new KyrCanonicRecognizer);
  KyrCellManifold* c = CellManifold({fc});
  KyrCellManifold* d = CellManifold({fd});
  KyrCellManifold* e = CellManifold({fe});
  KyrCellManifold* f = CellManifold({ff});
  KyrCellManifold* g = CellManifold({fg});
  GiveDatum(g);

  // A list of one entry: the plain recognition.
  KyrListPtrKyrCellManifold single;
  single.Append(e);
  KyrDeclarativeManifold* alone = agent->CreateDeclaratifManifold(e, single);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(CellsOf(alone), std::set<KyrCell*>{CellOf(fe)});

  // e now has a declarative manifold, g had one, and the null entry: all leave the list.
  KyrListPtrKyrCellManifold candidates;
  for (KyrCellManifold* entry : {c, d, e, f, g}) candidates.Append(entry);
  candidates.Append(nullptr);
  KyrDeclarativeManifold* merged = agent->CreateDeclaratifManifold(c, candidates);
  ASSERT_NE(merged, nullptr);
  ASSERT_NE(merged->GetAsPlaneManifold(), nullptr);
  EXPECT_EQ(CellsOf(merged), (std::set<KyrCell*>{CellOf(fc), CellOf(fd)}));
  EXPECT_EQ(std::set<KyrCellManifold*>(candidates.begin(), candidates.end()),
            (std::set<KyrCellManifold*>{c, d, f}));
  EXPECT_EQ(f->GetDeclarativeManifold(), nullptr);

  // A non-planar start is handed to the plain recognition: f's plane alone.
  EXPECT_NE(agent->CreateDeclaratifManifold(f, candidates), nullptr);
  EXPECT_EQ(CellsOf(f->GetDeclarativeManifold()), std::set<KyrCell*>{CellOf(ff)});
}

TEST_F(KyrCanonicRecognizerTest, PropagationForm_TakenNeighboursLeaveTheTable) {
  const std::vector<KyrVqFace*> faces = MakeSplitTopBox();
  KyrCanonicRecognizer* agent = AgentOnLiveBody(new KyrCanonicRecognizer);
  std::vector<KyrCellManifold*> manifolds;
  for (KyrVqFace* face : faces) manifolds.push_back(CellManifold({face}));
  KyrCellManifold* left = manifolds[1];
  KyrCellManifold* right = manifolds[2];

  // A table holding only the start: the plain recognition.
  {
    KyrTFOHashTable<KyrCellManifold> table;
    table.Insert(manifolds[0]);
    KyrDeclarativeManifold* made = agent->CreateDeclaratifManifold(manifolds[0], table);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CellsOf(made), std::set<KyrCell*>{CellOf(faces[0])});
  }
  // The right half of the top already under a datum manifold: met by the propagation, it leaves
  // the table, and the plane manifold holds the left half alone.
  GiveDatum(right);
  KyrTFOHashTable<KyrCellManifold> table;
  for (KyrCellManifold* manifold : manifolds) table.Insert(manifold);
  KyrDeclarativeManifold* made = agent->CreateDeclaratifManifold(left, table);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(CellsOf(made), std::set<KyrCell*>{CellOf(faces[1])});
  EXPECT_FALSE(table.Contains(right));
  EXPECT_TRUE(table.Contains(manifolds[3])) << "faces on other planes are not met";
  // A start that already has a declarative manifold gives nothing.
  EXPECT_EQ(agent->CreateDeclaratifManifold(left, table), nullptr);
}

TEST_F(KyrCanonicRecognizerTest, Run_OverTheAdmissibleCellManifoldsExceptInDuplicationMode) {
  // The older road, on the cell manifolds the agent made (its admissible ones here).
  SetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject), 0);
  for (bool duplication : {true, false}) {
    SCOPED_TRACE(duplication ? "Duplication" : "Plain");
    NewBody();
    const KyrTestBrep::Solid box = brep_->MakeClosedCube();
    KyrCanonicRecognizer* agent = AgentOnLiveBody(new KyrCanonicRecognizer);
    KyrListPtrKyrCellManifold made;
    for (KyrVqFace* face : box.faces) made.Append(CellManifold({face}));
    agent->AddCreatedCellManifold(made);
    // Without inputs the context would also say that every input domain is in the output: the
    // plain run goes without context.
    KyrDMAgentContext context(nullptr, brep_->BodyItf());
    context.SetDuplicationMode();
    agent->SetAgentContext(duplication ? &context : nullptr);
    EXPECT_EQ(agent->CreateImageManifolds(), 0);
    for (int i = 1; i <= made.Size(); ++i)
      EXPECT_EQ(made[i]->GetDeclarativeManifold() != nullptr, !duplication) << i;
    agent->SetAgentContext(nullptr);
  }
}

TEST_F(KyrCanonicRecognizerTest, UnitNormal_KeptUnitZeroOrScaled) {
  struct Row {
    KyrMathVector given, kept;
  };
  for (const Row& row : {Row{KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 1)},
                         Row{KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 1)},
                         Row{KyrMathVector(3, 4, 0), KyrMathVector(0.6, 0.8, 0)},
                         Row{KyrMathVector(0, 0, 0), KyrMathVector(1, 0, 0)}}) {
    const KyrMathVector kept = KyrCanonicRecognizer::UnitNormal(row.given);
    EXPECT_NEAR((kept - row.kept).Norm(), 0.0, 1e-15);
  }
}

TEST_F(KyrCanonicRecognizerTest, Frame_IdentifiersPriorityCloneAndRecord) {
  // The identifiers of the older agent records.
  std::unique_ptr<KyrDeclarativeManifoldAgent> plain(KyrDeclarativeManifoldAgent::CreateAgentFromId(20));
  std::unique_ptr<KyrDeclarativeManifoldAgent> advanced(KyrDeclarativeManifoldAgent::CreateAgentFromId(21));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ(dynamic_cast<KyrCanonicAdvancedRecognizer*>(plain.get()), nullptr);
  EXPECT_NE(dynamic_cast<KyrCanonicAdvancedRecognizer*>(advanced.get()), nullptr);
  EXPECT_EQ(KyrCanonicAdvancedRecognizer::GetAttributeDef()->parent,
            KyrCanonicRecognizer::GetAttributeDef());
  EXPECT_EQ(KyrCanonicRecognizer::GetAttributeDef()->parent,
            KyrDeclarativeManifoldAgent::GetAttributeDef());
  for (KyrDeclarativeManifoldAgent* agent : {plain.get(), advanced.get()}) {
    EXPECT_EQ(agent->GetPriority(), 11);
    EXPECT_EQ(agent->GetPriorityWithConfig(nullptr), 11);
    EXPECT_TRUE(agent->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
    EXPECT_TRUE(agent->IsAllowedToFail());
    EXPECT_FALSE(agent->AllowSamePriorityAgent());
    EXPECT_EQ(agent->GetAsCanonicRecognizer(), agent);
  }
  // The creation functions.
  std::unique_ptr<KyrDeclarativeManifoldAgent> created(KyrCreateCanonicRecognizer());
  EXPECT_EQ(dynamic_cast<KyrCanonicAdvancedRecognizer*>(created.get()), nullptr);
  ASSERT_NE(created->GetAsCanonicRecognizer(), nullptr);
  std::unique_ptr<KyrDeclarativeManifoldAgent> createdAdvanced(KyrCreateCanonicAdvancedRecognizer());
  EXPECT_NE(dynamic_cast<KyrCanonicAdvancedRecognizer*>(createdAdvanced.get()), nullptr);
  EXPECT_EQ(KyrCreateExtrusionManifoldCreatorBase(), nullptr);
  EXPECT_EQ(KyrCreateChamferManifoldCreator(nullptr), nullptr);

  // A clone is a fresh agent of the class, without manager.
  KyrCanonicRecognizer* managed = AgentOnLiveBody(new KyrCanonicAdvancedRecognizer);
  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(managed->Clone());
  EXPECT_NE(dynamic_cast<KyrCanonicAdvancedRecognizer*>(clone.get()), nullptr);
  EXPECT_FALSE(clone->HaveCellManifoldManager());

  // The record names the class; reading it back makes a new agent of the class.
  KyrTestAgentPtr read = KyrTestStreamedBack(managed);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(dynamic_cast<KyrCanonicAdvancedRecognizer*>(read.get()), nullptr);
}

// Older agent records: 21 names the advanced canonic recognizer, 17 and 33 no agent. A clone of
// a canonic recognizer that holds a recognizer context and a declarative context holds neither.
TEST_F(KyrCanonicRecognizerTest, Frame_OlderIdentifiersAndCloneWithoutContexts) {
  std::unique_ptr<KyrDeclarativeManifoldAgent> advanced(
      KyrDeclarativeManifoldAgent::CreateAgentFromId(21));
  EXPECT_NE(dynamic_cast<KyrCanonicAdvancedRecognizer*>(advanced.get()), nullptr);
  for (int id : {17, 33}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(KyrDeclarativeManifoldAgent::CreateAgentFromId(id), nullptr);
  }
  for (bool isAdvanced : {false, true}) {
    SCOPED_TRACE(isAdvanced);
    std::unique_ptr<KyrCanonicRecognizer> agent(isAdvanced ? new KyrCanonicAdvancedRecognizer
                                                           : new KyrCanonicRecognizer);
    KyrRecognizerParams params(&configuration_, &factory_);
    agent->SetRecognizerContext(new KyrRecognizerContext(&configuration_, params));
    auto* declarative = new KyrDeclarativeContext(0, 0.1, 0.2, 0.3);
    agent->SetDeclarativeContext(declarative);
    declarative->Release();
    std::unique_ptr<KyrDeclarativeManifoldAgent> clone(agent->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<KyrCanonicAdvancedRecognizer*>(clone.get()) != nullptr, isAdvanced);
    EXPECT_EQ(clone->GetRecognizerContext(), nullptr);
    EXPECT_EQ(clone->GetDeclarativeContext(), nullptr);
    EXPECT_FALSE(clone->HaveCellManifoldManager());
  }
}

// Two faces on two cylinders: the advanced agent compares the axes' directions and the radii
// only, so two cylinders of one radius on parallel but distinct axes (or opposite directions) make
// one cylinder manifold; the exact agent takes none of them. Another radius or a turned axis gives
// nothing.
TEST_F(KyrCanonicRecognizerTest, Advanced_CylindersOnParallelAxesOfOneRadius) {
  const KyrMathPoint o(1, 2, 3);
  const KyrMathDirection z(0, 0, 1);
  KyrGeoFactory& f = factory_;
  struct Row {
    const char* name;
    std::function<KyrSurface*()> second;
    bool advanced;
  };
  const Row rows[] = {
      {"parallel axis apart", [&] { return f.CreateCylinder(KyrMathPoint(5, 2, 3), z, 2.0); },
       true},
      {"opposite axis apart",
       [&] { return f.CreateCylinder(KyrMathPoint(1, 7, 0), KyrMathDirection(0, 0, -1), 2.0); },
       true},
      {"another radius", [&] { return f.CreateCylinder(KyrMathPoint(5, 2, 3), z, 2.5); }, false},
      {"turned axis",
       [&] { return f.CreateCylinder(o, KyrMathDirection(0, 1, 1), 2.0); }, false},
  };
  for (const Row& row : rows) {
    for (bool advanced : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (advanced ? " advanced" : " exact"));
      NewBody();
      KyrVqFace* a = brep_->MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      KyrVqFace* b = brep_->MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      KyrSurface* first = f.CreateCylinder(o, z, 2.0);
      KyrSurface* second = row.second();
      ASSERT_TRUE(first && second);
      a->SetSurface(first, a->GetGeometryOrientation());
      b->SetSurface(second, b->GetGeometryOrientation());
      Shell({a, b});
      KyrCanonicRecognizer* agent =
          advanced ? AgentOnLiveBody<KyrCanonicRecognizer>(new KyrCanonicAdvancedRecognizer)
                   : AgentOnLiveBody(new KyrCanonicRecognizer);
      KyrCellManifold* both = CellManifold({a, b});
      ASSERT_NE(both, nullptr);
      KyrDeclarativeManifold* made = agent->CreateDeclaratifManifold(both);
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      EXPECT_EQ(made != nullptr, advanced && row.advanced);
      if (made == nullptr) {
        EXPECT_EQ(both->GetDeclarativeManifold(), nullptr);
        continue;
      }
      ASSERT_NE(made->GetAsCylinderManifold(), nullptr);
      EXPECT_EQ(both->GetDeclarativeManifold(), made);
    }
  }
}

}  // namespace
