#include "KyrSubdLyingOnRecords.h"

#include <cstdint>

#include "KyrCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrPoint.h"
#include "KyrVqEdgeDomain.h"
#include "KyrSubdSession.h"
#include "KyrSubdStream.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqLyingOnAttrForUnstream.h"

namespace {

constexpr int kNoCorner = 4;
constexpr unsigned kCurveType = 0x3000002u;
constexpr unsigned kPointType = 0x4000002u;
constexpr unsigned kFaceType = 0x8012005u;
constexpr unsigned kLoopType = 0x8112005u;
constexpr unsigned kWireType = 0x8113005u;

struct Code {
  int value;
  unsigned char byte;
};

template <int N>
unsigned char Encode(const Code (&table)[N], int value) {
  for (const Code& code : table)
    if (code.value == value) return code.byte;
  KyrSubdBlockThrowInternalError(0x20006);
}

template <int N>
int Decode(const Code (&table)[N], unsigned char byte) {
  for (const Code& code : table)
    if (code.byte == byte) return code.value;
  KyrSubdBlockThrowInternalError(0x20006);
}

constexpr Code kBooleanCodes[] = {{-1, 17}, {0, 66}, {1, 51}, {2, 26}};
constexpr Code kCouplingCodes[] = {{-1, 28}, {0, 19}, {1, 11}, {2, 66}};
constexpr Code kOrderCodes[] = {{-1, 7}, {1, 11}, {3, 13}, {5, 17}};
constexpr Code kSignCodes[] = {{0, 6}, {1, 16}, {2, 26}, {3, 36}, {4, 46}, {5, 56}};

/// The tag under which the stream writes `object` (its own tag when the stream does not write
/// it), 0 for none.
uint32_t TagOf(const KyrOrxStreamImpl& impl, const KyrOrxObject* object) {
  if (!object) return 0;
  const int tag = impl.GetStreamTag(object);
  return static_cast<uint32_t>(tag > 0 ? tag : object->GetTag());
}

/// The index of `occurrence` in the block's table, -1 when it is not there.
int32_t IndexOf(const KyrSubdStream& table, const KyrSubdOccurence* occurrence) {
  if (!occurrence) return -1;
  const KyrSubdArrayOccurenceP& objects = table.GetOccurences();
  for (int i = 0; i < objects.GetCount(); ++i)
    if (objects[i] == occurrence) return i;
  return -1;
}

/// Writes the tag of the edge domain of `edge` and the edge's position in it; a missing domain
/// or position is reported and written as 0 and -1.
// The stream of a record about to be read for `occurrence`: the occurrence takes its place in
// the block's table and, from the level with links on, the record's header is opened into
// `mark`. Null (a null report) without a stream.
KyrOrxStreamImpl* OpenRecordToRead(KyrSubdStream& table, KyrSubdOccurence* occurrence,
                                   KyrStreamHeaderMark& mark) {
  KyrOrxStreamImpl* impl = table.GetStream().GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  table.GetOccurences().FindOrAdd(occurrence);
  if (impl->GetLevel() >= kKyrOrxStreamLevelLyingOnLinks) mark = impl->OpenReadStreamHeader(1);
  return impl;
}

void WriteEdgeInDomain(KyrOrxStreamImpl& impl, KyrSubdOccurence* edge) {
  KyrSubdEdge* asEdge = edge ? edge->CastToEdge() : nullptr;
  KyrVqEdgeDomain* domain = asEdge ? asEdge->RetrieveEdgeDomain() : nullptr;
  KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
  const int32_t position = domain && bounding ? domain->GetPosition(bounding) : -1;
  if (!domain || position < 0) KyrOrxnull(__FILE__, __LINE__);
  impl.WriteULong(TagOf(impl, domain), "");
  impl.WriteLong(position, "");
}

// The points and vertices of `cell`'s ends in the order of the record's curve: an unread
// orientation (0) is computed against `curve`; the product with the cell's sense on its edge
// curve must be 1 or -1.
void ReadEndsAlongCurve(KyrVqEdge* cell, KyrCurve* curve, short sense, KyrSubdBoolean& orientation,
                        KyrPointOnEdgeCurve* points[2], KyrVqVertex* vertices[2]) {
  if (orientation == 0) {
    if (!curve) KyrSubdBlockThrowInternalError(0x20006);
    cell->CalculateOriVsClass(curve, orientation);
  }
  const int product = static_cast<int>(orientation) * sense;
  if (product != 1 && product != -1) KyrSubdBlockThrowInternalError(0x20006);
  cell->GetOrientedPoecsAndVertices(orientation, points, vertices);
}

// The model edge of the table a lying-on edge's record is read for, and its edge curve with the
// edge's sense on it; an edge without curve or container is reported.
KyrVqEdge* EdgeOfTable(KyrSubdStream& table, short& sense, KyrEdgeCurve*& edgeCurve) {
  auto* cell = dynamic_cast<KyrVqEdge*>(table.GetCell());
  sense = 0;
  edgeCurve = cell ? cell->GetCurve(&sense) : nullptr;
  if (!cell || !edgeCurve || !cell->GetContainer()) KyrOrxnull(__FILE__, __LINE__);
  return cell;
}

// The support curve a record names by its tag, null (after a report) when the tag names nothing
// or no curve.
KyrCurve* CurveOfTag(const KyrOrxStreamImpl& impl, uint32_t curveTag) {
  KyrOrxObject* curveObject = impl.ExtFindObjectFromTag(static_cast<int>(curveTag));
  KyrCurve* curve = curveObject && curveObject->IsATypeOf(kCurveType)
                        ? dynamic_cast<KyrCurve*>(curveObject)
                        : nullptr;
  if (!curve) KyrOrxnull(__FILE__, __LINE__);
  return curve;
}

// Writes the record's own index in the table, reported when the occurrence has none.
void WriteOwnIndex(KyrOrxStreamImpl& impl, const KyrSubdStream& table,
                   const KyrSubdOccurence* occurrence) {
  const int32_t own = IndexOf(table, occurrence);
  if (own < 0) KyrOrxnull(__FILE__, __LINE__);
  impl.WriteLong(own, "");
}

// Reads the record's own index in the table, reported when it is not the place the occurrence
// took there.
int32_t ReadOwnIndex(KyrOrxStreamImpl& impl, const KyrSubdStream& table,
                     const KyrSubdOccurence* occurrence) {
  int32_t own = -1;
  impl.ReadLong(own, "");
  if (own != IndexOf(table, occurrence)) KyrOrxnull(__FILE__, __LINE__);
  return own;
}

// Reads a link index of the record and answers the partner it names, as `cast` makes it of
// the occurrence: only an index at or below the record's own names one (a later partner links
// back in its own record). A named partner that is past the table's end or not of the kind goes
// to the null report; null is answered then and when none is named.
template <class Cast>
auto ReadLinkedPartner(KyrOrxStreamImpl& impl, KyrSubdArrayOccurenceP& objects, int32_t own,
                       Cast cast) -> decltype(cast(nullptr)) {
  int32_t index = -1;
  impl.ReadLong(index, "");
  if (index < 0 || index > own) return nullptr;
  KyrSubdOccurence* other = index < objects.GetCount() ? objects[index] : nullptr;
  auto* partner = other ? cast(other) : nullptr;
  if (!partner) KyrOrxnull(__FILE__, __LINE__);
  return partner;
}

}  // namespace

unsigned char KyrSubdBooleanToStoredByte(int value) { return Encode(kBooleanCodes, value); }
int KyrSubdStoredByteToBoolean(unsigned char byte) { return Decode(kBooleanCodes, byte); }
unsigned char KyrSubdCouplingToStoredByte(int value) { return Encode(kCouplingCodes, value); }
int KyrSubdStoredByteToCoupling(unsigned char byte) { return Decode(kCouplingCodes, byte); }
unsigned char KyrSubdOrderToStoredByte(int value) { return Encode(kOrderCodes, value); }
int KyrSubdStoredByteToOrder(unsigned char byte) { return Decode(kOrderCodes, byte); }
unsigned char KyrSubdSignToStoredByte(int value) { return Encode(kSignCodes, value); }
int KyrSubdStoredByteToSign(unsigned char byte) { return Decode(kSignCodes, byte); }

void KyrSubdWriteIntersectionEdgeRecord(KyrSubdIntersectionEdge& edge, KyrSubdStream& table) {
  KyrOrxStreamImpl* impl = table.GetStream().GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = impl->GetLevel();
  const bool withLinks = level >= kKyrOrxStreamLevelLyingOnLinks;
  if (withLinks) impl->OpenWriteStreamHeader(1);

  KyrSubdOccurence* container = edge.GetContainer();
  impl->WriteULong(container ? TagOf(*impl, container->GetClass()) : 0, "");
  impl->WriteULong(TagOf(*impl, edge.GetSupportCurve()), "");

  // Every byte is encoded before the first one is written, so that a value outside its table
  // leaves no half-written array behind.
  const unsigned char bytes[7] = {
      KyrSubdBooleanToStoredByte(edge.GetOriVsClass()),
      KyrSubdOrderToStoredByte(edge.GetInitialOrder()),
      KyrSubdSignToStoredByte(edge.GetBeforVsBefor()),
      KyrSubdSignToStoredByte(edge.GetBeforVsAfter()),
      KyrSubdSignToStoredByte(edge.GetAfterVsBefor()),
      KyrSubdSignToStoredByte(edge.GetAfterVsAfter()),
      KyrSubdBooleanToStoredByte(edge.GetMultiConfused())};
  const int byteCount = level >= kKyrOrxStreamLevelMultiConfused ? 7 : 6;
  for (int i = 0; i < byteCount; ++i) impl->WriteUChar(bytes[i], "");
  if (!withLinks) return;

  impl->WriteUChar(KyrSubdCouplingToStoredByte(edge.GetIsCouplingMergedCrv()), "");
  WriteOwnIndex(*impl, table, &edge);
  impl->WriteLong(IndexOf(table, edge.GetInter()), "");
  KyrSubdEdge* confused = edge.GetConfusedEdge();
  const int32_t confusedIndex = IndexOf(table, confused);
  if (confused && confusedIndex < 0 && confused->IsCE() == KyrSubdBooleanTrue)
    KyrOrxnull(__FILE__, __LINE__);
  impl->WriteLong(confusedIndex, "");
  impl->CloseWriteStreamHeader();
}

void KyrSubdWriteIntersectionVertexRecord(KyrSubdIntersectionVertex& vertex,
                                          KyrSubdStream& table) {
  KyrOrxStreamImpl* impl = table.GetStream().GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdOccurence* container = vertex.GetContainer();
  if (!container || !vertex.GetSupportPoint()) KyrOrxnull(__FILE__, __LINE__);
  const int dimension = container ? container->GetDimension() : -1;
  const unsigned char bytes[6] = {
      KyrSubdBooleanToStoredByte(vertex.GetMultiConfused()),
      KyrSubdSignToStoredByte(vertex.GetBeforeBefore()),
      KyrSubdSignToStoredByte(vertex.GetBeforeAfter()),
      KyrSubdSignToStoredByte(vertex.GetAfterBefore()),
      KyrSubdSignToStoredByte(vertex.GetAfterAfter()),
      static_cast<unsigned char>(dimension)};

  const int level = impl->GetLevel();
  const bool withLinks = level >= kKyrOrxStreamLevelLyingOnLinks;
  if (withLinks) impl->OpenWriteStreamHeader(1);
  if (level >= kKyrOrxStreamLevelModelBlocks) impl->WriteShort(vertex.GetLyingOnId(), "");
  impl->WriteULong(TagOf(*impl, vertex.GetSupportPoint()), "");
  for (unsigned char byte : bytes) impl->WriteUChar(byte, "");
  switch (dimension) {
    case 1:
      WriteEdgeInDomain(*impl, container);
      break;
    case 2: {
      KyrVqCell* face = container->GetClass();
      if (!face) KyrOrxnull(__FILE__, __LINE__);
      impl->WriteULong(TagOf(*impl, face), "");
      break;
    }
    case 0: {
      KyrSubdBoundingVertex* end = container->CastToBoundingVertex();
      KyrSubdEdge* edge = end ? end->GetEdge() : nullptr;
      unsigned char which = 0;
      if (edge && edge->GetStart() == end) which = 1;
      else if (edge && edge->GetEnd() == end) which = 2;
      if (which == 0) KyrOrxnull(__FILE__, __LINE__);
      impl->WriteUChar(which, "");
      WriteEdgeInDomain(*impl, edge);
      break;
    }
    default:
      break;
  }
  if (!withLinks) return;
  WriteOwnIndex(*impl, table, &vertex);
  impl->WriteLong(IndexOf(table, vertex.GetInterLink()), "");
  impl->CloseWriteStreamHeader();
}

void KyrSubdReadIntersectionEdgeRecord(KyrSubdIntersectionEdge& edge, KyrSubdStream& table) {
  KyrStreamHeaderMark mark{};
  KyrOrxStreamImpl* impl = OpenRecordToRead(table, &edge, mark);
  if (!impl) return;
  KyrSubdArrayOccurenceP& objects = table.GetOccurences();
  const int level = impl->GetLevel();
  const bool withLinks = level >= kKyrOrxStreamLevelLyingOnLinks;

  uint32_t faceTag = 0;
  uint32_t curveTag = 0;
  impl->ReadULong(faceTag, "");
  impl->ReadULong(curveTag, "");
  unsigned char bytes[7] = {0, 0, 0, 0, 0, 0, 0};
  const int byteCount = level >= kKyrOrxStreamLevelMultiConfused ? 7 : 6;
  for (int i = 0; i < byteCount; ++i) impl->ReadUChar(bytes[i], "");
  unsigned char couplingByte = 0;
  if (withLinks) impl->ReadUChar(couplingByte, "");

  short sense = 0;
  KyrEdgeCurve* edgeCurve = nullptr;
  KyrVqEdge* cell = EdgeOfTable(table, sense, edgeCurve);
  KyrVqFace* face = nullptr;
  if (faceTag != 0) {
    face = dynamic_cast<KyrVqFace*>(impl->ExtFindObjectFromTag(static_cast<int>(faceTag)));
    if (!face) KyrOrxnull(__FILE__, __LINE__);
  }
  KyrCurve* curve = CurveOfTag(*impl, curveTag);

  KyrSubdBoolean orientation = static_cast<KyrSubdBoolean>(KyrSubdStoredByteToBoolean(bytes[0]));
  const int order = KyrSubdStoredByteToOrder(bytes[1]);
  int positions[4];
  for (int i = 0; i < 4; ++i) positions[i] = KyrSubdStoredByteToSign(bytes[2 + i]);
  const int coupling = withLinks ? KyrSubdStoredByteToCoupling(couplingByte) : 0;
  const int multiConfused = byteCount == 7 ? KyrSubdStoredByteToBoolean(bytes[6]) : 0;
  KyrSubdFaceSurface* subdFace = face ? face->GetSubdFace() : nullptr;
  if (face && !subdFace) KyrOrxnull(__FILE__, __LINE__);

  if (cell && edgeCurve) {
    KyrPointOnEdgeCurve* points[2];
    KyrVqVertex* vertices[2];
    ReadEndsAlongCurve(cell, curve, sense, orientation, points, vertices);
    edge.LinkStart(new KyrSubdBoundingVertex(points[0]));
    edge.LinkEnd(new KyrSubdBoundingVertex(points[1]));
    if (curve) edge.SetSupportCurve(curve);
    edge.SetOriVsClass(orientation);
    edge.SetPositions(positions[0], positions[1], positions[2], positions[3]);
    if (order != KyrSubdIntersectionEdge::kOrderUnset) edge.SetInitialOrder(order);
    if (withLinks) edge.SetIsCouplingMergedCrv(static_cast<KyrSubdBoolean>(coupling));
    cell->LinkOccurence(&edge);
    for (int i = 0; i < 2; ++i) {
      if (vertices[i]) {
        vertices[i]->LinkOccurence(i == 0 ? static_cast<KyrSubdOccurence*>(edge.GetStart())
                                          : static_cast<KyrSubdOccurence*>(edge.GetEnd()));
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
    }
    if (subdFace) {
      edge.SetContainerAndDimension(subdFace, 1);
      edge.SetLyingOn(KyrSubdBooleanTrue);
    }
  }
  if (!withLinks) return;

  const int32_t own = ReadOwnIndex(*impl, table, &edge);
  if (KyrSubdIntersectionEdge* partner = ReadLinkedPartner(
          *impl, objects, own, [](KyrSubdOccurence* o) { return o->CastToIntersectionEdge(); })) {
    edge.SetInter(partner);
    partner->SetInter(&edge);
  }
  if (KyrSubdEdge* partner = ReadLinkedPartner(
          *impl, objects, own, [](KyrSubdOccurence* o) { return o->CastToEdge(); })) {
    edge.SetConfusedEdge(partner);
    partner->SetConfusedEdge(&edge);
    if (partner->IsCE() == KyrSubdBooleanTrue) {
      edge.SetLyingOnFlag(partner->IsLyingOn());
      edge.SetContainerDimension(0);
    }
  }
  impl->CloseReadStreamHeader(mark);
  // No platform object of this stream decides whether stored multi-confused states are taken;
  // this reader takes them.
  if (byteCount == 7) edge.SetMultiConfused(static_cast<KyrSubdBoolean>(multiConfused));
}

namespace {

/// The Vq edge domain (a loop or a wire) of `tag`, null after a report when it names nothing or
/// another kind of object.
KyrVqEdgeDomain* EdgeDomainOfTag(const KyrOrxStreamImpl& impl, uint32_t tag) {
  KyrOrxObject* object = impl.ExtFindObjectFromTag(static_cast<int>(tag));
  KyrVqEdgeDomain* domain = nullptr;
  if (object && (object->IsATypeOf(kLoopType) || object->IsATypeOf(kWireType)))
    domain = dynamic_cast<KyrVqEdgeDomain*>(object);
  if (!domain) KyrOrxnull(__FILE__, __LINE__);
  return domain;
}

/// The bounding edge at `position` in `domain` once the domain's own record is read, else null.
KyrSubdBoundingEdge* EdgeOfReadDomain(const KyrOrxStreamImpl& impl, KyrVqEdgeDomain* domain,
                                      int32_t position) {
  if (!domain || impl.GetObjectState(domain) < KyrOrxStreamImpl::kStateRead) return nullptr;
  return domain->RetrieveEdge(position);
}

}  // namespace

void KyrSubdReadIntersectionVertexRecord(KyrSubdIntersectionVertex& vertex,
                                         KyrSubdStream& table) {
  KyrStreamHeaderMark mark{};
  KyrOrxStreamImpl* impl = OpenRecordToRead(table, &vertex, mark);
  if (!impl) return;
  KyrSubdArrayOccurenceP& objects = table.GetOccurences();
  const int level = impl->GetLevel();
  const bool withLinks = level >= kKyrOrxStreamLevelLyingOnLinks;
  if (level >= kKyrOrxStreamLevelModelBlocks) {
    short id = 0;
    impl->ReadShort(id, "");
    vertex.SetLyingOnId(id);
  }
  auto* cell = dynamic_cast<KyrVqVertex*>(table.GetCell());
  if (!cell || !cell->GetContainer()) KyrOrxnull(__FILE__, __LINE__);
  uint32_t pointTag = 0;
  impl->ReadULong(pointTag, "");
  unsigned char bytes[6] = {0, 0, 0, 0, 0, 0};
  for (unsigned char& byte : bytes) impl->ReadUChar(byte, "");
  KyrOrxObject* pointObject = impl->ExtFindObjectFromTag(static_cast<int>(pointTag));
  auto* point = pointObject && pointObject->IsATypeOf(kPointType)
                    ? dynamic_cast<KyrPoint*>(pointObject)
                    : nullptr;
  if (point) vertex.SetSupportPoint(point);
  else KyrOrxnull(__FILE__, __LINE__);
  const int multiConfused = KyrSubdStoredByteToBoolean(bytes[0]);
  int positions[4];
  for (int i = 0; i < 4; ++i) positions[i] = KyrSubdStoredByteToSign(bytes[1 + i]);
  const int dimension = bytes[5];

  KyrSubdOccurence* container = nullptr;
  KyrVqEdgeDomain* parkOn = nullptr;
  KyrVqEdgeDomain* domainRead = nullptr;
  int32_t position = -1;
  int selector = 0;
  switch (dimension) {
    case 1: {
      uint32_t domainTag = 0;
      impl->ReadULong(domainTag, "");
      impl->ReadLong(position, "");
      KyrVqEdgeDomain* domain = EdgeDomainOfTag(*impl, domainTag);
      container = EdgeOfReadDomain(*impl, domain, position);
      if (container) domainRead = domain;
      else parkOn = domain;
      break;
    }
    case 2: {
      uint32_t faceTag = 0;
      impl->ReadULong(faceTag, "");
      KyrOrxObject* object = impl->ExtFindObjectFromTag(static_cast<int>(faceTag));
      auto* face = object && object->IsATypeOf(kFaceType) ? dynamic_cast<KyrVqFace*>(object)
                                                          : nullptr;
      container = face ? face->GetSubdFace() : nullptr;
      if (!container) KyrOrxnull(__FILE__, __LINE__);
      break;
    }
    case 0: {
      unsigned char end = 0;
      uint32_t domainTag = 0;
      impl->ReadUChar(end, "");
      impl->ReadULong(domainTag, "");
      impl->ReadLong(position, "");
      if (end != 1 && end != 2) KyrOrxnull(__FILE__, __LINE__);
      selector = end;
      KyrVqEdgeDomain* domain = EdgeDomainOfTag(*impl, domainTag);
      const bool read = domain && impl->GetObjectState(domain) >= KyrOrxStreamImpl::kStateRead;
      KyrSubdBoundingEdge* edge = EdgeOfReadDomain(*impl, domain, position);
      if (read && !edge) KyrOrxnull(__FILE__, __LINE__);
      if (edge && (end == 1 || end == 2)) container = end == 1 ? edge->GetStart() : edge->GetEnd();
      if (container) domainRead = domain;
      if (!read) parkOn = domain;
      break;
    }
    default:
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  vertex.SetPositions(positions[0], positions[1], positions[2], positions[3]);
  vertex.SetMultiConfused(static_cast<KyrSubdBoolean>(multiConfused));
  if (cell) {
    // From 1013 the vertex keeps the identifier it was written with, by which the records of
    // confusion limits name it: the model vertex's linking numbers a vertex it newly keeps past
    // those it holds, which would change an identifier read out of order or clashing.
    const int16_t id = vertex.GetLyingOnId();
    cell->LinkOccurence(&vertex);
    if (level >= kKyrOrxStreamLevelModelBlocks) vertex.SetLyingOnId(id);
  }
  if (container) {
    // On an edge or an edge's end, the edge that carries the vertex must have its curve: the
    // container itself, or the edge of the end vertex it is.
    if (dimension != 2) {
      KyrSubdEdge* carrier = container->CastToEdge();
      if (!carrier) {
        KyrSubdBoundingVertex* end = container->CastToBoundingVertex();
        carrier = end ? end->GetEdge() : nullptr;
      }
      if (!carrier || !carrier->RetrieveCurve()) KyrOrxnull(__FILE__, __LINE__);
      else vertex.SetLyingCurve(carrier->RetrieveCurve());
    }
    vertex.SetContainerAndDimension(container, container->GetDimension());
    vertex.SetLyingOn(KyrSubdBooleanTrue);
    // On an edge or an edge's end the vertex lies on that edge's domain, which it keeps with
    // the edge's position and the end, as a vertex restored after parking does.
    if (dimension != 2) vertex.SetLyingOnDomainPositionAndSide(domainRead, position, selector);
  } else if (parkOn) {
    vertex.SetLyingOnDomainPositionAndSide(parkOn, position, selector);
  }
  // The record is read whole before the vertex waits on the domain.
  const bool park = !container && parkOn;
  if (!withLinks) {
    if (park) KyrVqLyingOnAttrForUnstream::GetOrCreate(parkOn)->AddPendingIntersectionVertex(&vertex);
    return;
  }

  const int32_t own = ReadOwnIndex(*impl, table, &vertex);
  if (auto* partner = ReadLinkedPartner(*impl, objects, own, [](KyrSubdOccurence* o) {
        return dynamic_cast<KyrSubdIntersectionVertex*>(o);
      })) {
    vertex.SetInterLink(partner);
    partner->SetInterLink(&vertex);
  }
  impl->CloseReadStreamHeader(mark);
  if (park) KyrVqLyingOnAttrForUnstream::GetOrCreate(parkOn)->AddPendingIntersectionVertex(&vertex);
}

namespace {

/// One end of a confused edge's record: where its limit vertex hangs.
void WriteLimitVertex(KyrOrxStreamImpl& impl, int level, KyrSubdBoundingVertex* end) {
  auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(end);
  if (!limit) KyrOrxnull(__FILE__, __LINE__);
  KyrSubdIntersectionVertex* owner = limit ? limit->GetLimit() : nullptr;
  auto* vertex = owner ? dynamic_cast<KyrVqVertex*>(owner->GetClass()) : nullptr;
  // Encoded first: a side outside its table writes nothing of this end.
  const unsigned char side = KyrSubdPositionToStoredByte(limit ? limit->GetSide() : 5);
  const unsigned char corner =
      KyrSubdPositionToStoredByte(owner ? owner->FindConfusionLimitCorner(limit) : kNoCorner);
  impl.WriteULong(TagOf(impl, vertex), "");
  if (level < kKyrOrxStreamLevelModelBlocks)
    impl.WriteLong(vertex ? vertex->GetIVNumber(owner) : -1, "");
  else
    impl.WriteShort(vertex ? vertex->GetIVLyingOnId(owner) : 0, "");
  impl.WriteUChar(side, "");
  if (level >= kKyrOrxStreamLevelConfusionCorners) impl.WriteUChar(corner, "");
}

}  // namespace

void KyrSubdWriteConfusedEdgeRecord(KyrSubdConfusedEdge& edge, KyrSubdStream& table) {
  KyrOrxStreamImpl* impl = table.GetStream().GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = impl->GetLevel();
  const bool withLinks = level >= kKyrOrxStreamLevelLyingOnLinks;
  KyrSubdOccurence* container = edge.GetContainer();
  KyrSubdEdge* carrier = container ? container->CastToEdge() : nullptr;
  if (!carrier || !edge.GetSupportCurve()) KyrOrxnull(__FILE__, __LINE__);
  const unsigned char orientation = KyrSubdBooleanToStoredByte(edge.GetOriVsClass());
  const unsigned char multiConfused =
      KyrSubdBooleanToStoredByte(carrier ? carrier->GetMultiConfused() : KyrSubdBooleanFalse);

  if (withLinks) impl->OpenWriteStreamHeader(1);
  WriteEdgeInDomain(*impl, container);
  impl->WriteULong(TagOf(*impl, edge.GetSupportCurve()), "");
  impl->WriteUChar(orientation, "");
  if (level >= kKyrOrxStreamLevelMultiConfused) impl->WriteUChar(multiConfused, "");
  WriteLimitVertex(*impl, level, edge.GetStart());
  WriteLimitVertex(*impl, level, edge.GetEnd());
  if (!withLinks) return;
  WriteOwnIndex(*impl, table, &edge);
  KyrSubdEdge* partner = edge.GetConfusedEdge();
  const int32_t partnerIndex = IndexOf(table, partner);
  if (partner && partnerIndex < 0 && partner->IsIE() == KyrSubdBooleanTrue)
    KyrOrxnull(__FILE__, __LINE__);
  impl->WriteLong(partnerIndex, "");
  impl->CloseWriteStreamHeader();
}

namespace {

/// Hangs the limit vertex `limit` of side `side` on `owner` at `corner` (4: the corner follows
/// from the side; 5: no corner).
void AttachLimit(KyrSubdConfusionLimitVertex* limit, int side, int corner,
                 KyrSubdIntersectionVertex* owner) {
  if (corner == kNoCorner) {
    if (side >= 0 && side <= 3) {
      // A limit vertex that held the corner gives it up but keeps its owner.
      KyrSubdConfusionLimitVertex* former = owner->GetConfusionLimit(side);
      if (former && former != limit && former != KyrSubdSession::GetUnsetCLV()) {
        owner->UnlinkConfusionLimit(side);
        former->SetLimit(owner);
      }
      owner->SetConfusionLimit(side, limit);
    } else {
      limit->SetLimit(owner);
      limit->SetSide(side);
    }
    return;
  }
  switch (side) {
    case 0:
      limit->SetStartSide(KyrSubdBooleanTrue);
      break;
    case 1:
      limit->SetStartSide(KyrSubdBooleanFalse);
      break;
    case 2:
      limit->SetEndSide(KyrSubdBooleanFalse);
      break;
    case 3:
      limit->SetEndSide(KyrSubdBooleanTrue);
      break;
    default:
      KyrSubdBlockThrowInternalError(0x20006);
  }
  if (corner <= 3) owner->SetConfusionLimit(corner, limit);
  else limit->SetLimit(owner);
}

/// A limit vertex that waits for its model vertex's record.
struct WaitingLimit {
  KyrVqVertex* vertex = nullptr;
  int32_t number = -1;
  unsigned char side = 0;
  unsigned char corner = 0;
};

/// Reads one end of a confused edge's record and hangs its limit vertex where it says; true when
/// the limit vertex has to wait for its model vertex's record (below level 1013), which
/// `waiting` then names.
bool ReadLimitVertex(KyrOrxStreamImpl& impl, int level, KyrSubdConfusionLimitVertex* limit,
                     WaitingLimit& waiting) {
  uint32_t tag = 0;
  int32_t number = -1;
  short id = 0;
  unsigned char sideByte = 0;
  unsigned char cornerByte = kNoCorner + 1;
  impl.ReadULong(tag, "");
  if (level < kKyrOrxStreamLevelModelBlocks)
    impl.ReadLong(number, "");
  else impl.ReadShort(id, "");
  impl.ReadUChar(sideByte, "");
  if (level >= kKyrOrxStreamLevelConfusionCorners) impl.ReadUChar(cornerByte, "");
  const int side = KyrSubdStoredByteToPosition(sideByte);
  const int corner = KyrSubdStoredByteToPosition(cornerByte);
  auto* vertex = tag ? dynamic_cast<KyrVqVertex*>(impl.ExtFindObjectFromTag(static_cast<int>(tag)))
                     : nullptr;
  if (!vertex || !limit) return false;
  if (impl.GetObjectState(vertex) != KyrOrxStreamImpl::kStateRead) {
    if (level >= kKyrOrxStreamLevelModelBlocks) KyrSubdBlockThrowInternalError(0x20006);
    waiting = {vertex, number, sideByte, cornerByte};
    return true;
  }
  KyrSubdIntersectionVertex* owner =
      level < kKyrOrxStreamLevelModelBlocks ? vertex->GetIV(number) : vertex->GetIVByLyingOnId(id);
  if (owner) AttachLimit(limit, side, corner, owner);
  return false;
}

}  // namespace

void KyrSubdReadConfusedEdgeRecord(KyrSubdConfusedEdge& edge, KyrSubdStream& table) {
  KyrStreamHeaderMark mark{};
  KyrOrxStreamImpl* impl = OpenRecordToRead(table, &edge, mark);
  if (!impl) return;
  KyrSubdArrayOccurenceP& objects = table.GetOccurences();
  const int level = impl->GetLevel();
  const bool withLinks = level >= kKyrOrxStreamLevelLyingOnLinks;

  uint32_t domainTag = 0;
  int32_t position = -1;
  uint32_t curveTag = 0;
  unsigned char orientationByte = 0;
  unsigned char multiConfusedByte = 0;
  impl->ReadULong(domainTag, "");
  impl->ReadLong(position, "");
  impl->ReadULong(curveTag, "");
  impl->ReadUChar(orientationByte, "");
  const bool withMultiConfused = level >= kKyrOrxStreamLevelMultiConfused;
  if (withMultiConfused) impl->ReadUChar(multiConfusedByte, "");

  short sense = 0;
  KyrEdgeCurve* edgeCurve = nullptr;
  KyrVqEdge* cell = EdgeOfTable(table, sense, edgeCurve);
  KyrVqEdgeDomain* domain = EdgeDomainOfTag(*impl, domainTag);
  KyrCurve* curve = CurveOfTag(*impl, curveTag);
  KyrSubdBoolean orientation =
      static_cast<KyrSubdBoolean>(KyrSubdStoredByteToBoolean(orientationByte));
  const int multiConfused = withMultiConfused ? KyrSubdStoredByteToBoolean(multiConfusedByte) : 0;
  KyrSubdBoundingEdge* container = EdgeOfReadDomain(*impl, domain, position);

  KyrSubdConfusionLimitVertex* limits[2] = {nullptr, nullptr};
  if (cell && edgeCurve) {
    KyrPointOnEdgeCurve* points[2];
    KyrVqVertex* vertices[2];
    ReadEndsAlongCurve(cell, curve, sense, orientation, points, vertices);
    edge.SetOriVsClass(orientation);
    if (curve) edge.SetSupportCurve(curve);
    limits[0] = new KyrSubdConfusionLimitVertex(points[0]);
    limits[1] = new KyrSubdConfusionLimitVertex(points[1]);
    edge.LinkStart(limits[0]);
    edge.LinkEnd(limits[1]);
    cell->LinkOccurence(&edge);
    if (container) {
      edge.SetContainer(container);
      edge.SetLyingOn(KyrSubdBooleanTrue);
    } else if (domain) {
      edge.SetLyingOnDomainAndPosition(domain, position);
    }
  }
  const bool parkEdge = cell && edgeCurve && !container && domain;
  WaitingLimit waiting[2];
  const bool parkStart = ReadLimitVertex(*impl, level, limits[0], waiting[0]);
  const bool parkEnd = ReadLimitVertex(*impl, level, limits[1], waiting[1]);

  if (withLinks) {
    const int32_t own = ReadOwnIndex(*impl, table, &edge);
    if (KyrSubdEdge* partner = ReadLinkedPartner(
            *impl, objects, own, [](KyrSubdOccurence* o) { return o->CastToEdge(); })) {
      edge.SetConfusedEdge(partner);
      partner->SetConfusedEdge(&edge);
      KyrSubdIntersectionEdge* ie = partner->CastToIntersectionEdge();
      if (container && ie) {
        ie->SetLyingOnFlag(edge.IsLyingOn());
        ie->SetContainerDimension(0);
      }
    }
    impl->CloseReadStreamHeader(mark);
  }
  // As for the intersection edge: this reader takes the stored multi-confused state.
  if (withMultiConfused) edge.SetMultiConfused(static_cast<KyrSubdBoolean>(multiConfused));
  // The record is read whole before what has to wait for a later record waits.
  if (parkEdge) KyrVqLyingOnAttrForUnstream::GetOrCreate(domain)->AddPendingConfusedEdge(&edge);
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? parkStart : parkEnd)) continue;
    KyrVqLyingOnAttrForUnstream* attr = KyrVqLyingOnAttrForUnstream::GetOrCreate(waiting[i].vertex);
    attr->SetVertex(waiting[i].vertex);
    attr->AddPendingLimitVertex(limits[i], waiting[i].number, waiting[i].side, waiting[i].corner);
  }
}

void KyrSubdAttachConfusionLimitFromBytes(KyrSubdConfusionLimitVertex* limit,
                                          unsigned char sideByte, unsigned char cornerByte,
                                          KyrSubdIntersectionVertex* owner) {
  const int side = KyrSubdStoredByteToPosition(sideByte);
  const int corner = KyrSubdStoredByteToPosition(cornerByte);
  if (limit && owner) AttachLimit(limit, side, corner, owner);
}

// ---- The occurrences' own entries to their records -------------------------------------------

void KyrSubdIntersectionEdge::Stream(KyrSubdStream& table) {
  KyrSubdWriteIntersectionEdgeRecord(*this, table);
}

void KyrSubdIntersectionEdge::UnStream(KyrSubdStream& table) {
  KyrSubdReadIntersectionEdgeRecord(*this, table);
}

void KyrSubdIntersectionVertex::Stream(KyrSubdStream& table) {
  KyrSubdWriteIntersectionVertexRecord(*this, table);
}

void KyrSubdIntersectionVertex::UnStream(KyrSubdStream& table) {
  KyrSubdReadIntersectionVertexRecord(*this, table);
}

void KyrSubdConfusedEdge::Stream(KyrSubdStream& table) {
  KyrSubdWriteConfusedEdgeRecord(*this, table);
}

void KyrSubdConfusedEdge::UnStream(KyrSubdStream& table) {
  KyrSubdReadConfusedEdgeRecord(*this, table);
}
