// The offset navigator's inputs of a global thickness update, the images of a thickness and of
// a fillet parameter on another skin, and its graph dump.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGroupContentReads.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrTolerance.h"
#include "TopologicalBasic.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

namespace {

// Callers pass their own __LINE__, so the error points at the check that failed; [[noreturn]] lets
// the code after each check use the pointer without a fallback branch.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Gives 0 for a null object or one without an implementation, so the graph dump can name a node
// without testing for null first.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// The orientation of `face` in the shell of `body` that holds it; 2 without shell.
short OrientationInShell(KyrBody* body, KyrFace* face) {
  // Starts at 2 and goes back to 2 when no shell is found, so a value that GetShell may have
  // written before giving up is not taken as a real orientation.
  short orientation = 2;
  if (!KyrTopTools::GetShell(body, face, &orientation)) orientation = 2;
  return orientation;
}

}  // namespace

// Compares the skin's offset parameter with its initial value, then collects the faces of the
// skin's sons. True with delta untouched means there was no group, attribute or parameter to work
// from, so the caller should set delta beforehand. False means either no real change, with both
// outputs untouched, or an overloaded reference group, with delta zeroed and the list emptied.
bool KyrCellManifoldOffsetNavigator::HasUpdateGlobalThicknessInputs(short skinNumber,
                                                                    KyrListPtrKyrFace& faces,
                                                                    double& delta) {
  if (!group_) return true;
  KyrCellManifoldGroup* skin = nullptr;
  GetSkinGroup(skinNumber, skin);
  if (!KyrGMLiveOffsetUtilities::GetSkinAttribute(skin)) return true;
  // The offset parameter of the skin: none, nothing to update here.
  KyrListPtrKyrManifoldParameter parameters;
  KyrGMLiveOffsetUtilities::ExtractRequiredParameters(skin, 29, parameters);
  if (parameters.Size() == 0) return true;
  // Lists here count from 1, so this is the first parameter, and the only one read. A null entry
  // or one of another type throws instead of passing for a missing parameter.
  auto* value = parameters[1] ? dynamic_cast<KyrManifoldValue*>(parameters[1]) : nullptr;
  if (!value) Invalid(__LINE__);
  const double v = value->GetValue(), u = value->GetInitialValue();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The tolerance grows with the values, and the added 1.0 keeps it above zero when both are near
  // zero: u = 9 and v = 4 compare 5 with 10 * relative.
  if (std::fabs(v - u) <= (std::max(std::fabs(u), std::fabs(v)) + 1.0) * relative) return false;
  delta = v - u;
  // A reference group with an overloaded value keeps the skin from a global update.
  for (KyrCellManifoldGroup* son : kyr_features::SonsOf(skin)) {
    KyrOffsetReferenceManifoldAttribute* reference = KyrGMLiveOffsetUtilities::GetRefAttribute(son);
    if (reference && reference->IsActiveOffsetValue()) {
      delta = 0.0;
      // Drops the faces gathered from earlier sons, along with those the caller had already put in
      // the list, so no partial set comes back with false.
      faces.RemoveAll();
      return false;
    }
    KyrListPtrKyrFace own;
    KyrGMTessformUtilities::GetFaces(kyr_features::OwnOf(son), own);
    faces.Append(own);
  }
  return true;
}

// Finds the skin that holds the edge, takes the thickness between that skin and the requested one,
// and shifts the parameter by it according to the edge's convexity. An edge outside the offset
// group gives 0.0; a null edge throws.
double KyrCellManifoldOffsetNavigator::GetFilletParameterImage(double value, KyrEdge* edge,
                                                               short skinNumber) {
  if (!edge) Invalid(__LINE__);
  short own = 0;
  if (!BelongsToOffsetGroup(static_cast<KyrCell*>(edge), own)) return 0.0;
  const double thickness = GetThicknessValue(own, skinNumber);
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(edge, body, bounded);
  // Sharpness is measured between exactly two faces, so an edge bounding one face, or more than
  // two, throws. The check also guards the bounded[1] and bounded[2] reads below.
  if (bounded.Size() != 2) Invalid(__LINE__);
  // The convexity of the edge between its two faces in its shell.
  KyrShell* shell = body ? KyrTopTools::GetShell(body, bounded[1]) : nullptr;
  KyrTopSharpness record;
  TopologicalBasic::GetGlobalSharpness(topData_.GetSoftwareConfiguration(), edge,
                                       bounded[1], bounded[2], record, nullptr, shell);
  // With value 5 and thickness 2, convexity 1 gives 3 and any other convexity gives 7. The floor
  // at zero stops a thickness larger than the parameter from giving a negative one: value 1 and
  // thickness 2 give 0.
  return std::max(0.0, record.convexity == 1 ? value - thickness : value + thickness);
}

// Writes the thickness as seen from the face's image on another skin, with its sign flipped when
// the two faces are oriented differently. The image value is left as it was when the face is
// outside the offset group or has no image face, so the caller must initialise it.
void KyrCellManifoldOffsetNavigator::GetThicknessValueImage(KyrFace* face, double thickness,
                                                            short skinNumber, double& image) {
  if (!face || !liveBody_) Invalid(__LINE__);
  short own = -1;
  if (!BelongsToOffsetGroup(static_cast<KyrCell*>(face), own)) return;
  // On its own skin the face is its own image, so the thickness passes unchanged and neither the
  // body nor the cell manifold is needed.
  if (own == skinNumber) {
    image = thickness;
    return;
  }
  KyrBody* body = liveBody_->GetBody();
  KyrCellManifold* manifold = liveBody_->GetCellManifoldFromCell(face);
  if (!body || !manifold) Invalid(__LINE__);
  KyrListPtrKyrCellManifold images;
  GetSkinCellManifoldImages(manifold, skinNumber, images);
  KyrFace* imageFace = nullptr;
  // Only the first cell of the first image decides the sign; further images are not looked at. A
  // first cell that is not a face counts as no image.
  if (images.Size() > 0 && images[1]) {
    KyrListPtrKyrCell cells;
    images[1]->GetCells(cells);
    if (cells.Size() > 0) imageFace = dynamic_cast<KyrFace*>(cells[1]);
  }
  if (!imageFace) return;
  // A face and its image facing the same way across the shells keep the sign of the thickness.
  image = OrientationInShell(body, face) == OrientationInShell(body, imageFace) ? thickness
                                                                                : -thickness;
}

// Walks the groups breadth first and writes Graphviz statements without the enclosing digraph
// braces, which have to come from the caller. Nodes are named by tag, so an edge can be written
// before the node it points to. No visited set is kept: a group reached from two parents is
// written twice, and the walk ends only if no group is its own descendant.
void KyrCellManifoldOffsetNavigator::DiGraphDump(KyrOrxOutput& out) {
  std::vector<KyrCellManifoldGroup*> queue;
  if (group_) queue.push_back(group_);
  // Uses an index because push_back in the body can reallocate the vector, which would invalidate
  // an iterator. The size is read again on each pass, so newly queued sons are reached.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    KyrCellManifoldGroup* group = queue[next];
    if (!group) continue;
    const int tag = TagOf(group);
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    auto* specification = dynamic_cast<KyrOffsetManifoldSpecificationAttribute*>(attribute);
    KyrOffsetReferenceManifoldAttribute* reference =
        attribute ? attribute->GetAsOffsetReferenceManifoldAttribute() : nullptr;
    auto* skin = dynamic_cast<KyrOffsetManifoldAttribute*>(attribute);
    // The tests run in order, so an attribute matching more than one kind takes the colour of the
    // first: specification, then reference, then skin.
    const int colour = specification ? 1 : reference ? 3 : skin ? 2 : 0;
    out << "Group" << tag << " [label= \"" << tag << "\", colorscheme=accent4, color = " << colour
        << ", style = filled]\n";
    if (attribute) {
      out << "Attr" << tag << " [label= \"" << static_cast<const void*>(attribute);
      if (specification) out << "\\n Number of Skins  " << specification->GetNumberOfSkins();
      if (reference) {
        KyrListPtrKyrCellManifold references;
        reference->GetReferenceCellManifolds(references);
        out << "\\n RefCM";
        for (KyrCellManifold* manifold : references) out << " " << TagOf(manifold);
        out << "\\n OffsetValue " << reference->GetOffsetValue();
      }
      if (skin) out << "\\n skin " << skin->GetSkinNumber();
      out << "\", shape = box, style = filled]\n";
      out << "Group" << tag << " -> Attr" << tag << "\n";
    }
    if (specification) {
      // The references the specification links, in a grey cluster.
      const void* address = static_cast<const void*>(specification);
      // Graphviz draws a subgraph as a box only if its name begins with "cluster"; the tag keeps
      // the names of different groups apart.
      out << "subgraph clusterref" << tag << " {\ncolor = grey\n";
      out << "  OffsetSpec" << address << " [shape = box]\n";
      for (KyrIOrxObject* link : specification->GetLinks()) {
        // The cast gives null for a null link or one that is not a domain, and both are skipped.
        if (auto* domain = dynamic_cast<KyrDomain*>(link)) {
          out << "Domain" << TagOf(domain) << " [label= \"Domain#" << TagOf(domain)
              << "\", shape = box]\n";
          out << "  OffsetSpec" << address << " -> Domain" << TagOf(domain) << "\n";
        }
      }
      KyrListPtrKyrCellManifold references;
      specification->GetReferenceCellManifolds(references);
      for (KyrCellManifold* manifold : references) {
        out << "RefCM" << TagOf(manifold) << " [label= \"RefCM#" << TagOf(manifold)
            << "\", shape = box]\n";
        out << "  OffsetSpec" << address << " -> RefCM" << TagOf(manifold) << "\n";
      }
      out << "}\n";
    }
    const KyrListPtrKyrCellManifoldGroup sons = kyr_features::SonsOf(group);
    for (KyrCellManifoldGroup* son : sons) {
      if (!son) continue;
      out << "Group" << tag << " -> Group" << TagOf(son) << "\n";
      queue.push_back(son);
    }
    // Cell manifolds are written for leaf groups only; those held directly by a group that has
    // sons do not appear.
    if (sons.Size() == 0) {
      for (KyrCellManifold* manifold : kyr_features::OwnOf(group)) {
        out << "CM" << TagOf(manifold) << " [label= \"CM#" << TagOf(manifold) << "\"]\n";
        out << "Group" << tag << " -> CM" << TagOf(manifold) << "\n";
      }
    }
  }
}
