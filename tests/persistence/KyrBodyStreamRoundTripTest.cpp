// Whole models written and read back: a cube, a face with a seam, a body with a wire and a body
// with two volumes, at each stream level the records tell apart and with each stream option; then
// damaged copies of those streams (cut at every record boundary, every count of a record mutated),
// which must give a clear error and leave nothing read behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "KyrOrxStreamFormatLevels.h"
#include "boolean/KyrTestClosedCylinder.h"
#include "KyrBodyStreamFixture.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrBodyStreamFixture::Read;
using KyrBodyStreamFixture::Write;

// Models -------------------------------------------------------------------------------------

struct ModelRow {
  const char* name;
  /// Makes the model in `brep` and answers the root written (the body, or the seam face).
  KyrVqTopology* (*make)(KyrTestBrep& brep);
  int cells[4];  // vertices, edges, faces, volumes under the root
};
void PrintTo(const ModelRow& row, std::ostream* os) { *os << row.name; }

const ModelRow kModels[] = {
    {"Cube", [](KyrTestBrep& b) -> KyrVqTopology* { b.MakeClosedCube(); return b.Body(); },
     {8, 12, 6, 1}},
    {"SeamFace", [](KyrTestBrep& b) -> KyrVqTopology* { return b.MakeSeamFace(); },
     {5, 5, 0, 0}},
    {"Wire", [](KyrTestBrep& b) -> KyrVqTopology* { b.MakeWire(); return b.Body(); },
     {4, 3, 0, 0}},
    {"TwoVolumes", [](KyrTestBrep& b) -> KyrVqTopology* { b.MakeTwoCubes(); return b.Body(); },
     {12, 20, 11, 2}},
    // Each cap's loop is one closed circle edge, which starts and ends on one vertex.
    {"ClosedCylinder",
     [](KyrTestBrep& b) -> KyrVqTopology* {
       KyrTestCylinder::MakeClosedCylinderAlong(*b.Body()->GetFactory(), b.Body(),
                                                KyrMathPoint(0, 0, 0), KyrTestCylinder::kAlongZ,
                                                1.0, 0.0, 2.0);
       return b.Body();
     },
     {2, 3, 3, 1}},
};

struct StreamConfig {
  const char* name;
  int level;
  uint32_t options;
};
void PrintTo(const StreamConfig& c, std::ostream* os) { *os << c.name; }

const StreamConfig kConfigs[] = {
    {"Level1006", kKyrOrxStreamLevelFixedTrailingFields - 1, 0},
    {"Level1007", kKyrOrxStreamLevelFixedTrailingFields, 0},
    {"Level1008", kKyrOrxStreamLevelLoopSurfaceBox, 0},
    {"Level1009", kKyrOrxStreamLevelEdgeJunction, 0},
    {"Level1010", kKyrOrxStreamLevelCellFlagBytes, 0},
    {"Level1011", kKyrOrxStreamLevelBodyCompletedLevel, 0},
    {"Level1013", kKyrOrxStreamLevelModelBlocks, 0},
    {"PackedLoops0x100", kKyrOrxStreamLevelModelBlocks, 0x100},
    {"NoEdgeCurve0x200", kKyrOrxStreamLevelModelBlocks, 0x200},
    {"PackedShells0x400", kKyrOrxStreamLevelModelBlocks, 0x400},
    {"CompactLimits0x800", kKyrOrxStreamLevelModelBlocks, 0x800},
    {"NoFaceSurface0x40000", kKyrOrxStreamLevelModelBlocks, 0x40000},
    {"NoLoopSurface0x80000", kKyrOrxStreamLevelModelBlocks, 0x80000},
    {"AllOptions", kKyrOrxStreamLevelModelBlocks,
     0x100 | 0x200 | 0x400 | 0x800 | 0x40000 | 0x80000},
};

// Description of a model ----------------------------------------------------------------------

int TagOf(const KyrOrxObject* object) { return object ? object->GetTag() : 0; }

std::string Point(KyrVqVertex* vertex) {
  KyrMathPoint p;
  vertex->EstimateCenter(p);
  char text[96];
  std::snprintf(text, sizeof text, "(%.9g %.9g %.9g)", p.GetX(), p.GetY(), p.GetZ());
  return text;
}

void DescribeUses(std::ostream& os, KyrVqEdgeDomain* domain) {
  const int uses = domain->GetNbCellUses();
  os << " uses " << uses << ":";
  for (int i = 1; i <= uses; ++i) {
    short orientation = 0;
    KyrGeometry* curve = nullptr;
    KyrVqEdge* edge = domain->GetCellImplGeom(i, &orientation, &curve);
    os << " " << TagOf(edge) << (orientation < 0 ? "-" : "+") << "/" << TagOf(curve);
  }
}

void DescribeDomain(std::ostream& os, KyrVqDomain* domain, short location);

void DescribeDomains(std::ostream& os, const KyrVqLocatedDomains* domains) {
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    DescribeDomain(os, domain, location);
  }
}

void DescribeDomain(std::ostream& os, KyrVqDomain* domain, short location) {
  if (!domain) {
    os << "  null domain\n";
    return;
  }
  os << "  domain " << domain->GetType() << " #" << domain->GetTag() << " at " << location
     << " own " << domain->GetLocation();
  if (KyrVqEdgeDomain* edges = domain->CastToEdgeDomain()) DescribeUses(os, edges);
  if (KyrVqShell* shell = domain->CastToShell()) {
    const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
    os << " faces:";
    for (int i = 0; i < faces.Size(); ++i) {
      KyrVqFace* face = nullptr;
      short orientation = 0;
      faces.Access(i, face, orientation);
      os << " " << TagOf(face) << (orientation < 0 ? "-" : "+");
    }
    os << (shell->IsClosed() ? " closed" : " open");
  }
  if (KyrVqLump* lump = domain->CastToLump()) {
    os << " volumes:";
    for (int i = 1; i <= lump->GetNbVolumes(); ++i) os << " " << TagOf(lump->GetCellImpl(i));
  }
  os << "\n";
}

// Every cell of the model by dimension (in tag order) with its geometry, domains and links.
std::string Describe(KyrVqTopology* root) {
  std::ostringstream os;
  os << "root " << root->GetType() << " #" << root->GetTag() << "\n";
  DescribeDomains(os, root->GetDomains());
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell list;
    root->GetAllCells(list, d);
    std::vector<KyrVqCell*> cells;
    for (int i = 1; i <= list.Size(); ++i)
      cells.push_back(KyrOrxTopologyImpl::GetImplementVqCell(list[i]));
    std::sort(cells.begin(), cells.end(),
              [](KyrVqCell* a, KyrVqCell* b) { return TagOf(a) < TagOf(b); });
    os << "dimension " << d << ": " << cells.size() << "\n";
    for (KyrVqCell* cell : cells) {
      if (!cell) {
        os << " null cell\n";
        continue;
      }
      os << " cell #" << cell->GetTag();
      short orientation = 0;
      KyrGeometry* geometry = cell->GetGeometry(&orientation);
      os << " geometry #" << TagOf(geometry) << (orientation < 0 ? "-" : "+");
      if (KyrVqVertex* vertex = cell->CastToVertex()) os << " at " << Point(vertex);
      if (KyrVqEdge* edge = cell->CastToEdge()) {
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        os << " from " << TagOf(start) << " to " << TagOf(end);
      }
      os << "\n";
      DescribeDomains(os, cell->GetDomains());
    }
  }
  return os.str();
}

// Round trips ---------------------------------------------------------------------------------

class BodyRoundTripTest
    : public ::testing::TestWithParam<std::tuple<ModelRow, StreamConfig>> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(BodyRoundTripTest, WriteThenRead_SameTopologyAndGeometry) {
  const ModelRow& model = std::get<0>(GetParam());
  const StreamConfig& config = std::get<1>(GetParam());
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  KyrVqTopology* root = model.make(brep);
  const std::string expected = Describe(root);

  const auto written = Write({root}, config.level, config.options);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* read = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  ASSERT_NE(read, nullptr);
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    read->GetAllCells(cells, d);
    EXPECT_EQ(cells.Size(), model.cells[d]) << "dimension " << d;
  }
  EXPECT_EQ(Describe(read), expected);
  EXPECT_EQ(target.Size(), source.Size() - (root == brep.Body() ? 0 : 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, BodyRoundTripTest,
    ::testing::Combine(::testing::ValuesIn(kModels), ::testing::ValuesIn(kConfigs)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// Damaged streams -----------------------------------------------------------------------------

// What reading a damaged stream gave.
struct Outcome {
  bool threw = false;
  bool notBuilt = false;  // the error is the "operation not provided" one
  std::string what;
};

Outcome ReadDamaged(const std::vector<uint8_t>& bytes, KyrGeoFactory& target) {
  Outcome outcome;
  try {
    Read(bytes, target);
  } catch (const KyrTopObjInternalError& e) {
    outcome.threw = true;
    outcome.notBuilt = e.GetCode() == 0x20001;
    outcome.what = e.what();
  } catch (const KyrError& e) {
    outcome.threw = true;
    outcome.what = e.what();
  }
  return outcome;
}

class BodyDamagedStreamTest : public ::testing::TestWithParam<ModelRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

// Every record boundary: the stream cut there ends in a stream error and the target stays empty.
TEST_P(BodyDamagedStreamTest, CutAtEveryRecordBoundary_ErrorAndNothingLeft) {
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  KyrVqTopology* root = GetParam().make(brep);
  const auto written = Write({root}, kKyrOrxStreamLevelModelBlocks, 0);
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  ASSERT_FALSE(records.empty());
  std::vector<std::size_t> cuts{0, 4, 19, 20, 24};
  for (const auto& r : records) {
    cuts.push_back(r.start);
    cuts.push_back(r.start + 10);
    cuts.push_back(r.end - 1);
  }
  cuts.push_back(written.bytes.size() - 1);
  for (std::size_t cut : cuts) {
    std::vector<uint8_t> bytes(written.bytes.begin(),
                               written.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    KyrGeoFactory target;
    const Outcome outcome = ReadDamaged(bytes, target);
    EXPECT_TRUE(outcome.threw) << "cut at " << cut;
    EXPECT_FALSE(outcome.notBuilt) << "cut at " << cut << ": " << outcome.what;
    EXPECT_EQ(target.Size(), 0) << "cut at " << cut;
  }
}

// Every count of every record (the number of linked objects in its header, every long and
// unsigned long field, every array's stored count) set to a negative, a huge and an off-by-one
// value: no crash and no read past the buffer; the counts of the body, lump and shell records and
// the header counts give an error, and whatever fails leaves the target empty.
TEST_P(BodyDamagedStreamTest, MutatedCounts_ClearErrorNoCrash) {
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  KyrVqTopology* root = GetParam().make(brep);
  const auto written = Write({root}, kKyrOrxStreamLevelModelBlocks, 0);
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  ASSERT_FALSE(records.empty());

  struct Place {
    std::size_t offset;
    uint32_t type;
    bool mustFail;
    std::string name;
  };
  std::vector<Place> places;
  for (const auto& r : records) {
    const std::string where = std::to_string(r.type) + "#" + std::to_string(r.tag);
    places.push_back({r.linkCountOffset, r.type, true, where + " links"});
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      const auto [offset, kind] = r.fields[i];
      if (kind != 'l' && kind != 'u' && kind != 'H' && kind != 'U') continue;
      // The count fields this file's records and the body's are checked against.
      const bool ownCount = (r.type == 500 || r.type == 525 || r.type == 520) &&
                            (kind == 'l' || kind == 'u');
      places.push_back({offset + 1, r.type, ownCount, where + " field " + std::to_string(i)});
    }
  }
  ASSERT_GT(places.size(), records.size());  // the fields were found, not only the headers
  std::vector<std::string> silent;
  for (const Place& place : places) {
    const uint32_t value = KyrBodyStreamFixture::U32At(written.bytes, place.offset);
    for (uint32_t mutated : {0xffffffffu, 0x7fffffffu, value + 1}) {
      std::vector<uint8_t> bytes = written.bytes;
      KyrBodyStreamFixture::PutU32At(bytes, place.offset, mutated);
      KyrGeoFactory target;
      const Outcome outcome = ReadDamaged(bytes, target);
      const std::string row = place.name + " = " + std::to_string(mutated);
      EXPECT_FALSE(outcome.notBuilt) << row << ": " << outcome.what;
      if (place.mustFail) {
        EXPECT_TRUE(outcome.threw) << row;
      }
      if (outcome.threw) {
        EXPECT_EQ(target.Size(), 0) << row;
      } else {
        silent.push_back(row);
      }
    }
  }
  // Mutations that a reader may take as data (a count below what the record holds) are listed.
  for (std::size_t i = 0; i < silent.size(); ++i)
    RecordProperty("ReadWithoutError" + std::to_string(i), silent[i]);
}

INSTANTIATE_TEST_SUITE_P(Models, BodyDamagedStreamTest, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
