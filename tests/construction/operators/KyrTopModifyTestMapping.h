/*
 * Stands in for the modeler's geometrical mapping so that a test can run the in-place modification
 * on small wire bodies. An Installed guard puts a Topology in the static entry of KyrOrxTopo; a
 * mapping request that takes an object list then reaches Topology, which builds a Mapping, or a
 * MappingWithoutGroups when its fault asks for it. Running either operator does no work: the
 * groups are computed from the inputs when GetGroups is called. The fault is set on the Topology
 * and copied into each Mapping it makes, so it has to be chosen before the request.
 */
#pragma once

// A topology entry for the tests of the in-place modification: its geometrical mapping groups
// the vertices and edges of its inputs that stand at the same places (vertices at one position,
// edges between the same two positions; a cell that coincides with nothing is a group of its
// own), which is what the in-place modification needs from the modeler's mapping. Every other
// service answers null. Install() makes it the registered entry until the guard goes.

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricalMappingGroups.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxTopo.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrTopGeometricalMapping.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace KyrTopModifyTest {

// Positions rounded to a micron, so that coincident cells of different bodies share a key.
inline std::tuple<long, long, long> KeyOf(const KyrMathPoint& p) {
  // Rounding to an integer lets the keys be compared exactly: 0.9999999 and 1.0 both give 1000000,
  // where the raw doubles would differ. Two positions share a key only if all three coordinates
  // round alike.
  auto r = [](double x) { return std::lround(x * 1e6); };
  return {r(p.GetX()), r(p.GetY()), r(p.GetZ())};
}

// Returns false for a null vertex or one without a point, and then leaves position as it was, so a
// caller must test the result before using it.
inline bool PositionOf(KyrVqVertex* vertex, KyrMathPoint& position) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point) return false;
  position = point->GetMathPoint();
  return true;
}

// What the mapping does besides grouping: its group query raises a platform error or the
// not-yet-built error, or the operator offers no group query at all.
enum class Fault { kNone, kPlatformError, kNotYetBuilt, kNoQuery };

// The same operator without the group query.
class MappingWithoutGroups : public KyrTopGeometricalMapping {
 public:
  struct RunExt : KyrExtTopOperator {
    RunExt() : KyrExtTopOperator(nullptr) {}
    int RunOperator() override { return 0; }
  };
  MappingWithoutGroups(KyrGeoFactory* factory, const KyrListPtrKyrIOrxUnknown& inputs,
                       const KyrTopData& data, unsigned int strategy, unsigned int option,
                       unsigned int filter)
      : KyrTopGeometricalMapping(factory, inputs, data, strategy, option, filter, new RunExt()) {}
};

// The second base is what sets this class apart from MappingWithoutGroups: a cast to
// KyrGeometricalMappingGroups succeeds on this one and finds nothing on the other.
class Mapping : public KyrTopGeometricalMapping, public KyrGeometricalMappingGroups {
 public:
  Fault fault = Fault::kNone;
  struct RunExt : KyrExtTopOperator {
    RunExt() : KyrExtTopOperator(nullptr) {}
    // Reports success without computing anything, since the grouping waits for GetGroups.
    int RunOperator() override { return 0; }
  };
  Mapping(KyrGeoFactory* factory, const KyrListPtrKyrIOrxUnknown& inputs, const KyrTopData& data,
          unsigned int strategy, unsigned int option, unsigned int filter)
      : KyrTopGeometricalMapping(factory, inputs, data, strategy, option, filter, new RunExt()) {}

  // Appends to groups without clearing it, the edge groups first and then the vertex groups. Each
  // group is a new array to which no pointer is kept here, so it belongs to the caller. The two
  // faults differ in what they leave behind: the not-yet-built one stops before anything is
  // appended, the platform one after one empty group.
  void GetGroups(std::vector<KyrOrxArrayOfOrientedObjects*>& groups) override {
    if (fault == Fault::kNotYetBuilt) KYR_NOT_YET_BUILT("TestMapping::GetGroups");
    // A group made before the error: the caller must not keep it.
    if (fault == Fault::kPlatformError) {
      groups.push_back(new KyrOrxArrayOfOrientedObjects());
      KYR_THROW(KyrError("TestMappingFailure"));
    }
    using Key = std::tuple<long, long, long>;
    std::map<Key, std::vector<KyrIOrxObject*>> vertices;
    std::map<std::pair<Key, Key>, std::vector<std::pair<KyrIOrxObject*, short>>> edges;
    // The maps iterate in key order, so these lists remember the order in which keys were first
    // met; groups then come out in input order whatever the coordinates are.
    std::vector<Key> vertexOrder;
    std::vector<std::pair<Key, Key>> edgeOrder;
    // Files one cell under its position key. Null cells, cells that are neither vertex nor edge,
    // and cells without a usable position are dropped silently. Nothing removes duplicates: a cell
    // reached both on its own and through its body appears twice in its group.
    auto add = [&](KyrVqCell* cell) {
      if (!cell) return;
      auto* object = dynamic_cast<KyrIOrxObject*>(cell->GetInterface());
      KyrMathPoint a, b;
      if (KyrVqVertex* vertex = cell->CastToVertex()) {
        if (!PositionOf(vertex, a)) return;
        auto& group = vertices[KeyOf(a)];
        // Must come before the push_back: the group is empty only the first time its key is met,
        // which keeps each key once in the order list.
        if (group.empty()) vertexOrder.push_back(KeyOf(a));
        group.push_back(object);
      } else if (KyrVqEdge* edge = cell->CastToEdge()) {
        KyrVqVertex *start = nullptr, *end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        if (!PositionOf(start, a) || !PositionOf(end, b)) return;
        const bool forward = KeyOf(a) < KeyOf(b);
        // The smaller key goes first, so two edges running opposite ways between the same vertices
        // share a group, and the sign keeps the direction. An edge from (1,0,0) to (0,0,0) is
        // filed under ({0,0,0}, {1000000,0,0}) with -1, its reverse under the same key with 1. A
        // closed edge has equal keys and gets -1. Only the end positions count, not the curve
        // between them.
        const auto key = forward ? std::pair{KeyOf(a), KeyOf(b)} : std::pair{KeyOf(b), KeyOf(a)};
        auto& group = edges[key];
        if (group.empty()) edgeOrder.push_back(key);
        group.emplace_back(object, static_cast<short>(forward ? 1 : -1));
      }
    };
    KyrListPtrKyrIOrxUnknown inputs;
    GetInputs(inputs);
    // These lists are indexed from 1, hence the inclusive bound.
    for (int i = 1; i <= inputs.Size(); ++i) {
      if (auto* body = dynamic_cast<KyrBody*>(inputs[i])) {
        KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
        // Dimension 0 gives the vertices and 1 the edges; a body without implementation skips the
        // loop.
        for (short dimension = 0; vq && dimension <= 1; ++dimension) {
          KyrListPtrKyrCell cells;
          vq->GetAllCells(cells, dimension);
          for (int k = 1; k <= cells.Size(); ++k)
            add(KyrOrxTopologyImpl::GetImplementVqCell(cells[k]));
        }
      } else if (auto* topology = dynamic_cast<KyrTopology*>(inputs[i])) {
        KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
        add(vq ? vq->CastToCell() : nullptr);
      }
    }
    for (const auto& key : edgeOrder) {
      auto* group = new KyrOrxArrayOfOrientedObjects();
      for (const auto& [object, orientation] : edges[key]) group->Append(object, orientation);
      groups.push_back(group);
    }
    for (const auto& key : vertexOrder) {
      auto* group = new KyrOrxArrayOfOrientedObjects();
      for (KyrIOrxObject* object : vertices[key]) group->Append(object, 1);
      groups.push_back(group);
    }
  }
};

class Topology : public KyrOrxTopoVqMODEL {
 public:
  int mappings = 0;
  Fault fault = Fault::kNone;

 protected:
  KyrBodiesMapping* _KyrCreateBodiesMapping(KyrTopData*, const KyrBody*, const KyrBody*,
                                            int) override {
    return nullptr;
  }
  KyrBodiesMapping* _CreateBodiesMapping(const KyrBody*, const KyrBody*, int) override {
    return nullptr;
  }
  KyrJournalsMapping* _CreateJournalsMapping(const KyrBody*, const char*, const KyrBody*,
                                             const KyrOrxJournal*, int) override {
    return nullptr;
  }
  KyrJournalsMapping* _CreateJournalsMapping(const KyrBody*, const KyrOrxJournal*, const KyrBody*,
                                             const KyrOrxJournal*, KyrOrxOutput&) override {
    return nullptr;
  }
  KyrJournalsMapping* _CreateJournalsMappingMulti(const KyrListPtrKyrBody*, const char*,
                                                  const KyrListPtrKyrBody*,
                                                  const KyrListPtrKyrOrxJournal*,
                                                  const KyrMultiBodiesMapping*, int) override {
    return nullptr;
  }
  KyrJournalsMapping* _CreateJournalsMappingMulti(const KyrListPtrKyrBody*,
                                                  const KyrListValKyrString*,
                                                  const KyrListPtrKyrBody*,
                                                  const KyrListPtrKyrOrxJournal*,
                                                  const KyrMultiBodiesMapping*, int) override {
    return nullptr;
  }
  KyrJournalMatcher* _CreateJournalMatcher(const char*, int) override { return nullptr; }
  KyrTopGeometricalMapping* _CreateMapping(const KyrTopData&, KyrGeoFactory*, unsigned int,
                                           unsigned int, unsigned int) override {
    return nullptr;
  }
  KyrTopGeometricalMapping* _CreateMapping(const KyrTopData&, KyrBody*, unsigned int, unsigned int,
                                           unsigned int) override {
    return nullptr;
  }
  KyrTopGeometricalMapping* _CreateMapping(const KyrTopData& data,
                                           const KyrListPtrKyrIOrxUnknown& objects,
                                           unsigned int strategy, unsigned int option,
                                           unsigned int filter) override {
    // Counted before any check, so requests answered with null are included.
    ++mappings;
    // The factory is taken from the first object alone: an empty list, or one that does not start
    // with a body, gets no mapping.
    KyrBody* body = objects.Size() > 0 ? dynamic_cast<KyrBody*>(objects[1]) : nullptr;
    KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
    if (!factory) return nullptr;
    if (fault == Fault::kNoQuery)
      return new MappingWithoutGroups(factory, objects, data, strategy, option, filter);
    auto* mapping = new Mapping(factory, objects, data, strategy, option, filter);
    mapping->fault = fault;
    return mapping;
  }
  KyrOrxQueryManager* _CreateQuery(KyrOrxQueryManager::TypeOfQuery, KyrSoftwareConfiguration*,
                                   const KyrListPtrKyrIOrxUnknown&) override {
    return nullptr;
  }
  KyrEdgeCurveTransientExtrapolManager* _CreateEdgeCurveTransientExtrapolManager(
      KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*) override {
    return nullptr;
  }
  KyrBodyDatumiser* _CreateDatumiser(KyrGeoFactory*, const KyrListPtrKyrBody&, const KyrTopData&,
                                     const KyrListPtrKyrIOrxObject*) override {
    return nullptr;
  }
  KyrBodyDatumiser* _CreateDatumiser(KyrGeoFactory*, KyrBody*, const KyrTopData&,
                                     const KyrListPtrKyrIOrxObject*) override {
    return nullptr;
  }
  KyrBodyDatumiser* _CreateFactoryDatumiser(KyrGeoFactory*, const KyrTopData&) override {
    return nullptr;
  }
  KyrOrxObjectConvert* _CreateOrxObjectConvert(KyrGeoFactory*, KyrSoftwareConfiguration*) override {
    return nullptr;
  }
  int _InsertClosureVertex(KyrGeoFactory*, KyrBody*, KyrBody*, KyrBody*& result,
                           const KyrTopData&) override {
    // The output is set to null even though nothing is built, so the caller never reads an unset
    // pointer.
    result = nullptr;
    return 0;
  }
  void _SplitEdge(KyrGeoFactory*, KyrBody*, KyrEdge*, const KyrSetOfCrvParams&, KyrBody*& result,
                  const KyrTopData&, unsigned char, KyrVertex**, KyrEdge**,
                  unsigned char) override {
    result = nullptr;
  }
  KyrCanonicalGeometry* _CreateCanonicalGeometry(KyrTopData*, const KyrListPtrKyrCell&,
                                                 unsigned int) override {
    return nullptr;
  }
};

// Makes `topology` the registered entry for the life of the guard, then restores the former.
class Installed {
 public:
  // The former values are saved by the initialisers, before the body overwrites them. The guard
  // does not own the topology, which must outlive it, and nested guards must end in reverse order
  // for the first values to come back.
  explicit Installed(KyrOrxTopo* topology)
      : former_(KyrOrxTopo::_KyrVq), formerInitialised_(KyrOrxTopo::_alreadyInitialised) {
    KyrOrxTopo::_KyrVq = topology;
    KyrOrxTopo::_alreadyInitialised = 1;
  }
  ~Installed() {
    KyrOrxTopo::_KyrVq = former_;
    KyrOrxTopo::_alreadyInitialised = formerInitialised_;
  }
  // A copy would restore the former entry a second time, possibly over a later one.
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

 private:
  KyrOrxTopo* former_;
  unsigned char formerInitialised_;
};

}  // namespace KyrTopModifyTest
