// Non-trivial connectivity of a vertex: the wires ending there, the internal faces around it,
// and whether its faces make one fan.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopSensor.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrechAttribute.h"

namespace {
using Group = KyrOrxArrayOfOrientedObjects;

/// The object at `pos` of `group` and its persistent tag (0 for a null object or untagged).
struct Tagged {
  KyrIOrxObject* object;
  unsigned tag;
};
Tagged TaggedAt(const Group& group, int pos) {
  KyrIOrxObject* object = group.GetObject(pos);
  KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return {object, impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u};
}

/// The order of the fan test: object by object over the common length, by persistent tag and,
/// between objects of equal tags (untagged objects have tag 0), by address, so that the groups
/// of one edge always end up side by side; the shorter group first when one is a prefix of the
/// other. A null group or object is a null report and compares equal (0).
int CompareGroupsByTags(const Group* a, const Group* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const int common = std::min(a->Size(), b->Size());
  for (int pos = 1; pos <= common; ++pos) {
    const Tagged x = TaggedAt(*a, pos);
    const Tagged y = TaggedAt(*b, pos);
    if (!x.object || !y.object) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (x.tag != y.tag) return x.tag < y.tag ? -1 : 1;
    if (x.object != y.object) return std::less<KyrIOrxObject*>()(x.object, y.object) ? -1 : 1;
  }
  if (a->Size() == b->Size()) return 0;
  return a->Size() < b->Size() ? -1 : 1;
}

/// The fan test over the face groups (edge, loop, face): runs of groups sharing one edge join
/// their faces to the reached set when one of them is reached already (or when none is yet);
/// passes repeat while they reach new faces and some run was left aside. Answers the number of
/// faces reached, or -1 after a null report for a malformed group.
int ReachedFaces(std::vector<Group*> faceGroups) {
  std::stable_sort(faceGroups.begin(), faceGroups.end(),
                   [](const Group* a, const Group* b) { return CompareGroupsByTags(a, b) < 0; });
  std::set<KyrIOrxObject*> reached;
  const int groupCount = static_cast<int>(faceGroups.size());
  for (int pass = 1;; ++pass) {
    const size_t before = reached.size();
    bool leftAside = false;
    for (size_t start = 0; start < faceGroups.size();) {
      KyrIOrxObject* edge = faceGroups[start] && faceGroups[start]->Size() > 0
                                ? faceGroups[start]->GetObject(1)
                                : nullptr;
      size_t end = start;
      std::set<KyrIOrxObject*> runFaces;
      while (end < faceGroups.size() && faceGroups[end] && faceGroups[end]->Size() > 0 &&
             faceGroups[end]->GetObject(1) == edge) {
        const Group* group = faceGroups[end];
        if (!edge || group->Size() < 3 || !group->GetObject(3)) {
          KyrOrxnull(__FILE__, __LINE__);
          return -1;
        }
        runFaces.insert(group->GetObject(3));
        ++end;
      }
      if (end == start) {
        KyrOrxnull(__FILE__, __LINE__);
        return -1;
      }
      start = end;
      if (runFaces.size() < 2) continue;
      const bool touches = std::any_of(runFaces.begin(), runFaces.end(),
                                       [&](KyrIOrxObject* face) { return reached.count(face); });
      if (!reached.empty() && !touches) {
        leftAside = true;
        continue;
      }
      reached.insert(runFaces.begin(), runFaces.end());
    }
    if (reached.size() == before || !leftAside || pass + 1 >= groupCount) break;
  }
  return static_cast<int>(reached.size());
}
}  // namespace

bool KyrVqVertex::_HasNonTrivialConnectivity(unsigned char detectionOnly,
                                             KyrechAttribute*& attribute) {
  attribute = nullptr;
  std::vector<std::unique_ptr<Group>> wireGroups;
  std::vector<std::unique_ptr<Group>> faceGroups;
  std::set<KyrVqFace*> facesAround;
  bool internalFace = false;
  KyrSubdArrayMemVertexP& uses = GetSubdVertices();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdVertex* use = uses[i];
    if (!use) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* bounding = use->CastToBoundingVertex();
    KyrSubdEdge* edgeUse = bounding ? bounding->GetEdge() : nullptr;
    KyrVqCell* cell = edgeUse ? edgeUse->GetClass() : nullptr;
    KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
    if (!edge || !edgeUse->IsInsertedInDomain()) continue;
    KyrVqEdgeDomain* domain = edgeUse->RetrieveEdgeDomain();
    if (!domain) continue;
    if (domain->CastToWire()) {
      wireGroups.push_back(std::make_unique<Group>());
      wireGroups.back()->Append(edge->GetInterface(), 0);
      wireGroups.back()->Append(domain->GetInterface(), 0);
      continue;
    }
    KyrVqLoop* loop = domain->CastToLoop();
    KyrSubdBoundingFace* subdFace = loop ? loop->RetrieveFace() : nullptr;
    KyrVqFace* face = subdFace ? subdFace->GetVqFace() : nullptr;
    if (!face) continue;
    faceGroups.push_back(std::make_unique<Group>());
    faceGroups.back()->Append(edge->GetInterface(), 0);
    faceGroups.back()->Append(loop->GetInterface(), 0);
    faceGroups.back()->Append(face->GetInterface(), 0);
    facesAround.insert(face);
    if (face->GetNumberOfUpwardLinksCount() >= 2) internalFace = true;
  }

  std::vector<Group*> result;
  const bool multipleWires = wireGroups.size() > 2;
  if (multipleWires)
    for (const auto& group : wireGroups) result.push_back(group.get());
  if (internalFace)
    for (const auto& group : faceGroups) result.push_back(group.get());
  bool nonConnex = false;
  if (faceGroups.size() >= 3) {
    std::vector<Group*> sorted;
    for (const auto& group : faceGroups) sorted.push_back(group.get());
    const int reached = ReachedFaces(sorted);
    if (reached < 0) return false;
    if (reached != static_cast<int>(facesAround.size())) {
      nonConnex = true;
      if (!internalFace)
        for (const auto& group : faceGroups) result.push_back(group.get());
    }
  }
  if (result.size() < 3) return false;
  KyrVqBody* context = GetUpwardLinksBody();
  KyrBody* bodyItf = context ? dynamic_cast<KyrBody*>(context->GetInterface()) : nullptr;
  if (!bodyItf) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!detectionOnly) {
    KyrListPtrOf<Group> paths;
    for (Group* group : result) paths.Append(group);
    attribute = KyrOrxNonManifoldSensor::Cell_BuildAttribute(
        bodyItf, dynamic_cast<KyrCell*>(GetInterface()), paths);
    if (attribute) {
      if (internalFace) attribute->AddRole(KyrTopSensor_InternalFace());
      if (multipleWires) attribute->AddRole(KyrTopSensor_MultipleWires());
      if (nonConnex) attribute->AddRole(KyrTopSensor_VertexNonConnexFaces());
    }
  }
  return true;
}
