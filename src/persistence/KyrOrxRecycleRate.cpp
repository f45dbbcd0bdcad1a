#include "KyrOrxRecycleRate.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTagHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqName.h"

KYR_DEFINE_POOL(KyrOrxRecycleRate, kyrorxPoolTEMP, 100)

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // registered until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

constexpr unsigned kTopologyMask = 0x8000002;
constexpr int kMinimumTableSize = 1024;
constexpr int kMostNamesListed = 17;

/// Every topology of `body` (owned by the caller), null when the body has no topology
/// implementation.
std::unique_ptr<KyrOrxObjectHashTable> AllTopologiesOf(KyrBody* body,
                                                       KyrOrxTopologyImpl** impl = nullptr) {
  KyrOrxTopologyImpl* topology =
      body ? KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(body, kTopologyMask) : nullptr;
  if (impl) *impl = topology;
  return std::unique_ptr<KyrOrxObjectHashTable>(topology ? topology->GetAllTopologies() : nullptr);
}

/// One side of the comparison: a body's topologies counted and its stored tags gathered, with
/// the topology that carries each of them.
struct Side {
  KyrOrxContainer* container = nullptr;
  int count = 0;
  std::unique_ptr<KyrOrxTagHashTable> stored;
  std::unordered_map<unsigned, KyrOrxObject*> objects;

  /// The topology of this side that carries `tag`, null when none.
  KyrOrxObject* Find(unsigned tag) const {
    const auto found = objects.find(tag);
    return found == objects.end() ? nullptr : found->second;
  }
};

/// The tag a topology was written with: the tag it had in the record it was read from (kept as
/// its persistent tag when the reader had to give it another one, its container holding an
/// object with that tag already), else its tag.
int RecordTagOf(const KyrOrxObject* topology) {
  const int persistent = topology->GetPersistentTag();
  return persistent > 0 ? persistent : topology->GetTag();
}

/// Fills `side` for `body` with the tags below `limit` (taken from the body's own container
/// when `takeLimit`). The computed side compares the tags its topologies
/// have now; the referential side (`recordTags`), read back from a record beside the objects
/// of the run it is compared with, the tags its topologies were written with. False after a
/// null report when something is missing.
bool Gather(KyrBody* body, int& limit, bool takeLimit, bool recordTags, Side& side) {
  KyrOrxTopologyImpl* impl = nullptr;
  std::unique_ptr<KyrOrxObjectHashTable> all = AllTopologiesOf(body, &impl);
  side.container = impl ? impl->GetContainer() : nullptr;
  if (!all || !side.container) {
    KyrOrxnull();
    return false;
  }
  // A container nothing was read into keeps the limit 0: none of its objects is stored.
  if (takeLimit) limit = side.container->GetStoredTagLimit();
  side.count = all->Size();
  side.stored.reset(new KyrOrxTagHashTable(std::max(side.count, kMinimumTableSize)));
  for (int i = 0; i < all->Size(); ++i) {
    KyrOrxObject* topology = all->Get(i);
    if (!topology) {
      KyrOrxnull();
      return false;
    }
    const int tag = recordTags ? RecordTagOf(topology) : topology->GetTag();
    if (tag < limit) {
      side.stored->Insert(static_cast<unsigned>(tag));
      side.objects.emplace(static_cast<unsigned>(tag), topology);
    }
  }
  return true;
}

/// The tags of `from` that `other` lacks, in `from`'s order.
KyrOrxTagHashTable Missing(const KyrOrxTagHashTable& from, const KyrOrxTagHashTable& other) {
  KyrOrxTagHashTable missing;
  for (int i = 0; i < from.Size(); ++i)
    if (!other.Locate(from.Get(i))) missing.Insert(from.Get(i));
  return missing;
}

/// Names the objects of `tags`, each the topology of `side` that carries it, at most seventeen.
/// False after a null report when a tag has no object.
bool ListNames(KyrOrxOutput& out, const char* title, const char* tooMany,
               const KyrOrxTagHashTable& tags, const Side& side) {
  out << title;
  for (int i = 0; i < tags.Size(); ++i) {
    if (i == kMostNamesListed) {
      out << tooMany << tags.Size() << " ) ";
      break;
    }
    KyrOrxObject* object = side.Find(tags.Get(i));
    if (!object) {
      KyrOrxnull();
      return false;
    }
    KyrVqName(out, object, 7);
    out << " ";
  }
  out << " }. " << "\n";
  return true;
}
}  // namespace

short KyrOrxRecycleRate::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxRecycleRate", "KyrOrxRecycleRateDomain",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrOrxRecycleRate::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxRecycleRate::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxRecycleRate::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxRecycleRate::CreateAttribute() { return new KyrOrxRecycleRate(); }

const KyrOrxAttrId& KyrOrxRecycleRate::GetOrxAttrId() const { return Id(); }

const KyrOrxAttributeDef* KyrOrxRecycleRate::GetAttributeDefinition() const { return gDefinition; }

KyrOrxRecycleRate::KyrOrxRecycleRate() : KyrOrxStreamAttribute("KyrOrxRecycleRate") {}

KyrOrxRecycleRate::~KyrOrxRecycleRate() = default;

void KyrOrxRecycleRate::Stream(KyrOrxStream&) const {}

void KyrOrxRecycleRate::UnStream(KyrOrxStream&) {}

void KyrOrxRecycleRate::ComputeRecycleRate(KyrOrxOperator* op, const KyrListPtrKyrBody& inputs,
                                           KyrBody* result) {
  if (!op || !result) {
    KyrOrxnull();
    return;
  }
  std::unique_ptr<KyrOrxObjectHashTable> made = AllTopologiesOf(result);
  if (!made || made->Size() == 0) return;
  KyrOrxObjectHashTable held;
  for (int i = 1; i <= inputs.Size(); ++i) {
    std::unique_ptr<KyrOrxObjectHashTable> input = AllTopologiesOf(inputs[i]);
    if (!input) continue;
    for (int k = 0; k < input->Size(); ++k) held.Insert(input->Get(k));
  }
  for (int i = 0; i < made->Size(); ++i) {
    KyrOrxObject* topology = made->Get(i);
    if (!topology || held.Locate(topology)) continue;
    if (topology->IsATypeOf(KyrOrxTopologyImpl::kVertexCode) ||
        topology->IsATypeOf(KyrOrxTopologyImpl::kEdgeCode) ||
        topology->IsATypeOf(KyrOrxTopologyImpl::kFaceCode) ||
        topology->IsATypeOf(KyrOrxTopologyImpl::kVolumeCode))
      topology->PutColor(14, 14, 0);
  }
}

unsigned char KyrOrxRecycleRate::ValidateRecyclingRateIndicator(KyrOrxOperator* op,
                                                                KyrBody* computed,
                                                                KyrBody* referential,
                                                                KyrOrxOutput& out) {
  if (!op) {
    KyrOrxnull();
    return 0;
  }
  const char* id = op->GetOperatorId();
  if (!id) id = "";
  int limit = 0;
  Side c, f;
  if (!Gather(computed, limit, true, false, c)) return 0;
  if (!Gather(referential, limit, false, true, f)) return 0;

  const KyrOrxTagHashTable lost = Missing(*f.stored, *c.stored);
  // Equal sizes and nothing lost: the two tables hold the same tags, nothing is new.
  const KyrOrxTagHashTable win = lost.Size() != 0 || c.stored->Size() != f.stored->Size()
                                     ? Missing(*c.stored, *f.stored)
                                     : KyrOrxTagHashTable();
  const unsigned char answer = lost.Size() == 0 ? 1 : 0;
  if (answer) {
    // The count announced is that of the referential's stored objects, all found again.
    out << "RecyclingRateIndicator : succeeded , #  " << f.stored->Size()
        << "  expected reused objects (all stored and computed) " << "\n";
    if (win.Size() != 0)
      out << "RecyclingRateIndicator : FYI New # " << win.Size()
          << "  kept objects (only on computed). " << "\n";
  }
  try {
    if (lost.Size() != 0 &&
        !ListNames(out, "   RecyclingRateIndicator detailing LOST {  ", " Too much LOST objects ( ",
                   lost, f))
      return 0;
    if (win.Size() != 0 &&
        !ListNames(out, "   RecyclingRateIndicator detailing REUSE {  ",
                   " Too much REUSE objects ( ", win, c))
      return 0;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }

  out << "KyrOrxRecycleRate(" << id << ")  :  " << (answer ? "succeeded" : "failed")
      << " Computed=" << c.count;
  if (c.stored->Size() != 0) out << "(" << c.stored->Size() << " reuse)";
  out << " Referential=" << f.count;
  if (f.stored->Size() != 0) out << "(" << f.stored->Size() << " reuse)";
  if (lost.Size() != 0 || win.Size() != 0) {
    out << " => ";
    if (lost.Size() != 0) out << " Lost=" << lost.Size();
    if (win.Size() != 0) out << " Win=" << win.Size();
  }
  out << " ." << "\n";
  KyrOrxOutput::GetStatus() << "   RecycleRate : " << (answer ? "OK" : "KO") << "\n";
  return answer;
}

namespace {
// The identifier is secured when the library is loaded, as every attribute class's is.
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxRecycleRate::KyrOrxAttrIdSecureInit();
}  // namespace
