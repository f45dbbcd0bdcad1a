#pragma once

// Fixture of the edge-domain record tests: the unit cube's edges with their p-lines, loops whose
// compact block is installed by hand (so that each tag bit of the record is chosen), a surface
// kind that is neither a plane nor an elementary surface (the only kind whose loops write their
// cached box), and helpers that write a closure of objects, read it back into a fresh factory and
// find the fields of the edge-domain record in the field trace.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrMathVector.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

/// A plane that presents itself as another kind of surface (type code 0x6070004, record type
/// 9701): loops on it write their cached box.
class KyrTestCurvedSurface : public KyrPlane {
 public:
  static constexpr unsigned kCode = 0x6070004;
  static constexpr int kRecordType = 9701;
  using KyrPlane::KyrPlane;
  unsigned int GetVolatileType() const override { return kCode; }
  int GetType() const override { return kRecordType; }
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrTestCurvedSurface(container);
  }
  /// The stream's creation function of the class.
  static KyrBaseUnknown* Make(KyrOrxContainer* container) {
    return (new KyrTestCurvedSurface(container))->GetInterface();
  }
};

/// One entry of a compact block as the tests compare it: the tags of the edge and of the p-curve
/// (0 for none) and the three tag bits.
struct KyrTestUseSlot {
  int edgeTag = 0;
  int curveTag = 0;
  unsigned bits = 0;
  bool operator==(const KyrTestUseSlot& other) const {
    return edgeTag == other.edgeTag && curveTag == other.curveTag && bits == other.bits;
  }
};
inline void PrintTo(const KyrTestUseSlot& slot, std::ostream* os) {
  *os << "{edge " << slot.edgeTag << ", curve " << slot.curveTag << ", bits " << slot.bits << "}";
}

class KyrEdgeDomainStreamFixture : public ::testing::Test {
 protected:
  using Trace = std::vector<KyrStreamFieldTrace>;

  static void SetUpTestSuite() {
    KyrOrxStreamBinder::RegisterConstructor(KyrTestCurvedSurface::kRecordType,
                                            &KyrTestCurvedSurface::Make);
  }

  void SetUp() override {
    KyrOrxnullHooks::Reset();
    faces_ = brep_.MakeUnitCube();
    // Every edge of the cube once, with its p-line on the first face that uses it.
    for (KyrVqFace* face : faces_) {
      for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
        for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
          KyrVqEdge* edge = loop->GetCellImplGeom(i);
          bool known = false;
          for (auto& pair : edges_) known = known || pair.first == edge;
          if (!known) edges_.emplace_back(edge, KyrTestBrep::PLineOf(edge, face));
        }
      }
    }
  }

  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrVqEdgeDomain::ForceUnstreamConnectivityCheck(-1);
  }

  /// A new empty loop of the fixture's factory.
  KyrVqLoop* NewLoop() {
    return static_cast<KyrVqLoop*>(KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx));
  }

  /// Installs on `loop` a compact block of the uses (edge index in edges_, p-curve, tag bits), as
  /// a reader does: the block holds a reference on each edge and the loop an attachment of each
  /// p-curve.
  void InstallBlock(KyrVqEdgeDomain* domain, const std::vector<std::pair<int, unsigned>>& uses,
                    const std::vector<KyrPCurve*>& curves = {}) {
    const unsigned n = static_cast<unsigned>(uses.size());
    const bool loop = domain->GetHighDimension() == 2;
    void** block = KyrOrxArrayPtrsNew(loop ? 2 * n + 1 : n + 1);
    block[0] = reinterpret_cast<void*>(static_cast<uintptr_t>(n));
    for (unsigned i = 0; i < n; ++i) {
      KyrVqEdge* edge = edges_[static_cast<std::size_t>(uses[i].first)].first;
      edge->AddRef();
      auto slot = reinterpret_cast<uintptr_t>(static_cast<KyrEdge*>(edge->GetInterface()));
      block[1 + i] = reinterpret_cast<void*>(slot | uses[i].second);
      if (loop) {
        KyrPCurve* curve =
            curves.empty() ? edges_[static_cast<std::size_t>(uses[i].first)].second : curves[i];
        block[n + 1 + i] = curve;
        if (curve) domain->AttachSupport(curve);
      }
    }
    domain->SetCompactEdges(block);
  }

  /// The index in edges_ of the cube's edge between two corners.
  int IndexOf(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqEdge* edge = brep_.Edge(from, to);
    for (std::size_t i = 0; i < edges_.size(); ++i)
      if (edges_[i].first == edge) return static_cast<int>(i);
    ADD_FAILURE() << "no such edge";
    return 0;
  }

  /// The entries of a domain's compact block (empty without block).
  static std::vector<KyrTestUseSlot> SlotsOf(const KyrVqEdgeDomain* domain) {
    std::vector<KyrTestUseSlot> slots;
    void** block = domain->GetCompactBlock();
    const unsigned n = KyrVqEdgeDomain::GetCompactCount(block);
    for (unsigned i = 0; i < n; ++i) {
      const auto slot = reinterpret_cast<uintptr_t>(block[1 + i]);
      KyrTestUseSlot use;
      auto* edge = reinterpret_cast<KyrEdge*>(slot & ~KyrVqEdgeDomain::kCompactFlagMask);
      use.edgeTag = edge ? static_cast<KyrIOrxObject*>(edge)->GetImpl()->GetTag() : 0;
      use.bits = static_cast<unsigned>(slot & KyrVqEdgeDomain::kCompactFlagMask);
      if (domain->GetHighDimension() == 2) {
        auto* curve = static_cast<KyrPCurve*>(block[n + 1 + i]);
        use.curveTag = curve ? curve->GetTag() : 0;
      }
      slots.push_back(use);
    }
    return slots;
  }

  /// Writes the closure of `root` at `level` with `options`, tracing every field into `trace`.
  static std::vector<uint8_t> Write(KyrOrxObject* root, int level, uint32_t options,
                                    Trace* trace = nullptr, int format = 0) {
    KyrOrxStream out;
    out.BeginWrite(level, options, format);
    out.GetImpl()->SetFieldTrace(trace);
    out.WriteObjects({root});
    out.GetImpl()->SetFieldTrace(nullptr);
    return out.EndWrite();
  }

  /// Reads `bytes` into the fixture's second factory and answers the first root as an edge
  /// domain (null when it is none).
  KyrVqEdgeDomain* Read(const std::vector<uint8_t>& bytes, KyrOrxStream* in = nullptr) {
    KyrOrxStream own;
    KyrOrxStream& stream = in ? *in : own;
    stream.BeginRead(bytes);
    std::vector<KyrOrxObject*> roots = stream.ReadObjects(target_);
    if (roots.empty() || !roots.front()) return nullptr;
    KyrVqTopology* topology = roots.front()->CastToKyrVqTopology();
    return topology ? dynamic_cast<KyrVqEdgeDomain*>(topology) : nullptr;
  }

  /// The index of the first field labelled `label` from `from` on, -1 when none.
  static int FieldIndex(const Trace& trace, const std::string& label, int from = 0) {
    for (int i = from; i < static_cast<int>(trace.size()); ++i)
      if (trace[static_cast<std::size_t>(i)].label == label) return i;
    return -1;
  }

  /// The byte offset of the "NbSubdEdges" payload of a record of `count` uses followed by a
  /// field of kind `next`: the pattern 'u', the count, `next` in the stream.
  static std::size_t CountOffset(const std::vector<uint8_t>& bytes, uint32_t count, char next) {
    for (std::size_t i = 0; i + 6 <= bytes.size(); ++i) {
      if (bytes[i] != 'u' || bytes[i + 5] != static_cast<uint8_t>(next)) continue;
      uint32_t value = 0;
      for (int k = 0; k < 4; ++k) value |= static_cast<uint32_t>(bytes[i + 1 + k]) << (8 * k);
      if (value == count) return i + 1;
    }
    return std::string::npos;
  }

  /// Overwrites the 4 bytes at `offset` with `value`.
  static void Patch(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<uint8_t>(value >> (8 * k));
  }

  /// A loop of four uses (the edges of the cube's first face, which join) on the curved test
  /// surface `surface_`, made here, with p-lines drawn on it.
  KyrVqLoop* MakeCurvedLoop() {
    surface_ = new KyrTestCurvedSurface(&factory_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0));
    std::vector<KyrPCurve*> curves;
    for (int i = 0; i < 4; ++i)
      curves.push_back(new KyrPLine(&factory_, surface_, KyrSurParam(i, 0), KyrSurParam(i + 1, 0)));
    KyrVqLoop* loop = NewLoop();
    InstallBlock(loop, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, curves);
    loop->SetLocation(1);
    return loop;
  }

  KyrGeoFactory factory_;
  KyrGeoFactory target_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> faces_{};
  std::vector<std::pair<KyrVqEdge*, KyrPCurve*>> edges_;
  KyrTestCurvedSurface* surface_ = nullptr;
};
