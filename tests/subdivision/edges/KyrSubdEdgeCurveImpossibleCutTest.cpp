// The interior disconnection of an edge curve that fails: whatever platform error the cut
// raises is shown to the user as the impossible cut, but a step not built yet passes as it is.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

// An edge curve whose cut of its class raises what the test says.
class FailingCut : public KyrSubdEdgeCurve {
 public:
  FailingCut() : KyrSubdEdgeCurve(nullptr, nullptr, nullptr) {}
  KyrSubdStatus DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP*) override {
    raise();
    return KyrSubdStatusKept;
  }
  std::function<void()> raise;
};

struct Row {
  const char* name;
  std::function<void()> raise;
  // The message identifier of the error that comes out ("not yet built" for a marker).
  std::string expected;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class KyrSubdEdgeCurveImpossibleCutTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrGeoFactory factory_;
  KyrTestModel::HeldCells held_;
};

TEST_P(KyrSubdEdgeCurveImpossibleCutTest, FailedCut_ShownAsTheImpossibleCutButAStepNotBuilt) {
  const Row& row = GetParam();
  SetFactory(&factory_);
  KyrVqEdge* model = held_(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
  KyrVqVertex* start =
      held_(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  KyrVqVertex* end = held_(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  auto* curve = new FailingCut();
  curve->raise = row.raise;
  start->LinkOccurence(curve->GetStart());
  end->LinkOccurence(curve->GetEnd());
  curve->SetOriVsClass(KyrSubdBooleanTrue);
  model->LinkOccurence(curve);
  std::string caught = "none";
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_DisconnectionMode = KyrSubdBooleanTrue;
    KyrSubdArrayOccurenceP pieces;
    try {
      curve->EdgeDisconnectInterior(pieces, nullptr, nullptr);
    } catch (const KyrError& error) {
      caught =
          KyrTopObjInternalError::IsNotYetBuilt(error) ? "not yet built" : error.GetMessageId();
    }
  });
  EXPECT_EQ(caught, row.expected);
  curve->IsolateAndDelete();
  SetFactory(nullptr);
}

const std::string kImpossibleCut = "TopObInBoolImpossibleCut_ERR_4512";

INSTANTIATE_TEST_SUITE_P(
    Errors, KyrSubdEdgeCurveImpossibleCutTest,
    ::testing::Values(
        Row{"GeometricOperator", [] { throw KyrGeoOperatorsError(1, "cut"); }, kImpossibleCut},
        Row{"EngineInternal", [] { KyrSubdBlockThrowInternalError(0x20004); }, kImpossibleCut},
        Row{"NotYetBuilt",
            [] { KyrNotYetBuiltThrow("FailingCut::DisconnectClass", __FILE__, __LINE__); },
            "not yet built"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
