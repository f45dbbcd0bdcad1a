// A confused face positioned again by a face of the other operand: a face that the separation
// leaves whole is unchanged and hands back no piece; the other occurrence must be a live face.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrError.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

TEST(KyrSubdConfusedFaceReposition, WholeFaceIsUnchanged_OtherMustBeALiveFace) {
  struct Row {
    const char* what;
    KyrSubdBoolean identical;
    int other;  // 0 a face surface, 1 a confused edge, 2 none
    bool raises;
  };
  const Row rows[] = {
      {"identical face, by a face", KyrSubdBooleanTrue, 0, false},
      {"identity never decided", static_cast<KyrSubdBoolean>(0), 0, true},
      {"by an edge", KyrSubdBooleanTrue, 1, true},
      {"by nothing", KyrSubdBooleanTrue, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      auto* face = new KyrSubdConfusedFace(nullptr);
      face->SetIdentical(row.identical);
      KyrSubdFaceSurface separator;
      KyrSubdConfusedEdge edge;
      KyrSubdOccurence* other = row.other == 0   ? static_cast<KyrSubdOccurence*>(&separator)
                                : row.other == 1 ? static_cast<KyrSubdOccurence*>(&edge)
                                                 : nullptr;
      KyrSubdArrayOccurenceP pieces;
      if (row.raises) {
        EXPECT_EQ(CodeOf([&] { face->IsRepositionnedBy(other, pieces); }), kAbort);
      } else {
        EXPECT_EQ(face->IsRepositionnedBy(other, pieces), KyrSubdStatusKept);
      }
      EXPECT_EQ(pieces.GetCount(), 0) << "an unchanged face hands back no piece";
      EXPECT_TRUE(KyrSubdOccurence::IsLive(face));
      KyrSubdOccurence* collected = face;
      face->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
