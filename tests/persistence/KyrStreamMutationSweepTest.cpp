// A mutation sweep over good files: the closed cube written at each stream level the readers tell
// apart, a file holding every cell and geometry kind the fixtures make (with sharpness and
// lying-on data), and the shipped operator records. Each good file is damaged in many ways (bits
// flipped, a word of a record header or of a field overwritten, the file cut at every record
// boundary and inside records, ranges duplicated or dropped, counts set huge), and each damaged
// copy is read into a fresh factory, then into one that holds a closed cube already (built there,
// or read from a file whose tags the copy meets again). Whatever the damage, the read returns or
// throws an error of the platform's error class (nothing else escapes, nothing crashes), and a
// read that throws leaves nothing in a fresh target factory, and a factory that held a cube as it
// was: the same objects with the same reference counts, the cube still sound and writing the same
// bytes, and no topology object of the read alive.
//
// The sweep is deterministic: a fixed seed, a fixed number of random mutations per good file. A
// longer run takes its count and seed from the environment (KYR_MUTATION_SWEEP_COUNT,
// KYR_MUTATION_SWEEP_SEED, and KYR_MUTATION_SWEEP_ONLY, _LEAKS and _VERBOSE below), to be
// run under the sanitizers; a failure prints the mutation, which pastes back as a row of the fixed
// table at the end of this file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "KyrOrxStreamFormatLevels.h"
#include "boolean/KyrTestClosedCylinder.h"
#include "KyrBodyStreamFixture.h"
#include "KyrCheckTopology.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using KyrBodyStreamFixture::PutU32At;
using KyrBodyStreamFixture::U32At;

// Random mutations of each good file in the committed sweep, and its seed.
constexpr int kCommittedCount = 1000;
constexpr uint32_t kCommittedSeed = 20270102;

// The good files swept: those whose name holds KYR_MUTATION_SWEEP_ONLY (every one without it).
bool Swept(const std::string& name) {
  const char* only = std::getenv("KYR_MUTATION_SWEEP_ONLY");
  return !only || !*only || name.find(only) != std::string::npos;
}

// Under the leak checker, with KYR_MUTATION_SWEEP_LEAKS set, whether the copy just read leaked
// (a check after each copy, slow: for a sweep narrowed to a few files).
bool LeakedNow() {
#if defined(__SANITIZE_ADDRESS__)
  static const bool kOn = std::getenv("KYR_MUTATION_SWEEP_LEAKS") != nullptr;
  return kOn && __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

int SweepCount() {
  const char* text = std::getenv("KYR_MUTATION_SWEEP_COUNT");
  return text && *text ? std::atoi(text) : kCommittedCount;
}
uint32_t SweepSeed() {
  const char* text = std::getenv("KYR_MUTATION_SWEEP_SEED");
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : kCommittedSeed;
}

// Good files --------------------------------------------------------------------------------------

// A good file: an object stream (read with ReadObjects) or an operator record (read by a replay).
struct GoodFile {
  std::string name;
  Bytes bytes;
  bool record = false;
};

Bytes ClosedCube(int level, uint32_t options) {
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  brep.MakeClosedCube();
  return KyrBodyStreamFixture::Write({brep.Body()}, level, options).bytes;
}

KyrSubdEdge* LoopOccurrence(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnLoop()) return occurrences[i];
  return nullptr;
}

// Every kind the fixtures make, as the roots of one file: a closed cube carrying sharpness on an
// edge and a vertex and lying-on data (intersection edges, a confused edge, intersection
// vertices), two cubes in one lump, an open shell, a wire, a closed cylinder, and the loose faces
// with a vertex in face, a hole and a seam.
Bytes EveryKind(KyrGeoFactory& source, int level) {
  std::vector<KyrOrxObject*> roots;
  KyrTestBrep cube(source);
  const KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* other = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrVqVertex* corner = cube.Vertex(KyrMathPoint(0, 0, 0));
  std::vector<KyrVqFace*> across;
  for (KyrVqFace* face : solid.faces)
    if (KyrTestBrep::PLineOf(edge, face)) across.push_back(face);
  if (across.size() == 2) {
    edge->SetSharpness(static_cast<KyrFace*>(across[0]->GetInterface()),
                       static_cast<KyrFace*>(across[1]->GetInterface()), KyrTopSharpness::kSharp,
                       KyrTopSharpness::kConvex, nullptr, 0.25);
    corner->SetSharpness(static_cast<KyrEdge*>(edge->GetInterface()),
                         static_cast<KyrEdge*>(other->GetInterface()), KyrTopSharpness::kSharp,
                         0.5);
  }
  KyrVqFace* bottom = solid.faces[0];
  KyrPLine* curve = KyrTestBrep::PLineOf(edge, bottom);
  KyrSubdIntersectionEdge* inFace = edge->CreateIntersectionEdge(
      bottom->GetSubdFace(), curve, KyrSubdBooleanTrue, -1, 0, 1, 3, 4);
  KyrSubdIntersectionEdge* confusedWith =
      edge->CreateIntersectionEdge(nullptr, curve, static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  if (inFace && confusedWith) {
    if (KyrSubdEdge* on = LoopOccurrence(edge)) edge->CreateConfusedEdge(on, confusedWith);
    inFace->SetInter(confusedWith);
    confusedWith->SetInter(inFace);
  }
  KyrSubdIntersectionVertex* vertices[2];
  for (KyrSubdIntersectionVertex*& iv : vertices) {
    iv = new KyrSubdIntersectionVertex();
    iv->SetSupportPoint(corner->GetPoint());
    iv->SetPositions(0, 1, 2, 3);
    corner->LinkOccurence(iv);
    iv->SetContainerAndDimension(bottom->GetSubdFace(), 2);
    iv->SetLyingOn(KyrSubdBooleanTrue);
  }
  vertices[0]->SetInterLink(vertices[1]);
  vertices[1]->SetInterLink(vertices[0]);
  roots.push_back(cube.Body());

  KyrTestBrep two(source);
  two.MakeTwoCubes();
  roots.push_back(two.Body());
  KyrTestBrep open(source);
  open.MakeOpenShell();
  roots.push_back(open.Body());
  KyrTestBrep wire(source);
  wire.MakeWire();
  roots.push_back(wire.Body());
  KyrTestBrep cylinder(source);
  KyrTestCylinder::MakeClosedCylinderAlong(source, cylinder.Body(), KyrMathPoint(0, 0, 0),
                                           KyrTestCylinder::kAlongZ, 1.0, 0.0, 2.0);
  roots.push_back(cylinder.Body());
  KyrTestBrep inFaceVertex(source);
  roots.push_back(inFaceVertex.MakeVertexInFace().face);
  KyrTestBrep hole(source);
  roots.push_back(hole.MakeFaceWithHole());
  KyrTestBrep seam(source);
  roots.push_back(seam.MakeSeamFace());
  return KyrBodyStreamFixture::Write(roots, level, 0).bytes;
}

fs::path RecordsFolder() { return fs::path(KYR_TEST_SOURCE_DIR) / "replay" / "records"; }

std::vector<GoodFile> GoodFiles() {
  std::vector<GoodFile> files;
  for (int level : {kKyrOrxStreamLevelFixedTrailingFields - 1,
                    kKyrOrxStreamLevelFixedTrailingFields, kKyrOrxStreamLevelLoopSurfaceBox,
                    kKyrOrxStreamLevelEdgeJunction, kKyrOrxStreamLevelCellFlagBytes,
                    kKyrOrxStreamLevelBodyCompletedLevel, kKyrOrxStreamLevelModelBlocks})
    files.push_back({"CubeLevel" + std::to_string(level), ClosedCube(level, 0)});
  files.push_back(
      {"CubeAllOptions", ClosedCube(kKyrOrxStreamLevelModelBlocks,
                                    0x100 | 0x200 | 0x400 | 0x800 | 0x40000 | 0x80000)});
  for (int level : {kKyrOrxStreamLevelLoopSurfaceBox, kKyrOrxStreamLevelModelBlocks}) {
    KyrGeoFactory source;
    files.push_back({"EveryKindLevel" + std::to_string(level), EveryKind(source, level)});
  }
  std::vector<fs::path> records;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(RecordsFolder(), error))
    if (entry.path().extension() == ".rec") records.push_back(entry.path());
  std::sort(records.begin(), records.end());
  for (const fs::path& path : records)
    files.push_back({path.stem().string(), KyrOrxStream::LoadFile(path.string().c_str()), true});
  return files;
}

// The layout of a good file -----------------------------------------------------------------------

// Where the sweep aims: the record boundaries of every factory block, the words of the record
// headers and of the block headers, the counts, and every traced field.
struct Layout {
  std::vector<std::size_t> boundaries;                       // record and block starts and ends
  std::vector<std::pair<std::size_t, std::size_t>> records;  // [start, end) of each record
  std::vector<std::size_t> words;                            // u32 offsets of headers and fields
  std::vector<std::size_t> counts;                           // u32 offsets of counts and lengths
  std::vector<std::pair<std::size_t, std::size_t>> fields;   // [kind byte, end) of each field
};

// Scans `bytes` for factory blocks (kind 'F', length, number of records, records) whose records
// lay out whole, as the container writes them.
void ScanBlocks(const Bytes& b, Layout& layout) {
  for (std::size_t at = 0; at + 9 <= b.size(); ++at) {
    if (b[at] != 'F') continue;
    const std::size_t end = at + 5 + std::size_t{U32At(b, at + 1)};
    const uint32_t count = U32At(b, at + 5);
    if (end > b.size() || count == 0 || count > 100000) continue;
    std::vector<std::pair<std::size_t, std::size_t>> records;
    std::vector<std::size_t> words, counts;
    std::size_t r = at + 9;
    bool whole = true;
    for (uint32_t i = 0; i < count && whole; ++i) {
      const std::size_t length = U32At(b, r);
      if (r + 18 > end || length < 14 || r + 4 + length > end) {
        whole = false;
        break;
      }
      const uint32_t links = U32At(b, r + 14);
      if (r + 18 + 4 * std::size_t{links} > r + 4 + length) {
        whole = false;
        break;
      }
      records.emplace_back(r, r + 4 + length);
      for (std::size_t w : {r, r + 4, r + 8, r + 14}) words.push_back(w);
      counts.push_back(r);
      counts.push_back(r + 14);
      for (uint32_t k = 0; k < links; ++k) words.push_back(r + 18 + 4 * k);
      r += 4 + length;
    }
    if (!whole) continue;
    layout.boundaries.push_back(at);
    layout.boundaries.push_back(end);
    layout.words.push_back(at + 1);
    layout.words.push_back(at + 5);
    layout.counts.push_back(at + 1);
    layout.counts.push_back(at + 5);
    for (const auto& record : records) {
      layout.boundaries.push_back(record.first);
      layout.records.push_back(record);
    }
    layout.words.insert(layout.words.end(), words.begin(), words.end());
    layout.counts.insert(layout.counts.end(), counts.begin(), counts.end());
    // Blocks nest in records of operators only through fields: go on after the block's header.
    at += 8;
  }
}

// Adds the fields the readers read from `fields` (the trace of a read of the good file).
void AddFields(const std::vector<KyrStreamFieldTrace>& fields, std::size_t size, Layout& layout) {
  for (const KyrStreamFieldTrace& field : fields) {
    if (field.at == 0 || field.at + field.bytes.size() > size) continue;
    layout.fields.emplace_back(field.at - 1, field.at + field.bytes.size());
    if (field.bytes.size() >= 4) layout.words.push_back(field.at);
    if (field.kind == 'H' || field.kind == 'U' || field.kind == 's' || field.kind == 'l' ||
        field.kind == 'u')
      layout.counts.push_back(field.at);
    if (field.kind == '{' && field.bytes.size() >= 6) layout.counts.push_back(field.at + 2);
  }
}

void Unique(std::vector<std::size_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Reading -----------------------------------------------------------------------------------------

// What reading one copy gave.
struct Outcome {
  bool threw = false;
  std::string escaped;    // an exception of no platform error class, empty when none
  std::string error;      // the text of the platform error met
  int left = 0;           // objects left in a fresh target factory after a throwing read
  std::string changed;    // how a throwing read changed a target that held objects, empty if not
  long lostTopology = 0;  // topology objects alive after the read and its factory are gone
};

// Reads `bytes` into `target` (a record: by a replay given that factory).
void ReadInto(const Bytes& bytes, bool record, KyrGeoFactory& target,
              std::vector<KyrStreamFieldTrace>* trace, Outcome& outcome) {
  KyrExtOrxReplay* replay = record ? KyrExtOrxReplay::CreateReplay() : nullptr;
  if (record && !replay) {
    outcome.escaped = "no replay";
    return;
  }
  try {
    if (record) {
      replay->SetFactory(&target);
      KyrOrxStream in;
      in.BeginRead(bytes);
      in.GetImpl()->SetFieldTrace(trace);
      replay->ReadOperator(in);
      in.GetImpl()->SetFieldTrace(nullptr);
    } else {
      KyrBodyStreamFixture::Read(bytes, target, trace);
    }
  } catch (const KyrError& error) {
    outcome.threw = true;
    outcome.error = error.GetText();
  } catch (const std::exception& error) {
    outcome.escaped = error.what();
  } catch (...) {
    outcome.escaped = "an exception of no standard class";
  }
  if (replay) {
    replay->Close();
    replay->Release();
  }
}

// ReadInto a fresh factory, with the topology objects still alive once the factory is gone
// counted: a reader that loses objects it made (a journal that holds faces) leaves them alive,
// with or without the leak checker.
Outcome ReadCopy(const Bytes& bytes, bool record, std::vector<KyrStreamFieldTrace>* trace) {
  Outcome outcome;
  const long alive = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
  {
    KyrGeoFactory target;
    ReadInto(bytes, record, target, trace, outcome);
    if (outcome.threw) outcome.left = target.Size();
  }
  outcome.lostTopology = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO) - alive;
  return outcome;
}

// A factory that holds a closed cube before the copies are read into it (the cube built there,
// or read from a good file, whose tags the copies then meet again), and what a refused read must
// leave as it was: every object, in ring order, with its tag, type, state word and reference
// count, the cube's topology check and the bytes the cube writes.
class HeldFactory {
 public:
  explicit HeldFactory(bool readCube) : readCube_(readCube) { Fill(); }
  ~HeldFactory() { Empty(); }
  HeldFactory(const HeldFactory&) = delete;
  HeldFactory& operator=(const HeldFactory&) = delete;

  KyrGeoFactory& Factory() { return *factory_; }

  // How the factory differs from what it held when filled, empty when it does not. With
  // `readBeside`, after a read that went through: the objects the read made beside those held
  // (the newest of the ring) are not looked at.
  std::string Changed(bool readBeside = false) {
    std::vector<Held> now = Objects();
    if (readBeside && now.size() > held_.size()) now.resize(held_.size());
    if (now.size() != held_.size()) {
      return std::to_string(now.size()) + " objects held instead of " +
             std::to_string(held_.size());
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (!(now[i] == held_[i]))
        return "object " + std::to_string(i) + ": " + Describe(held_[i]) + " became " +
               Describe(now[i]);
    }
    // The check and the write may make objects of the factory (what the engine keeps for the
    // cells): they die with it.
    const long alive = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
    const int anomalies = KyrTopologyObjectCheck(body_->GetInterface(), factory_.get());
    const bool same = Write() == bytes_;
    cube_ += KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO) - alive;
    if (anomalies != 0) return "the cube checks with " + std::to_string(anomalies) + " anomalies";
    if (!same) return "the cube writes other bytes";
    return "";
  }

  // Refills the factory after a read that went through and made `made` topology objects more
  // alive (what it made stays in the factory), and answers those of them still alive once that
  // factory is gone.
  long Refill(long made) {
    const long alive = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
    Empty();
    const long died = alive - KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
    Fill();
    return cube_ + made - died;
  }

 private:
  struct Held {
    const KyrOrxObject* object;
    int tag;
    int type;
    uint32_t state;
    unsigned long references;
    bool operator==(const Held&) const = default;
  };
  static std::string Describe(const Held& held) {
    std::ostringstream os;
    os << "{" << held.object << ", tag " << held.tag << ", type " << held.type << ", state 0x"
       << std::hex << held.state << std::dec << ", " << held.references << " references}";
    return os.str();
  }
  std::vector<Held> Objects() const {
    std::vector<Held> objects;
    for (KyrOrxObject* o = factory_->First(); o; o = factory_->Next(o))
      objects.push_back({o, o->GetTag(), o->GetType(), o->GetStateWord(), o->GetRefCount()});
    return objects;
  }
  // The cube's bytes, written without a trace of its fields (this runs after every refused read).
  Bytes Write() const {
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
    out.WriteObjects({body_});
    return out.EndWrite();
  }
  void Fill() {
    const long alive = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
    factory_ = std::make_unique<KyrGeoFactory>();
    if (readCube_) {
      static const Bytes kCube = ClosedCube(kKyrOrxStreamLevelModelBlocks, 0);
      const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(kCube, *factory_);
      body_ = roots.size() == 1 ? dynamic_cast<KyrVqBody*>(roots[0]) : nullptr;
    } else {
      KyrTestBrep brep(*factory_);
      brep.MakeClosedCube();
      body_ = brep.Body();
    }
    ASSERT_NE(body_, nullptr);
    // Checked and written first: what the check and the write keep (the engine's caches) is
    // part of what the factory holds.
    ASSERT_EQ(KyrTopologyObjectCheck(body_->GetInterface(), factory_.get()), 0);
    bytes_ = Write();
    held_ = Objects();
    cube_ = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO) - alive;
  }
  void Empty() {
    body_ = nullptr;
    factory_.reset();
  }
  bool readCube_;
  std::unique_ptr<KyrGeoFactory> factory_;
  KyrVqBody* body_ = nullptr;
  std::vector<Held> held_;
  Bytes bytes_;
  long cube_ = 0;  // topology objects that die with the factory, the cube's and the engine's
};

// Reads `bytes` into the factory `held` fills: a refused read must leave it as it was and keep
// no topology object alive; a read that goes through refills it.
Outcome ReadCopyInto(HeldFactory& held, const Bytes& bytes, bool record) {
  Outcome outcome;
  const long alive = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
  ReadInto(bytes, record, held.Factory(), nullptr, outcome);
  const long made = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO) - alive;
  // A read that went through links its objects to none of those held (a tag of the file names
  // no object of the factory), so they stay as they were too: only a loader of an operator's
  // record looks objects up in the factory.
  if (outcome.threw || !record) outcome.changed = held.Changed(!outcome.threw);
  if (outcome.threw && outcome.changed.empty())
    outcome.lostTopology = made;
  else
    outcome.lostTopology = held.Refill(made);
  return outcome;
}

// Mutations ---------------------------------------------------------------------------------------

// One damage done to a good file, described so that it pastes back as a fixed row.
struct Mutation {
  enum Kind { kFlip, kWord, kCut, kDuplicate, kDrop };
  Kind kind = kFlip;
  std::size_t at = 0;    // the byte flipped, the word overwritten, the cut length, range start
  std::size_t end = 0;   // the end of the range duplicated or dropped
  uint32_t value = 0;    // the mask of a flip (low byte), the word written
  std::size_t into = 0;  // where a duplicated range is inserted
};

std::string Describe(const Mutation& m) {
  std::ostringstream os;
  switch (m.kind) {
    case Mutation::kFlip:
      os << "{Mutation::kFlip, " << m.at << ", 0, 0x" << std::hex << m.value;
      break;
    case Mutation::kWord:
      os << "{Mutation::kWord, " << m.at << ", 0, 0x" << std::hex << m.value;
      break;
    case Mutation::kCut:
      os << "{Mutation::kCut, " << m.at << ", 0, 0";
      break;
    case Mutation::kDuplicate:
      os << "{Mutation::kDuplicate, " << m.at << ", " << m.end << ", 0, " << m.into;
      break;
    case Mutation::kDrop:
      os << "{Mutation::kDrop, " << m.at << ", " << m.end << ", 0";
      break;
  }
  os << "}";
  return os.str();
}

// The copy of `good` that `m` damages (empty when `m` does not fit it).
std::optional<Bytes> Apply(const Bytes& good, const Mutation& m) {
  Bytes b = good;
  switch (m.kind) {
    case Mutation::kFlip:
      if (m.at >= b.size()) return std::nullopt;
      b[m.at] ^= static_cast<uint8_t>(m.value);
      break;
    case Mutation::kWord:
      if (m.at + 4 > b.size()) return std::nullopt;
      PutU32At(b, m.at, m.value);
      break;
    case Mutation::kCut:
      if (m.at >= b.size()) return std::nullopt;
      b.resize(m.at);
      break;
    case Mutation::kDuplicate: {
      if (m.at >= m.end || m.end > b.size() || m.into > b.size()) return std::nullopt;
      const Bytes range(good.begin() + static_cast<std::ptrdiff_t>(m.at),
                        good.begin() + static_cast<std::ptrdiff_t>(m.end));
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(m.into), range.begin(), range.end());
      break;
    }
    case Mutation::kDrop:
      if (m.at >= m.end || m.end > b.size()) return std::nullopt;
      b.erase(b.begin() + static_cast<std::ptrdiff_t>(m.at),
              b.begin() + static_cast<std::ptrdiff_t>(m.end));
      break;
  }
  return b;
}

// Huge and off-by-one values a count or a length is set to.
uint32_t HugeValue(std::mt19937& random, uint32_t old) {
  const uint32_t values[] = {0xffffffffu, 0x7fffffffu, 0x80000000u, 0x10000000u,
                             0x00ffffffu, old + 1,     old - 1,     old * 2 + 1};
  return values[random() % (sizeof values / sizeof values[0])];
}

template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& v) {
  return v[random() % v.size()];
}

// The mutations of the sweep of one good file: every record boundary cut, a cut inside every
// record, then `count` random ones of every kind.
std::vector<Mutation> Mutations(const Bytes& good, const Layout& layout, int count, uint32_t seed) {
  std::vector<Mutation> mutations;
  std::mt19937 random(seed);
  for (std::size_t boundary : layout.boundaries)
    if (boundary < good.size()) mutations.push_back({Mutation::kCut, boundary});
  for (const auto& [start, end] : layout.records)
    mutations.push_back({Mutation::kCut, start + 1 + random() % (end - start - 1)});
  for (int i = 0; i < count; ++i) {
    Mutation m;
    switch (random() % 8) {
      case 0:  // a byte anywhere, some bits flipped
        m.kind = Mutation::kFlip;
        m.at = random() % good.size();
        m.value = 1u + random() % 255u;
        break;
      case 1:  // a word of a record header or of a field, random
        m.kind = Mutation::kWord;
        m.at = Pick(random, layout.words);
        m.value = static_cast<uint32_t>(random());
        break;
      case 2:
      case 3:  // a count or a length made huge or one off
        m.kind = Mutation::kWord;
        m.at = Pick(random, layout.counts);
        m.value = HugeValue(random, U32At(good, m.at));
        break;
      case 4:  // a cut anywhere
        m.kind = Mutation::kCut;
        m.at = random() % good.size();
        break;
      case 5: {  // a record or a field given twice, at its place or elsewhere
        m.kind = Mutation::kDuplicate;
        const auto range = random() % 2 && !layout.fields.empty() ? Pick(random, layout.fields)
                                                                  : Pick(random, layout.records);
        m.at = range.first;
        m.end = range.second;
        m.into = random() % 2 ? range.second : random() % good.size();
        break;
      }
      case 6: {  // a record or a field dropped
        m.kind = Mutation::kDrop;
        const auto range = random() % 2 && !layout.fields.empty() ? Pick(random, layout.fields)
                                                                  : Pick(random, layout.records);
        m.at = range.first;
        m.end = range.second;
        break;
      }
      default: {  // a range of any bytes dropped
        m.kind = Mutation::kDrop;
        m.at = random() % good.size();
        m.end = std::min(good.size(), m.at + 1 + random() % 64);
        break;
      }
    }
    mutations.push_back(m);
  }
  return mutations;
}

class KyrStreamMutationSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    // A damaged file legitimately meets null reports: they must return, as in a user's session.
    nullReportsThrew_ = KyrOrxnullHooks::ThrowOnReport();
    KyrOrxnullHooks::SetThrowOnReport(false);
  }
  void TearDown() override {
    KyrOrxnullHooks::SetThrowOnReport(nullReportsThrew_);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // Checks one damaged copy of `file`, read into a fresh factory and into `held`. With
  // KYR_MUTATION_SWEEP_VERBOSE set, each mutation is printed before its copy is read, so that a
  // crash or a hang tells which one it was.
  void Check(const GoodFile& file, const Mutation& m, HeldFactory& held) {
    const std::optional<Bytes> copy = Apply(file.bytes, m);
    if (!copy) return;
    static const bool kVerbose = std::getenv("KYR_MUTATION_SWEEP_VERBOSE") != nullptr;
    if (kVerbose) std::fprintf(stderr, "%s %s\n", file.name.c_str(), Describe(m).c_str());
    const Outcome outcome = ReadCopy(*copy, file.record, nullptr);
    EXPECT_EQ(outcome.escaped, "") << file.name << " " << Describe(m);
    EXPECT_EQ(outcome.left, 0) << file.name << " " << Describe(m) << ": " << outcome.error;
    EXPECT_EQ(outcome.lostTopology, 0) << file.name << " " << Describe(m) << ": " << outcome.error;
    EXPECT_FALSE(LeakedNow()) << file.name << " " << Describe(m) << ": " << outcome.error;
    if (kVerbose) std::fprintf(stderr, "%s %s held\n", file.name.c_str(), Describe(m).c_str());
    const Outcome into = ReadCopyInto(held, *copy, file.record);
    EXPECT_EQ(into.escaped, "") << file.name << " " << Describe(m) << " held";
    // An operator's loader finds objects by the tags its record names in the factory, which the
    // objects held there may take: its verdict may differ, that of an object stream may not.
    if (!file.record) {
      EXPECT_EQ(into.threw, outcome.threw) << file.name << " " << Describe(m) << " held";
    }
    EXPECT_EQ(into.changed, "") << file.name << " " << Describe(m) << " held: " << into.error;
    EXPECT_EQ(into.lostTopology, 0) << file.name << " " << Describe(m) << " held: " << into.error;
    EXPECT_FALSE(LeakedNow()) << file.name << " " << Describe(m) << " held: " << into.error;
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput::GetErr().ClearText();
  }
  bool nullReportsThrew_ = false;
};

TEST_F(KyrStreamMutationSweep, DamagedCopies_ReadOrRefusedWithNothingLeft) {
  const int count = SweepCount();
  const uint32_t seed = SweepSeed();
  std::vector<GoodFile> files = GoodFiles();
  ASSERT_GT(files.size(), 10u);
  for (std::size_t f = 0; f < files.size(); ++f) {
    const GoodFile& file = files[f];
    if (!Swept(file.name)) continue;
    SCOPED_TRACE(file.name + " seed " + std::to_string(seed + f));
    std::vector<KyrStreamFieldTrace> trace;
    const Outcome intact = ReadCopy(file.bytes, file.record, &trace);
    ASSERT_FALSE(intact.threw) << intact.error;
    ASSERT_EQ(intact.escaped, "");
    // Half the copies go into a factory holding a cube built there, half into one holding a cube
    // read from a file; the good file goes into both.
    HeldFactory built(false), read(true);
    for (HeldFactory* held : {&built, &read}) {
      const Outcome into = ReadCopyInto(*held, file.bytes, file.record);
      ASSERT_FALSE(into.threw) << into.error;
      ASSERT_EQ(into.changed, "");
      ASSERT_EQ(into.lostTopology, 0);
    }
    Layout layout;
    ScanBlocks(file.bytes, layout);
    AddFields(trace, file.bytes.size(), layout);
    Unique(layout.boundaries);
    Unique(layout.words);
    Unique(layout.counts);
    ASSERT_FALSE(layout.records.empty());
    ASSERT_FALSE(layout.words.empty());
    int i = 0;
    for (const Mutation& m : Mutations(file.bytes, layout, count, seed + static_cast<uint32_t>(f)))
      Check(file, m, i++ % 2 ? read : built);
  }
}

// Damage the sweep found, kept as fixed rows, each read into a fresh factory and into both
// factories holding a cube. A record whose damage lies past its first factory block was refused
// with the objects of the blocks read before it left in the replay's factory; a smartification
// record refused inside its second journal of a body lost the first one; an intersection edge of
// an old lying-on block linked to a partner taken already was read freed; a record given twice
// left links the clean-up of a factory holding a cube refused to clear one object at a time.
struct FixedRow {
  const char* name;
  const char* file;  // a good file of the sweep, by its name
  Mutation mutation;
  bool refused;  // the copy is refused (else its read goes on past the damage)
};
void PrintTo(const FixedRow& row, std::ostream* os) { *os << row.name; }

const FixedRow kFixedRows[] = {
    {"OutputHalfCut", "create-body-cube", {Mutation::kCut, 7215, 0, 0}, true},
    {"OutputFieldDropped", "create-body-cube", {Mutation::kDrop, 9162, 9197, 0}, true},
    {"OutputLinkToNoRecord", "create-body-cube", {Mutation::kWord, 12873, 0, 0x7368be64}, true},
    {"OutputLinkCountHuge", "create-body-cube", {Mutation::kWord, 10091, 0, 0x10000000}, true},
    {"OutputRecordLengthShort", "create-body-cube", {Mutation::kWord, 12803, 0, 0x15}, true},
    {"CurveCountHuge", "create-body-cube", {Mutation::kWord, 3227, 0, 0xffffffff}, true},
    {"RecordsGivenTwice",
     "vertex-bounded-cells-cube",
     {Mutation::kDuplicate, 20153, 20202, 0, 7720},
     true},
    // The second journal of a body refused: the first, read already, held the input's faces.
    {"SecondJournalOfABodyCut", "smartify-cube", {Mutation::kDrop, 21562, 21596, 0}, true},
    // The link section of an old lying-on block named as partner of an intersection edge one
    // linked to another edge already: the links were not mutual, and the factory's deletion
    // read an edge freed before.
    {"IntersectionPartnerTakenAlready",
     "EveryKindLevel1008",
     {Mutation::kWord, 29512, 0, 0x1},
     false},
    // A record of the cube's block given twice: the second copy must not leave objects the
    // clean-up of the refused read cannot clear, into a factory that held objects too.
    {"CubeRecordGivenTwice", "CubeLevel1013", {Mutation::kDuplicate, 6971, 7051, 0, 1893}, true},
    {"OldCubeRecordGivenTwice",
     "CubeLevel1007",
     {Mutation::kDuplicate, 7037, 7114, 0, 2705},
     true},
};

class KyrStreamMutationFixedRow : public KyrStreamMutationSweep,
                                  public ::testing::WithParamInterface<FixedRow> {};

TEST_P(KyrStreamMutationFixedRow, DamagedCopy_ReadOrRefusedWithNothingLeft) {
  const FixedRow& row = GetParam();
  std::vector<GoodFile> files = GoodFiles();
  auto file = std::find_if(files.begin(), files.end(),
                           [&](const GoodFile& f) { return f.name == row.file; });
  ASSERT_NE(file, files.end());
  const std::optional<Bytes> copy = Apply(file->bytes, row.mutation);
  ASSERT_TRUE(copy.has_value());
  const Outcome outcome = ReadCopy(*copy, file->record, nullptr);
  EXPECT_EQ(outcome.threw, row.refused) << outcome.error;
  EXPECT_EQ(outcome.escaped, "");
  EXPECT_EQ(outcome.left, 0) << outcome.error;
  EXPECT_EQ(outcome.lostTopology, 0) << outcome.error;
  for (bool readCube : {false, true}) {
    SCOPED_TRACE(readCube ? "into a factory holding a cube read" : "into one holding a cube built");
    HeldFactory held(readCube);
    const Outcome into = ReadCopyInto(held, *copy, file->record);
    if (!file->record) {
      EXPECT_EQ(into.threw, row.refused) << into.error;
    }
    EXPECT_EQ(into.escaped, "");
    EXPECT_EQ(into.changed, "") << into.error;
    EXPECT_EQ(into.lostTopology, 0) << into.error;
  }
}

INSTANTIATE_TEST_SUITE_P(Found, KyrStreamMutationFixedRow, ::testing::ValuesIn(kFixedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
