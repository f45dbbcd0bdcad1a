// The dumps of the live body: the full dump of its content, and the count-only synthesis.

#include <filesystem>
#include <fstream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDRepOptions.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrLiveBodyOrx.h"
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
#include "live/KyrManifoldGroups.h"

namespace {
// These ids do two jobs: LinksOf filters the links by them, and DumpEntry asks an object for its
// implementation of the same type. A section must therefore pass DumpEntry the id its list was
// built with.
constexpr unsigned kCellManifoldType = 0x1100003u;
constexpr unsigned kHGeometryType = 0x1400003u;
constexpr unsigned kDeclarativeType = 0x1610004u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
constexpr unsigned kManifoldGroupType = 0x1300003u;

// The links of one kind, newest first (the order of the live body's list queries).
std::vector<KyrIOrxObject*> LinksOf(const std::vector<KyrIOrxObject*>& links, unsigned type) {
  std::vector<KyrIOrxObject*> found;
  // Walking backwards turns the stored order into newest first: links A (cell), B (declarative), C
  // (cell) give C, A for the cell manifold type. Null links are dropped here, so the sizes printed
  // later count real objects only.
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
  // The lookup goes by type, not through GetImpl, because the dump wanted is the one belonging to
  // the section's type. GetImpl serves below only to find a tag for the message, with 0 when there
  // is no implementation at all, as in "HGeometry#0 with no implementation."
  if (KyrOrxObject* impl = object->GetImplementationForType(type)) {
    impl->Dump(out);
    return;
  }
  KyrOrxObject* any = object->GetImpl();
  out << kind << "#" << (any ? any->GetTag() : 0) << " with no implementation." << "\n";
}
}  // namespace

namespace {
// The pattern group that `pattern` gives, null when it gives none.
KyrCellManifoldGroup* PatternGroupOf(KyrCellManifoldPatternNavigator* pattern) {
  KyrCellManifoldGroup* group = nullptr;
  // A return other than 0 means that no group was given, and it is turned into null so that
  // callers test the pointer alone.
  if (!pattern || pattern->GetNetworkGroup(group) != 0) return nullptr;
  return group;
}

// Tag 0 stands for a null group or one without an implementation, the same convention as for the
// body's tag.
int TagOf(KyrCellManifoldGroup* group) {
  KyrOrxObject* impl = group ? group->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}
}  // namespace

// A live body without groups has no pattern navigator (a pattern is a group of cell
// manifolds): its dump asks the navigators only when it holds groups.
void KyrLiveBodyOrx::Dump(KyrOrxOutput& out) const {
  // The five lists are built once, before anything is printed, so the counts in the header and the
  // entries in the sections come from the same picture of the links.
  const std::vector<KyrIOrxObject*> cellManifolds = LinksOf(links_, kCellManifoldType);
  const std::vector<KyrIOrxObject*> hgeometries = LinksOf(links_, kHGeometryType);
  const std::vector<KyrIOrxObject*> declaratives = LinksOf(links_, kDeclarativeType);
  const std::vector<KyrIOrxObject*> manifoldGroups = LinksOf(links_, kManifoldGroupType);
  const std::vector<KyrIOrxObject*> cellGroups = LinksOf(links_, kCellManifoldGroupType);
  // The pattern navigators stay the navigator's: it lives as long as the dump.
  KyrDRepNavigator navigator(KyrTopData(), const_cast<KyrLiveBodyOrx*>(this));
  // Without groups this list stays empty, and the tests on its size below then leave out the
  // pattern line and the pattern section with no further check.
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  if (!cellGroups.empty()) navigator.GetCellManifoldPatternNavigators(patterns);

  KyrDRepOptions::Dump(out, options_);
  KyrOrxObject* bodyImpl = body_ ? body_->GetImpl() : nullptr;
  out << "\n" << "KyrLiveBody of Body #" << (bodyImpl ? bodyImpl->GetTag() : 0) << " contains :"
      << "\n";
  // Cell manifolds and declarative manifolds are reported even when there are none; the other
  // kinds get a line, and later a section, only when the body holds some.
  out << " * " << static_cast<int>(cellManifolds.size()) << " cell manifolds" << "\n";
  if (!hgeometries.empty())
    out << " * " << static_cast<int>(hgeometries.size()) << " hgeometries" << "\n";
  out << " * " << static_cast<int>(declaratives.size()) << " declarative manifolds" << "\n";
  if (!cellGroups.empty())
    out << " * " << static_cast<int>(cellGroups.size()) << " cell manifold groups" << "\n";
  if (!manifoldGroups.empty())
    out << " * " << static_cast<int>(manifoldGroups.size()) << " manifold groups" << "\n";
  if (patterns.Size() == 1) out << " * " << " 1 pattern :";
  if (patterns.Size() > 1) out << " * " << patterns.Size() << "patterns :";
  // The comma depends on the position and not on whether a group was found. With three patterns of
  // which the second gives no group, tags 12 and 15 print as " 12,, 15", so the empty place still
  // shows which pattern lacks its group.
  for (int i = 1; i <= patterns.Size(); ++i) {
    if (KyrCellManifoldGroup* group = PatternGroupOf(patterns[i])) out << " " << TagOf(group);
    if (i < patterns.Size()) out << ",";
  }

  // The pattern line above ends without a line break, so the first break here closes it and the
  // second leaves the blank line.
  out << "\n" << "\n" << " Cell manifolds : " << "\n";
  for (KyrIOrxObject* manifold : cellManifolds)
    DumpEntry(out, manifold, kCellManifoldType, "CellManifold");
  if (!hgeometries.empty()) {
    // The title has no line break of its own because the loop writes one before each entry, unlike
    // in the other sections.
    out << "\n" << " HGeometries : ";
    for (KyrIOrxObject* geometry : hgeometries) {
      out << "\n";
      DumpEntry(out, geometry, kHGeometryType, "HGeometry");
    }
  }
  out << "\n" << " Declarative manifolds : " << "\n";
  for (KyrIOrxObject* manifold : declaratives) {
    DumpEntry(out, manifold, kDeclarativeType, "DeclarativeManifold");
    // Besides printing, this pass sets debug colours on the cells of the declarative manifolds, so
    // a dump changes what is displayed although the method is const.
    if (auto* impl = manifold ? dynamic_cast<KyrDeclarativeManifoldOrx*>(
                                    manifold->GetImplementationForType(kDeclarativeType))
                              : nullptr)
      impl->SetDebugColorOnCells();
  }
  if (!cellGroups.empty()) {
    out << "\n" << " Cell Manifold Groups : " << "\n";
    for (KyrIOrxObject* group : cellGroups)
      DumpEntry(out, group, kCellManifoldGroupType, "CellManifoldGroup");
  }
  if (!manifoldGroups.empty()) {
    out << "\n" << " Manifold Groups : " << "\n";
    for (KyrIOrxObject* group : manifoldGroups)
      DumpEntry(out, group, kManifoldGroupType, "ManifoldGroup");
  }
  if (patterns.Size() > 0) {
    out << "\n" << " Patterns : " << "\n";
    for (KyrCellManifoldPatternNavigator* pattern : patterns) {
      out << " - ";
      if (KyrCellManifoldGroup* group = PatternGroupOf(pattern))
        out << "ManifoldGroup#" << TagOf(group) << " " << "\n";
      // The count is printed only when the query returns 0, so a pattern that cannot answer has no
      // instance line instead of a misleading zero. The active instances below follow the same
      // rule.
      short count = 0;
      if (pattern && pattern->GetNumberOfInstances(count) == 0)
        out << "     " << count << " instances " << "\n";
      KyrListValShort active;
      if (pattern && pattern->GetActiveInstances(active) == 0) {
        out << "     " << active.Size() << " active instances :";
        for (short instance : active) out << " " << instance << " ";
        out << "\n";
      }
    }
  }
  out << "\n" << "General KyrOrxStreamAttribute information :" << "\n";
  KyrLiveBody::Dump(out);

  // Edges and faces outside every declarative manifold stand out in the visual debugger.
  if (KyrVqBody* body = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr) {
    // The constness is cast away because the lookup by cell is called on a non-const live body.
    auto* self = const_cast<KyrLiveBodyOrx*>(this);
    // Dimension 1 takes the edges and dimension 2 the faces; vertices are never looked at.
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
          // A null owner is the whole test: a cell for which the lookup gives no declarative
          // manifold takes this colour, and the others keep the one they have.
          if (!owner && cells[c]->GetImpl()) cells[c]->GetImpl()->PutColor(15, 0, 0);
        }
      }
    }
  }
  if (KyrOrxDebugAvailable() && KyrGetEnv("DumpDigraphKyrLiveBody")) {
    auto* self = const_cast<KyrLiveBodyOrx*>(this);
    KyrListPtrKyrCellManifoldGroupNavigator navigators;
    // Layers are numbered from 1. They are all handed the same list, which gathers the navigators
    // of the whole graph before any of it is written.
    for (int i = 1; i <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++i) {
      KyrTopData data;
      if (KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetLayer(i))
        layer->CreateNavigators(self, data, navigators);
    }
    // The file goes to the system's folder of temporary files.
    std::ofstream file(std::filesystem::temp_directory_path() / "LiveBody.dot");
    // The output writes through the file stream, so it is declared after it and is destroyed
    // first.
    KyrOrxOutput graph(file);
    // In the DOT language "strict" merges repeated edges, so an edge written by two navigators is
    // drawn once.
    graph << "strict digraph KyrLiveBody {" << "\n";
    for (int i = 1; i <= navigators.Size(); ++i)
      if (navigators[i]) navigators[i]->DiGraphDump(graph);
    // Unlike the pattern navigators, these are released by the dump itself, and only once the loop
    // above has finished with the whole list.
    for (int i = 1; i <= navigators.Size(); ++i)
      if (navigators[i]) navigators[i]->Release();
    graph << "}" << "\n";
  }
}

// Counts only. A live body without groups has no pattern; the declarative manifolds are
// counted in the first kind they answer, in the order fillet, joint fillet, chamfer,
// subdivision, other contextual.
void KyrLiveBodyOrx::SynthesisDump(KyrOrxOutput& out) const {
  const std::vector<KyrIOrxObject*> cellManifolds = LinksOf(links_, kCellManifoldType);
  const std::vector<KyrIOrxObject*> declaratives = LinksOf(links_, kDeclarativeType);
  // The group counter decides whether the links are searched at all. It has to follow the links:
  // at zero, neither groups nor patterns are reported, whereas Dump goes by the links alone.
  const std::vector<KyrIOrxObject*> cellGroups =
      groupCount_ ? LinksOf(links_, kCellManifoldGroupType) : std::vector<KyrIOrxObject*>();
  KyrDRepNavigator navigator(KyrTopData(), const_cast<KyrLiveBodyOrx*>(this));
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  if (!cellGroups.empty()) navigator.GetCellManifoldPatternNavigators(patterns);
  short instances = 0;
  // Instances are asked for only when there is a single pattern, the same condition under which
  // their line is printed below.
  if (patterns.Size() == 1 && patterns[1]) patterns[1]->GetNumberOfInstances(instances);
  int faces = 0, edges = 0, vertices = 0;
  for (KyrIOrxObject* link : cellManifolds) {
    auto* manifold = dynamic_cast<KyrCellManifold*>(link);
    // The value -1 matches none of the three tests, so a link that fails the cast counts in the
    // total but under no dimension. Dimensions 2, 2 and 1 give 2 faces and 1 edge, and the vertex
    // line is then left out.
    const int dimension = manifold ? manifold->GetDimension() : -1;
    faces += dimension == 2;
    edges += dimension == 1;
    vertices += dimension == 0;
  }
  int fillets = 0, jointFillets = 0, chamfers = 0, subdivisions = 0, contextuals = 0;
  for (KyrIOrxObject* link : declaratives) {
    auto* manifold = dynamic_cast<KyrDeclarativeManifold*>(link);
    if (!manifold) continue;
    // The order of the tests decides the result, since a manifold is counted once at most: one
    // that answers both as a fillet and as contextual adds to the fillets only. One that answers
    // none of them still counts in the total, so the five counts can add up to less than it.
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
  // The two totals are printed even at zero, while a detail line appears only for a count that is
  // not zero. A missing line therefore means none of that kind.
  out << "  " << static_cast<int>(cellManifolds.size()) << " CellManifolds " << "\n";
  if (faces) out << "  " << faces << " FaceManifolds " << "\n";
  if (edges) out << "  " << edges << " EdgeManifolds" << "\n";
  if (vertices) out << "  " << vertices << " VertexManifolds" << "\n";
  out << "  " << static_cast<int>(declaratives.size()) << " DeclarativeManifolds " << "\n";
  if (!cellGroups.empty())
    out << "  " << static_cast<int>(cellGroups.size()) << " CellManifoldGroups " << "\n";
  if (patterns.Size() > 0) out << "  " << patterns.Size() << " Pattern(s) " << "\n";
  if (patterns.Size() == 1) out << "  " << instances << " Instances " << instances << "\n";
  if (contextuals) out << "  " << contextuals << " Contextual DeclarativeManifold(s) " << "\n";
  if (fillets) out << "  " << fillets << " Fillet DeclarativeManifold(s) " << "\n";
  if (jointFillets) out << "  " << jointFillets << " JointFillet DeclarativeManifold(s) " << "\n";
  if (chamfers) out << "  " << chamfers << " Chamfer DeclarativeManifold(s) " << "\n";
  if (subdivisions) out << "  " << subdivisions << " Subdivision DeclarativeManifold(s) " << "\n";
}
