// The comparison of a reference cube with other bodies across a transformation: its copy moved
// away (every vertex, edge and face found again), a taller box (the top is lost), a wire (another
// dimension), the buffers that answer a second question, and the errors.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMComparisonServices.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
KyrVertex* VertexItf(KyrVqVertex* v) { return static_cast<KyrVertex*>(v->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* e) { return static_cast<KyrEdge*>(e->GetInterface()); }
KyrFace* FaceItf(KyrVqFace* f) { return static_cast<KyrFace*>(f->GetInterface()); }

KyrMathTransformation Translation(double x) {
  KyrMathTransformation t;
  t.SetTranslation(KyrMathVector(x, 0, 0));
  return t;
}

class ComparisonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    cube_ = reference_.MakeClosedCube();
  }
  void TearDown() override { configuration_->Release(); }
  KyrListPtrKyrBody Bodies(std::initializer_list<KyrTestBrep*> fixtures) {
    KyrListPtrKyrBody list;
    for (KyrTestBrep* f : fixtures) list.Append(f->BodyItf());
    return list;
  }
  KyrVertex* V(KyrTestBrep& f, double x, double y, double z) {
    return VertexItf(f.Vertex({x, y, z}));
  }
  KyrEdge* E(KyrTestBrep& f, const KyrMathPoint& a, const KyrMathPoint& b) {
    return EdgeItf(f.Edge(a, b));
  }
  static std::string MessageOf(const std::function<void()>& f) {
    try {
      f();
    } catch (KyrTopOpInError& error) {
      return error.GetMessageId();
    }
    return "";
  }

  KyrGeoFactory factory_;
  KyrTestBrep reference_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The copy moved by (5, 0, 0): each vertex, edge and face has exactly its moved twin.
TEST_F(ComparisonFixture, MovedCopy_EveryCellFoundAgain) {
  KyrTestBrep copy(factory_);
  KyrTestBrep::Solid moved = copy.MakeClosedBox({5, 0, 0}, {6, 1, 1});
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&copy}), Translation(5),
                                   configuration_);
  for (double x : {0.0, 1.0})
    for (double y : {0.0, 1.0})
      for (double z : {0.0, 1.0}) {
        KyrListPtrKyrVertex similar;
        KyrListPtrKyrBody bodies;
        services.GetSimilarVertices(V(reference_, x, y, z), similar, bodies);
        ASSERT_EQ(similar.Size(), 1) << x << y << z;
        EXPECT_EQ(similar[1], V(copy, x + 5, y, z));
        EXPECT_EQ(bodies[1], copy.BodyItf());
      }
  KyrListPtrKyrEdge edges, extra;
  KyrListPtrKyrBody bodies;
  services.GetSimilarEdges(E(reference_, {0, 0, 0}, {1, 0, 0}), edges, bodies, extra);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], E(copy, {5, 0, 0}, {6, 0, 0}));
  EXPECT_EQ(extra.Size(), 0) << "the end has one similar vertex: no edge joins two of them";

  for (size_t i = 0; i < 6; ++i) {
    KyrListPtrKyrFace faces;
    KyrListPtrKyrBody faceBodies;
    services.GetSimilarFaces(FaceItf(cube_.faces[i]), faces, faceBodies, 1, 0);
    ASSERT_EQ(faces.Size(), 1) << "face " << i;
    EXPECT_EQ(faces[1], FaceItf(moved.faces[i])) << "face " << i;
    services.GetSimilarFaces(FaceItf(cube_.faces[i]), faces, faceBodies, 1, 0);
    EXPECT_EQ(faces.Size(), 2) << "appended again";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Against a taller box, the bottom stays and the top is lost: its vertices, the vertical
// edges (one end only) and the top face have no similar cell; negative answers are kept.
TEST_F(ComparisonFixture, ChangedBody_LostCellsHaveNoSimilarCell) {
  KyrTestBrep taller(factory_);
  KyrTestBrep::Solid tall = taller.MakeClosedBox({0, 0, 0}, {1, 1, 2});
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&taller}), KyrMathTransformation(),
                                   configuration_);
  KyrListPtrKyrVertex similar;
  KyrListPtrKyrBody bodies;
  services.GetSimilarVertices(V(reference_, 1, 1, 1), similar, bodies);
  EXPECT_EQ(similar.Size(), 0);
  services.SetTolerance(10);
  services.GetSimilarVertices(V(reference_, 1, 1, 1), similar, bodies);
  EXPECT_EQ(similar.Size(), 0) << "the negative answer is kept, whatever the new tolerance";
  services.GetSimilarVertices(V(reference_, 0, 0, 0), similar, bodies);
  EXPECT_EQ(similar.Size(), 8) << "a new question uses the new tolerance";
  similar.RemoveAll();
  services.SetTolerance(1e-6);

  KyrListPtrKyrEdge edges, extra;
  services.GetSimilarEdges(E(reference_, {0, 0, 0}, {0, 0, 1}), edges, bodies, extra);
  EXPECT_EQ(edges.Size(), 0) << "its top end has no similar vertex";
  services.GetSimilarEdges(E(reference_, {0, 1, 0}, {1, 1, 0}), edges, bodies, extra);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], E(taller, {0, 1, 0}, {1, 1, 0}));

  KyrListPtrKyrFace faces;
  services.GetSimilarFaces(FaceItf(cube_.faces[0]), faces, bodies, 1, 0);
  ASSERT_EQ(faces.Size(), 1) << "the bottom face";
  EXPECT_EQ(faces[1], FaceItf(tall.faces[0]));
  faces.RemoveAll();
  services.GetSimilarFaces(FaceItf(cube_.faces[1]), faces, bodies, 1, 0);
  EXPECT_EQ(faces.Size(), 0) << "the top face: one border edge without similar edge is enough";
  services.GetSimilarFaces(FaceItf(cube_.faces[2]), faces, bodies, 1, 0);
  EXPECT_EQ(faces.Size(), 0) << "a side: its vertical edges have no similar edge";
  EXPECT_TRUE(NoOwedMemberMet());
}

// With a tolerance wider than the cube both ends of an edge are similar to the same eight
// vertices: the edges joining two of them are its similar edges and its extra edges.
TEST_F(ComparisonFixture, SameSimilarEnds_JoiningEdgesAreSimilarAndExtra) {
  KyrTestBrep copy(factory_);
  copy.MakeClosedCube();
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&copy}), KyrMathTransformation(),
                                   configuration_);
  services.SetTolerance(2);
  KyrListPtrKyrEdge edges, extra;
  KyrListPtrKyrBody bodies;
  services.GetSimilarEdges(E(reference_, {0, 0, 0}, {1, 0, 0}), edges, bodies, extra);
  EXPECT_EQ(edges.Size(), 12);
  EXPECT_EQ(extra.Size(), 12);
  EXPECT_EQ(bodies.Size(), 12);
  KyrListPtrKyrEdge again, extraAgain;
  services.GetSimilarEdges(E(reference_, {0, 0, 0}, {1, 0, 0}), again, bodies, extraAgain);
  EXPECT_EQ(again.Size(), 12) << "from the buffer, each edge once";
  EXPECT_EQ(extraAgain.Size(), 12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex finds no similar vertex in a body of another dimension.
TEST_F(ComparisonFixture, OtherDimension_NoSimilarVertex) {
  KyrTestBrep wire(factory_);
  wire.MakeWire();
  KyrTestBrep copy(factory_);
  copy.MakeClosedCube();
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&wire, &copy}),
                                   KyrMathTransformation(), configuration_);
  KyrListPtrKyrVertex similar;
  KyrListPtrKyrBody bodies;
  services.GetSimilarVertices(V(reference_, 0, 0, 0), similar, bodies);
  ASSERT_EQ(similar.Size(), 1) << "the wire's vertex at the origin is not taken";
  EXPECT_EQ(bodies[1], copy.BodyItf());
}

// Common border faces start from the first entry, which must be an edge; two edges far apart
// after T are not confused, whatever their curves.
TEST_F(ComparisonFixture, CommonBorderFacesAndFarEdges) {
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&reference_}),
                                   KyrMathTransformation(), configuration_);
  KyrListPtrKyrCell cells;
  cells.Append(E(reference_, {0, 0, 0}, {1, 0, 0}));
  cells.Append(E(reference_, {1, 0, 0}, {1, 1, 0}));
  KyrListPtrKyrFace faces;
  services.GetCommonBorderFaces(cells, faces);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], FaceItf(cube_.faces[0])) << "z = 0 holds both";
  KyrListPtrKyrCell withFace;
  withFace.Append(FaceItf(cube_.faces[0]));
  withFace.Append(E(reference_, {0, 0, 0}, {1, 0, 0}));
  services.GetCommonBorderFaces(withFace, faces);
  EXPECT_EQ(faces.Size(), 0);

  KyrTestBrep far(factory_);
  far.MakeClosedBox({10, 0, 0}, {11, 1, 1});
  KyrGMComparisonServices apart(reference_.BodyItf(), Bodies({&far}), KyrMathTransformation(),
                                configuration_);
  unsigned char flag = 7;
  EXPECT_FALSE(apart.AreConfusedEdges(E(reference_, {0, 0, 0}, {1, 0, 0}),
                                      E(far, {10, 0, 0}, {11, 0, 0}), flag));
  EXPECT_EQ(flag, 7) << "the flag is left as it is";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Edges of the cube and of its copy moved by (5, 0, 0) are confused when their lines match
// across T (both ways, kept as links: the second question is answered at once), and not when
// they are parallel but apart or crossing.
TEST_F(ComparisonFixture, ConfusedEdges_SameLineAcrossTransformation) {
  KyrTestBrep copy(factory_);
  copy.MakeClosedBox({5, 0, 0}, {6, 1, 1});
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&copy}), Translation(5),
                                   configuration_);
  KyrEdge* bottom = E(reference_, {0, 0, 0}, {1, 0, 0});
  struct Case {
    KyrMathPoint from, to;
    bool confused;
  };
  const std::vector<Case> cases = {{{5, 0, 0}, {6, 0, 0}, true},
                                   {{5, 1, 0}, {6, 1, 0}, false},
                                   {{5, 0, 1}, {6, 0, 1}, false},
                                   {{5, 0, 0}, {5, 1, 0}, false}};
  for (const Case& c : cases) {
    unsigned char flag = 7;
    EXPECT_EQ(services.AreConfusedEdges(bottom, E(copy, c.from, c.to), flag), c.confused)
        << c.from.GetX() << " " << c.from.GetY() << " " << c.from.GetZ();
    EXPECT_EQ(flag, c.confused ? 0 : 7);
  }
  unsigned char again = 7;
  EXPECT_TRUE(services.AreConfusedEdges(bottom, E(copy, {5, 0, 0}, {6, 0, 0}), again));
  EXPECT_EQ(again, 7) << "a known link leaves the flag as it is";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Null cells are invalid internal data; so is an edge search without configuration.
TEST_F(ComparisonFixture, Errors_InvalidInternalData) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGMComparisonServices services(reference_.BodyItf(), Bodies({&reference_}),
                                   KyrMathTransformation(), nullptr);
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrEdge edges, extra;
  KyrListPtrKyrFace faces;
  KyrListPtrKyrBody bodies;
  EXPECT_EQ(MessageOf([&] { services.GetSimilarVertices(nullptr, vertices, bodies); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(MessageOf([&] { services.GetSimilarFaces(nullptr, faces, bodies, 1, 0); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(MessageOf([&] {
              services.GetSimilarEdges(E(reference_, {0, 0, 0}, {1, 0, 0}), edges, bodies, extra);
            }),
            "TopOpInAllTopo_ERR_7505");
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// Edges off lines and circles go through the canonic conversion, whose creation form is chosen
// by the configuration's level: without configuration the comparison is invalid internal data.
TEST_F(ComparisonFixture, ConfusedEdges_ConversionNeedsTheConfiguration) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  const KyrMathPoint origin(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
  KyrVqEdge* bottom = reference_.Edge(origin, x);
  KyrVqEdge* side = reference_.Edge(origin, y);
  // Each edge's curve made of a straight curve of a kind of its own: no line, no circle.
  for (const auto& [edge, end] : {std::pair{bottom, x}, std::pair{side, y}}) {
    auto* own = new KyrTestBumpedSegment(&factory_, origin, end, KyrMathVector(0, 0, 1), 0);
    EdgeItf(edge)->SetCurve(factory_.CreateEdgeCurve(own), 1);
  }
  KyrGMComparisonServices without(reference_.BodyItf(), Bodies({&reference_}),
                                  KyrMathTransformation(), nullptr);
  unsigned char flag = 7;
  EXPECT_EQ(MessageOf([&] { without.AreConfusedEdges(EdgeItf(bottom), EdgeItf(side), flag); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(flag, 7);
  KyrOrxOutput::RedirectStandardToStrings(false);
}
}  // namespace
