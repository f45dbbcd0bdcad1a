// The artefacts cleaner leaves an intersection with fewer than three pairs of confused faces as
// it is; from three pairs on it looks for artefacts and compacts the array.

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

TEST(KyrBooleanArtifactsCleanerTest, ThreePairsWithoutBorderEdges_NoArtefactArrayCompacted) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  ConfusedFaces faces;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdConfusedFace* kept[3];
  for (int i = 0; i < 3; ++i) kept[i] = faces.Paired();
  occurrences.Add(kept[0]);
  occurrences.Add(nullptr);
  occurrences.Add(kept[1]);
  occurrences.Add(nullptr);
  occurrences.Add(kept[2]);
  EXPECT_EQ(KyrBooleanArtifactsCleaner::CountConfusedFacePairs(occurrences), 3);
  const int64_t before = KyrBooleanArtifact::GetCreatedCount();
  KyrBooleanArtifactsCleaner::Run(occurrences, &factory, nullptr);
  EXPECT_EQ(KyrBooleanArtifact::GetCreatedCount(), before);
  // The null entries are replaced by the last ones: every face stays, once.
  ASSERT_EQ(occurrences.GetCount(), 3);
  for (KyrSubdConfusedFace* face : kept) {
    int seen = 0;
    for (int i = 0; i < occurrences.GetCount(); ++i) seen += occurrences[i] == face ? 1 : 0;
    EXPECT_EQ(seen, 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
