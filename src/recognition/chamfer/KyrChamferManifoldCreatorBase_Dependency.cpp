// The bones that lean on each other (a chamfer face serving as the support of another chamfer):
// the linking of their records and the decision of which become bone chamfers.

#include <set>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrChamferManifoldCreatorBase.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifold.h"

namespace {

// kNone stands for "no link found", so LinkMutual can keep the outcome of its two side searches in
// one variable.
enum Side { kNone, kLeft, kRight };

// The first record other than `self` that holds `manifold`, null when none.
BoneChamferCMData* Holder(BoneChamferCMData* records, int count, const BoneChamferCMData* self,
                          const KyrCellManifold* manifold) {
  for (int j = 0; j < count; ++j)
    if (&records[j] != self && records[j].Contains(manifold)) return &records[j];
  return nullptr;
}

// Each record points to the records that hold its supports: dependency 1 comes from the left side,
// dependency 2 from the right. The link runs one way, since the record pointed to gets links only
// from its own supports. When several supports of one side are held by other records, the last in
// list order stays, because each hit overwrites the field.
void LinkDirected(BoneChamferCMData* records, int count) {
  for (int i = 0; i < count; ++i) {
    BoneChamferCMData& record = records[i];
    for (KyrCellManifold* support : record.leftSupports) {
      if (support == nullptr) continue;
      if (BoneChamferCMData* found = Holder(records, count, &record, support))
        record.dependency1 = found;
    }
    for (KyrCellManifold* support : record.rightSupports) {
      if (support == nullptr) continue;
      if (BoneChamferCMData* found = Holder(records, count, &record, support))
        record.dependency2 = found;
      // A support on both sides settles the record whether or not another record holds that
      // support. Links already written stay in place.
      if (!record.settled && record.leftSupports.Locate(support) != 0) record.settled = 1;
    }
  }
}

// Searches the supports of `side` of `j` for one that settles `j` (a support on both of its
// sides) or that `i` holds; answers whether `i` holds it.
bool FindLinkOnSide(BoneChamferCMData& j, const BoneChamferCMData& i, Side side) {
  const KyrListPtrKyrCellManifold& supports = side == kLeft ? j.leftSupports : j.rightSupports;
  const KyrListPtrKyrCellManifold& others = side == kLeft ? j.rightSupports : j.leftSupports;
  const unsigned char& linked = side == kLeft ? j.leftLinked : j.rightLinked;
  for (KyrCellManifold* support : supports) {
    // A side that is already linked gives no second link here: the loop ends at its first support
    // and the answer is false.
    if (linked) break;
    if (support == nullptr) continue;
    // This test comes before the one on `i`, so a support on both sides settles `j` even when `i`
    // holds it. The caller must therefore look at `settled` as well as at the answer.
    if (others.Locate(support) != 0) {
      j.settled = 1;
      return false;
    }
    if (i.Contains(support)) return true;
  }
  return false;
}

// Fills the first free slot, so the slot of a neighbour reflects the order of linking and not the
// side. With both slots taken nothing changes.
void AddDependency(BoneChamferCMData& record, BoneChamferCMData* other) {
  if (record.dependency1 == nullptr) {
    record.dependency1 = other;
  } else if (record.dependency2 == nullptr) {
    record.dependency2 = other;
  }
}

// A link needs both directions: a support of `record` held by `other` and a support of `other`
// held by `record`. The side used on each of the two is flagged, so that the later turn of `other`
// does not search that side again.
void LinkMutual(BoneChamferCMData* records, int count) {
  for (int i = 0; i < count; ++i) {
    BoneChamferCMData& record = records[i];
    for (Side side : {kLeft, kRight}) {
      if (record.settled) break;
      if (side == kLeft ? record.leftLinked : record.rightLinked) continue;
      const KyrListPtrKyrCellManifold& supports =
          side == kLeft ? record.leftSupports : record.rightSupports;
      bool nextRecord = false;
      for (KyrCellManifold* support : supports) {
        if (record.settled) break;
        if (side == kRight) {
          // A record has room for two dependencies, so with both filled its right side needs no
          // further search.
          if (record.dependency1 != nullptr && record.dependency2 != nullptr) {
            nextRecord = true;
            break;
          }
          if (record.leftSupports.Locate(support) != 0) {
            record.settled = 1;
            nextRecord = true;
            break;
          }
        } else if (record.rightSupports.Locate(support) != 0) {
          record.settled = 1;
          break;
        }
        if (support == nullptr) continue;
        for (int jIndex = 0; jIndex < count; ++jIndex) {
          BoneChamferCMData& other = records[jIndex];
          if (&other == &record || other.settled || !other.Contains(support)) continue;
          // The left side of `other` is tried first. That search may settle `other`, and then the
          // right side must not be searched and no link is made.
          Side found = FindLinkOnSide(other, record, kLeft) ? kLeft : kNone;
          if (!other.settled && found == kNone && FindLinkOnSide(other, record, kRight))
            found = kRight;
          if (other.settled || found == kNone) continue;
          (side == kLeft ? record.leftLinked : record.rightLinked) = 1;
          (found == kLeft ? other.leftLinked : other.rightLinked) = 1;
          // Example: A's left support lies in B and B's right support lies in A, with no earlier
          // links. A gets leftLinked and dependency 1 = B, B gets rightLinked and dependency 1 =
          // A.
          AddDependency(record, &other);
          AddDependency(other, &record);
          break;
        }
      }
      if (nextRecord) break;
    }
  }
}

// The neighbour of `record` on the far side from `from`: its dependency 2 when its dependency
// 1 is `from`, its dependency 1 when its dependency 2 is `from`, otherwise `otherwise`.
BoneChamferCMData* Beyond(BoneChamferCMData* record, BoneChamferCMData* from,
                          BoneChamferCMData* otherwise) {
  // In a chain A-B-C, coming to B from A gives C and coming from C gives A, whichever slot holds
  // which. A null result is the end of the chain.
  if (record->dependency1 == from) return record->dependency2;
  if (record->dependency2 == from) return record->dependency1;
  return otherwise;
}

// When a root is sought, a settled neighbour counts as the end of a chain, just as a null one
// does.
bool Missing(const BoneChamferCMData* record) { return record == nullptr || record->settled; }

// The roots of the chains and rings of the mutual form.
class RootFinder {
 public:
  // Each unsettled record that no earlier walk reached starts a search. The first record met with
  // a missing neighbour becomes the root; a ring has none, so its starting record serves. Example:
  // in the chain A-B-C with A first in the array, the walk from A passes B and ends at C, which
  // becomes the root. B and C are then visited and give no root of their own.
  std::vector<BoneChamferCMData*> Find(BoneChamferCMData* records, int count) {
    std::vector<BoneChamferCMData*> roots;
    for (int i = 0; i < count; ++i) {
      BoneChamferCMData* b = &records[i];
      if (b->settled || visited_.count(b) != 0) continue;
      root_ = nullptr;
      BoneChamferCMData* d1 = b->dependency1;
      if (Missing(d1)) {
        root_ = b;
      } else if (d1 != b && visited_.count(d1) == 0) {
        visited_.insert(d1);
        Walk(d1, b);
      }
      BoneChamferCMData* d2 = b->dependency2;
      if (Missing(d2)) {
        if (root_ == nullptr) root_ = b;
      } else if (d2 != b && visited_.count(d2) == 0) {
        visited_.insert(d2);
        Walk(d2, b);
      }
      roots.push_back(root_ != nullptr ? root_ : b);
    }
    return roots;
  }

 private:
  // Follows dependency 1 by recursion and dependency 2 by the loop. Visited records are not
  // entered again, which ends the walk on a ring. `origin` needs its own test because Find does
  // not put the starting record into `visited_`.
  void Walk(BoneChamferCMData* w, BoneChamferCMData* origin) {
    for (;;) {
      BoneChamferCMData* d1 = w->dependency1;
      if (Missing(d1) && root_ == nullptr) {
        root_ = w;
      } else if (d1 != nullptr && d1 != origin && visited_.count(d1) == 0) {
        visited_.insert(d1);
        Walk(d1, origin);
      }
      BoneChamferCMData* d2 = w->dependency2;
      if (Missing(d2)) {
        if (root_ == nullptr) root_ = w;
        return;
      }
      if (d2 == origin || visited_.count(d2) != 0) return;
      visited_.insert(d2);
      w = d2;
    }
  }

  // Kept over the whole of Find, so that one chain does not give several roots. It is not cleared,
  // so a finder serves a single call of Find.
  std::set<BoneChamferCMData*> visited_;
  BoneChamferCMData* root_ = nullptr;
};

// The records to create for the chain or ring of `root` (empty when none).
std::vector<BoneChamferCMData*> ChooseForRoot(BoneChamferCMData* root, int count) {
  // `count` is the number of all records, not the length of this chain; it serves only to bound
  // the walks.
  BoneChamferCMData* d1 = root->dependency1;
  BoneChamferCMData* d2 = root->dependency2;
  if (d1 == nullptr && d2 == nullptr) return {root};
  std::vector<BoneChamferCMData*> a{root}, b;
  if (d1 == nullptr || d2 == nullptr) {
    // An open chain: the records alternate between the two lists, and the list of the smaller
    // summed chord is made, as on a ring. Comparing only the last record of each list would let
    // the end the walk starts from decide, and one wide face at that end outweigh the rest.
    double sumA = root->chord;
    // Example: root C, then B, then A, with chords 2, 3 and 2. List a gets C and A with the sum 4,
    // list b gets B with 3, so B is returned. With a chord of 5 for B, C and A are returned.
    BoneChamferCMData* m = d1 != nullptr ? d1 : d2;
    b.push_back(m);
    double sumB = m->chord;
    BoneChamferCMData* x = Beyond(m, root, nullptr);
    while (x != nullptr) {
      if (static_cast<int>(a.size()) > count) return {};
      sumA += x->chord;
      a.push_back(x);
      BoneChamferCMData* y = Beyond(x, m, m);
      if (y == nullptr) break;
      sumB += y->chord;
      b.push_back(y);
      BoneChamferCMData* next = Beyond(y, x, x);
      m = y;
      x = next;
    }
    // `b` already holds one record, so `a` can reach `count` only by repeating a record. Such a
    // walk did not follow a proper chain, and nothing is chosen.
    if (static_cast<int>(a.size()) >= count) return {};
    return sumB > sumA ? a : b;
  }
  // A ring.
  double sumA = root->chord;
  // Both neighbours of the root go to `b`, so that neither is made together with it. In a ring of
  // four the walk goes from d2 to the record opposite the root, which joins `a`, then meets d1 and
  // stops: two records against two.
  b.push_back(d1);
  double sumB = d1->chord;
  BoneChamferCMData* m = d2;
  BoneChamferCMData* p = root;
  while (m != nullptr && m != d1 && static_cast<int>(a.size()) <= count) {
    sumB += m->chord;
    b.push_back(m);
    BoneChamferCMData* q = Beyond(m, p, p);
    if (q == nullptr || q == d1) break;
    BoneChamferCMData* next = Beyond(q, m, m);
    a.push_back(q);
    sumA += q->chord;
    p = q;
    m = next;
  }
  // With only the root in `a`, the walk met no record beyond the two neighbours, as in a ring of
  // three. One record is chosen, and only if its chord is strictly the smallest: chords 2, 3, 3
  // give the first, chords 2, 2, 3 give nothing.
  if (a.size() == 1) {
    BoneChamferCMData* three[3] = {root, d1, d2};
    for (int k = 0; k < 3; ++k) {
      const double chord = three[k]->chord;
      if (chord < three[(k + 1) % 3]->chord && chord < three[(k + 2) % 3]->chord) return {three[k]};
    }
    return {};
  }
  if (static_cast<int>(a.size()) >= count) return {};
  return sumB > sumA ? a : b;
}

}  // namespace

// The level must fall on the same side of the limit as the one CreateBoneChamferBasedOnDependency
// reads from the configuration, because each decision relies on its own form of links: one-way for
// DecideDirected, paired for the walks of DecideMutual.
void KyrChamferManifoldCreatorBase::LinkBoneChamferCMData(BoneChamferCMData* records, int count,
                                                          int level) {
  if (records == nullptr || count < 1) return;
  if (level < KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer) {
    LinkDirected(records, count);
  } else {
    LinkMutual(records, count);
  }
}

// No records is a success with nothing to do, and is tested before the manager.
// ProcessApproxD1D2Chamfer comes last because it works on the list that the decision has filled.
long KyrChamferManifoldCreatorBase::CreateBoneChamferBasedOnDependency(
    BoneChamferCMData* records, int count, KyrListPtrKyrDeclarativeManifold& created) {
  if (count < 1) return 0;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  if (configuration == nullptr || manager->GetFactory() == nullptr || records == nullptr)
    return 0x80004005L;
  const int level = configuration->GetOrxLevel("CreateBoneChamferBasedOnDependency");
  if (level < KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer) {
    DecideDirected(records, count, level, created);
  } else {
    DecideMutual(records, count, created);
  }
  if (level >= KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2) ProcessApproxD1D2Chamfer(created);
  return 0;
}

// Takes the records in array order. A record that wins a comparison settles the neighbours it
// beat, and a settled record is skipped when its turn comes, so the order of the array influences
// the result.
void KyrChamferManifoldCreatorBase::DecideDirected(BoneChamferCMData* records, int count, int level,
                                                   KyrListPtrKyrDeclarativeManifold& created) {
  struct Params {
    short type = 0;
    double first = 0.0, second = 0.0;
  };
  auto params = [this](BoneChamferCMData* record, Params& out) {
    // GetChamferParams may leave its outputs untouched on failure, as the recognizer's version
    // does, so the values are reset before each call.
    out = Params();
    return GetChamferParams(record->cellManifolds, out.type, out.first, out.second);
  };
  const bool planeManagement = level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  for (int i = 0; i < count; ++i) {
    BoneChamferCMData* r = &records[i];
    if (r->settled) continue;
    BoneChamferCMData* d1 = r->dependency1;
    BoneChamferCMData* d2 = r->dependency2;
    Params pr, pc;
    if (d1 != nullptr && d2 != nullptr) {
      if (!planeManagement) continue;
      if (params(r, pr)) {
        // With links back from both neighbours, the record is made only if all three chords are
        // positive and no neighbour has a smaller one. A chord of 2 against 2 and 3 makes the
        // record and settles both neighbours; against 1 and 3 this turn makes nothing.
        if (d1->LinksBackTo(r) && d2->LinksBackTo(r)) {
          Params p1, p2;
          if (params(d1, p1) && params(d2, p2) && r->chord > 0.0 && d1->chord > 0.0 &&
              d2->chord > 0.0 && d1->chord >= r->chord && d2->chord >= r->chord) {
            d1->settled = 1;
            d2->settled = 1;
            CreateBoneChamfer(*r, created);
          }
          continue;
        }
        // Only a neighbour that links back is a rival. Without one the record is made at once,
        // with no comparison of chords.
        BoneChamferCMData* c = d1->LinksBackTo(r) ? d1 : (d2->LinksBackTo(r) ? d2 : nullptr);
        if (c == nullptr) {
          CreateBoneChamfer(*r, created);
          continue;
        }
        if (params(c, pc)) {
          if (r->chord > 0.0 && c->chord > 0.0 && c->chord >= r->chord) {
            c->settled = 1;
            CreateBoneChamfer(*r, created);
          }
          continue;
        }
      }
    }
    // At most one dependency, or a failure above.
    if (!params(r, pr)) continue;
    BoneChamferCMData* c = d1 != nullptr ? d1 : d2;
    if (c == nullptr || c->settled || (c->dependency1 != nullptr && c->dependency2 != nullptr) ||
        (planeManagement && c->dependency1 == nullptr && c->dependency2 == nullptr)) {
      CreateBoneChamfer(*r, created);
      continue;
    }
    if (!params(c, pc)) {
      CreateBoneChamfer(*c, created);
      continue;
    }
    double chordR = -1.0, chordC = -1.0;
    KyrGMLiveChamferUtilities::CalculateChord(pr.type, pr.first, pr.second, chordR);
    KyrGMLiveChamferUtilities::CalculateChord(pc.type, pc.first, pc.second, chordC);
    // The test is strict, so at equal chords `c` is made, unlike above, where a tie favours `r`.
    // Chords of 3 for `c` and 2 for `r` settle `c` and make `r`.
    if (chordC > chordR) {
      c->settled = 1;
      CreateBoneChamfer(*r, created);
    } else {
      CreateBoneChamfer(*c, created);
    }
  }
}

void KyrChamferManifoldCreatorBase::DecideMutual(BoneChamferCMData* records, int count,
                                                 KyrListPtrKyrDeclarativeManifold& created) {
  RootFinder finder;
  // Find returns the complete list of roots before the first chamfer is made, so creation cannot
  // change which chains are found.
  for (BoneChamferCMData* root : finder.Find(records, count))
    for (BoneChamferCMData* record : ChooseForRoot(root, count))
      CreateBoneChamfer(*record, created);
}
