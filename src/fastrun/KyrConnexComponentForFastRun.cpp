/*
 * Splits the edges of a relation into connected groups and ties faces to the group that holds
 * their first edge. ComputeConnexComponentsWithConnexions goes through the created faces, then the
 * deleted ones, then the handles no face led to; AttachFace, NewComponent and Flood do the work
 * and share one `visited` table per call, so an edge already in a group does not start another.
 * GatherIsolatedComponents and RemoveDegeneratedComponents reshape the groups afterwards and
 * delete those they drop, so component pointers kept elsewhere can go stale. The tables hold plain
 * pointers to edges and faces, which are not deleted here.
 */
#include "KyrConnexComponentForFastRun.h"

#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDrawerCollector.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVertex.h"
#include "KyrVqTopology.h"

namespace {

// Answers 0 for a null object as well as for one without implementation, so the dumps can print a
// tag without testing first.
int TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

const char* const kDashes = "---------------------------------------------------";

}  // namespace

KyrConnexComponentForFastRun::KyrConnexComponentForFastRun(int initialSize)
    : edges_(new KyrOrxHashTable(initialSize)),
      created_(new KyrOrxHashTable(0)),
      deleted_(new KyrOrxHashTable(0)) {}

KyrConnexComponentForFastRun::KyrConnexComponentForFastRun(
    const KyrConnexComponentForFastRun& other)
    : edges_(new KyrOrxHashTable(*other.edges_)),
      created_(new KyrOrxHashTable(*other.created_)),
      deleted_(new KyrOrxHashTable(*other.deleted_)) {}

// Copies the contents into the tables this object already owns, not the table pointers, so each
// object still deletes its own three tables. The self-assignment test keeps a table from being
// assigned to itself.
KyrConnexComponentForFastRun& KyrConnexComponentForFastRun::operator=(
    const KyrConnexComponentForFastRun& other) {
  if (this != &other) {
    *edges_ = *other.edges_;
    *created_ = *other.created_;
    *deleted_ = *other.deleted_;
  }
  return *this;
}

KyrConnexComponentForFastRun::~KyrConnexComponentForFastRun() {
  delete edges_;
  delete created_;
  delete deleted_;
}

void KyrConnexComponentForFastRun::Insert(KyrEdge* edge) {
  if (edges_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A null edge is dropped without a report, whereas a missing table is reported above.
  if (edge) edges_->Insert(edge);
}

bool KyrConnexComponentForFastRun::LocateEdge(KyrEdge* edge) const {
  return edges_ && edge && edges_->Locate(edge) != nullptr;
}

KyrEdge* KyrConnexComponentForFastRun::GetEdge(int index) const {
  if (edges_ == nullptr || index < 0 || index >= edges_->Size()) return nullptr;
  return static_cast<KyrEdge*>(edges_->Get(index));
}

int KyrConnexComponentForFastRun::Size() const { return edges_ ? edges_->Size() : 0; }

void KyrConnexComponentForFastRun::AddCreatedFace(KyrFace* face) {
  if (created_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (face) created_->Insert(face);
}

void KyrConnexComponentForFastRun::AddDeletedFace(KyrFace* face) {
  if (deleted_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (face) deleted_->Insert(face);
}

void KyrConnexComponentForFastRun::Dump(KyrOrxOutput& out) const {
  auto faces = [&out](const char* title, KyrOrxHashTable* table) {
    // A null table prints a count of 0 and no face lines.
    const int n = table ? table->Size() : 0;
    out << title << n << "\n";
    for (int i = 0; i < n; ++i)
      out << "Face " << i << ": " << TagOf(static_cast<KyrFace*>(table->Get(i))) << "\n";
  };
  faces("Number of created Faces : ", created_);
  faces("Number of deleted Faces : ", deleted_);
  out << "Number of Edges : " << Size() << "\n";
  for (int i = 0; i < Size(); ++i) {
    KyrEdge* edge = GetEdge(i);
    out << "Edge " << i << ": " << TagOf(edge) << "\n";
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // A missing vertex is reported but does not stop the dump: TagOf prints 0 for it.
    if (!start || !end) KyrOrxnull(__FILE__, __LINE__);
    out << "  Start Vertex : " << TagOf(start) << "\n";
    out << "  End   Vertex : " << TagOf(end) << "\n";
  }
}

KyrConnexComponentManager::KyrConnexComponentManager() : components_(new KyrOrxHashTable(0)) {}

// The table belongs to the manager in every case; the components in it only once NewComponent has
// set the flag.
KyrConnexComponentManager::~KyrConnexComponentManager() {
  if (ownsComponents_) {
    for (int i = 0; i < components_->Size(); ++i)
      delete static_cast<KyrConnexComponentForFastRun*>(components_->Get(i));
  }
  delete components_;
}

// Adding a component does not set the ownership flag. Merge and RemoveDegeneratedComponents delete
// what they remove whatever the flag says, so a component given here must come from `new` if
// either can run.
void KyrConnexComponentManager::AddComponent(KyrConnexComponentForFastRun* component) {
  if (component == nullptr) return;
  if (component->GetEdgesHT() == nullptr) KyrOrxnull(__FILE__, __LINE__);
  components_->Insert(component);
}

KyrConnexComponentForFastRun* KyrConnexComponentManager::GetComponent(int index) const {
  if (index < 0 || index >= components_->Size()) return nullptr;
  return static_cast<KyrConnexComponentForFastRun*>(components_->Get(index));
}

bool KyrConnexComponentManager::Locate(KyrConnexComponentForFastRun* component) const {
  return component && components_->Locate(component) != nullptr;
}

// Searches the components one after the other with one table lookup in each, and the first match
// wins; the answer is unique only while an edge lies in a single component. A null edge is
// rejected by LocateEdge and so gives null.
KyrConnexComponentForFastRun* KyrConnexComponentManager::GetCorrespondingComponent(
    KyrEdge* edge) const {
  for (int i = 0; i < Size(); ++i)
    if (GetComponent(i)->LocateEdge(edge)) return GetComponent(i);
  return nullptr;
}

// Looks at the created faces only: a face known just as a deleted one gives null.
KyrConnexComponentForFastRun* KyrConnexComponentManager::GetAssociatedComponent(
    KyrFace* face) const {
  for (int i = 0; i < Size(); ++i) {
    KyrOrxHashTable* created = GetComponent(i)->GetCreatedFaces();
    if (face && created && created->Locate(face)) return GetComponent(i);
  }
  return nullptr;
}

namespace {

// The edges of `face` (a new table), null after a null report when there is none.
KyrCellHashTable* EdgesOf(KyrFace* face) {
  KyrVqTopology* impl = face ? KyrOrxTopologyImpl::GetImplementVqTopology(face) : nullptr;
  KyrCellHashTable* edges = impl ? impl->GetAllCells(1) : nullptr;
  if (edges == nullptr) KyrOrxnull(__FILE__, __LINE__);
  return edges;
}

void Flood(KyrDrawerCollector* relation, KyrOrxHashTable& visited,
           KyrConnexComponentForFastRun& component, KyrEdge* seed) {
  // A depth-first walk in the order of the drawers, with an explicit stack: a long chain of
  // related edges must not exhaust the call stack.
  std::vector<std::pair<KyrEdge*, int>> stack;
  // The seed is marked before the loop, so a drawer that names it again cannot bring it in twice.
  component.Insert(seed);
  visited.Insert(seed);
  stack.emplace_back(seed, 0);
  while (!stack.empty()) {
    // Taken by reference, so `next` advances in the stack entry itself and the walk resumes at the
    // following related edge when it comes back. With A related to B and C, and B related to A: A
    // enters, B enters, B finds A visited and is popped, then A goes on at position 1 and C
    // enters.
    auto& [edge, next] = stack.back();
    const KyrOrxHashTable* drawer = relation->GetDrawer(edge);
    // An edge without a drawer is a plain dead end: it stays in the component and the walk backs
    // up.
    if (drawer == nullptr || next >= drawer->Size()) {
      stack.pop_back();
      continue;
    }
    auto* related = static_cast<KyrEdge*>(drawer->Get(next++));
    if (related == nullptr || visited.Locate(related)) continue;
    component.Insert(related);
    visited.Insert(related);
    // This must stay the last use of the entry: growing the vector can move its elements and leave
    // `edge` and `next` dangling.
    stack.emplace_back(related, 0);
  }
}

}  // namespace

// Makes a component, fills it with the edges reachable from `seed` that are not yet visited, and
// registers it. A null seed gives a component without edge, which AttachFace uses for a face that
// has none.
KyrConnexComponentForFastRun* KyrConnexComponentManager::NewComponent(
    KyrDrawerCollector* relation, KyrOrxHashTable& visited, KyrEdge* seed) {
  auto* component = new KyrConnexComponentForFastRun(3 * relation->Size());
  if (seed) Flood(relation, visited, *component, seed);
  AddComponent(component);
  // From here on the manager deletes all the components it holds, including those that came
  // through AddComponent, until RemoveAll clears the flag.
  ownsComponents_ = true;
  return component;
}

bool KyrConnexComponentManager::AttachFace(KyrDrawerCollector* relation,
                                           KyrOrxHashTable& visited, KyrFace* face, bool created,
                                           bool withoutEdge) {
  KyrCellHashTable* edges = EdgesOf(face);
  KyrEdge* first = edges && edges->Size() > 0 ? dynamic_cast<KyrEdge*>(edges->Get(0)) : nullptr;
  delete edges;
  // A null face also ends here, since EdgesOf gives no table for it and `first` stays null.
  if (first == nullptr && !withoutEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrConnexComponentForFastRun* component = nullptr;
  // One lookup in `visited` tells whether the edge was already placed, and only then is the search
  // over the components needed. Otherwise the edge floods a new component, which later faces of
  // the same group will find.
  if (first && visited.Locate(first)) {
    component = GetCorrespondingComponent(first);
  } else {
    component = NewComponent(relation, visited, first);
  }
  // A visited edge that no component holds leaves the face unattached, but does not stop the
  // computation.
  if (component == nullptr) return true;
  if (created) {
    component->AddCreatedFace(face);
  } else {
    component->AddDeletedFace(face);
  }
  return true;
}

// The strict form: a null face or a face without edge ends the computation. The components built
// so far stay, the handles not yet visited get none, and the answer is 0 then too.
int KyrConnexComponentManager::ComputeConnexComponentsWithConnexions(
    KyrDrawerCollector* relation, const KyrListPtrKyrFace& created,
    const KyrListPtrKyrFace& deleted) {
  if (relation == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrOrxHashTable visited(3 * relation->Size());
  for (int pass = 0; pass < 2; ++pass) {
    const KyrListPtrKyrFace& faces = pass == 0 ? created : deleted;
    for (int k = 1; k <= faces.Size(); ++k) {
      if (faces[k] == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      if (!AttachFace(relation, visited, faces[k], pass == 0, false)) return 0;
    }
  }
  // Handles that no face led to still need a component, so each one not yet visited seeds its own
  // flood. With A and B related, C alone and one face whose first edge is A, the face gives {A, B}
  // and this loop adds {C}.
  for (int k = 0; k < relation->Size(); ++k) {
    auto* edge = static_cast<KyrEdge*>(relation->GetHandle(k));
    if (edge && !visited.Locate(edge)) NewComponent(relation, visited, edge);
  }
  return 0;
}

// The lenient form: either table may be null, entries that are not faces are skipped, and a face
// without edge gets a component of its own. AttachFace cannot answer false when `withoutEdge` is
// true, which is why its result is not tested here.
int KyrConnexComponentManager::ComputeConnexComponentsWithConnexions(
    KyrDrawerCollector* relation, KyrFaceHashTable* created, KyrFaceHashTable* deleted) {
  if (relation == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrOrxHashTable visited(3 * relation->Size());
  for (int pass = 0; pass < 2; ++pass) {
    KyrFaceHashTable* faces = pass == 0 ? created : deleted;
    for (int k = 0; faces && k < faces->Size(); ++k) {
      auto* face = dynamic_cast<KyrFace*>(faces->Get(k));
      if (face == nullptr) continue;
      AttachFace(relation, visited, face, pass == 0, true);
    }
  }
  for (int k = 0; k < relation->Size(); ++k) {
    auto* edge = static_cast<KyrEdge*>(relation->GetHandle(k));
    if (edge && !visited.Locate(edge)) NewComponent(relation, visited, edge);
  }
  return 0;
}

// A face without an edge table gives an empty table, not null. The caller deletes the table but
// not the components in it, which stay registered in the manager.
KyrOrxHashTable* KyrConnexComponentManager::GetTouchedComponents(KyrFace* face) const {
  if (face == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrCellHashTable* edges = EdgesOf(face);
  auto* touched = new KyrOrxHashTable(edges ? edges->Size() : 0);
  for (int k = 0; edges && k < edges->Size(); ++k) {
    KyrConnexComponentForFastRun* component =
        GetCorrespondingComponent(dynamic_cast<KyrEdge*>(edges->Get(k)));
    if (component) touched->Insert(component);
  }
  delete edges;
  return touched;
}

void KyrConnexComponentManager::Merge(KyrConnexComponentForFastRun* into,
                                      KyrConnexComponentForFastRun* from) {
  // Both components must be registered here, and they must be different ones because `from` is
  // deleted at the end; GatherIsolatedComponents skips the component itself for that reason.
  if (!Locate(into) || !Locate(from)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int k = 0; k < from->Size(); ++k) into->Insert(from->GetEdge(k));
  // Taken out of the table before it is deleted, so that the table keeps no dangling pointer.
  components_->Remove(from);
  delete from;
}

void KyrConnexComponentManager::GatherIsolatedComponents(KyrOrxJournalList* journal) {
  if (journal == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < Size(); ++i) {
    KyrConnexComponentForFastRun* component = GetComponent(i);
    KyrOrxHashTable* created = component->GetCreatedFaces();
    KyrOrxHashTable* deleted = component->GetDeletedFaces();
    // Only components with at least one created face and no deleted face are treated; the others
    // are left as they are.
    if (!created || created->Size() == 0 || (deleted && deleted->Size() > 0)) continue;
    KyrOrxHashTable origins;
    for (int k = 0; k < created->Size(); ++k) {
      KyrListPtrKyrIOrxObject firsts;
      // Origins that are not faces are left out below, since they are looked up among deleted
      // faces.
      journal->FindFirsts(static_cast<KyrFace*>(created->Get(k)), firsts);
      for (int j = 1; j <= firsts.Size(); ++j)
        if (auto* face = dynamic_cast<KyrFace*>(firsts[j])) origins.Insert(face);
    }
    for (int j = 0; j < Size();) {
      KyrConnexComponentForFastRun* other = GetComponent(j);
      KyrOrxHashTable* otherDeleted = other->GetDeletedFaces();
      bool origin = false;
      for (int k = 0; other != component && otherDeleted && k < otherDeleted->Size() && !origin;
           ++k)
        origin = origins.Locate(otherDeleted->Get(k)) != nullptr;
      if (!origin) {
        ++j;
        continue;
      }
      // The walk goes on at the same position, which the next component now holds.
      Merge(component, other);
      // Removing a position before i moves `component` down by one: at i = 3, merging position 1
      // leaves it at 2. Without this step the outer loop would skip the component that follows.
      if (j < i) --i;
    }
  }
}

// The position advances only when the component stays, because after a removal the next one takes
// its place. Components without any edge, made for faces that have none, go as well.
void KyrConnexComponentManager::RemoveDegeneratedComponents() {
  for (int i = 0; i < Size();) {
    KyrConnexComponentForFastRun* component = GetComponent(i);
    if (component->Size() >= 2) {
      ++i;
      continue;
    }
    components_->Remove(component);
    delete component;
  }
}

// Brings the manager back to its state after construction: components added later through
// AddComponent are not owned until NewComponent runs again.
void KyrConnexComponentManager::RemoveAll() {
  if (ownsComponents_) {
    for (int i = 0; i < components_->Size(); ++i)
      delete static_cast<KyrConnexComponentForFastRun*>(components_->Get(i));
  }
  delete components_;
  components_ = new KyrOrxHashTable(0);
  ownsComponents_ = false;
}

void KyrConnexComponentManager::Dump(KyrOrxOutput& out) const {
  out << kDashes << "\n";
  out << " Number of Connex Components : " << Size() << "\n";
  for (int i = 0; i < Size(); ++i) {
    out << kDashes << "\n";
    out << " Dump of Connex Component number " << i << ": " << "\n";
    GetComponent(i)->Dump(out);
  }
  out << kDashes << "\n";
}

// Without an edge only the vertex is recorded, with the sense 1 and no curve.
KyrEdgeExtremityForFastRun::KyrEdgeExtremityForFastRun(KyrEdge* edge, KyrVertex* vertex)
    : vertex_(vertex) {
  if (edge == nullptr) return;
  // The edge curve of the edge, and the side of the vertex on it: the curve's own sense at the
  // start vertex, the other sense at the end vertex.
  short orientation = 1;
  curve_ = edge->GetCurve(&orientation);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  // With a curve sense of 1, the start vertex gives 1 and the end vertex -1; with -1 they give -1
  // and 1. On a closed edge, where both vertices are the same, the start rule wins, so its two
  // ends compare equal.
  orientation_ = vertex == end && vertex != start ? static_cast<short>(-orientation) : orientation;
}

// Vertex, side and curve must all agree: edges that meet at a vertex but lie on different curves
// have no equal ends.
bool KyrEdgeExtremityForFastRun::operator==(const KyrEdgeExtremityForFastRun& other) const {
  return vertex_ == other.vertex_ && orientation_ == other.orientation_ && curve_ == other.curve_;
}

KyrEdgeExtremityForFastRun* KyrEdgeExtremityForFastRun::GetCommonExtremity(KyrEdge* first,
                                                                         KyrEdge* second) {
  if (first == nullptr || second == nullptr) return nullptr;
  KyrVertex* s1 = nullptr;
  KyrVertex* e1 = nullptr;
  KyrVertex* s2 = nullptr;
  KyrVertex* e2 = nullptr;
  first->GetVertices(&s1, &e1);
  second->GetVertices(&s2, &e2);
  const KyrEdgeExtremityForFastRun start1(first, s1), end1(first, e1), start2(second, s2),
      end2(second, e2);
  // Starts are compared with starts and ends with ends, so two edges that run head to tail, the
  // end of one being the start of the other, give null.
  if (start1 == start2) return new KyrEdgeExtremityForFastRun(start1);
  if (end1 == end2) return new KyrEdgeExtremityForFastRun(end1);
  return nullptr;
}

// The edges are not owned: the pointers are cleared and nothing is deleted.
KyrEdgeRelationsForFastRun::~KyrEdgeRelationsForFastRun() {
  oiEdge_ = orEdge_ = niEdge1_ = niEdge2_ = potential1_ = potential2_ = nullptr;
  potentialAreVirtual_ = false;
}
