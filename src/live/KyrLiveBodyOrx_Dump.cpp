// The dumps of the live body: the full dump of its content, and the count-only synthesis.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDRepNavigator.h"
#include "KyrDRepOptions.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrLiveErrorContext.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
constexpr unsigned kCellManifoldType = 0x1100003u;
constexpr unsigned kHGeometryType = 0x1400003u;
constexpr unsigned kDeclarativeType = 0x1610004u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
constexpr unsigned kManifoldGroupType = 0x1300003u;

// The links of one kind, newest first (the order of the live body's list queries).
std::vector<KyrIOrxObject*> LinksOf(const std::vector<KyrIOrxObject*>& links, unsigned type) {
  std::vector<KyrIOrxObject*> found;
  for (auto it = links.rbegin(); it != links.rend(); ++it)
    if (*it && (*it)->IsImplementationOfType(type)) found.push_back(*it);
  return found;
}

// One entry of a section: " - " and the implementation's own dump, or the reason there is none.
void DumpEntry(KyrOrxOutput& out, KyrIOrxObject* object, unsigned type, const char* kind) {
  out << " - ";
  if (!object) {
    out << "NULL " << kind << "." << "\n";
    return;
  }
  if (KyrOrxObject* impl = object->GetImplementationForType(type)) {
    impl->Dump(out);
    return;
  }
  KyrOrxObject* any = object->GetImpl();
  out << kind << "#" << (any ? any->GetTag() : 0) << " with no implementation." << "\n";
}
}  // namespace

namespace {
// The number of pattern navigators of a navigator on `liveBody`.
int CountPatterns(KyrLiveBodyOrx* liveBody) {
  KyrDRepNavigator navigator(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  navigator.GetCellManifoldPatternNavigators(patterns);
  return patterns.Size();
}
}  // namespace

// A live body without groups has no pattern navigator (a pattern is a group of cell
// manifolds): its dump asks the navigators only when it holds groups.
void KyrLiveBodyOrx::Dump(KyrOrxOutput& out) const {
  const std::vector<KyrIOrxObject*> cellManifolds = LinksOf(links_, kCellManifoldType);
  const std::vector<KyrIOrxObject*> hgeometries = LinksOf(links_, kHGeometryType);
  const std::vector<KyrIOrxObject*> declaratives = LinksOf(links_, kDeclarativeType);
  const std::vector<KyrIOrxObject*> manifoldGroups = LinksOf(links_, kManifoldGroupType);
  const std::vector<KyrIOrxObject*> cellGroups = LinksOf(links_, kCellManifoldGroupType);
  if (!cellGroups.empty() && CountPatterns(const_cast<KyrLiveBodyOrx*>(this)) > 0)
    KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetNetworkGroup");

  KyrDRepOptions::Dump(out, options_);
  KyrOrxObject* bodyImpl = body_ ? body_->GetImpl() : nullptr;
  out << "\n" << "KyrLiveBody of Body #" << (bodyImpl ? bodyImpl->GetTag() : 0) << " contains :"
      << "\n";
  out << " * " << static_cast<int>(cellManifolds.size()) << " cell manifolds" << "\n";
  if (!hgeometries.empty())
    out << " * " << static_cast<int>(hgeometries.size()) << " hgeometries" << "\n";
  out << " * " << static_cast<int>(declaratives.size()) << " declarative manifolds" << "\n";
  if (!cellGroups.empty())
    out << " * " << static_cast<int>(cellGroups.size()) << " cell manifold groups" << "\n";
  if (!manifoldGroups.empty())
    out << " * " << static_cast<int>(manifoldGroups.size()) << " manifold groups" << "\n";

  out << "\n" << "\n" << " Cell manifolds : " << "\n";
  for (KyrIOrxObject* manifold : cellManifolds)
    DumpEntry(out, manifold, kCellManifoldType, "CellManifold");
  if (!hgeometries.empty()) {
    out << "\n" << " HGeometries : ";
    for (KyrIOrxObject* geometry : hgeometries) {
      out << "\n";
      DumpEntry(out, geometry, kHGeometryType, "HGeometry");
    }
  }
  out << "\n" << " Declarative manifolds : " << "\n";
  for (KyrIOrxObject* manifold : declaratives) {
    DumpEntry(out, manifold, kDeclarativeType, "DeclarativeManifold");
    if (auto* impl = manifold ? dynamic_cast<KyrDeclarativeManifoldOrx*>(
                                    manifold->GetImplementationForType(kDeclarativeType))
                              : nullptr)
      impl->SetDebugColorOnCells();
  }
  if (!manifoldGroups.empty()) {
    out << "\n" << " Manifold Groups : " << "\n";
    for (KyrIOrxObject* group : manifoldGroups)
      DumpEntry(out, group, kManifoldGroupType, "ManifoldGroup");
  }
  out << "\n" << "General KyrOrxStreamAttribute information :" << "\n";
  KyrLiveBody::Dump(out);

  // Edges and faces outside every declarative manifold stand out in the visual debugger.
  if (KyrVqBody* body = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr) {
    auto* self = const_cast<KyrLiveBodyOrx*>(this);
    for (short dimension = 1; dimension <= 2; ++dimension) {
      KyrListPtrKyrDomain domains;
      body->GetAllDomains(dimension, 3, domains);
      for (int d = 1; d <= domains.Size(); ++d) {
        KyrVqTopology* domain =
            domains[d] ? KyrOrxTopologyImpl::GetImplementVqTopology(domains[d]) : nullptr;
        if (!domain) continue;
        KyrListPtrKyrCell cells;
        domain->GetAllCells(cells, dimension);
        for (int c = 1; c <= cells.Size(); ++c) {
          if (!cells[c]) continue;
          KyrDeclarativeManifold* owner =
              KyrLiveErrorContext(static_cast<KyrDeclarativeManifold*>(nullptr),
                                [&] { return self->GetDeclarativeManifoldFromCell(cells[c]); });
          if (!owner && cells[c]->GetImpl()) cells[c]->GetImpl()->PutColor(15, 0, 0);
        }
      }
    }
  }
  if (KyrOrxDebugAvailable() && KyrGetEnv("DumpDigraphKyrLiveBody")) {
    auto* self = const_cast<KyrLiveBodyOrx*>(this);
    KyrListPtrKyrCellManifoldGroupNavigator navigators;
    for (int i = 1; i <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++i) {
      KyrTopData data;
      if (KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetLayer(i))
        layer->CreateNavigators(self, data, navigators);
    }
    KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::DiGraphDump (the graph file)");
  }
}

// Counts only. A live body without groups has no pattern; the declarative manifolds are
// counted in the first kind they answer, in the order fillet, joint fillet, chamfer,
// subdivision, other contextual.
void KyrLiveBodyOrx::SynthesisDump(KyrOrxOutput& out) const {
  const std::vector<KyrIOrxObject*> cellManifolds = LinksOf(links_, kCellManifoldType);
  const std::vector<KyrIOrxObject*> declaratives = LinksOf(links_, kDeclarativeType);
  const std::vector<KyrIOrxObject*> cellGroups =
      groupCount_ ? LinksOf(links_, kCellManifoldGroupType) : std::vector<KyrIOrxObject*>();
  if (!cellGroups.empty() && CountPatterns(const_cast<KyrLiveBodyOrx*>(this)) > 0)
    KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetNumberOfInstances");
  int faces = 0, edges = 0, vertices = 0;
  for (KyrIOrxObject* link : cellManifolds) {
    auto* manifold = dynamic_cast<KyrCellManifold*>(link);
    const int dimension = manifold ? manifold->GetDimension() : -1;
    faces += dimension == 2;
    edges += dimension == 1;
    vertices += dimension == 0;
  }
  int fillets = 0, jointFillets = 0, chamfers = 0, subdivisions = 0, contextuals = 0;
  for (KyrIOrxObject* link : declaratives) {
    auto* manifold = dynamic_cast<KyrDeclarativeManifold*>(link);
    if (!manifold) continue;
    if (manifold->GetAsBoneFillet())
      ++fillets;
    else if (manifold->GetAsJointFillet())
      ++jointFillets;
    else if (manifold->GetAsBoneChamfer())
      ++chamfers;
    else if (manifold->GetAsSubdivisionManifold())
      ++subdivisions;
    else if (manifold->GetAsContextualManifold())
      ++contextuals;
  }
  KyrOrxObject* bodyImpl = body_ ? body_->GetImpl() : nullptr;
  out << "LiveBody Synthesis Dump : " << "\n";
  out << "  Body Tag : " << (bodyImpl ? bodyImpl->GetTag() : 0) << "\n";
  out << "  " << static_cast<int>(cellManifolds.size()) << " CellManifolds " << "\n";
  if (faces) out << "  " << faces << " FaceManifolds " << "\n";
  if (edges) out << "  " << edges << " EdgeManifolds" << "\n";
  if (vertices) out << "  " << vertices << " VertexManifolds" << "\n";
  out << "  " << static_cast<int>(declaratives.size()) << " DeclarativeManifolds " << "\n";
  if (!cellGroups.empty())
    out << "  " << static_cast<int>(cellGroups.size()) << " CellManifoldGroups " << "\n";
  if (contextuals) out << "  " << contextuals << " Contextual DeclarativeManifold(s) " << "\n";
  if (fillets) out << "  " << fillets << " Fillet DeclarativeManifold(s) " << "\n";
  if (jointFillets) out << "  " << jointFillets << " JointFillet DeclarativeManifold(s) " << "\n";
  if (chamfers) out << "  " << chamfers << " Chamfer DeclarativeManifold(s) " << "\n";
  if (subdivisions) out << "  " << subdivisions << " Subdivision DeclarativeManifold(s) " << "\n";
}
