#pragma once

#include <initializer_list>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

/// Bodies for the tests of the journal tools, all in one factory: three separate closed unit
/// cubes (each with its own cells) and, on demand, a body that shares the first cube's lump and
/// holds the second's as well. A journal on a default configuration.
class KyrJournalToolsTestBodies {
 public:
  KyrJournalToolsTestBodies() {
    for (KyrTestBrep* brep : {&first_, &second_, &third_})
      solids_.push_back(brep->MakeClosedCube());
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  ~KyrJournalToolsTestBodies() {
    delete journal_;
    configuration_->Release();
  }
  KyrJournalToolsTestBodies(const KyrJournalToolsTestBodies&) = delete;
  KyrJournalToolsTestBodies& operator=(const KyrJournalToolsTestBodies&) = delete;

  /// Cube `i` (0, 1 or 2) as a body interface.
  KyrBody* Body(int i) const { return Brep(i).BodyItf(); }
  /// Face `f` (0..5) of cube `i`.
  KyrCell* Face(int i, int f) const { return Itf(solids_[i].faces[f]); }
  /// The volume of cube `i`.
  KyrCell* Volume(int i) const { return Itf(solids_[i].volumes[0]); }
  /// The edge of cube `i` from `a` to `b` (corners of the unit cube).
  KyrCell* Edge(int i, const KyrMathPoint& a, const KyrMathPoint& b) const {
    return Itf(Brep(i).Edge(a, b));
  }
  /// The vertex of cube `i` at `p`.
  KyrCell* Vertex(int i, const KyrMathPoint& p) const { return Itf(Brep(i).Vertex(p)); }

  /// A body that holds the lumps of cubes 0 and 1 (made on first call): it shares every cell of
  /// cube 0 and of cube 1.
  KyrBody* SharingBody() {
    if (!sharing_) {
      sharing_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
      for (int i = 0; i < 2; ++i)
        sharing_->AddDomain(static_cast<KyrDomain*>(solids_[i].lump->GetInterface()), 3);
    }
    return static_cast<KyrBody*>(sharing_->GetInterface());
  }

  /// A body holding an open shell (the unit cube without its face x = 1), made on first call.
  KyrBody* Skin() {
    if (skinFaces_.empty()) {
      skin_.MakeOpenShell();
      skinFaces_ = skin_.Faces();
    }
    return skin_.BodyItf();
  }
  /// Face `f` (0..4) of the open shell (Skin must have been called).
  KyrCell* SkinFace(int f) const { return Itf(skinFaces_[f]); }
  /// The edge of the open shell from `a` to `b` (Skin must have been called).
  KyrCell* SkinEdge(const KyrMathPoint& a, const KyrMathPoint& b) const {
    return Itf(const_cast<KyrTestBrep&>(skin_).Edge(a, b));
  }

  KyrOrxJournalList& Journal() const { return *journal_; }
  KyrSoftwareConfiguration* Configuration() const { return configuration_; }
  KyrGeoFactory& Factory() { return factory_; }

  /// The interface of a model object.
  static KyrCell* Itf(KyrVqTopology* topology) {
    return static_cast<KyrCell*>(topology->GetInterface());
  }
  /// A list of journal objects.
  static KyrListPtrKyrIOrxObject List(std::initializer_list<KyrIOrxObject*> objects) {
    KyrListPtrKyrIOrxObject list;
    for (KyrIOrxObject* object : objects) list.Append(object);
    return list;
  }
  /// The active items of a journal tree, in order.
  static std::vector<KyrOrxJournalItem*> ActiveItems(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items, false);
    return items;
  }

 private:
  KyrTestBrep& Brep(int i) const { return *const_cast<KyrTestBrep*>(breps_[i]); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep third_{factory_};
  KyrTestBrep skin_{factory_};
  std::vector<KyrVqFace*> skinFaces_;
  const KyrTestBrep* breps_[3] = {&first_, &second_, &third_};
  std::vector<KyrTestBrep::Solid> solids_;
  KyrVqBody* sharing_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};
