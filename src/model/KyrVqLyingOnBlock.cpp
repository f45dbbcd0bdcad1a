// The readers of the lying-on blocks of model edges and vertices: the engine objects that lie on
// the cell, each read from the record of its kind into a new object that joins the block's
// table; below level 1009 the link sections that follow the records, and the repairs of that
// format.

#include <cstdint>
#include <vector>

#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingOnRecords.h"
#include "KyrSubdStream.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqVertex.h"

namespace {
constexpr short kIntersectionEdgeKind = 676;
constexpr short kConfusedEdgeKind = 677;
constexpr short kIntersectionVertexKind = 666;
constexpr unsigned char kIntersectionEdgeByte = 2;
constexpr unsigned char kConfusedEdgeByte = 1;
constexpr unsigned kPointType = 0x4000002u;
constexpr unsigned kFaceType = 0x8012005u;
constexpr unsigned kLoopType = 0x8112005u;
constexpr unsigned kWireType = 0x8113005u;
constexpr unsigned kPCurveType = 0x3700003u;
constexpr int kUnsetOrder = 5;
constexpr int kUnknownSign = 4;

/// Takes `object`, an occurrence the block made, out of the table and out of whatever it is
/// linked to (its cell, its end vertices, its container), and deletes it; an error of the
/// deletion is flushed, unless it names a member not yet built.
template <class Object>
void ReleaseOccurrence(Object* object, KyrSubdStream& table) {
  table.GetOccurences().Remove(object);
  try {
    object->IsolateAndDelete();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

/// Reads the record of `object`, a new occurrence, with `read`; when the record's reader throws,
/// the occurrence is released before the error goes on.
template <class Object, class Read>
void ReadOrRelease(Object* object, KyrSubdStream& table, Read read) {
  try {
    read(*object, table);
  } catch (...) {
    ReleaseOccurrence(object, table);
    throw;
  }
}

void ReadEdgeRecord(KyrSubdEdge* object, KyrSubdStream& table) {
  if (KyrSubdIntersectionEdge* ie = object->CastToIntersectionEdge())
    ReadOrRelease(ie, table, KyrSubdReadIntersectionEdgeRecord);
  else if (KyrSubdConfusedEdge* ce = object->CastToConfusedEdge())
    ReadOrRelease(ce, table, KyrSubdReadConfusedEdgeRecord);
}

void WriteLostLyingOn() {
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "<*****************************************************************" << "\n";
  err << "<** KyrVqEdge::UnStreamLyingOn ** Exception Catched, But LyingOn is Lost ** " << "\n";
  err << "<*****************************************************************" << "\n";
}
}  // namespace

void KyrVqEdge::UnStreamLyingOn(unsigned int count, KyrOrxStream& stream,
                                unsigned char transaction) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Each record takes more than one byte: a count above the bytes left is damaged data, refused
  // before any object is made.
  if (count > impl->GetNumberOfBytesToRead())
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqEdge::UnStreamLyingOn"));
  KyrVqCellRegisterLyingOnSession(*this, stream);
  if (transaction) KyrVqCellRegisterLyingOnPersistency(*this, stream);

  KyrSubdStream table(stream, static_cast<int>(count), this);
  if (impl->GetLevel() >= kKyrOrxStreamLevelLyingOnLinks) {
    for (unsigned int i = 0; i < count; ++i) {
      short kind = 0;
      impl->ReadShort(kind, "SubdType");
      if (kind == kIntersectionEdgeKind) {
        ReadEdgeRecord(new KyrSubdIntersectionEdge(), table);
      } else if (kind == kConfusedEdgeKind) {
        ReadEdgeRecord(new KyrSubdConfusedEdge(), table);
      } else {
        // No object can take a record of an unknown kind, and the rest of the block cannot be
        // told apart: the reading of the block ends here.
        KyrOrxnull(__FILE__, __LINE__);
        return;
      }
    }
    return;
  }

  // Below level 1009: kind bytes, then the links of the intersection edges in a section of
  // their own.
  if (!GetFactory()) KyrOrxnull(__FILE__, __LINE__);
  std::vector<KyrSubdEdge*> read;
  std::vector<KyrSubdConfusedEdge*> confused;
  for (unsigned int i = 0; i < count; ++i) {
    unsigned char kind = 0;
    impl->ReadUChar(kind, "");
    KyrSubdEdge* object = nullptr;
    if (kind == kIntersectionEdgeByte) {
      object = new KyrSubdIntersectionEdge();
    } else if (kind == kConfusedEdgeByte) {
      auto* ce = new KyrSubdConfusedEdge();
      confused.push_back(ce);
      object = ce;
    } else {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    ReadEdgeRecord(object, table);
    read.push_back(object);
  }
  auto inRead = [&](int32_t index) -> KyrSubdEdge* {
    if (index < 0 || index >= static_cast<int32_t>(read.size()) ||
        !KyrSubdOccurence::IsLive(read[static_cast<std::size_t>(index)])) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    return read[static_cast<std::size_t>(index)];
  };
  int32_t links = 0;
  impl->ReadLong(links, "");
  if (links < 0 || static_cast<uint64_t>(links) > impl->GetNumberOfBytesToRead())
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqEdge::UnStreamLyingOn"));
  for (int32_t t = 0; t < links; ++t) {
    int32_t a = -1, b = -1, c = -1;
    impl->ReadLong(a, "");
    impl->ReadLong(b, "");
    impl->ReadLong(c, "");
    if (a == -1) continue;
    KyrSubdEdge* owner = inRead(a);
    KyrSubdIntersectionEdge* ie = owner ? owner->CastToIntersectionEdge() : nullptr;
    if (!ie) {
      if (owner) KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Partners are two occurrences linked to each other only: a damaged link that names the
    // edge itself or an occurrence linked to another one already goes to the null report, since
    // a link that is not mutual is left dangling when one of the three is deleted.
    if (b != -1) {
      KyrSubdEdge* other = inRead(b);
      KyrSubdIntersectionEdge* partner = other ? other->CastToIntersectionEdge() : nullptr;
      if (partner && (partner == ie || (ie->GetInter() && ie->GetInter() != partner) ||
                      (partner->GetInter() && partner->GetInter() != ie))) {
        partner = nullptr;
      }
      if (partner) {
        ie->SetInter(partner);
        partner->SetInter(ie);
      } else if (other) {
        KyrOrxnull(__FILE__, __LINE__);
      }
    }
    if (c == -1) continue;
    KyrSubdEdge* confusedWith = inRead(c);
    if (confusedWith &&
        (confusedWith == ie || (ie->GetConfusedEdge() && ie->GetConfusedEdge() != confusedWith) ||
         (confusedWith->GetConfusedEdge() && confusedWith->GetConfusedEdge() != ie))) {
      KyrOrxnull(__FILE__, __LINE__);
      confusedWith = nullptr;
    }
    if (KyrSubdEdge* partner = confusedWith) {
      ie->SetConfusedEdge(partner);
      partner->SetConfusedEdge(ie);
      ie->SetLyingOnFlag(partner->IsLyingOn());
      if (ie->GetContainerDimension() == -1) ie->SetContainerDimension(0);
    }
  }

  // An intersection edge left with neither container nor confused partner is lost data.
  for (std::size_t k = read.size(); k-- > 0;) {
    KyrSubdEdge* object = read[k];
    if (object->IsIE() != KyrSubdBooleanTrue || object->HasContainer() ||
        object->GetConfusedEdge())
      continue;
    read.erase(read.begin() + static_cast<std::ptrdiff_t>(k));
    ReleaseOccurrence(object, table);
  }

  // A block that kept only confused edges gets back one intersection edge, for its first
  // confused edge without partner on a p-curve.
  if (confused.empty() || read.size() != confused.size()) return;
  for (KyrSubdConfusedEdge* ce : confused) {
    KyrCurve* curve = ce->GetSupportCurve();
    if (ce->GetConfusedEdge() || !curve || !curve->IsATypeOf(kPCurveType)) continue;
    try {
      if (!GetCurve()) KyrOrxnull(__FILE__, __LINE__);
      KyrSubdBoolean relative = KyrSubdBooleanTrue;
      CalculateOriVsClass(curve, relative);
      const auto orientation =
          relative == KyrSubdBooleanFalse ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      KyrSubdIntersectionEdge* ie =
          CreateIntersectionEdge(nullptr, curve, orientation, kUnsetOrder, kUnknownSign,
                                 kUnknownSign, kUnknownSign, kUnknownSign);
      if (!ie) KyrSubdBlockThrowInternalError();
      ie->SetConfusedEdge(ce);
      ce->SetConfusedEdge(ie);
      ie->SetLyingOnFlag(ce->IsLyingOn());
      if (ie->GetContainerDimension() == -1) ie->SetContainerDimension(0);
      return;
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      WriteLostLyingOn();
      error.Flush();
    }
  }
}

namespace {
// The validation pass of a vertex block below level 1009: the records are read without building
// anything; a KyrError says the block is damaged.
void ValidateOldVertexBlock(KyrOrxStreamImpl& impl, unsigned int count) {
  auto typeOf = [&](uint32_t tag, std::initializer_list<unsigned> types) {
    KyrOrxObject* object = impl.ExtFindObjectFromTag(static_cast<int>(tag));
    bool good = false;
    for (unsigned type : types) good = good || (object && object->IsATypeOf(type));
    if (!good) KyrOrxnull(__FILE__, __LINE__);
  };
  for (unsigned int i = 0; i < count; ++i) {
    uint32_t pointTag = 0;
    impl.ReadULong(pointTag, "");
    typeOf(pointTag, {kPointType});
    unsigned char bytes[6] = {0, 0, 0, 0, 0, 0};
    for (unsigned char& byte : bytes) impl.ReadUChar(byte, "");
    KyrSubdStoredByteToBoolean(bytes[0]);
    for (int k = 1; k <= 4; ++k) KyrSubdStoredByteToSign(bytes[k]);
    uint32_t tag = 0;
    int32_t position = 0;
    switch (bytes[5]) {
      case 0: {
        unsigned char end = 0;
        impl.ReadUChar(end, "");
        if (end != 1 && end != 2) KyrOrxnull(__FILE__, __LINE__);
        impl.ReadULong(tag, "");
        typeOf(tag, {kLoopType, kWireType});
        impl.ReadLong(position, "");
        break;
      }
      case 1:
        impl.ReadULong(tag, "");
        typeOf(tag, {kLoopType, kWireType});
        impl.ReadLong(position, "");
        break;
      case 2:
        impl.ReadULong(tag, "");
        typeOf(tag, {kFaceType});
        break;
      default:
        KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
}

void WriteCorruptedOldVertexBlock(const KyrVqVertex& vertex) {
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "<*****************************************************************" << "\n";
  err << "<** KyrVqVertex::UnStream ** Corrupted LyingOn on oldVersion    **" << "\n";
  err << "<**       Vertex : " << static_cast<unsigned>(vertex.GetTag()) << "\n";
  err << "<**       No Exeption Thrown, But LyingOn is Lost               ** " << "\n";
  err << "<*****************************************************************" << "\n";
}
}  // namespace

void KyrVqVertex::UnStreamLyingOn(unsigned int count, KyrOrxStream& stream,
                                  unsigned char transaction) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (count == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (count > impl->GetNumberOfBytesToRead())
    KYR_THROW(
        KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqVertex::UnStreamLyingOn"));
  KyrVqCellRegisterLyingOnSession(*this, stream);
  if (transaction) KyrVqCellRegisterLyingOnPersistency(*this, stream);

  if (impl->GetLevel() >= kKyrOrxStreamLevelLyingOnLinks) {
    KyrSubdStream table(stream, static_cast<int>(count), this);
    for (unsigned int i = 0; i < count; ++i) {
      short kind = 0;
      impl->ReadShort(kind, "SubdType");
      // Every record of a vertex block is an intersection vertex's: another kind is reported
      // and the record is read all the same.
      if (kind != kIntersectionVertexKind) KyrOrxnull(__FILE__, __LINE__);
      ReadOrRelease(new KyrSubdIntersectionVertex(), table, KyrSubdReadIntersectionVertexRecord);
    }
  } else {
    if (!GetFactory()) KyrOrxnull(__FILE__, __LINE__);
    // The platform keeps no count that would skip it: the block is checked whole first, then
    // read again from the start of the vertex's record, which holds nothing but its linked
    // objects before the block's count.
    try {
      ValidateOldVertexBlock(*impl, count);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      WriteCorruptedOldVertexBlock(*this);
      error.Flush();
      impl->SkipRemainingFieldsToRead();
      return;
    }
    impl->ResetToObjectUnstreaming();
    impl->ReadLinkedObjectsCount(0);
    impl->SkipRemainingLinkedObjectsToRead();
    uint32_t again = 0;
    impl->ReadULong(again, "");
    KyrSubdStream table(stream, static_cast<int>(count), this);
    for (unsigned int i = 0; i < count; ++i)
      ReadOrRelease(new KyrSubdIntersectionVertex(), table, KyrSubdReadIntersectionVertexRecord);
    std::vector<KyrSubdIntersectionVertex*> read;
    for (int i = 0; i < table.GetOccurences().GetCount(); ++i)
      read.push_back(dynamic_cast<KyrSubdIntersectionVertex*>(table.GetOccurences()[i]));
    int32_t pairs = 0;
    impl->ReadLong(pairs, "");
    if (pairs < 0 || static_cast<uint64_t>(pairs) > impl->GetNumberOfBytesToRead())
      KYR_THROW(
          KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqVertex::UnStreamLyingOn"));
    for (int32_t p = 0; p < pairs; ++p) {
      int32_t i = -1, j = -1;
      impl->ReadLong(i, "");
      impl->ReadLong(j, "");
      const auto size = static_cast<int32_t>(read.size());
      if (i < 0 || i >= size || j < 0 || j >= size || !read[i] || !read[j]) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      read[i]->SetInterLink(read[j]);
      read[j]->SetInterLink(read[i]);
    }
  }
  // The limit vertices of confused edges read before this vertex hang on its intersection
  // vertices now.
  KyrVqLyingOnAttrForUnstream::ResolveOnVertex(this);
}
