/*
 * Builds a skin from a list of distinct faces, derives its border wires and puts its faces in
 * order along one of them. ComputeBorders separates inner from border edges, chains the border
 * edges, asks the container for a wire per chain and, unless the skin was rejected, goes on to
 * OrderFaces. Wires and their cache entries are appended together, and CacheOf relies on their
 * equal positions. The methods that step from one face index to the next raise until an order was
 * found. List positions run from 1.
 */
#include "KyrTopRecSki.h"

#include <map>

#include "KyrFace.h"
#include "KyrMathLine.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecVtx.h"
#include "KyrTopRecWir.h"

KYR_DEFINE_POOL(KyrTopRecSki, kyrorxPoolTEMP, 8)

KyrTopRecSki::KyrTopRecSki(KyrTopRecContainer* container, const KyrListPtrOf<KyrTopRecFac>& faces,
                           unsigned type)
    : KyrTopRecObj(container, 5), type_(type) {
  if (faces.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  // The copy is searched for duplicates, so the caller's list keeps its content. The size and
  // membership comparisons on faces_ rely on each face being there once.
  KyrListPtrOf<KyrTopRecFac> unique(faces);
  if (unique.RemoveDuplicates() > 0) ThrowInvalidInput();
  if (type != 0 && (type < 2 || type > 6)) ThrowInvalidInput();
  if (context_) {
    // A negative search mode is stored as 0; cast directly, -1 would wrap to the largest unsigned
    // value.
    filletMode_ = static_cast<unsigned>(context_->GetFilletSearchMode() < 0 ? 0 : context_->GetFilletSearchMode());
    chamferMode_ = static_cast<unsigned>(context_->GetChamferSearchMode() < 0 ? 0 : context_->GetChamferSearchMode());
  }
  faces_ = faces;
  externalAllowed_ = container && container->IsExternalAllowed();
}

KyrTopRecSki::~KyrTopRecSki() {
  // The skin frees what it holds by owning pointer; its faces, wires, parent and decoration skins
  // are not deleted here. WireCache has no destructor, so the barycentres need the loop below.
  delete[] direction_;
  delete axis_;
  delete enclosing_;
  delete[] pairSeeds_;
  delete[] pairBounds_;
  for (WireCache& cache : caches_) delete cache.barycentre;
}

bool KyrTopRecSki::HasSameFaces(const KyrListPtrOf<KyrTopRecFac>& faces) const {
  // With equal sizes, finding each given face in faces_ proves equality in any order, provided the
  // given list repeats no face.
  if (faces.Size() != faces_.Size()) return false;
  for (KyrTopRecFac* face : faces)
    if (faces_.Locate(face) == 0) return false;
  return true;
}

bool KyrTopRecSki::ContainsFaces(const KyrListPtrOf<KyrTopRecFac>& faces) const {
  if (faces.Size() > faces_.Size()) return false;
  for (KyrTopRecFac* face : faces)
    if (faces_.Locate(face) == 0) return false;
  return true;
}

void KyrTopRecSki::CheckNotAbandoned() const {
  if (abandoned_) RaiseInvalidInput();
}

void KyrTopRecSki::Components(const KyrListPtrOf<KyrTopRecFac>& faces,
                              std::vector<KyrListPtrOf<KyrTopRecFac>>& groups) {
  groups.clear();
  KyrListPtrOf<KyrTopRecFac> left(faces);
  while (left.Size() > 0) {
    KyrListPtrOf<KyrTopRecFac> group;
    group.Append(left[1]);
    left.RemovePosition(1);
    // The group grows while it is walked, so a face appended below has its own neighbours searched
    // in turn. If A shares an edge with B and B with C, while D stands apart, the groups are {A,
    // B, C} and {D}.
    for (int i = 1; i <= group.Size(); ++i) {
      KyrListPtrOf<KyrTopRecEdg> edges;
      group[i]->GetEdges(edges, 0);
      for (KyrTopRecEdg* edge : edges)
        for (int k = 1; k <= edge->GetNbFaces(); ++k) {
          KyrTopRecFac* other = edge->GetFace(k);
          // Looking only in the faces still left keeps the search inside the given list and stops
          // a face from joining twice.
          const int at = other ? left.Locate(other) : 0;
          if (at > 0) {
            group.Append(other);
            left.RemovePosition(at);
          }
        }
    }
    groups.push_back(group);
  }
}

// The border wires: the edges met once by the skin's faces, cut into chains through their
// vertices; the edges met twice are the inner edges.
void KyrTopRecSki::ComputeBorders() {
  CheckNotAbandoned();
  // The borders are computed once; filled lists from an earlier call would mix with the new ones.
  if (innerEdges_.Size() != 0 || wires_.Size() != 0) RaiseBadTopology();
  std::vector<KyrListPtrOf<KyrTopRecFac>> groups;
  Components(faces_, groups);
  if (groups.size() > 1) {
    // Decoration, draft and ring skins may consist of several pieces. They leave here without
    // wires or inner edges, and with their faces unordered.
    if (IsDecoration() || type_ == 5 || type_ == 6) return;
    RaiseInvalidInput();
  }
  KyrListPtrOf<KyrTopRecEdg> border;
  for (KyrTopRecFac* face : faces_) {
    KyrListPtrOf<KyrTopRecEdg> edges;
    face->GetEdges(edges, 0);
    for (KyrTopRecEdg* edge : edges) {
      // An edge enters the border at its first sighting and moves to the inner edges at its
      // second; a further sighting changes nothing. Two faces with edges {a, e} and {e, b} give
      // the border a, b and the inner edge e.
      const int at = border.Locate(edge);
      if (at > 0) {
        border.RemovePosition(at);
        innerEdges_.Append(edge);
      } else if (innerEdges_.Locate(edge) == 0) {
        border.Append(edge);
      }
    }
  }
  // Chains through shared vertices, in the order the edges were met.
  std::vector<KyrListPtrOf<KyrTopRecEdg>> chains;
  KyrListPtrOf<KyrTopRecEdg> left(border);
  while (left.Size() > 0) {
    KyrListPtrOf<KyrTopRecEdg> chain;
    chain.Append(left[1]);
    left.RemovePosition(1);
    // The size is read again on each pass, so edges appended to the chain also pull in their own
    // neighbours.
    for (int i = 1; i <= chain.Size(); ++i) {
      KyrTopRecVtx* ends[2] = {chain[i]->GetStartVertex(), chain[i]->GetEndVertex()};
      // After a removal the next edge stands at position k, so k advances only when nothing was
      // removed.
      for (int k = 1; k <= left.Size();) {
        KyrTopRecEdg* other = left[k];
        KyrTopRecVtx* otherEnds[2] = {other->GetStartVertex(), other->GetEndVertex()};
        bool touches = false;
        // The null test keeps two edges without vertices from being joined; such an edge becomes a
        // chain of its own.
        for (KyrTopRecVtx* a : ends)
          for (KyrTopRecVtx* b : otherEnds)
            if (a && a == b) touches = true;
        if (touches) {
          chain.Append(other);
          left.RemovePosition(k);
        } else {
          ++k;
        }
      }
    }
    chains.push_back(chain);
  }
  // A skin whose edges are all met twice has no border and ends here.
  if (chains.empty()) RaiseBadTopology();
  for (KyrListPtrOf<KyrTopRecEdg>& chain : chains) {
    KyrListPtrOf<KyrTopRecEdg> unique(chain);
    if (unique.RemoveDuplicates() > 0) RaiseBadTopology();
    bool created = false;
    KyrTopRecWir* wire = container_->GetOrCreateRecWir(chain, &created);
    if (!wire) continue;
    wire->AddSkin(this);
    bool failed = false;
    wire->Order(failed, IsDecoration() ? 1 : 0);
    if (failed) SetRejected();
    // A wire that the container already had is taken as it is; only a new, well-ordered one has
    // its convexity computed.
    if (created && !failed) wire->ComputeConvexity();
    wires_.Append(wire);
    // The entry is added even when Order failed, so that wire n always belongs to caches_[n - 1].
    caches_.emplace_back();
  }
  if (!IsRejected()) OrderFaces();
}

// Orders the faces along the first wire, in bucket order, that meets every face; the buckets
// prefer regular-profile wires, then concave, convex and other sharp wires, then long wires.
void KyrTopRecSki::OrderFaces() {
  if (abandoned_ || IsRejected()) RaiseInvalidInput();
  if (wires_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Wires of no preferred kind are split by edge count: an edge yields at most one face below, so
  // a wire of 3 edges cannot order a skin of 5 faces and goes into the last bucket.
  std::vector<KyrTopRecWir*> buckets[6];
  for (KyrTopRecWir* wire : wires_) {
    const int kind = wire->GetConvexityKind();
    if (wire->IsRegularProfile())
      buckets[0].push_back(wire);
    else if (kind == -1)
      buckets[1].push_back(wire);
    else if (kind == 1)
      buckets[2].push_back(wire);
    else if (kind == 3)
      buckets[3].push_back(wire);
    else if (wire->GetNbEdges() >= faces_.Size())
      buckets[4].push_back(wire);
    else
      buckets[5].push_back(wire);
  }
  size_t total = 0;
  for (const auto& bucket : buckets) total += bucket.size();
  if (static_cast<int>(total) != wires_.Size()) RaiseBadTopology();
  for (const auto& bucket : buckets)
    for (KyrTopRecWir* wire : bucket) {
      // This leaves the current bucket only, but each later bucket stops here at its first wire
      // too, so the first complete order stands.
      if (facesOrdered_) break;
      KyrListPtrOf<KyrTopRecFac> order;
      bool stopped = false;
      for (KyrTopRecEdg* edge : wire->GetEdges()) {
        if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_NMF2 && edge->IsRejected()) {
          stopped = true;
          break;
        }
        KyrTopRecFac* face = edge->GetFace(1);
        if (!ContainsFace(face)) face = edge->GetNbFaces() >= 2 ? edge->GetFace(2) : nullptr;
        if (!face || !ContainsFace(face)) RaiseBadTopology();
        // Repeats are skipped: edges that border A, A, B, C give the order A, B, C, which is
        // adopted below only if the skin has exactly three faces.
        if (order.Locate(face) == 0) order.Append(face);
      }
      if (stopped) {
        if (facesOrdered_ || extrusion_) RaiseBadTopology();
        continue;
      }
      if (order.Size() == faces_.Size()) {
        faces_ = order;
        facesOrdered_ = true;
        // The flag asks whether a regular-profile wire exists at all, even when the order came
        // from a wire of another bucket.
        if (!buckets[0].empty()) extrusion_ = true;
      }
    }
  // Two border wires suffice for the extrusion flag without a face order, but NextFaceIndex and
  // PreviousFaceIndex still raise then.
  if (!facesOrdered_ && wires_.Size() == 2) extrusion_ = true;
}

// Accessors -----------------------------------------------------------------------------------

KyrTopRecFac* KyrTopRecSki::GetRecFace(int i) const {
  if (i < 1 || i > faces_.Size()) RaiseInvalidInput();
  return faces_[i];
}

KyrTopRecWir* KyrTopRecSki::GetWire(int i) const {
  if (i < 1 || i > wires_.Size()) RaiseInvalidInput();
  return wires_[i];
}

void KyrTopRecSki::GetRecFaces(KyrListPtrOf<KyrTopRecFac>& faces) const { faces = faces_; }

void KyrTopRecSki::GetFaces(KyrListPtrKyrFace& faces) const {
  // Appends to the list without emptying it, unlike GetRecFaces, which replaces the content.
  for (KyrTopRecFac* face : faces_)
    if (face) faces.Append(face->GetFace());
}

int KyrTopRecSki::NextFaceIndex(int i) const {
  if (!facesOrdered_) RaiseInvalidInput();
  // The order is treated as a ring: with 4 faces, 4 is followed by 1, and PreviousFaceIndex leads
  // from 1 back to 4.
  return i >= faces_.Size() ? 1 : i + 1;
}

int KyrTopRecSki::PreviousFaceIndex(int i) const {
  if (!facesOrdered_) RaiseInvalidInput();
  return i <= 1 ? faces_.Size() : i - 1;
}

void KyrTopRecSki::GetDirection(double direction[3]) const {
  if (!direction_) RaiseInvalidInput();
  for (int k = 0; k < 3; ++k) direction[k] = direction_[k];
}

void KyrTopRecSki::GetDirection(KyrMathVector& direction) const {
  double d[3];
  GetDirection(d);
  direction = KyrMathVector(d[0], d[1], d[2]);
}

void KyrTopRecSki::SetDirection(const double direction[3]) {
  if (direction_)
    KyrOrxnull(__FILE__, __LINE__);
  else
    direction_ = new double[3];
  for (int k = 0; k < 3; ++k) direction_[k] = direction[k];
}

void KyrTopRecSki::SetDirection(const KyrMathVector& direction) {
  const double d[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  SetDirection(d);
}

void KyrTopRecSki::SetProfileKind(int kind) {
  // The kind can be set once: -1 marks it as unset, so a second call raises even with the same
  // value.
  if (profileKind_ != -1 || kind < 0 || kind > 4) RaiseInvalidInput();
  profileKind_ = kind;
}

void KyrTopRecSki::SetStraight(bool straight) {
  if (straight_ != -1) RaiseInvalidInput();
  straight_ = straight ? 1 : 0;
}

void KyrTopRecSki::SetPropagatorSeeded() {
  CheckNotAbandoned();
  propagatorSeeded_ = true;
}

bool KyrTopRecSki::IsExtrusion() const {
  CheckNotAbandoned();
  return extrusion_;
}

bool KyrTopRecSki::IsPropagatorSeeded() const {
  CheckNotAbandoned();
  return propagatorSeeded_;
}

bool KyrTopRecSki::HasProducedResult() const {
  CheckNotAbandoned();
  return resultProduced_;
}

void KyrTopRecSki::GetOutsideFacesOfWire(int i, KyrListPtrOf<KyrTopRecFac>& faces) {
  if (i < 1 || i > wires_.Size()) RaiseInvalidInput();
  GetOutsideFacesOfWire(wires_[i], faces);
}

bool KyrTopRecSki::GetWireConstantAngle(int i, double& angle) {
  if (i < 1 || i > wires_.Size()) RaiseInvalidInput();
  return wires_[i]->IsConstantAngle(angle);
}

KyrTopRecSki::WireCache& KyrTopRecSki::CacheOf(KyrTopRecWir* wire) {
  CheckNotAbandoned();
  const int at = wires_.Locate(wire);
  if (at == 0 || at > static_cast<int>(caches_.size())) RaiseInvalidInput();
  // Positions count from 1, the vector from 0. The reference holds only until caches_ grows, so it
  // must not be kept across an added wire.
  return caches_[static_cast<size_t>(at - 1)];
}

void KyrTopRecSki::Dump() {
  dumpResult_ = static_cast<unsigned>(GetDumpLevel());
  if (!dumpResult_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << "\n---------------------- Dump KyrTopRecSki --------------"
      << "\n  NbFac      : " << faces_.Size();
  for (int i = 1; i <= faces_.Size(); ++i) {
    if (faces_[i])
      faces_[i]->Dump();
    else
      out << "\n  ************* Fatal : _FacList[" << i << "] = NULL";
  }
}

void KyrTopRecSki::PutDebugColor(int red, int green, int blue) {
  const int d = static_cast<int>(depth_);
  if (d != 0) {
    // The depth shifts blue, or green when blue has no room: at depth 3, blue 4 becomes 7, while
    // blue 13 stays and green is tried. With no room in either, the colour is unchanged.
    if (blue + d < 15)
      blue += d;
    else if (green + d < 15)
      green += d;
  }
  for (KyrTopRecFac* face : faces_) {
    KyrOrxObject* impl = face && face->GetFace() ? face->GetFace()->GetImpl() : nullptr;
    if (impl) impl->PutColor(red, green, blue);
  }
}

// Assigning a fresh object applies the default initialisers of the class, so the direction returns
// to (1, 0, 0) and a field added later is covered too.
void KyrTopRecSkiExtrusionData::Clear() { *this = KyrTopRecSkiExtrusionData(); }
