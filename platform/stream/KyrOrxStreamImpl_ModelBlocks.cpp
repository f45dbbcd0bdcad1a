// The model-level sections of a factory block: the cells registered by their records while the
// block is written, handed to the model's writer once every record is written, and the sections
// found again by the reader once every record of the block is read.

#include <mutex>
#include <string>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"

namespace {
constexpr uint8_t kModelBlockKind = 'M';

[[noreturn]] void Fail(int number, const std::string& where) {
  KYR_THROW(KyrOrxStreamError(number, where.c_str()));
}

struct ModelBlockHandlers {
  std::mutex mutex;
  KyrOrxStreamImpl::ModelBlockWriter writer = nullptr;
  KyrOrxStreamImpl::ModelBlockReader reader = nullptr;
};

ModelBlockHandlers& Handlers() {
  static ModelBlockHandlers handlers;
  return handlers;
}

bool IsKnownKind(int kind) {
  return kind == KyrOrxStreamImpl::kModelBlockLyingOn ||
         kind == KyrOrxStreamImpl::kModelBlockSharpness;
}
}  // namespace

void KyrOrxStreamImpl::SetModelBlockHandlers(ModelBlockWriter writer, ModelBlockReader reader) {
  ModelBlockHandlers& h = Handlers();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.writer = writer;
  h.reader = reader;
}

void KyrOrxStreamImpl::RegisterModelBlockCell(int kind, KyrOrxObject* cell) {
  FinishAllWaitingRecords();
  if (!cell || !IsKnownKind(kind)) return;
  if (!modelCells_[kind]) modelCells_[kind] = new KyrOrxObjectHashTable(16);
  modelCells_[kind]->Insert(cell);
}

KyrOrxObjectHashTable* KyrOrxStreamImpl::GetRegisteredModelBlockCells(int kind) const {
  FinishAllWaitingRecords();
  return IsKnownKind(kind) ? modelCells_[kind] : nullptr;
}

KyrOrxStreamImpl::ModelCellsSnapshot KyrOrxStreamImpl::SnapshotModelCells() const {
  ModelCellsSnapshot snapshot;
  for (int kind : {kModelBlockLyingOn, kModelBlockSharpness})
    if (const KyrOrxObjectHashTable* cells = modelCells_[kind])
      for (int i = 0; i < cells->Size(); ++i) snapshot[kind].push_back(cells->Get(i));
  return snapshot;
}

void KyrOrxStreamImpl::RestoreModelCells(const ModelCellsSnapshot& snapshot) {
  for (int kind : {kModelBlockLyingOn, kModelBlockSharpness}) {
    if (modelCells_[kind]) modelCells_[kind]->RemoveAll();
    for (KyrOrxObject* cell : snapshot[kind]) RegisterModelBlockCell(kind, cell);
  }
}

void KyrOrxStreamImpl::DropModelBlockCells() {
  for (KyrOrxObjectHashTable* cells : modelCells_)
    if (cells) cells->RemoveAll();
  delete readPositions_;
  readPositions_ = nullptr;
}

void KyrOrxStreamImpl::WriteModelBlocks(std::vector<uint8_t>& out) {
  ModelBlockWriter writer = nullptr;
  {
    ModelBlockHandlers& h = Handlers();
    std::lock_guard<std::mutex> lock(h.mutex);
    writer = h.writer;
  }
  // The lying-on cells first, then the sharpness cells: a reader resolves the sharpness records
  // on cells whose lying-on data are read.
  SwapBuffer(out);
  try {
    for (int kind : {kModelBlockLyingOn, kModelBlockSharpness}) {
      KyrOrxObjectHashTable* cells = modelCells_[kind];
      if (!cells || cells->Size() == 0) continue;
      if (writer && GetLevel() >= kKyrOrxStreamLevelModelBlocks) {
        PutBytes(&kModelBlockKind, 1);
        WriteUChar(static_cast<unsigned char>(kind), "ModelBlock");
        WriteULong(static_cast<uint32_t>(cells->Size()), "NbCells");
        // The section's frame lets a reader without the model's reader skip it.
        OpenWriteStreamHeader(1);
        writer(kind, cells->Get(0)->GetContainer(), *cells, GetStream());
        CloseWriteStreamHeader();
      }
      cells->RemoveAll();
    }
  } catch (...) {
    SwapBuffer(out);
    DropModelBlockCells();
    throw;
  }
  SwapBuffer(out);
}

void KyrOrxStreamImpl::ReadModelBlocks(KyrGeoFactory* factory) {
  ModelBlockReader reader = nullptr;
  {
    ModelBlockHandlers& h = Handlers();
    std::lock_guard<std::mutex> lock(h.mutex);
    reader = h.reader;
  }
  while (GetNumberOfBytesToRead() > 0 && GetBytes()[GetPosition()] == kModelBlockKind) {
    uint8_t kind = 0;
    GetBytesRaw(&kind, 1);
    unsigned char block = 0;
    uint32_t count = 0;
    ReadUChar(block, "ModelBlock");
    ReadULong(count, "NbCells");
    if (!IsKnownKind(block)) {
      Fail(KyrOrxStreamError::kKindMismatch, "model block " + std::to_string(block));
    }
    // Each cell takes more than one byte of the section.
    if (count > GetNumberOfBytesToRead()) Fail(KyrOrxStreamError::kCountOutOfRange, "NbCells");
    const KyrStreamHeaderMark mark = OpenReadStreamHeader(1);
    if (reader) reader(block, factory, GetStream(), count);
    CloseReadStreamHeader(mark);
  }
  // What the cell readers registered while the block was read is not written anywhere.
  for (KyrOrxObjectHashTable* cells : modelCells_)
    if (cells) cells->RemoveAll();
}
