// The artefacts cleaner leaves an intersection with fewer than three pairs of confused faces as
// it is.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBooleanArtifactsCleaner.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

// Confused faces made outside any session, deleted at the end.
class ConfusedFaces {
 public:
  ~ConfusedFaces() {
    for (KyrSubdConfusedFace* face : faces_) face->SetConfusedFace(nullptr);
    for (KyrSubdConfusedFace* face : faces_) {
      KyrSubdOccurence* occurrence = face;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  // A confused face whose partner is another confused face (the partner is not in any array).
  KyrSubdConfusedFace* Paired() {
    KyrSubdConfusedFace* face = Make();
    KyrSubdConfusedFace* partner = Make();
    face->SetConfusedFace(partner);
    partner->SetConfusedFace(face);
    return face;
  }
  KyrSubdConfusedFace* Make() {
    faces_.push_back(new KyrSubdConfusedFace(nullptr));
    return faces_.back();
  }

 private:
  std::vector<KyrSubdConfusedFace*> faces_;
};

TEST(KyrBooleanArtifactsCleanerTest, BelowThreePairs_ArrayLeftAsItIs) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  ConfusedFaces faces;
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(faces.Paired());
  occurrences.Add(nullptr);       // would be compacted by a cleaning
  occurrences.Add(faces.Make());  // no partner: not a pair
  occurrences.Add(faces.Paired());
  EXPECT_EQ(KyrBooleanArtifactsCleaner::CountConfusedFacePairs(occurrences), 2);
  KyrBooleanArtifactsCleaner::Run(occurrences, &factory, nullptr);
  EXPECT_EQ(occurrences.GetCount(), 4);
  EXPECT_EQ(occurrences[1], nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrBooleanArtifactsCleanerTest, ThreePairs_CleaningStarts) {
  KyrGeoFactory factory;
  ConfusedFaces faces;
  KyrSubdArrayOccurenceP occurrences;
  for (int i = 0; i < 3; ++i) occurrences.Add(faces.Paired());
  EXPECT_EQ(KyrBooleanArtifactsCleaner::CountConfusedFacePairs(occurrences), 3);
  const long before = KyrNotYetBuiltHooks::Count();
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { KyrBooleanArtifactsCleaner::Run(occurrences, &factory, nullptr); }),
            0x20001);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), before + 1);
  ForgetOwedMembersMet();
}

}  // namespace
