// The pattern navigator's graph dump: the pattern's group tree in the DOT language.

#include <vector>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDomain.h"
#include "KyrFeatureImages.h"
#include "KyrGroupContentReads.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRawColl.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
using kyr_features::OwnOf;
using kyr_features::SonsOf;

// Every node name and edge end is built from this tag, so an edge can name a group whose own node
// statement is written only on a later turn of the walk.
int TagOf(KyrIOrxObject* object) { return KyrFeatureImages::TagOf(object); }

void WriteVector(KyrOrxOutput& out, const KyrMathVector& v) {
  out << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
}

// The label of a pattern specification's node: its debug tag, count and building type, its
// step, its secondary transformations by instance and its recorded activations.
void WriteSpecification(KyrOrxOutput& out, const KyrPatternManifoldSpecificationAttribute& spec) {
  // The doubled backslash writes the two characters that DOT reads as a line break inside a label.
  // A real newline, as in the statements of DiGraphDump, ends a statement instead.
  out << "\\n DebugTag " << spec.GetDebugTag() << "\\n NbInstances " << spec.GetNumberOfInstances()
      << "\\n BuildingType " << spec.GetBuildingType();
  const short type = spec.GetPatternType();
  if (type == 1) {
    KyrMathVector vector;
    spec.GetTranslationVector(vector);
    out << "\\n Translation ";
    WriteVector(out, vector);
  } else if (type == 2) {
    KyrMathVector origin, direction;
    double angle = 0.0;
    spec.GetRotationData(origin, direction, angle);
    out << "\\n Rotation origin ";
    WriteVector(out, origin);
    out << " direction ";
    WriteVector(out, direction);
    out << " angle " << angle;
  } else {
    out << "\\n General pattern";
  }
  KyrListValShort numbers;
  KyrListPtrOf<KyrMathTransformation> transformations;
  // The lists are read from 1, and a status of 0 means that they were filled. An instance number
  // without a transformation at its position is written without coefficients.
  if (spec.GetSecondaryTransfoData(numbers, transformations) == 0)
    for (int i = 1; i <= numbers.Size(); ++i) {
      out << "\\n Secondary " << numbers[i];
      if (i <= transformations.Size() && transformations[i]) {
        double coefficients[12];
        transformations[i]->GetCoef(coefficients);
        for (double c : coefficients) out << " " << c;
      }
    }
  KyrListValShort instances, statuses;
  if (spec.GetActivationStatus(instances, statuses) == 0)
    for (int i = 1; i <= instances.Size() && i <= statuses.Size(); ++i)
      out << "\\n Instance " << instances[i] << " status " << statuses[i];
}
}  // namespace

// Breadth first from the pattern group; the groups a specification links join the walk.
void KyrCellManifoldPatternNavigator::DiGraphDump(KyrOrxOutput& out) {
  // Edition mode is off while the dump reads the pattern, and given back however it ends.
  struct EditionOff {
    KyrCellManifoldPatternNavigator& navigator;
    bool was;
    ~EditionOff() { navigator.SetEditionMode(was); }
  } off{*this, GetEditionMode()};
  // Runs only after `off` has read the earlier mode; the other way round, the destructor would
  // always restore "off".
  SetEditionMode(false);
  // Serves both as the queue of the walk and as the record of the groups already met, so nothing
  // is ever removed from it.
  std::vector<KyrCellManifoldGroup*> visit;
  // Adds a group once only. A group can be reached both as a son and through a specification's
  // links, and a loop of links would keep the walk going for ever without this test.
  const auto join = [&visit](KyrCellManifoldGroup* group) {
    for (KyrCellManifoldGroup* known : visit)
      if (known == group) return false;
    visit.push_back(group);
    return true;
  };
  if (group_) visit.push_back(group_);
  // Goes by index because join appends to `visit` inside the body, which may reallocate it and
  // invalidate iterators. With one group that has two sons, the size grows from 1 to 3 during the
  // first turn and the sons take turns 1 and 2.
  for (std::size_t next = 0; next < visit.size(); ++next) {
    KyrCellManifoldGroup* group = visit[next];
    if (!group) continue;
    const int tag = TagOf(group);
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    auto* spec = dynamic_cast<KyrPatternManifoldSpecificationAttribute*>(attribute);
    auto* instance = dynamic_cast<KyrPatternManifoldAttribute*>(attribute);
    auto* reference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute);
    // The casts are tried in a fixed order: 1 for a specification, 2 for an instance, 3 for a
    // reference, and 0 for a group with another attribute or none.
    const int colour = spec ? 1 : instance ? 2 : reference ? 3 : 0;
    out << "Group" << tag << " [label= \"CMGroup#" << tag
        << "\", colorscheme=accent4, color = " << colour << ", style = filled]\n";
    if (attribute) {
      // Only the node's name is written here; the reference attribute continues the output itself.
      if (reference) {
        out << "Attr" << tag;
        reference->DiGraphDump(out);
      } else {
        // The label's quote stays open while the specification or the instance number adds its
        // lines, and is closed together with the attributes of the box.
        out << "Attr" << tag << " [label= \"" << static_cast<const void*>(attribute);
        if (spec) WriteSpecification(out, *spec);
        if (instance) out << "\\n Instance " << instance->GetPatternNumber();
        out << "\", shape = box, style = filled]\n";
      }
    }
    if (spec) {
      // The references the specification links, in a cluster of their own.
      const void* address = static_cast<const void*>(spec);
      out << "subgraph clusterref" << tag << " {\ncolor = grey\n";
      out << "  PatternSpec" << address << " [shape = box]\n";
      KyrListPtrKyrIOrxObject links;
      spec->GetLinksOrx(links, nullptr, nullptr);
      for (KyrIOrxObject* link : links) {
        if (auto* domain = dynamic_cast<KyrDomain*>(link)) {
          out << "Domain" << TagOf(domain) << " [label= \"Domain#" << TagOf(domain)
              << "\", shape = box]\n";
          out << "  PatternSpec" << address << " -> Domain" << TagOf(domain) << "\n";
        } else if (auto* linked = dynamic_cast<KyrCellManifoldGroup*>(link)) {
          // Only the edge is written here. Joining the walk is what gets the linked group its own
          // node and content.
          out << "  PatternSpec" << address << " -> Group" << TagOf(linked) << "\n";
          join(linked);
        }
      }
      KyrListPtrKyrCellManifold references;
      spec->GetReferenceCellManifolds(references);
      for (KyrCellManifold* manifold : references) {
        out << "RefCM" << TagOf(manifold) << " [label= \"RefCM#" << TagOf(manifold)
            << "\", shape = box]\n";
        out << "  PatternSpec" << address << " -> RefCM" << TagOf(manifold) << "\n";
      }
      out << "}\n";
    }
    if (attribute) out << "Group" << tag << " -> Attr" << tag << "\n";
    for (KyrCellManifoldGroup* son : SonsOf(group)) {
      if (!son) continue;
      out << "Group" << tag << " -> Group" << TagOf(son);
      auto* sonInstance = dynamic_cast<KyrPatternManifoldAttribute*>(son->GetManifoldAttribute());
      if (sonInstance) out << " [label= \"" << sonInstance->GetPatternNumber() << "\"]";
      out << "\n";
      // Comes after the edge, so each parent gets its edge to the son while the son's own content
      // is written once.
      join(son);
    }
    for (KyrCellManifold* manifold : OwnOf(group)) {
      out << "CM" << TagOf(manifold) << " [label= \"CM#" << TagOf(manifold) << "\"]\n";
      out << "Group" << tag << " -> CM" << TagOf(manifold) << "\n";
    }
  }
}
