#pragma once

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestHeldEdge.h"

/// A bare engine edge on the edge curve `curve`, in no wire and without model edge; it gives back
/// its end vertices when it goes.
class KyrSubdBareTestEdge : public KyrTestHeldEdge<KyrSubdEdge> {
 public:
  KyrSubdBareTestEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                      KyrEdgeCurve* curve)
      : KyrTestHeldEdge<KyrSubdEdge>(support, start, end), curve_(curve) {}
  KyrVqWire* ReturnWire() override { return nullptr; }
  KyrEdgeCurve* RetrieveEdgeCurve(short* orientation) override {
    if (orientation) *orientation = 1;
    return curve_;
  }

 private:
  KyrEdgeCurve* curve_;
};

/// Runs `work` inside a subdivision session whose parameters hold a configuration made for the
/// call: at `level` for every name, or the newest behaviour when `level` is negative. What
/// `work` throws passes through.
template <class Work>
void RunInConfiguredSession(Work&& work, int level = -1) {
  KyrSoftwareConfiguration* configuration =
      level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work();
    });
  } catch (...) {
    configuration->Release();
    throw;
  }
  configuration->Release();
}
