// The common extension of the generic naming services and the two service extensions built on it.

#include <gtest/gtest.h>

#include <memory>

#include "KyrExtTopCellNeighboursManager.h"
#include "KyrExtTopGrpCellsManager.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrCell.h"
#include "KyrVqFace.h"

namespace {

// Counts its own destruction in an int of the test, which must therefore outlive the object.
struct Counted : KyrExtTopGenericServiceManager::ServiceObject {
  explicit Counted(int& deleted) : deleted_(deleted) {}
  ~Counted() override { ++deleted_; }
  int& deleted_;
};

TEST(KyrExtTopGenericServiceManager, Construction_FactoryAndDataSetWhatTheyGive) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("", 0);
  const KyrTopData data(configuration, nullptr);
  struct Row {
    const char* name;
    KyrGeoFactory* factory;
    const KyrTopData* data;
    KyrGeoFactory* engineFactory;
    short level;
  };
  // Factory and data act independently: the factory alone decides both factory getters, and the
  // data alone decides the level, which is -1 without it.
  const Row rows[] = {
      {"neither", nullptr, nullptr, nullptr, -1},
      {"factory only", &factory, nullptr, &factory, -1},
      {"data at level 0", nullptr, &data, nullptr, 0},
      {"both", &factory, &data, &factory, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* ext = new KyrExtTopGrpCellsManager(row.factory, row.data, "GrpCells");
    EXPECT_EQ(ext->GetEngineFactory(), row.engineFactory);
    EXPECT_EQ(ext->GetFactory(), row.factory);
    EXPECT_EQ(ext->GetLevel(), row.level);
    EXPECT_STREQ(ext->GetServiceOperatorId(), "GrpCells");
    EXPECT_EQ(ext->GetBodies().Size(), 0);
    EXPECT_EQ(ext->GetInputCells().Size(), 0);
    EXPECT_EQ(ext->GetGroupSizes().Size(), 0);
    ext->Release();
  }
  configuration->Release();
}

TEST(KyrExtTopGenericServiceManager, Destruction_DeletesTheOwnedServiceObject) {
  int deleted = 0;
  auto* ext = new KyrExtTopGrpCellsManager(nullptr, nullptr, "GrpCells");
  ext->SetServiceObject(std::make_unique<Counted>(deleted));
  ext->SetServiceObject(std::make_unique<Counted>(deleted));
  // The second call has destroyed the first object, while the second still lives in the extension;
  // Release then drops the test's reference, the extension goes with its object and the count
  // reaches 2.
  EXPECT_EQ(deleted, 1) << "a replaced object is deleted";
  ext->Release();
  EXPECT_EQ(deleted, 2);
}

TEST(KyrExtTopCellNeighboursManager, Request_CopiesCellsOrientationsAndVersion) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const auto faces = brep.MakeUnitCube();
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(faces[0]->GetInterface()));
  cells.Append(dynamic_cast<KyrCell*>(faces[1]->GetInterface()));
  KyrRawCollint orientations;
  orientations.Append(1);
  orientations.Append(-1);
  auto* ext = new KyrExtTopCellNeighboursManager(&factory, nullptr, "CellNeighbours", cells,
                                                 orientations, 7);
  // Emptied after the construction, so that the size of 2 below can only come from a list of the
  // extension's own.
  cells.RemoveAll();
  ASSERT_EQ(ext->GetInputCells().Size(), 2);
  // The index is 1-based: [2] is the second value appended, -1.
  EXPECT_EQ(ext->GetInputOrientations()[2], -1);
  EXPECT_EQ(ext->GetVersionGN(), 7);
  // Nothing has been run on the extension yet, so the result lists are empty and the state is 0;
  // only the request is filled.
  EXPECT_EQ(ext->GetNeighbourCells().Size(), 0);
  EXPECT_EQ(ext->GetResultCollection().Size(), 0);
  EXPECT_EQ(ext->GetState(), 0);
  ext->Release();

  // The shorter construction leaves out cells, orientations and version: the request is then empty
  // and the version 0.
  auto* empty = new KyrExtTopCellNeighboursManager(&factory, nullptr, "CellNeighbours");
  EXPECT_EQ(empty->GetInputCells().Size(), 0);
  EXPECT_EQ(empty->GetVersionGN(), 0);
  empty->Release();
}

}  // namespace
