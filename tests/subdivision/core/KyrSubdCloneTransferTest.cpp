// Engine data on the copy of a model: the occurrence map handed to each object's copy.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCloneTransfer.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestOwedMembers.h"

namespace {

// An occurrence that records the size of the map its copy operation is given.
class Copied : public KyrSubdTest::Occurrence {
 public:
  Copied() : KyrSubdTest::Occurrence("copied", 1) {}
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override {
    mapSizes.push_back(map.Size());
    return KyrSubdTest::Occurrence::Clone(manager, map);
  }
  std::vector<int> mapSizes;
};

TEST(CloneTransfer, FirstObjectWithoutContainer_EveryCopyGetsAnEmptyMap) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrCloneManager cloner(&factory, KyrCloneManager::kCloneType, nullptr);
  Copied first;
  Copied second;
  KyrSubdTest::Occurrence container("container", 2);
  second.SetContainer(&container);
  KyrSubdArrayOccurenceP objects;
  objects.Add(&first);
  objects.Add(nullptr);
  objects.Add(&second);
  KyrSubdTransferEngineDataToClones(&cloner, &objects);
  EXPECT_EQ(first.mapSizes, std::vector<int>{0});
  EXPECT_EQ(second.mapSizes, std::vector<int>{0});
  // Without cloner or objects nothing is asked.
  KyrSubdTransferEngineDataToClones(nullptr, &objects);
  KyrSubdArrayOccurenceP none;
  KyrSubdTransferEngineDataToClones(&cloner, &none);
  EXPECT_EQ(first.mapSizes.size(), 1u);
  second.SetContainer(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
