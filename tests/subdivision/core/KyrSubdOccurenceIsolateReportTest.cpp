// The isolation of an engine vertex in a session: the model vertex that loses its last
// occurrence leaves the factory, and the journal of the session hears of its deletion when the
// operator reports vertex deletions.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrMacroPoint.h"
#include "KyrVertex.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

namespace {

TEST(KyrSubdOccurenceIsolateReport, TheLastOccurrenceOfAModelVertexTakesItOut) {
  struct Row {
    const char* name;
    bool journal;
    int vertexReporting;
    bool frozen;
    bool deletionReported;
    bool removed;
  };
  const Row rows[] = {
      {"reported", true, 1, false, true, true},
      {"not reported by the operator", true, 0, false, false, true},
      {"no journal", false, 1, false, false, true},
      {"frozen vertex stays", true, 1, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    {
      KyrOrxJournalList journal(configuration);
      KyrVqVertex* model =
          KyrOrxTopologyImpl::GetImplementVqVertex(brep.Body()->CreateVertex());
      ASSERT_NE(model, nullptr);
      model->SetPoint(factory.CreateMacroPoint(), 1);
      KyrCell* itf = static_cast<KyrCell*>(model->GetInterface());
      itf->AddRef();  // the test looks at the vertex after it left the factory
      auto* vertex = new KyrSubdBoundingVertex();
      model->LinkOccurence(vertex);
      if (row.frozen) model->SetStateBits(KyrOrxObject::kFrozen1);
      const int objects = factory.Size();
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
        ASSERT_NE(p, nullptr);
        p->_Journal = row.journal ? &journal : nullptr;
        p->_VertexReportingMode = row.vertexReporting;
        vertex->Isolate();
        p->_Journal = nullptr;
      });
      EXPECT_EQ(journal.IsDeleted(itf), row.deletionReported);
      EXPECT_EQ(journal.GetNumberOfChildren(), row.deletionReported ? 1 : 0);
      EXPECT_EQ(factory.Size(), row.removed ? objects - 1 : objects);
      EXPECT_EQ(vertex->GetVqVertex(), nullptr);
      delete vertex;
      if (row.frozen) model->ClearStateBits(KyrOrxObject::kFrozen1);
      itf->Release();
    }
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
