// The model-level blocks of the stream (level 1013 and above): the cells whose records registered
// lying-on or sharpness data get their data written once, after every record of their factory
// block, and read back once every record of the block is read. The stream hands the registered
// cells to StreamModelLevelBlock and the sections it finds to UnStreamModelLevelBlock.

#include "KyrOrxTopoVqMODEL_Streams.h"

#include <cstdint>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxEventStreamSizeObject.h"
#include "KyrOrxEventTopologyCompletion.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxIncrementalStreamLocalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamHistoricalTags.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRootSharedDataOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrVqEdge.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"
#include "KyrVq_MEMORY.h"

namespace {
// Flags of a cell's dynamic object: its lying-on data, its sharpness data already read.
constexpr unsigned kLyingOnAlreadyRead = 0x8000;
constexpr unsigned kSharpnessAlreadyRead = 0x4000;

bool IsEdge(const KyrOrxObject* object) {
  return object->IsATypeOf(KyrOrxTopoVqMODEL::kEdgeCellType) != 0;
}
bool IsVertex(const KyrOrxObject* object) {
  return object->IsATypeOf(KyrOrxTopoVqMODEL::kVertexCellType) != 0;
}

/// The subscriber of `factory` to the stream-size events, null when it has none.
KyrBaseUnknown* StreamSizeSubscriberOf(const KyrOrxContainer* factory) {
  return factory ? KyrOrxEventTopologyCompletion::isSubscribedOn(
                       factory, KyrOrxEventStreamSizeObject::kStreamSizeEvent)
                 : nullptr;
}

/// The tag under which the stream writes `cell` (its own tag when the stream does not write it).
uint32_t StreamTagOf(const KyrOrxStreamImpl& impl, const KyrOrxObject* cell) {
  const int tag = impl.GetStreamTag(cell);
  return static_cast<uint32_t>(tag > 0 ? tag : cell->GetTag());
}

/// The object a model-level block names by `tag`: the stream's object of that tag, else the
/// root container's.
KyrOrxObject* ObjectOfTag(const KyrOrxStreamImpl& impl, KyrOrxContainer* root, uint32_t tag) {
  if (tag == 0) return nullptr;
  if (KyrOrxObject* object = impl.ExtFindObjectFromTag(static_cast<int>(tag))) return object;
  return root ? root->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
}

/// The local data of an incremental save that `impl` reads; a missing one is reported.
KyrOrxIncrementalStreamLocalData* LocalDataOf(const KyrOrxStreamImpl& impl) {
  KyrOrxIncrementalStreamLocalData* local = KyrOrxIncrementalStreamLocalData::Of(&impl);
  if (!local) KyrOrxnull(__FILE__, __LINE__);
  return local;
}

bool CarriesFlag(const KyrOrxObject* object, unsigned flag) {
  const KyrOrxDynObject* dyn = object->GetDynObject();
  return dyn && (dyn->GetFlags() & flag) != 0;
}

/// The registered cells in writing order, the vertices first, then the edges, each group in the
/// table's order. Anything else is reported and left out; so is a count that does not add up.
std::vector<KyrOrxObject*> VerticesThenEdges(const KyrOrxObjectHashTable& cells) {
  std::vector<KyrOrxObject*> vertices;
  std::vector<KyrOrxObject*> edges;
  for (int i = 0; i < cells.Size(); ++i) {
    KyrOrxObject* cell = cells.Get(i);
    if (IsEdge(cell)) {
      edges.push_back(cell);
    } else if (IsVertex(cell)) {
      vertices.push_back(cell);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
  vertices.insert(vertices.end(), edges.begin(), edges.end());
  if (static_cast<int>(vertices.size()) != cells.Size()) KyrOrxnull(__FILE__, __LINE__);
  return vertices;
}

/// The registered cells `cells` in the order of the historical tag list `tags`: the object of
/// each tag in `root`. A tag that names nothing is reported. Empty (after a report) when the list
/// does not name every registered cell once: the writer then keeps its own order, so that no
/// registered cell's data is left out.
std::vector<KyrOrxObject*> InHistoricalOrder(KyrOrxContainer* root,
                                             const std::vector<uint32_t>& tags,
                                             const KyrOrxObjectHashTable& cells) {
  std::vector<KyrOrxObject*> ordered;
  ordered.reserve(tags.size());
  KyrOrxObjectHashTable named(static_cast<int>(tags.size()));
  for (uint32_t tag : tags) {
    KyrOrxObject* cell = root ? root->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (cells.Locate(cell) && named.Insert(cell)) ordered.push_back(cell);
  }
  if (static_cast<int>(ordered.size()) != cells.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    ordered.clear();
  }
  return ordered;
}

/// Hangs the limit vertices of the confused edge `edge` at a corner that its side allows, as the
/// records without corner bytes could not say: with the edge running along its domain (its
/// container's orientation there, 1 without container), sides 0 and 1 take corners 1 then 0,
/// sides 2 and 3 corners 2 then 3; against it, sides 0 and 1 take 2 then 3, sides 2 and 3 take 1
/// then 0. A limit vertex at neither leaves the corner of its side, keeping its owner, and takes
/// the first of the two that is free (or holds `unset`); with both held it hangs at none.
void RepairLimitCorners(KyrSubdEdge* edge, KyrSubdConfusionLimitVertex* unset) {
  KyrSubdOccurence* container = edge->HasContainer();
  KyrSubdEdge* carrier = container ? container->CastToEdge() : nullptr;
  const int r = carrier ? carrier->GetOriVsEdgeDomain() : 1;
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
    KyrSubdIntersectionVertex* owner = limit ? limit->GetLimit() : nullptr;
    if (!owner) continue;
    const int side = limit->GetSide();
    if ((r != 1 && r != -1) || side < 0 || side > 3) continue;
    const bool left = side <= 1;
    const int a = (r == 1) == left ? 1 : 2;
    const int b = a == 1 ? 0 : 3;
    if (owner->GetConfusionLimit(a) == limit || owner->GetConfusionLimit(b) == limit) continue;
    if (owner->GetConfusionLimit(side) == limit) {
      owner->UnlinkConfusionLimit(side);
      limit->SetLimit(owner);
    }
    auto free = [&](int corner) {
      KyrSubdConfusionLimitVertex* held = owner->GetConfusionLimit(corner);
      return !held || held == unset;
    };
    if (free(a))
      owner->SetConfusionLimit(a, limit);
    else if (free(b))
      owner->SetConfusionLimit(b, limit);
  }
}
}  // namespace

void KyrOrxTopoVqMODELStreamLyingOnBlock(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                         KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (impl->GetLevel() < kKyrOrxStreamLevelModelBlocks) return;
  KyrBaseUnknown* subscriber = StreamSizeSubscriberOf(root);
  if (cells->Size() == 0) return;
  // The cells in the order a reading through this stream met them, when it kept that order for
  // as many cells; otherwise the vertices first, then the edges.
  const std::vector<uint32_t>* historical = KyrOrxStreamHistoricalTags::Of(impl);
  std::vector<KyrOrxObject*> ordered;
  if (historical && static_cast<int>(historical->size()) == cells->Size())
    ordered = InHistoricalOrder(root, *historical, *cells);
  if (ordered.empty()) ordered = VerticesThenEdges(*cells);
  impl->OpenWriteStreamHeader(1);
  // A failure inside leaves the block's header open: the stream refuses the whole writing.
  for (KyrOrxObject* cell : ordered) {
    auto* edge = dynamic_cast<KyrVqEdge*>(cell);
    auto* vertex = edge ? nullptr : dynamic_cast<KyrVqVertex*>(cell);
    if (!edge && !vertex) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrRawCollKyrULONGPTR tags;
    if (edge) {
      edge->StreamLyingOnForLightBrepMode(&tags, nullptr);
    } else {
      vertex->StreamLyingOnForLightBrepMode(&tags, nullptr);
    }
    impl->WriteULong(StreamTagOf(*impl, cell), "ObjectTag");
    impl->OpenWriteStreamHeader(1);
    impl->WriteULong(static_cast<uint32_t>(tags.Size()), "NbTagsForLyingOn");
    for (int i = 1; i <= tags.Size(); ++i) impl->WriteULong(static_cast<uint32_t>(tags[i]), "Tag");
    const uint64_t before = impl->GetLength();
    if (edge) {
      edge->StreamLyingOnForLightBrepMode(nullptr, &stream);
    } else {
      vertex->StreamLyingOnForLightBrepMode(nullptr, &stream);
    }
    const uint64_t taken = impl->GetLength() - before;
    impl->CloseWriteStreamHeader();
    if (subscriber) {
      KyrOrxEventStreamSizeObject::StreamSize(subscriber, KyrOrxEventStreamSizeObject::kLyingOnCode,
                                              cell, static_cast<std::size_t>(taken), 1);
    }
  }
  impl->CloseWriteStreamHeader();
}

void KyrOrxTopoVqMODELUnStreamLyingOnBlock(KyrOrxContainer* root, KyrOrxStream& stream,
                                           unsigned int nbCells, unsigned char transaction) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl || !root) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The engine objects the cells' readers make are made in a session of their own.
  auto* configuration = new KyrSoftwareConfiguration();
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (parameters) parameters->SetConfiguration(configuration);
      if (impl->GetLevel() < kKyrOrxStreamLevelModelBlocks || nbCells == 0) return;
      unsigned int handled = 0;
      unsigned int alreadyRead = 0;
      const bool incremental = !transaction && impl->IsIncrementalSave();
      const KyrOrxIncrementalStreamLocalData* local = incremental ? LocalDataOf(*impl) : nullptr;
      const KyrStreamHeaderMark block = impl->OpenReadStreamHeader(1);
      // Under the historical-binary switch the stream keeps the order in which the cells are
      // read, for a later writing through it.
      std::vector<uint32_t>* historical = KyrOrxStreamHistoricalTags::Of(impl);
      if (!historical && KyrRootSharedDataOrx::_HistoricalBinary)
        historical = KyrOrxStreamHistoricalTags::GetOrCreate(impl);
      for (unsigned int i = 0; i < nbCells; ++i) {
        uint32_t tag = 0;
        impl->ReadULong(tag, "ObjectTag");
        if (historical) historical->push_back(tag);
        KyrOrxObject* object = ObjectOfTag(*impl, root, tag);
        if (incremental) {
          // An incremental save leaves out the objects that died since the earlier saves: a
          // dead object's entry counts as handled, a dead missing one is not counted.
          const bool alive = !local || local->IsChronologicallyAlive(static_cast<int>(tag));
          if (object && !alive) {
            ++handled;
            object = nullptr;
          } else if (!object && alive) {
            KyrOrxnull(__FILE__, __LINE__);
          }
        } else if (!object && !transaction) {
          // A tag that names nothing outside a transaction is damage: the entry is skipped.
          KyrOrxnull(__FILE__, __LINE__);
        }
        const KyrStreamHeaderMark mark = impl->OpenReadStreamHeader(1);
        if (object && CarriesFlag(object, kLyingOnAlreadyRead)) {
          ++alreadyRead;
        } else if (object) {
          uint32_t count = 0;
          impl->ReadULong(count, "NbTagsForLyingOn");
          if (count > impl->GetNumberOfBytesToRead())
            KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "NbTagsForLyingOn"));
          bool resolved = true;
          for (uint32_t t = 0; t < count; ++t) {
            uint32_t referred = 0;
            impl->ReadULong(referred, "Tag");
            if (transaction && resolved && !ObjectOfTag(*impl, root, referred)) resolved = false;
          }
          auto* edge = IsEdge(object) ? dynamic_cast<KyrVqEdge*>(object) : nullptr;
          auto* vertex = IsVertex(object) ? dynamic_cast<KyrVqVertex*>(object) : nullptr;
          if (!edge && !vertex) {
            KyrOrxnull(__FILE__, __LINE__);
          } else if (resolved) {
            // An entry whose collection came out empty when written holds no count.
            uint32_t lyingOns = 0;
            if (impl->GetNumberOfBytesToRead() > 0) impl->ReadULong(lyingOns, "NbLyingOns");
            if (lyingOns != 0) {
              if (edge) {
                edge->UnStreamLyingOn(lyingOns, stream, transaction);
              } else {
                vertex->UnStreamLyingOn(lyingOns, stream, transaction);
              }
              ++handled;
            }
          }
        }
        impl->CloseReadStreamHeader(mark);
      }
      impl->CloseReadStreamHeader(block);
      if (!transaction && nbCells - handled != alreadyRead && !impl->IsIncrementalSave())
        KyrOrxnull(__FILE__, __LINE__);
    });
  } catch (...) {
    configuration->Release();
    throw;
  }
  configuration->Release();
}

void KyrOrxTopoVqMODELStreamSharpnessBlock(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                           KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl || !root) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (impl->GetLevel() < kKyrOrxStreamLevelModelBlocks || !cells || cells->Size() == 0) return;
  KyrBaseUnknown* subscriber = StreamSizeSubscriberOf(root);
  const std::vector<KyrOrxObject*> ordered = VerticesThenEdges(*cells);
  impl->OpenWriteStreamHeader(1);
  // A failure inside leaves the block's header open: the stream refuses the whole writing.
  for (KyrOrxObject* cell : ordered) {
    impl->WriteULong(StreamTagOf(*impl, cell), "ObjectTag");
    impl->OpenWriteStreamHeader(1);
    const uint64_t before = impl->GetLength();
    if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) {
      edge->StreamSharpnessData(stream);
    } else if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell)) {
      vertex->StreamSharpnessData(stream);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
    const uint64_t taken = impl->GetLength() - before;
    impl->CloseWriteStreamHeader();
    if (subscriber) {
      KyrOrxEventStreamSizeObject::StreamSize(
          subscriber, KyrOrxEventStreamSizeObject::kSharpnessCode, cell,
          static_cast<std::size_t>(taken), 2);
    }
  }
  impl->CloseWriteStreamHeader();
}

void KyrOrxTopoVqMODELUnStreamSharpnessBlock(KyrOrxContainer* root, KyrOrxHashTable** positions,
                                             KyrOrxStream& stream, unsigned int nbCells,
                                             unsigned char transaction) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl || !root) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (impl->GetLevel() < kKyrOrxStreamLevelModelBlocks || nbCells == 0) return;
  unsigned int handled = 0;
  unsigned int alreadyRead = 0;
  int unresolved = 0;
  const bool incremental = !transaction && impl->IsIncrementalSave();
  const KyrOrxIncrementalStreamLocalData* local = incremental ? LocalDataOf(*impl) : nullptr;
  const KyrStreamHeaderMark block = impl->OpenReadStreamHeader(1);
  KyrStreamHeaderMark mark{};
  bool inCell = false;
  try {
    for (unsigned int i = 0; i < nbCells; ++i) {
      uint32_t tag = 0;
      impl->ReadULong(tag, "ObjectTag");
      KyrOrxObject* object = ObjectOfTag(*impl, root, tag);
      if (incremental) {
        // An incremental save leaves out, counted as handled, the lists of the objects it need not
        // read and of those that died since the earlier saves.
        if (tag != 0 && !object) {
          if (local && !local->MustUnstreamObject(static_cast<int>(tag)))
            ++handled;
          else
            KyrOrxnull(__FILE__, __LINE__);
        } else if (object && local && !local->IsChronologicallyAlive(static_cast<int>(tag))) {
          ++handled;
          object = nullptr;
        }
      } else if (tag != 0 && !object && !transaction) {
        // A tag that names nothing outside a transaction is damage: the list is skipped.
        KyrOrxnull(__FILE__, __LINE__);
      }
      mark = impl->OpenReadStreamHeader(1);
      inCell = true;
      if (object) {
        if (CarriesFlag(object, kSharpnessAlreadyRead)) {
          ++alreadyRead;
        } else {
          int result = 0;
          bool known = true;
          if (IsEdge(object)) {
            auto* edge = dynamic_cast<KyrVqEdge*>(object);
            known = edge != nullptr;
            if (edge) result = edge->UnStreamSharpnessData(stream, positions, transaction);
          } else if (IsVertex(object)) {
            auto* vertex = dynamic_cast<KyrVqVertex*>(object);
            known = vertex != nullptr;
            if (vertex) result = vertex->UnStreamSharpnessData(stream, positions, transaction);
          } else {
            known = false;
          }
          if (!known) {
            KyrOrxnull(__FILE__, __LINE__);
          } else if (result == 0) {
            ++handled;
          } else {
            unresolved += result;
          }
        }
      }
      impl->CloseReadStreamHeader(mark);
      inCell = false;
    }
  } catch (KyrError& error) {
    // Under the risky partial recovery the records read so far are kept: the error is flushed,
    // the cell it stopped is skipped to the end of its frame and the cells after it are not read.
    if (!KyrVq_MEMORY::_RiskyPartialRecovery || KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    if (inCell) impl->CloseReadStreamHeader(mark);
  }
  impl->CloseReadStreamHeader(block);
  if (!transaction && !KyrVq_MEMORY::_RiskyPartialRecovery &&
      (nbCells - alreadyRead != handled || unresolved != 0))
    KyrOrxnull(__FILE__, __LINE__);
}

void KyrOrxTopoVqMODEL::_StreamLyingOnData(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                           KyrOrxStream& stream) {
  KyrOrxTopoVqMODELStreamLyingOnBlock(root, cells, stream);
}

void KyrOrxTopoVqMODEL::_UnStreamLyingOnData(KyrOrxContainer* root, KyrOrxObjectHashTable*,
                                             KyrOrxStream& stream, unsigned int nbCells,
                                             unsigned char transaction) {
  KyrOrxTopoVqMODELUnStreamLyingOnBlock(root, stream, nbCells, transaction);
}

// After reading, each registered cell runs its strict collection: an edge whose occurrence list
// came out empty loses its hidden-occurrence flag. What is collected is dropped.
void KyrOrxTopoVqMODEL::_CheckLyingOnAfterUnStream(KyrOrxContainer*, KyrOrxObjectHashTable* cells,
                                                   KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!cells) return;
  if (impl->GetLevel() < kKyrOrxStreamLevelConfusionCorners) {
    // The corners of the limit vertices that records without corner bytes left.
    KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
    if (!unset) KyrOrxnull(__FILE__, __LINE__);
    for (int i = 0; i < cells->Size(); ++i) {
      auto* edge = IsEdge(cells->Get(i)) ? dynamic_cast<KyrVqEdge*>(cells->Get(i)) : nullptr;
      if (!edge) continue;
      KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
      for (int k = 0; k < occurrences.GetCount(); ++k) {
        KyrSubdEdge* occurrence = occurrences[k];
        if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
        if (occurrence->IsCE() == KyrSubdBooleanTrue) RepairLimitCorners(occurrence, unset);
      }
    }
  }
  for (int i = 0; i < cells->Size(); ++i) {
    KyrOrxObject* cell = cells->Get(i);
    if (auto* edge = IsEdge(cell) ? dynamic_cast<KyrVqEdge*>(cell) : nullptr) {
      KyrSubdArrayMemEdgeP collected;
      KyrSubdArrayMemEdgeP bad;
      edge->GetLyingOnIEandCE(collected, 2, &bad);
    } else if (auto* vertex = IsVertex(cell) ? dynamic_cast<KyrVqVertex*>(cell) : nullptr) {
      KyrSubdArrayIntersectionVertexP collected;
      KyrSubdArrayMemVertexP bad;
      vertex->GetLyingOnIV(collected, 2, &bad);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
}

void KyrOrxTopoVqMODEL::_StreamSharpnessData(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                             KyrOrxStream& stream) {
  KyrOrxTopoVqMODELStreamSharpnessBlock(root, cells, stream);
}

void KyrOrxTopoVqMODEL::_UnStreamSharpnessData(KyrOrxContainer* root, KyrOrxObjectHashTable*,
                                               KyrOrxHashTable** positions, KyrOrxStream& stream,
                                               unsigned int nbCells, unsigned char transaction) {
  KyrOrxTopoVqMODELUnStreamSharpnessBlock(root, positions, stream, nbCells, transaction);
}

namespace {
/// The registered implementation when it is of this class.
KyrOrxTopoVqMODEL* RegisteredModel() {
  KyrOrxTopo* topo =
      KyrOrxTopo::_alreadyInitialised ? KyrOrxTopo::_KyrVq : KyrOrxTopo::FindOrxImplement();
  return dynamic_cast<KyrOrxTopoVqMODEL*>(topo);
}
}  // namespace

void KyrOrxTopoVqMODEL::StreamModelLevelBlock(int kind, KyrOrxContainer* root,
                                              KyrOrxObjectHashTable& cells, KyrOrxStream& stream) {
  KyrOrxTopoVqMODEL* model = RegisteredModel();
  if (kind == KyrOrxStreamImpl::kModelBlockSharpness) {
    if (model) {
      model->_StreamSharpnessData(root, &cells, stream);
    } else {
      KyrOrxTopoVqMODELStreamSharpnessBlock(root, &cells, stream);
    }
  } else if (kind == KyrOrxStreamImpl::kModelBlockLyingOn) {
    if (model) {
      model->_StreamLyingOnData(root, &cells, stream);
    } else {
      KyrOrxTopoVqMODELStreamLyingOnBlock(root, &cells, stream);
    }
  }
}

void KyrOrxTopoVqMODEL::UnStreamModelLevelBlock(int kind, KyrOrxContainer* root,
                                                KyrOrxStream& stream, unsigned int nbCells) {
  KyrOrxTopoVqMODEL* model = RegisteredModel();
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrOrxHashTable** positions = impl ? impl->GetReadPositionsTable() : nullptr;
  if (kind == KyrOrxStreamImpl::kModelBlockSharpness) {
    if (model) {
      model->_UnStreamSharpnessData(root, nullptr, positions, stream, nbCells, 0);
    } else {
      KyrOrxTopoVqMODELUnStreamSharpnessBlock(root, positions, stream, nbCells, 0);
    }
  } else if (kind == KyrOrxStreamImpl::kModelBlockLyingOn) {
    if (model) {
      model->_UnStreamLyingOnData(root, nullptr, stream, nbCells, 0);
    } else {
      KyrOrxTopoVqMODELUnStreamLyingOnBlock(root, stream, nbCells, 0);
    }
  }
}

namespace {
// The model's blocks join the stream with the library's other bindings.
void InstallModelLevelBlocks() {
  KyrOrxStreamImpl::SetModelBlockHandlers(&KyrOrxTopoVqMODEL::StreamModelLevelBlock,
                                          &KyrOrxTopoVqMODEL::UnStreamModelLevelBlock);
}
const bool gModelLevelBlocksRegistered = [] {
  KyrOrxStreamBinder::RegisterBinding(&InstallModelLevelBlocks);
  return true;
}();
}  // namespace
