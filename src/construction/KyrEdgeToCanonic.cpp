#include "KyrEdgeToCanonic.h"

#include <cstring>
#include <utility>

#include "KyrEdgeToCanonicExt.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOperator.h"
#include "KyrVqOperatorIds.h"

namespace {
constexpr const char* kOperatorName = "KyrEdgeToCanonic";

// The loader is looked up by name, as the replay finds the loaders of every operator.
const bool kLoaderRegistered = [] {
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "KyrLoadKyrEdgeToCanonic",
                                   reinterpret_cast<void*>(&KyrLoadKyrEdgeToCanonic));
  return true;
}();
}  // namespace

KyrEdgeToCanonic::KyrEdgeToCanonic(KyrGeoFactory* factory,
                                   std::unique_ptr<KyrEdgeToCanonicExt> extension,
                                   KyrSoftwareConfiguration* configuration)
    : KyrOrxOperator(nullptr, configuration), factory_(factory), extension_(std::move(extension)) {
  extension_->SetFactory(factory);
}

KyrEdgeToCanonic::~KyrEdgeToCanonic() = default;

const KyrOrxVirtualMetaClass* KyrEdgeToCanonic::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrEdgeToCanonic", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const char* KyrEdgeToCanonic::GetOperatorId() const {
  for (int i = 0; i < KyrVqOperatorIds::Count(); ++i) {
    const KyrVqOperatorIds::Row& row = KyrVqOperatorIds::At(i);
    if (std::strcmp(row.text, kOperatorName) == 0) return row.value();
  }
  return kOperatorName;
}

int KyrEdgeToCanonic::Run() { return extension_->RunOperator(); }

void KyrEdgeToCanonic::SetEdge(KyrEdge* edge) { extension_->SetEdge(edge); }

void KyrEdgeToCanonic::SetRequestedType(unsigned int type) { extension_->SetRequestedType(type); }

void KyrEdgeToCanonic::SetTolerance(double tolerance) { extension_->SetTolerance(tolerance); }

void KyrEdgeToCanonic::SetOrxNoxScaleManager(KyrOrxNoxScaleManager* manager) {
  extension_->SetOrxNoxScaleManager(manager);
}

KyrCurve* KyrEdgeToCanonic::GetResult() { return extension_->GetResult(); }

KyrCurve* KyrEdgeToCanonic::GetResult(KyrCrvLimits& limits) {
  return extension_->GetResult(limits);
}

bool KyrEdgeToCanonic::IsLinear() const { return extension_->IsLinear(); }

bool KyrEdgeToCanonic::IsCircular() const { return extension_->IsCircular(); }

KyrEdgeToCanonic* KyrCreateEdgeToCanonic(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                         int skill) {
  if (!factory) return nullptr;
  KyrSoftwareConfiguration* made = nullptr;
  if (!configuration) configuration = made = new KyrSoftwareConfiguration();
  auto extension = std::make_unique<KyrEdgeToCanonicExt>(configuration, edge);
  auto* op = new KyrEdgeToCanonic(factory, std::move(extension), configuration);
  if (made) made->Release();
  if (skill == 0) {
    try {
      op->Run();
    } catch (...) {
      op->Release();
      throw;
    }
  }
  return op;
}

KyrOrxOperator* KyrLoadKyrEdgeToCanonic(KyrOrxStream* stream, int level, int version) {
  if (level != 1 || version != 1) {
    KyrOrxOutput::GetOut() << "Error: LevelOfRuntime (" << level << ") and VersionOfStream ("
                           << version << ") don't match expected values."
                           << "\n";
    return nullptr;
  }
  (void)stream;
  KYR_NOT_YET_BUILT("KyrLoadKyrEdgeToCanonic");
}
