#pragma once

// The ribbon sorter's test strip: six coplanar unit squares with one cell manifold each in a live
// body, a seventh face without one, and builders of the seeds the sorter sorts.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrIsoParameter.h"
#include "KyrListValOf.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"

inline KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

inline KyrListPtrKyrFace Faces(std::initializer_list<KyrFace*> faces) {
  KyrListPtrKyrFace list;
  for (KyrFace* face : faces) list.Append(face);
  return list;
}

// Deletes the bone records of `bones` and empties the list.
inline void DeleteAll(KyrListPtrKyrFilletBoneData& bones) {
  for (KyrFilletBoneData* bone : bones) delete bone;
  bones.RemoveAll();
}

// The address tagged on `face` under `key`, null when untagged.
inline void* TaggedObject(KyrFace* face, int key) {
  const unsigned char* data = face->GetAttribute(key);
  if (data == nullptr) return nullptr;
  void* object = nullptr;
  std::memcpy(&object, data, sizeof(object));
  return object;
}

// The int tagged on `face` under `key`, -1 when untagged.
inline int TaggedInt(KyrFace* face, int key) {
  const unsigned char* data = face->GetAttribute(key);
  if (data == nullptr) return -1;
  int value = 0;
  std::memcpy(&value, data, sizeof(value));
  return value;
}

// A strip of six coplanar unit squares A | B | C | D | E | F on z = 0 (smooth edges between
// neighbours), one cell manifold per face in a live body, and a seventh face G beyond F with no
// cell manifold.
class KyrTestRibbonSorterStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 7; ++i)
      faces_.push_back(
          Itf(brep_.MakeFace(KyrMathPoint(i, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                             {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})));
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrFace* face : faces_) {
      if (face == faces_[6]) break;
      KyrListPtrKyrCell cells;
      cells.Append(face);
      KyrCellManifold* manifold = live_->CreateCellManifold(cells);
      ASSERT_NE(manifold, nullptr);
      manifolds_.Append(manifold);
    }
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : owned_) delete seed;
    configuration_->Release();
  }

  KyrFace* A() const { return faces_[0]; }
  KyrFace* B() const { return faces_[1]; }
  KyrFace* C() const { return faces_[2]; }
  KyrFace* D() const { return faces_[3]; }
  KyrFace* E() const { return faces_[4]; }
  KyrFace* F() const { return faces_[5]; }
  KyrFace* G() const { return faces_[6]; }

  // A constant fillet ribbon piece of `radius` on `faces`, signature `signature`.
  KyrGMLiveFilletRibbonPiece* Fillet(KyrListPtrKyrFace faces, double radius, int signature = 1) {
    return Ribbon(faces, none_, none_, radius, signature);
  }
  // A ribbon piece with supports; `radius` constant, or the variable samples `largest` and
  // `smallest` when `smallest` is given.
  KyrGMLiveFilletRibbonPiece* Ribbon(KyrListPtrKyrFace faces, KyrListPtrKyrFace supports1,
                                     KyrListPtrKyrFace supports2, double radius, int signature = 1,
                                     double smallest = -1.0) {
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    if (smallest < 0.0) {
      radii.SetConstantRadius(radius);
    } else {
      KyrRawColldouble parameters, values, keys, rs;
      KyrRawCollint indices;
      KyrListValKyrMathPoint points;
      for (int i = 0; i < 2; ++i) {
        parameters.Append(i);
        values.Append(0.0);
        keys.Append(0.0);
        indices.Append(i);
        points.Append(KyrMathPoint(i, 0, 0));
      }
      rs.Append(radius);
      rs.Append(smallest);
      EXPECT_EQ(radii.SetVariableRadii(parameters, rs, values, indices, points, keys), 0);
    }
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces, supports1, supports2, radii, nullptr);
    piece->SetSignature(signature);
    piece->SetConvexity(1, brep_.BodyItf());
    owned_.push_back(piece);
    return piece;
  }
  KyrGMLiveChamferRibbonPiece* Chamfer(KyrListPtrKyrFace faces) {
    auto* piece = new KyrGMLiveChamferRibbonPiece(configuration_, faces, 0, 1.0, 1.0, none_, none_,
                                                  0, nullptr, false, 0);
    owned_.push_back(piece);
    return piece;
  }
  // A sorter over two constant ribbons, on B and on C, with the face C between them, and the
  // cell manifold of B alone as input.
  KyrGMLiveRibbonSorter* SorterOverTwoBonesWithOneInput() {
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 2.0));
    seeds.Append(Ribbon(Faces({C()}), Faces({B()}), Faces({D()}), 2.0));
    KyrListPtrKyrCellManifold inputs;
    inputs.Append(manifolds_[1]);
    sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory_, brep_.BodyItf(),
                                                      nullptr, inputs, seeds, live_);
    return sorter_.get();
  }
  // An open box whose bottom and top make one cell manifold of a live body of their own, with a
  // convex constant fillet piece on the bottom and a plain fillet piece (always joined) on the top.
  struct SharedManifold {
    KyrBody* body = nullptr;
    KyrLiveBodyOrx* live = nullptr;
    KyrFace *bottom = nullptr, *top = nullptr;
    KyrGMLiveFilletRibbonPiece* constant = nullptr;
    KyrGMLiveFilletPiece* joint = nullptr;
    KyrListPtrKyrDRepSeed seeds;
  };
  // Makes that box in `box` with the constant piece of `radius` in `made`, and `sorter_` of the
  // two pieces over the shared cell manifold.
  void SortInOneManifold(KyrGeoFactory& factory, KyrTestBrep& box, double radius,
                         SharedManifold& made) {
    box.MakeOpenShell();
    made.body = box.BodyItf();
    made.live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(made.body, nullptr));
    ASSERT_NE(made.live, nullptr);
    made.bottom = Itf(box.Faces()[0]);
    made.top = Itf(box.Faces()[1]);
    KyrListPtrKyrCell pair;
    pair.Append(made.bottom);
    pair.Append(made.top);
    KyrListPtrKyrCellManifold inputs;
    inputs.Append(made.live->CreateCellManifold(pair));
    ASSERT_NE(inputs[1], nullptr);
    made.constant = Fillet(Faces({made.bottom}), radius);
    made.constant->SetConvexity(1, made.body);
    made.joint = new KyrGMLiveFilletPiece(Faces({made.top}));
    owned_.push_back(made.joint);
    made.seeds.Append(made.constant);
    made.seeds.Append(made.joint);
    sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory, made.body, nullptr,
                                                      inputs, made.seeds, made.live);
  }
  KyrGMLiveRibbonSorter* Sorter(const KyrListPtrKyrDRepSeed& seeds) {
    sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory_, brep_.BodyItf(),
                                                      nullptr, manifolds_, seeds, live_);
    return sorter_.get();
  }
  // The variable radii of a bone on `first` and `second` between `below` and `above`, whose
  // ribbon samples the radius 5 at u = 0 and 3 at u = 1: the run meets no owed member, succeeds
  // and gives the bone its two distinct end radii, 5 and 3 in either order.
  void ExpectEndRadiiFiveAndThree(KyrFace* first, KyrFace* second, KyrFace* below, KyrFace* above) {
    KyrGMLiveFilletRibbonPiece* piece =
        Ribbon(Faces({first, second}), Faces({below}), Faces({above}), 5.0, 1, 3.0);
    KyrListPtrKyrDRepSeed pieces;
    pieces.Append(piece);
    KyrGMLiveRibbonSorter* sorter = Sorter(pieces);
    KyrFilletBoneData bone(Faces({first, second}), Faces({below}), Faces({above}));
    int result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { result = sorter->ComputeVariableBoneRadii(pieces, &bone); }),
              "");
    ASSERT_EQ(result, 0);
    double one = 0.0, two = 0.0;
    ASSERT_TRUE(bone.GetTwoRadii(one, two));
    EXPECT_TRUE((one == 5.0 && two == 3.0) || (one == 3.0 && two == 5.0)) << one << " " << two;
    EXPECT_NE(one, two);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrFace*> faces_;
  KyrListPtrKyrCellManifold manifolds_;
  KyrListPtrKyrFace none_;
  std::vector<KyrDRepSeed*> owned_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::unique_ptr<KyrGMLiveRibbonSorter> sorter_;
};
