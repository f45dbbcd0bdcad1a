#include "KyrOrxStrongTopologicalLinks.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrOrxContainer.h"
#include "KyrOrxLinkTable.h"
#include "KyrOrxObject.h"

namespace {
// The links from geometries to topologies. The table lives until the end of the process (never
// destroyed), so that objects destroyed during the static clean-up still find it.
KyrOrxLinkTable<const KyrOrxObject*>& Links() {
  static auto* table = new KyrOrxLinkTable<const KyrOrxObject*>();
  return *table;
}

// The links of a closing container, put aside whole while it closes (see SetAsideForClose), and
// the objects of that container that outlived their removal and still live.
struct Aside {
  const KyrOrxContainer* container = nullptr;
  KyrOrxLinkTable<const KyrOrxObject*> links;
  std::unordered_set<const KyrOrxObject*> survivors;
};

Aside& TheAside() {
  static auto* aside = new Aside;  // never destroyed, like the table
  return *aside;
}

bool sWysiwyg = false;

// The container holding both ends of a link, null when they are not held by the same one.
KyrOrxContainer* ContainerOfBoth(const KyrOrxObject* geometry, const KyrOrxObject* topology) {
  KyrOrxContainer* container = geometry->GetContainer();
  return container && container == topology->GetContainer() ? container : nullptr;
}
}  // namespace

void KyrOrxStrongTopologicalLinks::CountWithin(const KyrOrxObject* geometry,
                                               const KyrOrxObject* topology, long delta) {
  if (KyrOrxContainer* container = ContainerOfBoth(geometry, topology))
    container->strongLinksWithin_ += delta;
}

void KyrOrxStrongTopologicalLinks::Add(const KyrOrxObject* geometry, const KyrOrxObject* topology) {
  if (!geometry || !topology) return;
  Links().Add(geometry, topology);
  CountWithin(geometry, topology, 1);
}

bool KyrOrxStrongTopologicalLinks::Remove(const KyrOrxObject* geometry,
                                          const KyrOrxObject* topology) {
  if (!Links().Remove(geometry, topology)) return false;
  CountWithin(geometry, topology, -1);
  return true;
}

int KyrOrxStrongTopologicalLinks::Count(const KyrOrxObject* geometry,
                                        const KyrOrxObject* topology) {
  return Links().Count(geometry, topology);
}

void KyrOrxStrongTopologicalLinks::Forget(const KyrOrxObject* geometry) {
  Links().Forget(geometry,
                 [geometry](const KyrOrxObject* topology) { CountWithin(geometry, topology, -1); });
}

void KyrOrxStrongTopologicalLinks::ForgetObject(const KyrOrxObject* object) {
  if (!object) return;
  Forget(object);
  Links().ForgetOther(object,
                      [object](const KyrOrxObject* geometry) { CountWithin(geometry, object, -1); });
  Aside& aside = TheAside();
  if (!aside.survivors.empty()) aside.survivors.erase(object);
}

void KyrOrxStrongTopologicalLinks::LeaveContainer(const KyrOrxObject* object) {
  if (!object) return;
  KyrOrxContainer* container = object->GetContainer();
  if (!container || container->strongLinksWithin_ == 0) return;
  const auto& links = Links();
  long within = 0;
  links.VisitLinksOf(object, [&](const KyrOrxObject* topology) {
    if (topology->GetContainer() == container) ++within;
  });
  // A link of the object to itself was counted once, above.
  links.VisitLinksTo(object, [&](const KyrOrxObject* geometry) {
    if (geometry != object && geometry->GetContainer() == container) ++within;
  });
  container->strongLinksWithin_ -= within;
}

bool KyrOrxStrongTopologicalLinks::SetAsideForClose(KyrOrxContainer* container) {
  Aside& aside = TheAside();
  auto& links = Links();
  if (!container || aside.container || container->strongLinksWithin_ == 0 ||
      static_cast<std::size_t>(container->strongLinksWithin_) != links.Size()) {
    return false;
  }
  links.Swap(aside.links);
  aside.container = container;
  container->strongLinksWithin_ = 0;
  return true;
}

void KyrOrxStrongTopologicalLinks::NoteSurvivor(const KyrOrxObject* object) {
  Aside& aside = TheAside();
  if (aside.container && object) aside.survivors.insert(object);
}

void KyrOrxStrongTopologicalLinks::EndClose(const KyrOrxContainer* container) {
  Aside& aside = TheAside();
  if (!container || aside.container != container) return;
  // The links both of whose objects outlived the close are kept: the others would have gone with
  // the object that died.
  std::vector<std::pair<const KyrOrxObject*, const KyrOrxObject*>> kept;
  if (!aside.survivors.empty()) {
    aside.links.VisitAll([&](const KyrOrxObject* geometry, const KyrOrxObject* topology) {
      if (aside.survivors.count(geometry) && aside.survivors.count(topology))
        kept.emplace_back(geometry, topology);
    });
    aside.survivors.clear();
  }
  aside.links.Clear();
  auto& links = Links();
  // The table put aside keeps the room a table shrinks back to, for the models read next.
  if (links.Size() == 0) links.Swap(aside.links);
  aside.links.Clear();
  aside.container = nullptr;
  for (const auto& link : kept) Add(link.first, link.second);
}

bool KyrOrxStrongTopologicalLinks::IsWysiwygMode() { return sWysiwyg; }

void KyrOrxStrongTopologicalLinks::SetWysiwygMode(bool on) { sWysiwyg = on; }
