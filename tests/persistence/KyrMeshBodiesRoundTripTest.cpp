// Bodies whose faces lie on triangulated surfaces, written and read back: the copy has the same
// cells, and each face lies on a mesh with the same vertices, parameters and
// triangles, carrying the same surfaces with the same references. Damaged mesh records are
// refused with the stream's error.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyStreamFixture.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSolidMeasures.h"
#include "KyrTestMeshBox.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// One line per face: its mesh (vertices with parameters, triangles) and the surfaces it carries
// (their types, whether each has a reference, and where the plane's origin lies), then the cells.
std::string Describe(KyrBody* body) {
  std::ostringstream os;
  os.precision(15);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToFace();
    auto* mesh = face ? dynamic_cast<KyrPolyhedralSurface*>(face->GetSurface()) : nullptr;
    if (!mesh) {
      os << "not on a mesh\n";
      continue;
    }
    for (int i = 0; i < mesh->GetNbVertices(); ++i) {
      const KyrMathPoint& p = mesh->GetVertex(i);
      os << "(" << p.GetX() << " " << p.GetY() << " " << p.GetZ() << " | "
         << mesh->GetVertexParam(i).GetU() << " " << mesh->GetVertexParam(i).GetV() << ")";
    }
    for (int i = 0; i < mesh->GetNbElements(); ++i) {
      const auto& t = mesh->GetTriangle(i);
      os << " [" << t[0] << t[1] << t[2] << "]";
    }
    for (int i = 1; i <= mesh->GetNbSurfaces(); ++i) {
      os << " carries " << std::hex << mesh->GetSurface(i)->GetVolatileType() << std::dec;
      if (auto* plane = dynamic_cast<KyrPlane*>(mesh->GetSurface(i))) {
        const KyrMathPoint o = plane->EvalPoint(KyrSurParam(0, 0));
        os << " at " << o.GetX() << " " << o.GetY() << " " << o.GetZ();
      }
      if (KyrSurface* reference = mesh->GetReferenceSurface(i)) {
        const KyrMathPoint o = reference->EvalPoint(KyrSurParam(0, 0));
        os << " for " << o.GetX() << " " << o.GetY() << " " << o.GetZ();
      }
    }
    os << "\n";
  }
  const KyrSolidMeasures m = KyrMeasureSolid(body);
  // The solid measures read no mesh: the cells are counted, the volume is not.
  os << m.faces << " faces " << m.edges << " edges " << m.vertices << " vertices\n";
  return os.str();
}

struct MeshRow {
  const char* name;
  KyrTestMeshCarried carried;
};
void PrintTo(const MeshRow& row, std::ostream* os) { *os << row.name; }

class KyrMeshBodiesRoundTripTest : public ::testing::TestWithParam<MeshRow> {};

TEST_P(KyrMeshBodiesRoundTripTest, WriteThenRead_SameMeshesCarryingTheSameSurfaces) {
  KyrGeoFactory factory;
  const KyrTestMeshBox box = KyrMakeTestMeshBox(factory, 2, 3, 4, GetParam().carried);
  ASSERT_NE(box.body, nullptr);
  const std::string before = Describe(box.body);
  ASSERT_EQ(before.find("not on a mesh"), std::string::npos) << before;
  KyrOrxObject* root = KyrOrxTopologyImpl::GetImplementVqBody(box.body);
  const auto written = KyrBodyStreamFixture::Write({root}, kKyrOrxStreamLevelModelBlocks, 0);
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* copy = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(copy, nullptr);
  const std::string after = Describe(static_cast<KyrBody*>(copy->GetInterface()));
  EXPECT_EQ(after, before);
  EXPECT_NE(after.find("6 faces 12 edges 8 vertices\n"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrMeshBodiesRoundTripTest,
    ::testing::Values(MeshRow{"CarryingNothing", KyrTestMeshCarried::kNone},
                      MeshRow{"CarryingTheirPlanes", KyrTestMeshCarried::kPlane},
                      MeshRow{"CarryingPlanesWithReferences",
                              KyrTestMeshCarried::kPlaneWithReference}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Damaged mesh records: the box carrying planes with their references, the first mesh's
// record changed in one field. Its Long fields in order: the vertex, triangle and surface
// counts, the two triangles' indices, the reference flag; its Doubles: X, Y, Z, U, V per vertex.

struct MeshDamageRow {
  const char* name;
  char kind;       // 'l' a Long field, 'd' a Double field
  int index;       // which field of that kind, 0-based
  uint32_t value;  // the new Long, or for a Double the high word of its bits
  int error;       // the stream error the read must end in
};
void PrintTo(const MeshDamageRow& row, std::ostream* os) { *os << row.name; }

class KyrMeshRecordDamageTest : public ::testing::TestWithParam<MeshDamageRow> {};

TEST_P(KyrMeshRecordDamageTest, DamagedMesh_IsRefusedWithAStreamError) {
  const MeshDamageRow& row = GetParam();
  KyrGeoFactory factory;
  const KyrTestMeshBox box =
      KyrMakeTestMeshBox(factory, 2, 3, 4, KyrTestMeshCarried::kPlaneWithReference);
  ASSERT_NE(box.body, nullptr);
  KyrOrxObject* root = KyrOrxTopologyImpl::GetImplementVqBody(box.body);
  auto written = KyrBodyStreamFixture::Write({root}, kKyrOrxStreamLevelModelBlocks, 0);
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  const KyrBodyStreamFixture::Record* mesh = nullptr;
  for (const auto& record : records) {
    if (record.type == 433) {
      mesh = &record;
      break;
    }
  }
  ASSERT_NE(mesh, nullptr);
  int seen = 0;
  std::size_t at = 0;
  for (const auto& [offset, kind] : mesh->fields) {
    if (kind == row.kind && seen++ == row.index) at = offset;
  }
  ASSERT_NE(at, 0u);
  // A Long's four bytes follow its kind byte; a Double's high word is its last four.
  KyrBodyStreamFixture::PutU32At(written.bytes, at + (row.kind == 'l' ? 1 : 5), row.value);
  KyrGeoFactory target;
  std::string outcome = "read";
  try {
    KyrBodyStreamFixture::Read(written.bytes, target);
  } catch (const KyrOrxStreamError& error) {
    outcome = "stream " + std::to_string(error.GetNumber());
  }
  EXPECT_EQ(outcome, "stream " + std::to_string(row.error));
}

constexpr int kCount = KyrOrxStreamError::kCountOutOfRange;
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMeshRecordDamageTest,
    ::testing::Values(MeshDamageRow{"TwoVertices", 'l', 0, 2, kCount},
                      MeshDamageRow{"VerticesBeyondTheRecord", 'l', 0, 0x00400000, kCount},
                      MeshDamageRow{"NoTriangle", 'l', 1, 0, kCount},
                      MeshDamageRow{"MoreSurfacesThanLinks", 'l', 2, 3, kCount},
                      MeshDamageRow{"IndexBeyondTheVertices", 'l', 3, 4, kCount},
                      MeshDamageRow{"IndexNegative", 'l', 5, 0xffffffffu, kCount},
                      MeshDamageRow{"FlatTriangle", 'l', 4, 0, kCount},
                      MeshDamageRow{"ReferenceFlagOff", 'l', 9, 0, kCount},
                      MeshDamageRow{"ReferenceFlagTwo", 'l', 9, 2, kCount},
                      MeshDamageRow{"CoordinateNotFinite", 'd', 1, 0x7ff80000u, kCount}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
