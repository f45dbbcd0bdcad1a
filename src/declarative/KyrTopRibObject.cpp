#include "KyrTopRibObject.h"

#include <cstring>
#include <memory>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrOrxDebugFacility.h"
#include "KyrOrxnull.h"
#include "KyrTrace.h"
#include "KyrVqSwitch.h"

unsigned int KyrTopRibObject::_TraceOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibTrace"));
unsigned int KyrTopRibObject::_CheckOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibCheck"));

namespace {
struct TraceRow {
  const char* name;
  const char* comment;
};

// The last trace shows the tracks added for a sibling application.
constexpr TraceRow kTraces[KyrTopRibObject::kTraceCount] = {
    {"KyrTRib", "View Ribbon Tracks"},
    {"KyrTRibVerbose", "Write debug in Output"},
    {"KyrTRibFacFac", "Visual Face Face Fillet debug"},
    {"KyrTRibSewing", "View Ribbon Sewing on Part"},
    {"KyrTRibExport", "View Creation of Topology Exported  by Ribbon"},
    {"KyrTRibExtra", "View Extra Nuplets"},
    {"KyrTRibInit", "View Initialization"},
    {"KyrTRibR4A", "View Relimitation in 4 edges vertex"},
    {"KyrTRibCheck", "Activate Ribbon Check"},
    {"KyrTRibRwTrack", "View Raw Tracks"},
    {"KyrTRibSyncTracks", "View Synchronized Tracks"},
    {"KyrTRibLastSol", "View Last Nuplets"},
    {"KyrTRibRlm", "View Relimitation Tracks"},
    {"KyrTRibSelfInt", "View Relimitation Tracks after Self-intersection"},
    {"KyrTRibReorder", "View Intermediate Ribs"},
    {"KyrTRibMatch", "View Edge Matching Debug"},
    {"KyrTRibParting", "View Parting Matching Debug"},
    {"KyrTRibPropag", "View Propagation Debug"},
    {"KyrTRibCutTrack", "View Track Cutting Debug"},
    {"KyrTRibEnd", "View Ribbon end Debug"},
    {"KyrTRibConfusions", "View Confusions between RlmRibbons"},
    {"KyrTRIBABSORB", "View Nuplets and SA being absorbed"},
    {"KyrVertexChamfer", "Visual Vertex Chamfer Debug"},
    {"KyrTRibSibling", "View Tracks added for the sibling application"},
};

std::unique_ptr<KyrTrace> MakeTrace(const TraceRow& row) {
  KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get();
  if (!facility) return nullptr;
  return std::unique_ptr<KyrTrace>(facility->CreateTrace(row.name, row.comment, 0, "STDERR", 1024));
}

// One trace per row, made in the order of the rows and destroyed at unload in the reverse order.
struct Traces {
  std::unique_ptr<KyrTrace> traces[KyrTopRibObject::kTraceCount];
  Traces() {
    for (int i = 0; i < KyrTopRibObject::kTraceCount; ++i) traces[i] = MakeTrace(kTraces[i]);
  }
  ~Traces() {
    for (int i = KyrTopRibObject::kTraceCount - 1; i >= 0; --i) traces[i].reset();
  }
};

Traces gTraces;
}  // namespace

KyrTrace* KyrTopRibObject::GetTrace(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < kTraceCount; ++i)
    if (std::strcmp(kTraces[i].name, name) == 0) return gTraces.traces[i].get();
  return nullptr;
}

const char* KyrTopRibObject::TraceName(int index) {
  return index >= 0 && index < kTraceCount ? kTraces[index].name : nullptr;
}

KyrFace* KyrTopRibObject::ConvertToFace(KyrCell* cell) {
  auto* face = dynamic_cast<KyrFace*>(cell);
  if (!face) KyrOrxnull(__FILE__, __LINE__);
  return face;
}
