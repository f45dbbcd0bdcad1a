// The bodies mapping: a result body mapped onto a reference body cell by cell through the
// topology comparison, with the unpaired cells listed with their distance.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fastrun/compare/KyrCompareTopoFixtures.h"
#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"

namespace {

using KyrCompareTopoFixtures::MakeCube;
using KyrCompareTopoFixtures::MakeTetrahedron;
using KyrCompareTopoFixtures::MakeWire;

// Three corners of an open wire. The cases below move the last one, (1, 1, 0), along y by a number
// of resolutions.
const std::vector<KyrMathPoint> kWire = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                         KyrMathPoint(1, 1, 0)};

// One row is one run: build the reference, build the result, map one onto the other, then compare
// the verdict and the listed cells. The rows are filled by position, so a new field has to be
// added to each of them.
struct MappingCase {
  const char* name;
  std::function<void(KyrTestBrep&)> reference;
  // Builds the result into the fixture; null: the result is the reference body itself.
  std::function<void(KyrTestBrep&, double)> result;
  // Multiplied by the factory's resolution in the test, like the displacements, so the rows hold
  // for whatever resolution the factory has.
  double toleranceInResolutions;  // tolerance of the mapping, in factory resolutions
  // In these rows 0 means that the bodies correspond within the tolerance and 1 that some cell
  // stayed without partner.
  int verdict;
  // 1 when the factory's own resolution was enough. A vertex moved by 40 resolutions under a
  // tolerance of 100 gives verdict 0 but flag 0.
  int factoryTolerance;
  // Both bodies are counted, so a single moved vertex gives 2.
  int unmappedVertices;   // entries of kind 2 of dimension 0 (reference and result)
  // Three faces of a tetrahedron meet at the moved vertex; over both bodies that makes 6.
  int unmappedFaces;      // entries of kind 2 of dimension 2
  // The moved vertex with its three edges and three faces makes 7 entries per body, hence the 14
  // of the user tolerance row.
  int withinTolerance;    // entries of kind 1
  double vertexDistance;  // in resolutions, largest distance of an unmapped vertex; < 0: none
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

const MappingCase kCases[] = {
    {"SameBody", [](KyrTestBrep& b) { b.MakeClosedCube(); }, nullptr, 0.0, 0, 1, 0, 0, 0, -1},
    {"Copy", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) {
       // The same six faces taken in another order, so a pairing by position would fail.
       MakeCube(b, {3, 1, 5, 0, 2, 4});
     },
     0.0, 0, 1, 0, 0, 0, -1},
    {"WireEndMovedWithinResolution", [](KyrTestBrep& b) { MakeWire(b, kWire); },
     [](KyrTestBrep& b, double r) {
       MakeWire(b, {kWire[0], kWire[1], KyrMathPoint(1, 1 + 0.5 * r, 0)});
     },
     0.0, 0, 1, 0, 0, 0, -1},
    {"WireEndMovedBeyondResolution", [](KyrTestBrep& b) { MakeWire(b, kWire); },
     [](KyrTestBrep& b, double r) {
       // 30 resolutions is too far at tolerance 0: the end vertex stays unpaired in both bodies,
       // at distance 30.
       MakeWire(b, {kWire[0], kWire[1], KyrMathPoint(1, 1 + 30 * r, 0)});
     },
     0.0, 1, 0, 2, 0, 0, 30},
    {"VertexMovedBeyondResolution", [](KyrTestBrep& b) { MakeTetrahedron(b, 1.0); },
     [](KyrTestBrep& b, double r) { MakeTetrahedron(b, 1.0 + 40 * r); }, 0.0, 1, 0, 2, 6, 0, 40},
    {"VertexMovedWithinUserTolerance", [](KyrTestBrep& b) { MakeTetrahedron(b, 1.0); },
     [](KyrTestBrep& b, double r) { MakeTetrahedron(b, 1.0 + 40 * r); }, 100.0, 0, 0, 0, 0, 14, -1},
    {"MissingFace", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) {
       // Leaves out the sixth face. The other five still touch all eight corners, so one face and
       // no vertex is unmapped.
       MakeCube(b, {0, 1, 2, 3, 4});
     },
     0.0, 1, 0, 0, 1, 0, -1},
};

class KyrBodiesMappingCases : public ::testing::TestWithParam<MappingCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep reference_{factory_};
  KyrTestBrep result_{factory_};
};

TEST_P(KyrBodiesMappingCases, Run_VerdictFlagAndUnmappedCells) {
  const MappingCase& c = GetParam();
  const double r = factory_.GetResolution();
  c.reference(reference_);
  // Without a result builder the reference body is mapped onto itself.
  KyrBody* result = reference_.BodyItf();
  if (c.result) {
    c.result(result_, r);
    result = result_.BodyItf();
  }
  std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(reference_.BodyItf(), result, 0));
  ASSERT_NE(mapping, nullptr);
  // Tolerance and reporting are both set before Run.
  mapping->SetTolerance(c.toleranceInResolutions * r);
  mapping->SetReportUnmapped(true);
  EXPECT_EQ(mapping->Run(), c.verdict);
  // A value no row expects, so the comparison fails if GetVerdict does not write the flag.
  int flag = -7;
  EXPECT_EQ(mapping->GetVerdict(flag), c.verdict);
  EXPECT_EQ(flag, c.factoryTolerance);

  int vertices = 0, faces = 0, withinTolerance = 0;
  // Stays negative when no vertex is unmapped, which matches the rows with a negative distance.
  double vertexDistance = -1.0;
  for (const KyrBodiesMappingEntry& e : mapping->GetUnmappedEntries()) {
    if (e.kind == 1) {
      // A cell paired within the tolerance is no unmapped cell: it is counted here and skips the
      // counts by dimension below.
      ++withinTolerance;
      EXPECT_LE(e.distance, c.toleranceInResolutions * r);
      continue;
    }
    ASSERT_EQ(e.kind, 2);
    KyrListPtrKyrCell cells;
    (e.inReference ? reference_ : result_).BodyItf()->GetAllCells(cells, e.dimension);
    // A position above 0 means found; the list holds the cells of the entry's dimension in the
    // body the entry says it belongs to.
    EXPECT_GT(cells.Locate(e.cell), 0) << "cell of another dimension or body";
    if (e.dimension == 0) {
      ++vertices;
      vertexDistance = std::max(vertexDistance, e.distance);
    }
    if (e.dimension == 2) ++faces;
  }
  EXPECT_EQ(vertices, c.unmappedVertices);
  EXPECT_EQ(faces, c.unmappedFaces);
  EXPECT_EQ(withinTolerance, c.withinTolerance);
  if (c.vertexDistance < 0) {
    EXPECT_LT(vertexDistance, 0.0);
  } else {
    EXPECT_NEAR(vertexDistance, c.vertexDistance * r, 1e-3 * r);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, KyrBodiesMappingCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MappingCase>& info) {
                           // The name becomes part of the test's name, so it has to be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(KyrBodiesMappingTest, CopyCells_PairedBothWays) {
  KyrGeoFactory factory;
  KyrTestBrep first(factory), second(factory);
  KyrTestBrep::Solid a = first.MakeClosedCube();
  // Faces taken in reverse, so face i of the first cube must not simply be paired with the face at
  // the same index.
  KyrTestBrep::Solid b = MakeCube(second, {5, 4, 3, 2, 1, 0});
  KyrBodiesMapping mapping(first.BodyItf(), second.BodyItf(), 0);
  ASSERT_EQ(mapping.Run(), 0);
  for (int i = 0; i < 6; ++i) {
    auto* faceA = dynamic_cast<KyrCell*>(a.faces[i]->GetInterface());
    // MakeCube keeps the faces in the order taken: the face of place i is b.faces[5 - i].
    auto* faceB = dynamic_cast<KyrCell*>(b.faces[5 - i]->GetInterface());
    EXPECT_EQ(mapping.GetImage(faceA), faceB) << i;
    EXPECT_EQ(mapping.GetAntecedent(faceB), faceA) << i;
  }
}

TEST(KyrBodiesMappingTest, NullBodyOrNotRun_NoMappingOrVerdictMinusOne) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  EXPECT_EQ(CreateBodiesMapping(nullptr, brep.BodyItf(), 0), nullptr);
  EXPECT_EQ(CreateBodiesMapping(brep.BodyItf(), nullptr, 0), nullptr);
  KyrBodiesMapping mapping(brep.BodyItf(), brep.BodyItf(), 0);
  // Starts at a value other than 0 to show that GetVerdict overwrites the flag even before a run.
  int flag = 5;
  EXPECT_EQ(mapping.GetVerdict(flag), -1);
  EXPECT_EQ(flag, 0);
}

}  // namespace
