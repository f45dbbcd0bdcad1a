// Transfer of engine data onto the copy of a model, and the comparison of the lying-on debug
// records before and after the copy.

#include "KyrSubdCloneTransfer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrGeometry.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrPoint.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"

namespace {

// Ids passed to IsATypeOf. The first keeps edge domains apart from other domains. The other two
// are tested together, since a cell that answers to the third is refused even when it also answers
// to the second.
constexpr unsigned kEdgeDomainTypeId = 0x8110004;
constexpr unsigned kEdgeTypeId = 0x8011005;
constexpr unsigned kVertexLikeEdgeTypeId = 0x8010005;

// The copy of `object` made by `cloner` (null for none).
template <class T>
T* CloneOf(KyrCloneManager& cloner, T* object) {
  // The cast is unchecked, so it relies on an image having the same type as its source. A null
  // result takes part in the comparisons below like any other value: a source whose class has no
  // copy matches only a candidate whose class is null.
  return object ? static_cast<T*>(cloner.ReadImage(object)) : nullptr;
}

// Declared ahead because the edge comparison calls it. The vertex comparison does not call back:
// it compares the edge under a vertex by class and curve only, so the two cannot recurse through
// edge, vertex and edge again.
bool KyrSubdMatchClonedVertex(KyrSubdVertex* source, KyrSubdVertex* candidate,
                              KyrCloneManager& cloner);

// Whether `candidate` is the copy of the engine edge `source`: same cloned class and support
// curve, and matching extremities where the source has them.
bool KyrSubdMatchClonedEdge(KyrSubdEdge* source, KyrSubdEdge* candidate, KyrCloneManager& cloner) {
  // A null on either side is a mismatch, so a source extremity that exists is refused when the
  // candidate lacks its own.
  if (!source || !candidate) return false;
  if (CloneOf(cloner, source->GetClass()) != candidate->GetClass()) return false;
  if (CloneOf(cloner, source->GetSupportCurve()) != candidate->GetSupportCurve()) return false;
  // An extremity missing on the source puts no condition on the candidate. Start is compared with
  // start and end with end, so a candidate running the other way is not accepted unless its
  // extremities match in that order.
  if (source->GetStart() &&
      !KyrSubdMatchClonedVertex(source->GetStart(), candidate->GetStart(), cloner))
    return false;
  if (source->GetEnd() && !KyrSubdMatchClonedVertex(source->GetEnd(), candidate->GetEnd(), cloner))
    return false;
  return true;
}

// Whether `candidate` is the copy of the engine vertex `source`: same cloned class and support
// point and, for a vertex resting on an edge, the same cloned edge class, curve and container
// class.
bool KyrSubdMatchClonedVertex(KyrSubdVertex* source, KyrSubdVertex* candidate,
                              KyrCloneManager& cloner) {
  if (!source || !candidate) return false;
  if (CloneOf(cloner, source->GetClass()) != candidate->GetClass()) return false;
  if (CloneOf(cloner, source->GetSupportPoint()) != candidate->GetSupportPoint()) return false;
  KyrSubdBoundingVertex* bounding = source->CastToBoundingVertex();
  KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  // A source vertex that rests on no edge is decided by class and point alone, whatever the
  // candidate rests on. Past this line the candidate must rest on an edge too.
  if (!edge) return true;
  KyrSubdBoundingVertex* other = candidate->CastToBoundingVertex();
  KyrSubdEdge* otherEdge = other ? other->GetEdge() : nullptr;
  if (!otherEdge) return false;
  if (CloneOf(cloner, edge->GetClass()) != otherEdge->GetClass()) return false;
  if (CloneOf(cloner, edge->GetSupportCurve()) != otherEdge->GetSupportCurve()) return false;
  // Class and curve can be shared by several occurrences of an edge, so the class of the container
  // has to agree as well. A source edge with no container, or with one that has no class, matches
  // only a candidate edge in the same situation.
  KyrSubdOccurence* container = edge->GetContainer();
  KyrSubdOccurence* otherContainer = otherEdge->GetContainer();
  KyrVqCell* containerClass = container ? container->GetClass() : nullptr;
  KyrVqCell* otherClass = otherContainer ? otherContainer->GetClass() : nullptr;
  return CloneOf(cloner, containerClass) == otherClass;
}

// Records in `domains` the edge domain `domain` with its copy (an edge domain, else nothing).
void MapDomain(KyrOrxHashTableWithAssoc& domains, KyrVqDomain* domain, KyrCloneManager& cloner) {
  // A domain already in the table is left alone, so several boundaries leading to the same domain
  // give one entry. One without a usable copy is not stored, which lets the caller treat each
  // stored value as an edge domain.
  if (!domain || domains.Locate(domain)) return;
  KyrVqDomain* copy = CloneOf(cloner, domain);
  if (copy && copy->IsATypeOf(kEdgeDomainTypeId)) domains.Insert(domain, copy);
}

// The edge domains concerned by `object`, by the dimension of its container, with their copies.
void KyrSubdMapContainerToClone(KyrOrxHashTableWithAssoc& domains, KyrSubdOccurence* object,
                                KyrCloneManager& cloner) {
  KyrSubdOccurence* container = object->GetContainer();
  if (!container) return;
  switch (container->GetDimension()) {
    // A vertex container leads to a domain in two steps: the edge the vertex rests on, then the
    // domain of that edge. If either is missing, nothing is recorded.
    case 0: {
      KyrSubdBoundingVertex* vertex = container->CastToBoundingVertex();
      KyrSubdEdge* edge = vertex ? vertex->GetEdge() : nullptr;
      if (KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr)
        MapDomain(domains, bounding->ReturnEdgeDomain(), cloner);
      break;
    }
    case 1:
      if (KyrSubdBoundingEdge* bounding = container->CastToBoundingEdge())
        MapDomain(domains, bounding->ReturnEdgeDomain(), cloner);
      break;
    // A face container can carry several located domains. The null and type tests come before the
    // mapping because the list may hold domains that are not edge domains, and only those have
    // bounding edges to pair.
    case 2:
      if (KyrVqLocatedDomains* located = container->GetDomains())
        for (int i = 0; i < located->Size(); ++i)
          if ((*located)[i] && (*located)[i]->IsATypeOf(kEdgeDomainTypeId))
            MapDomain(domains, (*located)[i], cloner);
      break;
    default:
      break;
  }
}

// Pairs every bounding edge of the source domain with the first matching edge of its copy, and
// their extremities.
void MapDomainEdges(KyrOrxHashTableWithAssoc& map, KyrVqEdgeDomain* source, KyrVqEdgeDomain* copy,
                    KyrCloneManager& cloner) {
  // Both edge chains may be rings or end in null. Each loop therefore stops on null or on coming
  // back to its first edge; without the second test a ring would be walked for ever.
  KyrSubdBoundingEdge* first = source->GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* firstCopy = copy->GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    for (KyrSubdBoundingEdge* candidate = firstCopy; candidate;) {
      // The first match wins and is not taken out of the candidates, so two source edges that
      // compare alike are both paired with the same copy. An edge with no match adds nothing, and
      // neither do its extremities.
      if (KyrSubdMatchClonedEdge(edge, candidate, cloner)) {
        map.Insert(edge, candidate);
        if (edge->GetStart() && candidate->GetStart())
          map.Insert(edge->GetStart(), candidate->GetStart());
        if (edge->GetEnd() && candidate->GetEnd()) map.Insert(edge->GetEnd(), candidate->GetEnd());
        break;
      }
      candidate = candidate->GetNextLink();
      if (candidate == firstCopy) break;
    }
    edge = edge->GetNextLink();
    if (edge == first) break;
  }
}

// The first bounding vertex among the occurrences of the copy of `vertex`'s class that matches
// `vertex`, null when none.
KyrSubdOccurence* MatchingCopyOfVertex(KyrSubdVertex* vertex, KyrCloneManager& cloner) {
  // The search goes through the model: from the vertex to its class, to the copy of that class,
  // then over the engine vertices recorded on that copy. Those that are not bounding vertices are
  // passed over before the full comparison.
  KyrVqVertex* copy = CloneOf(cloner, vertex->GetVqVertex());
  if (!copy) return nullptr;
  KyrSubdArrayMemVertexP& occurrences = copy->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i] && occurrences[i]->IsBV() == KyrSubdBooleanTrue &&
        KyrSubdMatchClonedVertex(vertex, occurrences[i], cloner))
      return occurrences[i];
  return nullptr;
}

// The map from source occurrences to cloned occurrences, sized for the list; the walk stops at
// the first object that has no container.
KyrOrxHashTableWithAssoc* KyrSubdBuildCloneOccurrenceMap(KyrCloneManager& cloner,
                                                         KyrSubdArrayOccurenceP& list) {
  // Made on the heap and returned, so the caller has to delete it. The size asked for is 64 per
  // listed object, for example 192 for three objects.
  auto* map = new KyrOrxHashTableWithAssoc(64 * list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdOccurence* object = list[i];
    // A null entry is skipped and the walk goes on, whereas an object without container ends it.
    // Objects after that point add no pairs, although the caller still clones them with the map as
    // it stands.
    if (!object) continue;
    KyrSubdOccurence* container = object->GetContainer();
    if (!container) break;
    KyrVqCell* containerClass = container->GetClass();

    // The table serves one object only. Keys and values come back untyped, hence the casts before
    // each pair of domains has its edges matched.
    KyrOrxHashTableWithAssoc domains(4);
    KyrSubdMapContainerToClone(domains, object, cloner);
    for (int d = 0; d < domains.Size(); ++d)
      MapDomainEdges(*map, static_cast<KyrVqDomain*>(domains.GetKey(d))->CastToEdgeDomain(),
                     static_cast<KyrVqDomain*>(domains.GetAssoc(d))->CastToEdgeDomain(), cloner);

    KyrVqCell* cell = object->GetClass();
    KyrSubdEdge* edge = object->CastToEdge();
    if (edge && cell && !cell->IsATypeOf(kVertexLikeEdgeTypeId) && cell->IsATypeOf(kEdgeTypeId)) {
      for (KyrSubdVertex* end : {static_cast<KyrSubdVertex*>(edge->GetStart()),
                                 static_cast<KyrSubdVertex*>(edge->GetEnd())}) {
        // An extremity already paired through the domains keeps that pair. The search by class
        // covers those the domains did not reach.
        if (!end || !end->GetClass() || map->Locate(end)) continue;
        if (KyrSubdOccurence* copy = MatchingCopyOfVertex(end, cloner)) map->Insert(end, copy);
      }
    }

    // The container itself needs a counterpart too. A bounding vertex is searched among the engine
    // vertices of its copied class, while a container of dimension 2 takes the engine face held by
    // the copied model face. A container of dimension 1 gets no entry of its own here.
    if (container->GetDimension() == 0 && container->IsBV() == KyrSubdBooleanTrue) {
      auto* vertex = static_cast<KyrSubdVertex*>(container);
      if (!map->Locate(vertex))
        if (KyrSubdOccurence* copy = MatchingCopyOfVertex(vertex, cloner))
          map->Insert(vertex, copy);
    } else if (container->GetDimension() == 2 && containerClass && !map->Locate(container)) {
      // No entry is made when the copied face has no engine face yet, so a lookup of the container
      // then finds nothing.
      KyrVqCell* copy = CloneOf(cloner, containerClass);
      KyrVqFace* face = copy ? copy->CastToFace() : nullptr;
      if (face && face->GetSubdFace()) map->Insert(container, face->GetSubdFace());
    }
  }
  return map;
}

}  // namespace

void KyrSubdTransferEngineDataToClones(KyrCloneManager* cloner, KyrSubdArrayOccurenceP* objects) {
  if (!cloner || !objects || objects->GetCount() == 0) return;
  KyrSubdArrayOccurenceP copy(objects->GetCount());
  copy.Concat(*objects);
  // The map is completed before the first Clone, so an object can find counterparts that come from
  // entries later in the list.
  KyrOrxHashTableWithAssoc* map = KyrSubdBuildCloneOccurrenceMap(*cloner, copy);
  try {
    for (int i = 0; i < objects->GetCount(); ++i)
      if (KyrSubdOccurence* object = (*objects)[i]) object->Clone(*cloner, *map);
  } catch (...) {
    // Clone may raise; the map is released here and the exception passed on unchanged. Objects
    // cloned before it stay cloned.
    delete map;
    throw;
  }
  delete map;
}

namespace {

// The clone of `object` that `cloner` made, the object itself when none (an object the copy
// shares with its source).
template <class T>
T* CloneOf(KyrCloneManager* cloner, T* object) {
  // Unlike the overload taking the manager by reference, this one never turns an object into null:
  // with no manager, no image or an image of another type, the object stands for itself. A null
  // object stays null.
  if (!object || !cloner) return object;
  KyrIOrxObject* image = cloner->ReadImage(static_cast<const KyrIOrxObject*>(object));
  T* typed = image ? dynamic_cast<T*>(image) : nullptr;
  return typed ? typed : object;
}
KyrGeometry* CloneOf(KyrCloneManager* cloner, KyrGeometry* object) {
  // Geometry reaches the manager through KyrOrxObject rather than KyrIOrxObject, so it needs its
  // own overload, which is preferred to the template for a KyrGeometry pointer.
  if (!object || !cloner) return object;
  KyrOrxObject* image = cloner->ReadImage(static_cast<const KyrOrxObject*>(object));
  auto* typed = image ? dynamic_cast<KyrGeometry*>(image) : nullptr;
  return typed ? typed : object;
}

// The type name and the tag, so an object whose IsA gives "KyrPoint" and whose tag is 7 is written
// "KyrPoint_7".
std::string Named(const KyrOrxObject* object) {
  if (!object) return "NULL";
  return std::string(object->IsA()) + "_" + std::to_string(object->GetTag());
}
// An interface object is named after its implementation, and written "NULL" when it is null or
// gives none.
std::string Named(const KyrIOrxObject* object) {
  return Named(object ? object->GetImpl(0) : nullptr);
}

}  // namespace

unsigned int KyrSubdCheckLyingOnTransfer(KyrOrxContainer* source, KyrOrxContainer* copy,
                                         KyrCloneManager* cloner) {
  KyrOrxOutput::GetOut() << "LyingOn Info Treatment"
                         << "\n";
  // A missing container is looked up with a null factory. A lookup that gives no table leaves an
  // empty list of records.
  std::unique_ptr<KyrHashTabKyrOrxDbgPoseSur> from(
      KyrOrxDbgPoseSurGet(source ? source->GetFactory() : nullptr));
  std::unique_ptr<KyrHashTabKyrOrxDbgPoseSur> to(
      KyrOrxDbgPoseSurGet(copy ? copy->GetFactory() : nullptr));
  std::vector<KyrOrxDbgPoseSur*> sources =
      from ? from->GetRecords() : std::vector<KyrOrxDbgPoseSur*>{};
  std::vector<KyrOrxDbgPoseSur*> copies = to ? to->GetRecords() : std::vector<KyrOrxDbgPoseSur*>{};
  // Pairing needs both tables. With only one, its records all reach the reports below; with none,
  // the answer is 0.
  if (from && to) {
    // Paired records leave both lists, so what remains is the difference. With sources A and B and
    // copies A' and C, A goes with A', then B and C are reported and the answer is 0x80004005.
    for (auto it = sources.begin(); it != sources.end();) {
      KyrOrxDbgPoseSur* record = *it;
      KyrSubdDumpLyingOnInfo(record);
      KyrCell* cellFrom = CloneOf(cloner, record->From());
      KyrCell* cellTo = CloneOf(cloner, record->To());
      KyrGeometry* with = CloneOf(cloner, record->With());
      KyrTopology* context = CloneOf(cloner, record->Context());
      // All four links have to agree, a null link only with a null one. A matched copy is used up,
      // so two identical source records need two copies.
      auto match = std::find_if(copies.begin(), copies.end(), [&](KyrOrxDbgPoseSur* other) {
        return other->From() == cellFrom && other->To() == cellTo && other->With() == with &&
               other->Context() == context;
      });
      if (match == copies.end()) {
        ++it;
        continue;
      }
      // The record is deleted while the iterator still points to it, since erase invalidates it.
      // In the source list, erase gives the next position, which is why this path does not advance
      // the iterator.
      delete *match;
      copies.erase(match);
      delete record;
      it = sources.erase(it);
    }
  }
  unsigned int answer = 0;
  // The record is written before it is deleted. Every record received is deleted by this function,
  // either when paired or in these two loops.
  for (KyrOrxDbgPoseSur* record : sources) {
    KyrOrxOutput::GetOut() << "LyingOn not Cloned Found"
                           << "\n";
    record->Dump(KyrOrxOutput::GetOut());
    delete record;
    answer = 0x80004005;
  }
  for (KyrOrxDbgPoseSur* record : copies) {
    KyrOrxOutput::GetOut() << "Found LyingOn in output not present in input"
                           << "\n";
    record->Dump(KyrOrxOutput::GetOut());
    delete record;
    answer = 0x80004005;
  }
  return answer;
}

// The from-cell is always written, as "NULL" when absent; the other three parts are left out when
// they are null.
void KyrSubdDumpLyingOnInfo(KyrOrxDbgPoseSur* record) {
  if (!record) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " LyingOn Info transfer for " << Named(record->From());
  if (record->To()) out << " support " << Named(record->To());
  if (record->With()) out << " with " << Named(record->With());
  if (record->Context()) out << " on context " << Named(record->Context());
  out << "\n";
}
