/*
 * Records which model objects lie directly above others and answers questions by walking those
 * links upwards. The base table holds the keys and their order, while `lists_` maps a key to its
 * links only once it has some; AddLink and Remove keep the two in step. The lists themselves sit
 * in `pool_` and are reused through `free_`. Queries run over the base table's positions or follow
 * `upper` pointers from key to key.
 */
#include "HashTableAssocUpwardLinks.h"

#include <set>

#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopology.h"
#include "KyrVqTopology.h"

namespace {

// Upward recursion deeper than a body's four levels of cells and domains means a cycle.
constexpr int kMaxDepth = 64;

void WriteObject(KyrOrxOutput& out, const KyrOrxObject* object) {
  const char* name = object->IsA();
  out << (name ? name : "") << " " << object->GetPersistentTag();
}

const KyrVqTopology* AsTopology(const KyrOrxObject* object) {
  return dynamic_cast<const KyrVqTopology*>(object);
}

// Domains and bodies are turned away before the dimension is compared, so only true cells count as
// vertex (0), edge (1) or face (2).
bool IsCellOfDimension(const KyrOrxObject* object, short dimension) {
  const KyrVqTopology* topology = AsTopology(object);
  return topology && !topology->IsDomain() && !topology->IsBody() &&
         topology->GetDimension() == dimension;
}

bool IsLoop(const KyrOrxObject* object) {
  const KyrVqTopology* topology = AsTopology(object);
  return topology && topology->CastToLoop() != nullptr;
}

}  // namespace

HashTableAssocUpwardLinks::HashTableAssocUpwardLinks(int initialSize)
    : KyrAdaptiveHashTable(initialSize) {
  if (initialSize > 0) lists_.Reserve(initialSize);
}

HashTableAssocUpwardLinks::~HashTableAssocUpwardLinks() { RemoveAll(); }

HashTableAssocUpwardLinks::LinkList* HashTableAssocUpwardLinks::ListOf(const void* key) const {
  LinkList* const* found = lists_.Find(key);
  return found ? *found : nullptr;
}

// A recycled list is empty because Remove clears it before putting it in `free_`. Growing the
// deque at its end leaves its elements in place, so the pointers held by `lists_` stay valid.
HashTableAssocUpwardLinks::LinkList* HashTableAssocUpwardLinks::NewList() {
  if (!free_.empty()) {
    LinkList* list = free_.back();
    free_.pop_back();
    return list;
  }
  return &pool_.emplace_back();
}

void HashTableAssocUpwardLinks::AddLink(KyrOrxObject* key, KyrOrxObject* upper, int code,
                                        KyrOrxObject* other) {
  if (!key) return;
  // Being a key and having links are separate: the key enters the base table here even when
  // `upper` is null, and gets a list only with its first link.
  Insert(key);
  if (!upper) return;
  // Codes -1 to 10 pass unchanged; -2 or 11, for example, becomes 10.
  if (code < -1 || code > kNoLinkCode) code = kNoLinkCode;
  LinkList* list = ListOf(key);
  if (!list) {
    list = NewList();
    lists_.Insert(key, list);
  }
  list->push_back(Link{upper, code, other});
}

const HashTableAssocUpwardLinks::LinkList* HashTableAssocUpwardLinks::GetLinks(
    const KyrOrxObject* key) const {
  const LinkList* list = ListOf(key);
  return !list || list->empty() ? nullptr : list;
}

void HashTableAssocUpwardLinks::AddLinksBelow(KyrTopology* topology, int sizeHint, int flag) {
  if (!topology || !KyrOrxTopologyImpl::GetImplementVqTopology(topology)) return;
  KyrListPtrKyrTopology topologies;
  topologies.Append(topology);
  AddLinksBelow(topologies, sizeHint, flag);
}

int HashTableAssocUpwardLinks::Remove(void* key) {
  if (LinkList* list = ListOf(key)) {
    // Clearing before the list goes to `free_` matters, since NewList hands it out as it is and
    // the next key would otherwise inherit these links.
    list->clear();
    free_.push_back(list);
    lists_.Remove(key);
  }
  return KyrAdaptiveHashTable::Remove(key);
}

void HashTableAssocUpwardLinks::RemoveAll() {
  // The pointers in `lists_` and `free_` lead into `pool_`, so both are emptied before the lists
  // they point to are destroyed.
  lists_.Clear();
  free_.clear();
  pool_.clear();
  KyrAdaptiveHashTable::RemoveAll();
}

bool HashTableAssocUpwardLinks::IsLinkedToSet(KyrOrxObject* object, KyrAdaptiveHashTable& set) {
  return IsLinkedToSet(object, set, 0);
}

// Depth-first search upwards that ends at the first upper object found in `set`. With links vertex
// to edge to loop and the loop in the set, the edge and then the vertex are inserted as the
// recursion returns. Only positive answers are stored, so `set` grows by the objects on the
// successful path. Membership is tested before the depth limit.
bool HashTableAssocUpwardLinks::IsLinkedToSet(KyrOrxObject* object, KyrAdaptiveHashTable& set,
                                              int depth) {
  if (!object) return false;
  if (set.Locate(object)) return true;
  if (depth > kMaxDepth || !AsTopology(object)) return false;
  const LinkList* links = GetLinks(object);
  if (!links) return false;
  for (const Link& link : *links) {
    if (IsLinkedToSet(link.upper, set, depth + 1)) {
      set.Insert(object);
      return true;
    }
  }
  return false;
}

void HashTableAssocUpwardLinks::CollectUppersOfVertices(KyrAdaptiveHashTable& target) const {
  for (int i = 0; i < Size(); ++i) {
    // Keys were stored as KyrOrxObject pointers by AddLink, which is what makes this cast back
    // from an untyped pointer valid.
    auto* key = static_cast<KyrOrxObject*>(Get(i));
    if (!IsCellOfDimension(key, 0)) continue;
    if (const LinkList* links = GetLinks(key))
      for (const Link& link : *links) target.Insert(link.upper);
  }
}

void HashTableAssocUpwardLinks::CollectBorderCells(KyrListPtrKyrCell& cells, bool withEdges,
                                                   bool withVertices) const {
  for (int i = 0; i < Size(); ++i) {
    auto* key = static_cast<KyrOrxObject*>(Get(i));
    bool border = IsCellOfDimension(key, 2);
    if (!border &&
        ((withEdges && IsCellOfDimension(key, 1)) || (withVertices && IsCellOfDimension(key, 0)))) {
      // A vertex is counted by the edges it ends and an edge by the loops it lies in: the wire
      // of an edge on the border of its shell is no second face, nor a vertex-in-volume domain
      // a second edge.
      const bool isEdge = IsCellOfDimension(key, 1);
      // A set counts distinct uppers, since the same link may be recorded twice. An edge used
      // twice by one loop counts 1 and is a border edge; one used by two loops counts 2 and is
      // not. A key without links counts 0 and is taken as border.
      std::set<const KyrOrxObject*> uppers;
      if (const LinkList* links = GetLinks(key))
        for (const Link& link : *links)
          if (isEdge ? IsLoop(link.upper) : IsCellOfDimension(link.upper, 1))
            uppers.insert(link.upper);
      border = uppers.size() < 2;
    }
    if (!border) continue;
    // The list receives interface cells, not model objects; a key without an interface is passed
    // over.
    if (auto* cell = static_cast<KyrCell*>(key->GetInterface())) cells.Append(cell);
  }
}

void HashTableAssocUpwardLinks::Dump(KyrOrxOutput& out) const {
  for (int i = 0; i < Size(); ++i) {
    auto* key = static_cast<const KyrOrxObject*>(Get(i));
    if (!key) continue;
    WriteObject(out, key);
    if (const LinkList* links = GetLinks(key)) {
      out << "---> ";
      for (const Link& link : *links) {
        out << "(";
        WriteObject(out, link.upper);
        out << ", ";
        if (link.code == kNoLinkCode)
          out << "???";
        else
          out << link.code;
        if (link.other) {
          out << ", ";
          WriteObject(out, link.other);
        }
        out << ") ";
      }
    }
    out << "\n";
  }
}
