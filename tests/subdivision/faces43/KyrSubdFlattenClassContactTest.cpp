// A multi-confused stack that cannot be reduced, at the level of the flattening error, in a face
// that the journal traces back to an input face: the failure is shown as an inaccurate contact
// on the model edges of the input face that lie on the stack's p-curve.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

TEST(KyrSubdFlattenClassContact, UnreducibleStack_IsAnInaccurateContactOnTheInputEdges) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep{factory};
  // The edge (0,0)-(1,0) is used twice the same way by the loop: no opposite pair to keep.
  KyrVqFace* model = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0),
                                   {{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {0, -1}}});
  KyrSubdFace* face = model->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(model)[0];
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && chain.size() < 12;) {
    chain.push_back(e);
    e = loop->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  ASSERT_EQ(chain.size(), 6u);
  KyrSubdArrayBoundingEdgeP edges(12);
  for (KyrSubdBoundingEdge* edge : chain) edges.Add(edge);

  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  firsts.Append(model->GetInterface());
  lasts.Append(model->GetInterface());
  journal.Report(23, firsts, lasts);

  std::string message;
  int diagnoses = -1;
  unsigned code = 0;
  std::string stop;
  KyrVqFace* originating = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_Journal = &journal;
    chain[0]->SetMultiConfused(KyrSubdBooleanTrue);
    chain[3]->SetMultiConfused(KyrSubdBooleanTrue);
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      originating = chain[0]->CastToEdgeCurve()->RetrieveOriginatingFace();
      try {
        chain[0]->FlattenClass(face, nullptr, &edges);
      } catch (const KyrTopOpInError& error) {
        message = error.GetMessageId();
        diagnoses = error.GetDiagnosisCount();
      } catch (const KyrSubdInternalError& error) {
        code = error.GetId();
      }
    });
    parameters->_Journal = nullptr;
  });
  configuration->Release();
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(originating, model) << "the journal traces the face to itself";
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(message, "TopObInTopoInaccurateContact_ERR_4526");
  EXPECT_EQ(diagnoses, 1);
  SetFactory(nullptr);
}

// An edge curve whose face is missing has no originating face; asked for its original edges,
// it gives none and raises nothing, so that the error its caller converts is kept.
TEST(KyrSubdFlattenClassContact, OriginatingFace_OfAnEdgeCurveWithoutFaceIsABrokenLink) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep{factory};
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdBoundingEdge* inLoop = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
  KyrSubdEdgeCurve curve;
  curve.SetSupportCurve(inLoop->GetSupportCurve());
  ASSERT_NE(curve.ReturnPCurve(), nullptr);
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { curve.RetrieveOriginatingFace(); }), 0x2000cu);
  KyrListPtrKyrTopology originals;
  EXPECT_EQ(KyrSubdTest::CodeOf(
                [&] { KyrSubdBoundingEdge::GetOriginalEdges(&curve, nullptr, originals); }),
            0u);
  EXPECT_EQ(originals.Size(), 0);
  curve.SetSupportCurve(nullptr);
  SetFactory(nullptr);
}

}  // namespace
