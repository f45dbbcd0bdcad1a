/*
 * Writes, reads back and prints the options, tool and results of the volume-of-body check. The
 * tool and result records each nest an options record inside their own header block, so each
 * reader must take its fields in exactly the order its writer put them. Cells cross the stream as
 * tags: the write side asks the cell's implementation for the tag, and the read side looks that
 * tag up in a factory. The text dumps reuse the same tag lookup and touch no stream.
 */
#include "KyrVoBRecord.h"

#include <cstdint>
#include <string>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"

namespace {

// Shared by all three writers. The readers take this value off the stream only to reach the next
// field and do not branch on it, so a change of layout needs a version test added to them.
constexpr short kVersion = 1;
// Bytes of one unsigned long field in the stream: its kind byte and four bytes.
constexpr uint32_t kULongFieldBytes = 5;

// The tag that names `cell` in the record: the tag its factory finds it with.
uint32_t TagOf(const KyrCell* cell) {
  // A null cell and a cell without a bound implementation both give 0, which FindCell turns back
  // into null.
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// The cell of `factory` with `tag`, null when there is none.
KyrCell* FindCell(KyrGeoFactory* factory, uint32_t tag) {
  // The lookup takes an int, so a tag above INT32_MAX, such as 0x80000000, would turn negative in
  // the cast; it is answered with null instead.
  if (!factory || tag == 0 || tag > static_cast<uint32_t>(INT32_MAX)) return nullptr;
  KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag));
  // A tag can belong to an object that is not a cell, so the type is tested before its interface
  // is cast.
  if (!object || !object->IsATypeOf(KyrOrxTopologyImpl::kCellCode)) return nullptr;
  return dynamic_cast<KyrCell*>(object->GetInterface());
}

// Needs a non-null cell; a cell that is no face, edge or vertex gives an empty text.
const char* CellKind(const KyrCell* cell) {
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) return "Face :";
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) return "Edge :";
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode)) return "Vertex :";
  return "";
}

bool ReadFlag(KyrOrxStream& stream) {
  bool value = false;
  stream.ReadBoolean(value, "");
  return value;
}

}  // namespace

void WriteVoBCheckOptions(const KyrOrxVoBCheckOptions& options, KyrOrxStream* stream) {
  if (!stream) return;
  stream->OpenWriteStreamHeader(1);
  stream->WriteShort(kVersion, "iVersion");
  stream->WriteBoolean(options.intersectionBetweenCells != 0, "");
  stream->WriteBoolean(options.geometricSelfIntersection != 0, "");
  stream->WriteBoolean(options.nonManifoldCreation != 0, "");
  stream->CloseWriteStreamHeader();
}

void ReadVoBCheckOptions(KyrOrxVoBCheckOptions* options, KyrOrxStream* stream) {
  if (!stream || !options) return;
  // The mark ties this block to its close, which matters because this record is often read inside
  // the open block of a tool or result.
  const KyrStreamHeaderMark mark = stream->OpenReadStreamHeader(1);
  short version = -1;
  stream->ReadShort(version, "iVersion");
  options->intersectionBetweenCells = ReadFlag(*stream) ? 1 : 0;
  options->geometricSelfIntersection = ReadFlag(*stream) ? 1 : 0;
  options->nonManifoldCreation = ReadFlag(*stream) ? 1 : 0;
  stream->CloseReadStreamHeader(mark);
}

void WriteVoBTool(const KyrOrxVoBTool& tool, KyrOrxStream* stream) {
  if (!stream) return;
  stream->OpenWriteStreamHeader(1);
  stream->WriteShort(kVersion, "iVersion");
  WriteVoBCheckOptions(tool.options, stream);
  stream->WriteBoolean(tool.background != 0, "");
  stream->CloseWriteStreamHeader();
}

void ReadVoBTool(KyrOrxVoBTool* tool, KyrOrxStream* stream) {
  if (!stream || !tool) return;
  const KyrStreamHeaderMark mark = stream->OpenReadStreamHeader(1);
  short version = -1;
  stream->ReadShort(version, "iVersion");
  ReadVoBCheckOptions(&tool->options, stream);
  tool->background = ReadFlag(*stream) ? 1 : 0;
  stream->CloseReadStreamHeader(mark);
}

void WriteVoBResult(const KyrOrxVoBResult& result, KyrOrxStream* stream) {
  if (!stream) return;
  stream->OpenWriteStreamHeader(1);
  stream->WriteShort(kVersion, "iVersion");
  WriteVoBCheckOptions(result.options, stream);
  stream->WriteLong(result.failureCells.Size(), "");
  for (const KyrCell* cell : result.failureCells) stream->WriteULong(TagOf(cell), "");
  stream->CloseWriteStreamHeader();
}

// The count of failure cells is checked against the bytes left in the record before any entry
// is appended: a damaged count never makes the list grow beyond what the record holds.
void ReadVoBResult(KyrOrxVoBResult* result, KyrOrxStream* stream, KyrGeoFactory* factory) {
  if (!stream || !result) return;
  const KyrStreamHeaderMark mark = stream->OpenReadStreamHeader(1);
  short version = -1;
  stream->ReadShort(version, "iVersion");
  ReadVoBCheckOptions(&result->options, stream);
  int32_t count = 0;
  stream->ReadLong(count, "");
  // The product is taken in 64 bits: a count of 1,000,000,000 needs 5,000,000,000 bytes, which in
  // 32 bits would wrap to 705,032,704 and could pass the test. A count of 3 needs 15 bytes left.
  if (count < 0 ||
      static_cast<uint64_t>(count) * kULongFieldBytes > stream->GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "VoB failure cells"));
  }
  // Entries gather in a local list, so an error thrown midway through the tags leaves the result's
  // own failure cells as they were; its options have already been overwritten by then.
  KyrListPtrKyrCell cells(count);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream->ReadULong(tag, "");
    // An unresolved tag still adds a null entry, which keeps the count and the positions as
    // recorded.
    cells.Append(FindCell(factory, tag));
  }
  result->failureCells.Append(cells);
  stream->CloseReadStreamHeader(mark);
}

void DumpVoBCheckOptions(const KyrOrxVoBCheckOptions& options, KyrOrxOutput& out) {
  const struct {
    bool on;
    const char* line;
  } lines[] = {{options.intersectionBetweenCells != 0, "Intersection BetWeen Cells activated "},
               {options.geometricSelfIntersection != 0, "Geometric Selfintersection activated "},
               {options.nonManifoldCreation != 0, "Non manifold creation activated "}};
  // Stays true until a line is written, so it both places the empty line between two entries and,
  // after the loop, tells that no option was on.
  bool first = true;
  for (const auto& entry : lines) {
    if (!entry.on) continue;
    if (!first) out << "\n";
    out << entry.line << "\n";
    first = false;
  }
  if (first)
    out << "No Check activated "
        << "\n";
}

void DumpVoBTool(const KyrOrxVoBTool* tool, KyrOrxOutput& out) {
  if (!tool) return;
  DumpVoBCheckOptions(tool->options, out);
  out << "\n";
  out << (tool->background ? "VoB BackGround activated " : "VoB No BackGround");
}

KyrOrxOutput& DumpVoBResults(KyrOrxOutput& out, const KyrListPtrKyrOrxVoBResult& results) {
  if (results.Size() == 0) {
    out << "VoBTool has NOT found any diagnostic\n";
    return out;
  }
  out << "VoBTool has found " << results.Size() << "diagnostics "
      << "\n";
  // These lists are indexed from 1 to Size() inclusive.
  for (int i = 1; i <= results.Size(); ++i) {
    out << i << "eme diagnostic : ";
    if (const KyrOrxVoBResult* result = results[i]) {
      DumpVoBCheckOptions(result->options, out);
      out << "NbFailureCells = " << result->failureCells.Size() << "\n";
      for (int j = 1; j <= result->failureCells.Size(); ++j) {
        const KyrCell* cell = result->failureCells[j];
        // Null entries print no line but still use up their number: with a null first and a face
        // second, the count reads 2 and the only line starts with "- 2.)".
        if (!cell) continue;
        out << "- " << j << ".) " << CellKind(cell) << " Tag = " << TagOf(cell) << "\n";
      }
    }
    out << "\n";
  }
  return out;
}
