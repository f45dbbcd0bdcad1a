#include "KyrtfoPersistentTrace.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "GetTFOProjectIntegerEnv.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDebugPersistentAttribute.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrTFOTrace.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {

constexpr const char* kPrefix = "--tfoPersistentTrace--";
constexpr const char* kRepPrefix = "--tfoPersistentTrace--PCell ";
constexpr const char* kJournalPrefix = "--tfoPersistentTrace--PCellJournal ";
constexpr std::size_t kRepPrefixLength = 28;
// The trace file is read in pieces of at most 69 bytes.
constexpr int kPieceBuffer = 70;
constexpr const char* kFrame = "---------------------------------------------";

struct Settings {
  bool on = false;
  bool allDim = false;
  bool fileMode = false;
};

Settings Read() {
  Settings s;
  s.on = GetTFOProjectIntegerEnv(0, "KyrtfoPersistentTrace_Activation") != 0;
  s.allDim = GetTFOProjectIntegerEnv(0, "KyrtfoPersistentTrace_AllDim") != 0;
  s.fileMode = GetTFOProjectIntegerEnv(0, "KyrtfoPersistentTrace_FileMode") != 0;
  return s;
}

Settings& TheSettings() {
  static Settings settings = Read();
  return settings;
}

// The trace output and, in file mode, the file under it.
struct Output {
  KyrOrxOutput* out = nullptr;
  std::unique_ptr<std::ofstream> file;
  std::unique_ptr<KyrOrxOutput> fileOutput;
  int tracedOperator = 0;
  std::string path;
};

Output& TheOutput() {
  static Output output;
  return output;
}

std::string FilePath() {
  const Output& o = TheOutput();
  return o.path.empty() ? GetTFOTmpAddressForDebug() + "\\tfoptrace" + ".txt" : o.path;
}

void CloseFile() {
  Output& o = TheOutput();
  if (o.out == o.fileOutput.get()) o.out = nullptr;
  o.fileOutput.reset();
  o.file.reset();
}

// Without file mode the output is the standard trace output. In file mode an open output is
// closed (nothing else happens), else the trace file is opened anew.
void KyrtfoPTraceOpenOutput() {
  Output& o = TheOutput();
  if (!TheSettings().fileMode) {
    o.out = &KyrOrxOutput::GetOut();
    return;
  }
  if (o.out) {
    CloseFile();
    o.out = nullptr;
    return;
  }
  o.file = std::make_unique<std::ofstream>(FilePath(), std::ios::out | std::ios::trunc);
  if (!*o.file) {
    o.file.reset();
    return;
  }
  o.fileOutput = std::make_unique<KyrOrxOutput>(*o.file);
  o.out = o.fileOutput.get();
}

// The common head of the writers: the output to write on, null when nothing is written.
KyrOrxOutput* Writer() {
  if (!TheSettings().on) return nullptr;
  Output& o = TheOutput();
  if (!o.out && !TheSettings().fileMode) KyrtfoPTraceOpenOutput();
  return o.out;
}

int PersistentTagOf(KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

int PersistentTagOf(KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

bool IsFace(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq && vq->GetDimension() == 2;
}

// The part of the journal line for one list: the marker before the first cell written, "-"
// before each further one.
void WriteTags(KyrOrxOutput& out, const char* marker, const KyrListPtrKyrPersistentCell& cells) {
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) continue;
    out << (i == 1 ? marker : "-") << cells[i]->GetTag();
  }
}

bool Contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

}  // namespace

bool IsPCellTraceMode() { return TheSettings().on; }

void KyrtfoPTraceStart(KyrPersistentExtTopOperator* op) {
  Output& o = TheOutput();
  if (!op || o.tracedOperator != 0) return;
  KyrtfoPTraceOpenOutput();
  o.tracedOperator = static_cast<int>(op->GetNumOperatorId());
}

void KyrtfoPTraceEnd(KyrPersistentExtTopOperator* op) {
  Output& o = TheOutput();
  if (!op || static_cast<int>(op->GetNumOperatorId()) != o.tracedOperator) return;
  if (TheSettings().fileMode) {
    CloseFile();
    o.out = nullptr;
  }
  o.tracedOperator = 0;
}

void KyrtfoPCellConstr(const KyrPersistentCell* cell) {
  if (KyrOrxOutput* out = Writer())
    if (cell) *out << kPrefix << "PCellCreation : " << cell->GetTag() << "\n";
}

void KyrtfoPCellDestr(const KyrPersistentCell* cell) {
  if (KyrOrxOutput* out = Writer())
    if (cell) *out << kPrefix << "PCellDestruction : " << cell->GetTag() << "\n";
}

void KyrtfoPCellJournalItem(const KyrListPtrKyrPersistentCell& before,
                            const KyrListPtrKyrPersistentCell& after) {
  KyrOrxOutput* out = Writer();
  if (!out || before.Size() == 0 || after.Size() == 0) return;
  *out << kJournalPrefix;
  WriteTags(*out, "-Before- ", before);
  WriteTags(*out, " -After- ", after);
  *out << "\n";
}

namespace {
// The debug attribute of `cell`, made and hung on the cell when it has none.
KyrDebugPersistentAttribute* DebugAttributeOf(KyrCell* cell) {
  KyrOrxObject* impl = cell->GetImpl();
  if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoPersistentTrace", __LINE__));
  for (KyrOrxAttribute* a : impl->GetAttributes())
    if (auto* debug = dynamic_cast<KyrDebugPersistentAttribute*>(a)) return debug;
  auto* made = new KyrDebugPersistentAttribute;
  impl->AddAttribute(made);
  made->Release();  // the cell holds it now
  return made;
}

}  // namespace

void KyrtfoPCellSetRep(const KyrPersistentCell* cell, const KyrPersistentBody* body,
                       const KyrListPtrKyrCell& cells, const KyrAutoBaseThreadContext* context,
                       const KyrRawCollint* types) {
  if (!TheSettings().on || !cell || !body || !context) return;
  KyrOrxOutput* out = Writer();
  KyrBody* owner = body->GetBody(*context);
  if (!owner || cells.Size() == 0) return;
  const int bodyTag = PersistentTagOf(owner);
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* c = cells[i];
    if (!c || (!TheSettings().allDim && !IsFace(c))) continue;
    if (out) {
      *out << kRepPrefix << cell->GetTag() << " Rep " << PersistentTagOf(c) << " In "
           << (TheSettings().fileMode ? static_cast<unsigned>(bodyTag) : body->GetTag());
      if (types && types->Size() >= i) *out << " Type " << (*types)[i];
      *out << "\n";
    }
    DebugAttributeOf(c)->AppendPCellTag(cell->GetTag(), bodyTag);
  }
}

int KyrtfoPCellTraceGetCell(int tag) {
  if (!TheSettings().on || tag == 0) return 0;
  std::FILE* file = std::fopen(FilePath().c_str(), "r");
  if (!file) return 0;
  const std::string wanted = std::to_string(tag);
  int result = 0;
  char buffer[kPieceBuffer];
  while (std::fgets(buffer, kPieceBuffer, file)) {
    const std::string piece = buffer;
    const std::size_t rep = piece.find("Rep");
    if (!Contains(piece, kRepPrefix) || rep == std::string::npos || rep < kRepPrefixLength + 1)
      continue;
    if (piece.substr(kRepPrefixLength, rep - 1 - kRepPrefixLength) != wanted) continue;
    const std::size_t in = piece.find(" In", rep);
    if (in == std::string::npos || in < rep + 4) continue;
    int cellTag = 0;
    if (std::sscanf(piece.substr(rep + 4, in - rep - 4).c_str(), "%d", &cellTag) == 1) {
      result = cellTag;
      break;
    }
  }
  std::fclose(file);
  return result;
}

void KyrtfoPCellTraceDumpHistory(int tag, KyrOrxOutput& out) {
  out << kFrame << "\n";
  out << "         PersistentCell " << tag << "\n";
  out << " Rep [Cell tag] In [Body tag] Type #" << "\n";
  out << kFrame << "\n";
  if (std::FILE* file = std::fopen(FilePath().c_str(), "r")) {
    const std::string n = std::to_string(tag);
    std::string parents;
    std::string children;
    char buffer[kPieceBuffer];
    while (std::fgets(buffer, kPieceBuffer, file)) {
      const std::string piece = buffer;
      if (Contains(piece, kRepPrefix) && Contains(piece, " " + n + " ") && Contains(piece, "Rep")) {
        out << piece.substr(piece.find("Rep")).c_str();
        continue;
      }
      if (!Contains(piece, kJournalPrefix)) continue;
      const std::size_t b = piece.find("-Before-");
      const std::size_t a = piece.find("-After-");
      if (b == std::string::npos || a == std::string::npos || a < b) continue;
      const std::string beforePart = piece.substr(b + 8, a - b - 8);
      const std::string afterPart = piece.substr(a + 7) + " ";
      if (Contains(beforePart, " " + n + " ") || Contains(beforePart, " " + n + "-") ||
          Contains(beforePart, "-" + n + " ") || Contains(beforePart, "-" + n + "-"))
        children += afterPart;
      else if (Contains(afterPart, " " + n + " ") || Contains(afterPart, " " + n + "-") ||
               Contains(afterPart, " " + n + "\n") || Contains(afterPart, "-" + n + "-"))
        parents += beforePart;
    }
    if (!parents.empty())
      out << "\n" << "PCell " << tag << " Parents PersistentCell tags : " << "\n"
          << parents.c_str() << "\n";
    if (!children.empty())
      out << "\n" << "PCell " << tag << " Children PersistentCell tags : " << "\n"
          << children.c_str();
    std::fclose(file);
  }
  out << kFrame << "\n";
}

namespace KyrtfoPersistentTraceHooks {
void Reload() { TheSettings() = Read(); }
void SetFilePath(const std::string& path) {
  Output& o = TheOutput();
  CloseFile();
  o.out = nullptr;
  o.tracedOperator = 0;
  o.path = path;
}
std::string GetFilePath() { return FilePath(); }
}  // namespace KyrtfoPersistentTraceHooks
