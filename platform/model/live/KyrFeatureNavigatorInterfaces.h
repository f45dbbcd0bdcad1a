#pragma once

#include <string>

#include "KyrListTypes.h"
#include "live/KyrCellManifoldGroupNavigator.h"

class KyrCell;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCellManifoldHoleNavigatorInterface;
class KyrCellManifoldNotchNavigatorInterface;
class KyrCellManifoldPadPocketNavigatorInterface;
class KyrCellManifoldSlotNavigatorInterface;
class KyrLiveBody;
class KyrMathLine;
class KyrMathVector;

// The platform's navigator interfaces of the recognised features. The feature subsystem
// implements them; every query answers 0 on success and 0x80004005 when the navigator lacks
// what it needs, unless its implementation says otherwise.
//
// Declarative types (GetDeclarativeType): 0 none, 4 pad or pocket, 9 notch, 11 simple hole,
// 12 counterbored hole, 13 countersunk hole, 14 tapered hole, 15 counterdrilled hole, 16 other
// hole. Extrusion types (GetExtrusionType): 0 unknown, 1 adds material, 2 removes material.

/// An extrusion-like feature: direction, faces of each role, decorations, transition faces,
/// membership; the casts to the extrusion-like kinds are null here.
class KyrCellManifoldExtrusionNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldExtrusionNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual long GetExtrusionType(int& type) = 0;
  virtual long GetExtrusionDirection(KyrMathVector& direction) = 0;
  virtual long GetExtrusionFaces(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetExtrusionSupports(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetExtrusionEnds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetExtrusionExits(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetExtrusionSupportDeco(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetExtrusionEndDeco(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetDepth(double& depth) = 0;
  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetTransitionFaces(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual bool BelongsToExtrusion(KyrCellManifold* manifold) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  virtual KyrCellManifoldHoleNavigatorInterface* GetAsHoleNavigator() { return nullptr; }
  virtual KyrCellManifoldNotchNavigatorInterface* GetAsNotchNavigator() { return nullptr; }
  virtual KyrCellManifoldPadPocketNavigatorInterface* GetAsPadPocketNavigator() { return nullptr; }
  virtual KyrCellManifoldSlotNavigatorInterface* GetAsSlotNavigator() { return nullptr; }

  KyrCellManifoldExtrusionNavigatorInterface* GetAsExtrusionNavigator() override { return this; }
};

/// A pad or a pocket.
class KyrCellManifoldPadPocketNavigatorInterface
    : public KyrCellManifoldExtrusionNavigatorInterface {
 public:
  using KyrCellManifoldExtrusionNavigatorInterface::KyrCellManifoldExtrusionNavigatorInterface;

  virtual long IsBlind(bool& blind) = 0;
  virtual long IsCylindricalPad(bool& cylindrical) = 0;
  virtual long HasOpenWall(bool& open) = 0;
  /// The pad-pocket type of the feature (1 a pad).
  virtual long GetPadPocketType(int& type) = 0;
  virtual long IsConstantDrafted(bool& drafted) = 0;
  /// In radians.
  virtual long GetDraftAngle(double& angle) = 0;
  virtual long IsLocalExtrusion(bool& local) = 0;
  /// In radians.
  virtual long GetAngleForLocalExtrusion(double& angle) = 0;
  virtual long HasInnerFillets(bool& fillets) = 0;
  virtual long GetCylindricalPadMinDiameter(double& diameter) = 0;
  virtual long GetCylindricalPadMaxDiameter(double& diameter) = 0;
  virtual long GetCylindricalPadDepth(double& depth) = 0;
  virtual long GetCylindricalPadAxis(KyrMathLine& axis, bool& ambiguous) = 0;
};

/// A hole. Clog types: 0 unknown, 1 clogless, 2 flat, 3 conical, 4 spherical. Fit types of
/// IsCompatible: 0 no answer, 1 the pad fits, 2 the pad is thinner, 3 incompatible.
class KyrCellManifoldHoleNavigatorInterface : public KyrCellManifoldExtrusionNavigatorInterface {
 public:
  using KyrCellManifoldExtrusionNavigatorInterface::KyrCellManifoldExtrusionNavigatorInterface;

  virtual long GetClogType(int& type, double& tipAngle) = 0;
  virtual long GetHoleAxis(KyrMathLine& axis, bool& ambiguous) = 0;
  virtual long GetSimpleHoleParameters(double& diameter) = 0;
  virtual long GetSimpleHoleParameters(double& diameter, double& depth) = 0;
  virtual long GetTaperedHoleParameters(double& diameter, double& coneAngle) = 0;
  virtual long GetTaperedHoleParameters(double& diameter, double& depth, double& coneAngle) = 0;
  virtual long GetCountersunkHoleParameters(double& diameter, double& countersinkAngle) = 0;
  virtual long GetCountersunkHoleParameters(double& diameter, double& depth,
                                            double& countersinkDepth, double& countersinkAngle) = 0;
  virtual long GetCounterboredHoleParameters(double& primaryDiameter,
                                             double& counterboreDiameter) = 0;
  virtual long GetCounterboredHoleParameters(double& primaryDiameter, double& counterboreDiameter,
                                             double& depth, double& counterboreDepth) = 0;
  virtual long GetCounterdrilledHoleParameters(double& primaryDiameter,
                                               double& counterdrillDiameter,
                                               double& counterdrillAngle) = 0;
  virtual long GetCounterdrilledHoleParameters(double& primaryDiameter,
                                               double& counterdrillDiameter, double& depth,
                                               double& counterdrillDepth,
                                               double& counterdrillAngle) = 0;
  virtual long GetHoleSignature(KyrListValKyrFeaturePiece& pieces) = 0;
  virtual long GetMinDiameter(double& diameter) = 0;
  virtual long GetMaxDiameter(double& diameter) = 0;
  virtual long GetHoleIntermediateFaces(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long IsCompatible(KyrCellManifoldPadPocketNavigatorInterface* pad, int& fitType,
                            double tolerance) = 0;
};

/// A notch. End-wall types are those of the notch attribute.
class KyrCellManifoldNotchNavigatorInterface : public KyrCellManifoldExtrusionNavigatorInterface {
 public:
  using KyrCellManifoldExtrusionNavigatorInterface::KyrCellManifoldExtrusionNavigatorInterface;

  virtual long IsBlind(bool& blind) = 0;
  virtual long GetEndWallType(int& type) = 0;
  virtual long GetLength(double& length) = 0;
  virtual long GetWidth(double& width) = 0;
};

/// A slot: a closed depression of two parallel sides closed by round ends (declarative type 7)
/// or of four planar sides (8), blind or through.
class KyrCellManifoldSlotNavigatorInterface : public KyrCellManifoldExtrusionNavigatorInterface {
 public:
  using KyrCellManifoldExtrusionNavigatorInterface::KyrCellManifoldExtrusionNavigatorInterface;

  virtual long IsBlind(unsigned char& blind) = 0;
  virtual long GetSlotWidth(double& width) = 0;
  virtual long GetSlotLength(double& length) = 0;
};

/// A cutout: its cell manifolds and its two lists of supports.
class KyrCellManifoldCutoutNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldCutoutNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetCutoutSupports(KyrListPtrKyrCellManifold supports[2]) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  KyrCellManifoldCutoutNavigatorInterface* GetAsCutoutNavigator() override { return this; }
};

/// A volatile draft group: its cell manifolds and the membership of one cell manifold.
class KyrCellManifoldVolatileDraftGroupNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldVolatileDraftGroupNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  /// The declarative type of the group.
  virtual long GetDeclarativeType(int& type) = 0;
  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  /// 1 when `manifold` is a cell manifold of the group, else 0.
  virtual int BelongsToVolatileDraftGroup(KyrCellManifold* manifold) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  KyrCellManifoldVolatileDraftGroupNavigatorInterface* GetAsVolatileDraftGroupNavigator() override {
    return this;
  }
};

/// A logo: its cell manifolds, its size and its height.
class KyrCellManifoldLogoNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldLogoNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual long GetSize(double& size) = 0;
  virtual long GetHeight(double& height) = 0;
  virtual bool BelongsToLogo(KyrCellManifold* manifold) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  KyrCellManifoldLogoNavigatorInterface* GetAsLogoNavigator() override { return this; }
};

/// A pairing of faces: its cell manifolds.
class KyrCellManifoldPairingGroupNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldPairingGroupNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual bool BelongsToPairingGroup(KyrCellManifold* manifold) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  KyrCellManifoldPairingGroupNavigatorInterface* GetAsPairingGroupNavigator() override {
    return this;
  }
};

/// A sheet-metal bend: its cell manifolds by side, its data and the walls it joins. The array
/// arguments hold two lists, one per bend side.
class KyrCellManifoldBendNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldBendNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  virtual long GetRepByWallSide(KyrListPtrKyrCellManifold sides[2]) = 0;
  virtual long GetBendData(double& thickness, double& innerRadius, double& outerRadius,
                           double& angle) = 0;
  virtual long GetConnectedWallsByBendSide(KyrListPtrKyrCellManifoldGroup walls[2],
                                           KyrListValShort* wallSides) = 0;
  virtual long GetGroupOfWallAndBend(KyrListPtrKyrCellManifoldGroup& groups,
                                     KyrListValShort* codes) = 0;
  KyrCellManifoldBendNavigatorInterface* GetAsBendNavigator() override { return this; }
};

/// A sheet-metal wall: its cell manifolds by side (two lists), its thickness, the bends that
/// meet it and the network of walls and bends it belongs to.
class KyrCellManifoldWallNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldWallNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual KyrLiveBody* GetLiveBody() = 0;
  virtual long GetRepByWallSide(KyrListPtrKyrCellManifold sides[2]) = 0;
  virtual long GetWallData(double& thickness) = 0;
  virtual long GetConnectedBends(KyrListPtrKyrCellManifoldGroup& bends,
                                 KyrListValShort* sides) = 0;
  virtual long GetGroupOfWallAndBend(KyrListPtrKyrCellManifoldGroup& groups,
                                     KyrListValShort* codes) = 0;
  KyrCellManifoldWallNavigatorInterface* GetAsWallNavigator() override { return this; }
};

/// An offset: its skins (numbered, -1 for none), their offset values and thicknesses, its
/// reference cell manifolds and their images on the skins, its lateral faces.
class KyrCellManifoldOffsetNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  explicit KyrCellManifoldOffsetNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}

  virtual bool BelongsToOffsetGroup(KyrCell* cell, short& skinNumber) = 0;
  virtual bool BelongsToOffsetGroup(KyrCellManifold* manifold, short& skinNumber) = 0;
  virtual double GetOffsetValue(short skinNumber, KyrCellManifold* manifold) = 0;
  virtual double GetOffsetValue(short skinNumber) = 0;
  virtual bool IsNullOffset(short skinNumber) = 0;
  virtual int GetOverloadOffsetValues(short skinNumber, KyrListPtrKyrCellManifoldGroup& groups) = 0;
  virtual double GetThicknessValue(KyrCellManifold* manifold) = 0;
  virtual double GetThicknessValue(short first, short second) = 0;
  virtual void GetAllSkins(KyrListPtrKyrCellManifoldGroup& skins, KyrListValShort& numbers) = 0;
  virtual int GetSkinNumber(KyrCellManifoldGroup* group) = 0;
  virtual void GetSkinGroup(short skinNumber, KyrCellManifoldGroup*& group) = 0;
  virtual void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual void GetSkinCellManifolds(short skinNumber, KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual void GetLateralFacesCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual void GetReferenceCellManifolds(KyrListPtrKyrCellManifold& references) = 0;
  virtual void GetReferenceCellManifold(KyrCellManifold* manifold,
                                        KyrListPtrKyrCellManifold& references) = 0;
  virtual void GetReferenceCellManifoldImages(KyrCellManifold* reference, short skinNumber,
                                              KyrListPtrKyrCellManifold& images, double& value) = 0;
  virtual void GetReferenceCellManifoldImages(KyrCellManifold* reference, short skinNumber,
                                              KyrListPtrKyrCellManifold& images) = 0;
  virtual void GetSkinCellManifoldImages(KyrCellManifold* manifold, short skinNumber,
                                         KyrListPtrKyrCellManifold& images, double& thickness) = 0;
  virtual void GetSkinCellManifoldImages(KyrCellManifold* manifold, short skinNumber,
                                         KyrListPtrKyrCellManifold& images) = 0;
};
