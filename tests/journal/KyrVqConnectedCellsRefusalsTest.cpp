// The input errors of the sets of connected cells: cells given without a body make no set and
// throw "TopObInEmptyObject" (number 2, parameter "domain"); the boundary of a set of volumes
// throws "TopObInInvalidDimension" (number 10), both of the topological objects' catalogue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrTestBrep.h"
#include "KyrTopObInError.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

// The number stays -1 and the texts stay empty when nothing is thrown, so a call that wrongly
// succeeds fails the comparisons made on this record.
struct Caught {
  std::string messageId;
  int number = -1;
  std::vector<std::string> parameters;
};

// Runs the call and copies out what the input error carries, because the error object is gone once
// the handler ends. The catalogue is checked here for every caught error. Any other exception type
// passes through and fails the test.
template <class Call>
Caught CatchInputError(Call call) {
  Caught caught;
  try {
    call();
  } catch (const KyrTopObInError& error) {
    caught.messageId = error.GetMessageId();
    caught.number = error.GetErrorNumber();
    caught.parameters = error.GetParameters();
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalObjects");
  }
  return caught;
}

TEST(KyrVqConnectedCellsRefusals, NoBodyOrVolumes_TheInputErrorsOfTheTopologicalObjects) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrCell faces;
  faces.Append(static_cast<KyrCell*>(solid.faces[0]->GetInterface()));
  KyrListPtrKyrConnectedCellsIterator groups;
  const Caught empty = CatchInputError(
      [&] { KyrVqConnectedCells::GroupCells(faces, nullptr, groups, nullptr, 0, nullptr); });
  EXPECT_EQ(empty.messageId, "TopObInEmptyObject");
  EXPECT_EQ(empty.number, 2);
  EXPECT_EQ(empty.parameters, std::vector<std::string>{"domain"});
  // The list is emptied as well as its sets deleted, because it is used again below, where a size
  // of exactly 1 must count the volume's set alone.
  for (int g = 1; g <= groups.Size(); ++g) delete groups[g];
  groups.RemoveAll();

  KyrListPtrKyrCell volumes;
  volumes.Append(static_cast<KyrCell*>(solid.volumes[0]->GetInterface()));
  // Grouping volumes succeeds when a body is given. The refusal comes only when the boundary of
  // the resulting set is asked for.
  KyrVqConnectedCells::GroupCells(volumes, brep.BodyItf(), groups, nullptr, 0, nullptr);
  ASSERT_EQ(groups.Size(), 1);
  KyrListPtrKyrConnectedCellsIterator boundaries;
  const Caught dimension = CatchInputError(
      [&] { static_cast<KyrVqConnectedCells*>(groups[1])->SelectBoundaryOfCells(boundaries); });
  EXPECT_EQ(dimension.messageId, "TopObInInvalidDimension");
  EXPECT_EQ(dimension.number, 10);
  // The refusal must leave the output list untouched, so there is nothing to delete from it.
  EXPECT_EQ(boundaries.Size(), 0);
  for (int g = 1; g <= groups.Size(); ++g) delete groups[g];
}

}  // namespace
