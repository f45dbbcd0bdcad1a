/*
 * Keeps a set of cells of one dimension and moves cells between it and other sets, platform
 * tables, lists and streams. Subclasses supply the dimension and may narrow the type code; the
 * transfers use one or the other to decide what may enter. Insertions and removals go through the
 * platform table, whose results are summed into the counts returned. Write stores persistent tags
 * instead of pointers, and Read finds the cells again among the objects of a container, which must
 * therefore be filled before Read runs.
 */
#include "KyrCellHashTableOrx.h"

#include <cstdint>
#include <unordered_map>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrCellHashTableOrx, kyrorxPoolTEMP, 10)

namespace {
// The type code of the cells of dimension `dimension` (vertex 0 to volume 3), 0 for another.
unsigned int CellCodeOfDimension(int dimension) {
  switch (dimension) {
    case 0:
      return KyrOrxTopologyImpl::kVertexCode;
    case 1:
      return KyrOrxTopologyImpl::kEdgeCode;
    case 2:
      return KyrOrxTopologyImpl::kFaceCode;
    case 3:
      return KyrOrxTopologyImpl::kVolumeCode;
    default:
      return 0;
  }
}

// The persistent tag of `cell`, 0 for a null or unbound cell.
uint32_t TagOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  // Read skips tag 0, so an unbound cell takes up an entry in the record but does not come back
  // from it.
  return impl ? static_cast<uint32_t>(impl->GetPersistentTag()) : 0u;
}

// The word that names the kind of `cell` in a dump, empty for a kind other than the four cells.
const char* CellWord(const KyrCell* cell) {
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) return "Face";
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) return "Edge";
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode)) return "Vertex";
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVolumeCode)) return "Volume";
  return "";
}
}  // namespace

KyrCellHashTableOrx::KyrCellHashTableOrx(int initialSize) : KyrCellHashTable(initialSize) {}

KyrCellHashTableOrx::KyrCellHashTableOrx(const KyrCellHashTableOrx& other)
    : KyrCellHashTable(other.Size()) {
  for (int i = 0; i < other.Size(); ++i) KyrCellHashTable::Insert(other.Get(i));
}

KyrCellHashTableOrx& KyrCellHashTableOrx::operator=(const KyrCellHashTableOrx& other) {
  // Without this test RemoveAll would empty the source before it is copied.
  if (&other == this) return *this;
  RemoveAll();
  for (int i = 0; i < other.Size(); ++i) KyrCellHashTable::Insert(other.Get(i));
  return *this;
}

KyrCellHashTableOrx::~KyrCellHashTableOrx() = default;

unsigned int KyrCellHashTableOrx::GetType() const { return kCellTypeCode; }

KyrFaceHashTable* KyrCellHashTableOrx::GetAsFaceHT() { return nullptr; }
KyrEdgeHashTable* KyrCellHashTableOrx::GetAsEdgeHT() { return nullptr; }
KyrVertexHashTable* KyrCellHashTableOrx::GetAsVertexHT() { return nullptr; }

int KyrCellHashTableOrx::Pickout(const KyrCellHashTableOrx& other) {
  // One comparison stands for the whole set, so the cells are inserted without a type test of
  // their own.
  if (other.GetDimType() != GetDimType()) return 0;
  int added = 0;
  for (int i = 0; i < other.Size(); ++i) added += KyrCellHashTable::Insert(other.Get(i));
  return added;
}

int KyrCellHashTableOrx::Pickout(const KyrCellHashTable& table) {
  // The code comes from the dimension, not from GetType, which matches cells of any dimension
  // unless a subclass narrows it. With dimension 2 only faces pass; a dimension outside 0 to 3
  // gives code 0 and nothing is inserted.
  const unsigned int code = CellCodeOfDimension(GetDimType());
  int added = 0;
  for (int i = 0; i < table.Size(); ++i) {
    KyrCell* cell = table.Get(i);
    if (cell && code != 0 && cell->IsImplementationOfType(code)) {
      added += KyrCellHashTable::Insert(cell);
    }
  }
  return added;
}

int KyrCellHashTableOrx::Pickout(const KyrListPtrKyrCell& cells) {
  // Here GetType decides, so a set that keeps the base type code takes cells of any dimension from
  // the list.
  const unsigned int code = GetType();
  int added = 0;
  for (KyrCell* cell : cells) {
    if (cell && cell->IsImplementationOfType(code)) added += KyrCellHashTable::Insert(cell);
  }
  return added;
}

int KyrCellHashTableOrx::Remove(const KyrCellHashTableOrx& other) {
  if (other.GetDimType() != GetDimType()) return 0;
  // Removing the set's own cells one by one would change Size() during the walk. The count is
  // taken before the set is emptied, so a set of 5 cells answers 5.
  if (&other == this) {
    const int count = Size();
    RemoveAll();
    return count;
  }
  int removed = 0;
  for (int i = 0; i < other.Size(); ++i) removed += KyrCellHashTable::Remove(other.Get(i));
  return removed;
}

const char* KyrCellHashTableOrx::KindName() const {
  // The cast is needed because the GetAs methods are not const; their results are only tested for
  // null.
  auto* self = const_cast<KyrCellHashTableOrx*>(this);
  if (self->GetAsFaceHT()) return "FaceHashTable";
  if (self->GetAsEdgeHT()) return "EdgeHashTable";
  if (self->GetAsVertexHT()) return "VertexHashTable";
  return "CellHashTable";
}

// One line for the size, one per cell with its kind and persistent tag, then an empty line.
void KyrCellHashTableOrx::Dump(KyrOrxOutput& out, const char* name) const {
  if (name) {
    out << "  " << name << ".Size =" << Size() << "\n";
  } else {
    out << "  " << KindName() << ".Size = " << Size() << "\n";
  }
  for (int i = 0; i < Size(); ++i) {
    const KyrCell* cell = Get(i);
    // A skipped position leaves a gap in the printed indexes, while the size line still counts it.
    if (!cell) continue;
    if (name) {
      out << "  " << name << "[" << i << "] = ";
    } else {
      out << "  Cell[" << i << "] = ";
    }
    out << CellWord(cell) << " tag" << TagOf(cell) << "\n";
  }
  out << "\n";
}

void KyrCellHashTableOrx::Write(KyrOrxStream& stream) const {
  // Read takes the fields in this same order and with these widths, so both methods must change
  // together, along with kStreamVersion.
  stream.WriteShort(kStreamVersion, "");
  stream.WriteShort(static_cast<short>(GetDimType()), "");
  stream.WriteULong(static_cast<uint32_t>(Size()), "");
  for (int i = 0; i < Size(); ++i) stream.WriteULong(TagOf(Get(i)), "");
}

// The record's version and dimension are checked before anything is inserted; the cells are
// found by persistent tag among the objects of the container.
void KyrCellHashTableOrx::Read(KyrOrxStream& stream, KyrOrxContainer* container) {
  if (!container) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The start value -1 differs from version 1, so a read that left it untouched would fail the
  // check below.
  short version = -1;
  stream.ReadShort(version, "");
  if (version != kStreamVersion) {
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  short dimType = -1;
  stream.ReadShort(dimType, "");
  if (dimType != GetDimType()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  uint32_t count = 0;
  stream.ReadULong(count, "");

  // Indexing the container once spares a walk through it for each tag. Objects with tag 0 are left
  // out, and emplace keeps the first object when two share a tag.
  std::unordered_map<int, KyrOrxObject*> byTag;
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    const int tag = object->GetPersistentTag();
    if (tag != 0) byTag.emplace(tag, object);
  }
  // Cells already in the set stay, so the record is added to them. Size() may grow by less than
  // count, since tags can be skipped or name a cell already present.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (tag == 0) continue;
    // The cast undoes the one in TagOf: a tag of -1 is written as 4294967295 and looked up as -1
    // again.
    const auto found = byTag.find(static_cast<int>(tag));
    if (found == byTag.end()) continue;
    KyrOrxObject* object = found->second;
    // This test must come before the static_cast below, which checks nothing itself.
    if (!object->IsATypeOf(kCellTypeCode)) continue;
    KyrCellHashTable::Insert(static_cast<KyrCell*>(object->GetInterface()));
  }
}

void KyrCellHashTableOrx::PutColor(int red, int green, int blue) {
  for (int i = 0; i < Size(); ++i) {
    KyrCell* cell = Get(i);
    // The colour goes to the implementation object, so a cell without one is passed over.
    KyrOrxObject* object = cell ? cell->GetImpl(0) : nullptr;
    if (object) object->PutColor(red, green, blue);
  }
}
