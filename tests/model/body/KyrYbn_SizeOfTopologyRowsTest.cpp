// The rows of the class-size report: every model class reports the size its objects answer, and
// a class registered in the object model is never reported as missing (size 0); the live-body
// interfaces report the size of their interface class.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrMetaClass.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrTestModel.h"
#include "KyrVqTopology.h"
#include "KyrYbn_SizeOfTopology.h"
#include "live/KyrManifoldGroups.h"

namespace {
class SizeTable : public KyrYbn_SizeOfTopology {
 public:
  std::vector<std::pair<std::string, int>> rows;
  std::map<std::string, int> byName;
  void ReportClassSize(const char* className, int size) override {
    rows.emplace_back(className, size);
    byName[className] = size;
  }
};

SizeTable Report() {
  SizeTable table;
  table.GetSizes();
  return table;
}
}  // namespace

TEST(KyrYbn_SizeOfTopologyRows, ModelClasses_ReportTheSizeTheirObjectsAnswer) {
  const SizeTable table = Report();
  KyrGeoFactory factory;
  for (const KyrTestModel::ModelClass& cls : KyrTestModel::ModelClasses()) {
    KyrVqTopology* object = KyrTestModel::Make(factory, cls.creation);
    ASSERT_NE(object, nullptr) << cls.name;
    ASSERT_EQ(table.byName.count(cls.name), 1u) << cls.name;
    EXPECT_EQ(table.byName.at(cls.name), object->GetStaticMemoryBytes()) << cls.name;
  }
}

TEST(KyrYbn_SizeOfTopologyRows, RegisteredClasses_AreNeverReportedMissing) {
  const SizeTable table = Report();
  ASSERT_EQ(table.rows.size(), 98u);
  int registered = 0;
  for (const auto& [name, size] : table.rows) {
    if (!KyrMetaClassFind(name.c_str())) continue;
    if (KyrOrxPlatformMetaObject(name.c_str())) {
      EXPECT_GE(size, static_cast<int>(sizeof(void*))) << name << " reports its interface class";
      continue;
    }
    ++registered;
    EXPECT_GT(size, 0) << name << " is registered but reported with size 0";
  }
  EXPECT_GE(registered, 17);
}

// The classes written since the report was first made: scanners, connected cells, engine boxes,
// bars, intersection and virtual edges, intersection skins, composites and twin data. Each reports
// a real size, at least that of its base.
TEST(KyrYbn_SizeOfTopologyRows, ScannersAndEngineClasses_ReportTheirSizeAboveTheirBase) {
  const SizeTable table = Report();
  struct Row {
    const char* name;
    const char* base;
  };
  const Row rows[] = {
      {"KyrVqScanGetNeighborCell", "KyrVqScanner"},
      {"KyrVqScanAdjacentLink", "KyrVqScanner"},
      {"KyrVqScanNonManifold", "KyrVqScanner"},
      {"KyrVqScanStatistics", "KyrVqScanner"},
      {"KyrSubdMultiVolume", "KyrSubdOccurence"},
      {"KyrSubdBoundingBoxUV", nullptr},
      {"KyrVqConnectedCells", nullptr},
      {"KyrSubdIntersectionEdge", "KyrSubdEdge"},
      {"KyrSubdVirtualEdge", "KyrSubdBoundingEdge"},
      {"KyrSubdIntersectionSkin", "KyrSubdOccurence"},
      {"KyrSubdBar", nullptr},
      {"KyrSubdBoundingBoxS", nullptr},
      {"KyrSubdCompositeVolume", nullptr},
      {"KyrSubdTwinEdgeData", nullptr},
      {"KyrVqVertexIter", nullptr},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(table.byName.count(row.name), 1u) << row.name;
    const int size = table.byName.at(row.name);
    EXPECT_GT(size, 0) << row.name;
    if (row.base) {
      EXPECT_GE(size, table.byName.at(row.base)) << row.name;
    }
  }
}

// The live-body rows: the implementations report at least their geometric base, the interfaces
// at least their dispatch pointer, and a derived interface at least its base.
TEST(KyrYbn_SizeOfTopologyRows, LiveBodyClasses_ReportTheirSizeAboveTheirBase) {
  const SizeTable table = Report();
  const int geometry = static_cast<int>(sizeof(KyrGeometry));
  const int pointer = static_cast<int>(sizeof(void*));
  struct Row {
    const char* name;
    int minimum;
  };
  const Row rows[] = {
      {"KyrCellManifoldOrx", geometry},
      {"KyrDatumManifoldOrx", geometry},
      {"KyrBoneFilletOrx", geometry},
      {"KyrJointChamferOrx", geometry},
      {"KyrDraftManifoldOrx", geometry},
      {"KyrButtonManifoldOrx", geometry},
      {"KyrHEdgeOrx", geometry},
      {"KyrSubdivisionManifold", pointer},
      {"KyrPlaneManifold", pointer},
      {"KyrCylinderManifold", pointer},
      {"KyrSphereManifold", pointer},
      {"KyrConeManifold", pointer},
      {"KyrTorusManifold", pointer},
      {"KyrCellManifoldGroup", pointer},
      {"KyrContextualManifoldGroup", static_cast<int>(sizeof(KyrManifoldGroup))},
      {"KyrHierarchicalManifoldGroup", static_cast<int>(sizeof(KyrManifoldGroup))},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(table.byName.count(row.name), 1u) << row.name;
    EXPECT_GE(table.byName.at(row.name), row.minimum) << row.name;
  }
}

// Size 0 is kept for the classes this library does not have, and for no other row.
TEST(KyrYbn_SizeOfTopologyRows, OnlyClassesTheLibraryLacks_ReportZero) {
  const SizeTable table = Report();
  std::vector<std::string> zero;
  for (const auto& [name, size] : table.rows) {
    if (size == 0) zero.push_back(name);
  }
  const std::vector<std::string> lacking = {"KyrVqEdgeDomainBrdrIter", "KyrVqScanKeepUpwardLinks",
                                            "KyrVqScanGetBnddFacesOnShell",
                                            "KyrVqScanEdgeNeighbours"};
  EXPECT_EQ(zero, lacking);
}
