// The offset navigator's image of a thickness on another skin and its graph dump.

#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGroupContentReads.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrTopTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {

// Takes the line from the caller, so the error points at the check that failed and not at this
// helper. Being noreturn, it lets the code after a check use the tested pointers.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Gives 0 for a null object or one without implementation, so the dump can name a node without
// testing the pointer first.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// The orientation of `face` in the shell of `body` that holds it; 2 without shell.
short OrientationInShell(KyrBody* body, KyrFace* face) {
  // The value is set again after a failed lookup, so that nothing the call may have written to it
  // survives.
  short orientation = 2;
  if (!KyrTopTools::GetShell(body, face, &orientation)) orientation = 2;
  return orientation;
}

}  // namespace

// Writes `image` only when an answer is found: a face outside the offset group, or one without an
// image face on the wanted skin, leaves it as the caller set it. Callers must therefore initialise
// it. A null face or a navigator without live body throws instead.
void KyrCellManifoldOffsetNavigator::GetThicknessValueImage(KyrFace* face, double thickness,
                                                            short skinNumber, double& image) {
  if (!face || !liveBody_) Invalid(__LINE__);
  short own = -1;
  if (!BelongsToOffsetGroup(static_cast<KyrCell*>(face), own)) return;
  // On its own skin the face is its own image, so the thickness passes unchanged and no
  // orientation is compared.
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
  // These lists count from 1, hence the size tests before reading entry 1. Only the first cell of
  // the first image manifold is considered; if it is not a face, there is no answer.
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

// Writes the group tree as Graphviz statements, one node per group, with its attribute, references
// and manifolds hung below it. The enclosing graph header and braces are not written here.
void KyrCellManifoldOffsetNavigator::DiGraphDump(KyrOrxOutput& out) {
  std::vector<KyrCellManifoldGroup*> queue;
  if (group_) queue.push_back(group_);
  // The walk is breadth first and the vector grows while it is read, so it uses an index and
  // rereads the size; iterators would be invalidated by push_back. From a root with sons A and B,
  // the order is root, A, B, then the sons of A.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    KyrCellManifoldGroup* group = queue[next];
    if (!group) continue;
    const int tag = TagOf(group);
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    auto* specification = dynamic_cast<KyrOffsetManifoldSpecificationAttribute*>(attribute);
    KyrOffsetReferenceManifoldAttribute* reference =
        attribute ? attribute->GetAsOffsetReferenceManifoldAttribute() : nullptr;
    auto* skin = dynamic_cast<KyrOffsetManifoldAttribute*>(attribute);
    // The first match wins, in the order specification, reference, skin: an attribute that is both
    // a reference and a skin gets 3, not 2. A group without attribute gets 0.
    const int colour = specification ? 1 : reference ? 3 : skin ? 2 : 0;
    out << "Group" << tag << " [label= \"" << tag << "\", colorscheme=accent4, color = " << colour
        << ", style = filled]\n";
    if (attribute) {
      // The label stays open across the optional parts below and is closed only with the shape.
      // The doubled backslash puts a literal \n in the output, which Graphviz turns into a line
      // break.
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
      // The name must begin with "cluster" for Graphviz to draw the subgraph as a frame; the tag
      // keeps the frames of different groups apart.
      out << "subgraph clusterref" << tag << " {\ncolor = grey\n";
      out << "  OffsetSpec" << address << " [shape = box]\n";
      // Links that are not domains, null ones included, fail the cast and are left out.
      for (KyrIOrxObject* link : specification->GetLinks()) {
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
    // Only a group without sons lists its own manifolds, so they appear at the leaves of the tree.
    if (sons.Size() == 0) {
      for (KyrCellManifold* manifold : kyr_features::OwnOf(group)) {
        out << "CM" << TagOf(manifold) << " [label= \"CM#" << TagOf(manifold) << "\"]\n";
        out << "Group" << tag << " -> CM" << TagOf(manifold) << "\n";
      }
    }
  }
}
