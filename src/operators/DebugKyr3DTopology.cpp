#include "DebugKyr3DTopology.h"

#include <memory>

#include "KyrSubdDebug.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrTopComputeGap.h"
#include "KyrTopData.h"

void DebugKyr3DTopology::InitializeKyrSubdDebug() { GetSubdDebug(1); }

// The gap operator's integer option is its gap mode; its preparation of results is the gap
// analysis; its two thresholds are those of the display of the edges and of the vertices above
// them; its two results are the largest edge gap and the largest vertex gap.
int DebugKyr3DTopology::ComputeGapsInBody(KyrGeoFactory* factory, KyrBody* body, KyrTopData* data,
                                          int first, int second, int option, double value,
                                          double& gap1, double& gap2) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrTopData noData;
    KyrTopComputeGap* made = KyrCreateComputeGap(factory, data ? *data : noData, body);
    if (!made) KyrSubdBlockThrowInternalError(0x2000d);
    auto release = [](KyrTopComputeGap* gap) { gap->Release(); };
    std::unique_ptr<KyrTopComputeGap, decltype(release)> op(made, release);
    op->SetGapMode(option);
    op->Run();
    op->AnalyseGaps();
    if (first) op->DisplayEdgeGaps(value);
    if (second) op->DisplayVertexGaps(value);
    gap1 = op->GetMaxEdgeGap();
    gap2 = op->GetMaxVertexGap();
  });
  return 1;
}
