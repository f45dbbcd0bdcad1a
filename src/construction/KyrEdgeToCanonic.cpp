/*
 * Wraps an extension object as a platform operator that converts an edge's curve to a canonical
 * one. Setters, queries and Run all forward to that extension, which holds the input and the
 * result. The platform's run driver reaches the same work through a small adapter, so a direct run
 * and a replayed one execute the same code. A loader registered during static initialization lets
 * a replay find the operator by name.
 */
#include "KyrEdgeToCanonic.h"

#include <cstring>
#include <utility>

#include "KyrEdgeToCanonicExt.h"
#include "KyrExtGeoOperator.h"
#include "KyrObjectModel.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOperator.h"
#include "KyrVqOperatorIds.h"

namespace {
constexpr const char* kOperatorName = "KyrEdgeToCanonic";

// The loader is looked up by name, as the replay finds the loaders of every operator; it is a
// loader of a geometric operator, which the replay calls with the record's level and version.
const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::RegisterGeometric("KyrTopologicalObjects", "KyrEdgeToCanonic",
                                         &KyrLoadKyrEdgeToCanonic);
  // The value serves only to give the constant an initializer, which is what makes the
  // registration run.
  return true;
}();
}  // namespace

KyrEdgeToCanonic::KyrEdgeToCanonic(KyrGeoFactory* factory,
                                   std::unique_ptr<KyrEdgeToCanonicExt> extension,
                                   KyrSoftwareConfiguration* configuration)
    : KyrOrxOperator(nullptr, configuration), factory_(factory), extension_(std::move(extension)) {
  // Goes through the member because the parameter has been moved from and is null by now. The
  // extension must not be null, as it is used at once.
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

// Searches the identifier table for the row whose text is this operator's name and answers that
// row's value. Without such a row the plain name is the answer.
const char* KyrEdgeToCanonic::GetOperatorId() const {
  for (int i = 0; i < KyrVqOperatorIds::Count(); ++i) {
    const KyrVqOperatorIds::Row& row = KyrVqOperatorIds::At(i);
    if (std::strcmp(row.text, kOperatorName) == 0) return row.value();
  }
  return kOperatorName;
}

int KyrEdgeToCanonic::Run() { return extension_->RunOperator(); }

namespace {
// The extension the platform's run driver calls (a replay runs the operator through it): its
// run is the run of the operator's own extension.
class RunThroughExtension : public KyrExtGeoOperator {
 public:
  // Keeps only a reference to the extension, which the operator owns, so this adapter must not be
  // run after the operator is gone.
  RunThroughExtension(KyrOrxOperator* op, KyrEdgeToCanonicExt& work)
      : KyrExtGeoOperator(op), work_(work) {}
  int RunOperator() override { return work_.RunOperator(); }

 private:
  KyrEdgeToCanonicExt& work_;
};
}  // namespace

KyrExtGeoOperator* KyrEdgeToCanonic::CreateExtensible() {
  return new RunThroughExtension(this, *extension_);
}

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
  // Remembers a configuration created here, so that one supplied by the caller is never released.
  KyrSoftwareConfiguration* made = nullptr;
  if (!configuration) configuration = made = new KyrSoftwareConfiguration();
  auto extension = std::make_unique<KyrEdgeToCanonicExt>(configuration, edge);
  auto* op = new KyrEdgeToCanonic(factory, std::move(extension), configuration);
  // Must follow the construction of the operator, which by then holds its own reference; releasing
  // earlier could destroy the configuration while it is still needed.
  if (made) made->Release();
  if (skill == 0) {
    try {
      // The status is not looked at, so a run that fails by status still returns the operator.
      // Only an exception releases it, since the caller would then have no pointer to release.
      op->Run();
    } catch (...) {
      op->Release();
      throw;
    }
  }
  return op;
}
