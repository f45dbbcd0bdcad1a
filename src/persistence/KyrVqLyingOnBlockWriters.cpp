// The lying-on blocks of edges and vertices as they are written: inside the cell's record up to
// level 1012, in the model-level block from 1013 (through the tagged form of the block).

#include <cstdint>
#include <vector>

#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingOnRecords.h"
#include "KyrSubdStream.h"
#include "KyrVqEdge.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned char kIntersectionEdgeByte = 2;
constexpr unsigned char kConfusedEdgeByte = 1;
constexpr short kIntersectionVertexKind = 666;

int32_t IndexOf(const KyrSubdStream& table, const KyrSubdOccurence* occurrence) {
  if (!occurrence) return -1;
  const KyrSubdArrayOccurenceP& objects = table.GetOccurences();
  for (int i = 0; i < objects.GetCount(); ++i)
    if (objects[i] == occurrence) return i;
  return -1;
}

void WriteRecord(KyrSubdEdge* object, KyrSubdStream& table) {
  if (KyrSubdIntersectionEdge* ie = object->CastToIntersectionEdge()) {
    KyrSubdWriteIntersectionEdgeRecord(*ie, table);
  } else if (KyrSubdConfusedEdge* ce = object->CastToConfusedEdge()) {
    KyrSubdWriteConfusedEdgeRecord(*ce, table);
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
}

// The link section of an edge block below level 1009: an intersection edge is written when its
// confused partner is in the block ("confused") or its intersection partner is in the block at
// an index not below its own ("intersection"); one whose intersection partner stands before it
// is written by that partner's triple, which must carry the mark.
void WriteEdgeLinkSection(KyrOrxStreamImpl& impl, const KyrSubdArrayMemEdgeP& list,
                          const KyrSubdStream& table) {
  struct Triple {
    int32_t i, j1, j2;
    bool confused, intersection;
  };
  std::vector<Triple> triples(static_cast<std::size_t>(list.GetCount()),
                              Triple{-1, -1, -1, false, false});
  int32_t count = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdIntersectionEdge* ie = list[i] ? list[i]->CastToIntersectionEdge() : nullptr;
    if (!ie) continue;
    Triple& t = triples[static_cast<std::size_t>(i)];
    t.i = i;
    t.j1 = IndexOf(table, ie->GetInter());
    t.j2 = IndexOf(table, ie->GetConfusedEdge());
    t.confused = t.j2 != -1;
    if (t.j1 != -1 && t.j1 >= i) t.intersection = true;
    if (t.j1 != -1 && t.j1 < i && !triples[static_cast<std::size_t>(t.j1)].intersection)
      KyrOrxnull(__FILE__, __LINE__);
    if (t.confused || t.intersection) ++count;
  }
  impl.WriteLong(count, "");
  for (const Triple& t : triples) {
    if (!t.confused && !t.intersection) continue;
    impl.WriteLong(t.i, "");
    impl.WriteLong(t.j1, "");
    impl.WriteLong(t.j2, "");
  }
}

// The link section of a vertex block below level 1009: each pair of inter-linked vertices once,
// at its lower index (a vertex linked with itself gives i = i).
void WriteVertexLinkSection(KyrOrxStreamImpl& impl, const KyrSubdArrayIntersectionVertexP& list,
                            const KyrSubdStream& table) {
  enum Mark { kNone, kFirst, kSecond };
  std::vector<Mark> marks(static_cast<std::size_t>(list.GetCount()), kNone);
  std::vector<int32_t> partners(static_cast<std::size_t>(list.GetCount()), -1);
  int32_t count = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = list[i];
    const int32_t j = iv ? IndexOf(table, iv->GetInterLink()) : -1;
    Mark& mark = marks[static_cast<std::size_t>(i)];
    partners[static_cast<std::size_t>(i)] = j;
    if (j < 0) {
      if (mark != kNone) KyrOrxnull(__FILE__, __LINE__);
    } else if (j > i) {
      if (mark != kNone || marks[static_cast<std::size_t>(j)] != kNone)
        KyrOrxnull(__FILE__, __LINE__);
      mark = kFirst;
      marks[static_cast<std::size_t>(j)] = kSecond;
      ++count;
    } else if (j == i) {
      if (mark != kNone) KyrOrxnull(__FILE__, __LINE__);
      mark = kFirst;
      ++count;
    } else if (mark != kSecond || marks[static_cast<std::size_t>(j)] != kFirst) {
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
  impl.WriteLong(count, "");
  for (int i = 0; i < list.GetCount(); ++i) {
    if (marks[static_cast<std::size_t>(i)] != kFirst) continue;
    const int32_t j = partners[static_cast<std::size_t>(i)];
    if (j < i) KyrOrxnull(__FILE__, __LINE__);
    impl.WriteLong(i, "");
    impl.WriteLong(j, "");
  }
}

// The frame of the lying-on block that `cell` writes of its objects `list`: the cell registers
// as a holder of lying-on data, then each object is written by `writeObject` (given whether the
// kinds of level 1009 are written) and, below level 1009, the link section by `writeLinks`. An
// empty list is an impossible null; a null element raises the engine internal error 0x2000d.
template <class Cell, class List, class WriteObject, class WriteLinks>
void StreamLyingOnBlock(Cell& cell, const List& list, KyrOrxStream& stream, WriteObject writeObject,
                        WriteLinks writeLinks) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (list.GetCount() == 0) KyrOrxnull(__FILE__, __LINE__);
  KyrVqCellRegisterLyingOnSession(cell, stream);
  KyrSubdStream table(stream, list, &cell);
  const bool withKinds = impl->GetLevel() >= kKyrOrxStreamLevelLyingOnLinks;
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* object = list[i];
    if (!object) KyrSubdBlockThrowInternalError();
    writeObject(*impl, object, table, withKinds);
  }
  if (!withKinds) writeLinks(*impl, list, table);
}
}  // namespace

void KyrVqCellRegisterLyingOnSession(KyrVqCell& cell, KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  impl->RegisterModelBlockCell(KyrOrxStreamImpl::kModelBlockLyingOn, &cell);
}

void KyrVqCellRegisterLyingOnPersistency(KyrVqCell& cell, KyrOrxStream& stream) {
  KyrVqCellRegisterLyingOnSession(cell, stream);
}

void KyrVqEdgeStreamLyingOn(KyrVqEdge& edge, const KyrSubdArrayMemEdgeP& list,
                            KyrOrxStream& stream) {
  StreamLyingOnBlock(
      edge, list, stream,
      [](KyrOrxStreamImpl& impl, KyrSubdEdge* object, KyrSubdStream& table, bool withKinds) {
        if (withKinds) {
          impl.WriteShort(static_cast<short>(object->GetOrxSubdType()), "SubdType");
        } else if (object->IsIE() == KyrSubdBooleanTrue) {
          impl.WriteUChar(kIntersectionEdgeByte, "");
        } else if (object->IsCE() == KyrSubdBooleanTrue) {
          impl.WriteUChar(kConfusedEdgeByte, "");
        } else {
          KyrOrxnull(__FILE__, __LINE__);
        }
        WriteRecord(object, table);
      },
      WriteEdgeLinkSection);
}

void KyrVqVertexStreamLyingOn(KyrVqVertex& vertex, const KyrSubdArrayIntersectionVertexP& list,
                              KyrOrxStream& stream) {
  StreamLyingOnBlock(
      vertex, list, stream,
      [](KyrOrxStreamImpl& impl, KyrSubdIntersectionVertex* iv, KyrSubdStream& table,
         bool withKinds) {
        if (withKinds) impl.WriteShort(kIntersectionVertexKind, "SubdType");
        KyrSubdWriteIntersectionVertexRecord(*iv, table);
      },
      WriteVertexLinkSection);
}
