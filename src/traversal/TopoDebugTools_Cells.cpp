// Cells of the debug tools: cells in common, useless points of vertices, cell labels, class
// names, graded colours, the call stack and the optional debug tool.

#include <execinfo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>

#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrReadOnce.h"
#include "KyrTopology.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {
constexpr unsigned kVertexType = 0x8010005u;
constexpr unsigned kEdgeType = 0x8011005u;
constexpr unsigned kFaceType = 0x8012005u;
constexpr unsigned kMacroPointType = 0x4200003u;

// The persistent tag of an object when it has one, else its tag in its factory.
unsigned TagOf(const KyrOrxObject* object) {
  if (!object) return 0u;
  return static_cast<unsigned>(object->GetPersistentTag() ? object->GetPersistentTag()
                                                          : object->GetTag());
}

// The cells of `topology` (the topology itself when it is a cell), as public interfaces.
std::unordered_set<const KyrIOrxObject*> CellsOf(KyrTopology* topology, bool belowVolumes) {
  std::unordered_set<const KyrIOrxObject*> cells;
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!vq) return cells;
  if (vq->CastToCell() && (!belowVolumes || vq->GetDimension() < 3)) cells.insert(topology);
  KyrListPtrKyrCell below;
  vq->GetAllCells(below, -1);
  for (KyrCell* cell : below) {
    KyrVqTopology* cellImpl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
    if (cellImpl && (!belowVolumes || cellImpl->GetDimension() < 3)) cells.insert(cell);
  }
  return cells;
}

// The vertices of `topology` (itself when it is one).
std::vector<KyrVqVertex*> VerticesOf(KyrTopology* topology) {
  std::vector<KyrVqVertex*> vertices;
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!vq) return vertices;
  if (KyrVqVertex* vertex = vq->CastToVertex()) {
    vertices.push_back(vertex);
    return vertices;
  }
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, 0);
  for (KyrCell* cell : cells)
    if (KyrVqVertex* vertex = cell ? KyrOrxTopologyImpl::GetImplementVqVertex(cell) : nullptr)
      vertices.push_back(vertex);
  return vertices;
}

// The label of a cell: "V_", "E_", "F_" or "C_" and its tag.
std::string CellLabel(KyrCell* cell) {
  const char* prefix = cell->IsImplementationOfType(kVertexType) ? "V_"
                       : cell->IsImplementationOfType(kEdgeType) ? "E_"
                       : cell->IsImplementationOfType(kFaceType) ? "F_"
                                                                 : "C_";
  return prefix + std::to_string(TagOf(cell->GetImpl()));
}
}  // namespace

int TopoDebugTools::ComputeNumberOfCellsInCommon(KyrTopology* topology, KyrTopology* other) {
  KyrListPtrKyrTopology others;
  if (other) others.Append(other);
  return ComputeNumberOfCellsInCommon(topology, others);
}

int TopoDebugTools::ComputeNumberOfCellsInCommon(KyrTopology* topology,
                                                 const KyrListPtrKyrTopology& others) {
  if (!topology || others.Size() == 0) return 0;
  std::unordered_set<const KyrIOrxObject*> theirs;
  for (KyrTopology* other : others) theirs.merge(CellsOf(other, false));
  int common = 0;
  for (const KyrIOrxObject* cell : CellsOf(topology, true))
    if (theirs.count(cell)) ++common;
  return common;
}

int TopoDebugTools::CountVerticesWithUselessPoints(KyrTopology* topology, int eventType,
                                                   KyrOrxHashTableWithAssoc* skipped,
                                                   KyrOrxHashTableWithAssoc* associations,
                                                   KyrOrxOutput* out) {
  int count = 0;
  for (KyrVqVertex* vertex : VerticesOf(topology)) {
    if (skipped && skipped->Locate(static_cast<KyrOrxObject*>(vertex))) continue;
    KyrPoint* point = vertex->GetPoint();
    if (!point || !point->IsATypeOf(kMacroPointType)) continue;
    KyrListPtrKyrPoint useless;
    int points = 0;
    unsigned char bestFound = 0;
    KyrVqVertex::FindUselessPoints(static_cast<KyrMacroPoint*>(point), eventType, useless, points,
                                   bestFound);
    if (useless.Size() == 0) continue;
    ++count;
    if (out) {
      *out << vertex->IsA() << " " << TagOf(vertex) << " contains useless points: ";
      for (KyrPoint* p : useless) *out << p->IsA() << " " << TagOf(p) << " ";
      *out << "\n";
    }
    if (associations)
      for (KyrPoint* p : useless)
        associations->Insert(static_cast<KyrOrxObject*>(p), static_cast<KyrOrxObject*>(vertex));
  }
  if (out && count > 0) {
    KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    *out << "Useless points have been found in vertices of " << SafeIsA(vq) << " " << TagOf(vq)
         << ". Dumping the call stack:"
         << "\n";
    PrintCallStackToOrxOutput(*out);
  }
  return count;
}

void TopoDebugTools::UnlinkUselessPointsOfVertices(KyrTopology* topology, int eventType) {
  for (KyrVqVertex* vertex : VerticesOf(topology))
    vertex->UnlinkUselessGeometry(nullptr, 1, eventType);
}

void TopoDebugTools::DumpCell_TypeAndTag(KyrCell* cell, KyrUnicodeString& text) {
  if (!cell) return;
  const std::string joined = std::string(text.CastToCharPtr()) + CellLabel(cell);
  text = KyrUnicodeString(joined.c_str());
}

void TopoDebugTools::DumpCell_TypeAndTag(KyrCell* cell, KyrOrxOutput& out) {
  if (!cell) return;
  out << " " << CellLabel(cell).c_str();
}

const char* TopoDebugTools::SafeIsA(const KyrOrxObject* object) {
  return object && object->GetInterface() ? object->IsA() : "NULL";
}

const char* TopoDebugTools::SafeIsA(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->IsA() : "NULL";
}

int TopoDebugTools::SafeGetPersistentTag(const KyrOrxObject* object) {
  return object ? object->GetPersistentTag() : 0;
}

void TopoDebugTools::GradualPutColor(KyrOrxObject* object, double ratio) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const double x = 6.0 * ratio;
  auto q = [](double y) { return static_cast<int>(std::floor(15.0 * y + 0.5)); };
  int red = 0, green = 0, blue = 0;
  if (x >= 0.0 && x <= 1.0) {
    red = 15, green = q(x);
  } else if (x >= 1.0 && x <= 2.0) {
    red = q(2.0 - x), green = 15;
  } else if (x >= 2.0 && x <= 3.0) {
    green = 15, blue = q(x - 2.0);
  } else if (x >= 3.0 && x <= 4.0) {
    green = q(4.0 - x), blue = 15;
  } else if (x >= 4.0 && x <= 5.0) {
    red = q(x - 4.0), blue = 15;
  } else if (x >= 5.0 && x <= 6.0) {
    red = 15, blue = q(6.0 - x);
  }
  object->PutColor(red, green, blue);
}

namespace {
bool ReplayPurify() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrGetEnv("ReplayPurify") != nullptr; });
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

void TopoDebugTools::PrintCallStackToOrxOutput(KyrOrxOutput& out) {
  if (ReplayPurify()) return;
  // The stack goes through an anonymous temporary file, as the platform's direct trace writes
  // to a file descriptor.
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file) return;
  void* frames[99];
  const int depth = ::backtrace(frames, 99);
  std::fflush(file.get());
  ::backtrace_symbols_fd(frames, depth, ::fileno(file.get()));
  std::rewind(file.get());
  char line[2048];
  while (std::fgets(line, sizeof line, file.get())) {
    if (line[0] == '\n' || line[0] == '\0') break;
    out << "  " << line;
  }
}

TopoDebugTools::DynTool* TopoDebugTools::DynTool::GetInstance() {
  static KyrReadOnce<DynTool*> once;
  return once.Get([]() -> DynTool* {
    if (IntegerGetEnv("TopoDebugTools_DynTool_Active") == 0) return nullptr;
    using Getter = DynTool* (*)();
    auto getter = reinterpret_cast<Getter>(
        KyrOrxFunctionRegistry::Find("OrxTestTools", "TopoDebugTools_DynTool_GetterFunction_Impl"));
    return getter ? getter() : nullptr;
  });
}
