/*
 * Gives tests a table of the model's concrete classes and small adapters around them: creating an
 * object and reaching its implementation, going back to its interface, turning a thrown internal
 * error into a number, and walking the edges of a domain. The table's creation functions are what
 * Make takes.
 */
#include "KyrTestModel.h"

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"

#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace KyrTestModel {
const std::vector<ModelClass>& ModelClasses() {
  // Rows are filled by position, so their columns must follow the member order of ModelClass.
  static const std::vector<ModelClass> classes = {
      {"KyrVqBody", &KyrVqBody::CreationOrx, 0x8000004, 4, 0, 50},
      {"KyrVqVertex", &KyrVqVertex::CreationOrx, 0x8010005, 0, 0, 200},
      {"KyrVqEdge", &KyrVqEdge::CreationOrx, 0x8011005, 1, 0, 200},
      {"KyrVqFace", &KyrVqFace::CreationOrx, 0x8012005, 2, 0, 100},
      {"KyrVqVolume", &KyrVqVolume::CreationOrx, 0x8013005, 3, 0, 50},
      {"KyrVqLoop", &KyrVqLoop::CreationOrx, 0x8112005, 1, 2, 100},
      {"KyrVqWire", &KyrVqWire::CreationOrx, 0x8113005, 1, 3, 100},
      {"KyrVqShell", &KyrVqShell::CreationOrx, 0x8123005, 2, 3, 50},
      {"KyrVqLump", &KyrVqLump::CreationOrx, 0x8133005, 3, 3, 50},
      {"KyrVqVertexInFace", &KyrVqVertexInFace::CreationOrx, 0x8102005, 0, 2, 40},
      {"KyrVqVertexInVolume", &KyrVqVertexInVolume::CreationOrx, 0x8103005, 0, 3, 40},
  };
  return classes;
}

KyrVqTopology* Make(KyrGeoFactory& factory, Creation creation) {
  KyrBaseUnknown* made = creation(&factory);
  // A null from the creation function passes through the cast as null, so one test covers both
  // that and an object without this interface.
  auto* itf = dynamic_cast<KyrIOrxObject*>(made);
  if (!itf) return nullptr;
  KyrOrxObject* impl = itf->GetBoundImplementation();
  return impl ? impl->CastToKyrVqTopology() : nullptr;
}

// Only this one error type is turned into a code; any other exception goes on to the caller.
int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrTopObjInternalError& e) {
    return e.GetCode();
  }
  return 0;
}

unsigned SubdCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

KyrTopology* Itf(const KyrOrxObject* object) {
  return object ? dynamic_cast<KyrTopology*>(object->GetInterface()) : nullptr;
}

std::vector<KyrSubdBoundingEdge*> ChainOf(KyrVqEdgeDomain* domain) {
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  // The walk ends at a null edge, on return to the first edge, or at 20 entries. A closed ring of
  // three gives three entries, the first not repeated; a ring that comes back to a later edge
  // instead fills up to 20.
  for (KyrSubdBoundingEdge* e = first; e && chain.size() < 20;) {
    chain.push_back(e);
    e = domain->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  return chain;
}
}  // namespace KyrTestModel
